// The LINE generator: an element drawn as a polyline along its axis.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// Line: display nodes from the element's first node to its second, joined by 2-vertex polygons.
//   mesh     the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz      the element's node coordinates (x, y, z of node 1, then node 2, ...)
//   crodat   the element's visual-geometry record; words 21 on hold the node positions (fractions
//            of node 1 to node 2) when word 22 is above 0.001
//   placement the element's placement matrix (not used)
//   elem     the element (internal number), stored in MASTEL
//   meshpr   the element's mesh parameters; word 1 the number of segments (below 0: 2; 0: one
//            node at record word 21, 0 beyond the record)
//   unit     message unit; ierr lowered by one (message stored) when the line has more than 2000
//            nodes, the mesh is full or a position lies beyond the record
void Line(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
          std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
          int32_t& ierr);

}  // namespace dispmesh
