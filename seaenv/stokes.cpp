/*
 * Evaluates two regular waves whose theory data sit in the wave record. Both record entry points
 * check type and word bounds first, project the position onto the wave direction, compute an
 * unramped elevation and multiply it by the ramp factor from WAVRMP. SEAL02 sums five harmonics
 * through STOKE5, while SEAL04 looks up one sample whose index TABPHS derives from the phase. Each
 * stores its result in seaState(), so a later failed call returns the last good elevation. Theory
 * lengths are in feet, apart from L and D in metres; results are in metres.
 */
#include "seaenv/stokes.h"

#include <cmath>

#include "dms/failure.h"
#include "dms/rounding.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/state.h"

namespace seaenv {

namespace {

constexpr double kReach = 1.18f;                   // depth factor of the wave's reach
constexpr double kPhaseTwoPi = 6.283185005187988;  // 2 pi of the profile phase
constexpr double kFoldTwoPi = 6.283185958862305;   // 2 pi of the folding
constexpr double kFoldPi = 3.1415929794311523;     // pi of the folding
// Phases beyond this many turns are first reduced by fmod: repeated subtraction would not end
// (or take too long) for huge or infinite phases.
constexpr double kFoldCap = kFoldTwoPi * 1048576.0;

// The two lines of a wrong type (or a record whose words do not fit), one step down.
double fail(const char* routine, int32_t type, double last, int32_t lun, int32_t& ierr) {
  failType(lun, routine, type, ierr);
  return last;
}

double alongWave(dms::ConstWorkSpace rec, std::span<const double> pos) {
  // The direction word is in degrees. At 30 degrees, x = 12.5 and y = -7 give 10.825 - 3.5 = 7.325
  // m along the wave.
  double theta = rec.RWA(wave::kDirection) * kDegree;
  return pos[0] * std::cos(theta) + pos[1] * std::sin(theta);
}

}  // namespace

namespace detail {
bool profileFits(dms::ConstWorkSpace theory) {
  using namespace tabulated;
  // The order matters: the offset words must be present before p1 and p2 are read, and the count
  // word before n is.
  if (!holds(theory, 1, kPositions)) return false;
  int64_t p1 = roundedWord(theory, kParameters), p2 = roundedWord(theory, kElevations);
  if (!holds(theory, p1 + kSamples, 1) || !holds(theory, p1 + kWaveNumber, 1)) return false;
  int64_t n = roundedWord(theory, p1 + kSamples);
  return n >= 1 && holds(theory, p2, n);
}
}  // namespace detail

double SEAL02(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 4, "position record needs x, y, z and g");
  double& last = seaState().seal02Last;
  int32_t type = recordType(rec);
  int64_t o = WAVTHO(rec);
  // The option and the 24 coefficients are contiguous, so one check of 25 words covers every
  // theory read below.
  if (type != wave::kStokes || !waveHeadFits(rec) || !holds(rec, o + stokes::kOption, 1 + kStokesCoefficients))
    return fail("SEAL02", type, last, lun, ierr);
  double xp = alongWave(rec, pos);
  double c[kStokesCoefficients];
  for (int i = 0; i < kStokesCoefficients; ++i) c[i] = rec.RWA(o + stokes::kCoefficients + i);
  // STOKE5 writes its position back through the foot conversion: it gets copies, so the record
  // (word 7 serves as the height) is never changed.
  double x5 = xp, z5 = rec.RWA(wave::kDepth);
  double u, w, dudt, dwdt, subm, eta;
  int32_t flag;
  // In mode 1 the height affects only subm, which is dropped here, so eta depends on xp and t
  // alone.
  STOKE5(x5, z5, t, u, w, dudt, dwdt, subm, eta, flag, roundedWord(rec, o + stokes::kOption), c, 1);
  last = WAVRMP(t, rec.RWA(wave::kPeriod), xp, wordsFrom(rec, wave::kRampCount)) * eta;
  return last;
}

double SEAL04(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 4, "position record needs x, y, z and g");
  double& last = seaState().seal04Last;
  int32_t type = recordType(rec);
  dms::ConstWorkSpace theory = wordsFrom(rec, WAVTHO(rec) + 1);
  if (type != wave::kTabulated || !waveHeadFits(rec) || !detail::profileFits(theory))
    return fail("SEAL04", type, last, lun, ierr);
  double period = rec.RWA(wave::kPeriod);
  double xp = alongWave(rec, pos);
  double h = SEAL04a(t, period, rec.RWA(wave::kPhase), theory, xp);
  last = WAVRMP(t, period, xp, wordsFrom(rec, wave::kRampCount)) * h;
  return last;
}

