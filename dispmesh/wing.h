// The WING generator: a foil of a built-in 16-point profile swept along the element from node 1
// to node 2, with a constant chord (sub-type 1) or tapered and twisted along the span (sub-type 2),
// as a coarse skin of quadrilaterals that the quad patch mesher refines.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// Wing: sub-type nint(record word 3) 1 calls Wing_1, 2 calls Wing_2; any other sub-type draws
// nothing and is no error.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (nodes 1 and 2 read)
//   crodat    the visual-geometry record (words 3 to 10; beyond the record 0)
//   placement the element's placement matrix (words 1 to 9)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    word 1: m, the span divisions; word 2: n, each coarse quadrilateral is refined into
//             n x 1 by Q4MSH1
//   unit      message unit; ierr lowered by one when the sub-type's routine fails, its text stored
//             (MSGSTO)
void Wing(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
          std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
          int32_t& ierr);

// Wing_1: m + 1 stations at fractions f = (s - 1) / m (one station at f = 0 when m is 0) of 16
// profile points each, (y, z) = (p c - 0.5 c + word 8, q t) with chord c = word 4 and thickness
// t = word 5 c, at A_s + T^T (0, y, z); ETA f, YZLOC (y, z), node code word 6; then 16 m coarse
// quadrilaterals, each refined in turn. ierr lowered by one, text stored, when the mesh cannot take
// the nodes or the coarse polygons; after a failing refinement (Q4MSH1's -1 in ierr) lowered by one
// more, text stored, the remaining coarse polygons unrefined. Arguments as Wing.
void Wing_1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr);

// Wing_2: as Wing_1 with, at span length S = f L, the chord c_s = c0 + word 5 S (c0 = word 4), the
// scale g = c_s / c0 and the twist a = word 8 x 0.017453277777777776 x S: u = p c0 g + word 10 -
// 0.5 c_s, v = q t g (t = word 6 c0), (y, z) = (u cos a - v sin a, v cos a + u sin a); node code
// word 7. With c0 = 0: u = p c_s + word 10 - 0.5 c_s, v = q word 6 c_s.
void Wing_2(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr);

}  // namespace dispmesh
