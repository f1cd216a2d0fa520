// MEMBRN, SUPMEM, SHELL8, SHELL3 and SOLID8: nodes, ETA, node words (two a node: MXVXPR 2),
// polygons, the counts written back and the failures.
#include "dispmesh/shells.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dispmesh/meshprwords.h"
#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::MeshArrays;

const std::vector<double> kNone(12, 0.0);  // record and placement: not read
constexpr double kOld = -7.5;              // a node word left from before

// A membrane in the plane z = 1: (0, 0), (4, 0), (4, 2), (0, 2).
const std::vector<double> kQuad = {0, 0, 1, 4, 0, 1, 4, 2, 1, 0, 2, 1};

// Mesh arrays with two node words a node, every word holding kOld.
struct Arrays : MeshArrays {
  Arrays(int64_t nodes, int64_t polys) : MeshArrays(nodes, polys, 4 * polys, 2) { vrtxpr_.assign(vrtxpr_.size(), kOld); }
  std::vector<int32_t> polygon(int32_t q) const {
    return std::vector<int32_t>(mnpcex_.begin() + mpnpcx_[q - 1] - 1, mnpcex_.begin() + mpnpcx_[q] - 1);
  }
  std::array<double, 3> at(int32_t k) const {
    const std::size_t i = 3 * static_cast<std::size_t>(k - 1);
    return {expcoo_[i], expcoo_[i + 1], expcoo_[i + 2]};
  }
};

