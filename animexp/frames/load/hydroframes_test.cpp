// The hydrodynamic frame (XMOVHC) at every selector of both layouts, on one hand-made model whose
// elements and vertices reach each of its paths. Expected values are worked out from the rules of
// the frame:
//   element 1  beam (15), a pipe of outer diameter 1.5, W1 2, W2 0.7, W3 1.2, W5 3, W8 1 (history 1)
//   element 2  type 101 with element 1's row
//   element 3  type 104 with element 1's row but W8 0 (no history)
//   element 4  a plate (9) with element 1's row: never a value
//   element 5  beam of section type 2 whose dimension row lies beyond TSUGEO, W5 0, W8 0
//   element 6  beam, pipe, W1 1e-6 (the least that has data), W5 0, W8 0
//   element 7  beam, pipe, W1 0.999e-6 (no data)
// and vertices 1 to 7 on elements 1 to 7, vertex 8 on element 0 and vertex 9 on element 8 (no
// sea). History 1 rises as a quarter sine to 2.5 over the first second: 2.5 from then on, 2.5
// sin(0.5 x 1.5707963705062866) at 0.5 s; history 2 is a table of one point, which fails and gives
// -9.99e30 in single precision.
//   Short layout (MXHYDP below 25) W14 0.9, W15 0.4 where the row holds them (1 and 0 where not).
//   Long layout W(s) = 10 s, except W1 (as above), W17 (definition type), W18 (its history),
//   W24 (wind tables) and W25 7.5; a wind vertex lies at (y, z) = (1, -1), at the angle
//   atan2(1, 1) x 180 / 3.14159 (about 45 degrees), where table k of the coefficient record gives k
//   times the angle.
#include "animexp/frames/load/coefframes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/frames/material/matframes.h"
#include "dms/util.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"

namespace {

using testsupport::intView;
using testsupport::realView;

constexpr int32_t kUnit = 17;
constexpr double kU = dms::UNDEFINED_VALUE;
constexpr double kNoTable = -9.990000218326265e30;  // a history table of fewer than two points

using Frame = std::vector<double>;
using HydroFrame = testsupport::MessageFileTest<kUnit>;

// The coefficient record of 23 words: four tables of two points (0, 0) and (180, 180 k).
std::vector<double> coefficientRecord() {
  std::vector<double> r = {0, 0, 0, 2, 2, 2, 2};
  for (int k = 1; k <= 4; ++k)
    for (double w : {0.0, 0.0, 180.0, 180.0 * k}) r.push_back(w);
  return r;
}

struct Model {
  std::vector<int32_t> types = {15, 101, 104, 9, 15, 15, 15}, geo = {1, 1, 1, 1, 2, 1, 1}, msutyp = {1, 2};
  std::vector<int32_t> mastel = {1, 2, 3, 4, 5, 6, 7, 0, 8};
  std::vector<double> tsugeo = {0, 1.5, 0.05, 0, 0, 0};  // geometry 1 only
  std::vector<double> timhst = {3, 0, 2.5, 0, 1, 0, 1, 1, 0, 5, 0, 0};
  std::vector<double> coef, twlhyd, yz, xyz;
  animexp::Hydro h;
  animexp::ElementTable el;

