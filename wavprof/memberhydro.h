// Member hydrodynamic routines shared by the member kernels: submergence of a member section near
// the surface, the Morison force per unit length normal to the member, the direction-dependent
// coefficients and the near-surface correction of the vertical force.
//
// MEMREC is the member record (50 reals, then a direction-coefficient record from word 51); T
// is the 3 x 3 matrix of the member axes stored by columns: VECTRA mode 1 takes a global vector
// into member axes, mode 2 back; T(1,3), its 7th word, is the vertical component of local axis 1.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOA_1003: Morison force per unit length (global axes) into force(1..3) from the kinematics
// kin = (u, v, w, ax, ay, az) in member axes, the member velocity and acceleration (global),
// diameter D (m), coefficients Cd, Cm, density rho (kg/m3). A failure sets ierr to -1 and
// stores "*** ERROR IN LOA_1003 ***" through the message store on unit lun.
void LOA_1003(double t, std::span<const double> kin, std::span<const double> mvel, std::span<const double> macc,
              double D, double Cd, double Cm, double rho, std::span<const double> T, std::span<double> force,
              int32_t lun, int32_t& ierr);
// LOA_1008: four direction coefficients and slopes of the coefficient record at the direction
// of the water velocity relative to the member (both global); the angle is folded to 0..180.
void LOA_1008(std::span<const double> water, std::span<const double> mvel, std::span<const double> T,
              dms::ConstWorkSpace coef, std::span<double, 4> values, std::span<double, 4> slopes, int32_t lun,
              int32_t& ierr);
// LOA_2011: angle (degrees, -180..180) of vector v in the member's cross-section plane,
// atan2(v3', -v2') of its member-axes components; vm receives those components.
void LOA_2011(std::span<const double> v, std::span<const double> T, std::span<double, 3> vm, double& angle,
              int32_t lun, int32_t& ierr);
// SubmHalf: h = 0.5 D f - zeta (m), zeta the point's height above the instantaneous surface and
// f the inclination factor of T; h <= 0 counts as dry.
double SubmHalf(double zeta, double D, std::span<const double> T);
// SubmRel: relative submergence 0..1 of the member section at zeta (m) below the surface; a
// negative result (a negative diameter) writes its line and stops the program.
double SubmRel(double zeta, double D, std::span<const double> T);
// SurfCorr: for h below 2 D, lowers force(3) by the near-surface lift of the horizontal current
// relative to the member (curvec(1..2) less mvel(1..2)) with drag coefficient Cd.
void SurfCorr(double h, std::span<const double> curvec, std::span<const double> mvel, double D, double rho,
              std::span<const double> T, std::span<double> force, double Cd, int32_t lun, int32_t& ierr);

}  // namespace wavprof
