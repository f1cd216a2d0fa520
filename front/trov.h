// Trov: the program entry, the thin main routine mTrov and the main routine TROV, which asks
// for the database, command-file and output-file names, opens the database and the data
// management, recalls the stored groups, reads the command file and writes either the element
// tables or the surface-data series.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dms/util.h"
#include "dms/workspace.h"

namespace front {

// The banner's 13 lines of 45 characters (written after four empty lines); line 10 carries the
// suite's name and the release date.
extern const std::array<std::string_view, 13> TROVBAN;

// The three prompts, 37 characters each.
inline constexpr std::string_view PROMPT_RAF = "Give Raf File Name (incl extens.) :  ";
inline constexpr std::string_view PROMPT_CMD = "Give Input File (commands) name   :  ";
inline constexpr std::string_view PROMPT_OUT = "Give Output File Name             :  ";

// mTrov: blank names, TROV with print level 0 and prompts for all three names; 0 or -1.
int32_t mTrov(dms::WorkSpace ws, int32_t nwiwa);
// TROV: the whole run; returns 0 on success, -1 after its error line.
//   iprint    print level: below 3 the banner is written
//   rafName, cmdName, outName   256-character names, used when the matching flag is non-zero,
//             else read from the keyboard after a prompt
int32_t TROV(dms::WorkSpace ws, int32_t nwiwa, int32_t iprint, std::string& rafName, std::string& cmdName,
             std::string& outName, int32_t rafFlag, int32_t cmdFlag, int32_t outFlag);
// trovMain: the process entry (argc, argv of main): work-space size, allocation, mTrov; the
// exit status 0 or 1.
int trovMain(int argc, const char* const* argv);
// The work-space size from the size argument (shared by the programs with a work space).
using dms::workSpaceWords;

}  // namespace front
