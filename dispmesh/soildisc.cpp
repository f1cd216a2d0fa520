// SoilDisc and the annulus of rings it shares with the SpudCan flange.
#include "dispmesh/soildisc.h"

#include <cmath>

#include "dispmesh/crodatwords.h"
#include "dispmesh/dented.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/shapenodes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace detail {

namespace {
constexpr int64_t kMaxAnnulusNodes = 1000;  // room of the node table of one call
}  // namespace

bool annulus(MeshSink& mesh, const double centre[3], std::span<const double> matrix, int32_t elem, const Annulus& a) {
  if (a.around <= 0) return true;  // no point around: the rings draw nothing
  const double radialStep = a.band / static_cast<double>(a.rings);
  const double angleStep = 6.28318 / static_cast<double>(a.around);  // the decimal 6.28318, not 2 pi
  const int64_t first = mesh.nextNode;
  int64_t count = 0;
  for (int64_t i = 1; i <= a.rings + 1; ++i) {
    // The inner ring lies at r0 whatever the step (a step of 0 / 0 has no value there).
    const double r = i == 1 ? a.r0 : static_cast<double>(i - 1) * radialStep + a.r0;
    // A band of 0 puts every ring at r0; ETA then takes the value the formula gives for any other
    // band, the ring's place between the inner and the outer ring (1 on the inner ring).
    double eta = 1.0;
    if (i > 1)
      eta = a.band != 0.0 ? std::fabs(1 - (r - a.r0) / a.band)
                          : std::fabs(1 - static_cast<double>(i - 1) / static_cast<double>(a.rings));
    for (int64_t k = 1; k <= a.around; ++k) {
      if (++count > kMaxAnnulusNodes) return false;
      const int64_t node = mesh.nextNode;
      if (!mesh.nodesFit(node, 1)) return false;
      const double t = static_cast<double>(k - 1) * angleStep;
      const double y = r * std::cos(t), z = r * std::sin(t);
      double p[3] = {0.0, y, z};
      if (a.inAxes12) p[0] = y, p[1] = z, p[2] = a.lift;
      shape::turn(matrix, p);
      for (int d = 0; d < 3; ++d) p[d] = centre[d] + p[d];
      shape::putNode(mesh, node, elem, eta, y, z, p);
      mesh.nextNode = static_cast<int32_t>(node + 1);
    }
  }
  return tubeQuads(mesh, first, a.rings, a.around, false);
}

}  // namespace detail

void SoilDisc(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
              std::span<const double> matrix, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
              int32_t& ierr) {
  dms::expects(xyz.size() >= 3 && matrix.size() >= 9, "SoilDisc: node 1 and a matrix");
  using gentoolkit::recordWord;
  double c = recordWord(crodat, crodat::soildisc::kRatio);
  if (c < 1) c = 4;
  detail::Annulus a;
  a.r0 = recordWord(crodat, crodat::soildisc::kInnerDiameter) / 2;
  a.band = (c - 1) * a.r0;
  a.rings = meshWord(meshpr, meshpr::kAlong);
  a.around = meshWord(meshpr, meshpr::kAround);
  if (!detail::annulus(mesh, xyz.data(), matrix, elem, a)) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN  SoilDisc***')");
    ierr = -1;
  }
}

}  // namespace dispmesh
