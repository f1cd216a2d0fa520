// BAR, with BARSTA (a station's centre) and BARSEC (the corners of a rectangular section).
#include "dispmesh/bar.h"

#include <array>
#include <vector>

#include "dispmesh/box.h"
#include "dispmesh/cone.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/imperf.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/shapenodes.h"
#include "dispmesh/shells.h"
#include "dispmesh/soildisc.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

using gentoolkit::recordWord;

constexpr int32_t kMadeUpWords = 99;  // the records BAR makes up for the generators it calls

// The bow of the bar: shape s (below 0: none), angle and amplitude.
struct Bow {
  int32_t s = -1;
  double angle = 0.0;
  double amplitude = 0.0;
};

// BARSTA: the centre of station k of n (ETA f = (k - 1)/(n - 1)), moved by the bow when its shape
// is 0 or more. False when the offset cannot be turned.
bool BARSTA(int64_t k, int64_t n, std::span<const double> xyz, const Bow& bow, std::span<const double> placement,
            double L, double& eta, double point[3], int32_t unit) {
  eta = static_cast<double>(k - 1) / static_cast<double>(n - 1);
  for (int d = 0; d < 3; ++d) point[d] = xyz[static_cast<std::size_t>(d)] + eta * (xyz[static_cast<std::size_t>(3 + d)] - xyz[static_cast<std::size_t>(d)]);
  int32_t err = 0;
  if (bow.s >= 0) IMPCOO(bow.s, bow.angle, bow.amplitude, L, eta, std::span<double>(point, 3), placement, unit, err);
  return err == 0;
}

// BARSEC: the four corners of station k of n of the box record (S, Q, R of words 2 to 4 at end 1
// and 5 to 7 at end 2, interpolated): c + T^T (0, S/2, -R/2), c + T^T (0, Q/2, R/2),
// c + T^T (0, -Q/2, R/2), c + T^T (0, -S/2, -R/2), 12 words.
bool BARSEC(int64_t k, int64_t n, std::span<const double> xyz, const Bow& bow, std::span<const double> placement,
            double L, const std::vector<double>& box, double& eta, std::array<double, 12>& corners, int32_t unit) {
  double c[3];
  if (!BARSTA(k, n, xyz, bow, placement, L, eta, c, unit)) return false;
  double dim[3];
  for (int j = 0; j < 3; ++j) {
    const double a = recordWord(box, crodat::box::kBottomWidth1 + j), b = recordWord(box, crodat::box::kBottomWidth2 + j);
    dim[j] = a + eta * (b - a);
  }
  const double S = dim[0], Q = dim[1], R = dim[2];
  const double local[4][2] = {{S / 2, -R / 2}, {Q / 2, R / 2}, {-Q / 2, R / 2}, {-S / 2, -R / 2}};
  for (int m = 0; m < 4; ++m) {
    double p[3] = {0.0, local[m][0], local[m][1]};
    detail::shape::turn(placement, p);
    for (int d = 0; d < 3; ++d) corners[static_cast<std::size_t>(3 * m + d)] = c[d] + p[d];
  }
  return true;
}

}  // namespace

