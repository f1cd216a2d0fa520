/*
 * Builds the display mesh of an L-shaped beam section by describing one cross-section and letting
 * the shared sweep repeat it along the element. LSECT takes offsets, leg lengths and angle from
 * the record, and its fill callback hands the sweep four points a station. DIRCOS supplies the
 * matrix that turns those points for YZLOC, while the unturned values place them in space.
 * Splitting the legs comes last, because it works on the quadrilaterals already appended.
 */
#include "dispmesh/lsect.h"

#include <cmath>
#include <string_view>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/sectionsweep.h"
#include "dms/kernels.h"

namespace dispmesh {

// Writes nine words without a size check, so a must hold at least 9. With q = s = 0, as LSECT
// calls it, the matrix turns about the first axis: y' = y cos p + z sin p, z' = z cos p - y sin p.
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

namespace {

namespace sw = sectionsweep;

// Points 1 and 2 bound leg 1, points 3 and 4 leg 2; a segment's faces: leg 1, leg 2.
constexpr sw::Face kLegs[] = {{1, 2}, {3, 4}};
// The order of the legs must match that of across in LSECT, which gives the divisions face by
// face.
constexpr sw::FaceTable kLsect{4, kLegs};

}  // namespace

void LSECT(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
           std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
           int32_t& ierr) {
  using namespace crodat::lsect;
  constexpr std::string_view kError = "(/,2X,'*** ERROR IN LSECT  ***')";
  auto word = [&](int32_t k) { return gentoolkit::recordWord(crodat, k); };
  double turn[9];
  DIRCOS(word(kAngle), 0.0, 0.0, turn, unit, ierr);
  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(word(crodat::kCode));
  // Stations, one more than segments; widened before the addition so that the largest 32-bit word
  // cannot overflow.
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  const double g = word(kOffsetG), hh = word(kOffsetH), ii = word(kOffsetI), jj = word(kOffsetJ);
  // The y of leg 2: G 0.013, H 0.11 and J 0.02 give 0.11 - 0.0065 - 0.02 = 0.0835.
  const double v = hh - g / 2 - jj;
  const auto fill = [&](int64_t i, sw::Station& st) {
    const double f = sw::placeStation(st, beam, crodat, i, n, imperfect, unit, ierr);
    const double d = sw::interpolated(crodat, kLeg1End1, kLeg1End2, f);
    const double e = sw::interpolated(crodat, kLeg2End1, kLeg2End2, f);
    const double point[4][3] = {{hh, -ii, 3}, {hh - d, -ii, 3}, {v, -ii, 2}, {v, e - ii, 2}};
    for (std::size_t j = 0; j < 4; ++j) {
      // YZLOC in the principal axes: the section point turned by b.
      const double y = point[j][0], z = point[j][1];
      double yz[3] = {0.0, y, z};
      double w[3];
      int32_t err = 0;
      // The turned vector comes back in yz itself, so y and z are kept apart for the section
      // coordinates.
      dms::VECTRA(turn, yz, w, 3, 3, 1, 1, 0, err);
      st.point[j] = {y, z, point[j][2], yz[1], yz[2]};
    }
  };
  if (!sw::sweep(mesh, kLsect, n, elem, placement, fill)) return gentoolkit::tooRefined(unit, kError, ierr);

  // Refinement across, one division along.
  const int32_t leg1 = meshWord(meshpr, meshpr::kK3), leg2 = meshWord(meshpr, meshpr::kAround);
  if (leg1 == 1 && leg2 == 1) return;
  const int32_t across[2] = {leg1, leg2};
  sw::refineFaces(mesh, kLsect, n, across, unit, ierr);
}

}  // namespace dispmesh
