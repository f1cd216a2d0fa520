// The kernels of the other wave types through the driver, and their routines directly. Expected
// values from an independent replay of the formulas in python3 unless a row says otherwise.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "dms/recall.h"
#include "seaenv/elevation.h"
#include "seaenv/stokes.h"
#include "wavprof/gridded.h"
#include "wavprof/kinonly.h"
#include "wavprof/osccur.h"
#include "wavprof/stokes5.h"
#include "wavprof/stored.h"
#include "wavprof/tabulated.h"
#include "wavprof/type5.h"
#include "wavprof/wavekin.h"
#include "testsupport/testsupport.h"
#include "wavprof/wav_testing.h"

namespace {

using wavtest::kG4;
using wavtest::kIdentity;

// Current type 1001: 1 m/s to 90 degrees above z0 = -50 with the profile (0, 0.5), (50, 1).
const std::vector<double> kCurrent{1001, 1, 0, 90, 0, -50, 0, 2, 0, 0.5, 50, 1, 0, 0, 0};

// The tabulated block: B(1..5) = 6, 12, 15, 198, 381; N = 2 harmonics, M = 5 samples, U0 = 1.5,
// U1 = 0.01, kp = 0.02; L = 300 ft, X = (2, 0.3); sample i of harmonic j cos / sin(pi (i-1) j / 4)
// (row 0 holds 9s, never read); elevations (3, 2, 0, -2, -3) ft.
std::vector<double> tabulatedBlock() {
  std::vector<double> B(385, 0.0);
  const double head[] = {6, 12, 15, 198, 381, 2, 5, 1.5, 0, 0.01, 0.02, 300, 2.0, 0.3};
  for (int k = 0; k < 14; ++k) B[static_cast<std::size_t>(k)] = head[k];
  for (int j = 0; j <= 2; ++j)
    for (int i = 1; i <= 61; ++i) {
      const double a = 3.141592653589793 * (i - 1) / 4 * j;
      B[static_cast<std::size_t>(15 + 61 * j + i - 2)] = j > 0 ? std::cos(a) : 9.0;
      B[static_cast<std::size_t>(198 + 61 * j + i - 2)] = j > 0 ? std::sin(a) : 9.0;
    }
  const double elev[] = {3, 2, 0, -2, -3};
  for (int i = 0; i < 5; ++i) B[static_cast<std::size_t>(380 + i)] = elev[i];
  return B;
}

class Kernels : public wavtest::Wav {
 protected:
  // The driver at (x, y, z) points, time t, KRF 0.5, CurrBloc 0.8, reference level -10.
  void run(wavtest::Records& recs, double t, double x, double y, std::vector<double> z) {
    points.clear();
    for (double h : z) points.insert(points.end(), {x, y, h});
    values.assign(9 * z.size(), -7.0);
    ierr = 0;
    wavprof::WaveKin_Plot01(t, points, static_cast<int32_t>(z.size()), recs.view(), recs.list, recs.count(), 0.0,
                            -50.0, 0.5, values, 0.8, -10.0, 0, 0, 6, ierr);
  }
  std::array<double, 6> kin(int i) {
    std::array<double, 6> k{};
    for (int j = 0; j < 6; ++j) k[static_cast<std::size_t>(j)] = values[static_cast<std::size_t>(9 * i + j)];
    return k;
  }
  std::vector<double> points, values;
  int32_t ierr = 0;
};

TEST_F(Kernels, TabulatedWaveThroughTheDriver) {
  // T = 12, 20 degrees, phase 0.4, depth 60; point (7, -2), t = 3: sample 2, sign +1.
  wavtest::Records recs;
  std::vector<double> rec = wavtest::linear(4, 0, 12, 20, 0.4, 0, 60);
  rec.push_back(0);
  const std::vector<double> B = tabulatedBlock();
  rec.insert(rec.end(), B.begin(), B.end());
  recs.add(rec);
  run(recs, 3.0, 7, -2, {-30, -5, 0.5, 4});
  EXPECT_EQ(ierr, 0);
  wavtest::expectWords(kin(0), std::array<double, 6>{0.3388338785985608, 0.12332544814957255, 0.07654377383148911,
                                                     0.1210671130356164, 0.044064826200516084, 0.019407473691707602});
  wavtest::expectWords(kin(1), std::array<double, 6>{0.38032164246667205, 0.13842575952611091, 1.934396696285019,
                                                     3.2665248303524854, 1.1889178268156737, 2.096939829082794});
  wavtest::expectWords(kin(2), std::array<double, 6>{0.3635324721079681, 0.13231500115947253, 4.052999784671083,
                                                     6.8884062181842065, 2.507174865180314, 9.005101926651808});
  wavtest::expectWords(kin(3), std::array<double, 6>{});  // above the crest of 0.6096 m
}

TEST_F(Kernels, TabulatedPhaseMirrorAndUniformPart) {
  const std::vector<double> B = tabulatedBlock();
  // psi = 2 pi / 12 t - 0.4 at xi = 0: 1.0 and 2 pi - 1.0 fold to the same sample, the second
  // with sign -1: Vz and Ah change sign, Vh and Az do not.
  const double t1 = (1.0 + 0.4) / (6.283185005187988 / 12), t2 = (6.283185005187988 - 1.0 + 0.4) / (6.283185005187988 / 12);
  std::array<double, 2> v1{}, a1{}, v2{}, a2{};
  ASSERT_TRUE(wavprof::Loa04Tab(t1, 12, 0.4, seaenv::constRealView(B), 0, 30, v1, a1));
  ASSERT_TRUE(wavprof::Loa04Tab(t2, 12, 0.4, seaenv::constRealView(B), 0, 30, v2, a2));
  EXPECT_EQ(v2[0], v1[0]);
  EXPECT_EQ(v2[1], -v1[1]);
  EXPECT_EQ(a2[0], -a1[0]);
  EXPECT_EQ(a2[1], a1[1]);
  EXPECT_NE(v1[1], 0.0);
  // N = 0: only the uniform term, 0.3048f (U0 + U1 zf) with zf = 30 / 0.3048f.
  std::vector<double> B0 = B;
  wavtest::word(B0, 6 + seaenv::tabulated::kHarmonics) = 0;  // p1 = 6
  ASSERT_TRUE(wavprof::Loa04Tab(t1, 12, 0.4, seaenv::constRealView(B0), 0, 30, v1, a1));
  const double zf = 30 / static_cast<double>(0.3048f);
  EXPECT_EQ(v1[0], static_cast<double>(0.3048f) * (1.5 + 0.01 * zf));
  EXPECT_EQ(v1[1], 0.0);
  EXPECT_EQ(a1[0], -0.0);
  EXPECT_EQ(a1[1], 0.0);
  // A block whose tables run beyond it.
  std::vector<double> cut(B.begin(), B.begin() + 300);
  EXPECT_FALSE(wavprof::Loa04Tab(t1, 12, 0.4, seaenv::constRealView(cut), 0, 30, v1, a1));
}

TEST_F(Kernels, IrregularSeaThroughTheDriver) {
  // Components (a, omega, phase, direction) (1, 0.6, 0.2, 0.5), (0.5, 0.9, 1, -0.3) and one of
  // amplitude 0 (skipped); depth 80; point (4, 2), t = 3.
  wavtest::Records recs;
  recs.add({8, 0, 10, 0, 0, 0, 80, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.6, 0.2, 0.5, 0.5, 0.9, 1.0, -0.3, 0, 0.7,
            0, 0});
  run(recs, 3.0, 4, 2, {-20, -0.5, 0.6, 3});
  EXPECT_EQ(ierr, 0);
  wavtest::expectWords(kin(0), std::array<double, 6>{0.15470092853106437, 0.053608269049052124, 0.023558455970662175,
                                                     0.028296787004163177, 0.007759921628194372, -0.23020203521834878});
  wavtest::expectWords(kin(1), std::array<double, 6>{0.4232627560883725, 0.07660226357979322, 0.06366320235432667,
                                                     0.08449205818538633, 0.0076396275174924425, -0.6721530117566245});
  // between still water and the crest of 1.486 m: zeta from the crest
  wavtest::expectWords(kin(2), std::array<double, 6>{0.4504360452822802, 0.07674543498044753, 0.06769632473639965,
                                                     0.09039829629094125, 0.007203945212279232, -0.7181885905296936});
  wavtest::expectWords(kin(3), std::array<double, 6>{});
}

// A type-9 record whose grid gives neither elevations nor kinematics: B(2) = pA = 10,
// B(3) = pB = 40 with the three flags 0, B(pA + 26) inside the block.
std::vector<double> flaglessGrid() {
  std::vector<double> rec = wavtest::linear(9, 0, 10, 0, 0, 0, 50);
  rec.push_back(0);
  std::vector<double> B(45, 0.0);
  wavtest::word(B, seaenv::gridded::kHeader) = 10;
  wavtest::word(B, seaenv::gridded::kFlags) = 40;
  rec.insert(rec.end(), B.begin(), B.end());
  return rec;
}

TEST_F(Kernels, GridWithoutKinematicsTakesTheLastRegularRecord) {
  // Two type-1 records: the second one's kinematics alone (not the sum), its own elevation.
  wavtest::Records recs;
  recs.add(flaglessGrid());
  recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  recs.add(wavtest::linear(1, 1, 7, -40, 1.1, 0, 50));
  run(recs, 2.5, 3, 4, {-20, -0.5});
  EXPECT_EQ(ierr, 0);
  wavtest::expectWords(kin(0), std::array<double, 6>{0.06115400364674536, -0.05131430297977405, 0.034164792229513054,
                                                     0.04698341465140333, -0.039423766731170935, -0.14331206783532358});
  wavtest::expectWords(kin(1), std::array<double, 6>{0.3033550367475326, -0.2545451047820617, 0.16947478798156052,
                                                     0.23306169062014553, -0.19556198273695524, -0.7109009224592804});
}

// A type-9 record with velocities and accelerations on its grid. Block words: B(2) = 20 the
// header (window [-5, 100], box x 60..110, y 190..250, z -50..10, time offset 10, the turn
// x' = y - 200, y' = -(x - 100), z' = z, 3 layers at 10, 11, 13 s, 5 x 4 x 2 points, axis flags
// 101: x 0..40 and z -50..10 equidistant, y at 0, 5, 15, 30); B(3) = 14 the flags: grid 0,
// velocities 1, accelerations 1; B(7) = 119 and B(8) = 479 the data, component c of node
// (i, j, l) at layer m: velocity c 0.5 + 0.1 i + 0.02 j + 0.003 l + 0.25 m, acceleration
// -(c + 0.1 i + 0.02 j + 0.003 l) m.
std::vector<double> kinematicGrid() {
  std::vector<double> B(838, 0.0);
  using namespace seaenv::gridded;
  auto w = [&](int64_t j) -> double& { return B[static_cast<std::size_t>(j - 1)]; };
  w(kHeader) = 20, w(kFlags) = 14, w(kElevations) = 59, w(kVelocities) = 119, w(kAccelerations) = 479;
  w(kTimes) = 48, w(kAxes) = 51, w(kAxes + 1) = 53, w(kAxes + 2) = 57;
  w(14 + kGridFlag) = 0, w(14 + kVelocityFlag) = 1, w(14 + kAccelerationFlag) = 1;
  const double header[kHeaderWords] = {-5, 100, 60, 190, -50, 110, 250, 10, 10, 0, -1, 0, 1, 0,
                                       0,  0,   0,  1,   100, 200, 0,  3,  5,  4, 2,  101, 0, 0};
  for (int k = 0; k < kHeaderWords; ++k) w(20 + k) = header[k];
  const double rest[] = {10, 11, 13, 0, 40, 0, 5, 15, 30, -50, 10};
  for (int k = 0; k < 11; ++k) w(48 + k) = rest[k];
  for (int m = 1; m <= 3; ++m)
    for (int l = 1; l <= 2; ++l)
      for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 5; ++i)
          for (int c = 1; c <= 3; ++c) {
            const int64_t at = 3 * (i - 1) + 15 * (j - 1) + 60 * (l - 1) + 120 * (m - 1) + c;
            w(118 + at) = c * 0.5 + 0.1 * i + 0.02 * j + 0.003 * l + 0.25 * m;
            w(478 + at) = -(c + 0.1 * i + 0.02 * j + 0.003 * l) * m;
          }
  std::vector<double> rec = wavtest::linear(9, 0, 10, 0, 0, 0, 50);
  rec.push_back(0);
  rec.insert(rec.end(), B.begin(), B.end());
  return rec;
}

