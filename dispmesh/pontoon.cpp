// PONTOON: a box hanging under a four-node element.
#include "dispmesh/crodatwords.h"
#include "dispmesh/fixedshapes.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/shapenodes.h"
#include "dms/failure.h"

namespace dispmesh {

void PONTOON(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
             int32_t& ierr) {
  dms::expects(xyz.size() >= 12, "PONTOON: coordinates of 4 nodes");
  const double d = gentoolkit::recordWord(crodat, crodat::pontoon::kDepth);
  const int64_t f = mesh.nextNode;
  if (!mesh.nodesFit(f, 8) || !gentoolkit::quadsFit(mesh, 6)) return dms::lowerError(ierr);
  for (int64_t layer = 0; layer < 2; ++layer) {
    for (int64_t i = 0; i < 4; ++i) {
      const std::size_t b = static_cast<std::size_t>(3 * i);
      const double p[3] = {xyz[b], xyz[b + 1], layer == 0 ? xyz[b + 2] : xyz[b + 2] - d};
      // The bottom nodes carry codes 5 to 8, not the element node 1 to 4 they come from: the
      // displaced shape moves codes 5 to 8 of a floating body by its draft and codes 1 to 4 with
      // the deck, so that the drawn pontoon shows its draft; the other readers of a pontoon
      // node's position extrapolate with codes 2 to 4 and lose nothing.
      detail::shape::putNode(mesh, f + 4 * layer + i, elem, static_cast<double>(4 * layer + i + 1), 0.0, 0.0, p);
    }
  }
  detail::shape::setAllWords(mesh, f, f + 7, 0.0);
  mesh.nextNode = static_cast<int32_t>(f + 8);
  // N(k) is display node f + k - 1.
  auto N = [f](int64_t k) { return static_cast<int32_t>(f + k - 1); };
  gentoolkit::appendQuad(mesh, N(1), N(2), N(3), N(4));
  gentoolkit::appendQuad(mesh, N(1), N(5), N(6), N(2));
  gentoolkit::appendQuad(mesh, N(2), N(6), N(7), N(3));
  gentoolkit::appendQuad(mesh, N(3), N(7), N(8), N(4));
  gentoolkit::appendQuad(mesh, N(4), N(8), N(5), N(1));
  gentoolkit::appendQuad(mesh, N(5), N(8), N(7), N(6));
}

}  // namespace dispmesh
