// The load, mass, pressure, reaction and coefficient codes.
#include "animexp/frames/load/loadcodes.h"

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/load/coefframes.h"
#include "animexp/frames/load/loadframes.h"
#include "animexp/frames/material/matframes.h"
#include "dms/failure.h"
#include "dms/params.h"

namespace animexp {

namespace {

// An integer or real parameter of MSTRU (0 when MSTRU does not hold it).
bool parameter(Call& call, std::string_view name, int32_t& v) {
  dms::IntArr mstru;
  if (!locateOrExit(call, "MSTRU", mstru)) return false;
  int32_t e = 0;
  v = dms::GTSTRU(mstru.v, name, call.msgUnit, e);
  return e >= 0 || askExit(call);
}
bool parameter(Call& call, std::string_view name, double& v) {
  dms::IntArr mstru;
  if (!locateOrExit(call, "MSTRU", mstru)) return false;
  int32_t e = 0;
  v = dms::GTTSTR(mstru.v, name, call.msgUnit, e);
  return e >= 0 || askExit(call);
}

// The load and nodal-load codes read the load records only from the analysis program itself at
// version 808 and above; otherwise their frames stay 0.
bool loadsStored(const Call& call) { return call.set.IDPROG == 0 && call.set.IZNVER > 807; }

bool loadArrays(Call& call, LoadArrays& a) {
  a.nldcs = call.set.NLDCS;
  return locateOrExit(call, "MPLOADS", a.mploads) && locateOrExit(call, "MLOANOS", a.mloanos) &&
         locateOrExit(call, "MLOADTYP", a.mloadtyp) && locateOrExit(call, "MPTLOA", a.mptloa) && locateOrExit(call, "TLOA", a.tloa);
}

// The frame (3 NMOVNP values) and the node scratch behind it, and MZNN2SNP.
struct VectorArea {
  dms::RealArr frame, node;
  dms::IntArr mzn2snp;
  int64_t nmovnp = 0;
};
bool vectorArea(Call& call, bool nodes, VectorArea& v) {
  dms::RealArr tscra;
  if (!(call.scratch(tscra) || askExit(call)) || !locateOrExit(call, "MZNN2SNP", v.mzn2snp)) return false;
  v.nmovnp = engineState().nmovnp;
  const int64_t words = 6 * v.nmovnp, nodeWords = nodes ? 6 * int64_t{call.set.NNP} : 0;
  if (v.nmovnp < 0 || tscra.v.nwords() < words + nodeWords) return askExit(call);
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
      if (!call.inRange) return askExit(call);
      undefined = true;
      return true;
    }
  }
  return locateOrExit(call, "ELMCOEFF", out);
}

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
  if (!coefficients(call, h.elmcoeff, undefined)) return;
  if (undefined) return undefinedFrame(call);
  if (!parameter(call, "MxCoefPr", h.mxcoefpr) || !locateOrExit(call, "TGLRES", tglres) ||
      !locateOrExit(call, "MELTYP", el.meltyp) || !locateOrExit(call, "MELGEO", el.melgeo) || !locateOrExit(call, "TWLHYD", h.twlhyd) ||
      !locateOrExit(call, "MSUTYP", h.msutyp) || !locateOrExit(call, "TSUGEO", h.tsugeo) || !locateOrExit(call, "TIMHST", h.timhst) ||
      !locateOrExit(call, "MASTEL", v.mastel) || !locateOrExit(call, "YZLOC", v.yzloc) || !locateOrExit(call, "EXPCOO", v.expcoo) ||
      !(call.scratch(tscra) || askExit(call)))
    return;
  h.time = dms::stepWord(tglres, call.mxglpr, call.step, dms::tglres::kTime);
  XMOVHC(engineState().nmovnp, el, h, v, tscra, call.word1, call.msgUnit, ierr);
}

void elementLoadFrame(Call& call, int32_t& ierr) {
  if (!loadsStored(call)) return;
  ElementTable el = call.elements();
  dms::IntArr mastel;
  dms::RealArr eta, tscra;
  LoadArrays a;
  if (!locateOrExit(call, "MELTYP", el.meltyp) || !locateOrExit(call, "MASTEL", mastel) || !locateOrExit(call, "ETA", eta) ||
      !loadArrays(call, a) || !(call.scratch(tscra) || askExit(call)))
    return;
  XMOVEL(engineState().nmovnp, el, mastel, eta, a, tscra, call.word1, call.msgUnit, ierr);
}

void nodalLoadFrame(Call& call, int32_t& ierr) {
  if (!loadsStored(call)) return;
  LoadArrays a;
  VectorArea v;
  if (!loadArrays(call, a) || !vectorArea(call, true, v)) return;
  XMOVNL(call.set.NNP, a, v.frame, v.node, v.nmovnp, v.mzn2snp, call.word1, call.msgUnit, ierr);
}

