// Piecewise-linear tables of (x, y) pairs stored x1, y1, x2, y2, ... as record words.
#pragma once

#include <cstdint>

#include "dms/workspace.h"

namespace seaenv {

// The value of a table that cannot be used (fewer than 2 points, falling abscissae, or points
// beyond the record): -9.99e30 in single precision.
inline constexpr double TAB_NONE = -9.99e30f;

// TABINT: y at x on the table of n pairs, extrapolated along the end segments, never clipped.
double TABINT(double x, dms::ConstWorkSpace table, int32_t n);
// TABSWP: writes the n pairs of the source into the target with x and y exchanged (only the
// pairs that both views hold).
void TABSWP(dms::ConstWorkSpace source, dms::WorkSpace target, int32_t n);

namespace detail {
// Slope (y_i - y_(i-1)) / (x_i - x_(i-1)) of segment i of a table; 0 for a segment of zero
// length, which stands for a step rather than an infinite slope.
double segmentSlope(dms::ConstWorkSpace table, int64_t i);
// y_a + slope of segment i * (x - x_a), with a the anchor point.
double onSegment(double x, dms::ConstWorkSpace table, int64_t i, int64_t anchor);
}  // namespace detail

}  // namespace seaenv
