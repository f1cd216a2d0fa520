/*
 * Gives the water velocity and acceleration of Stokes fifth-order records and feeds them to the
 * shared member kernel. LOAD02 passes detail::listKernel a callback that runs LOA02A on a record.
 * LOA02A checks the record, moves the point into wave coordinates, evaluates STOKE5 in single
 * precision and hands the result with the ramp factor to placeRecord. No state is kept here
 * between calls.
 */
#include "wavprof/stokes5.h"

#include <array>
#include <cmath>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/stokes.h"
#include "wavprof/kernel.h"

namespace wavprof {

namespace {
using seaenv::kDegree;
constexpr double kRampLimit = 0.99f;  // below this ramp a crest point is tried lower
constexpr int32_t kKinematics = 5;    // STOKE5 mode: velocities and accelerations

double single(double x) { return static_cast<double>(static_cast<float>(x)); }

// STOKE5 in 4-byte reals at (xi, zr); flag 1 in the water.
void stokes(double xi, double zr, double t, int32_t option, std::span<const double, seaenv::kStokesCoefficients> c,
            double& u, double& w, double& du, double& dw, int32_t& flag) {
  // Inputs and results are both rounded to 4-byte values; subm and eta are required by the call
  // but dropped.
  double x = single(xi), z = single(zr), subm = 0, eta = 0;
  seaenv::STOKE5(x, z, single(t), u, w, du, dw, subm, eta, flag, option, c, kKinematics);
  u = single(u);
  w = single(w);
  du = single(du);
  dw = single(dw);
}
}  // namespace

void LOA02A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, [[maybe_unused]] double eta,
            [[maybe_unused]] double g, int32_t lun, int32_t& ierr) {
  const int32_t type = detail::typeOf(rec);
  const int64_t w0 = seaenv::WAVTHO(rec);
  if (type != seaenv::wave::kStokes || !seaenv::waveHeadFits(rec) ||
      !seaenv::holds(rec, w0 + seaenv::stokes::kOption, 1 + seaenv::kStokesCoefficients)) {
    seaenv::failType(lun, "LOA02A", type, ierr);
    return;
  }
  using namespace seaenv::wave;
  const double H = rec.RWA(kAmplitude), period = rec.RWA(kPeriod), theta = rec.RWA(kDirection) * kDegree;
  // Distance along the wave direction: theta = 90 degrees and Q = (3, 4) give about 4.
  const double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  // Height above the bed: z = -5, still water at 0 and depth 30 give 25.
  const double zr = Q[2] - rec.RWA(kStillWater) + rec.RWA(kDepth);
  const double r = seaenv::WAVRMP(t, period, xi, seaenv::wordsFrom(rec, kRampCount));
  const double optionWord = rec.RWA(w0 + seaenv::stokes::kOption);
  // Casting a NaN or a value outside the int32_t range is undefined, so such a word becomes option
  // 0; others lose their fraction.
  const int32_t option = std::isfinite(optionWord) && std::abs(optionWord) < 2147483647.0
                             ? static_cast<int32_t>(optionWord)
                             : 0;
  std::array<double, seaenv::kStokesCoefficients> c{};
  for (int i = 0; i < seaenv::kStokesCoefficients; ++i)
    c[static_cast<std::size_t>(i)] = single(rec.RWA(w0 + seaenv::stokes::kCoefficients + i));
  double uh = 0, wv = 0, ah = 0, av = 0;
  int32_t flag = 0;
  stokes(xi, zr, t, option, c, uh, wv, ah, av, flag);
  // A ramped wave has a lower crest, so a dry point gets a second try: r = 0.8 and H = 10 test it
  // 2 m lower. The second call replaces the first results and flag.
  if (flag != 1 && r < kRampLimit) stokes(xi, zr - (1 - r) * H, t, option, c, uh, wv, ah, av, flag);
  // A dry point is a valid result: zeros are returned and ierr stays as it was.
  if (flag != 1) {
    dms::MATSET(vel, 3, 1, 0.0);
    dms::MATSET(acc, 3, 1, 0.0);
    return;
  }
  // The vertical velocity and acceleration change sign here, which LOA04A does not do for its own.
  detail::placeRecord("LOA02A", theta, uh, -wv, ah, -av, r, T, vel, acc, lun, ierr);
}

void LOAD02(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr) {
  auto kin = [&](dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v, std::span<double, 3> a,
                 double eta, double g, int32_t& e) {
    // The callback returns true even after a failure, so an error reaches the caller through e
    // alone.
    LOA02A(t, rec, Q, T, v, a, eta, g, lun, e);
    return true;
  };
  detail::listKernel("LOAD02", false, kin, t, walopr, list, count, point, mvel, macc,
                     memrec, T, curvec, force, lun, ierr);
}

}  // namespace wavprof
