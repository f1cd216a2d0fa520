// Rounding to the nearest integer (halves away from zero), to the nearest 4-byte real, and checked
// narrowing to a 4-byte word.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "dms/failure.h"

namespace dms {

// Nearest 32-bit integer, halves away from zero; NaN gives 0, values beyond the range saturate.
inline int32_t nint(double x) {
  if (std::isnan(x)) return 0;
  double r = std::round(x);
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Nearest 64-bit integer, halves away from zero; NaN gives 0, values beyond the range saturate.
inline int64_t nint64(double x) {
  if (std::isnan(x)) return 0;
  double r = std::round(x);
  if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

// The 4-byte real nearest x (as the database stores it), widened back to a double.
inline double real4(double x) { return static_cast<double>(static_cast<float>(x)); }

// A 64-bit value held to the 32-bit range (for values that come from data).
inline int32_t saturateWord(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Stores a 64-bit value into a 32-bit word; a value that does not fit is a broken program
// contract, reported by naming the expression.
inline int32_t toWord(int64_t v, const char* what) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    contractFailed(std::string(what) + " = " + std::to_string(v) + " does not fit a 4-byte word");
  return static_cast<int32_t>(v);
}

}  // namespace dms
