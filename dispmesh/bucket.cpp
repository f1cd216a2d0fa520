// BUCELL, BUCIJK, BUCNBR, BUCSRT, MKSKPB: the bucket-grid search for coincident points.
#include "dispmesh/bucket.h"
#include "dms/failure.h"

#include <algorithm>
#include <cmath>

namespace dispmesh {

namespace {

// Finds coincident points without comparing every pair. MKSKPB gets a box from BUCBOX, has BUCELL
// number the cell of each point, and lets BUCSRT group the points by cell. It then walks the
// points in ascending order, and for each one searches the cells that BUCNBR lists through BUCIJK.
// Point and cell numbers count from 1, with 0 for none, so table lookups by such a number go
// through the one-based index helper. The caller supplies all the tables.
std::size_t at(int64_t oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// Cell index along one axis: int(g (x - lower) / (upper - lower)) + 1, or 0 outside 1 .. g. The
// conversion truncates toward zero, so a ratio in (-1, 0) still falls in cell 1.
int64_t axisIndex(double x, double lower, double upper, int32_t g) {
  const double r = g * (x - lower) / (upper - lower);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused before
  // the integer conversion. A box of no width divides by zero and ends here too.
  if (!(r > -1.0 && r < g)) return 0;
  return static_cast<int64_t>(r) + 1;
}

}  // namespace

void BUCELL(std::span<const double> xyz, std::span<const double> box, int32_t gx, int32_t gy, int32_t gz,
            int32_t& cell) {
  dms::expects(xyz.size() >= 3 && box.size() >= 6, "BUCELL: point of 3 reals and box of 6");
  cell = 0;
  const int64_t i = axisIndex(xyz[0], box[0], box[3], gx);
  const int64_t j = axisIndex(xyz[1], box[1], box[4], gy);
  const int64_t k = axisIndex(xyz[2], box[2], box[5], gz);
  if (i < 1 || j < 1 || k < 1) return;
  // The products are taken in 64 bits and only the result is narrowed. With gx = gy = 2, indices
  // (1, 2, 2) give 1 + 2 (1 + 2) = 7.
  cell = static_cast<int32_t>(i + int64_t{gx} * (j - 1 + int64_t{gy} * (k - 1)));
}

void BUCIJK(int32_t c, int32_t gx, int32_t gy, int32_t& i, int32_t& j, int32_t& k) {
  const int64_t layer = int64_t{gx} * gy;
  // gx is tested by itself because two negative counts would give a positive layer.
  if (c <= 0 || layer <= 0 || gx <= 0) {
    i = j = k = 0;
    return;
  }
  // Counting from 0 makes quotient and remainder split cleanly: c = 7 with gx 4, gy 3 has c1 = 6
  // in a layer of 12, so k = 1, i = 3, j = 2.
  const int64_t c1 = int64_t{c} - 1;
  k = static_cast<int32_t>(c1 / layer + 1);
  i = static_cast<int32_t>((c1 % layer) % gx + 1);
  j = static_cast<int32_t>((c1 % layer) / gx + 1);
}

void BUCNBR(int32_t c, int32_t gx, int32_t gy, int32_t gz, int32_t& count, std::span<int32_t> cells) {
  dms::expects(cells.size() >= static_cast<std::size_t>(BUC_MAXNBR), "BUCNBR: list of 27 cells");
  count = 0;
  int32_t i, j, k;
  BUCIJK(c, gx, gy, i, j, k);
  // i and j come from remainders and cannot pass gx and gy, so only k can show a cell number too
  // large.
  if (i < 1 || k > gz) return;  // outside the grid: no neighbours
  for (int32_t d = -1; d <= 1; ++d)
    for (int32_t b = -1; b <= 1; ++b)
      for (int32_t a = -1; a <= 1; ++a) {
        const int64_t ii = int64_t{i} + a, jj = int64_t{j} + b, kk = int64_t{k} + d;
        // Without this test an index past a side would alias another cell: in a 3 x 3 x 3 grid,
        // (4, 1, 1) would number as cell 4, which is (1, 2, 1).
        if (ii < 1 || ii > gx || jj < 1 || jj > gy || kk < 1 || kk > gz) continue;
        cells[static_cast<std::size_t>(count++)] =
            static_cast<int32_t>(ii + int64_t{gx} * (jj - 1 + int64_t{gy} * (kk - 1)));
      }
}

void BUCSRT(int32_t n, int32_t ncells, std::span<const int32_t> cellOf, std::span<int32_t> start,
            std::span<int32_t> list, std::span<int32_t> pop) {
  const std::size_t nn = static_cast<std::size_t>(std::max(n, 0));
  const std::size_t nc = static_cast<std::size_t>(std::max(ncells, 0));
  dms::expects(cellOf.size() >= nn && list.size() >= nn && start.size() >= nc + 1 && pop.size() >= nc,
               "BUCSRT: every table as long as its count");
  std::fill(pop.begin(), pop.begin() + static_cast<std::ptrdiff_t>(nc), 0);
  for (std::size_t p = 0; p < nn; ++p) {
    const int32_t c = cellOf[p];
    if (c >= 1 && c <= ncells) ++pop[at(c)];
  }
  start[0] = 1;
  // Running sums of the populations: 1, 0, 2, 1 give the pointers 1, 2, 2, 4, 5, an empty cell
  // having equal neighbours.
  for (std::size_t c = 0; c < nc; ++c) start[c + 1] = start[c] + pop[c];
  // The second pass reuses pop as the count already placed in each cell, so it ends holding the
  // populations again.
  std::fill(pop.begin(), pop.begin() + static_cast<std::ptrdiff_t>(nc), 0);
  for (std::size_t p = 0; p < nn; ++p) {
    const int32_t c = cellOf[p];
    if (c < 1 || c > ncells) continue;
    list[at(int64_t{start[at(c)]} + pop[at(c)])] = static_cast<int32_t>(p + 1);
    ++pop[at(c)];
  }
}

void BUCBOX(std::span<const double> xyz, int32_t n, std::span<double> box) {
  const std::size_t nn = static_cast<std::size_t>(std::max(n, 0));
  dms::expects(xyz.size() >= 3 * nn && box.size() >= 6, "BUCBOX: points of n and a box of 6");
  // A model in site coordinates spreads over the grid as one at the origin does: the box is the
  // points' own, not one scaled about the origin.
  const double margin = 0.1f;
  double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
  bool anyFinite = false;
  for (std::size_t p = 0; p < nn; ++p) {
    const double* q = &xyz[3 * p];
    if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) continue;
    for (int a = 0; a < 3; ++a) {
      // The first finite point replaces the zeros, which would otherwise pull the box toward the
      // origin.
      lo[a] = anyFinite ? std::min(lo[a], q[a]) : q[a];
      hi[a] = anyFinite ? std::max(hi[a], q[a]) : q[a];
    }
    anyFinite = true;
  }
  for (int a = 0; a < 3; ++a) {
    // BUCELL treats the upper side as outside, so the margin keeps the extreme points in the grid,
    // and gives a flat model a width to divide by.
    box[static_cast<std::size_t>(a)] = lo[a] - margin;
    box[static_cast<std::size_t>(3 + a)] = hi[a] + margin;
  }
}

void MKSKPB(std::span<const double> xyz, int32_t n, double tol, std::span<int32_t> marks, std::span<int32_t> cellOf,
            std::span<int32_t> start, std::span<int32_t> list, std::span<int32_t> pop, int32_t gx, int32_t gy,
            int32_t gz, int32_t ncells) {
  const std::size_t nn = static_cast<std::size_t>(std::max(n, 0));
  dms::expects(xyz.size() >= 3 * nn && marks.size() >= nn && cellOf.size() >= nn,
               "MKSKPB: points, marks and cells of n");
  dms::expects(ncells >= int64_t{gx} * gy * gz, "MKSKPB: cells of gx gy gz");

  double box[6];
  BUCBOX(xyz, n, box);

  for (std::size_t p = 0; p < nn; ++p) BUCELL(xyz.subspan(3 * p, 3), box, gx, gy, gz, cellOf[p]);
  BUCSRT(n, ncells, cellOf, start, list, pop);

  int32_t nbr[BUC_MAXNBR];
  // Ascending order matters: the first point to reach a later one sets its mark, and the nonzero
  // test below keeps it.
  for (std::size_t pa = 0; pa < nn; ++pa) {
    if (cellOf[pa] == 0) continue;  // outside the grid: never compared
    const int32_t a = static_cast<int32_t>(pa + 1);
    const double xa = xyz[3 * pa], ya = xyz[3 * pa + 1], za = xyz[3 * pa + 2];
    int32_t count = 0;
    BUCNBR(cellOf[pa], gx, gy, gz, count, nbr);
    for (int32_t q = 0; q < count; ++q) {
      const int32_t c = nbr[q];
      for (int32_t s = start[at(c)]; s < start[at(c) + 1]; ++s) {
        const int32_t b = list[at(s)];
        // Skips the point itself and earlier ones. Point a is not tested for a mark of its own, so
        // with tol 1e-3, points at 0, 0.8e-3 and 1.6e-3 on a line get marks 0, 1, 2.
        if (b <= a || marks[at(b)] != 0) continue;
        const double dx = xyz[3 * at(b)] - xa;
        const double dy = xyz[3 * at(b) + 1] - ya;
        const double dz = xyz[3 * at(b) + 2] - za;
        // The coordinate tests spare most distant pairs the square root.
        if (std::fabs(dx) <= tol && std::fabs(dy) <= tol && std::fabs(dz) <= tol &&
            std::sqrt(dx * dx + dy * dy + dz * dz) <= tol)
          marks[at(b)] = a;
      }
    }
  }
}

}  // namespace dispmesh