  // Rows of mxhydp words: the long layout's 10 s, then the words of each element.
  Model(int32_t mxhydp, int32_t iznver, double time, double w17, double w18, double w24, int32_t historyRow = 1) {
    for (int e = 1; e <= 7; ++e) {
      const std::vector<double> r = coefficientRecord();
      coef.insert(coef.end(), r.begin(), r.end());
    }
    const bool shortLayout = mxhydp < 25;
    for (int e = 1; e <= 7; ++e) {
      std::vector<double> w(static_cast<std::size_t>(mxhydp));
      auto set = [&](int k, double v) {
        if (k <= mxhydp) w[static_cast<std::size_t>(k - 1)] = v;
      };
      for (int k = 1; k <= mxhydp; ++k) set(k, shortLayout ? 0.0 : 10.0 * k);
      set(1, e == 6 ? 1e-6 : (e == 7 ? 0.999e-6 : 2.0));
      if (shortLayout) {
        set(2, 0.7), set(3, 1.2), set(5, e >= 5 ? 0.0 : 3.0), set(8, e <= 2 ? historyRow : 0.0);
        set(14, 0.9), set(15, 0.4);
      } else {
        set(17, w17), set(18, w18), set(24, w24), set(25, 7.5);
      }
      twlhyd.insert(twlhyd.end(), w.begin(), w.end());
    }
    for (int i = 0; i < 9; ++i) yz.insert(yz.end(), {1.0, -1.0}), xyz.insert(xyz.end(), {0.0, 0.0, -50.0});
    h.mxhydp = mxhydp, h.mxgepr = 6, h.mxthst = 6, h.iznver = iznver, h.mxcoefpr = 23, h.time = time;
    h.twlhyd = realView(twlhyd, "TWLHYD"), h.tsugeo = realView(tsugeo, "TSUGEO");
    h.timhst = realView(timhst, "TIMHST");
    h.elmcoeff = realView(coef, "ELMCOEFF"), h.msutyp = intView(msutyp, "MSUTYP");
    el.meltyp = intView(types, "MELTYP");
    el.melgeo = intView(geo, "MELGEO");
    el.nel = 7;
  }
  Frame run(int32_t s, int32_t& ierr) {
    Frame frame(9, -7.0);
    const animexp::CoefVertices v{intView(mastel, "MASTEL"), realView(yz, "YZLOC"), realView(xyz, "EXPCOO")};
    animexp::XMOVHC(9, el, h, v, realView(frame, "TSCRA"), s, kUnit, ierr);
    return frame;
  }
};

double degrees(double y, double z) { return std::atan2(-z, y) * 180.0 / 3.14159; }

// A frame with value b at the beams that have data (elements 1, 5, 6) and undefined elsewhere.
Frame beams(double b1, double b5, double b6) { return {b1, kU, kU, kU, b5, b6, kU, kU, kU}; }
const Frame kNone(9, kU);
// Table k of the wind record at the beams that have data.
Frame windAtBeams(int k) {
  const double v = k * degrees(1, -1);
  return beams(v, v, v);
}

TEST_F(HydroFrame, ShortLayoutEverySelector) {
  const double rising = 2.5 * std::sin(0.5 * 1.5707963705062866);
  struct Case {
    const char* name;
    int32_t mxhydp, s;
    double time;
    Frame want;
    int32_t historyRow = 1;
    int32_t ierr = 0;
  } cases[] = {
      {"2: W2 of the beams", 15, 2, 5, beams(0.7, 0.7, 0.7)},
      {"3: W3 of the beams", 15, 3, 5, beams(1.2, 1.2, 1.2)},
      {"19: half W1 less the pipe's diameter; no dimension row: undefined", 15, 19, 5,
       beams(0.5 * (2 - 1.5), kU, 0.5 * (1e-6 - 1.5))},
      {"23: section type 2 floods (0); W5 below 1e-6: 1; else undefined", 15, 23, 5, beams(kU, 0, 1)},
      {"5: W5 times the history at every type 15, 101, 104", 15, 5, 5, {7.5, 7.5, 3, kU, 0, 0, kU, kU, kU}},
      {"5: the history while it rises", 15, 5, 0.5, {3 * rising, 3 * rising, 3, kU, 0, 0, kU, kU, kU}},
      {"5: a history that fails", 15, 5, 5, {3 * kNoTable, 3 * kNoTable, 3, kU, 0, 0, kU, kU, kU}, 2, -2},
      {"5: a history beyond TIMHST", 15, 5, 5, {kU, kU, 3, kU, 0, 0, kU, kU, kU}, 3},
      {"14: W14", 15, 14, 5, beams(0.9, 0.9, 0.9)},
      {"15: W15", 15, 15, 5, beams(0.4, 0.4, 0.4)},
      {"14 of a row of 14 words", 14, 14, 5, beams(0.9, 0.9, 0.9)},
      {"15 of a row of 14 words: 0", 14, 15, 5, beams(0, 0, 0)},
      {"14 of a row of 8 words: 1", 8, 14, 5, beams(1, 1, 1)},
      {"2 of a row of 24 words", 24, 2, 5, beams(0.7, 0.7, 0.7)},
      {"1 is not mapped", 15, 1, 5, kNone},
      {"4 is not mapped", 15, 4, 5, kNone},
      {"0", 15, 0, 5, kNone},
      {"-2", 15, -2, 5, kNone},
      {"25", 24, 25, 5, kNone},
      {"rows of no word", 0, 2, 5, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m(c.mxhydp, 870, c.time, 0, 0, 0, c.historyRow);
    int32_t ierr = 0;
    const Frame f = m.run(c.s, ierr);
    EXPECT_EQ(ierr, c.ierr);
    ASSERT_EQ(f.size(), c.want.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], c.want[i], std::fabs(c.want[i]) * 1e-15) << i;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(HydroFrame, LongLayoutEverySelector) {
  // W(s) at the three types with data, undefined at the plate and the beam without data.
  auto all = [](double w, double w6) { return Frame{w, w, w, kU, w, w6, kU, kU, kU}; };
  struct Case {
    const char* name;
    int32_t mxhydp, s, iznver;
    double w17, w18, w24;
    Frame want;
  } cases[] = {
      {"1: W1", 25, 1, 870, 0, 0, 0, all(2, 1e-6)},
      {"3", 25, 3, 870, 0, 0, 0, all(30, 30)},
      {"25 from version 867: W25", 25, 25, 867, 2, 0, 0, all(7.5, 7.5)},
      {"30 of a row of 30 words", 30, 30, 870, 0, 0, 0, all(300, 300)},
      {"26 beyond a row of 25 words", 25, 26, 870, 0, 0, 0, kNone},
      {"0", 25, 0, 870, 0, 0, 0, kNone},
      {"-1", 25, -1, 870, 0, 0, 0, kNone},
      {"2 with wind tables: table 2 at the beams", 25, 2, 870, 0, 0, 1, windAtBeams(2)},
      {"4 with wind tables: table 3", 25, 4, 870, 0, 0, 1, windAtBeams(3)},
      {"21 with wind tables: table 1", 25, 21, 870, 0, 0, 1.4, windAtBeams(1)},
      {"3 with wind tables: W3", 25, 3, 870, 0, 0, 1, all(30, 30)},
      {"2, W24 2: W2", 25, 2, 870, 0, 0, 2, all(20, 20)},
      {"2, W24 0.4: W2", 25, 2, 870, 0, 0, 0.4, all(20, 20)},
      {"25 below version 867, definition 0: 0", 25, 25, 866, 0, 0, 0, all(0, 0)},
      {"25 below version 867, definition 1 of history 1", 25, 25, 866, 1, 1, 0, all(2.5, 2.5)},
      {"25 below version 867, definition 1 without history", 25, 25, 866, 1, 0, 0, all(0, 0)},
      {"25 below version 867, definition 3: W25", 25, 25, 866, 3, 0, 0, all(7.5, 7.5)},
      {"25 below version 867, definition 2: -1", 25, 25, 866, 2, 0, 0, all(-1, -1)},
      {"25 below version 867 with wind tables", 25, 25, 866, 3, 0, 1, all(7.5, 7.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m(c.mxhydp, c.iznver, 5, c.w17, c.w18, c.w24);
    int32_t ierr = 0;
    const Frame f = m.run(c.s, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(f.size(), c.want.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], c.want[i], std::fabs(c.want[i]) * 1e-12) << i;
  }
  EXPECT_EQ(messages(), "");
}

// An undefined word of element 1's row (the 4-byte marker, or NaN): its value scaled by the
// history (selector 5) and the clearance from its diameter W1 (selector 19) are undefined; a
// copied word keeps the element's data (selector 2).
TEST_F(HydroFrame, UndefinedWordsOfTheShortLayout) {
  struct Case {
    int32_t word, s;
    Frame want;
  } cases[] = {
      {5, 5, {kU, 7.5, 3, kU, 0, 0, kU, kU, kU}},
      {1, 19, beams(kU, kU, 0.5 * (1e-6 - 1.5))},
      {1, 2, beams(0.7, 0.7, 0.7)},
  };
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "W" << c.word << " " << undefined << ", selector " << c.s);
      Model m(15, 870, 5, 0, 0, 0);
      m.twlhyd[static_cast<std::size_t>(c.word - 1)] = undefined;
      int32_t ierr = 0;
      const Frame f = m.run(c.s, ierr);
      EXPECT_EQ(ierr, 0);
      for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], c.want[i], std::fabs(c.want[i]) * 1e-15) << i;
    }
  }
  EXPECT_EQ(messages(), "");
}

