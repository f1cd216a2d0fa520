// The strain methods of a beam segment, with expected values worked out from the methods' rules.
#include "animexp/frames/strain/strainmethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sections/geo2cr.h"
#include "sections/secrec.h"
#include "testsupport/msgfile.h"

namespace animexp {
namespace {

constexpr int32_t kUnit = 41;
using StrainMethods = testsupport::MessageFileTest<kUnit>;

double f4(float x) { return double{x}; }

constexpr double kFy = 355.0, kE = 210000.0;
const double kEy = kFy / kE;

// The hardening branch of the strain for beta (the method's rule with its 4-byte constants).
double hardeningStrain(double beta, double ey, const Hardening& h, double L, double R) {
  const double c = h.h1 - 1, e = 1 / h.h3, l = h.h3 * ey / h.h2, b = beta * R / (h.h2 * L);
  const double o = (f4(0.86f) * e + f4(2.8f) * c) * l - (2 + f4(2.8f) * c) * b;
  const double cp = f4(1.68f) * c + (f4(0.215f) * e + f4(1.4f) * c) * l - (0.5 + f4(1.4f) * c) * b;
  const double d = std::max(0.0, o * o - 4 * cp * (f4(0.86f) * l * e - 2 * b));
  return std::abs(((std::sqrt(d) - o) / (2 * cp) + l) * h.h2);
}

TEST(STRAN2, LinearHardeningCapAndNoDeformation) {
  const Hardening h;  // 1.3, 0.15, 20 as 4-byte reals
  EXPECT_EQ(h.h1, 1.2999999523162842);
  EXPECT_EQ(h.h2, 0.15000000596046448);
  const double L = 1000, R = 50;
  auto betaFor = [&](double k) { return k * kEy * L / (f4(2.33f) * R); };
  int32_t ierr = 0;
  // k 0.5: twice the yield strain, below 5 ey (no hardening).
  EXPECT_NEAR(STRAN2(betaFor(0.5), kEy, h, L, R, kUnit, ierr), 2 * kEy, 1e-15);
  // k 0.9: 10 ey is above 5 ey, the hardening branch.
  const double b9 = betaFor(0.9);
  EXPECT_GT(kEy / (1 - 0.9), 5 * kEy);
  EXPECT_DOUBLE_EQ(STRAN2(b9, kEy, h, L, R, kUnit, ierr), hardeningStrain(b9, kEy, h, L, R));
  // Far beyond the cap (k would be 10): k is held at the 4-byte 0.999, the hardening branch.
  const double b10 = betaFor(10);
  EXPECT_DOUBLE_EQ(STRAN2(b10, kEy, h, L, R, kUnit, ierr), hardeningStrain(b10, kEy, h, L, R));
  // No deformation, no strain; a zero length is a zero divisor: 0.
  EXPECT_EQ(STRAN2(0.0, kEy, h, L, R, kUnit, ierr), 0.0);
  EXPECT_EQ(STRAN2(1e-21, kEy, h, L, R, kUnit, ierr), 0.0);
  EXPECT_EQ(STRAN2(b9, kEy, h, 0.0, R, kUnit, ierr), 0.0);
  EXPECT_EQ(STRAN2(b9, 0.0, h, L, R, kUnit, ierr), 0.0);
  EXPECT_EQ(ierr, 0);
}

TEST(HardeningData, FromTheMaterialRowOrTheDefaults) {
  // Two materials of 28 words: the second with h1 1.25, h2 0.1, h3 15 in words 26-28.
  std::vector<double> t(56, 0.0);
  t[28 + 25] = 1.25, t[28 + 26] = 0.1, t[28 + 27] = 15;
  const dms::RealArr thapa{dms::WorkSpace(t.data(), 2 * static_cast<int64_t>(t.size())), "THAPA"};
  const Hardening d;
  auto same = [](const Hardening& a, const Hardening& b) { return a.h1 == b.h1 && a.h2 == b.h2 && a.h3 == b.h3; };
  EXPECT_TRUE(same(hardeningOf(thapa, 28, 2), {1.25, 0.1, 15}));
  EXPECT_TRUE(same(hardeningOf(thapa, 28, 1), d));  // word 26 below 1e-6
  EXPECT_TRUE(same(hardeningOf(thapa, 27, 2), d));  // rows too short for the block
  EXPECT_TRUE(same(hardeningOf(thapa, 28, 3), d));  // beyond the table: words read as 0
  t[25] = 1e-6;
  EXPECT_TRUE(same(hardeningOf(thapa, 28, 1), {1e-6, 0, 0}));
}

// The I section of the hinge tests: H 0.5, web 0.01, flanges 0.2 x 0.02 (Wpy about 2.4e-3,
// Wpz about 4.1e-4: plastic moments about 8.7e5 and 1.5e5 at fy 3.55e8).
const std::vector<double> kIRow = {0.5, 0.01, 0.2, 0.02, 0.2, 0.02};
constexpr double kFyPa = 3.55e8, kEPa = 2.1e11;

// The curvature of rotation th over hinge length lh reduced towards 0 by 2 ey.
double reduced(double th, double lh, double ey) {
  const double k = th / lh;
  if (std::abs(k) < 2 * ey) return 0;
  return k > 0 ? k - 2 * ey : k + 2 * ey;
}

TEST_F(StrainMethods, GtstraHingeLengthsOfAnISection) {
  const double ey = kFyPa / kEPa, L = 10;
  const EndValues def = {-0.001, 0, 0, 0, 0.1, -0.2, 0.002, 0, 0, 0, -0.05, 0.03};
  struct Row {
    const char* name;
    EndValues forces;
    double ly, lz;  // hinge lengths (the same at both ends here)
  } rows[] = {
      // Equal end moments: t = 1 / (1 + 1) = 0.5, t L / 9 above H / 2 and B / 2.
      {"equal end moments", {0, 0, 0, 0, 2e5, 5e4, 0, 0, 0, 0, 2e5, 5e4}, 0.5 * L / 9, 0.5 * L / 9},
      // A uniform moment (M' = -M): t bounded to 9; end moments below 1 % of Mp: t = 9.
      {"uniform moment", {0, 0, 0, 0, 2e5, 100, 0, 0, 0, 0, -2e5, 100}, L, L},
      // A short member: t L / 9 below H / 2 (y) and below B / 2 (z).
      {"short member", {0, 0, 0, 0, 2e5, 5e4, 0, 0, 0, 0, 2e5, 5e4}, 0.25, 0.1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double len = r.ly == 0.25 ? 0.9 : L;
    StrainResult res;
    std::array<double, 2> aux{7, 7};
    int32_t ierr = 0;
    GTSTRA(def, r.forces, len, 2, kIRow, kFyPa, kEPa, len, true, Hardening{}, res, aux, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    // End 1: e0 the larger of -u1 / Lz and -u1 / Ly (-u1 / Ly on a tie), ka = k(thz1, Lz), kb = -k(thy1, Ly).
    const double a = 0.001 / r.lz, b = 0.001 / r.ly;
    EXPECT_DOUBLE_EQ(res[0], std::abs(a) > std::abs(b) ? a : b);
    EXPECT_DOUBLE_EQ(res[1], reduced(-0.2, r.lz, ey));
    EXPECT_DOUBLE_EQ(res[2], -reduced(0.1, r.ly, ey));
    // End 2 with the opposite signs.
    const double c = 0.002 / r.lz, d = 0.002 / r.ly;
    EXPECT_DOUBLE_EQ(res[3], std::abs(c) > std::abs(d) ? c : d);
    EXPECT_DOUBLE_EQ(res[4], -reduced(0.03, r.lz, ey));
    EXPECT_DOUBLE_EQ(res[5], reduced(-0.05, r.ly, ey));
    EXPECT_EQ(aux, (std::array<double, 2>{0, 0}));
  }
  {
    // End moments a hair below 1 % of the plastic moment about y, but not below the bound 0.01 held
    // as a 4-byte real (0.00999999977648258): the gradient rule applies, t = 0.5 for equal end
    // moments, not 9. The plastic moment is that of the section calculator's record.
    std::vector<double> row = kIRow, props(sections::SECPROP_LEN, 0.0);
    row.resize(sections::SECPROP_LEN, 0.0);
    int32_t gerr = 0;
    sections::GEO2CR(row, props, 2, kUnit, gerr);
    ASSERT_EQ(gerr, 0);
    const double mp = props[sections::secprop::kWpy - 1] * kFyPa, m = 0.0099999999 * mp;
    ASSERT_LT(std::abs(m / mp), 0.01);
    ASSERT_GE(std::abs(m / mp), double{0.01f});
    StrainResult res;
    std::array<double, 2> aux;
    int32_t ierr = 0;
    GTSTRA(def, {0, 0, 0, 0, m, 5e4, 0, 0, 0, 0, m, 5e4}, L, 2, kIRow, kFyPa, kEPa, L, true, Hardening{}, res, aux, kUnit,
           ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(res[2], -reduced(0.1, 0.5 * L / 9, ey));
    EXPECT_DOUBLE_EQ(res[5], reduced(-0.05, 0.5 * L / 9, ey));
  }
  // A uniform moment of 10 m hinges: every curvature of 0.005 or less is below 2 ey.
  StrainResult res;
  std::array<double, 2> aux;
  int32_t ierr = 0;
  GTSTRA({0, 0, 0, 0, 0.03, 0.02, 0, 0, 0, 0, 0, 0}, rows[1].forces, L, 2, kIRow, kFyPa, kEPa, L, false, Hardening{}, res,
         aux, kUnit, ierr);
  EXPECT_EQ(res, (StrainResult{0, 0, 0, 0, 0, 0}));
  // No E-module: the yield strain meets a zero divisor, both stations 0.
  GTSTRA(def, rows[0].forces, L, 2, kIRow, kFyPa, 0.0, L, true, Hardening{}, res, aux, kUnit, ierr);
  EXPECT_EQ(res, (StrainResult{0, 0, 0, 0, 0, 0}));
  // Section types without a method give 0; a refused row fails with its chain of lines.
  GTSTRA(def, rows[0].forces, L, 5, kIRow, kFyPa, kEPa, L, true, Hardening{}, res, aux, kUnit, ierr);
  EXPECT_EQ(res, (StrainResult{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ierr, 0);
  GTSTRA(def, rows[0].forces, L, 1, std::vector<double>{1.0, 1.0, 0.0}, kFyPa, kEPa, L, true, Hardening{}, res, aux,
         kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string m = messages();
  EXPECT_NE(m.find("\n  *** ERROR IN GEO2CR ***\n\n  *** ERROR IN GTSTRA ***\n"), std::string::npos) << m;
}

// The pipe of the tube tests: D 0.8 (R 0.4), yield 3.55e8, E 2.1e11; A and Mpy are handed in.
struct Tube {
  double L = 20, Lb = 20, A = 0.06, R = 0.4, Mpy = 1e6;
};

// The strain of beta below 5 ey: ey / (1 - 2.33 beta R / (ey L)).
double linearStrain(double beta, double L, double R) {
  const double ey = kFyPa / kEPa;
  const double k = f4(2.33f) * beta * R / (ey * L);
  EXPECT_LT(k, 0.8);
  return ey / (1 - k);
}

TEST_F(StrainMethods, Stran1HingeRatioMultiplierAndEndSigns) {
  // Equal end moments above 1 % of Mpy: O = 0.5; no axial force: W = 1, X = O.
  const EndValues equal = {0, 0, 0, 0, 1e5, 0, 0, 0, 0, 0, 1e5, 0};
  struct Row {
    const char* name;
    EndValues forces;
    Tube t;
    double ac, x;
    double s = 1;  // scale of the deformations (k stays below 0.8)
  } rows[] = {
      {"O L between R and Lb", equal, {}, 0.5, 0.5},
      // ac = Lb / L; X L = 10 above 1.5 Lb = 7.5: X = 7.5 / 20.
      {"short buckling length", equal, {.Lb = 5}, 0.25, 0.375},
      // X L = 0.25 below R: X = R / L; ac = R / L.
      {"member shorter than the radius", equal, {.L = 0.5}, 0.8, 0.8, 0.01},
      // Moments below 1 % of Mpy: O = 1.
      {"small moments", {0, 0, 0, 0, 9e3, 0, 0, 0, 0, 0, 1e3, 0}, {}, 1.0, 1.0},
      // The largest moment Mz2 with Mz1 = -Mz2 / 3: O = 1 / (-1/3 + 1) = 1.5; X L = 1.5 Lb is kept.
      {"largest moment at end 2", {0, 0, 0, 0, 0, -1e5, 0, 0, 0, 0, 0, 3e5}, {}, 1.0, 1.5},
      // Equal end moments a hair below 1 % of Mpy: the bound 0.01 is an 8-byte real here, O = 1
      // (the 4-byte 0.00999999977648258 would give O = 0.5).
      {"moments just below 1 %", {0, 0, 0, 0, 9999.9999, 0, 0, 0, 0, 0, 9999.9999, 0}, {}, 1.0, 1.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // End 1 with rotations (3, 4) s / 1000 and u 4e-4 s; end 2 purely axial, -2e-4 s.
    const double u1 = 4e-4 * r.s, thy = 0.003 * r.s, thz = 0.004 * r.s, thr = 0.005 * r.s, u2 = -2e-4 * r.s;
    const EndValues def = {u1, 0, 0, 0, thy, thz, u2, 0, 0, 0, 0, 0};
    double s1 = 0, s2 = 0;
    std::array<double, 2> aux;
    StrainResult planes;
    int32_t ierr = 0;
    STRAN1(def, r.forces, r.t.A, r.t.R, r.t.L, kFyPa, kEPa, s1, s2, r.t.Lb, aux, r.t.Mpy, r.t.Mpy, planes, Hardening{},
           kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(aux[0], r.ac);
    EXPECT_DOUBLE_EQ(aux[1], r.x);
    const double b1 = thr / r.ac + u1 / r.t.R / r.x, b2 = -u2 / r.t.R / r.x;
    EXPECT_DOUBLE_EQ(s1, linearStrain(b1, r.t.L, r.t.R));
    EXPECT_DOUBLE_EQ(s2, linearStrain(b2, r.t.L, r.t.R));
    // End 1: e0 = -s eps / beta with s = u / R / X; d = eps - |e0|; ka = thz / (thr R) d, kb = -thy / (thr R) d.
    const double e01 = -(u1 / r.t.R / r.x) * s1 / b1, d1 = s1 - std::abs(e01);
    EXPECT_DOUBLE_EQ(planes[0], e01);
    EXPECT_DOUBLE_EQ(planes[1], thz / (thr * r.t.R) * d1);
    EXPECT_DOUBLE_EQ(planes[2], -thy / (thr * r.t.R) * d1);
    // End 2: e0 = s eps / beta = -eps (all axial); no rotation, no curvature.
    EXPECT_DOUBLE_EQ(planes[3], -s2);
    EXPECT_EQ(planes[4], 0.0);
    EXPECT_EQ(planes[5], 0.0);
  }
  const EndValues def = {4e-4, 0, 0, 0, 0.003, 0.004, -2e-4, 0, 0, 0, 0, 0};
  // GTSTRA of a pipe: the fibre-only result is (s1, 0, 0, s2, 0, 0).
  StrainResult res;
  std::array<double, 2> aux;
  int32_t ierr = 0;
  GTSTRA(def, equal, 20, 1, std::vector<double>{0, 0.8, 0.025}, kFyPa, kEPa, 20, true, Hardening{}, res, aux, kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_GT(res[0], 0);
  EXPECT_GT(res[3], 0);
  EXPECT_EQ(res[1], 0.0);
  EXPECT_EQ(res[2], 0.0);
  EXPECT_EQ(res[4], 0.0);
  EXPECT_EQ(res[5], 0.0);
  // Without plastic deformation: beta 0, strain 0 at both ends.
  GTSTRA(EndValues{}, equal, 20, 1, std::vector<double>{0, 0.8, 0.025}, kFyPa, kEPa, 20, false, Hardening{}, res, aux,
         kUnit, ierr);
  EXPECT_EQ(res, (StrainResult{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(messages(), "");
}

TEST_F(StrainMethods, Stran1ZeroDivisorsStoreZero) {
  const EndValues def = {4e-4, 0, 0, 0, 0.003, 0.004, -2e-4, 0, 0, 0, 0.001, 0};
  const EndValues forces = {1e6, 0, 0, 0, 1e5, 0, 0, 0, 0, 0, 1e5, 0};
  struct Row {
    const char* name;
    Tube t;
    double fy;
  } rows[] = {
      {"no buckling length", {.Lb = 0}, kFyPa},
      {"no length", {.L = 0}, kFyPa},
      {"no radius", {.R = 0}, kFyPa},
      {"no area", {.A = 0}, kFyPa},
      {"no yield stress", {}, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double s1 = 1, s2 = 1;
    std::array<double, 2> aux;
    StrainResult planes;
    int32_t ierr = 0;
    STRAN1(def, forces, r.t.A, r.t.R, r.t.L, r.fy, kEPa, s1, s2, r.t.Lb, aux, r.t.Mpy, r.t.Mpy, planes, Hardening{},
           kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 0.0);
    EXPECT_EQ(planes, (StrainResult{0, 0, 0, 0, 0, 0}));
  }
}

TEST_F(StrainMethods, Stran5AxialOnlyAndInvalidEnd) {
  StrainRecord r;
  int32_t ierr = 0;
  // Both rotations 0 with beta above 1e-9: e0 only, no curvature.
  Stran5(0.002, 1e-4, 0.0, 5e-4, 0, 0, 0.5, 0.4, 2, r, kUnit, ierr);
  EXPECT_DOUBLE_EQ(r[0], (1e-4 / 0.4) / 0.5 * 0.002 / 5e-4);
  EXPECT_EQ(r[1], 0.0);
  EXPECT_EQ(r[2], 0.0);
  // beta below 1e-9: nothing.
  Stran5(0.002, 1e-4, 0.001, 1e-10, 0.001, 0, 0.5, 0.4, 1, r, kUnit, ierr);
  EXPECT_EQ(r, (StrainRecord{0, 0, 0}));
  EXPECT_EQ(ierr, 0);
  Stran5(0.002, 1e-4, 0.001, 0.01, 0.001, 0, 0.5, 0.4, 3, r, kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(messages(), "*** ERROR IN Stran5            ***\n");
}

TEST_F(StrainMethods, SimplifiedMethod) {
  const double ey = kFyPa / kEPa;
  // MSCFAC: v = (x / ey - 1) r g, v / (1 + v) bounded to 0.1 .. 0.8.
  const double v = (0.15 / ey - 1) * 0.8 * 0.005;
  EXPECT_DOUBLE_EQ(MSCFAC(0.15, ey, 0.8, 0.005), v / (1 + v));
  EXPECT_EQ(MSCFAC(0.15, ey, 0.8, 1.0), 0.8);
  EXPECT_EQ(MSCFAC(0.15, ey, 1e-4, 0.005), 0.1);
  EXPECT_EQ(MSCFAC(0.15, ey, 0.0, 0.005), 0.0);
  EXPECT_EQ(MSCFAC(0.15, 0.0, 0.8, 0.005), 0.0);
  // MSCPLN and MSCRES with c = (0.2 + 0.4) / 2.
  StrainRecord p;
  MSCPLN(0.2, 0.4, 0.001, 0.002, 0.003, p);
  EXPECT_DOUBLE_EQ(p[0], 0.002 / 0.3);
  EXPECT_DOUBLE_EQ(p[1], -0.006 / 0.4);
  EXPECT_DOUBLE_EQ(p[2], 0.004 / 0.2);
  MSCPLN(0.0, 0.0, 0.001, 0.002, 0.003, p);
  EXPECT_EQ(p, (StrainRecord{0, 0, 0}));
  EXPECT_DOUBLE_EQ(MSCRES(0.2, 0.4, 0.5, 0.25, 0.001, 0.002, 0.003),
                   0.002 / 0.3 + std::sqrt(std::pow(0.006 / 0.4 * 0.5, 2) + std::pow(0.004 / 0.2 * 0.25, 2)));
  EXPECT_EQ(MSCRES(-0.1, 0.0, 0.5, 0.25, 0.001, 0.002, 0.003), 0.0);

  // MSC_1026 with hy = hz = 0.2 (d = 0.2, 20 d = 4): Lr = 2 d |Lb| for Lb < 0, else 0.25 max(20 d, Lb).
  const EndValues def = {1e-3, 0, 0, 0, 0.02, -0.01, 2e-3, 0, 0, 0, 0.004, 0.003};
  struct Row {
    const char* name;
    double factor, Lb, lr;
  } rows[] = {
      {"negative Lb", 0.0, -3.0, 1.2},  // factor 0: g = 0.005
      {"Lb below 20 d", 0.0, 2.0, 1.0},
      {"Lb above 20 d", 0.02, 8.0, 2.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double g = std::max(0.005, r.factor);
    auto fac = [&](double ratio) {
      const double w = (0.15 / ey - 1) * ratio * g;
      return std::clamp(w / (1 + w), 0.1, 0.8);
    };
    const double ly = std::max(0.1, fac(0.7) * r.lr), lz = std::max(0.1, fac(0.6) * r.lr), c = (ly + lz) / 2;
    StrainResult res;
    int32_t ierr = 0;
    MSC_1026(def, kEPa, kFyPa, r.factor, 0.15, 0.7, 0.6, r.Lb, 0.2, 0.2, res, 1, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    // End 1 takes (-u1, -thy1, -thz1), end 2 (u2, thy2, thz2).
    EXPECT_DOUBLE_EQ(res[0], 2 * -1e-3 / c);
    EXPECT_DOUBLE_EQ(res[1], -2 * 0.01 / lz);
    EXPECT_DOUBLE_EQ(res[2], 2 * -0.02 / ly);
    EXPECT_DOUBLE_EQ(res[3], 2 * 2e-3 / c);
    EXPECT_DOUBLE_EQ(res[4], -2 * 0.003 / lz);
    EXPECT_DOUBLE_EQ(res[5], 2 * 0.004 / ly);
    MSC_1026(def, kEPa, kFyPa, r.factor, 0.15, 0.7, 0.6, r.Lb, 0.2, 0.2, res, 0, kUnit, ierr);
    EXPECT_DOUBLE_EQ(res[3], 2 * 2e-3 / c + std::hypot(2 * 0.003 / lz * 0.2, 2 * 0.004 / ly * 0.2));
    EXPECT_EQ(res[4], 0.0);
  }
  // MSC_1028: half dimensions of an I (B / 2, H / 2) and of other types; a refused row.
  double ry = 0, rz = 0, hy = 0, hz = 0;
  int32_t ierr = 0;
  MSC_1028(2, kIRow, ry, rz, hy, hz, kUnit, ierr);
  EXPECT_EQ(hy, 0.1);
  EXPECT_EQ(hz, 0.25);
  EXPECT_GT(ry, 0);
  EXPECT_GT(rz, 0);
  MSC_1028(5, kIRow, ry, rz, hy, hz, kUnit, ierr);
  EXPECT_EQ(ry + rz + hy + hz, 0.0);
  EXPECT_EQ(ierr, 0);
  StrainResult res;
  MSC_1026(def, kEPa, kFyPa, 0, 0.15, 0.7, 0.6, 2, 0.2, 0.2, res, 2, kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  ierr = 0;
  MSC_1028(1, std::vector<double>{1.0, 1.0, 0.0}, ry, rz, hy, hz, kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string m = messages();
  EXPECT_EQ(m.substr(0, 37), "*** ERROR IN MSC_1026            ***\n");
  EXPECT_EQ(m.substr(m.size() - 37), "*** ERROR IN MSC_1028            ***\n");
}

TEST_F(StrainMethods, DentReductionAndSegments) {
  // c(x) = (1 - min(1, x))^3 with x = depth / R, R = D / 2 = 0.4.
  const EndValues ones = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  auto dent = [](double w1, double w2, double w3, double f1, double f2) {
    std::vector<double> t(24, 0.0);
    t[0] = w1, t[1] = w2, t[2] = w3, t[22] = f1, t[23] = f2;
    return t;
  };
  struct Row {
    const char* name;
    std::vector<double> tdent;
    int32_t absFail, end;
    EndValues want;
  } rows[] = {
      // Half the radius at end 1: 0.125; beyond the radius: 0; x = 0.25: 0.421875.
      {"depths", dent(0.2, 0.5, 0, 0, 0), 0, 1, {1, 1, 1, 0.125, 0.125, 0.125, 1, 1, 1, 0, 0, 0}},
      {"quarter radius", dent(0.1, 0, 0, 0, 0), 0, 1, {1, 1, 1, 0.421875, 0.421875, 0.421875, 1, 1, 1, 1, 1, 1}},
      // A flagged end 1: its six deformations halved, then the rotations reduced.
      {"flag at end 1", dent(0.2, 0, 0, 1, 0), 0, 1, {0.5, 0.5, 0.5, 0.0625, 0.0625, 0.0625, 1, 1, 1, 1, 1, 1}},
      {"flag at end 2", dent(0, 0, 0, 0, 1), 0, 1, {1, 1, 1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
      // Flags that add up above 0 while neither is 1: no dented end.
      {"flag 2", dent(0, 0, 0, 2, 0), 0, 1, ones},
      // A failed element: segment 1 end 1 and the middle, segment 2 the middle and end 2; an end
      // flag counts only for its own segment.
      {"failed, segment 1", dent(0.2, 0.5, 0.1, 0, 1), 4, 1, {1, 1, 1, 0.125, 0.125, 0.125, 1, 1, 1, 0.421875, 0.421875, 0.421875}},
      {"failed, segment 2", dent(0.2, 0.5, 0.1, 0, 1), 4, 2, {1, 1, 1, 0.421875, 0.421875, 0.421875, 0.5, 0.5, 0.5, 0, 0, 0}},
      // A record shorter than the flag words: no flag.
      {"short record", {0.2}, 0, 1, {1, 1, 1, 0.125, 0.125, 0.125, 1, 1, 1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EndValues d = ones;
    int32_t ierr = 0;
    DENTRD(r.tdent, 0.8, r.absFail, r.end, d, kUnit, ierr);
    EXPECT_EQ(d, r.want);
  }
  // STRDEF: an intact element takes the end values as they are; a failed one is two halves.
  const EndValues f = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, u = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12};
  const std::array<double, 6> mf = {21, 22, 23, 24, 25, 26}, mp = {2, 4, 6, 8, 10, 12};
  EndValues sf, sd;
  STRDEF(f, u, mf, mp, -3, 1, sf, sd);
  EXPECT_EQ(sf, f);
  EXPECT_EQ(sd, u);
  STRDEF(f, u, mf, mp, -4, 1, sf, sd);
  EXPECT_EQ(sf, (EndValues{1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(sd, (EndValues{-1, -2, -3, -4, -5, -6, 1, 2, 3, 4, 5, 6}));
  STRDEF(f, u, mf, mp, 5, 2, sf, sd);
  EXPECT_EQ(sf, (EndValues{-21, -22, -23, -24, -25, -26, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(sd, (EndValues{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}));
}

}  // namespace
}  // namespace animexp
