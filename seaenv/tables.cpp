#include "seaenv/tables.h"

#include <algorithm>

#include "seaenv/records.h"

namespace seaenv {

namespace detail {
double segmentSlope(dms::ConstWorkSpace table, int64_t i) {
  double dx = table.RWA(2 * i - 1) - table.RWA(2 * i - 3);
  if (dx == 0) return 0;
  return (table.RWA(2 * i) - table.RWA(2 * i - 2)) / dx;
}

double onSegment(double x, dms::ConstWorkSpace table, int64_t i, int64_t anchor) {
  return table.RWA(2 * anchor) + segmentSlope(table, i) * (x - table.RWA(2 * anchor - 1));
}
}  // namespace detail

double TABINT(double x, dms::ConstWorkSpace table, int32_t n) {
  if (n < 2 || !holds(table, 1, 2 * static_cast<int64_t>(n))) return TAB_NONE;
  // Beyond the last point: along the last segment, anchored at the last point.
  if (x >= table.RWA(2 * n - 1)) return detail::onSegment(x, table, n, n);
  // Before the first point: along the first segment.
  if (x <= table.RWA(1)) return detail::onSegment(x, table, 2, 1);
  for (int64_t i = 2; i <= n; ++i) {
    if (x <= table.RWA(2 * i - 1)) return detail::onSegment(x, table, i, i - 1);
  }
  return TAB_NONE;  // falling abscissae
}

void TABSWP(dms::ConstWorkSpace source, dms::WorkSpace target, int32_t n) {
  int64_t m = std::min<int64_t>({n, nreals(source) / 2, nreals(target) / 2});
  for (int64_t i = 1; i <= m; ++i) {
    double x = source.RWA(2 * i - 1);
    double y = source.RWA(2 * i);
    target.RWA(2 * i - 1) = y;
    target.RWA(2 * i) = x;
  }
}

}  // namespace seaenv
