// The bucket grid: cell numbers and indices, neighbour lists, the sort by cell, and the marks of
// coincident points against hand-worked cases and against the plain pairwise comparison.
#include "dispmesh/bucket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Ints = std::vector<int32_t>;

TEST(BUCELL, NumbersTheCellOfAPoint) {
  struct Row {
    const char* name;
    std::vector<double> xyz;
    int32_t cell;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Box 0..1 in x and y, 0..2 in z; 2 x 2 x 2 cells.
  const Row rows[] = {
      {"lower corner", {0, 0, 0}, 1},
      {"i 1, j 2, k 2", {0.25, 0.75, 1.8}, 7},
      {"i 2, j 1, k 2", {0.5, 0.25, 1.0}, 6},
      {"upper side is outside", {1, 0.5, 0.5}, 0},
      // The conversion truncates toward zero: a point half a cell below the box is in cell 1.
      {"half a cell below", {-0.25, 0.1, 0.1}, 1},
      {"a full cell below", {-0.5, 0.1, 0.1}, 0},
      {"not a number", {0.5, nan, 0.5}, 0},
  };
  const std::vector<double> box{0, 0, 0, 1, 1, 2};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t cell = -9;
    dispmesh::BUCELL(r.xyz, box, 2, 2, 2, cell);
    EXPECT_EQ(cell, r.cell);
  }
}

TEST(BUCIJK, SplitsACellNumber) {
  struct Row {
    int32_t c, gx, gy, i, j, k;
  };
  const Row rows[] = {
      {1, 4, 3, 1, 1, 1},  {24, 4, 3, 4, 3, 2}, {7, 4, 3, 3, 2, 1},
      {13, 4, 3, 1, 1, 2}, {0, 4, 3, 0, 0, 0},  {5, 0, 3, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.c);
    int32_t i = -1, j = -1, k = -1;
    dispmesh::BUCIJK(r.c, r.gx, r.gy, i, j, k);
    EXPECT_EQ(i, r.i);
    EXPECT_EQ(j, r.j);
    EXPECT_EQ(k, r.k);
  }
}

TEST(BUCNBR, ListsTheCellsAround) {
  struct Row {
    const char* name;
    int32_t c, gx, gy, gz;
    Ints cells;
  };
  Ints all27;
  for (int32_t c = 1; c <= 27; ++c) all27.push_back(c);
  const Row rows[] = {
      {"corner of 3 x 3 x 3", 1, 3, 3, 3, {1, 2, 4, 5, 10, 11, 13, 14}},
      {"middle of 3 x 3 x 3", 14, 3, 3, 3, all27},
      {"last of 4 x 3 x 2", 24, 4, 3, 2, {7, 8, 11, 12, 19, 20, 23, 24}},
      {"cell 0", 0, 3, 3, 3, {}},
      {"beyond the grid", 28, 3, 3, 3, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ints cells(27, -1);
    int32_t count = -1;
    dispmesh::BUCNBR(r.c, r.gx, r.gy, r.gz, count, cells);
    ASSERT_EQ(count, static_cast<int32_t>(r.cells.size()));
    EXPECT_EQ(Ints(cells.begin(), cells.begin() + count), r.cells);
  }
}

TEST(BUCSRT, SortsPointsByCell) {
  // Points 1 .. 6 in cells 3, 0, 1, 3, 4 and 7 (beyond the 4 cells: not listed).
  const Ints cellOf{3, 0, 1, 3, 4, 7};
  Ints start(5, -1), list(6, -1), pop(4, -1);
  dispmesh::BUCSRT(6, 4, cellOf, start, list, pop);
  EXPECT_EQ(start, (Ints{1, 2, 2, 4, 5}));
  EXPECT_EQ(Ints(list.begin(), list.begin() + 4), (Ints{3, 1, 4, 5}));
  EXPECT_EQ(pop, (Ints{1, 0, 2, 1}));
}

// MKSKPB over the points with a g x g x g grid; the marks.
Ints bucketMarks(const std::vector<double>& xyz, double tol, int32_t g) {
  const int32_t n = static_cast<int32_t>(xyz.size() / 3);
  const int32_t cells = g * g * g;
  Ints marks(static_cast<std::size_t>(n), 0), cellOf(static_cast<std::size_t>(n)), start(cells + 1),
      list(static_cast<std::size_t>(n)), pop(cells);
  dispmesh::MKSKPB(xyz, n, tol, marks, cellOf, start, list, pop, g, g, g, cells);
  for (int32_t p = 0; p < n; ++p) {  // every finite point inside the grid, every other outside
    const bool finite = std::isfinite(xyz[3 * p]) && std::isfinite(xyz[3 * p + 1]) && std::isfinite(xyz[3 * p + 2]);
    EXPECT_EQ(cellOf[static_cast<std::size_t>(p)] > 0, finite) << "point " << p + 1;
  }
  return marks;
}

TEST(MKSKPB, MarksPointsAtEarlierPoints) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    std::vector<double> xyz;
    Ints marks;
  };
  const Row rows[] = {
      {"0.5e-3 apart", {0, 0, 0, 0.5e-3, 0, 0}, {0, 1}},
      {"2e-3 apart", {0, 0, 0, 2e-3, 0, 0}, {0, 0}},
      // Point 3 lies within the tolerance of points 1 and 2, which are apart: the first wins.
      {"two earlier matches", {0, 0, 0, 1.5e-3, 0, 0, 0.8e-3, 0, 0}, {0, 0, 1}},
      // A marked point still marks later points near it.
      {"chain", {0, 0, 0, 0.8e-3, 0, 0, 1.6e-3, 0, 0}, {0, 1, 2}},
      // Each coordinate within the tolerance, the distance (1.13e-3) beyond it.
      {"diagonal", {0, 0, 0, 0.8e-3, 0.8e-3, 0}, {0, 0}},
      // Far from the origin on the positive and on the negative side: the grid still holds them.
      {"positive coordinates", {100, 100, 100, 100.0005, 100, 100, 101, 101, 101}, {0, 1, 0}},
      {"negative coordinates", {-101, -101, -101, -100, -100, -100, -100, -100.0005, -100}, {0, 0, 2}},
      {"one point", {3, 4, 5}, {0}},
      // Points that are not finite lie outside the grid and take no part; the others still merge.
      {"a point at minus infinity", {0, 0, 0, -inf, 0, 0, 0.5e-3, 0, 0}, {0, 0, 1}},
      {"a coordinate not a number", {5, 5, 5, 5, nan, 5, 5.0005, 5, 5, 5, nan, 5}, {0, 0, 1, 0}},
      {"no finite point", {inf, 0, 0, nan, nan, nan}, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(bucketMarks(r.xyz, 1e-3, 2), r.marks);
  }
}

