#include "dispmesh/imperf.h"

#include <algorithm>
#include <cmath>

#include "dms/kernels.h"
#include "dms/rounding.h"

namespace dispmesh {

bool IMPFLG(double x) {
  const double t = x - dms::nint(x);
  return dms::nint(10 * t) == 1;
}

void IMPSHP(int32_t s, double a, double A, double L, double f, std::span<double> offset) {
  const double pi1 = 3.14159f;
  const double pi2 = 6.28318f;
  const double c = (a - 180) * pi1 / 180;
  double e = 0.0;  // offset across the axis
  double u = 0.0;  // shift along the axis
  switch (s) {
    case 0:
      e = L * A * std::sin(pi1 * f);
      break;
    case 1:
      e = L * A * (std::sin(pi1 * f) - std::sin(pi2 * f));
      break;
    case 2:
      e = L * A * (std::sin(pi1 * f) + std::sin(pi2 * f));
      break;
    case 10:
    case 11: {
      // Circular arc of radius R through both ends; a radius below L/2 cannot reach them.
      // A zero-length element has no arc (and asin(L / 2R) no value).
      if (!(L > 0)) break;
      double R = A;
      if (A < L / 2) R = static_cast<double>(0.501f) * L;
      const double chord = std::sqrt(R * R - (L / 2) * (L / 2));
      if (s == 10) {
        const double l = (f - 0.5) * L;
        e = std::sqrt(R * R - l * l) - chord;
      } else {
        const double g = std::asin(L / (2 * R));
        const double w = R * std::sin(2 * g * (f - 0.5));
        e = std::sqrt(R * R - w * w) - chord;
        u = w - (f - 0.5) * L;
      }
      break;
    }
    default:
      break;
  }
  offset[0] = u;
  offset[1] = -e * std::sin(c);
  offset[2] = e * std::cos(c);
}

void IMPCOO(int32_t s, double a, double A, double L, double f, std::span<double> point,
            std::span<const double> placement, int32_t unit, int32_t& ierr) {
  double offset[3];
  double work[3];
  IMPSHP(s, a, A, L, f, offset);
  int32_t err = 0;  // VECTRA clears its word: the caller's word only takes a failure
  dms::VECTRA(placement.first(9), offset, work, 3, 3, 1, 2, unit, err);
  if (err < 0) {
    ierr = err;
    return;
  }
  for (int d = 0; d < 3; ++d) point[d] = point[d] + offset[d];
}

double DENRAD(double t, double f, double r, double d, double a, double L) {
  if (d < 1e-5) return r;
  double b = std::abs(t - 1.57079625 - a / 57.2958);
  const double fold = 1.001f;
  if (fold * b > 6.283185) b = b - 6.283185;
  const double c = 2 * d * r;
  const double h = std::max(static_cast<double>(0.1f) * r, r - c);
  if (b >= std::acos(h / r) / 2) return r;
  const double q = std::min(L / 2, 2 * c);
  const double g = q - std::abs(0.5 - f) * L;
  if (g <= 0) return r;
  return r - (r - h / std::cos(b)) * std::min(1.0, g / q);
}

}  // namespace dispmesh
