// ARBOPN and Arbopn_IP: the arbitrary open section swept along a beam element.
#include <array>
#include <string_view>

#include "dispmesh/arbopn.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/quadpatch.h"
#include "dms/elemaccess.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "sections/arbsec.h"
#include "sections/arbsecwords.h"

namespace dispmesh {

namespace {

constexpr std::string_view kArbopnError = "(/,2X,'*** ERROR IN ARBOPN  ***')";

// The section of the record from word 5, unpacked.
struct OpenSection {
  sections::ArbPoints pts{};
  sections::ArbValues vals{};
  sections::ArbPairs pairs{};
  int32_t np = 0, ns = 0;
};

void unpackSection(std::span<const double> crodat, OpenSection& s) {
  const std::size_t first = crodat::arbopn::kSection - 1;
  const std::span<const double> rec = crodat.size() > first ? crodat.subspan(first) : std::span<const double>{};
  sections::arbUnpack(rec, s.pts, s.vals, s.pairs, s.np, s.ns);
}

// ARBOPN's own failure: its line and the word lowered by one.
void arbopnFailure(int32_t unit, int32_t& ierr) {
  dms::wrfmt(unit, kArbopnError);
  dms::lowerError(ierr);
}

}  // namespace

void ARBOPN(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr) {
  using gentoolkit::recordWord;
  if (meshWord(meshpr, meshpr::kIpFlag) == meshpr::kAtIntegrationPoints) {
    int32_t err = 0;
    Arbopn_IP(mesh, xyz, crodat, placement, elem, meshpr, unit, err);
    if (err != 0) arbopnFailure(unit, ierr);
    return;
  }

  // Divisions across each segment: 1 unless the mesh words carry a list (entries beyond the list
  // are 0, which leaves those strips whole); segments beyond the list's 99 entries stay whole.
  std::array<int32_t, ARBOPN_MAXSEG> divisions;
  divisions.fill(1);
  if (meshWord(meshpr, meshpr::kArbopnListFirst) != 0) {
    std::array<int32_t, 4> w;
    for (int32_t k = 0; k < 4; ++k) w[static_cast<std::size_t>(k)] = meshWord(meshpr, meshpr::kArbopnListFirst + k);
    int32_t nDiv = 0, length = 0, err = 0;
    ARBOPN_STO(2, meshWord(meshpr, meshpr::kAlong), nDiv, length, divisions, w, unit, err);
  }
  auto across = [&](int64_t k) { return k <= ARBOPN_MAXSEG ? divisions[static_cast<std::size_t>(k - 1)] : 1; };

  OpenSection s;
  unpackSection(crodat, s);
  const int64_t ns = s.ns;
  if (ns == 0) return;  // no segment, no node: the stations draw nothing
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;  // stations
  const int64_t perStation = 2 * ns;
  const int64_t nodes = n > 0 ? n * perStation : 0;
  const int64_t polys = n > 1 ? (n - 1) * ns : 0;
  if (!mesh.nodesFit(mesh.nextNode, nodes) || !mesh.nextPolysFit(polys, 4 * polys)) return arbopnFailure(unit, ierr);

  // Stations: every segment's start and end point, each segment with points of its own; the node
  // code holds the segment value and the segment number as two 4-byte reals.
  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const bool imperfect = IMPFLG(recordWord(crodat, crodat::kCode));
  const int64_t first = mesh.nextNode;
  for (int64_t i = 1; i <= n; ++i) {
    const double f = gentoolkit::stationFraction(i, n);
    double c[3];
    gentoolkit::stationCentre(beam, crodat, f, false, c, unit, ierr);
    if (imperfect) {
      IMPCOO(dms::nint(recordWord(crodat, crodat::arbopn::kImperfShape)), recordWord(crodat, crodat::arbopn::kImperfAngle),
             recordWord(crodat, crodat::arbopn::kImperfAmplitude), beam.length, f, std::span<double>(c, 3), placement,
             unit, ierr);
    }
    for (int64_t k = 1; k <= ns; ++k) {
      double value = s.vals[static_cast<std::size_t>(k - 1)];
      double number = static_cast<double>(k);
      double code = 0.0;
      dms::R4PACK(code, value, number, 1);
      for (int64_t end = 0; end < 2; ++end) {
        const int64_t p = s.pairs[static_cast<std::size_t>(2 * (k - 1) + end)];
        const double y = s.pts[static_cast<std::size_t>(2 * (p - 1))], z = s.pts[static_cast<std::size_t>(2 * (p - 1) + 1)];
        const int64_t node = mesh.nextNode;
        gentoolkit::putSectionNode(mesh, node, elem, f, code, y, z, y, z, c, placement);
        mesh.nextNode = static_cast<int32_t>(node + 1);
      }
    }
  }

  // One quadrilateral a segment and interval: (start at i, end at i, end at i + 1, start at i + 1).
  const int32_t firstPoly = mesh.nextPoly;
  for (int64_t i = 1; i < n; ++i)
    for (int64_t k = 1; k <= ns; ++k) {
      const int32_t start = static_cast<int32_t>(first + (i - 1) * perStation + 2 * (k - 1));
      const int32_t next = static_cast<int32_t>(start + perStation);
      gentoolkit::appendQuad(mesh, start, start + 1, next + 1, next);
    }

  // Refinement across each strip, from its start to its end, one division along.
  for (int64_t i = 1; i < n; ++i)
    for (int64_t k = 1; k <= ns; ++k) {
      int32_t err = 0;
      Q4MSH1(static_cast<int32_t>(firstPoly + (i - 1) * ns + (k - 1)), mesh, across(k), 1, unit, err);
      if (err != 0) {
        dms::wrfmt(unit, kArbopnError);
        ierr = err;
        dms::lowerError(ierr);
        return;
      }
    }
}

void Arbopn_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t /*unit*/,
               int32_t& ierr) {
  using gentoolkit::recordWord;
  OpenSection s;
  unpackSection(crodat, s);
  const int64_t n = static_cast<int64_t>(meshWord(meshpr, meshpr::kAlong)) + 1;  // stations

  // The positions stand behind the section record as its own count words place it (not as the
  // unpacking, which drops bad segments, counts them); counts below 0 place nothing.
  const int64_t a = dms::nint(recordWord(crodat, crodat::arbopn::kPoints));
  const int64_t b = dms::nint(recordWord(crodat, crodat::arbopn::kSegments));
  const bool placed = a >= 0 && b >= 0;
  const int64_t h = crodat::arbopn::kSection + sections::arbsec::recordWords(a, b);
  const double given = 0.001f;
  const bool fromRecord = placed && n > 1 && recordWord(crodat, h + 1) > given;
  if (fromRecord && h - 1 + n > static_cast<int64_t>(crodat.size())) return dms::lowerError(ierr);
  // One station stands at the single stored position (word h; 0 when there is none).
  const double single = placed ? recordWord(crodat, h) : 0.0;

  const int64_t np = s.np, ns = s.ns;
  if (np == 0) return;  // no point, no node: the stations draw nothing
  const int64_t nodes = n > 0 ? n * np : 0;
  const int64_t polys = n > 1 ? (n - 1) * ns : 0;
  if (!mesh.nodesFit(mesh.nextNode, nodes) || !mesh.nextPolysFit(polys, 4 * polys)) return dms::lowerError(ierr);

  const gentoolkit::SweepBeam beam = gentoolkit::sweepBeam(xyz, placement);
  const int64_t first = mesh.nextNode;
  for (int64_t i = 1; i <= n; ++i) {
    const double u = n > 1 ? gentoolkit::stationFraction(i, n) : single;
    const double eta = n == 1 ? single : fromRecord ? recordWord(crodat, h - 1 + i) : u;
    double c[3];
    int32_t err = 0;
    gentoolkit::stationCentre(beam, crodat, u, false, c, 0, err);
    for (int64_t j = 1; j <= np; ++j) {
      double code = 0.0;
      int32_t zero = 0, point = static_cast<int32_t>(j), station = dms::saturateWord(i);
      dms::PACK3I(code, zero, point, station, 1);
      const double y = s.pts[static_cast<std::size_t>(2 * (j - 1))], z = s.pts[static_cast<std::size_t>(2 * (j - 1) + 1)];
      const int64_t node = mesh.nextNode;
      gentoolkit::putSectionNode(mesh, node, elem, eta, code, y, z, y, z, c, placement);
      mesh.nextNode = static_cast<int32_t>(node + 1);
    }
  }

  // One quadrilateral a segment (a, b) and interval: (a at i, b at i, b at i + 1, a at i + 1).
  for (int64_t i = 1; i < n; ++i)
    for (int64_t k = 1; k <= ns; ++k) {
      const int32_t pa = s.pairs[static_cast<std::size_t>(2 * (k - 1))], pb = s.pairs[static_cast<std::size_t>(2 * (k - 1) + 1)];
      const int32_t base = static_cast<int32_t>(first + (i - 1) * np - 1);
      const int32_t nextBase = static_cast<int32_t>(base + np);
      gentoolkit::appendQuad(mesh, base + pa, base + pb, nextBase + pb, nextBase + pa);
    }
}

}  // namespace dispmesh
