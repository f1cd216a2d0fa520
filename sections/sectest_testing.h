// Test helpers of the section tests: screen capture and word-by-word record comparison.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>

#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace sections::test {

using testsupport::ScreenCapture;

// A word the calculator must not write: records are filled with it before the call.
inline constexpr double kUntouched = -7.0;

inline std::array<double, 20> untouched20() {
  std::array<double, 20> r;
  r.fill(kUntouched);
  return r;
}

// Compares got with want word by word: exactly, except the words listed in loose (1-based),
// which are compared with the relative tolerance rel. NaN never matches.
inline void expectWords(std::span<const double> got, std::span<const double> want,
                        std::initializer_list<int> loose = {}, double rel = 1e-7) {
  ASSERT_GE(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("word " + std::to_string(k + 1));
    const bool isLoose = std::find(loose.begin(), loose.end(), static_cast<int>(k + 1)) != loose.end();
    if (isLoose) {
      EXPECT_NEAR(got[k], want[k], rel * std::fabs(want[k]));
    } else {
      EXPECT_EQ(got[k], want[k]);
    }
  }
}

// got matches the textbook value within the relative tolerance rel.
inline void expectNearRel(double got, double textbook, double rel) {
  EXPECT_NEAR(got, textbook, rel * std::fabs(textbook));
}

}  // namespace sections::test
