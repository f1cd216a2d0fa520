// Member hydrodynamic routines: submergence, direction angle, Morison force, surface correction.
#include "wavprof/memberhydro.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "wavprof/wav_testing.h"

namespace {

using wavtest::kIdentity;

// A vertical member: local axis 1 along global z.
constexpr std::array<double, 9> kVertical{0, 0, 1, 0, 1, 0, -1, 0, 0};

TEST(SubmHalf, InclinationFactorOfIdentityAndVerticalMember) {
  // Identity: f = 1, h = 0.5 D - zeta; vertical: s = 0.9999 beyond 30 degrees, f = 0.
  EXPECT_EQ(wavprof::SubmHalf(-0.25, 2.0, kIdentity), 1.25);
  EXPECT_EQ(wavprof::SubmHalf(-0.25, 2.0, kVertical), 0.25);
  // 20 degrees of inclination: f = cos(asin(sin 20 deg)).
  const double s = std::sin(20 * 3.141592653589793 / 180);
  const std::array<double, 9> tilted{std::sqrt(1 - s * s), 0, s, 0, 1, 0, -s, 0, std::sqrt(1 - s * s)};
  EXPECT_EQ(wavprof::SubmHalf(0.0, 2.0, tilted), 0.5 * 2.0 * std::cos(std::asin(s)) - 0.0);
}

TEST(SubmRel, RelativeSubmergence) {
  struct Row {
    const char* name;
    double zeta, D;
    const std::array<double, 9>* T;
    double want;
  } rows[] = {
      {"at the surface, half", 0.0, 2.0, &kIdentity, 0.5},
      {"wholly above", 1.0, 2.0, &kIdentity, 0.0},
      {"wholly below", -1.0, 2.0, &kIdentity, 1.0},
      {"quarter in: -c / (a - c)", 0.5, 2.0, &kIdentity, 0.25},
      {"vertical member: 0 or 1 only, below", -1e-9, 2.0, &kVertical, 1.0},
      {"vertical member: 0 or 1 only, at", 0.0, 2.0, &kVertical, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(wavprof::SubmRel(r.zeta, r.D, *r.T), r.want);
  }
}

TEST(SubmRel, NegativeDiameterGivesZeroOrOne) {
  // b < 0 puts the upper edge below the lower one: c >= 0 gives 0, else a < c < 0 gives 1.
  EXPECT_EQ(wavprof::SubmRel(0.0, -2.0, kIdentity), 0.0);
  EXPECT_EQ(wavprof::SubmRel(-1.5, -2.0, kIdentity), 1.0);
}

class Hydro : public wavtest::Wav {};

TEST_F(Hydro, LOA2011AnglesOfTheAxes) {
  struct Row {
    const char* name;
    std::array<double, 3> v;
    double want;
  } rows[] = {
      // atan2(1, -0) 180 / 3.14159
      {"local z", {0, 0, 1}, 90.00007601981207},
      // atan2(0, -1) = pi gives 180.00015..., folded by -360
      {"local y", {0, 1, 0}, -179.99984796037586},
      {"minus local y", {0, -1, 0}, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::array<double, 3> vm{};
    double angle = 0;
    int32_t ierr = 0;
    wavprof::LOA_2011(r.v, kIdentity, vm, angle, 6, ierr);
    EXPECT_EQ(angle, r.want);
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(Hydro, LOA1008FoldsTheAngleOfTheRelativeVelocity) {
  // Counts (1, 2, 1, 1) in words 4 to 7, tables from word 8: table 2 rises from 1 at 0 degrees to
  // 3 at 180 degrees. Water (0, 0, 1) past a member moving at (0, 0, 2): the relative velocity
  // (0, 0, -1) lies at atan2(-1, -0) 180 / 3.14159 = -90.00007601981207 degrees, folded to
  // +90.00007601981207: table 2 gives 1 + 2 90.00007601981207 / 180.
  const std::vector<double> coef{0, 0, 0, 1, 2, 1, 1, 0, 5, 0, 1, 180, 3, 0, 9, 0, 9};
  const std::array<double, 3> water{0, 0, 1}, mvel{0, 0, 2};
  std::array<double, 4> values{}, slopes{};
  int32_t ierr = 0;
  wavprof::LOA_1008(water, mvel, kIdentity, seaenv::constRealView(coef), values, slopes, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(values[1], 2.0000008446645783);
  EXPECT_EQ(values[0], 5.0);
  EXPECT_EQ(screen(), "");
}

TEST_F(Hydro, LOA1003MorisonForceNormalToTheMember) {
  // Member along x: kinematics (u, v, w, ax, ay, az) = (5, 3, -4, 7, 2, 1), member at rest
  // except velocity (0, 1, 0) and acceleration (0, 0, 0.5); rho 1000, D 0.5, Cd 0.7, Cm 2.
  const std::array<double, 6> kin{5, 3, -4, 7, 2, 1};
  const std::array<double, 3> mvel{0, 1, 0}, macc{0, 0, 0.5};
  std::array<double, 6> force{};
  int32_t ierr = 0;
  wavprof::LOA_1003(0.0, kin, mvel, macc, 0.5, 0.7, 2.0, 1000.0, kIdentity, force, 6, ierr);
  // r2 = 2, r3 = -4, |r| = sqrt(20); Fd = 0.5 1000 0.5 0.7 |r| r; A = 1000 0.785398175 0.25.
  const double r = std::sqrt(20.0), A = 1000 * 0.785398175 * (0.5 * 0.5);
  EXPECT_EQ(force[0], 0.0);
  EXPECT_EQ(force[1], 0.5 * 1000 * 0.5 * 0.7 * r * 2 + A * (2.0 * 2 - (2.0 - 1) * 0));
  EXPECT_EQ(force[2], 0.5 * 1000 * 0.5 * 0.7 * r * -4 + A * (2.0 * 1 - (2.0 - 1) * 0.5));
  EXPECT_EQ(ierr, 0);
}

TEST_F(Hydro, SurfCorrWeights) {
  // U = 5 (current (3, 4) against a member at rest), D = 2, rho 1000, Cd 1:
  // F = 2 0.785398175 1000 25 1 = 39269.90875.
  const std::array<double, 6> curvec{3, 4, 0, 0, 0, 0};
  const std::array<double, 3> mvel{};
  const double F = 2 * 0.785398175 * 1000 * 25.0 * 1;
  struct Row {
    const char* name;
    double h, w;
    bool applied;
  } rows[] = {
      {"below half a diameter", 0.5, 0.5, true},
      {"exactly D", 2.0, 1.0, true},
      {"between D and 2D", 3.0, 0.5, true},
      {"2D: not applied", 4.0, 0.0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::array<double, 6> force{0, 0, 10, 0, 0, 0};
    int32_t ierr = 0;
    wavprof::SurfCorr(r.h, curvec, mvel, 2.0, 1000.0, kIdentity, force, 1.0, 6, ierr);
    EXPECT_EQ(force[2], r.applied ? 10 - F * r.w : 10.0);
  }
}

}  // namespace
