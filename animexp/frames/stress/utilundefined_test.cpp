// The member utilisation frame (XMOVUT) when a stored result word is undefined (the 4-byte marker
// 3.4028235e38, or NaN): a vertex whose value takes a share of it is undefined, every other
// vertex keeps its value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/stress/stressframes.h"
#include "animexp/frames/stress/utilframes.h"
#include "animexp/testing/framemodel_testing.h"
#include "dms/util.h"
#include "testsupport/msgfile.h"

namespace {

using animexp::testing::Model;
constexpr int32_t kMsg = 17;
const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kUndefined = dms::UNDEFINED_VALUE;

class UtilUndefined : public testsupport::MessageFileTest<kMsg> {};

// Each row: an element type, its RELPA words with the patched one, and its vertices (eta, y, z)
// with the value each shows (kUndefined: undefined).
TEST_F(UtilUndefined, AVertexTakingAShareOfAnUndefinedWordIsUndefined) {
  struct Vertex {
    double eta, y, z, want;
  };
  struct Row {
    int32_t type;
    std::vector<std::pair<int32_t, double>> words;  // RELPA (word, value)
    int32_t patched;                                // the RELPA word made undefined
    std::vector<Vertex> vertices;
  };
  const double p01 = std::pow(0.5, double{0.1f});
  const std::vector<Row> rows = {
      // Triangular shell: corners R11..R13 plus 1, mid-sides and centre their means plus 1.
      {25, {{1, 1}, {11, -0.1}, {12, -0.2}, {13, -0.4}}, 11,
       {{1, 0, 0, kUndefined}, {2, 0, 0, 0.8}, {3, 0, 0, 0.6}, {4, 0, 0, kUndefined}, {5, 0, 0, 0.7},
        {6, 0, 0, kUndefined}, {7, 0, 0, kUndefined}}},
      // Soil disc: eta^0.1 (|R8| + max(0, y / r R9) + max(0, z / r R10)).
      {480, {{8, -2}, {9, 3}, {10, -4}}, 9,
       {{0.5, 0.6, 0.8, kUndefined}, {0.5, 0, 0.8, p01 * 2}, {0.5, 0, 0, p01 * 2}}},
      {480, {{8, -2}, {9, 3}, {10, -4}}, 8, {{0.5, 0.6, 0.8, kUndefined}, {0.5, 0, 0, kUndefined}}},
      // Beam: R11 end 1, R12 end 2, R13 middle (the rule of the stations).
      {15, {{11, -0.5}, {12, -0.3}, {13, -0.6}}, 11, {{0, 0, 0, kUndefined}, {0.5, 0, 0, 0.4}, {1, 0, 0, 0.7}}},
  };
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    Model m;
    m.mxelre = 16;
    const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
    std::vector<double> want;
    for (const Row& r : rows) {
      const int32_t e = m.element(r.type, g);
      for (const auto& [k, v] : r.words) m.relpaWord(e, k) = v;
      m.relpaWord(e, r.patched) = undefined;
      for (const Vertex& v : r.vertices) {
        m.vertex(e, v.eta, v.y, v.z);
        want.push_back(v.want);
      }
    }
    int32_t ierr = 0;
    animexp::XMOVUT(3, std::ssize(want), m.utilArrays(), kMsg, 26, ierr);
    EXPECT_EQ(ierr, 0);
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (want[i] == kUndefined) {
        EXPECT_TRUE(dms::isUndefined(m.tscra[i])) << "vertex " << i + 1 << ": " << m.tscra[i];
      } else {
        EXPECT_NEAR(m.tscra[i], want[i], 1e-15) << "vertex " << i + 1;
      }
    }
  }
}

