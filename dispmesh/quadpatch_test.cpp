// The quad patch mesher: the bilinear grid and its cells, the refinement of one polygon in the
// mesh, and the failures at the grid limit and at a full mesh. Expected grids from an
// independent evaluation of the bilinear rule.
#include "dispmesh/quadpatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::MeshArrays;
using Points = std::vector<std::vector<double>>;

// A warped patch: corners 1 to 4.
const std::vector<double> kCorners = {0, 0, 0, 3, 0.3, 0, 3.3, 2, 1, 0.1, 2.2, 0.7};
// Its grids of 4 x 2 and 3 x 3 points, in grid order.
const Points kGrid42 = {{0, 0, 0},
                        {1, 0.09999999999999999, 0},
                        {2, 0.19999999999999998, 0},
                        {3, 0.3, 0},
                        {0.10000000000000002, 2.2, 0.6999999999999998},
                        {1.1666666666666667, 2.1333333333333333, 0.7999999999999999},
                        {2.233333333333333, 2.066666666666667, 0.9},
                        {3.2999999999999994, 2, 1}};
const Points kGrid33 = {{0, 0, 0},         {1.5, 0.15, 0},      {3, 0.3, 0},   {0.05, 1.1, 0.35}, {1.5999999999999999, 1.125, 0.425},
                        {3.15, 1.15, 0.5}, {0.1, 2.2, 0.7},     {1.7, 2.1, 0.85}, {3.3, 2, 1}};
// ETA, YZLOC y, YZLOC z at the corners, and over the same grids.
const std::vector<double> kLocal = {0, 0.1, -0.2, 1, 0.1, -0.2, 1, 0.3, 0.4, 0, 0.3, 0.4};
const Points kLocal42 = {{0, 0.10000000000000002, -0.20000000000000004}, {0.3333333333333333, 0.10000000000000002, -0.20000000000000004},
                         {0.6666666666666666, 0.10000000000000002, -0.20000000000000004}, {1, 0.10000000000000002, -0.20000000000000004},
                         {0, 0.3, 0.4000000000000001}, {0.3333333333333333, 0.3, 0.4000000000000001},
                         {0.6666666666666666, 0.3, 0.4000000000000001}, {1, 0.3, 0.4000000000000001}};
const Points kLocal33 = {{0, 0.1, -0.2}, {0.5, 0.1, -0.2}, {1, 0.1, -0.2}, {0, 0.2, 0.1}, {0.5, 0.2, 0.1},
                         {1, 0.2, 0.1},  {0, 0.3, 0.4},   {0.5, 0.3, 0.4}, {1, 0.3, 0.4}};

const std::string kQ4meshError =
    "\n  *** ERROR IN Q4MESH ***\n\n   Number of local nodes exceeds  limit :       5000\n";
const std::string kQ4msh1Error = "\n  *** ERROR IN Q4MSH1 ***\n";

