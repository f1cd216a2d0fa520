// Trov's surface-data series on builder jackets whose width words disagree with the arrays the
// frame engine reads in rows of them: the section property rows of TGEPA (MXGEPR words for each
// of NGE geometries, read by the stress, von Mises, recomputed utilisation and load-ratio frames)
// and the element result components of TELRES (NWMNPC words a component, code 242). Read with the
// wrong width they gave other rows' words at exit 0; the series refuses them with the array
// named before a value of them is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/memberlengths.h"
#include "dbbuild/resultdata.h"
#include "dbbuild/stressdata.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The lines that end a refused series: the series' and trov's.
const std::string kSeriesFailed = "\n  *** ERROR IN Trov_SurfData ***\n\n  *** ERROR IN TROV    ***\n";
// Before them, the engine's error exit of a failed lookup, or the failure of an evaluator that
// binds its own arrays (the frame's MOVBOX file is not made).
const std::string kEngineFailed = "\n  *** ERROR IN XMOV00 ***\n" + kSeriesFailed;
const std::string kMovboxFailed = "\n *** ERROR ***\n     Creating MOVBOX file failed\n" + kSeriesFailed;

struct Outcome {
  int status = 0;
  std::string out;
};

Outcome runSeries(const dbbuild::Model& m, const std::string& command) {
  std::string err;
  EXPECT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
  writeFile("cmd.txt", command);
  const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
  return {r.status, readFile("out.txt")};
}

// The jacket with member lengths, temperatures and pipe pressures (its TGEPA 3 rows of 20, as
// MXGEPR and NGE say; TCRGEO, which the mesh build checks first, stays as it is). A TGEPA of rows
// of 12 read in rows of 20 gave geometry 2 and 3 the words of the next rows: wrong stresses and
// utilisations at exit 0; one of a fourth row was taken without a word.
TEST(SurfdWidths, SectionPropertyRowsThatDisagreeWithTheirWidthAreRefused) {
  dbbuild::Model base = dbbuild::jacketModel();
  dbbuild::addMemberLengths(base);
  dbbuild::addStressData(base, {.mxtpel = 3, .pressure = 4e6});
  base.forTrov = false;
  ASSERT_EQ(base.param("MXGEPR"), 20);
  ASSERT_EQ(base.param("NGE"), 3);
  ASSERT_EQ(base.array("TGEPA").once.reals.size(), 60u);
  struct Row {
    const char* name;
    std::function<void(std::vector<double>&)> change;
    std::string line;
  } rows[] = {
      {"rows of 12",
       [](std::vector<double>& t) {
         std::vector<double> cut;
         for (std::size_t k = 0; k < t.size(); k += 20) cut.insert(cut.end(), t.begin() + k, t.begin() + k + 12);
         t = cut;
       },
       "   Array TGEPA of 36 entries does not hold 3 rows of 20\n"},
      {"a fourth row", [](std::vector<double>& t) { t.insert(t.end(), t.begin(), t.begin() + 20); },
       "   Array TGEPA of 80 entries does not hold 3 rows of 20\n"},
  };
  const struct {
    const char* command;
    const std::string& after;
  } commands[] = {{"SURFD 206 7\n", kEngineFailed},
                  {"SURFD 249 0\n", kEngineFailed},
                  {"SURFD 261 201\n", kEngineFailed},
                  {"SURFD 216 -1\n", kMovboxFailed}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = base;
    r.change(m.array("TGEPA").once.reals);
    for (const auto& c : commands) {
      SCOPED_TRACE(c.command);
      testsupport::ScratchDir dir;
      const Outcome o = runSeries(m, c.command);
      EXPECT_EQ(o.status, 1) << o.out;
      EXPECT_EQ(o.out, r.line + c.after);
    }
  }
}

// The same jacket's materials (TMAPA: MXMAPR words for each of NMA materials, word 3 the yield
// stress). With MXMAPR one word off the series ran at exit 0 on a table read in another width than
// stored (a second material would have taken its yield stress from another word); it is refused
// as trov's tables refuse it.
TEST(SurfdWidths, MaterialRowsThatDisagreeWithTheirWidthAreRefused) {
  dbbuild::Model base = dbbuild::jacketModel();
  dbbuild::addMemberLengths(base);
  dbbuild::addStressData(base, {.mxtpel = 3, .pressure = 4e6});
  base.forTrov = false;
  const int32_t mxmapr = base.param("MXMAPR"), nma = base.param("NMA");
  const std::string length = std::to_string(base.array("TMAPA").once.reals.size());
  for (int32_t width : {mxmapr - 1, mxmapr + 1}) {
    SCOPED_TRACE(width);
    dbbuild::Model m = base;
    dbbuild::setIntParam(m, "MXMAPR", width);
    const std::string line = "   Array TMAPA of " + length + " entries does not hold " + std::to_string(nma) +
                             " rows of " + std::to_string(width) + "\n";
    const struct {
      const char* command;
      const std::string& after;
    } commands[] = {{"SURFD 205 -1\n", kEngineFailed}, {"SURFD 216 -1\n", kMovboxFailed}};
    for (const auto& c : commands) {
      SCOPED_TRACE(c.command);
      testsupport::ScratchDir dir;
      const Outcome o = runSeries(m, c.command);
      EXPECT_EQ(o.status, 1) << o.out;
      EXPECT_EQ(o.out, line + c.after);
    }
  }
}

