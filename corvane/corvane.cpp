// corvane's program entry, main routine, driver, step counting and selection, and text packer.
#include "corvane/corvane.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "corvane/qexfile.h"
#include "corvane/qexgeo.h"
#include "corvane/qexres.h"
#include "dms/arrays.h"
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

constexpr int32_t kScreen = 6, kKeyboard = 5, kMsg = 17, kRaf = 22;
constexpr int32_t kNameLength = 256;
constexpr int32_t kDefaultWords = 1000000;
using dms::mglres::kLoadCase;
using dms::mglres::kStepInCase;
using dms::mglres::kStored;

// Prompts and reads one whole keyboard line as a 256-character text (blank at end of input);
// false, with the screen's line, for an answer longer than room characters.
bool ask(std::string_view prompt, std::string& text, int32_t room = kNameLength) {
  dms::WRPRMT(kScreen, prompt);
  std::string line;
  if (dms::unitReadLine(kKeyboard, line) != 0) line.clear();
  return dms::answerText(prompt, line, kNameLength, static_cast<std::size_t>(room), text);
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

void corvane(dms::WorkSpace ws, std::string_view name, int32_t rafUnit, int32_t unit, int32_t& ierr) {
  auto fail = [&]() {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN corvane   ***')");
    ierr = -1;
  };
  // A failure of the lookups of these arrays (recalled for the step, or located) names on the
  // screen those the database lacks.
  auto lacked = [&](std::initializer_list<std::string_view> names, int32_t step, bool recalled) {
    dms::reportLackedArrays(ws, names, step, recalled, "corvane", kScreen);
    fail();
  };
  using detail::Ints;
  using detail::Reals;
  // The interface file on the message unit, opened as OPNTXT opens with flag 0 (created or
  // overwritten) but keeping the system's reason of a refusal for the screen.
  // An interface file that is the database is refused before it is opened.
  const std::string_view file = name.substr(0, static_cast<std::size_t>(dms::LENTRM(name)));
  if (dms::reportOutputIsInput(file, rafUnit, "database")) return fail();
  int32_t openErr = 0;
  dms::FILOPN(file, unit, 1, 0, 1, 0, 0, 0, -1, openErr);
  if (openErr != 0) {
    dms::reportResultFileFailure(file, -openErr);
    return fail();
  }
  corvaneState().interfaceOpen = true;

  // The step tables and the parameters of the run.
  Ints mstru, mglres, ictext, status;
  Reals tglres;
  dms::locateInt(ws, "MSTRU", unit, ierr, mstru);
  dms::locateInt(ws, "MGLRES", unit, ierr, mglres);
  dms::locateReal(ws, "TGLRES", unit, ierr, tglres);
  dms::locateInt(ws, "ICTEXT", unit, ierr, ictext);
  dms::locateInt(ws, "STATUS", unit, ierr, status);
  if (ierr != 0) return lacked({"MSTRU", "MGLRES", "TGLRES", "ICTEXT", "STATUS"}, 1, false);
  auto param = [&](std::string_view n) { return dms::GTSTRU(mstru.v, n, unit, ierr); };
  const int32_t mxglpr = param("MXGLPR");
  const int32_t mxstep = param("MXSTEP");
  param("MXSTA1");
  param("MXSTA2");
  param("MXSTA3");
  const int32_t lststo = param("LSTSTO");
  const int32_t fwst1 = param("IFWST1");
  const int32_t fwst2 = param("IFWST2");
  if (ierr != 0) return fail();
  // The step tables are whole rows of MXGLPR words for every stored step, and every step record
  // read below lies inside MGLRES and holds the stored flag.
  if (!dms::stepTablesFit(mglres, tglres, mxglpr, lststo, unit, ierr)) return fail();
  if (mxglpr < kStored || mxstep < 0 || int64_t{mxglpr} * mxstep > mglres.size())
    detail::indexOutside(unit, "MGLRES", ierr);
  if (ierr != 0) return fail();

  // The steps in use, and the step range held inside them.
  int32_t nstep = 0;
  CNTSTP(mglres.v, nstep, mxglpr, mxstep, unit, ierr);
  if (ierr != 0) return fail();
  const int32_t first = std::max(fwst1, 1);
  const int32_t last = fwst2 < 1 ? nstep : std::min(fwst2, nstep);

  // The number of stored steps in the range (the selection list is not kept).
  int32_t ptr = 0, nstore = 0;
  dms::ARBOOK(ws, "MSCRA", ptr, std::max<int64_t>(3 * int64_t{nstep}, 1), "SKIP", "IN", unit, ierr);
  if (ierr == 0) {
    SELSTP(mglres.v, mxglpr, ws.sub(ptr, std::max<int64_t>(3 * int64_t{nstep}, 1)), first, last, nstore, unit, ierr);
    dms::ARFREE(ws, "MSCRA", "NOCLEAN", unit, ierr);
  }
  if (ierr != 0) return fail();

  // Settings for the later readers (the release may have moved the arrays).
  dms::locateInt(ws, "MGLRES", unit, ierr, mglres);
  dms::WorkSpace mst = dms::namedIntArray(ws, "MSTRU", unit, ierr);
  if (ierr != 0) return fail();
  if (nstore == 0) reportNoStoredStep(mglres.v, mxglpr, nstep, first, fwst2);
  dms::PTSTRU(mst, "LPZN80", rafUnit, unit, ierr);
  dms::PTSTRU(mst, "NOLOAD", 1, unit, ierr);
  dms::PTSTRU(mst, "NSTEP", nstep, unit, ierr);
  dms::PTSTRU(mst, "NSTORE", nstore, unit, ierr);
  if (ierr != 0) return fail();

  // The in-memory model change, then the geometry part.
  const int32_t nel = dms::GTSTRU(mst, "NEL", unit, ierr);
  const int32_t nnp = dms::GTSTRU(mst, "NNP", unit, ierr);
  dms::GTSTRU(mst, "NMA", unit, ierr);
  dms::GTSTRU(mst, "MXMAPR", unit, ierr);
  dms::IntArr meltypW, melmatW, melgeoW, matypW;
  dms::RealArr tmapaW;
  dms::locateInt(ws, "MELTYP", unit, ierr, meltypW);
  dms::locateInt(ws, "MELMAT", unit, ierr, melmatW);
  dms::locateInt(ws, "MELGEO", unit, ierr, melgeoW);
  dms::locateInt(ws, "MATYP", unit, ierr, matypW);
  dms::locateReal(ws, "TMAPA", unit, ierr, tmapaW);
  if (ierr != 0) return lacked({"MELTYP", "MELMAT", "MELGEO", "MATYP", "TMAPA"}, 1, false);
  // The records of the file go through one row pipeline up to the closing records.
  detail::QexRecords records(unit);
  WQEX_CHG_MODEL(nel, meltypW.v, melmatW.v, melgeoW.v, unit, ierr);
  if (ierr != 0) return fail();
  WQEX_GEO(ws, unit, ierr);
  if (ierr != 0) return fail();

  // The result definitions.
  BeamGeometry g;
  Ints mnt, mpevec;
  dms::locateInt(ws, "MELTYP", unit, ierr, g.meltyp);
  dms::locateInt(ws, "MPMNPC", unit, ierr, g.mpmnpc);
  dms::locateInt(ws, "MNPC", unit, ierr, g.mnpc);
  dms::locateInt(ws, "MELECC", unit, ierr, g.melecc);
  dms::locateReal(ws, "ECC", unit, ierr, g.ecc);
  dms::locateReal(ws, "TCOORD", unit, ierr, g.tcoord);
  dms::locateReal(ws, "TROT", unit, ierr, g.trot);
  dms::locateInt(ws, "MNT", unit, ierr, mnt);
  dms::locateInt(ws, "MPEVEC", unit, ierr, mpevec);
  if (ierr != 0)
    return lacked({"MELTYP", "MPMNPC", "MNPC", "MELECC", "ECC", "TCOORD", "TROT", "MNT", "MPEVEC"}, 1, false);
  WQEX_INI(nel, g, nstore, unit, ierr);
  if (ierr != 0) return fail();

  // The forces of the selected steps.
  int32_t j = 0;
  for (int32_t s = first; s <= last; ++s) {
    if (stepWord(mglres.v, mxglpr, s, kStored) == 0) continue;
    if (++j > nstore) return fail();
    int32_t p = 0;
    dms::ARREC1(ws, "TFLE", p, s, rafUnit, unit, ierr);
    dms::ARREC1(ws, "TMIDFO", p, s, rafUnit, unit, ierr);
    Reals tfle, tmidfo;
    if (ierr == 0) {
      dms::locateReal(ws, "TFLE", unit, ierr, tfle);
      dms::locateReal(ws, "TMIDFO", unit, ierr, tmidfo);
    }
    if (ierr != 0) return lacked({"TFLE", "TMIDFO"}, s, true);
    WQEX_FOR(nel, j, g.meltyp, tfle, mpevec, tmidfo, nstore, unit, ierr);
    if (ierr != 0) return fail();
  }

  // The displacements of the selected steps.
  j = 0;
  for (int32_t s = first; s <= last; ++s) {
    if (stepWord(mglres.v, mxglpr, s, kStored) == 0) continue;
    if (++j > nstore) return fail();
    int32_t p = 0;
    dms::ARREC1(ws, "U", p, s, rafUnit, unit, ierr);
    Reals u;
    if (ierr == 0) dms::locateReal(ws, "U", unit, ierr, u);
    if (ierr != 0) return lacked({"U"}, s, true);
    WQEX_DIS(nnp, j, u, nstore, unit, ierr);
    if (ierr != 0) return fail();
  }

  // The closing records.
  for (double k : {1.0, 2.0}) {
    const double v[] = {k, 0, 0, 0};
    detail::resRecord(unit, "IEND", v);
  }
  records.finish();

  // The model as the database holds it again.
  int32_t p = 0;
  for (std::string_view a : {"MELTYP", "MELMAT", "MELGEO", "MATYP", "TMAPA"})
    dms::ARREC1(ws, a, p, 1, rafUnit, unit, ierr);
  if (ierr != 0) return fail();
  ierr = 0;
}

CorvaneState& corvaneState() {
  static CorvaneState state;
  return state;
}

int32_t mcorvan(dms::WorkSpace ws, int32_t nwiwa) {
  dms::paramsState().idxistStyle = dms::IdMessageStyle::Illegal;
  // Lines for units that are not open go to the interface file once it is open, before to the screen.
  dms::setProgramMessageUnit(kMsg);
  dms::setStartRecalls({dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL});
  corvaneState() = CorvaneState{};
  int32_t ierr = 0;
  int32_t result = 0;
  std::string name, prefix, answer;
  auto run = [&]() -> bool {
    // The database name adds ".raf" to the answer, and the library opens names of at most
    // RAF_MAX_NAME characters.
    if (!ask(PROMPT_RAF, name, dms::RAF_MAX_NAME - 4)) return false;
    prefix = name;
    dms::STRAPP(name, ".raf");
    dms::INIRAF("OLD", name, 1, kRaf, kScreen, kMsg, ierr);
    if (ierr < 0) {
      dms::reportDatabaseAnswer(prefix, true);
      return false;
    }
    if (!ask(PROMPT_OUT, name)) return false;
    int32_t first = 0, last = 0;
    // An answer that holds no integer ends the run.
    if (!stepAnswer(PROMPT_FIRST, "first", first) || !stepAnswer(PROMPT_LAST, "last", last)) return false;
    dms::INIDMS(ws, nwiwa, CORVANE_ARNTAB, CORVANE_NMAX, CORVANE_NAMLEN, kRaf, kMsg, ierr);
    if (ierr != 0) return false;
    int32_t ptr = 0;
    dms::ARBOOK(ws, "ICRPRE", ptr, kNameLength, "SKIP", "IN", kMsg, ierr);
    if (ierr != 0) return false;
    const std::string_view trimmed = std::string_view(prefix).substr(0, static_cast<std::size_t>(dms::LENTRM(prefix)));
    const std::string_view texts[] = {trimmed};
    CH2INT(texts, ws.sub(ptr, kNameLength), kNameLength, 1, kMsg, ierr);
    if (ierr != 0) return false;
    dms::ARRECL(ws, dms::RECALL_STRUCTURE, 1, kRaf, kMsg, ierr);
    dms::ARRECL(ws, dms::RECALL_CONTROL, 1, kRaf, kMsg, ierr);
    dms::ARRECL(ws, dms::RECALL_GLOBAL, 1, kRaf, kMsg, ierr);
    if (ierr != 0) return false;
    dms::WorkSpace mstru = dms::namedIntArray(ws, "MSTRU ", kMsg, ierr);
    dms::PTSTRU(mstru, "iFWST1", first, kMsg, ierr);
    dms::PTSTRU(mstru, "iFWST2", last, kMsg, ierr);
    if (ierr != 0) return false;
    corvane(ws, name, kRaf, kMsg, ierr);
    return ierr == 0;
  };
  if (!run()) {
    dms::wrfmt(kMsg, "(/,2X,'*** ERROR IN MCORVAN   ***')");
    result = -1;
  }
  // A write or close of the interface file that failed fails the run; messages written before
  // the file was open went to the screen.
  if (corvaneState().interfaceOpen) {
    if (result != 0) dms::noteMessageFile(name);
    if (dms::closeResultFile(kMsg, name) != 0) result = -1;
  } else {
    dms::unitClose(kMsg);
  }
  return result;
}

int corvaneMain(int argc, const char* const* argv) {
  float product = 1.0e6f;
  const int32_t count = argc > 1 ? dms::workSpaceWords(argv[1], product) : kDefaultWords;
  return dms::runWorkSpaceProgram(count, static_cast<double>(product * 1.0e-6f), "mcorvan", mcorvan,
                                  argc > 1 ? dms::workSpaceArgumentNote(argv[1], dms::setUpWords(CORVANE_NMAX)) : std::string());
}

}  // namespace corvane
