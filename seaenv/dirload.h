// Directional load tables: four tables of a value against an angle, with slopes per radian.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// LOA_2013: the four values and slopes per radian at angle (degrees, folded into 0..180 by the
// caller) of a directional load record (counts in words 4 to 7, tables from word 8). A table
// whose count is not positive or whose points run beyond the record gives value 0, slope 0.
// lun and ierr are kept for the callers; this routine does not fail.
void LOA_2013(double angle, dms::ConstWorkSpace rec, std::span<double, 4> values, std::span<double, 4> slopes,
              int32_t lun, int32_t& ierr);
// TABSLP: value at x (degrees) of a table of n (x, y) pairs, extrapolated along the end segments,
// and the slope of the segment used per radian.
void TABSLP(double x, dms::ConstWorkSpace table, int32_t n, double& value, double& slope);

}  // namespace seaenv
