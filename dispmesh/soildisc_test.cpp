// SoilDisc and SpudCan: the rings of the annulus in the plane of the matrix (turned or not), ETA
// from the inner to the outer ring, an extent of 0, the spudcan's tube, the node limit of 1000
// and the refusals of a full mesh. Expected values from the generators' formulas.
#include "dispmesh/soildisc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/shapes_testing.h"
#include "dispmesh/spudcan.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::at;
using dispmesh::testing::expectNear;
using dispmesh::testing::expectRingQuads;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::nodeWord;
using dispmesh::testing::placed;

using Arrays = dispmesh::testing::KeptWordsArrays;
constexpr double kOld = dispmesh::testing::kOldWord;

const std::vector<double> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// Rows (0.6, 0, 0.8), (0, 1, 0), (-0.8, 0, 0.6); an origin that is not read.
const std::vector<double> kTurned = {0.6, 0, -0.8, 0, 1, 0, 0.8, 0, 0.6, 50, 60, 70};
const std::vector<double> kP1 = {1, 2, 3};

// Node (i, k) of rings of e nodes from the first node.
int64_t ringNode(int64_t i, int64_t k, int64_t e) { return 1 + (i - 1) * e + (k - 1); }

// The default disc (2, 8) of inner diameter 1 and word 4 below 1: rings at r0 = 0.5, 2.5 r0 and
// 4 r0 with ETA 1, 0.5 and 0, in the plane of local axes 2 and 3; the first node of every ring
// on local axis 2.
TEST(SoilDisc, DefaultMeshInThePlaneOfAxes2And3) {
  for (const auto* T : {&kIdentity, &kTurned}) {
    SCOPED_TRACE(T == &kIdentity ? "identity" : "turned");
    Arrays a(40, 40);
    int32_t ierr = 0;
    dispmesh::SoilDisc(a.sink, kP1, std::vector<double>{480, 1, 99, 0.5}, *T, 3, std::vector<int32_t>{2, 8}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 25);
    ASSERT_EQ(a.sink.nextPoly, 17);
    const double radius[3] = {0.5, 1.25, 2.0};
    const double eta[3] = {1, 0.5, 0};
    for (int64_t i = 1; i <= 3; ++i)
      for (int64_t k = 1; k <= 8; ++k) {
        SCOPED_TRACE(::testing::Message() << "ring " << i << " point " << k);
        const int64_t n = ringNode(i, k, 8);
        const double t = static_cast<double>(k - 1) * (6.28318 / 8);
        const double y = radius[i - 1] * std::cos(t), z = radius[i - 1] * std::sin(t);
        expectNear(at(a, n), placed(*T, {1, 2, 3}, {0, y, z}));
        EXPECT_EQ(a.eta_[static_cast<std::size_t>(n - 1)], eta[i - 1]);
        EXPECT_NEAR(a.yzloc_[static_cast<std::size_t>(2 * n - 2)], y, 1e-15);
        EXPECT_NEAR(a.yzloc_[static_cast<std::size_t>(2 * n - 1)], z, 1e-15);
        EXPECT_EQ(a.mastel_[static_cast<std::size_t>(n - 1)], 3);
        EXPECT_EQ(nodeWord(a, n, 1), kOld);
      }
    // the first node of each ring on local axis 2 (0, 1, 0)
    EXPECT_EQ(at(a, ringNode(3, 1, 8)), (std::array<double, 3>{1, 4, 3}));
    expectRingQuads(a, 1, 1, 2, 8);
  }
}

// An extent of 0 (word 4 = 1, or a record of zeros): every ring at r0, ETA 1, 0.5, 0.
TEST(SoilDisc, ExtentZeroKeepsFiniteValues) {
  for (const std::vector<double>& record : {std::vector<double>{480, 1, 0, 1}, std::vector<double>{480}}) {
    Arrays a(40, 40);
    int32_t ierr = 0;
    dispmesh::SoilDisc(a.sink, kP1, record, kIdentity, 3, std::vector<int32_t>{2, 8}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const double r0 = record.size() > 1 ? 0.5 : 0.0;
    for (int64_t i = 1; i <= 3; ++i) {
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(ringNode(i, 1, 8) - 1)], (3 - i) / 2.0);
      EXPECT_EQ(at(a, ringNode(i, 1, 8)), (std::array<double, 3>{1, 2 + r0, 3}));
    }
  }
}

