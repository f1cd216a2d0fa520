// The CONE generator: a tube or cone between the element's two end nodes.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// CONE: the tube of the element, as a dented-tube mesh (record word 17 above 0.1), a mesh at the
// integration points (mesh-parameter word 5 = -99) or rings of points around the axis.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates; nodes 1 and 2 (P1, P2) are the tube's ends
//   crodat    the visual-geometry record: word 1 code (1.1 with imperfection), words 2 and 3 radii
//             at P1 and P2, 11 to 13 and 16 imperfection and dent flattening, 17 to 20 the dent;
//             words beyond the record read as 0
//   placement the element's placement matrix (12 reals; words 1 to 9 the axes)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    mesh parameters: word 1 divisions along, word 2 points around, word 5 -99 for the
//             integration-point mesh
//   unit      message unit; ierr := -1 when the chosen mesh fails
void CONE(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
          std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
          int32_t& ierr);

// SUBCON: piece k of the ring mesh: h rings of m points and (h - 1) m quadrilaterals.
//   h, m, k, pieces  rings of the piece, points around, piece number, pieces of the element
//   step      axial step between rings (3 reals, global); r1 radius at P1; dr radial step
//   other arguments as CONE; ierr := -1 at the 250001st node of the call or a full mesh
void SUBCON(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, int64_t h, int64_t m, int64_t k, int64_t pieces,
            std::span<const double> step, double r1, double dr, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
