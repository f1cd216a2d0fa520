// Runs of the real trov program on builder databases whose width words disagree with the arrays
// the element tables read in rows of them: the section property rows of TGEPA (MXGEPR words for
// each of NGE geometries, read by the recomputed Mises stress and elastic utilisation) and the
// element result components of TELRES (NWMNPC words a component, read for shells). Read with the
// wrong width they would give other rows' words at exit 0; the tables refuse them with the array
// named before a value of them is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "dbbuild/dbbuild.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using trovtest::writeDb;

const std::string kTablesFailed = "***Error in Trov_Pro_ElmForce\n\n  *** ERROR IN TROV    ***\n";

// The sample jacket holds 3 geometries of 20 property words (TGEPA of 60 entries). Its girder
// 4001 has an elastic utilisation of 0.355 in step 1 and its braces 3001 and 2001 a finite Mises
// stress; read in rows of 12, the girder showed 1.011 and the braces "Infinity" at exit 0.
TEST(TrovTableWidths, SectionRowsThatDisagreeWithTheirWidthAreRefused) {
  struct Row {
    const char* name;
    std::function<void(dbbuild::Model&)> change;
    std::string line;
  } rows[] = {
      {"rows of 12", [](dbbuild::Model& m) { dbbuild::setIntParam(m, "MXGEPR", 12); },
       "   Array TGEPA of 60 entries does not hold 3 rows of 12\n"},
      {"rows one word wider", [](dbbuild::Model& m) { dbbuild::setIntParam(m, "MXGEPR", 21); },
       "   Array TGEPA of 60 entries does not hold 3 rows of 21\n"},
      {"one geometry more", [](dbbuild::Model& m) { dbbuild::setIntParam(m, "NGE", 4); },
       "   Array TGEPA of 60 entries does not hold 4 rows of 20\n"},
      // Rows of 12 that fill the array: the utilisation reads 13 words of a row.
      {"rows shorter than the words read",
       [](dbbuild::Model& m) {
         dbbuild::setIntParam(m, "MXGEPR", 12);
         std::vector<double>& t = m.array("TGEPA").once.reals;
         std::vector<double> cut;
         for (std::size_t k = 0; k < t.size(); k += 20) cut.insert(cut.end(), t.begin() + k, t.begin() + k + 12);
         t = cut;
       },
       "   Array TGEPA of 36 entries: rows of 12 are shorter than the 13 words read of each geometry\n"},
  };
  const char* const commands[] = {
      "ELEMENT STRESS MISES 3001 2001\n",
      "ELEMENT UTILIZAT ELASTIC 4001\n",
      "PRINTFOR ELEMENT\nELEMENT UTILIZAT ELASTIC 4001 3001\n",
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::jacketModel();
    m.forTrov = false;
    r.change(m);
    for (const char* c : commands) {
      SCOPED_TRACE(c);
      testsupport::ScratchDir dir;
      writeDb(m, "jacket.raf");
      writeFile("cmd.txt", c);
      const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(run.status, 1) << run.screen;
      EXPECT_EQ(readFile("out.txt"), r.line + kTablesFailed);
    }
  }
}

