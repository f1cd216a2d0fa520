// Trov's surface-data series of the displacement on the builder's chain with superelements
// (dbbuild/superelementchain.h). At step s the chain moves by s / 4 and node j of substructure m
// (1 of element 2, 2 of element 3) by m s j |(1/2, 1/4, 1/8)| (its U turned by TRANS0): the largest
// displacement of the mesh is that of node 4 of element 3's substructure, 8 s |(1/2, 1/4, 1/8)|,
// which only a mesh that draws the substructures shows. The abscissa of step s is s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dbbuild/superelementchain.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(SurfdSuperelement, DisplacementLengthsReachTheSubstructures) {
  testsupport::ScratchDir dir;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::superelementChainModel(), "chain.raf", {.msgUnit = 0}, err)) << err;
  std::string series;
  for (int s = 1; s <= 2; ++s) series += trovtest::line(1.0 * s, 8 * s * std::sqrt(0.25 + 0.0625 + 0.015625));
  testsupport::writeFile("cmd.txt", "SURFD 204 0\n");
  const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "chain.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.screen.ends_with(series)) << r.screen;
  EXPECT_EQ(testsupport::readFile("out.txt"), series);
}

}  // namespace
