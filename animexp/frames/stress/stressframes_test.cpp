// Section-force, stress and temperature frames on small hand-made arrays.
#include "animexp/frames/stress/stressframes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "animexp/frames/material/matframes.h"
#include "animexp/testing/framemodel_testing.h"
#include "dbbuild/seamodel.h"
#include "dms/util.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"
#include "testsupport/testsupport.h"

namespace {

using animexp::testing::Model;
using testsupport::realView;
constexpr double kUndef = dms::UNDEFINED_VALUE;
constexpr int32_t kMsg = 17;

// Each suite's message unit on msg.txt in a scratch folder.
class XMOV05 : public testsupport::MessageFileTest<kMsg> {};
class XMOV06 : public testsupport::MessageFileTest<kMsg> {};
class XMOVTE : public testsupport::MessageFileTest<kMsg> {};

const std::vector<double> kEnds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<double> kMid = {13, 14, 15, 16, 17, 18};

TEST(ForceTable, SixQuantitiesAtTheStations) {
  const animexp::ForceTable t = animexp::forceTable(std::span<const double, 12>(kEnds.data(), 12),
                                                    std::span<const double, 6>(kMid.data(), 6));
  const std::array<double, 6> a{-1, 2, 3, -4, 5, 6}, m{13, -14, -15, 16, -17, -18}, b{7, -8, -9, 10, -11, -12};
  EXPECT_EQ(t.a, a);
  EXPECT_EQ(t.m, m);
  EXPECT_EQ(t.b, b);
  for (std::size_t q = 0; q < 6; ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(animexp::atStation(a[q], m[q], b[q], 0.0), a[q]);
    EXPECT_EQ(animexp::atStation(a[q], m[q], b[q], 0.25), 0.5 * a[q] + 0.5 * m[q]);
    EXPECT_EQ(animexp::atStation(a[q], m[q], b[q], 0.5), m[q]);
    EXPECT_EQ(animexp::atStation(a[q], m[q], b[q], 0.75), 0.5 * b[q] + 0.5 * m[q]);
    EXPECT_EQ(animexp::atStation(a[q], m[q], b[q], 1.0), b[q]);
  }
  // eta = 0.5 is the second branch: 2 (0 b + 0.5 m), which keeps m even where the first branch's
  // (1 - 1) a + 1 m would not matter; a value just below it is the first branch.
  EXPECT_EQ(animexp::atStation(1e300, 3, 5, 0.5), 3.0);
  EXPECT_NE(animexp::atStation(1e300, 3, 5, 0.4999999), 3.0);
  EXPECT_EQ(animexp::DOMSGN(-3, 3), -1.0);
  EXPECT_EQ(animexp::DOMSGN(3, -3), 1.0);
  EXPECT_EQ(animexp::DOMSGN(2, -3), -1.0);
  EXPECT_EQ(animexp::DOMSGN(0, 0), 1.0);
}

// A beam under constant torsion T0 (Mx1 = -T0, T4 = T0, Mx2 = T0) shows T0 everywhere: component 4
// of XMOV05 and the torsional shear of a pipe in XMOV06.
TEST_F(XMOV05, ConstantTorsion) {
  Model m;
  const double t0 = 3.0;
  const int32_t g = m.geometry(1, {0.25, 0, 0.125, 0.125, 0, 0, 0.125, 0.125}, {0.875, 1, 0.0625});
  const int32_t e = m.element(15, g, {0, 0, 0, -t0, 0, 0, 0, 0, 0, t0, 0, 0}, {0, 0, 0, t0, 0, 0});
  for (double h : {0.0, 0.2, 0.5, 0.7, 1.0}) m.vertex(e, h, 0.5, 0);
  int32_t ierr = 0;
  animexp::XMOV05(5, 4, m.arrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, std::vector<double>(5, t0));
  animexp::XMOV06(5, 2, m.arrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  const double bredt = t0 / (double{6.28318f} * 0.5 * 0.5 * 0.0625);
  for (double v : m.tscra) EXPECT_DOUBLE_EQ(v, bredt);
}

// The pipe's torsional shear |T| / (6.28318 R^2 tw) squares the outer radius before the product
// (D 0.9, tw 0.03 is a pair where the order shows in the last bit); the box's
// |T| / (((tt + tb) / 2 + ty) H B); other section types 0; a zero wall is no value.
TEST(SECTAU, PipeAndBox) {
  const double c = 6.28318f;
  const struct {
    int32_t type;
    std::vector<double> row;
    double t, want;
    bool ok;
  } cases[] = {
      {1, {0, 0.9, 0.03}, 3.0, 3.0 / (c * (0.45 * 0.45) * 0.03), true},
      {1, {0, 0.8, 0.025}, -2.0, 2.0 / (c * (0.4 * 0.4) * 0.025), true},
      {3, {1.2, 0.02, 0.03, 0.05, 0.6}, -5.0, 5.0 / (((0.03 + 0.05) / 2 + 0.02) * 1.2 * 0.6), true},
      {2, {1.2, 0.02, 0.5, 0.04, 0.5, 0.04}, 5.0, 0.0, true},
      {1, {0, 0.9, 0}, 3.0, 0.0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << k.type << " word 2 " << k.row[1]);
    double tau = -1;
    EXPECT_EQ(animexp::SECTAU(k.type, k.row, k.t, tau), k.ok);
    if (k.ok) {
      EXPECT_EQ(tau, k.want);
    }
  }
}

TEST_F(XMOV05, ComponentsPlainAndNormalised) {
  Model m;
  // Capacities: fy A = 355 * 2, fs ASy, fs ASz, fs Wx, fy Wpy, fy Wpz with fs = 355 / sqrt(3).
  const int32_t g = m.geometry(1, {2, 0, 1, 1, 32, 64, 4, 8, 16}, {0, 1, 0.05});
  const int32_t e = m.element(15, g, kEnds, kMid);
  const double etas[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  for (double h : etas) m.vertex(e, h);
  const std::array<double, 6> a{-1, 2, 3, -4, 5, 6}, mid{13, -14, -15, 16, -17, -18}, b{7, -8, -9, 10, -11, -12};
  const double fy = 355, fs = 355 / std::sqrt(3.0);
  const double capacity[6] = {fy * 2, fs * 4, fs * 8, fs * 16, fy * 32, fy * 64};
  auto at = [&](std::size_t q, double h) {
    return h == 0 ? a[q] : h == 0.25 ? 0.5 * (a[q] + mid[q]) : h == 0.5 ? mid[q] : h == 0.75 ? 0.5 * (b[q] + mid[q]) : b[q];
  };
  for (int32_t f = 1; f <= 7; ++f)
    for (int32_t sign : {1, -1}) {
      SCOPED_TRACE(testing::Message() << "component " << f * sign);
      int32_t ierr = 0;
      animexp::XMOV05(5, f * sign, m.arrays(), kMsg, ierr);
      ASSERT_EQ(ierr, 0);
      for (std::size_t i = 0; i < 5; ++i) {
        double want;
        if (f <= 6) {
          want = at(static_cast<std::size_t>(f - 1), etas[i]);
          if (sign < 0) want /= capacity[f - 1];
        } else {
          const double my = at(4, etas[i]), mz = at(5, etas[i]);
          const double s = std::abs(my) >= std::abs(mz) ? (my < 0 ? -1 : 1) : (mz < 0 ? -1 : 1);
          want = sign > 0 ? s * std::hypot(my, mz) : s * std::hypot(my / (32 * fy), mz / (64 * fy));
        }
        EXPECT_NEAR(m.tscra[i], want, 1e-14 * std::abs(want)) << "eta " << etas[i];
      }
    }
  // The tie: |My| = |Mz| takes My's sign.
  Model t;
  const int32_t g2 = t.geometry(1, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0.05});
  t.vertex(t.element(15, g2, {0, 0, 0, 0, -3, 3, 0, 0, 0, 0, 0, 0}), 0.0);
  int32_t ierr = 0;
  animexp::XMOV05(1, 7, t.arrays(), kMsg, ierr);
  EXPECT_DOUBLE_EQ(t.tscra[0], -std::sqrt(18.0));
  // Components 0 and 8 give 0, and so does the most negative word a caller can pass.
  for (int32_t f : {0, 8, INT32_MIN}) {
    animexp::XMOV05(1, f, t.arrays(), kMsg, ierr);
    EXPECT_EQ(t.tscra[0], 0.0) << f;
  }
  EXPECT_EQ(ierr, 0);
}

// Type 9 reads component f of node n = ETA rounded, never normalised; a node outside 1..4 gives 0.
// Types other than 15 and 9, a zero capacity and a listed superelement give the undefined value.
TEST_F(XMOV05, PlatesOtherTypesAndZeroCapacity) {
  Model m;
  const int32_t g = m.geometry(1, {0, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0.05});
  const int32_t beam = m.element(15, g, kEnds, kMid);
  const int32_t plate = m.element(9, g, {21, 22, 23, 24, 25, 26, 27, 28});
  const int32_t spring = m.element(18, g, {1, 2, 3, 4, 5, 6});
  const int32_t super = m.element(1015, g, kEnds, kMid);
  m.melsub = {super};
  m.mpsub = {1};
  m.mpsub2 = {1};
  m.vertex(plate, 3.0);
  m.vertex(plate, 5.0);
  m.vertex(spring, 0.5);
  m.vertex(beam, 0.0);
  m.vertex(super, -7.0);  // a local coordinate of the superelement's own model
  int32_t ierr = 0;
  animexp::XMOV05(5, -1, m.arrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{25, 0, kUndef, kUndef, kUndef}));  // A = 0 does not divide
  animexp::XMOV05(5, 2, m.arrays(), kMsg, ierr);
  EXPECT_EQ(m.tscra, (std::vector<double>{26, 0, kUndef, 2, kUndef}));
}

TEST_F(XMOV05, IllegalVertexEndsTheFrame) {
  const struct {
    double eta;
    int32_t type;
  } cases[] = {{-0.1, 15}, {1.5, 15}, {-1.0, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.eta << " type " << c.type);
    Model m;
    const int32_t g = m.geometry(1, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0.05});
    const int32_t e = m.element(c.type, g, c.type == 9 ? std::vector<double>(8, 1.0) : kEnds, kMid);
    m.vertex(e, 0.0);
    m.vertex(e, c.eta);
    m.vertex(e, 0.0);
    int32_t ierr = 0;
    animexp::XMOV05(3, 1, m.arrays(), kMsg, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.tscra[1], 42.0);
    EXPECT_EQ(m.tscra[2], 42.0);
    ierr = 0;
    animexp::XMOV06(3, 7, m.arrays(), kMsg, ierr);
    EXPECT_EQ(ierr, -1);
  }
  std::string want;
  for (int k = 0; k < 3; ++k)
    for (const char* r : {"XMOV05", "XMOV06"})
      want += std::string("***** ERROR IN ") + r + " ********\nILLEGAL COORDINATE OF VERTEX NO:          2\n";
  EXPECT_EQ(messages(), want);
}

