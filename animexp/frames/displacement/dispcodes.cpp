// The displacement codes.
#include "animexp/frames/displacement/dispcodes.h"

#include <algorithm>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/displacement/rotdisp.h"
#include "dms/arrays.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/stepwords.h"

namespace animexp {

namespace {

// The named array when it holds storage now; an empty view (reading as 0) otherwise.
template <class View>
bool optional(const Call& call, std::string_view name, View& out) {
  out = View{};
  return !arrayHeld(call.ws, name) || (locateArray(call.ws, name, call.msgUnit, out) && holdsSettingRows(call, out));
}

// DEFAXS on the located arrays; false when TROT does not hold 9 NEL reals.
bool deformedAxes(const Call& call, const ShapeData& d) {
  dms::RealArr yloc, ecc;
  dms::IntArr melecc;
  const int32_t u = call.msgUnit;
  if (!locateArray(call.ws, "YLOC", u, yloc) || !locateArray(call.ws, "MELECC", u, melecc) ||
      !locateArray(call.ws, "ECC", u, ecc) || !holdsEntries(d.trot, 9 * int64_t{std::max(call.set.NEL, 0)}, u))
    return false;
  DEFAXS(call.set.NEL, d.trot, yloc, d.mnpc, d.mpmnpc, d.tcoord, d.u, melecc, ecc);
  engineState().trotFilled = true;
  return true;
}

}  // namespace

bool shapeData(const Call& call, int32_t step, ShapeData& d) {
  const Settings& s = call.set;
  const int32_t u = call.msgUnit;
  d = ShapeData{};
  d.nmovnp = engineState().nmovnp;
  d.ifpipe = s.IFPIPE;
  d.mxmapr = s.MXMAPR;
  d.mxgepr = s.MXGEPR;
  d.mxhydp = s.MXHYDP;
  d.mxelre = s.MXELRE;
  d.mxthst = s.MXTHST;
  d.nelsub = s.NELSUB;
  d.seaAnimated = call.seaAnimated;
  d.nlohst = s.NLOHST;
  d.nldcs = s.NLDCS;
  d.unit = u;
  d.el = call.elements();
  dms::IntArr mstru;
  dms::RealArr tglres;
  const auto loc = [&](std::string_view name, auto& view) {
    return locateArray(call.ws, name, u, view) && holdsSettingRows(call, view);
  };
  if (!loc("MSTRU", mstru) || !loc("MELTYP", d.el.meltyp) || !loc("MELGEO", d.el.melgeo) ||
      !loc("MELMAT", d.el.melmat) || !loc("MNPC", d.mnpc) || !loc("MPMNPC", d.mpmnpc) || !loc("MGETYP", d.mgetyp) ||
      !loc("MFRACT", d.mfract) || !loc("MASTEL", d.mastel) || !loc("MEXLOA", d.mexloa) || !loc("TROT", d.trot) ||
      !loc("TCOORD", d.tcoord) || !loc("TMAPA", d.tmapa) || !loc("U", d.u) || !loc("TMIDU", d.tmidu) ||
      !loc("UL", d.ul) || !loc("ETA", d.eta) || !loc("YZLOC", d.yzloc) || !loc("TCRGEO", d.tcrgeo) ||
      !loc("EXPCOO", d.expcoo) || !loc("TGLRES", tglres))
    return false;
  d.mstru = mstru.v;
  int32_t e = 0;
  d.idoppoff = dms::GTSTRU(mstru.v, "iDoppOff", u, e);
  if (e < 0) return false;
  d.time = dms::stepWord(tglres, call.mxglpr, step, dms::tglres::kTime);
  if (s.IFPIPE > 0 && !optional(call, "PRESST", d.presst)) return false;
  if (s.IDPROG == 0 && (!optional(call, "RELPA", d.relpa) || !optional(call, "TWLHYD", d.twlhyd))) return false;
  if (s.NELSUB > 0 && (!loc("MELSUB", d.melsub) || !loc("MPSUB", d.mpsub) || !loc("MPSUB2", d.mpsub2) ||
                       !loc("RWL", d.rwl) || !loc("RWL2", d.rwl2)))
    return false;
  if (call.seaAnimated && (!loc("WALOPR", d.walopr) || !loc("MPWALO", d.mpwalo) || !loc("MPMPWL", d.mpmpwl) ||
                           !loc("LOAHST", d.loahst) || !loc("TIMHST", d.timhst)))
    return false;
  return true;
}

void displacementFrame(Call& call, int32_t& ierr) {
  ShapeData d;
  dms::RealArr tscra;
  if (!shapeData(call, call.step, d) || !call.scratch(tscra) || !deformedAxes(call, d)) return dms::lowerError(ierr);
  WRIDIS(d, tscra, ierr);
  if (ierr != 0) return;
  rotationStage(call, d, tscra);
}

void componentFrame(Call& call, int32_t& ierr) {
  ShapeData d;
  dms::RealArr tscra;
  if (!shapeData(call, call.step, d) || !call.scratch(tscra) || !deformedAxes(call, d)) return dms::lowerError(ierr);
  XMOV04(d, tscra, call.word1, ierr);
}

void eigenmodeFrame(Call& call, Outcome& out) {
  out.result = Outcome::Result::Exit;
  Settings& s = call.set;
  const int32_t u = call.msgUnit;
  dms::IntArr mstru;
  int32_t e = 0, ptr = 0;
  if (!locateArray(call.ws, "MSTRU", u, mstru)) return;
  const int32_t mode = call.word1, neig = dms::GTSTRU(mstru.v, "NEIG", u, e);
  if (e < 0 || mode < 1 || mode > neig) return;
  if (!recallArray(call.ws, "EIGMOD", call.step, call.rafUnit, u, ptr)) return;

  // U and YLOC: booked before any step exists, else those of step 1; zeroed either way, so that
  // DEFAXS gives the undeformed axes.
  const int64_t nnp = std::max(s.NNP, 0), nel = std::max(s.NEL, 0);
  if (call.nsteps < 1) {
    if (!bookArray(call.ws, "U", 6 * nnp, "SKIP", "RE", u, ptr) || !bookArray(call.ws, "YLOC", 3 * nel, "SKIP", "RE", u, ptr))
      return;
  } else if (!recallArray(call.ws, "U", 1, call.rafUnit, u, ptr) || !recallArray(call.ws, "YLOC", 1, call.rafUnit, u, ptr)) {
    return;
  }
  if (!zeroArray(call.ws, "U", u) || !zeroArray(call.ws, "YLOC", u)) return;
  // RELPA of step 1, whose failed recall is no error.
  if (s.IDPROG == 0) recallArray(call.ws, "RELPA", 1, call.rafUnit, u, ptr);

  // TMIDU and UL at least as long as an element needs and as their present size (as last booked,
  // or as the database has them), the elements' part zeroed.
  for (auto [name, words] : {std::pair<std::string_view, int64_t>{"TMIDU", 6}, {"UL", 12}}) {
    int32_t size = 0;
    if (!arraySize(call.ws, name, u, size)) return;
    if (!bookArray(call.ws, name, std::max<int64_t>(words * nel, size), "SKIP", "RE", u, ptr)) return;
    dms::RealArr a;
    if (!locateArray(call.ws, name, u, a)) return;
    for (int64_t k = 1; k <= std::min(words * nel, a.size()); ++k) a.set(k, 0.0);
  }
  s.IFPIPE = 0;
  ShapeData d;
  int64_t l = 0;
  if (!shapeData(call, call.step, d) || !deformedAxes(call, d) || !bookScratch(call, ScratchLength::Vector, false, l))
    return;
  dms::RealArr eigmod, tscra;
  if (!locateArray(call.ws, "EIGMOD", u, eigmod) || !holdsEntries(eigmod, 6 * nnp * mode, u) ||
      !holdsEntries(d.u, 6 * nnp, u) || !call.scratch(tscra))
    return;
  for (int64_t k = 1; k <= 6 * nnp; ++k) d.u.set(k, eigmod(6 * nnp * (mode - 1) + k));
  int32_t we = 0;
  WRIDIS(d, tscra, we);
  if (we != 0) {
    out.result = Outcome::Result::EvaluatorFailed;
    return;
  }
  out = {Outcome::Result::Frame, l, 0, 0};
}

}  // namespace animexp
