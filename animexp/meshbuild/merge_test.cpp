// The routines of the vertex merge on arrays held by the tests.
#include "animexp/meshbuild/merge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "testsupport/arrviews.h"
#include "testsupport/testsupport.h"

namespace {

using Ints = std::vector<int32_t>;
using testsupport::constIntView;
using testsupport::constRealView;
using testsupport::intView;
using testsupport::realView;

// The marks of MKSKIP over all n points, pairwise (unit 17) or by the bucket grid (unit -17).
Ints marksOf(const std::vector<double>& xyz, double tol, bool bucket) {
  const int32_t n = static_cast<int32_t>(xyz.size() / 3);
  Ints marks(static_cast<std::size_t>(n), -5);  // stale words: the range is cleared first
  int32_t e = 0;
  animexp::MKSKIP(xyz, n > 0 ? 1 : 0, n, tol, marks, bucket ? -17 : 17, e);
  EXPECT_EQ(e, 0);
  return marks;
}

TEST(MKSKIP, LaterNodesTakeTheFirstEarlierNodeWithinTheTolerance) {
  struct Row {
    const char* name;
    std::vector<double> xyz;
    Ints marks;
  } rows[] = {
      {"two at one place", {0, 0, 0, 1, 1, 1, 0, 0, 0}, {0, 0, 1}},
      // B lies within the tolerance of A, C of B but not of A: C takes B.
      {"a chain", {0, 0, 0, 0.0008, 0, 0, 0.0016, 0, 0}, {0, 1, 2}},
      // Each coordinate within 1e-3 but the distance not.
      {"a box corner", {0, 0, 0, 0.0008, 0.0008, 0, 0, 0, 0.0009}, {0, 0, 1}},
      {"a marked node still marks", {0, 0, 0, 0.0009, 0, 0, 0.0018, 0, 0, 0.0009, 0, 0.0001}, {0, 1, 2, 1}},
      {"not numbers take no part", {NAN, 0, 0, NAN, 0, 0, INFINITY, 0, 0, INFINITY, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(marksOf(r.xyz, 1e-3, false), r.marks);
    EXPECT_EQ(marksOf(r.xyz, 1e-3, true), r.marks);
  }
}

TEST(MKSKIP, MarksOfAPartOfTheNodes) {
  // Nodes 2 to 4 of five: node 4 lies at node 2 (and node 5 at node 1, outside the range).
  const std::vector<double> xyz = {0, 0, 0, 5, 5, 5, 9, 9, 9, 5, 5, 5, 0, 0, 0};
  for (int32_t unit : {17, -17}) {
    Ints marks = {7, 7, 7, 7, 7};
    int32_t e = 0;
    animexp::MKSKIP(xyz, 2, 4, 1e-3, marks, unit, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(marks, (Ints{7, 0, 0, 2, 7}));
  }
}

TEST(MKSKIP, RefusedRanges) {
  testsupport::ScratchDir dir;
  dms::UnitOpenSpec spec;
  spec.name = "msg.txt";
  ASSERT_EQ(dms::unitOpen(17, spec), 0);
  const std::vector<double> xyz(9, 0.0);
  struct Row {
    const char* name;
    int32_t first, last;
    double tol;
  } rows[] = {{"first below 0", -1, 2, 1e-3}, {"last before first", 3, 2, 1e-3}, {"tolerance 0", 1, 3, 0},
              {"tolerance not a number", 1, 3, NAN}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ints marks(3, 0);
    int32_t e = 0;
    animexp::MKSKIP(xyz, r.first, r.last, r.tol, marks, -17, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(marks, Ints(3, 0));
  }
  Ints marks(3, 4);
  int32_t e = 0;
  animexp::MKSKIP(xyz, 0, 0, 1e-3, marks, 17, e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(marks, Ints(3, 4));
  dms::unitReset();
  std::string lines;
  for (int k = 0; k < 4; ++k) lines += "\n  *** ERROR IN MKSKIP ***\n";
  EXPECT_EQ(testsupport::readFile("msg.txt"), lines);
}

// Seeded random meshes of clusters (points repeated with jitter below and above the tolerance),
// flat and solid, near the origin and 10 km away: the bucket grid marks what comparing every pair
// marks.
TEST(MKSKIP, BucketMarksEqualPairwiseMarks) {
  const double tol = 0.02;
  for (const double offset : {0.0, 1e4}) {
    for (const double depth : {0.0, 30.0}) {
      for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset << " depth " << depth << " seed " << seed);
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> place(0, 40), jitter(-0.015, 0.015);
        std::vector<double> xyz;
        for (int c = 0; c < 400; ++c) {
          const double p[3] = {offset + place(gen), offset + place(gen), offset + depth * place(gen) / 40};
          const int copies = 1 + static_cast<int>(gen() % 4);
          for (int k = 0; k < copies; ++k)
            for (int d = 0; d < 3; ++d) xyz.push_back(p[d] + (d == 2 && depth == 0 ? 0 : jitter(gen)));
        }
        const Ints pairwise = marksOf(xyz, tol, false);
        EXPECT_EQ(marksOf(xyz, tol, true), pairwise);
        int marked = 0;
        for (int32_t m : pairwise) marked += m != 0;
        EXPECT_GT(marked, 100);  // the meshes do merge
      }
    }
  }
}

TEST(BucketCells, NearCubesNoNarrowerThanTheTolerance) {
  struct Row {
    const char* name;
    double extent[3];
    int64_t n;
    double tol;
  } rows[] = {
      {"a cube of points", {10, 10, 10}, 1000, 0.01},
      {"a flat sheet", {100, 100, 0.2}, 10000, 0.01},
      {"a long line", {1000, 0.2, 0.2}, 500, 0.01},
      {"a tolerance wider than the box", {1, 1, 1}, 1000, 5},
      {"one point", {0.2, 0.2, 0.2}, 1, 1e-3},
      {"a huge model", {1e6, 1e6, 1e6}, 2000000, 1e-10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t g[3] = {0, 0, 0};
    animexp::bucketCells(r.extent, r.n, r.tol, g[0], g[1], g[2]);
    EXPECT_LE(int64_t{g[0]} * g[1] * g[2], r.n);
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(g[a], 1);
      if (g[a] > 1) {
        EXPECT_GE(r.extent[a] / g[a], 1.001 * r.tol);
      }
    }
  }
  int32_t gx = 0, gy = 0, gz = 0;
  const double cube[3] = {10, 10, 10};
  animexp::bucketCells(cube, 1000, 0.01, gx, gy, gz);
  EXPECT_EQ(gx, 10);  // cells of 1 m, a point a cell
  EXPECT_EQ(gy, 10);
  EXPECT_EQ(gz, 10);
}

TEST(MINSEC, SmallestSectionSize) {
  struct Row {
    const char* name;
    Ints types;
    std::vector<double> rows;  // 4 words a geometry
    double tol;
  } rows[] = {
      {"two pipes", {1, 1}, {0, 1, 0.02, 0, 0, 1, 0.03, 0}, 0.02},
      {"I and box take word 4", {2, 3, 1}, {1, 0.01, 0.5, 0.05, 1, 0.01, 0.01, 0.04, 0, 1, 0.06, 0}, 0.04},
      {"type 10 takes word 1", {10, 1}, {0.015, 0, 0, 0, 0, 1, 0.06, 0}, 0.015},
      {"another type repeats the size before it", {1, 9, 1}, {0, 1, 0.05, 0, 0, 0, 0, 0, 0, 1, 0.06, 0}, 0.05},
      {"another type first counts 0", {9, 1}, {0, 0, 0, 0, 0, 1, 0.06, 0}, 1e-10},
      {"no geometry", {}, {}, 1e20},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int32_t nge = static_cast<int32_t>(r.types.size());
    EXPECT_EQ(animexp::MINSEC(constIntView(r.types), constRealView(r.rows), nge, 4), r.tol);
    // NGE inflated beyond MGETYP: geometries without a type repeat the size before them, so the
    // answer stands, and the work is bounded by the table (2^31 geometries would take seconds).
    if (nge == 0) continue;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(animexp::MINSEC(constIntView(r.types), constRealView(r.rows), INT32_MAX, 4), r.tol);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
}

// Two nodes of three at one place: the later takes the earlier's number, the node behind moves
// forward, the freed row is zeroed; the chain's last node ends at the first.
TEST(RENPOL, RenumbersAndCompacts) {
  Ints marks = {0, 1, 0, 2}, numbers(4, 0);
  Ints mnpcex = {1, 2, 3, 4, 4, 3, 2, 1}, mpnpcx = {1, 5, 9};
  animexp::RENPOL(intView(mnpcex), constIntView(mpnpcx), 2, 4, marks, numbers);
  EXPECT_EQ(numbers, (Ints{1, 1, 2, 1}));
  EXPECT_EQ(mnpcex, (Ints{1, 1, 2, 1, 1, 2, 1, 1}));
  EXPECT_EQ(animexp::NKEEP(marks, 4), 2);

  std::vector<double> xyz = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  Ints mastel = {5, 6, 7, 8};
  int32_t kept = 0;
  animexp::CMPRV(realView(xyz), 3, 4, marks, kept);
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(xyz, (std::vector<double>{1, 1, 1, 3, 3, 3, 0, 0, 0, 0, 0, 0}));
  animexp::CMPIV(intView(mastel), 1, 4, marks, kept);
  EXPECT_EQ(mastel, (Ints{5, 7, 0, 0}));
  // Reals move as their bits (two 4-byte reals in a word, a signalling pattern included).
  std::vector<double> codes(3);
  const uint64_t bits = 0x7FF0000000000001ULL;
  std::memcpy(&codes[2], &bits, 8);
  Ints two = {0, 1, 0};
  animexp::CMPRV(realView(codes), 1, 3, two, kept);
  uint64_t moved = 0;
  std::memcpy(&moved, &codes[1], 8);
  EXPECT_EQ(moved, bits);
  // No polygons: the numbers only.
  Ints none = {9};
  animexp::RENPOL(intView(none), constIntView(Ints{1}), 0, 4, marks, numbers);
  EXPECT_EQ(none, Ints{9});
}

}  // namespace