TEST(SUPMEM, RefinesTheQuadrilateralAndWritesItsCountsBack) {
  struct Row {
    const char* name;
    std::array<int32_t, 2> words;      // mesh words 1 and 2
    std::array<int32_t, 2> wordsAfter;
    int32_t nodes, polys;
  };
  const std::vector<Row> rows = {
      // words 0 and 0 become 1 and 1: the element's own quadrilateral
      {"Defaults", {0, 0}, {1, 1}, 4, 1},
      // 2 along edge 1-2, 3 along edge 1-4: 3 x 4 grid points, 8 of them new; 6 quadrilaterals
      {"TwoByThree", {2, 3}, {2, 3}, 12, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Arrays a(20, 10);
    std::vector<int32_t> meshpr = {row.words[0], row.words[1], 0, 0, 0};
    int32_t ierr = 0;
    dispmesh::SUPMEM(a.sink, kQuad, kNone, kNone, 5, meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(dispmesh::meshWord(meshpr, dispmesh::meshpr::kAlong), row.wordsAfter[0]);
    EXPECT_EQ(dispmesh::meshWord(meshpr, dispmesh::meshpr::kAround), row.wordsAfter[1]);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodes);
    EXPECT_EQ(a.sink.nextPoly, 1 + row.polys);
    for (int32_t k = 1; k <= row.nodes; ++k) {
      EXPECT_EQ(a.eta_[k - 1], k <= 4 ? k : 0) << k;  // the corners keep their node numbers
      EXPECT_EQ(a.mastel_[k - 1], 5);
      EXPECT_EQ(a.yzloc_[2 * k - 2], 0.0);
      EXPECT_EQ(a.yzloc_[2 * k - 1], 0.0);
    }
  }
}

TEST(SUPMEM, UnrefinedNodesKeepTheirNodeWords) {
  Arrays a(20, 10);
  std::vector<int32_t> meshpr = {1, 1, 0, 0, 0};
  int32_t ierr = 0;
  dispmesh::SUPMEM(a.sink, kQuad, kNone, kNone, 5, meshpr, 6, ierr);
  ASSERT_EQ(ierr, 0);
  for (std::size_t w = 0; w < 8; ++w) EXPECT_EQ(a.vrtxpr_[w], kOld);
  EXPECT_EQ(a.polygon(1), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(a.at(3), (std::array<double, 3>{4, 2, 1}));
}

// Mid-side nodes bulging out of the plane z = 0 are dropped: the shell is drawn through corners
// 1, 3, 5 and 7.
TEST(SHELL8, DrawsTheShellFlatThroughItsCorners) {
  const std::vector<double> xyz = {0, 0, 0, 1, 0, 0.5, 2, 0, 0, 2, 1, 0.5, 2, 2, 0, 1, 2, 0.5, 0, 2, 0, 0, 1, 0.5};
  Arrays a(20, 10);
  std::vector<int32_t> meshpr = {0, 0, 0, 0, 0};
  int32_t ierr = 0;
  dispmesh::SHELL8(a.sink, xyz, kNone, kNone, 9, meshpr, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 5);
  EXPECT_EQ(a.sink.nextPoly, 2);
  EXPECT_EQ(a.at(1), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(a.at(2), (std::array<double, 3>{2, 0, 0}));
  EXPECT_EQ(a.at(3), (std::array<double, 3>{2, 2, 0}));
  EXPECT_EQ(a.at(4), (std::array<double, 3>{0, 2, 0}));
  EXPECT_EQ(dispmesh::meshWord(meshpr, dispmesh::meshpr::kAlong), 1);
  EXPECT_EQ(dispmesh::meshWord(meshpr, dispmesh::meshpr::kAround), 1);
}

TEST(SHELL3, TriangleOrThreeQuadrilaterals) {
  const std::vector<double> xyz = {0, 0, 0, 6, 0, 0, 0, 3, 3};
  {
    SCOPED_TRACE("one triangle");
    Arrays a(20, 10);
    int32_t ierr = 0;
    dispmesh::SHELL3(a.sink, xyz, kNone, kNone, 2, std::vector<int32_t>{1, 1, 0, 0, 0}, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, 4);
    EXPECT_EQ(a.sink.nextPoly, 2);
    EXPECT_EQ(a.polygon(1), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(std::vector<double>(a.eta_.begin(), a.eta_.begin() + 3), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(a.vrtxpr_[0], kOld);
  }
  {
    SCOPED_TRACE("three quadrilaterals");
    Arrays a(20, 10);
    int32_t ierr = 0;
    dispmesh::SHELL3(a.sink, xyz, kNone, kNone, 2, std::vector<int32_t>{1, 2, 0, 0, 0}, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, 8);
    EXPECT_EQ(a.sink.nextPoly, 4);
    // c1, c2, c3, the midpoints of 1-2, 2-3, 3-1 and the centroid
    EXPECT_EQ(a.at(4), (std::array<double, 3>{3, 0, 0}));
    EXPECT_EQ(a.at(5), (std::array<double, 3>{3, 1.5, 1.5}));
    EXPECT_EQ(a.at(6), (std::array<double, 3>{0, 1.5, 1.5}));
    EXPECT_EQ(a.at(7), (std::array<double, 3>{2, 1, 1}));
    EXPECT_EQ(std::vector<double>(a.eta_.begin(), a.eta_.begin() + 7), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(a.polygon(1), (std::vector<int32_t>{1, 4, 7, 6}));
    EXPECT_EQ(a.polygon(2), (std::vector<int32_t>{4, 2, 5, 7}));
    EXPECT_EQ(a.polygon(3), (std::vector<int32_t>{5, 3, 6, 7}));
  }
}

TEST(SOLID8, SixFacesOfNodesOfTheirOwn) {
  std::vector<double> xyz;
  const double corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (const auto& c : corner) xyz.insert(xyz.end(), c, c + 3);
  Arrays a(30, 10);
  a.sink.nextNode = 3;  // two nodes already in the mesh
  int32_t ierr = 0;
  dispmesh::SOLID8(a.sink, xyz, kNone, kNone, 4, std::vector<int32_t>{1, 1, 0, 0, 0}, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 27);
  EXPECT_EQ(a.sink.nextPoly, 7);
  // corner k: A = 3k, B = 3k + 1, C = 3k + 2 (from node 3)
  for (int32_t k = 1; k <= 8; ++k)
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t n = 3 * k + j;
      EXPECT_EQ(a.eta_[n - 1], k);
      EXPECT_EQ(a.at(n), (std::array<double, 3>{corner[k - 1][0], corner[k - 1][1], corner[k - 1][2]}));
      EXPECT_EQ(a.vrtxpr_[2 * n - 2], 0.0);
      EXPECT_EQ(a.vrtxpr_[2 * n - 1], 0.0);
    }
  EXPECT_EQ(a.vrtxpr_[2], kOld);  // node 2 stays as it was
  EXPECT_EQ(a.polygon(1), (std::vector<int32_t>{17, 20, 23, 26}));  // C5 C6 C7 C8
  EXPECT_EQ(a.polygon(2), (std::vector<int32_t>{4, 6, 18, 16}));    // B1 A2 A6 B5
  EXPECT_EQ(a.polygon(5), (std::vector<int32_t>{13, 3, 15, 25}));   // B4 A1 A5 B8
  EXPECT_EQ(a.polygon(6), (std::vector<int32_t>{5, 14, 11, 8}));    // C1 C4 C3 C2
  // every display node stands in exactly one face
  std::vector<int32_t> seen(27, 0);
  for (int32_t q = 1; q <= 6; ++q)
    for (int32_t n : a.polygon(q)) ++seen[static_cast<std::size_t>(n)];
  for (int32_t n = 3; n <= 26; ++n) EXPECT_EQ(seen[static_cast<std::size_t>(n)], 1) << n;
}

TEST(SUPMEM, FailuresLowerTheWordBelowTheLinesBeneath) {
  const std::string kMembrn = "\n  *** ERROR IN MEMBRN ***\n";
  struct Row {
    const char* name;
    bool shell8;
    int64_t nodes, polys;
    std::array<int32_t, 2> words;
    int32_t ierr;
    std::string screen;
  };
  const std::vector<Row> rows = {
      // the mesh cannot take the four nodes: MEMBRN's line, then its caller's
      {"NodesRefused", false, 3, 5, {1, 1}, -2, kMembrn + "\n  *** ERROR IN SUPMEM ***\n"},
      {"PolygonRefused", true, 4, 0, {1, 1}, -2, kMembrn + "\n  *** ERROR IN SHELL8 ***\n"},
      // the refinement does not fit: Q4MSH1 -1, MEMBRN -2, SUPMEM -3
      {"RefinementRefused", false, 6, 5, {2, 2}, -3,
       "\n  *** ERROR IN Q4MSH1 ***\n" + kMembrn + "\n  *** ERROR IN SUPMEM ***\n"},
  };
  const std::vector<double> xyz8 = {0, 0, 0, 1, 0, 0, 2, 0, 0, 2, 1, 0, 2, 2, 0, 1, 2, 0, 0, 2, 0, 0, 1, 0};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    Arrays a(row.nodes, row.polys);
    std::vector<int32_t> meshpr = {row.words[0], row.words[1], 0, 0, 0};
    int32_t ierr = 0;
    if (row.shell8) {
      dispmesh::SHELL8(a.sink, xyz8, kNone, kNone, 1, meshpr, 6, ierr);
    } else {
      dispmesh::SUPMEM(a.sink, kQuad, kNone, kNone, 1, meshpr, 6, ierr);
    }
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.refusals, 1);
  }
}

// SHELL3 and SOLID8 have no line of their own: a mesh that cannot take them is refused before
// anything is written and the word lowered by one.
TEST(SOLID8, RefusedWithoutWriting) {
  dmstest::ConsoleCapture screen;
  const std::vector<double> xyz(24, 1.0);
  for (const auto& [nodes, polys] : std::vector<std::pair<int64_t, int64_t>>{{6, 6}, {24, 2}}) {
    Arrays a(nodes, polys);
    int32_t ierr = 0;
    dispmesh::SOLID8(a.sink, xyz, kNone, kNone, 1, std::vector<int32_t>{1, 1, 0, 0, 0}, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(a.sink.nextPoly, 1);
    EXPECT_EQ(a.vrtxpr_[0], kOld);
    ierr = 0;
    dispmesh::SHELL3(a.sink, xyz, kNone, kNone, 1, std::vector<int32_t>{1, 2, 0, 0, 0}, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(a.sink.refusals, 2);
  }
  EXPECT_EQ(screen.take(), "");
}

}  // namespace
