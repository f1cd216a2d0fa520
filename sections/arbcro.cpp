// ARBCRO: properties of an arbitrary thin-walled section from strip sums about the record's
// origin.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sections/arbsec.h"
#include "sections/othersec.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

// Cuts each segment into ten strips through ARBSTR and sums each strip's area, second moments and
// absolute first moments, then derives the stored properties from those sums. A record without
// usable segments gives zero for every property.
void ARBCRO(std::span<const double> row, std::span<double> prop, int32_t /*lun*/, int32_t& /*ierr*/) {
  using detail::put;
  std::vector<double> strips;
  int32_t count = 0;
  ARBSTR(row, strips, 10, count);
  double a = 0, syy = 0, szz = 0, fy = 0, fz = 0;
  for (int32_t s = 0; s < count; ++s) {
    const double y = strips[static_cast<size_t>(3 * s)];
    const double z = strips[static_cast<size_t>(3 * s + 1)];
    const double da = strips[static_cast<size_t>(3 * s + 2)];
    a += da;
    syy += detail::sq(z) * da;
    szz += detail::sq(y) * da;
    // Absolute distances keep strips on opposite sides of an axis from cancelling: areas of 2 at y
    // = 3 and y = -3 add 12, not 0.
    fy += std::fabs(y) * da;
    fz += std::fabs(z) * da;
  }
  put(prop, secprop::kA, a);
  put(prop, secprop::kIt, std::min(syy, szz) / 10);
  put(prop, secprop::kIy, syy);
  put(prop, secprop::kIz, szz);
  put(prop, secprop::kWpy, fy);
  put(prop, secprop::kWpz, fz);
  put(prop, secprop::kASy, a / 2);
  put(prop, secprop::kASz, a / 2);
  put(prop, secprop::kWx, std::min(fy, fz) / 10);
}

}  // namespace sections
