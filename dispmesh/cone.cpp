/*
 * Draws a tube or cone between an element's two end nodes by appending nodes and quadrilaterals to
 * the shared mesh. CONE reads the radii and mesh words, then picks the dented-tube mesh, the
 * integration-point mesh or the ring mesh. For the ring mesh it splits the length into one or two
 * pieces and calls SUBCON for each in order, since each call starts at the mesh's next free node.
 * A failure in the chosen mesh comes back through a local error code, which CONE turns into its
 * own message and ierr.
 */
#include "dispmesh/cone.h"

#include <algorithm>
#include <cmath>

#include "dispmesh/crodatwords.h"
#include "dispmesh/dented.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

constexpr int64_t kMaxSubconNodes = 250000;  // room of the node table of one SUBCON call

void subconFailure(int32_t unit, int32_t& ierr) {
  dms::wrfmt(unit, "(/,2X,'*** ERROR IN  SUBCON***')");
  ierr = -1;
}

}  // namespace

// Needs h of at least 2, because eta divides by h - 1. Nodes are counted into the mesh one by one,
// so a failure leaves those already written, without this piece's quadrilaterals.
void SUBCON(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, int64_t h, int64_t m, int64_t k, int64_t pieces,
            std::span<const double> step, double r1, double dr, int32_t unit, int32_t& ierr) {
  using gentoolkit::recordWord;
  const double a = 6.28318 / static_cast<double>(m);  // the decimal 6.28318, not 2 pi
  const bool imperfect = IMPFLG(recordWord(crodat, crodat::kCode));
  const double L = dms::DIST3D(xyz.subspan(0, 3), xyz.subspan(3, 3));
  const double joint1 = 0.499f;
  const double joint2 = 0.501f;
  const int64_t first = mesh.nextNode;
  int64_t count = 0;
  for (int64_t j = 1; j <= h; ++j) {
    // E counts intervals from P1 over the whole element. With h = 3, piece 1 has E = 0, 1, 2 and
    // piece 2 has 2, 3, 4, so the joint ring is drawn twice at the same place.
    const double E = static_cast<double>((j - 1) + (k - 1) * (h - 1));
    double c[3];
    for (int d = 0; d < 3; ++d) c[d] = xyz[static_cast<std::size_t>(d)] + E * step[static_cast<std::size_t>(d)];
    const double r = r1 + E * dr;
    double eta = (static_cast<double>(j - 1) / static_cast<double>(h - 1) + static_cast<double>(k - 1)) /
                 static_cast<double>(pieces);
    // The two coincident joint rings get different eta values, one on each side of 0.5, so each
    // belongs to its own half.
    if (pieces == 2 && k == 1 && j == h) eta = joint1;
    if (pieces == 2 && k == 2 && j == 1) eta = joint2;
    if (imperfect) {
      IMPCOO(static_cast<int32_t>(dms::nint(recordWord(crodat, crodat::imperf::kShape))),
             recordWord(crodat, crodat::imperf::kAngle), recordWord(crodat, crodat::imperf::kAmplitude), L, eta, c,
             placement, unit, ierr);
    }
    double t = 0.0;
    for (int64_t l = 1; l <= m; ++l) {
      ++count;
      // The count starts afresh in each call, so the limit holds per piece and not per element.
      if (count > kMaxSubconNodes) {
        dms::wrfmt(unit, "(/,2X,'*** ERROR IN  SUBCON***')");
        dms::wrfmt(unit, "(2X,'Max Nodes Exceeded, MXNODE & actual:',2I6)", kMaxSubconNodes, count);
        ierr = -1;
        return;
      }
      const int64_t node = mesh.nextNode;
      if (!mesh.nodesFit(node, 1)) return subconFailure(unit, ierr);
      double rr = r;
      if (imperfect)
        rr = DENRAD(t, eta, r, recordWord(crodat, crodat::cone::kDentDepth), recordWord(crodat, crodat::imperf::kAngle),
                    L);
      // The ring mesh keeps the node's code as it stands.
      const double code = mesh.VRTXPR(static_cast<int64_t>(mesh.MXVXPR) * (node - 1) + 1);
      const double y = rr * std::cos(t), z = rr * std::sin(t);
      gentoolkit::putSectionNode(mesh, node, elem, eta, code, y, z, y, z, c, placement);
      mesh.nextNode = static_cast<int32_t>(node + 1);
      t = t + a;
    }
  }
  // Quadrilaterals join only rings of this call, starting from the node saved in first, so none
  // spans two pieces.
  if (!detail::tubeQuads(mesh, first, h - 1, m, false)) return subconFailure(unit, ierr);
}

void CONE(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
          std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
          int32_t& ierr) {
  using gentoolkit::recordWord;
  const double r1 = recordWord(crodat, crodat::cone::kRadius1);
  const double r2 = recordWord(crodat, crodat::cone::kRadius2);
  const int64_t word1 = meshWord(meshpr, meshpr::kAlong);
  const int64_t word2 = meshWord(meshpr, meshpr::kAround);
  double axis[3];
  for (int d = 0; d < 3; ++d) axis[d] = xyz[static_cast<std::size_t>(3 + d)] - xyz[static_cast<std::size_t>(d)];
  int32_t err = 0;

  // The 4-byte 0.1 widens to slightly more than the 8-byte 0.1, so a word of exactly 0.1 does not
  // select the dented tube.
  const double dentGiven = 0.1f;
  if (recordWord(crodat, crodat::cone::kDentWidth) > dentGiven) {
    using crodat::cone::kDentFirst;
    dms::wrfmt(6, "(4F10.2)", recordWord(crodat, kDentFirst), recordWord(crodat, kDentFirst + 1),
               recordWord(crodat, kDentFirst + 2), recordWord(crodat, kDentFirst + 3));
    LSMesh1(mesh, xyz, crodat, placement, elem, word1 + 1, word2, axis, r1, r2 - r1, unit, err);
  } else if (meshWord(meshpr, meshpr::kIpFlag) == meshpr::kAtIntegrationPoints) {
    int64_t n = word1 + 1;
    int64_t m = word2;
    Cone_IP(mesh, xyz, crodat, placement, elem, n, m, unit, err);
  } else {
    int64_t n = word1 + 1;
    if (n <= 1) n = 3;
    const int64_t m = std::max<int64_t>(word2, 8);
    // C intervals are shared between p pieces, rounding down: 5 divisions give C = 5, p = 2, h =
    // 3.
    const int64_t C = n - 1;
    const int64_t p = std::min<int64_t>(C, 2);
    const int64_t h = std::max<int64_t>(C / p + 1, 2);
    // The step comes from the intervals really drawn, 4 in that case and not 5, so the last ring
    // still lands on P2.
    const double intervals = static_cast<double>((h - 1) * p);
    double s[3];
    for (int d = 0; d < 3; ++d) s[d] = axis[d] / intervals;
    const double dr = (r2 - r1) / intervals;
    for (int64_t k = 1; k <= p && err == 0; ++k) SUBCON(mesh, xyz, crodat, placement, elem, h, m, k, p, s, r1, dr, unit, err);
  }
  if (err != 0) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN  CONE  ***')");
    ierr = -1;
  }
}

}  // namespace dispmesh
