// The beam force table, the three-station rule and the temperature field when a stored word is
// undefined (the 4-byte marker 3.4028235e38, or NaN): the sign table keeps the word undefined, a
// value that takes a share of it is undefined, and a value on a defined word keeps it to the bit.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/stress/stressframes.h"
#include "dms/util.h"

namespace {

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

animexp::ForceTable tableWith(std::size_t word, double value) {
  std::array<double, 12> ends{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::array<double, 6> mid{13, 14, 15, 16, 17, 18};
  if (word < 12) ends[word] = value;
  else if (word < 18) mid[word - 12] = value;
  return animexp::forceTable(std::span<const double, 12>(ends), std::span<const double, 6>(mid));
}

// Every one of the 18 stored words, the marker and NaN: the station it gives is undefined, the
// 17 others keep their signed values; the sign table's negated words (Fx1, Mx1, Fy2, Fz2, My2, Mz2
// and T2, T3, T5, T6) included.
TEST(StressUndefined, TheSignTableKeepsAnUndefinedWordUndefined) {
  const animexp::ForceTable plain = tableWith(99, 0);
  for (double undefined : {kMarker, kNaN}) {
    for (std::size_t w = 0; w < 18; ++w) {
      SCOPED_TRACE(testing::Message() << "word " << w + 1 << " " << undefined);
      const animexp::ForceTable t = tableWith(w, undefined);
      for (std::size_t q = 0; q < 6; ++q) {
        const std::array<std::pair<double, double>, 3> st{
            {{t.a[q], plain.a[q]}, {t.m[q], plain.m[q]}, {t.b[q], plain.b[q]}}};
        for (std::size_t k = 0; k < 3; ++k) {
          const bool patched = (w < 6 && k == 0 && q == w) || (w >= 12 && k == 1 && q == w - 12) ||
                               (w >= 6 && w < 12 && k == 2 && q == w - 6);
          if (patched) EXPECT_TRUE(dms::isUndefined(st[k].first)) << st[k].first;
          else EXPECT_EQ(st[k].first, st[k].second);
        }
      }
    }
  }
}

// The three-station rule: a vertex that weighs in an undefined station (the marker or NaN) is
// undefined; a vertex on a defined station, or between two defined ones, has
// the rule's value to the bit.
TEST(StressUndefined, ThreeStationsWithAnUndefinedOne) {
  struct Row {
    double a, m, b, eta;
    bool undefined;
    double value;  // when defined
  } rows[] = {
      {kMarker, 5, 7, 0.25, true, 0}, {kNaN, 5, 7, 0.1, true, 0},     {kMarker, 5, 7, 0.5, false, 5},
      {kNaN, 5, 7, 0.75, false, 6},   {kMarker, 5, 7, 1.0, false, 7},  {3, kMarker, 7, 0.0, false, 3},
      {3, kNaN, 7, 1.0, false, 7},    {3, kMarker, 7, 0.75, true, 0},  {3, 5, kMarker, 0.5, false, 5},
      {3, 5, kNaN, 0.25, false, 4},   {3, 5, kNaN, 0.9, true, 0},      {3, 5, kMarker, 0.6, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.a << " " << r.m << " " << r.b << " at " << r.eta);
    const double v = animexp::atStation(r.a, r.m, r.b, r.eta);
    if (r.undefined) EXPECT_TRUE(dms::isUndefined(v)) << v;
    else EXPECT_EQ(v, r.value);
  }
  // Defined stations: the written formula, bit for bit, over a spread of values and positions.
  for (int32_t k = 0; k <= 64; ++k) {
    const double eta = k / 64.0 + (k % 3) * 1e-7, a = -1234.5678 * (k + 1), m = 0.1 * k - 3.3, b = 98765.4321 / (k + 1);
    const double want = eta < 0.5 ? (1 - 2 * eta) * a + 2 * eta * m : 2 * ((eta - 0.5) * b + (1 - eta) * m);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(animexp::atStation(a, m, b, eta)), std::bit_cast<std::uint64_t>(want))
        << eta;
  }
}

// The temperature's linear field w1 + y w2 + z w3 (TEMPSP without corner words): undefined where
// it takes a share of an undefined word, the defined words' value on the axis that zeroes it.
TEST(StressUndefined, TemperatureFieldWithAnUndefinedWord) {
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    for (std::size_t w = 0; w < 3; ++w) {
      std::array<double, 11> t{10, 0.25, -0.125, 0, 0, 0, 0, 0, 0, 0, 0};
      t[w] = undefined;
      const std::span<const double, 11> s(t);
      EXPECT_TRUE(dms::isUndefined(animexp::TEMPSP(1, 0.5, -2, s))) << w;
      if (w == 1) {
        EXPECT_EQ(animexp::TEMPSP(1, 0, -2, s), 10.25);
      } else if (w == 2) {
        EXPECT_EQ(animexp::TEMPSP(1, 0.5, 0, s), 10.125);
      }
    }
  }
  const std::array<double, 11> t{10, 0.25, -0.125, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(animexp::TEMPSP(1, 0.5, -2, std::span<const double, 11>(t)), 10 + 0.5 * 0.25 + -2 * -0.125);
  // A row of markers at y, z above 0: 1.5 times the marker would be no 4-byte value.
  const std::array<double, 11> m{kMarker, kMarker, kMarker, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(animexp::TEMPSP(1, 0.3, 0.2, std::span<const double, 11>(m)), dms::UNDEFINED_VALUE);
}

}  // namespace
