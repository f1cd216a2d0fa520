// Bounded word access to dimension rows and property records: words are counted from 1, a word
// outside the row reads as 0 and a write outside the record is dropped, so data-driven positions
// never leave the caller's storage.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/failure.h"

namespace sections::detail {

// Word k of a row; 0 when k lies outside it.
inline double word(std::span<const double> row, int64_t k) {
  return (k >= 1 && k <= static_cast<int64_t>(row.size())) ? row[static_cast<size_t>(k - 1)] : 0.0;
}

// Word k of a record as a reference; k must lie inside the record.
template <class Rec>
inline auto& at(Rec& rec, int64_t k) {
  dms::expects(k >= 1 && k <= static_cast<int64_t>(rec.size()), "record word inside the record");
  return rec[static_cast<size_t>(k - 1)];
}

// Stores v into word k of a record when the record holds it.
inline void put(std::span<double> rec, int64_t k, double v) {
  if (k >= 1 && k <= static_cast<int64_t>(rec.size())) rec[static_cast<size_t>(k - 1)] = v;
}

// Clears words 1..n of a record (as far as it holds them).
inline void clear(std::span<double> rec, int64_t n) {
  for (int64_t k = 1; k <= n; ++k) put(rec, k, 0.0);
}

// Integer powers as repeated squaring forms them: x^2 = x x, x^3 = (x x) x, x^4 = (x x)(x x).
inline double sq(double x) { return x * x; }
inline double cube(double x) { return (x * x) * x; }
inline double pow4(double x) {
  double x2 = x * x;
  return x2 * x2;
}

// Writes the first 15 words of a row (as given; 0 beyond it) by the layout to the unit: the
// echo of a rejected dimension row.
void writeRowEcho(int32_t lun, std::string_view layout, std::span<const double> row);

}  // namespace sections::detail
