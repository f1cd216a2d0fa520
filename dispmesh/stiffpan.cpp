// StiffPan1: the stiffened panel's keyword, handed to the panel mesher in mode 0.
#include "dispmesh/stiffpan.h"

#include "dispmesh/stfmesh.h"
#include "dms/failure.h"

namespace dispmesh {

void StiffPan1(MeshSink& mesh, std::span<const double> xyz, [[maybe_unused]] std::span<const double> crodat,
               [[maybe_unused]] std::span<const double> placement, int32_t elem,
               [[maybe_unused]] std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 12, "StiffPan1: coordinates of the 4 corners");
  // Mode 0: the mesher reads and writes nothing. The panel data it would need for its other modes
  // (property record, mesh control, component tables, edge data) have no source in the model.
  constexpr int32_t kMode = 0;
  int32_t err = 0;
  const int32_t n0 = mesh.nextNode;
  PanelArrays panel;
  panel.surfNodes = n0 - 1;
  panel.regions = mesh.nextPoly - 1;
  MeshSP(kMode, {}, xyz.first(12), {}, {}, {}, {}, {}, panel, err, unit);
  mesh.nextPoly = panel.regions + 1;
  mesh.nextNode = panel.surfNodes + 1;
  for (int64_t k = n0; k < mesh.nextNode; ++k) {
    mesh.MASTEL(k) = elem;
    mesh.ETA(k) = 0.0;
    mesh.YZLOC(2 * k - 1) = 0.0;
    mesh.YZLOC(2 * k) = 0.0;
    mesh.VRTXPR(int64_t{mesh.MXVXPR} * (k - 1) + 1) = 0.0;
  }
  if (err != 0) dms::failRoutine(unit, "StiffPan1", ierr);
}

}  // namespace dispmesh
