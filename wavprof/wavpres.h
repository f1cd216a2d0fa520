// Water pressure at a point under one wave record: hydrostatic below still water plus a dynamic
// part by wave type, 0 at and above the instantaneous surface.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// WavPres: total pressure (Pa, never below 0) at time t (s) and point (x, y, z) (m) under the
// record; memrec word 6 is the density (kg/m3), curvec the current at the point (1-3) and the
// reference current (4-6) (m/s). On failure returns 0 with its line and ierr lowered by one.
double WavPres(double t, dms::WorkSpace rec, std::span<const double> point, std::span<const double> memrec,
               std::span<const double> curvec, int32_t lun, int32_t& ierr);
// WavPres01b: dynamic pressure (Pa) of linear theory for the record's words 2 to 7 (types 1, 2, 4).
double WavPres01b(double t, dms::WorkSpace rec, std::span<const double> point, double rho,
                  std::span<const double> curvec, int32_t lun, int32_t& ierr);
// WavPres07: dynamic pressure (Pa) of a stored sea surface (type 7), deep-water decay.
double WavPres07(double t, dms::WorkSpace rec, std::span<const double> point, double rho,
                 std::span<const double> curvec, int32_t lun, int32_t& ierr);
// WavPres08: dynamic pressure (Pa) of an irregular sea (type 8): the ramped sum of its components.
double WavPres08(double t, dms::WorkSpace rec, std::span<const double> point, double rho,
                 std::span<const double> curvec, int32_t lun, int32_t& ierr);
// WavPres08a: pressure part (Pa) of one component (amplitude a (m), omega (rad/s), direction
// theta and phase phi (rad)) at the shifted point Q, eta the record's elevation (m).
double WavPres08a(double t, std::span<const double> Q, double swl, double d, double a, double omega, double theta,
                  double phi, double eta, double rho, int32_t lun, int32_t& ierr);

}  // namespace wavprof
