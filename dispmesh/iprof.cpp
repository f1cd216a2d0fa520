#include "dispmesh/iprof.h"

#include <string_view>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/sectionsweep.h"

namespace dispmesh {

namespace {

namespace sw = sectionsweep;

// Flange points 1 to 6 (code 3) and the web's own two nodes 7 and 8 (code 2); a segment's faces:
// lower flange left and right halves, web, upper flange left and right halves.
constexpr sw::Face kIprofFaces[] = {{1, 2}, {2, 3}, {7, 8}, {5, 4}, {6, 5}};
constexpr sw::FaceTable kIprof{8, kIprofFaces};

}  // namespace

void IPROF(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
           std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
           int32_t& ierr) {
  constexpr std::string_view kError = "(/,2X,'*** ERROR IN -IPROF-  ***')";
  namespace ip = crodat::iprof;
  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(gentoolkit::recordWord(crodat, crodat::kCode));
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  const auto fill = [&](int64_t i, sw::Station& st) {
    const double f = sw::placeStation(st, beam, crodat, i, n, imperfect, unit, ierr);
    const double b1 = sw::interpolated(crodat, ip::kBottomWidth1, ip::kBottomWidth2, f);
    const double b2 = sw::interpolated(crodat, ip::kTopWidth1, ip::kTopWidth2, f);
    const double h = sw::interpolated(crodat, ip::kHeight1, ip::kHeight2, f);
    st.point = {sw::plainPoint(-b1 / 2, -h / 2, 3), sw::plainPoint(0, -h / 2, 3), sw::plainPoint(b1 / 2, -h / 2, 3),
                sw::plainPoint(-b2 / 2, h / 2, 3),  sw::plainPoint(0, h / 2, 3),  sw::plainPoint(b2 / 2, h / 2, 3),
                sw::plainPoint(0, -h / 2, 2),       sw::plainPoint(0, h / 2, 2)};
  };
  if (!sw::sweep(mesh, kIprof, n, elem, placement, fill)) return gentoolkit::tooRefined(unit, kError, ierr);

  // Refinement across, one division along; the flange halves share their flange's divisions.
  const int32_t web = meshWord(meshpr, meshpr::kAround), upper = meshWord(meshpr, meshpr::kK3), lower = meshWord(meshpr, meshpr::kK4);
  if (lower == 2 && upper == 2 && web == 1) return;
  const int32_t across[5] = {lower / 2, lower / 2, web, upper / 2, upper / 2};
  sw::refineFaces(mesh, kIprof, n, across, unit, ierr);
}

}  // namespace dispmesh
