// The member lengths in the element results of a beam model.
#include "dbbuild/memberlengths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/rounding.h"
#include "testsupport/testsupport.h"

namespace {

// The jacket preset carries the member lengths (its strain data adds them); adding them again
// changes nothing.
TEST(MemberLengths, JacketRowsHoldTheLengths) {
  const dbbuild::Model plain = dbbuild::jacketModel();
  dbbuild::Model m = dbbuild::jacketModel();
  dbbuild::addMemberLengths(m);
  std::string err;
  ASSERT_TRUE(dbbuild::checkModel(m, err)) << err;
  EXPECT_EQ(plain.param("MXELRE"), 16);
  EXPECT_EQ(m.param("MXELRE"), 16);
  EXPECT_EQ(m.array("RELPA").d1, 16);
  // Leg 1001 (first internal element): corner (13, 13, -60) to (11.75, 11.75, -40); horizontal
  // brace 2001 (element 17) at z = -40 between (11.75, 11.75) and (-11.75, 11.75); deck girder
  // 4001 (element 45) at z = 20 between (8, 8) and (-8, 8).
  const struct {
    std::size_t e;
    double length;
  } rows[] = {{0, dms::real4(std::sqrt(1.25 * 1.25 * 2 + 400))}, {16, 23.5}, {44, 16.0}};
  for (int32_t s : {1, 4}) {
    const std::vector<double> before = plain.array("RELPA").atStep(s).reals;
    const std::vector<double> after = m.array("RELPA").atStep(s).reals;
    ASSERT_EQ(before.size(), 48u * 16);
    ASSERT_EQ(after, before);
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << "step " << s << " element " << r.e + 1);
      EXPECT_EQ(after[16 * r.e], r.length);
      EXPECT_EQ(after[16 * r.e + 13], r.length);
      EXPECT_NE(after[16 * r.e + 5], 0.0);  // the yield stress stays in word 6
      EXPECT_EQ(after[16 * r.e + 14], 0.0);
      EXPECT_EQ(after[16 * r.e + 15], 0.0);
    }
  }
  testsupport::ScratchDir dir;
  EXPECT_TRUE(dbbuild::writeDatabase(m, "jacket16.raf", {.msgUnit = 0}, err)) << err;
}

TEST(MemberLengths, OnlyBeamsGetLengths) {
  dbbuild::Model m = dbbuild::coverageModel();
  dbbuild::addMemberLengths(m);
  const std::vector<double> r = m.array("RELPA").atStep(2).reals;
  ASSERT_EQ(r.size(), 8u * 16);
  // Element 101, a beam from node 1 (0, 0, 0) to node 2 (1, 0.5, 0.25); the shell (element 6),
  // the spring (7) and the type-30 element (8) keep word 1 at 0.
  EXPECT_EQ(r[0], dms::real4(std::sqrt(1.3125)));
  EXPECT_EQ(r[13], dms::real4(std::sqrt(1.3125)));
  for (std::size_t e : {5u, 6u, 7u}) {
    SCOPED_TRACE(e + 1);
    EXPECT_EQ(r[16 * e], 0.0);
    EXPECT_EQ(r[16 * e + 13], 0.0);
    EXPECT_EQ(r[16 * e + 5], 355.0);  // the yield kept
  }
}

}  // namespace
