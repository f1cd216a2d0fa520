// Test helpers of the member code checks: worked cases of one check (inputs and the expected
// result words 1-20), the plate table they build, the comparison of the result words and the run
// of a table of cases.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "sections/codecheck.h"
#include "sections/platewords.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/sectest_testing.h"

namespace sections::test {

// A result word the check must leave as it was: every result record is filled with it first.
inline constexpr double kKeep = -7.0;
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// Words 1, 2, 3, 5, 6, 7, 8 of a plate row: b, t, edge kind, Fy, Fu, E, Fr.
struct PlateIn {
  double b, t, k, fy, fu, e, fr;
};

inline std::vector<double> plateTable(const std::vector<PlateIn>& rows) {
  std::vector<double> p(rows.size() * CCPLATE_LD, 0.0);
  for (size_t j = 0; j < rows.size(); ++j) {
    const std::span<double> r(p.data() + j * CCPLATE_LD, CCPLATE_LD);
    detail::at(r, ccplate::kWidth) = rows[j].b;
    detail::at(r, ccplate::kThick) = rows[j].t;
    detail::at(r, ccplate::kEdge) = rows[j].k;
    detail::at(r, ccplate::kFy) = rows[j].fy;
    detail::at(r, ccplate::kFu) = rows[j].fu;
    detail::at(r, ccplate::kE) = rows[j].e;
    detail::at(r, ccplate::kFr) = rows[j].fr;
  }
  return p;
}

// One worked case of a member check.
struct CheckCase {
  const char* name;
  std::vector<double> force;     // rows N, Qy, Qz, Mx, My, Mz
  double len;                    // member length
  std::array<double, 8> memb;    // K, -, Cmy, Cmz, ...
  std::vector<PlateIn> plates;   // plate rows
  std::array<double, 10> sect;   // section record
  double w52, w53;               // check points, allowable factor
  std::array<double, 20> want;   // result words 1-20 (kKeep: not written)
};

// A result record filled with kKeep and the inputs of words 52 and 53.
inline std::array<double, CCRESULT_LEN> resultFor(const CheckCase& c) {
  std::array<double, CCRESULT_LEN> r;
  r.fill(kKeep);
  detail::at(r, ccres::kCheckPoints) = c.w52;
  detail::at(r, ccres::kStrength) = c.w53;
  return r;
}

// Result words 1-20 against the expectation to 1e-9 relative (exact for 0, infinity and kept
// words; NaN never matches); words 21-100 unchanged but for the inputs 52 and 53.
inline void expectResult(std::span<const double> got, const CheckCase& c) {
  for (size_t k = 0; k < 20; ++k) {
    SCOPED_TRACE("word " + std::to_string(k + 1));
    const double w = c.want[k];
    if (w == 0 || std::isinf(w) || w == kKeep) {
      EXPECT_EQ(got[k], w);
    } else {
      EXPECT_NEAR(got[k], w, 1e-9 * std::fabs(w));
    }
  }
  for (size_t k = 20; k < got.size(); ++k) {
    if (k + 1 == ccres::kCheckPoints || k + 1 == ccres::kStrength) continue;
    EXPECT_EQ(got[k], kKeep) << "word " << k + 1;
  }
}

// Runs every case of a table through a check; the worked cases print no guard line.
template <class Call>
inline void runCases(const std::vector<CheckCase>& cases, Call call) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> plate = plateTable(c.plates);
    const int32_t n = static_cast<int32_t>(c.plates.size());
    auto res = resultFor(c);
    ScreenCapture screen;
    call(c, plate, n, std::span<double>(res));
    expectResult(res, c);
    EXPECT_EQ(screen.text(), "");
  }
}

}  // namespace sections::test
