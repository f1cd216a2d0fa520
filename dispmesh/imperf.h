// The imperfection of a beam: the bow of its axis and the dent of a tube, as the beam-like
// generators draw them.
#pragma once

#include <cstdint>
#include <span>

namespace dispmesh {

// DENRAD: the radius of a tube point flattened by a dent at mid-length on the side at 90 + a
// degrees (m, as r).
//   t  angle of the point around the axis (rad), from local axis 2 towards local axis 3
//   f  the point's position along the element (0..1)
//   r  tube radius; d dent depth as a fraction of the diameter; a direction angle (degrees);
//   L  element length
double DENRAD(double t, double f, double r, double d, double a, double L);

// IMPCOO: point := point + T^T IMPSHP(s, a, A, L, f), the bow offset in global axes.
//   point     3 reals, in/out; placement the element's placement matrix (words 1 to 9 used)
//   unit      message unit; ierr set below 0 only when the transformation fails
void IMPCOO(int32_t s, double a, double A, double L, double f, std::span<double> point,
            std::span<const double> placement, int32_t unit, int32_t& ierr);

// IMPFLG: true when the first decimal of the visual-geometry code x is 1 (1.1, 3.1, ...).
bool IMPFLG(double x);

// IMPSHP: the bow offset (along, y, z) in element axes of the station at position f (0..1).
//   s  shape code (0, 1, 2 sine shapes; 10, 11 circular arcs; others none)
//   a  direction angle (degrees): 0 towards -z, 90 towards +y, 180 towards +z
//   A  amplitude as a fraction of L (shapes 0 to 2) or arc radius (10, 11); L element length
void IMPSHP(int32_t s, double a, double A, double L, double f, std::span<double> offset);

}  // namespace dispmesh
