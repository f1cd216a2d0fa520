// Stored kinematics of a type-7 sea: the array WAVKIN of the irregular-wave database, one block
// of steps per recall, interpolated linearly in time.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOAD07A: velocity (m/s) and acceleration (m/s2) of stored point `index` at time t (s) from the
// block of WAVKIN that holds the two steps around t, recalling the block when another one is in
// memory (parameters nWKstepL, NipTot, LWAVE2, iWavSto, nWavSto, dT of MSTRU, blocks in
// MSTSTP). ierr lowered by one on failure.
void LOAD07A(dms::WorkSpace ws, int32_t index, double t, std::span<double, 3> vel, std::span<double, 3> acc,
             int32_t lun, int32_t& ierr);
// Load07b: the 6 values of point `index` at step ls of the block and at step ls + 1 into x(1..12),
// from WAVKIN read as 4-byte reals (6 values a point, nipTot points a step); ierr = -1 with its
// line when the two steps do not lie in the block of nWKstepL steps or the point not in a step.
void Load07b(dms::ConstWorkSpace wavkin, int32_t nipTot, int32_t nWKstepL, int32_t index, int32_t ls,
             std::span<double, 12> x, int32_t lun, int32_t& ierr);

}  // namespace wavprof
