// The program entry shared by the work-space programs (trov, wavprof, corvane): the start-up
// lines, the one allocation of the work space, the main routine and the exit status.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

#include "dms/workspace.h"

namespace dms {

// Runs mainRoutine(work space, nwiwa) on one allocation of nwiwa 4-byte words and returns the
// process exit status, 0 or 1.
//   nwiwa <= 0: "\n The nwiwa value (%d) is zero or negative! \n", status 1.
//   allocation failure: the bell, the frame of asterisks around "Allocating %4d million words
//   failed!", status 1.
//   otherwise "%d million words successfully allocated" with nwiwa / 1,000,000, or below one
//   million "%.2f ..." with millions (the size as each program keeps it); then the main routine;
//   a non-zero return prints "\n Return value from <mainName>: %d \n" and gives status 1.
// All lines go to the screen (unit 6) in program order; every unit is flushed and closed at the end.
// An exception out of the main routine (a broken programming contract) closes every unit, keeping
// what was written, writes reportContractViolation's line and gives status 1.
// The one line of an internal error on the error output (unit 0):
// " *** Internal error, the run is abandoned: " + what.
void reportContractViolation(const std::exception& x);

// refusalNote: a line that says what was wrong with the size argument (workSpaceArgumentNote),
// written after the "zero or negative" line, or after the return-value line of a failed run.
// A failing run whose messages went to files (noteMessageFile) ends the screen with
// "   The messages of this run are in " and the files joined by " and ".
int runWorkSpaceProgram(int32_t nwiwa, double millions, std::string_view mainName,
                        const std::function<int32_t(WorkSpace, int32_t)>& mainRoutine,
                        std::string_view refusalNote = {});

// Records a file that received messages of the run (each name once; blank names are ignored).
void noteMessageFile(std::string_view name);

}  // namespace dms
