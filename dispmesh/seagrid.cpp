/*
 * Computes the centre and size of a sea surface and turns a filled sea-grid record into display
 * nodes and quadrilaterals. Get_SeaCen fills the first three words of the record; Get_SeaDim hands
 * its size back through an argument, so the caller must put sizes and counts into words 4 to 7
 * before Gen_SeaGrid reads them.
 */
#include "dispmesh/seagrid.h"

#include "dms/failure.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "seaenv/records.h"

namespace dispmesh {

void Get_SeaCen(std::span<const double> coords, int32_t n, std::span<double> grid) {
  dms::expects(grid.size() >= 3, "Get_SeaCen: sea-grid record of 3 words");
  double c[3] = {0.0, 0.0, 0.0};
  if (n > 0) {
    // The product is formed in 64 bits, so a large n cannot overflow and slip past the check.
    dms::expects(3 * int64_t{n} <= std::ssize(coords), "Get_SeaCen: coordinates of every node");
    for (int64_t k = 0; k < n; ++k)
      for (int d = 0; d < 3; ++d) c[d] += coords[3 * k + d];
    for (double& v : c) v /= n;
  }
  for (int d = 0; d < 3; ++d) grid[d] = c[d];
}

bool Get_aSeaSurf(dms::WorkSpace image, double& size, int32_t unit) {
  size = 0.0;
  // An image whose header or size words lie outside it cannot be searched.
  if (!seaenv::imageFits(image)) return false;
  int32_t e = 0;
  const dms::WorkSpace mstru = dms::namedIntArray(image, "MSTRU   ", unit, e);
  // Both lookups report failure by a negative e, and size is assigned only after both succeed, so
  // an early return leaves the 0 set at the top.
  if (e < 0) return false;
  const double v = dms::GTTSTR(mstru, "aSeaSurf", unit, e);
  if (e < 0) return false;
  size = v;
  return true;
}

void Get_SeaDim(dms::WorkSpace rec, double& size, int32_t unit, int32_t& ierr) {
  size = 0.0;
  if (seaenv::recordType(rec) != seaenv::wave::kStored) return;
  if (!Get_aSeaSurf(seaenv::recordImage(rec), size, unit)) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN Get_SeaDim ***')");
    dms::lowerError(ierr);
    size = 0.0;
  }
}

void Gen_SeaGrid(MeshSink& mesh, std::span<const double> grid, int32_t& ierr) {
  dms::expects(grid.size() >= 7, "Gen_SeaGrid: sea-grid record of 7 words");
  const double cx = grid[0], cy = grid[1], level = grid[2], lx = grid[3], ly = grid[4];
  // Counts are rounded before use: 2.6 and 1.5 become 3 and 2, giving 6 nodes and 2
  // quadrilaterals.
  const int64_t nx = dms::nint(grid[5]), ny = dms::nint(grid[6]);
  const int64_t nodes = (nx > 0 && ny > 0) ? nx * ny : 0;
  const int64_t polys = (nx > 1 && ny > 1) ? (nx - 1) * (ny - 1) : 0;
  if (nodes == 0) return;
  // In the condition below q0 is range-checked before MPNPCX(q0) is read; the order of the tests
  // keeps that index within bounds.
  const int64_t n0 = mesh.nextNode, q0 = mesh.nextPoly;
  // The whole grid must fit before anything is written.
  if (!mesh.nodesFit(n0, nodes) || q0 < 1 || q0 > mesh.maxPolys + 1 ||
      !mesh.polysFit(q0, polys, mesh.MPNPCX(q0), 4 * polys)) {
    dms::lowerError(ierr);
    return;
  }
  // The step divides by the node count, not by the gaps, so the last node lies one step short of
  // the far edge: 100 over 44 nodes runs from -50 to about 47.73.
  const double dx = lx / static_cast<double>(nx), dy = ly / static_cast<double>(ny);
  int64_t k = n0;
  for (int64_t i = 1; i <= nx; ++i)
    for (int64_t j = 1; j <= ny; ++j, ++k) {
      mesh.EXPCOO(3 * k - 2) = cx - lx / 2 + static_cast<double>(i - 1) * dx;
      mesh.EXPCOO(3 * k - 1) = cy - ly / 2 + static_cast<double>(j - 1) * dy;
      mesh.EXPCOO(3 * k) = level;
    }
  mesh.nextNode = static_cast<int32_t>(n0 + nodes);
  // N(i, j) is the display node of grid node (i, j).
  auto node = [&](int64_t i, int64_t j) { return static_cast<int32_t>(n0 + (i - 1) * ny + (j - 1)); };
  int64_t q = q0;
  for (int64_t i = 1; i < nx; ++i)
    for (int64_t j = 1; j < ny; ++j, ++q) {
      // The start of each vertex list is the entry the previous polygon wrote at q + 1, so
      // polygons must be written in rising order.
      const int64_t v = mesh.MPNPCX(q);
      mesh.MNPCEX(v) = node(i, j);
      mesh.MNPCEX(v + 1) = node(i, j + 1);
      mesh.MNPCEX(v + 2) = node(i + 1, j + 1);
      mesh.MNPCEX(v + 3) = node(i + 1, j);
      mesh.MPNPCX(q + 1) = static_cast<int32_t>(v + 4);
    }
  mesh.nextPoly = static_cast<int32_t>(q0 + polys);
}

}  // namespace dispmesh
