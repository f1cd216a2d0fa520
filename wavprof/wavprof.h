// wavprof: the program entry, the main routine with its dialogue, set-up and time loop, the
// profile-point filler and the numbered-name routine.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dms/workspace.h"

namespace wavprof {

// wavprof's array-name table: 50 slots of 6 characters, slots 11 to 21 named.
inline constexpr int32_t ARNTAB_SLOTS = 50;
inline constexpr int32_t ARNTAB_NAMLEN = 6;
extern const std::array<std::string_view, ARNTAB_SLOTS> WAVPROF_ARNTAB;

// The banner's nine lines of 48 characters (written after two empty lines).
extern const std::array<std::string_view, 9> WAVPROF_BANNER;

// The prompts.
inline constexpr std::string_view PROMPT_RAF = "Give RAF File Name Prefix         :  ";
inline constexpr std::string_view PROMPT_PLOT = "Give Plot File Name Prefix        :  ";
inline constexpr std::string_view PROMPT_TIME = "Give Time1, Time2 and dT          :  ";
inline constexpr std::string_view PROMPT_XY = "Give X and Y Coordinates          :  ";
inline constexpr std::string_view PROMPT_PRESSURE = "Pressure plot   /no/              ?  ";

// CHARIN: out := in from its first to its last non-blank character followed by num written
// with exactly dig digits and leading zeros (the rest blank, the length of out kept); a
// negative num, dig above 9 or num of more than dig digits write their lines to unit and set
// ierr to -1.
void CHARIN(std::string& out, std::string_view in, int32_t num, int32_t dig, int32_t unit, int32_t& ierr);
// PRFPNT: spreads n points of m coordinates each evenly from point 1 to point 2 as given (n >= 3:
// point 2 moves to slot n; n = 1: the midpoint; n = 2: unchanged).
void PRFPNT(int32_t n, std::span<double> p, int32_t m);
// wavprof: the main routine; mode 0 the interactive program, mode > 0 one time of the profile
// for a caller that has set up the data management (see the routine). Returns 0 or -1.
int32_t wavprof(dms::WorkSpace ws, int32_t nwiwa, int32_t mode);
// wavprofMain: the process entry (argc, argv of main): work-space size, allocation, wavprof;
// the exit status 0 or 1.
int wavprofMain(int argc, const char* const* argv);

}  // namespace wavprof