// A force record beyond TFLE is a data fault, not a value.
TEST_F(XMOV05, ForceRecordOutsideTfle) {
  Model m;
  const int32_t g = m.geometry(1, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0.05});
  m.vertex(m.element(15, g, kEnds, kMid), 0.5);
  m.mpevec[0] = 5;  // words 5..16 of 12
  int32_t ierr = 0;
  animexp::XMOV05(1, 1, m.arrays(), kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(m.tscra[0], 42.0);
  EXPECT_NE(messages().find("Index outside array: TFLE"), std::string::npos);
}

// A pipe: sigma = N / A - My z / Iy + Mz y / Iz; tau = |Vy / ASy sin t| + |Vz / ASz cos t| plus
// the torsion; the hoop stress p Di / (2 t) of an intact pipe with IFPIPE above 0; von Mises.
TEST_F(XMOV06, PipeAgainstTheTextbook) {
  Model m;
  m.ifpipe = 1;
  const double A = 0.25, I = 0.125, As = 0.125, D = 1, t = 0.0625, Di = 0.875, p = 2.0;
  const int32_t g = m.geometry(1, {A, 0, I, I, 0, 0, As, As}, {Di, D, t});
  // At end 1: N = -Fx1 = 10, Vy = 2, Vz = 3, T = -Mx1 = 0.5, My = 4, Mz = 6.
  const int32_t e = m.element(15, g, {-10, 2, 3, -0.5, 4, 6, 0, 0, 0, 0, 0, 0});
  const int32_t fractured = m.element(15, g, {-10, 2, 3, -0.5, 4, 6, 0, 0, 0, 0, 0, 0});
  m.presst = {p, p};
  m.mfract[1] = 1;
  const double pts[][2] = {{0.3, 0.4}, {0.5, 0.0}, {0.0, -0.5}};
  for (const auto& yz : pts) m.vertex(e, 0.0, yz[0], yz[1]);
  m.vertex(fractured, 0.0, 0.3, 0.4);
  const double torsion = 0.5 / (double{6.28318f} * (D / 2) * (D / 2) * t);
  for (int32_t k : {1, 2, 3, 7, 4}) {
    SCOPED_TRACE(k);
    int32_t ierr = 0;
    animexp::XMOV06(4, k, m.arrays(), kMsg, ierr);
    ASSERT_EQ(ierr, 0);
    for (std::size_t i = 0; i < 4; ++i) {
      const double y = pts[i % 3][0], z = pts[i % 3][1];
      const double sigma = 10 / A - 4 * z / I + 6 * y / I;
      // The angle from the y axis: sin and cos of the vertex direction (y = 0: 90 degrees).
      const double r = std::hypot(y, z), sn = std::abs(z) / r, cs = std::abs(y) / r;
      const double tau = 2 / As * sn + 3 / As * cs + torsion;
      const double hoop = i < 3 ? p * Di / (2 * t) : 0.0;
      const double vm = std::sqrt(sigma * sigma - sigma * hoop + hoop * hoop + 3 * tau * tau);
      const double want = k == 1 ? sigma : k == 2 ? tau : k == 3 ? hoop : k == 7 ? vm : 0.0;
      EXPECT_NEAR(m.tscra[i], want, 1e-12 * std::max(1.0, std::abs(want))) << "vertex " << i + 1;
    }
  }
  // IFPIPE 0: no hoop stress.
  m.ifpipe = 0;
  int32_t ierr = 0;
  animexp::XMOV06(4, 3, m.arrays(), kMsg, ierr);
  EXPECT_EQ(m.tscra, std::vector<double>(4, 0.0));
}

