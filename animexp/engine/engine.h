// The frame engine behind XMOV00: the settings it reads at every call, what one call works with,
// the table of result-type codes (one row of data per code) and the dispatcher that runs a code
// by its row.
//
// A row says what kind of result the code gives (the display mesh, a frame of one or three values
// per display vertex, a range over the stored steps or of one frame, a fixed range, or a result
// its own procedure makes), which frame code a range runs, whether the step must be stored, which
// per-step arrays are recalled and which arrays are located, how long the scratch array TSCRA is
// and whether it is zeroed, the evaluator that fills it, and how a failure of the evaluator ends
// the call. A code without a row takes the error exit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "animexp/engine/enginestate.h"
#include "dms/arraytable.h"
#include "dms/arrview.h"
#include "dms/workspace.h"

namespace animexp {

// Output mode of a call.
enum class Mode {
  File,       // the frame to the MOVIE file, a range to the message unit
  Off,        // the frame copied to the caller's result array
  InProcess,  // the result left in TSCRA, its size in mRZimo x nRZimo
};

// The settings read from MSTRU at every call (a name MSTRU does not hold reads as 0), with their
// defaults applied.
struct Settings {
  int32_t NNP = 0, NEL = 0, NGE = 0, NMA = 0, NECC = 0;
  int32_t MXMAPR = 0, MXHAPR = 0, MXGEPR = 0, MXELRE = 0, MXTHST = 0, MXDNPR = 0, MXZYB = 0, MXHYDP = 0;
  int32_t MXTPEL = 0;  // below 1: 3
  int32_t IUNFC = 0, NLOHST = 0, NEWLTY = 0, IZNVER = 0, IFATVER = 0;
  int32_t IWINDW = 0;  // below 1: 1
  int32_t NPILE = 0, IFMERG = 0, NMAINV = 0, NBUOY = 0, NBUOY4 = 0, NBEAM = 0, nVessel = 0, IDPROG = 0;
  int32_t ICODCHCK = 0;
  int32_t MXBUCF = 0;  // below 1: 5
  int32_t MXGLPART = 0, IRRWSW = 0, IFPIPE = 0, LTO = 0, iZimo = 0, NLDCS = 0, iDispMod = 0, iRotDisp = 0;
  int32_t nUsrPart = 0, NIPRES = 0, iModeFem = 0, InpUfo = 0, iLineViz = 0, iAlgStrn = 0, InclDent = 0;
  int32_t iVizStrn = 0, iReDepCd = 0, MxDamGPr = 0;
  double SEASUDIM = 0, SeaDimX = 0, SeaDimY = 0;
  int32_t NELSUB = 0;  // from MSTRU at IZNVER 743 and above, else 0
};

// Reads the settings from MSTRU and applies the defaults; false when a read failed.
bool readSettings(dms::ConstWorkSpace mstru, int32_t unit, Settings& s);
// The integer setting of that MSTRU name as s holds it (a name outside the settings breaks the
// caller's contract).
int32_t settingWord(const Settings& s, std::string_view name);

// When a per-step array of a row is recalled, or an input of a code's table is taken at all.
enum class RecallWhen {
  Always,
  Word1Is2,       // only when word 1 is 2 (after the row's own mapping of word 1)
  Pipe,           // only when IFPIPE is above 0; a failed recall sets IFPIPE 0 for the call, no error
  Superelements,  // only when NELSUB is above 0
  NoProgramId,    // only when IDPROG is 0
  AnimatedSea,    // only when the sea is animated (Call::seaAnimated)
  SuperelementVersion,  // only from version kSuperelementVersion on (IZNVER)
  ResultMapVersion,     // only above version kResultMapVersion (IZNVER)
  StrainTableVersion,   // only above version kStrainTableVersion (IZNVER)
};
// The versions from which the database holds the superelement arrays (MELSUB, MPSUB, MPSUB2, RWL
// and NELSUB), and above which it holds the map of element results MELRES.
inline constexpr int32_t kSuperelementVersion = 743;
inline constexpr int32_t kResultMapVersion = 753;
// The version above which the database holds the strain table (MPSTRA and ELSTRA).
inline constexpr int32_t kStrainTableVersion = 794;

// How an input of a frame code's table is taken (animexp/engine/frameinputs.h): located by the
// dispatcher, recalled by it for the step, or located only by the evaluator's binder; in every
// case only when its rule holds, and, for an entry taken only if held, only while the array holds
// storage (its view is empty otherwise).
enum class Take { Locate, Recall, Bound };
struct InputSpec {
  std::string_view name;
  Take take = Take::Locate;
  RecallWhen when = RecallWhen::Always;
  bool ifHeld = false;
};

// What one call works with.
struct Call {
  dms::WorkSpace ws;
  int32_t asked = 0;        // argument 3 as called
  int32_t code = 0;         // the code dispatched (|code| after the normalisation)
  int32_t step = 0;         // argument 4
  int32_t nmovnp = 0;       // NMOVNP as the frame's TSCRA was booked for it
  int32_t word1 = 0;        // the quantity parameter (word 1 of the parameter record)
  bool via272 = false;      // the code came from code 272
  int32_t subSelector = 0;  // the sub-selector of the call, as its row takes it (CodeRow::subSelector)
  std::array<int32_t, 10> ipar{};  // the parameter record
  std::span<double> result;        // the caller's result array (off mode)
  std::string_view movieName;      // argument 7
  dms::ConstIntArr mglres;         // the step table (argument 8)
  int32_t mxglpr = 0;              // words per step record
  int32_t nsteps = 0;              // steps the ranges over steps scan
  int32_t first = 0;               // first-call flag (code 201)
  int32_t rafUnit = 0;             // database unit
  int32_t msgUnit = 0;             // message unit
  int32_t movieUnit = 26;          // unit of the MOVIE file
  Mode mode = Mode::File;
  Settings set;
  bool settingsRead = false;       // set was read from MSTRU (the rules that read it apply)
  bool seaAnimated = false;        // IZNVER 722 or above and NEWLTY = 1
  int32_t partsCapacity = 0;       // NEL + nUsrPart + 3 (code 201)
  int32_t crodatRow = 0;           // max(MXGEPR + 4, 10) (code 201)
  bool inRange = false;            // the frame is evaluated inside a range over steps
  bool exitAsked = false;          // the evaluator's own lookup or recall failed: the error exit
  // The input table a procedure took beside its row's: the last that recallInputs recalled, or the
  // inner code's of an envelope. A failed call names the arrays of these tables the database lacks.
  std::span<const InputSpec> ownInputs;
  KeptResult* previous = nullptr;  // what the previous call kept (dropped from the state by now)