// The same jacket's temperatures (TEMPT: MXTPEL = 3 words for each of NEL elements at every step).
// With MXTPEL one word off the temperature frame read every element after the first from another
// element's words, at exit 0.
TEST(SurfdWidths, TemperatureRowsThatDisagreeWithTheirWidthAreRefused) {
  dbbuild::Model base = dbbuild::jacketModel();
  dbbuild::addMemberLengths(base);
  dbbuild::addStressData(base, {.mxtpel = 3, .pressure = 4e6});
  base.forTrov = false;
  const int32_t nel = base.param("NEL");
  const std::string length = std::to_string(base.array("TEMPT").atStep(1).reals.size());
  for (int32_t width : {2, 4}) {
    SCOPED_TRACE(width);
    dbbuild::Model m = base;
    dbbuild::setIntParam(m, "MXTPEL", width);
    testsupport::ScratchDir dir;
    const Outcome o = runSeries(m, "SURFD 207 0\n");
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_EQ(o.out, "   Array TEMPT of " + length + " entries does not hold " + std::to_string(nel) + " rows of " +
                         std::to_string(width) + "\n" + kEngineFailed);
  }
}

// The jacket with its storm results: TELRES holds components of NWMNPC words (two node slots an
// element). With NWMNPC one word off, component 2 of code 242 began one word early or late and
// showed the neighbouring slots' words at exit 0. NWMNPC counts MNPC's node slots, and that
// array's line refuses it.
TEST(SurfdWidths, ElementResultComponentsThatDisagreeWithTheirWidthAreRefused) {
  const dbbuild::Model base = dbbuild::jacketResultModel();
  const int32_t n = base.param("NWMNPC");
  const std::size_t length = base.array("TELRES").atStep(1).reals.size();
  ASSERT_EQ(length % static_cast<std::size_t>(n), 0u);
  ASSERT_GE(length / static_cast<std::size_t>(n), 2u);
  const std::string entries = "   Array MNPC of " + std::to_string(n) + " entries does not hold ";
  for (int32_t width : {n - 1, n + 1}) {
    SCOPED_TRACE(width);
    ASSERT_NE(length % static_cast<std::size_t>(width), 0u);
    dbbuild::Model m = base;
    m.forTrov = false;
    dbbuild::setIntParam(m, "NWMNPC", width);
    for (const char* c : {"SURFD 242 2\n", "SURFD 242 1\n"}) {
      SCOPED_TRACE(c);
      testsupport::ScratchDir dir;
      const Outcome o = runSeries(m, c);
      EXPECT_EQ(o.status, 1) << o.out;
      EXPECT_EQ(o.out, entries + std::to_string(width) + " rows of 1\n\n  *** ERROR IN XMOVER ***\n" + kEngineFailed);
    }
  }
}

// The displaced jacket with an animated sea, whose one load history (a rise of 6 words) is stored
// in a row of 10 words. With MXTHST 7 or 9 the history was read from a row of another width than
// stored, at exit 0; now the displaced shape refuses it. MXTHST 10 reads it as before.
TEST(SurfdWidths, HistoryRowsThatDisagreeWithTheirWidthAreRefused) {
  dbbuild::Model base = dbbuild::jacketDisplacedModel();
  dbbuild::addSeaVariant(base);
  base.forSea = false;
  std::vector<double>& timhst = base.array("TIMHST").once.reals;
  ASSERT_LE(timhst.size(), 10u);
  timhst.resize(10, 0.0);
  dbbuild::setIntParam(base, "MXTHST", 10);
  for (int32_t width : {7, 9}) {
    SCOPED_TRACE(width);
    dbbuild::Model m = base;
    dbbuild::setIntParam(m, "MXTHST", width);
    testsupport::ScratchDir dir;
    const Outcome o = runSeries(m, "SURFD 204 0\n");
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_EQ(o.out, "   Array TIMHST of 10 entries does not hold whole rows of " + std::to_string(width) + "\n" +
                         kMovboxFailed);
  }
  testsupport::ScratchDir dir;
  const Outcome o = runSeries(base, "SURFD 204 0\n");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 4) << o.out;
}

}  // namespace
