// Trov's program entry and main routines.
#include "front/trov.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dms/arrays.h"
#include "dms/entry.h"
#include "dms/filopn.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/util.h"
#include "front/arntab.h"
#include "front/eltables.h"
#include "front/options.h"
#include "front/surfdata.h"
#include "dms/arrview.h"

namespace front {

const std::array<std::string_view, 13> TROVBAN = {
    "---------------------------------------------", "---------------------------------------------",
    "-------                              --------", "-------          T  R  O  V          --------",
    "-------                              --------", "-------    Extracts Text Data from   --------",
    "-------        Zenop raf  files      --------", "-------                              --------",
    "-------           Version 1.3        --------", "-------   Zenop Post  2026-12-17     --------",
    "-------                              --------", "---------------------------------------------",
    "---------------------------------------------",
};

namespace {

constexpr int32_t kScreen = 6, kKeyboard = 5, kOut = 17, kCmd = 18, kRaf = 22, kRafMsg = 23;
constexpr int32_t kNameLength = 256;
constexpr int32_t kDefaultWords = 200000000;

// Reads one whole keyboard line as a 256-character name (blank when the input has ended); false,
// with the screen's line, for an answer longer than room characters.
bool askName(std::string_view prompt, std::string& name, int32_t room = kNameLength) {
  dms::WRPRMT(kScreen, prompt);
  std::string line;
  dms::unitReadLine(kKeyboard, line);
  return dms::answerText(prompt, line, kNameLength, static_cast<std::size_t>(room), name);
}


}  // namespace

int trovMain(int argc, const char* const* argv) {
  float product = 200.0f * 1000000.0f;
  const int32_t count = argc > 1 ? workSpaceWords(argv[1], product) : kDefaultWords;
  return dms::runWorkSpaceProgram(count, static_cast<double>(product / 1000000.0f), "mtrov", mTrov,
                                  argc > 1 ? dms::workSpaceArgumentNote(argv[1], dms::setUpWords(TROV_NMAX)) : std::string());
}

int32_t mTrov(dms::WorkSpace ws, int32_t nwiwa) {
  // Lines for units that are not open go to the output file once it is open, before to the screen.
  dms::setProgramMessageUnit(kOut);
  dms::setStartRecalls({dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL, dms::RECALL_RESULT});
  std::string raf(kNameLength, ' '), cmd(kNameLength, ' '), out(kNameLength, ' ');
  return TROV(ws, nwiwa, 0, raf, cmd, out, 0, 0, 0) == 0 ? 0 : -1;
}

int32_t TROV(dms::WorkSpace ws, int32_t nwiwa, int32_t iprint, std::string& rafName, std::string& cmdName,
             std::string& outName, int32_t rafFlag, int32_t cmdFlag, int32_t outFlag) {
  int32_t ierr = 0;
  // True while the output file is open on unit 17 and this routine is to close it; otherwise the
  // error lines go where the unit table sends lines for a unit that is not open.
  bool outOpen = false;
  auto fail = [&]() {
    dms::wrfmt(kOut, "(/,2X,'*** ERROR IN TROV    ***')");
    if (outOpen) {
      dms::noteMessageFile(outName);
      dms::closeResultFile(kOut, outName);
    } else {
      dms::unitClose(kOut);
    }
    return -1;
  };
  if (iprint < 3) {
    for (int k = 0; k < 4; ++k) dms::unitWrite(kScreen, "");
    for (std::string_view line : TROVBAN) dms::unitWrite(kScreen, line);
  }
  // No file is opened before every answer is known to be whole; the database library opens names
  // of at most RAF_MAX_NAME characters.
  if ((rafFlag == 0 && !askName(PROMPT_RAF, rafName, dms::RAF_MAX_NAME)) ||
      (cmdFlag == 0 && !askName(PROMPT_CMD, cmdName)) || (outFlag == 0 && !askName(PROMPT_OUT, outName)))
    return fail();

  dms::INIRAF("OLD", rafName, 1, kRaf, kScreen, kRafMsg, ierr);
  if (ierr < 0) {
    dms::reportDatabaseAnswer(rafName, false);
    return fail();
  }
  ierr = 0;
  dms::INIDMS(ws, nwiwa, TROV_ARNTAB, TROV_NMAX, TROV_NAMLEN, kRaf, kOut, ierr);
  if (ierr != 0) return fail();
  // The command file is opened as OPNTXT opens a file that must exist, read-only, by FILOPN itself
  // so that the screen can name the file and the system's reason.
  const std::string_view cmdFile =
      std::string_view(cmdName).substr(0, static_cast<std::size_t>(dms::LENTRM(cmdName)));
  dms::FILOPN(cmdFile, kCmd, 2, 0, 1, 0, 0, 0, -1, ierr, dms::FileUse::Read);
  if (ierr != 0) {
    dms::consoleWriteRaw(kScreen, dms::fxtrim(cmdFile).empty()
                                      ? std::string("   No command file name was given\n")
                                      : "   Command file cannot be opened: " + std::string(cmdFile) + ": " +
                                            dms::unitStatusText(-ierr) + "\n");
    ierr = -1;
    return fail();
  }
  // The output file is opened as OPNTXT opens it (created or overwritten, silent), by FILOPN
  // itself, whose error word carries the system's reason for the screen.
  int32_t openErr = 0;
  dms::FILOPN(std::string_view(outName).substr(0, static_cast<std::size_t>(dms::LENTRM(outName))), kOut, 1, 0, 1, 0,
              0, 0, -1, openErr);
  if (openErr != 0) {
    dms::reportResultFileFailure(outName, -openErr);
    if (!dms::reportOutputIsInput(outName, kRaf, "database")) dms::reportOutputIsInput(outName, kCmd, "command file");
    return fail();
  }
  outOpen = true;

  // The four groups are recalled one after the other; the error word is tested once, after the
  // last, so a failing recall still lets the later ones write their lines.
  dms::ARRECL(ws, dms::RECALL_STRUCTURE, 1, kRaf, kOut, ierr);
  dms::ARRECL(ws, dms::RECALL_CONTROL, 1, kRaf, kOut, ierr);
  dms::ARRECL(ws, dms::RECALL_GLOBAL, 1, kRaf, kOut, ierr);
  dms::ARRECL(ws, dms::RECALL_RESULT, 1, kRaf, kOut, ierr);
  if (ierr != 0) return fail();

  dms::IntArr mstru, mglres;
  dms::RealArr tglres;
  if (!dms::locateInt(ws, "MSTRU", kOut, ierr, mstru) || !dms::locateInt(ws, "MGLRES", kOut, ierr, mglres) ||
      !dms::locateReal(ws, "TGLRES", kOut, ierr, tglres))
    return fail();
  const int32_t mxglpr = dms::GTSTRU(mstru.v, "MXGLPR", kOut, ierr);
  dms::PTSTRU(mstru.v, "LUNRAF", kRaf, kOut, ierr);
  if (ierr != 0) return fail();

  Trov_Read_Options(mstru.v, mglres, tglres, mxglpr, kCmd, kOut, ierr);
  if (ierr != 0) return fail();
  // Lines were skipped and none was understood: the run would write nothing at all.
  if (readOptionsState().skipped > 0 && readOptionsState().understood == 0) {
    dms::unitWrite(kScreen, "   Nothing in the command file was understood: no table and no series written");
    return fail();
  }
  if (readOptionsState().requests == 0) {
    dms::unitWrite(kScreen, "   The command file asks for no table and no series");
    return fail();
  }
  const int32_t surf = dms::GTSTRU(mstru.v, "iSurfDat", kOut, ierr);
  if (ierr != 0) return fail();
  if (surf == 1) {
    // A written series closes the output file itself; after a failure it is still open, for
    // this routine's line.
    Trov_SurfData(ws, mxglpr, kRaf, kOut, outName, ierr);
    outOpen = dms::unitIsOpen(kOut);
  } else {
    Trov_Pro_ElmForce(ws, kCmd, kScreen, kOut, ierr);
  }
  if (ierr != 0) return fail();
  if (outOpen) {
    outOpen = false;
    if (dms::closeResultFile(kOut, outName) != 0) return fail();
  }
  return 0;
}

}  // namespace front