TEST(Q4MESH, BilinearGridAndCells) {
  struct Row {
    const char* name;
    int32_t nx, ny;
    Points grid;
    std::vector<int32_t> cells;
  };
  const std::vector<Row> rows = {
      {"FourByTwo", 4, 2, kGrid42, {1, 2, 6, 5, 2, 3, 7, 6, 3, 4, 8, 7}},
      {"ThreeByThree", 3, 3, kGrid33, {1, 2, 5, 4, 2, 3, 6, 5, 4, 5, 8, 7, 5, 6, 9, 8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> grid(3 * row.grid.size());
    std::vector<int32_t> cells(row.cells.size()), pointers(row.cells.size() / 4 + 1);
    int32_t ierr = 0;
    dispmesh::Q4MESH(kCorners, grid, cells, pointers, row.nx, row.ny, 5000, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (std::size_t g = 0; g < row.grid.size(); ++g)
      for (int d = 0; d < 3; ++d) EXPECT_EQ(grid[3 * g + d], row.grid[g][d]) << "point " << g + 1 << " word " << d;
    EXPECT_EQ(cells, row.cells);
    for (std::size_t k = 0; k < pointers.size(); ++k) EXPECT_EQ(pointers[k], static_cast<int32_t>(4 * k + 1));
  }
}

TEST(Q4MESH, GridPointLimit) {
  struct Row {
    const char* name;
    int32_t nx, ny;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"Points4970", 70, 71, ""},
      {"Points5041", 71, 71, kQ4meshError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    const int64_t cellCount = int64_t{row.nx - 1} * (row.ny - 1);
    std::vector<double> grid(3 * 5000);
    std::vector<int32_t> cells(4 * cellCount), pointers(cellCount + 1);
    int32_t ierr = 0;
    dispmesh::Q4MESH(kCorners, grid, cells, pointers, row.nx, row.ny, 5000, 6, ierr);
    EXPECT_EQ(ierr, row.text.empty() ? 0 : -1);
    EXPECT_EQ(screen.take(), row.text);
  }
}

// A mesh holding polygon 1 = nodes (1, 2, 3, 4) at the patch corners; node 4 has element 9 and
// code 3, the other corners element 8 and code 2.
void fillPatch(MeshArrays& a) {
  for (int m = 0; m < 4; ++m) {
    for (int d = 0; d < 3; ++d) a.expcoo_[3 * m + d] = kCorners[3 * m + d];
    a.eta_[m] = kLocal[3 * m];
    a.yzloc_[2 * m] = kLocal[3 * m + 1];
    a.yzloc_[2 * m + 1] = kLocal[3 * m + 2];
    a.mastel_[m] = m == 3 ? 9 : 8;
    a.vrtxpr_[m] = m == 3 ? 3.0 : 2.0;
    a.mnpcex_[m] = m + 1;
  }
  a.mpnpcx_[1] = 5;
  a.sink.nextNode = 5;
  a.sink.nextPoly = 2;
}

TEST(Q4MSH1, RefinesPolygonInPlace) {
  struct Row {
    const char* name;
    int32_t nA, nB;
    std::vector<int32_t> nodeOfGrid;  // display node of each grid point (empty: nothing done)
    std::vector<int32_t> polygons;    // vertices of polygon 1, 2, ...
    const Points* grid;
    const Points* local;
  };
  const std::vector<Row> rows = {
      {"OneCell", 1, 1, {}, {1, 2, 3, 4}, nullptr, nullptr},
      // a count of 0 gives no grid
      {"ZeroAcross", 3, 0, {}, {1, 2, 3, 4}, nullptr, nullptr},
      {"ZeroAlong", 0, 5, {}, {1, 2, 3, 4}, nullptr, nullptr},
      // 4 new nodes on the long edges, 2 new polygons, polygon 1 the cell at corner 1
      {"ThreeByOne", 3, 1, {1, 5, 6, 2, 4, 7, 8, 3}, {1, 5, 7, 4, 5, 6, 8, 7, 6, 2, 3, 8}, &kGrid42, &kLocal42},
      // 4 edge midpoints and the centre, 3 new polygons
      {"TwoByTwo", 2, 2, {1, 5, 2, 6, 7, 8, 4, 9, 3}, {1, 5, 7, 6, 5, 2, 8, 7, 6, 7, 9, 4, 7, 8, 3, 9}, &kGrid33, &kLocal33},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(20, 10, 40);
    fillPatch(a);
    int32_t ierr = 0;
    dispmesh::Q4MSH1(1, a.sink, row.nA, row.nB, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const int32_t npoly = static_cast<int32_t>(row.polygons.size() / 4);
    EXPECT_EQ(a.sink.nextPoly, 1 + npoly);
    EXPECT_EQ(a.sink.nextNode, row.nodeOfGrid.empty() ? 5 : 1 + static_cast<int32_t>(row.nodeOfGrid.size()));
    for (int32_t q = 1; q <= npoly + 1; ++q) EXPECT_EQ(a.mpnpcx_[q - 1], 4 * (q - 1) + 1) << "polygon " << q;
    EXPECT_EQ(std::vector<int32_t>(a.mnpcex_.begin(), a.mnpcex_.begin() + 4 * npoly), row.polygons);
    if (row.nodeOfGrid.empty()) {
      EXPECT_EQ(a.vrtxpr_[0], 2.0);
      continue;
    }
    for (std::size_t g = 0; g < row.nodeOfGrid.size(); ++g) {
      SCOPED_TRACE(g + 1);
      const int32_t n = row.nodeOfGrid[g];
      for (int d = 0; d < 3; ++d) EXPECT_EQ(a.expcoo_[3 * (n - 1) + d], (*row.grid)[g][d]);
      EXPECT_EQ(a.eta_[n - 1], (*row.local)[g][0]);
      EXPECT_EQ(a.yzloc_[2 * n - 2], (*row.local)[g][1]);
      EXPECT_EQ(a.yzloc_[2 * n - 1], (*row.local)[g][2]);
      // corner 4's element and code on every patch node, the other corners included
      EXPECT_EQ(a.mastel_[n - 1], 9);
      EXPECT_EQ(a.vrtxpr_[n - 1], 3.0);
    }
  }
}

TEST(Q4MSH1, RefusesAndLeavesMeshUnchanged) {
  struct Row {
    const char* name;
    int32_t p, nA, nB;
    int64_t nodes, polys, vertices;  // capacities
    int32_t vertexCount;             // vertices of polygon 1
    std::string text;
  };
  const std::vector<Row> rows = {
      {"GridBeyondLimit", 1, 70, 70, 6000, 6000, 24000, 4, kQ4meshError + kQ4msh1Error},
      // Division counts up to the largest word fail at the 5001st grid point like any other.
      {"CountOneBelowTheLargestWord", 1, 2147483646, 1, 6000, 6000, 24000, 4, kQ4meshError + kQ4msh1Error},
      {"CountAlongAtTheLargestWord", 1, 2147483647, 1, 6000, 6000, 24000, 4, kQ4meshError + kQ4msh1Error},
      {"CountAcrossAtTheLargestWord", 1, 1, 2147483647, 6000, 6000, 24000, 4, kQ4meshError + kQ4msh1Error},
      {"BothCountsAtTheLargestWord", 1, 2147483647, 2147483647, 6000, 6000, 24000, 4, kQ4meshError + kQ4msh1Error},
      // 2 x 2 needs nodes 5 to 9
      {"NodeArraysFull", 1, 2, 2, 8, 10, 40, 4, kQ4msh1Error},
      {"PolygonsFull", 1, 2, 2, 20, 3, 40, 4, kQ4msh1Error},
      {"VertexListFull", 1, 2, 2, 20, 10, 15, 4, kQ4msh1Error},
      {"NotAQuadrilateral", 1, 2, 2, 20, 10, 40, 3, kQ4msh1Error},
      {"PolygonNotInMesh", 2, 2, 2, 20, 10, 40, 4, kQ4msh1Error},
      {"PolygonZero", 0, 2, 2, 20, 10, 40, 4, kQ4msh1Error},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, row.vertices);
    fillPatch(a);
    a.mpnpcx_[1] = 1 + row.vertexCount;
    const std::vector<double> expcoo = a.expcoo_, eta = a.eta_, vrtxpr = a.vrtxpr_;
    const std::vector<int32_t> mnpcex = a.mnpcex_, mpnpcx = a.mpnpcx_, mastel = a.mastel_;
    int32_t ierr = 0;
    dispmesh::Q4MSH1(row.p, a.sink, row.nA, row.nB, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), row.text);
    EXPECT_EQ(a.sink.nextNode, 5);
    EXPECT_EQ(a.sink.nextPoly, 2);
    EXPECT_EQ(a.expcoo_, expcoo);
    EXPECT_EQ(a.eta_, eta);
    EXPECT_EQ(a.vrtxpr_, vrtxpr);
    EXPECT_EQ(a.mnpcex_, mnpcex);
    EXPECT_EQ(a.mpnpcx_, mpnpcx);
    EXPECT_EQ(a.mastel_, mastel);
  }
}

}  // namespace
