// The force, stress, temperature and utilisation codes: their arrays taken by name and handed to
// the evaluators of stressframes.h, utilframes.h and xtab25.h. A failed lookup or recall of an
// evaluator's own asks the error exit (Call::exitAsked).
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"

namespace animexp {

// 205: XMOV05 with word 1.
void forceFrame(Call& call, int32_t& ierr);
// 206: XMOV06 with word 1 (PRESST read only when IFPIPE is above 0).
void stressFrame(Call& call, int32_t& ierr);
// 207: XMOVTE with MXTPEL.
void temperatureFrame(Call& call, int32_t& ierr);
// 249: XMOVVM with the component 7.
void vonMisesFrame(Call& call, int32_t& ierr);
// 203 and 261: the member utilisation of the stored step; with a design code above 100 (203:
// ICODCHCK, 261: word 1, which becomes the call's ICODCHCK) XTAB25 first recomputes the check
// into RELPA with BUCFAC booked zeroed ("SKIP") and released ("NOCLEAN") around it (its failure
// is the error exit); then XMOVUT in mode 3 (its failure the evaluator failure).
void utilisationFrame(Call& call, Outcome& out);
// The envelope's inner 203 (MFRACT, RELPA, U and RWL2 of the step; XMOVUT, no recomputation)
// and 207 (TEMPT of the step; XMOVTE).
bool utilisationStep(Call& call, int32_t step, int32_t& ierr);
bool temperatureStep(Call& call, int32_t step, int32_t& ierr);

}  // namespace animexp
