/*
 * Turns a type-5 record into a force per unit length on one end of a member. type5Layout checks
 * the record and works out word numbers; Load05a then finds the row's data set, takes coefficients
 * from its tables and builds FX and FY, while Shift05 takes a filtered part off the velocities.
 * What must last between calls sits in the member-state row: chosen set, filtered velocities, E5
 * and both phases. A completed call moves that state on, so repeating one for the same instant
 * advances it twice.
 */
#include "wavprof/osccur.h"

#include <algorithm>
#include <cmath>

#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "seaenv/records.h"
#include "seaenv/tables.h"

namespace wavprof {

namespace {
constexpr double kTwoPi4 = 6.2831897735595703;  // 6.28319 in single precision
constexpr double kRoot2 = 1.4142099618911743;   // 1.41421 in single precision
constexpr double kFar = 1.0e20f;                // distance of an empty slot
constexpr double kOn = 1.0e-10;                 // a table point this close gives its own row
constexpr double kQuarter = 1.5707999467849731; // 1.5708 in single precision
constexpr double kCross = 0.1f;                 // |uc / E5| from this on can turn the sign

using namespace seaenv::oscillating;

int32_t rounded(dms::ConstWorkSpace R, int64_t k) { return seaenv::roundedWord(R, k); }

// The end part E1 .. E7 of end e of member-state row r.
dms::WorkSpace endPart(dms::WorkSpace R, const Type5Layout& lay, int32_t r, int32_t e) {
  // sub counts 4-byte words and rowWord counts 8-byte reals, so real 11 of R begins at 4-byte word
  // 21.
  return R.sub(2 * lay.rowWord(r, kEndWords * int64_t{e} + 1) - 1, 2 * kEndPartWords);
}
}  // namespace

bool type5Layout(dms::ConstWorkSpace R, Type5Layout& out) {
  using seaenv::holds;
  const int64_t M = seaenv::WAVTHO(R);
  if (!holds(R, M + 1, kPositions)) return false;
  const int64_t a = rounded(R, M + kHeader);
  // Stored positions count from 1 at word M: with M = 101 a stored 21 means word 121.
  out.PB = M + rounded(R, M + kTables) - 1;
  out.PC = M + rounded(R, M + kRows) - 1;
  out.PF = M + rounded(R, M + kDataSets) - 1;
  out.PG = M + rounded(R, M + kLimitTable) - 1;
  if (!holds(R, M + a + kTableRows, kHeaderWords)) return false;
  out.NA = rounded(R, M + a + kTableRows);
  out.NB = rounded(R, M + a + kTableColumns);
  out.damping = R.RWA(M + a + kDamping);
  out.nSets = rounded(R, M + a + kSetCount);
  if (out.NA < 1 || out.NB < kCoefficientColumns || out.nSets < 1) return false;
  if (!holds(R, out.PF, kSetWords * out.nSets)) return false;
  if (!holds(R, out.PB, int64_t{out.NA} * out.NB * kTablesPerSet * out.nSets)) return false;
  // Every data set's points lie in its tables.
  for (int32_t j = 1; j <= out.nSets; ++j) {
    const int32_t n = rounded(R, out.setWord(j, kPoints));
    if (n < 1 || n > out.NA) return false;
  }
  if (!holds(R, out.PG, 1) || !holds(R, out.PG + 1, 2 * int64_t{std::max(rounded(R, out.PG), 0)})) return false;
  // Only whole rows count: 2000 4-byte words are 1000 reals, so PC = 901 leaves 100 reals to
  // divide by kRowWords. A layout with no rows still passes, and Load05a and Shift05 then refuse
  // every r.
  out.nRows = out.PC < 1 ? 0 : static_cast<int32_t>(std::clamp<int64_t>((R.nwords() / 2 - out.PC + 1) / kRowWords, 0, INT32_MAX));
  return true;
}

// With the old value as b and the target as a this is one step of a low-pass filter: p q = 0.1, b
// = 2 and a = 5 give 2.3. b comes by value, so out may be the same variable.
void Ramp05(double a, double b, double& out, double p, double q) {
  if (p > 0) out = (1 - p * q) * b + p * q * a;
}

int32_t Pick05(dms::ConstWorkSpace R, const Type5Layout& lay, double D, double Dr, int32_t key) {
  double best = 0.0;
  int32_t choice = 0;
  if (Dr <= 0) return 1;
  double rho = D / Dr;
  // Folding rho to 1 or more treats D = 0.5 and D = 2 alike for Dr = 1: both give 2, and of the
  // ratios 1 and 1.9 the second wins with q = 0.95.
  if (rho < 1) rho = 1 / rho;
  for (int32_t j = 1; j <= lay.nSets; ++j) {
    if (rounded(R, lay.setWord(j, kKey)) != key) continue;
    const double q = R.RWA(lay.setWord(j, kRatio)) / rho;
    // best starts at 0, so a set is taken only with q between 0 and 2; on a tie the earlier set
    // stays.
    if (std::abs(best - 1) > std::abs(q - 1)) {
      best = q;
      choice = j;
    }
  }
  return choice == 0 ? 1 : choice;
}

void Load05b(double x, double y, std::span<double> q, dms::ConstWorkSpace table, int32_t n, int32_t nb) {
  std::array<int64_t, 4> slot{};
  std::array<double, 4> dist{kFar, kFar, kFar, kFar};
  for (int64_t i = 1; i <= n; ++i) {
    const double dx = x - table.RWA(i), dy = y - table.RWA(n + i);
    const double d = std::sqrt(dx * dx + dy * dy);
    // The farthest of the four kept points gives way to a nearer one. Slots start at kFar, so with
    // fewer than four points some stay empty.
    std::size_t far = 0;
    for (std::size_t k = 1; k < 4; ++k)
      if (dist[k] > dist[far]) far = k;
    if (d < dist[far]) {
      slot[far] = i;
      dist[far] = d;
    }
  }
  std::array<double, 4> w{};
  for (std::size_t k = 0; k < 4; ++k) {
    // A point on a table row returns that row, because 1 / dist would grow without bound there.
    if (dist[k] < kOn) {
      for (int64_t j = 1; j <= nb; ++j) q[static_cast<std::size_t>(j - 1)] = table.RWA(slot[k] + n * (j - 1));
      return;
    }
    w[k] = 1 / dist[k];
  }
  // Distances 1, 2, 4 and 4 give weights 0.5, 0.25, 0.125 and 0.125; an empty slot adds only 1e-20
  // to the sum.
  const double sum = w[0] + w[1] + w[2] + w[3];
  for (double& wk : w) wk = wk / sum;
  for (int64_t j = 1; j <= nb; ++j) {
    double v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      if (slot[k] > 0)
        v = v + w[k] * table.RWA(slot[k] + n * (j - 1));
      else
        dms::wrfmt(6, "(A,I3)", " Imin : ", static_cast<int32_t>(k + 1));
    }
    q[static_cast<std::size_t>(j - 1)] = v;
  }
}