// (d + 1) e = 1000 nodes pass; 1001 fail at the 1001st node with no polygon.
TEST(SoilDisc, NodeLimit) {
  for (int32_t rings : {9, 10}) {
    SCOPED_TRACE(rings);
    dmstest::ConsoleCapture screen;
    MeshArrays a(2000, 2000, 8000);
    int32_t ierr = 0;
    const int32_t around = rings == 9 ? 100 : 91;  // 10 x 100 and 11 x 91 nodes
    dispmesh::SoilDisc(a.sink, kP1, std::vector<double>{480, 1}, kIdentity, 3, std::vector<int32_t>{rings, around}, 6, ierr);
    EXPECT_EQ(a.sink.nextNode, 1001);
    if (rings == 9) {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(a.sink.nextPoly, 901);
      EXPECT_EQ(screen.take(), "");
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(a.sink.nextPoly, 1);
      EXPECT_EQ(screen.take(), "\n  *** ERROR IN  SoilDisc***\n");
    }
  }
}

TEST(SoilDisc, FullMeshFails) {
  for (int64_t nodes : {23, 24}) {
    SCOPED_TRACE(nodes);
    dmstest::ConsoleCapture screen;
    Arrays a(nodes, 16);
    a.sink.maxPolys = nodes == 23 ? 16 : 15;
    int32_t ierr = 0;
    dispmesh::SoilDisc(a.sink, kP1, std::vector<double>{480, 1}, kIdentity, 3, std::vector<int32_t>{2, 8}, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), "\n  *** ERROR IN  SoilDisc***\n");
    EXPECT_EQ(a.sink.nextPoly, 1);
    EXPECT_EQ(a.sink.refusals, 1);
  }
}

// No point around (mesh word 2 of 0 or below) draws no ring, whatever the rings asked: the disc
// and the spudcan's flange return at once rather than walk 2^31 - 1 rings of nothing; the spudcan
// still hangs its tube (32 nodes, 16 quadrilaterals).
TEST(SoilDisc, NoPointAroundReturnsAtOnce) {
  for (const int32_t around : {0, -1, -2147483647}) {
    SCOPED_TRACE(around);
    for (const bool spudcan : {false, true}) {
      SCOPED_TRACE(spudcan ? "SpudCan" : "SoilDisc");
      dmstest::ConsoleCapture screen;
      MeshArrays a(100, 100, 400);
      int32_t ierr = 0;
      const std::vector<int32_t> meshpr{2147483646, around};
      const auto start = std::chrono::steady_clock::now();
      if (spudcan)
        dispmesh::SpudCan(a.sink, kP1, std::vector<double>{181, 2, 3}, kIdentity, 8, meshpr, 6, ierr);
      else
        dispmesh::SoilDisc(a.sink, kP1, std::vector<double>{480, 1}, kIdentity, 3, meshpr, 6, ierr);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(screen.take(), "");
      EXPECT_EQ(a.sink.nextNode, spudcan ? 33 : 1);
      EXPECT_EQ(a.sink.nextPoly, spudcan ? 17 : 1);
      EXPECT_EQ(a.sink.refusals, 0);
      if (spudcan) {
        EXPECT_EQ(a.eta_[0], -99);
      }
    }
  }
}

