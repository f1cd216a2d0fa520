// The evaluators and own procedures that the rows of the code table name, by the codes they
// serve. Each takes its arrays by name after the dispatcher has booked TSCRA.
#pragma once

#include <cstdint>

#include "animexp/engine.h"

namespace animexp {

// 216: XMOVLB with word 1 as its option.
void lambacFrame(Call& call, int32_t& ierr);
// 218: XMOVTH.
void thicknessFrame(Call& call, int32_t& ierr);
// 219 and 220: XMOV14 with the yield-stress or E-module label and word 1 as its mode.
void yieldFrame(Call& call, int32_t& ierr);
void modulusFrame(Call& call, int32_t& ierr);
// 224 and 226: XMOV18 and XMOV20, into the caller's error word.
void zeroFrame18(Call& call, int32_t& ierr);
void zeroFrame20(Call& call, int32_t& ierr);
// 225: XMOVMA.
void massFrame(Call& call, int32_t& ierr);

// 239: the range over the stored steps of one element (indices words 3-5) of the per-step array
// whose name words 1-2 hold packed.
void namedArrayRange(Call& call, Outcome& out);
// 240: a frame of zeros after the named per-step array is recalled for the step.
void namedArrayFrame(Call& call, Outcome& out);

}  // namespace animexp
