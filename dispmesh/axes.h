// Axes from three points, and the normal of two point pairs.
#pragma once

#include <cstdint>
#include <span>

namespace dispmesh {

// NODTRA: orthonormal axes T (3 x 3 by columns, rows local x, y, z in global components) from
// P1, P2, P3: local x from P1 to P2, P3 in the local x-z plane on the side of positive z.
//   p1, p2, p3  three points, 3 reals each (global coordinates)
//   t           out: 9 reals; left incomplete on failure
//   debug       debug level: 1 entry and exit lines, 2 the points, 3 the result, 5 the working values
//   unit        message unit
//   ierr        out: 0, or -1 when P2 equals P1 or P3 lies on the line through P1 and P2
void NODTRA(std::span<const double> p1, std::span<const double> p2, std::span<const double> p3, std::span<double> t,
            int32_t debug, int32_t unit, int32_t& ierr);

// NORM3P: n = (B - A) cross (D - C); each argument 3 reals.
void NORM3P(std::span<const double> a, std::span<const double> b, std::span<const double> c, std::span<const double> d,
            std::span<double> n);

}  // namespace dispmesh
