// The animation export's frame engine, as the programs call it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dms/workspace.h"

namespace animexp {

// XMOV00: builds the display mesh (result-type code 201) or computes the frame of one quantity
// at a step. With the named parameter IZIMO = 1 in MSTRU each frame stays in the scratch array
// TSCRA (booked by the engine, class "SKIP", type "RE") with its size in mRZimo x nRZimo; the
// caller releases TSCRA before each frame call.
//   ws         the work space (IWA and RWA)
//   code       result-type code (negative: frames to the caller's array, the absolute code used)
//   step       step whose results the frame shows (recalled by the engine from rafUnit)
//   ipar       integer parameter record; word 1 the quantity's parameter
//   rpar       real parameter record
//   name       256-character name (MOVIE file)
//   mglres     the step records MGLRES as they stand at the call (mxglpr words a step)
//   nsteps     number of steps
//   first      first-call flag
//   frame      frame counter (not read)
//   msgUnit, rafUnit, printUnit   message, database and print units
//   ierr       out: 0, or non-zero (normally -1) on failure, after an empty line and
//              "  *** ERROR IN XMOV00 ***" on the print unit when it is above 5; TSCRA is then
//              released ("CLEAN")
void XMOV00(dms::WorkSpace ws, int32_t code, int32_t step, std::array<int32_t, 10>& ipar, std::array<double, 10>& rpar,
            std::string& name, dms::ConstWorkSpace mglres, int32_t mxglpr, int32_t nsteps, int32_t& first,
            int32_t& frame, int32_t msgUnit, int32_t rafUnit, int32_t printUnit, int32_t& ierr);

}  // namespace animexp
