/*
 * Sums the harmonic components of an irregular sea at one point and time and scales the sum by the
 * wave ramp. SeaL08 checks the record before it reads a component, SeaL08a gives each term, and
 * the result stays in seaState() for a later failing call to return.
 */
#include "seaenv/irregular.h"

#include <cmath>

#include "dms/failure.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/state.h"

namespace seaenv {

double SeaL08(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 4, "position record needs x, y, z and g");
  double& last = seaState().seal08Last;
  using namespace irregular;
  int32_t type = recordType(rec);
  int64_t o = WAVTHO(rec);
  int64_t m = roundedWord(rec, o + kComponents);
  // Six components announced with five present fail here, before the loop reads past the record; a
  // count of 0 passes and gives elevation 0.
  if (type != wave::kIrregular || !waveHeadFits(rec) || !finiteWord(rec, o + kComponents) ||
      !holds(rec, o + kFirstComponent, kComponentWords * m)) {
    failType(lun, "SeaL08", type, ierr);
    return last;
  }
  double theta = rec.RWA(wave::kDirection) * kDegree;
  double xp = pos[0] * std::cos(theta) + pos[1] * std::sin(theta);
  double depth = rec.RWA(wave::kDepth);
  double sum = 0;
  for (int64_t j = 1; j <= m; ++j) {
    int64_t c = o + kFirstComponent + kComponentWords * (j - 1);
    double a = rec.RWA(c + kAmplitude);
    // The test is signed, so a negative amplitude such as -1 is skipped too.
    if (a < kSkippedAmplitude) continue;
    sum = sum + SeaL08a(t, pos, a, rec.RWA(c + kFrequency), rec.RWA(c + kHeading), rec.RWA(c + kPhase), depth);
  }
  last = WAVRMP(t, rec.RWA(wave::kPeriod), xp, wordsFrom(rec, wave::kRampCount)) * sum;
  return last;
}

double SeaL08a(double t, std::span<const double> pos, double a, double omega, double beta, double phi, double d) {
  dms::expects(pos.size() >= 2, "position record needs x and y");
  double xpp = pos[0] * std::cos(beta) + pos[1] * std::sin(beta);
  double k = seaState().program == Program::Wavprof ? omega * omega / 9.81 : WAVNUM(omega, d);
  return a * std::sin(omega * t - k * xpp - phi);
}

}  // namespace seaenv
