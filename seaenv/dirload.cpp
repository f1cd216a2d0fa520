/*
 * Turns an angle into load values and slopes by reading tables packed back to back in one record.
 * LOA_2013 finds where a table starts from the counts ahead of it, and TABSLP chooses the segment
 * that gives both results. A table that does not fit yields zeros instead of an error.
 */
#include "seaenv/dirload.h"

#include "seaenv/records.h"
#include "seaenv/tables.h"

namespace seaenv {

namespace {
constexpr double kPerRadian = 57.29577866666166;  // degrees per radian (180 / 3.1415927)
}

void LOA_2013(double angle, dms::ConstWorkSpace rec, std::span<double, 4> values, std::span<double, 4> slopes,
              [[maybe_unused]] int32_t lun, [[maybe_unused]] int32_t& ierr) {
  int64_t first = dirload::kTables;
  for (int k = 0; k < dirload::kTableCount; ++k) {
    int32_t n = roundedWord(rec, dirload::kCounts + k);
    if (n >= 1 && holds(rec, first, 2 * int64_t{n})) {
      TABSLP(angle, wordsFrom(rec, first), n, values[k], slopes[k]);
    } else {
      values[k] = 0;
      slopes[k] = 0;
    }
    // A skipped table still moves the start: counts 2, 1, 0, 3 put the tables at words 8, 12, 14
    // and 14.
    first += 2 * int64_t{n};
  }
}

void TABSLP(double x, dms::ConstWorkSpace table, int32_t n, double& value, double& slope) {
  if (n <= 0 || !holds(table, 1, 2 * int64_t{n})) {
    value = 0;
    slope = 0;
    return;
  }
  if (n == 1) {
    value = table.RWA(2);
    slope = 0;
    return;
  }
  int64_t seg, anchor;
  if (x >= table.RWA(2 * n - 1)) {
    seg = n;
    anchor = n;
  } else if (x <= table.RWA(1)) {
    seg = 2;
    anchor = 1;
  } else {
    // First point above x; at an interior break point the segment to its right.
    seg = n;
    for (int64_t i = 2; i <= n; ++i) {
      if (x < table.RWA(2 * i - 1)) {
        seg = i;
        break;
      }
    }
    anchor = seg - 1;
  }
  value = detail::onSegment(x, table, seg, anchor);
  slope = detail::segmentSlope(table, seg) * kPerRadian;
}

}  // namespace seaenv
