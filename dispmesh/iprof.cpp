#include "dispmesh/iprof.h"

#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/quadpatch.h"
#include "dispmesh/sectsweep.h"

namespace dispmesh {

void IPROF(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
           std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
           int32_t& ierr) {
  constexpr std::string_view kError = "(/,2X,'*** ERROR IN -IPROF-  ***')";
  const detail::sweep::SweepBeam beam = detail::sweep::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(detail::sweep::recordWord(crodat, crodat::kCode));
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;

  std::vector<int32_t> node = detail::sweep::sectionNodeTable(n, 8);
  int64_t count = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const double f = detail::sweep::stationFraction(i, n);
    double c[3];
    detail::sweep::stationCentre(beam, crodat, f, imperfect, c, unit, ierr);
    double dim[3];
    for (int j = 0; j < 3; ++j) {
      const double a = detail::sweep::recordWord(crodat, crodat::iprof::kBottomWidth1 + j);
      const double b = detail::sweep::recordWord(crodat, crodat::iprof::kBottomWidth2 + j);
      dim[j] = a + f * (b - a);
    }
    const double b1 = dim[0], b2 = dim[1], h = dim[2];
    const double point[8][3] = {{-b1 / 2, -h / 2, 3}, {0, -h / 2, 3}, {b1 / 2, -h / 2, 3}, {-b2 / 2, h / 2, 3},
                                {0, h / 2, 3},        {b2 / 2, h / 2, 3}, {0, -h / 2, 2},    {0, h / 2, 2}};
    for (int j = 0; j < 8; ++j) {
      ++count;
      const int64_t k = mesh.nextNode;
      if (count > detail::sweep::kMaxSectionNodes || !mesh.nodesFit(k, 1)) return detail::sweep::tooRefined(unit, kError, ierr);
      const double y = point[j][0], z = point[j][1];
      detail::sweep::putSectionNode(mesh, k, elem, f, point[j][2], y, z, y, z, c, placement);
      node[static_cast<std::size_t>(8 * (i - 1) + j)] = static_cast<int32_t>(k);
      mesh.nextNode = static_cast<int32_t>(k + 1);
    }
  }

  // Five quadrilaterals a segment: lower flange halves, web, upper flange halves.
  const int64_t npoly = 5 * (n - 1);
  if (npoly <= 0) return;
  if (!detail::sweep::quadsFit(mesh, npoly)) return detail::sweep::tooRefined(unit, kError, ierr);
  const int32_t first = mesh.nextPoly;
  for (int64_t i = 1; i < n; ++i) {
    const int32_t* a = &node[static_cast<std::size_t>(8 * (i - 1))];
    const int32_t* b = a + 8;  // station i + 1
    detail::sweep::appendQuad(mesh, a[0], a[1], b[1], b[0]);
    detail::sweep::appendQuad(mesh, a[1], a[2], b[2], b[1]);
    detail::sweep::appendQuad(mesh, a[6], a[7], b[7], b[6]);
    detail::sweep::appendQuad(mesh, a[4], a[3], b[3], b[4]);
    detail::sweep::appendQuad(mesh, a[5], a[4], b[4], b[5]);
  }

  // Refinement across, one division along; the flange halves share their flange's divisions.
  const int32_t web = meshWord(meshpr, meshpr::kAround), upper = meshWord(meshpr, meshpr::kK3), lower = meshWord(meshpr, meshpr::kK4);
  if (lower == 2 && upper == 2 && web == 1) return;
  const int32_t across[5] = {lower / 2, lower / 2, web, upper / 2, upper / 2};
  for (int64_t p = 0; p < npoly; ++p) {
    int32_t err = 0;
    Q4MSH1(static_cast<int32_t>(first + p), mesh, across[p % 5], 1, unit, err);
    if (err != 0) {
      ierr = err;
      return;
    }
  }
}

}  // namespace dispmesh
