// Irregular sea (type 8): the sum of harmonic components, each with its own amplitude,
// frequency, phase and direction.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// Components of an amplitude below this (m) are skipped.
inline constexpr double kSkippedAmplitude = 1e-10;

// SeaL08: elevation (m) of an irregular sea (type 8) at time t (s) and position pos = (x, y, z, g):
// the ramped sum of its components; on failure the two error lines go to unit lun, ierr is
// lowered by one and the last elevation is returned.
double SeaL08(double t, dms::ConstWorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// SeaL08a: elevation (m) of one component a sin(omega t - k x'' - phi), x'' = x cos beta + y sin beta,
// amplitude a (m), circular frequency omega (rad/s), direction beta (rad), phase phi (rad), k
// from WAVNUM at depth d (m), or omega^2 / 9.81 in wavprof.
double SeaL08a(double t, std::span<const double> pos, double a, double omega, double beta, double phi, double d);

}  // namespace seaenv
