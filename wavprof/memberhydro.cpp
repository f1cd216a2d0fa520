/*
 * Works out how far a member section is submerged and the water forces on it. SubmHalf and SubmRel
 * share an inclination factor that drops to 0 for steep members. LOA_1003 turns the member's
 * motion into member axes, forms drag and inertia there and turns the force back, while LOA_1008
 * takes the flow angle from LOA_2011 to look up direction coefficients. SurfCorr then lowers a
 * vertical force near the surface.
 */
#include "wavprof/memberhydro.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "dms/kernels.h"
#include "dms/luntab.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "seaenv/dirload.h"

namespace wavprof {

namespace {

constexpr double kThirtyDegrees = 0.5235987833333333;  // beyond this inclination the factor is 0
constexpr double kQuarterPi = 0.785398175;            // area of a circle per D^2
// Slightly under pi, so an atan2 result of pi converts to 180.00015 degrees, which LOA_2011 folds
// to -179.99985.
constexpr double kPi = 3.14159;                       // pi of the angle conversion

// The routine's error line as a 256-character text through the message store.
void store(int32_t lun, const char* line) {
  std::string text(line);
  text.resize(256, ' ');
  dms::MSGSTO(lun, -1, text);
}

// cos(alpha) of the member's inclination alpha = asin |T(1,3)|, 0 from 30 degrees on.
double inclination(std::span<const double> T) {
  double s = std::abs(T[6]);
  // Rounding can push the matrix word past 1, where asin gives NaN. The cap changes no result, as
  // 0.9999 already lies far beyond 30 degrees.
  if (s > 0.9999) s = 0.9999;
  double alpha = std::asin(s);
  return alpha < kThirtyDegrees ? std::cos(alpha) : 0.0;
}

}  // namespace

double SubmHalf(double zeta, double D, std::span<const double> T) { return 0.5 * D * inclination(T) - zeta; }

double SubmRel(double zeta, double D, std::span<const double> T) {
  double b = 0.5 * D * inclination(T);
  // Heights of the section's two edges above the surface: zeta = 0.5 and b = 1 give 1.5 and -0.5,
  // so 0.5 / 2 = 0.25 is submerged. With b = 0 a finite zeta ends in one of the first two
  // branches, so a - c = 0 never divides.
  double a = zeta + b, c = zeta - b;
  double r;
  if (c >= 0) {
    r = 0;
  } else if (a <= 0) {
    r = 1;
  } else {
    r = -c / (a - c);
  }
  if (r < 0) {
    // A guard: the edge tests above leave no negative ratio for finite inputs.
    dms::wrfmt(6, "(A,3F12.3)", "a,b,relsub:", a, c, r);
    dms::unitCloseAll();
    std::exit(1);
  }
  return r;
}

void LOA_1003([[maybe_unused]] double t, std::span<const double> kin, std::span<const double> mvel,
              std::span<const double> macc, double D, double Cd, double Cm, double rho, std::span<const double> T,
              std::span<double> force, int32_t lun, int32_t& ierr) {
  std::array<double, 3> vm{mvel[0], mvel[1], mvel[2]}, am{macc[0], macc[1], macc[2]}, w{};
  int32_t e = 0;
  dms::VECTRA(T, vm, w, 3, 3, 1, 1, 0, e);
  dms::VECTRA(T, am, w, 3, 3, 1, 1, 0, e);
  if (e != 0) {
    ierr = -1;
    return store(lun, "*** ERROR IN LOA_1003 ***");
  }
  double r2 = kin[1] - vm[1], r3 = kin[2] - vm[2];
  double r = std::sqrt(r2 * r2 + r3 * r3);
  // Each component uses the full cross-flow speed and keeps its own sign: r2 = 3 and r3 = -4 give
  // r = 5 and products 15 and -20.
  double fd2 = 0.5 * rho * D * Cd * r * r2, fd3 = 0.5 * rho * D * Cd * r * r3;
  double A = rho * kQuarterPi * (D * D);
  double fi2 = A * (Cm * kin[4] - (Cm - 1) * am[1]), fi3 = A * (Cm * kin[5] - (Cm - 1) * am[2]);
  std::array<double, 3> f{0.0, fd2 + fi2, fd3 + fi3};
  dms::VECTRA(T, f, w, 3, 3, 1, 2, 0, e);
  if (e != 0) {
    ierr = -1;
    return store(lun, "*** ERROR IN LOA_1003 ***");
  }
  for (int i = 0; i < 3; ++i) force[i] = f[i];
}

void LOA_2011(std::span<const double> v, std::span<const double> T, std::span<double, 3> vm, double& angle,
              int32_t lun, int32_t& ierr) {
  std::array<double, 3> w{};
  for (int i = 0; i < 3; ++i) vm[i] = v[i];
  int32_t e = 0;
  dms::VECTRA(T, vm, w, 3, 3, 1, 1, 0, e);
  if (e != 0) {
    ierr = -1;
    return store(lun, "*** ERROR IN LOA_2011 ***");
  }
  // Zero degrees is flow along minus local axis 2; the component along the member is ignored.
  angle = std::atan2(vm[2], -vm[1]) * 180 / kPi;
  if (angle < -180) angle = angle + 360;
  if (angle > 180) angle = angle - 360;
}

void LOA_1008(std::span<const double> water, std::span<const double> mvel, std::span<const double> T,
              dms::ConstWorkSpace coef, std::span<double, 4> values, std::span<double, 4> slopes, int32_t lun,
              int32_t& ierr) {
  std::array<double, 3> rel{water[0] - mvel[0], water[1] - mvel[1], water[2] - mvel[2]}, vm{};
  double angle = 0;
  int32_t e = 0;
  LOA_2011(rel, T, vm, angle, lun, e);
  // The coefficient tables run over 0..180 degrees: the two sides of the flow are alike.
  if (e == 0) seaenv::LOA_2013(std::abs(angle), coef, values, slopes, lun, e);
  if (e != 0) {
    ierr = -1;
    store(lun, "*** ERROR IN LOA_1008 ***");
  }
}

void SurfCorr(double h, std::span<const double> curvec, std::span<const double> mvel, double D, double rho,
              [[maybe_unused]] std::span<const double> T, std::span<double> force, double Cd,
              [[maybe_unused]] int32_t lun, [[maybe_unused]] int32_t& ierr) {
  // Written as a negation, the test also returns for a NaN h.
  if (!(h < 2 * D)) return;
  double u1 = curvec[0] - mvel[0], u2 = curvec[1] - mvel[1];
  double U = std::sqrt(u1 * u1 + u2 * u2);
  double F = D * kQuarterPi * rho * (U * U) * Cd;
  double w;
  // The weight rises from 0 at h = 0 to 1 at D / 2, stays 1 up to D and falls to 0 at 2 D. For D =
  // 2, h = 0.5 and h = 3 both give 0.5.
  if (h < 0.5 * D) {
    w = h / (0.5 * D);
  } else if (h <= D) {
    w = 1;
  } else {
    w = 1 - (h - D) / D;
  }
  force[2] = force[2] - F * w;
}

}  // namespace wavprof
