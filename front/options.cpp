// Trov's command reader and step search.
#include "front/options.h"

#include <algorithm>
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
void screenLine(int32_t line, const std::string& what) {
  dms::unitWrite(6, "   Line " + std::to_string(line) + " of the command file " + what);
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
  const bool timeMode = dms::stepWord(tglres, mxglpr, s2, dms::tglres::kTime) > 1e-9 && lc == 1;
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
  st.understood = st.skipped = 0;

  dms::INIFII(cmdUnit, msgUnit, e);
  if (e != 0) return fail();
  dms::FIIREW();

  for (;;) {
    std::fill(st.rval.begin(), st.rval.end(), 0.0);
    int32_t ntok = 0;
    dms::RDMIX(ntok, st.itype, st.rval, st.cval, cmdUnit, msgUnit, e);
    if (e != 0) return fail();
    if (ntok == -1) break;
    if (ntok <= 0 || st.itype[0] != 3) continue;
    const std::string key = dms::fxupcased(dms::fxtext(st.cval[0], 8));
    const int32_t lineNo = dms::FIIQRY(9);
    const Command command = parseCommand(key);
    if (command == Command::Other) {
      // "ELEMENT" lines are read by the element tables: here only their kind words are judged.
      const bool element = key == "ELEMENT ";
      const std::string_view w2 = dms::fxtrim(st.cval[1]);
      const std::string_view w3 = ntok >= 3 && st.itype[2] == 3 ? dms::fxtrim(st.cval[2]) : "";
      if (element && ntok >= 2 && st.itype[1] == 3 && elementKindKnown(w2, w3)) {
        ++st.understood;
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
        bool any = false;
        const int64_t last = dms::lastRecordedStep(mglres, mxglpr, b <= lststo ? b : lststo);
        for (int64_t k = a > 1 ? a : 1; k <= last && !any; ++k) any = dms::stepStored(mglres, mxglpr, k);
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
        Trov_Find_Step(lc, t, s1, s2, mglres, tglres, mxglpr, k);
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
        dms::PTSTRU(mstru, "IOTYPE", dms::nint(st.rval[1]), msgUnit, e);
        dms::PTSTRU(mstru, "IVALU1", dms::nint(st.rval[2]), msgUnit, e);
        surfd = true;
        break;
      case Command::GlobalD: dms::PTSTRU(mstru, "IXAXDEF", 1, msgUnit, e); break;
      case Command::GlobalF: dms::PTSTRU(mstru, "IXAXDEF", 2, msgUnit, e); break;
      case Command::Other: break;
    }
    if (e != 0) return fail();
  }
  dms::PTSTRU(mstru, "iSurfDat", surfd ? 1 : 0, msgUnit, e);
  if (e != 0) return fail();
}

}  // namespace front