// A pile (its value scaled by (R8 + 1) over the largest of its run): an undefined word that a
// vertex's value takes a share of leaves the pile's vertices at eta -1 or above undefined; the
// direction words R13, R14 take no share while the pile's head does not move.
TEST_F(UtilUndefined, PileWithAnUndefinedWord) {
  for (double undefined : {kMarker, kNaN}) {
    for (int32_t word : {8, 12, 13}) {
      SCOPED_TRACE(testing::Message() << undefined << " in word " << word);
      Model m;
      m.mxelre = 16;
      const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
      m.element(181, g);  // a pile at rest on node 1
      const int32_t pile = m.element(181, g);
      m.element(181, g);
      m.relpaWord(pile, 8) = -0.5;
      m.relpaWord(pile, 12) = 0.2;
      m.relpaWord(pile, 13) = 0.5;
      m.relpaWord(pile, word) = undefined;
      m.u[6] = 1e-3;  // the pile's node 2 moves along x: R13 takes a share
      m.vertex(pile, 1.0, 1, 0);
      m.vertex(pile, 0.5, -1, 0);
      m.vertex(pile, -2.0, 1, 0);
      int32_t ierr = 0;
      animexp::XMOVUT(3, 3, m.utilArrays(), kMsg, 26, ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_TRUE(dms::isUndefined(m.tscra[0])) << m.tscra[0];
      EXPECT_TRUE(dms::isUndefined(m.tscra[1])) << m.tscra[1];
      EXPECT_EQ(m.tscra[2], 0.0);
    }
  }
  // At rest R13 takes no share: the pile keeps R12 scaled by (R8 + 1) over itself.
  Model m;
  m.mxelre = 16;
  const int32_t pile = m.element(181, m.geometry(1, {1}, {0, 1, 0.05}));
  m.relpaWord(pile, 8) = -0.25;
  m.relpaWord(pile, 12) = 0.3;
  m.relpaWord(pile, 13) = kMarker;
  m.vertex(pile, 1.0, 1, 0);
  int32_t ierr = 0;
  animexp::XMOVUT(3, 1, m.utilArrays(), kMsg, 26, ierr);
  EXPECT_NEAR(m.tscra[0], 0.75, 1e-15);
}

// The von Mises stress of a type-9 node, (R(7 + n) + 1) fy, and the ratio of a beam's stress to
// its yield stress (XMOVVM): an undefined yield stress leaves the vertex undefined rather than a
// share of it or a ratio to it.
TEST_F(UtilUndefined, UndefinedYieldStress) {
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    Model m;
    const int32_t g = m.geometry(1, {0.25, 0, 0.125, 0.125, 0, 0, 0.125, 0.125}, {0, 1, 0.0625});
    const std::vector<double> f = {-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // N = 10 at end 1: sigma 40
    const int32_t beam = m.element(15, g, f), plate = m.element(9, g, std::vector<double>(8, 0.0));
    m.relpaWord(beam, 11) = -0.5;
    m.relpaWord(beam, 6) = undefined;
    m.relpaWord(plate, 6) = undefined;
    m.relpaWord(plate, 10) = -0.25;
    m.vertex(beam, 0, 0.5, 0);
    m.vertex(plate, 3);
    int32_t ierr = 0;
    animexp::XMOV06(2, 7, m.arrays(), kMsg, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.tscra[0], 40.0);  // the beam's stress does not read its yield
    EXPECT_TRUE(dms::isUndefined(m.tscra[1])) << m.tscra[1];
    animexp::XMOVVM(2, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(dms::isUndefined(m.tscra[0])) << m.tscra[0];
    EXPECT_TRUE(dms::isUndefined(m.tscra[1])) << m.tscra[1];
  }
}

// The hoop stress p Di / (2 t) of an intact pipe (IFPIPE 1) whose stored pressure is undefined:
// the hoop and von Mises stresses are undefined (Di / (2 t) = 0.5 here, so a share of the marker
// would be a number), the axial and shear stresses keep their values.
TEST_F(UtilUndefined, UndefinedPipePressure) {
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    Model m;
    m.ifpipe = 1;
    const double A = 0.25, I = 0.125, As = 0.125, D = 1, t = 0.0625, Di = 0.0625;
    const int32_t g = m.geometry(1, {A, 0, I, I, 0, 0, As, As}, {Di, D, t});
    const int32_t e = m.element(15, g, {-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // N = 10 at end 1
    m.presst = {undefined};
    m.vertex(e, 0.0, 0, 0.5);
    for (int32_t k : {1, 2, 3, 7}) {
      SCOPED_TRACE(k);
      int32_t ierr = 0;
      animexp::XMOV06(1, k, m.arrays(), kMsg, ierr);
      EXPECT_EQ(ierr, 0);
      if (k == 1) {
        EXPECT_EQ(m.tscra[0], 10 / A);
      } else if (k == 2) {
        EXPECT_EQ(m.tscra[0], 0.0);
      } else {
        EXPECT_TRUE(dms::isUndefined(m.tscra[0])) << m.tscra[0];
      }
    }
  }
}

}  // namespace
