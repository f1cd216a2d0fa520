// wavprof on databases that lack the sea it reads, run as a user would: the screen names the
// arrays the database does not hold, and says that it holds no sea when the wave and current
// records are among them; the run ends with status 1 and its lines stay in the prefix file.
#include <gtest/gtest.h>

#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "testsupport/programrun.h"

namespace {

TEST(WavprofLacks, ArraysTheDatabaseLacksAreNamed) {
  dbbuild::Model noHistory = dbbuild::linearSeaModel();
  noHistory.forSea = false;
  noHistory.removeArray("LOAHST");
  const struct Row {
    const char* name;
    dbbuild::Model model;
    std::string line;
  } rows[] = {
      // The sample jacket holds no sea.
      {"the jacket", dbbuild::jacketModel(),
       "   wavprof needs the arrays LOAHST, TIMHST, WALOPR, MPWALO and MPMPWL, which the database does not hold: it "
       "holds no sea"},
      {"a sea without its load histories", noHistory,
       "   wavprof needs the array LOAHST, which the database does not hold"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(row.model, "sea.raf", {.msgUnit = 0}, err)) << err;
    const testsupport::ProgramRun r = testsupport::runProgram("wavprof/wavprof", "1", "sea\nprof\n0 1 0.5\n3 4\nno\n");
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.screen.find(row.line + "\n\n Return value from wavprof: -1 \n"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("   The messages of this run are in prof"), std::string::npos) << r.screen;
    EXPECT_NE(testsupport::readFile("prof").find("\n  *** ERROR IN wavprof   ***\n"), std::string::npos);
  }
}

}  // namespace