// A word of a model's once-stored arrays made undefined, and the components of a frame routine
// whose values it leaves undefined.
struct UndefinedWord {
  const char* array;  // TGEPA, TCRGEO or TMAPA
  int32_t word;
  std::vector<int32_t> undefined;  // the components made undefined
};

// For the marker and NaN in each row's word, and every component: the routine's values on the
// patched model are the undefined value for the row's components, elsewhere the unpatched values
// to the bit.
template <class Build, class Run>
void expectUndefinedComponents(std::span<const UndefinedWord> rows, std::initializer_list<int32_t> components,
                               std::size_t vertices, Build build, Run run) {
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()})
    for (const UndefinedWord& r : rows)
      for (int32_t k : components) {
        SCOPED_TRACE(testing::Message() << r.array << " word " << r.word << " " << undefined << " component " << k);
        Model plain, patched;
        build(plain);
        build(patched);
        const std::string_view name = r.array;
        std::vector<double>& a = name == "TGEPA" ? patched.tgepa : name == "TCRGEO" ? patched.tcrgeo : patched.tmapa;
        a[static_cast<std::size_t>(r.word - 1)] = undefined;
        int32_t ierr = 0;
        run(plain, k, ierr);
        run(patched, k, ierr);
        ASSERT_EQ(ierr, 0);
        const bool made = std::find(r.undefined.begin(), r.undefined.end(), k) != r.undefined.end();
        for (std::size_t i = 0; i < vertices; ++i) EXPECT_EQ(patched.tscra[i], made ? kUndef : plain.tscra[i]) << i;
      }
}

