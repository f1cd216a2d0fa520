#include "dispmesh/quadpatch.h"

#include <algorithm>
#include <vector>

#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace {
constexpr int32_t kMaxGridPoints = 5000;  // room of the patch's working records
}  // namespace

void Q4MESH(std::span<const double> corners, std::span<double> grid, std::span<int32_t> cells,
            std::span<int32_t> pointers, int32_t nx, int32_t ny, int32_t limit, int32_t unit, int32_t& ierr) {
  const int64_t npoints = nx > 0 && ny > 0 ? static_cast<int64_t>(nx) * ny : 0;
  const int64_t ncells = nx > 1 && ny > 1 ? static_cast<int64_t>(nx - 1) * (ny - 1) : 0;
  // Cells are written only for a grid within the limit.
  const bool fits = npoints <= limit;
  dms::expects(
      corners.size() >= 12 && static_cast<int64_t>(grid.size()) >= 3 * std::min<int64_t>(npoints, std::max(limit, 0)) &&
          (!fits ||
           (static_cast<int64_t>(cells.size()) >= 4 * ncells && static_cast<int64_t>(pointers.size()) >= ncells + 1)),
      "Q4MESH: arrays as large as the grid");

  // Points row by row: left and right ends of the row on edges 1-4 and 2-3, then along the row.
  // A single row or column (one point across) stands on edge 1-2 or edge 1-4.
  int64_t count = 0;
  for (int32_t j = 1; j <= ny; ++j) {
    const double wj = ny > 1 ? static_cast<double>(j - 1) / static_cast<double>(ny - 1) : 0.0;
    double left[3], right[3];
    for (int d = 0; d < 3; ++d) {
      left[d] = (1 - wj) * corners[d] + wj * corners[9 + d];
      right[d] = (1 - wj) * corners[3 + d] + wj * corners[6 + d];
    }
    for (int32_t i = 1; i <= nx; ++i) {
      ++count;
      if (count > limit) {
        dms::wrfmt(unit, "(/,2X,'*** ERROR IN Q4MESH ***')");
        dms::wrfmt(unit, "(/,3X,'Number of local nodes exceeds  limit : ',I10)", limit);
        ierr = -1;
        return;
      }
      for (int d = 0; d < 3; ++d) {
        grid[3 * (count - 1) + d] =
            nx > 1 ? (static_cast<double>(nx - i) * left[d] + static_cast<double>(i - 1) * right[d]) /
                         static_cast<double>(nx - 1)
                   : left[d];
      }
    }
  }

  // Cells (g(i, j), g(i + 1, j), g(i + 1, j + 1), g(i, j + 1)).
  int64_t k = 0;
  for (int32_t j = 1; j < ny; ++j) {
    for (int32_t i = 1; i < nx; ++i) {
      const int32_t g = (j - 1) * nx + i;
      cells[4 * k] = g;
      cells[4 * k + 1] = g + 1;
      cells[4 * k + 2] = g + 1 + nx;
      cells[4 * k + 3] = g + nx;
      pointers[k] = static_cast<int32_t>(4 * k + 1);
      ++k;
    }
  }
  pointers[k] = static_cast<int32_t>(4 * k + 1);
}

