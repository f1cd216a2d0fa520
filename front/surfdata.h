// Trov's surface-data series: one line per stored step of the range with the step's abscissa
// and the largest value of one quantity over the display mesh, from the animation export's frame
// engine run in the work space.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dms/workspace.h"

namespace front {

// The frame engine as Trov calls it (animexp::XMOV00's signature).
using FrameEngine = void (*)(dms::WorkSpace ws, int32_t code, int32_t step, std::array<int32_t, 10>& ipar,
                             std::array<double, 10>& rpar, std::string& name, dms::ConstWorkSpace mglres,
                             int32_t mxglpr, int32_t nsteps, int32_t& first, int32_t& frame, int32_t msgUnit,
                             int32_t rafUnit, int32_t printUnit, int32_t& ierr);

// State of the series between calls: the engine it calls (animexp::XMOV00; tests put a double
// in its place), the parameter records and counters.
struct SurfDataState {
  FrameEngine engine;
  std::array<int32_t, 10> ipar{};
  std::array<double, 10> rpar{};
  std::string name = std::string(256, ' ');
  int32_t first = 1;
  int32_t frame = 0;
  SurfDataState();
};
SurfDataState& surfDataState();
void resetSurfDataState();

// Trov_SurfData: builds the display mesh once, then for every stored step of iStep1..iStep2
// writes the abscissa (TGLRES word 1 after "GLOBALF", else word 3) and the largest frame value
// in (F12.4,1P,E12.4) to the screen and to outUnit; closes outUnit. ierr unchanged on success,
// -1 on failure; a write or close of the output file that failed is a failure, reported on the
// screen with outName (the output file's name) and the system's reason.
void Trov_SurfData(dms::WorkSpace ws, int32_t mxglpr, int32_t rafUnit, int32_t outUnit, std::string_view outName,
                   int32_t& ierr);

}  // namespace front
