// BAR: the round bar's tube and discs, the rectangular bar's box and sections (mesh words zeros
// and 2, 2, 2, 0; A = 3), the node words of every part (two a node), the imperfection that moves
// the sections with the surface, and the failures. Expected values from the generator's tables.
#include "dispmesh/bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/shapes_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::at;
using dispmesh::testing::expectNear;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::nodeWord;
using dispmesh::testing::polygon;

constexpr double kOld = dispmesh::testing::kOldWord;
const std::vector<double> kAlongX = {0, 0, 0, 4, 0, 0};  // L = 4
const std::vector<double> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Two node words a node.
struct Arrays : dispmesh::testing::KeptWordsArrays {
  Arrays(int64_t nodes, int64_t polys) : KeptWordsArrays(nodes, polys, 2) {}
};

// A round bar of diameter 0.5: a tube of 2 (A div 2 + 1) 8 nodes (node words 1), then A + 1
// discs of 5 rings of 8 points from radius D/40 to D/2 at ETA (k - 1)/A with node code -g.
TEST(BAR, RoundBar) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int64_t A;
    std::vector<double> shares;  // g of each station
  };
  const std::vector<Row> rows = {
      {"Zeros", {0, 0, 0, 0, 0}, 2, {1, 2, 1}},
      {"BarDefaults", {2, 2, 2, 0, 0}, 2, {1, 2, 1}},
      // the tube keeps 2 pieces of 2 rings while the discs stand at 0, 1/3, 2/3, 1
      {"ThreeIntervals", {3, 0, 0, 0, 0}, 3, {4.0 / 6, 4.0 / 3, 4.0 / 3, 4.0 / 6}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Arrays a(300, 300);
    int32_t ierr = 0;
    dispmesh::BAR(a.sink, kAlongX, std::vector<double>{13, 0, 0, 0, 1, 0.5}, kIdentity, 2, row.meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 1 + 32 + (row.A + 1) * 40);
    ASSERT_EQ(a.sink.nextPoly, 1 + 16 + (row.A + 1) * 32);
    for (int64_t k = 1; k <= 32; ++k) {
      EXPECT_EQ(nodeWord(a, k, 1), 1.0) << k;
      EXPECT_EQ(nodeWord(a, k, 2), 1.0) << k;
    }
    expectNear(at(a, 1), {0, 0.25, 0});  // radius D/2
    for (int64_t s = 0; s <= row.A; ++s) {
      SCOPED_TRACE(s);
      const double f = static_cast<double>(s) / static_cast<double>(row.A);
      const int64_t first = 33 + 40 * s;
      for (int64_t n = first; n < first + 40; ++n) {
        EXPECT_EQ(a.eta_[static_cast<std::size_t>(n - 1)], f);
        EXPECT_NEAR(nodeWord(a, n, 1), -row.shares[static_cast<std::size_t>(s)], 1e-15);
        EXPECT_EQ(nodeWord(a, n, 2), kOld);
        EXPECT_EQ(a.mastel_[static_cast<std::size_t>(n - 1)], 2);
      }
      // the inner ring at D/40, the outer at D/2, in the bar's local y-z plane at the station
      expectNear(at(a, first), {4 * f, 0.0125, 0});
      const double t = 2 * (6.28318 / 8);
      expectNear(at(a, first + 32 + 2), {4 * f, 0.25 * std::cos(t), 0.25 * std::sin(t)});
      EXPECT_EQ(polygon(a, 17 + 32 * s), (std::vector<int32_t>{static_cast<int32_t>(first), static_cast<int32_t>(first + 1),
                                                               static_cast<int32_t>(first + 9), static_cast<int32_t>(first + 8)}));
    }
  }
}

// A rectangular bar of depth 0.5 (local z) and width 0.25 (local y): a box of 8 (A + 1) nodes
// before refinement (codes 2 and 3) and A + 1 sections of (u + 1)(t + 1) nodes, ETA the
// station's and node code -g on every section node.
TEST(BAR, RectangularBar) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int64_t boxNodes, boxPolys, sectionNodes, sectionPolys;
  };
  const std::vector<Row> rows = {
      {"Zeros", {0, 0, 0, 0, 0}, 24, 8, 4, 1},
      // the box's four faces halved across (2 new nodes, 1 polygon each), sections of 3 x 3 nodes
      {"BarDefaults", {2, 2, 2, 0, 0}, 40, 16, 9, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Arrays a(300, 300);
    int32_t ierr = 0;
    dispmesh::BAR(a.sink, kAlongX, std::vector<double>{13, 0, 0, 0, 2, 0.5, 0.25}, kIdentity, 2, row.meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 1 + row.boxNodes + 3 * row.sectionNodes);
    ASSERT_EQ(a.sink.nextPoly, 1 + row.boxPolys + 3 * row.sectionPolys);
    for (int64_t k = 1; k <= 8; ++k) EXPECT_EQ(nodeWord(a, k, 1), k <= 4 ? 2.0 : 3.0) << k;
    expectNear(at(a, 1), {0, 0.125, -0.25});
    const double shares[3] = {1, 2, 1};
    for (int64_t s = 0; s < 3; ++s) {
      SCOPED_TRACE(s);
      const double f = s / 2.0;
      const int64_t first = 1 + row.boxNodes + row.sectionNodes * s;
      // the corners: (0, B/2, -H/2), (0, B/2, H/2), (0, -B/2, H/2), (0, -B/2, -H/2) from the centre
      expectNear(at(a, first), {4 * f, 0.125, -0.25});
      expectNear(at(a, first + 1), {4 * f, 0.125, 0.25});
      expectNear(at(a, first + 2), {4 * f, -0.125, 0.25});
      expectNear(at(a, first + 3), {4 * f, -0.125, -0.25});
      for (int64_t n = first; n < first + row.sectionNodes; ++n) {
        EXPECT_EQ(a.eta_[static_cast<std::size_t>(n - 1)], f);
        EXPECT_EQ(nodeWord(a, n, 1), -shares[s]);
      }
    }
    if (row.sectionNodes == 4)
      EXPECT_EQ(polygon(a, 9), (std::vector<int32_t>{25, 26, 27, 28}));
    else  // u = 2 along corner 1 -> 2 (the depth): the new node halves that edge
      expectNear(at(a, 1 + row.boxNodes + 4), {0, 0.125, 0});
  }
}

