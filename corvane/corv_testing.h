// Test helpers of corvane: unit 6 into a string, and located-array views over test vectors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corvane/qexfile.h"
#include "dms/dmstest_testing.h"

namespace corvtest {

// Unit 6 into a string for the life of the object.
using Screen = dmstest::ConsoleCapture;

inline corvane::detail::Ints ints(const std::vector<int32_t>& v, std::string_view name) {
  return {dms::ConstWorkSpace(v.data(), static_cast<int64_t>(v.size())), name};
}
inline corvane::detail::Reals reals(const std::vector<double>& v, std::string_view name) {
  return {dms::ConstWorkSpace(v.data(), 2 * static_cast<int64_t>(v.size())), name};
}

}  // namespace corvtest