void BAR(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
         std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
         int32_t& ierr) {
  dms::expects(xyz.size() >= 6 && placement.size() >= 9, "BAR: nodes 1 and 2 and a placement");
  auto fail = [&] {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN BAR  ***')");
    dms::lowerError(ierr);
  };
  namespace bw = crodat::bar;
  const bool imperfect = IMPFLG(recordWord(crodat, crodat::kCode));
  Bow bow;
  if (imperfect) {
    bow.s = dms::nint(recordWord(crodat, bw::kImperfShape));
    bow.angle = recordWord(crodat, bw::kImperfAngle);
    bow.amplitude = recordWord(crodat, bw::kImperfAmplitude);
  }
  const int32_t shape = dms::nint(recordWord(crodat, bw::kShape));
  const int32_t w1 = meshWord(meshpr, meshpr::kAlong), w2 = meshWord(meshpr, meshpr::kAround), w3 = meshWord(meshpr, meshpr::kK3);
  const int32_t A = w1 > 2 ? w1 : 2;
  const int32_t v = w2 > 8 ? w2 : 8;
  const int32_t w = w3 > 4 ? w3 : 4;
  int32_t u = w2 > 0 ? w2 : 1;
  int32_t t = w3 > 0 ? w3 : 1;
  const double L = dms::DIST3D(xyz.subspan(0, 3), xyz.subspan(3, 3));
  const int64_t stations = int64_t{A} + 1;
  // The share of the bar's length that a section stands for, shown as a negative node code.
  auto share = [&](int64_t k) { return k == 1 || k == stations ? L / (2.0 * A) : L / A; };
  std::vector<double> record(kMadeUpWords, 0.0);
  auto word = [&](int32_t k) -> double& { return gentoolkit::madeUpWord(record, k); };

  if (shape == bw::kRound) {
    const double D = recordWord(crodat, bw::kSide1);
    word(crodat::kCode) = imperfect ? 1.1 : 1.0;
    word(crodat::cone::kRadius1) = D / 2;
    word(crodat::cone::kRadius2) = D / 2;
    word(crodat::cone::kThickness) = D / 40;
    if (imperfect) {
      word(crodat::imperf::kShape) = recordWord(crodat, bw::kImperfShape);
      word(crodat::imperf::kAngle) = recordWord(crodat, bw::kImperfAngle);
      word(crodat::imperf::kAmplitude) = recordWord(crodat, bw::kImperfAmplitude);
    }
    const std::array<int32_t, meshpr::kWords> tubeMesh = {A, v, 0, 0, 0};
    const int64_t first = mesh.nextNode;
    int32_t err = 0;
    CONE(mesh, xyz, record, placement, elem, tubeMesh, unit, err);
    detail::shape::setAllWords(mesh, first, mesh.nextNode - 1, 1.0);
    if (err != 0) return fail();

    // The discs: rings from D/40 to 20 D/40 in the bar's local y-z plane.
    std::vector<double> disc(kMadeUpWords, 0.0);
    gentoolkit::madeUpWord(disc, crodat::kCode) = static_cast<double>(VisCode::SoilDisc);
    gentoolkit::madeUpWord(disc, crodat::soildisc::kInnerDiameter) = D / 20;
    gentoolkit::madeUpWord(disc, crodat::soildisc::kRatio) = 20;
    const std::array<int32_t, meshpr::kWords> discMesh = {w, v, 0, 0, 0};
    for (int64_t k = 1; k <= stations; ++k) {
      double f = 0.0, c[3];
      if (!BARSTA(k, stations, xyz, bow, placement, L, f, c, unit)) return fail();
      const int64_t from = mesh.nextNode;
      SoilDisc(mesh, std::span<const double>(c, 3), disc, placement, elem, discMesh, unit, err);
      detail::shape::setEta(mesh, from, mesh.nextNode - 1, f);
      detail::shape::setCodes(mesh, from, mesh.nextNode - 1, -share(k));
      if (err != 0) return fail();
    }
    return;
  }

  if (shape == bw::kRectangle) {
    const double H = recordWord(crodat, bw::kSide1);
    const double B = recordWord(crodat, bw::kSide2);
    namespace bx = crodat::box;
    word(crodat::kCode) = imperfect ? 3.1 : 3.0;
    word(bx::kBottomWidth1) = B;
    word(bx::kTopWidth1) = B;
    word(bx::kHeight1) = H;
    word(bx::kBottomWidth2) = B;
    word(bx::kTopWidth2) = B;
    word(bx::kHeight2) = H;
    word(bx::kWebT) = B / 20;
    word(bx::kBottomT) = H / 20;
    word(bx::kTopT) = H / 20;
    word(crodat::imperf::kShape) = recordWord(crodat, bw::kImperfShape);
    word(crodat::imperf::kAngle) = recordWord(crodat, bw::kImperfAngle);
    word(crodat::imperf::kAmplitude) = recordWord(crodat, bw::kImperfAmplitude);
    const std::array<int32_t, meshpr::kWords> boxMesh = {A, u, t, t, 0};
    int32_t err = 0;
    BOX(mesh, xyz, record, placement, elem, boxMesh, unit, err);
    if (err != 0) return fail();

    for (int64_t k = 1; k <= stations; ++k) {
      double f = 0.0;
      std::array<double, 12> corners;
      if (!BARSEC(k, stations, xyz, bow, placement, L, record, f, corners, unit)) return fail();
      const int64_t from = mesh.nextNode;
      MEMBRN(mesh, corners, record, placement, elem, u, t, unit, err);
      detail::shape::setEta(mesh, from, mesh.nextNode - 1, f);
      detail::shape::setCodes(mesh, from, mesh.nextNode - 1, -share(k));
      if (err != 0) return fail();
    }
    return;
  }

  fail();
}

}  // namespace dispmesh