// For example q4 = 0.2 and a filtered E5 of 0.628319 give rq = 0.5, and with c24 / D = 0.5 q3
// grows by half.
void Mult05(double& q3, double& q4, double c24, double D, double uc, double& e5, double st) {
  Ramp05(std::abs(uc), e5, e5, 0.5 * q4, st);
  double rq = e5 / (6.28319 * q4);
  if (rq <= 0) return;
  if (rq > 1) rq = 1;
  q3 = q3 * (1 + 2 * rq * c24 / D);
}

void Sign05(dms::WorkSpace E, double uc, double& sigma) {
  sigma = 1.0;
  const double e4 = E.RWA(kCrossPhase), e5 = E.RWA(kCrossSpeed), e7 = E.RWA(kFixedSign);
  if (std::abs(e7) > 1.0e-4) {
    sigma = e7;
  } else if (std::abs(e5) >= 1.0e-4 && std::abs(uc / e5) >= kCross && std::sin(e4 + kQuarter) * uc > 0) {
    // The sine is close to cos(E4), the slope of sin(E4), so the sign turns when uc follows that
    // slope and is at least a tenth of E5: E4 = 0, uc = 0.5 and E5 = 1 give -1.
    sigma = -1.0;
  }
  E.RWA(kLastSign) = sigma;
}

void Shift05(int32_t r, int32_t e, const Type5Layout& lay, dms::WorkSpace R, double c19, double st,
             std::span<double> v, std::span<double> mvel) {
  if (r < 1 || r > lay.nRows || e < 1 || e > 2) return;
  dms::WorkSpace E = endPart(R, lay, r, e);
  double e1 = E.RWA(kFilteredX), e2 = E.RWA(kFilteredY);
  Ramp05(mvel[0], e1, e1, c19, st);
  Ramp05(mvel[1], e2, e2, c19, st);
  E.RWA(kFilteredX) = e1;
  E.RWA(kFilteredY) = e2;
  // Flow and member velocity lose the same part, so the relative velocity between them is
  // unchanged.
  v[0] = v[0] - e1;
  v[1] = v[1] - e2;
  mvel[0] = mvel[0] - e1;
  mvel[1] = mvel[1] - e2;
}