// An undefined history word W8 of element 1 (selector 5), a dimension of geometry 1 that the
// section's size reads (TSUGEO word 2, D, or 6, D2: selector 19) or the history's amplitude (TIMHST
// word 3, selector 5): every value computed from it is undefined, the marker and NaN alike; the
// wall (TSUGEO word 3) is no part of the size.
TEST_F(HydroFrame, UndefinedModelWordsOfTheShortLayout) {
  struct Case {
    const char* array;
    int32_t word, s;
    Frame want;
  } cases[] = {
      {"TWLHYD", 8, 5, {kU, 7.5, 3, kU, 0, 0, kU, kU, kU}},
      {"TSUGEO", 2, 19, kNone},
      {"TSUGEO", 6, 19, kNone},
      {"TSUGEO", 3, 19, beams(0.5 * (2 - 1.5), kU, 0.5 * (1e-6 - 1.5))},
      {"TIMHST", 3, 5, {kU, kU, 3, kU, 0, 0, kU, kU, kU}},
  };
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.array << " word " << c.word << " " << undefined << ", selector " << c.s);
      Model m(15, 870, 5, 0, 0, 0);
      const std::string_view name = c.array;
      std::vector<double>& a = name == "TWLHYD" ? m.twlhyd : name == "TSUGEO" ? m.tsugeo : m.timhst;
      a[static_cast<std::size_t>(c.word - 1)] = undefined;
      int32_t ierr = 0;
      const Frame f = m.run(c.s, ierr);
      EXPECT_EQ(ierr, 0);
      for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], c.want[i], std::fabs(c.want[i]) * 1e-15) << i;
    }
  }
  EXPECT_EQ(messages(), "");
}

// TWLHYD shorter than NEL rows: the frame is left as it was.
TEST_F(HydroFrame, ShortTableFailsBeforeAnyValue) {
  for (int32_t mxhydp : {15, 25}) {
    Model m(mxhydp, 870, 5, 0, 0, 0);
    m.twlhyd.pop_back();
    m.h.twlhyd = realView(m.twlhyd, "TWLHYD");
    int32_t ierr = 0;
    EXPECT_EQ(m.run(2, ierr), Frame(9, -7.0));
    EXPECT_EQ(ierr, -1);
  }
  EXPECT_EQ(messages(), "   Index outside array: TWLHYD\n   Index outside array: TWLHYD\n");
}

}  // namespace
