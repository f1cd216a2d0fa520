// BARCRO (solid bar) and GIVCRO (block of given values).
#include "dms/rounding.h"
#include "sections/othersec.h"
#include "sections/rowword.h"

namespace sections {

void BARCRO(std::span<const double> row, std::span<double> prop, int32_t /*lun*/, int32_t& /*ierr*/) {
  using detail::cube;
  using detail::pow4;
  using detail::put;
  using detail::sq;
  using detail::word;
  const int32_t shape = dms::nint(word(row, 1));
  if (shape == 1) {
    // Round bar: polar moment pi D^4/32 as torsion constant, pi D^4/64 about either axis, and
    // the shear area of a solid circle 12 I / D^2 = 0.75 A (0 for a bar of no diameter).
    const double d = word(row, 2);
    const double iy = 0.0490873852109375 * pow4(d);
    put(prop, 1, 0.785398163375 * sq(d));
    put(prop, 2, 0.098174770421875 * pow4(d));
    put(prop, 3, iy);
    put(prop, 4, iy);
    put(prop, 5, cube(d) / 6);
    put(prop, 6, cube(d) / 6);
    const double as = d != 0 ? 12 * iy / sq(d) : 0.0;
    put(prop, 7, as);
    put(prop, 8, as);
    put(prop, 14, 3.1415926535 * d);
  } else if (shape == 2) {
    const double b = word(row, 2);
    const double h = word(row, 3);
    put(prop, 1, b * h);
    put(prop, 2, sq(b) * sq(h) / 32);
    put(prop, 3, cube(b) * h / 12);
    put(prop, 4, cube(h) * b / 12);
    put(prop, 5, sq(b) * h / 6);
    put(prop, 6, b * sq(h) / 6);
    put(prop, 7, b * h / 2);
    put(prop, 8, b * h / 2);
    put(prop, 14, 2 * (b + h));
  }
}

void GIVCRO(std::span<const double> row, std::span<double> prop, int32_t /*lun*/, int32_t& /*ierr*/) {
  using detail::put;
  using detail::word;
  detail::clear(prop, 20);
  const int64_t k = dms::nint(word(row, 1));
  // Property word p takes row word k + offset; row word k+4 is not used.
  static constexpr int kOffset[9] = {0, 1, 2, 3, 6, 7, 8, 9, 5};  // property words 1..9
  for (int p = 1; p <= 9; ++p) put(prop, p, word(row, k + kOffset[p - 1]));
}

}  // namespace sections
