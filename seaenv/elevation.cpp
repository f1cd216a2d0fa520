#include "seaenv/elevation.h"

#include <cmath>

#include "dms/failure.h"
#include "seaenv/gridwave.h"
#include "seaenv/irregular.h"
#include "seaenv/records.h"
#include "seaenv/state.h"
#include "seaenv/station.h"
#include "seaenv/stokes.h"
#include "seaenv/stored.h"
#include "seaenv/tables.h"

namespace seaenv {

namespace {

constexpr double kFrontSpeed = 1.56f;  // front celerity per second of period

// Linear wave of type `want` evaluated by `routine`: A r sin(omega t - phase - k x'), with r the
// ramp factor and k from the shallow-water formula, three fixed-point steps of the dispersion
// relation L = L0 tanh(2 pi d / L), or the deep-water value.
double linearWave(const char* routine, int32_t want, double& last, double t, dms::ConstWorkSpace rec,
                  std::span<const double> pos, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 4, "position record needs x, y, z and g");
  int32_t type = recordType(rec);
  if (type != want || !waveHeadFits(rec)) {
    failType(lun, routine, type, ierr);
    return last;
  }
  double a = rec.RWA(wave::kAmplitude), period = rec.RWA(wave::kPeriod),
         theta = rec.RWA(wave::kDirection) * kDegree, phase = rec.RWA(wave::kPhase), d = rec.RWA(wave::kDepth);
  // The period divides: it must be a finite number above 0.
  if (!(std::isfinite(period) && period > 0)) {
    dms::failRoutine(lun, routine, ierr);
    return last;
  }
  double x = pos[0], y = pos[1], g = pos[3];
  double xp = x * std::cos(theta) + y * std::sin(theta);

  double omega = kLinearTwoPi / period;
  double l0 = g * (period * period) / kLinearTwoPi;
  double u = d / l0;
  double k;
  if (u < kShallowWater) {
    k = kLinearTwoPi / (period * std::sqrt(g * d));
  } else if (u <= kDeepWater) {
    double l = l0;
    for (int i = 0; i < 3; ++i) l = l0 * std::tanh(kLinearTwoPi * d / l);
    k = kLinearTwoPi / l;
  } else {
    k = kLinearTwoPi / l0;
  }
  double r = WAVRMP(t, period, xp, wordsFrom(rec, wave::kRampCount));
  last = a * r * std::sin(omega * t - phase - k * xp);
  return last;
}

}  // namespace

double SEAL01(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  return linearWave("SEAL01", wave::kLinear, seaState().seal01Last, t, rec, pos, lun, ierr);
}

double SEAL05(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  return linearWave("SEAL05", wave::kComposite, seaState().seal05Last, t, rec, pos, lun, ierr);
}

double SEALEV(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  int32_t sub = 0;
  double z = 0;
  // A type word that is no number names no type: it fails rather than read as type 0.
  if (holds(rec, wave::kType, 1) && !finiteWord(rec, wave::kType)) sub = -1;
  if (sub == 0) switch (recordType(rec)) {
    case wave::kLinear:
      z = SEAL01(t, rec, pos, lun, sub);
      break;
    case wave::kStokes:
      z = SEAL02(t, rec, pos, lun, sub);
      break;
    case wave::kTabulated:
      z = SEAL04(t, rec, pos, lun, sub);
      break;
    case wave::kComposite:
      z = SEAL05(t, rec, pos, lun, sub);
      break;
    case wave::kStation:
      z = SEAL06(t, rec, pos, lun, sub);
      break;
    case wave::kStored:
      z = SEAL07(t, rec, pos, lun, sub);
      break;
    case wave::kIrregular:
      z = SeaL08(t, rec, pos, lun, sub);
      break;
    case wave::kGridded:
      z = SEAL09(t, rec, pos, lun, sub);
      break;
    default:
      return 0;
  }
  if (sub != 0) dms::failRoutine(lun, "SEALEV", ierr);
  return z;
}

double WAVNUM(double omega, double d) {
  double c = 5.551 * std::sqrt(1 / d);
  if (omega < c) return 6.283185 / (2 * d * (2 * c / omega - 1));
  return omega * omega / 9.81;
}

double WAVRMP(double t, double T, double xp, dms::ConstWorkSpace ramp) {
  int32_t n = roundedWord(ramp, 1);
  if (n < 2) return 1;
  double s = xp - kFrontSpeed * T * t;
  return TABINT(s, wordsFrom(ramp, 2), n);
}

}  // namespace seaenv
