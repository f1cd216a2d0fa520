#include "dispmesh/box.h"

#include <array>
#include <string_view>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/sectionsweep.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

namespace sw = sectionsweep;

constexpr std::string_view kBoxError = "(/,2X,'*** ERROR IN B O X  ***')";

// Stores the error of Box_IP: the tube mesher's error line and the second line.
void boxIpFailure(int32_t unit, int32_t& ierr, std::string_view second) {
  gentoolkit::storedFailure(unit, ierr, gentoolkit::kPointMeshError, second);
}

// The 4 corners (y, z) of the section at fraction f: S, Q, R of the record interpolated to f.
std::array<std::array<double, 2>, 4> boxCorners(std::span<const double> crodat, double f) {
  namespace bx = crodat::box;
  const double s = sw::interpolated(crodat, bx::kBottomWidth1, bx::kBottomWidth2, f);
  const double q = sw::interpolated(crodat, bx::kTopWidth1, bx::kTopWidth2, f);
  const double r = sw::interpolated(crodat, bx::kHeight1, bx::kHeight2, f);
  return {{{s / 2, -r / 2}, {q / 2, r / 2}, {-q / 2, r / 2}, {-s / 2, -r / 2}}};
}

// BOX: the corners as side-wall nodes 1 to 4 (code 2) and again as top and bottom nodes 5 to 8
// (code 3); a segment's faces: side +y, top, side -y, bottom.
constexpr sw::Face kBoxFaces[] = {{1, 2}, {6, 7}, {3, 4}, {8, 5}};
constexpr sw::FaceTable kBox{8, kBoxFaces};

// Box_IP: the 4 corners, a face between each corner and the next around the section.
constexpr sw::Face kBoxIpFaces[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
constexpr sw::FaceTable kBoxIp{4, kBoxIpFaces};

}  // namespace

void BOX(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
         std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
         int32_t& ierr) {
  if (meshWord(meshpr, meshpr::kIpFlag) == meshpr::kAtIntegrationPoints) return Box_IP(mesh, xyz, crodat, placement, elem, meshpr, unit, ierr);
  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(gentoolkit::recordWord(crodat, crodat::kCode));
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  const auto fill = [&](int64_t i, sw::Station& st) {
    const double f = sw::placeStation(st, beam, crodat, i, n, imperfect, unit, ierr);
    const auto corner = boxCorners(crodat, f);
    for (std::size_t j = 0; j < 8; ++j) st.point[j] = sw::plainPoint(corner[j % 4][0], corner[j % 4][1], j < 4 ? 2.0 : 3.0);
  };
  if (!sw::sweep(mesh, kBox, n, elem, placement, fill)) return gentoolkit::tooRefined(unit, kBoxError, ierr);

  // Refinement across the faces, one division along.
  const int32_t sides = meshWord(meshpr, meshpr::kAround), top = meshWord(meshpr, meshpr::kK3), bottom = meshWord(meshpr, meshpr::kK4);
  if (sides == 1 && top == 1 && bottom == 1) return;
  const int32_t across[4] = {sides, top, sides, bottom};
  if (!sw::refineFaces(mesh, kBox, n, across, unit, ierr)) {
    dms::wrfmt(unit, kBoxError);
    dms::lowerError(ierr);
  }
}

void Box_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr) {
  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  const double given = 0.001f;
  const bool fromRecord = n > 1 && gentoolkit::recordWord(crodat, crodat::kSecondPosition) > given;
  if (fromRecord && crodat::kPositions - 1 + n > static_cast<int64_t>(crodat.size()))
    return boxIpFailure(unit, ierr, gentoolkit::kBlankLine);

  const auto fill = [&](int64_t i, sw::Station& st) {
    // One station stands at the single position the record holds (word 21; 0 when it has none),
    // for its place and its ETA: the uniform spacing has no value for one station.
    const double u = n > 1 ? gentoolkit::stationFraction(i, n) : gentoolkit::recordWord(crodat, crodat::kPositions);
    st.eta = fromRecord ? gentoolkit::recordWord(crodat, crodat::kPositions - 1 + i) : u;
    gentoolkit::stationCentre(beam, crodat, u, false, st.centre, unit, ierr);
    const auto corner = boxCorners(crodat, u);
    for (std::size_t j = 0; j < 4; ++j) {
      double code = 0.0;
      int32_t a = 2, b = static_cast<int32_t>(j + 1), station = static_cast<int32_t>(i);
      dms::PACK3I(code, a, b, station, 1);
      st.point[j] = sw::plainPoint(corner[j][0], corner[j][1], code);
    }
  };
  if (!sw::sweep(mesh, kBoxIp, n, elem, placement, fill)) return boxIpFailure(unit, ierr, gentoolkit::kMaxNodesLine);
}

}  // namespace dispmesh
