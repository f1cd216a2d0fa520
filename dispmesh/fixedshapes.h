// Three generators of fixed shapes: a box under a four-node element (PONTOON), a sphere around
// the element's first node (SPHERE) and a coil-like outline along a two-node element (SPRING).
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// PONTOON: display nodes N1 .. N4 at the element's nodes 1 to 4 and N5 .. N8 the same points d
// (record word 2) lower in global z; ETA 1 to 8, YZLOC (0, 0), every VRTXPR word 0; six
// quadrilaterals (N1, N2, N3, N4), (N1, N5, N6, N2), (N2, N6, N7, N3), (N3, N7, N8, N4),
// (N4, N8, N5, N1), (N5, N8, N7, N6).
//   mesh   the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz    the element's node coordinates (4 nodes)
//   crodat the visual-geometry record (word 2 the depth; beyond the record 0)
//   elem   the element (internal number), stored in MASTEL
//   ierr   lowered by one, nothing written, when the mesh cannot take the 8 nodes and 6 polygons
void PONTOON(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
             int32_t& ierr);

// SPHERE: n rings in global horizontal planes from z1 - R to z1 + R (R record word 2) of m points
// around the element's node 1, joined by (n - 1) m quadrilaterals; n = mesh word 1 + 1 (7 when
// that is 1 or less), m = mesh word 2 (8 when 8 or less); ETA x1 - x, YZLOC (y1 - y, z1 - z);
// VRTXPR is left as it is.
//   meshpr the element's mesh parameters (words 1 and 2 read)
//   unit   message unit; ierr := -1 after the error line (and the node line at the 2001st node
//          of the call) when the call needs more than 2000 nodes or the mesh is full; the nodes
//          written stay, no polygon is written
//   other arguments as PONTOON (node 1 read)
void SPHERE(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
            std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr);

// SPRING: 9 stations along node 1 -> node 2 (4-byte fractions 0, 0.3, 0.3666, 0.4333, 0.5,
// 0.5666, 0.6333, 0.7, 1), each a ring of 8 points of radius L/80 or L/10 in the element's local
// y-z plane, joined by 64 quadrilaterals; ETA |c - P1| / L (the fraction when L is 0); VRTXPR is
// left as it is.
//   placement  the element's placement matrix (words 1 to 9)
//   ierr   lowered by one, nothing written, when the mesh cannot take the 72 nodes and 64 polygons
//   other arguments as PONTOON (nodes 1 and 2 read)
void SPRING(MeshSink& mesh, std::span<const double> xyz, std::span<const double> placement, int32_t elem,
            int32_t& ierr);

}  // namespace dispmesh
