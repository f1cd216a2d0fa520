// MEMBRN, SUPMEM, SHELL8, SHELL3 and SOLID8: plate and solid elements drawn from their nodes.
#include "dispmesh/shells.h"

#include <array>

#include "dispmesh/meshprwords.h"
#include "dispmesh/quadpatch.h"
#include "dispmesh/shapenodes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace {

// Writes display node k at point p with ETA eta, MASTEL elem and YZLOC (0, 0).
void putNode(MeshSink& mesh, int64_t k, int32_t elem, double eta, const double* p) {
  // Indices are one-based: node 5 fills YZLOC words 9 and 10 and EXPCOO words 13 to 15. Nothing
  // here checks room or moves nextNode, so the caller must ask nodesFit first and advance the
  // count itself.
  mesh.MASTEL(k) = elem;
  mesh.ETA(k) = eta;
  mesh.YZLOC(2 * k - 1) = 0.0;
  mesh.YZLOC(2 * k) = 0.0;
  for (int64_t d = 0; d < 3; ++d) mesh.EXPCOO(3 * (k - 1) + d + 1) = p[d];
}

using detail::shape::appendPolygon;

}  // namespace

void MEMBRN(MeshSink& mesh, std::span<const double> xyz, [[maybe_unused]] std::span<const double> crodat,
            [[maybe_unused]] std::span<const double> placement, int32_t elem, int32_t& nA, int32_t& nB, int32_t unit,
            int32_t& ierr) {
  constexpr const char* kError = "(/,2X,'*** ERROR IN MEMBRN ***')";
  dms::expects(xyz.size() >= 12, "MEMBRN: coordinates of 4 nodes");
  // A mesh that cannot take the element's own quadrilateral fails as a failed refinement does.
  const int64_t f = mesh.nextNode;
  // Both capacities are asked before the first write, so a refusal leaves arrays, counters and nA,
  // nB untouched. The second question is skipped once the first has failed.
  if (!mesh.nodesFit(f, 4) || !mesh.nextPolysFit(1, 4)) {
    dms::wrfmt(unit, kError);
    dms::lowerError(ierr);
    return;
  }
  for (int64_t i = 0; i < 4; ++i) putNode(mesh, f + i, elem, static_cast<double>(i + 1), &xyz[static_cast<std::size_t>(3 * i)]);
  mesh.nextNode = static_cast<int32_t>(f + 4);
  // The number is taken before appendPolygon moves nextPoly on, because Q4MSH1 needs to know which
  // polygon to refine.
  const int32_t p = mesh.nextPoly;
  appendPolygon(mesh, {f, f + 1, f + 2, f + 3});

  // nA and nB are references, so the raised counts reach the caller, and through SUPMEM and SHELL8
  // the element's mesh row.
  if (nA < 1) nA = 1;
  if (nB < 1) nB = 1;
  // With both counts at least 1, a sum of 2 means 1 by 1, where nothing is left to divide. The sum
  // is formed in 64 bits since two large 32-bit counts could overflow.
  if (int64_t{nA} + nB <= 2) return;
  int32_t err = 0;
  Q4MSH1(p, mesh, nA, nB, unit, err);
  if (err != 0) {
    dms::wrfmt(unit, kError);
    // The refinement's code replaces whatever ierr held and is then lowered: -1 from Q4MSH1 leaves
    // here as -2.
    ierr = err;
    dms::lowerError(ierr);
    return;
  }
  // The refinement's own nodes carry no element node number.
  for (int64_t k = f + 4; k < mesh.nextNode; ++k) mesh.ETA(k) = 0.0;
}

void SUPMEM(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<int32_t> meshpr, int32_t unit, int32_t& ierr) {
  // A fresh err separates this call's failure from a code already in ierr. Each level lowers the
  // code once more, so a refused refinement runs -1, -2, -3 from Q4MSH1 through MEMBRN to here.
  int32_t err = 0;
  MEMBRN(mesh, xyz, crodat, placement, elem, meshWord(meshpr, meshpr::kAlong), meshWord(meshpr, meshpr::kAround), unit, err);
  if (err != 0) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN SUPMEM ***')");
    ierr = err;
    dms::lowerError(ierr);
  }
}

void SHELL8(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<int32_t> meshpr, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 21, "SHELL8: coordinates of 7 nodes");
  // Corners 1, 3, 5, 7 in places 1 to 4.
  std::array<double, 12> corners;
  // The stride of 6 steps over one mid-side node each time: c = 2 starts at xyz[12], node 5. The
  // last value read is xyz[20], hence the 21 required above.
  for (std::size_t c = 0; c < 4; ++c)
    for (std::size_t d = 0; d < 3; ++d) corners[3 * c + d] = xyz[6 * c + d];
  int32_t err = 0;
  MEMBRN(mesh, corners, crodat, placement, elem, meshWord(meshpr, meshpr::kAlong), meshWord(meshpr, meshpr::kAround), unit, err);
  if (err != 0) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN SHELL8 ***')");
    ierr = err;
    dms::lowerError(ierr);
  }
}