TEST_F(Kernels, GridKinematicsInsideTheGrid) {
  // (89, 223.7, -30) at t = 2.2: grid point (23.7, 11, -30), nearest node (3, 3, 1), layers 2 and
  // 3 with w = (12.2 - 11) / 2 = 0.5999999999999996; grid axes to global (-v', u', w'); KRF 0.5 on
  // the velocities. The load case's type-1 record gives the surface; its kinematics are dropped.
  wavtest::Records recs;
  recs.add(kinematicGrid());
  recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  run(recs, 2.2, 89, 223.7, {-30});
  EXPECT_EQ(ierr, 0);
  wavtest::expectWords(kin(0), std::array<double, 6>{-1.0065, 0.7565, 1.2565, 6.143799999999999, -3.5438,
                                                     -8.743799999999998});
  // Outside the grid's box the type-1 record stands in, as for a grid without kinematics.
  run(recs, 2.2, 300, 223.7, {-30});
  EXPECT_EQ(ierr, 0);
  const std::array<double, 6> outside = kin(0);
  wavtest::Records flagless;
  flagless.add(flaglessGrid());
  flagless.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  run(flagless, 2.2, 300, 223.7, {-30});
  EXPECT_EQ(ierr, 0);
  wavtest::expectWords(outside, kin(0));
  EXPECT_NE(outside[0], 0.0);
}

