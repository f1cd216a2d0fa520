// The arbitrary-section record: packing, unpacking, segment values, strips and extents.
#include "sections/arbsec.h"

#include <algorithm>
#include <cmath>

#include "dms/elemaccess.h"
#include "dms/rounding.h"
#include "sections/arbsecwords.h"
#include "sections/rowword.h"

namespace sections {

namespace {

// A negative count becomes 0, so the loops it bounds do nothing.
int32_t clampCount(int32_t n) { return std::clamp(n, 0, ARB_MAX); }

// The two 4-byte halves of an old-layout word, widened.
void halves(double w, double& a, double& b) {
  dms::R4PACK(w, a, b, 2);
}

// Word 1 holds both counts, the next np words one point each, the following ns words a value and a
// pair code each. With np = 4 and ns = 3, points are words 2 to 5 and segments words 6 to 8. Point
// numbers are not checked here, so callers run dropBadSegments afterwards.
void unpackOld(std::span<const double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np,
               int32_t& ns) {
  using detail::word;
  double a = 0, b = 0;
  halves(word(rec, 1), a, b);
  np = clampCount(dms::nint(a));
  ns = clampCount(dms::nint(b));
  for (int32_t i = 1; i <= np; ++i) halves(word(rec, 1 + i), pts[2 * (i - 1)], pts[2 * (i - 1) + 1]);
  for (int32_t s = 1; s <= ns; ++s) {
    double code = 0;
    halves(word(rec, np + 1 + s), vals[s - 1], code);
    const int32_t c = dms::nint(code);
    // The code is 1000 times the first point number plus the second: 3012 gives points 3 and 12.
    pairs[2 * (s - 1)] = c / 1000;
    pairs[2 * (s - 1) + 1] = c % 1000;
  }
}

// Drops the segments whose point numbers lie outside 1..np, keeping the order of the rest.
void dropBadSegments(ArbValues& vals, ArbPairs& pairs, int32_t np, int32_t& ns) {
  // Compacts in place: kept never passes s, so no segment is overwritten before it is read. ARBSTR
  // relies on this filter, as it indexes points by these numbers unchecked.
  int32_t kept = 0;
  for (int32_t s = 0; s < ns; ++s) {
    const int32_t i = pairs[2 * s], j = pairs[2 * s + 1];
    if (i < 1 || i > np || j < 1 || j > np) continue;
    vals[kept] = vals[s];
    pairs[2 * kept] = i;
    pairs[2 * kept + 1] = j;
    ++kept;
  }
  ns = kept;
}

}  // namespace

void arbUnpack(std::span<const double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np,
               int32_t& ns) {
  using detail::word;
  const int32_t n1 = dms::nint(word(rec, arbsec::kPoints));
  const int32_t n2 = dms::nint(word(rec, arbsec::kSegments));
  // Either count outside 1..ARB_MAX selects the old layout, whose first word is two packed halves
  // rather than a plain count.
  if (n1 < 1 || n1 > ARB_MAX || n2 < 1 || n2 > ARB_MAX) {
    unpackOld(rec, pts, vals, pairs, np, ns);
  } else {
    np = n1;
    ns = n2;
    for (int32_t i = 1; i <= np; ++i) {
      pts[2 * (i - 1)] = word(rec, 2 * i + 1);
      pts[2 * (i - 1) + 1] = word(rec, 2 * i + 2);
    }
    // With np = 4 and ns = 3, points fill words 3 to 10, values 11 to 13 (v0 = 10) and pairs 14 to
    // 19 (p0 = 13).
    const int64_t v0 = 2 * int64_t{np} + 2;  // word before the first segment value
    const int64_t p0 = v0 + ns;              // word before the first point pair
    for (int32_t s = 1; s <= ns; ++s) {
      vals[s - 1] = word(rec, v0 + s);
      pairs[2 * (s - 1)] = dms::nint(word(rec, p0 + 2 * s - 1));
      pairs[2 * (s - 1) + 1] = dms::nint(word(rec, p0 + 2 * s));
    }
  }
  dropBadSegments(vals, pairs, np, ns);
}

// Mode 2 reads either layout, mode 1 writes only the new one, and other modes change nothing.
// Packing also clamps the caller's np and ns.
void ARBSEC(std::span<double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np, int32_t& ns,
            int32_t mode) {
  using detail::put;
  if (mode == 2) {
    arbUnpack(rec, pts, vals, pairs, np, ns);
  } else if (mode == 1) {
    np = clampCount(np);
    ns = clampCount(ns);
    put(rec, 1, np);
    put(rec, 2, ns);
    for (int32_t i = 1; i <= np; ++i) {
      put(rec, 2 * i + 1, pts[2 * (i - 1)]);
      put(rec, 2 * i + 2, pts[2 * (i - 1) + 1]);
    }
    // These offsets must match the ones in arbUnpack.
    const int64_t v0 = 2 * int64_t{np} + 2;
    const int64_t p0 = v0 + ns;
    for (int32_t s = 1; s <= ns; ++s) {
      put(rec, v0 + s, vals[s - 1]);
      put(rec, p0 + 2 * s - 1, pairs[2 * (s - 1)]);
      put(rec, p0 + 2 * s, pairs[2 * (s - 1) + 1]);
    }
  }
}

void ARBOLD(std::span<double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np, int32_t& ns,
            int32_t mode) {
  if (mode == 2) {
    unpackOld(rec, pts, vals, pairs, np, ns);
    dropBadSegments(vals, pairs, np, ns);
  } else if (mode == 1) {
    np = clampCount(np);
    ns = clampCount(ns);
    // Packs (a, b) into word k when the record holds it.
    auto pack = [&](int64_t k, double a, double b) {
      double w = 0;
      dms::R4PACK(w, a, b, 1);
      detail::put(rec, k, w);
    };
    pack(1, np, ns);
    for (int32_t i = 1; i <= np; ++i) pack(1 + i, pts[2 * (i - 1)], pts[2 * (i - 1) + 1]);
    // A second point number of 1000 or more would carry into the first when unpackOld divides the
    // code.
    for (int32_t s = 1; s <= ns; ++s)
      pack(np + 1 + s, vals[s - 1], 1000.0 * pairs[2 * (s - 1)] + pairs[2 * (s - 1) + 1]);
  }
}

// Splits a number whose last three kept digits are the code. From 1 up, thickness keeps one
// decimal: 12.5034 gives m = 125034, so 12.5 and 34. Below 1 it keeps four: 0.5123456 gives m =
// 5123456, so 0.5123 and 456.
void ARBSEG(double v, double& thick, double& code) {
  const double s = v < 1 ? 1000.0 : 1.0;
  const int64_t m = dms::nint64(v * s * 10000);
  thick = static_cast<double>(m / 1000) / (10 * s);
  code = static_cast<double>(m % 1000);
}

void ARBSTR(std::span<const double> rec, std::vector<double>& strips, int32_t n, int32_t& count) {
  ArbPoints pts{};
  ArbValues vals{};
  ArbPairs pairs{};
  int32_t np = 0, ns = 0;
  arbUnpack(rec, pts, vals, pairs, np, ns);
  count = 0;
  strips.clear();
  // n is a divisor below; a value under 1 returns no strips and count 0.
  if (n < 1) return;
  strips.reserve(static_cast<size_t>(3) * static_cast<size_t>(ns) * static_cast<size_t>(n));
  for (int32_t s = 0; s < ns; ++s) {
    const int32_t i = pairs[2 * s] - 1, j = pairs[2 * s + 1] - 1;
    const double yi = pts[2 * i], zi = pts[2 * i + 1];
    const double yj = pts[2 * j], zj = pts[2 * j + 1];
    const double len = std::sqrt(detail::sq(yj - yi) + detail::sq(zj - zi));
    // Equal shares, so the n strips of a segment add up to its length times its value.
    const double area = len * vals[s] / n;
    for (int32_t k = 0; k < n; ++k) {
      strips.push_back(yi + k * (yj - yi) / n);
      strips.push_back(zi + k * (zj - zi) / n);
      strips.push_back(area);
      ++count;
    }
  }
}

void ARBEXT(std::span<const double> rec, double& ext1, double& ext2, int32_t /*lun*/, int32_t& /*ierr*/) {
  ArbPoints pts{};
  ArbValues vals{};
  ArbPairs pairs{};
  int32_t np = 0, ns = 0;
  arbUnpack(rec, pts, vals, pairs, np, ns);
  // Without points there is nothing to seed the minima and maxima, so both extents return -2e20.
  if (np < 1) {
    ext1 = -2e20;
    ext2 = -2e20;
    return;
  }
  double ylo = pts[0], yhi = pts[0], zlo = pts[1], zhi = pts[1];
  for (int32_t i = 1; i < np; ++i) {
    ylo = std::min(ylo, pts[2 * i]);
    yhi = std::max(yhi, pts[2 * i]);
    zlo = std::min(zlo, pts[2 * i + 1]);
    zhi = std::max(zhi, pts[2 * i + 1]);
  }
  ext1 = yhi - ylo;
  ext2 = zhi - zlo;
}

}  // namespace sections
