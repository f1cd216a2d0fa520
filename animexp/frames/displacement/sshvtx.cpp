// Superelement vertices of the displaced shape.
#include "animexp/frames/displacement/sshvtx.h"

#include <array>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/nodewords.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace animexp {

namespace et = dms::eltype;
namespace nu = dms::nodeu;

namespace {

// A displacement computed from an undefined stored word (the marker or NaN) is undefined: each of
// its components is dms::UNDEFINED_VALUE.
constexpr std::array<double, 3> kUndefined{dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE};

// Vector v (3 reals) turned by the transpose of the 3 x 3 matrix at the start of a.
std::array<double, 3> turned(const dms::RealArr& a, std::array<double, 3> v, int32_t unit) {
  std::array<double, 9> t{};
  for (int64_t k = 1; k <= 9; ++k) t[static_cast<std::size_t>(k - 1)] = a(k);
  // Tested before the product, because arithmetic would turn the undefined marker into an
  // ordinary-looking number that later checks miss.
  if (dms::anyUndefined(t) || dms::anyUndefined(v)) return kUndefined;
  std::array<double, 3> w{};
  int32_t e = 0;
  // The product comes back in v itself; w is not read afterwards.
  dms::VECTRA(t, v, w, 3, 3, 1, 2, unit, e);
  return v;
}

std::array<double, 3> triple(const dms::RealArr& a, int64_t first) { return {a(first), a(first + 1), a(first + 2)}; }

}  // namespace

void SSHVTX(int64_t& i, int64_t last, dms::RealArr frame, dms::RealArr u, dms::RealArr trans0, int32_t iCoro,
            dms::RealArr transi, dms::RealArr tcoord, dms::RealArr tcoor0, dms::RealArr ugsup1, int64_t count,
            int32_t unit, int32_t& ierr) {
  // Leaves i, frame and ierr untouched, so an unlisted iCoro or a count of zero or less is no
  // failure.
  if (iCoro < 0 || iCoro > 2 || count <= 0) return;
  // Only the arrays that this iCoro reads are measured: with count = 4, case 2 needs 24 words of U
  // and nothing else, while case 1 never looks at U.
  const bool fits = (iCoro == 1 || holdsEntries(u, 6 * count, unit)) &&
                    (iCoro == 2 || holdsEntries(trans0, 9, unit)) &&
                    (iCoro != 1 || (holdsEntries(transi, 9, unit) && holdsEntries(tcoord, 3 * count, unit) &&
                                    holdsEntries(tcoor0, 3 * count, unit) && holdsEntries(ugsup1, 3, unit)));
  if (!fits) return dms::lowerError(ierr);
  // i is the caller's own counter and ends one past the last vertex filled. Nodes left over once i
  // passes last are dropped without an error.
  for (int64_t j = 1; j <= count && i <= last; ++j, ++i) {
    std::array<double, 3> v{};
    if (iCoro == 0) v = turned(trans0, triple(u, nu::word(j, nu::kUx)), unit);
    else if (iCoro == 2) v = triple(u, nu::word(j, nu::kUx));
    else {
      const std::array<double, 3> now = turned(transi, triple(tcoord, 3 * j - 2), unit);
      const std::array<double, 3> then = turned(trans0, triple(tcoor0, 3 * j - 2), unit);
      const std::array<double, 3> shift = triple(ugsup1, 1);
      for (std::size_t c = 0; c < 3; ++c) v[c] = now[c] - then[c] + shift[c];
      // The operands are tested, not the sum: the marker less the marker is 0, which would pass
      // for a real displacement.
      if (dms::anyUndefined(now) || dms::anyUndefined(then) || dms::anyUndefined(shift)) v = kUndefined;
    }
    // Case 2 copies U untested, so one undefined component makes all three undefined here.
    if (dms::anyUndefined(v)) v = kUndefined;
    // Vertex 5 takes words 13 to 15.
    for (int64_t c = 1; c <= 3; ++c) frame.set(3 * (i - 1) + c, v[static_cast<std::size_t>(c - 1)]);
  }
}

void SSHDIS(dms::WorkSpace structure, dms::WorkSpace step, int32_t type, int64_t& i, int64_t last,
            dms::RealArr frame, int32_t unit, int32_t& ierr) {
  const auto fail = [&] {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN SSHDIS  ***')");
    dms::lowerError(ierr);
  };
  int32_t e = 0;
  dms::IntArr mstru;
  dms::RealArr trans0, tcoor0, u, transi, tcoord, ugsup1;
  if (structure.empty() || step.empty()) return fail();
  dms::locateInt(structure, "MSTRU", unit, e, mstru);
  dms::locateReal(structure, "TRANS0", unit, e, trans0);
  dms::locateReal(structure, "TCOOR0", unit, e, tcoor0);
  dms::locateReal(step, "U", unit, e, u);
  dms::locateReal(step, "TRANSI", unit, e, transi);
  dms::locateReal(step, "TCOORD", unit, e, tcoord);
  dms::locateReal(step, "UGSUP1", unit, e, ugsup1);
  if (e != 0) return fail();
  const int32_t nnp = dms::GTSTRU(mstru.v, "NNP", unit, e), nnpsup = dms::GTSTRU(mstru.v, "NNPSUP", unit, e);
  const int32_t iCoro = dms::GTSTRU(mstru.v, "I_CORO", unit, e);
  if (e != 0) return fail();
  // Decided after the lookups, so a missing array or parameter is a failure for this type too.
  if (type == et::kSuperMembrane) return;
  if (type != et::kStoredShellBeam) {
    dms::wrfmt(unit, "(/,'  *** Unknown Element Type  ',I10)", type);
    return dms::lowerError(ierr);
  }
  // SSHVTX gets its own error word; given ierr, a failure would lower it there and again in fail.
  int32_t ve = 0;
  // NNP 10 with NNPSUP 4 fills at most 6 vertices.
  SSHVTX(i, last, frame, u, trans0, iCoro, transi, tcoord, tcoor0, ugsup1, int64_t{nnp} - nnpsup, unit, ve);
  if (ve != 0) fail();
}

}  // namespace animexp