double SEAL04a(double t, double T, double phi, dms::ConstWorkSpace theory, double xp) {
  dms::expects(detail::profileFits(theory), "SEAL04a: profile beyond the theory words");
  using namespace tabulated;
  int64_t p1 = roundedWord(theory, kParameters), p2 = roundedWord(theory, kElevations);
  int32_t n = roundedWord(theory, p1 + kSamples);
  double k = theory.RWA(p1 + kWaveNumber);
  int32_t i = 1, sign = 1;
  TABPHS(t, T, phi, k, xp, n, i, sign);
  // Entries count from 1, so entry i is word p2 + i - 1: with p2 = 12, entry 4 is word 15.
  return theory.RWA(p2 + i - 1) * kFoot;
}

void STOKE5(double& xp, double& z, double t, double& u, double& w, double& dudt, double& dwdt, double& subm,
            double& eta, int32_t& flag, int32_t option, std::span<const double, kStokesCoefficients> c, int32_t mode) {
  const double* K = &c[0];
  const double* W = &c[5];
  const double* A = &c[10];
  const double* B = &c[15];
  double kd = c[20], t0 = c[21], L = c[22], D = c[23];
  double zm = z;  // height in m, as given
  double X = xp / kFoot, Z = z / kFoot;
  xp = X * kFoot;
  z = Z * kFoot;
  double tau = t - t0;
  double theta[5];
  // Each harmonic takes its own K and W from the table; they are not formed as multiples of the
  // first.
  for (int i = 0; i < 5; ++i) theta[i] = K[i] * X - W[i] * tau;
  u = 0;
  w = 0;
  dudt = 0;
  dwdt = 0;
  bool velocities = mode == 2 || mode == 5, accelerations = mode == 3 || mode == 5;
  if (mode != 1) {
    // Below the wave's reach nothing moves.
    if (zm < L - kReach * D) {
      // The kinematics are already zero here. With no eta computed, submergence is measured from L
      // alone.
      eta = 0;
      subm = L - zm;
      flag = 1;
      return;
    }
    // s is minus k times the height above the chosen origin, in feet. For option 1 with z = 35, L
    // = 40, D = 30 and k = 0.02, the height is 30.4 m or 99.74 ft, so s is about -1.995. The minus
    // sign leaves cosh unchanged but flips sinh, and so the sign of w and dwdt.
    double s = option == 1 ? -(kd * (Z - L / kFoot + kReach * D / kFoot)) : -(kd * Z);
    double sumW = 0, sumDw = 0;
    for (int i = 0; i < 5; ++i) {
      double is = (i + 1) * s;
      double ch = std::cosh(is), sh = std::sinh(is), cs = std::cos(theta[i]), sn = std::sin(theta[i]);
      double ik = (i + 1) * kd;
      if (velocities) {
        u = u + K[i] * B[i] * ch * cs;
        sumW = sumW + ik * B[i] * sh * sn;
      }
      if (accelerations) {
        // The acceleration terms are the time derivatives of the velocity terms, with theta
        // falling at rate W.
        dudt = dudt + K[i] * W[i] * B[i] * ch * sn;
        sumDw = sumDw + ik * W[i] * B[i] * sh * cs;
      }
    }
    w = sumW;
    // The guard keeps dwdt at plain 0 in mode 2, where negating the empty sum would give -0.
    if (accelerations) dwdt = -sumDw;
  }
  double sumA = 0;
  for (int i = 0; i < 5; ++i) sumA = sumA + A[i] * std::cos(theta[i]);
  eta = kFoot * sumA;
  subm = L + eta - zm;
  // A point exactly on the surface counts as in the water; a NaN submergence takes the other
  // branch.
  if (subm >= 0) {
    flag = 1;
    u = u * kFoot;
    w = w * kFoot;
    dudt = dudt * kFoot;
    dwdt = dwdt * kFoot;
  } else {
    flag = -1;
    u = 0;
    w = 0;
    dudt = 0;
    dwdt = 0;
  }
}

double TABPHS(double t, double T, double phi, double k, double xp, int32_t N, int32_t& index, int32_t& sign) {
  double psi = kPhaseTwoPi / T * t - phi - k * xp;
  double result = std::sin(psi);
  sign = result >= 0 ? 1 : -1;
  // Dropping the sign treats the profile as symmetric about the crest, so one half wave of samples
  // is enough.
  double b = std::fabs(psi);
  if (!(b <= kFoldCap)) b = std::fmod(b, kFoldTwoPi);
  while (b > kFoldTwoPi) b = b - kFoldTwoPi;
  if (b > kFoldPi) b = kFoldTwoPi - b;
  // Takes the nearest of N samples spaced evenly from crest to trough, without interpolation. With
  // N = 7 and b = 2, 2 / 3.1416 * 6 = 3.82 rounds to 4, giving index 5.
  int64_t i = static_cast<int64_t>(dms::nint(b / kFoldPi * (N - 1))) + 1;
  if (i > N) i = i - N;
  index = static_cast<int32_t>(i);
  return result;
}

}  // namespace seaenv
