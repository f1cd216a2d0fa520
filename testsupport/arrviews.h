// Located-array views (dms/arrview.h) over vectors a test holds, for the routines that take the
// work space's arrays as bounded views.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dms/arrview.h"

namespace testsupport {

inline dms::IntArr intView(std::vector<int32_t>& v, std::string_view name = "INTS") {
  return {dms::WorkSpace(v.data(), static_cast<int64_t>(v.size())), name};
}
inline dms::ConstIntArr constIntView(const std::vector<int32_t>& v, std::string_view name = "INTS") {
  return {dms::ConstWorkSpace(v.data(), static_cast<int64_t>(v.size())), name};
}
inline dms::RealArr realView(std::vector<double>& v, std::string_view name = "REALS") {
  return {dms::WorkSpace(v.data(), 2 * static_cast<int64_t>(v.size())), name};
}
inline dms::ConstRealArr constRealView(const std::vector<double>& v, std::string_view name = "REALS") {
  return {dms::ConstWorkSpace(v.data(), 2 * static_cast<int64_t>(v.size())), name};
}

}  // namespace testsupport
