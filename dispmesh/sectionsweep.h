// The section sweep of BOX, Box_IP, IPROF and LSECT: a section is a face table (its points and the
// pairs of points whose faces join two stations), and one station loop writes the points of every
// station as display nodes and then the quadrilaterals of every segment, face by face.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "dispmesh/gentoolkit.h"
#include "dispmesh/meshsink.h"

namespace dispmesh::sectionsweep {

// The display nodes one call may write: the 501st fails the call.
inline constexpr int64_t kMaxNodes = 500;
// The most points a section has.
inline constexpr int32_t kMaxPoints = 8;

// A face of the section: points a and b (1-based, in the order the station writes them) give the
// quadrilateral (a, b, b', a'), ' marking the next station.
struct Face {
  int32_t a;
  int32_t b;
};

// A section: its points a station and its faces, in the order the quadrilaterals of a segment are
// written.
struct FaceTable {
  int32_t points;
  std::span<const Face> faces;
};

// One point of a station: local (y, z) of its display place, its node code (the first VRTXPR
// word) and its YZLOC.
struct SectionPoint {
  double y;
  double z;
  double code;
  double locY;
  double locZ;
};

// A point whose YZLOC is its own (y, z).
inline SectionPoint plainPoint(double y, double z, double code) { return {y, z, code, y, z}; }

// One station: its centre, the ETA of its nodes and its points.
struct Station {
  double centre[3];
  double eta;
  std::array<SectionPoint, kMaxPoints> point;
};

// Fills station i (1-based).
using StationFill = std::function<void(int64_t i, Station& station)>;

// Station i of n of a sweep along the beam: ETA the station fraction f, the centre at f, moved by
// the imperfection when the record asks for it. Returns f.
double placeStation(Station& station, const gentoolkit::SweepBeam& beam, std::span<const double> crodat, int64_t i,
                    int64_t n, bool imperfect, int32_t unit, int32_t& ierr);

// a + f (b - a) for record words a = ka and b = kb (0 beyond the record).
double interpolated(std::span<const double> crodat, int32_t ka, int32_t kb, double f);

// Writes stations 1 .. n of the section, each filled by fill, as display nodes (MASTEL elem) at
// mesh.nextNode, then the quadrilaterals of segments 1 .. n - 1 at mesh.nextPoly, the faces of
// the table in order within a segment. False when the node limit or the mesh refuses a node (the
// nodes written stay) or the mesh cannot take the quadrilaterals (none is written).
bool sweep(MeshSink& mesh, const FaceTable& table, int64_t n, int32_t elem, std::span<const double> placement,
           const StationFill& fill);

// Refines the table's faces (n - 1) quadrilaterals that the sweep has just written, the last
// before mesh.nextPoly, in order: quadrilateral p with across[p mod faces] divisions across and 1
// along. False, with ierr set to the refinement's error word, when a refinement fails.
bool refineFaces(MeshSink& mesh, const FaceTable& table, int64_t n, std::span<const int32_t> across, int32_t unit,
                 int32_t& ierr);

}  // namespace dispmesh::sectionsweep