// A stress formed from an undefined word of the section (the marker or NaN alike) is undefined: the
// normal stress reads A, Iy and Iz (TGEPA), the pipe's shear its shear areas and D and t (TCRGEO),
// the hoop stress Di and t; words a component does not read leave it as it is unpatched.
TEST_F(XMOV06, UndefinedSectionWordsGiveUndefinedStresses) {
  const UndefinedWord rows[] = {
      {"TGEPA", 1, {1, 7}}, {"TGEPA", 3, {1, 7}},    {"TGEPA", 4, {1, 7}}, {"TGEPA", 7, {2, 7}},
      {"TGEPA", 8, {2, 7}}, {"TGEPA", 2, {}},        {"TGEPA", 5, {}},     {"TCRGEO", 1, {3, 7}},
      {"TCRGEO", 2, {2, 7}}, {"TCRGEO", 3, {2, 3, 7}}, {"TCRGEO", 4, {}},
  };
  const auto build = [](Model& m) {
    m.ifpipe = 1;
    const int32_t g = m.geometry(1, {0.25, 0, 0.125, 0.125, 0, 0, 0.125, 0.125}, {0.875, 1, 0.0625});
    const int32_t e = m.element(15, g, {-10, 2, 3, -0.5, 4, 6, 0, 0, 0, 0, 0, 0});
    m.presst = {2.0};
    m.vertex(e, 0.0, 0.3, 0.4);
    m.vertex(e, 0.5, 0.5, 0.0);
  };
  expectUndefinedComponents(rows, {1, 2, 3, 7}, 2, build,
                            [](Model& m, int32_t k, int32_t& ierr) { animexp::XMOV06(2, k, m.arrays(), kMsg, ierr); });
}

