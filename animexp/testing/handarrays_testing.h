// Arrays laid out by hand for the evaluators' tests, and what a routine writes to a message unit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dms/arrview.h"
#include "dms/luntab.h"
#include "dms/workspace.h"
#include "testsupport/testsupport.h"

namespace animexp::testing {

// Arrays of a work space laid out one after the other.
class Arena {
 public:
  explicit Arena(int64_t words = 4096) : block_(words) {}
  dms::IntArr ints(std::string_view name, const std::vector<int32_t>& v) {
    dms::IntArr a{take(static_cast<int64_t>(v.size())), name};
    for (std::size_t i = 0; i < v.size(); ++i) a.set(static_cast<int64_t>(i + 1), v[i]);
    return a;
  }
  dms::RealArr reals(std::string_view name, const std::vector<double>& v) {
    dms::RealArr a{take(2 * static_cast<int64_t>(v.size())), name};
    for (std::size_t i = 0; i < v.size(); ++i) a.set(static_cast<int64_t>(i + 1), v[i]);
    return a;
  }

 private:
  dms::WorkSpace take(int64_t words) {
    const dms::WorkSpace w = block_.view().sub(next_, words);
    next_ += words + words % 2;
    return w;
  }
  dms::WorkSpaceBlock block_;
  int64_t next_ = 1;
};

// What a routine writes to message unit `unit` (opened on msg.txt in the working directory).
template <class F>
std::string linesOf(int32_t unit, F&& run) {
  dms::UnitOpenSpec spec;
  spec.name = "msg.txt";
  EXPECT_EQ(dms::unitOpen(unit, spec), 0);
  run();
  EXPECT_EQ(dms::unitClose(unit), 0);
  return testsupport::readFile("msg.txt");
}

}  // namespace animexp::testing
