// The displaced shape on arrays laid out by hand: the deformed axes, every vertex rule of WRIDIS,
// the sea vertices, the floating bodies and growing discs, the superelement vertices and XMOV04.
#include "animexp/frames/displacement/dispframes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/displacement/sshvtx.h"
#include "animexp/testing/handarrays_testing.h"
#include "dbbuild/seamodel.h"
#include "dbbuild/superelement.h"
#include "dms/params.h"
#include "dms/util.h"
#include "seaenv/current.h"
#include "seaenv/elevation.h"

namespace {

using animexp::ShapeData;
using animexp::testing::Arena;
using Vec = std::array<double, 3>;

constexpr int32_t kUnit = 41;

std::vector<double> frameOf(const dms::RealArr& f, int64_t n) {
  std::vector<double> v;
  for (int64_t k = 1; k <= n; ++k) v.push_back(f(k));
  return v;
}

void expectVertex(const dms::RealArr& frame, int64_t i, const Vec& want, double tol = 1e-12) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(frame(3 * (i - 1) + c + 1), want[static_cast<std::size_t>(c)], tol) << "vertex " << i << " component " << c + 1;
}

// DEFAXS: a beam whose second node moves across the axis by 3 over a length of 4 gets
// x = (0.8, 0.6, 0), y = (-0.6, 0.8, 0) (YLOC along global y less its part along x), z = (0, 0, 1),
// as rows of the column-major TROT; three nodes, an axis of 1e-6 and a YLOC along the axis give
// unit matrices; an eccentricity (words 8, 3, 4) of (0, 0, -3) at node 1 is subtracted (axis
// (0, 0, 4)), one of (0, 3, 0) at node 2 added (axis (0, 3, 1)).
TEST(DEFAXS, AxesOfTheDeformedElements) {
  Arena a;
  dms::RealArr tcoord = a.reals("TCOORD", {0, 0, 0, 4, 0, 0, 1e-6, 0, 0, 0, 0, 1});
  dms::RealArr u = a.reals("U", {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Elements: 1 (1, 2); 2 (1, 2, 4); 3 (1, 3); 4 (1, 4) along z with YLOC (0, 0, 2) along its
  // axis; 5 and 6 (1, 4), with the eccentricities: 5 at node 1, 6 at node 2.
  dms::IntArr mnpc = a.ints("MNPC", {1, 2, 1, 2, 4, 1, 3, 1, 4, 1, 4, 1, 4});
  dms::IntArr mpmnpc = a.ints("MPMNPC", {1, 3, 6, 8, 10, 12, 14});
  dms::RealArr yloc = a.reals("YLOC", {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0, 0, 1, 0});
  dms::IntArr melecc = a.ints("MELECC", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2});
  dms::RealArr ecc = a.reals("ECC", {5, 5, 0, -3, 0, 0, 0, 0, 9, 5, 5, 3, 0, 0, 0, 0, 0, 9});
  dms::RealArr trot = a.reals("TROT", std::vector<double>(54, 7.0));
  animexp::DEFAXS(6, trot, yloc, mnpc, mpmnpc, tcoord, u, melecc, ecc);
  const std::vector<double> t = frameOf(trot, 54);
  const std::vector<double> first = {0.8, -0.6, 0, 0.6, 0.8, 0, 0, 0, 1};
  const std::vector<double> unit = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(t[static_cast<std::size_t>(k)], first[static_cast<std::size_t>(k)], 1e-15) << k;
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(t[static_cast<std::size_t>(9 * e + k)], unit[static_cast<std::size_t>(k)]) << e;
  }
  // Element 5: axis (0, 0, 1) - (0, 0, -3) = (0, 0, 4): x = (0, 0, 1), y = (0, 1, 0), z = (-1, 0, 0).
  const std::vector<double> fifth = {0, 0, -1, 0, 1, 0, 1, 0, 0};
  // Element 6: axis (0, 0, 1) + (0, 3, 0) = (0, 3, 1) / sqrt(10); y from (0, 1, 0).
  const double r = std::sqrt(10.0);
  const Vec x6{0, 3 / r, 1 / r};
  const Vec y0{0, 1 - 3 / r * x6[1], -3 / r * x6[2]};
  const double yl = std::sqrt(y0[1] * y0[1] + y0[2] * y0[2]);
  const Vec y6{0, y0[1] / yl, y0[2] / yl};
  const Vec z6{x6[1] * y6[2] - x6[2] * y6[1], x6[2] * y6[0] - x6[0] * y6[2], x6[0] * y6[1] - x6[1] * y6[0]};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(t[static_cast<std::size_t>(36 + 3 * c)], fifth[static_cast<std::size_t>(3 * c)], 1e-15);
    EXPECT_NEAR(t[static_cast<std::size_t>(36 + 3 * c + 1)], fifth[static_cast<std::size_t>(3 * c + 1)], 1e-15);
    EXPECT_NEAR(t[static_cast<std::size_t>(36 + 3 * c + 2)], fifth[static_cast<std::size_t>(3 * c + 2)], 1e-15);
    EXPECT_NEAR(t[static_cast<std::size_t>(45 + 3 * c)], x6[static_cast<std::size_t>(c)], 1e-15);
    EXPECT_NEAR(t[static_cast<std::size_t>(45 + 3 * c + 1)], y6[static_cast<std::size_t>(c)], 1e-15);
    EXPECT_NEAR(t[static_cast<std::size_t>(45 + 3 * c + 2)], z6[static_cast<std::size_t>(c)], 1e-15);
  }
}

// A member one of whose nodes has an undefined translation word (the 4-byte marker, or NaN) has
// undefined axes (every word the undefined value); the other members keep theirs.
TEST(DEFAXS, AxesOfAMemberWithAnUndefinedNodeAreUndefined) {
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(undefined);
    Arena a;
    dms::RealArr tcoord = a.reals("TCOORD", {0, 0, 0, 4, 0, 0, 0, 0, 4});
    dms::RealArr u = a.reals("U", std::vector<double>(18, 0.0));
    u.set(8, undefined);  // node 2's y translation
    dms::IntArr mnpc = a.ints("MNPC", {1, 2, 1, 3}), melecc = a.ints("MELECC", {0, 0, 0, 0});
    dms::IntArr mpmnpc = a.ints("MPMNPC", {1, 3, 5});
    dms::RealArr yloc = a.reals("YLOC", {0, 1, 0, 0, 1, 0}), ecc = a.reals("ECC", std::vector<double>(9, 0.0));
    dms::RealArr trot = a.reals("TROT", std::vector<double>(18, 7.0));
    animexp::DEFAXS(2, trot, yloc, mnpc, mpmnpc, tcoord, u, melecc, ecc);
    const std::vector<double> t = frameOf(trot, 18);
    const std::vector<double> second = {0, 0, -1, 0, 1, 0, 1, 0, 0};  // x (0, 0, 1), y (0, 1, 0), z (-1, 0, 0)
    for (std::size_t k = 0; k < 9; ++k) {
      EXPECT_EQ(t[k], dms::UNDEFINED_VALUE) << k;
      EXPECT_NEAR(t[9 + k], second[k], 1e-15) << k;
    }
  }
}

