// Trov's envelope series (code 271) on the builder's large preset as the tool writes it: every
// inner code finds what it reads. Each inner quantity of the preset grows with the step at every
// vertex (temperature by 1 + y / 4 - z / 8 over a pipe of radius 0.5, the nodal results by 1) or
// keeps one value (utilisation 1: RELPA words 11 to 13, end 1, end 2 and middle, are 0; strain 0:
// no plastic deformation), so the envelope up to step s is the frame of step s, and the envelope's
// series is the frame's series line for line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(SurfdLarge, EnvelopeOfEveryInnerCodeOnTheLargePreset) {
  testsupport::ScratchDir dir;
  const std::string tool = (testsupport::binaryDir() / "dbbuild" / "zpdbbuild").string();
  ASSERT_EQ(std::system(("'" + tool + "' --preset large --elements 20 --steps 3 large.raf").c_str()), 0);
  const struct {
    const char* frame;
    const char* envelope;
    const char* constant;  // the value of every line, or null for one that grows
  } rows[] = {{"SURFD 203 0\n", "SURFD 271 20300000\n", "  1.0000E+00"},
              {"SURFD 207 0\n", "SURFD 271 20700000\n", nullptr},
              {"SURFD 237 0\n", "SURFD 271 23700000\n", "  0.0000E+00"},
              {"SURFD 244 1\n", "SURFD 271 24400001\n", nullptr}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.envelope);
    std::string series[2];
    for (int k = 0; k < 2; ++k) {
      testsupport::writeFile("cmd.txt", k == 0 ? r.frame : r.envelope);
      const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "large.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(run.status, 0) << run.screen;
      series[k] = testsupport::readFile("out.txt");
    }
    EXPECT_EQ(series[1], series[0]);
    // Three lines (steps 1 to 3): a constant value, or one that grows from step 1 to step 3.
    ASSERT_EQ(series[0].size(), 3 * 25u) << series[0];
    const std::string v1 = series[0].substr(12, 12), v3 = series[0].substr(62, 12);
    if (r.constant == nullptr) {
      EXPECT_LT(std::stod(v1), std::stod(v3)) << series[0];
    } else {
      EXPECT_EQ(v1, r.constant);
      EXPECT_EQ(v3, r.constant);
    }
  }
}

}  // namespace
