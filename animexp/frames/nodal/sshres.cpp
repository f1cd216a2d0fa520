// Superelement nodal results on the display vertices.
#include "animexp/frames/nodal/sshres.h"

#include <algorithm>

#include "dms/failure.h"
#include "dms/params.h"
#include "dms/recfmt.h"

namespace animexp {

// Copies one nodal result of a superelement from its stored records to consecutive display
// vertices. SSH_GTERES locates the arrays and sizes in both records; SSH_NODRES then picks the
// result's column and advances vertex past the run, leaving it unmoved on failure.
void SSH_NODRES(int32_t result, int32_t nnpres, int64_t& vertex, dms::RealArr tscra, dms::ConstRealArr tnpres,
                dms::ConstIntArr mnpres, int32_t nnp, int32_t nnpsup, int32_t unit, int32_t& ierr) {
  const int64_t count = int64_t{nnp} - nnpsup;
  if (count < 0) return dms::lowerError(ierr);
  if (nnpres > mnpres.size()) {
    dms::indexOutside(unit, "", mnpres.name);
    return dms::lowerError(ierr);
  }
  // The position among the first nnpres entries (none for nnpres below 1).
  int32_t j = 0;
  for (int64_t k = 1; k <= nnpres; ++k)
    if (mnpres(k) == result) {
      j = static_cast<int32_t>(k);
      break;
    }
  // Each result takes nnp words: with nnp 5, nnpsup 2 and the result second in mnpres, base is 5
  // and words 6 to 8 are copied.
  const int64_t base = (int64_t{j} - 1) * nnp;
  // An unlisted result reads nothing from tnpres and gives zeros, so the size matters only for j >
  // 0.
  if (j > 0 && count > 0 && (nnp < 1 || base + count > tnpres.size())) {
    dms::indexOutside(unit, "", tnpres.name);
    return dms::lowerError(ierr);
  }
  // The copy stops at the end of the frame the caller gave.
  const int64_t n = std::clamp<int64_t>(tscra.size() - vertex + 1, 0, count);
  for (int64_t k = 1; k <= n; ++k) tscra.set(vertex + k - 1, j > 0 ? tnpres(base + k) : 0.0);
  // Advances by the full count even when the frame's end cut the copy short.
  vertex += count;
}

void SSH_GTERES(int32_t result, dms::WorkSpace rwl, dms::WorkSpace rwl2, int64_t& vertex, dms::RealArr tscra,
                int32_t unit, int32_t& ierr) {
  // Starting from 0 separates this call's failures from a negative ierr passed in.
  int32_t e = 0;
  dms::ConstIntArr mstru, mnpres;
  dms::ConstRealArr tnpres;
  bool ok = dms::locateInt(rwl, "MSTRU", unit, e, mstru) && dms::locateInt(rwl, "MNPRES", unit, e, mnpres) &&
            dms::locateReal(rwl2, "TNPRES", unit, e, tnpres);
  int32_t nnp = 0, nnpsup = 0, nnpres = 0;
  if (ok) {
    nnp = dms::GTSTRU(mstru.v, "NNP", unit, e);
    nnpsup = dms::GTSTRU(mstru.v, "NNPSUP", unit, e);
    nnpres = dms::GTSTRU(mstru.v, "NNPRES", unit, e);
    ok = e >= 0;
  }
  if (ok) SSH_NODRES(result, nnpres, vertex, tscra, tnpres, mnpres, nnp, nnpsup, unit, e);
  if (ok && e >= 0) return;
  dms::wrfmt(unit, "(/,2X,'*** ERROR IN SSH_GTERES  ***')");
  dms::lowerError(ierr);
}

}  // namespace animexp
