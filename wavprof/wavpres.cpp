/*
 * Computes water pressure at a point as a still-water term plus a wave-induced term. WavPres first
 * moves the point against the current, gets the surface elevation from SEALEV and gives 0 for a
 * dry point; otherwise it picks the wave term by record type. The helpers repeat the shift and the
 * SEALEV call, so their choice of current words must match that in WavPres. Their own elevation
 * error words stay local: WavPres alone lowers ierr.
 */
#include "wavprof/wavpres.h"

#include <array>
#include <cmath>

#include "dms/failure.h"
#include "seaenv/elevation.h"
#include "seaenv/irregular.h"
#include "seaenv/records.h"
#include "wavprof/kernel.h"
#include "wavprof/memberwords.h"

namespace wavprof {

namespace {
using seaenv::kDegree, seaenv::kLinearTwoPi, seaenv::kShallowWater, seaenv::kDeepWater;

constexpr double kG = 9.81;                       // gravity of the pressure formulas (m/s2)
constexpr double kLgFactor = 1.5613099686665304;  // 9.81 / 2 pi: deep-water length per T^2

// Subtracts the current's drift over t: at t = 2.5 with current (0.5, 0.2, 0), point (10, 5, -3)
// becomes (8.75, 4.5, -3). Gravity rides along as the fourth word.
std::array<double, 4> shifted(double t, std::span<const double> p, double cx, double cy, double cz) {
  return {p[0] - t * cx, p[1] - t * cy, p[2] - t * cz, kG};
}

}  // namespace

double WavPres(double t, dms::WorkSpace rec, std::span<const double> point, std::span<const double> memrec,
               std::span<const double> curvec, int32_t lun, int32_t& ierr) {
  double p = 0;
  int32_t type = detail::typeOf(rec);
  // The dynamic parts of these types divide by the period: it must be a finite number above 0.
  using namespace seaenv::wave;
  const bool periodic = type == kLinear || type == kStokes || type == kTabulated || type == kStored;
  if (periodic && !(std::isfinite(rec.RWA(kPeriod)) && rec.RWA(kPeriod) > 0)) {
    dms::failRoutine(lun, "WavPres", ierr);
    return 0;
  }
  double z = point[2];
  std::array<double, 4> Q = type == kIrregular ? shifted(t, point, curvec[3], curvec[4], curvec[5])
                                      : shifted(t, point, curvec[0], curvec[1], curvec[2]);
  int32_t e = 0;
  double eta = seaenv::SEALEV(t, rec, Q, lun, e);
  double swl = rec.RWA(kStillWater);
  // The negated test also sends a NaN elevation to 0. A point between still water and a crest
  // passes, and its hydrostatic term is then negative.
  if (!(swl + eta > z)) return 0;
  double rho = detail::at(memrec, mem::kDensity);
  double ps = (swl - z) * rho * kG;
  double pd;
  switch (type) {
    case kLinear:
    case kStokes:
    case kTabulated:
      pd = WavPres01b(t, rec, point, rho, curvec, lun, ierr);
      break;
    case kStored:
      pd = WavPres07(t, rec, point, rho, curvec, lun, ierr);
      break;
    case kIrregular:
      pd = WavPres08(t, rec, point, rho, curvec, lun, ierr);
      break;
    case kGridded:
      pd = 0;
      break;
    default:
      // An unlisted type gives 0 at any depth, without the hydrostatic term and without touching
      // ierr.
      return 0;
  }
  if (e == 0) {
    p = ps + pd;
  } else {
    dms::failRoutine(lun, "WavPres", ierr);
  }
  if (p < 0) p = 0;
  return p;
}

double WavPres01b(double t, dms::WorkSpace rec, std::span<const double> point, double rho,
                  std::span<const double> curvec, int32_t lun, [[maybe_unused]] int32_t& ierr) {
  std::array<double, 4> Q = shifted(t, point, curvec[0], curvec[1], curvec[2]);
  int32_t e = 0;
  double eta = seaenv::SEALEV(t, rec, Q, lun, e);
  using namespace seaenv::wave;
  double a = rec.RWA(kAmplitude), T = rec.RWA(kPeriod), theta = rec.RWA(kDirection) * kDegree,
         phase = rec.RWA(kPhase), swl = rec.RWA(kStillWater), d = rec.RWA(kDepth);
  double s = swl + eta;
  double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  // Depth is measured from the instantaneous surface, so F tends to 1 there in each depth band.
  double zeta = point[2] - s;
  if (zeta >= 0) return 0;
  double A = a * seaenv::WAVRMP(t, T, xi, seaenv::wordsFrom(rec, kRampCount));
  double omega = kLinearTwoPi / T;
  double ratio = d / (T * kG * T / kLinearTwoPi);
  double lg = kLgFactor * (T * T);
  double k, F;
  if (ratio < kShallowWater) {
    k = kLinearTwoPi / (std::sqrt(kG * d) * T);
    F = 1;
  } else if (ratio <= kDeepWater) {
    // Three fixed tanh passes approximate the finite-depth wavelength. For d = 50 and T = 10, lg
    // is 156.13 and the factors are 0.965, 0.970 and 0.969, giving a length of about 151.3 m.
    double t1 = std::tanh(kLinearTwoPi * ratio);
    double t2 = std::tanh(kLinearTwoPi * d / (t1 * lg));
    double t3 = std::tanh(kLinearTwoPi * d / (t2 * lg));
    k = kLinearTwoPi / (t3 * lg);
    F = std::cosh(k * (zeta + d)) / std::cosh(k * d);
  } else {
    k = kLinearTwoPi / lg;
    F = std::exp(k * zeta);
  }
  return rho * kG * A * std::sin(omega * t - phase - k * xi) * F;
}

double WavPres07(double t, dms::WorkSpace rec, std::span<const double> point, double rho,
                 std::span<const double> curvec, int32_t lun, [[maybe_unused]] int32_t& ierr) {
  std::array<double, 4> Q = shifted(t, point, curvec[0], curvec[1], curvec[2]);
  int32_t e = 0;
  double s = rec.RWA(seaenv::wave::kStillWater) + seaenv::SEALEV(t, rec, Q, lun, e);
  double z = point[2];
  double zeta = z - s;
  if (zeta >= 0) return 0;
  double T = rec.RWA(seaenv::wave::kPeriod);
  double k = kLinearTwoPi / (kG * (T * T) / kLinearTwoPi);
  // With still water at 0, s = 0.75, z = 0.3 and T = 10, this is about 4439.3 Pa; the hydrostatic
  // -3013.6 brings the total to 1425.7.
  return rho * kG * (s - z) * std::exp(k * zeta);
}

double WavPres08(double t, dms::WorkSpace rec, std::span<const double> point, double rho,
                 std::span<const double> curvec, int32_t lun, [[maybe_unused]] int32_t& ierr) {
  std::array<double, 4> Q = shifted(t, point, curvec[3], curvec[4], curvec[5]);
  using namespace seaenv::irregular;
  using seaenv::wave::kDepth, seaenv::wave::kPeriod, seaenv::wave::kStillWater;
  double theta = rec.RWA(seaenv::wave::kDirection) * kDegree;
  double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  int32_t e = 0;
  double eta = seaenv::SEALEV(t, rec, Q, lun, e);
  double ramp = seaenv::WAVRMP(t, rec.RWA(kPeriod), xi, seaenv::wordsFrom(rec, seaenv::wave::kRampCount));
  int64_t o = seaenv::WAVTHO(rec);
  int32_t n = seaenv::roundedWord(rec, o + kComponents);
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    int64_t w = o + kFirstComponent + kComponentWords * i;
    if (!seaenv::holds(rec, w, kComponentWords)) break;  // components beyond the record are not there
    // kAmplitude and kPhase here come from seaenv::irregular and are offsets inside one component,
    // unlike the record words of the same names in WavPres01b.
    sum = sum + WavPres08a(t, Q, rec.RWA(kStillWater), rec.RWA(kDepth), rec.RWA(w + kAmplitude),
                           rec.RWA(w + kFrequency), rec.RWA(w + kHeading), rec.RWA(w + kPhase), eta, rho, lun, e);
  }
  return ramp * sum;
}

double WavPres08a(double t, std::span<const double> Q, double swl, double d, double a, double omega, double theta,
                  double phi, double eta, double rho, [[maybe_unused]] int32_t lun, [[maybe_unused]] int32_t& ierr) {
  // Here e is this component's own elevation, not an error word; sr is the surface without it.
  double e = seaenv::SeaL08a(t, Q, a, omega, theta, phi, d);
  double s = swl + eta, sr = s - e;
  double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  double zeta = Q[2] - s;
  if (zeta < 0) {
    // The deep-water wave number holds whatever d is. Short waves fade fast: omega = 10 gives k of
    // about 10.2, leaving 36% at 0.1 m down.
    double k = omega * omega / kG;
    return rho * kG * a * std::sin(omega * t - phi - k * xi) * std::exp(k * zeta);
  }
  // The point is dry only because this component lowers the surface, so the lost head counts as
  // negative: s = 0, e = -0.5 and Q[2] = 0.2 give -0.3 rho g.
  if (Q[2] < sr) return rho * kG * (Q[2] - sr);
  return 0;
}

}  // namespace wavprof
