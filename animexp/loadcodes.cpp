// The load, mass, pressure, reaction and coefficient codes.
#include "animexp/loadcodes.h"

#include "animexp/coefframes.h"
#include "animexp/enginelookup.h"
#include "animexp/loadframes.h"
#include "animexp/matframes.h"
#include "dms/failure.h"
#include "dms/params.h"

namespace animexp {

namespace {

// Collects the inputs of the load, mass, pressure, reaction and coefficient codes and hands them
// to their evaluators. The frame routines locate arrays by name in the workspace, read parameters
// from MSTRU where needed, take the scratch TSCRA, and use NMOVNP of the shared engine state as
// the vertex count. A failed lookup is told through call.exitAsked, while ierr is left to the
// evaluators that take it. This helper sets that flag and returns false, so "lookup ||
// exitAsked(call)" ends a chain of lookups at the first failure. A coefficient step found
// undefined fills the scratch with UNDEFINED_VALUE and skips the evaluator.
bool exitAsked(Call& call) {
  call.exitAsked = true;
  return false;
}
bool locate(Call& call, std::string_view name, dms::IntArr& out) {
  return locateArray(call.ws, name, call.msgUnit, out) || exitAsked(call);
}
bool locate(Call& call, std::string_view name, dms::RealArr& out) {
  return locateArray(call.ws, name, call.msgUnit, out) || exitAsked(call);
}
// The pointer that recallArray gives back is dropped, so a caller that wants the recalled array
// must locate it by name afterwards.
bool recall(Call& call, std::string_view name, int32_t step) {
  int32_t ptr = 0;
  return recallArray(call.ws, name, step, call.rafUnit, call.msgUnit, ptr) || exitAsked(call);
}
// An integer or real parameter of MSTRU (0 when MSTRU does not hold it).
bool parameter(Call& call, std::string_view name, int32_t& v) {
  dms::IntArr mstru;
  if (!locate(call, "MSTRU", mstru)) return false;
  int32_t e = 0;
  // Only a negative e counts as a failure. It starts at 0, so a lookup that leaves it alone
  // passes, and v then holds whatever GTSTRU returned.
  v = dms::GTSTRU(mstru.v, name, call.msgUnit, e);
  return e >= 0 || exitAsked(call);
}
bool parameter(Call& call, std::string_view name, double& v) {
  dms::IntArr mstru;
  if (!locate(call, "MSTRU", mstru)) return false;
  int32_t e = 0;
  v = dms::GTTSTR(mstru.v, name, call.msgUnit, e);
  return e >= 0 || exitAsked(call);
}

// The load and nodal-load codes read the load records only from the analysis program itself at
// version 808 and above; otherwise their frames stay 0.
bool loadsStored(const Call& call) { return call.set.IDPROG == 0 && call.set.IZNVER > 807; }

// The chain stops at the first array that cannot be located, so the set is complete only when this
// returns true; callers must not pass it on otherwise.
bool loadArrays(Call& call, LoadArrays& a) {
  a.nldcs = call.set.NLDCS;
  return locate(call, "MPLOADS", a.mploads) && locate(call, "MLOANOS", a.mloanos) &&
         locate(call, "MLOADTYP", a.mloadtyp) && locate(call, "MPTLOA", a.mptloa) && locate(call, "TLOA", a.tloa);
}

// The frame (3 NMOVNP values) and the node scratch behind it, and MZNN2SNP.
struct VectorArea {
  // Both are parts of the same TSCRA, so they hold only until the scratch is used for something
  // else. The node part has length 0 unless vectorArea was asked for it.
  dms::RealArr frame, node;
  dms::IntArr mzn2snp;
  int64_t nmovnp = 0;
};
// Cuts TSCRA into the frame at its start and, when nodes is true, a second part with three values
// for each of the NNP nodes directly behind it.
bool vectorArea(Call& call, bool nodes, VectorArea& v) {
  dms::RealArr tscra;
  if (!(call.scratch(tscra) || exitAsked(call)) || !locate(call, "MZNN2SNP", v.mzn2snp)) return false;
  v.nmovnp = engineState().nmovnp;
  // Sizes are in words, two to a real value, hence 6 for three components. With 100 vertices and
  // 40 nodes the frame takes words 1 to 600 and the node part words 601 to 840. The products are
  // formed in 64 bits so that large models do not overflow.
  const int64_t words = 6 * v.nmovnp, nodeWords = nodes ? 6 * int64_t{call.set.NNP} : 0;
  // The size is checked before the parts are cut, because the evaluators get only the parts and
  // not the length of the whole scratch.
  if (v.nmovnp < 0 || tscra.v.nwords() < words + nodeWords) return exitAsked(call);
  v.frame = {tscra.v.sub(1, words), "TSCRA"};
  v.node = {tscra.v.sub(words + 1, nodeWords), "TSCRA"};
  return true;
}

// ELMCOEFF of the call: recalled for the step when iReDepCd is above 0, located otherwise. A
// failed recall inside a range over steps is no error: undefined is set and the step shows no
// value.
bool coefficients(Call& call, dms::RealArr& out, bool& undefined) {
  undefined = false;
  if (call.set.iReDepCd > 0) {
    int32_t ptr = 0;
    if (!recallArray(call.ws, "ELMCOEFF", call.step, call.rafUnit, call.msgUnit, ptr)) {
      // Outside a range the missing step ends the call. Inside one the result is true with
      // undefined set and out left unfilled, so callers must test undefined before they touch the
      // coefficients.
      if (!call.inRange) return exitAsked(call);
      undefined = true;
      return true;
    }
  }
  // Located by name in both cases: after a recall this picks up the step just read, and with
  // iReDepCd at 0 or below it takes the array as it stands.
  return locate(call, "ELMCOEFF", out);
}

// Writes one value a vertex and stops early if TSCRA is shorter than NMOVNP. When the scratch
// cannot be had it returns without asking for an exit.
void undefinedFrame(const Call& call) {
  dms::RealArr tscra;
  if (!call.scratch(tscra)) return;
  for (int64_t i = 1; i <= engineState().nmovnp && tscra.has(i); ++i) tscra.set(i, UNDEFINED_VALUE);
}

}  // namespace

void hydroFrame(Call& call, int32_t& ierr) {
  Hydro h;
  ElementTable el = call.elements();
  CoefVertices v;
  dms::RealArr tscra, tglres;
  bool undefined = false;
  h.mxhydp = call.set.MXHYDP;
  h.mxgepr = call.set.MXGEPR;
  h.mxthst = call.set.MXTHST;
  h.iznver = call.set.IZNVER;
  // The coefficients come first, so an undefined step returns before the other arrays are looked
  // up and leaves ierr as it was.
  if (!coefficients(call, h.elmcoeff, undefined)) return;
  if (undefined) return undefinedFrame(call);
  if (!parameter(call, "MxCoefPr", h.mxcoefpr) || !locate(call, "TGLRES", tglres) ||
      !locate(call, "MELTYP", el.meltyp) || !locate(call, "MELGEO", el.melgeo) || !locate(call, "TWLHYD", h.twlhyd) ||
      !locate(call, "MSUTYP", h.msutyp) || !locate(call, "TSUGEO", h.tsugeo) || !locate(call, "TIMHST", h.timhst) ||
      !locate(call, "MASTEL", v.mastel) || !locate(call, "YZLOC", v.yzloc) || !locate(call, "EXPCOO", v.expcoo) ||
      !(call.scratch(tscra) || exitAsked(call)))
    return;
  // The time belongs to the step of this call, so it is read again from TGLRES for each frame
  // instead of being kept.
  h.time = dms::stepWord(tglres, call.mxglpr, call.step, dms::tglres::kTime);
  XMOVHC(engineState().nmovnp, el, h, v, tscra, call.word1, call.msgUnit, ierr);
}

void elementLoadFrame(Call& call, int32_t& ierr) {
  // Returning here is no error: neither exitAsked nor ierr is set. With IDPROG 0, version 808 goes
  // on and version 807 stops.
  if (!loadsStored(call)) return;
  ElementTable el = call.elements();
  dms::IntArr mastel;
  dms::RealArr eta, tscra;
  LoadArrays a;
  if (!locate(call, "MELTYP", el.meltyp) || !locate(call, "MASTEL", mastel) || !locate(call, "ETA", eta) ||
      !loadArrays(call, a) || !(call.scratch(tscra) || exitAsked(call)))
    return;
  XMOVEL(engineState().nmovnp, el, mastel, eta, a, tscra, call.word1, call.msgUnit, ierr);
}

void nodalLoadFrame(Call& call, int32_t& ierr) {
  if (!loadsStored(call)) return;
  LoadArrays a;
  VectorArea v;
  // XMOVNL works through the node scratch as well as the frame, so both parts are requested.
  if (!loadArrays(call, a) || !vectorArea(call, true, v)) return;
  XMOVNL(call.set.NNP, a, v.frame, v.node, v.nmovnp, v.mzn2snp, call.word1, call.msgUnit, ierr);
}

void nodalMassFrame(Call& call, int32_t& ierr) {
  int32_t moving = 0;
  dms::RealArr tnmass, tmovmass;
  dms::IntArr mmovmass;
  VectorArea v;
  if (!parameter(call, "nMovMass", moving)) return;
  // The moving masses are kept by step, so both arrays are recalled before either is located. With
  // no moving mass the two stay empty and are passed on with the count of 0.
  if (moving > 0 && (!recall(call, "MMOVMASS", call.step) || !recall(call, "TMOVMASS", call.step) ||
                     !locate(call, "MMOVMASS", mmovmass) || !locate(call, "TMOVMASS", tmovmass)))
    return;
  // XMOVNM takes no node scratch, so TSCRA need only hold the frame.
  if (!locate(call, "TNMASS", tnmass) || !vectorArea(call, false, v)) return;
  XMOVNM(call.set.NNP, tnmass, v.mzn2snp, v.nmovnp, moving, mmovmass, tmovmass, v.frame, call.word1, call.msgUnit,
         ierr);
}

void pressureFrame(Call& call, int32_t& ierr) {
  // Stored in the shared engine state before any lookup, so the new selector stays there even when
  // a lookup below fails.
  engineState().subSelector = call.word1;
  ElementTable el = call.elements();
  Pressures p;
  dms::IntArr mastel;
  dms::RealArr vrtxpr, tscra;
  if (!parameter(call, "NWTIPRES", p.nwtipres) || !locate(call, "TIPRES", p.tipres) ||
      !locate(call, "MPTIPRES", p.mptipres) || !locate(call, "MPMIPPAR", p.mpmippar) ||
      !locate(call, "MIPPAR", p.mippar) || !locate(call, "MELTYP", el.meltyp) || !locate(call, "MASTEL", mastel) ||
      !locate(call, "VRTXPR", vrtxpr) || !(call.scratch(tscra) || exitAsked(call)))
    return;
  XMov33(engineState().nmovnp, tscra, mastel, el, p, engineState().subSelector, vrtxpr, call.msgUnit, ierr);
}

// XMOVWC is given no error argument, so ierr is never changed here and a failure shows only in
// call.exitAsked.
void windFrame(Call& call, int32_t& /*ierr*/) {
  ElementTable el = call.elements();
  CoefVertices v;
  dms::RealArr elmcoeff, tscra;
  int32_t mxcoefpr = 0;
  double low = 0;
  bool undefined = false;
  if (!coefficients(call, elmcoeff, undefined)) return;
  if (undefined) return undefinedFrame(call);
  if (!parameter(call, "MxCoefPr", mxcoefpr) || !parameter(call, "WindLowZ", low) ||
      !locate(call, "MELTYP", el.meltyp) || !locate(call, "MASTEL", v.mastel) || !locate(call, "YZLOC", v.yzloc) ||
      !locate(call, "EXPCOO", v.expcoo) || !(call.scratch(tscra) || exitAsked(call)))
    return;
  XMOVWC(1, engineState().nmovnp, mxcoefpr, elmcoeff, el, v, low, tscra, call.word1, call.msgUnit);
}

void concentratedLoadFrame(Call& call, int32_t& ierr) {
  ElementTable el = call.elements();
  Coordinates co;
  dms::RealArr cloadt, cumdlo;
  VectorArea v;
  // The scratch is requested last, after every input array has been found, and the evaluator runs
  // only if the whole chain holds.
  if (!locate(call, "MELTYP", el.meltyp) || !locate(call, "MNPC", co.mnpc) || !locate(call, "MPMNPC", co.mpmnpc) ||
      !locate(call, "MELECC", co.melecc) || !locate(call, "TCOORD", co.tcoord) || !locate(call, "ECC", co.ecc) ||
      !locate(call, "CLOADT", cloadt) || !locate(call, "CUMDLO", cumdlo) || !vectorArea(call, true, v))
    return;
  Xmov36(el, call.set.NNP, co, cloadt, cumdlo, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit, ierr);
}

void bladeLoadFrame(Call& call, int32_t& /*ierr*/) {
  Blades b;
  dms::IntArr mnpc, mpmnpc;
  VectorArea v;
  // The counts are read from MSTRU ahead of the arrays, and XMOVBL gets them together with the
  // arrays in one Blades set.
  if (!parameter(call, "nBladElm", b.count) || !parameter(call, "MXELNP", b.mxelnp) ||
      !locate(call, "MNPC", mnpc) || !locate(call, "MPMNPC", mpmnpc) || !locate(call, "MBLADE", b.mblade) ||
      !locate(call, "MPMBLADE", b.mpmblade) || !locate(call, "MPTBLADE", b.mptblade) ||
      !locate(call, "MELNP", b.melnp) || !locate(call, "MNELNP", b.mnelnp) || !locate(call, "TBLADE", b.tblade) ||
      !vectorArea(call, true, v))
    return;
  XMOVBL(call.set.NNP, call.word1, b, mpmnpc, mnpc, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit);
}

void reactionFrame(Call& call, int32_t& ierr) {
  dms::RealArr reac;
  VectorArea v;
  if (!locate(call, "REAC", reac) || !vectorArea(call, true, v)) return;
  XMOVRE(call.set.NNP, reac, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit, ierr);
}

}  // namespace animexp