// A member whose axes take an undefined word of the model (the 4-byte marker, or NaN): a
// coordinate of either node (TCOORD), a word of either eccentricity record (ECC), a word of its
// local y axis (YLOC): every word of its axes is the undefined value; the other member keeps its
// axes.
TEST(DEFAXS, AxesFromAnUndefinedModelWordAreUndefined) {
  struct Row {
    const char* array;
    int32_t word;
  } rows[] = {{"TCOORD", 1}, {"TCOORD", 6}, {"YLOC", 1}, {"YLOC", 2}, {"YLOC", 3},
              {"ECC", 1},    {"ECC", 5},    {"ECC", 9},  {"ECC", 12}};
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()})
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.array << " word " << r.word << " " << undefined);
      Arena a;
      // Element 1 (1, 2) with eccentricity records 1 and 2; element 2 (3, 4) along z.
      std::vector<double> coords{0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4};
      std::vector<double> ylocs{0, 1, 0, 0, 1, 0}, eccs(18, 0.0);
      std::vector<double>& patched = std::string_view(r.array) == "TCOORD" ? coords
                                     : std::string_view(r.array) == "YLOC" ? ylocs
                                                                           : eccs;
      patched[static_cast<std::size_t>(r.word - 1)] = undefined;
      dms::RealArr tcoord = a.reals("TCOORD", coords), yloc = a.reals("YLOC", ylocs), ecc = a.reals("ECC", eccs);
      dms::RealArr u = a.reals("U", std::vector<double>(24, 0.0));
      dms::IntArr mnpc = a.ints("MNPC", {1, 2, 3, 4}), melecc = a.ints("MELECC", {1, 2, 0, 0});
      dms::IntArr mpmnpc = a.ints("MPMNPC", {1, 3, 5});
      dms::RealArr trot = a.reals("TROT", std::vector<double>(18, 7.0));
      animexp::DEFAXS(2, trot, yloc, mnpc, mpmnpc, tcoord, u, melecc, ecc);
      const std::vector<double> t = frameOf(trot, 18);
      const std::vector<double> second = {0, 0, -1, 0, 1, 0, 1, 0, 0};
      for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(t[k], dms::UNDEFINED_VALUE) << k;
        EXPECT_NEAR(t[9 + k], second[k], 1e-15) << k;
      }
    }
}

// A superelement node whose stored translation has an undefined word (the 4-byte marker, or NaN):
// its vertex is undefined in its three values, turned (I_CORO 0) or as stored (I_CORO 2); the
// next node keeps its translation.
TEST(SSHVTX, AnUndefinedTranslationLeavesItsVertexUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    for (int32_t iCoro : {0, 2}) {
      SCOPED_TRACE(testing::Message() << undefined << ", I_CORO " << iCoro);
      Arena a;
      dms::RealArr disp = a.reals("U", {1, undefined, 3, 0, 0, 0, 4, 5, 6, 0, 0, 0});
      dms::RealArr trans0 = a.reals("TRANS0", {1, 0, 0, 0, 1, 0, 0, 0, 1});
      dms::RealArr none = a.reals("NONE", {0});
      dms::RealArr frame = a.reals("TSCRA", std::vector<double>(6, -5.0));
      int64_t i = 1;
      int32_t ierr = 0;
      animexp::SSHVTX(i, 2, frame, disp, trans0, iCoro, none, none, none, none, 2, kUnit, ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(i, 3);
      expectVertex(frame, 1, {u, u, u});
      expectVertex(frame, 2, {4, 5, 6});
    }
  }
}

// DEFAXS reads an eccentricity record in either form, as the display mesh does: a beam from (0,
// 0, 0) to (10, 0, 0) whose second node carries the plain record (0, 0, 1) (words 4-9 zero), one
// whose second node carries the extended record of (word 8, word 3, word 4) = (0, 0, 1) (words 1,
// 2 of 9 that the plain form would take), and one whose first node carries the plain (0, 0, -1):
// each has the axis (10, 0, 1), so x = (10, 0, 1) / sqrt(101), y = (0, 1, 0) (YLOC already
// across it), z = x cross y = (-1, 0, 10) / sqrt(101).
TEST(DEFAXS, EccentricityRecordsOfBothForms) {
  Arena a;
  dms::RealArr tcoord = a.reals("TCOORD", {0, 0, 0, 10, 0, 0});
  dms::RealArr u = a.reals("U", std::vector<double>(12, 0.0));
  dms::IntArr mnpc = a.ints("MNPC", {1, 2, 1, 2, 1, 2});
  dms::IntArr mpmnpc = a.ints("MPMNPC", {1, 3, 5, 7});
  dms::RealArr yloc = a.reals("YLOC", {0, 1, 0, 0, 1, 0, 0, 1, 0});
  dms::IntArr melecc = a.ints("MELECC", {0, 1, 0, 2, 3, 0});
  dms::RealArr ecc = a.reals("ECC", {0, 0, 1, 0, 0, 0, 0, 0, 0,  //
                                     9, 9, 0, 1, 0, 0, 0, 0, 0,  //
                                     0, 0, -1, 0, 0, 0, 0, 0, 0});
  dms::RealArr trot = a.reals("TROT", std::vector<double>(27, 7.0));
  animexp::DEFAXS(3, trot, yloc, mnpc, mpmnpc, tcoord, u, melecc, ecc);
  const double l = std::sqrt(101.0);
  const std::vector<double> want = {10 / l, 0, -1 / l, 0, 1, 0, 1 / l, 0, 10 / l};
  for (int64_t e = 1; e <= 3; ++e)
    for (int64_t k = 1; k <= 9; ++k)
      EXPECT_NEAR(trot(9 * (e - 1) + k), want[static_cast<std::size_t>(k - 1)], 1e-15) << "element " << e << " word " << k;
}

