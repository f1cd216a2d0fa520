// corvane: the program entry, the main routine mcorvan with its dialogue, the converter driver
// corvane that writes the QEX interface file, the step counting and selection, and the text
// packer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dms/workspace.h"

namespace corvane {

// corvane's array-name table: 60 slots of 6 characters, slots 11-50 named.
inline constexpr int32_t CORVANE_NMAX = 60;
inline constexpr int32_t CORVANE_NAMLEN = 6;
extern const std::array<std::string_view, CORVANE_NMAX> CORVANE_ARNTAB;

// The four prompts.
inline constexpr std::string_view PROMPT_RAF = "Give RAF File Name Prefix         :  ";
inline constexpr std::string_view PROMPT_OUT = "Give Output File Name             :  ";
inline constexpr std::string_view PROMPT_FIRST = "First Zenop step to be written    :  ";
inline constexpr std::string_view PROMPT_LAST = "Last  Zenop step                  :  ";

// State of one run shared by mcorvan and the driver: whether the interface file is open on the
// message unit (then mcorvan's close of that unit is the check of the file's writes), and whether
// the step range holds no stored step (the file then holds no results and the run fails).
struct CorvaneState {
  bool interfaceOpen = false;
  bool noResults = false;
};
CorvaneState& corvaneState();

// CH2INT: text k into row k of ia (rowWords words a row), one character code (0-255) a word,
// the rest of the rows 0; a text longer than a row fails with its lines, error word lowered.
void CH2INT(std::span<const std::string_view> texts, dms::WorkSpace ia, int32_t rowWords, int32_t ntexts, int32_t unit,
            int32_t& ierr);
// CNTSTP: the number of leading step records (mxglpr words each, at most mxstep) whose words 2
// and 3 are not both 0; ierr set to 0.
void CNTSTP(dms::ConstWorkSpace mglres, int32_t& nstep, int32_t mxglpr, int32_t mxstep, int32_t unit, int32_t& ierr);
// corvane: writes the whole interface file named name (256 characters) on unit, the message
// unit; ierr -1 on failure after "  *** ERROR IN corvane   ***". A file that cannot be opened is
// also named on the screen with the system's reason ("   Write failed: ").
void corvane(dms::WorkSpace ws, std::string_view name, int32_t rafUnit, int32_t unit, int32_t& ierr);
// corvaneMain: the process entry (argc, argv of main): work-space size, allocation, mcorvan;
// the exit status 0 or 1.
int corvaneMain(int argc, const char* const* argv);
// mcorvan: the dialogue and the run; 0, or -1 after "  *** ERROR IN MCORVAN   ***" or after a
// failed write or close of the interface file (named on the screen with the system's reason).
int32_t mcorvan(dms::WorkSpace ws, int32_t nwiwa);
// SELSTP: the records first..last whose word 10 is 1, words 2, 3 and 10 of the k-th in words
// 3k-2 .. 3k of list; nstore their number. The range must lie inside the table and the list
// must hold 3 words a record of it.
void SELSTP(dms::ConstWorkSpace mglres, int32_t mxglpr, dms::WorkSpace list, int32_t first, int32_t last,
            int32_t& nstore, int32_t unit, int32_t& ierr);

}  // namespace corvane