void SHELL3(MeshSink& mesh, std::span<const double> xyz, [[maybe_unused]] std::span<const double> crodat,
            [[maybe_unused]] std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr,
            int32_t& ierr) {
  dms::expects(xyz.size() >= 9, "SHELL3: coordinates of 3 nodes");
  const double* c1 = &xyz[0];
  const double* c2 = &xyz[3];
  const double* c3 = &xyz[6];
  // Only exactly 1 gives the single triangle; 0 and negative words take the three quadrilaterals.
  // The row is read-only here, so no default is written back.
  const bool triangle = meshWord(meshpr, meshpr::kAround) == 1;
  const int64_t nodes = triangle ? 3 : 7;
  const int64_t polys = triangle ? 1 : 3;
  const int64_t f = mesh.nextNode;
  // The whole demand is checked at once, with 12 standing for three polygons of four vertices, so
  // the element is drawn completely or not at all.
  if (!mesh.nodesFit(f, nodes) || !mesh.nextPolysFit(polys, triangle ? 3 : 12)) return dms::lowerError(ierr);
  putNode(mesh, f, elem, 1, c1);
  putNode(mesh, f + 1, elem, 2, c2);
  putNode(mesh, f + 2, elem, 3, c3);
  if (triangle) {
    mesh.nextNode = static_cast<int32_t>(f + 3);
    appendPolygon(mesh, {f, f + 1, f + 2});
    return;
  }
  double m12[3], m23[3], m31[3], g[3];
  for (int d = 0; d < 3; ++d) {
    m12[d] = (c1[d] + c2[d]) / 2;
    m23[d] = (c2[d] + c3[d]) / 2;
    m31[d] = (c3[d] + c1[d]) / 2;
    g[d] = (c1[d] + c2[d] + c3[d]) / 3;
  }
  putNode(mesh, f + 3, elem, 4, m12);
  putNode(mesh, f + 4, elem, 5, m23);
  putNode(mesh, f + 5, elem, 6, m31);
  putNode(mesh, f + 6, elem, 7, g);
  mesh.nextNode = static_cast<int32_t>(f + 7);
  // Each quadrilateral holds one corner, its two adjacent midpoints and the centroid, and turns
  // the same way as c1, c2, c3. Neighbours share the midpoint and centroid nodes.
  appendPolygon(mesh, {f, f + 3, f + 6, f + 5});
  appendPolygon(mesh, {f + 3, f + 1, f + 4, f + 6});
  appendPolygon(mesh, {f + 4, f + 2, f + 5, f + 6});
}

void SOLID8(MeshSink& mesh, std::span<const double> xyz, [[maybe_unused]] std::span<const double> crodat,
            [[maybe_unused]] std::span<const double> placement, int32_t elem,
            [[maybe_unused]] std::span<const int32_t> meshpr, int32_t& ierr) {
  dms::expects(xyz.size() >= 24, "SOLID8: coordinates of 8 nodes");
  const int64_t f = mesh.nextNode;
  if (!mesh.nodesFit(f, 24) || !mesh.nextPolysFit(6, 24)) return dms::lowerError(ierr);
  for (int64_t k = 1; k <= 8; ++k)
    for (int64_t j = 0; j < 3; ++j) {
      // Copies of a corner are numbered consecutively: with f = 3, corner 2 gets nodes 6, 7 and 8,
      // all at the same point.
      const int64_t n = f + 3 * (k - 1) + j;
      putNode(mesh, n, elem, static_cast<double>(k), &xyz[static_cast<std::size_t>(3 * (k - 1))]);
      // Node n owns the MXVXPR words that end at MXVXPR * n; clearing them keeps values left from
      // earlier use out of the new nodes.
      for (int64_t w = 1; w <= mesh.MXVXPR; ++w) mesh.VRTXPR(mesh.MXVXPR * (n - 1) + w) = 0.0;
    }
  mesh.nextNode = static_cast<int32_t>(f + 24);
  // A(k), B(k), C(k): the three nodes of corner k.
  auto A = [&](int64_t k) { return f + 3 * (k - 1); };
  auto B = [&](int64_t k) { return f + 3 * (k - 1) + 1; };
  auto C = [&](int64_t k) { return f + 3 * (k - 1) + 2; };
  // C serves the faces 5-8 and 1-4. On the four sides, corner k gives B to the side starting at it
  // and A to the side ending at it, so no copy is used twice.
  appendPolygon(mesh, {C(5), C(6), C(7), C(8)});
  appendPolygon(mesh, {B(1), A(2), A(6), B(5)});
  appendPolygon(mesh, {B(2), A(3), A(7), B(6)});
  appendPolygon(mesh, {B(3), A(4), A(8), B(7)});
  appendPolygon(mesh, {B(4), A(1), A(5), B(8)});
  // Corners 1 to 4 run backwards here. For a unit cube with 1 to 4 counter-clockwise at z = 0 and
  // 5 to 8 above them, all six faces then turn counter-clockwise seen from outside.
  appendPolygon(mesh, {C(1), C(4), C(3), C(2)});
}

}  // namespace dispmesh