// The normalised forces of XMOV05: a capacity from an undefined yield stress (TMAPA word 3) or
// property is undefined, the marker and NaN alike; the plain forces do not read them.
TEST_F(XMOV05, UndefinedCapacityWordsGiveUndefinedNormalisedForces) {
  const UndefinedWord rows[] = {
      {"TMAPA", 3, {-1, -2, -3, -4, -5, -6, -7}}, {"TGEPA", 1, {-1}}, {"TGEPA", 7, {-2}}, {"TGEPA", 9, {-4}},
      {"TGEPA", 5, {-5, -7}}, {"TGEPA", 6, {-6, -7}}, {"TGEPA", 3, {}},
  };
  const auto build = [](Model& m) {
    const int32_t g = m.geometry(1, {2, 0, 1, 1, 32, 64, 4, 8, 16}, {0, 1, 0.05});
    const int32_t e = m.element(15, g, kEnds, kMid);
    for (double h : {0.0, 0.25, 0.5, 1.0}) m.vertex(e, h);
  };
  expectUndefinedComponents(rows, {1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4, -5, -6, -7}, 4, build,
                            [](Model& m, int32_t f, int32_t& ierr) { animexp::XMOV05(4, f, m.arrays(), kMsg, ierr); });
}

// Plated sections: the web shear (code 2) |Vz / ASz|, the flange shear (code 3) |Vy / ASy|, none at
// other vertices; a box adds the Bredt torsion T / (2 H B t) of a uniform wall t. A zero shear area
// gives the undefined value; so do an element of type 18 and an unlisted superelement gives 0.
TEST_F(XMOV06, PlatedSectionsAndOtherTypes) {
  Model m;
  const double H = 1, B = 0.5, tw = 0.02;
  const int32_t ib = m.geometry(2, {1, 0, 1, 1, 0, 0, 0.25, 0.5}, {H, tw, B, tw, B, tw});
  const int32_t bx = m.geometry(3, {1, 0, 1, 1, 0, 0, 0.25, 0.5}, {H, tw, tw, tw, B});
  const int32_t bad = m.geometry(2, {1, 0, 1, 1, 0, 0, 0.25, 0}, {H, tw, B, tw, B, tw});
  const std::vector<double> f = {0, 2, 3, -0.5, 0, 0, 0, 0, 0, 0, 0, 0};  // Vy 2, Vz 3, T 0.5
  const int32_t i1 = m.element(15, ib, f), b1 = m.element(15, bx, f), z1 = m.element(15, bad, f);
  const int32_t spring = m.element(18, ib), super = m.element(1015, ib);
  m.vertex(i1, 0, 0, 0.4, 2);
  m.vertex(i1, 0, 0.2, 0.5, 3);
  m.vertex(i1, 0, 0.2, 0.5, 0);
  m.vertex(b1, 0, 0.25, 0.1, 2);
  m.vertex(b1, 0, 0.1, 0.5, 3);
  m.vertex(z1, 0, 0, 0.4, 2);
  m.vertex(spring, 0.5);
  m.vertex(super, 0.5);
  int32_t ierr = 0;
  animexp::XMOV06(8, 2, m.arrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  const double bredt = 0.5 / (2 * H * B * tw);
  const std::vector<double> want = {3 / 0.5, 2 / 0.25, 0, 3 / 0.5 + bredt, 2 / 0.25 + bredt, kUndef, kUndef, 0};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(m.tscra[i], want[i]) << "vertex " << i + 1;
}

// Plates and shells: type 9 component 7 (RELPA word 7 + n plus 1) times the yield (RELPA word 6),
// 0 for a node outside 1..4; shells RELPA word 2 for component 7.
TEST_F(XMOV06, PlatesAndShells) {
  Model m;
  const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
  const int32_t p = m.element(9, g, std::vector<double>(8, 0.0)), s = m.element(24, g, std::vector<double>(24, 0.0));
  double* rp = &m.relpa[13 * (p - 1)];
  rp[5] = 300;
  rp[9] = -0.25;  // word 10: node 3
  m.relpa[13 * (s - 1) + 1] = 123;
  m.vertex(p, 3.0);
  m.vertex(p, 6.0);
  m.vertex(s, 2.0);
  int32_t ierr = 0;
  animexp::XMOV06(3, 7, m.arrays(), kMsg, ierr);
  EXPECT_EQ(m.tscra, (std::vector<double>{225, 0, 123}));
  animexp::XMOV06(3, 1, m.arrays(), kMsg, ierr);
  EXPECT_EQ(m.tscra, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(ierr, 0);
}

// A listed superelement: its NNP - NNPSUP vertices get the second column of TNSTRS (component
// 7) or zeros, whatever their ETA; the next element's vertex follows.
TEST_F(XMOV06, ListedSuperelement) {
  Model m;
  dbbuild::RecordImage model, results;
  model.nameTable({"MSTRU"});
  model.intParam("NNP", 4);
  model.intParam("NNPSUP", 1);
  model.intParam("MXNSTR", 2);
  results.nameTable({"MSTRU", "TNSTRS"});
  results.reals("TNSTRS", {1, 2, 3, 11, 12, 13});
  auto toReals = [](const std::vector<int32_t>& w) {
    std::vector<double> r(w.size() / 2);
    std::memcpy(r.data(), w.data(), r.size() * sizeof(double));
    return r;
  };
  m.rwl = toReals(model.words());
  m.rwl2 = toReals(results.words());
  const int32_t g = m.geometry(1, {1, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0.05});
  const int32_t super = m.element(1015, g), beam = m.element(18, g);
  m.melsub = {super};
  m.mpsub = {1};
  m.mpsub2 = {1};
  for (double h : {-1.0, -2.0, -3.0}) m.vertex(super, h);
  m.vertex(beam, 0.5);
  int32_t ierr = 0;
  animexp::XMOV06(4, 7, m.arrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{11, 12, 13, kUndef}));
  animexp::XMOV06(4, 1, m.arrays(), kMsg, ierr);
  EXPECT_EQ(m.tscra, (std::vector<double>{0, 0, 0, kUndef}));
  // A block without TNSTRS: the routine's line, the run left at 0, the loop past it.
  m.rwl2 = toReals(model.words());
  m.tscra = {5, 5, 5, 5};
  animexp::XMOV06(4, 7, m.arrays(), kMsg, ierr);
  EXPECT_LT(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{0, 0, 0, kUndef}));
  EXPECT_NE(messages().find("  *** ERROR IN SSH_MOVSTR  ***"), std::string::npos);
}

