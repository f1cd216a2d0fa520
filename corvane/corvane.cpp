// corvane's program entry, main routine, driver, step counting and selection, and text packer.
#include "corvane/corvane.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "corvane/qexfile.h"
#include "corvane/qexgeo.h"
#include "corvane/qexres.h"
#include "dms/arrays.h"
#include "dms/arraytable.h"
#include "dms/arrview.h"
#include "dms/entry.h"
#include "dms/failure.h"
#include "dms/filopn.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/stepwords.h"
#include "dms/util.h"

namespace corvane {

const std::array<std::string_view, CORVANE_NMAX> CORVANE_ARNTAB = {
    "",       "",       "",       "",       "",       "",       "",       "",       "",       "",
    "ECC",    "ICRPRE", "ICTEXT", "MATYP",  "MELECC", "MELEX",  "MELGEO", "MELLOC", "MELMAT", "MELNP",
    "MELTYP", "MEXECC", "MEXGEO", "MEXLOC", "MEXMAT", "MEXTRA", "MGETYP", "MGLRES", "MNELNP", "MNPC",
    "MNPEX",  "MPEVEC", "MPMNPC", "MSCRA",  "MSTRU",  "NBOUN",  "RNTRAN", "STATUS", "TCOORD", "TCRGEO",
    "TFLE",   "TGEPA",  "TGLRES", "TMAPA",  "TMIDFO", "TROT",   "TSCRA",  "ZLOC",   "MNT",    "U",
    "",       "",       "",       "",       "",       "",       "",       "",       "",       "",
};

namespace {

constexpr int32_t kScreen = 6, kMsg = 17, kRaf = 22;
constexpr int32_t kNameLength = 256;
constexpr int32_t kDefaultWords = 1000000;
using dms::mglres::kLoadCase;
using dms::mglres::kStepInCase;
using dms::mglres::kStored;

// One keyboard answer as a 256-character text (blank at end of input); false, with the screen's
// line, for an answer longer than room characters.
bool ask(std::string_view prompt, std::string& text, int32_t room = kNameLength) {
  return dms::askAnswer(prompt, kNameLength, static_cast<std::size_t>(room), text);
}

// A step answer: blank gives 0, else one integer in free form; false when it holds none, which
// the screen names (which: "first" or "last").
bool stepAnswer(std::string_view prompt, std::string_view which, int32_t& step) {
  std::string answer;
  step = 0;
  if (!ask(prompt, answer)) return false;
  if (dms::LENTRM(answer) == 0) return true;
  const dms::FmtTarget t[] = {step};
  if (dms::listRead(answer, t) == 0) return true;
  const std::size_t from = answer.find_first_not_of(' ');
  dms::unitWrite(kScreen, "");
  dms::unitWrite(kScreen, "   The " + std::string(which) + " step answer is not a whole number: " +
                              std::string(dms::fxtrim(std::string_view(answer).substr(from))));
  return false;
}

// Word w of step record s (0 outside the table).
int32_t stepWord(dms::ConstWorkSpace mglres, int32_t mxglpr, int64_t s, int32_t w) {
  return dms::stepWord(dms::ConstIntArr{mglres, "MGLRES"}, mxglpr, s, w);
}

// The screen line of a step range that holds no stored step: the steps asked for (first, and
// the last answer, below 1 for "to the end") and the stored records (word 10 equal to 1) among
// the nstep in use.
void reportNoStoredStep(dms::ConstWorkSpace mglres, int32_t mxglpr, int32_t nstep, int32_t first, int32_t lastAnswer) {
  int64_t count = 0, low = 0, high = 0;
  for (int64_t s = 1; s <= nstep; ++s) {
    if (stepWord(mglres, mxglpr, s, kStored) != 1) continue;
    if (count++ == 0) low = s;
    high = s;
  }
  const std::string f = std::to_string(first), l = std::to_string(lastAnswer);
  const std::string asked = lastAnswer < 1     ? "Steps from " + f + " on were"
                            : lastAnswer == first ? "Step " + f + " was"
                                                 : "Steps " + f + " to " + l + " were";
  const std::string lo = std::to_string(low), hi = std::to_string(high);
  const std::string stored = count == 0              ? "no step"
                             : count == 1            ? "step " + lo
                             : count == high - low + 1 ? "steps " + lo + " to " + hi
                                                     : std::to_string(count) + " steps between " + lo + " and " + hi;
  dms::unitWrite(kScreen, "");
  dms::unitWrite(kScreen, "   " + asked + " asked for, the database stores " + stored + ": the QEX file holds no results");
}

}  // namespace

void CH2INT(std::span<const std::string_view> texts, dms::WorkSpace ia, int32_t rowWords, int32_t ntexts, int32_t unit,
            int32_t& ierr) {
  const int64_t words = int64_t{std::max(rowWords, 0)} * std::max(ntexts, 0);
  dms::expects(words <= ia.nwords() && static_cast<int64_t>(texts.size()) >= ntexts,
               "CH2INT: array or text list shorter than asked");
  for (int64_t k = 1; k <= words; ++k) ia.IWA(k) = 0;
  for (int32_t k = 1; k <= ntexts; ++k) {
    const std::string_view text = texts[static_cast<std::size_t>(k - 1)];
    const int32_t len = dms::LENTRM(text);
    if (len > rowWords) {
      dms::wrfmt(unit,
                 "(/,/,'   Error in routine *CH2INT*              ',/,/,/,"
                 "'   Character string longer than integer  array ',/,"
                 "'   Length of string :                         : ',I10,/,"
                 "'   Length of array  :                         : ',I10)",
                 len, rowWords);
      dms::lowerError(ierr);
      return;
    }
    for (int32_t i = 1; i <= len; ++i)
      ia.IWA(int64_t{k - 1} * rowWords + i) = static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]);
  }
}

