// Wing, Wing_1 and Wing_2: the profile's stations (constant chord; tapered with a quarter-turn
// twist), the refinement of the coarse skin, one station, a chord of 0 at node 1, the sub-types
// that draw nothing and the failure of a refinement. Expected values from the wing's formulas
// with the 4-byte profile constants.
#include "dispmesh/wing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/gentoolkit_testing.h"
#include "dispmesh/shapes_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::at;
using dispmesh::testing::expectNear;
using dispmesh::testing::expectRingQuads;
using dispmesh::testing::kSweepPlacement;
using dispmesh::testing::kSweepXyz;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::nodeWord;
using dispmesh::testing::placed;
using dispmesh::testing::polygon;

const float kP[16] = {-0.5f, -0.25f, 0, 0.25f, 0.38f, 0.44f, 0.49f, 0.5f, 0.49f, 0.45f, 0.4f, 0.25f, 0.1f, 0, -0.16f, -0.33f};
const float kQ[16] = {-0.5f, 0, 0.3f, 0.5f, 0.4f, 0.3f, 0, -0.2f, -0.35f, -0.41f, -0.46f, -0.32f, -0.28f, -0.24f, -0.24f, -0.4f};

// Sub-type 1: chord 0.5, thickness ratio 0.2, code 7, offset 0.125 (words 3 to 8).
const std::vector<double> kWing1 = {9, 0, 1, 0.5, 0.2, 7, 0, 0.125};
// Sub-type 2 along 4 m of x: chord 0.5 at node 1 growing by 0.25 a metre, thickness ratio 0.2,
// code 5, a twist of 22.5 degrees a metre (a quarter turn over the span), offset 0.125.
const std::vector<double> kWing2 = {9, 0, 2, 0.5, 0.25, 0.2, 5, 22.5, 0, 0.125};
const std::vector<double> kAlongX = {0, 0, 0, 4, 0, 0};
const std::vector<double> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// The station point of the sweep ends at fraction f.
std::array<double, 3> sweepCentre(double f) { return {1 + f * 0.5, 2 + f * 0.0, 3 + f * 4.3}; }

TEST(Wing, ConstantChord) {
  MeshArrays a(100, 100, 400);
  int32_t ierr = 0;
  dispmesh::Wing(a.sink, kSweepXyz, kWing1, kSweepPlacement, 4, std::vector<int32_t>{1, 1}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(a.sink.nextNode, 33);
  ASSERT_EQ(a.sink.nextPoly, 17);
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(::testing::Message() << "station " << s + 1 << " point " << k + 1);
      const int64_t n = 1 + 16 * s + k;
      const double y = kP[k] * 0.5 - 0.5 * 0.5 + 0.125, z = kQ[k] * (0.2 * 0.5);
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * n - 2)], y);
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * n - 1)], z);
      expectNear(at(a, n), placed(kSweepPlacement, sweepCentre(s), {0, y, z}));
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(n - 1)], s);
      EXPECT_EQ(nodeWord(a, n, 1), 7);
      EXPECT_EQ(a.mastel_[static_cast<std::size_t>(n - 1)], 4);
    }
  // the nose (p = 0.5) lies the offset (word 8) off the axis
  EXPECT_EQ(a.yzloc_[2 * 8 - 2], 0.125);
  expectRingQuads(a, 1, 1, 1, 16);
}

// Tapered and twisted, refined 2 x 1: the coarse nodes by the formula, the last station turned a
// quarter turn from local axis 2 towards local axis 3, and every coarse quadrilateral cut in two
// along its chord-wise edges.
TEST(Wing, TaperedAndTwistedAndRefined) {
  MeshArrays a(100, 100, 400);
  int32_t ierr = 0;
  dispmesh::Wing(a.sink, kAlongX, kWing2, kIdentity, 4, std::vector<int32_t>{1, 2}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(a.sink.nextNode, 1 + 32 + 32);
  ASSERT_EQ(a.sink.nextPoly, 1 + 16 + 16);
  for (int s = 0; s < 2; ++s) {
    const double S = 4.0 * s;
    const double cs = 0.5 + 0.25 * S, g = cs / 0.5;
    const double angle = 22.5 * 0.017453277777777776 * S;
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(::testing::Message() << "station " << s + 1 << " point " << k + 1);
      const int64_t n = 1 + 16 * s + k;
      const double u = kP[k] * 0.5 * g + 0.125 - 0.5 * cs, v = kQ[k] * (0.2 * 0.5) * g;
      const double y = u * std::cos(angle) - v * std::sin(angle), z = v * std::cos(angle) + u * std::sin(angle);
      expectNear(at(a, n), {S, y, z});
      EXPECT_EQ(nodeWord(a, n, 1), 5);
      if (s == 1) {
        // a quarter turn (with pi as 3.14159): (u, v) lies at (-v, u)
        EXPECT_NEAR(y, -v, 1e-5);
        EXPECT_NEAR(z, u, 1e-5);
      }
    }
  }
  // Polygon 1 keeps its place as the first half, the second half follows the coarse skin; the
  // two new nodes halve the chord-wise edges 1 -> 2 and 17 -> 18.
  EXPECT_EQ(polygon(a, 1), (std::vector<int32_t>{1, 33, 34, 17}));
  EXPECT_EQ(polygon(a, 17), (std::vector<int32_t>{33, 2, 18, 34}));
  for (int d = 0; d < 3; ++d) {
    EXPECT_NEAR(at(a, 33)[static_cast<std::size_t>(d)], (at(a, 1)[static_cast<std::size_t>(d)] + at(a, 2)[static_cast<std::size_t>(d)]) / 2, 1e-12);
    EXPECT_NEAR(at(a, 34)[static_cast<std::size_t>(d)], (at(a, 17)[static_cast<std::size_t>(d)] + at(a, 18)[static_cast<std::size_t>(d)]) / 2, 1e-12);
  }
  EXPECT_EQ(a.eta_[32], 0.0);
  EXPECT_EQ(a.eta_[33], 1.0);
  EXPECT_EQ(polygon(a, 32), (std::vector<int32_t>{63, 1, 17, 64}));  // the last quadrilateral wraps to point 1
}

