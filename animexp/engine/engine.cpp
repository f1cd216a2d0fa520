// The frame engine: the start of every call, the dispatch of a code by its row and the common
// frame and range procedures.
#include "animexp/engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/frameout.h"
#include "animexp/frames/envelope/envelope.h"
#include "dms/arraytable.h"
#include "dms/arrays.h"
#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/msgsto.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/textwrites.h"
#include "dms/util.h"

namespace animexp {

namespace {

struct IntSetting {
  std::string_view name;
  int32_t Settings::*field;
};
constexpr IntSetting kIntSettings[] = {
    {"NNP", &Settings::NNP},           {"NEL", &Settings::NEL},           {"NGE", &Settings::NGE},
    {"NECC", &Settings::NECC},         {"MXMAPR", &Settings::MXMAPR},     {"MXHAPR", &Settings::MXHAPR},
    {"MXGEPR", &Settings::MXGEPR},     {"MXELRE", &Settings::MXELRE},     {"MXTHST", &Settings::MXTHST},
    {"MXDNPR", &Settings::MXDNPR},     {"MXZYB", &Settings::MXZYB},       {"MXHYDP", &Settings::MXHYDP},
    {"MXTPEL", &Settings::MXTPEL},     {"IUNFC", &Settings::IUNFC},       {"NLOHST", &Settings::NLOHST},
    {"NEWLTY", &Settings::NEWLTY},     {"IZNVER", &Settings::IZNVER},     {"IFATVER", &Settings::IFATVER},
    {"IWINDW", &Settings::IWINDW},     {"NPILE", &Settings::NPILE},       {"IFMERG", &Settings::IFMERG},
    {"NMAINV", &Settings::NMAINV},     {"NBUOY", &Settings::NBUOY},       {"NBUOY4", &Settings::NBUOY4},
    {"NBEAM", &Settings::NBEAM},       {"nVessel", &Settings::nVessel},   {"IDPROG", &Settings::IDPROG},
    {"ICODCHCK", &Settings::ICODCHCK}, {"MXBUCF", &Settings::MXBUCF},     {"MXGLPART", &Settings::MXGLPART},
    {"IRRWSW", &Settings::IRRWSW},     {"IFPIPE", &Settings::IFPIPE},     {"LTO", &Settings::LTO},
    {"iZimo", &Settings::iZimo},       {"NLDCS", &Settings::NLDCS},       {"iDispMod", &Settings::iDispMod},
    {"iRotDisp", &Settings::iRotDisp}, {"nUsrPart", &Settings::nUsrPart}, {"NIPRES", &Settings::NIPRES},
    {"iModeFem", &Settings::iModeFem}, {"InpUfo", &Settings::InpUfo},     {"iLineViz", &Settings::iLineViz},
    {"iAlgStrn", &Settings::iAlgStrn}, {"InclDent", &Settings::InclDent}, {"iVizStrn", &Settings::iVizStrn},
    {"iReDepCd", &Settings::iReDepCd}, {"MxDamGPr", &Settings::MxDamGPr}, {"NMA", &Settings::NMA},
};

struct RealSetting {
  std::string_view name;
  double Settings::*field;
};
constexpr RealSetting kRealSettings[] = {
    {"SEASUDIM", &Settings::SEASUDIM}, {"SeaDimX", &Settings::SeaDimX}, {"SeaDimY", &Settings::SeaDimY}};

// The range pair before any value widens it.
constexpr double kRangeStart = 1e20;

// Where a frame evaluation ended.
enum class Step { Ok, Exit, EvaluatorFailed };

const CodeRow* findRow(std::span<const CodeRow> table, int32_t code) {
  for (const CodeRow& r : table)
    if (r.code == code) return &r;
  return nullptr;
}

// The inner codes of 272, each with the range code it becomes.
struct InnerRange {
  int32_t inner, range;
};
constexpr InnerRange kRangesOf272[] = {{203, 208}, {207, 212}, {237, 236}, {244, 243}};

// The arrays every call locates besides MSTRU: three before the settings are read, then TWLHYD
// while IDPROG is 0, then, after NELSUB is read, the superelement arrays from version 743 on and
// MELRES above version 753.
constexpr InputSpec kCallInputs[] = {{"MPEVEC"},
                                     {"ICRPRE"},
                                     {"MEXLOA"},
                                     {.name = "TWLHYD", .when = RecallWhen::NoProgramId},
                                     {.name = "MELSUB", .when = RecallWhen::SuperelementVersion},
                                     {.name = "MPSUB", .when = RecallWhen::SuperelementVersion},
                                     {.name = "MPSUB2", .when = RecallWhen::SuperelementVersion},
                                     {.name = "RWL", .when = RecallWhen::SuperelementVersion},
                                     {.name = "MELRES", .when = RecallWhen::ResultMapVersion}};
constexpr std::size_t kBeforeSettings = 3;
constexpr std::size_t kBeforeVersionGates = 4;

// The arrays of count rows (dms::kCountRows) that every call checks against the counts of the
// settings, with the words of an entry in the work space: each that the database holds must hold
// exactly its count's entries, so that a count above or below the model is refused rather than
// reading other entries or leaving elements, nodes or eccentricities out.
struct CountedArray {
  std::string_view count, name;
  int32_t words;
};
constexpr CountedArray kCountedArrays[] = {
    {"NEL", "MPEVEC", 1}, {"NEL", "MELTYP", 1}, {"NNP", "TCOORD", 2}, {"NECC", "ECC", 2}};
// The superelement list, checked once NELSUB is read: MELSUB names NELSUB elements (one 0 when
// there are none), so that a NELSUB above it is refused rather than reading past the list and
// one below it rather than drawing listed superelements as plain elements.
constexpr CountedArray kSuperelementCounts[] = {{"NELSUB", "MELSUB", 1}};

// False after the line of the first counted array that does not hold its count (the call's
// refusal); an array the database lacks is left to its own lookup.
bool countsFit(const Call& call, std::span<const CountedArray> counted) {
  const auto word = [&](std::string_view w) { return w == "NELSUB" ? call.set.NELSUB : settingWord(call.set, w); };
  for (const CountedArray& c : counted) {
    dms::WorkSpace v;
    if (!arrayHeld(call.ws, c.name) ||
        dms::locateStorage(call.ws, c.name, c.words, dms::PointerQuery::Argtip, call.msgUnit, v) != dms::Located::Found)
      continue;
    const int64_t entries = v.nwords() / c.words;
    // A placeholder of one entry 0 stands for none.
    const bool zeroRow = c.words == 1 && entries == 1 && v.IWA(1) == 0;
    if (!countHeld(call, c.count, c.name, entries, word, zeroRow)) return false;
  }
  return true;
}

// NBEAM counts the beams among the NEL elements of MELTYP: one below 0 or above NEL is refused
// with MELTYP's line (dms::holdsRows, the call's refusal) before the display mesh is sized by it.
// False after the line.
bool beamsFit(const Call& call) {
  const int32_t beams = call.set.NBEAM, nel = call.set.NEL;
  if (beams >= 0 && beams <= nel) return true;
  int32_t e = 0;
  const dms::TableRows rule = beams < 0 ? dms::TableRows::Exact : dms::TableRows::AtLeast;
  refuseCount(dms::rowsLine(int64_t{nel}, "MELTYP", 1, beams, rule));
  return dms::holdsRows(int64_t{nel}, "MELTYP", 1, beams, rule, call.msgUnit, e);
}

// After a failed call: the arrays of its input tables (every call's, the row's, its paired frame's
// and the one its procedure took itself) that are taken by their rules and that the database
// lacks, each once, in table order, then those of the call's failed recalls outside the tables;
// any makes the call's refusal their lack.
void noteLackedInputs(std::span<const CodeRow> table, const Call& call) {
  const CodeRow* row = findRow(table, call.code);
  const CodeRow* frame = row != nullptr && row->paired != 0 ? findRow(table, row->paired) : nullptr;
  EngineState& st = engineState();
  const auto scan = [&](std::span<const InputSpec> inputs) {
    for (const InputSpec& in : inputs) {
      if (in.take == Take::Bound || in.ifHeld) continue;
      // A rule that reads the settings holds only when they were read.
      if (in.when != RecallWhen::Always && (!call.settingsRead || !recallWanted(call, in.when))) continue;
      if (std::find(st.lacked.begin(), st.lacked.end(), in.name) != st.lacked.end()) continue;
      if (dms::arrayLacked(call.ws, in.name, call.step, in.take == Take::Recall)) st.lacked.emplace_back(in.name);
    }
  };
  scan(kCallInputs);
  if (row != nullptr) scan(row->inputs);
  if (frame != nullptr) scan(frame->inputs);
  scan(call.ownInputs);
  for (const EngineState::FailedRecall& r : st.failedRecalls)
    if (std::find(st.lacked.begin(), st.lacked.end(), r.name) == st.lacked.end() &&
        dms::arrayLacked(call.ws, r.name, r.step, true))
      st.lacked.emplace_back(r.name);
  if (!st.lacked.empty()) st.refusal = Refusal::LacksArrays;
}

// Opens the second sea database (the database prefix of ICRPRE followed by ".irrwav2") on unit
// LWAVE2 and stores IRRWSW = 2.
bool openSeaDatabase(Call& call) {
  dms::IntArr mstru, icrpre;
  if (!locateArray(call.ws, "MSTRU", call.msgUnit, mstru) || !locateArray(call.ws, "ICRPRE", call.msgUnit, icrpre))
    return false;
  int32_t e = 0;
  const int32_t unit = dms::GTSTRU(mstru.v, "LWAVE2", call.msgUnit, e);
  if (e < 0) return false;
  // A unit the run already uses would close that file.
  if (unit < 1 || unit > 99 || unit == 5 || unit == 6 || unit == call.movieUnit || unit == call.rafUnit ||
      unit == call.msgUnit || dms::unitIsOpen(unit)) {
    if (call.msgUnit > 5) dms::wrfmt(call.msgUnit, "('   Unit not usable for LWAVE2:',I10)", unit);
    return false;
  }
  // The prefix is read over at most ICRPRE's own length.
  const int64_t n = std::min<int64_t>(256, icrpre.size());
  std::vector<int32_t> codes(static_cast<std::size_t>(n));
  for (int64_t k = 1; k <= n; ++k) codes[static_cast<std::size_t>(k - 1)] = icrpre(k);
  std::string name(256, ' ');
  dms::INT2CH(name, codes, static_cast<int32_t>(n), call.msgUnit, e);
  if (e < 0) return false;
  dms::STRAPP(name, ".irrwav2");
  dms::INIRAF("OLD", name, 1, unit, call.set.LTO, call.msgUnit, e);
  if (e != 0) return false;
  engineState().seaDatabaseUnit = unit;
  if (!locateArray(call.ws, "MSTRU", call.msgUnit, mstru)) return false;
  dms::PTSTRU(mstru.v, "IRRWSW", 2, call.msgUnit, e);
  return e >= 0;
}

// The start of every call after the code's normalisation: the four arrays every call locates, the
// settings, the version gates and the display mesh. False after the lines of what failed.
bool startCall(Call& call) {
  dms::IntArr mstru;
  const std::span<const InputSpec> inputs(kCallInputs);
  if (!locateArray(call.ws, "MSTRU", call.msgUnit, mstru) || !locateInputs(call, inputs.first(kBeforeSettings)))
    return false;
  Settings& s = call.set;
  if (!readSettings(mstru.v, call.msgUnit, s)) return false;
  call.settingsRead = true;
  if (s.iZimo == 1) call.mode = Mode::InProcess;
  if (!countsFit(call, kCountedArrays) || !beamsFit(call)) return false;
  if (!locateInputs(call, inputs.subspan(kBeforeSettings, kBeforeVersionGates - kBeforeSettings))) return false;

  // Version gates.
  call.seaAnimated = s.IZNVER >= 722 && s.NEWLTY == 1;
  s.NELSUB = 0;
  if (recallWanted(call, RecallWhen::SuperelementVersion)) {
    int32_t e = 0;
    s.NELSUB = dms::GTSTRU(mstru.v, "NELSUB", call.msgUnit, e);
    if (e < 0) return false;
  }
  if (!locateInputs(call, inputs.subspan(kBeforeVersionGates))) return false;
  if (recallWanted(call, RecallWhen::SuperelementVersion) && !countsFit(call, kSuperelementCounts)) return false;
  if (s.IZNVER > 771 && s.IRRWSW == 1 && !openSeaDatabase(call)) return false;

  // Sizes of the display-mesh build.
  call.partsCapacity = dms::saturateWord(int64_t{s.NEL} + s.nUsrPart + 3);
  call.crodatRow = std::max(dms::saturateWord(int64_t{s.MXGEPR} + 4), 10);

  // Every code but 201 needs the display mesh: the run's, or one booked before the first call.
  if (call.code == 201) return true;
  const MeshState mesh = engineState().mesh;
  if (mesh == MeshState::Built) return true;
  if (mesh == MeshState::Failed) {
    if (!engineState().meshUndefinedLine.empty()) refuseUndefinedWord(engineState().meshUndefinedLine);
    return false;
  }
  int32_t size = 0;
  return arraySize(call.ws, "MASTEL", call.msgUnit, size) && size > 0;
}

// The smallest and largest of the frame's first l values in TSCRA (undefined values skipped, 0
// and 0 when none is left).
bool frameMinMax(const Call& call, int64_t l, double& min, double& max) {
  dms::RealArr tscra;
  if (!call.scratch(tscra)) return false;
  dms::minMaxDefined(std::clamp<int64_t>(l, 0, tscra.size()), tscra, min, max);
  return true;
}

// False when the wanted recall failed; a failed pipe recall leaves no internal pressure for the
// rest of the call instead.
bool recallFor(Call& call, std::string_view name, RecallWhen when, int32_t step) {
  if (!recallWanted(call, when)) return true;
  int32_t ptr = 0;
  if (recallArray(call.ws, name, step, call.rafUnit, call.msgUnit, ptr)) return true;
  if (when != RecallWhen::Pipe) return false;
  call.set.IFPIPE = 0;
  return true;
}

// The sub-selector of a call of the row: that of the frame it evaluates (a range's paired frame).
int32_t subSelectorOf(std::span<const CodeRow> table, const CodeRow& row, const Call& call) {
  const CodeRow* frame = row.paired != 0 ? findRow(table, row.paired) : &row;
  switch (frame != nullptr ? frame->subSelector : SubSelector::Kept) {
    case SubSelector::Kept: break;
    case SubSelector::Word1:
      if (!call.via272) return call.word1;
      break;
    case SubSelector::Packed:
      if (call.word1 > 1000) return call.word1 % 100000;
      break;
  }
  return engineState().subSelector;
}

// A row that takes its own sub-selector stores the call's as the one in force.
void storeSubSelector(const CodeRow& row, const Call& call) {
  if (row.subSelector != SubSelector::Kept) engineState().subSelector = call.subSelector;
}

// The common frame procedure for one step: stored step, recalls, lookups, TSCRA, evaluator.
// l receives the frame's length; the evaluator of a CallerWord row reports into ierr itself.
Step evaluateFrame(const CodeRow& row, Call& call, int32_t step, int64_t& l, int32_t& ierr) {
  call.step = step;
  if (row.stored && !dms::stepStored(call.mglres, call.mxglpr, step)) return Step::Exit;
  if (!recallInputs(call, row.inputs, step)) return Step::Exit;
  if (!locateInputs(call, row.inputs)) return Step::Exit;

  if (!bookScratch(call, row.length, row.zeroed, l)) return Step::Exit;
  if (row.evaluate == nullptr) return Step::Exit;
  storeSubSelector(row, call);
  if (row.failure == Failure::CallerWord) {
    call.exitAsked = false;
    row.evaluate(call, ierr);
    if (call.exitAsked) return Step::Exit;
    return Step::Ok;
  }
  int32_t e = 0;
  call.exitAsked = false;
  row.evaluate(call, e);
  if (call.exitAsked) return Step::Exit;
  return e == 0 ? Step::Ok : Step::EvaluatorFailed;
}

// Ends the call after a failure of the row's evaluator, by the row's failure class.
void evaluatorFailed(const CodeRow& row, Call& call, int32_t& ierr) {
  switch (row.failure) {
    case Failure::Catalogue:
      ierr = -48;
      dms::NPMERR("XMOV00", -48, 0, 0, "Creating MOVBOX file", 0, call.msgUnit);
      releaseScratch(call, "CLEAN");
      return;
    case Failure::Exit: return errorExit(call, ierr);
    case Failure::CallerWord: return;
  }
}

// Ends a frame or range step that did not succeed; true when the call goes on.
bool stepEnded(Step s, const CodeRow& row, Call& call, int32_t& ierr) {
  if (s == Step::Ok) return true;
  if (s == Step::Exit) errorExit(call, ierr);
  else evaluatorFailed(row, call, ierr);
  return false;
}

void handOutFinished(Call& call, double min, double max, int32_t& ierr) {
  finishRange(min, max);
  handOutRange(call, min, max, ierr);
}

void runMesh(const CodeRow& row, Call& call, int32_t& ierr) {
  EngineState& st = engineState();
  // One display mesh a run: a second build is refused and leaves the first as it is.
  if (st.mesh != MeshState::None || row.evaluate == nullptr) {
    if (st.mesh == MeshState::Built) st.refusal = Refusal::SecondMesh;
    return errorExit(call, ierr);
  }
  int32_t e = 0;
  row.evaluate(call, e);
  if (e == 0) {
    st.mesh = MeshState::Built;
    return;
  }
  st.mesh = MeshState::Failed;
  if (row.failure == Failure::CallerWord) ierr = e;
  else errorExit(call, ierr);
}

void runRange(const CodeRow& row, const CodeRow& frame, Call& call, int32_t& ierr) {
  double min = kRangeStart, max = -kRangeStart;
  int64_t l = 0;
  if (row.kind == Kind::RangeOverSteps) {
    if (row.frameFirst && !stepEnded(evaluateFrame(frame, call, call.step, l, ierr), frame, call, ierr)) return;
    // The range the previous call finished is handed out again when nothing that decides it has
    // changed; it is kept for the next call only when its scan wrote no text (a repeat would not).
    RangeKey key;
    const bool keyed = row.keep && rangeKey(call, key);
    KeptResult* prev = call.previous;
    if (keyed && prev != nullptr && prev->kind == KeptResult::Kind::Range && prev->key == key &&
        watchedUnchanged(call, *prev)) {
      const double keptMin = prev->min, keptMax = prev->max;
      engineState().kept = std::move(*prev);
      return handOutFinished(call, keptMin, keptMax, ierr);
    }
    const int64_t writes = dms::unitTextWrites();
    if (keyed) watchArrays();
    const int64_t last = dms::lastRecordedStep(call.mglres, call.mxglpr, call.nsteps);
    call.inRange = true;
    for (int64_t s = 1; s <= last; ++s) {
      if (!dms::stepStored(call.mglres, call.mxglpr, s)) continue;
      if (!stepEnded(evaluateFrame(frame, call, static_cast<int32_t>(s), l, ierr), row, call, ierr)) return;
      double fmin = 0, fmax = 0;
      const bool taken = row.frameRange != nullptr ? row.frameRange(call, l, fmin, fmax) : frameMinMax(call, l, fmin, fmax);
      if (!taken) return errorExit(call, ierr);
      min = std::min(min, fmin);
      max = std::max(max, fmax);
    }
    if (keyed && dms::unitTextWrites() == writes) {
      KeptResult& kept = engineState().kept;
      kept.kind = KeptResult::Kind::Range;
      kept.key = std::move(key);
      kept.min = min;
      kept.max = max;
      keepWatched(kept);
    }
    return handOutFinished(call, min, max, ierr);
  }
  if (!stepEnded(evaluateFrame(frame, call, call.step, l, ierr), row, call, ierr)) return;
  double fmin = 0, fmax = 0;
  if (!frameMinMax(call, l, fmin, fmax)) return errorExit(call, ierr);
  if (row.kind == Kind::RangeFromZero) fmin = 0;
  handOutFinished(call, std::min(min, fmin), std::max(max, fmax), ierr);
}

void dispatch(std::span<const CodeRow> table, Call& call, int32_t& ierr) {
  const CodeRow* row = findRow(table, call.code);
  if (row == nullptr) {
    // 272 stays 272 only with an inner code it does not take.
    if (call.code == 272) refuseInnerCode(innerCodeOf(call.word1), innerCodesOf(272));
    return errorExit(call, ierr);
  }
  if (row->word1TwoAsOne && call.word1 == 2) call.word1 = 1;
  call.subSelector = subSelectorOf(table, *row, call);
  if (row->kind == Kind::FixedRange || (row->fixedWhenWord1Negative && call.word1 < 0))
    return handOutFinished(call, row->fixedMin, row->fixedMax, ierr);
  switch (row->kind) {
    case Kind::Mesh: return runMesh(*row, call, ierr);
    case Kind::Frame:
    case Kind::VectorFrame: {
      int64_t l = 0;
      if (stepEnded(evaluateFrame(*row, call, call.step, l, ierr), *row, call, ierr)) handOutFrame(call, l, ierr);
      return;
    }
    case Kind::RangeOverSteps:
    case Kind::RangeOfFrame:
    case Kind::RangeFromZero: {
      const CodeRow* frame = findRow(table, row->paired);
      if (frame == nullptr || (frame->kind != Kind::Frame && frame->kind != Kind::VectorFrame))
        return errorExit(call, ierr);
      return runRange(*row, *frame, call, ierr);
    }
    case Kind::Own: {
      if (row->own == nullptr) return errorExit(call, ierr);
      storeSubSelector(*row, call);
      Outcome out;
      row->own(call, out);
      switch (out.result) {
        case Outcome::Result::Frame: return handOutFrame(call, out.length, ierr);
        case Outcome::Result::Range: return handOutFinished(call, out.min, out.max, ierr);
        case Outcome::Result::Exit: return errorExit(call, ierr);
        case Outcome::Result::EvaluatorFailed: return evaluatorFailed(*row, call, ierr);
      }
      return;
    }
    case Kind::FixedRange: return;  // handed out above
  }
}

}  // namespace

bool recallInputs(Call& call, std::span<const InputSpec> inputs, int32_t step) {
  call.ownInputs = inputs;
  for (const InputSpec& in : inputs)
    if (in.take == Take::Recall && !recallFor(call, in.name, in.when, step)) return false;
  return true;
}

bool locateInputs(const Call& call, std::span<const InputSpec> inputs) {
  for (const InputSpec& in : inputs)
    if (in.take == Take::Locate && inputTaken(call, in) && !locateArray(call.ws, in.name, call.msgUnit))
      return false;
  return true;
}

bool inputTaken(const Call& call, const InputSpec& in) {
  return recallWanted(call, in.when) && (!in.ifHeld || arrayHeld(call.ws, in.name));
}

bool recallWanted(const Call& call, RecallWhen when) {
  switch (when) {
    case RecallWhen::Always: return true;
    case RecallWhen::Word1Is2: return call.word1 == 2;
    case RecallWhen::Pipe: return call.set.IFPIPE > 0;
    case RecallWhen::Superelements: return call.set.NELSUB > 0;
    case RecallWhen::NoProgramId: return call.set.IDPROG == 0;
    case RecallWhen::AnimatedSea: return call.seaAnimated;
    case RecallWhen::SuperelementVersion: return call.set.IZNVER >= kSuperelementVersion;
    case RecallWhen::ResultMapVersion: return call.set.IZNVER > kResultMapVersion;
    case RecallWhen::StrainTableVersion: return call.set.IZNVER > kStrainTableVersion;
  }
  return true;
}

int32_t settingWord(const Settings& s, std::string_view name) {
  for (const IntSetting& k : kIntSettings)
    if (k.name == name) return s.*k.field;
  dms::expects(false, "a word of the settings");
  return 0;
}

bool readSettings(dms::ConstWorkSpace mstru, int32_t unit, Settings& s) {
  s = Settings{};
  int32_t e = 0;
  for (const IntSetting& k : kIntSettings) s.*k.field = dms::GTSTRU(mstru, k.name, unit, e);
  for (const RealSetting& k : kRealSettings) s.*k.field = dms::GTTSTR(mstru, k.name, unit, e);
  if (s.MXTPEL < 1) s.MXTPEL = 3;
  if (s.MXBUCF < 1) s.MXBUCF = 5;
  if (s.IWINDW < 1) s.IWINDW = 1;
  return e >= 0;
}

ElementTable Call::elements() const {
  ElementTable t;
  t.nel = set.NEL;
  t.sea = engineState().sea;
  return t;
}

bool Call::scratch(dms::RealArr& out) const { return locateArray(ws, "TSCRA", msgUnit, out); }

void refuseInnerCode(int32_t inner, std::span<const int32_t> taken) {
  EngineState& st = engineState();
  st.refusal = Refusal::InnerCode;
  st.innerCode = inner;
  st.innerCodes.assign(taken.begin(), taken.end());
  std::sort(st.innerCodes.begin(), st.innerCodes.end());
}

bool noteLackedParameter(dms::ConstWorkSpace mstru, std::string_view name) {
  if (dms::parameterHeld(mstru, name)) return false;
  EngineState& st = engineState();
  st.refusal = Refusal::LacksParameter;
  st.lackedParameter = name;
  return true;
}

void refuseComponentOutside(std::string_view array, int64_t c, int64_t count) {
  EngineState& st = engineState();
  st.refusal = Refusal::ComponentOutside;
  st.outsideArray = array;
  st.outsideComponent = c;
  st.outsideComponents = count;
}

void refuseUndefinedWord(std::string line) {
  EngineState& st = engineState();
  st.refusal = Refusal::UndefinedWord;
  st.undefinedLine = std::move(line);
}

void refuseCount(std::string line) {
  EngineState& st = engineState();
  st.refusal = Refusal::CountDisagrees;
  st.countLine = std::move(line);
}

void errorExit(Call& call, int32_t& ierr) {
  if (call.msgUnit > 5) dms::wrfmt(call.msgUnit, "(/,2X,'*** ERROR IN XMOV00 ***')");
  ierr = -1;
  releaseScratch(call, "CLEAN");
}

bool bookScratch(Call& call, ScratchLength length, bool zeroed, int64_t& l) {
  l = 0;
  dms::IntArr mstru;
  if (!locateArray(call.ws, "MSTRU", call.msgUnit, mstru)) return false;
  int32_t e = 0;
  const int32_t nmovnp = dms::GTSTRU(mstru.v, "NMOVNP", call.msgUnit, e);
  if (e < 0) return false;
  EngineState& st = engineState();
  st.nmovnp = nmovnp;
  call.nmovnp = nmovnp;
  l = length == ScratchLength::Vertices ? int64_t{nmovnp} : 3 * int64_t{nmovnp};
  const int64_t booked = length == ScratchLength::VectorAndNodes ? l + 3 * int64_t{call.set.NNP} : l;
  if (length == ScratchLength::VectorToFrame) l = nmovnp;
  int32_t ptr = 0;
  if (!bookArray(call.ws, "TSCRA", booked, "SKIP", "RE", call.msgUnit, ptr)) return false;
  st.scratchBooked = true;
  st.scratchPointer = ptr;
  st.scratchLength = l;
  return !zeroed || zeroArray(call.ws, "TSCRA", call.msgUnit);
}

bool releaseScratch(Call& call, std::string_view option) {
  EngineState& st = engineState();
  st.scratchBooked = false;
  st.scratchPointer = 0;
  if (!arrayHeld(call.ws, "TSCRA")) return true;
  return releaseArray(call.ws, "TSCRA", option, call.msgUnit);
}

bool rangeKey(const Call& call, RangeKey& key) {
  key = RangeKey{};
  key.code = call.asked;
  key.dispatched = call.code;
  key.ipar = call.ipar;
  key.subSelector = engineState().subSelector;
  key.nsteps = call.nsteps;
  key.mxglpr = call.mxglpr;
  const int64_t records = dms::lastRecordedStep(call.mglres, call.mxglpr, call.mglres.size());
  key.stored.resize(static_cast<std::size_t>(std::max<int64_t>(records, 0)));
  for (int64_t s = 1; s <= records; ++s)
    key.stored[static_cast<std::size_t>(s - 1)] = dms::stepStored(call.mglres, call.mxglpr, s);
  key.rafUnit = call.rafUnit;
  key.msgUnit = call.msgUnit;
  key.rafOpening = dms::rafOpening(call.rafUnit);
  key.wsWords = call.ws.nwords();
  key.wsBase = call.ws.bytes(1, 0);
  dms::IntArr mstru;
  if (!locateArray(call.ws, "MSTRU", call.msgUnit, mstru)) return false;
  key.mstru.resize(static_cast<std::size_t>(std::max<int64_t>(mstru.size(), 0)));
  for (int64_t k = 1; k <= mstru.size(); ++k) key.mstru[static_cast<std::size_t>(k - 1)] = mstru(k);
  return key.rafOpening != 0;
}

namespace {

// The names an array watch leaves aside: the engine's own scratch arrays and MSTRU (in the key).
bool ownArray(std::string_view name) { return name == "TSCRA" || name == "SCAL1" || name == "MSTRU"; }

// A fingerprint of the named array's contents (its words, their count), or of its absence: four
// lanes of multiply-and-mix over 8-byte words, folded together.
uint64_t arrayPrint(dms::WorkSpace ws, std::string_view name) {
  constexpr uint64_t kAbsent = 0x5bd1e9955bd1e995u, kMul = 0x9e3779b97f4a7c15u;
  if (!arrayHeld(ws, name)) return kAbsent;
  dms::WorkSpace v;
  if (dms::locateStorage(ws, name, 0, dms::PointerQuery::Argtip, 0, v) != dms::Located::Found) return ~kAbsent;
  const int64_t n = v.nwords();
  const std::byte* p = v.bytes(1, n);
  const auto word = [p](int64_t k) {
    uint64_t w = 0;
    std::memcpy(&w, p + 4 * k, 8);
    return w;
  };
  const auto mix = [](uint64_t h, uint64_t w) {
    h = (h ^ w) * kMul;
    return h ^ (h >> 31);
  };
  uint64_t lane[4] = {static_cast<uint64_t>(n), kMul, ~kMul, kAbsent};
  int64_t k = 0;
  for (; k + 8 <= n; k += 8)
    for (int64_t j = 0; j < 4; ++j) lane[j] = mix(lane[j], word(k + 2 * j));
  uint64_t h = mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
  for (; k < n; ++k) {
    uint32_t w = 0;
    std::memcpy(&w, p + 4 * k, 4);
    h = mix(h, w);
  }
  return h;
}

}  // namespace

void watchArrays() {
  ArrayWatch& w = engineState().watch;
  w = ArrayWatch{};
  w.on = true;
}

void keepWatched(KeptResult& kept, const KeptResult* carried) {
  ArrayWatch& w = engineState().watch;
  w.on = false;
  std::sort(w.produced.begin(), w.produced.end());
  const auto produced = [&w](const std::string& n) {
    return std::binary_search(w.produced.begin(), w.produced.end(), n);
  };
  // The arrays this call located are printed at its end (it may have written them); the carried
  // ones it did not touch keep their prints.
  std::vector<KeptResult::Watched> list;
  for (std::string& n : w.located)
    if (!ownArray(n) && !produced(n)) list.push_back({std::move(n), 0, false});
  if (carried != nullptr)
    for (const KeptResult::Watched& a : carried->watched)
      list.push_back({a.name, a.print, a.printed && !produced(a.name)});
  // One entry a name: this call's where it has one.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  list.erase(std::unique(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name == b.name; }),
             list.end());
  kept.watched = std::move(list);
  w = ArrayWatch{};
}

