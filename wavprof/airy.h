// Member kernel of linear (Airy) waves, wave type 1, and the kinematics of one linear record.
// Arguments as described in wavprof/kernel.h.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOA01A: velocity (m/s) and acceleration (m/s2) in member axes of one linear record at the
// shifted point Q = (x, y, z, g), depth decay from the surface reduced by the record's own
// elevation; eta is the elevation sum of the load case (m). ierr lowered by one on failure.
void LOA01A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
// LOA01B: as LOA01A with the depth decay from the total surface and the depth d + eta.
void LOA01B(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
// LOAD01: kinematics of the load case's linear records plus the current into MEMREC words 9 to
// 18 and the Morison force per unit length into force(1..3); ierr lowered by one on failure.
void LOAD01(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr);

}  // namespace wavprof
