// The ICE generator: an upright closed cylinder, the ice block, centred on the element's first node.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// Ice: sub-type nint(record word 2) 1 draws the block (Ice_1); any other sub-type draws nothing
// and is no error.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (node 1 read)
//   crodat    the visual-geometry record (words 2 to 4; beyond the record 0)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    word 2: n, the divisions around
//   unit      message unit; ierr lowered by one when Ice_1 fails, its text stored (MSGSTO)
void Ice(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
         std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr);

// Ice_1: a bottom ring B_1 .. B_n at z1 - H/2 and a top ring T_1 .. T_n at z1 + H/2 of radius
// R = word 3 / 2 around node 1 (angles (k - 1) 6.28318 / n), the bottom and the top centre; n side
// quadrilaterals (B_k, B_k+1, T_k+1, T_k), n bottom triangles (B_k, B_k+1, C_b), n top triangles
// (T_k, T_k+1, C_t). Every node ETA 1 and node code (first VRTXPR word) H = word 4; YZLOC the
// offset from the axis. ierr lowered by one, nothing written, when the mesh cannot take the
// 2 n + 2 nodes and 3 n polygons. Arguments as Ice.
void Ice_1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
           std::span<const int32_t> meshpr, int32_t& ierr);

}  // namespace dispmesh
