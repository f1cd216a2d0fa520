// Trov's command reader: reads the command file once and stores its options as named
// parameters of MSTRU ("PRINTFOR", "STEPS", "LOADC", "IDENTIF", "SURFD", "GLOBALD", "GLOBALF");
// and the step search behind "LOADC".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dms/workspace.h"
#include "dms/arrview.h"

namespace front {

// Token slots of the command reader: kept between lines and between calls, so a slot beyond a
// line's count holds the text an earlier line left there.
inline constexpr int32_t OPTION_SLOTS = 100;
inline constexpr std::size_t OPTION_SLOT_LENGTH = 80;

struct ReadOptionsState {
  std::array<int32_t, OPTION_SLOTS> itype{};
  std::array<double, OPTION_SLOTS> rval{};
  std::array<std::string, OPTION_SLOTS> cval;
  // Lines of the last read: understood (a command, or "ELEMENT" with a table kind) and skipped
  // as not understood (a first word that is no command); lines that begin with a number are
  // neither (they continue an "ELEMENT" block).
  int32_t understood = 0, skipped = 0;
  // "SURFD" lines and "ELEMENT" lines of the last read: lines that ask for a series or a table.
  int32_t requests = 0;
  // The last "SURFD" line of the last read gave its code as a word (read as code 0).
  bool surfdCodeWord = false;
  // The step range of the last read holds a stored step (true also when the step tables cannot
  // be read: the outputs then refuse them with their own lines).
  bool stepsInRange = true;
  ReadOptionsState() { cval.fill(std::string(OPTION_SLOT_LENGTH, ' ')); }
};
ReadOptionsState& readOptionsState();
void resetReadOptionsState();

// Trov_Find_Step: the first step k of s1..s2 with stored results that matches: in time mode
// (word 13 of TGLRES record s2 above 1e-9 and lc = 1) TGLRES word 13 >= t, else MGLRES word 2 =
// lc and TGLRES word 1 >= t; 0 when none (also when s2 < s1 or s2 < 1).
void Trov_Find_Step(int32_t lc, double t, int32_t s1, int32_t s2, const dms::IntArr& mglres,
                    const dms::RealArr& tglres, int32_t mxglpr, int32_t& found);
// Trov_Read_Options: reads the whole command file on cmdUnit and stores iStep1, iStep2,
// iPriForm, iSurfDat, IOTYPE, IVALU1 and IXAXDEF into MSTRU; "IDENTIF" lines are copied to the
// output file (unit 17) at once. ierr unchanged on success, -1 on failure.
void Trov_Read_Options(dms::WorkSpace mstru, const dms::IntArr& mglres, const dms::RealArr& tglres,
                       int32_t mxglpr, int32_t cmdUnit, int32_t msgUnit, int32_t& ierr);

}  // namespace front