// With the imperfection (word 1 = 13.1; shape 0 towards +y, amplitude 0.01 L) the sections move
// with the same offset as the surface's stations: a rectangular section's corners are the box's
// corner nodes; the round bar's discs move by L A sin(pi' f) along local y.
TEST(BAR, ImperfectionMovesTheSections) {
  {
    Arrays a(300, 300);
    int32_t ierr = 0;
    dispmesh::BAR(a.sink, kAlongX, std::vector<double>{13.1, 0, 90, 0.01, 2, 0.5, 0.25}, kIdentity, 2,
                  std::vector<int32_t>{0, 0, 0, 0, 0}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (int64_t s = 0; s < 3; ++s)
      for (int64_t j = 0; j < 4; ++j) EXPECT_EQ(at(a, 25 + 4 * s + j), at(a, 1 + 8 * s + j)) << s << " " << j;
    EXPECT_GT(at(a, 29)[1], 0.125 + 0.039);
  }
  Arrays plain(300, 300), bowed(300, 300);
  int32_t ierr = 0;
  dispmesh::BAR(plain.sink, kAlongX, std::vector<double>{13, 0, 90, 0.01, 1, 0.5}, kIdentity, 2,
                std::vector<int32_t>{0, 0, 0, 0, 0}, 6, ierr);
  dispmesh::BAR(bowed.sink, kAlongX, std::vector<double>{13.1, 0, 90, 0.01, 1, 0.5}, kIdentity, 2,
                std::vector<int32_t>{0, 0, 0, 0, 0}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // the bow L A sin(pi' f) at 90 degrees (pi' the 4-byte 3.14159: a trace remains at f = 1)
  const double pi = 3.14159f;
  const double c = (90 - 180) * pi / 180;
  for (int64_t s = 0; s < 3; ++s) {
    const int64_t n = 33 + 40 * s + 13;
    const std::array<double, 3> p = at(plain, n), q = at(bowed, n);
    const double e = 4 * 0.01 * std::sin(pi * (s / 2.0));
    expectNear({q[0] - p[0], q[1] - p[1], q[2] - p[2]}, {0, -e * std::sin(c), e * std::cos(c)}, 1e-15);
  }
}

TEST(BAR, Failures) {
  const std::string kBar = "\n  *** ERROR IN BAR  ***\n";
  struct Row {
    const char* name;
    double shape;
    int64_t nodes;
    std::string screen;
    int32_t nodesAfter;
    int32_t intervals = 0;  // mesh word 1
  };
  const std::vector<Row> rows = {
      {"ShapeThree", 3, 300, kBar, 1},
      // the tube one node short: CONE's lines, then BAR's; the tube's nodes written stay
      {"TubeShort", 1, 31, "\n  *** ERROR IN  SUBCON***\n\n  *** ERROR IN  CONE  ***\n" + kBar, 32},
      // the last disc one node short
      {"DiscShort", 1, 151, "\n  *** ERROR IN  SoilDisc***\n" + kBar, 152},
      // the last section one node short
      {"SectionShort", 2, 35, "\n  *** ERROR IN MEMBRN ***\n" + kBar, 33},
      // a mesh word far beyond the mesh: the tube fills it
      {"HugeIntervals", 1, 300, "\n  *** ERROR IN  SUBCON***\n\n  *** ERROR IN  CONE  ***\n" + kBar, 301, 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    Arrays a(row.nodes, 300);
    int32_t ierr = -2;
    dispmesh::BAR(a.sink, kAlongX, std::vector<double>{13, 0, 0, 0, row.shape, 0.5, 0.25}, kIdentity, 2,
                  std::vector<int32_t>{row.intervals, 0, 0, 0, 0}, 6, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, row.nodesAfter);
  }
}

}  // namespace