TEST_F(Kernels, GridAndTypeFiveRecordsAreTheCasesOwn) {
  // WALOPR starts with another case's record (a linear wave over 10 m depth, not listed): the
  // grid, the type-5 record and their sea-bottom words come from the listed records, as when
  // those stand first (the values of the two tests above).
  const std::vector<double> other = wavtest::linear(1, 3, 6, 0, 0, 0, 10);
  {
    SCOPED_TRACE("grid");
    wavtest::Records recs;
    recs.add(other);
    recs.list.clear();
    recs.add(kinematicGrid());
    recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
    run(recs, 2.2, 89, 223.7, {-30});
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(kin(0), std::array<double, 6>{-1.0065, 0.7565, 1.2565, 6.143799999999999, -3.5438,
                                                       -8.743799999999998});
  }
  {
    SCOPED_TRACE("type 5, type 1, current");
    wavtest::Records recs;
    recs.add(other);
    recs.list.clear();
    recs.add(wavtest::linear(5, 0.5, 9, 0, 0, 0, 50));
    recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
    recs.add(kCurrent);
    run(recs, 2.5, 3, 4, {-20});
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(kin(0), std::array<double, 6>{0.23399124684324019, 0.7750949203405839, 0.11275930237708849,
                                                       0.14485596551645796, 0.08363263217860469, -0.2876307906925904});
  }
}

