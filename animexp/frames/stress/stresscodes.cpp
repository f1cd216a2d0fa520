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

// The call's element table with the input table bound, the superelements and TSCRA; the error
// exit asked when one of them cannot be reached.
template <std::size_t N>
bool bind(Call& call, const StressInput (&table)[N], StressView& v, Superelements& sup) {
  // Assigning through the base fills only the element table. It must come before bindInputs,
  // because the input table can bind inherited members such as MELTYP and MELGEO, and a later copy
  // would overwrite them.
  static_cast<ElementTable&>(v) = call.elements();
  // The chain stops at the first failure, so askExit runs only then and its value becomes bind's.
  return (bindInputs(call, table, v) && bindSuperelements(call, sup) && call.scratch(v.tscra)) || askExit(call);
}

// The arrays of XMOV05 (forces) or XMOV06 and XMOVVM (stresses).
StressArrays stressArrays(const Call& call, const StressView& v, const Superelements& sup) {
  // Members that the code's input table does not name are still passed, as default views:
  // kForceInputs has no MFRACT, RELPA or YZLOC. An evaluator that is to read another array needs
  // it in that table first.
  return {.el = v, .mgetyp = v.mgetyp, .mpevec = v.mpevec, .mfract = v.mfract, .mastel = v.mastel, .tfle = v.tfle,
          .tmidfo = v.tmidfo, .tgepa = v.tgepa, .tcrgeo = v.tcrgeo, .tmapa = v.tmapa, .relpa = v.relpa,
          .presst = v.presst, .eta = v.eta, .yzloc = v.yzloc, .vrtxpr = v.vrtxpr, .tscra = v.tscra,
          .mxgepr = call.set.MXGEPR, .mxmapr = call.set.MXMAPR, .mxelre = call.set.MXELRE, .ifpipe = call.set.IFPIPE,
          .sup = sup};
}

// The arrays of XMOVUT (of the element table, MELTYP only).
UtilArrays utilArrays(const Call& call, const StressView& v, const Superelements& sup) {
  // A fresh copy, not v, since v may also hold a MELGEO bound from the input table.
  ElementTable el = call.elements();
  el.meltyp = v.meltyp;
  return {.el = el, .mfract = v.mfract, .mastel = v.mastel, .mpmnpc = v.mpmnpc, .mnpc = v.mnpc, .relpa = v.relpa,
          .eta = v.eta, .yzloc = v.yzloc, .u = v.u, .tscra = v.tscra, .mxelre = call.set.MXELRE, .sup = sup};
}

// XMOVUT in mode 3 on the step's recalled arrays.
void utilisations(Call& call, int32_t& ierr) {
  StressView v;
  Superelements sup;
  // When bind fails, XMOVUT is not run and ierr keeps its value, so callers must test
  // call.exitAsked as well.
  if (bind(call, kUtilisationInputs, v, sup))
    XMOVUT(3, call.nmovnp, utilArrays(call, v, sup), call.msgUnit, kTextUnit, ierr);
}

// The recomputed member check of the step (design code above 100): false after its lines.
bool recomputeCheck(Call& call, int32_t code) {
  const int32_t u = call.msgUnit;
  int32_t nzyb = 0, ptr = 0;
  dms::RealArr tzyb;
  // TZYB is read only when it holds entries.
  if (!arraySize(call.ws, "TZYB", u, nzyb) || (nzyb >= 1 && !locateArray(call.ws, "TZYB", u, tzyb)) ||
      !recallInputs(call, kSpecsOf<kCodeCheckInputs>, call.step) ||
      !bookArray(call.ws, "BUCFAC", int64_t{call.set.NEL} * call.set.MXBUCF, "SKIP", "RE", u, ptr) ||
      !zeroArray(call.ws, "BUCFAC", u))
    return false;
  // The record is only working room for XTAB25 here and is dropped on return; the result is left
  // in RELPA.
  std::array<double, CODE_CHECK_RECORD> record{};
  int32_t ierr = 0;
  StressView v;
  // BUCFAC must be booked by now, as the table binds it. A failure is kept in a flag rather than
  // returned at once, so that the release below still runs.
  const bool located = bindInputs(call, kCodeCheckInputs, v);
  if (located)
    XTAB25(code, call.set.NEL, 0.0, record, v.relpa, call.set.MXELRE, v.tfle, v.mpevec, v.meltyp, v.melgeo, v.mgetyp,
           v.tcrgeo, v.tgepa, call.set.MXGEPR, v.tmidfo, tzyb, call.set.MXZYB, call.set.MXBUCF, v.bucfac, u, ierr);
  const bool released = releaseArray(call.ws, "BUCFAC", "NOCLEAN", u);
  return located && ierr == 0 && released;
}

}  // namespace

