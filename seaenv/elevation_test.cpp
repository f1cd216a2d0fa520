#include "seaenv/elevation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/tables.h"

namespace {

using seaenv::realView;
using seaenv::testing::SeaTest;
using seaenv::testing::word;

using Elevation = SeaTest;

// A wave record: type, A, T, direction, phase, still-water level, depth, then the ramp block.
std::vector<double> wave(double type, double a, double period, double dir, double phase, double depth,
                         std::vector<double> ramp = {}) {
  std::vector<double> r{type, a, period, dir, phase, 0.0, depth, static_cast<double>(ramp.size() / 2)};
  r.insert(r.end(), ramp.begin(), ramp.end());
  r.push_back(0.0);  // word 2n + 9
  return r;
}

const std::string kSeal01Type5 =
    "\n  *** ERROR IN SEAL01 ***\n"
    "\n  Illegal Load Type      :          5\n";

// Oracle: the linear-wave formula evaluated in python3 with the same constants (1.56 and 0.05 as
// 4-byte values widened, 6.2831854 and 0.01745329277777778 as doubles).
TEST_F(Elevation, LinearWaveAtDepthsAndTimes) {
  struct Row {
    const char* name;
    double type, a, period, dir, phase, depth, t, x, y, g;
    std::vector<double> ramp;
    double expected;
  } rows[] = {
      // d / L0 = 0.032: shallow-water wave number
      {"shallow", 1, 1.5, 10, 30, 0.4, 5, 3.7, 12.5, -7, 9.81, {}, 1.4315782379118684},
      // d / L0 = 0.19: three fixed-point steps
      {"intermediate", 1, 1.5, 10, 30, 0.4, 30, 3.7, 12.5, -7, 9.81, {}, 1.4997915331680696},
      // d / L0 = 0.64: deep water
      {"deep", 1, 1.5, 10, 30, 0.4, 100, 3.7, 12.5, -7, 9.81, {}, 1.4973732411789027},
      // the type's first decimal is rounded away; type 5 uses the same formula
      {"type 1.1", 1.1, 1.5, 10, 30, 0.4, 100, 3.7, 12.5, -7, 9.81, {}, 1.4973732411789027},
      {"type 5", 5, 1.5, 10, 30, 0.4, 30, 3.7, 12.5, -7, 9.81, {}, 1.4997915331680696},
      // L0 = 40 exactly: d / L0 is the double nearest 0.05, below the 4-byte limit: shallow
      {"u = 0.05", 1, 1, 1, 0, 0, 2, 0.3, 3, 0, 6.2831854 * 40, {}, 0.8645262233009678},
      // just above the limit: iteration
      {"u above 0.05", 1, 1, 1, 0, 0, 2.000004, 0.3, 3, 0, 6.2831854 * 40, {}, 0.6127172879690045},
      // u = 0.5 iterates, just above is deep
      {"u = 0.5", 1, 1, 1, 0, 0, 20, 0.3, 3, 0, 6.2831854 * 40, {}, 0.9874173077980832},
      {"u above 0.5", 1, 1, 1, 0, 0, 20.000004, 0.3, 3, 0, 6.2831854 * 40, {}, 0.9876883438622076},
      // direction 90: x' is y up to the rounding of the degree factor (0.11948692285916099 along x)
      {"direction 90", 1, 1, 8, 90, 0, 50, 2, 17, 123, 9.81, {}, 0.1194869474866788},
      // ramp (0, 1), (100, 0): 80 m ahead of the front (factor 0.2), then 29.15 m behind it
      // (factor 1.2915, extrapolated, not clipped)
      {"inside ramp", 1, 1.5, 10, 30, 0.4, 30, 2, 132.5, -7, 9.81, {0, 1, 100, 0}, 0.2699535944575697},
      {"behind ramp", 1, 1.5, 10, 30, 0.4, 30, 9, 132.5, -7, 9.81, {0, 1, 100, 0}, 0.2553536249019086},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> rec = wave(r.type, r.a, r.period, r.dir, r.phase, r.depth, r.ramp);
    double pos[4] = {r.x, r.y, 0, r.g};
    int32_t ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Elevation, OtherTypesGiveZeroSilently) {
  for (double type : {0.0, 2.6, 3.4, 10.0, -1.0, 1001.0}) {
    SCOPED_TRACE(type);
    std::vector<double> rec = wave(type, 1.5, 10, 30, 0.4, 30);
    double pos[4] = {1, 2, 0, 9.81};
    int32_t ierr = -3;
    EXPECT_EQ(seaenv::SEALEV(1, realView(rec), pos, kLun, ierr), 0);
    EXPECT_EQ(ierr, -3);
  }
  std::vector<double> none;
  double pos[4] = {1, 2, 0, 9.81};
  int32_t ierr = 0;
  EXPECT_EQ(seaenv::SEALEV(1, realView(none), pos, kLun, ierr), 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(Elevation, WrongTypeReturnsLastElevation) {
  std::vector<double> good = wave(1, 1.5, 10, 30, 0.4, 30), bad = wave(5, 1.5, 10, 30, 0.4, 30);
  double pos[4] = {12.5, -7, 0, 9.81};
  int32_t ierr = 0;
  EXPECT_EQ(seaenv::SEAL01(3.7, realView(bad), pos, kLun, ierr), 0);  // nothing computed yet
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), kSeal01Type5);
  double z = seaenv::SEAL01(3.7, realView(good), pos, kLun, ierr);
  EXPECT_EQ(seaenv::SEAL01(1.0, realView(bad), pos, kLun, ierr), z);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(screen(), kSeal01Type5);
  EXPECT_EQ(seaenv::SEAL05(1.0, realView(good), pos, kLun, ierr), 0);  // SEAL05 keeps its own value
  EXPECT_EQ(screen(), "\n  *** ERROR IN SEAL05 ***\n\n  Illegal Load Type      :          1\n");
}

// A ramp table or a header beyond the record: the evaluator's two lines, SEALEV's line, one step
// down, and the previous elevation.
TEST_F(Elevation, RecordTooShortFails) {
  std::vector<double> good = wave(1, 1.5, 10, 30, 0.4, 30, {0, 1, 100, 0});
  std::vector<double> longRamp = good, shortHead(good.begin(), good.begin() + 7);
  word(longRamp, seaenv::wave::kRampCount) = 3;  // three pairs announced, two present
  longRamp.pop_back();
  double pos[4] = {12.5, -7, 0, 9.81};
  int32_t ierr = 0;
  double z = seaenv::SEALEV(2, realView(good), pos, kLun, ierr);
  for (auto* rec : {&longRamp, &shortHead}) {
    ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(5, realView(*rec), pos, kLun, ierr), z);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen(),
              "\n  *** ERROR IN SEAL01 ***\n\n  Illegal Load Type      :          1\n"
              "\n  *** ERROR IN SEALEV ***\n");
  }
}

