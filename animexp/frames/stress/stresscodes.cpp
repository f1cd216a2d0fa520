// The force, stress, temperature and utilisation codes.
#include "animexp/frames/stress/stresscodes.h"

#include <array>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/engine/superelements.h"
#include "animexp/frames/stress/stressframes.h"
#include "animexp/frames/stress/utilframes.h"
#include "animexp/frames/stress/xtab25.h"
#include "dms/arrview.h"
#include "dms/rounding.h"

namespace animexp {

namespace {

constexpr int32_t kVonMises = 7;
constexpr int32_t kRecomputed = 100;  // design codes above it recompute the check
constexpr int32_t kTextUnit = 26;

// The arrays of XMOV05 (forces) or XMOV06 and XMOVVM (stresses).
bool stressArrays(Call& call, bool stresses, StressArrays& a) {
  a.el = call.elements();
  a.mxgepr = call.set.MXGEPR;
  a.mxmapr = call.set.MXMAPR;
  a.mxelre = call.set.MXELRE;
  a.ifpipe = call.set.IFPIPE;
  if (!locateOrExit(call, "MELTYP", a.el.meltyp) || !locateOrExit(call, "MELGEO", a.el.melgeo) ||
      !locateOrExit(call, "MASTEL", a.mastel) || !locateOrExit(call, "ETA", a.eta) ||
      !locateOrExit(call, "MPEVEC", a.mpevec) || !locateOrExit(call, "TFLE", a.tfle) ||
      !locateOrExit(call, "TMIDFO", a.tmidfo) || !locateOrExit(call, "TGEPA", a.tgepa) ||
      !((bindSuperelements(call, a.sup) && call.scratch(a.tscra)) || askExit(call)))
    return false;
  if (!stresses) return locateOrExit(call, "MELMAT", a.el.melmat) && locateOrExit(call, "TMAPA", a.tmapa);
  return locateOrExit(call, "TCRGEO", a.tcrgeo) && locateOrExit(call, "MGETYP", a.mgetyp) &&
         locateOrExit(call, "YZLOC", a.yzloc) && locateOrExit(call, "VRTXPR", a.vrtxpr) &&
         locateOrExit(call, "MFRACT", a.mfract) && locateRelpaOrExit(call, a.relpa) &&
         (a.ifpipe <= 0 || locateOrExit(call, "PRESST", a.presst));
}

// The arrays of XMOVUT.
bool utilArrays(Call& call, UtilArrays& a) {
  a.el = call.elements();
  a.mxelre = call.set.MXELRE;
  return locateOrExit(call, "MELTYP", a.el.meltyp) && locateOrExit(call, "MFRACT", a.mfract) &&
         locateRelpaOrExit(call, a.relpa) && locateOrExit(call, "MASTEL", a.mastel) &&
         locateOrExit(call, "ETA", a.eta) && locateOrExit(call, "YZLOC", a.yzloc) && locateOrExit(call, "U", a.u) &&
         locateOrExit(call, "MPMNPC", a.mpmnpc) && locateOrExit(call, "MNPC", a.mnpc) &&
         ((bindSuperelements(call, a.sup) && call.scratch(a.tscra)) || askExit(call));
}

// XMOVUT in mode 3 on the step's recalled arrays.
void utilisations(Call& call, int32_t& ierr) {
  UtilArrays a;
  if (utilArrays(call, a)) XMOVUT(3, engineState().nmovnp, a, call.msgUnit, kTextUnit, ierr);
}

// The recalls of the utilisation frame for a step.
bool utilisationRecalls(Call& call, int32_t step) {
  return recallOrExit(call, "MFRACT", step) && recallOrExit(call, "RELPA", step) && recallOrExit(call, "U", step) &&
         (call.set.NELSUB <= 0 || recallOrExit(call, "RWL2", step));
}

// The recomputed member check of the step (design code above 100): false after its lines.
bool recomputeCheck(Call& call, int32_t code) {
  const int32_t u = call.msgUnit;
  int32_t nzyb = 0, ptr = 0;
  dms::RealArr tzyb, relpa, tfle, tgepa, tcrgeo, tmidfo, bucfac;
  dms::IntArr mpevec, meltyp, melgeo, mgetyp;
  if (!arraySize(call.ws, "TZYB", u, nzyb) || (nzyb >= 1 && !locateArray(call.ws, "TZYB", u, tzyb)) ||
      !recallArray(call.ws, "TFLE", call.step, call.rafUnit, u, ptr) ||
      !recallArray(call.ws, "TMIDFO", call.step, call.rafUnit, u, ptr) ||
      !bookArray(call.ws, "BUCFAC", int64_t{call.set.NEL} * call.set.MXBUCF, "SKIP", "RE", u, ptr) ||
      !zeroArray(call.ws, "BUCFAC", u))
    return false;
  std::array<double, CODE_CHECK_RECORD> record{};
  int32_t ierr = 0;
  const bool located =
      locateArray(call.ws, "RELPA", u, relpa) && locateArray(call.ws, "TFLE", u, tfle) &&
      locateArray(call.ws, "MPEVEC", u, mpevec) && locateArray(call.ws, "MELTYP", u, meltyp) &&
      locateArray(call.ws, "MELGEO", u, melgeo) && locateArray(call.ws, "MGETYP", u, mgetyp) &&
      locateArray(call.ws, "TCRGEO", u, tcrgeo) && locateArray(call.ws, "TGEPA", u, tgepa) &&
      locateArray(call.ws, "TMIDFO", u, tmidfo) && locateArray(call.ws, "BUCFAC", u, bucfac) &&
      holdsSettingRows(call, relpa) && holdsSettingRows(call, tcrgeo);
  if (located)
    XTAB25(code, call.set.NEL, 0.0, record, relpa, call.set.MXELRE, tfle, mpevec, meltyp, melgeo, mgetyp, tcrgeo, tgepa,
           call.set.MXGEPR, tmidfo, tzyb, call.set.MXZYB, call.set.MXBUCF, bucfac, u, ierr);
  const bool released = releaseArray(call.ws, "BUCFAC", "NOCLEAN", u);
  return located && ierr == 0 && released;
}

}  // namespace

void forceFrame(Call& call, int32_t& ierr) {
  StressArrays a;
  if (stressArrays(call, false, a)) XMOV05(engineState().nmovnp, call.word1, a, call.msgUnit, ierr);
}

void stressFrame(Call& call, int32_t& ierr) {
  StressArrays a;
  if (stressArrays(call, true, a)) XMOV06(engineState().nmovnp, call.word1, a, call.msgUnit, ierr);
}

void vonMisesFrame(Call& call, int32_t& ierr) {
  StressArrays s;
  UtilArrays a;
  if (stressArrays(call, true, s) && utilArrays(call, a))
    XMOVVM(engineState().nmovnp, kVonMises, s, a, call.msgUnit, ierr);
}

void temperatureFrame(Call& call, int32_t& ierr) {
  ElementTable el = call.elements();
  dms::IntArr mastel, mgetyp;
  dms::RealArr tempt, yzloc, tcrgeo, tscra;
  if (locateOrExit(call, "TEMPT", tempt) && locateOrExit(call, "MASTEL", mastel) &&
      locateOrExit(call, "YZLOC", yzloc) && locateOrExit(call, "MELGEO", el.melgeo) &&
      locateOrExit(call, "MGETYP", mgetyp) && locateOrExit(call, "TCRGEO", tcrgeo) &&
      (call.scratch(tscra) || askExit(call)))
    XMOVTE(engineState().nmovnp, call.set.MXTPEL, tempt, mastel, yzloc, el, mgetyp, tscra, call.msgUnit, ierr);
}

void utilisationFrame(Call& call, Outcome& out) {
  out.result = Outcome::Result::Exit;
  if (!dms::stepStored(call.mglres, call.mxglpr, call.step) || !utilisationRecalls(call, call.step)) return;
  for (std::string_view name :
       {"MELTYP", "ETA", "MASTEL", "TGEPA", "MPEVEC", "MELGEO", "MGETYP", "TCRGEO", "MNPC", "MPMNPC", "YZLOC"})
    if (!locateArray(call.ws, name, call.msgUnit)) return;
  if (call.code == 261) call.set.ICODCHCK = call.word1;
  const int32_t code = call.set.ICODCHCK;
  if (code > kRecomputed && !recomputeCheck(call, code)) return;
  int64_t l = 0;
  if (!bookScratch(call, ScratchLength::Vertices, false, l)) return;
  int32_t ierr = 0;
  call.exitAsked = false;
  utilisations(call, ierr);
  if (call.exitAsked) return;
  out.result = ierr == 0 ? Outcome::Result::Frame : Outcome::Result::EvaluatorFailed;
  out.length = l;
}

bool utilisationStep(Call& call, int32_t step, int32_t& ierr) {
  call.exitAsked = false;
  if (!utilisationRecalls(call, step)) return false;
  utilisations(call, ierr);
  return !call.exitAsked;
}

bool temperatureStep(Call& call, int32_t step, int32_t& ierr) {
  call.exitAsked = false;
  if (!recallOrExit(call, "TEMPT", step)) return false;
  temperatureFrame(call, ierr);
  return !call.exitAsked;
}

}  // namespace animexp
