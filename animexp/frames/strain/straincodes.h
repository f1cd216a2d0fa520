// The strain codes of the frame engine: the frame 237 (its range 236 runs it at every stored
// step) and the strain member of the envelope.
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"

namespace animexp {

// 237: the strain at every display vertex for call.step. Dents count only when InclDent is 1 and,
// from IZNVER 842 on, TDENT is stored per step. Above IZNVER 794 the database's MPSTRA and the
// step's ELSTRA are used; otherwise both are booked ("SKIP"), MPSTRA filled by MKSTRP and ELSTRA
// zeroed. With iAlgStrn below 2 STRA00 recomputes ELSTRA, then STRVTX fills TSCRA. Lowers ierr on
// failure after the lines of what failed.
void strainFrame(Call& call, int32_t& ierr);

// The envelope's inner code 237, set-up: at IZNVER 794 or below MPSTRA and ELSTRA are booked,
// filled and zeroed as code 237 does; MPSTRA and THAPA are located. False after the lines of what
// failed.
bool strainEnvelopePrepare(Call& call, int32_t& ierr);
// The envelope's inner code 237 for stored step `step`: as code 237 (at IZNVER 794 or below the
// booked ELSTRA, never a recall of it). False after the lines of a failed recall or lookup; a
// failure of STRA00 lowers ierr and returns true.
bool strainEnvelopeEvaluate(Call& call, int32_t step, int32_t& ierr);

}  // namespace animexp