// Mesh word 1 = 0: one station of 16 nodes at node 1, no polygon; a chord of 0 at node 1 takes
// the station's own chord; sub-types other than 1 and 2 draw nothing.
TEST(Wing, EdgeRecords) {
  {
    MeshArrays a(100, 100, 400);
    int32_t ierr = 0;
    dispmesh::Wing(a.sink, kAlongX, kWing1, kIdentity, 4, std::vector<int32_t>{0, 2}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, 17);
    EXPECT_EQ(a.sink.nextPoly, 1);
    for (int64_t n = 1; n <= 16; ++n) {
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(n - 1)], 0.0);
      EXPECT_EQ(at(a, n)[0], 0.0);
    }
  }
  {
    std::vector<double> record = kWing2;
    record[3] = 0;  // c0
    MeshArrays a(100, 100, 400);
    int32_t ierr = 0;
    dispmesh::Wing(a.sink, kAlongX, record, kIdentity, 4, std::vector<int32_t>{1, 1}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    // at node 1 every point collapses onto (0, 0.125); at node 2 the chord is 1 and the twist a
    // quarter turn: point 1 (p = q = -0.5) at u = -0.5 + 0.125 - 0.5, v = -0.5 x 0.2
    EXPECT_EQ(at(a, 1), (std::array<double, 3>{0, 0.125, 0}));
    const double angle = 22.5 * 0.017453277777777776 * 4;
    const double u = -0.875, v = -0.5 * 0.2;
    expectNear(at(a, 17), {4, u * std::cos(angle) - v * std::sin(angle), v * std::cos(angle) + u * std::sin(angle)});
    for (double x : a.expcoo_) EXPECT_TRUE(std::isfinite(x));
  }
  for (double subType : {3.0, 0.0}) {
    std::vector<double> record = kWing1;
    record[2] = subType;
    dmstest::ConsoleCapture screen;
    MeshArrays a(100, 100, 400);
    int32_t ierr = 0;
    dispmesh::Wing(a.sink, kAlongX, record, kIdentity, 4, std::vector<int32_t>{1, 2}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(screen.take(), "");
  }
}

// Room for two refinements: the third fails, Q4MSH1's line, then the texts of Wing_1 and Wing; the
// later coarse quadrilaterals stay unrefined. Wing_1 alone ends at -2 (Q4MSH1's -1 lowered).
TEST(Wing, FailingRefinementStopsAtOnce) {
  const std::string kQ4msh1 = "\n  *** ERROR IN Q4MSH1 ***\n";
  const std::string kWing1Text = "*** ERROR IN Wing_1         ***\n*** Max Nodes Exceeded      ***\n";
  const std::string kWingText = "*** ERROR IN Wing           ***\n*** Max Nodes Exceeded      ***\n";
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "Wing_1" : "Wing");
    dmstest::ConsoleCapture screen;
    MeshArrays a(36, 100, 400);
    int32_t ierr = 0;
    if (direct)
      dispmesh::Wing_1(a.sink, kAlongX, kWing1, kIdentity, 4, std::vector<int32_t>{1, 2}, 6, ierr);
    else
      dispmesh::Wing(a.sink, kAlongX, kWing1, kIdentity, 4, std::vector<int32_t>{1, 2}, 6, ierr);
    EXPECT_EQ(ierr, direct ? -2 : -1);
    EXPECT_EQ(screen.take(), kQ4msh1 + kWing1Text + (direct ? "" : kWingText));
    EXPECT_EQ(a.sink.nextNode, 37);
    EXPECT_EQ(a.sink.nextPoly, 19);
    EXPECT_EQ(polygon(a, 2), (std::vector<int32_t>{2, 35, 36, 18}));
    EXPECT_EQ(polygon(a, 3), (std::vector<int32_t>{3, 4, 20, 19}));
    EXPECT_EQ(polygon(a, 16), (std::vector<int32_t>{16, 1, 17, 32}));
  }
}

}  // namespace
