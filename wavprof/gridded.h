// Member kernel of the gridded wave field, wave type 9: velocities and accelerations stored on a
// grid for a series of time steps, taken at the grid node nearest to the point and interpolated
// in time; outside the grid the last type-1, -2 or -4 record of the load case stands in.
// Arguments as described in wavprof/kernel.h.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOAD09: the grid of the load case's first type-9 record, the other records from the list.
void LOAD09(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr);
// TimInt09: result = w X(m2) + (1 - w) X(m1), X(m) the 3 components of node (i, j, l) at time step
// m in data (3 reals a node, first index fastest, then j, l, m) of an n1 x n2 x n3 grid. False
// (result unchanged) when the words lie outside data.
bool TimInt09(int32_t m1, int32_t m2, double w, dms::ConstWorkSpace data, int32_t n1, int32_t n2, int32_t n3,
              int32_t i, int32_t j, int32_t l, std::span<double, 3> result);

}  // namespace wavprof
