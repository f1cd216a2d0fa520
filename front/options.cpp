// Trov's command reader and step search.
#include "front/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "dms/cmdread.h"
#include "dms/fii.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/msgsto.h"
#include "dms/params.h"
#include "dms/rounding.h"
#include "dms/stepwords.h"
#include "dms/util.h"
#include "front/eltables.h"

namespace front {

namespace {

constexpr int32_t kOutputUnit = 17;  // IDENTIF lines go to the output file
constexpr std::string_view kError = "***Error in Trov_Read_Options ";

// The screen line of a command-file line that is skipped or asks for nothing.
void screenLine(int64_t line, const std::string& what) {
  dms::unitWrite(6, "   Line " + std::to_string(line) + " of the command file " + what);
}

// A word of the command file as a screen line shows it: at most 40 characters.
std::string shownWord(std::string_view w) {
  return dms::fxshown(w.substr(0, 40)) + (w.size() > 40 ? "..." : "");
}

// The screen line of a line whose words run past the columns the reader takes: whole words
// beyond them are named as not read; a word that the cut shortens would be read as another
// number or word, so the read fails (false).
bool beyondColumns(const dms::FiiLongLine& l) {
  const std::string n = std::to_string(dms::FIIQRY(2));
  if (l.what == dms::FiiBeyond::CutWord) {
    screenLine(l.line, "runs past column " + n + ", which cuts the word " + shownWord(l.word) + " to " +
                           shownWord(l.kept) + ": no table and no series written");
    return false;
  }
  if (l.what == dms::FiiBeyond::Words)
    screenLine(l.line, "runs past column " + n + ": columns " + std::to_string(dms::FIIQRY(2) + 1) + " to " +
                           std::to_string(l.lastColumn) + " are not read");
  return true;
}

// The lines that the last read skipped as blank although words stand beyond the columns it takes.
void skippedBeyondColumns() {
  const dms::FIIBLK& b = dms::fiiblk();
  for (const dms::FiiLongLine& l : b.skippedLong) beyondColumns(l);
  if (b.skippedLongMore > 0)
    dms::unitWrite(6, "   " + std::to_string(b.skippedLongMore) + " more lines of the command file run past column " +
                          std::to_string(dms::FIIQRY(2)) + ": columns beyond it are not read");
}

// A number as the screen lines give it: nine significant digits at most, no trailing zeros, so
// that a 4-byte value just below a typed threshold shows that it is below (0.7 as 4 bytes is
// 0.699999988).
std::string numberText(double v) {
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  return std::string(buf, r.ptr);
}

// The step search's time mode: load case 1 on a range whose last step record carries a time (an
// undefined time word carries none, as for the step labels).
bool searchesTimes(int32_t lc, int32_t s2, const dms::RealArr& tglres, int32_t mxglpr) {
  const double time = dms::stepWord(tglres, mxglpr, s2, dms::tglres::kTime);
  return lc == 1 && time > 1e-9 && !dms::isUndefined(time);
}

// The screen line of a "LOADC" line whose search found no step in s1..s2: the load case and
// threshold asked for, and the largest load factor the case reaches there (in time mode the
// latest stored time), or that there is no such step. lststo is the last stored step.
void noStepFound(int32_t line, int32_t lc, double t, int32_t s1, int32_t s2, int32_t lststo,
                 const dms::IntArr& mglres, const dms::RealArr& tglres, int32_t mxglpr) {
  const bool timeMode = s2 >= s1 && searchesTimes(lc, s2, tglres, mxglpr);
  std::string text = timeMode ? "asks for a step from time " + numberText(t)
                              : "asks for load case " + std::to_string(lc) + " from load factor " + numberText(t);
  const std::string range = "steps " + std::to_string(s1) + " to " + std::to_string(s2);
  if (lststo < 1) {
    text += ", the database stores no step";
  } else if (s2 < s1 || s2 < 1) {
    text += " in " + range + ", which hold no step";
  } else {
    bool any = false;
    double largest = 0;
    const int64_t last = dms::lastRecordedStep(mglres, mxglpr, s2);
    for (int64_t k = std::max(s1, 1); k <= last; ++k) {
      if (!dms::stepStored(mglres, mxglpr, k)) continue;
      if (!timeMode && dms::stepWord(mglres, mxglpr, k, dms::mglres::kLoadCase) != lc) continue;
      const double v = dms::stepWord(tglres, mxglpr, k, timeMode ? dms::tglres::kTime : dms::tglres::kValue);
      // The largest of values one of which is undefined is undefined.
      if (dms::isUndefined(v) || dms::isUndefined(largest))
        largest = dms::UNDEFINED_VALUE;
      else
        largest = any ? std::max(largest, v) : v;
      any = true;
    }
    if (timeMode)
      text += any ? ", the latest stored time in " + range + " is " + numberText(largest)
                  : ", the database stores no step in " + range;
    else
      text += any ? ", the largest load factor of load case " + std::to_string(lc) + " in " + range + " is " +
                        numberText(largest)
                  : ", the database stores no step of load case " + std::to_string(lc) + " in " + range;
  }
  screenLine(line, text);
}

// One reading of the command file: the arrays and units of the call, and what the lines read so
// far have set.
struct OptionsRun {
  dms::WorkSpace mstru;
  const dms::IntArr& mglres;
  const dms::RealArr& tglres;
  int32_t mxglpr, cmdUnit, msgUnit;
  int32_t lststo = 0;
  // The step tables are read only when they hold whole records for every step; otherwise the
  // outputs refuse them with their own lines, and nothing is searched here.
  bool stepsReadable = false;
  bool surfd = false;       // a "SURFD" line was read
  int32_t foundStep = 0;    // the step the last "LOADC" line found
  // A database that stores no step is said once, by the "STEPS" or "LOADC" line or at the end.
  bool noStepSaid = false;
  // An "ELEMENT" line of a known kind that holds no number, said unless the lines after it
  // continue its list: its number (0 for none) and its words.
  int32_t bareElementLine = 0;
  std::string bareElementWords{};
  std::string bareElementKinds{};  // its first kind word's second words, when it holds no second

