// The generator of the visual geometry STFPAN: stiffened-panel elements.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// StiffPan1: hands the panel's corners (its first four nodes) and the mesh counters to the
// stiffened-panel mesher MeshSP in mode 0, in which the mesher returns at once: the panel gets no
// display node and no polygon, and the counters stay as they were. Nodes the mesher appended
// would get MASTEL elem, ETA 0, YZLOC (0, 0) and node code 0.
//   mesh      the display-mesh arrays and counters
//   xyz       the element's node coordinates (4 nodes read)
//   crodat, placement, meshpr  not read
//   unit      message unit; "  *** ERROR IN StiffPan1 ***" and ierr lowered by one when the mesher
//             fails (it cannot in mode 0)
void StiffPan1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
               int32_t& ierr);

}  // namespace dispmesh
