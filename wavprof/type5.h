// Member kernel of a load case that holds a type-5 wave record: the kinematics of its first other
// wave record (the component route), or the oscillating current load on the member (the force
// route). Arguments as described in wavprof/kernel.h; r and e select the member-state row and
// its end in the type-5 record (0: none).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// Lad05L: option 1 the kinematics of one component record into kin (u, v, w, ax, ay, az; global
// axes, the flow v (3 reals) added), any other option its member load into force(1..3).
void Lad05L(double t, dms::WorkSpace rec, int32_t type, int32_t option, std::span<const double> point,
            std::span<const double> mvel, std::span<const double> macc, std::span<double> memrec,
            std::span<const double> T, std::span<const double> v, std::span<double> force, std::span<double, 6> kin,
            int32_t lun, int32_t& ierr);
// LOAD05: the type-5 record R is the load case's first type-5 record. mvel may be changed by the force
// route (the filtered member velocity taken off). ierr lowered by one on failure.
void LOAD05(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t r, int32_t e, int32_t lun, int32_t& ierr);

}  // namespace wavprof
