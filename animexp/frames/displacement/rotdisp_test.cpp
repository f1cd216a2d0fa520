// The rotation routines of the displaced shape on arrays laid out by hand.
#include "animexp/frames/displacement/rotdisp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/testing/handarrays_testing.h"
#include "dms/util.h"

namespace {

using animexp::RotationData;
using animexp::testing::Arena;
using Vec = std::array<double, 3>;

constexpr int32_t kUnit = 42;
constexpr std::array<double, 9> kUnitMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
// A quarter turn about z, column-major: its columns are the images of x and y, (0, 1, 0) and
// (-1, 0, 0).
constexpr std::array<double, 9> kQuarter{0, 1, 0, -1, 0, 0, 0, 0, 1};

void expectVertex(const dms::RealArr& f, int64_t i, const Vec& want) {
  for (int64_t c = 0; c < 3; ++c)
    EXPECT_NEAR(f(3 * (i - 1) + c + 1), want[static_cast<std::size_t>(c)], 1e-14) << "vertex " << i << " component " << c + 1;
}

// Nodes 1 (0, 0, 0) turned by a quarter about z, 2 (1, 0, 0) and 3 (0, 1, 0) not turned. Elements:
// 1 a beam 1-2 whose nodes carry eccentricities (node 1 the extended record: (w8, w3, w4) =
// (1, 0, 0); node 2 (0, 0, 2)); 2 a beam 2-1 with the eccentricity at its end node only; 3 a beam
// 2-3 without any; 4 a fractured beam 1-2; 5 type 120 on node 1; 6 type 151 on node 1; 7 type 152
// on 1-2; 8 type 150 on 1, 2, 3, 3 (corners 1, 2 and 4); 9 type 150 with collinear corners; 10
// type 9. T0ROT and T0ROT3 unit matrices.
struct Rotations {
  Arena a{8192};
  RotationData d;
  std::vector<int32_t> mastel;
  std::vector<double> eta, yz;
  Rotations() {
    d.el.nel = 10;
    d.el.meltyp = a.ints("MELTYP", {15, 15, 15, 15, 120, 151, 152, 150, 150, 9});
    d.mnpc = a.ints("MNPC", {1, 2, 2, 1, 2, 3, 1, 2, 1, 1, 1, 2, 1, 2, 3, 3, 1, 2, 2, 2, 1});
    d.mpmnpc = a.ints("MPMNPC", {1, 3, 5, 7, 9, 10, 11, 13, 17, 21, 22});
    d.mfract = a.ints("MFRACT", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    d.melecc = a.ints("MELECC", {1, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    d.ecc = a.reals("ECC", {7, 7, 0, 0, 0.5, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
    std::vector<double> t0, t3, tn;
    for (int e = 0; e < 10; ++e) t0.insert(t0.end(), kUnitMatrix.begin(), kUnitMatrix.end());
    for (int e = 0; e < 20; ++e) t3.insert(t3.end(), kUnitMatrix.begin(), kUnitMatrix.end());
    tn.insert(tn.end(), kQuarter.begin(), kQuarter.end());
    for (int n = 0; n < 2; ++n) tn.insert(tn.end(), kUnitMatrix.begin(), kUnitMatrix.end());
    d.t0rot = a.reals("T0ROT", t0);
    d.t0rot3 = a.reals("T0ROT3", t3);
    d.tnrot = a.reals("TNROT", tn);
    d.tcoord = a.reals("TCOORD", {0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Displaced as a quarter turn about z of the whole: node 2 to (0, 1, 0), node 3 to (-1, 0, 0).
    d.u = a.reals("U", {0, 0, 0, 0, 0, 0, -1, 1, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0});
    d.unit = kUnit;
  }
  void vertex(int32_t e, double s, double y, double z) {
    mastel.push_back(e);
    eta.push_back(s);
    yz.insert(yz.end(), {y, z});
  }
  dms::RealArr finish() {
    d.nmovnp = std::ssize(mastel);
    d.mastel = a.ints("MASTEL", mastel);
    d.eta = a.reals("ETA", eta);
    d.yzloc = a.reals("YZLOC", yz);
    return a.reals("ROTDIS", std::vector<double>(3 * mastel.size(), 9.0));
  }
};

// ECCSEL: the extended form (w8, w3, w4) once words 4-9 sum to 1e-10 in magnitude, else the
// plain (w1, w2, w3); a record length other than 9 always the plain form.
TEST(ECCSEL, PlainAndExtendedForms) {
  EXPECT_EQ(animexp::ECCSEL({1, 2, 3, 4, 0, 0, 0, 8, 0}, 9), (Vec{8, 3, 4}));
  EXPECT_EQ(animexp::ECCSEL({1, 2, 3, 0, 0, 0, 0, 0, 1e-10}, 9), (Vec{0, 3, 0}));
  EXPECT_EQ(animexp::ECCSEL({1, 2, 3, 0, 0, 0, 0, 0, 5e-11}, 9), (Vec{1, 2, 3}));
  EXPECT_EQ(animexp::ECCSEL({1, 2, 3, 4, 0, 0, 0, 8, 0}, 6), (Vec{1, 2, 3}));
}

// WriDis_LR01, with R of node 1 a quarter turn and of nodes 2, 3 none: a beam vertex at s = 0.25
// with (y, z) = (1, 0) gets R = 0.75 Q + 0.25 I word by word, R^T (0, 1, 0) - (0, 1, 0) =
// (0.75, -0.75, 0); at 0.495 (s = 0.5) with (0, 1) nothing moves along z; the beam 2-3 nothing;
// the fractured beam nothing; type 120 at s = 2 with (1, 0): Q^T (2, 1, 0) - (2, 1, 0) = (-1, -3, 0);
// 151 the same; 152 with the mean of Q and I; 150 the turn of its corners (a quarter about z) at
// (1, 0, 0): (-1, 1, 0); type 9 nothing.
TEST(WriDisLR01, TurnedOffsets) {
  testsupport::ScratchDir dir;
  Rotations r;
  r.vertex(1, 0.25, 1, 0);
  r.vertex(1, 0.495, 0, 1);
  r.vertex(3, 0.5, 1, 1);
  r.vertex(4, 0.25, 1, 0);
  r.vertex(5, 2, 1, 0);
  r.vertex(6, 2, 1, 0);
  r.vertex(7, 0, 1, 0);
  r.vertex(8, 1, 0, 0);
  r.vertex(10, 0.5, 1, 1);
  dms::RealArr rot = r.finish();
  int32_t ierr = 0;
  const std::string lines = animexp::testing::linesOf(kUnit, [&] { animexp::WriDis_LR01(r.d, rot, ierr); });
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(lines, "");
  expectVertex(rot, 1, {0.75, -0.75, 0});
  expectVertex(rot, 2, {0, 0, 0});
  expectVertex(rot, 3, {0, 0, 0});
  expectVertex(rot, 4, {0, 0, 0});
  expectVertex(rot, 5, {-1, -3, 0});
  expectVertex(rot, 6, {-1, -3, 0});
  // (0.5 Q + 0.5 I)^T (0, 1, 0) = (0.5, 0.5, 0).
  expectVertex(rot, 7, {0.5, -0.5, 0});
  expectVertex(rot, 8, {-1, 1, 0});
  expectVertex(rot, 9, {0, 0, 0});
}

// An undefined word (the 4-byte marker, or NaN) of node 1's rotation, or of node 1's translation
// for the plate rotation of type 150: every vertex turned by it is undefined in its three values;
// a beam vertex at node 2 does not weigh node 1's rotation and keeps its value.
TEST(WriDisLR01, TurnsOfAnUndefinedWordAreUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(undefined);
    {
      testsupport::ScratchDir dir;
      Rotations r;
      r.d.tnrot.set(2, undefined);
      r.vertex(1, 0.25, 1, 0);
      r.vertex(1, 1, 1, 0);
      r.vertex(5, 2, 1, 0);
      r.vertex(3, 0.5, 1, 1);
      dms::RealArr rot = r.finish();
      int32_t ierr = 0;
      animexp::WriDis_LR01(r.d, rot, ierr);
      EXPECT_EQ(ierr, 0);
      expectVertex(rot, 1, {u, u, u});
      expectVertex(rot, 2, {0, 0, 0});
      expectVertex(rot, 3, {u, u, u});
      expectVertex(rot, 4, {0, 0, 0});
      // The eccentric turn of beam 1 (node 1's record (1, 0, 0)) between its ends, and at node 2.
      animexp::WriDis_LR02(r.d, rot);
      expectVertex(rot, 1, {u, u, u});
      expectVertex(rot, 2, {0, 0, 0});
    }
    {
      testsupport::ScratchDir dir;
      Rotations r;
      r.d.u.set(1, undefined);
      r.vertex(8, 1, 0, 0);
      r.vertex(3, 0.5, 1, 1);
      dms::RealArr rot = r.finish();
      int32_t ierr = 0;
      animexp::WriDis_LR01(r.d, rot, ierr);
      EXPECT_EQ(ierr, 0);
      expectVertex(rot, 1, {u, u, u});
      expectVertex(rot, 2, {0, 0, 0});
    }
  }
}

// An undefined word (the 4-byte marker, or NaN) of the model's arrays the turns read: an element's
// axes (T0ROT, T0ROT3) leave every vertex of the element that they turn undefined, even where the
// rotation is none (beam 3); a word of an eccentricity record (ECC) that the plain and extended
// forms both leave out (word 2 of node 1's record) leaves the eccentric turns of its beam
// undefined; the other elements keep their values.
TEST(WriDisLR01, TurnsOfAnUndefinedModelWordAreUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(undefined);
    {
      testsupport::ScratchDir dir;
      Rotations r;
      r.d.t0rot.set(9 * 4 + 2, undefined);  // element 5
      r.d.t0rot.set(9 * 2 + 9, undefined);  // element 3
      r.vertex(5, 2, 1, 0);
      r.vertex(3, 0.5, 1, 1);
      r.vertex(6, 2, 1, 0);
      dms::RealArr rot = r.finish();
      int32_t ierr = 0;
      animexp::WriDis_LR01(r.d, rot, ierr);
      EXPECT_EQ(ierr, 0);
      expectVertex(rot, 1, {u, u, u});
      expectVertex(rot, 2, {u, u, u});
      expectVertex(rot, 3, {-1, -3, 0});
    }
    {
      testsupport::ScratchDir dir;
      Rotations r;
      r.d.t0rot3.set(18 * 2 + 1, undefined);  // element 3, end 1
      r.vertex(3, 0.25, 1, 1);
      r.vertex(1, 0.25, 1, 0);
      dms::RealArr rot = r.finish();
      animexp::WriDis_LR03(r.d, rot);
      expectVertex(rot, 1, {u, u, u});
      expectVertex(rot, 2, {0, -1.5, 0});
    }
    {
      Rotations r;
      r.d.ecc.set(2, undefined);
      r.vertex(1, 0.25, 1, 0);
      r.vertex(2, 0.25, 1, 0);
      r.vertex(3, 0.25, 1, 0);
      dms::RealArr rot = r.finish();
      animexp::WriDis_LR02(r.d, rot);
      expectVertex(rot, 1, {u, u, u});
      expectVertex(rot, 2, {u, u, u});
      expectVertex(rot, 3, {0, 0, 0});
    }
  }
}

// The extra displacement is the product (R^T - I) T^T P formed in that order: R^T - I element by
// element, its product with T^T, then with P (values from testdata/rotation_order.py). Generic
// rotations make any other grouping differ in the last bits. Type 120 on node 1 with T0ROT;
// the beam 1-2 at s = 0.25 with T0ROT (WriDis_LR01) and with the blend of T0ROT3 (WriDis_LR03).
TEST(WriDisLR01, TurnedOffsetInTheProductsOrder) {
  const std::vector<double> r1{0.9585267399023484,   0.24332379388106262,  -0.14839144255482456,
                               -0.23056279077409292, 0.9680974922325757,   0.0981226021029805,
                               0.16753294721527912,  -0.059839592782071335, 0.9840487461162879};
  const std::vector<double> r2{0.9668157007842256,  0.1443896364958365, -0.21075823492738524,
                               -0.21075823492738524, 0.9170392519605641, -0.33855572181533455,
                               0.1443896364958365,  0.3717400210311089, 0.9170392519605641};
  const std::vector<double> t1{0.9160150668873173,   0.29395787843858057, 0.27295633888831433,
                               -0.3947397981737998,  0.7816391739070251,  0.4829292842142122,
                               -0.07139249941787586, -0.5501172307043584, 0.8320301337746346};
  const std::vector<double> t2{0.9811739901833949,  -0.18619982901648835,  -0.051256459708273375,
                               0.18841465370079485, 0.9811739901833949,    0.042397160971047426,
                               0.042397160971047426, -0.051256459708273375, 0.9977851753156936};
  Arena a{4096};
  RotationData d;
  d.el.nel = 2;
  d.el.meltyp = a.ints("MELTYP", {120, 15});
  d.mnpc = a.ints("MNPC", {1, 1, 2});
  d.mpmnpc = a.ints("MPMNPC", {1, 2, 4});
  d.mfract = a.ints("MFRACT", {0, 0});
  d.melecc = a.ints("MELECC", {0, 0, 0});
  d.ecc = a.reals("ECC", std::vector<double>(9, 0.0));
  std::vector<double> tn = r1, t0 = t1, t3 = t1;
  tn.insert(tn.end(), r2.begin(), r2.end());
  t0.insert(t0.end(), t1.begin(), t1.end());
  t3.insert(t3.end(), t2.begin(), t2.end());
  t3.insert(t3.end(), t1.begin(), t1.end());
  t3.insert(t3.end(), t2.begin(), t2.end());
  d.tnrot = a.reals("TNROT", tn);
  d.t0rot = a.reals("T0ROT", t0);
  d.t0rot3 = a.reals("T0ROT3", t3);
  d.tcoord = a.reals("TCOORD", std::vector<double>(6, 0.0));
  d.u = a.reals("U", std::vector<double>(12, 0.0));
  d.nmovnp = 2;
  d.mastel = a.ints("MASTEL", {1, 2});
  d.eta = a.reals("ETA", {0.625, 0.25});
  d.yzloc = a.reals("YZLOC", {0.375, -1.25, 0.375, -1.25});
  d.unit = kUnit;
  dms::RealArr rot = a.reals("ROTDIS", std::vector<double>(6, 9.0));
  int32_t ierr = 0;
  animexp::WriDis_LR01(d, rot, ierr);
  EXPECT_EQ(ierr, 0);
  const std::vector<double> lr01{0.04180665918578465, -0.18764190045947066, 0.1111590472443855,
                                 0.1455949531504957,  0.07974696146398416,  -0.011521175179052351};
  for (int64_t k = 1; k <= 6; ++k) EXPECT_EQ(rot(k), lr01[static_cast<std::size_t>(k - 1)]) << "word " << k;
  animexp::WriDis_LR03(d, rot);
  const std::vector<double> lr03{0, 0, 0, 0.17838302828257685, 0.060115498764175844, 0.005264510090373792};
  for (int64_t k = 1; k <= 6; ++k) EXPECT_EQ(rot(k), lr03[static_cast<std::size_t>(k - 1)]) << "word " << k;
}

// A type-150 element whose corners 1, 2 and 4 lie on one line: TRAN3P fails, WriDis_LR04 and then
// WriDis_LR01 store their two lines and LR01 ends: the vertex before keeps its value, the one
// after stays 0.
TEST(WriDisLR01, CollinearCornersEndTheRoutine) {
  testsupport::ScratchDir dir;
  Rotations r;
  r.vertex(1, 0.25, 1, 0);
  r.vertex(9, 1, 0, 0);
  r.vertex(1, 0.25, 1, 0);
  dms::RealArr rot = r.finish();
  int32_t ierr = 0;
  const std::string lines = animexp::testing::linesOf(kUnit, [&] { animexp::WriDis_LR01(r.d, rot, ierr); });
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(lines.find("\n  *** ERROR IN TRAN3P ***\n"), std::string::npos) << lines;
  EXPECT_TRUE(lines.ends_with("*** ERROR IN WriDis_LR04        ***\n*** OOps, I did it again... ***\n"
                              "*** ERROR IN WriDis_LR01        ***\n*** OOps, I did it again... ***\n"))
      << lines;
  expectVertex(rot, 1, {0.75, -0.75, 0});
  expectVertex(rot, 2, {0, 0, 0});
  expectVertex(rot, 3, {0, 0, 0});
}

// WriDis_LR04 on its own: 150 T0^-1 T1 with T0 the unit axes and T1 the axes of the turned
// corners as rows (x = (0, 1, 0), y = (-1, 0, 0)), 151 node 1's TNROT, 152 the mean, others the
// unit matrix.
TEST(WriDisLR04, PlateRotations) {
  Rotations r;
  r.finish();
  int32_t ierr = 0;
  const std::array<double, 9> half{0.5, 0.5, 0, -0.5, 0.5, 0, 0, 0, 1};
  const std::array<double, 9> axes{0, -1, 0, 1, 0, 0, 0, 0, 1};
  const std::pair<int64_t, std::array<double, 9>> rows[] = {{8, axes}, {6, kQuarter}, {7, half}, {10, kUnitMatrix}, {1, kUnitMatrix}};
  for (const auto& [e, want] : rows) {
    const std::array<double, 9> got = animexp::WriDis_LR04(r.d, e, ierr);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-15) << e << " " << k;
  }
  EXPECT_EQ(ierr, 0);
}

// WriDis_LR02: the beam 1-2 at s = 0.25 with e1 = (1, 0, 0) (the extended record) turned by Q^T
// into (0, -1, 0) and e2 = (0, 0, 2) not turned: 0.75 ((0, -1, 0) - (1, 0, 0)) = (-0.75, -0.75, 0);
// the beam 2-1 with the eccentricity only at its end node (node 1): 0.25 of that difference; the
// beam without eccentricities, the fractured beam and other types nothing. WriDis_LR03 at s =
// 0.25 with (y, z) = (1, 0) and unit T0ROT3: the LR01 turn (0.75, -0.75, 0) plus the LR02 value.
TEST(WriDisLR02, EccentricTurnsAndEndAxes) {
  Rotations r;
  r.vertex(1, 0.25, 1, 0);
  r.vertex(2, 0.25, 1, 0);
  r.vertex(3, 0.25, 1, 0);
  r.vertex(4, 0.25, 1, 0);
  r.vertex(5, 0.25, 1, 0);
  dms::RealArr rot = r.finish();
  animexp::WriDis_LR02(r.d, rot);
  expectVertex(rot, 1, {-0.75, -0.75, 0});
  expectVertex(rot, 2, {-0.25, -0.25, 0});
  for (int64_t i = 3; i <= 5; ++i) expectVertex(rot, i, {0, 0, 0});
  animexp::WriDis_LR03(r.d, rot);
  expectVertex(rot, 1, {0, -1.5, 0});
  // Element 2 runs 2-1: R = 0.75 I + 0.25 Q; R^T (0, 1, 0) - (0, 1, 0) = (0.25, -0.25, 0).
  expectVertex(rot, 2, {0, -0.5, 0});
  for (int64_t i = 3; i <= 5; ++i) expectVertex(rot, i, {0, 0, 0});
}

// An MPMNPC word at the largest 32-bit value: element 3's node list starts at position 2^31 - 1,
// outside MNPC and MELECC, so neither end has a node or an eccentricity and its vertex gets
// nothing from WriDis_LR02 or WriDis_LR03 (no position past the word is formed); element 1 is
// untouched.
TEST(WriDisLR02, NodePositionAtTheLargestWord) {
  Rotations r;
  r.d.mpmnpc.set(3, INT32_MAX);
  r.vertex(1, 0.25, 1, 0);
  r.vertex(3, 0.25, 1, 0);
  r.vertex(3, 1, 0, 1);
  dms::RealArr rot = r.finish();
  animexp::WriDis_LR02(r.d, rot);
  expectVertex(rot, 1, {-0.75, -0.75, 0});
  expectVertex(rot, 2, {0, 0, 0});
  expectVertex(rot, 3, {0, 0, 0});
  animexp::WriDis_LR03(r.d, rot);
  expectVertex(rot, 1, {0, -1.5, 0});
  expectVertex(rot, 2, {0, 0, 0});
  expectVertex(rot, 3, {0, 0, 0});
}

}  // namespace
