// Event_Sound: the sound events of the animation.
#include "animexp/sound.h"

#include "dms/failure.h"

namespace animexp {

void Event_Sound(dms::WorkSpace /*ws*/, int32_t unit, int32_t& ierr) { dms::failRoutine(unit, "Event_Sound", ierr); }

}  // namespace animexp
