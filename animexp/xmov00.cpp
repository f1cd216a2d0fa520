// Frame engine entry. The display-mesh expansion and the frame evaluators are not part of this
// build, so every call takes the engine's error exit: no frame is ever made up.
#include "animexp/xmov00.h"

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/recfmt.h"

namespace animexp {

void XMOV00(dms::WorkSpace ws, int32_t /*code*/, int32_t /*step*/, std::array<int32_t, 10>& /*ipar*/,
            std::array<double, 10>& /*rpar*/, std::string& /*name*/, dms::ConstWorkSpace /*mglres*/,
            int32_t /*mxglpr*/, int32_t /*nsteps*/, int32_t& /*first*/, int32_t& /*frame*/, int32_t msgUnit,
            int32_t /*rafUnit*/, int32_t printUnit, int32_t& ierr) {
  ierr = -1;
  if (printUnit > 5) dms::wrfmt(printUnit, "(/,2X,'*** ERROR IN XMOV00 ***')");
  // Release the frame array when it holds storage (a release of an array without storage would
  // count as a data-management error).
  if (dms::DMSPRP(ws, "TSCRA", 3) > 0) {
    int32_t e = 0;
    dms::ARFREE(ws, "TSCRA", "CLEAN", msgUnit, e);
  }
}

}  // namespace animexp
