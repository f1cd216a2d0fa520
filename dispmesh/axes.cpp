// NODTRA and NORM3P: three-point axes and the normal of two point pairs.
#include "dispmesh/axes.h"

#include <cmath>

#include "dispmesh/vec3.h"
#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace {

// Builds a right-handed orthonormal frame from three points, and separately a plain cross product
// of two difference vectors. The frame comes in a fixed order: row 1 from P1 to P2, row 2 from P3
// and row 1, row 3 from the first two, so a failure ends the work with the later rows unwritten.
// Both functions keep no state between calls.
constexpr const char* kDivisionByZero =
    "(/,10X,'**** ERROR IN NODTRA ****',/,10X,'Division by zero  ; DIVID = ',F12.6,/)";

using vec3::cross;
using vec3::length;

}  // namespace

void NODTRA(std::span<const double> p1, std::span<const double> p2, std::span<const double> p3, std::span<double> t,
            int32_t debug, int32_t unit, int32_t& ierr) {
  dms::expects(p1.size() >= 3 && p2.size() >= 3 && p3.size() >= 3 && t.size() >= 9,
               "NODTRA: three points of 3 reals and T of 9 reals");
  if (debug >= 1) dms::wrfmt(unit, "(/,/,3X,'*****   ENTERING ROUTINE    -    NODTRA       ',/,/)");
  if (debug >= 2)
    dms::wrfmt(unit,
               "(3X,'**  DEBUG INFO AFTER ENTERING  -  NODTRA  ',/,3X,'    COORD1(1:3)  = ',3F12.6,/,"
               "3X,'    COORD2(1:3)  = ',3F12.6,/,3X,'    COORD3(1:3)  = ',3F12.6)",
               p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]);
  // Overwrites whatever code the caller held, so earlier failures must be checked before the call.
  ierr = 0;

  // Row 1: the unit vector from P1 to P2. A length that is not positive (or not a number) stops.
  const double x[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double l = length(x);
  if (!(l > 0.0)) {
    dms::wrfmt(unit, kDivisionByZero, l);
    ierr = -1;
    return;
  }
  const double r1[3] = {x[0] / l, x[1] / l, x[2] / l};
  // T is stored by columns, so row 1 takes indices 0, 3 and 6. P1 and P3 are read again below; T
  // must not share storage with them.
  t[0] = r1[0];
  t[3] = r1[1];
  t[6] = r1[2];

  // Row 2: unit((P3 - P1) x row 1). A third point on the line through P1 and P2 leaves no
  // direction: the same division-by-zero failure as for P2 on P1.
  const double v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  double y[3];
  // The order of the factors sets the sign: P1 = (0,0,0), P2 = (2,0,0), P3 = (0,0,5) give (0,5,0),
  // hence y = (0,1,0), z = (0,0,1), and P3 at positive z. Swapped, y and z would both flip.
  cross(v, r1, y);
  // Row 1 has unit length, so this is the distance of P3 from the line, 5 in that example.
  const double m = length(y);
  // Printed ahead of the check, so the working values also show when it fails.
  if (debug >= 5)
    dms::wrfmt(unit,
               "(3X,'**  DEBUG INFO BEFORE SECOND LINE IN TTRANS',/,3X,'    XAUX         = ',F12.6,/,"
               "3X,'    YAUX         = ',F12.6,/,3X,'    ZAUX         = ',F12.6,/,"
               "3X,'    XDIFF        = ',F12.6,/,3X,'    YDIFF        = ',F12.6,/,"
               "3X,'    ZDIFF        = ',F12.6,/,3X,'    DIVID        = ',F12.6)",
               v[0], v[1], v[2], y[0], y[1], y[2], m);
  if (!(m > 0.0)) {
    dms::wrfmt(unit, kDivisionByZero, m);
    ierr = -1;
    return;
  }
  const double r2[3] = {y[0] / m, y[1] / m, y[2] / m};
  t[1] = r2[0];
  t[4] = r2[1];
  t[7] = r2[2];

  // Row 3: unit(row 1 x row 2).
  double z[3];
  cross(r1, r2, z);
  // Rows 1 and 2 are perpendicular unit vectors, so this is 1 apart from rounding and needs no
  // zero check.
  const double q = length(z);
  if (debug >= 5)
    dms::wrfmt(unit,
               "(3X,'**  DEBUG INFO BEFORE THIRD LINE IN TTRANS',/,3X,'    XDIFF        = ',F12.6,/,"
               "3X,'    YDIFF        = ',F12.6,/,3X,'    ZDIFF        = ',F12.6,/,"
               "3X,'    DIVID        = ',F12.6)",
               z[0], z[1], z[2], q);
  t[2] = z[0] / q;
  t[5] = z[1] / q;
  t[8] = z[2] / q;

  // Each printed line is a column of T: one global component of local x, y and z.
  if (debug >= 3)
    dms::wrfmt(unit,
               "(3X,'**  DEBUG INFO BEFORE LEAVING  :  TTRANS  ',/,3(3X,3F12.6,/),"
               "3X,'**  DEBUG INFO BEFORE LEAVING  :  IERR = ',I3)",
               t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], ierr);
  if (debug >= 1) dms::wrfmt(unit, "(/,/,3X,'*****    LEAVING ROUTINE    -    NODTRA       ',/,/)");
}

// The result is not normalised: A = C = (0,0,0), B = (2,0,0), D = (0,3,0) give (0,0,6). Parallel
// or zero differences give a zero vector without an error.
void NORM3P(std::span<const double> a, std::span<const double> b, std::span<const double> c, std::span<const double> d,
            std::span<double> n) {
  dms::expects(a.size() >= 3 && b.size() >= 3 && c.size() >= 3 && d.size() >= 3 && n.size() >= 3,
               "NORM3P: points of 3 reals");
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double w[3] = {d[0] - c[0], d[1] - c[1], d[2] - c[2]};
  double r[3];
  cross(u, w, r);
  n[0] = r[0];
  n[1] = r[1];
  n[2] = r[2];
}

}  // namespace dispmesh
