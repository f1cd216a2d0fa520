/*
 * Sweeps a cross-section along stations into display nodes and joins neighbouring stations by
 * quadrilaterals. A caller's fill callback, which can use placeStation and interpolated, supplies
 * each station to sweep; refineFaces may then divide the new quadrilaterals and relies on them
 * still being the last in the mesh.
 */
#include "dispmesh/sectionsweep.h"

#include <algorithm>
#include <vector>

#include "dispmesh/quadpatch.h"
#include "dms/failure.h"

namespace dispmesh::sectionsweep {

// The fraction is returned whatever stationCentre reports, so a failure shows only in ierr.
double placeStation(Station& station, const gentoolkit::SweepBeam& beam, std::span<const double> crodat, int64_t i,
                    int64_t n, bool imperfect, int32_t unit, int32_t& ierr) {
  const double f = gentoolkit::stationFraction(i, n);
  gentoolkit::stationCentre(beam, crodat, f, imperfect, station.centre, unit, ierr);
  station.eta = f;
  return f;
}

// Nothing limits f to 0 to 1; words 10 and 30 with f = 0.25 give 15.
double interpolated(std::span<const double> crodat, int32_t ka, int32_t kb, double f) {
  const double a = gentoolkit::recordWord(crodat, ka);
  const double b = gentoolkit::recordWord(crodat, kb);
  return a + f * (b - a);
}

bool sweep(MeshSink& mesh, const FaceTable& table, int64_t n, int32_t elem, std::span<const double> placement,
           const StationFill& fill) {
  dms::expects(table.points >= 1 && table.points <= kMaxPoints, "section sweep: 1 to 8 points a station");
  for (const Face& face : table.faces)
    dms::expects(face.a >= 1 && face.a <= table.points && face.b >= 1 && face.b <= table.points,
                 "section sweep: faces between points of the section");
  const std::size_t per = static_cast<std::size_t>(table.points);
  // The display nodes of the call. The table holds no more than the node limit, whatever the mesh
  // word asks: the node count fails the call before the table is full.
  const int64_t wanted = n > 0 ? n * table.points : 0;
  // With 8 points and 100 stations 800 nodes are wanted but the table holds 500; node 501 returns
  // false before it is stored.
  std::vector<int32_t> node(static_cast<std::size_t>(std::min(wanted, kMaxNodes)));
  int64_t count = 0;
  // One station object serves the whole loop, so a field that fill leaves alone keeps its value
  // from the station before.
  Station station{};
  for (int64_t i = 1; i <= n; ++i) {
    fill(i, station);
    for (std::size_t j = 0; j < per; ++j) {
      ++count;
      const int64_t k = mesh.nextNode;
      if (count > kMaxNodes || !mesh.nodesFit(k, 1)) return false;
      const SectionPoint& p = station.point[j];
      gentoolkit::putSectionNode(mesh, k, elem, station.eta, p.code, p.y, p.z, p.locY, p.locZ, station.centre,
                                 placement);
      node[static_cast<std::size_t>(count - 1)] = static_cast<int32_t>(k);
      mesh.nextNode = static_cast<int32_t>(k + 1);
    }
  }

  const int64_t npoly = static_cast<int64_t>(table.faces.size()) * (n - 1);
  // A single station has no segment: its nodes stand and the sweep succeeds without polygons.
  if (npoly <= 0) return true;
  if (!gentoolkit::quadsFit(mesh, npoly)) return false;
  for (int64_t i = 1; i < n; ++i) {
    // Stations lie one after another in the table. With 4 points, face (1, 2) of the first segment
    // joins table entries 1, 2, 6 and 5, counted from 1.
    const int32_t* a = &node[per * static_cast<std::size_t>(i - 1)];
    const int32_t* b = a + per;  // station i + 1
    for (const Face& face : table.faces)
      gentoolkit::appendQuad(mesh, a[face.a - 1], a[face.b - 1], b[face.b - 1], b[face.a - 1]);
  }
  return true;
}

bool refineFaces(MeshSink& mesh, const FaceTable& table, int64_t n, std::span<const int32_t> across, int32_t unit,
                 int32_t& ierr) {
  const int64_t faces = static_cast<int64_t>(table.faces.size());
  dms::expects(across.size() == table.faces.size(), "section sweep: one division count a face");
  const int64_t npoly = faces * (n - 1);
  // Taken once before the loop, so that polygons a refinement might append cannot shift the
  // numbering of those still to be refined.
  const int64_t first = mesh.nextPoly - npoly;
  for (int64_t p = 0; p < npoly; ++p) {
    int32_t err = 0;
    // Quadrilaterals run face by face within a segment, so the remainder is the face: with 4
    // faces, p = 5 is the second face of the second segment. Without faces the loop never runs,
    // and no division by zero arises.
    Q4MSH1(static_cast<int32_t>(first + p), mesh, across[static_cast<std::size_t>(p % faces)], 1, unit, err);
    if (err != 0) {
      ierr = err;
      return false;
    }
  }
  return true;
}

}  // namespace dispmesh::sectionsweep