void nodalMassFrame(Call& call, int32_t& ierr) {
  int32_t moving = 0;
  dms::RealArr tnmass, tmovmass;
  dms::IntArr mmovmass;
  VectorArea v;
  if (!parameter(call, "nMovMass", moving)) return;
  if (moving > 0 && (!recallOrExit(call, "MMOVMASS", call.step) || !recallOrExit(call, "TMOVMASS", call.step) ||
                     !locateOrExit(call, "MMOVMASS", mmovmass) || !locateOrExit(call, "TMOVMASS", tmovmass)))
    return;
  if (!locateOrExit(call, "TNMASS", tnmass) || !vectorArea(call, false, v)) return;
  XMOVNM(call.set.NNP, tnmass, v.mzn2snp, v.nmovnp, moving, mmovmass, tmovmass, v.frame, call.word1, call.msgUnit,
         ierr);
}

void pressureFrame(Call& call, int32_t& ierr) {
  engineState().subSelector = call.word1;
  ElementTable el = call.elements();
  Pressures p;
  dms::IntArr mastel;
  dms::RealArr vrtxpr, tscra;
  if (!parameter(call, "NWTIPRES", p.nwtipres) || !locateOrExit(call, "TIPRES", p.tipres) ||
      !locateOrExit(call, "MPTIPRES", p.mptipres) || !locateOrExit(call, "MPMIPPAR", p.mpmippar) ||
      !locateOrExit(call, "MIPPAR", p.mippar) || !locateOrExit(call, "MELTYP", el.meltyp) || !locateOrExit(call, "MASTEL", mastel) ||
      !locateOrExit(call, "VRTXPR", vrtxpr) || !(call.scratch(tscra) || askExit(call)))
    return;
  XMov33(engineState().nmovnp, tscra, mastel, el, p, engineState().subSelector, vrtxpr, call.msgUnit, ierr);
}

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
      !locateOrExit(call, "MELTYP", el.meltyp) || !locateOrExit(call, "MASTEL", v.mastel) || !locateOrExit(call, "YZLOC", v.yzloc) ||
      !locateOrExit(call, "EXPCOO", v.expcoo) || !(call.scratch(tscra) || askExit(call)))
    return;
  XMOVWC(1, engineState().nmovnp, mxcoefpr, elmcoeff, el, v, low, tscra, call.word1, call.msgUnit);
}

void concentratedLoadFrame(Call& call, int32_t& ierr) {
  ElementTable el = call.elements();
  Coordinates co;
  dms::RealArr cloadt, cumdlo;
  VectorArea v;
  if (!locateOrExit(call, "MELTYP", el.meltyp) || !locateOrExit(call, "MNPC", co.mnpc) || !locateOrExit(call, "MPMNPC", co.mpmnpc) ||
      !locateOrExit(call, "MELECC", co.melecc) || !locateOrExit(call, "TCOORD", co.tcoord) || !locateOrExit(call, "ECC", co.ecc) ||
      !locateOrExit(call, "CLOADT", cloadt) || !locateOrExit(call, "CUMDLO", cumdlo) || !vectorArea(call, true, v))
    return;
  Xmov36(el, call.set.NNP, co, cloadt, cumdlo, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit, ierr);
}

void bladeLoadFrame(Call& call, int32_t& /*ierr*/) {
  Blades b;
  dms::IntArr mnpc, mpmnpc;
  VectorArea v;
  if (!parameter(call, "nBladElm", b.count) || !parameter(call, "MXELNP", b.mxelnp) ||
      !locateOrExit(call, "MNPC", mnpc) || !locateOrExit(call, "MPMNPC", mpmnpc) || !locateOrExit(call, "MBLADE", b.mblade) ||
      !locateOrExit(call, "MPMBLADE", b.mpmblade) || !locateOrExit(call, "MPTBLADE", b.mptblade) ||
      !locateOrExit(call, "MELNP", b.melnp) || !locateOrExit(call, "MNELNP", b.mnelnp) || !locateOrExit(call, "TBLADE", b.tblade) ||
      !vectorArea(call, true, v))
    return;
  XMOVBL(call.set.NNP, call.word1, b, mpmnpc, mnpc, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit);
}

void reactionFrame(Call& call, int32_t& ierr) {
  dms::RealArr reac;
  VectorArea v;
  if (!locateOrExit(call, "REAC", reac) || !vectorArea(call, true, v)) return;
  XMOVRE(call.set.NNP, reac, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit, ierr);
}

}  // namespace animexp
