// A beam model stored in metres, newtons and pascals (the jacket) turned into the same model in
// other units, for the frames that must find the units from the data:
//   N-mm-MPa:  lengths x 1000, forces x 1, moments x 1000, stresses x 1e-6, density x 1e-12
//              (tonnes per cubic millimetre);
//   kN-m-kPa:  lengths x 1, forces x 0.001, moments x 0.001, stresses x 0.001, density x 0.001
//              (tonnes per cubic metre).
// Converted: TCOORD; TCRGEO's length words of pipe (1-3, 6) and I-section (1-6, 12-14) rows;
// TGEPA computed again from the converted rows (GEO2CR, 4-byte reals); TMAPA words 1 (E), 3
// (yield) and 4 (density); per step TFLE and TMIDFO (components 1-3 of each six forces, 4-6
// moments), RELPA words 1 and 14 (lengths) and 4 and 6 (E and yield; the utilisations stay) and
// LAMBAC (moments). The step table (abscissae) stays. Every converted value is rounded to a 4-byte
// real as the database holds it.
#pragma once

#include "dbbuild/dbbuild.h"

namespace dbbuild {

enum class UnitSystem { NewtonMillimetre, KilonewtonMetre };

void convertUnits(Model& model, UnitSystem units);

}  // namespace dbbuild
