// Ice and Ice_1: the upright block of two rings and two centres (16 and 100 divisions around),
// its polygons, the sub-types that draw nothing and the stored failure of a full mesh.
#include "dispmesh/ice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/shapes_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::at;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::nodeWord;
using dispmesh::testing::polygon;

// Sub-type 1, diameter 2, height 0.5, around node 1 at (1, 2, 3) of an inclined element.
const std::vector<double> kRecord = {15, 1, 2, 0.5};
const std::vector<double> kXyz = {1, 2, 3, 4, 6, 8};

TEST(Ice, UprightBlock) {
  for (int32_t n : {16, 100}) {
    SCOPED_TRACE(n);
    MeshArrays a(300, 400, 1600, 2);
    a.vrtxpr_.assign(a.vrtxpr_.size(), -7.5);
    int32_t ierr = 0;
    dispmesh::Ice(a.sink, kXyz, kRecord, 5, std::vector<int32_t>{2, n}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 1 + 2 * n + 2);
    ASSERT_EQ(a.sink.nextPoly, 1 + 3 * n);
    const double step = 6.28318 / n;
    for (int32_t k = 1; k <= n; ++k) {
      SCOPED_TRACE(k);
      const double t = (k - 1) * step;
      const double a1 = std::cos(t), b1 = std::sin(t);  // R = 1
      EXPECT_EQ(at(a, k), (std::array<double, 3>{1 + a1, 2 + b1, 2.75}));      // B_k
      EXPECT_EQ(at(a, n + k), (std::array<double, 3>{1 + a1, 2 + b1, 3.25}));  // T_k
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 2)], a1);
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 1)], b1);
      const int32_t k2 = k % n + 1;
      EXPECT_EQ(polygon(a, k), (std::vector<int32_t>{k, k2, n + k2, n + k}));
      EXPECT_EQ(polygon(a, n + k), (std::vector<int32_t>{k, k2, 2 * n + 1}));
      EXPECT_EQ(polygon(a, 2 * n + k), (std::vector<int32_t>{n + k, n + k2, 2 * n + 2}));
    }
    EXPECT_EQ(at(a, 1), (std::array<double, 3>{2, 2, 2.75}));  // B_1 at (x1 + R, y1, z1 - H/2)
    EXPECT_EQ(at(a, 2 * n + 1), (std::array<double, 3>{1, 2, 2.75}));
    EXPECT_EQ(at(a, 2 * n + 2), (std::array<double, 3>{1, 2, 3.25}));
    for (int32_t k = 1; k <= 2 * n + 2; ++k) {
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(k - 1)], 1.0);
      EXPECT_EQ(a.mastel_[static_cast<std::size_t>(k - 1)], 5);
      EXPECT_EQ(nodeWord(a, k, 1), 0.5);  // the height as node code
      EXPECT_EQ(nodeWord(a, k, 2), -7.5);
    }
  }
}

TEST(Ice, OtherSubTypesDrawNothing) {
  for (double subType : {2.0, 0.0, 0.4}) {
    SCOPED_TRACE(subType);
    dmstest::ConsoleCapture screen;
    MeshArrays a(50, 50, 200);
    int32_t ierr = 0;
    dispmesh::Ice(a.sink, kXyz, std::vector<double>{15, subType, 2, 0.5}, 5, std::vector<int32_t>{2, 16}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(a.sink.nextPoly, 1);
    EXPECT_EQ(screen.take(), "");
  }
}

// A mesh one node or one polygon short: nothing written, Ice's stored text.
TEST(Ice, FullMeshStoresItsText) {
  for (int64_t nodes : {33, 34}) {
    SCOPED_TRACE(nodes);
    dmstest::ConsoleCapture screen;
    MeshArrays a(nodes, nodes == 33 ? 48 : 47, 200);
    int32_t ierr = 0;
    dispmesh::Ice(a.sink, kXyz, kRecord, 5, std::vector<int32_t>{2, 16}, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), "*** ERROR IN Ice            ***\n*** Max Nodes Exceeded      ***\n");
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(a.sink.nextPoly, 1);
  }
}

}  // namespace
