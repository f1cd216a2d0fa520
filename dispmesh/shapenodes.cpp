/*
 * Writes single display nodes, sets words over runs of nodes and appends polygons for the shape
 * generators. Of these helpers only appendPolygon moves a mesh counter; after putNode the caller
 * must advance nextNode itself.
 */
#include "dispmesh/shapenodes.h"

#include "dms/kernels.h"

namespace dispmesh::detail::shape {

void putNode(MeshSink& mesh, int64_t k, int32_t elem, double eta, double yzY, double yzZ, const double p[3]) {
  mesh.MASTEL(k) = elem;
  mesh.ETA(k) = eta;
  mesh.YZLOC(2 * k - 1) = yzY;
  mesh.YZLOC(2 * k) = yzZ;
  for (int64_t d = 0; d < 3; ++d) mesh.EXPCOO(3 * (k - 1) + d + 1) = p[d];
}

void turn(std::span<const double> placement, double offset[3]) {
  double w[3];
  int32_t err = 0;
  dms::VECTRA(placement.subspan(0, 9), std::span<double>(offset, 3), w, 3, 3, 1, 2, 0, err);
}

void setAllWords(MeshSink& mesh, int64_t first, int64_t last, double value) {
  const int64_t words = mesh.MXVXPR;
  for (int64_t k = first; k <= last; ++k)
    for (int64_t w = 1; w <= words; ++w) mesh.VRTXPR(words * (k - 1) + w) = value;
}

void setCodes(MeshSink& mesh, int64_t first, int64_t last, double value) {
  // Node k's words start at MXVXPR * (k - 1) + 1: with 3 words a node, the code of node 4 is word
  // 10.
  for (int64_t k = first; k <= last; ++k) mesh.VRTXPR(int64_t{mesh.MXVXPR} * (k - 1) + 1) = value;
}

void setEta(MeshSink& mesh, int64_t first, int64_t last, double value) {
  for (int64_t k = first; k <= last; ++k) mesh.ETA(k) = value;
}

void appendPolygon(MeshSink& mesh, std::initializer_list<int64_t> nodes) {
  const int64_t q = mesh.nextPoly;
  int64_t v = mesh.MPNPCX(q);
  for (int64_t n : nodes) mesh.MNPCEX(v++) = static_cast<int32_t>(n);
  // The end of this list is the start of the next: five vertices from 9 fill 9 to 13 and store 14.
  mesh.MPNPCX(q + 1) = static_cast<int32_t>(v);
  mesh.nextPoly = static_cast<int32_t>(q + 1);
}

}  // namespace dispmesh::detail::shape
