// The IPROF generator: an I section with unequal flanges swept along a beam element.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// IPROF: stations of 8 section nodes (flange nodes code 3, the web's own two code 2) joined by
// 5 quadrilaterals a segment (two halves of each flange and the web), refined across.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (end 1, end 2, ...)
//   crodat    the visual-geometry record: words 2, 3, 4 flange width at -z, at +z and depth at
//             end 1, words 5, 6, 7 at end 2, words 11 to 13 the imperfection (beyond the record: 0)
//   placement the element's placement matrix (12 words)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    words 1 segments, 2 web divisions, 3 and 4 divisions of the flange at +z and -z
//   unit      message unit; ierr lowered by one when the call needs more than 500 nodes or the
//             mesh is full, -1 when the refinement fails
void IPROF(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
           std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
           int32_t& ierr);

}  // namespace dispmesh
