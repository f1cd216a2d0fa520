/*
 * Looks up the sea surface in a time-dependent field stored on a three-axis grid inside a wave
 * record. Load09b tests a point against the field's limits, moves it into grid coordinates,
 * brackets the time and picks a node or cell; SEAL09 then blends two time layers at the nearest
 * node. LOAD09c lets that result replace the elevation of other wave records. The two sides share
 * a mark word in the record, which LOAD09c sets before the lookup and Load09b overwrites when the
 * point is outside, so the record must be writable.
 */
#include "seaenv/gridwave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/state.h"

namespace seaenv {

namespace {

constexpr double kStepTol = 1e-12;  // relative tolerance of equal steps; steps below it have no width
constexpr double kNoGap = 1e-10;    // a largest layer gap at or below this is no limit

// x truncated toward zero as a 32-bit integer; NaN gives 0, values beyond the range saturate.
int32_t truncWord(double x) {
  // The range tests come before the cast because converting NaN or an out-of-range double to
  // int32_t is undefined behaviour.
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

// Node number ix + nx (iy - 1 + ny (iz - 1)) when every index lies in 1..its count, else 0.
int32_t nodeNumber(int32_t ix, int32_t iy, int32_t iz, int32_t nx, int32_t ny, int32_t nz) {
  if (ix < 1 || ix > nx || iy < 1 || iy > ny || iz < 1 || iz > nz) return 0;
  // With nx = 4 and ny = 3, indices (2, 3, 2) give 2 + 4 * (2 + 3 * 1) = 22. A number too large
  // for int32_t is reported as 0, like an index off the grid.
  int64_t node = ix + int64_t{nx} * (iy - 1 + int64_t{ny} * (iz - 1));
  return node > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(node);
}

// True when the first step of a table of n >= 2 values equals the mean step.
bool equalSteps(dms::ConstWorkSpace t, int32_t n) {
  if (n < 2) return false;
  double first = t.RWA(1);
  return dms::RELEQL(t.RWA(2) - first, (t.RWA(n) - first) / (n - 1), kStepTol);
}

// Number of words that an axis description of n points with flag takes.
int64_t axisWords(int32_t n, int32_t flag) { return flag == 1 ? 2 : n; }

// Nearest index on one axis.
int32_t nearestOnAxis(double r, int32_t n, dms::ConstWorkSpace axis, int32_t flag) {
  if (n == 1) return 1;
  if (flag != 1) return TABNRS(r, axis, n);
  double first = axis.RWA(1), last = axis.RWA(2);
  // If first equals last, one of these two tests holds for every r that is a number, which keeps
  // the division below from a zero divisor.
  if (r <= first) return 1;
  if (r >= last) return n;
  // Five points over 0..40 and r = 17 give 4 * 17 / 40 = 1.7, rounded to 2, so index 3, the point
  // at 20.
  return dms::nint((n - 1) * (r - first) / (last - first)) + 1;
}

// Element of D(ix, iy, k) counted from the first data word, 0 when it does not exist.
int64_t dataElement(int32_t nx, int32_t ny, int32_t ix, int32_t iy, int32_t k) {
  if (ix < 1 || ix > nx || iy < 1 || iy > ny || k < 1) return 0;
  int64_t plane, layer, e;
  // The counts come from record words and can be huge, so a product that overflows 64 bits means
  // no element rather than a wrapped index.
  if (__builtin_mul_overflow(int64_t{nx}, int64_t{ny}, &plane) ||
      __builtin_mul_overflow(plane, int64_t{k - 1}, &layer) ||
      __builtin_add_overflow(layer, ix + int64_t{nx} * (iy - 1), &e))
    return 0;
  return e;
}

}  // namespace

// Converts between single flags and the decimal digits of one number, the first flag being the
// leading digit: mode 1 packs, mode 2 unpacks, and another mode just brings count into 1..10.
// Unpacking uses up packed, so pass a copy if the number is still needed. With count 3, 101
// becomes 1, 0, 1 and leaves 0.
void DIGFLG(std::span<int32_t> flags, int32_t& packed, int32_t mode, int32_t& count) {
  if (count <= 0) count = 6;
  if (count > 10) count = 10;
  dms::expects(flags.size() >= static_cast<size_t>(count), "DIGFLG: fewer flags than digits");
  if (mode == 1) {
    int64_t sum = 0, d = 1;
    for (int32_t i = count; i >= 1; --i, d *= 10) sum += flags[i - 1] * d;
    packed = dms::toWord(sum, "DIGFLG packed flags");
  } else if (mode == 2) {
    int32_t d = 1;
    // With count at most 10, d reaches 1000000000, which still fits int32_t.
    for (int32_t i = 1; i < count; ++i) d *= 10;
    for (int32_t i = 1; i <= count; ++i, d /= 10) {
      flags[i - 1] = packed >= d ? packed / d : 0;
      packed = packed - flags[i - 1] * d;
    }
  }
}

// Finds the grid cell around r on one axis and its two bounds. Where no real cell exists, the
// bounds are made up from r itself, one unit to either side, so lo and hi are set on every path.
void GRDAXI(double r, int32_t n, dms::ConstWorkSpace axis, int32_t flag, int32_t& index, double& lo, double& hi) {
  if (n < 2) {
    index = 1;
    lo = r - 1;
    hi = r + 1;
    return;
  }
  if (flag == 1) {
    double first = axis.RWA(1), last = axis.RWA(2);
    if (r <= first || r >= last) {
      // Index 0 lies off the grid, and nodeNumber turns it into node 0; index n still names the
      // last point.
      index = r <= first ? 0 : n;
      lo = r - 1;
      hi = r + 1;
      return;
    }
    double step = (last - first) / (n - 1);
    // Five points over 0..40 and r = 17 give 1.7, cut to 1: index 2, cell 10..20.
    int32_t a = truncWord((r - first) * (n - 1) / (last - first));
    index = a + 1;
    lo = first + a * step;
    hi = lo + step;
    return;
  }
  index = TABLOC(r, axis, n);
  lo = axis.RWA(index);
  hi = index < n ? axis.RWA(index + 1) : r + 1;
}

void GRDNRS(std::span<const double, 3> rel, std::span<const int32_t, 3> flags, dms::ConstWorkSpace xaxis,
            dms::ConstWorkSpace yaxis, dms::ConstWorkSpace zaxis, int32_t nx, int32_t ny, int32_t nz, int32_t& ix,
            int32_t& iy, int32_t& iz, int32_t& node) {
  ix = nearestOnAxis(rel[0], nx, xaxis, flags[0]);
  iy = nearestOnAxis(rel[1], ny, yaxis, flags[1]);
  iz = nearestOnAxis(rel[2], nz, zaxis, flags[2]);
  node = nodeNumber(ix, iy, iz, nx, ny, nz);
}

// Blends layers i1 and i2 at one grid point, with w as the share of i2: values 2 and 4 with w =
// 0.25 give 2.5. Both elements must exist even if one has no weight; otherwise the result is false
// and value is left alone.
bool GRDTIM(int32_t i1, int32_t i2, double w, dms::ConstWorkSpace data, int32_t nx, int32_t ny, int32_t ix,
            int32_t iy, double& value) {
  int64_t e1 = dataElement(nx, ny, ix, iy, i1), e2 = dataElement(nx, ny, ix, iy, i2);
  int64_t size = nreals(data);
  if (e1 < 1 || e1 > size || e2 < 1 || e2 > size) return false;
  value = (1 - w) * data.RWA(e1) + w * data.RWA(e2);
  return true;
}

void GRDTRI(std::span<const double, 3> rel, std::span<const int32_t, 3> flags, dms::ConstWorkSpace xaxis,
            dms::ConstWorkSpace yaxis, dms::ConstWorkSpace zaxis, int32_t nx, int32_t ny, int32_t nz, int32_t& ix,
            int32_t& iy, int32_t& iz, int32_t& node, std::span<double, 24> corners) {
  double xl, xh, yl, yh, zl, zh;
  GRDAXI(rel[0], nx, xaxis, flags[0], ix, xl, xh);
  GRDAXI(rel[1], ny, yaxis, flags[1], iy, yl, yh);
  GRDAXI(rel[2], nz, zaxis, flags[2], iz, zl, zh);
  node = nodeNumber(ix, iy, iz, nx, ny, nz);
  const double xs[4] = {xl, xh, xh, xl}, ys[4] = {yl, yl, yh, yh}, zs[2] = {zl, zh};
  for (int k = 0; k < 2; ++k)
    for (int c = 0; c < 4; ++c) {
      // Corners run round the lower z face, then round the upper one in the same order. Corner c =
      // 2 of level k = 1 starts at 3 * 6 = 18 and holds xh, yh, zh, in grid coordinates.
      double* p = &corners[3 * (4 * k + c)];
      p[0] = xs[c];
      p[1] = ys[c];
      p[2] = zs[k];
    }
}

void LOAD09c(double t, dms::WorkSpace array, std::span<const int32_t> list, int32_t count,
             std::span<const double> pos, double& elev, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 4, "position record needs x, y, z and g");
  elev = 0;
  int32_t sub = 0;
  dms::WorkSpace first = array;
  // At or below the sea bed of the first record there is no water.
  if (holds(first, wave::kStillWater, 2) && pos[2] <= first.RWA(wave::kStillWater) - first.RWA(wave::kDepth))
    return;
  // A negative count reads as no records, and a count beyond the list is cut to its length.
  int64_t n = std::min<int64_t>(std::max(count, 0), std::ssize(list));
  for (int64_t k = 0; k < n; ++k) {
    dms::WorkSpace rec = recordAt(array, list[k]);
    int32_t type = recordType(rec);
    // The elevation is assigned, not summed, so the last listed record of these types decides.
    if (type >= wave::kLinear && type <= wave::kTabulated) elev = SEALEV(t, rec, pos, lun, sub);
  }
  if (sub != 0) return dms::failRoutine(lun, "LOAD09c", ierr);
  // The grid words are read only from a type-9 record.
  if (recordType(first) != wave::kGridded || !waveHeadFits(first)) return;
  dms::WorkSpace theory = wordsFrom(first, WAVTHO(first) + 1);
  if (!holds(theory, gridded::kFlags, 1)) return;
  int64_t f = roundedWord(theory, gridded::kFlags) + gridded::kGridFlag;
  if (roundedWord(theory, f) != 1) return;  // 0 also when the flag word lies outside
  int64_t mark = holds(theory, gridded::kHeader, 1) ? roundedWord(theory, gridded::kHeader) + gridded::kOutside
                                                     : 0;
  bool markable = holds(theory, mark, 1);
  // SEAL09 returns 0 for a point outside as well as for a true zero elevation. The mark separates
  // them: Load09b writes 1 to this same word when the point is outside, so a surviving -1 means
  // the grid value counts. Without a usable mark word the earlier elevation stays.
  if (markable) theory.RWA(mark) = -1;
  double grid = SEAL09(t, first, pos, lun, sub);
  if (sub != 0) return dms::failRoutine(lun, "LOAD09c", ierr);
  if (markable && theory.RWA(mark) == -1) elev = grid;
}

// Locates time and position in the gridded field and fills out for the caller. There are three
// endings: a failure reported through ierr, a point outside with inside 0 and ierr untouched, and
// a point found with inside 1.
void Load09b(double t, dms::WorkSpace rec, std::span<const double> pos, Load09Result& out, int32_t mode, int32_t lun,
             int32_t& ierr) {
  dms::expects(pos.size() >= 3, "position record needs x, y and z");
  // The flag survives the reset below, and a failure further down can leave it at its old value or
  // at 1. Callers must therefore test ierr before inside, as SEAL09 does.
  int32_t inside = out.inside;
  out = Load09Result{};
  out.inside = inside;
  using namespace gridded;
  int32_t type = recordType(rec);
  dms::WorkSpace theory = wordsFrom(rec, WAVTHO(rec) + 1);
  int64_t u = roundedWord(theory, kHeader);
  // The positions and the whole field header must lie in the record.
  if (type != wave::kGridded || !waveHeadFits(rec) || !holds(theory, 1, kPositions) ||
      !holds(theory, u, kHeaderWords)) {
    return failType(lun, "Load09b", type, ierr);
  }
  // H needs no bounds test because the check above covered all kHeaderWords; k counts from 0.
  auto H = [&](int64_t k) { return theory.RWA(u + k); };
  auto outside = [&] {
    out.inside = 0;
    theory.RWA(u + kOutside) = 1;
  };
  auto bad = [&] { dms::failRoutine(lun, "Load09b", ierr); };
  int64_t v = roundedWord(theory, kTimes);
  int64_t axisAt[3] = {roundedWord(theory, kAxes), roundedWord(theory, kAxes + 1), roundedWord(theory, kAxes + 2)};
  double box[6];
  for (int i = 0; i < 6; ++i) box[i] = H(kBox + i);
  for (int i = 0; i < 12; ++i) out.matrix[i] = H(kMatrix + i);

  double x = pos[0], y = pos[1], z = pos[2];
  if (z > box[5]) return outside();
  // The negated form puts a NaN time or coordinate outside, since comparisons with NaN are false.
  if (!(t >= H(kWindowStart) && t <= H(kWindowStart + 1) && x >= box[0] && x <= box[3] && y >= box[1] &&
        y <= box[4] && z >= box[2]))
    return outside();

  out.nt = roundedWord(theory, u + kLayers);
  out.nx = roundedWord(theory, u + kPoints);
  out.ny = roundedWord(theory, u + kPoints + 1);
  out.nz = roundedWord(theory, u + kPoints + 2);
  int32_t packed = roundedWord(theory, u + kAxisFlags);
  // One layer at least must be present before the first and last times are read.
  if (out.nt < 1 || !holds(theory, v, out.nt)) return bad();
  dms::ConstWorkSpace times = wordsFrom(theory, v);
  double tp = t + H(kTimeOffset);
  if (tp < times.RWA(1) || tp > times.RWA(out.nt)) return outside();
  out.inside = 1;

  // Matrix words 9 to 11 are the grid's origin and the first nine go to VECTRA. This has to come
  // before the axis tests, which compare rel with values in grid coordinates.
  out.rel = {x - out.matrix[9], y - out.matrix[10], z - out.matrix[11]};
  double work[3];
  int32_t verr = 0;
  dms::VECTRA(std::span<const double>(out.matrix.data(), 9), out.rel, work, 3, 3, 1, 1, lun, verr);

  int32_t flags[3], digits = 3;
  // Packed flags 101 mean that x and z are given by two end values and y by a full list of points.
  DIGFLG(flags, packed, 2, digits);
  const int32_t counts[3] = {out.nx, out.ny, out.nz};
  dms::ConstWorkSpace axes[3];
  for (int i = 0; i < 3; ++i) {
    int64_t words = axisWords(counts[i], flags[i]);
    if (words < 1 || !holds(theory, axisAt[i], words)) return bad();
    axes[i] = wordsFrom(theory, axisAt[i]);
    // The word count from axisWords makes last the upper end in both layouts: word 2 of a flagged
    // axis, word n of a listed one.
    double first = axes[i].RWA(1), last = axes[i].RWA(words);
    if (out.rel[i] < first || out.rel[i] > last) return outside();
  }

  TABIVL(tp, times, out.nt, out.i1, out.i2, out.w);
  double gap = H(kMaxGap);
  // Two layers too far apart are not blended: with a limit of 3600, layers at 0 and 7200 put the
  // point outside. At the first or last time i1 equals i2, the difference is 0 and the test
  // passes.
  if (gap > kNoGap && times.RWA(out.i2) - times.RWA(out.i1) > gap) return outside();

  // Callers in Wavprof get the nearest node even in mode 1, and corners then keep what the reset
  // gave them.
  if (mode == 1 && seaState().program != Program::Wavprof)
    GRDTRI(out.rel, flags, axes[0], axes[1], axes[2], out.nx, out.ny, out.nz, out.ix, out.iy, out.iz, out.node,
           out.corners);
  else
    GRDNRS(out.rel, flags, axes[0], axes[1], axes[2], out.nx, out.ny, out.nz, out.ix, out.iy, out.iz, out.node);
}

double SEAL09(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  int32_t type = recordType(rec);
  if (type != wave::kGridded) {
    failType(lun, "SEAL09", type, ierr);
    return 0;
  }
  // Failures of nested calls are collected in sub, so this routine reports to ierr once for the
  // whole chain.
  int32_t sub = 0;
  Load09Result g;
  // Mode 0 asks for the nearest node: the elevation is interpolated in time but not in space.
  Load09b(t, rec, pos, g, 0, lun, sub);
  if (sub < 0) {
    dms::failRoutine(lun, "SEAL09", ierr);
    return 0;
  }
  if (g.inside != 1) return 0;
  dms::ConstWorkSpace theory = wordsFrom(rec, WAVTHO(rec) + 1);
  double value = 0;
  if (!holds(theory, gridded::kElevations, 1) ||
      !GRDTIM(g.i1, g.i2, g.w, wordsFrom(theory, roundedWord(theory, gridded::kElevations)), g.nx, g.ny, g.ix, g.iy,
              value)) {
    dms::failRoutine(lun, "SEAL09", ierr);
    return 0;
  }
  return value;
}

// Computes the bracketing pair directly instead of searching. It relies on a table that starts at
// 0, because the index is x's share of the last value; TABIVL tests that first. For 0, 10, 20, 30
// and x = 17 the share is 3 * 17 / 30 = 1.7, giving layers 2 and 3 with w = 0.7. At the ends both
// indices are equal, so the weight of 0.5 does not affect a blend.
void TABIVE(double x, dms::ConstWorkSpace t, int32_t n, int32_t& i1, int32_t& i2, double& w) {
  if (n < 2 || !equalSteps(t, n) || x <= t.RWA(1)) {
    i1 = 1;
    i2 = 1;
    w = 0.5;
    return;
  }
  if (x >= t.RWA(n)) {
    i1 = n;
    i2 = n;
    w = 0.5;
    return;
  }
  double step = t.RWA(2) - t.RWA(1);
  int32_t e = std::clamp(truncWord((n - 1) * x / t.RWA(n)), 0, n - 1);
  i1 = e + 1;
  i2 = std::min(n, e + 2);
  w = (x - e * step) / step;
}

void TABIVL(double x, dms::ConstWorkSpace t, int32_t n, int32_t& i1, int32_t& i2, double& w) {
  if (n >= 2 && std::fabs(t.RWA(1)) < kStepTol && equalSteps(t, n)) return TABIVE(x, t, n, i1, i2, w);
  i1 = 1;
  i2 = 1;
  w = 0.5;
  if (n < 1 || x <= t.RWA(1)) return;
  if (x >= t.RWA(n)) {
    i1 = n;
    i2 = n;
    return;
  }
  // Nothing is found only for x not a number: then (1, 1, 0.5).
  for (int32_t i = 2; i <= n; ++i) {
    // The first point not below x closes the interval, so x on an inner point belongs to the
    // interval at its left: 0, 10, 25 with x = 10 gives (1, 2, 1).
    if (x <= t.RWA(i)) {
      double step = t.RWA(i) - t.RWA(i - 1);
      i1 = i - 1;
      i2 = i;
      // A step without width takes the earlier point, which avoids dividing by a value near zero.
      w = step < kStepTol ? 0 : (x - t.RWA(i - 1)) / step;
      return;
    }
  }
}

int32_t TABLOC(double x, dms::ConstWorkSpace t, int32_t n) {
  if (n < 1 || x <= t.RWA(1)) return 1;
  if (x >= t.RWA(n)) return n;
  int32_t last = 1;
  for (int32_t i = 1; i <= n; ++i)
    if (t.RWA(i) < x) last = i;
  // The comparison is strict, so x on an inner point gives the index before it: 0, 10, 20 with x =
  // 10 gives 1. NaN also ends at 1.
  return last;
}

int32_t TABNRS(double x, dms::ConstWorkSpace t, int32_t n) {
  if (n < 1 || x <= t.RWA(1)) return 1;
  if (x >= t.RWA(n)) return n;
  for (int32_t i = 1; i <= n; ++i) {
    double half = i < n ? (t.RWA(i + 1) - t.RWA(i)) / 2 : 0;
    // A tie at the midpoint goes to the lower index: in 0, 10, 30, x = 20 gives 2 and x = 21 gives
    // 3.
    if (x <= t.RWA(i) + half) return i;
  }
  return 1;  // x not a number
}

}  // namespace seaenv
