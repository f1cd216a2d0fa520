// The named-array codes: a per-step array named in the call's parameter record, taken by name.
#pragma once
#include "animexp/engine/engine.h"

namespace animexp {

// 239: the range over the stored steps of one element (indices words 3-5) of the per-step array
// whose name words 1-2 hold packed; a step whose element is undefined (dms::UNDEFINED_FROM and
// above) is skipped.
void namedArrayRange(Call& call, Outcome& out);
// 240: a frame of zeros after the named per-step array is recalled for the step.
void namedArrayFrame(Call& call, Outcome& out);

}  // namespace animexp