void forceFrame(Call& call, int32_t& ierr) {
  StressView v;
  Superelements sup;
  if (bind(call, kForceInputs, v, sup)) XMOV05(call.nmovnp, call.word1, stressArrays(call, v, sup), call.msgUnit, ierr);
}

void stressFrame(Call& call, int32_t& ierr) {
  StressView v;
  Superelements sup;
  if (bind(call, kStressInputs, v, sup)) XMOV06(call.nmovnp, call.word1, stressArrays(call, v, sup), call.msgUnit, ierr);
}

void vonMisesFrame(Call& call, int32_t& ierr) {
  StressView v;
  Superelements sup;
  // Both sets of arrays are views on the same v and sup, so the one bind serves both.
  if (bind(call, kVonMisesInputs, v, sup))
    XMOVVM(call.nmovnp, kVonMises, stressArrays(call, v, sup), utilArrays(call, v, sup), call.msgUnit, ierr);
}

void temperatureFrame(Call& call, int32_t& ierr) {
  StressView v;
  static_cast<ElementTable&>(v) = call.elements();
  // The steps of bind are written out here because the temperatures need no superelements.
  if ((bindInputs(call, kTemperatureInputs, v) && call.scratch(v.tscra)) || askExit(call))
    XMOVTE(call.nmovnp, call.set.MXTPEL, v.tempt, v.mastel, v.yzloc, v, v.mgetyp, v.tscra, call.msgUnit, ierr);
}

void utilisationFrame(Call& call, Outcome& out) {
  // Set first, so that every early return below reports the error exit.
  out.result = Outcome::Result::Exit;
  if (!dms::stepStored(call.mglres, call.mxglpr, call.step) ||
      !recallInputs(call, kSpecsOf<kUtilisationInputs>, call.step) ||
      !locateInputs(call, kSpecsOf<kUtilisationInputs>))
    return;
  // Stored before the code is read, so both codes share the path below. Word 1 of 201 recomputes
  // the check, while 0 or exactly 100 shows the stored RELPA.
  if (call.code == 261) call.set.ICODCHCK = call.word1;
  const int32_t code = call.set.ICODCHCK;
  // Must precede utilisations, which reads the RELPA that the check rewrites.
  if (code > kRecomputed && !recomputeCheck(call, code)) return;
  int64_t l = 0;
  if (!bookScratch(call, ScratchLength::Vertices, false, l)) return;
  int32_t ierr = 0;
  // Cleared so that the test after the call sees only what this evaluation asked.
  call.exitAsked = false;
  utilisations(call, ierr);
  if (call.exitAsked) return;
  // An evaluator failure is kept apart from the error exit, and the length is set in both cases.
  out.result = ierr == 0 ? Outcome::Result::Frame : Outcome::Result::EvaluatorFailed;
  out.length = l;
}

// True means only that the evaluation asked no error exit; an XMOVUT failure shows in ierr alone.
// A failed recall returns false with exitAsked still clear, so the caller must go by the result.
bool utilisationStep(Call& call, int32_t step, int32_t& ierr) {
  call.exitAsked = false;
  if (!recallInputs(call, kSpecsOf<kUtilisationInputs>, step)) return false;
  utilisations(call, ierr);
  return !call.exitAsked;
}

bool temperatureStep(Call& call, int32_t step, int32_t& ierr) {
  call.exitAsked = false;
  // Recalls the step passed in, not call.step, before temperatureFrame binds TEMPT.
  if (!recallInputs(call, kSpecsOf<kTemperatureInputs>, step)) return false;
  temperatureFrame(call, ierr);
  return !call.exitAsked;
}

}  // namespace animexp
