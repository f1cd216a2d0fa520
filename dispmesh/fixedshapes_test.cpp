// PONTOON, SPHERE and SPRING: node places, codes and words, polygon lists, the sphere's node
// limit and the refusals of a full mesh. Expected values from the shapes' formulas with their
// 4-byte constants.
#include "dispmesh/fixedshapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/shapes_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::at;
using dispmesh::testing::expectNear;
using dispmesh::testing::expectRingQuads;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::nodeWord;
using dispmesh::testing::polygon;

constexpr double kOld = dispmesh::testing::kOldWord;

// Mesh arrays with two node words a node holding kOld, and one polygon of 4 vertices and two
// nodes already made, so that the shapes number their nodes and polygons from there.
struct Arrays : dispmesh::testing::KeptWordsArrays {
  Arrays(int64_t nodes, int64_t polys) : KeptWordsArrays(nodes, polys, 2) {
    sink.nextNode = 3;
    sink.nextPoly = 2;
    mpnpcx_[1] = 5;
  }
};

// The pontoon's deck (0, 0, 1), (2, 0, 1), (2, 3, 1), (0, 3, 1).
const std::vector<double> kDeck = {0, 0, 1, 2, 0, 1, 2, 3, 1, 0, 3, 1};

TEST(PONTOON, BoxUnderTheDeck) {
  for (double d : {0.5, 0.0}) {
    SCOPED_TRACE(d);
    Arrays a(20, 10);
    const std::vector<double> record = {12, d};
    int32_t ierr = 0;
    dispmesh::PONTOON(a.sink, kDeck, record, 4, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 11);
    ASSERT_EQ(a.sink.nextPoly, 8);
    for (int32_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      const int32_t k = 3 + i;
      const std::size_t c = static_cast<std::size_t>(3 * (i % 4));
      // the bottom layer d below the deck; ETA 1 to 8 (the bottom 5 to 8: the draft's codes)
      EXPECT_EQ(at(a, k), (std::array<double, 3>{kDeck[c], kDeck[c + 1], i < 4 ? 1.0 : 1.0 - d}));
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(k - 1)], i + 1);
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 2)], 0.0);
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 1)], 0.0);
      EXPECT_EQ(a.mastel_[static_cast<std::size_t>(k - 1)], 4);
      EXPECT_EQ(nodeWord(a, k, 1), 0.0);
      EXPECT_EQ(nodeWord(a, k, 2), 0.0);
    }
    const std::vector<std::vector<int32_t>> quads = {{3, 4, 5, 6}, {3, 7, 8, 4},  {4, 8, 9, 5},
                                                     {5, 9, 10, 6}, {6, 10, 7, 3}, {7, 10, 9, 8}};
    for (std::size_t q = 0; q < quads.size(); ++q) EXPECT_EQ(polygon(a, 2 + static_cast<int64_t>(q)), quads[q]) << q;
  }
}

TEST(PONTOON, FullMeshWritesNothing) {
  struct Row {
    const char* name;
    int64_t nodes, polys;
    dispmesh::MeshCapacity what;
  };
  for (const Row& row : {Row{"NodeShort", 9, 7, dispmesh::MeshCapacity::Nodes},
                         Row{"PolygonShort", 10, 6, dispmesh::MeshCapacity::Polygons}}) {
    SCOPED_TRACE(row.name);
    Arrays a(row.nodes, row.polys);
    int32_t ierr = 0;
    dispmesh::PONTOON(a.sink, kDeck, std::vector<double>{12, 1}, 4, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.sink.nextNode, 3);
    EXPECT_EQ(a.sink.nextPoly, 2);
    EXPECT_EQ(a.sink.firstRefusal.what, row.what);
    EXPECT_EQ(a.eta_, std::vector<double>(a.eta_.size(), 0.0));
  }
}

