// Test fixture of the sea-environment tests: fresh evaluator state, a captured screen (unit 6,
// the message unit of the tests), and record views over local reals.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "seaenv/recordwords.h"
#include "seaenv/records.h"
#include "seaenv/state.h"

namespace seaenv::testing {

// Word k (1-based, as the records number their words) of a record held as local reals.
inline double& word(std::span<double> rec, int64_t k) { return rec[static_cast<size_t>(k - 1)]; }

class SeaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::unitReset();
    dms::consoleRedirect(nullptr, &out_, &err_);
    resetSeaState();
  }
  void TearDown() override {
    dms::unitReset();
    dms::consoleRedirect(nullptr, nullptr, nullptr);
    resetSeaState();
  }
  // Everything written to the screen since the last call.
  std::string screen() {
    dms::unitFlushAll();
    std::string s = out_.str();
    out_.str("");
    return s;
  }
  static constexpr int32_t kLun = 6;

 private:
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace seaenv::testing
