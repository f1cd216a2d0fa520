// Trov's strain series on the jacket whose brace 3001 yields (dbbuild::plasticJacketModel) when
// one stored plastic deformation word of step 1 holds the undefined marker (the 4-byte
// 3.4028235e38) or NaN. A strain computed from an undefined word is undefined and skipped by every
// search: leg 1's word leaves the brace's strains, the largest of the run, as they are; the
// brace's own word leaves step 1 without a defined strain above the other members' 0. The expected
// values are the tube model's strains of the brace worked out from the builder's arrays
// (animexp::testing::braceStrains).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "animexp/testing/strainjacket_testing.h"
#include "dbbuild/straindata.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::kMarker;
using trovtest::kNaN;
using trovtest::line;
using trovtest::patchStepOne;

TEST(SurfdStrainUndefined, AStrainFromAnUndefinedDeformationIsSkipped) {
  const dbbuild::Model base = dbbuild::plasticJacketModel();
  const std::vector<double> tglres = base.array("TGLRES").once.reals;
  std::array<double, 4> grows{};
  for (int32_t s = 1; s <= 4; ++s) {
    const std::array<double, 2> e = animexp::testing::braceStrains(base, s, false);
    grows[static_cast<std::size_t>(s - 1)] = std::max(e[0], e[1]);
  }
  const std::size_t brace = 12 * (dbbuild::kPlasticBrace - 1) + 1;  // the brace's end-1 axial deformation
  const std::array<double, 4> withoutBrace = {0, grows[1], grows[2], grows[3]};
  struct Case {
    const char* command;
    std::size_t word;  // UPL word of step 1
    std::array<double, 4> values;
  };
  const Case cases[] = {
      {"SURFD 237 0", 1, grows},
      {"SURFD 236 0", 1, {grows[3], grows[3], grows[3], grows[3]}},
      {"SURFD 271 23700000", 1, grows},
      {"SURFD 237 0", brace, withoutBrace},
      {"SURFD 236 0", brace, {grows[3], grows[3], grows[3], grows[3]}},
      {"SURFD 271 23700000", brace, withoutBrace},
  };
  for (const Case& c : cases) {
    std::string want;
    for (std::size_t s = 0; s < 4; ++s) want += line(tglres[16 * s + 2], c.values[s]);
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.command << " with UPL word " << c.word << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchStepOne(m, "UPL", c.word, undefined);
      std::string err;
      ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
      testsupport::writeFile("cmd.txt", std::string(c.command) + "\n");
      const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), want) << r.screen;
    }
  }
}

}  // namespace
