// Regular waves with precomputed theory data: the Stokes fifth-order wave (type 2), evaluated
// in feet from its table of 24 coefficients, and the tabulated wave profile (type 4).
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// Metres per foot of the theory words of types 2 and 4 (0.3048 in single precision).
inline constexpr double kFoot = 0.3048f;

// Number of Stokes coefficients: K1..K5, W1..W5, A1..A5, B1..B5, k, t0, L, D (theory words 2 to 25).
inline constexpr int kStokesCoefficients = 24;

// SEAL02: elevation (m) of a Stokes fifth-order wave (type 2) at time t (s) and position
// pos = (x, y, z, g); on failure the two error lines go to unit lun, ierr is lowered by one and
// the last elevation is returned. The record is never changed.
double SEAL02(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// SEAL04: elevation (m) of a tabulated wave profile (type 4), same contract as SEAL02.
double SEAL04(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// SEAL04a: the profile's elevation (m) at time t (s) for period T (s), phase phi (rad) and
// position xp (m) along the wave direction; theory is the record from its theory word T(1).
// The profile must fit the theory words (detail::profileFits): a broken contract otherwise.
double SEAL04a(double t, double T, double phi, dms::ConstWorkSpace theory, double xp);
// STOKE5: Stokes fifth-order elevation and kinematics at xp (m, along the wave direction) and
// height z (m), time t (s): velocities u, w (m/s), accelerations dudt, dwdt (m/s2), submergence
// subm (m), elevation eta (m), flag 1 in the water, -1 above the surface. option 1 measures the
// depth decay from L - 1.18 D; c holds K1..K5 (1/ft), W1..W5 (rad/s), A1..A5 (ft), B1..B5 (ft/s),
// k (1/ft), t0 (s), L (m), D (m). mode 1 elevation, 2 velocities, 3 accelerations, 5 both; every
// kinematic value the mode does not compute is 0. xp and z are written back through the foot
// conversion.
void STOKE5(double& xp, double& z, double t, double& u, double& w, double& dudt, double& dwdt, double& subm,
            double& eta, int32_t& flag, int32_t option, std::span<const double, kStokesCoefficients> c, int32_t mode);
// TABPHS: sin of the phase psi = 2 pi / T t - phi - k xp; index (1..N) of the profile entry of
// the phase folded into [0, pi], sign 1 when sin psi >= 0, else -1.
double TABPHS(double t, double T, double phi, double k, double xp, int32_t N, int32_t& index, int32_t& sign);

namespace detail {
// True when the theory words hold the profile words T(p1 + 1), T(p1 + 5) and N >= 1 elevations
// from T(p2).
bool profileFits(dms::ConstWorkSpace theory);
}  // namespace detail

}  // namespace seaenv