TEST(TEMPSP, EdgeCases) {
  using W = std::array<double, 11>;
  const W linear{10, 2, 3};
  const W corners{10, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0};
  const W far{10, 2, 3, 0, 0, 0, 0, 0, 0, 0, 1e-6};  // the sum at the bound: linear
  const struct {
    int32_t type;
    double y, z;
    const W* w;
    double want;
  } cases[] = {
      {1, 1, 2, &linear, 10 + 2 + 6},   {2, 1, 2, &linear, 18},     {1, 0.5, 0.5, &corners, 0},
      {4, 0.5, 0.5, &corners, 0},       {2, 0.5, -0.5, &corners, 4}, {2, -0.5, -0.5, &corners, 6},
      {2, 1e-6, -0.5, &corners, 5},     {2, 0, 0, &corners, 8},      {3, 0.5, 0, &corners, 7},
      {3, -2e-6, 0.5, &corners, 9},     {2, 1, 2, &far, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.y << ", " << c.z);
    EXPECT_EQ(animexp::TEMPSP(c.type, c.y, c.z, *c.w), c.want);
  }
}

// XMOVTE: MXTPEL 3 the linear field; MXTPEL 11 TEMPSP by the section type; the sea vertex (element
// NEL + 1) and an element outside the table show 0.
TEST_F(XMOVTE, LinearAndCornerFields) {
  for (int32_t mxtpel : {3, 11}) {
    SCOPED_TRACE(mxtpel);
    Model m;
    const int32_t ib = m.geometry(2, {1}, {1, 0.02, 0.5, 0.02, 0.5, 0.02});
    const int32_t e = m.element(15, ib);
    std::vector<double> tempt(static_cast<std::size_t>(mxtpel), 0.0);
    tempt[0] = 20;
    tempt[1] = 4;
    tempt[2] = -8;
    if (mxtpel == 11) tempt[6] = 55;  // w7: z >= 0, y > 1e-6
    m.vertex(e, 0.5, 0.25, 0.5);
    m.vertex(2, 0.5, 0.25, 0.5);
    m.vertex(-999, 0.5, 0.25, 0.5);
    animexp::StressArrays a = m.arrays();
    a.el.sea = {true, 999, 1, 1, 0};
    int32_t ierr = 0;
    animexp::XMOVTE(3, mxtpel, realView(tempt, "TEMPT"), a.mastel, a.yzloc, a.el, a.mgetyp, a.tscra, kMsg, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.tscra, (std::vector<double>{mxtpel == 3 ? 20.0 + 1 - 4 : 55.0, 0, 0}));
  }
}

}  // namespace
