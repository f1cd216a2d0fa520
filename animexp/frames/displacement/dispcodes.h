// The displacement codes: 202 the displaced shape (with the large rotations), 204 a component or
// the length of the displacement, 238 the shape of one eigenmode. Their arrays are taken by name
// after the dispatcher has recalled and located the row's arrays and booked TSCRA.
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/frames/displacement/dispframes.h"

namespace animexp {

// WRIDIS's data for the step: the located arrays (PRESST only when IFPIPE is above 0, RELPA and
// TWLHYD only when IDPROG is 0, the superelement arrays only when NELSUB is above 0, the sea
// arrays only when the sea is animated), the settings and the step's time (TGLRES word 13).
// False after the lines of a lookup that failed.
bool shapeData(const Call& call, int32_t step, ShapeData& d);

// 202: DEFAXS, WRIDIS, then the rotation stage.
void displacementFrame(Call& call, int32_t& ierr);
// 204: DEFAXS, then XMOV04 with word 1 as the component.
void componentFrame(Call& call, int32_t& ierr);
// 238: the shape of mode word 1 (1..NEIG) of EIGMOD recalled at the step given.
void eigenmodeFrame(Call& call, Outcome& out);

}  // namespace animexp