// Words that are no number: a type word names no type (SEALEV's line), a ramp count makes the head
// unusable, a period of NaN, infinity, 0 or below cannot divide (the evaluator's line).
TEST_F(Elevation, NonFiniteWordsFail) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  std::vector<double> good = wave(1, 1.5, 10, 30, 0.4, 30);
  double pos[4] = {12.5, -7, 0, 9.81};
  int32_t ierr = 0;
  const double z = seaenv::SEALEV(2, realView(good), pos, kLun, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string seal01 = "\n  *** ERROR IN SEAL01 ***\n", sealev = "\n  *** ERROR IN SEALEV ***\n";
  struct Row {
    const char* name;
    int word;  // 1-based
    double value;
    std::string lines;
  } rows[] = {
      {"type word NaN", 1, nan, sealev},
      {"type word infinite", 1, -inf, sealev},
      {"ramp count NaN", 8, nan, seal01 + "\n  Illegal Load Type      :          1\n" + sealev},
      {"period NaN", 3, nan, seal01 + sealev},
      {"period infinite", 3, inf, seal01 + sealev},
      {"period 0", 3, 0, seal01 + sealev},
      {"negative period", 3, -10, seal01 + sealev},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> bad = good;
    bad[static_cast<std::size_t>(r.word - 1)] = r.value;
    ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(5, realView(bad), pos, kLun, ierr), r.word == 1 ? 0.0 : z);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen(), r.lines);
  }
}

TEST(WAVRMP, FrontAndTable) {
  std::vector<double> ramp{2, 0, 1, 100, 0};
  struct Row {
    const char* name;
    double t, xp, expected;
  } rows[] = {
      {"at the front", 0, 0, 1},
      {"50 m ahead", 0, 50, 0.5},
      {"50 m behind: extrapolated", 0, -50, 1.5},
      {"150 m ahead: extrapolated", 0, 150, -0.5},
      // front at 1.56 (4-byte) * 10 * 2 = 31.199998855590820 m (python3 oracle)
      {"moving front", 2, 81, 0.5019999885559082},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(seaenv::WAVRMP(r.t, 10, r.xp, realView(ramp)), r.expected);
  }
  for (double n : {0.0, 1.0, -4.0}) {
    std::vector<double> flat{n, 0, 7, 100, 0};
    EXPECT_EQ(seaenv::WAVRMP(3, 10, 45, realView(flat)), 1);
  }
  std::vector<double> beyond{3, 0, 1, 100, 0};
  EXPECT_EQ(seaenv::WAVRMP(0, 10, 50, realView(beyond)), seaenv::TAB_NONE);
}

TEST(WAVNUM, ShallowAndDeepBranches) {
  // python3: c = 5.551 sqrt(1/d); k = 6.283185 / (2 d (2 c / omega - 1)) or omega^2 / 9.81
  EXPECT_EQ(seaenv::WAVNUM(5.551, 1.0), 3.1410398572884812);  // omega = c: deep water
  EXPECT_EQ(seaenv::WAVNUM(2.0, 4.0), 0.4423532103632779);
  EXPECT_EQ(seaenv::WAVNUM(0.5, 10.0), 0.052172737333330825);
}

TEST(WAVTHO, TheoryOffset) {
  std::vector<double> r0 = wave(1, 1, 1, 0, 0, 10), r3 = wave(2, 1, 1, 0, 0, 10, {0, 1, 1, 1, 2, 1});
  EXPECT_EQ(seaenv::WAVTHO(realView(r0)), 9);
  EXPECT_EQ(seaenv::WAVTHO(realView(r3)), 15);
}

}  // namespace
