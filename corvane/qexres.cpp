// The result part of the QEX interface file.
#include "corvane/qexres.h"

#include <array>

#include "dispmesh/cooelm.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/util.h"

namespace corvane {

using detail::Reader;
using detail::resRecord;

namespace {

using dms::eltype::kBeam;

// A stored value with the sign s: an undefined one stays the undefined value.
double signedValue(double s, double stored) { return dms::isUndefined(stored) ? dms::UNDEFINED_VALUE : s * stored; }
// The mean of two values: undefined when one of them is.
double mean(double a, double b) { return dms::anyUndefined({a, b}) ? dms::UNDEFINED_VALUE : (a + b) / 2; }

// Reads go on past a failed one, so a caller finishes a group of reads and then asks here once,
// before it writes anything built from them.
bool outside(const Reader& rd, int32_t unit, int32_t& ierr) {
  if (!rd.failed()) return false;
  detail::indexOutside(unit, rd.bad, ierr);
  return true;
}

}  // namespace

void WQEX_INI(int32_t nel, const BeamGeometry& g, int32_t nstore, int32_t unit, int32_t& ierr) {
  // The first word of a data record is its length in words, itself included: 9 here, 30 for
  // RDPOINTS of a beam. A header has the length negative, -4 for four words. A word added to a
  // record changes this count too.
  const double forces[] = {9, 15, 6, 1, 2, 3, 10, 11, 12};
  const double nodres[] = {9, 6, 6, 1, 2, 3, 4, 5, 6};
  const double header[] = {-4, 2, 1, static_cast<double>(nel)};
  resRecord(unit, "RDFORCES", forces);
  resRecord(unit, "RDNODRES", nodres);
  resRecord(unit, "RDPOINTS", header);
  std::array<double, 3 * kMaxBeamNodes> xyz{};
  for (int64_t e = 1; e <= nel; ++e) {
    Reader rd;
    const int32_t type = rd(g.meltyp, e);
    if (outside(rd, unit, ierr)) return;
    // The header has already given nel, so its count includes the elements skipped here.
    if (type != kBeam) continue;
    // One buffer serves all beams; clearing it keeps the last beam's coordinates out of words that
    // COOELM leaves unset.
    xyz.fill(0.0);
    int32_t jerr = 0;
    dispmesh::COOELM(static_cast<int32_t>(e), xyz, g.mnpc.v, g.mpmnpc.v, g.melecc.v, g.tcoord.v, g.ecc.v, 9,
                     kMaxBeamNodes, unit, jerr);
    if (jerr != 0) return dms::failRoutine(unit, "WQEX_INI", ierr);
    // A coordinate plus an offset: undefined when a word it is computed from is.
    for (double& x : xyz)
      if (dms::isUndefined(x)) x = dms::UNDEFINED_VALUE;
    // Slot 0 is unused, so r[k] is word k of the element's nine; element 2 has words 10 to 18 of
    // TROT. Stored as 1 to 9, they are written 1 4 7 2 5 8 3 6 9.
    double r[10];
    for (int k = 1; k <= 9; ++k) r[k] = rd(g.trot, 9 * (e - 1) + k);
    if (outside(rd, unit, ierr)) return;
    const double* p1 = &xyz[0];
    const double* p2 = &xyz[3];
    const double de = static_cast<double>(e);
    const double xm = mean(p1[0], p2[0]), ym = mean(p1[1], p2[1]), zm = mean(p1[2], p2[2]);
    // Node 1, the mid-point and node 2, each after its number, then the matrix by rows.
    const double v[] = {30,    1,     de,    15,     //
                        15,    3,     10103, 1,      //
                        0,     1,     p1[0], p1[1],  //
                        p1[2], 2,     xm,    ym,     //
                        zm,    3,     p2[0], p2[1],  //
                        p2[2], r[1],  r[4],  r[7],   //
                        r[2],  r[5],  r[8],  r[3],   //
                        r[6],  r[9]};
    resRecord(unit, "RDPOINTS", v);
  }
  const double ielcor[] = {8, 15, 0, 0, 0, -1, 0, 1};
  resRecord(unit, "RDIELCOR", ielcor);
  for (int32_t j = 1; j <= nstore; ++j) {
    const double d = j;
    const double v[] = {10, d, 1, d, 0, 0, 0, 10, d, 0};
    resRecord(unit, "RDRESREF", v);
  }
  // A loop of its own, so that all RDRESREF records come before the first RBLODCMB.
  for (int32_t j = 1; j <= nstore; ++j) {
    const double d = j;
    const double v[] = {7, d, 0, 1, d, 1, 0};
    resRecord(unit, "RBLODCMB", v);
  }
}

void WQEX_FOR(int32_t nel, int32_t j, const detail::Ints& meltyp, const detail::Reals& tfle, const detail::Ints& mpevec,
              const detail::Reals& tmidfo, int32_t nstore, int32_t unit, int32_t& ierr) {
  if (j == 1) {
    const double v[] = {-4, 2, static_cast<double>(nstore), static_cast<double>(nel)};
    resRecord(unit, "RVFORCES", v);
  }
  for (int64_t e = 1; e <= nel; ++e) {
    Reader rd;
    // Five leading words and 18 forces; the forces start as zero, which is what an element other
    // than a beam writes.
    double v[23] = {23, static_cast<double>(j), static_cast<double>(e), 1, 15};
    if (rd(meltyp, e) == kBeam) {
      // End 1 lies at words p to p+5 and end 2 at p+6 to p+11.
      const int64_t p = rd(mpevec, e);
      // Components 2 and 5 (Fy, My) with the other signs.
      for (int i = 1; i <= 6; ++i) {
        // End 1 takes the opposite sign to the middle and end 2: stored 1 to 6 become -1 2 -3 -4 5
        // -6 at end 1, while 13 to 18 become 13 -14 15 16 -17 18 at end 2.
        const double s = i == 2 || i == 5 ? -1.0 : 1.0;
        v[4 + i] = signedValue(-s, rd(tfle, p + i - 1));
        v[10 + i] = signedValue(s, rd(tmidfo, 6 * (e - 1) + i));
        v[16 + i] = signedValue(s, rd(tfle, p + 5 + i));
      }
    }
    // Tested before the write, so a failing element leaves no partial record.
    if (outside(rd, unit, ierr)) return;
    resRecord(unit, "RVFORCES", v);
  }
}

void WQEX_DIS(int32_t nnp, int32_t j, const detail::Reals& u, int32_t nstore, int32_t unit, int32_t& ierr) {
  if (j == 1) {
    const double v[] = {-4, 2, static_cast<double>(nstore), static_cast<double>(nnp)};
    resRecord(unit, "RVNODDIS", v);
  }
  for (int64_t n = 1; n <= nnp; ++n) {
    Reader rd;
    double v[11] = {11, static_cast<double>(j), static_cast<double>(n), 6, 0};
    // The words go out as stored, with no change of sign; node 2 reads words 7 to 12.
    for (int i = 1; i <= 6; ++i) v[4 + i] = rd(u, 6 * n - 6 + i);
    if (outside(rd, unit, ierr)) return;
    resRecord(unit, "RVNODDIS", v);
  }
}

}  // namespace corvane