// The coverage database's shell 201 takes its stress and utilisation from component 4 of TELRES,
// which holds 4 components of NWMNPC words (one a node slot). With NWMNPC one word off, or half
// of it, the shell showed another slot's or component's word at exit 0.
TEST(TrovTableWidths, ElementResultRowsThatDisagreeWithTheirWidthAreRefused) {
  const dbbuild::Model coverage = dbbuild::coverageModel();
  const int32_t n = coverage.param("NWMNPC");
  const std::string entries = "   Array TELRES of " + std::to_string(4 * n) + " entries ";
  struct Row {
    const char* name;
    std::function<void(dbbuild::Model&)> change;
    std::string line;
  } rows[] = {
      {"components one word narrower", [n](dbbuild::Model& m) { dbbuild::setIntParam(m, "NWMNPC", n - 1); },
       entries + "does not hold whole rows of " + std::to_string(n - 1) + "\n"},
      {"components one word wider", [n](dbbuild::Model& m) { dbbuild::setIntParam(m, "NWMNPC", n + 1); },
       entries + "does not hold whole rows of " + std::to_string(n + 1) + "\n"},
      {"components of half the slots", [n](dbbuild::Model& m) { dbbuild::setIntParam(m, "NWMNPC", n / 2); },
       entries + "does not hold whole rows of " + std::to_string(n / 2) + "\n"},
      {"three components",
       [n](dbbuild::Model& m) {
         m.array("TELRES").atStep = [n](int32_t) {
           dbbuild::Values v;
           v.reals.assign(static_cast<std::size_t>(3 * n), 0.0);
           return v;
         };
       },
       "   Array TELRES of " + std::to_string(3 * n) + " entries is shorter than 4 rows of " + std::to_string(n) +
           "\n"},
  };
  ASSERT_NE(4 * n % (n / 2), 0);
  const char* const commands[] = {
      "STEPS 1 1\nELEMENT STRESS AXIAL 201\n",
      "ELEMENT UTILIZAT ELASTIC 201 101\n",
      "PRINTFOR ELEMENT\nELEMENT UTILIZAT PLASTIC 201 101\n",
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = coverage;
    m.forTrov = false;
    r.change(m);
    for (const char* c : commands) {
      SCOPED_TRACE(c);
      testsupport::ScratchDir dir;
      writeDb(m, "cov.raf");
      writeFile("cmd.txt", c);
      const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "cov.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(run.status, 1) << run.screen;
      EXPECT_EQ(readFile("out.txt"), r.line + "***Error in Trov_Stress_Aux1\n" + kTablesFailed);
    }
  }
}

// A TELRES of five components whose shell 201 names a node slot past a component's NWMNPC words:
// component 4 at that slot would be component 5's first word.
TEST(TrovTableWidths, ANodeSlotOutsideAComponentIsRefused) {
  dbbuild::Model m = dbbuild::coverageModel();
  m.forTrov = false;
  const int32_t n = m.param("NWMNPC");
  const std::vector<int64_t>& melex = m.array("MELEX").once.ints;
  const auto shell = static_cast<std::size_t>(std::find(melex.begin(), melex.end(), 201) - melex.begin());
  ASSERT_LT(shell, melex.size());
  m.array("MPMNPC").once.ints[shell] = n + 1;
  m.array("TELRES").atStep = [n](int32_t) {
    dbbuild::Values v;
    v.reals.assign(static_cast<std::size_t>(5 * n), 1.0);
    return v;
  };
  testsupport::ScratchDir dir;
  writeDb(m, "cov.raf");
  writeFile("cmd.txt", "STEPS 1 1\nELEMENT STRESS AXIAL 201\n");
  const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "cov.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(run.status, 1) << run.screen;
  // The routine's line and the array's as one text: the blank after the routine's name stays.
  EXPECT_EQ(readFile("out.txt"), "***Error in Trov_Stress_Aux1 \n   Index outside array: TELRES\n" + kTablesFailed);
}

// The jacket as built gives its values: the check refuses nothing that fits.
TEST(TrovTableWidths, SectionRowsThatFitGiveTheirValues) {
  testsupport::ScratchDir dir;
  writeDb(dbbuild::jacketModel(), "jacket.raf");
  writeFile("cmd.txt", "STEPS 1 1\nELEMENT UTILIZAT ELASTIC 4001\n");
  const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(run.status, 0) << run.screen;
  // One row of the value (1P,E12.3) after ten blanks: 0.355, as worked out apart from trov.
  const std::string out = readFile("out.txt");
  ASSERT_EQ(out.size(), 23u) << out;
  EXPECT_EQ(out.substr(0, 12), std::string(12, ' '));
  EXPECT_NEAR(std::stod(out.substr(10)), 0.355, 0.0005) << out;
}

}  // namespace
