// Wave pressure by wave type. Expected values from an independent replay of the formulas in
// python3 (same order of operations, gravity 9.81, density 1024).
#include "wavprof/wavpres.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dbbuild/seamodel.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "seaenv/elevation.h"
#include "testsupport/testsupport.h"
#include "wavprof/wav_testing.h"

namespace {

class Pressure : public wavtest::Wav {
 protected:
  double pressure(std::vector<double> rec, double t, std::array<double, 3> p, std::array<double, 6> cv = {}) {
    std::array<double, 50> memrec{};
    wavtest::word(memrec, wavprof::mem::kDensity) = 1024.0;
    ierr = 0;
    return wavprof::WavPres(t, seaenv::realView(rec), p, memrec, cv, 6, ierr);
  }
  int32_t ierr = 0;
};

TEST_F(Pressure, LinearTheoryByDepthBand) {
  struct Row {
    const char* name;
    double d, t;
    std::array<double, 3> p;
    std::array<double, 6> cv;
    double want;
  } rows[] = {
      // the current at the point shifts the point of the elevation and the phase
      {"middle band with a current", 50, 2.5, {10, 5, -3}, {0.5, 0.2, 0, 0, 0, 0}, 42874.29108887765},
      {"shallow", 5, 2.5, {10, 5, -3}, {}, 35486.765443169395},
      {"deep", 100, 2.5, {10, 5, -3}, {}, 42429.13394368338},
      // eta = -1.63 at t = 7: below still water but above the trough
      {"trough point above the surface", 50, 7.0, {0, 0, -0.5}, {}, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(pressure(wavtest::linear(1, 2, 10, 30, 0.3, 0, r.d), r.t, r.p, r.cv), r.want);
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(Pressure, TypeFiveGivesZeroEvenDeepUnderWater) {
  EXPECT_EQ(pressure(wavtest::linear(5, 2, 10, 30, 0.3, 0, 50), 2.5, {0, 0, -40}), 0.0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(Pressure, IrregularSeaSumsItsComponentsWithTheReferenceCurrent) {
  // Two components (a, omega, phase, direction): (1, 0.6, 0.2, 0.5), (0.5, 0.9, 1.0, -0.3);
  // depth 80, reference current (0.3, -0.1, 0), t = 3.
  std::vector<double> rec{8, 0, 10, 0, 0, 0, 80, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                          1.0, 0.6, 0.2, 0.5, 0.5, 0.9, 1.0, -0.3};
  const std::array<double, 6> cv{0, 0, 0, 0.3, -0.1, 0};
  EXPECT_EQ(pressure(rec, 3.0, {4, 2, -2}, cv), 32631.01274103351);
  EXPECT_EQ(pressure(rec, 3.0, {4, 2, -0.2}, cv), 15751.054867083853);
  EXPECT_EQ(ierr, 0);
}

TEST_F(Pressure, FailingElevationReportsAndGivesZero) {
  // A type-8 record whose components run beyond it: SeaL08 fails under water.
  std::vector<double> rec{8, 0, 10, 0, 0, 0, 80, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.6, 0.2, 0.5};
  EXPECT_EQ(pressure(rec, 3.0, {4, 2, -2}), 0.0);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(screen().find("\n  *** ERROR IN WavPres ***\n"), std::string::npos);
}

TEST_F(Pressure, HydrostaticOnlyOrCutAtZero) {
  // A type-9 record whose grid lies nowhere (a header of zeros): elevation 0, no dynamic part.
  std::vector<double> grid = wavtest::linear(9, 0, 10, 0, 0, 0, 50);
  grid.push_back(0);
  std::vector<double> block(45, 0.0);
  wavtest::word(block, seaenv::gridded::kHeader) = 10;  // the grid header at block word 10
  wavtest::word(block, seaenv::gridded::kFlags) = 40;   // the flags at block word 40, all 0
  grid.insert(grid.end(), block.begin(), block.end());
  // Type 8 at x = y = t = 0: a long component (omega 0.3, phase pi/2, elevation -1) and a short
  // one (omega 10, phase -pi/2, elevation +1) cancel at the surface; under it the short one
  // decays fast, so the dynamic part is about -rho g.
  const std::vector<double> eight{8, 0, 10, 0, 0, 0, 80, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                  1, 0.3, 1.5707963267948966, 0, 1, 10, -1.5707963267948966, 0};
  struct Row {
    const char* name;
    const std::vector<double>* rec;
    double t, z, want;
  } rows[] = {
      {"type 9: the hydrostatic part alone", &grid, 2.5, -12, 120545.28},
      {"type 9: exactly at the surface", &grid, 2.5, 0, 0.0},
      {"type 8: a dynamic part beyond the hydrostatic part is cut to 0", &eight, 0, -0.1, 0.0},
      {"type 8: deeper, 30136.32 - 9772.730103352895", &eight, 0, -3, 20363.589896647107},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(pressure(*r.rec, r.t, {0, 0, r.z}), r.want);
    EXPECT_EQ(ierr, 0);
  }
}

// A stored sea surface (type 7) of elevation 0.75 everywhere, in a second database on unit 31.
class StoredSurfacePressure : public Pressure {
 protected:
  void SetUp() override {
    Pressure::SetUp();
    dms::rafResetForTests();
  }
  void TearDown() override {
    int32_t e = 0;
    dms::RAFCLS(kLwave2, e);
    dms::rafResetForTests();
    Pressure::TearDown();
  }
  static constexpr int32_t kLwave2 = 31;
  testsupport::ScratchDir dir_;
};

TEST_F(StoredSurfacePressure, DecaysFromTheStoredSurface) {
  dbbuild::StoredSea sea;
  sea.lwave2 = kLwave2;
  sea.elevation = [](int32_t, int32_t) { return 0.75f; };
  std::string error;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::storedSeaDatabase(sea), "sea.raf", o, error)) << error;
  int32_t e = 0;
  dms::INIRAF("OLD", "sea.raf", 110, kLwave2, 0, 0, e);
  ASSERT_EQ(e, 0);
  const std::vector<double> rec = dbbuild::storedSeaImage(sea).record(7, {.period = 10});
  // At node (10, 10) and t = 1 (a stored step): s = 0.75, k = 6.2831854 / (9.81 T^2 / 6.2831854);
  // p = (0 - z) 1024 9.81 + 1024 9.81 (s - z) exp(k (z - s)).
  struct Row {
    const char* name;
    double z, want;
  } rows[] = {
      {"under still water", -3, 62529.99712977762},
      {"between still water and the stored crest", 0.3, 1425.6903351111955},
      {"at the stored surface", 0.75, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(pressure(rec, 1.0, {10, 10, r.z}), r.want);
    EXPECT_EQ(ierr, 0);
  }
}

}  // namespace