// The sphere of radius 2 around (1, 2, 3).
TEST(SPHERE, RingsInHorizontalPlanes) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int64_t n, m;
  };
  const std::vector<Row> rows = {
      {"Defaults", {0, 0}, 7, 8},     // 7 rings of 8 points
      {"TwoRings", {1, 8}, 2, 8},     // word 1 = 1: both poles
      {"Given", {3, 12}, 4, 12},      // word 1 + 1 rings, word 2 points
  };
  const std::vector<double> xyz = {1, 2, 3};
  const double R = 2;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Arrays a(200, 200);
    int32_t ierr = 0;
    dispmesh::SPHERE(a.sink, xyz, std::vector<double>{11, R}, 6, row.meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 3 + row.n * row.m);
    ASSERT_EQ(a.sink.nextPoly, 2 + (row.n - 1) * row.m);
    const double step = 6.28318 / static_cast<double>(row.m);
    for (int64_t j = 1; j <= row.n; ++j) {
      const double f = static_cast<double>(j - 1) / static_cast<double>(row.n - 1);
      const double z = 3 - R + 2 * R * f;
      // radius R sqrt(1 - (2 |f - 0.5|)^2), the poles at the 4-byte 0.01 R
      const double q = std::max(R * std::sqrt(1 - std::pow(2 * std::fabs(f - 0.5), 2)), 0.01f * R);
      for (int64_t l = 1; l <= row.m; ++l) {
        SCOPED_TRACE(::testing::Message() << "ring " << j << " point " << l);
        const int64_t k = 3 + (j - 1) * row.m + (l - 1);
        const double t = static_cast<double>(l - 1) * step;
        const std::array<double, 3> p = at(a, k);
        expectNear(p, {1 + q * std::cos(t), 2 + q * std::sin(t), z});
        // ETA and YZLOC: the centre's offset from the node
        EXPECT_EQ(a.eta_[static_cast<std::size_t>(k - 1)], 1 - p[0]);
        EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 2)], 2 - p[1]);
        EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 1)], 3 - p[2]);
        EXPECT_EQ(a.mastel_[static_cast<std::size_t>(k - 1)], 6);
        EXPECT_EQ(nodeWord(a, k, 1), kOld);  // the node words are left as they were
      }
    }
    expectRingQuads(a, 2, 3, row.n - 1, row.m);
  }
  // The middle ring of the default sphere has the radius R in the centre's plane, the poles 0.01 R.
  Arrays a(200, 200);
  int32_t ierr = 0;
  dispmesh::SPHERE(a.sink, xyz, std::vector<double>{11, R}, 6, std::vector<int32_t>{0, 0}, 6, ierr);
  EXPECT_EQ(at(a, 3 + 3 * 8), (std::array<double, 3>{3, 2, 3}));
  EXPECT_EQ(at(a, 3), (std::array<double, 3>{1 + 0.01f * R, 2, 1}));
  EXPECT_EQ(at(a, 3 + 6 * 8), (std::array<double, 3>{1 + 0.01f * R, 2, 5}));
}

// 250 rings of 8 points (2000 nodes) pass, 251 fail at the 2001st node with no polygon.
TEST(SPHERE, NodeLimit) {
  for (int32_t rings : {250, 251}) {
    SCOPED_TRACE(rings);
    dmstest::ConsoleCapture screen;
    MeshArrays a(3000, 3000, 12000);
    int32_t ierr = 0;
    dispmesh::SPHERE(a.sink, std::vector<double>{0, 0, 0}, std::vector<double>{11, 1}, 1,
                     std::vector<int32_t>{rings - 1, 0}, 6, ierr);
    if (rings == 250) {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(screen.take(), "");
      EXPECT_EQ(a.sink.nextNode, 2001);
      EXPECT_EQ(a.sink.nextPoly, 1 + 249 * 8);
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(screen.take(), "\n  *** ERROR IN  SPHERE***\n  Max Nodes Exceeded, MXNODE & actual:  2000  2001\n");
      EXPECT_EQ(a.sink.nextNode, 2001);
      EXPECT_EQ(a.sink.nextPoly, 1);
    }
  }
}

