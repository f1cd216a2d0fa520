#include "seaenv/stokes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/wave_testing.h"

namespace {

using seaenv::realView;
using seaenv::testing::SeaTest;
using seaenv::testing::theoryWord;
using seaenv::testing::waveRecord;

using Stokes = SeaTest;

// A fixed coefficient table: K1..K5 (1/ft), W1..W5 (rad/s), A1..A5 (ft), B1..B5 (ft/s), k, t0, L, D.
std::array<double, 24> table() {
  return {0.02, 0.04, 0.06, 0.08, 0.1,  0.6, 1.2, 1.8,  2.4,  3.0,   5.0,  0.8,
          0.2,  0.05, 0.01, 3.0,  0.5, 0.1, 0.02, 0.005, 0.02, 1.5, 40.0, 30.0};
}

// Theory words of a type-2 record: the option, then the table.
std::vector<double> stokesTheory(double option, const std::array<double, 24>& c) {
  std::vector<double> th{option};
  th.insert(th.end(), c.begin(), c.end());
  return th;
}

// Oracle of every expected value: the summation of STOKE5 in python3 with 0.3048 and 1.18 as
// 4-byte values widened to double.
TEST_F(Stokes, ElevationThroughDispatch) {
  std::array<double, 24> a1{};  // A1 = 1 ft only, t0 = 1.5
  a1[10] = 1;
  a1[21] = 1.5;
  a1[22] = 40;
  a1[23] = 30;
  struct Row {
    const char* name;
    std::array<double, 24> c;
    std::vector<double> ramp;
    double t, x, y, expected;
  } rows[] = {
      {"five harmonics", table(), {}, 3.7, 12.5, -7, 0.9258364825436067},
      // 80 m ahead of the front: ramp factor 0.2
      {"ramped", table(), {0, 1, 100, 0}, 2, 132.5, -7, 0.22582613632544404},
      // A1 = 1 ft at x' = 0 and t = t0: 0.3048 (4-byte) m
      {"one foot", a1, {}, 1.5, 0, 0, 0.30480000376701355},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> rec = waveRecord(2, 10, 30, 0.4, 50, stokesTheory(1, r.c), r.ramp);
    std::vector<double> before = rec;
    double pos[4] = {r.x, r.y, 0, 9.81};
    int32_t ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
    // STOKE5 writes its height back through the foot conversion (50 would become
    // 49.99999999999999): the record's depth word must not change.
    EXPECT_EQ(rec, before);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Stokes, ModesOptionsAndFlags) {
  struct Row {
    const char* name;
    double z;
    int32_t option, mode;
    double u, w, dudt, dwdt, subm, eta;
    int32_t flag;
  } rows[] = {
      // mode 1: elevation only, every kinematic value 0
      {"mode 1", 35, 1, 1, 0, 0, 0, 0, 6.465002721253541, 1.4650027212535384, 1},
      // mode 2: velocities, decay measured from L - 1.18 D (option 1) or from z = 0
      {"mode 2 option 1", 35, 1, 2, -1.4293871263929467, 2.159603695236885, 0, 0, 6.465002721253541,
       1.4650027212535384, 1},
      {"mode 2 option 0", 35, 0, 2, -6.601068405624498, 7.78961615271051, 0, 0, 6.465002721253541,
       1.4650027212535384, 1},
      // mode 3: accelerations
      {"mode 3 option 1", 35, 1, 3, 0, 0, -5.331378367908848, -4.447761788182325, 6.465002721253541,
       1.4650027212535384, 1},
      {"mode 3 option 0", 35, 0, 3, 0, 0, -20.435697646401895, -19.77432669593171, 6.465002721253541,
       1.4650027212535384, 1},
      // mode 5: both
      {"mode 5", 35, 1, 5, -1.4293871263929467, 2.159603695236885, -5.331378367908848, -4.447761788182325,
       6.465002721253541, 1.4650027212535384, 1},
      // any other mode: elevation with zero kinematics
      {"mode 4", 35, 1, 4, 0, 0, 0, 0, 6.465002721253541, 1.4650027212535384, 1},
      // above L + eta: flag -1, kinematics 0
      {"above the surface", 50, 1, 5, 0, 0, 0, 0, -8.53499727874646, 1.4650027212535384, -1},
      // below L - 1.18 D = 4.6 m: everything 0, submergence L - z
      {"below the reach", 2, 1, 5, 0, 0, 0, 0, 38, 0, 1},
      // mode 1 ignores the reach: the same elevation whatever z
      {"mode 1 below the reach", 2, 1, 1, 0, 0, 0, 0, 39.46500272125354, 1.4650027212535384, 1},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    double xp = 12.5, z = r.z;
    double u = 9, w = 9, dudt = 9, dwdt = 9, subm = 9, eta = 9;
    int32_t flag = 9;
    seaenv::STOKE5(xp, z, 3.7, u, w, dudt, dwdt, subm, eta, flag, r.option, table(), r.mode);
    EXPECT_EQ(u, r.u);
    EXPECT_EQ(w, r.w);
    EXPECT_EQ(dudt, r.dudt);
    EXPECT_EQ(dwdt, r.dwdt);
    EXPECT_EQ(subm, r.subm);
    EXPECT_EQ(eta, r.eta);
    EXPECT_EQ(flag, r.flag);
    // written back through the foot conversion
    EXPECT_EQ(xp, 12.499999999999998);
  }
  double xp = 0, z = 50;
  double u, w, dudt, dwdt, subm, eta;
  int32_t flag;
  seaenv::STOKE5(xp, z, 0, u, w, dudt, dwdt, subm, eta, flag, 1, table(), 1);
  EXPECT_EQ(z, 49.99999999999999);
}

// Theory words of a type-4 record: p1 = 6, p2 = 12; T(7) = N, T(11) = k, elevations from T(12).
constexpr int64_t kP1 = 6;
std::vector<double> profileTheory(double k, const std::vector<double>& feet) {
  std::vector<double> th{6, 0, 0, 0, 12, 0, static_cast<double>(feet.size()), 0, 0, 0, k};
  th.insert(th.end(), feet.begin(), feet.end());
  return th;
}

// Oracle: python3 with the 4-byte constants of the phase, the folding and the foot.
TEST_F(Stokes, TabulatedProfile) {
  const std::vector<double> seven{3, 2.5, 1.2, 0.3, -1.1, -2.2, -2.6}, three{2, 0, -2};
  struct Row {
    const char* name;
    std::vector<double> feet, ramp;
    double t, x, phase, expected;
  } rows[] = {
      {"entry 4", seven, {}, 3.7, 12.5, 0.4, 0.09144000113010406},
      {"entry 7", seven, {}, 5.9, 12.5, 0.4, -0.7924800097942353},
      {"entry 5", seven, {}, 8.1, 12.5, 0.4, -0.33528000414371495},
      {"ramped", seven, {0, 1, 100, 0}, 2, 132.5, 0.4, 0.018243773818769383},
      // (2, 0, -2) ft: crest, quarter phase and trough
      {"crest", three, {}, 0, 0, 0, 0.6096000075340271},
      {"quarter", three, {}, 0, 0, M_PI / 2, 0},
      {"trough", three, {}, 0, 0, -M_PI, -0.6096000075340271},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> rec = waveRecord(4, 10, 30, r.phase, 50, profileTheory(0.05, r.feet), r.ramp);
    double pos[4] = {r.x, -7, 0, 9.81};
    if (r.x == 0) pos[1] = 0;
    int32_t ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

TEST(TABPHS, FoldsThePhase) {
  struct Row {
    const char* name;
    double phi;
    int32_t n, index, sign;
  } rows[] = {
      {"crest", 0, 7, 1, 1},
      {"psi = -pi/2", M_PI / 2, 7, 4, -1},
      {"psi = pi/2", -M_PI / 2, 7, 4, 1},
      {"psi = pi", -M_PI, 7, 7, 1},
      {"psi = -pi", M_PI, 3, 3, -1},
      {"psi = 5 pi / 2", -2.5 * M_PI, 5, 3, 1},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t index = 0, sign = 0;
    seaenv::TABPHS(0, 10, r.phi, 0.05, 0, r.n, index, sign);
    EXPECT_EQ(index, r.index);
    EXPECT_EQ(sign, r.sign);
  }
  // A phase too large to fold by subtraction, or not a number, still ends inside the table.
  for (double t : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(t);
    int32_t index = 0, sign = 0;
    seaenv::TABPHS(t, 10, 0, 0.05, 0, 7, index, sign);
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 7);
  }
}

// A wrong type, or theory words beyond the record: the two lines, SEALEV's line, one step down
// and the previous elevation.
TEST_F(Stokes, FailuresKeepLastElevation) {
  std::vector<double> good2 = waveRecord(2, 10, 30, 0.4, 50, stokesTheory(1, table()));
  std::vector<double> good4 = waveRecord(4, 10, 30, 0.4, 50, profileTheory(0.05, {3, 2.5, 1.2, 0.3}));
  double pos[4] = {12.5, -7, 0, 9.81};
  int32_t ierr = 0;
  double z2 = seaenv::SEAL02(3.7, realView(good2), pos, kLun, ierr);
  double z4 = seaenv::SEAL04(3.7, realView(good4), pos, kLun, ierr);
  ASSERT_EQ(ierr, 0);

  std::vector<double> short2(good2.begin(), good2.end() - 1);
  std::vector<double> longProfile = good4;
  theoryWord(longProfile, kP1 + seaenv::tabulated::kSamples) = 5;  // N = 5, four entries present
  std::vector<double> badOffset = good4;
  theoryWord(badOffset, seaenv::tabulated::kParameters) = 40;  // p1 beyond the record
  struct Row {
    const char* name;
    std::vector<double>* rec;
    double expected;
    const char* text;
  } rows[] = {
      {"table cut short", &short2, z2,
       "\n  *** ERROR IN SEAL02 ***\n\n  Illegal Load Type      :          2\n\n  *** ERROR IN SEALEV ***\n"},
      {"profile beyond the record", &longProfile, z4,
       "\n  *** ERROR IN SEAL04 ***\n\n  Illegal Load Type      :          4\n\n  *** ERROR IN SEALEV ***\n"},
      {"offset beyond the record", &badOffset, z4,
       "\n  *** ERROR IN SEAL04 ***\n\n  Illegal Load Type      :          4\n\n  *** ERROR IN SEALEV ***\n"},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(1, realView(*r.rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen(), r.text);
  }
  ierr = 0;
  EXPECT_EQ(seaenv::SEAL02(1, realView(good4), pos, kLun, ierr), z2);
  EXPECT_EQ(seaenv::SEAL04(1, realView(good2), pos, kLun, ierr), z4);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(screen(),
            "\n  *** ERROR IN SEAL02 ***\n\n  Illegal Load Type      :          4\n"
            "\n  *** ERROR IN SEAL04 ***\n\n  Illegal Load Type      :          2\n");
}

}  // namespace

namespace {

// Type-2 and type-4 records with a few words changed at random stay inside the record.
TEST_F(Stokes, ChangedRecordsStayInside) {
  const std::vector<double> bases[2] = {waveRecord(2, 10, 30, 0.4, 50, stokesTheory(1, table()), {0, 1, 100, 0}),
                                        waveRecord(4, 10, 30, 0.4, 50, profileTheory(0.05, {3, 2.5, 1.2, 0.3}))};
  std::mt19937 gen(77);
  std::uniform_int_distribution<int> count(1, 3), value(-4, 30), pick(0, 5);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<double> rec = bases[trial % 2];
    std::uniform_int_distribution<size_t> where(0, rec.size() - 1);
    for (int c = count(gen); c > 0; --c) {
      int p = pick(gen);
      rec[where(gen)] = p == 0 ? 1e12 : p == 1 ? std::nan("") : value(gen);
    }
    double pos[4] = {12.5, -7, 0, 9.81};
    int32_t ierr = 0;
    ASSERT_NO_THROW(seaenv::SEALEV(3.7, realView(rec), pos, kLun, ierr)) << "trial " << trial;
    screen();
  }
}

}  // namespace
