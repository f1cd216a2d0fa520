// Test fixture of the wavprof kernels: the console captured, the sea state of wavprof, records
// built as vectors of reals.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "dms/workspace.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/state.h"
#include "wavprof/memberwords.h"

namespace wavtest {

using seaenv::testing::word;

class Wav : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::unitReset();
    dms::consoleRedirect(nullptr, &out_, &err_);
    seaenv::resetSeaState();
    seaenv::setProgram(seaenv::Program::Wavprof);
  }
  void TearDown() override {
    dms::unitReset();
    dms::consoleRedirect(nullptr, nullptr, nullptr);
    seaenv::resetSeaState();
  }
  // Everything written to the screen since the last call.
  std::string screen() {
    dms::unitFlushAll();
    std::string s = out_.str();
    out_.str("");
    return s;
  }
  std::ostringstream out_, err_;
};

// A linear-wave record: type, amplitude, period, direction (deg), phase, level, depth, no ramp.
inline std::vector<double> linear(double type, double a, double T, double dir, double phase, double swl, double d) {
  return {type, a, T, dir, phase, swl, d, 0};
}

// Records one after the other as WALOPR, with the first word of each in list.
struct Records {
  std::vector<double> words;
  std::vector<int32_t> list;
  void add(const std::vector<double>& rec) {
    list.push_back(static_cast<int32_t>(words.size()) + 1);
    words.insert(words.end(), rec.begin(), rec.end());
  }
  dms::WorkSpace view() { return seaenv::realView(words); }
  int32_t count() const { return static_cast<int32_t>(list.size()); }
};

inline constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr double kG4 = 9.81f;
inline constexpr double kD = 1.0e-4f;

// Exact comparison that names the word and fails on NaN.
inline void expectWords(std::span<const double> got, std::span<const double> want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "word " << i + 1;
}

}  // namespace wavtest
