// Ice and Ice_1: the ice block.
#include "dispmesh/ice.h"

#include <cmath>

#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/shapenodes.h"
#include "dms/failure.h"
#include "dms/rounding.h"

namespace dispmesh {

void Ice(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
         std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr) {
  if (dms::nint(gentoolkit::recordWord(crodat, crodat::ice::kSubType)) != 1) return;
  // A fresh word, so a negative value already in the caller's ierr is not taken for a failure of
  // this block; ierr changes only when Ice_1 reports one.
  int32_t err = 0;
  Ice_1(mesh, xyz, crodat, elem, meshpr, err);
  if (err != 0) gentoolkit::storedFailure(unit, ierr, "*** ERROR IN Ice            ***", gentoolkit::kMaxNodesLine);
}

void Ice_1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, int32_t elem,
           std::span<const int32_t> meshpr, int32_t& ierr) {
  dms::expects(xyz.size() >= 3, "Ice_1: node 1");
  using gentoolkit::recordWord;
  const double x1 = xyz[0], y1 = xyz[1], z1 = xyz[2];
  const double R = recordWord(crodat, crodat::ice::kDiameter) / 2;
  const double H = recordWord(crodat, crodat::ice::kHeight);
  // A negative division count becomes 0: the ring loops are then skipped, so the modulo by n is
  // never evaluated, and only the two centres are added. 64 bits keep 10 * n from overflowing for
  // a large count.
  const int64_t n = meshWord(meshpr, meshpr::kAround) > 0 ? meshWord(meshpr, meshpr::kAround) : 0;
  const int64_t N0 = mesh.nextNode;
  // Checked before the first write, so a refusal leaves the mesh untouched. The list needs 4n + 3n
  // + 3n vertex words: n = 16 asks for 34 nodes, 48 polygons and 160 words.
  if (!mesh.nodesFit(N0, 2 * n + 2) || !mesh.nextPolysFit(3 * n, 10 * n)) return dms::lowerError(ierr);

  // Node numbers: B_k = N0 + k - 1, T_k = N0 + n + k - 1, then the two centres.
  auto B = [&](int64_t k) { return N0 + (k - 1) % n; };
  // The modulo closes the ring without a duplicate seam node: with n = 16, T(17) is T(1) = N0 +
  // 16.
  auto T = [&](int64_t k) { return N0 + n + (k - 1) % n; };
  const int64_t Cb = N0 + 2 * n, Ct = Cb + 1;
  // The n steps fall about 5e-6 rad short of a full turn; the ring still closes because its last
  // face reuses node 1 of the ring.
  const double step = 6.28318 / static_cast<double>(n);  // the decimal 6.28318, not 2 pi
  const double zb = z1 - H / 2, zt = z1 + H / 2;
  // The block stands upright whatever the element's axes: a local offset (0, a, b) lies at the
  // global offset (a, b, 0).
  for (int64_t k = 1; k <= n; ++k) {
    const double t = static_cast<double>(k - 1) * step;
    const double a = R * std::cos(t), b = R * std::sin(t);
    const double pb[3] = {x1 + a, y1 + b, zb};
    const double pt[3] = {x1 + a, y1 + b, zt};
    detail::shape::putNode(mesh, B(k), elem, 1.0, a, b, pb);
    detail::shape::putNode(mesh, T(k), elem, 1.0, a, b, pt);
  }
  const double cb[3] = {x1, y1, zb};
  const double ct[3] = {x1, y1, zt};
  detail::shape::putNode(mesh, Cb, elem, 1.0, 0.0, 0.0, cb);
  detail::shape::putNode(mesh, Ct, elem, 1.0, 0.0, 0.0, ct);
  detail::shape::setCodes(mesh, N0, Ct, H);
  mesh.nextNode = static_cast<int32_t>(Ct + 1);

  // Polygon order is sides, bottom, top: for n = 16 they take places 1 to 16, 17 to 32 and 33 to
  // 48 of the block.
  for (int64_t k = 1; k <= n; ++k) detail::shape::appendPolygon(mesh, {B(k), B(k + 1), T(k + 1), T(k)});
  for (int64_t k = 1; k <= n; ++k) detail::shape::appendPolygon(mesh, {B(k), B(k + 1), Cb});
  for (int64_t k = 1; k <= n; ++k) detail::shape::appendPolygon(mesh, {T(k), T(k + 1), Ct});
}

}  // namespace dispmesh
