// BARCRO (solid bar) and GIVCRO (block of given values).
#include "dms/rounding.h"
#include "sections/dimwords.h"
#include "sections/othersec.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

void BARCRO(std::span<const double> row, std::span<double> prop, int32_t /*lun*/, int32_t& /*ierr*/) {
  using detail::cube;
  using detail::pow4;
  using detail::put;
  using detail::sq;
  using detail::word;
  const int32_t shape = dms::nint(word(row, dim::bar::kShape));
  if (shape == dim::bar::kRound) {
    // Round bar: polar moment pi D^4/32 as torsion constant, pi D^4/64 about either axis, and
    // the shear area of a solid circle 12 I / D^2 = 0.75 A (0 for a bar of no diameter).
    const double d = word(row, dim::bar::kSide1);
    const double iy = 0.0490873852109375 * pow4(d);
    put(prop, secprop::kA, 0.785398163375 * sq(d));
    put(prop, secprop::kIt, 0.098174770421875 * pow4(d));
    put(prop, secprop::kIy, iy);
    put(prop, secprop::kIz, iy);
    put(prop, secprop::kWpy, cube(d) / 6);
    put(prop, secprop::kWpz, cube(d) / 6);
    const double as = d != 0 ? 12 * iy / sq(d) : 0.0;
    put(prop, secprop::kASy, as);
    put(prop, secprop::kASz, as);
    put(prop, 14, 3.1415926535 * d);
  } else if (shape == dim::bar::kRectangle) {
    const double b = word(row, dim::bar::kSide1);
    const double h = word(row, dim::bar::kSide2);
    put(prop, secprop::kA, b * h);
    put(prop, secprop::kIt, sq(b) * sq(h) / 32);
    put(prop, secprop::kIy, cube(b) * h / 12);
    put(prop, secprop::kIz, cube(h) * b / 12);
    put(prop, secprop::kWpy, sq(b) * h / 6);
    put(prop, secprop::kWpz, b * sq(h) / 6);
    put(prop, secprop::kASy, b * h / 2);
    put(prop, secprop::kASz, b * h / 2);
    put(prop, 14, 2 * (b + h));
  }
}

void GIVCRO(std::span<const double> row, std::span<double> prop, int32_t /*lun*/, int32_t& /*ierr*/) {
  using detail::put;
  using detail::word;
  detail::clear(prop, SECPROP_LEN);
  const int64_t k = dms::nint(word(row, dim::given::kPos));
  // Property word p takes row word k + offset; row word k+4 is not used.
  static constexpr int kOffset[9] = {0, 1, 2, 3, 6, 7, 8, 9, 5};  // property words 1..9
  for (int p = 1; p <= 9; ++p) put(prop, p, word(row, k + kOffset[p - 1]));
}

}  // namespace sections
