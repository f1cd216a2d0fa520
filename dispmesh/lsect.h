// The LSECT generator: an angle section of two legs swept along a beam element.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// DIRCOS: the 3 x 3 direction-cosine matrix (by columns) of the angles p, q, s (radians).
//   unit, ierr  message unit and error word (never set: the routine has no failure)
void DIRCOS(double p, double q, double s, std::span<double> a, int32_t unit, int32_t& ierr);

// LSECT: stations of 4 section nodes (leg 1 code 3, leg 2 code 2) joined by 2 quadrilaterals a
// segment, refined across; YZLOC in the principal axes turned by record word 9.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (end 1, end 2, ...)
//   crodat    the visual-geometry record: words 2, 3 leg lengths at end 1, 4, 5 at end 2, 6, 7, 8
//             and 10 the section offsets, 9 the principal-axis angle (radians), 11 to 13 the
//             imperfection (beyond the record: 0)
//   placement the element's placement matrix (12 words)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    words 1 segments, 3 divisions across leg 1, 2 across leg 2
//   unit      message unit; ierr lowered by one when the call needs more than 500 nodes or the
//             mesh is full, -1 when the refinement fails
void LSECT(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
           std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
           int32_t& ierr);

}  // namespace dispmesh
