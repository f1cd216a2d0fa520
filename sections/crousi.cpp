// CROUSI: properties of an unsymmetric I accepted only in its L form; PLTTOR: plate torsion
// constant.
#include <algorithm>
#include <cmath>

#include "dms/recfmt.h"
#include "sections/dimwords.h"
#include "sections/othersec.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

namespace {

constexpr const char* kCrousiErr = "(/,2X,'*** ERROR IN CROUSI ***')";
constexpr const char* kNotL =
    "(/,/,'   Illegal Cross section                ',/,'   Only L_section available             ')";
constexpr const char* kNegRoot =
    "(/,/,'   Attempt to take a root of            ',/,'   a negative number       : ',E12.5)";

// A rectangular plate spanning y0..y1 across and z0..z1 down, of width wy (in y), thickness wz
// (in z) and area a.
struct Plate {
  double y0, y1, z0, z1, wy, wz, a;
  double yc() const { return (y0 + y1) / 2; }
  double zc() const { return (z0 + z1) / 2; }
};

// First moment about the line at c of a plate that spans lo..hi across the line, has centroid
// m, the width w along the line and the area a: a plate cut by the line contributes the moments
// of both parts, any other plate its area times its centroid's distance.
double firstMoment(double lo, double hi, double m, double w, double a, double c) {
  if (lo < c && c < hi) return w * detail::sq(c - lo) / 2 + w * detail::sq(hi - c) / 2;
  return a * std::fabs(m - c);
}

}  // namespace

double PLTTOR(double width, double thick) {
  using detail::cube;
  if (width < 0 || thick < 0) return 0.0;
  if (width >= thick) return width * cube(thick) / 3;
  return thick * cube(width) / 3;
}

void CROUSI(std::span<double> row, std::span<double> prop, int32_t lun, int32_t& ierr) {
  using detail::cube;
  using detail::put;
  using detail::sq;
  using detail::word;
  const double w1 = word(row, dim::unsymi::kW1), w2 = word(row, dim::unsymi::kW2), w3 = word(row, dim::unsymi::kW3),
               w4 = word(row, dim::unsymi::kW4);
  const double b1 = w1 + w2;  // flange-1 width
  const double b2 = w3 + w4;  // flange-2 width
  const double h = word(row, dim::unsymi::kH);
  const double tf1 = word(row, dim::unsymi::kTf1);
  const double tw = word(row, dim::unsymi::kTw);
  const double tf2 = word(row, dim::unsymi::kTf2);
  const double yc = word(row, dim::unsymi::kYc);
  const double zc = word(row, dim::unsymi::kZc);

  if (b2 > double{1.1f} * tw) {
    dms::wrfmt(lun, kCrousiErr);
    dms::wrfmt(lun, kNotL);
    ierr = -1;
    return;
  }

  // y from the left edge of flange 1, z down from its outer face.
  const double hw = h - tf1 - tf2;
  const double a1 = tf1 * b1;
  const double aw = tw * hw;
  const double a2 = tf2 * b2;
  const double a = a1 + aw + a2;
  const Plate plates[3] = {{0.0, b1, 0.0, tf1, b1, tf1, a1},
                           {w1 - tw / 2, w1 + tw / 2, tf1, tf1 + hw, tw, hw, aw},
                           {w1 - w3, w1 + w4, h - tf2, h, b2, tf2, a2}};

  const double it = PLTTOR(b1, tf1) + PLTTOR(hw, tw) + PLTTOR(b2, tf2);

  // Second moments about the reference point.
  double iy = (cube(tf1) * b1 + cube(hw) * tw + cube(tf2) * b2) / 12;
  double iz = (cube(b1) * tf1 + cube(tw) * hw + cube(b2) * tf2) / 12;
  double iyz = 0.0;
  for (const Plate& p : plates) {
    const double zl = p.zc() - zc;
    const double yl = yc - p.yc();
    iy += p.a * sq(zl);
    iz += p.a * sq(yl);
    iyz += p.a * zl * yl;
  }

  const double tiny = 1e-30f;
  double alpha;
  if (std::fabs(iyz) < tiny) {
    alpha = 0.0;
  } else if (std::fabs(iy - iz) < tiny) {
    alpha = std::copysign(0.7854, iyz);
  } else {
    alpha = std::atan2(2 * iyz, iy - iz) / 2;
  }

  const double d = sq(iy + iz) - 4 * (iy * iz - sq(iyz));
  if (d < 0) {
    dms::wrfmt(lun, kCrousiErr);
    dms::wrfmt(lun, kNegRoot, d);
    ierr = -1;
    return;
  }
  const double imax = (iy + iz + std::sqrt(d)) / 2;
  const double imin = (iy + iz - std::sqrt(d)) / 2;

  // Plastic neutral axes: each halves the area.
  const double half = a / 2;
  double zp;
  if (half <= a1) {
    zp = half / b1;
  } else if (half <= a1 + aw) {
    zp = tf1 + (half - a1) / tw;
  } else {
    zp = h - half / b2;
  }
  const double xl = tf1 * (w1 - tw / 2) + tf2 * (w3 - tw / 2);  // area left of the web's left face
  double yp;
  if (xl >= half) {
    yp = (half - std::max(0.0, w3 - w1) * tf2) / (tf1 + tf2);
  } else if (half <= xl + h * tw) {
    yp = (half - xl) / h + w1 - tw / 2;
  } else {
    yp = b1 - (half - std::max(0.0, w4 - w2) * tf2) / (tf1 + tf2);
  }

  double zh = 0.0, zv = 0.0;
  for (const Plate& p : plates) {
    zh += firstMoment(p.z0, p.z1, p.zc(), p.wy, p.a, zp);
    zv += firstMoment(p.y0, p.y1, p.yc(), p.wz, p.a, yp);
  }

  put(prop, secprop::kA, a);
  put(prop, secprop::kIt, it);
  put(prop, secprop::kIy, imax);
  put(prop, secprop::kIz, imin);
  put(prop, secprop::kWpy, zh);
  put(prop, secprop::kWpz, zv);
  put(prop, secprop::kASy, a1 + a2);
  put(prop, secprop::kASz, aw);
  put(prop, secprop::kWx, 0.0);
  put(prop, 10, yp);
  put(prop, 11, zp);
  put(prop, 12, -alpha);
  put(prop, 13, iy);
  put(prop, 14, iz);
  put(prop, 16, iyz);
  put(prop, 17, 2 * (w1 + w2 + w3 + w4 + h - tw));
  detail::put(row, dim::unsymi::kAngle, -alpha);
}

}  // namespace sections
