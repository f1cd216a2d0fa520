// "SURFD" parameters outside what the code takes, run with the real trov program on the builder's
// presets as its tool writes them: the run ends before the series' first line with a screen line
// that names the code, the parameter and what the code takes, and exit status 1. What each code
// takes: the force components 1 to 7 (negative: normalised), the stress components 1, 2, 3 and 7,
// the masses' modes 0 to 3, the blade-load components 1 to 4, the material sources 1 and 2, the
// design codes 101, 102, 201 and 202 of the member check (100 and below: the stored utilisation);
// and, from the database: the eigenmodes 1 to NEIG (2 on jacket-shape), the components of TNPRES
// (NNP words each: 2 on jacket-loads), the damage components 1 to MxDamGPr (2) and the load cases
// 1 to NLDCS (1) of a load code (load case x 10000 + the rest). Parameters a code does not read
// leave its series as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

const std::string kWhere = "   The messages of this run are in out.txt\n";

std::string refused(const std::string& code, const std::string& word, const std::string& takes) {
  return "   SURFD code " + code + " does not take the parameter " + word + ": it takes " + takes + "\n";
}

class SurfdWords : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tool = (testsupport::binaryDir() / "dbbuild" / "zpdbbuild").string();
    for (const char* preset : {"jacket", "jacket-shape", "jacket-loads", "corvane"})
      ASSERT_EQ(std::system(("'" + tool + "' --preset " + preset + " " + preset + ".raf >/dev/null").c_str()), 0);
  }
  testsupport::ProgramRun run(const std::string& db, const std::string& command) {
    testsupport::writeFile("cmd.txt", command + "\n");
    return testsupport::runProgram("front/trov", "2", db + ".raf\ncmd.txt\nout.txt\n", 120);
  }
  testsupport::ScratchDir dir;
};

TEST_F(SurfdWords, ParametersOutsideWhatTheCodeTakesAreRefused) {
  const std::string force = "the components 1 to 7 and -7 to -1 (below 0: normalised by the capacity)";
  const std::string stress = "the components 1 to 3 and 7 (7: von Mises)";
  const std::string masses = "the modes 0 to 3 (0, 1 or 3: nodal masses; 2 or 3: moving masses)";
  const std::string blades = "the components 1 to 4";
  const std::string modes = "the modes 1 and 2 (NEIG)";
  const std::string nodal = "the components 1 and 2 (of TNPRES)";
  const std::string design = "the design codes 101, 102, 201 and 202, or 100 and below for the stored utilisation";
  const struct {
    const char* db;
    const char* code;
    const char* word;
    std::string takes;
  } rows[] = {
      {"jacket", "205", "0", force},
      {"jacket", "205", "9", force},
      {"jacket", "205", "-9", force},
      // The force range takes the words of its frame.
      {"jacket", "210", "8", force},
      {"jacket-shape", "206", "0", stress},
      {"jacket-shape", "206", "8", stress},
      {"jacket-shape", "206", "99", stress},
      {"jacket-loads", "256", "5", masses},
      {"jacket-loads", "256", "-1", masses},
      {"jacket-loads", "254", "90001", "the load codes l x 10000 + d of the load case l = 1"},
      {"jacket-loads", "254", "1", "the load codes l x 10000 + d of the load case l = 1"},
      {"jacket-loads", "266", "5", blades},
      {"jacket-loads", "266", "0", blades},
      {"jacket-loads", "266", "-1", blades},
      {"jacket-loads", "265", "5", blades},
      {"jacket-shape", "238", "0", modes},
      {"jacket-shape", "238", "3", modes},
      {"jacket-shape", "238", "5", modes},
      {"jacket-loads", "244", "0", nodal},
      {"jacket-loads", "244", "99", nodal},
      {"jacket-loads", "243", "99", nodal},
      {"jacket-loads", "273", "0", "the components 1 and 2 (MxDamGPr)"},
      {"jacket-loads", "273", "99", "the components 1 and 2 (MxDamGPr)"},
      {"jacket-loads", "271", "24400099", "for its inner code 244 " + nodal + ", packed as 244 x 100000 + c"},
      {"jacket-shape", "261", "300", design},
      {"jacket-shape", "261", "999", design},
      {"jacket", "219", "9", "the sources 1 and 2 (1: the material table, 2: RELPA of the step)"},
  };
  for (const auto& r : rows) {
    const std::string command = std::string("SURFD ") + r.code + " " + r.word;
    SCOPED_TRACE(std::string(r.db) + ": " + command);
    const testsupport::ProgramRun p = run(r.db, command);
    EXPECT_EQ(p.status, 1) << p.screen;
    const std::string line = refused(r.code, r.word, r.takes);
    EXPECT_NE(p.screen.find(line + "\n Return value from mtrov: -1 \n" + kWhere), std::string::npos) << p.screen;
    // No series line: the run ended before it.
    EXPECT_EQ(testsupport::readFile("out.txt").find("E+"), std::string::npos);
    // The blade loads keep in the output file the lines of the component they could not read.
    if (std::string(r.code) == "266" || std::string(r.code) == "265") {
      EXPECT_NE(testsupport::readFile("out.txt").find("*** ERROR IN LOA_0203 ***"), std::string::npos);
    }
  }
}

// Parameters the code does not read, and parameters it takes, print the series (four stored
// steps on these presets) at exit 0.
TEST_F(SurfdWords, ParametersTheCodeTakesOrIgnoresPrintTheSeries) {
  const struct {
    const char* db;
    const char* command;
  } rows[] = {{"jacket-shape", "SURFD 207 5"}, {"jacket-shape", "SURFD 203 7"}, {"jacket", "SURFD 218 5"},
              {"jacket", "SURFD 205 7"},       {"jacket", "SURFD 205 -7"},      {"jacket-shape", "SURFD 238 2"},
              {"jacket-loads", "SURFD 244 2"}, {"jacket-loads", "SURFD 254 10001"}, {"jacket-loads", "SURFD 266 4"},
              {"jacket-loads", "SURFD 271 24400002"}, {"jacket-shape", "SURFD 261 202"}, {"jacket", "SURFD 219 2"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.db) + ": " + r.command);
    const testsupport::ProgramRun p = run(r.db, r.command);
    EXPECT_EQ(p.status, 0) << p.screen;
    EXPECT_EQ(p.screen.find("does not take"), std::string::npos) << p.screen;
  }
}

// A code the frame engine does not know, on a database without the arrays the engine locates at
// every call (the corvane sample), is named as not known, not by the arrays it would need.
TEST_F(SurfdWords, AnUnknownCodeIsNamedAsNotKnown) {
  const testsupport::ProgramRun p = run("corvane", "SURFD 277 0");
  EXPECT_EQ(p.status, 1) << p.screen;
  EXPECT_NE(p.screen.find("   SURFD code not known: 277\n\n Return value from mtrov: -1 \n" + kWhere),
            std::string::npos)
      << p.screen;
  EXPECT_EQ(p.screen.find("needs the arrays"), std::string::npos) << p.screen;
}

}  // namespace
