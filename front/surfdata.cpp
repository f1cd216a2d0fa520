// Surface-data series.
#include "front/surfdata.h"

#include <algorithm>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/xmov00.h"
#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/stepwords.h"
#include "dms/util.h"
#include "front/options.h"

namespace front {

SurfDataState::SurfDataState() : engine(&animexp::XMOV00) {}

SurfDataState& surfDataState() {
  static SurfDataState state;
  return state;
}

void resetSurfDataState() { surfDataState() = SurfDataState(); }

namespace {

// The screen line of an inner code that 271 or 272 does not take, with those it takes.
void innerCodeLine(int32_t iotype, int32_t inner, const std::vector<int32_t>& taken) {
  const bool range = iotype == 272 || iotype == -272;
  std::string line = "   SURFD code " + std::to_string(iotype) + (range ? " has no range" : " has no envelope") +
                     " of the inner code " + std::to_string(inner) + ": its inner codes are ";
  for (std::size_t k = 0; k < taken.size(); ++k)
    line += (k == 0 ? "" : k + 1 == taken.size() ? " and " : ", ") + std::to_string(taken[k]);
  dms::unitWrite(6, line);
}

// The screen line of a frame the engine refused for a reason the user can act on (a code given
// as a word has its line from the command reader).
void screenReason(int32_t iotype, int32_t ivalu1) {
  const std::string code = "   SURFD code " + std::to_string(iotype);
  // An inner code that 271 or 272 does not take, and a code the engine does not know, need nothing
  // of the database: their lines come before what it lacks.
  const int32_t inner = animexp::innerCodeOf(ivalu1);
  const std::vector<int32_t> inners = animexp::innerCodesOf(iotype);
  if (!inners.empty() && std::find(inners.begin(), inners.end(), inner) == inners.end())
    return innerCodeLine(iotype, inner, inners);
  const bool unknown = !animexp::codeKnown(iotype, ivalu1);
  if (unknown && animexp::engineState().refusal == animexp::Refusal::LacksArrays) {
    if (!readOptionsState().surfdCodeWord) dms::unitWrite(6, "   SURFD code not known: " + std::to_string(iotype));
    return;
  }
  switch (animexp::engineState().refusal) {
    case animexp::Refusal::SecondMesh:
      dms::unitWrite(6, code + " only builds the display mesh: it has no values for a series");
      return;
    case animexp::Refusal::AxesBeforeDisplacement:
      dms::unitWrite(6, code + " needs on a database of this version the rotated axes of a displacement frame "
                               "earlier in the run, and a Trov run holds one series");
      return;
    case animexp::Refusal::LacksArrays:
      dms::unitWrite(6, dms::lackedArraysLine("SURFD code " + std::to_string(iotype), animexp::engineState().lacked));
      return;
    case animexp::Refusal::LacksParameter:
      dms::unitWrite(6, code + " needs the parameter " + animexp::engineState().lackedParameter +
                            ", which the database does not hold");
      return;
    case animexp::Refusal::InnerCode:
      return innerCodeLine(iotype, animexp::engineState().innerCode, animexp::engineState().innerCodes);
    case animexp::Refusal::ComponentOutside: {
      const animexp::EngineState& st = animexp::engineState();
      const std::string held = st.outsideComponents < 1   ? "no component"
                               : st.outsideComponents == 1 ? "component 1"
                                                           : "components 1 to " + std::to_string(st.outsideComponents);
      dms::unitWrite(6, code + " reads component " + std::to_string(st.outsideComponent) + " of " + st.outsideArray +
                            ", which holds " + held);
      return;
    }
    case animexp::Refusal::UndefinedWord:
      dms::unitWrite(6, animexp::engineState().undefinedLine);
      return;
    case animexp::Refusal::CountDisagrees: dms::unitWrite(6, animexp::engineState().countLine); return;
    case animexp::Refusal::None: break;
  }
  if (unknown && !readOptionsState().surfdCodeWord)
    dms::unitWrite(6, "   SURFD code not known: " + std::to_string(iotype));
}

// The screen line of a word 1 the code does not take (animexp::wordTaken), with what it takes;
// false when the code takes it.
bool refuseWord(dms::WorkSpace ws, int32_t iotype, int32_t ivalu1) {
  std::string takes;
  if (animexp::wordTaken(ws, iotype, ivalu1, takes)) return false;
  dms::unitWrite(6, "   SURFD code " + std::to_string(iotype) + " does not take the parameter " +
                        std::to_string(ivalu1) + ": it takes " + takes);
  return true;
}

// The screen line of codes 239 and 240, which read an array name packed in words 1 and 2 of the
// parameter record (and 239 an entry's indices in words 3 to 5): the series gives word 1 alone,
// its parameter. False for 240 when the parameter packs a name (its failure has another reason).
bool namedArrayRefused(int32_t iotype, int32_t ivalu1) {
  const std::string code = "   SURFD code " + std::to_string(iotype) + " reads the name of an array packed in words 1 "
                           "and 2 of its parameter record";
  const int64_t dispatched = animexp::dispatchedCode(iotype, ivalu1);
  if (dispatched == 239) {
    dms::unitWrite(6, code + " and the indices of an entry in words 3 to 5: a Trov series gives word 1 alone");
    return true;
  }
  std::string name(8, ' ');
  int32_t count = 0;
  dms::IDDECO(ivalu1, 0, name, count);
  if (dispatched != 240 || count >= 1) return false;
  dms::unitWrite(6, code + ": a Trov series gives word 1 alone, and the parameter " + std::to_string(ivalu1) +
                        " packs no name");
  return true;
}

// After a display-mesh booking that did not fit and named the size it needs (its line is on the
// screen), the estimate for the whole series from the element count: about 1,000 words an
// element, when that is more than the booking named.
void seriesSizeEstimate(dms::WorkSpace ws) {
  const int64_t named = dms::arState().sizeLineWords;
  int32_t e = 0;
  dms::IntArr mstru;
  if (named <= 0 || !dms::locateInt(ws, "MSTRU", 0, e, mstru)) return;
  const int32_t nel = dms::GTSTRU(mstru.v, "NEL", 0, e);
  const int64_t words = int64_t{nel} * 1000;
  if (e != 0 || nel < 1 || dms::sizeArgumentFor(words) <= dms::sizeArgumentFor(named)) return;
  dms::unitWrite(6, "   The whole series needs about 1,000 words an element: for its " + std::to_string(nel) +
                        " elements a size argument of about " + dms::sizeArgumentText(dms::sizeArgumentFor(words)) +
                        " (million words)");
}

}  // namespace

void Trov_SurfData(dms::WorkSpace ws, int32_t mxglpr, int32_t rafUnit, int32_t outUnit, std::string_view outName,
                   int32_t& ierr) {
  SurfDataState& st = surfDataState();
  int32_t e = 0;
  st.first = 1;
  st.frame = 0;
  st.name.assign(256, ' ');
  st.ipar.fill(0);
  st.rpar.fill(0.0);
  // The output file stays open after a failure: the caller writes its own line there and closes it.
  auto fail = [&]() {
    dms::wrfmt(outUnit, "(/,2X,'*** ERROR IN Trov_SurfData ***')");
    ierr = -1;
  };

  dms::IntArr mstru, mglres;
  dms::RealArr tglres;
  if (!dms::locateInt(ws, "MSTRU", outUnit, e, mstru)) return fail();
  const int32_t lststo = dms::GTSTRU(mstru.v, "LSTSTO", outUnit, e);
  const int32_t iotype = dms::GTSTRU(mstru.v, "IOTYPE", outUnit, e);
  const int32_t ivalu1 = dms::GTSTRU(mstru.v, "IVALU1", outUnit, e);
  const int32_t step1 = dms::GTSTRU(mstru.v, "iStep1", outUnit, e);
  const int32_t step2 = dms::GTSTRU(mstru.v, "iStep2", outUnit, e);
  const int32_t xaxis = dms::GTSTRU(mstru.v, "iXaxDef", outUnit, e);
  dms::PTSTRU(mstru.v, "IZIMO", 1, outUnit, e);

  // The step tables hold a whole row of MXGLPR words for every step up to LSTSTO.
  if (!dms::locateInt(ws, "MGLRES", outUnit, e, mglres) || !dms::locateReal(ws, "TGLRES", outUnit, e, tglres))
    return fail();
  // A refusal's line reaches the screen too.
  if (!dms::checkShownOnScreen(outUnit, e, [&](int32_t unit, int32_t& err) {
        return dms::stepTablesFit(mglres, tglres, mxglpr, lststo, unit, err);
      }))
    return fail();
  // The display mesh, built once.
  dms::arState().sizeLineWords = 0;
  st.engine(ws, 201, lststo, st.ipar, st.rpar, st.name, mglres.v, mxglpr, lststo, st.first, st.frame, outUnit,
            rafUnit, outUnit, e);
  if (e != 0) {
    seriesSizeEstimate(ws);
    screenReason(iotype, ivalu1);
    return fail();
  }
  if (!dms::locateInt(ws, "MSTRU", outUnit, e, mstru)) return fail();
  const int32_t nmovnp = dms::GTSTRU(mstru.v, "NMOVNP", outUnit, e);
  if (e != 0) return fail();
  st.ipar[0] = ivalu1;

  // The parameter is checked against what the code takes once its first frame was asked for (the
  // counts of the database it is checked against are in the work space then): a parameter the
  // code does not take ends the run before the series' first line.
  bool checked = false;
  std::vector<double> values;
  const int64_t last = dms::lastRecordedStep(mglres, mxglpr, step2);
  for (int64_t s = std::max(step1, 1); s <= last; ++s) {
    // The engine books and releases arrays: the step tables are located afresh for every step.
    if (!dms::locateInt(ws, "MGLRES", outUnit, e, mglres)) return fail();
    if (!dms::stepStored(mglres, mxglpr, s)) continue;
    ++st.frame;
    dms::ARFREE(ws, "TSCRA", "NOCLEAN", outUnit, e);
    if (e != 0) return fail();
    dms::clearRowRefusal();
    st.engine(ws, iotype, static_cast<int32_t>(s), st.ipar, st.rpar, st.name, mglres.v, mxglpr, lststo, st.first,
              st.frame, outUnit, rafUnit, outUnit, e);
    // A component the array does not hold is, first, a word the code does not take; an array
    // that disagrees with the word counting its rows is the database's fault, named by the
    // caller's failure line, whatever the parameter.
    const animexp::Refusal why = animexp::engineState().refusal;
    const auto rowsRefused = [&e] { return e != 0 && !dms::lastRowRefusal().empty(); };
    const bool refused = !checked && !rowsRefused() &&
                         (why == animexp::Refusal::None || why == animexp::Refusal::ComponentOutside) &&
                         refuseWord(ws, iotype, ivalu1);
    checked = true;
    if (e != 0) {
      if (!refused && !rowsRefused() && !namedArrayRefused(iotype, ivalu1)) screenReason(iotype, ivalu1);
      return fail();
    }
    if (refused) return fail();
    dms::RealArr tscra;
    if (!dms::locateReal(ws, "TSCRA", outUnit, e, tscra) || !dms::locateInt(ws, "MSTRU", outUnit, e, mstru) ||
        !dms::locateReal(ws, "TGLRES", outUnit, e, tglres))
      return fail();
    const int64_t held = int64_t{dms::GTSTRU(mstru.v, "mRZimo", outUnit, e)} * dms::GTSTRU(mstru.v, "nRZimo", outUnit, e);
    if (e != 0) return fail();
    const int64_t c = std::max<int64_t>(0, std::min({int64_t{nmovnp}, held, tscra.size()}));
    values.resize(static_cast<std::size_t>(c));
    for (int64_t k = 1; k <= c; ++k) values[static_cast<std::size_t>(k - 1)] = tscra(k);
    double vmin = 0, vmax = 0;
    dms::RMINMX(values, 1, static_cast<int32_t>(c), vmin, vmax);
    const double x = dms::stepWord(tglres, mxglpr, s, xaxis == 2 ? dms::tglres::kValue : dms::tglres::kAbscissa);
    dms::wrfmt(6, "(F12.4,1P,E12.4)", x, vmax);
    dms::wrfmt(outUnit, "(F12.4,1P,E12.4)", x, vmax);
  }
  // A series that could not be written in full fails; its error line then goes where writes to
  // the closed unit go, and the caller's line follows it there.
  if (dms::closeResultFile(outUnit, outName) != 0) {
    dms::wrfmt(outUnit, "(/,2X,'*** ERROR IN Trov_SurfData ***')");
    ierr = -1;
  }
}

}  // namespace front