void Q4MSH1(int32_t p, MeshSink& mesh, int32_t nA, int32_t nB, int32_t unit, int32_t& ierr) {
  // Nothing to refine: one cell, or a count of 0 or below (no grid in that direction).
  if (nA + static_cast<int64_t>(nB) <= 2 || nA < 1 || nB < 1) return;
  auto fail = [&] {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN Q4MSH1 ***')");
    ierr = -1;
  };

  // Polygon p must be a 4-vertex polygon of the mesh, its corners display nodes of the mesh.
  if (p < 1 || p >= mesh.nextPoly || p > mesh.maxPolys) return fail();
  const int64_t v0 = mesh.MPNPCX(p);
  if (v0 < 1 || v0 + 3 > mesh.maxVertices || mesh.MPNPCX(p + 1) - v0 != 4) return fail();
  int32_t corner[4];
  for (int m = 0; m < 4; ++m) {
    corner[m] = mesh.MNPCEX(v0 + m);
    if (corner[m] < 1 || corner[m] >= mesh.nextNode || corner[m] > mesh.maxNodes) return fail();
  }

  double xyz[12], local[12];
  for (int m = 0; m < 4; ++m) {
    const int64_t n = corner[m];
    for (int d = 0; d < 3; ++d) xyz[3 * m + d] = mesh.EXPCOO(3 * (n - 1) + d + 1);
    local[3 * m] = mesh.ETA(n);
    local[3 * m + 1] = mesh.YZLOC(2 * n - 1);
    local[3 * m + 2] = mesh.YZLOC(2 * n);
  }
  const int32_t mastel4 = mesh.MASTEL(corner[3]);
  const double code4 = mesh.VRTXPR(static_cast<int64_t>(mesh.MXVXPR) * (corner[3] - 1) + 1);

  // Points along each edge, counted in 64 bits; a count past the grid's room fails at the
  // 5001st point whatever its size, so the mesher is handed no more than that.
  const int64_t wideX = int64_t{nA} + 1, wideY = int64_t{nB} + 1;
  const int32_t nx = static_cast<int32_t>(std::min<int64_t>(wideX, kMaxGridPoints + 1));
  const int32_t ny = static_cast<int32_t>(std::min<int64_t>(wideY, kMaxGridPoints + 1));
  const int64_t npoints = static_cast<int64_t>(nx) * ny;
  const int64_t ncells = static_cast<int64_t>(nx - 1) * (ny - 1);
  const int64_t room = std::min<int64_t>(npoints, kMaxGridPoints);
  std::vector<double> grid(static_cast<std::size_t>(3 * room));
  std::vector<int32_t> cells(npoints <= kMaxGridPoints ? static_cast<std::size_t>(4 * ncells) : 0);
  std::vector<int32_t> pointers(npoints <= kMaxGridPoints ? static_cast<std::size_t>(ncells + 1) : 1);
  int32_t err = 0;
  Q4MESH(xyz, grid, cells, pointers, nx, ny, kMaxGridPoints, unit, err);
  if (err != 0) return fail();

  // All new nodes and polygons must fit before the mesh changes.
  const int64_t newNodes = npoints - 4;
  const int64_t newPolys = ncells - 1;
  const int64_t q0 = mesh.nextPoly;
  if (!mesh.nodesFit(mesh.nextNode, newNodes) || !mesh.nextPolysFit(newPolys, 4 * newPolys)) return fail();

  // Display node of each grid point: corners keep theirs, the others numbered in grid order.
  std::vector<int32_t> node(static_cast<std::size_t>(npoints) + 1);
  node[1] = corner[0];
  node[static_cast<std::size_t>(nx)] = corner[1];
  node[static_cast<std::size_t>(npoints)] = corner[2];
  node[static_cast<std::size_t>(npoints - nx + 1)] = corner[3];
  int64_t next = mesh.nextNode;
  for (int64_t g = 1; g <= npoints; ++g) {
    if (node[static_cast<std::size_t>(g)] == 0) node[static_cast<std::size_t>(g)] = static_cast<int32_t>(next++);
  }

  // The first cell takes polygon p's place, the others follow the last polygon.
  for (int m = 0; m < 4; ++m) mesh.MNPCEX(v0 + m) = node[static_cast<std::size_t>(cells[static_cast<std::size_t>(m)])];
  for (int64_t k = 2; k <= ncells; ++k) {
    const int64_t q = q0 + k - 2;
    const int64_t v = mesh.MPNPCX(q);
    for (int m = 0; m < 4; ++m)
      mesh.MNPCEX(v + m) = node[static_cast<std::size_t>(cells[static_cast<std::size_t>(4 * (k - 1) + m)])];
    mesh.MPNPCX(q + 1) = static_cast<int32_t>(v + 4);
  }
  mesh.nextPoly = static_cast<int32_t>(q0 + newPolys);
  mesh.nextNode = static_cast<int32_t>(mesh.nextNode + newNodes);

  // Node words of every grid point: coordinates, then ETA and YZLOC by the same bilinear rule.
  std::vector<double> values(static_cast<std::size_t>(3 * npoints));
  Q4MESH(local, values, cells, pointers, nx, ny, kMaxGridPoints, unit, err);
  for (int64_t g = 1; g <= npoints; ++g) {
    const int64_t n = node[static_cast<std::size_t>(g)];
    const std::size_t b = static_cast<std::size_t>(3 * (g - 1));
    for (int d = 0; d < 3; ++d) mesh.EXPCOO(3 * (n - 1) + d + 1) = grid[b + d];
    mesh.ETA(n) = values[b];
    mesh.YZLOC(2 * n - 1) = values[b + 1];
    mesh.YZLOC(2 * n) = values[b + 2];
    mesh.MASTEL(n) = mastel4;
    mesh.VRTXPR(static_cast<int64_t>(mesh.MXVXPR) * (n - 1) + 1) = code4;
  }
}

}  // namespace dispmesh
