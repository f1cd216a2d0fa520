// Wing, Wing_1 and Wing_2: the foil's coarse skin and its refinement.
#include "dispmesh/wing.h"

#include <cmath>

#include "dispmesh/crodatwords.h"
#include "dispmesh/dented.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/quadpatch.h"
#include "dms/failure.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

using gentoolkit::recordWord;

constexpr int64_t kProfilePoints = 16;
// The profile: chord-wise p in chords, thickness-wise q in thicknesses (4-byte constants), once
// around from the sharp tail at p = -0.5 over the rounded nose at p = 0.5.
constexpr float kP[kProfilePoints] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.38f, 0.44f, 0.49f, 0.5f,
                                      0.49f, 0.45f,  0.4f, 0.25f, 0.1f,  0.0f,  -0.16f, -0.33f};
constexpr float kQ[kProfilePoints] = {-0.5f,  0.0f,   0.3f,   0.5f,   0.4f,   0.3f,   0.0f,   -0.2f,
                                      -0.35f, -0.41f, -0.46f, -0.32f, -0.28f, -0.24f, -0.24f, -0.4f};
constexpr double kDegree = 0.017453277777777776;  // degrees to radians with pi taken as 3.14159

// The profile point (y, z) of point k (0-based) at span length S from node 1.
using ProfileFn = void (*)(std::span<const double> crodat, double spanLength, int64_t k, double& y, double& z);

void profile1(std::span<const double> crodat, double, int64_t k, double& y, double& z) {
  namespace w = crodat::wing;
  const double c = recordWord(crodat, w::kChord);
  const double t = recordWord(crodat, w::kThickness1) * c;
  y = kP[k] * c - 0.5 * c + recordWord(crodat, w::kOffset1);
  z = kQ[k] * t;
}

void profile2(std::span<const double> crodat, double S, int64_t k, double& y, double& z) {
  namespace w = crodat::wing;
  const double c0 = recordWord(crodat, w::kChord);
  const double cs = c0 + recordWord(crodat, w::kChordRate) * S;
  const double a = recordWord(crodat, w::kTwist) * kDegree * S;
  const double offset = recordWord(crodat, w::kOffset2);
  double u, v;
  if (c0 != 0.0) {
    const double g = cs / c0;
    const double t = recordWord(crodat, w::kThickness2) * c0;
    u = kP[k] * c0 * g + offset - 0.5 * cs;
    v = kQ[k] * t * g;
  } else {
    // A chord of 0 at node 1 leaves the scale c_s / c0 without a value: the profile is taken at
    // the station's own chord, the limit of the same arithmetic as c0 goes to 0.
    u = kP[k] * cs + offset - 0.5 * cs;
    v = kQ[k] * recordWord(crodat, w::kThickness2) * cs;
  }
  y = u * std::cos(a) - v * std::sin(a);
  z = v * std::cos(a) + u * std::sin(a);
}

// The coarse skin of either sub-type and its refinement; name the routine's error line.
void wingSkin(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
              std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
              int32_t& ierr, ProfileFn profile, double code, std::string_view errorLine) {
  dms::expects(xyz.size() >= 6 && placement.size() >= 9, "Wing: nodes 1 and 2 and a placement");
  auto fail = [&] { gentoolkit::storedFailure(unit, ierr, errorLine, gentoolkit::kMaxNodesLine); };
  const int64_t m = meshWord(meshpr, meshpr::kAlong);
  if (m < 0) return;
  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const int64_t first = mesh.nextNode;
  if (!mesh.nodesFit(first, kProfilePoints * (m + 1))) return fail();
  int64_t node = first;
  for (int64_t s = 1; s <= m + 1; ++s) {
    // One station (m = 0) stands at node 1.
    const double f = m > 0 ? static_cast<double>(s - 1) / static_cast<double>(m) : 0.0;
    double A[3];
    for (int d = 0; d < 3; ++d) A[d] = beam.p1[d] + f * (beam.p2[d] - beam.p1[d]);
    for (int64_t k = 0; k < kProfilePoints; ++k, ++node) {
      double y = 0.0, z = 0.0;
      profile(crodat, f * beam.length, k, y, z);
      gentoolkit::putSectionNode(mesh, node, elem, f, code, y, z, y, z, A, placement);
    }
  }
  mesh.nextNode = static_cast<int32_t>(node);
  const int32_t firstPoly = mesh.nextPoly;
  if (!detail::tubeQuads(mesh, first, m, kProfilePoints, false)) return fail();
  const int32_t n = meshWord(meshpr, meshpr::kAround);
  for (int64_t p = 0; p < kProfilePoints * m; ++p) {
    int32_t err = 0;
    Q4MSH1(static_cast<int32_t>(firstPoly + p), mesh, n, 1, unit, err);
    if (err != 0) {
      ierr = err;
      return fail();
    }
  }
}

}  // namespace

void Wing(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
          std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
          int32_t& ierr) {
  const int32_t subType = dms::nint(recordWord(crodat, crodat::wing::kSubType));
  int32_t err = 0;
  if (subType == 1) {
    Wing_1(mesh, xyz, crodat, placement, elem, meshpr, unit, err);
  } else if (subType == 2) {
    Wing_2(mesh, xyz, crodat, placement, elem, meshpr, unit, err);
  }
  if (err != 0) gentoolkit::storedFailure(unit, ierr, "*** ERROR IN Wing           ***", gentoolkit::kMaxNodesLine);
}

void Wing_1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr) {
  wingSkin(mesh, xyz, crodat, placement, elem, meshpr, unit, ierr, profile1,
           recordWord(crodat, crodat::wing::kValue1), "*** ERROR IN Wing_1         ***");
}

void Wing_2(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr) {
  wingSkin(mesh, xyz, crodat, placement, elem, meshpr, unit, ierr, profile2,
           recordWord(crodat, crodat::wing::kValue2), "*** ERROR IN Wing_2         ***");
}

}  // namespace dispmesh
