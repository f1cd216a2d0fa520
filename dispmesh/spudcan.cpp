// SpudCan: the flange as an annulus, the tube by CONE.
#include "dispmesh/spudcan.h"

#include <array>
#include <vector>

#include "dispmesh/cone.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/shapenodes.h"
#include "dispmesh/soildisc.h"
#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace {

constexpr int32_t kTubeRecordWords = 99;
constexpr double kTubeEta = -99;  // ETA of every tube node

}  // namespace

void SpudCan(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
             std::span<const double> matrix, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
             int32_t& ierr) {
  dms::expects(xyz.size() >= 3 && matrix.size() >= 9, "SpudCan: node 1 and a matrix");
  using gentoolkit::recordWord;
  auto fail = [&] {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN  SpudCan ***')");
    ierr = -1;
  };
  const double D = recordWord(crodat, crodat::spudcan::kDiameter);
  const double R = D / 2;
  const double H = recordWord(crodat, crodat::spudcan::kHeight);

  detail::Annulus a;
  a.r0 = R;
  a.band = 0.2 * R;
  a.rings = meshWord(meshpr, meshpr::kAlong);
  a.around = meshWord(meshpr, meshpr::kAround);
  a.inAxes12 = true;
  a.lift = -H;
  if (!detail::annulus(mesh, xyz.data(), matrix, elem, a)) return fail();

  // The tube hangs straight down in global z whatever the record's matrix: local x down the
  // tube, local y towards global -x, local z towards global +y.
  const std::array<double, 6> ends = {xyz[0], xyz[1], xyz[2], xyz[0], xyz[1], xyz[2] - H};
  std::vector<double> record(kTubeRecordWords, 0.0);
  gentoolkit::madeUpWord(record, crodat::kCode) = static_cast<double>(VisCode::Cone);
  gentoolkit::madeUpWord(record, crodat::cone::kRadius1) = R;
  gentoolkit::madeUpWord(record, crodat::cone::kRadius2) = R;
  gentoolkit::madeUpWord(record, crodat::cone::kThickness) = D / 20;
  const std::array<double, 12> down = {0, -1, 0, 0, 0, 1, -1, 0, 0, xyz[0], xyz[1], xyz[2]};
  const std::array<int32_t, meshpr::kWords> tubeMesh = {3, 8, 0, 0, 0};
  const int64_t first = mesh.nextNode;
  int32_t err = 0;
  CONE(mesh, ends, record, down, elem, tubeMesh, unit, err);
  detail::shape::setEta(mesh, first, mesh.nextNode - 1, kTubeEta);
  if (err != 0) fail();
}

}  // namespace dispmesh
