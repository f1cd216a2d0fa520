// Member kernel of Stokes fifth-order waves, wave type 2, and the kinematics of one record.
// Arguments as described in wavprof/kernel.h.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOA02A: velocity (m/s) and acceleration (m/s2) in member axes of one Stokes record at
// Q = (x, y, z, g), evaluated in 4-byte reals; above the surface 0, unless a ramp below 0.99
// lets a point (1 - r) H lower lie in the water. eta and g are not used.
void LOA02A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
// LOAD02: the member kernel of the load case's Stokes records (no near-surface correction).
void LOAD02(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr);

}  // namespace wavprof
