// The BOX generator: a box or trapezoid section swept along a beam element.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// BOX: stations of 8 section nodes (the 4 corners as side-wall nodes, code 2, and again as
// top and bottom nodes, code 3) joined by 4 quadrilaterals a segment, refined across the faces.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (end 1, end 2, ...)
//   crodat    the visual-geometry record: words 2, 3, 4 width at -z, width at +z and depth at
//             end 1, words 5, 6, 7 at end 2, words 11 to 13 the imperfection (beyond the record: 0)
//   placement the element's placement matrix (12 words)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    words 1 segments, 2, 3, 4 divisions across the sides, top and bottom; word 5 = -99
//             hands the element to Box_IP
//   unit      message unit; ierr lowered by one when the call needs more than 500 nodes, the mesh
//             is full or the refinement fails
void BOX(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
         std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
         int32_t& ierr);

// Box_IP: the box section's 4 corners at the element's integration points (record words 21 on
// when word 22 is above 0.001; one station at word 21, 0 beyond the record), coded
// 2 + (1000 corner + station)/1e6; arguments as BOX. Its stored failure text names Cone_IP.
void Box_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr);

}  // namespace dispmesh
