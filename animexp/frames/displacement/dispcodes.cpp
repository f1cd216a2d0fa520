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

// DEFAXS on the bound arrays; false when TROT does not hold 9 NEL reals.
bool deformedAxes(const Call& call, const ShapeData& d) {
  if (!holdsEntries(d.trot, 9 * int64_t{std::max(call.set.NEL, 0)}, call.msgUnit)) return false;
  DEFAXS(call.set.NEL, d.trot, d.yloc, d.mnpc, d.mpmnpc, d.tcoord, d.u, d.melecc, d.ecc);
  engineState().trotFilled = true;
  return true;
}

}  // namespace

bool shapeData(const Call& call, ShapeData& d) {
  const Settings& s = call.set;
  d = ShapeData{};
  static_cast<ElementTable&>(d) = call.elements();
  d.nmovnp = call.nmovnp;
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
  d.unit = call.msgUnit;
  if (!bindInputs(call, kDisplacementInputs, d)) return false;
  int32_t e = 0;
  d.idoppoff = dms::GTSTRU(d.mstru.v, "iDoppOff", call.msgUnit, e);
  d.time = dms::stepWord(d.tglres, call.mxglpr, call.step, dms::tglres::kTime);
  return e >= 0;
}

void displacementFrame(Call& call, int32_t& ierr) {
  ShapeData d;
  dms::RealArr tscra;
  if (!shapeData(call, d) || !call.scratch(tscra) || !deformedAxes(call, d)) return dms::lowerError(ierr);
  WRIDIS(d, tscra, ierr);
  if (ierr != 0) return;
  rotationStage(call, d, tscra);
}

void componentFrame(Call& call, int32_t& ierr) {
  ShapeData d;
  dms::RealArr tscra;
  if (!shapeData(call, d) || !call.scratch(tscra) || !deformedAxes(call, d)) return dms::lowerError(ierr);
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
  if (e < 0 || mode < 1 || mode > neig) {
    noteLackedParameter(mstru.v, "NEIG");
    return;
  }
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
  if (!shapeData(call, d) || !deformedAxes(call, d) || !bookScratch(call, ScratchLength::Vector, false, l)) return;
  d.nmovnp = call.nmovnp;  // the vertices of the frame just booked
  dms::RealArr eigmod, tscra;
  // EIGMOD holds the NEIG modes of 6 NNP words, whichever mode is shown.
  if (!locateArray(call.ws, "EIGMOD", u, eigmod) ||
      !countHeld(call, "NEIG", "EIGMOD", eigmod.size(), [&](std::string_view w) { return w == "NEIG" ? neig : nnp; }) ||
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
