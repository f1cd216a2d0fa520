// Wave pressure by wave type. Expected values from an independent replay of the formulas in
// python3 (same order of operations, gravity 9.81, density 1024).
#include "wavprof/wavpres.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "wavprof/wavtest.h"

namespace {

class Pressure : public wavtest::Wav {
 protected:
  double pressure(std::vector<double> rec, double t, std::array<double, 3> p, std::array<double, 6> cv = {}) {
    std::array<double, 50> memrec{};
    memrec[5] = 1024.0;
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

}  // namespace
