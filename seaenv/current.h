// Current velocity from a current record (type 1001): speed scaled by a depth profile, a time
// history and a field factor, in a direction that may turn with depth.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// CURR01: velocity (vx, vy, 0) (m/s) of the current at point pos = (x, y, z) (m) and time t (s);
// on failure the error lines go to unit lun, ierr is lowered by one and vel is left unchanged.
void CURR01(dms::ConstWorkSpace rec, std::span<const double> pos, double t, std::span<double, 3> vel, int32_t lun,
            int32_t& ierr);
// Curr01a: field factor at coordinates (c1, c2) by inverse-distance weighting of the four nearest
// of m field points of s words each (coordinate 1, coordinate 2, factor, ...), given from the
// first point on. Empty slots (fewer than four points) are reported on the screen.
void Curr01a(double c1, double c2, double& factor, dms::ConstWorkSpace points, int32_t s, int32_t m);
// CURROF: word number of the count word of part `part` of a current record (1 profile, 2 time
// table, 3 field block, 4 direction table); 0 for another part, another record type, or a count
// word that lies beyond the record.
int64_t CURROF(dms::ConstWorkSpace rec, int32_t part);

}  // namespace seaenv