TEST(TimInt09, WeightsTheTwoSteps) {
  // 2 x 1 x 1 grid, 2 steps: node (2, 1, 1) is words 4-6 of step 1 and 10-12 of step 2.
  const std::vector<double> data{0, 0, 0, 1, 2, 3, 0, 0, 0, 5, 6, 11};
  std::array<double, 3> r{};
  ASSERT_TRUE(wavprof::TimInt09(1, 2, 0.25, seaenv::constRealView(data), 2, 1, 1, 2, 1, 1, r));
  EXPECT_EQ(r, (std::array<double, 3>{0.25 * 5 + 0.75 * 1, 0.25 * 6 + 0.75 * 2, 0.25 * 11 + 0.75 * 3}));
  EXPECT_FALSE(wavprof::TimInt09(1, 3, 0.25, seaenv::constRealView(data), 2, 1, 1, 2, 1, 1, r));
  EXPECT_FALSE(wavprof::TimInt09(1, 2, 0.25, seaenv::constRealView(data), 2, 1, 1, 3, 1, 1, r));
}

TEST_F(Kernels, TypeFiveRoutes) {
  // Type-5 record first (its words 2 to 7 a linear surface), depth 50.
  const std::vector<double> five = wavtest::linear(5, 0.5, 9, 0, 0, 0, 50);
  const std::vector<double> one = wavtest::linear(1, 2, 10, 30, 0.3, 0, 50);
  const std::vector<double> seven = wavtest::linear(7, 2, 10, 30, 0.3, 0, 50);
  // (5, 1, current): the kinematics of the type-1 record with the current at the point (0.8
  // times the profile), the point shifted by it; no submergence factor.
  {
    SCOPED_TRACE("type 5, type 1, current");
    wavtest::Records recs;
    recs.add(five);
    recs.add(one);
    recs.add(kCurrent);
    run(recs, 2.5, 3, 4, {-20, -1, 1.5, 5});
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(kin(0), std::array<double, 6>{0.23399124684324019, 0.7750949203405839, 0.11275930237708849,
                                                       0.14485596551645796, 0.08363263217860469, -0.2876307906925904});
    wavtest::expectWords(kin(1), std::array<double, 6>{0.4857311550178948, 1.0724370287236975, 0.2617344351617413,
                                                       0.29473707061649845, 0.17016653010033236, -0.681148522985912});
    wavtest::expectWords(kin(2), std::array<double, 6>{0.5059047251737033, 1.1040842453596764, 0.2726237186240253,
                                                       0.3061646248430956, 0.17676423172709396, -0.7113725789137775});
    wavtest::expectWords(kin(3), std::array<double, 6>{});
  }
  // (5, current): record count 2, the current at the point unshifted, also above the water.
  {
    SCOPED_TRACE("type 5, current");
    wavtest::Records recs;
    recs.add(five);
    recs.add(kCurrent);
    run(recs, 2.5, 3, 4, {-20, 5});
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(kin(0), std::array<double, 6>{-1.4851266133211148e-08, 0.6399999999999999, 0, 0, 0, 0});
    // h = 55: 0.5 + 0.5 55 / 50 = 1.05 beyond the profile's end, extrapolated
    EXPECT_EQ(kin(1)[1], 0.8 * (1 * (0.5 + (1 - 0.5) / (50 - 0) * (55 - 0))) * std::sin(90 * 0.01745329277777778));
  }
  // (5, 1) without a current, (5, 7, current), (5, current, current): zero kinematics.
  struct Row {
    const char* name;
    std::vector<std::vector<double>> recs;
  } rows[] = {
      {"type 5, type 1", {five, one}},
      {"type 5, type 7, current", {five, seven, kCurrent}},
      {"type 5, current, current", {five, kCurrent, kCurrent}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    wavtest::Records recs;
    for (const auto& rec : r.recs) recs.add(rec);
    run(recs, 2.5, 3, 4, {-20});
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(kin(0), std::array<double, 6>{});
  }
}

TEST_F(Kernels, TypeFiveComponentRefusalChain) {
  // A type-1.2 component: WaveKin01's line and its callers', no "Illegal Load Type".
  wavtest::Records recs;
  recs.add(wavtest::linear(5, 0.5, 9, 0, 0, 0, 50));
  recs.add(wavtest::linear(1.2, 2, 10, 30, 0.3, 0, 50));
  recs.add(kCurrent);
  run(recs, 2.5, 3, 4, {-20});
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(),
            "\n  *** ERROR IN WaveKin01 ***\n\n  *** ERROR IN WaveKin00 ***\n\n  *** ERROR IN LOAD05 ***\n"
            "\n  *** ERROR IN WaveKin_Plot01 ***\n");
}

