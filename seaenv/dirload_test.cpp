/*
 * Checks the table lookup with exact comparison of doubles, first on single tables and then on a
 * record of four, including counts that run past the data.
 */
#include "seaenv/dirload.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "seaenv/records.h"
#include "seaenv/sea_testing.h"

namespace {

using seaenv::constRealView;

constexpr double kPerRadian = 57.29577866666166;

TEST(TABSLP, ValueAndSlopePerRadian) {
  struct Row {
    const char* name;
    std::vector<double> table;
    int32_t n;
    double x, value, slope;
  } rows[] = {
      // 0.6366197629629073 = (1 / 90) * 57.29577866666166 (python3)
      {"interior", {0, 0, 90, 1}, 2, 45, 0.5, 0.6366197629629073},
      {"empty", {}, 0, 45, 0, 0},
      {"one point", {30, 7}, 1, 45, 7, 0},
      {"before the first point", {0, 0, 90, 1, 180, 5}, 3, -90, -1, 0.6366197629629073},
      {"beyond the last point", {0, 0, 90, 1, 180, 5}, 3, 270, 9, 4 / 90.0 * kPerRadian},
      {"break point takes the right segment", {0, 0, 90, 1, 180, 5}, 3, 90, 1, 4 / 90.0 * kPerRadian},
      {"count beyond the table", {0, 0, 90, 1}, 3, 45, 0, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting from -1 shows that a row expecting 0 had its outputs written.
    double v = -1, s = -1;
    seaenv::TABSLP(r.x, constRealView(r.table), r.n, v, s);
    EXPECT_EQ(v, r.value);
    EXPECT_EQ(s, r.slope);
  }
}

TEST(LOA2013, FourTables) {
  // counts 2, 1, 0, 3; tables from word 8
  std::vector<double> rec{0, 0, 0, 2, 1, 0, 3, 0, 0, 90, 1, 10, 4, 0, 2, 90, 2, 180, 8};
  std::array<double, 4> v{}, s{};
  // A start value other than 0 makes a reset of ierr as visible as a decrement.
  int32_t ierr = -4;
  // Table 1 is extrapolated to 1 + 45 / 90 = 1.5, table 2 has one point and gives 4, and table 4
  // gives 2 + 6 * 45 / 90 = 5.
  seaenv::LOA_2013(135, constRealView(rec), v, s, 6, ierr);
  EXPECT_EQ(v, (std::array<double, 4>{1.5, 4, 0, 5}));
  EXPECT_EQ(s, (std::array<double, 4>{0.6366197629629073, 0, 0, 6 / 90.0 * kPerRadian}));
  EXPECT_EQ(ierr, -4);
  // a count running beyond the record reads that table as empty, and no failure
  seaenv::testing::word(rec, seaenv::dirload::kCounts + 3) = 4;  // count of table 4
  seaenv::LOA_2013(135, constRealView(rec), v, s, 6, ierr);
  EXPECT_EQ(v, (std::array<double, 4>{1.5, 4, 0, 0}));
  EXPECT_EQ(s[3], 0);
  EXPECT_EQ(ierr, -4);
  // The record stops after the count in word 4, so the two points it announces are absent.
  std::vector<double> head{0, 0, 0, 2};
  seaenv::LOA_2013(135, constRealView(head), v, s, 6, ierr);
  EXPECT_EQ(v, (std::array<double, 4>{0, 0, 0, 0}));
}

}  // namespace
