// The membrane, shell and solid generators: plate and solid elements drawn from their own nodes
// (a quadrilateral, optionally refined; the corners of an eight-node shell; a triangle or three
// quadrilaterals; the six faces of a solid). ETA holds the element-local node number.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// MEMBRN: four display nodes at the element's nodes 1 to 4 (ETA 1 to 4, YZLOC (0, 0)) and one
// quadrilateral, refined by Q4MSH1 into nA by nB cells (new nodes ETA 0). VRTXPR is left as it
// is, except where the refinement copies corner 4's code.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (x, y, z of node 1, then node 2, ...; 4 nodes)
//   crodat, placement  the visual-geometry record and the placement matrix (not read)
//   elem      the element (internal number), stored in MASTEL
//   nA, nB    divisions along edge 1-2 and edge 1-4 (in/out: below 1 they become 1)
//   unit      message unit; its line and ierr lowered by one when the mesh cannot take the four
//             nodes or the quadrilateral; after a failed refinement one below Q4MSH1's -1
void MEMBRN(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, int32_t& nA, int32_t& nB, int32_t unit, int32_t& ierr);

// SHELL3: a triangular shell of corners c1, c2, c3: with mesh word 2 = 1 three nodes (ETA 1 to 3)
// and one triangle; otherwise seven nodes c1, c2, c3, the midpoints m12, m23, m31 and the
// centroid (ETA 1 to 7) and the quadrilaterals (c1, m12, g, m31), (m12, c2, m23, g),
// (m23, c3, m31, g). VRTXPR is left as it is. Arguments as MEMBRN; no line: ierr lowered by one,
// nothing written, when the mesh cannot take the nodes or polygons.
void SHELL3(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t& ierr);

// SHELL8: an eight-node shell drawn flat through its corners: nodes 1, 3, 5 and 7 go to MEMBRN
// with mesh words 1 and 2 (in/out); the mid-side nodes are dropped. Arguments as SUPMEM.
void SHELL8(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<int32_t> meshpr, int32_t unit, int32_t& ierr);

// SOLID8: an eight-node solid (corners 1 to 4 one face, 5 to 8 the opposite one) as its six
// faces: three display nodes A, B, C at every corner k (ETA k, YZLOC (0, 0), every VRTXPR word 0)
// and the quadrilaterals (C5, C6, C7, C8), (B1, A2, A6, B5), (B2, A3, A7, B6), (B3, A4, A8, B7),
// (B4, A1, A5, B8), (C1, C4, C3, C2), so that every node belongs to one face. Arguments as
// SHELL3 (the mesh words are not read).
void SOLID8(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t& ierr);

// SUPMEM: a membrane or four-node shell: MEMBRN with mesh words 1 and 2 (in/out: below 1 they
// become 1). Arguments as MEMBRN; meshpr the element's mesh row. On MEMBRN's failure its line and
// ierr one below MEMBRN's word.
void SUPMEM(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<int32_t> meshpr, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