TEST_F(Kernels, StokesCaseRefusesALinearRecord) {
  // A type-1 record before a type-2 record: wave type 2, and LOA02A refuses the first record.
  std::vector<double> stokes{2, 4, 10, 25, 0, 0, 50, 0, 0, 0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.6, 1.2, 1.8, 2.4,
                             3.0, 5, 0.5, 0.05, 0, 0, 10, 1, 0.1, 0, 0, 0.01, 0, 50, 10};
  wavtest::Records recs;
  recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  recs.add(stokes);
  run(recs, 1.3, 6, 1, {-20});
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(),
            "\n  *** ERROR IN LOA02A ***\n\n  Illegal Load Type      :          1\n"
            "\n  *** ERROR IN LOAD02 ***\n\n  *** ERROR IN WaveKin_Plot01 ***\n");
  wavtest::expectWords(kin(0), std::array<double, 6>{});
}

TEST_F(Kernels, StokesKernelInTheWaterAndInACrest) {
  // Coefficients K = 0.01 i (1/ft), W = 0.6 i (rad/s), A = (5, 0.5, 0.05, 0, 0) ft,
  // B = (10, 1, 0.1, 0, 0) ft/s, k = 0.01, t0 = 0, L = 50 m, D = 10 m; H = 4, T = 10, 25 degrees,
  // depth 50; the ramp table holds the factor r over the whole range; point (6, 1), t = 1.3.
  // Expected values from testdata/kernel_values.py (the fifth-order sums on 4-byte inputs, 4-byte
  // outputs, direction, sign and ramp); the surface at the point is 1.3240560071634935 m.
  const std::array<double, seaenv::kStokesCoefficients> c{0.01, 0.02, 0.03, 0.04, 0.05, 0.6, 1.2, 1.8, 2.4, 3.0, 5,
                                                           0.5, 0.05, 0, 0, 10, 1, 0.1, 0, 0, 0.01, 0, 50, 10};
  auto record = [&](double r) {
    std::vector<double> rec{2, 4, 10, 25, 0, 0, 50, 2, -1e6, r, 1e6, r, 0, 0};
    rec.insert(rec.end(), c.begin(), c.end());
    return rec;
  };
  const double t = 1.3, above = 1.3340560071634935;  // 0.01 m above the surface
  struct Row {
    const char* name;
    double r, z;
    std::array<double, 3> v, a;
  } rows[] = {
      {"in the water", 1.0, -3.0,
       {0.07138278459580785, 0.03328633967762803, -0.1448231190443039},
       {-0.1641861401601603, -0.07656125580803828, -0.048581693321466446}},
      {"above the surface, no ramp: no second call", 1.0, above, {}, {}},
      // evaluated (1 - r) H lower, scaled by r
      {"ramp 0.5", 0.5, above,
       {0.03861382183180571, 0.018005921133824432, -0.08506117761135101},
       {-0.09808343392688361, -0.045737057147952294, -0.026242395862936974}},
      {"ramp of the 8-byte 0.99 is below the limit", 0.99, above,
       {0.08165998267621874, 0.03807867592754946, -0.19321762159466743},
       {-0.22605387433340443, -0.10541065453122483, -0.055198774561285975}},
      {"far above with a ramp: still dry 2 m lower", 0.5, above + 3, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> rec = record(row.r);
    std::array<double, 3> v{}, a{};
    ierr = 0;
    wavprof::LOA02A(t, seaenv::realView(rec), std::array<double, 4>{6, 1, row.z, kG4}, kIdentity, v, a, 0, kG4, 6,
                    ierr);
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(v, row.v);
    wavtest::expectWords(a, row.a);
  }
  // Another type in a Stokes load case.
  std::vector<double> one = wavtest::linear(1, 2, 10, 30, 0.3, 0, 50);
  std::array<double, 3> v{}, a{};
  ierr = 0;
  wavprof::LOA02A(t, seaenv::realView(one), std::array<double, 4>{6, 1, -3, kG4}, kIdentity, v, a, 0, kG4, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN LOA02A ***\n\n  Illegal Load Type      :          1\n");
}

TEST_F(Kernels, HarmonicAsALinearRecord) {
  // WaveKin08 turns harmonic (1.5, 0.6283185, 0.3, 1.5707963) into a type-1 record of period
  // 6.2831854 / 0.6283185 and direction 1.5707963 / 0.017453292777777778 degrees, evaluated under
  // the irregular sea's own surface (KRF 1, no current) at (2, 3, -4), t = 2. Expected values from
  // testdata/kernel_values.py.
  const double omega = 0.6283185, dir = 1.5707963;
  std::vector<double> eight{8, 0, 10, 0, 0, 0, 80, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1.5, omega, 0.3, dir};
  std::array<double, 50> m8{};
  wavtest::word(m8, wavprof::mem::kDiameter) = wavtest::kD;
  wavtest::word(m8, wavprof::mem::kGravity) = kG4;
  wavtest::word(m8, wavprof::mem::kVelocityFactor) = 1.0;
  const std::array<double, 6> curvec{};
  const std::array<int32_t, 1> self{1};
  const std::array<double, 3> p{2, 3, -4};
  int32_t e8 = 0;
  wavprof::WaveKin08(2.0, seaenv::realView(eight), self, 1, p, m8, curvec, 6, e8);
  EXPECT_EQ(e8, 0);
  wavtest::expectWords(std::span<const double>(m8).subspan(wavprof::mem::kVelocity - 1, 6),
                       std::array<double, 6>{1.5950067411486384e-08, 0.5952651230010089, 0.537976642655773,
                                             9.057229087795713e-09, 0.3380206771485113, -0.37401608918630946});
  EXPECT_EQ(wavtest::word(m8, wavprof::mem::kEta), 1.112858356360951);
}

TEST_F(Kernels, StoredKinematicsBlocks) {
  // Load07b: 2 points a step, steps 1 and 2 of a block of 3; point 2.
  std::vector<float> wavkin(36);
  for (std::size_t i = 0; i < wavkin.size(); ++i) wavkin[i] = static_cast<float>(i) + 0.5f;
  const dms::ConstWorkSpace view(wavkin.data(), std::ssize(wavkin));
  std::array<double, 12> x{};
  ierr = 0;
  wavprof::Load07b(view, 2, 3, 2, 1, x, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(x, (std::array<double, 12>{6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 18.5, 19.5, 20.5, 21.5, 22.5, 23.5}));
  // ls + 1 beyond the block, and a step before it.
  for (int32_t ls : {3, 0}) {
    SCOPED_TRACE(ls);
    ierr = 0;
    wavprof::Load07b(view, 2, 3, 2, ls, x, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen(), "\n  *** ERROR IN Load07b ***\n");
  }
}

// A database of stored kinematics on unit 22: 2 points a step, blocks of 3 steps of 0.5 s
// (block 1 steps 1-3, block 2 steps 3-5), WAVKIN of step k the block k, value k of point p at
// global step g = 10 g + p + k / 8.
class StoredKinematics : public wavtest::Wav {
 protected:
  void SetUp() override {
    Wav::SetUp();
    dms::rafResetForTests();
  }
  void TearDown() override {
    int32_t e = 0;
    dms::RAFCLS(kUnit, e);
    dms::rafResetForTests();
    Wav::TearDown();
  }
  static constexpr int32_t kUnit = 22, kWords = 20000;
  testsupport::ScratchDir dir_;
};

TEST_F(StoredKinematics, RecallsEachBlockOnce) {
  dbbuild::Model m;
  m.lastStep = 2;
  m.storedSteps = {1, 2};
  m.ints = {{"nWKstepL", 3}, {"NipTot", 2}, {"LWAVE2", kUnit}, {"iWavSto", 0}, {"nWavSto", 2}};
  m.reals = {{"dT", 0.5f}};
  m.addInts("MSTSTP", {1, 3, 3, 5});
  m.addPerStep("WAVKIN", "SP", [](int32_t k) {
    dbbuild::Values v;
    for (int32_t g = 2 * k - 1; g <= 2 * k + 1; ++g)
      for (int32_t p = 1; p <= 2; ++p)
        for (int32_t j = 1; j <= 6; ++j) v.reals.push_back(10 * g + p + j / 8.0);
    return v;
  });
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string error;
  ASSERT_TRUE(dbbuild::writeDatabase(m, "kin.raf", o, error)) << error;
  std::array<std::string_view, 20> table{};
  table[10] = "MSTRU ", table[11] = "MSCRA ", table[12] = "MSTSTP", table[13] = "WAVKIN";
  dms::WorkSpaceBlock block;
  ASSERT_TRUE(block.allocate(kWords));
  dms::WorkSpace ws = block.view();
  int32_t ierr = 0;
  dms::INIRAF("OLD", "kin.raf", 1, kUnit, 6, 6, ierr);
  dms::INIDMS(ws, kWords, table, 20, 6, kUnit, 6, ierr);
  dms::ARRECL(ws, dms::RECALL_STRUCTURE, 1, kUnit, 0, ierr);
  ASSERT_EQ(ierr, 0) << screen();
  std::array<double, 3> v{}, a{};
  // t = 1.2: steps 3 and 4 (w = (1.2 - 2 0.5) / 0.5 = 0.3999999999999999) lie in block 2 only.
  wavprof::LOAD07A(ws, 2, 1.2, v, a, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(v, (std::array<double, 3>{36.125, 36.25, 36.375}));
  EXPECT_EQ(a, (std::array<double, 3>{36.5, 36.625, 36.75}));
  // t = 0.2: steps 1 and 2, block 1 recalled (w = 0.4).
  wavprof::LOAD07A(ws, 1, 0.2, v, a, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(v, (std::array<double, 3>{15.125, 15.25, 15.375}));
  EXPECT_EQ(a, (std::array<double, 3>{15.5, 15.625, 15.75}));
  int32_t e = 0;
  EXPECT_EQ(dms::GTSTRU(dms::namedIntArray(ws, "MSTRU", 0, e), "iWavSto ", 0, e), 1);
  // A later time in the same block reads the block in memory: changed values stay.
  dms::WorkSpace wavkin = dms::namedIntArray(ws, "WAVKIN", 0, e);
  ASSERT_EQ(e, 0);
  for (int64_t k = 1; k <= wavkin.nwords(); ++k) wavkin.R4(k) = 2.5f;
  wavprof::LOAD07A(ws, 1, 0.3, v, a, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(v, (std::array<double, 3>{2.5, 2.5, 2.5}));
  // t = 2.2: steps 5 and 6, beyond the last block.
  wavprof::LOAD07A(ws, 1, 2.2, v, a, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN LOAD07A ***\n");
}

TEST_F(Kernels, OscillatingLoadHelpers) {
  double out = 7;
  wavprof::Ramp05(2, 4, out, 0.5, 0.2);
  EXPECT_EQ(out, (1 - 0.5 * 0.2) * 4 + 0.5 * 0.2 * 2);
  wavprof::Ramp05(2, 4, out, 0, 0.2);
  EXPECT_EQ(out, (1 - 0.5 * 0.2) * 4 + 0.5 * 0.2 * 2);

  // Sign05: E = (E1 .. E7).
  struct Row {
    const char* name;
    std::array<double, 7> E;
    double uc, sigma;
  } rows[] = {
      {"fixed sign", {0, 0, 0, 0, 1, 0, -0.5}, 1.0, -0.5},
      {"crossing against the phase", {0, 0, 0, 0, 1, 0, 0}, 0.5, -1.0},
      {"small cross-flow speed", {0, 0, 0, 0, 1, 0, 0}, 0.05, 1.0},
      {"phase the other way", {0, 0, 0, 3.141592653589793, 1, 0, 0}, 0.5, 1.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::array<double, 7> E = r.E;
    double sigma = 0;
    wavprof::Sign05(seaenv::realView(E), r.uc, sigma);
    EXPECT_EQ(sigma, r.sigma);
    EXPECT_EQ(E[5], r.sigma);
  }

  // Load05b: three table points (one slot empty: its " Imin : " line once per column), then a
  // point on a table point.
  const std::vector<double> table{0, 1, 0, 0, 0, 1, 10, 20, 30, 100, 200, 300};  // n = 3, NB = 4
  std::vector<double> q(4);
  wavprof::Load05b(0.5, 0.5, q, seaenv::constRealView(table), 3, 4);
  const double d = std::sqrt(0.5 * 0.5 + 0.5 * 0.5);  // the three points are equally far
  const double w1 = 1 / d, w2 = 1 / d, w3 = 1 / d, w4 = 1 / static_cast<double>(1.0e20f);
  const double s = w1 + w2 + w3 + w4;
  EXPECT_EQ(q[2], w1 / s * 10 + w2 / s * 20 + w3 / s * 30);
  EXPECT_EQ(screen(), std::string(" Imin :   4\n") + " Imin :   4\n" + " Imin :   4\n" + " Imin :   4\n");
  wavprof::Load05b(1, 0, q, seaenv::constRealView(table), 3, 4);
  EXPECT_EQ(q, (std::vector<double>{1, 0, 20, 200}));
  EXPECT_EQ(screen(), "");
}

// A type-5 record with one data set (ratio 1, key 0, 2 points), tables of NA = 2 rows and NB = 8
// columns, no limit table and one member-state row.
std::vector<double> typeFive() {
  std::vector<double> R = wavtest::linear(5, 0, 9, 0, 0, 0, 50);
  R.resize(117, 0.0);
  const int M = 9;
  auto w = [&](int k) -> double& { return R[static_cast<std::size_t>(k - 1)]; };
  w(M + 1) = 10, w(M + 2) = 20, w(M + 3) = 80, w(M + 6) = 60, w(M + 7) = 70;
  w(M + 13) = 2, w(M + 14) = 8, w(M + 16) = 0.3, w(M + 17) = 1;
  for (int j = 1; j <= 8; ++j) {  // table 1: row 1 = j, row 2 = 10 j; table 2 likewise doubled
    w(M + 19 + 2 * (j - 1)) = j;
    w(M + 19 + 2 * (j - 1) + 1) = 10 * j;
    w(M + 35 + 2 * (j - 1)) = 2 * j;
    w(M + 35 + 2 * (j - 1) + 1) = 20 * j;
  }
  w(M + 59) = 1, w(M + 60) = 0, w(M + 61) = 2;  // data set 1
  w(M + 69) = 0;                                // no limit pairs
  w(M + 79) = 0, w(M + 80) = 0.2, w(M + 81) = 0.1, w(M + 83) = 0.5;  // row 1: mode 0, Ax, Ay, Dr
  return R;
}

TEST(Pick05, NearestRatioWithTheKeyFirstOfEqualOnes) {
  // D / Dr = 2; sets (ratio, key): (2, 1) other key, (1, 0) q = 0.5, (3, 0) q = 1.5, (4, 0) q = 2.
  // The second and third lie equally far from 1: the second is chosen.
  std::vector<double> R = typeFive();
  wavprof::Type5Layout lay;
  ASSERT_TRUE(wavprof::type5Layout(seaenv::constRealView(R), lay));
  std::vector<double> sets(40, 0.0);
  const double head[4][2] = {{2, 1}, {1, 0}, {3, 0}, {4, 0}};
  for (std::size_t j = 0; j < 4; ++j) {
    sets[10 * j] = head[j][0];
    sets[10 * j + 1] = head[j][1];
  }
  const int64_t at = lay.PF - 1;
  R.resize(std::max<std::size_t>(R.size(), static_cast<std::size_t>(at + 40)), 0.0);
  std::copy(sets.begin(), sets.end(), R.begin() + at);
  lay.nSets = 4;
  EXPECT_EQ(wavprof::Pick05(seaenv::constRealView(R), lay, 1.0, 0.5, 0), 2);
  EXPECT_EQ(wavprof::Pick05(seaenv::constRealView(R), lay, 0.5, 1.0, 0), 2);  // rho below 1 is inverted
  EXPECT_EQ(wavprof::Pick05(seaenv::constRealView(R), lay, 1.0, 0.5, 7), 1);  // no set with the key
  EXPECT_EQ(wavprof::Pick05(seaenv::constRealView(R), lay, 1.0, 0.0, 0), 1);  // Dr of 0
}

TEST(Load05a, FixedRowAdvancesThePhases) {
  std::vector<double> R = typeFive();
  wavprof::Type5Layout lay;
  ASSERT_TRUE(wavprof::type5Layout(seaenv::constRealView(R), lay));
  EXPECT_EQ(lay.nSets, 1);
  EXPECT_EQ(lay.NB, 8);
  double FX = 0, FY = 0;
  // D = 0.5, s = 2, St = 0.2, no amplitude factor, damping option 0: mode 0 takes row 2 of
  // table 1, Q = (10, 20, ..., 80).
  wavprof::Load05a(1, lay, 0.5, 2.0, seaenv::realView(R), FX, FY, 0, 0, 0, 0, 0, 0, 1, 0.2);
  const double omega = 6.2831897735595703 * 2.0 * 0.2 / 0.5;
  const double e3 = 0 + omega * 40, e4 = 0 + omega * 70;
  EXPECT_EQ(R[9 + 79 + 6 - 1], 1.0);   // data set chosen
  EXPECT_EQ(R[9 + 79 + 12 - 1], e3);   // E3 of end 1
  EXPECT_EQ(R[9 + 79 + 13 - 1], e4);   // E4
  EXPECT_EQ(FX, 512 * 0.5 * (2.0 * 2.0) * (30 + 1.4142099618911743 * 50 * std::sin(e3)));
  EXPECT_EQ(FY, 512 * 0.5 * (2.0 * 2.0) * (1.0 * 1.4142099618911743 * 80 * std::sin(e4) + 60));
  // Row 0 (the profile program) has no row: no load, nothing written.
  const std::vector<double> before = R;
  wavprof::Load05a(0, lay, 0.5, 2.0, seaenv::realView(R), FX, FY, 0, 0, 0, 0, 0, 0, 1, 0.2);
  EXPECT_EQ(FX, 0.0);
  EXPECT_EQ(R, before);
}

TEST_F(Kernels, TypeFiveForceRouteOfAMemberStateRow) {
  // Row 1, end 1 of the type-5 record alone (no component): D 0.5, Cm 2, St 0.2, filter factor
  // 0.5, damping option 0; flow (0.6, 0.8, 0.3), member velocity (0.1, 0.2, 0.05). The filter
  // takes E1 = 0.1 0.1, E2 = 0.1 0.2 off the flow and the member velocity; the fixed row gives
  // Q = (10, ..., 80); the record's damping factor 0.3 damps the member velocity in the flow frame.
  std::vector<double> R = typeFive();
  const std::array<int32_t, 1> list{1};
  const std::array<double, 3> point{2, 3, -10}, macc{};
  std::array<double, 3> mvel{0.1, 0.2, 0.05};
  std::array<double, 50> memrec{};
  using namespace wavprof::mem;
  wavtest::word(memrec, kDiameter) = 0.5, wavtest::word(memrec, kInertia) = 2;
  wavtest::word(memrec, kDensity) = 1024, wavtest::word(memrec, kGravity) = kG4;
  wavtest::word(memrec, kFilter) = 0.5, wavtest::word(memrec, kFrequency) = 0.2;
  const std::array<double, 6> curvec{0.6, 0.8, 0.3, 0, 0, 0};
  std::array<double, 6> force{};
  ierr = 0;
  wavprof::LOAD05(1.0, seaenv::realView(R), list, 1, point, mvel, macc, memrec, kIdentity, curvec, force, 1, 1, 6,
                  ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(force[0], 0.0);
  EXPECT_EQ(force[1], 5388.026115481581);
  EXPECT_EQ(force[2], 26340.009928696123);
  EXPECT_EQ(mvel, (std::array<double, 3>{0.09, 0.18, 0.05}));
  // Row word 7 (the data set chosen), E1 to E4 of end 1 (row words 11 to 14), kept in R.
  EXPECT_EQ(R[93], 1.0);
  wavtest::expectWords(std::span<const double>(R).subspan(97, 4),
                       std::array<double, 4>{0.010000000000000002, 0.020000000000000004, 84.01411851395545,
                                             147.02470739942206});
  // The force route leaves the kinematics alone.
  wavtest::expectWords(std::span<const double>(memrec).subspan(kVelocity - 1, kKinematicWords),
                       std::array<double, 6>{});
  EXPECT_EQ(screen(), "");
}

}  // namespace
