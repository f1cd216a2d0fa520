/*
 * Evaluates load factors that vary with time. A record of numeric words starts from a type, and
 * TIMFUN uses that type to pick one of seven formulas; the formula checks the record's type and
 * length before it computes, and a failure lowers ierr. The ramps of types 4, 5 and 7 all come
 * from RAMPN. GTLVEC walks a list of (load case, history) pairs and collects the factors that
 * matter at a time, while historiesFit checks beforehand that the listed rows hold the words their
 * types need. TIMFUN keeps its latest result in the shared sea state, so an unknown type returns a
 * value that depends on earlier calls.
 */
#include "seaenv/history.h"

#include <algorithm>
#include <cmath>

#include "dms/arrview.h"
#include "dms/failure.h"
#include "dms/msgsto.h"
#include "seaenv/records.h"
#include "seaenv/state.h"
#include "seaenv/tables.h"

namespace seaenv {

namespace {

// The f suffix rounds a limit to single precision before it widens to double, so removing it would
// shift the comparison slightly.
constexpr double kTiny = 1e-10f;        // type 3: a smaller magnitude means "not given"
constexpr double kNoValue = -1e20f;     // types 1, 6: a table result below this has no value
constexpr double kNoLevel = -1e20;      // type 4: a level below this means 1 (double precision)
constexpr double kMargin = 1e-9;        // time-window margin of types 3, 4 and 7
constexpr double kTwoPi = 6.283185f;    // type 2
constexpr double kHalfPi = 1.5707963705062866;  // type 3: pi/2 in single precision
constexpr double kListed = 1e-9;        // GTLVEC lists factors larger than this in magnitude

// True when the record is of type `want` and holds its words 1 .. last; otherwise ierr is lowered.
bool accept(dms::ConstWorkSpace rec, int32_t want, int64_t last, int32_t& ierr) {
  if (recordType(rec) == want && holds(rec, 1, last)) return true;
  dms::lowerError(ierr);
  return false;
}

// s^n by repeated squaring, the integer power of the compiled formulas.
double powi(double x, int32_t n) {
  // Negating in unsigned arithmetic keeps the most negative n defined. For n = 5 (binary 101), y
  // starts as x, x is squared to x^2 and then x^4, and y ends as x^5.
  uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  double y = (m % 2) ? x : 1;
  while (m >>= 1) {
    x = x * x;
    if (m % 2) y = y * x;
  }
  return n < 0 ? 1 / y : y;
}

// Order word of types 4 and 7: rounded, 2 when not positive.
int32_t order(dms::ConstWorkSpace rec, int64_t k) {
  int32_t n = roundedWord(rec, k);
  return n <= 0 ? 2 : n;
}

// RAMPN over [t1, t2]; a window of zero length is a step.
double rampOver(double t, double t1, double t2, int32_t n) {
  // Avoids 0/0 when both times coincide; the ramp then counts as complete.
  if (t2 == t1) return 1;
  return RAMPN((t - t1) / (t2 - t1), n);
}

}  // namespace

// Two mirrored power curves that meet at 0.5 when s = 0.5. With n = 2, s = 0.25 gives 2 * 0.0625 =
// 0.125 and s = 0.75 gives 1 - 0.125 = 0.875.
double RAMPN(double s, int32_t n) {
  if (n <= 0 || s < 0) return 0;
  if (s > 1) return 1;
  double p = std::ldexp(1.0f, n - 1);  // 2^(n-1) in single precision
  if (s <= 0.5) return p * powi(s, n);
  return 1 - p * powi(1 - s, n);
}

// Linear interpolation in n samples at times 0, dt, 2 dt and so on, with the end values held
// outside. With dt = 2, n = 4 and t = 3, l = 6 and q = 1.5, so d = 1 and the result lies midway
// between samples 2 and 3.
double TABEQD(double t, dms::ConstWorkSpace v, double dt, int32_t n) {
  if (n <= 1 || !holds(v, 1, n)) return TAB_NONE;
  double l = dt * (n - 1);
  // For ordinary numbers these two tests leave only 0 < t < l, so a zero or negative dt never
  // reaches the divisions below.
  if (t >= l) return v.RWA(n);
  if (t <= 0) return v.RWA(1);
  double q = (n - 1) * t / l;
  // Truncation toward zero; a time step that is not a number gives the first interval.
  int64_t d = q >= 0 && q < n - 1 ? static_cast<int64_t>(q) : (q >= n - 1 ? n - 1 : 0);
  int64_t i = d + 1;
  double vi = v.RWA(i);
  // The min keeps the upper sample inside the table when q rounds up to n - 1 and i is already n.
  return vi + (v.RWA(std::min<int64_t>(i + 1, n)) - vi) / dt * (t - d * dt);
}

double TIMF01(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::table;
  if (!accept(rec, history::kTable, kCount, ierr)) return 0;
  double f = TABINT(t, wordsFrom(rec, kPairs), roundedWord(rec, kCount));
  // The value is still returned, and TIMFUN stores it, so a caller has to look at ierr.
  if (f < kNoValue) dms::lowerError(ierr);
  return f;
}

double TIMF02(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::harmonic;
  if (!accept(rec, history::kHarmonic, kPeriods, ierr)) return 0;
  double a = rec.RWA(kAmplitude), period = rec.RWA(kPeriod), phase = rec.RWA(kPhase), t0 = rec.RWA(kStart);
  int32_t n = roundedWord(rec, kPeriods);
  // A period count of 0 stands for 1000 periods.
  if (n == 0) n = 1000;
  if (period < 1e-20) {
    dms::lowerError(ierr);
    return 0;
  }
  // The small tolerance accepts a t that rounding has put just below the start. With period 8, n =
  // 3 and start 2, the sine runs from 2 to 26.
  if (t - t0 < -1e-10 || t > n * period + t0) return 0;
  return a * std::sin(kTwoPi / period * (t - t0) - phase);
}

double TIMF03(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::rise;
  if (!accept(rec, history::kQuarterSineRise, kWords, ierr)) return 0;
  double factor = rec.RWA(kFactor), start = rec.RWA(kStart), rise = rec.RWA(kRiseTime), end = rec.RWA(kEnd);
  // Words near zero take defaults, so a factor of 0 cannot be requested: it becomes 1. With factor
  // 2, start 1 and rise time 4, t = 3 gives 2 sin(pi/4), about 1.414.
  if (std::abs(factor) <= kTiny) factor = 1;
  if (std::abs(start) <= kTiny) start = 0;
  if (std::abs(end) <= kTiny) end = 1000000;
  if (t < start + kMargin || t > end + kMargin) return 0;
  // A rise time of 0 is a step to the factor.
  if (rise != 0 && t <= start + rise + kMargin) return factor * std::sin((t - start) * kHalfPi / rise);
  return factor;
}

double TIMF04(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::step;
  if (!accept(rec, history::kSmoothStep, kWords, ierr)) return 0;
  double t1 = rec.RWA(kStart), t2 = rec.RWA(kEnd), level = rec.RWA(kLevel);
  // Unlike the type 3 factor, a level of 0 is kept as a real value; only a hugely negative one
  // means 1.
  if (level < kNoLevel) level = 1;
  if (t < t1 + kMargin) return 0;
  if (t > t2 + kMargin) return level;
  return level * rampOver(t, t1, t2, order(rec, kOrder));
}

double TIMF05(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::stepped;
  if (!accept(rec, history::kSteppedHarmonic, kWords, ierr)) return 0;
  // The harmonic and the smooth step that multiply, as records of types 2 and 4.
  double harmonicWords[history::harmonic::kWords], stepWords[history::step::kWords];
  // The arrays start uninitialised, so any word that TIMF02 or TIMF04 reads must be set below.
  dms::WorkSpace harmonic = realView(harmonicWords), step = realView(stepWords);
  harmonic.RWA(history::kType) = history::kHarmonic;
  harmonic.RWA(history::harmonic::kAmplitude) = rec.RWA(kAmplitude);
  harmonic.RWA(history::harmonic::kPeriod) = rec.RWA(kPeriod);
  harmonic.RWA(history::harmonic::kPhase) = rec.RWA(kPhase);
  harmonic.RWA(history::harmonic::kStart) = rec.RWA(kStart);
  harmonic.RWA(history::harmonic::kPeriods) = roundedWord(rec, kPeriods);
  harmonic.RWA(history::harmonic::kUnused) = roundedWord(rec, kPassed);
  step.RWA(history::kType) = history::kSmoothStep;
  step.RWA(history::step::kStart) = rec.RWA(kStart);
  step.RWA(history::step::kEnd) = rec.RWA(kEnd);
  // Level 1 leaves the amplitude to the harmonic alone; both parts share the same start time.
  step.RWA(history::step::kLevel) = 1;
  step.RWA(history::step::kOrder) = roundedWord(rec, kOrder);
  // A separate counter lets a failure in either part lower the caller's ierr just once.
  int32_t sub = 0;
  double f = TIMF02(t, harmonic, sub) * TIMF04(t, step, sub);
  if (sub != 0) {
    dms::lowerError(ierr);
    return 0;
  }
  return f;
}

double TIMF06(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::samples;
  if (!accept(rec, history::kEquidistant, kWords, ierr)) return 0;
  double f = TABEQD(t, wordsFrom(rec, kValues), rec.RWA(kTimeStep), roundedWord(rec, kCount));
  // TABEQD signals a count below 2 or missing samples through TAB_NONE, which this test picks up.
  if (f < kNoValue) dms::lowerError(ierr);
  return f;
}

double TIMF07(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using namespace history::transition;
  if (!accept(rec, history::kTransition, kWords, ierr)) return 0;
  double t1 = rec.RWA(kStart), t2 = rec.RWA(kEnd), v1 = rec.RWA(kStartValue), v2 = rec.RWA(kEndValue);
  // Before the start the value is v1, not 0 as in type 4. With v1 = 2 and v2 = 6, the halfway time
  // gives 4 for any order.
  if (t < t1 + kMargin) return v1;
  if (t > t2 + kMargin) return v2;
  return v1 + (v2 - v1) * rampOver(t, t1, t2, order(rec, kOrder));
}

double TIMFUN(double t, dms::ConstWorkSpace rec, int32_t& ierr) {
  using Fn = double (*)(double, dms::ConstWorkSpace, int32_t&);
  // Position must match type number, since the call uses index type - 1.
  static constexpr Fn kTypes[] = {TIMF01, TIMF02, TIMF03, TIMF04, TIMF05, TIMF06, TIMF07};
  SeaState& st = seaState();
  // Under Wavprof type 7 counts as unknown.
  int32_t known = st.program == Program::Wavprof ? history::kEquidistant : history::kTransition;
  int32_t type = recordType(rec);
  if (type < history::kTable || type > known) {
    dms::lowerError(ierr);
    return st.timfunLast;
  }
  int32_t sub = 0;
  st.timfunLast = kTypes[type - 1](t, rec, sub);
  if (sub != 0) dms::lowerError(ierr);
  return st.timfunLast;
}

bool historiesFit(dms::ConstWorkSpace loahst, int32_t nlohst, dms::ConstWorkSpace timhst, int32_t mxthst, int32_t lun,
                  int32_t& ierr, std::string* line) {
  // The words each type reads before any count of its own (a table's pairs, a sample list).
  static constexpr int64_t kTypeWords[] = {history::table::kCount, history::harmonic::kWords, history::rise::kWords,
                                           history::step::kWords,  history::stepped::kWords,  history::samples::kWords,
                                           history::transition::kWords};
  // Pairs beyond the end of the view are left out rather than reported; GTLVEC fails on them
  // instead.
  const int64_t pairs = std::min<int64_t>(nlohst, loahst.nwords() / history::kPairWords);
  const int64_t length = nreals(timhst);
  for (int64_t j = 1; j <= pairs; ++j) {
    const int32_t h = loahst.IWA(entryWord(j, history::kPairWords, history::kHistory));
    const dms::ConstWorkSpace row = historyRow(timhst, h, mxthst);
    if (h < 1) continue;
    std::string text;
    if (row.nwords() == 0) {
      text = dms::rowsLine(length, "TIMHST", mxthst, h, dms::TableRows::AtLeast);
    } else {
      const int32_t type = recordType(row);
      // Unknown types pass this check; TIMFUN lowers ierr when one is evaluated.
      if (type < history::kTable || type > history::kTransition) continue;
      text = dms::wordsReadLine(length, "TIMHST", mxthst, h, static_cast<int32_t>(kTypeWords[type - 1]), "history");
    }
    // An empty text means the row fits; the first row that does not ends the check.
    if (text.empty()) continue;
    if (line != nullptr) *line = text;
    dms::MSGSTO(lun, -1, text);
    dms::lowerError(ierr);
    return false;
  }
  return true;
}

void GTLVEC(dms::ConstWorkSpace loahst, int32_t nlohst, dms::ConstWorkSpace timhst, int32_t mxthst, double t,
            double dt, int32_t& count, std::span<int32_t> cases, std::span<double> factors, int32_t lun,
            int32_t& ierr) {
  count = 0;
  if (nlohst <= 0) return;
  // Entries already written to cases and factors stay there, so only count tells the caller that
  // none are valid.
  auto fail = [&] {
    count = 0;
    dms::failRoutine(lun, "GTLVEC", ierr);
  };
  if (history::kPairWords * nlohst > loahst.nwords()) return fail();
  const int64_t room = std::min(std::ssize(cases), std::ssize(factors));
  int32_t sub = 0;
  int32_t n = 0;
  for (int64_t j = 1; j <= nlohst; ++j) {
    int32_t c = loahst.IWA(entryWord(j, history::kPairWords, history::kLoadCase));
    int32_t h = loahst.IWA(entryWord(j, history::kPairWords, history::kHistory));
    dms::ConstWorkSpace row = historyRow(timhst, h, mxthst);
    if (row.nwords() == 0) return fail();
    double f;
    // A negative dt asks for the full factor; otherwise the result is the change over the last
    // step, except for type 3, which always gives its full factor. For a type 4 step from 0 to 10
    // s with level 1 and order 2, t = 5 and dt = 2.5 give 0.5 - 0.125 = 0.375.
    if (recordType(row) == history::kQuarterSineRise || dt < 0) {
      f = TIMFUN(t, row, sub);
    } else {
      double now = TIMFUN(t, row, sub);
      f = now - TIMFUN(t - dt, row, sub);
    }
    if (sub != 0) return fail();
    // Negligible factors are dropped, so count can be smaller than nlohst, and an unchanged
    // history takes no room in the output.
    if (std::abs(f) > kListed) {
      if (n >= room) return fail();
      cases[n] = c;
      factors[n] = f;
      ++n;
    }
  }
  count = n;
}

}  // namespace seaenv
