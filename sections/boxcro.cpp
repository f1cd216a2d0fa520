// BOXCRO: properties of a box (rectangular hollow) section, optionally tapered.
#include <cmath>

#include "sections/dimwords.h"
#include "sections/pipeibox.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

namespace {
constexpr const char* kBoxcroMsg =
    "(/,/,' * ERROR   IN ROUTINE BOXCRO  - INCORRECT GEOMETRY ','DATA',/,'    CDT = ',15F10.3)";
}

void BOXCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr) {
  using detail::cube;
  using detail::put;
  using detail::sq;
  using detail::word;
  double h = word(row, dim::box::kH);
  const double ty = word(row, dim::box::kTy);
  const double tt = word(row, dim::box::kTt);
  const double tb = word(row, dim::box::kTb);
  double b = word(row, dim::box::kB);
  double sfy = word(row, dim::box::kSfy);
  double sfz = word(row, dim::box::kSfz);
  const double h2 = word(row, dim::box::kH2);
  const double b2 = word(row, dim::box::kB2);

  // Sets the error word and echoes the row; each caller returns at once, so no later property is
  // written.
  auto reject = [&] {
    ierr = -1;
    detail::writeRowEcho(lun, kBoxcroMsg, row);
  };

  // A second-end dimension above 1e-10 marks a taper, and the mean of both ends is used from here
  // on: 400 and 600 give 500.
  if (h2 > 1e-10) h = (h + h2) / 2;
  if (b2 > 1e-10) b = (b + b2) / 2;
  // A shear factor that is missing (read as 0) or below 0.01 counts as 1.
  if (sfy < double{0.01f}) sfy = 1.0;
  if (sfz < double{0.01f}) sfz = 1.0;

  // Negated so that a NaN dimension is rejected too.
  if (!(h > 0 && ty > 0 && tt > 0 && tb > 0 && b > 0)) return reject();

  // With h = 300, tt = 20 and tb = 10: tf = 15, hm = 285, hi = 270.
  const double tf = (tt + tb) / 2;  // mean flange thickness
  const double hm = h - tf;         // between flange mid-planes
  const double bm = b - ty;         // between web mid-planes
  const double hi = hm - tf;        // inner height
  const double bi = bm - ty;        // inner width
  // The walls must leave a cavity; this also keeps hm and bm positive for the torsion divisor.
  if (!(hi > 0 && bi > 0)) return reject();

  // Bredt's torsion constant of the mid-line rectangle; the rest as the outer minus the inner
  // rectangle.
  const double iy = (cube(h) * b - cube(hi) * bi) / 12;
  const double iz = (cube(b) * h - cube(bi) * hi) / 12;
  put(prop, secprop::kIt, 2 * sq(bm) * sq(hm) / (bm / tf + hm / ty));
  put(prop, secprop::kA, h * b - hi * bi);
  put(prop, secprop::kIy, iy);
  put(prop, secprop::kWpy, (sq(h) * b - sq(hi) * bi) / 4);
  put(prop, secprop::kIz, iz);
  put(prop, secprop::kWpz, (sq(b) * h - sq(bi) * hi) / 4);

  // First moment of the half section about mid-height: one flange at hm/2 plus two half webs, 2 ty
  // (hi/2)(hi/4).
  const double sy = b * tf * hm / 2 + sq(hi / 2) * ty;
  const double sz = h * ty * bm / 2 + sq(bi / 2) * tf;
  const double tiny = 1e-20f;
  if (std::fabs(sz) < tiny || std::fabs(sy) < tiny) return reject();

  put(prop, secprop::kASy, 2 * tf * iz / sz * sfy);
  put(prop, secprop::kASz, 2 * ty * iy / sy * sfz);
  put(prop, secprop::kWx, h * bm * ty + hm * bi * tf);
  put(prop, 10, bm);
  put(prop, 11, hm);
  put(prop, 12, ty);
  put(prop, 13, tf);
  put(prop, 14, 2 * (h + b));
}

}  // namespace sections
