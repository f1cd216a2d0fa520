// Test helpers of corvane: unit 6 into a string, and located-array views over test vectors.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/qexfile.h"
#include "dms/luntab.h"

namespace corvtest {

// Unit 6 into a string for the life of the object.
class Screen {
 public:
  Screen() {
    dms::unitReset();
    dms::consoleRedirect(nullptr, &out_, &err_);
  }
  ~Screen() { dms::unitReset(); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  std::string take() {
    dms::unitFlushAll();
    std::string s = out_.str();
    out_.str("");
    return s;
  }

 private:
  std::ostringstream out_, err_;
};

inline corvane::detail::Ints ints(const std::vector<int32_t>& v, std::string_view name) {
  return {dms::ConstWorkSpace(v.data(), static_cast<int64_t>(v.size())), name};
}
inline corvane::detail::Reals reals(const std::vector<double>& v, std::string_view name) {
  return {dms::ConstWorkSpace(v.data(), 2 * static_cast<int64_t>(v.size())), name};
}

}  // namespace corvtest
