#include "seaenv/tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "seaenv/records.h"

namespace {

using seaenv::constRealView;
using seaenv::realView;

TEST(TABINT, InterpolatesAndExtrapolates) {
  const std::vector<double> tab{0, 1, 2, 5, 4, -3};
  struct Row {
    const char* name;
    std::vector<double> table;
    int32_t n;
    double x, expected;
  } rows[] = {
      {"interior", tab, 3, 2.5, 3},
      {"at a break point", tab, 3, 2, 5},
      {"before the first point", tab, 3, -1, -1},
      {"beyond the last point, not clipped", tab, 3, 7, -15},
      {"one point", tab, 1, 0, seaenv::TAB_NONE},
      {"no point", {}, 0, 0, seaenv::TAB_NONE},
      {"count beyond the table", tab, 4, 1, seaenv::TAB_NONE},
      // no abscissa at or above x is found (only a NaN gets there)
      {"not a number", tab, 3, std::numeric_limits<double>::quiet_NaN(), seaenv::TAB_NONE},
      // a last segment of zero length is a step: the last value, no division by zero
      {"vertical last segment", {0, 0, 10, 1, 10, 3}, 3, 12, 3},
      {"vertical first segment", {0, 0, 0, 1, 10, 3}, 3, -2, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(seaenv::TABINT(r.x, constRealView(r.table), r.n), r.expected);
  }
  EXPECT_EQ(seaenv::TAB_NONE, -9.990000218326265e30);
}

TEST(TABSWP, ExchangesColumns) {
  std::vector<double> src{0, 1, 2, 5, 4, -3}, dst(6, 9), small(4, 9);
  seaenv::TABSWP(constRealView(src), realView(dst), 3);
  EXPECT_EQ(dst, (std::vector<double>{1, 0, 5, 2, -3, 4}));
  seaenv::TABSWP(constRealView(src), realView(small), 3);  // only the pairs the target holds
  EXPECT_EQ(small, (std::vector<double>{1, 0, 5, 2}));
  // swapped back, the table reads y to x
  EXPECT_EQ(seaenv::TABINT(3, constRealView(std::vector<double>{-3, 4, 1, 0, 5, 2}), 3), 1);
}

}  // namespace