void CNTSTP(dms::ConstWorkSpace mglres, int32_t& nstep, int32_t mxglpr, int32_t mxstep, int32_t /*unit*/,
            int32_t& ierr) {
  ierr = 0;
  nstep = 0;
  for (int64_t s = 1; s <= mxstep; ++s) {
    if (stepWord(mglres, mxglpr, s, kLoadCase) == 0 && stepWord(mglres, mxglpr, s, kStepInCase) == 0) break;
    ++nstep;
  }
}

void SELSTP(dms::ConstWorkSpace mglres, int32_t mxglpr, dms::WorkSpace list, int32_t first, int32_t last,
            int32_t& nstore, int32_t /*unit*/, int32_t& /*ierr*/) {
  int32_t count = 0;
  for (int64_t s = first; s <= last; ++s) {
    if (stepWord(mglres, mxglpr, s, kStored) != 1) continue;
    ++count;
    list.IWA(3 * int64_t{count} - 2) = stepWord(mglres, mxglpr, s, kLoadCase);
    list.IWA(3 * int64_t{count} - 1) = stepWord(mglres, mxglpr, s, kStepInCase);
    list.IWA(3 * int64_t{count}) = stepWord(mglres, mxglpr, s, kStored);
  }
  nstore = count;
}

namespace {

using detail::Ints;
using detail::Reals;

// The arrays of the result definitions: the beams' geometry and the result tables' pointers.
struct Definitions : BeamGeometry {
  Ints mnt, mpevec;
};
// The arrays of the model change, written back from the database at the end.
struct ModelArrays {
  dms::IntArr meltyp, melmat, melgeo, matyp;
  dms::RealArr tmapa;
};

// The state of one call of corvane: its units and error word, the step tables and parameters of
// the run, the steps selected, the arrays of the result part and the row pipeline of the records.
struct ConverterCall {
  ConverterCall(dms::WorkSpace w, int32_t raf, int32_t u, int32_t& e) : ws(w), rafUnit(raf), unit(u), ierr(e) {}
  dms::WorkSpace ws;
  int32_t rafUnit;
  int32_t unit;  // the message unit, which holds the interface file
  int32_t& ierr;
  Ints mstru, mglres, ictext, status;
  Reals tglres;
  dms::WorkSpace mst;  // MSTRU for the settings, located after the step selection
  int32_t mxglpr = 0, mxstep = 0, lststo = 0;
  int32_t fwst1 = 0, fwst2 = 0;  // the step answers
  int32_t nstep = 0;             // the steps in use
  int32_t first = 0, last = 0;   // the step range held inside them
  int32_t nstore = 0;            // the stored steps of the range
  int32_t nel = 0, nnp = 0;
  Definitions defs;
  // The records of the file go through one row pipeline from the model part up to the closing
  // records; it lives to the end of the call.
  std::optional<detail::QexRecords> records;

