// The load, mass, pressure, reaction and coefficient codes.
#include "animexp/frames/load/loadcodes.h"

#include <type_traits>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/load/coefframes.h"
#include "animexp/frames/load/loadframes.h"
#include "animexp/frames/material/matframes.h"
#include "dms/arraytable.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/util.h"

namespace animexp {

namespace {

// An integer or real parameter of MSTRU (0 when MSTRU does not hold it), read where the evaluator
// needs it among its lookups.
template <class T>
bool parameter(Call& call, std::string_view name, T& v) {
  dms::IntArr mstru;
  if (!locateOrExit(call, "MSTRU", mstru)) return false;
  int32_t e = 0;
  if constexpr (std::is_same_v<T, double>) v = dms::GTTSTR(mstru.v, name, call.msgUnit, e);
  else v = dms::GTSTRU(mstru.v, name, call.msgUnit, e);
  return e >= 0 || askExit(call);
}

// The load and nodal-load codes read the load records only from the analysis program itself at
// version 808 and above; otherwise their frames stay 0.
bool loadsStored(const Call& call) { return call.set.IDPROG == 0 && call.set.IZNVER > 807; }

// The call's element table with the input table bound; the error exit asked when a lookup fails.
template <std::size_t N>
bool bind(Call& call, const LoadInput (&table)[N], LoadView& v) {
  static_cast<ElementTable&>(v) = call.elements();
  return bindInputs(call, table, v) || askExit(call);
}
// TSCRA as the frame of the call, or the error exit asked.
bool scratch(Call& call, dms::RealArr& tscra) { return call.scratch(tscra) || askExit(call); }

// MPLOADS holds a first entry for each of the NLDCS load cases and one after the last: a count
// that disagrees with it is refused (the call's refusal) rather than read as other cases' records.
bool loadCasesFit(Call& call, const LoadView& v) {
  return countHeld(call, "NLDCS", "MPLOADS", v.mploads.size(), [&](std::string_view w) { return settingWord(call.set, w); }) ||
         askExit(call);
}

LoadArrays loadArrays(const Call& call, const LoadView& v) {
  return {.mploads = v.mploads, .mloanos = v.mloanos, .mloadtyp = v.mloadtyp, .mptloa = v.mptloa, .tloa = v.tloa,
          .nldcs = call.set.NLDCS};
}

// The frame (3 NMOVNP values) and the node scratch behind it, and MZNN2SNP.
struct VectorArea {
  dms::RealArr frame, node;
  dms::IntArr mzn2snp;
  int64_t nmovnp = 0;
};
bool vectorArea(Call& call, const LoadView& lv, bool nodes, VectorArea& v) {
  dms::RealArr tscra;
  if (!scratch(call, tscra)) return false;
  v.mzn2snp = lv.mzn2snp;
  v.nmovnp = call.nmovnp;
  const int64_t words = 6 * v.nmovnp, nodeWords = nodes ? 6 * int64_t{call.set.NNP} : 0;
  if (v.nmovnp < 0 || tscra.v.nwords() < words + nodeWords) return askExit(call);
  v.frame = {tscra.v.sub(1, words), "TSCRA"};
  v.node = {tscra.v.sub(words + 1, nodeWords), "TSCRA"};
  return true;
}

// ELMCOEFF as the call's own input: a failed call names it when the database lacks it.
constexpr InputSpec kCoefficientInputs[] = {{"ELMCOEFF"}};

// ELMCOEFF of the call: recalled for the step when iReDepCd is above 0, located otherwise. A
// failed recall inside a range over steps is no error: undefined is set and the step shows no
// value.
bool coefficients(Call& call, dms::RealArr& out, bool& undefined) {
  undefined = false;
  call.ownInputs = kCoefficientInputs;
  if (call.set.iReDepCd > 0) {
    int32_t ptr = 0;
    if (!recallArray(call.ws, "ELMCOEFF", call.step, call.rafUnit, call.msgUnit, ptr)) {
      if (!call.inRange) return askExit(call);
      undefined = true;
      return true;
    }
  }
  // Its rows are checked with MxCoefPr by the caller.
  return locateArray(call.ws, "ELMCOEFF", call.msgUnit, out) || askExit(call);
}

// ELMCOEFF as MxCoefPr words for each of NEL elements, when it stores any (an array without rows
// holds one entry or none, and its records read as undefined); otherwise the error exit asked after
// the refusal's line.
bool coefficientRowsFit(Call& call, const dms::RealArr& elmcoeff, int32_t mxcoefpr) {
  int32_t e = 0;
  const auto word = [&](std::string_view name) { return name == "MxCoefPr" ? mxcoefpr : settingWord(call.set, name); };
  return dms::holdsShapeRows(elmcoeff, word, call.msgUnit, e) || askExit(call);
}

void undefinedFrame(const Call& call) {
  dms::RealArr tscra;
  if (!call.scratch(tscra)) return;
  for (int64_t i = 1; i <= call.nmovnp && tscra.has(i); ++i) tscra.set(i, dms::UNDEFINED_VALUE);
}

}  // namespace

void hydroFrame(Call& call, int32_t& ierr) {
  Hydro h;
  LoadView v;
  dms::RealArr tscra;
  bool undefined = false;
  if (!coefficients(call, h.elmcoeff, undefined)) return;
  if (undefined) return undefinedFrame(call);
  if (!parameter(call, "MxCoefPr", h.mxcoefpr) || !coefficientRowsFit(call, h.elmcoeff, h.mxcoefpr) ||
      !bind(call, kHydroInputs, v) || !scratch(call, tscra))
    return;
  h.mxhydp = call.set.MXHYDP;
  h.mxgepr = call.set.MXGEPR;
  h.mxthst = call.set.MXTHST;
  h.iznver = call.set.IZNVER;
  h.twlhyd = v.twlhyd;
  h.tsugeo = v.tsugeo;
  h.timhst = v.timhst;
  h.msutyp = v.msutyp;
  h.time = dms::stepWord(v.tglres, call.mxglpr, call.step, dms::tglres::kTime);
  XMOVHC(call.nmovnp, v, h, {v.mastel, v.yzloc, v.expcoo}, tscra, call.word1, call.msgUnit, ierr);
}

void elementLoadFrame(Call& call, int32_t& ierr) {
  if (!loadsStored(call)) return;
  LoadView v;
  dms::RealArr tscra;
  if (!bind(call, kElementLoadInputs, v) || !loadCasesFit(call, v) || !scratch(call, tscra)) return;
  XMOVEL(call.nmovnp, v, v.mastel, v.eta, loadArrays(call, v), tscra, call.word1, call.msgUnit, ierr);
}

void nodalLoadFrame(Call& call, int32_t& ierr) {
  if (!loadsStored(call)) return;
  LoadView lv;
  VectorArea v;
  if (!bind(call, kNodalLoadInputs, lv) || !loadCasesFit(call, lv) || !vectorArea(call, lv, true, v)) return;
  XMOVNL(call.set.NNP, loadArrays(call, lv), v.frame, v.node, v.nmovnp, v.mzn2snp, call.word1, call.msgUnit, ierr);
}

void nodalMassFrame(Call& call, int32_t& ierr) {
  int32_t moving = 0;
  dms::RealArr tmovmass;
  dms::IntArr mmovmass;
  LoadView lv;
  VectorArea v;
  if (!parameter(call, "nMovMass", moving)) return;
  if (moving > 0 && (!recallOrExit(call, "MMOVMASS", call.step) || !recallOrExit(call, "TMOVMASS", call.step) ||
                     !locateOrExit(call, "MMOVMASS", mmovmass) || !locateOrExit(call, "TMOVMASS", tmovmass)))
    return;
  // MMOVMASS and TMOVMASS hold the nMovMass moving masses of the step: a count that disagrees is
  // refused (the call's refusal) rather than reading other words or leaving masses out.
  const auto word = [&](std::string_view) { return moving; };
  if (moving != 0 && (!countHeld(call, "nMovMass", "MMOVMASS", mmovmass.size(), word) ||
                      !countHeld(call, "nMovMass", "TMOVMASS", tmovmass.size(), word)))
    return (void)askExit(call);
  if (!bind(call, kNodalMassInputs, lv) || !vectorArea(call, lv, false, v)) return;
  XMOVNM(call.set.NNP, lv.tnmass, v.mzn2snp, v.nmovnp, moving, mmovmass, tmovmass, v.frame, call.word1, call.msgUnit,
         ierr);
}

void pressureFrame(Call& call, int32_t& ierr) {
  Pressures p;
  LoadView v;
  dms::RealArr tscra;
  if (!parameter(call, "NWTIPRES", p.nwtipres) || !bind(call, kPressureInputs, v) || !scratch(call, tscra)) return;
  p.mptipres = v.mptipres;
  p.mpmippar = v.mpmippar;
  p.mippar = v.mippar;
  p.tipres = v.tipres;
  XMov33(call.nmovnp, tscra, v.mastel, v, p, call.subSelector, v.vrtxpr, call.msgUnit, ierr);
}

void windFrame(Call& call, int32_t& /*ierr*/) {
  LoadView v;
  dms::RealArr elmcoeff, tscra;
  int32_t mxcoefpr = 0;
  double low = 0;
  bool undefined = false;
  if (!coefficients(call, elmcoeff, undefined)) return;
  if (undefined) return undefinedFrame(call);
  if (!parameter(call, "MxCoefPr", mxcoefpr) || !coefficientRowsFit(call, elmcoeff, mxcoefpr) ||
      !parameter(call, "WindLowZ", low) || !bind(call, kWindInputs, v) || !scratch(call, tscra))
    return;
  XMOVWC(1, call.nmovnp, mxcoefpr, elmcoeff, v, {v.mastel, v.yzloc, v.expcoo}, low, tscra, call.word1, call.msgUnit);
}

void concentratedLoadFrame(Call& call, int32_t& ierr) {
  LoadView lv;
  VectorArea v;
  if (!bind(call, kConcentratedLoadInputs, lv) || !vectorArea(call, lv, true, v)) return;
  const Coordinates co{.mnpc = lv.mnpc, .mpmnpc = lv.mpmnpc, .melecc = lv.melecc, .tcoord = lv.tcoord, .ecc = lv.ecc};
  Xmov36(lv, call.set.NNP, co, lv.cloadt, lv.cumdlo, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit, ierr);
}

void bladeLoadFrame(Call& call, int32_t& /*ierr*/) {
  Blades b;
  LoadView lv;
  VectorArea v;
  if (!parameter(call, "nBladElm", b.count) || !parameter(call, "MXELNP", b.mxelnp) ||
      !bind(call, kBladeLoadInputs, lv))
    return;
  // The blade records are nBladElm pointers of MPMBLADE and MPTBLADE; MELNP holds MXELNP element
  // slots for each node. A word that disagrees is refused (the call's refusal) rather than reading
  // other records' or nodes' words, dropping records or looping over records that do not exist.
  const auto word = [&](std::string_view w) {
    return w == "nBladElm" ? b.count : w == "MXELNP" ? b.mxelnp : settingWord(call.set, w);
  };
  if (!countHeld(call, "nBladElm", "MPMBLADE", lv.mpmblade.size(), word) ||
      !countHeld(call, "nBladElm", "MPTBLADE", lv.mptblade.size(), word) ||
      !shapeHeld(call, "MELNP", lv.melnp.size(), word))
    return (void)askExit(call);
  if (!vectorArea(call, lv, true, v)) return;
  b.mblade = lv.mblade;
  b.mpmblade = lv.mpmblade;
  b.mptblade = lv.mptblade;
  b.melnp = lv.melnp;
  b.mnelnp = lv.mnelnp;
  b.tblade = lv.tblade;
  XMOVBL(call.set.NNP, call.word1, b, lv.mpmnpc, lv.mnpc, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit);
}

void reactionFrame(Call& call, int32_t& ierr) {
  LoadView lv;
  VectorArea v;
  if (!bind(call, kReactionInputs, lv) || !vectorArea(call, lv, true, v)) return;
  XMOVRE(call.set.NNP, lv.reac, v.frame, v.node, v.nmovnp, v.mzn2snp, call.msgUnit, ierr);
}

}  // namespace animexp
