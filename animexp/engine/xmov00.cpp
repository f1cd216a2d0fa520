// Frame engine entry.
#include "animexp/xmov00.h"

#include "animexp/engine/engine.h"

namespace animexp {

// Adds the code table from engineCodes() and passes the rest straight to runEngine, which reports
// through ierr. The two unnamed arguments are accepted but have no effect.
void XMOV00(dms::WorkSpace ws, int32_t code, int32_t step, std::array<int32_t, 10>& ipar,
            std::array<double, 10>& result, std::string& name, dms::ConstWorkSpace mglres, int32_t mxglpr,
            int32_t nsteps, int32_t& first, int32_t& /*counter*/, int32_t /*unit*/, int32_t rafUnit, int32_t msgUnit,
            int32_t& ierr) {
  runEngine(engineCodes(), ws, code, step, ipar, result, name, mglres, mxglpr, nsteps, first, rafUnit, msgUnit, ierr);
}

}  // namespace animexp
