// XMOV28 and its routines: the vertex merge.
#include "animexp/merge.h"

#include "dms/failure.h"

namespace animexp {

void XMOV28(dms::WorkSpace /*ws*/, int32_t unit, int32_t& ierr) { dms::failRoutine(unit, "XMOV28", ierr); }

}  // namespace animexp
