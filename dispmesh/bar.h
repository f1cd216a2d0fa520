// The BAR generator: a solid bar as its outer surface and a filled cross-section at every station.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// BAR: a round bar (record word 5 = 1, diameter D word 6) as a CONE tube (A intervals along, v
// points around; every tube node 1 in every VRTXPR word) and A + 1 SoilDisc discs of w + 1 rings
// from D/40 to D/2 in the bar's local y-z plane; a rectangular bar (word 5 = 2, depth H word 6
// along local z, width B word 7 along local y) as a BOX (A segments, sides divided u times, top
// and bottom t times; codes 2 and 3) and A + 1 MEMBRN sections divided u times along the depth
// and t times along the width. The sections stand at the stations f = (k - 1)/A, moved by the
// imperfection of words 2 to 4 when word 1 asks for it; their nodes get ETA f and node code -g,
// g = L/(2A) at the end stations and L/A inside. A = mesh word 1 when above 2, else 2; v = word 2
// when above 8, else 8; w = word 3 when above 4, else 4; u = word 2 when above 0, else 1;
// t = word 3 when above 0, else 1.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (nodes 1 and 2 read)
//   crodat    the visual-geometry record (words 1 to 7; beyond the record 0)
//   placement the element's placement matrix (words 1 to 9)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    the element's mesh parameters (words 1 to 3 read)
//   unit      message unit; "  *** ERROR IN BAR  ***" after an empty line and ierr lowered by one
//             when CONE, BOX, SoilDisc or MEMBRN fails (their lines first) or the shape is
//             neither 1 nor 2; what was drawn stays
void BAR(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
         std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
         int32_t& ierr);

}  // namespace dispmesh
