// Sea-surface elevation of one wave record: the dispatch by type, the linear-wave evaluators,
// the wave-front ramp and the wave number of the irregular sea.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// Constants of the linear-wave formulas, shared by the evaluators and wavprof's kinematics.
inline constexpr double kLinearTwoPi = 6.2831854;  // 2 pi
inline constexpr double kShallowWater = 0.05f;     // d / L0 below this: shallow water
inline constexpr double kDeepWater = 0.5;          // d / L0 above this: deep water

// SEAL01: elevation (m) of a linear wave (type 1) at time t (s) and position pos = (x, y, z, g);
// on failure the two error lines go to unit lun, ierr is lowered by one and the elevation of the
// last successful call is returned.
double SEAL01(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// SEAL05: elevation (m) of a composite wave record (type 5) by the linear formula of its words.
double SEAL05(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// SEALEV: elevation (m) above still water of one wave record by its type; other types give 0.
// The record is writable: the gridded field marks a point outside its grid in it, and the stored
// surface keeps its recalled block in the work-space image that the record carries.
double SEALEV(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// WAVNUM: approximate wave number k (1/m) for circular frequency omega (rad/s) and depth d (m).
double WAVNUM(double omega, double d);
// WAVRMP: wave-front ramp factor at time t (s) for period T (s) and position xp (m) along the
// wave direction; ramp is the record from its word 8 (count n, then n pairs). TAB_NONE when the
// ramp table runs beyond the record.
double WAVRMP(double t, double T, double xp, dms::ConstWorkSpace ramp);

}  // namespace seaenv
