// The SoilDisc generator: a flat annular disc of rings around the element's first node, and the
// annulus it shares with the flange of the SpudCan generator.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// SoilDisc: d + 1 rings of e nodes (mesh words 1 and 2) from the inner radius r0 = word 2 / 2 to
// c r0 (c = record word 4, 4 when below 1) in the plane of local axes 2 and 3 of the matrix,
// centred on node 1, joined by d e quadrilaterals; ETA |1 - (r - r0) / (c - 1) r0| (1 on the inner
// ring, 0 on the outer), YZLOC (r cos t, r sin t); VRTXPR is left as it is.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (node 1 read)
//   crodat    the visual-geometry record (words 2 and 4; beyond the record 0)
//   matrix    12 words: the 3 x 3 part turns the disc's local offsets; the origin is not read
//   elem      the element (internal number), stored in MASTEL
//   meshpr    words 1 (radial divisions) and 2 (divisions around; 0 or below: nothing drawn)
//   unit      message unit; ierr := -1 after "  *** ERROR IN  SoilDisc***" at the 1001st node of
//             the call or a full mesh (the nodes written stay, no polygon is written)
void SoilDisc(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
              std::span<const double> matrix, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
              int32_t& ierr);

namespace detail {

// An annulus of rings + 1 rings of around nodes, radius r0 + (i - 1) band / rings on ring i, angle
// (k - 1) 6.28318 / around, numbered ring after ring from the next display node: node (i, k) at
// centre + T^T (0, r cos t, r sin t) (inAxes12 false) or centre + T^T (r cos t, r sin t, lift)
// (inAxes12 true), ETA |1 - (r - r0) / band| (|1 - (i - 1) / rings| when band is 0, where every
// ring has the same radius), YZLOC (r cos t, r sin t), MASTEL elem; then the quadrilaterals
// between neighbouring rings. Each node is counted before it is written: false, with no polygon
// written, at node 1001 of the call or when the mesh refuses a node or the polygons. No point
// around (around of 0 or below) draws nothing and returns at once.
struct Annulus {
  double r0 = 0.0;
  double band = 0.0;
  int64_t rings = 0;
  int64_t around = 0;
  bool inAxes12 = false;
  double lift = 0.0;
};
bool annulus(MeshSink& mesh, const double centre[3], std::span<const double> matrix, int32_t elem, const Annulus& a);

}  // namespace detail

}  // namespace dispmesh
