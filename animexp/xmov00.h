// The animation export's frame engine, as the programs call it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dms/workspace.h"

namespace animexp {

// XMOV00: builds the display mesh (result-type code 201) or computes, for one step, the frame of
// one quantity (one or three values per display vertex) or the range of a quantity, and hands it
// over by the output mode: with IZIMO = 1 in MSTRU in process (the result stays in the scratch
// array TSCRA, class "SKIP", type "RE", its size in mRZimo x nRZimo; the caller releases TSCRA
// before the next call); otherwise by the code's sign, file mode (0 or above: the frame to the
// MOVIE file, a range to the message unit) or off mode (below 0: the frame copied to result).
//   ws       the work space (IWA and RWA)
//   code     result-type code; its magnitude is dispatched
//   step     the stored step whose results the frame shows (recalled from rafUnit)
//   ipar     parameter record; word 1 the quantity's parameter (codes 239, 240: words 1-2 a
//            packed array name, words 3-5 element indices)
//   result   receives the frame in off mode (at most its 10 values)
//   name     name of the MOVIE file (256 characters)
//   mglres   the step records MGLRES (mxglpr words a step; word 10 non-zero: stored)
//   nsteps   number of steps the ranges over steps scan
//   first    first-call flag (code 201)
//   counter  frame counter (not read)
//   unit     not used
//   rafUnit  unit of the result database
//   msgUnit  unit of every message of the engine and the routines it calls
//   ierr     0 on entry; -1 on failure (after "", "  *** ERROR IN XMOV00 ***" on msgUnit when
//            it is above 5), -23 or -24 when the MOVIE file cannot be opened or closed, -48 when
//            an evaluator fails; never cleared
void XMOV00(dms::WorkSpace ws, int32_t code, int32_t step, std::array<int32_t, 10>& ipar,
            std::array<double, 10>& result, std::string& name, dms::ConstWorkSpace mglres, int32_t mxglpr,
            int32_t nsteps, int32_t& first, int32_t& counter, int32_t unit, int32_t rafUnit, int32_t msgUnit,
            int32_t& ierr);

}  // namespace animexp
