/*
 * Computes wave kinematics from a tabulated harmonic series. LOAD04 gives detail::listKernel a
 * callback to LOA04A, which finds the point's place in the wave and calls Loa04Tab on the block
 * inside the record. Loa04Tab checks the block, picks a phase sample and lets LOA04C sum the
 * series. The series works in feet and its results are turned into metres before placeRecord
 * receives them.
 */
#include "wavprof/tabulated.h"

#include <array>
#include <cmath>

#include "dms/failure.h"
#include "dms/rounding.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/stokes.h"
#include "wavprof/kernel.h"

namespace wavprof {

namespace {
using seaenv::kDegree, seaenv::kFoot;
constexpr double kTwoPi = 6.2831854820251465;  // 2 pi in single precision

using seaenv::tabulated::kRow;  // samples a row of the phase tables

int64_t word(dms::ConstWorkSpace b, int64_t k) { return seaenv::roundedWord(b, k); }
}  // namespace

void LOA04C(dms::ConstWorkSpace b, dms::ConstWorkSpace cosTab, dms::ConstWorkSpace sinTab, int32_t nPlus1, int32_t i,
            double T, double u1, double u0, double zf, std::span<double, 2> vel2, std::span<double, 2> acc2) {
  // Word 1 is the wavelength and the harmonic coefficients follow it; L = 100 and T = 10 give a
  // wave speed c of 10.
  const double L = b.RWA(1);
  const double kappa = kTwoPi / L, c = L / T;
  double su = 0, sw = 0, sdu = 0, sdw = 0;
  for (int32_t j = 1; j <= nPlus1 - 1; ++j) {
    const double kj = j * kappa;
    // Row j starts after j full rows of kRow samples, so j = 2 and i = 5 read word 2 kRow + 5; row
    // 0 is passed over.
    const double cj = cosTab.RWA(kRow * j + i), sj = sinTab.RWA(kRow * j + i), xj = b.RWA(1 + j);
    const double ch = std::cosh(kj * zf), sh = std::sinh(kj * zf);
    su = su + kj * xj * cj * ch;
    sw = sw + kj * xj * sj * sh;
    sdu = sdu + kj * kj * xj * sj * ch;
    sdw = sdw + kj * kj * xj * cj * sh;
  }
  // With no harmonics only the current u0 + u1 zf remains. At the bed, zf = 0, each sinh is 0, so
  // the vertical velocity and acceleration vanish.
  const double u = u0 + u1 * zf - su;
  vel2[0] = u;
  vel2[1] = sw;
  // u - c is the horizontal velocity seen when travelling with the wave, where the pattern stands
  // still; the accelerations are therefore products of velocities and slopes, with no time
  // derivative.
  acc2[0] = -(sdu * (u - c) + sw * sdw);
  acc2[1] = sw * sdu - sdw * (u - c);
}

bool Loa04Tab(double t, double T, double phase, dms::ConstWorkSpace block, double xi, double zr,
              std::span<double, 2> vel2, std::span<double, 2> acc2) {
  using seaenv::holds;
  using namespace seaenv::tabulated;
  // The positions p1 to p4, then the parameters at p1.
  if (!holds(block, kParameters, kSines - kParameters + 1)) return false;
  // These positions count from the start of the block, not of the record. Each part is checked
  // before it is read, and a false result leaves vel2 and acc2 unchanged.
  const int64_t p1 = word(block, kParameters), p2 = word(block, kCoefficients), p3 = word(block, kCosines),
                p4 = word(block, kSines);
  if (!holds(block, p1, kParameterWords)) return false;
  const int64_t n = word(block, p1 + kHarmonics), m = word(block, p1 + kSamples);
  // Every word the series reads: the coefficients and samples 1..M of rows 1..N of both tables.
  if (n < 0 || m < 1 || !holds(block, p2, n + 1) || !holds(block, p3, kRow * n + m) ||
      !holds(block, p4, kRow * n + m))
    return false;
  const double u0 = block.RWA(p1 + kUniformVelocity), u1 = block.RWA(p1 + kVelocitySlope),
               kp = block.RWA(p1 + kWaveNumber);
  int32_t i = 1, s = 1;
  seaenv::TABPHS(t, T, phase, kp, xi, static_cast<int32_t>(m), i, s);
  // Heights go in as feet: 30.48 m becomes 100.
  const double zf = zr / kFoot;
  std::array<double, 2> v{}, a{};
  LOA04C(seaenv::wordsFrom(block, p2), seaenv::wordsFrom(block, p3),
         seaenv::wordsFrom(block, p4), static_cast<int32_t>(n + 1), i, T, u1, u0, zf, v, a);
  vel2[0] = kFoot * v[0];
  // s multiplies the vertical velocity and horizontal acceleration only. Their terms are odd in
  // the sine samples and change sign when the phase is mirrored, while the other two are even and
  // keep theirs.
  vel2[1] = kFoot * s * v[1];
  acc2[0] = kFoot * s * a[0];
  acc2[1] = kFoot * a[1];
  return true;
}

void LOA04A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, [[maybe_unused]] double eta,
            [[maybe_unused]] double g, int32_t lun, int32_t& ierr) {
  const int32_t type = detail::typeOf(rec);
  if (type != seaenv::wave::kTabulated || !seaenv::waveHeadFits(rec)) {
    seaenv::failType(lun, "LOA04A", type, ierr);
    return;
  }
  using namespace seaenv::wave;
  const double period = rec.RWA(kPeriod), theta = rec.RWA(kDirection) * kDegree;
  const double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  const double zr = Q[2] - rec.RWA(kStillWater) + rec.RWA(kDepth);
  const double r = seaenv::WAVRMP(t, period, xi, seaenv::wordsFrom(rec, kRampCount));
  std::array<double, 2> v{}, a{};
  // The block begins one word after WAVTHO, and its stored positions are relative to that word.
  if (!Loa04Tab(t, period, rec.RWA(kPhase), seaenv::wordsFrom(rec, seaenv::WAVTHO(rec) + 1), xi, zr, v, a)) {
    // A block whose parts run beyond the record.
    dms::failRoutine(lun, "LOA04A", ierr);
    return;
  }
  detail::placeRecord("LOA04A", theta, v[0], v[1], a[0], a[1], r, T, vel, acc, lun, ierr);
}

void LOAD04(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr) {
  auto kin = [&](dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v, std::span<double, 3> a,
                 double eta, double g, int32_t& e) {
    // Time and the axes T are captured, since the kernel passes only what changes from record to
    // record; a failure is reported through e, not the return value.
    LOA04A(t, rec, Q, T, v, a, eta, g, lun, e);
    return true;
  };
  detail::listKernel("LOAD04", false, kin, t, walopr, list, count, point, mvel, macc,
                     memrec, T, curvec, force, lun, ierr);
}

}  // namespace wavprof
