// SECSIZ and SECFIB.
#include "sections/secsize.h"

#include <gtest/gtest.h>

#include <vector>

namespace sections {
namespace {

TEST(SECSIZ, OuterSizeByType) {
  struct Row {
    const char* name;
    int32_t type;
    std::vector<double> row;
    double want;
  };
  // Rows may stop early because missing words read as 0: the three-word pipe has no D2 and gives
  // D.
  const Row rows[] = {
      {"pipe", 1, {0.9, 1.0, 0.05}, 1.0},
      {"tapered pipe: mean", 1, {0, 0.3, 0.01, 0, 0, 0.5}, 0.4},
      {"pipe with D2 at the threshold", 1, {0, 0.3, 0.01, 0, 0, 1e-6}, 0.3},
      {"I: widest of H, BT, BB", 2, {0.5, 0.01, 0.2, 0.02, 0.6, 0.02}, 0.6},
      {"box", 3, {0.4, 0.01, 0.02, 0.02, 0.5}, 0.5},
      // 5 sqrt(2 / 3.14f), 3.14f = 3.140000104904175.
      {"general: from the area", 4, {2.0}, 3.990434355679955},
      {"L: larger leg", 5, {5, 95, 5, 5, 200}, 200},
      {"L: wider flange", 5, {5, 295, 5, 5, 200}, 300},
      {"arbitrary: larger extent", 9, {3, 2, 0, 0, 100, 0, 100, 50, 0.01, 0.01, 1, 2, 2, 3}, 100},
      {"arbitrary without points", 9, {0, 0}, -2e20},
      {"type 7: -9.9999e23 as a 4-byte value", 7, {1, 2, 3}, -9.999899978428566e+23},
      {"shell", 101, {1, 2, 3}, -9.999899978428566e+23},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The comparison is exact, so an algebraically equal rewrite of a formula can fail here
    // through rounding alone.
    EXPECT_EQ(SECSIZ(r.row, r.type), r.want);
  }
}

TEST(SECFIB, ExtremeFibreOfAStressPoint) {
  // Stress points (c0, cy, cz): the same curvatures at every point.
  const std::vector<double> table{0.001, 0.002, 0.003, 0.001, 0.002, 0.003, 0.001, 0.002, 0.003,
                                  0.001, 0.002, 0.003};
  // D = 0.3 and D2 = 0.5 give three distinct diameters, 0.3, 0.5 and 0.4, so a mix-up of the
  // points shows.
  const std::vector<double> taper{0, 0.3, 0.01, 0, 0, 0.5};
  struct Row {
    const char* name;
    int32_t type;
    std::vector<double> row;
    int32_t p;
    double want;  // c0 + sqrt((cy w/2)^2 + (cz h/2)^2)
  };
  // For point 1 the radius 0.15 gives terms 0.0003 and 0.00045, whose root 0.00054083 plus c0 =
  // 0.001 is the expected value. Point 4 has a table row of its own, so it tests the fallback to
  // D, while point 9 would need words 25-27 of a 12-word table.
  const Row rows[] = {
      {"tapered pipe end 1: D", 1, taper, 1, 0.0015408326913195984},
      {"tapered pipe end 2: D2", 1, taper, 2, 0.0019013878188659974},
      {"tapered pipe middle: mean", 1, taper, 3, 0.001721110255092798},
      {"tapered pipe, other point: D", 1, taper, 4, 0.0015408326913195984},
      {"untapered pipe end 2: D", 1, {0, 0.3, 0.01}, 2, 0.0015408326913195984},
      {"point beyond the table reads zeros", 1, taper, 9, 0.0},
      {"other type", 13, {1, 0.3}, 1, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SECFIB(table, r.type, r.row, r.p), r.want);
  }
  // I and box: width word 5 pairs with cy, height word 1 with cz.
  const std::vector<double> row{0.5, 0.01, 0.02, 0.02, 0.2};
  // The negative cz shows that its sign has no effect: the terms are 0.0002 and -0.00075, the root
  // is 0.00077621.
  const std::vector<double> one{0.001, 0.002, -0.003};
  EXPECT_EQ(SECFIB(one, 2, row, 1), 0.0017762087348130013);
  // One row serves both types because each takes its width from word 5 and its height from word 1.
  EXPECT_EQ(SECFIB(one, 3, row, 1), 0.0017762087348130013);
}

}  // namespace
}  // namespace sections