// The default spudcan (3, 8) of diameter 2 and height 3 at (1, 2, 3): 32 flange nodes on rings
// at R, 1.0667 R, 1.1333 R, 1.2 R in the plane of local axes 1 and 2 at -H along axis 3, 24
// quadrilaterals; then the tube straight down in global z whatever the matrix, 32 nodes of ETA
// -99 in two pieces of two rings, 16 quadrilaterals.
TEST(SpudCan, FlangeAndTube) {
  for (const auto* T : {&kIdentity, &kTurned}) {
    SCOPED_TRACE(T == &kIdentity ? "identity" : "turned");
    Arrays a(100, 100);
    int32_t ierr = 0;
    dispmesh::SpudCan(a.sink, kP1, std::vector<double>{181, 2, 3}, *T, 8, std::vector<int32_t>{3, 8}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 65);
    ASSERT_EQ(a.sink.nextPoly, 41);
    const double R = 1, band = 0.2 * R;
    for (int64_t i = 1; i <= 4; ++i)
      for (int64_t k = 1; k <= 8; ++k) {
        SCOPED_TRACE(::testing::Message() << "ring " << i << " point " << k);
        const int64_t n = ringNode(i, k, 8);
        const double r = R + static_cast<double>(i - 1) * band / 3;
        const double t = static_cast<double>(k - 1) * (6.28318 / 8);
        expectNear(at(a, n), placed(*T, {1, 2, 3}, {r * std::cos(t), r * std::sin(t), -3}));
        EXPECT_NEAR(a.eta_[static_cast<std::size_t>(n - 1)], 1 - static_cast<double>(i - 1) / 3, 1e-15);
        EXPECT_NEAR(a.yzloc_[static_cast<std::size_t>(2 * n - 2)], r * std::cos(t), 1e-15);
        EXPECT_EQ(nodeWord(a, n, 1), kOld);
        EXPECT_EQ(a.mastel_[static_cast<std::size_t>(n - 1)], 8);
      }
    expectRingQuads(a, 1, 1, 3, 8);
    // The tube: rings of radius R at z = 3, 1.5 (twice) and 0; local y along global -x, local z
    // along global +y.
    const double heights[4] = {3, 1.5, 1.5, 0};
    for (int64_t j = 0; j < 4; ++j) {
      double t = 0.0;
      for (int64_t l = 0; l < 8; ++l) {
        const int64_t n = 33 + 8 * j + l;
        SCOPED_TRACE(n);
        expectNear(at(a, n), {1 - R * std::cos(t), 2 + R * std::sin(t), heights[j]});
        EXPECT_EQ(a.eta_[static_cast<std::size_t>(n - 1)], -99);
        EXPECT_EQ(a.mastel_[static_cast<std::size_t>(n - 1)], 8);
        t = t + 6.28318 / 8;
      }
    }
    expectRingQuads(a, 25, 33, 1, 8);
    expectRingQuads(a, 33, 49, 1, 8);
  }
}

TEST(SpudCan, NodeLimitLeavesOutTheTube) {
  for (int32_t rings : {9, 10}) {
    SCOPED_TRACE(rings);
    dmstest::ConsoleCapture screen;
    MeshArrays a(2000, 2000, 8000);
    int32_t ierr = 0;
    const int32_t around = rings == 9 ? 100 : 91;
    dispmesh::SpudCan(a.sink, kP1, std::vector<double>{181, 2, 3}, kIdentity, 8, std::vector<int32_t>{rings, around}, 6,
                      ierr);
    if (rings == 9) {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(a.sink.nextNode, 1001 + 32);
      EXPECT_EQ(screen.take(), "");
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(a.sink.nextNode, 1001);
      EXPECT_EQ(a.sink.nextPoly, 1);
      EXPECT_EQ(screen.take(), "\n  *** ERROR IN  SpudCan ***\n");
    }
  }
}

// A mesh one node short of the tube: CONE's lines first, then SpudCan's; the flange and the tube
// nodes written stay, the tube's with ETA -99.
TEST(SpudCan, FailingTube) {
  dmstest::ConsoleCapture screen;
  Arrays a(63, 100);
  int32_t ierr = 0;
  dispmesh::SpudCan(a.sink, kP1, std::vector<double>{181, 2, 3}, kIdentity, 8, std::vector<int32_t>{3, 8}, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen.take(), "\n  *** ERROR IN  SUBCON***\n\n  *** ERROR IN  CONE  ***\n\n  *** ERROR IN  SpudCan ***\n");
  EXPECT_EQ(a.sink.nextNode, 64);
  EXPECT_EQ(a.eta_[62], -99);
  EXPECT_EQ(a.sink.firstRefusal.what, dispmesh::MeshCapacity::Nodes);
}

}  // namespace
