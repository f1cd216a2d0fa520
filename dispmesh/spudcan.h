// The SpudCan generator: a vertical tube hanging from the element's first node with a flat
// annular flange at its lower end.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// SpudCan: the flange, d + 1 rings of e nodes (mesh words 1 and 2) from R = word 2 / 2 to 1.2 R
// in the plane of local axes 1 and 2 of the matrix at -H (H = word 3) along local axis 3, centred
// on node 1 (ETA 1 on the inner ring to 0 on the outer, YZLOC (r cos t, r sin t), d e
// quadrilaterals); then the tube, CONE's rings from node 1 straight down to H below it in global z
// with radius R, every tube node ETA -99. VRTXPR of the flange is left as it is.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (node 1 read)
//   crodat    the visual-geometry record (words 2 and 3; beyond the record 0)
//   matrix    12 words: the 3 x 3 part turns the flange's local offsets; the origin is not read
//   elem      the element (internal number), stored in MASTEL
//   meshpr    words 1 (radial divisions of the flange) and 2 (divisions around; 0 or below: no
//             flange)
//   unit      message unit; ierr := -1 after "  *** ERROR IN  SpudCan ***" at the 1001st flange
//             node of the call or a full mesh (the tube is then not drawn), or after a failure of
//             CONE (its lines first); what was appended stays
void SpudCan(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
             std::span<const double> matrix, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
             int32_t& ierr);

}  // namespace dispmesh
