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

constexpr int32_t kScreen = 6, kOut = 17, kCmd = 18, kRaf = 22, kRafMsg = 23;
constexpr int32_t kNameLength = 256;
constexpr int32_t kDefaultWords = 200000000;

// One keyboard answer as a 256-character name (blank when the input has ended); false, with the
// screen's line, for an answer longer than room characters.
bool askName(std::string_view prompt, std::string& name, int32_t room = kNameLength) {
  return dms::askAnswer(prompt, kNameLength, static_cast<std::size_t>(room), name);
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

namespace {

// One run of TROV: the work space, the three names, the arrays every step reads, and the error word.
struct TrovRun {
  dms::WorkSpace ws;
  int32_t nwiwa;
  std::string &rafName, &cmdName, &outName;
  int32_t ierr = 0;
  // True while the output file is open on unit 17 and the run is to close it; otherwise the
  // error lines go where the unit table sends lines for a unit that is not open.
  bool outOpen = false;
  dms::IntArr mstru{}, mglres{};
  dms::RealArr tglres{};
  int32_t mxglpr = 0;
  bool series = false;  // the work is the surface-data series, else the element tables
};

// The failure exit: an array of the database that a row check refused is named on the screen
// too, then the routine's error line, then the output file closed; -1.
int32_t failed(TrovRun& run) {
  if (!dms::lastRowRefusal().empty()) dms::unitWrite(kScreen, dms::lastRowRefusal());
  dms::wrfmt(kOut, "(/,2X,'*** ERROR IN TROV    ***')");
  if (run.outOpen) {
    dms::noteMessageFile(run.outName);
    dms::closeResultFile(kOut, run.outName);
  } else {
    dms::unitClose(kOut);
  }
  return -1;
}

// Answers: the banner, then every name whose flag is 0 from the keyboard. No file is opened
// before every answer is known to be whole; the database library opens names of at most
// RAF_MAX_NAME characters.
bool askAnswers(TrovRun& run, int32_t iprint, int32_t rafFlag, int32_t cmdFlag, int32_t outFlag) {
  if (iprint < 3) {
    for (int k = 0; k < 4; ++k) dms::unitWrite(kScreen, "");
    for (std::string_view line : TROVBAN) dms::unitWrite(kScreen, line);
  }
  return (rafFlag != 0 || askName(PROMPT_RAF, run.rafName, dms::RAF_MAX_NAME)) &&
         (cmdFlag != 0 || askName(PROMPT_CMD, run.cmdName)) && (outFlag != 0 || askName(PROMPT_OUT, run.outName));
}

// Database: the result database opened, the data management laid out over the work space.
bool openDatabase(TrovRun& run) {
  dms::INIRAF("OLD", run.rafName, 1, kRaf, kScreen, kRafMsg, run.ierr);
  if (run.ierr < 0) {
    dms::reportDatabaseAnswer(run.rafName, false);
    return false;
  }
  run.ierr = 0;
  dms::INIDMS(run.ws, run.nwiwa, TROV_ARNTAB, TROV_NMAX, TROV_NAMLEN, kRaf, kOut, run.ierr);
  return run.ierr == 0;
}

// The command file and the output file opened.
bool openFiles(TrovRun& run) {
  // The command file is opened as OPNTXT opens a file that must exist, read-only, by FILOPN itself
  // so that the screen can name the file and the system's reason.
  const std::string_view cmdFile =
      std::string_view(run.cmdName).substr(0, static_cast<std::size_t>(dms::LENTRM(run.cmdName)));
  dms::FILOPN(cmdFile, kCmd, 2, 0, 1, 0, 0, 0, -1, run.ierr, dms::FileUse::Read);
  if (run.ierr != 0) {
    dms::consoleWriteRaw(kScreen, dms::fxtrim(cmdFile).empty()
                                      ? std::string("   No command file name was given\n")
                                      : "   Command file cannot be opened: " + std::string(cmdFile) + ": " +
                                            dms::unitStatusText(-run.ierr) + "\n");
    run.ierr = -1;
    return false;
  }
  // An output file that is the database or the command file is refused before it is opened.
  if (dms::reportOutputIsInput(run.outName, kRaf, "database") ||
      dms::reportOutputIsInput(run.outName, kCmd, "command file"))
    return false;
  // The output file is opened as OPNTXT opens it (created or overwritten, silent), by FILOPN
  // itself, whose error word carries the system's reason for the screen.
  int32_t openErr = 0;
  dms::FILOPN(std::string_view(run.outName).substr(0, static_cast<std::size_t>(dms::LENTRM(run.outName))), kOut, 1,
              0, 1, 0, 0, 0, -1, openErr);
  if (openErr != 0) {
    dms::reportResultFileFailure(run.outName, -openErr);
    return false;
  }
  run.outOpen = true;
  return true;
}

// The stored groups recalled and the step tables located; LUNRAF stored.
bool recallGroups(TrovRun& run) {
  // The four groups are recalled one after the other; the error word is tested once, after the
  // last, so a failing recall still lets the later ones write their lines.
  dms::ARRECL(run.ws, dms::RECALL_STRUCTURE, 1, kRaf, kOut, run.ierr);
  dms::ARRECL(run.ws, dms::RECALL_CONTROL, 1, kRaf, kOut, run.ierr);
  dms::ARRECL(run.ws, dms::RECALL_GLOBAL, 1, kRaf, kOut, run.ierr);
  dms::ARRECL(run.ws, dms::RECALL_RESULT, 1, kRaf, kOut, run.ierr);
  if (run.ierr != 0) return false;
  if (!dms::locateInt(run.ws, "MSTRU", kOut, run.ierr, run.mstru) ||
      !dms::locateInt(run.ws, "MGLRES", kOut, run.ierr, run.mglres) ||
      !dms::locateReal(run.ws, "TGLRES", kOut, run.ierr, run.tglres))
    return false;
  run.mxglpr = dms::GTSTRU(run.mstru.v, "MXGLPR", kOut, run.ierr);
  dms::PTSTRU(run.mstru.v, "LUNRAF", kRaf, kOut, run.ierr);
  return run.ierr == 0;
}

// Checks: the command file read, and refused when it would have the run write nothing at all.
bool readCommands(TrovRun& run) {
  Trov_Read_Options(run.mstru.v, run.mglres, run.tglres, run.mxglpr, kCmd, kOut, run.ierr);
  if (run.ierr != 0) return false;
  // Lines were skipped and none was understood: the run would write nothing at all.
  if (readOptionsState().skipped > 0 && readOptionsState().understood == 0) {
    dms::unitWrite(kScreen, "   Nothing in the command file was understood: no table and no series written");
    return false;
  }
  if (readOptionsState().requests == 0) {
    dms::unitWrite(kScreen, "   The command file asks for no table and no series");
    return false;
  }
  return true;
}

// Work: the surface-data series or the element tables.
bool writeOutput(TrovRun& run) {
  const int32_t surf = dms::GTSTRU(run.mstru.v, "iSurfDat", kOut, run.ierr);
  if (run.ierr != 0) return false;
  run.series = surf == 1;
  if (run.series) {
    // A written series closes the output file itself; after a failure it is still open, for
    // this routine's line.
    Trov_SurfData(run.ws, run.mxglpr, kRaf, kOut, run.outName, run.ierr);
    run.outOpen = dms::unitIsOpen(kOut);
  } else {
    Trov_Pro_ElmForce(run.ws, kCmd, kScreen, kOut, run.ierr);
  }
  return run.ierr == 0;
}

// A run that wrote no table row and no series line fails: the lines of the command file that
// asked for nothing were named on the screen, and the screen says that nothing was written.
bool wroteSomething(const TrovRun& run) {
  if (readOptionsState().stepsInRange && (run.series || elmForceState().listed > 0)) return true;
  dms::unitWrite(kScreen, "   No table row and no series line written");
  return false;
}

// End: the output file closed, unless the series closed it.
bool closeOutput(TrovRun& run) {
  if (!run.outOpen) return true;
  run.outOpen = false;
  return dms::closeResultFile(kOut, run.outName) == 0;
}

}  // namespace

int32_t TROV(dms::WorkSpace ws, int32_t nwiwa, int32_t iprint, std::string& rafName, std::string& cmdName,
             std::string& outName, int32_t rafFlag, int32_t cmdFlag, int32_t outFlag) {
  TrovRun run{ws, nwiwa, rafName, cmdName, outName};
  dms::clearRowRefusal();
  if (!askAnswers(run, iprint, rafFlag, cmdFlag, outFlag) || !openDatabase(run) || !openFiles(run) ||
      !recallGroups(run) || !readCommands(run) || !writeOutput(run) ||
      !wroteSomething(run) || !closeOutput(run))
    return failed(run);
  return 0;
}

}  // namespace front
