#include "dispmesh/box.h"

#include <string>
#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/quadpatch.h"
#include "dispmesh/sectsweep.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

constexpr std::string_view kBoxError = "(/,2X,'*** ERROR IN B O X  ***')";

// Stores the error of Box_IP: the tube mesher's error line and the second line.
void boxIpFailure(int32_t unit, int32_t& ierr, std::string_view second) {
  detail::sweep::storedFailure(unit, ierr, detail::sweep::kPointMeshError, second);
}

// S, Q, R of the record interpolated to fraction f.
void boxDims(std::span<const double> crodat, double f, double dim[3]) {
  for (int j = 0; j < 3; ++j) {
    const double a = detail::sweep::recordWord(crodat, crodat::box::kBottomWidth1 + j);
    const double b = detail::sweep::recordWord(crodat, crodat::box::kBottomWidth2 + j);
    dim[j] = a + f * (b - a);
  }
}

}  // namespace

void BOX(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
         std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
         int32_t& ierr) {
  if (meshWord(meshpr, meshpr::kIpFlag) == meshpr::kAtIntegrationPoints) return Box_IP(mesh, xyz, crodat, placement, elem, meshpr, unit, ierr);
  const detail::sweep::SweepBeam beam = detail::sweep::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(detail::sweep::recordWord(crodat, crodat::kCode));
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;

  // Display nodes of the call, 8 a station.
  std::vector<int32_t> node = detail::sweep::sectionNodeTable(n, 8);
  int64_t count = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const double f = detail::sweep::stationFraction(i, n);
    double c[3];
    detail::sweep::stationCentre(beam, crodat, f, imperfect, c, unit, ierr);
    double dim[3];
    boxDims(crodat, f, dim);
    const double s = dim[0], q = dim[1], r = dim[2];
    const double corner[4][2] = {{s / 2, -r / 2}, {q / 2, r / 2}, {-q / 2, r / 2}, {-s / 2, -r / 2}};
    for (int j = 0; j < 8; ++j) {
      ++count;
      const int64_t k = mesh.nextNode;
      if (count > detail::sweep::kMaxSectionNodes || !mesh.nodesFit(k, 1)) return detail::sweep::tooRefined(unit, kBoxError, ierr);
      const double y = corner[j % 4][0], z = corner[j % 4][1];
      detail::sweep::putSectionNode(mesh, k, elem, f, j < 4 ? 2.0 : 3.0, y, z, y, z, c, placement);
      node[static_cast<std::size_t>(8 * (i - 1) + j)] = static_cast<int32_t>(k);
      mesh.nextNode = static_cast<int32_t>(k + 1);
    }
  }

  // Four quadrilaterals a segment: side +y, top, side -y, bottom.
  const int64_t npoly = 4 * (n - 1);
  if (npoly <= 0) return;
  if (!detail::sweep::quadsFit(mesh, npoly)) return detail::sweep::tooRefined(unit, kBoxError, ierr);
  const int32_t first = mesh.nextPoly;
  for (int64_t i = 1; i < n; ++i) {
    const int32_t* a = &node[static_cast<std::size_t>(8 * (i - 1))];
    const int32_t* b = a + 8;  // station i + 1
    detail::sweep::appendQuad(mesh, a[0], a[1], b[1], b[0]);
    detail::sweep::appendQuad(mesh, a[5], a[6], b[6], b[5]);
    detail::sweep::appendQuad(mesh, a[2], a[3], b[3], b[2]);
    detail::sweep::appendQuad(mesh, a[7], a[4], b[4], b[7]);
  }

  // Refinement across the faces, one division along.
  const int32_t sides = meshWord(meshpr, meshpr::kAround), top = meshWord(meshpr, meshpr::kK3), bottom = meshWord(meshpr, meshpr::kK4);
  if (sides == 1 && top == 1 && bottom == 1) return;
  const int32_t across[4] = {sides, top, sides, bottom};
  for (int64_t p = 0; p < npoly; ++p) {
    int32_t err = 0;
    Q4MSH1(static_cast<int32_t>(first + p), mesh, across[p % 4], 1, unit, err);
    if (err != 0) {
      dms::wrfmt(unit, kBoxError);
      ierr = err;
      dms::lowerError(ierr);
      return;
    }
  }
}

void Box_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr) {
  using detail::sweep::kBlankLine;
  using detail::sweep::kMaxNodesLine;
  const detail::sweep::SweepBeam beam = detail::sweep::sweepBeam(xyz, placement);
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  const double given = 0.001f;
  const bool fromRecord = n > 1 && detail::sweep::recordWord(crodat, crodat::kSecondPosition) > given;
  if (fromRecord && crodat::kPositions - 1 + n > static_cast<int64_t>(crodat.size()))
    return boxIpFailure(unit, ierr, kBlankLine);

  std::vector<int32_t> node = detail::sweep::sectionNodeTable(n, 4);
  int64_t count = 0;
  for (int64_t i = 1; i <= n; ++i) {
    // One station stands at the single position the record holds (word 21; 0 when it has none),
    // for its place and its ETA: the uniform spacing has no value for one station.
    const double u = n > 1 ? detail::sweep::stationFraction(i, n) : detail::sweep::recordWord(crodat, crodat::kPositions);
    const double eta = fromRecord ? detail::sweep::recordWord(crodat, crodat::kPositions - 1 + i) : u;
    double c[3];
    detail::sweep::stationCentre(beam, crodat, u, false, c, unit, ierr);
    double dim[3];
    boxDims(crodat, u, dim);
    const double s = dim[0], q = dim[1], r = dim[2];
    const double corner[4][2] = {{s / 2, -r / 2}, {q / 2, r / 2}, {-q / 2, r / 2}, {-s / 2, -r / 2}};
    for (int j = 0; j < 4; ++j) {
      ++count;
      const int64_t k = mesh.nextNode;
      if (count > detail::sweep::kMaxSectionNodes || !mesh.nodesFit(k, 1)) return boxIpFailure(unit, ierr, kMaxNodesLine);
      double code = 0.0;
      int32_t a = 2, b = j + 1, st = static_cast<int32_t>(i);
      dms::PACK3I(code, a, b, st, 1);
      const double y = corner[j][0], z = corner[j][1];
      detail::sweep::putSectionNode(mesh, k, elem, eta, code, y, z, y, z, c, placement);
      node[static_cast<std::size_t>(4 * (i - 1) + j)] = static_cast<int32_t>(k);
      mesh.nextNode = static_cast<int32_t>(k + 1);
    }
  }

  // Four quadrilaterals a segment, one a face, around the section.
  const int64_t npoly = 4 * (n - 1);
  if (npoly <= 0) return;
  if (!detail::sweep::quadsFit(mesh, npoly)) return boxIpFailure(unit, ierr, kMaxNodesLine);
  for (int64_t i = 1; i < n; ++i) {
    const int32_t* a = &node[static_cast<std::size_t>(4 * (i - 1))];
    const int32_t* b = a + 4;
    for (int j = 0; j < 4; ++j) {
      const int j2 = (j + 1) % 4;
      detail::sweep::appendQuad(mesh, a[j], a[j2], b[j2], b[j]);
    }
  }
}

}  // namespace dispmesh