  // The failure line; false, for the step that fails.
  bool fail() {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN corvane   ***')");
    ierr = -1;
    return false;
  }
  // The rules of corvane's lookups: every array of a table looked up, the screen naming those the
  // database lacks (at step s: recalled for it).
  dms::LocateRules rules(int32_t s = 1, bool recalled = false) const {
    return {.who = "corvane", .unit = unit, .step = s, .recalled = recalled, .everyLookup = true, .screen = kScreen};
  }
};

// The arrays corvane locates, a table for each part.
constexpr dms::ArrayAt<ConverterCall> kStepTables[] = {{"MSTRU", &ConverterCall::mstru},
                                                       {"MGLRES", &ConverterCall::mglres},
                                                       {"TGLRES", &ConverterCall::tglres},
                                                       {"ICTEXT", &ConverterCall::ictext},
                                                       {"STATUS", &ConverterCall::status}};
constexpr dms::ArrayAt<ModelArrays> kModelArrays[] = {{"MELTYP", &ModelArrays::meltyp},
                                                      {"MELMAT", &ModelArrays::melmat},
                                                      {"MELGEO", &ModelArrays::melgeo},
                                                      {"MATYP", &ModelArrays::matyp},
                                                      {"TMAPA", &ModelArrays::tmapa}};
constexpr dms::ArrayAt<Definitions> kDefinitionArrays[] = {
    {"MELTYP", &Definitions::meltyp}, {"MPMNPC", &Definitions::mpmnpc}, {"MNPC", &Definitions::mnpc},
    {"MELECC", &Definitions::melecc}, {"ECC", &Definitions::ecc},       {"TCOORD", &Definitions::tcoord},
    {"TROT", &Definitions::trot},     {"MNT", &Definitions::mnt},       {"MPEVEC", &Definitions::mpevec}};
// The arrays of a step, recalled for it.
struct StepForces {
  Reals tfle, tmidfo;
};
constexpr dms::ArrayAt<StepForces> kStepForces[] = {{"TFLE", &StepForces::tfle}, {"TMIDFO", &StepForces::tmidfo}};
struct StepDisplacements {
  Reals u;
};
constexpr dms::ArrayAt<StepDisplacements> kStepDisplacements[] = {{"U", &StepDisplacements::u}};

// Recalls every array of the table for step s (each recall's lines on the unit, the error word
// lowered); false after the screen line naming those the database lacks.
template <class Views, std::size_t N>
bool recallTable(ConverterCall& c, const dms::ArrayAt<Views> (&table)[N], int32_t s) {
  for (const dms::ArrayAt<Views>& a : table) {
    int32_t p = 0;
    dms::ARREC1(c.ws, a.name, p, s, c.rafUnit, c.unit, c.ierr);
  }
  if (c.ierr == 0) return true;
  const auto names = dms::namesOf(table);
  dms::reportLackedArrays(c.ws, names, s, true, "corvane", kScreen);
  return false;
}

// The interface file on the message unit, opened as OPNTXT opens with flag 0 (created or
// overwritten) but keeping the system's reason of a refusal for the screen.
bool openInterface(ConverterCall& c, std::string_view name) {
  const std::string_view file = name.substr(0, static_cast<std::size_t>(dms::LENTRM(name)));
  // An interface file that is the database is refused before it is opened.
  if (dms::reportOutputIsInput(file, c.rafUnit, "database")) return c.fail();
  int32_t openErr = 0;
  dms::FILOPN(file, c.unit, 1, 0, 1, 0, 0, 0, -1, openErr);
  if (openErr != 0) {
    dms::reportResultFileFailure(file, -openErr);
    return c.fail();
  }
  corvaneState().interfaceOpen = true;
  return true;
}

// The step tables and the parameters of the run, and the checks of the step tables' widths.
bool readStepTables(ConverterCall& c) {
  const int32_t unit = c.unit;
  int32_t& ierr = c.ierr;
  if (!dms::locateTable(c.ws, kStepTables, c, c.rules(), ierr)) return c.fail();
  auto param = [&](std::string_view n) { return dms::GTSTRU(c.mstru.v, n, unit, ierr); };
  c.mxglpr = param("MXGLPR");
  c.mxstep = param("MXSTEP");
  param("MXSTA1");
  param("MXSTA2");
  param("MXSTA3");
  c.lststo = param("LSTSTO");
  c.fwst1 = param("IFWST1");
  c.fwst2 = param("IFWST2");
  if (ierr != 0) return c.fail();
  // The step tables are whole rows of MXGLPR words for every stored step, the step loop bounded
  // by MXSTEP reaches the last stored step, and every step record read below lies inside MGLRES
  // and holds the stored flag.
  // A refusal's line reaches the screen too.
  if (!dms::checkShownOnScreen(unit, ierr, [&](int32_t u, int32_t& e) {
        return dms::stepTablesFit(c.mglres, c.tglres, c.mxglpr, c.lststo, u, e) &&
               dms::stepCountFits(c.mglres.size(), c.mxstep, c.lststo, u, e) &&
               (c.mxglpr < kStored ||
                dms::holdsCountRows("MXSTEP", "MGLRES", c.mglres.size(),
                                    [&](std::string_view w) { return w == "MXSTEP" ? c.mxstep : c.mxglpr; }, u, e));
      }))
    return c.fail();
  if (c.mxglpr < kStored || c.mxstep < 0 || int64_t{c.mxglpr} * c.mxstep > c.mglres.size())
    detail::indexOutside(unit, "MGLRES", ierr);
  if (ierr != 0) return c.fail();
  return true;
}

// The steps in use, the step range held inside them, and the number of stored steps in the
// range (the selection list is not kept).
bool selectSteps(ConverterCall& c) {
  CNTSTP(c.mglres.v, c.nstep, c.mxglpr, c.mxstep, c.unit, c.ierr);
  if (c.ierr != 0) return c.fail();
  c.first = std::max(c.fwst1, 1);
  c.last = c.fwst2 < 1 ? c.nstep : std::min(c.fwst2, c.nstep);
  int32_t ptr = 0;
  const int64_t words = std::max<int64_t>(3 * int64_t{c.nstep}, 1);
  dms::ARBOOK(c.ws, "MSCRA", ptr, words, "SKIP", "IN", c.unit, c.ierr);
  if (c.ierr == 0) {
    SELSTP(c.mglres.v, c.mxglpr, c.ws.sub(ptr, words), c.first, c.last, c.nstore, c.unit, c.ierr);
    dms::ARFREE(c.ws, "MSCRA", "NOCLEAN", c.unit, c.ierr);
  }
  if (c.ierr != 0) return c.fail();
  return true;
}

// Settings for the later readers (the release may have moved the arrays), and the screen line
// of a range without a stored step.
bool storeSettings(ConverterCall& c) {
  dms::locateInt(c.ws, "MGLRES", c.unit, c.ierr, c.mglres);
  c.mst = dms::namedIntArray(c.ws, "MSTRU", c.unit, c.ierr);
  const dms::WorkSpace mst = c.mst;
  if (c.ierr != 0) return c.fail();
  if (c.nstore == 0) {
    reportNoStoredStep(c.mglres.v, c.mxglpr, c.nstep, c.first, c.fwst2);
    corvaneState().noResults = true;
  }
  dms::PTSTRU(mst, "LPZN80", c.rafUnit, c.unit, c.ierr);
  dms::PTSTRU(mst, "NOLOAD", 1, c.unit, c.ierr);
  dms::PTSTRU(mst, "NSTEP", c.nstep, c.unit, c.ierr);
  dms::PTSTRU(mst, "NSTORE", c.nstore, c.unit, c.ierr);
  if (c.ierr != 0) return c.fail();
  return true;
}

// The model's sizes, the in-memory model change, then the geometry part.
bool writeModel(ConverterCall& c) {
  const dms::WorkSpace mst = c.mst;
  c.nel = dms::GTSTRU(mst, "NEL", c.unit, c.ierr);
  c.nnp = dms::GTSTRU(mst, "NNP", c.unit, c.ierr);
  dms::GTSTRU(mst, "NMA", c.unit, c.ierr);
  dms::GTSTRU(mst, "MXMAPR", c.unit, c.ierr);
  ModelArrays m;
  if (!dms::locateTable(c.ws, kModelArrays, m, c.rules(), c.ierr)) return c.fail();
  // MELTYP holds the NEL elements the model change reads (the line reaches the screen too).
  if (!dms::checkShownOnScreen(c.unit, c.ierr, [&](int32_t u, int32_t& e) {
        return dms::holdsCountRows("NEL", "MELTYP", m.meltyp.size(), [&](std::string_view) { return c.nel; }, u, e);
      }))
    return c.fail();
  c.records.emplace(c.unit);
  WQEX_CHG_MODEL(c.nel, m.meltyp.v, m.melmat.v, m.melgeo.v, c.unit, c.ierr);
  if (c.ierr != 0) return c.fail();
  WQEX_GEO(c.ws, c.unit, c.ierr);
  if (c.ierr != 0) return c.fail();
  return true;
}

// The result definitions.
bool writeDefinitions(ConverterCall& c) {
  const int32_t unit = c.unit;
  int32_t& ierr = c.ierr;
  if (!dms::locateTable(c.ws, kDefinitionArrays, c.defs, c.rules(), ierr)) return c.fail();
  WQEX_INI(c.nel, c.defs, c.nstore, unit, ierr);
  if (ierr != 0) return c.fail();
  return true;
}

// The forces of a step hold what its records read: TMIDFO 6 words an element and TFLE the words
// up to MPEVEC's pointer after the last element; checked before the step's first record, so that
// a short array is refused with its line rather than ending the run within the step's records.
bool stepForcesFit(ConverterCall& c, const StepForces& f) {
  const int64_t last = c.nel > 0 && c.defs.mpevec.has(int64_t{c.nel} + 1) ? c.defs.mpevec(int64_t{c.nel} + 1) - 1 : 0;
  return dms::holdsRows(f.tmidfo, 6, c.nel, dms::TableRows::AtLeast, c.unit, c.ierr) &&
         dms::holdsRows(f.tfle, 1, last, dms::TableRows::AtLeast, c.unit, c.ierr);
}

// The forces of the selected steps.
bool writeForces(ConverterCall& c) {
  int32_t j = 0;
  for (int32_t s = c.first; s <= c.last; ++s) {
    if (stepWord(c.mglres.v, c.mxglpr, s, kStored) == 0) continue;
    if (++j > c.nstore) return c.fail();
    StepForces f;
    if (!recallTable(c, kStepForces, s) || !dms::locateTable(c.ws, kStepForces, f, c.rules(s, true), c.ierr) ||
        !stepForcesFit(c, f))
      return c.fail();
    WQEX_FOR(c.nel, j, c.defs.meltyp, f.tfle, c.defs.mpevec, f.tmidfo, c.nstore, c.unit, c.ierr);
    if (c.ierr != 0) return c.fail();
  }
  return true;
}

// The displacements of the selected steps.
bool writeDisplacements(ConverterCall& c) {
  int32_t j = 0;
  for (int32_t s = c.first; s <= c.last; ++s) {
    if (stepWord(c.mglres.v, c.mxglpr, s, kStored) == 0) continue;
    if (++j > c.nstore) return c.fail();
    StepDisplacements d;
    if (!recallTable(c, kStepDisplacements, s) ||
        !dms::locateTable(c.ws, kStepDisplacements, d, c.rules(s, true), c.ierr) ||
        !dms::holdsRows(d.u, 6, c.nnp, dms::TableRows::AtLeast, c.unit, c.ierr))
      return c.fail();
    WQEX_DIS(c.nnp, j, d.u, c.nstore, c.unit, c.ierr);
    if (c.ierr != 0) return c.fail();
  }
  return true;
}

// The closing records, then the model as the database holds it again.
bool endFile(ConverterCall& c) {
  for (double k : {1.0, 2.0}) {
    const double v[] = {k, 0, 0, 0};
    detail::resRecord(c.unit, "IEND", v);
  }
  c.records->finish();
  int32_t p = 0;
  for (const dms::ArrayAt<ModelArrays>& a : kModelArrays) dms::ARREC1(c.ws, a.name, p, 1, c.rafUnit, c.unit, c.ierr);
  if (c.ierr != 0) return c.fail();
  return true;
}

}  // namespace