bool watchedUnchanged(const Call& call, const KeptResult& kept) {
  for (const KeptResult::Watched& a : kept.watched)
    if (!a.printed || arrayPrint(call.ws, a.name) != a.print) return false;
  return true;
}

void finishRange(double& min, double& max) {
  if (max - min < 1e-8 && max > 0) min = 0.999 * min;
}

int32_t innerCodeOf(int32_t word1) { return word1 > 1000 ? word1 / 100000 : word1; }

std::vector<int32_t> innerCodesOf(int32_t code) {
  std::vector<int32_t> taken;
  const int64_t f = std::abs(int64_t{code});
  if (f == 271) {
    for (const EnvelopeInner& r : envelopeInners())
      if (r.evaluate != nullptr) taken.push_back(r.code);
  } else if (f == 272) {
    for (const InnerRange& r : kRangesOf272) taken.push_back(r.inner);
  }
  std::sort(taken.begin(), taken.end());
  return taken;
}

int64_t dispatchedCode(int32_t code, int32_t word1) {
  // The code's magnitude; 272 becomes the range code of its inner code (word 1, or word 1 /
  // 100000 above 1000).
  int64_t f = std::abs(int64_t{code});
  if (f == 272) {
    for (const InnerRange& r : kRangesOf272)
      if (r.inner == innerCodeOf(word1)) f = r.range;
  }
  if (f == 261 && word1 == 0) f = 249;
  if (f == 262 && word1 == 0) f = 250;
  return f;
}

