// The load, mass, pressure, reaction and coefficient codes: their arrays taken by name and handed
// to the evaluators of loadframes.h and coefframes.h. A failed lookup or recall of an evaluator's
// own asks the error exit (Call::exitAsked).
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"

namespace animexp {

// 247: XMOVHC with the step time and word 1 as its selector.
void hydroFrame(Call& call, int32_t& ierr);
// 251: XMOVEL with word 1 as the load code, only with IDPROG 0 and IZNVER above 807.
void elementLoadFrame(Call& call, int32_t& ierr);
// 253: XMOVNL with word 1 as the load code, under the same condition.
void nodalLoadFrame(Call& call, int32_t& ierr);
// 255: XMOVNM with word 1 as the mode (moving masses of the step when nMovMass is above 0).
void nodalMassFrame(Call& call, int32_t& ierr);
// 258: XMov33 with the sub-selector (set from word 1).
void pressureFrame(Call& call, int32_t& ierr);
// 260: XMOVWC over every vertex with word 1 as the selector.
void windFrame(Call& call, int32_t& ierr);
// 263: Xmov36.
void concentratedLoadFrame(Call& call, int32_t& ierr);
// 265: XMOVBL with word 1 as the component.
void bladeLoadFrame(Call& call, int32_t& ierr);
// 267: XMOVRE.
void reactionFrame(Call& call, int32_t& ierr);

}  // namespace animexp