TEST(MKSKPB, GridFollowsTheModelWhereverItLies) {
  // A 5 x 5 x 5 lattice of spacing 1 in a 4 x 4 x 4 grid: the grid box is the lattice's bounding
  // box widened by 0.1 a side, so a cell is 1.05 wide and holds at most 2 x 2 x 2 lattice points,
  // at the origin and 10 km away alike.
  for (const double offset : {0.0, 10000.0, -10000.0}) {
    SCOPED_TRACE(offset);
    std::vector<double> xyz;
    for (int k = 0; k < 5; ++k)
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) xyz.insert(xyz.end(), {offset + i, offset + j, offset + k});
    const int32_t n = 125, g = 4, cells = g * g * g;
    Ints marks(n, 0), cellOf(n), start(cells + 1), list(n), pop(cells);
    dispmesh::MKSKPB(xyz, n, 1e-3, marks, cellOf, start, list, pop, g, g, g, cells);
    EXPECT_EQ(marks, Ints(n, 0));
    EXPECT_EQ(cellOf.front(), 1);  // the lattice's lower corner in the grid's first cell
    EXPECT_EQ(cellOf.back(), cells);  // and its upper corner in the last
    for (int32_t c = 0; c < cells; ++c) EXPECT_LE(pop[static_cast<std::size_t>(c)], 8) << "cell " << c + 1;
  }
}

TEST(MKSKPB, AgreesWithThePairwiseComparison) {
  // Clusters of near points spread over a box; the pairwise rule: for every i and every later
  // unmarked j, j gets i when each coordinate difference and the distance are within tol.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> site(-50.0, 80.0), jitter(-0.6e-3, 0.6e-3);
  std::uniform_int_distribution<int> pick(0, 119);
  std::vector<double> sites(360);
  for (double& s : sites) s = site(gen);
  std::vector<double> xyz;
  for (int p = 0; p < 2000; ++p) {
    const int s = pick(gen);
    for (int a = 0; a < 3; ++a) xyz.push_back(sites[static_cast<std::size_t>(3 * s + a)] + jitter(gen));
  }
  const double tol = 1e-3;
  const std::size_t n = xyz.size() / 3;
  Ints expected(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (expected[j] != 0) continue;
      const double dx = xyz[3 * j] - xyz[3 * i], dy = xyz[3 * j + 1] - xyz[3 * i + 1],
                   dz = xyz[3 * j + 2] - xyz[3 * i + 2];
      if (std::fabs(dx) <= tol && std::fabs(dy) <= tol && std::fabs(dz) <= tol &&
          std::sqrt(dx * dx + dy * dy + dz * dz) <= tol)
        expected[j] = static_cast<int32_t>(i + 1);
    }
  int32_t merged = 0;
  for (int32_t m : expected) merged += m != 0;
  ASSERT_GT(merged, 0);  // the clusters do produce marks
  EXPECT_EQ(bucketMarks(xyz, tol, 8), expected);
}

}  // namespace