void Load05a(int32_t r, const Type5Layout& lay, double D, double s, dms::WorkSpace R, double& FX, double& FY,
             int32_t damping, double c21, double c22, double uc, double ui, double c24, int32_t e, double st) {
  FX = 0;
  FY = 0;
  double sigma = 1.0;
  // Rows and ends are numbered from 1; ends 1 and 2 fill words 11 to 27 of a row.
  if (r < 1 || r > lay.nRows || e < 1 || e > 2) return;
  dms::WorkSpace E = endPart(R, lay, r, e);
  int32_t mode = rounded(R, lay.rowWord(r, kMode));
  const double ax = R.RWA(lay.rowWord(r, kInLineAmplitude)), ay = R.RWA(lay.rowWord(r, kCrossAmplitude)),
               dr = R.RWA(lay.rowWord(r, kRefDiameter));
  int32_t set = rounded(R, lay.rowWord(r, kChosenSet));
  if (set <= 0) {
    set = Pick05(R, lay, D, dr, 0);
    // The choice is kept in the row, so later calls use it even if D differs.
    R.RWA(lay.rowWord(r, kChosenSet)) = set;
  }
  if (set > lay.nSets) return;  // a data set the record does not hold
  const int32_t nG = rounded(R, lay.PG);
  if (nG >= 2 && std::abs(ay / D) > seaenv::TABINT(std::abs(ax / D), seaenv::wordsFrom(R, lay.PG + 1), nG))
    mode = 0;
  const int32_t nSet = rounded(R, lay.setWord(set, kPoints));
  std::vector<double> Q(static_cast<std::size_t>(lay.NB), 0.0);
  if (mode <= 0) {
    for (int64_t j = 1; j <= lay.NB; ++j)
      Q[static_cast<std::size_t>(j - 1)] = R.RWA(lay.PB + (nSet - 1) + lay.NA * (j - 1));
  } else {
    double x = ax / D;
    const double y = std::abs(ay / D);
    if (R.RWA(lay.setWord(set, kRatio)) > 1.1) {
      // With such a set, mode 1 goes with D >= dr and mode 2 with D < dr. A row with the other
      // mode is switched and x mirrored: D = 0.5, dr = 1 and mode 1 become mode 2 at -x.
      if (D >= dr && mode == 2) {
        mode = 1;
        x = -x;
      } else if (D < dr && mode == 1) {
        mode = 2;
        x = -x;
      }
    }
    const int64_t m = mode + kTablesPerSet * (int64_t{set} - 1);
    if (m < 1 || m > kTablesPerSet * lay.nSets) return;  // a mode without a table
    Load05b(x, y, Q, seaenv::wordsFrom(R, lay.PB + int64_t{lay.NA} * lay.NB * (m - 1)), nSet, lay.NB);
  }
  double q3 = Q[2], q4 = Q[3];
  const double q5 = Q[4], q6 = Q[5], q7 = Q[6], q8 = Q[7];
  const double p = ay >= 0 ? q6 : -q6;
  if (c24 > 0.001) {
    double e5 = E.RWA(kCrossSpeed);
    Mult05(q3, q4, c24, D, uc, e5, st);
    E.RWA(kCrossSpeed) = e5;
    // Sign05 reads E5 from the row, so the new value is stored first; the cross-flow phase it sees
    // is still the one before this call's increment.
    Sign05(E, uc, sigma);
  }
  const double omega = kTwoPi4 * s * st / D;
  // Phases are summed from increments, so a change of s alters the frequency without a jump in
  // phase.
  E.RWA(kInLinePhase) = E.RWA(kInLinePhase) + omega * q4;
  E.RWA(kCrossPhase) = E.RWA(kCrossPhase) + omega * q7;
  FX = 512 * D * (s * s) * (q3 + kRoot2 * q5 * std::sin(E.RWA(kInLinePhase)));
  FY = 512 * D * (s * s) * (sigma * kRoot2 * q8 * std::sin(E.RWA(kCrossPhase)) + p);
  if (damping == 2) {
    const double k = kTwoPi4 * s / D;
    FX = FX - kRoot2 * 512 * q5 * (s * s) * ui / (k * c22 * q4);
    FY = FY - kRoot2 * 512 * q8 * (s * s) * uc / (k * c21 * q7);
  }
}

}  // namespace wavprof