bool codeKnown(int32_t code, int32_t word1) {
  return findRow(engineCodes(), dms::saturateWord(dispatchedCode(code, word1))) != nullptr;
}

void runEngine(std::span<const CodeRow> table, dms::WorkSpace ws, int32_t code, int32_t step,
               std::array<int32_t, 10>& ipar, std::array<double, 10>& rpar, std::string& name,
               dms::ConstWorkSpace mglres, int32_t mxglpr, int32_t nsteps, int32_t first, int32_t rafUnit,
               int32_t msgUnit, int32_t& ierr) {
  EngineState& st = engineState();
  // What the previous call kept serves this call at most; every call that does not keep a result
  // of its own leaves none behind.
  KeptResult previous = std::move(st.kept);
  st.kept = KeptResult{};
  st.refusal = Refusal::None;
  st.lacked.clear();
  st.failedRecalls.clear();
  st.lackedParameter.clear();
  st.innerCodes.clear();
  st.innerCode = 0;
  st.undefinedLine.clear();
  st.countLine.clear();
  Call call;
  call.previous = &previous;
  call.ws = ws;
  call.asked = code;
  call.step = step;
  call.ipar = ipar;
  call.result = rpar;
  call.movieName = name;
  call.mglres = dms::ConstIntArr{mglres, "MGLRES"};
  call.mxglpr = mxglpr;
  call.nsteps = nsteps;
  call.first = first;
  call.rafUnit = rafUnit;
  call.msgUnit = msgUnit;

  const int64_t f = dispatchedCode(code, ipar[0]);
  if (std::abs(int64_t{code}) == 272) {
    call.via272 = true;
    if (ipar[0] > 1000) st.subSelector = ipar[0] % 100000;
  }
  call.movieUnit = dms::ISYPAR(26);
  call.mode = code >= 0 ? Mode::File : Mode::Off;
  call.word1 = ipar[0];
  call.code = dms::saturateWord(f);

  if (!startCall(call)) errorExit(call, ierr);
  else dispatch(table, call, ierr);
  if (ierr != 0 && st.refusal == Refusal::None) noteLackedInputs(table, call);
  // A call that ends with a non-zero error word (set now or on entry) leaves no frame behind.
  if (ierr != 0) releaseScratch(call, "CLEAN");
  // A kept result is compared at the next call with the settings and sub-selector this call
  // leaves; a failed call keeps none.
  st.watch = ArrayWatch{};
  if (ierr != 0) st.kept = KeptResult{};
  else if (st.kept.kind != KeptResult::Kind::None) {
    RangeKey now;
    if (rangeKey(call, now)) {
      st.kept.key.subSelector = now.subSelector;
      st.kept.key.mstru = std::move(now.mstru);
      for (KeptResult::Watched& a : st.kept.watched)
        if (!a.printed) {
          a.print = arrayPrint(call.ws, a.name);
          a.printed = true;
        }
    } else {
      st.kept = KeptResult{};
    }
  }
}

}  // namespace animexp
