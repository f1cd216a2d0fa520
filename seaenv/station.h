// Station time series (type 6): elevations recorded at stations, interpolated in time at the
// station nearest to the point.
//
// The series lives in a small work-space image that the wave record carries from its theory
// word T(1) on: MSTRU (with NSNP stations and NSTEP times), TIMS (the times, ascending), ELV
// (NSNP values a time), TCOORD (x, y, z a station), found by name through the data management.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// Load06c: elevation elev (m) at time t (s) and pos = (x, y, z) from the series in the
// work-space image; on failure "*** ERROR IN Load06c ***" goes to unit lun and ierr is lowered
// by one (elev unchanged).
void Load06c(dms::WorkSpace image, double t, std::span<const double> pos, double& elev, int32_t lun, int32_t& ierr);
// Load06d: elevation (m) of the station nearest pos, interpolated between the two times around
// t; 0 at or outside the series' first and last time, and when there are no stations.
void Load06d(double t, std::span<const double> pos, dms::ConstWorkSpace elv, dms::ConstWorkSpace tims, int32_t nstep,
             int32_t nsnp, dms::ConstWorkSpace tcoord, double& elev);
// NRSSTA: the station (1..count) nearest pos in three dimensions, the first of equally near
// ones; 0 without stations.
int32_t NRSSTA(std::span<const double> pos, dms::ConstWorkSpace coords, int32_t count);
// SEAL06: elevation (m) of a station series (type 6) at time t (s) and pos = (x, y, z, g); on
// failure the error lines go to unit lun, ierr is lowered by one and the last elevation is
// returned.
double SEAL06(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// TIMIVL: interval k (times k and k + 1) around t in a table of n times, the k-th at element
// (k - 1) stride + offset, and the weight w of time k + 1; -1 at or before the first time, -n at
// or after the last, 0 for an empty table (w 0 in all three).
void TIMIVL(double t, dms::ConstWorkSpace table, int32_t stride, int32_t n, int32_t offset, int32_t& k, double& w);

namespace detail {
// The named array of 2-word elements in the image as a view over exactly its elements; empty
// (ierr lowered) when it cannot be reached or does not lie inside the image.
dms::WorkSpace realArray(dms::WorkSpace image, const char* name, int32_t lun, int32_t& ierr);
// The loader of a wave type whose data lie in the record's work-space image (Load06c, Load07c).
using ImageLoader = void (*)(dms::WorkSpace image, double t, std::span<const double> pos, double& elev, int32_t lun,
                             int32_t& ierr);
// The evaluator of such a wave type: the type check, the loader on the record's image, the
// routine's failure line again when the loader fails; last keeps the elevation of the last success.
double imageWave(int32_t want, const char* routine, double& last, ImageLoader load, double t, dms::WorkSpace rec,
                 std::span<const double> pos, int32_t lun, int32_t& ierr);
}  // namespace detail

}  // namespace seaenv