void corvane(dms::WorkSpace ws, std::string_view name, int32_t rafUnit, int32_t unit, int32_t& ierr) {
  ConverterCall c(ws, rafUnit, unit, ierr);
  // Each step runs only when every step before it succeeded; a failing step wrote its lines.
  if (openInterface(c, name) && readStepTables(c) && selectSteps(c) && storeSettings(c) && writeModel(c) &&
      writeDefinitions(c) && writeForces(c) && writeDisplacements(c) && endFile(c))
    ierr = 0;
}

CorvaneState& corvaneState() {
  static CorvaneState state;
  return state;
}

namespace {

// The state of one run of mcorvan: the work space, the error word and the answers.
struct Session {
  dms::WorkSpace ws;
  int32_t nwiwa = 0;
  int32_t ierr = 0;
  std::string name;    // the database's name, then the interface file's
  std::string prefix;  // the database answer
  int32_t first = 0, last = 0;
};

// The database answer and its opening; the output answer and the step answers. An answer that
// holds no integer ends the run.
bool askAndOpen(Session& r) {
  // The database name adds ".raf" to the answer, and the library opens names of at most
  // RAF_MAX_NAME characters.
  if (!ask(PROMPT_RAF, r.name, dms::RAF_MAX_NAME - 4)) return false;
  r.prefix = r.name;
  dms::STRAPP(r.name, ".raf");
  dms::INIRAF("OLD", r.name, 1, kRaf, kScreen, kMsg, r.ierr);
  if (r.ierr < 0) {
    dms::reportDatabaseAnswer(r.prefix, true);
    return false;
  }
  if (!ask(PROMPT_OUT, r.name)) return false;
  return stepAnswer(PROMPT_FIRST, "first", r.first) && stepAnswer(PROMPT_LAST, "last", r.last);
}

// The data management, the database prefix as text in ICRPRE, the start recalls and the step
// answers in MSTRU.
bool recallDatabase(Session& r) {
  dms::INIDMS(r.ws, r.nwiwa, CORVANE_ARNTAB, CORVANE_NMAX, CORVANE_NAMLEN, kRaf, kMsg, r.ierr);
  if (r.ierr != 0) return false;
  int32_t ptr = 0;
  dms::ARBOOK(r.ws, "ICRPRE", ptr, kNameLength, "SKIP", "IN", kMsg, r.ierr);
  if (r.ierr != 0) return false;
  const std::string_view trimmed = std::string_view(r.prefix).substr(0, static_cast<std::size_t>(dms::LENTRM(r.prefix)));
  const std::string_view texts[] = {trimmed};
  CH2INT(texts, r.ws.sub(ptr, kNameLength), kNameLength, 1, kMsg, r.ierr);
  if (r.ierr != 0) return false;
  dms::ARRECL(r.ws, dms::RECALL_STRUCTURE, 1, kRaf, kMsg, r.ierr);
  dms::ARRECL(r.ws, dms::RECALL_CONTROL, 1, kRaf, kMsg, r.ierr);
  dms::ARRECL(r.ws, dms::RECALL_GLOBAL, 1, kRaf, kMsg, r.ierr);
  if (r.ierr != 0) return false;
  dms::WorkSpace mstru = dms::namedIntArray(r.ws, "MSTRU ", kMsg, r.ierr);
  dms::PTSTRU(mstru, "iFWST1", r.first, kMsg, r.ierr);
  dms::PTSTRU(mstru, "iFWST2", r.last, kMsg, r.ierr);
  return r.ierr == 0;
}

// The interface file, written by the driver.
bool convert(Session& r) {
  corvane(r.ws, r.name, kRaf, kMsg, r.ierr);
  return r.ierr == 0;
}

// The end of the run: the failure line, and the interface file closed. A write
// or close of the interface file that failed fails the run; messages written before the file
// was open went to the screen. A file written whole without results fails it too (its screen
// line said so), with no line in the file. Returns mcorvan's result.
int32_t endSession(const Session& r, bool done) {
  int32_t result = 0;
  if (!done) {
    // An array of the database that a row check refused is named on the screen too.
    if (!dms::lastRowRefusal().empty()) dms::unitWrite(kScreen, dms::lastRowRefusal());
    dms::wrfmt(kMsg, "(/,2X,'*** ERROR IN MCORVAN   ***')");
    result = -1;
  }
  const bool messages = result != 0;
  if (done && corvaneState().noResults) result = -1;
  if (corvaneState().interfaceOpen) {
    if (messages) dms::noteMessageFile(r.name);
    if (dms::closeResultFile(kMsg, r.name) != 0) result = -1;
  } else {
    dms::unitClose(kMsg);
  }
  return result;
}

}  // namespace

int32_t mcorvan(dms::WorkSpace ws, int32_t nwiwa) {
  dms::paramsState().idxistStyle = dms::IdMessageStyle::Illegal;
  // Lines for units that are not open go to the interface file once it is open, before to the screen.
  dms::setProgramMessageUnit(kMsg);
  dms::setStartRecalls({dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL});
  corvaneState() = CorvaneState{};
  dms::clearRowRefusal();
  Session r;
  r.ws = ws;
  r.nwiwa = nwiwa;
  // Each step runs only when every step before it succeeded.
  const bool done = askAndOpen(r) && recallDatabase(r) && convert(r);
  return endSession(r, done);
}

int corvaneMain(int argc, const char* const* argv) {
  float product = 1.0e6f;
  const int32_t count = argc > 1 ? dms::workSpaceWords(argv[1], product) : kDefaultWords;
  return dms::runWorkSpaceProgram(count, static_cast<double>(product * 1.0e-6f), "mcorvan", mcorvan,
                                  argc > 1 ? dms::workSpaceArgumentNote(argv[1], dms::setUpWords(CORVANE_NMAX)) : std::string());
}

}  // namespace corvane
