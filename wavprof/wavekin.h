// Profile kinematics driver: the 9 result values of every profile point at one time, from a
// fictitious thin vertical member placed at the point and the member kernel of the load case's
// wave type.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// Pressure flag that asks for pressures instead of kinematics.
inline constexpr int32_t PRESSURE_FLAG = 151;

// WaveKin_Plot01: for time t (s) and the n points (x, y, z) (m) of points, overwrites the 9n
// values: u, v, w (m/s), ax, ay, az (m/s2) in kinematics mode, or (pflag 151) the total,
// dynamic and hydrostatic pressure in units of 100000 Pa. walopr holds the records, list the
// 1-based positions of the load case's records (count of them read). surlev and zbotm are the
// still-water and sea-bottom levels (m), wavkrf the factor on wave velocities, currbloc the
// factor on currents, zcurdopp the level of the reference current (m); idoppoff 0 lets the
// reference current shift the wave frame. ierr lowered by one on failure.
void WaveKin_Plot01(double t, std::span<const double> points, int32_t n, dms::WorkSpace walopr,
                    std::span<const int32_t> list, int32_t count, double surlev, double zbotm, double wavkrf,
                    std::span<double> values, double currbloc, double zcurdopp, int32_t pflag, int32_t idoppoff,
                    int32_t lun, int32_t& ierr);

}  // namespace wavprof