  int32_t e = 0;  // error word of the reader and the parameter lookups
};

// A line of the command file as read into the token slots: its token count, its number and its
// key (the first word's first eight characters, upper-cased; blank when the line holds no word first).
struct CommandLine {
  ReadOptionsState& st;
  int32_t ntok = 0;
  int32_t lineNo = 0;
  std::string key{};
};

// True when steps s1..s2 hold a stored step, or when the step tables cannot be read (the outputs
// then refuse them with their own lines).
bool holdsStoredStep(const OptionsRun& run, int64_t s1, int64_t s2) {
  if (!run.stepsReadable) return true;
  const int64_t last = dms::lastRecordedStep(run.mglres, run.mxglpr, s2);
  for (int64_t k = std::max<int64_t>(s1, 1); k <= last; ++k)
    if (dms::stepStored(run.mglres, run.mxglpr, k)) return true;
  return false;
}

// "PRINTFOR": the table layout, unless a "LOADC" line has found a step.
bool readPrintFor(OptionsRun& run, const CommandLine& l) {
  if (run.foundStep > 0) return true;
  const std::string word = dms::fxupcased(dms::fxtext(l.st.cval[1], 4));
  dms::PTSTRU(run.mstru, "iPriForm", word == "ELEM" ? 2 : 1, run.msgUnit, run.e);
  return true;
}

// "STEPS": the step range, cut to the stored steps; a range that holds no stored step is named
// on the screen.
bool readSteps(OptionsRun& run, const CommandLine& l) {
  const int32_t a = dms::nint(l.st.rval[1]);
  const int32_t b = dms::nint(l.st.rval[2]);
  const int32_t lststo = run.lststo;
  dms::PTSTRU(run.mstru, "iStep1", a > 1 ? a : 1, run.msgUnit, run.e);
  dms::PTSTRU(run.mstru, "iStep2", b <= lststo ? b : lststo, run.msgUnit, run.e);
  const bool any = holdsStoredStep(run, a, b <= lststo ? b : lststo);
  run.noStepSaid = run.noStepSaid || (!any && lststo < 1);
  if (any) return true;
  // The steps of the range that lie within the stored range are named as not stored; a range
  // outside it, with the steps the database stores.
  const int32_t lo = a > 1 ? a : 1, hi = b <= lststo ? b : lststo;
  std::string text = "asks for steps " + std::to_string(a) + " to " + std::to_string(b);
  if (lststo < 1)
    text += ", the database stores no step";
  else if (lo > hi)
    text += ", the database stores steps 1 to " + std::to_string(lststo);
  else if (lo == hi)
    text += ", step " + std::to_string(lo) + " is not stored";
  else
    text += ", steps " + std::to_string(lo) + " to " + std::to_string(hi) + " are not stored";
  screenLine(l.lineNo, text);
  return true;
}

// "LOADC": the step range becomes the one step the search finds in it (0 when none).
bool readLoadC(OptionsRun& run, const CommandLine& l) {
  const int32_t lc = dms::nint(l.st.rval[1]);
  const double t = l.st.rval[2];
  const int32_t s1 = dms::GTSTRU(run.mstru, "iStep1", run.msgUnit, run.e);
  const int32_t s2 = dms::GTSTRU(run.mstru, "iStep2", run.msgUnit, run.e);
  int32_t k = 0;
  if (run.stepsReadable) {
    Trov_Find_Step(lc, t, s1, s2, run.mglres, run.tglres, run.mxglpr, k);
    if (k == 0) noStepFound(l.lineNo, lc, t, s1, s2, run.lststo, run.mglres, run.tglres, run.mxglpr);
    run.noStepSaid = run.noStepSaid || (k == 0 && run.lststo < 1);
  }
  dms::PTSTRU(run.mstru, "iStep1", k, run.msgUnit, run.e);
  dms::PTSTRU(run.mstru, "iStep2", k, run.msgUnit, run.e);
  dms::PTSTRU(run.mstru, "iPriForm", 1, run.msgUnit, run.e);
  run.foundStep = k;
  return true;
}

// "IDENTIF": the line as typed, read again from the file, cut after 80 characters, goes to the
// output file at once; false when it cannot be read again.
bool readIdentif(OptionsRun& run, const CommandLine&) {
  dms::FIIBSP();
  std::string line;
  if (dms::unitReadLine(run.cmdUnit, line) != 0) return false;
  dms::MSGSTO(kOutputUnit, 0, dms::fxtext(line, 80));
  return true;
}

// "SURFD": the code and its parameter. A word where either belongs reads as 0: the screen names it.
bool readSurfD(OptionsRun& run, const CommandLine& l) {
  ReadOptionsState& st = l.st;
  st.surfdCodeWord = l.ntok >= 2 && st.itype[1] == 3;
  for (int32_t k = 1; k <= 2 && k < l.ntok; ++k)
    if (st.itype[static_cast<std::size_t>(k)] == 3)
      screenLine(l.lineNo, std::string("gives SURFD the ") + (k == 1 ? "code " : "parameter ") +
                               std::string(dms::fxtrim(st.cval[static_cast<std::size_t>(k)])) + ", which is not a number");
  dms::PTSTRU(run.mstru, "IOTYPE", dms::nint(st.rval[1]), run.msgUnit, run.e);
  dms::PTSTRU(run.mstru, "IVALU1", dms::nint(st.rval[2]), run.msgUnit, run.e);
  run.surfd = true;
  ++st.requests;
  return true;
}

// "GLOBALD" and "GLOBALF": the series abscissa.
bool readGlobalD(OptionsRun& run, const CommandLine&) {
  dms::PTSTRU(run.mstru, "IXAXDEF", 1, run.msgUnit, run.e);
  return true;
}
bool readGlobalF(OptionsRun& run, const CommandLine&) {
  dms::PTSTRU(run.mstru, "IXAXDEF", 2, run.msgUnit, run.e);
  return true;
}

// The screen line of an "ELEMENT" line whose kind of two words lacks its second word: the line
// asks for no table.
void sayNoKind(int32_t line, std::string_view word2, const std::string& kinds) {
  screenLine(line, "names no kind after ELEMENT " + shownWord(word2) + ": it takes " + kinds);
}

// The "ELEMENT" line without numbers that the lines after it did not continue, said once.
void sayBareElementLine(OptionsRun& run) {
  if (run.bareElementLine > 0)
    screenLine(run.bareElementLine, "lists no element numbers after " + run.bareElementWords);
  run.bareElementLine = 0;
}

// A line whose first word is no command. "ELEMENT" lines are read by the element tables: here
// only their kind words are judged, and whether the line holds a number; any other line is named
// as not understood.
void judgeOtherLine(OptionsRun& run, const CommandLine& l) {
  ReadOptionsState& st = l.st;
  const bool element = l.key == "ELEMENT ";
  const std::string_view w2 = dms::fxtrim(st.cval[1]);
  const std::string_view w3 = l.ntok >= 3 && st.itype[2] == 3 ? dms::fxtrim(st.cval[2]) : "";
  // A kind of two words whose second is a number: the kind's second word was left out.
  const std::string kinds = element && l.ntok >= 2 && st.itype[1] == 3 ? elementKindWords(w2) : "";
  if (!kinds.empty() && l.ntok >= 3 && st.itype[2] != 3) {
    ++st.skipped;
    sayNoKind(l.lineNo, w2, kinds);
    return;
  }
  if (element && l.ntok >= 2 && st.itype[1] == 3 && elementKindKnown(w2, w3)) {
    ++st.understood;
    ++st.requests;
    std::string words = "ELEMENT";
    bool number = false;
    for (std::size_t k = 1; k < static_cast<std::size_t>(l.ntok) && !number; ++k) {
      number = st.itype[k] != 3;
      if (number) break;
      words += ' ';
      words += dms::fxtrim(st.cval[k]);
    }
    if (!number) {
      run.bareElementLine = l.lineNo;
      run.bareElementWords = words;
      // The kind's second word may begin the next line; a number there leaves it out.
      run.bareElementKinds = l.ntok == 2 ? kinds : "";
    }
    return;
  }
  ++st.skipped;
  // The word not understood: the first, or the table kind's first or second word.
  const std::string_view word = !element                        ? dms::fxtrim(st.cval[0])
                                : l.ntok < 2 || st.itype[1] != 3 ? std::string_view("ELEMENT")
                                : elementKindKnown(w2, "")       ? w3
                                                                 : w2;
  screenLine(l.lineNo, "is not understood: " + std::string(word));
}

// The commands, tested in this order on the first characters shown, each with its reader; false
// from a reader fails the routine.
struct CommandRow {
  std::string_view keyword;  // compared on its whole length, blanks included
  bool (*read)(OptionsRun&, const CommandLine&);
};
constexpr CommandRow kCommands[] = {
    {"PRINTFOR", readPrintFor}, {"STEPS   ", readSteps},     {"LOADC", readLoadC},
    {"IDENTIF", readIdentif},   {"SURFD", readSurfD},        {"GLOBALD", readGlobalD},
    {"GLOBALF", readGlobalF},
};

// The command of a key, or nullptr for a first word that is no command.
const CommandRow* findCommand(std::string_view key8) {
  for (const CommandRow& r : kCommands)
    if (key8.substr(0, r.keyword.size()) == r.keyword) return &r;
  return nullptr;
}

// Setting up: the default step range and the reader on the command unit; false on failure.
bool startReading(OptionsRun& run) {
  ReadOptionsState& st = readOptionsState();
  run.lststo = dms::GTSTRU(run.mstru, "LSTSTO", run.msgUnit, run.e);
  dms::PTSTRU(run.mstru, "iStep1", 1, run.msgUnit, run.e);
  dms::PTSTRU(run.mstru, "iStep2", run.lststo, run.msgUnit, run.e);
  if (run.e != 0) return false;
  st.understood = st.skipped = st.requests = 0;
  st.surfdCodeWord = false;
  int32_t fitErr = 0;
  run.stepsReadable = dms::stepTablesFit(run.mglres, run.tglres, run.mxglpr, run.lststo, 0, fitErr);
  dms::INIFII(run.cmdUnit, run.msgUnit, run.e);
  if (run.e != 0) return false;
  dms::FIIREW();
  return true;
}

// What reading the next line gave.
enum class LineRead { Failed, End, Line };

// Reads the next line into the token slots and names the columns it does not read; a word cut at
// the last column read fails the routine.
LineRead nextLine(OptionsRun& run, CommandLine& l) {
  ReadOptionsState& st = l.st;
  std::fill(st.rval.begin(), st.rval.end(), 0.0);
  l.ntok = 0;
  dms::RDMIX(l.ntok, st.itype, st.rval, st.cval, run.cmdUnit, run.msgUnit, run.e);
  if (run.e != 0) return LineRead::Failed;
  skippedBeyondColumns();
  if (l.ntok == -1) return LineRead::End;
  l.key = l.ntok > 0 && st.itype[0] == 3 ? dms::fxupcased(dms::fxtext(st.cval[0], 8)) : "";
  l.lineNo = dms::FIIQRY(9);
  // Columns beyond the cut count where the line's tokens were taken up to it; an "IDENTIF"
  // line is copied as typed, cut after 80 characters, whatever its length.
  const CommandRow* c = findCommand(l.key);
  const bool identif = c != nullptr && c->read == readIdentif;
  if (!identif && dms::FIIQRY(1) > dms::FIIQRY(10) && !beyondColumns(dms::fiiblk().longLine)) return LineRead::Failed;
  return LineRead::Line;
}

// One line: its command's reader, or the judgement of a line that is no command; a line that is
// empty or begins with a number is passed over. False when the routine fails.
bool readLine(OptionsRun& run, const CommandLine& l) {
  if (l.ntok <= 0) return true;
  // A line that begins with a number continues the list of the "ELEMENT" line before it.
  if (l.st.itype[0] != 3) {
    if (run.bareElementLine > 0 && !run.bareElementKinds.empty()) {
      // Its kind's second word was left out: the line asks for nothing.
      --l.st.understood;
      --l.st.requests;
      ++l.st.skipped;
      sayNoKind(run.bareElementLine, run.bareElementWords.substr(run.bareElementWords.find(' ') + 1),
                run.bareElementKinds);
    }
    run.bareElementLine = 0;
    return true;
  }
  sayBareElementLine(run);
  const CommandRow* c = findCommand(l.key);
  if (c == nullptr) {
    judgeOtherLine(run, l);
    return true;
  }
  ++l.st.understood;
  return c->read(run, l) && run.e == 0;
}

// The end of the file: iSurfDat, whether the step range holds a stored step, and the database
// that stores no step when no line said so.
bool endReading(OptionsRun& run) {
  sayBareElementLine(run);
  dms::PTSTRU(run.mstru, "iSurfDat", run.surfd ? 1 : 0, run.msgUnit, run.e);
  const int32_t s1 = dms::GTSTRU(run.mstru, "iStep1", run.msgUnit, run.e);
  const int32_t s2 = dms::GTSTRU(run.mstru, "iStep2", run.msgUnit, run.e);
  if (run.e != 0) return false;
  readOptionsState().stepsInRange = holdsStoredStep(run, s1, s2);
  // Steps that MGLRES marks stored beyond LSTSTO are the step tables' refusal, not a database
  // without steps.
  if (run.lststo < 1 && !run.noStepSaid && run.stepsReadable) dms::unitWrite(6, "   The database stores no step");
  return true;
}

}  // namespace

ReadOptionsState& readOptionsState() {
  static ReadOptionsState state;
  return state;
}

void resetReadOptionsState() { readOptionsState() = ReadOptionsState(); }

void Trov_Find_Step(int32_t lc, double t, int32_t s1, int32_t s2, const dms::IntArr& mglres,
                    const dms::RealArr& tglres, int32_t mxglpr, int32_t& found) {
  found = 0;
  if (s2 < s1 || s2 < 1) return;
  const bool timeMode = searchesTimes(lc, s2, tglres, mxglpr);
  const int64_t last = dms::lastRecordedStep(mglres, mxglpr, s2);
  for (int64_t k = std::max(s1, 1); k <= last; ++k) {
    if (!dms::stepStored(mglres, mxglpr, k)) continue;
    // A step whose time or value is undefined is not known to reach the threshold: it matches
    // none.
    const double v = dms::stepWord(tglres, mxglpr, k, timeMode ? dms::tglres::kTime : dms::tglres::kValue);
    const bool match = !dms::isUndefined(v) && v >= t &&
                       (timeMode || dms::stepWord(mglres, mxglpr, k, dms::mglres::kLoadCase) == lc);
    if (match) {
      found = static_cast<int32_t>(k);
      return;
    }
  }
}

void Trov_Read_Options(dms::WorkSpace mstru, const dms::IntArr& mglres, const dms::RealArr& tglres,
                       int32_t mxglpr, int32_t cmdUnit, int32_t msgUnit, int32_t& ierr) {
  OptionsRun run{mstru, mglres, tglres, mxglpr, cmdUnit, msgUnit};
  auto fail = [&]() {
    dms::MSGSTO(msgUnit, -1, kError);
    ierr = -1;
  };
  if (!startReading(run)) return fail();
  CommandLine line{readOptionsState()};
  for (;;) {
    const LineRead r = nextLine(run, line);
    if (r == LineRead::Failed) return fail();
    if (r == LineRead::End) break;
    if (!readLine(run, line)) return fail();
  }
  if (!endReading(run)) return fail();
}

}  // namespace front