  // The element table's NEL and sea element; the evaluator sets the views it reads (a view left
  // empty reads as 0).
  ElementTable elements() const;
  // TSCRA as the evaluator fills it (the view of the whole booking).
  bool scratch(dms::RealArr& out) const;
};

// How a row's result is made.
enum class Kind {
  Mesh,            // code 201: the row's evaluator builds the display mesh
  Frame,           // one value per display vertex
  VectorFrame,     // three values per display vertex
  RangeOverSteps,  // minimum and maximum of the paired frame over the stored steps 1..nsteps
  RangeOfFrame,    // minimum and maximum of the paired frame at the step given
  RangeFromZero,   // 0 and the maximum of the paired frame at the step given
  FixedRange,      // the row's pair, reading no step
  Own,             // the row's procedure makes a frame or a range itself
};

// Where a code's sub-selector comes from. The one in force is kept between calls; a code that
// takes its own stores it when its frame is evaluated (271 when its procedure starts), and 272
// with a word 1 above 1000 stores word 1 mod 100000 at the start of the call.
enum class SubSelector {
  Kept,    // the one in force
  Word1,   // word 1, unless the call came through 272
  Packed,  // word 1 mod 100000 when word 1 is above 1000, else the one in force
};

// How a failure of the row's evaluator ends the call.
enum class Failure {
  Catalogue,   // error word -48 and the catalogue's report "Creating MOVBOX file"
  Exit,        // the error exit (-1)
  CallerWord,  // the evaluator sets the caller's word itself; the result is still handed out
};

// The length of TSCRA a frame books; L, the frame, is NMOVNP or 3 NMOVNP.
enum class ScratchLength {
  Vertices,        // NMOVNP
  Vector,          // 3 NMOVNP
  VectorAndNodes,  // 3 NMOVNP + 3 NNP (a nodal work area behind the frame)
  VectorToFrame,   // 3 NMOVNP booked, a frame of NMOVNP values handed out
};

// Whether a per-step array of the rule is recalled this call (the Pipe rule reads IFPIPE as a
// failed pipe recall left it).
bool recallWanted(const Call& call, RecallWhen when);
// Whether an input of a code's table is taken this call: its rule holds and, for an entry taken
// only while held, its array holds storage.
bool inputTaken(const Call& call, const InputSpec& in);

// The dispatcher's part of an input table, also for a code that runs without it (an own
// procedure, an envelope's inner step): the per-step entries recalled for the step by their rules
// (a failed pipe recall sets IFPIPE 0 for the call and is no failure), or the located entries, in
// table order. False after the lines of the first that failed.
bool recallInputs(Call& call, std::span<const InputSpec> inputs, int32_t step);
bool locateInputs(const Call& call, std::span<const InputSpec> inputs);

// An evaluator fills TSCRA for call.step; it lowers (or sets) ierr on failure after its lines.
using Evaluator = void (*)(Call& call, int32_t& ierr);

// The result of a row's own procedure.
struct Outcome {
  enum class Result { Frame, Range, Exit, EvaluatorFailed } result = Result::Exit;
  int64_t length = 0;       // Frame: L (TSCRA holds it)
  double min = 0, max = 0;  // Range: the pair, not yet finished
};
using Procedure = void (*)(Call& call, Outcome& out);

// The minimum and maximum of the frame of length l in TSCRA that a range takes in place of the
// plain one (undefined values skipped); false: the error exit.
using FrameRange = bool (*)(const Call& call, int64_t l, double& min, double& max);

// What a code takes as word 1 of its parameter record (the parameter of Trov's "SURFD" line):
// the words of its spans, or 1 up to a count the database gives. A code declares its words once,
// beside its row; a range row takes the words of its frame, a row without a declaration takes
// every word.
struct WordSpan {
  int32_t from = 0, to = 0;
};
enum class WordCount {
  None,               // the spans
  Modes,              // 1 .. NEIG
  NodalComponents,    // 1 .. the components of TNPRES (NNP words each)
  ElementComponents,  // 1 .. the components of TELRES (NWMNPC words each)
  DamageComponents,   // 1 .. MxDamGPr, when the damage is evaluated (IDPROG 0, IZNVER 867 on)
  LoadCases,          // load case (word / 10000) 1 .. NLDCS, when loads are evaluated (IDPROG 0,
                      // IZNVER above 807)
};
struct Words {
  std::string_view what;              // what the words are, as the refusal names them
  std::span<const WordSpan> spans{};  // a span from INT32_MIN is told by the note alone
  WordCount count = WordCount::None;
  std::string_view note{};  // added to the list of what the code takes
  std::string_view one{};   // what, as the refusal names a single word (a count of 1)
  std::string_view none{};  // what the code takes when the count is below 1 (else "no" and what)
};

struct CodeRow {
  int32_t code = 0;
  Kind kind = Kind::Frame;
  int32_t paired = 0;   // range rows: the frame code whose row they run
  bool stored = false;  // the frame needs the step's results stored (MGLRES word 10)
  std::span<const InputSpec> inputs{};  // the code's input table (an Own row's procedure takes it itself)
  ScratchLength length = ScratchLength::Vertices;
  bool zeroed = false;             // TSCRA zeroed after its booking
  Evaluator evaluate = nullptr;    // Mesh, Frame and VectorFrame rows
  Failure failure = Failure::Exit;
  double fixedMin = 0, fixedMax = 0;    // FixedRange rows, and the rows below
  bool fixedWhenWord1Negative = false;  // the fixed pair only when word 1 is below 0
  bool word1TwoAsOne = false;           // word 1 = 2 is taken as 1 before anything else
  Procedure own = nullptr;              // Own rows
  FrameRange frameRange = nullptr;      // range rows: the frame's own minimum and maximum
  bool frameFirst = false;  // ranges over steps: the paired frame is evaluated for the step given
                            // first (a failure ends the call as the frame's); the range covers
                            // only the loop
  bool keep = false;  // ranges over steps: the paired frame reads nothing but the database, the
                      // work space and the settings, so the finished range may be handed out again
  SubSelector subSelector = SubSelector::Kept;  // frame and own rows: the sub-selector they take
  Words words{};  // what the code takes as word 1 (empty: every word)
};

// The rows of the codes built.
std::span<const CodeRow> engineCodes();
// The code a call with this code and word 1 dispatches: its magnitude, 272 as the range code of
// its inner code, 261 and 262 with word 1 = 0 as 249 and 250.
int64_t dispatchedCode(int32_t code, int32_t word1);
// The inner code of 271 and 272: word 1, or word 1 / 100000 above 1000 (the sub-selector is then
// word 1 mod 100000).
int32_t innerCodeOf(int32_t word1);
// The inner codes that 271 or 272 (either sign) takes, ascending: those of the envelope's table and
// those 272 has a range of; empty for every other code. An inner code outside them is refused for
// the word alone, whatever the database holds (Refusal::InnerCode).
std::vector<int32_t> innerCodesOf(int32_t code);
// True when XMOV00 has a row for the code (with word 1 of the integer record).
bool codeKnown(int32_t code, int32_t word1);
// True when the code (as XMOV00 is called with it) takes word1 as its rows declare, with the
// counts the database in the work space gives (a count the work space cannot tell takes every
// word); else takes receives what the code takes ("the components 1 to 7"). For 271 and 272 the
// word is the inner code, and the inner code's words are those of the component packed with it.
bool wordTaken(dms::WorkSpace ws, int32_t code, int32_t word1, std::string& takes);

// XMOV00's body over a table of rows (XMOV00 passes engineCodes(); tests pass rows of their
// own). Arguments as XMOV00's.
void runEngine(std::span<const CodeRow> table, dms::WorkSpace ws, int32_t code, int32_t step,
               std::array<int32_t, 10>& ipar, std::array<double, 10>& rpar, std::string& name,
               dms::ConstWorkSpace mglres, int32_t mxglpr, int32_t nsteps, int32_t first, int32_t rafUnit,
               int32_t msgUnit, int32_t& ierr);

// Records the refusal of an inner code that code 271 or 272 does not take, with the inner codes
// it takes (Refusal::InnerCode).
void refuseInnerCode(int32_t inner, std::span<const int32_t> taken);
// Records, when MSTRU does not hold the named parameter that the call needs, the refusal for its
// lack (Refusal::LacksParameter); true when it was recorded.
bool noteLackedParameter(dms::ConstWorkSpace mstru, std::string_view name);
// Records the refusal of a component c that the named array does not hold, of which it holds
// components 1 to count (Refusal::ComponentOutside).
void refuseComponentOutside(std::string_view array, int64_t c, int64_t count);
// Records the refusal of an undefined word the call reads (Refusal::UndefinedWord) with its line
// of dms/undefinedwords.h.
void refuseUndefinedWord(std::string line);

// Records the refusal of a count word that disagrees with the array it counts, with the line
// that names the array (Refusal::CountDisagrees).
void refuseCount(std::string line);
// True when the array of `length` entries holds the count of its row of dms::kCountRows, its
// words taken from word(name); otherwise false after the row's line on the message unit, which
// is the call's refusal (refuseCount).
template <class Word>
bool countHeld(const Call& call, std::string_view count, std::string_view array, int64_t length, Word&& word,
               bool zeroRow = false) {
  int32_t e = 0;
  std::string line;
  if (dms::holdsCountRows(count, array, length, word, call.msgUnit, e, zeroRow, &line)) return true;
  refuseCount(std::move(line));
  return false;
}

// The same for the rows of the named array's shape in dms::kRowShapes.
template <class Word>
bool shapeHeld(const Call& call, std::string_view array, int64_t length, Word&& word) {
  int32_t e = 0;
  std::string line;
  if (dms::holdsShapeRows(array, length, word, call.msgUnit, e, &line)) return true;
  refuseCount(std::move(line));
  return false;
}

// The error exit: "", "  *** ERROR IN XMOV00 ***" on the message unit when it is above 5, error
// word -1, TSCRA released ("CLEAN").
void errorExit(Call& call, int32_t& ierr);

// Reads NMOVNP from MSTRU and books TSCRA ("SKIP", "RE") for a frame of that length kind, zeroed
// when asked; l receives the frame's length L. False after the lines of what failed.
bool bookScratch(Call& call, ScratchLength length, bool zeroed, int64_t& l);

// Releases TSCRA with the option when it holds storage; false when the release failed.
bool releaseScratch(Call& call, std::string_view option);

// The key of the call's range or envelope as things stand now (MSTRU and the sub-selector read
// now); false when it cannot be made (MSTRU not found, no database open on the unit).
bool rangeKey(const Call& call, RangeKey& key);

// Starts noting the arrays that the computation of a result to keep looks up.
void watchArrays();
// Stops noting and makes kept.watched the arrays located but neither recalled, booked, zeroed nor
// released (TSCRA, SCAL1 and MSTRU aside), joined with those of carried (whose fingerprints stand
// where this call made none of their contents); the other fingerprints are taken at the end of
// the call.
void keepWatched(KeptResult& kept, const KeptResult* carried = nullptr);
// True when every array kept watches holds the contents it held when the result was kept.
bool watchedUnchanged(const Call& call, const KeptResult& kept);

// The values of a range after the finishing rule: when max - min is below 1e-8 and max is above
// 0, min becomes 0.999 min.
void finishRange(double& min, double& max);

}  // namespace animexp
