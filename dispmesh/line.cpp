#include "dispmesh/line.h"

#include <string_view>

#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshprwords.h"
#include "dms/failure.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

constexpr int64_t kMaxLineNodes = 2000;  // room of the node list of one line

// Stores the error of Line: its error line and the second line.
void lineFailure(int32_t unit, int32_t& ierr, std::string_view second) {
  gentoolkit::storedFailure(unit, ierr, "*** ERROR IN Line         ***", second);
}

}  // namespace

void Line(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
          [[maybe_unused]] std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr,
          int32_t unit, int32_t& ierr) {
  constexpr std::string_view kMaxNodes = gentoolkit::kMaxNodesLine;
  constexpr std::string_view kBlank = gentoolkit::kBlankLine;
  int64_t m = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;
  if (m <= 0) m = 3;
  // Positions from the record when its word 22 holds one; a record too short has none. A line of
  // one node (mesh word 1 = 0, an integration-point record of one position) stands at the single
  // stored position, word 21 (0 when the record has none): the uniform spacing has no value for
  // one node, and word 22 is never set by one position.
  const double given = 0.001f;
  const bool fromRecord = m > 1 && gentoolkit::recordWord(crodat, crodat::kSecondPosition) > given;
  const double p1[3] = {xyz[0], xyz[1], xyz[2]};
  const double p2[3] = {xyz[3], xyz[4], xyz[5]};

  const int64_t firstNode = mesh.nextNode;
  for (int64_t i = 1; i <= m; ++i) {
    const int64_t k = mesh.nextNode;
    if (i > kMaxLineNodes || !mesh.nodesFit(k, 1)) return lineFailure(unit, ierr, kMaxNodes);
    double p = 0.0;
    if (m == 1) {
      p = gentoolkit::recordWord(crodat, crodat::kPositions);
    } else if (fromRecord) {
      const int64_t w = crodat::kPositions - 1 + i;
      if (w > static_cast<int64_t>(crodat.size())) return lineFailure(unit, ierr, kBlank);
      p = gentoolkit::recordWord(crodat, w);
    } else if (m > 1) {
      p = static_cast<double>(i - 1) / static_cast<double>(m - 1);
    }
    mesh.MASTEL(k) = elem;
    mesh.ETA(k) = p;
    mesh.YZLOC(2 * k - 1) = 0.0;
    mesh.YZLOC(2 * k) = 0.0;
    double code = 0.0;
    int32_t a = 0, b = 1, c = static_cast<int32_t>(i);
    dms::PACK3I(code, a, b, c, 1);
    mesh.VRTXPR(static_cast<int64_t>(mesh.MXVXPR) * (k - 1) + 1) = code;
    for (int64_t d = 0; d < 3; ++d) mesh.EXPCOO(3 * (k - 1) + d + 1) = p1[d] + p * (p2[d] - p1[d]);
    mesh.nextNode = static_cast<int32_t>(k + 1);
  }

  // Polygons (node j, node j + 1); all of them must fit before the first is written.
  const int64_t npoly = m - 1;
  if (npoly <= 0) return;
  if (!mesh.nextPolysFit(npoly, 2 * npoly)) return lineFailure(unit, ierr, kMaxNodes);
  const int64_t q0 = mesh.nextPoly;
  for (int64_t j = 1; j <= npoly; ++j) {
    const int64_t q = q0 + j - 1;
    const int64_t v = mesh.MPNPCX(q);
    mesh.MNPCEX(v) = static_cast<int32_t>(firstNode + j - 1);
    mesh.MNPCEX(v + 1) = static_cast<int32_t>(firstNode + j);
    mesh.MPNPCX(q + 1) = static_cast<int32_t>(v + 2);
  }
  mesh.nextPoly = static_cast<int32_t>(q0 + npoly);
}

}  // namespace dispmesh
