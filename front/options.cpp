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
#include "front/eltables.h"

namespace front {

namespace {

constexpr int32_t kOutputUnit = 17;  // IDENTIF lines go to the output file
constexpr std::string_view kError = "***Error in Trov_Read_Options ";

// The commands, tested in this order on the first characters shown.
enum class Command { PrintFor, Steps, LoadC, Identif, SurfD, GlobalD, GlobalF, Other };
struct CommandRow {
  std::string_view keyword;  // compared on its whole length, blanks included
  Command command;
};
constexpr CommandRow kCommands[] = {
    {"PRINTFOR", Command::PrintFor}, {"STEPS   ", Command::Steps}, {"LOADC", Command::LoadC},
    {"IDENTIF", Command::Identif},   {"SURFD", Command::SurfD},    {"GLOBALD", Command::GlobalD},
    {"GLOBALF", Command::GlobalF},
};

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

// The step search's time mode: load case 1 on a range whose last step record carries a time.
bool searchesTimes(int32_t lc, int32_t s2, const dms::RealArr& tglres, int32_t mxglpr) {
  return lc == 1 && dms::stepWord(tglres, mxglpr, s2, dms::tglres::kTime) > 1e-9;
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

Command parseCommand(std::string_view key8) {
  for (const CommandRow& r : kCommands)
    if (key8.substr(0, r.keyword.size()) == r.keyword) return r.command;
  return Command::Other;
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
    const bool match = timeMode ? dms::stepWord(tglres, mxglpr, k, dms::tglres::kTime) >= t
                                : dms::stepWord(mglres, mxglpr, k, dms::mglres::kLoadCase) == lc &&
                                      dms::stepWord(tglres, mxglpr, k, dms::tglres::kValue) >= t;
    if (match) {
      found = static_cast<int32_t>(k);
      return;
    }
  }
}

void Trov_Read_Options(dms::WorkSpace mstru, const dms::IntArr& mglres, const dms::RealArr& tglres,
                       int32_t mxglpr, int32_t cmdUnit, int32_t msgUnit, int32_t& ierr) {
  ReadOptionsState& st = readOptionsState();
  int32_t e = 0;
  auto fail = [&]() {
    dms::MSGSTO(msgUnit, -1, kError);
    ierr = -1;
  };
  const int32_t lststo = dms::GTSTRU(mstru, "LSTSTO", msgUnit, e);
  dms::PTSTRU(mstru, "iStep1", 1, msgUnit, e);
  dms::PTSTRU(mstru, "iStep2", lststo, msgUnit, e);
  if (e != 0) return fail();
  bool surfd = false;
  int32_t foundStep = 0;
  st.understood = st.skipped = st.requests = 0;
  st.surfdCodeWord = false;
  // The step tables are read only when they hold whole records for every step; otherwise the
  // outputs refuse them with their own lines, and nothing is searched here.
  int32_t fitErr = 0;
  const bool stepsReadable = dms::stepTablesFit(mglres, tglres, mxglpr, lststo, 0, fitErr);
  // A database that stores no step is said once, by the "STEPS" or "LOADC" line or at the end.
  bool noStepSaid = false;

  dms::INIFII(cmdUnit, msgUnit, e);
  if (e != 0) return fail();
  dms::FIIREW();

  for (;;) {
    std::fill(st.rval.begin(), st.rval.end(), 0.0);
    int32_t ntok = 0;
    dms::RDMIX(ntok, st.itype, st.rval, st.cval, cmdUnit, msgUnit, e);
    if (e != 0) return fail();
    skippedBeyondColumns();
    if (ntok == -1) break;
    const std::string key = ntok > 0 && st.itype[0] == 3 ? dms::fxupcased(dms::fxtext(st.cval[0], 8)) : "";
    const int32_t lineNo = dms::FIIQRY(9);
    const Command command = parseCommand(key);
    // Columns beyond the cut count where the line's tokens were taken up to it; an "IDENTIF"
    // line is copied as typed, cut after 80 characters, whatever its length.
    if (command != Command::Identif && dms::FIIQRY(1) > dms::FIIQRY(10) && !beyondColumns(dms::fiiblk().longLine))
      return fail();
    if (ntok <= 0 || st.itype[0] != 3) continue;
    if (command == Command::Other) {
      // "ELEMENT" lines are read by the element tables: here only their kind words are judged.
      const bool element = key == "ELEMENT ";
      const std::string_view w2 = dms::fxtrim(st.cval[1]);
      const std::string_view w3 = ntok >= 3 && st.itype[2] == 3 ? dms::fxtrim(st.cval[2]) : "";
      if (element && ntok >= 2 && st.itype[1] == 3 && elementKindKnown(w2, w3)) {
        ++st.understood;
        ++st.requests;
      } else {
        ++st.skipped;
        // The word not understood: the first, or the table kind's first or second word.
        const std::string_view word = !element                      ? dms::fxtrim(st.cval[0])
                                      : ntok < 2 || st.itype[1] != 3 ? std::string_view("ELEMENT")
                                      : elementKindKnown(w2, "")     ? w3
                                                                     : w2;
        screenLine(lineNo, "is not understood: " + std::string(word));
      }
      continue;
    }
    ++st.understood;
    switch (command) {
      case Command::PrintFor: {
        if (foundStep > 0) break;
        const std::string word = dms::fxupcased(dms::fxtext(st.cval[1], 4));
        dms::PTSTRU(mstru, "iPriForm", word == "ELEM" ? 2 : 1, msgUnit, e);
        break;
      }
      case Command::Steps: {
        const int32_t a = dms::nint(st.rval[1]);
        const int32_t b = dms::nint(st.rval[2]);
        dms::PTSTRU(mstru, "iStep1", a > 1 ? a : 1, msgUnit, e);
        dms::PTSTRU(mstru, "iStep2", b <= lststo ? b : lststo, msgUnit, e);
        // A range that holds no stored step is named with the steps the database stores.
        bool any = !stepsReadable;
        const int64_t last = stepsReadable ? dms::lastRecordedStep(mglres, mxglpr, b <= lststo ? b : lststo) : 0;
        for (int64_t k = a > 1 ? a : 1; k <= last && !any; ++k) any = dms::stepStored(mglres, mxglpr, k);
        noStepSaid = noStepSaid || (!any && lststo < 1);
        if (!any)
          screenLine(lineNo, "asks for steps " + std::to_string(a) + " to " + std::to_string(b) +
                                 (lststo >= 1 ? ", the database stores steps 1 to " + std::to_string(lststo)
                                              : ", the database stores no step"));
        break;
      }
      case Command::LoadC: {
        const int32_t lc = dms::nint(st.rval[1]);
        const double t = st.rval[2];
        const int32_t s1 = dms::GTSTRU(mstru, "iStep1", msgUnit, e);
        const int32_t s2 = dms::GTSTRU(mstru, "iStep2", msgUnit, e);
        int32_t k = 0;
        if (stepsReadable) {
          Trov_Find_Step(lc, t, s1, s2, mglres, tglres, mxglpr, k);
          if (k == 0) noStepFound(lineNo, lc, t, s1, s2, lststo, mglres, tglres, mxglpr);
          noStepSaid = noStepSaid || (k == 0 && lststo < 1);
        }
        dms::PTSTRU(mstru, "iStep1", k, msgUnit, e);
        dms::PTSTRU(mstru, "iStep2", k, msgUnit, e);
        dms::PTSTRU(mstru, "iPriForm", 1, msgUnit, e);
        foundStep = k;
        break;
      }
      case Command::Identif: {
        // The line as typed: read again from the file, cut after 80 characters.
        dms::FIIBSP();
        std::string line;
        if (dms::unitReadLine(cmdUnit, line) != 0) return fail();
        dms::MSGSTO(kOutputUnit, 0, dms::fxtext(line, 80));
        break;
      }
      case Command::SurfD:
        // A word where the code or its parameter belongs reads as 0: the screen names it.
        st.surfdCodeWord = ntok >= 2 && st.itype[1] == 3;
        for (int32_t k = 1; k <= 2 && k < ntok; ++k)
          if (st.itype[static_cast<std::size_t>(k)] == 3)
            screenLine(lineNo, std::string("gives SURFD the ") + (k == 1 ? "code " : "parameter ") +
                                   std::string(dms::fxtrim(st.cval[static_cast<std::size_t>(k)])) +
                                   ", which is not a number");
        dms::PTSTRU(mstru, "IOTYPE", dms::nint(st.rval[1]), msgUnit, e);
        dms::PTSTRU(mstru, "IVALU1", dms::nint(st.rval[2]), msgUnit, e);
        surfd = true;
        ++st.requests;
        break;
      case Command::GlobalD: dms::PTSTRU(mstru, "IXAXDEF", 1, msgUnit, e); break;
      case Command::GlobalF: dms::PTSTRU(mstru, "IXAXDEF", 2, msgUnit, e); break;
      case Command::Other: break;
    }
    if (e != 0) return fail();
  }
  dms::PTSTRU(mstru, "iSurfDat", surfd ? 1 : 0, msgUnit, e);
  if (e != 0) return fail();
  if (lststo < 1 && !noStepSaid) dms::unitWrite(6, "   The database stores no step");
}

}  // namespace front