// DEFAXS divides the axis and the YLOC remainder by their lengths: on an axis (5, 1, 2) with YLOC
// (0, 0, 1), x = axis / |axis|, y = r / |r| with r = YLOC - (YLOC . x) x, z = x cross y, to the
// last bit (5 times the reciprocal of |axis| is not 5 / |axis|).
TEST(DEFAXS, AxesAreDividedByTheirLengths) {
  Arena a;
  dms::RealArr tcoord = a.reals("TCOORD", {0, 0, 0, 5, 1, 2});
  dms::RealArr u = a.reals("U", std::vector<double>(12, 0.0));
  dms::IntArr mnpc = a.ints("MNPC", {1, 2});
  dms::IntArr mpmnpc = a.ints("MPMNPC", {1, 3});
  dms::RealArr yloc = a.reals("YLOC", {0, 0, 1});
  dms::IntArr melecc = a.ints("MELECC", {0, 0});
  dms::RealArr ecc = a.reals("ECC", std::vector<double>(9, 0.0));
  dms::RealArr trot = a.reals("TROT", std::vector<double>(9, 7.0));
  animexp::DEFAXS(1, trot, yloc, mnpc, mpmnpc, tcoord, u, melecc, ecc);
  const double len = std::sqrt(5.0 * 5.0 + 1.0 * 1.0 + 2.0 * 2.0);
  const Vec x{5 / len, 1 / len, 2 / len};
  const double along = 0 * x[0] + 0 * x[1] + 1 * x[2];
  const Vec r{0 - along * x[0], 0 - along * x[1], 1 - along * x[2]};
  const double rl = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  const Vec y{r[0] / rl, r[1] / rl, r[2] / rl};
  const Vec z{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  for (int64_t c = 0; c < 3; ++c) {
    const std::size_t k = static_cast<std::size_t>(c);
    EXPECT_EQ(trot(3 * c + 1), x[k]) << c;
    EXPECT_EQ(trot(3 * c + 2), y[k]) << c;
    EXPECT_EQ(trot(3 * c + 3), z[k]) << c;
  }
}

// A model of six nodes, node n at rest translated by (n, 2n, 3n), and the elements of the vertex
// rules (see the table of WRIDIS.VertexRules).
struct Model {
  Arena a{16384};
  ShapeData d;
  std::vector<int32_t> mastel;
  std::vector<double> eta, yzloc;
  void vertex(int32_t e, double s, double y = 0, double z = 0) {
    mastel.push_back(e);
    eta.push_back(s);
    yzloc.push_back(y);
    yzloc.push_back(z);
  }
  dms::RealArr finish() {
    d.nmovnp = static_cast<int32_t>(mastel.size());
    d.mastel = a.ints("MASTEL", mastel);
    d.eta = a.reals("ETA", eta);
    d.yzloc = a.reals("YZLOC", yzloc);
    d.expcoo = a.reals("EXPCOO", std::vector<double>(3 * mastel.size(), 0.0));
    d.unit = kUnit;
    return a.reals("TSCRA", std::vector<double>(3 * mastel.size(), -5.0));
  }
};

// The elements: 1 beam (15) with a bulge of 1 along its local x, its TROT turning local x to
// global y; 2 the same as type 491 (no bulge); 3, 4, 5 beams fractured at end 1, end 2, the
// middle; 6 a pipe (geometry 2: D1 2, D2 1, t 0.1; E 1000) under an internal pressure of 50;
// 7 a shell (24) on nodes 3-6; 8 a triangle (25) on 1, 3, 5; 9 type 120 on 2, 4; 10 type 150 on
// 1-4; 11 type 151 on 5; 12 type 152 on 1, 2; 13 type 301 on 6; 14 type 480 on 1, 2; 15 type
// 481 on 3; 16 type 9 on 1-3; 17 type 21 on 4, 5; 18 type 77.
void elements(Model& m) {
  ShapeData& d = m.d;
  Arena& a = m.a;
  const std::vector<int32_t> types = {15, 491, 15, 15, 15, 15, 24, 25, 120, 150, 151, 152, 301, 480, 481, 9, 21, 77};
  const std::vector<std::vector<int32_t>> nodes = {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2},
                                                    {3, 4, 5, 6}, {1, 3, 5}, {2, 4}, {1, 2, 3, 4}, {5}, {1, 2},
                                                    {6}, {1, 2}, {3}, {1, 2, 3}, {4, 5}, {1}};
  std::vector<int32_t> mnpc, mpmnpc{1}, geo(18, 1), mat(18, 1), mfract(18, 0);
  for (const auto& n : nodes) {
    mnpc.insert(mnpc.end(), n.begin(), n.end());
    mpmnpc.push_back(static_cast<int32_t>(mnpc.size()) + 1);
  }
  geo[5] = 2;
  mfract[2] = 1, mfract[3] = 2, mfract[4] = 3;
  d.nel = 18;
  d.meltyp = a.ints("MELTYP", types);
  d.melgeo = a.ints("MELGEO", geo);
  d.melmat = a.ints("MELMAT", mat);
  d.mnpc = a.ints("MNPC", mnpc);
  d.mpmnpc = a.ints("MPMNPC", mpmnpc);
  d.mfract = a.ints("MFRACT", mfract);
  d.mgetyp = a.ints("MGETYP", {2, 1});
  d.mxgepr = 4;
  d.tcrgeo = a.reals("TCRGEO", {0, 0, 0, 0, 2, 1, 0.1, 0});
  d.mxmapr = 14;
  d.tmapa = a.reals("TMAPA", {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  d.tcoord = a.reals("TCOORD", {0, 0, 0, 4, 0, 0, 0, 4, 0, 4, 4, 0, 0, 0, 4, 4, 0, 4});
  std::vector<double> u;
  for (int n = 1; n <= 6; ++n) u.insert(u.end(), {1.0 * n, 2.0 * n, 3.0 * n, 0, 0, 0});
  d.u = a.reals("U", u);
  std::vector<double> trot, ul(12 * 18, 0.0), tmidu(6 * 18, 0.0), presst(18, 0.0);
  for (int e = 1; e <= 18; ++e) {
    if (e <= 2) trot.insert(trot.end(), {0, -1, 0, 1, 0, 0, 0, 0, 1});  // rows x = (0, 1, 0), y = (-1, 0, 0)
    else trot.insert(trot.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  }
  for (int e = 0; e < 2; ++e) {
    ul[static_cast<std::size_t>(12 * e)] = 0.2;
    ul[static_cast<std::size_t>(12 * e + 6)] = 0.4;
    tmidu[static_cast<std::size_t>(6 * e)] = 1.3;
  }
  presst[5] = 50;
  d.trot = a.reals("TROT", trot);
  d.ul = a.reals("UL", ul);
  d.tmidu = a.reals("TMIDU", tmidu);
  d.presst = a.reals("PRESST", presst);
  d.ifpipe = 1;
}

// Every vertex rule: beams at s 0, 0.25, 0.5 (the full bulge D = (0, 1, 0) in global axes), 0.495
// (taken as the middle) and 1; type 491 without the bulge; the fractures: f = 1 adds the
// elongation e = (sqrt(38) - 4, 0, 0) below s = 0.1, f = 2 subtracts it above 0.9, f = 3 half of
// it strictly inside (0.49, 0.5) and (0.5, 0.51) only; the pipe widening d = 50 * 1 * 0.5 /
// (0.1 * 1000) = 0.25 along (y, z) / r2; the node rules of the plates, shells and templates; a
// node code outside the element's node list gives 0; an unknown type 0.
TEST(WRIDIS, VertexRules) {
  Model m;
  elements(m);
  const Vec u1{1, 2, 3};
  auto at = [&](double s) { return Vec{(1 + s) * 1, (1 + s) * 2, (1 + s) * 3}; };  // (1 - s) u1 + s u2, u2 = 2 u1
  const double el = std::sqrt(38.0) - 4;
  struct Row {
    int32_t e;
    double s, y, z;
    Vec want;
  } rows[] = {
      {1, 0, 0, 0, u1},
      {1, 0.25, 0, 0, {1.25, 3.0, 3.75}},
      {1, 0.5, 0, 0, {1.5, 4, 4.5}},
      {1, 0.495, 0, 0, {1.5, 4, 4.5}},
      {1, 1, 0, 0, {2, 4, 6}},
      {2, 0.5, 0, 0, at(0.5)},
      {3, 0.05, 0, 0, {at(0.05)[0] + el, at(0.05)[1], at(0.05)[2]}},
      {3, 0.5, 0, 0, at(0.5)},
      {4, 0.95, 0, 0, {at(0.95)[0] - el, at(0.95)[1], at(0.95)[2]}},
      {4, 0.05, 0, 0, at(0.05)},
      {5, 0.495, 0, 0, {at(0.495)[0] - el / 2, at(0.495)[1], at(0.495)[2]}},
      {5, 0.505, 0, 0, {at(0.505)[0] + el / 2, at(0.505)[1], at(0.505)[2]}},
      {5, 0.5, 0, 0, at(0.5)},
      {5, 0.48, 0, 0, at(0.48)},
      {6, 0, 0.5, 0, {1, 2.25, 3}},
      {6, 0, 0, -0.5, {1, 2, 2.75}},
      {7, 2, 0, 0, {4, 8, 12}},
      {7, 0, 0, 0, {0, 0, 0}},
      {7, 5, 0, 0, {0, 0, 0}},
      {8, 1, 0, 0, {1, 2, 3}},
      {8, 2, 0, 0, {3, 6, 9}},
      {8, 3, 0, 0, {5, 10, 15}},
      {8, 4, 0, 0, {2, 4, 6}},
      {8, 5, 0, 0, {4, 8, 12}},
      {8, 6, 0, 0, {3, 6, 9}},
      {8, 7, 0, 0, {3, 6, 9}},
      {8, 8, 0, 0, {0, 0, 0}},
      {9, 0.3, 0, 0, {2, 4, 6}},
      {10, 0.3, 0, 0, {2.5, 5, 7.5}},
      {11, 0.3, 0, 0, {5, 10, 15}},
      {12, 0.3, 0, 0, {1.5, 3, 4.5}},
      {13, 0.3, 0, 0, {6, 12, 18}},
      {14, 0.25, 0, 0, {1, 2, 3.75}},
      {15, 0.5, 0, 0, {0, 0, 4.5}},
      {16, 3, 0, 0, {3, 6, 9}},
      {17, 1, 0, 0, {4, 8, 12}},
      {18, 1, 0, 0, {0, 0, 0}},
  };
  for (const Row& r : rows) m.vertex(r.e, r.s, r.y, r.z);
  dms::RealArr frame = m.finish();
  int32_t ierr = 0;
  animexp::WRIDIS(m.d, frame, ierr);
  EXPECT_EQ(ierr, 0);
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(k);
    expectVertex(frame, static_cast<int64_t>(k + 1), rows[k].want);
  }
  // Without IFPIPE the pipe keeps to its nodes.
  m.d.ifpipe = 0;
  animexp::WRIDIS(m.d, frame, ierr);
  expectVertex(frame, 15, u1);
}

// The centroid of a triangle (type 25, code 7) is the sum of its three nodes' translations divided
// by 3: x translations 1, 1 and 3 give 5 / 3 to the last bit (5 times a rounded third is not).
TEST(WRIDIS, TriangleCentroidIsTheMean) {
  Model m;
  elements(m);
  m.d.u = m.a.reals("U", {1, 0, 0, 0, 0, 0, 9, 9, 9, 0, 0, 0, 1, 2, 0, 0, 0, 0,
                          9, 9, 9, 0, 0, 0, 3, 2, 7, 0, 0, 0, 9, 9, 9, 0, 0, 0});
  m.vertex(8, 7);
  dms::RealArr frame = m.finish();
  int32_t ierr = 0;
  animexp::WRIDIS(m.d, frame, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(frame(1), 5.0 / 3.0);
  EXPECT_EQ(frame(2), 4.0 / 3.0);
  EXPECT_EQ(frame(3), 7.0 / 3.0);
}

// A displacement with an undefined word (the 4-byte marker, or NaN) in node 1's x or y translation,
// or in the pipe's pressure: every vertex that takes a share of it is undefined in all three
// components (the undefined value), every other keeps its value; XMOV04 gives the undefined value
// for its length and each component.
TEST(WRIDIS, AVertexTakingAShareOfAnUndefinedWordIsUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  const Vec none{u, u, u}, u1v{1, 2, 3};
  struct Row {
    int32_t e;
    double s, y, z;
    Vec want;
  };
  // Node 1 undefined: the beam's ends on node 2 and node-2 rules keep their values.
  const Row nodeRows[] = {
      {1, 0, 0, 0, none},     {1, 0.5, 0, 0, none}, {1, 1, 0, 0, {2, 4, 6}}, {2, 0.5, 0, 0, none},
      {3, 0.05, 0, 0, none},  {3, 1, 0, 0, {2, 4, 6}}, {8, 7, 0, 0, none},   {8, 2, 0, 0, {3, 6, 9}},
      {12, 0.3, 0, 0, none},  {14, 0.25, 0, 0, none}, {9, 0.3, 0, 0, {2, 4, 6}},
  };
  // The pipe's pressure, a diameter or wall of its section (TCRGEO words 1-3 of geometry 2) or its
  // modulus (TMAPA word 1) undefined: its widening off the axis.
  const Row pressureRows[] = {{6, 0, 0.5, 0, none}, {6, 0, 0, 0, {1, 2, 3}}, {1, 1, 0, 0, {2, 4, 6}}};
  // A word of the beam's axes (TROT) undefined: the vertices its bulge turns, not its ends.
  const Row axesRows[] = {{1, 0.5, 0, 0, none}, {1, 0.25, 0, 0, none}, {1, 0, 0, 0, u1v}, {1, 1, 0, 0, {2, 4, 6}}};
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    // U word 1 or 2 of node 1; 0: the pressure; -1 to -3: TCRGEO; -4: TMAPA; -5: TROT.
    for (int32_t word : {1, 2, 0, -1, -2, -3, -4, -5}) {
      SCOPED_TRACE(testing::Message() << undefined << " in word " << word);
      Model m;
      elements(m);
      const std::span<const Row> rows = word > 0    ? std::span<const Row>(nodeRows)
                                         : word == -5 ? std::span<const Row>(axesRows)
                                                      : std::span<const Row>(pressureRows);
      for (const Row& r : rows) m.vertex(r.e, r.s, r.y, r.z);
      if (word > 0) m.d.u.set(word, undefined);
      else if (word == 0) m.d.presst.set(6, undefined);
      else if (word >= -3) m.d.tcrgeo.set(4 - word, undefined);
      else if (word == -4) m.d.tmapa.set(1, undefined);
      else m.d.trot.set(2, undefined);
      dms::RealArr frame = m.finish();
      int32_t ierr = 0;
      animexp::WRIDIS(m.d, frame, ierr);
      EXPECT_EQ(ierr, 0);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        expectVertex(frame, static_cast<int64_t>(k + 1), rows[k].want);
      }
      if (word <= 0) continue;
      for (int32_t c = 0; c <= 3; ++c) {
        animexp::XMOV04(m.d, frame, c, ierr);
        EXPECT_EQ(frame(1), u) << c;
        EXPECT_EQ(frame(3), c == 0 ? std::sqrt(4.0 + 16 + 36) : 2.0 * c) << c;
      }
    }
  }
}

// XMOV04: the length of the displacement for component 0, the component itself for 1 to 3, the
// frame compacted to one value a vertex.
TEST(XMOV04, ComponentsAndLength) {
  for (int32_t c = 0; c <= 3; ++c) {
    SCOPED_TRACE(c);
    Model m;
    elements(m);
    m.vertex(9, 0);   // node 2: (2, 4, 6)
    m.vertex(13, 0);  // node 6: (6, 12, 18)
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    animexp::XMOV04(m.d, frame, c, ierr);
    EXPECT_EQ(ierr, 0);
    const double n2 = std::sqrt(4.0 + 16 + 36);
    const double want[4][2] = {{n2, 3 * n2}, {2, 6}, {4, 12}, {6, 18}};
    EXPECT_DOUBLE_EQ(frame(1), want[c][0]);
    EXPECT_DOUBLE_EQ(frame(2), want[c][1]);
  }
}

// The sea: one load case with a linear wave (A 2 m, T 10 s, 50 m deep) and, when asked, a current
// of 1.5 m/s towards 30 degrees, tied to a history; G in MSTRU.
struct SeaModel : Model {
  dbbuild::SeaEnvironment sea;
  std::vector<double> walopr;
  explicit SeaModel(bool current, std::vector<double> history = dbbuild::riseHistory(1, 0, 1, 0), float g = 9.81f,
                    bool stored = false) {
    if (stored) sea.addRecord(1, dbbuild::waveRecord({.type = 9, .amplitude = 1, .depth = 50}, std::vector<double>{0, 0, 4, 0}));
    if (stored) sea.addRecord(1, dbbuild::linearWave({.amplitude = 0.5, .period = 8, .depth = 50}));
    sea.addRecord(1, dbbuild::linearWave({.amplitude = 2, .period = 10, .direction = 20, .depth = 50}));
    if (current) sea.addRecord(1, dbbuild::currentRecord({.speed = 1.5, .direction = 30, .level = -50}));
    sea.tie(1, sea.addHistory(std::move(history)));
    walopr = sea.walopr();
    d.seaAnimated = true;
    d.nlohst = sea.nlohst();
    d.nldcs = 1;
    d.mxthst = sea.rowLength();
    d.walopr = a.reals("WALOPR", walopr);
    std::vector<int32_t> ints;
    for (int64_t v : sea.mpwalo()) ints.push_back(static_cast<int32_t>(v));
    d.mpwalo = a.ints("MPWALO", ints);
    ints.clear();
    for (int64_t v : sea.mpmpwl()) ints.push_back(static_cast<int32_t>(v));
    d.mpmpwl = a.ints("MPMPWL", ints);
    ints.clear();
    for (int64_t v : sea.loahst()) ints.push_back(static_cast<int32_t>(v));
    d.loahst = a.ints("LOAHST", ints);
    d.timhst = a.reals("TIMHST", sea.timhst());
    d.mexloa = a.ints("MEXLOA", {0});
    dbbuild::Model params;
    params.reals = {{"G", g}};
    const std::vector<int32_t> w = dbbuild::mstruWords(params);
    d.mstru = a.ints("MSTRU", w);
    d.nel = 0;
    d.sea = {true, 999, 1, 1, -99999999};
    d.time = 7.25;
  }
  // The elevation of the wave records of case 1 at p (x, y, z, g).
  double level(const std::array<double, 4>& p, bool lastOnly = false) {
    std::vector<double> w = walopr;
    double sum = 0;
    for (int64_t first : sea.mpwalo()) {
      const dms::WorkSpace rec = dms::WorkSpace(w.data(), 2 * std::ssize(w)).sub(2 * first - 1, 2 * (std::ssize(w) - first + 1));
      int32_t e = 0;
      const int32_t type = static_cast<int32_t>(std::lround(w[static_cast<std::size_t>(first - 1)]));
      if (type == 9 || type > 1000) continue;
      const double v = seaenv::SEALEV(d.time, rec, p, 0, e);
      sum = lastOnly ? v : sum + v;
    }
    return sum;
  }
  // The current of the case at its reference level.
  Vec current() {
    std::vector<double> w = walopr;
    const int64_t first = sea.mpwalo().back();
    const dms::WorkSpace rec = dms::WorkSpace(w.data(), 2 * std::ssize(w)).sub(2 * first - 1, 2 * (std::ssize(w) - first + 1));
    std::array<double, 3> v{};
    int32_t e = 0;
    seaenv::CURR01(rec, std::array<double, 3>{0, 0, -50}, d.time, v, 0, e);
    return {v[0], v[1], v[2]};
  }
};

// Sea vertices: (0, 0, the sum of SEALEV) at EXPCOO less the current times the time; iDoppOff 1
// takes the undeformed point; a constant table history keeps the sea; the stored-surface case
// takes LOAD09c (the last regular wave of the case, not the sum); G = 0 fails at once.
TEST(WRIDIS, SeaVertices) {
  const std::array<double, 3> points[] = {{0, 0, 0}, {37.5, -12.25, 0}, {-80, 44, 0}};
  struct Case {
    const char* name;
    bool current;
    int32_t doppOff;
    std::vector<double> history;
    bool stored = false;
  } cases[] = {{"wave", false, 0, dbbuild::riseHistory(1, 0, 1, 0)},
               {"wave and current", true, 0, dbbuild::riseHistory(1, 0, 1, 0)},
               {"current switched off", true, 1, dbbuild::riseHistory(1, 0, 1, 0)},
               {"constant table history", false, 0, {1, 2, 0, 1, 100, 1}},
               {"stored-surface case", false, 0, dbbuild::riseHistory(1, 0, 1, 0), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeaModel m(c.current, c.history, 9.81f, c.stored);
    m.d.idoppoff = c.doppOff;
    for (std::size_t k = 0; k < std::size(points); ++k) m.vertex(1, 0);
    dms::RealArr frame = m.finish();
    std::vector<double> expcoo;
    for (const auto& p : points) expcoo.insert(expcoo.end(), p.begin(), p.end());
    m.d.expcoo = m.a.reals("EXPCOO", expcoo);
    int32_t ierr = 0;
    animexp::WRIDIS(m.d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    int32_t ge = 0;
    const double g = dms::GTTSTR(m.d.mstru.v, "G", 0, ge);
    const Vec v = c.current && c.doppOff == 0 ? m.current() : Vec{0, 0, 0};
    if (c.current) {
      EXPECT_GT(std::abs(m.current()[0]), 0.1);
    }
    for (std::size_t k = 0; k < std::size(points); ++k) {
      const std::array<double, 4> p{points[k][0] - v[0] * 7.25, points[k][1] - v[1] * 7.25, 0, g};
      const double want = m.level(p, c.stored);
      EXPECT_GT(std::abs(want), 1e-3);
      expectVertex(frame, static_cast<int64_t>(k + 1), {0, 0, want}, 1e-12);
    }
  }
  SeaModel flat(false, dbbuild::riseHistory(1, 0, 1, 0), 0.0f);
  flat.vertex(1, 0);
  dms::RealArr frame = flat.finish();
  int32_t ierr = 0;
  animexp::WRIDIS(flat.d, frame, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(frame(3), -5.0);  // untouched
}

// Floating bodies. Kind 1 (one node at z = -10, uz 1, size a = 4, level 0.5): depth b = -10 + 1 -
// 0.5 - 2 = -11.5, below the level, so c is the material's depth table (two pairs, swapped, read
// at 11.5: the constant of the table); with h = 1 every vertex moves by the node's translation
// less ((c h)^0.3333 - 1) times (ETA, y, z): c h of 8, of 1 (with the node) and below 0 (taken as
// 0: D = -1); material 0 takes c = 1. Kind 4 (four nodes, b = -9 - 0.5 - 4 below the level, c = 3,
// h = 0.5): codes 1-4 take node q, 5-8 node q - 4 with O = 1 - c h = -0.5 added to z, other codes
// 0. Kind 3 moves nothing and WRIDIS goes on past the element's vertices, which stay at rest.
TEST(SEAVTX, FloatingBodies) {
  auto body = [](Model& m, int32_t kind, int32_t mat, double tableValue) {
    ShapeData& d = m.d;
    Arena& a = m.a;
    d.nel = 3;
    d.meltyp = a.ints("MELTYP", {101, 104, 9});
    d.melgeo = a.ints("MELGEO", {1, 1, 2});
    d.melmat = a.ints("MELMAT", {mat, mat, 1});
    d.mnpc = a.ints("MNPC", {1, 1, 2, 3, 4, 1});
    d.mpmnpc = a.ints("MPMNPC", {1, 2, 6, 7});
    d.mxgepr = 2;
    d.tcrgeo = a.reals("TCRGEO", {static_cast<double>(kind), 4, 0, 0});
    d.mxmapr = 14;
    // Two pairs (v, 0), (v, 10): swapped, the constant v over the depth.
    d.tmapa = a.reals("TMAPA", {1, 0, 0, 0, 0, 0, 0, 2, tableValue, 0, tableValue, 10, 0, 0});
    d.tcoord = a.reals("TCOORD", {0, 0, -10, 1, 0, -10, 1, 1, -10, 0, 1, -10});
    d.u = a.reals("U", {1, 2, 1, 0, 0, 0, 1, 2, 1, 0, 0, 0, 1, 2, 1, 0, 0, 0, 1, 2, 1, 0, 0, 0});
  };
  const Vec u{1, 2, 1};
  // Kind 1 with c h of 8, 1 and below 0 (a table value of 8, 1 and -3).
  for (double c : {8.0, 1.0, -3.0}) {
    SCOPED_TRACE(c);
    Model m;
    body(m, 1, 1, c);
    m.vertex(1, 0.5, 0.25, -1);
    m.vertex(1, -2, 1, 0);
    m.vertex(3, 1);  // the next element: node 1 of element 3
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    int64_t i = 1;
    animexp::SEAVTX(m.d, 1, 0.5, 1.0, frame, i, ierr);
    EXPECT_EQ(i, 3);
    const double grow = std::pow(std::max(c, 0.0), 0.3333) - 1;
    expectVertex(frame, 1, {1 - grow * 0.5, 2 - grow * 0.25, 1 + grow});
    expectVertex(frame, 2, {1 + grow * 2, 2 - grow, 1});
    EXPECT_EQ(frame(7), -5.0);
  }
  // Material 0, and a table of one point: c = 1.
  for (int32_t mat : {0, 2}) {
    Model m;
    body(m, 1, mat, 8);
    m.d.tmapa = m.a.reals("TMAPA", {1, 0, 0, 0, 0, 0, 0, 2, 8, 0, 8, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 8, 0, 0, 0, 0, 0});
    m.vertex(1, 0.5, 0.25, -1);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    int64_t i = 1;
    animexp::SEAVTX(m.d, 1, 0.5, 1.0, frame, i, ierr);
    expectVertex(frame, 1, u);
  }
  // A table said to hold 600 points is read over the 3 pairs that its row of 14 words holds (the
  // next material's row, 9 and more, is not part of it): c = 8.
  {
    Model m;
    body(m, 1, 1, 8);
    std::vector<double> rows{1, 0, 0, 0, 0, 0, 0, 600, 8, 0, 8, 10, 8, 20};
    rows.insert(rows.end(), {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    m.d.tmapa = m.a.reals("TMAPA", rows);
    m.vertex(1, 0.5, 0.25, -1);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    int64_t i = 1;
    animexp::SEAVTX(m.d, 1, 0.5, 1.0, frame, i, ierr);
    const double grow = std::pow(8.0, 0.3333) - 1;
    expectVertex(frame, 1, {1 - grow * 0.5, 2 - grow * 0.25, 1 + grow});
  }
  // Kind 4, c = 3 from the table, h = 0.5: O = 1 - 1.5 = -0.5.
  {
    Model m;
    body(m, 4, 1, 3);
    for (int q = 0; q <= 9; ++q) m.vertex(2, q);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    int64_t i = 1;
    animexp::SEAVTX(m.d, 2, 0.5, 0.5, frame, i, ierr);
    EXPECT_EQ(i, 11);
    for (int q = 0; q <= 9; ++q) {
      SCOPED_TRACE(q);
      Vec want{0, 0, 0};
      if (q >= 1 && q <= 4) want = u;
      if (q >= 5 && q <= 8) want = {1, 2, 0.5};
      expectVertex(frame, q + 1, want);
    }
  }
  // Kind 4 with node 4's z translation undefined (the 4-byte marker, or NaN): the draught and the
  // lift O of the upper vertices are undefined, and so is node 4's own vertex.
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(undefined);
    Model m;
    body(m, 4, 1, 3);
    m.d.u.set(21, undefined);
    for (int q = 0; q <= 9; ++q) m.vertex(2, q);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    int64_t i = 1;
    animexp::SEAVTX(m.d, 2, 0.5, 0.5, frame, i, ierr);
    const double x = dms::UNDEFINED_VALUE;
    for (int q = 0; q <= 9; ++q) {
      SCOPED_TRACE(q);
      Vec want{0, 0, 0};
      if (q >= 1 && q <= 3) want = u;
      if (q >= 4 && q <= 8) want = {x, x, x};
      expectVertex(frame, q + 1, want);
    }
  }
  // An undefined word of the model that the draught or the depth table reads (the 4-byte marker,
  // or NaN): a node's z coordinate (TCOORD), the diameter (TCRGEO word 2), the table's point count
  // or a point (TMAPA words 8, 9 and 12), or the history value that scales the lift (from
  // TIMHST): the sphere's vertices off its centre and the pontoon's
  // upper vertices are undefined; the sphere's centre and the pontoon's lower vertices keep their
  // translations. An undefined kind (TCRGEO word 1) leaves every vertex of the body undefined.
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    const double x = dms::UNDEFINED_VALUE;
    const struct {
      const char* array;
      int32_t word;
    } patches[] = {{"TCOORD", 3}, {"TCRGEO", 2}, {"TMAPA", 8},  {"TMAPA", 9},
                   {"TMAPA", 12},  {"TCRGEO", 1}, {"TIMHST", 0}};
    for (const auto& p : patches)
      for (int32_t kind : {1, 4}) {
        SCOPED_TRACE(testing::Message() << p.array << " word " << p.word << " kind " << kind << " " << undefined);
        Model m;
        body(m, kind, 1, 3);
        const std::string_view name = p.array;
        dms::RealArr& a = name == "TCOORD" ? m.d.tcoord : name == "TCRGEO" ? m.d.tcrgeo : m.d.tmapa;
        if (p.word > 0) a.set(p.word, undefined);
        const int32_t e = kind == 1 ? 1 : 2;
        if (kind == 1) {
          m.vertex(1, 0, 0, 0);
          m.vertex(1, 0.5, 0.25, -1);
        } else {
          for (int q = 1; q <= 8; ++q) m.vertex(2, q);
        }
        dms::RealArr frame = m.finish();
        int32_t ierr = 0;
        int64_t i = 1;
        // The history value h (TIMFUN of TIMHST) in the place of the array's word.
        animexp::SEAVTX(m.d, e, 0.5, name == "TIMHST" ? undefined : 0.5, frame, i, ierr);
        const bool all = p.word == 1 && name == "TCRGEO";
        if (kind == 1) {
          expectVertex(frame, 1, all ? Vec{x, x, x} : u);
          expectVertex(frame, 2, {x, x, x});
        } else {
          for (int q = 1; q <= 8; ++q) expectVertex(frame, q, all || q >= 5 ? Vec{x, x, x} : u);
        }
      }
  }
  // Kind 3: nothing, the counter stays; WRIDIS moves past the element's vertices.
  {
    Model m;
    body(m, 3, 1, 3);
    m.vertex(1, 0.5);
    m.vertex(1, 0.5);
    m.vertex(3, 1);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    int64_t i = 1;
    animexp::SEAVTX(m.d, 1, 0.5, 1.0, frame, i, ierr);
    EXPECT_EQ(i, 1);
    animexp::WRIDIS(m.d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    expectVertex(frame, 1, {0, 0, 0});
    expectVertex(frame, 2, {0, 0, 0});
    expectVertex(frame, 3, u);
  }
}

// SEARAD: g = RELPA word 11 + 0.2 (0.2 without RELPA); the first vertex's offset radius l = 2;
// a vertex at s moves radially to ((1 - s) g + 1) l; ETA below -1 takes node 1's translation.
TEST(SEARAD, GrowingDiscs) {
  for (bool relpa : {true, false}) {
    SCOPED_TRACE(relpa);
    Model m;
    ShapeData& d = m.d;
    d.nel = 1;
    d.meltyp = m.a.ints("MELTYP", {181});
    d.mnpc = m.a.ints("MNPC", {1});
    d.mpmnpc = m.a.ints("MPMNPC", {1, 2});
    d.u = m.a.reals("U", {0.5, 0.25, 1, 0, 0, 0});
    d.mxelre = 13;
    std::vector<double> row(13, 0.0);
    row[10] = 0.8;
    if (relpa) d.relpa = m.a.reals("RELPA", row);
    m.vertex(1, 0, 0, 2);
    m.vertex(1, 0.5, 3, 4);
    m.vertex(1, -2, 3, 4);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    animexp::WRIDIS(m.d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    const double g = relpa ? 1.0 : 0.2;
    expectVertex(frame, 1, {0, g * 2, 0});  // radius 2 -> (g + 1) 2
    const double v = ((0.5 * g + 1) * 2) / 5;
    expectVertex(frame, 2, {(v - 1) * 3, (v - 1) * 4, 0});
    expectVertex(frame, 3, {0.5, 0.25, 1});
  }
}

// A pile disc whose growth rate (RELPA word 11) is undefined (the 4-byte marker, or NaN): the
// vertices it widens are undefined, the vertex on the pile's node keeps its translation.
TEST(SEARAD, AnUndefinedGrowthRateLeavesTheDiscUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(undefined);
    Model m;
    ShapeData& d = m.d;
    d.nel = 1;
    d.meltyp = m.a.ints("MELTYP", {181});
    d.mnpc = m.a.ints("MNPC", {1});
    d.mpmnpc = m.a.ints("MPMNPC", {1, 2});
    d.u = m.a.reals("U", {0.5, 0.25, 1, 0, 0, 0});
    d.mxelre = 13;
    std::vector<double> row(13, 0.0);
    row[10] = undefined;
    d.relpa = m.a.reals("RELPA", row);
    m.vertex(1, 0, 0, 2);
    m.vertex(1, 0.5, 3, 4);
    m.vertex(1, -2, 3, 4);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    animexp::WRIDIS(m.d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    expectVertex(frame, 1, {u, u, u});
    expectVertex(frame, 2, {u, u, u});
    expectVertex(frame, 3, {0.5, 0.25, 1});
  }
}

// Superelements: three nodes in the substructure (NNPSUP 1 of 4), U translations (j, 2j, 3j) at
// node j, TRANS0 a quarter turn about z (rows x = (0, 1, 0), y = (-1, 0, 0)), TRANSI the unit
// matrix, TCOOR0 (j, 0, 0), TCOORD (j, 1, 0), UGSUP1 (10, 20, 30). I_CORO 0 turns U by the
// transpose of TRANS0, 1 gives TCOORD - TRANS0^T TCOOR0 + UGSUP1, 2 U as it is, 3 nothing (the
// vertices keep their values); a step block lacking UGSUP1 fails SSHDIS (after the lookup's
// lines); type 1009 fills nothing; another type is unknown.
TEST(SSHDIS, SuperelementVertices) {
  auto records = [](int32_t iCoro, bool withUgsup1) {
    dbbuild::SuperelementRecords r;
    r.shell.nel = 1;
    r.shell.nnp = 4;
    r.shell.nnpsup = 1;
    r.shell.mnpc = {1, 2};
    r.shell.mpmnpc = {1, 3};
    r.shell.tcoord = std::vector<double>(12, 0.0);
    r.shell.tcoloc = r.shell.tcoord;
    r.shell.trans0 = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
    r.iCoro = iCoro;
    r.tcoor0 = {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0};
    r.atStep = [withUgsup1](int32_t) {
      dbbuild::SuperelementStep s;
      for (int j = 1; j <= 4; ++j) s.u.insert(s.u.end(), {1.0 * j, 2.0 * j, 3.0 * j, 0, 0, 0});
      s.transi = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
      s.tcoord = {1, 1, 0, 2, 1, 0, 3, 1, 0, 4, 1, 0};
      if (withUgsup1) s.ugsup1 = {10, 20, 30};
      return s;
    };
    return r;
  };
  struct Case {
    int32_t iCoro;
    bool ugsup1;
    int32_t type;
    int32_t ierr;
    std::string lines;
  } cases[] = {{0, true, 1015, 0, ""},
               {1, true, 1015, 0, ""},
               {2, true, 1015, 0, ""},
               {3, true, 1015, 0, ""},
               {2, false, 1015, -1, "\n  *** ERROR IN SSHDIS  ***\n"},
               {2, true, 1009, 0, ""},
               {2, true, 1077, -1, "\n  *** Unknown Element Type        1077\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iCoro) + " " + std::to_string(c.type));
    testsupport::ScratchDir dir;
    const dbbuild::SuperelementRecords r = records(c.iCoro, c.ugsup1);
    std::vector<int32_t> s = dbbuild::superelementImage(r).words(), p = dbbuild::superelementStepImage(r, 1).words();
    Arena a;
    dms::RealArr frame = a.reals("TSCRA", std::vector<double>(15, -5.0));
    int32_t ierr = 0;
    int64_t i = 1;
    const std::string lines = animexp::testing::linesOf(kUnit, [&] {
      animexp::SSHDIS(dms::WorkSpace(s.data(), std::ssize(s)), dms::WorkSpace(p.data(), std::ssize(p)), c.type, i, 4,
                      frame, kUnit, ierr);
    });
    EXPECT_EQ(ierr, c.ierr);
    EXPECT_TRUE(lines.ends_with(c.lines)) << lines;
    if (c.lines.empty()) {
      EXPECT_EQ(lines, "");
    }
    for (int64_t j = 1; j <= 3; ++j) {
      SCOPED_TRACE(j);
      const double jj = static_cast<double>(j);
      Vec want{-5, -5, -5};
      if (c.ierr == 0 && c.type == 1015) {
        // TRANS0^T v = v1 (0, 1, 0) + v2 (-1, 0, 0) + v3 (0, 0, 1).
        if (c.iCoro == 0) want = {-2 * jj, jj, 3 * jj};
        if (c.iCoro == 1) want = {jj + 10, 1 - jj + 20, 30};
        if (c.iCoro == 2) want = {jj, 2 * jj, 3 * jj};
      }
      expectVertex(frame, j, want);
    }
    EXPECT_EQ(frame(10), -5.0);  // the fourth vertex is not the substructure's
  }
}

// Superelements inside WRIDIS: element 2 (listed second in MELSUB, after element 5) has its
// structure block at RWL word MPSUB(2) and its step block at RWL2 word MPSUB2(2); its three nodes
// (NNP 4, NNPSUP 1) move by U (j, 10 j, 100 j) with I_CORO 2. A run of two vertices takes only
// nodes 1 and 2 and the next element's vertex keeps its own value; I_CORO 3 and type 1009 leave
// the element's vertices at rest and the loop goes on after them.
TEST(WRIDIS, SuperelementVertices) {
  auto records = [](int32_t iCoro) {
    dbbuild::SuperelementRecords r;
    r.shell.nel = 1;
    r.shell.nnp = 4;
    r.shell.nnpsup = 1;
    r.shell.mnpc = {1, 2, 3};
    r.shell.mpmnpc = {1, 4};
    r.shell.tcoord = std::vector<double>(12, 0.0);
    r.shell.tcoloc = r.shell.tcoord;
    r.shell.trans0 = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    r.iCoro = iCoro;
    r.tcoor0 = r.shell.tcoord;
    r.atStep = [](int32_t) {
      dbbuild::SuperelementStep st;
      for (int j = 1; j <= 4; ++j) st.u.insert(st.u.end(), {1.0 * j, 10.0 * j, 100.0 * j, 0, 0, 0});
      st.transi = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
      st.tcoord = std::vector<double>(12, 0.0);
      st.ugsup1 = {0, 0, 0};
      return st;
    };
    return r;
  };
  struct Case {
    int32_t iCoro, type, run;
    bool moved;
  } cases[] = {{2, 1015, 3, true}, {2, 1015, 2, true}, {3, 1015, 3, false}, {2, 1009, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iCoro) + " " + std::to_string(c.type) + " " + std::to_string(c.run));
    dbbuild::Model db;
    db.storedSteps = {1};
    dbbuild::addSuperelements(db, {{5, records(1)}, {2, records(c.iCoro)}});
    auto values = [&](std::string_view name) {
      const dbbuild::Array* a = db.findArray(name);
      if (a == nullptr) return dbbuild::Values{};
      return a->cls == "POST" ? a->atStep(1) : a->once;
    };
    Model m;
    elements(m);
    ShapeData& d = m.d;
    std::vector<int32_t> types(18, 77);
    types[0] = 15;
    types[1] = c.type;
    types[4] = 1015;
    d.meltyp = m.a.ints("MELTYP", types);
    d.nelsub = 2;
    std::vector<int32_t> ints;
    for (int64_t v : values("MELSUB").ints) ints.push_back(static_cast<int32_t>(v));
    d.melsub = m.a.ints("MELSUB", ints);
    ints.clear();
    for (int64_t v : values("MPSUB").ints) ints.push_back(static_cast<int32_t>(v));
    d.mpsub = m.a.ints("MPSUB", ints);
    ints.clear();
    for (int64_t v : values("MPSUB2").ints) ints.push_back(static_cast<int32_t>(v));
    d.mpsub2 = m.a.ints("MPSUB2", ints);
    d.rwl = m.a.reals("RWL", values("RWL").reals);
    d.rwl2 = m.a.reals("RWL2", values("RWL2").reals);
    ASSERT_GT(d.mpsub(2), 1);
    ASSERT_GT(d.mpsub2(2), 1);
    m.vertex(1, 0);
    for (int k = 0; k < c.run; ++k) m.vertex(2, 0);
    m.vertex(1, 1);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    animexp::WRIDIS(d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    expectVertex(frame, 1, {1, 2, 3});
    for (int j = 1; j <= c.run; ++j) {
      const double v = c.moved ? j : 0.0;
      expectVertex(frame, 1 + j, {v, 10 * v, 100 * v});
    }
    expectVertex(frame, c.run + 2, {2, 4, 6});
  }
}

// A floating body in the animated sea (WRIDIS): its level is the sum of SEALEV at the vertex's
// point plus word 6 of the last record visited (the wave's still-water level, 1.5), its history
// multiplier TIMFUN of TWLHYD word 8's history (a rise to 0.5); the depth table (0, 1) to (20, 3)
// gives c = 1 + |b| / 10. A history number outside TIMHST gives the multiplier 1; without an
// animated sea the level is -1,000,000 and no history is read (the body above the level: c = 1,
// h = 1, the vertex moves with the node).
// A load case that MEXLOA does not list is not active: the sea stays flat.
TEST(WRIDIS, FloatingBodyInTheSea) {
  struct Case {
    const char* name;
    int32_t history;  // TWLHYD word 8
    bool animated;
  } cases[] = {{"history 2", 2, true}, {"history outside", 9, true}, {"no animated sea", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dbbuild::SeaEnvironment sea;
    sea.addRecord(1, dbbuild::linearWave({.amplitude = 2, .period = 10, .direction = 20, .level = 1.5, .depth = 50}));
    sea.tie(1, sea.addHistory(dbbuild::riseHistory(1, 0, 1, 0)));
    sea.addHistory(dbbuild::riseHistory(0.5, 0, 1, 0));
    SeaModel m(false);
    m.sea = sea;
    m.walopr = sea.walopr();
    ShapeData& d = m.d;
    d.walopr = m.a.reals("WALOPR", m.walopr);
    d.mxthst = sea.rowLength();
    d.timhst = m.a.reals("TIMHST", sea.timhst());
    d.seaAnimated = c.animated;
    d.nel = 1;
    d.meltyp = m.a.ints("MELTYP", {101});
    d.melgeo = m.a.ints("MELGEO", {1});
    d.melmat = m.a.ints("MELMAT", {1});
    d.mnpc = m.a.ints("MNPC", {1});
    d.mpmnpc = m.a.ints("MPMNPC", {1, 2});
    d.mxgepr = 2;
    d.tcrgeo = m.a.reals("TCRGEO", {1, 4});
    d.mxmapr = 14;
    d.tmapa = m.a.reals("TMAPA", {1, 0, 0, 0, 0, 0, 0, 2, 1, 0, 3, 20, 0, 0});
    d.tcoord = m.a.reals("TCOORD", {0, 0, -10});
    d.u = m.a.reals("U", {1, 2, 1, 0, 0, 0});
    d.mxhydp = 8;
    d.twlhyd = m.a.reals("TWLHYD", {0, 0, 0, 0, 0, 0, 0, static_cast<double>(c.history)});
    m.vertex(1, 0.5, 0.25, -1);
    dms::RealArr frame = m.finish();
    d.expcoo = m.a.reals("EXPCOO", {3, 4, 0});
    int32_t ierr = 0;
    animexp::WRIDIS(d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    int32_t ge = 0;
    const double g = dms::GTTSTR(d.mstru.v, "G", 0, ge);
    const double level = c.animated ? m.level({3, 4, 0, g}) + 1.5 : -1000000.0;
    const double b = -10 + 1 - level - 2;
    const double cc = b < 0 ? 1 + std::abs(b) / 10 : 1.0;
    const double h = c.history == 2 && c.animated ? 0.5 : 1.0;
    const double grow = std::pow(cc * h, 0.3333) - 1;
    expectVertex(frame, 1, {1 - grow * 0.5, 2 - grow * 0.25, 1 + grow});
    if (!c.animated) expectVertex(frame, 1, {1, 2, 1});
  }
  for (int32_t listed : {7, 0}) {
    SCOPED_TRACE(listed);
    SeaModel m(false);
    // MEXLOA (7): case 1 has no position; MEXLOA (0) with NLDCS 0: case 1 lies outside.
    m.d.mexloa = m.a.ints("MEXLOA", {listed});
    if (listed == 0) m.d.nldcs = 0;
    m.vertex(1, 0);
    dms::RealArr frame = m.finish();
    int32_t ierr = 0;
    animexp::WRIDIS(m.d, frame, ierr);
    EXPECT_EQ(ierr, 0);
    expectVertex(frame, 1, {0, 0, 0});
  }
}

// XMOV04 after a failing WRIDIS (an animated sea without gravity): its two lines and -1.
TEST(XMOV04, FailureOfWRIDIS) {
  testsupport::ScratchDir dir;
  SeaModel m(false, dbbuild::riseHistory(1, 0, 1, 0), 0.0f);
  m.vertex(1, 0);
  dms::RealArr frame = m.finish();
  int32_t ierr = 0;
  const std::string lines = animexp::testing::linesOf(kUnit, [&] { animexp::XMOV04(m.d, frame, 0, ierr); });
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(lines, "***    ERROR IN XMOV04       ***\n*** ERROR RETURN FROM WRIDIS ***\n");
}

}  // namespace
