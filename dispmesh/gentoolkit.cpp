/*
 * Building blocks for generators that sweep a section along a beam. sweepBeam gathers the ends and
 * length, stationFraction gives a position along them, stationCentre turns that into a point, and
 * putSectionNode places a section point around it. Polygons need quadsFit before appendQuad, which
 * does not test the room itself. Of the two failure helpers, one prints its lines and the other
 * hands its text to the message store.
 */
#include "dispmesh/gentoolkit.h"

#include <string>

#include "dispmesh/crodatwords.h"
#include "dispmesh/imperf.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/kernels.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dispmesh::gentoolkit {

SweepBeam sweepBeam(std::span<const double> xyz, std::span<const double> placement) {
  SweepBeam beam{{xyz[0], xyz[1], xyz[2]}, {xyz[3], xyz[4], xyz[5]}, 0.0, placement};
  beam.length = dms::DIST3D(beam.p1, beam.p2);
  return beam;
}

double stationFraction(int64_t i, int64_t n) {
  // The casts keep the division in floating point: station 2 of 5 gives 0.25, not 0. A single
  // station would divide by zero.
  return n > 1 ? static_cast<double>(i - 1) / static_cast<double>(n - 1) : 0.0;
}

double recordWord(std::span<const double> crodat, int64_t k) {
  return k >= 1 && k <= static_cast<int64_t>(crodat.size()) ? crodat[static_cast<std::size_t>(k - 1)] : 0.0;
}

void stationCentre(const SweepBeam& beam, std::span<const double> crodat, double f, bool imperfect,
                   double centre[3], int32_t unit, int32_t& ierr) {
  for (int d = 0; d < 3; ++d) centre[d] = beam.p1[d] + f * (beam.p2[d] - beam.p1[d]);
  if (imperfect) {
    IMPCOO(dms::nint(recordWord(crodat, crodat::imperf::kShape)), recordWord(crodat, crodat::imperf::kAngle),
           recordWord(crodat, crodat::imperf::kAmplitude), beam.length, f,
           std::span<double>(centre, 3), beam.placement, unit, ierr);
  }
}

void putSectionNode(MeshSink& mesh, int64_t k, int32_t elem, double eta, double code, double y, double z,
                    double yzY, double yzZ, const double centre[3], std::span<const double> placement) {
  mesh.MASTEL(k) = elem;
  mesh.ETA(k) = eta;
  // A node owns MXVXPR consecutive words and this sets the first; with two words a node, node 3
  // starts at word 5.
  mesh.VRTXPR(static_cast<int64_t>(mesh.MXVXPR) * (k - 1) + 1) = code;
  mesh.YZLOC(2 * k - 1) = yzY;
  mesh.YZLOC(2 * k) = yzZ;
  double v[3] = {0.0, y, z};
  double w[3];
  int32_t err = 0;
  // Turns v from local to global axes in place. With a third local axis of (-0.8, 0, 0.6), y = 0
  // and z = 1 move the point off the centre by that same vector.
  dms::VECTRA(placement.subspan(0, 9), v, w, 3, 3, 1, 2, 0, err);
  for (int d = 0; d < 3; ++d) mesh.EXPCOO(3 * (k - 1) + d + 1) = centre[d] + v[d];
}

bool quadsFit(const MeshSink& mesh, int64_t count) { return mesh.nextPolysFit(count, 4 * count); }

void appendQuad(MeshSink& mesh, int32_t a, int32_t b, int32_t c, int32_t d) {
  const int64_t q = mesh.nextPoly;
  const int64_t v = mesh.MPNPCX(q);
  mesh.MNPCEX(v) = a;
  mesh.MNPCEX(v + 1) = b;
  mesh.MNPCEX(v + 2) = c;
  mesh.MNPCEX(v + 3) = d;
  // The next call reads this entry as its v: a start of 5 fills words 5 to 8 and stores 9 here.
  mesh.MPNPCX(q + 1) = static_cast<int32_t>(v + 4);
  mesh.nextPoly = static_cast<int32_t>(q + 1);
}

void tooRefined(int32_t unit, std::string_view errorLayout, int32_t& ierr) {
  dms::wrfmt(unit, errorLayout);
  dms::wrfmt(unit, "(/,/,'   Too Refined Mesh.                   ',/,'   MXNOD has to be increased           ')");
  dms::lowerError(ierr);
}

void storedFailure(int32_t unit, int32_t& ierr, std::string_view errorLine, std::string_view second) {
  dms::lowerError(ierr);
  std::string text(errorLine);
  text += '\n';
  text += second;
  dms::MSGSTO(unit, -1, dms::fxtext(text, 256));
}

}  // namespace dispmesh::gentoolkit
