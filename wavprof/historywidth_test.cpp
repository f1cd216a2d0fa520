// Runs the real wavprof program on the builder's linear sea (one load history, TIMHST one row of
// MXTHST = 10 words) with MXTHST changed: the load histories are read in rows of MXTHST, so a
// TIMHST that is not whole rows of it is refused with the array named, where the run went on at
// exit 0 with the rows read in another width than stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;

TEST(WavprofHistoryWidth, HistoryRowsThatDisagreeWithTheirWidthAreRefused) {
  const std::string answers = "sea\nprof\n0 1 0.5\n3 4\nno\n";
  const std::string failed = "\n Return value from wavprof: -1 \n";
  const std::string inProf = "   The messages of this run are in prof\n";
  const dbbuild::Model base = dbbuild::linearSeaModel();
  ASSERT_EQ(base.param("MXTHST"), 10);
  ASSERT_EQ(base.array("TIMHST").once.reals.size(), 10u);
  for (int32_t width : {6, 7, 9}) {
    SCOPED_TRACE(width);
    testsupport::ScratchDir dir;
    dbbuild::Model m = base;
    m.forSea = false;  // the builder's own check refuses such a TIMHST too
    dbbuild::setIntParam(m, "MXTHST", width);
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "sea.raf", o, err)) << err;
    const testsupport::ProgramRun r = testsupport::runProgram("wavprof/wavprof", "0.5", answers);
    EXPECT_EQ(r.status, 1);
    const std::string line = "   Array TIMHST of 10 entries does not hold whole rows of " + std::to_string(width) + "\n";
    // The screen names the array too.
    EXPECT_TRUE(r.screen.ends_with(line + failed + inProf)) << r.screen;
    EXPECT_EQ(readFile("prof"), line + "\n  *** ERROR IN wavprof   ***\n");
    EXPECT_FALSE(std::filesystem::exists("prof_001"));
  }
}

// The widths that TIMHST's 10 entries are whole rows of are read as before.
TEST(WavprofHistoryWidth, HistoryRowsOfTheStoredWidthAreRead) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "sea.raf", o, err)) << err;
  const testsupport::ProgramRun r = testsupport::runProgram("wavprof/wavprof", "0.5", "sea\nprof\n0 1 0.5\n3 4\nno\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(std::filesystem::exists("prof_001"));
}

}  // namespace
