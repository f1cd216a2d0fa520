// Member kernel of the tabulated wave, wave type 4: stream-function coefficients per harmonic and
// tables of the phase functions over half a period, the series summed in feet.
// Arguments of the kernels as described in wavprof/kernel.h.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOA04A: velocity (m/s) and acceleration (m/s2) in member axes of one tabulated record at
// Q = (x, y, z, g), ramped. eta and g are not used.
void LOA04A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
// LOA04C: the series in feet at height zf (ft) for phase sample i: b from the block's p2 (L, then
// the coefficients), the cosine and sine tables (rows of 61 samples, row 0 unread), n harmonics
// plus one, period T (s), uniform velocity u0 (ft/s) and its change per foot u1; vel2 and acc2
// receive the horizontal and vertical velocity (ft/s) and acceleration (ft/s2).
void LOA04C(dms::ConstWorkSpace b, dms::ConstWorkSpace cosTab, dms::ConstWorkSpace sinTab, int32_t nPlus1, int32_t i,
            double T, double u1, double u0, double zf, std::span<double, 2> vel2, std::span<double, 2> acc2);
// Loa04Tab: horizontal and vertical velocity (m/s) and acceleration (m/s2) of the block at time
// t (s), period T (s), phase (rad), position xi along the wave (m) and height zr above the sea
// bottom (m). False when the block's parts do not lie in it.
bool Loa04Tab(double t, double T, double phase, dms::ConstWorkSpace block, double xi, double zr,
              std::span<double, 2> vel2, std::span<double, 2> acc2);
// LOAD04: the member kernel of the load case's tabulated records (no near-surface correction).
void LOAD04(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr);

}  // namespace wavprof
