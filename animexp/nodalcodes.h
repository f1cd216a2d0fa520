// The nodal and element result codes: their arrays taken by name and handed to the evaluators of
// nodalframes.h. A failed lookup or recall of an evaluator's own asks the error exit
// (Call::exitAsked).
#pragma once

#include <cstdint>

#include "animexp/engine.h"

namespace animexp {

// 221, 222, 223: XMOV15, XMOV16, XMOV17 with word 1.
void velocityFrame(Call& call, int32_t& ierr);
void accelerationFrame(Call& call, int32_t& ierr);
void unbalanceFrame(Call& call, int32_t& ierr);
// 244: XMOV23 with the sub-selector (set from word 1 unless the call came through 272).
void nodalResultFrame(Call& call, int32_t& ierr);
// 243: FRMMNX over the elements shown in window IWINDW (column IWINDW of MPRIEL).
bool nodalResultRange(const Call& call, int64_t l, double& min, double& max);
// The envelope's inner 244: TNPRES of the step recalled, XMOV23 with the sub-selector.
bool nodalResultStep(Call& call, int32_t step, int32_t& ierr);
// 242: XMOVER with the sub-selector (set from word 1).
void elementResultFrame(Call& call, int32_t& ierr);
// 270: XMov26 (RELPA recalled when IDPROG is 0).
void pipeEndFrame(Call& call, int32_t& ierr);
// 273: undefined everywhere with IDPROG not 0 or IZNVER below 867; otherwise the stored step's
// ELMDAMG by XMov40 with the sub-selector set from word 1.
void damageFrame(Call& call, int32_t& ierr);
// 275: XMOVRT with TNROT of the step.
void rotatedAxesFrame(Call& call, int32_t& ierr);

}  // namespace animexp