TEST(SPHERE, FullMeshFails) {
  struct Row {
    const char* name;
    int64_t nodes, polys;
    int32_t nodesAfter;
    dispmesh::MeshCapacity what;
  };
  for (const Row& row : {Row{"NodeShort", 57, 49, 58, dispmesh::MeshCapacity::Nodes},
                         Row{"PolygonShort", 58, 48, 59, dispmesh::MeshCapacity::Polygons}}) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    Arrays a(row.nodes, row.polys);
    int32_t ierr = 0;
    dispmesh::SPHERE(a.sink, std::vector<double>{0, 0, 0}, std::vector<double>{11, 1}, 1, std::vector<int32_t>{0, 0}, 6,
                     ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), "\n  *** ERROR IN  SPHERE***\n");
    EXPECT_EQ(a.sink.nextNode, row.nodesAfter);
    EXPECT_EQ(a.sink.nextPoly, 2);
    EXPECT_EQ(a.sink.firstRefusal.what, row.what);
  }
}

// A vertical spring of length 8 from (0, 0, 0): local x up, y along global x, z along global y.
const std::vector<double> kUp = {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};

TEST(SPRING, NineRingsAlongAVerticalElement) {
  Arrays a(100, 100);
  int32_t ierr = 0;
  dispmesh::SPRING(a.sink, std::vector<double>{0, 0, 0, 0, 0, 8}, kUp, 9, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(a.sink.nextNode, 3 + 72);
  ASSERT_EQ(a.sink.nextPoly, 2 + 64);
  // stations at the 4-byte fractions; radii L/80 = 0.1 and L/10 = 0.8
  const float fraction[9] = {0, 0.3f, 0.3666f, 0.4333f, 0.5f, 0.5666f, 0.6333f, 0.7f, 1};
  const double radius[9] = {0.1, 0.1, 0.8, 0.1, 0.8, 0.1, 0.8, 0.1, 0.1};
  for (int j = 0; j < 9; ++j) {
    double t = 0.0;
    for (int l = 0; l < 8; ++l) {
      SCOPED_TRACE(::testing::Message() << "station " << j + 1 << " point " << l + 1);
      const int64_t k = 3 + 8 * j + l;
      const double y = radius[j] * std::cos(t), z = radius[j] * std::sin(t);
      EXPECT_EQ(at(a, k), (std::array<double, 3>{y, z, 8 * static_cast<double>(fraction[j])}));
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(k - 1)], static_cast<double>(fraction[j]));
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 2)], y);
      EXPECT_EQ(a.yzloc_[static_cast<std::size_t>(2 * k - 1)], z);
      EXPECT_EQ(a.mastel_[static_cast<std::size_t>(k - 1)], 9);
      EXPECT_EQ(nodeWord(a, k, 1), kOld);
      t = t + static_cast<double>(0.7853975f);
    }
  }
  EXPECT_EQ(at(a, 3 + 8)[2], 8 * static_cast<double>(0.3f));  // 2.4 in 4-byte steps
  expectRingQuads(a, 2, 3, 8, 8);
}

// A spring of no length keeps its station fractions as ETA (direct calls; the driver skips it).
TEST(SPRING, NoLength) {
  Arrays a(100, 100);
  int32_t ierr = 0;
  dispmesh::SPRING(a.sink, std::vector<double>{1, 2, 3, 1, 2, 3}, kUp, 9, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.eta_[3 + 8 * 4 - 1], 0.5);
  EXPECT_EQ(a.eta_[3 + 8 * 8 - 1], 1.0);
  EXPECT_EQ(at(a, 40), (std::array<double, 3>{1, 2, 3}));
}

TEST(SPRING, FullMeshWritesNothing) {
  for (int64_t nodes : {73, 74}) {
    SCOPED_TRACE(nodes);
    Arrays a(nodes, nodes == 73 ? 65 : 64);
    int32_t ierr = 0;
    dispmesh::SPRING(a.sink, std::vector<double>{0, 0, 0, 0, 0, 8}, kUp, 9, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.sink.nextNode, 3);
    EXPECT_EQ(a.sink.nextPoly, 2);
    EXPECT_EQ(a.sink.refusals, 1);
  }
}

}  // namespace
