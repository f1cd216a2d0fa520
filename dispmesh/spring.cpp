// SPRING: a coil-like outline of nine rings along a two-node element.
#include <cmath>

#include "dispmesh/dented.h"
#include "dispmesh/fixedshapes.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/shapenodes.h"
#include "dms/failure.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

constexpr int64_t kStations = 9;
constexpr int64_t kAround = 8;
// Station fractions (4-byte constants) and whether the station's ring is wide (L/10) or narrow (L/80).
constexpr float kFraction[kStations] = {0.0f, 0.3f, 0.3666f, 0.4333f, 0.5f, 0.5666f, 0.6333f, 0.7f, 1.0f};
constexpr bool kWide[kStations] = {false, false, true, false, true, false, true, false, false};

}  // namespace

void SPRING(MeshSink& mesh, std::span<const double> xyz, std::span<const double> placement, int32_t elem,
            int32_t& ierr) {
  dms::expects(xyz.size() >= 6 && placement.size() >= 9, "SPRING: nodes 1 and 2 and a placement");
  const double* p1 = &xyz[0];
  const double* p2 = &xyz[3];
  const double L = dms::DIST3D(std::span<const double>(p1, 3), std::span<const double>(p2, 3));
  const int64_t first = mesh.nextNode;
  if (!mesh.nodesFit(first, kStations * kAround) || !gentoolkit::quadsFit(mesh, (kStations - 1) * kAround))
    return dms::lowerError(ierr);
  const double step = 0.7853975f;  // the 4-byte value of a quarter turn
  int64_t k = first;
  for (int64_t j = 0; j < kStations; ++j) {
    const double fraction = kFraction[j];
    double c[3];
    for (int d = 0; d < 3; ++d) c[d] = p1[d] + fraction * (p2[d] - p1[d]);
    // A spring of no length keeps the station's fraction, which the distance would make 0 / 0.
    const double eta = L != 0.0 ? dms::DIST3D(std::span<const double>(c, 3), std::span<const double>(p1, 3)) / L
                                : fraction;
    const double r = kWide[j] ? L / 10 : L / 80;
    double t = 0.0;
    for (int64_t l = 0; l < kAround; ++l, ++k) {
      const double y = r * std::cos(t), z = r * std::sin(t);
      double p[3] = {0.0, y, z};
      detail::shape::turn(placement, p);
      for (int d = 0; d < 3; ++d) p[d] = c[d] + p[d];
      detail::shape::putNode(mesh, k, elem, eta, y, z, p);
      t = t + step;
    }
  }
  mesh.nextNode = static_cast<int32_t>(k);
  detail::tubeQuads(mesh, first, kStations - 1, kAround, false);
}

}  // namespace dispmesh
