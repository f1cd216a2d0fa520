// TUBCRO: properties of a pipe, optionally tapered (mean diameter).
#include <algorithm>
#include <cmath>

#include "sections/dimwords.h"
#include "sections/pipeibox.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

namespace {
constexpr const char* kTubcroMsg =
    "(/,/,' * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY ','DATA',/,'    CDT = ',15F10.3)";
}

void TUBCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr) {
  using detail::cube;
  using detail::pow4;
  using detail::put;
  using detail::sq;
  using detail::word;
  double di = word(row, dim::pipe::kDi);
  double d = word(row, dim::pipe::kD);
  double t = word(row, dim::pipe::kT);
  double sfy = word(row, dim::pipe::kSfy);
  double sfz = word(row, dim::pipe::kSfz);
  double d2 = word(row, dim::pipe::kD2);

  // Shear factors below 0.01, absent ones included, become 1. sfy is later a divisor, so it must
  // not stay zero.
  if (sfy < double{0.01f}) sfy = 1.0;
  if (sfz < double{0.01f}) sfz = 1.0;

  double taper = 0.0;
  if (d2 > 1e-10) {
    taper = 1.0;
    // The mean diameter replaces D, and any given inner diameter is overwritten: 600 and 400 with
    // t = 20 give D = 500 and Di = 460.
    d = (d + d2) / 2;
    di = d - 2 * t;
  }

  // One missing dimension follows from the other two.
  const double tiny = 1e-20f;
  // With D alone given, Di stays 0 and t becomes D/2, a solid bar, which passes the checks below.
  if (std::fabs(di) < tiny && t > 0) di = d - 2 * t;
  if (std::fabs(d) < tiny && t > 0) d = di + 2 * t;
  if (std::fabs(t) < tiny) t = (d - di) / 2;

  // The wall must match the diameters within 1 %; a zero wall (0/0) fails the test too.
  const double ratio = t / ((d - di) / 2);
  // D = 500 and Di = 460 call for t = 20; 19.9 passes (0.995), 19.5 is refused (0.975).
  const bool ratioOk = ratio >= double{0.99f} && ratio <= double{1.01f};
  if (di > d || di < 0 || d <= 0 || !ratioOk) {
    // prop is left untouched on refusal. Success does not reset ierr, so the caller must set it
    // beforehand.
    ierr = -1;
    detail::writeRowEcho(lun, kTubcroMsg, row);
    return;
  }

  // Mean diameter over wall, 24 for D = 500 and t = 20; the checks above ensure t is positive.
  const double x = (d - t) / t;
  const double a = double{0.7853982f} * (sq(d) - sq(di));
  const double it = double{0.09817477f} * (pow4(d) - pow4(di));
  const double iy = it / 2;
  const double d3 = cube(d) - cube(di);
  const double wp = double{0.16666667f} * d3;
  const double asy = 2 * t * iy / (d3 / 12) * sfy;
  const double asz = asy * sfz / sfy;
  const double fx = (double{5.093e-5f} - double{3.465e-7f} * x) * sq(x) + double{0.00254f} * x - double{0.03847f};
  // Uses fx before it is clamped. At x = 10 fx is about -0.008 and is stored as 0; at x = 24 it is
  // about 0.047.
  const double fy = ((double{34.12f} * fx - double{29.24f}) * fx + double{8.024f}) * fx - double{0.8525f};

  put(prop, secprop::kA, a);
  put(prop, secprop::kIt, it);
  put(prop, secprop::kIy, iy);
  put(prop, secprop::kIz, iy);
  put(prop, secprop::kWpy, wp);
  put(prop, secprop::kWpz, wp);
  put(prop, secprop::kASy, asy);
  put(prop, secprop::kASz, asz);
  put(prop, secprop::kWx, a * (d - t) / 2);
  put(prop, 10, d - t);
  put(prop, 11, t);
  put(prop, 12, std::max(0.0, fx));
  put(prop, 13, std::max(0.0, fx));
  put(prop, 14, fy);
  put(prop, 15, fy);
  put(prop, 16, 109000 / std::pow(x, double{3.65f}) + 0.18);
  put(prop, 17, 43000 / std::pow(x, double{3.51f}) + 0.15);
  put(prop, 18, double{3.1415927f} * d);
  put(prop, 19, 0.0);
  put(prop, secprop::kPipeTaper, taper);
}

}  // namespace sections
