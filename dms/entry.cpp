/*
 * Runs a program's main routine on one allocated work space and turns the outcome into an exit
 * status. The size check, the allocation and the main routine follow one another, and a refused
 * size or a failed allocation ends the run early with status 1. While the main routine runs,
 * arState() holds the base and size of the block, and names given to noteMessageFile collect in
 * one shared list. That list is emptied when a run starts and shown before the units close if the
 * main routine returns non-zero.
 */
#include "dms/entry.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dms/arrays.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"

namespace dms {

namespace {

// A C-style line to the screen, through the unit table so that it keeps its place among the
// formatted lines.
template <class... A>
void screenf(const char* format, A... args) {
  char buf[200];
  const int n = std::snprintf(buf, sizeof buf, format, args...);
  // snprintf returns the length the whole line would need, so a longer line is cut to the 199
  // characters that buf holds before its terminating null.
  if (n > 0) consoleWriteRaw(6, std::string_view(buf, static_cast<std::size_t>(std::min<int>(n, sizeof buf - 1))));
}

// The files that received messages of the current run.
struct EntryState {
  std::vector<std::string> messageFiles;
};
EntryState& entryState() {
  static EntryState state;
  return state;
}

void reportMessageFiles() {
  const std::vector<std::string>& files = entryState().messageFiles;
  if (files.empty()) return;
  std::string line = "   The messages of this run are in ";
  for (std::size_t k = 0; k < files.size(); ++k) line += (k == 0 ? "" : " and ") + files[k];
  consoleWriteRaw(6, line + "\n");
}

}  // namespace

void noteMessageFile(std::string_view name) {
  // Trimmed before the comparison, so one name with different padding counts once.
  const std::string n(fxtrim(name));
  std::vector<std::string>& files = entryState().messageFiles;
  if (!n.empty() && std::find(files.begin(), files.end(), n) == files.end()) files.push_back(n);
}

void reportContractViolation(const std::exception& x) {
  consoleWriteRaw(0, contractViolationLine(x.what()));
  // A failed run has closed its units before this line is written, so the line needs a flush of
  // its own.
  unitFlushAll();
}

int runWorkSpaceProgram(int32_t nwiwa, double millions, std::string_view mainName,
                        const std::function<int32_t(WorkSpace, int32_t)>& mainRoutine,
                        std::string_view refusalNote) {
  // A second run in the same process must not name the files of the first.
  entryState() = EntryState{};
  if (nwiwa <= 0) {
    screenf("\n The nwiwa value (%d) is zero or negative! \n", nwiwa);
    if (!refusalNote.empty()) consoleWriteRaw(6, std::string(refusalNote) + "\n");
    unitCloseAll();
    return 1;
  }
  // Whole millions, rounded down: 2,500,000 words are shown as 2, and 999,999 words give 0 and so
  // take the branch that prints millions.
  const int32_t m = nwiwa / 1000000;
  int32_t result = 0;
  {
    WorkSpaceBlock block;
    if (!block.allocate(nwiwa)) {
      screenf("%c", 7);
      screenf("\n\n ***************************************************** ");
      screenf("\n ******  Allocating %4d million words failed!  ****** ", m);
      screenf("\n ***************************************************** \n\n");
      unitCloseAll();
      return 1;
    }
    if (m >= 1)
      screenf("\n\n %d million words successfully allocated \n\n", m);
    else
      screenf("\n\n %.2f million words successfully allocated \n\n", millions);
    // The bookings know the program's work space while the main routine runs.
    struct ProgramSpace {
      // Declared after block, so it is destroyed first: the bookings forget the address before the
      // block itself goes, also on the return from the catch below.
      explicit ProgramSpace(WorkSpace ws) {
        arState().programBase = ws.bytes(1, 0);
        arState().programWords = ws.nwords();
      }
      ~ProgramSpace() {
        arState().programBase = nullptr;
        arState().programWords = 0;
      }
      ProgramSpace(const ProgramSpace&) = delete;
      ProgramSpace& operator=(const ProgramSpace&) = delete;
    } programSpace(block.view());
    try {
      result = mainRoutine(block.view(), nwiwa);
    } catch (const std::exception& x) {
      // A broken programming contract: what was written so far is kept, the run fails.
      closeAllReporting();
      reportContractViolation(x);
      return 1;
    }
  }
  if (result != 0) {
    screenf("\n Return value from %.*s: %d \n", static_cast<int>(mainName.size()), mainName.data(), result);
    if (!refusalNote.empty()) consoleWriteRaw(6, std::string(refusalNote) + "\n");
    reportMessageFiles();
    closeAllReporting();
    return 1;
  }
  // A main routine that succeeded still gives status 1 when closeAllReporting returns false.
  return closeAllReporting() ? 0 : 1;
}

}  // namespace dms
