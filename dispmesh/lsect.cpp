#include "dispmesh/lsect.h"

#include <cmath>
#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/quadpatch.h"
#include "dispmesh/sectsweep.h"
#include "dms/kernels.h"

namespace dispmesh {

void DIRCOS(double p, double q, double s, std::span<double> a, [[maybe_unused]] int32_t unit,
            [[maybe_unused]] int32_t& ierr) {
  const double h = 1.570796325;
  a[0] = std::cos(q - s);
  a[1] = std::cos(-(h + s));
  a[2] = std::cos(-(h - q));
  a[3] = std::cos(h - s);
  a[4] = std::cos(-(s + p));
  a[5] = std::cos(-(h + p));
  a[6] = std::cos(h + q);
  a[7] = std::cos(h - p);
  a[8] = std::cos(q - p);
}

void LSECT(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
           std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
           int32_t& ierr) {
  constexpr std::string_view kError = "(/,2X,'*** ERROR IN LSECT  ***')";
  auto word = [&](int64_t k) { return detail::sweep::recordWord(crodat, k); };
  double turn[9];
  DIRCOS(word(crodat::lsect::kAngle), 0.0, 0.0, turn, unit, ierr);
  const detail::sweep::SweepBeam beam = detail::sweep::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(word(crodat::kCode));
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  using namespace crodat::lsect;
  const double g = word(kOffsetG), hh = word(kOffsetH), ii = word(kOffsetI), jj = word(kOffsetJ);
  const double v = hh - g / 2 - jj;

  std::vector<int32_t> node = detail::sweep::sectionNodeTable(n, 4);
  int64_t count = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const double f = detail::sweep::stationFraction(i, n);
    double c[3];
    detail::sweep::stationCentre(beam, crodat, f, imperfect, c, unit, ierr);
    const double d = word(kLeg1End1) + f * (word(kLeg1End2) - word(kLeg1End1));
    const double e = word(kLeg2End1) + f * (word(kLeg2End2) - word(kLeg2End1));
    const double point[4][3] = {{hh, -ii, 3}, {hh - d, -ii, 3}, {v, -ii, 2}, {v, e - ii, 2}};
    for (int j = 0; j < 4; ++j) {
      ++count;
      const int64_t k = mesh.nextNode;
      if (count > detail::sweep::kMaxSectionNodes || !mesh.nodesFit(k, 1)) return detail::sweep::tooRefined(unit, kError, ierr);
      const double y = point[j][0], z = point[j][1];
      double yz[3] = {0.0, y, z};
      double w[3];
      int32_t err = 0;
      dms::VECTRA(turn, yz, w, 3, 3, 1, 1, 0, err);
      detail::sweep::putSectionNode(mesh, k, elem, f, point[j][2], y, z, yz[1], yz[2], c, placement);
      node[static_cast<std::size_t>(4 * (i - 1) + j)] = static_cast<int32_t>(k);
      mesh.nextNode = static_cast<int32_t>(k + 1);
    }
  }

  // Two quadrilaterals a segment: leg 1, leg 2.
  const int64_t npoly = 2 * (n - 1);
  if (npoly <= 0) return;
  if (!detail::sweep::quadsFit(mesh, npoly)) return detail::sweep::tooRefined(unit, kError, ierr);
  const int32_t first = mesh.nextPoly;
  for (int64_t i = 1; i < n; ++i) {
    const int32_t* a = &node[static_cast<std::size_t>(4 * (i - 1))];
    const int32_t* b = a + 4;  // station i + 1
    detail::sweep::appendQuad(mesh, a[0], a[1], b[1], b[0]);
    detail::sweep::appendQuad(mesh, a[2], a[3], b[3], b[2]);
  }

  // Refinement across, one division along.
  const int32_t leg1 = meshWord(meshpr, meshpr::kK3), leg2 = meshWord(meshpr, meshpr::kAround);
  if (leg1 == 1 && leg2 == 1) return;
  const int32_t across[2] = {leg1, leg2};
  for (int64_t p = 0; p < npoly; ++p) {
    int32_t err = 0;
    Q4MSH1(static_cast<int32_t>(first + p), mesh, across[p % 2], 1, unit, err);
    if (err != 0) {
      ierr = err;
      return;
    }
  }
}

}  // namespace dispmesh
