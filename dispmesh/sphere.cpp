// SPHERE: rings in global horizontal planes around the element's first node.
#include <cmath>

#include "dispmesh/crodatwords.h"
#include "dispmesh/dented.h"
#include "dispmesh/fixedshapes.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/shapenodes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace {

// Builds a sphere for display as a stack of horizontal rings of nodes, from the bottom pole to the
// top, and then has tubeQuads join neighbouring rings into polygons. Nodes go in one at a time at
// mesh.nextNode, and the number of the first is kept so that the polygons can find the rings. A
// failure sets ierr to -1 and leaves the nodes appended so far in place.
constexpr int64_t kMaxSphereNodes = 2000;  // room of the node table of one call
constexpr std::string_view kSphereError = "(/,2X,'*** ERROR IN  SPHERE***')";

}  // namespace

void SPHERE(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
            std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 3, "SPHERE: node 1");
  const double x1 = xyz[0], y1 = xyz[1], z1 = xyz[2];
  const double R = gentoolkit::recordWord(crodat, crodat::sphere::kRadius);
  int64_t n = int64_t{meshWord(meshpr, meshpr::kAlong)} + 1;
  // The steps below divide by n - 1, so at least two rings are needed; a word of 0 or less gives
  // 7.
  if (n <= 1) n = 7;
  int64_t m = meshWord(meshpr, meshpr::kAround);
  if (m <= 8) m = 8;
  const double a = 6.28318 / static_cast<double>(m);
  const double qmin = static_cast<double>(0.01f) * R;  // both poles are small rings

  const int64_t first = mesh.nextNode;
  int64_t count = 0;
  for (int64_t j = 1; j <= n; ++j) {
    const double f = static_cast<double>(j - 1) / static_cast<double>(n - 1);
    const double z = z1 - R + static_cast<double>(j - 1) * 2 * R / static_cast<double>(n - 1);
    // s is the ring's distance from the centre plane as a share of R: with n = 7, ring 2 has f =
    // 1/6, s = 2/3 and q = 0.745 R.
    const double s = 2 * std::fabs(f - 0.5);
    double q = R * std::sqrt(1 - s * s);
    if (q < qmin) q = qmin;
    double t = 0.0;
    for (int64_t l = 1; l <= m; ++l) {
      ++count;
      if (count > kMaxSphereNodes) {
        dms::wrfmt(unit, kSphereError);
        dms::wrfmt(unit, "(2X,'Max Nodes Exceeded, MXNODE & actual:',2I6)", kMaxSphereNodes, count);
        ierr = -1;
        return;
      }
      const int64_t k = mesh.nextNode;
      if (!mesh.nodesFit(k, 1)) {
        dms::wrfmt(unit, kSphereError);
        ierr = -1;
        return;
      }
      const double p[3] = {x1 + q * std::cos(t), y1 + q * std::sin(t), z};
      detail::shape::putNode(mesh, k, elem, x1 - p[0], y1 - p[1], z1 - p[2], p);
      mesh.nextNode = static_cast<int32_t>(k + 1);
      t = t + a;
    }
  }
  if (!detail::tubeQuads(mesh, first, n - 1, m, false)) {
    dms::wrfmt(unit, kSphereError);
    ierr = -1;
  }
}

}  // namespace dispmesh
