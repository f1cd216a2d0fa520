// 3-vector helpers of the display mesh: vectors of 3 reals given by their first element.
#pragma once

#include <cmath>

namespace dispmesh::vec3 {

// Cross product c = a x b (c must not overlap a or b).
inline void cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// Euclidean length |v|.
inline double length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace dispmesh::vec3
