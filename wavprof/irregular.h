// Member kernel of the irregular sea, wave type 8: deep-water harmonic components whose depth
// decay is measured from the instantaneous surface. Arguments as described in wavprof/kernel.h.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOAD08: kinematics of the components of one type-8 record plus the current into MEMREC words
// 9 to 18 and the Morison force; ierr lowered by one on failure.
void LOAD08(double t, dms::WorkSpace rec, std::span<const double> point, std::span<const double> mvel,
            std::span<const double> macc, std::span<double> memrec, std::span<const double> T,
            std::span<const double> curvec, std::span<double> force, int32_t lun, int32_t& ierr);
// Loa08b: velocity (m/s) and acceleration (m/s2), global axes, of one component (amplitude a
// (m), omega (rad/s), direction theta and phase phi (rad)) at Q under the surface swl + eta (m).
void Loa08b(double t, std::span<const double> Q, double swl, double d, double a, double omega, double theta,
            double phi, std::span<double, 3> vel, std::span<double, 3> acc, double eta, int32_t lun, int32_t& ierr);

}  // namespace wavprof
