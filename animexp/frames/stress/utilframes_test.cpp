// Utilisation frames on small hand-made arrays.
#include "animexp/frames/stress/utilframes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "animexp/frames/material/matframes.h"
#include "animexp/testing/framemodel_testing.h"
#include "dbbuild/seamodel.h"
#include "dms/util.h"
#include "testsupport/msgfile.h"
#include "testsupport/testsupport.h"

namespace {

using animexp::testing::Model;
constexpr int32_t kMsg = 17;
constexpr double kUndef = dms::UNDEFINED_VALUE;

class XMOVUT : public testsupport::MessageFileTest<kMsg> {};
class XMOVVM : public testsupport::MessageFileTest<kMsg> {};

std::vector<double> reals(const std::vector<int32_t>& w) {
  std::vector<double> r(w.size() / 2);
  std::memcpy(r.data(), w.data(), r.size() * sizeof(double));
  return r;
}

// A superelement's model block (MSTRU with NNP, NNPSUP, NNPRES and MXNSTR 2, and MNPRES) in RWL
// and its step block (TNPRES, and TNSTRS when given) in RWL2.
void superelementBlocks(Model& m, int32_t nnp, int32_t nnpsup, const std::vector<int32_t>& mnpres,
                        const std::vector<double>& tnpres, const std::vector<double>& tnstrs = {}) {
  dbbuild::RecordImage model, results;
  model.nameTable({"MSTRU", "MNPRES"});
  model.intParam("NNP", nnp);
  model.intParam("NNPSUP", nnpsup);
  model.intParam("NNPRES", static_cast<int32_t>(mnpres.size()));
  model.intParam("MXNSTR", 2);
  model.ints("MNPRES", mnpres.empty() ? std::vector<int32_t>{0} : mnpres);
  results.nameTable({"MSTRU", "TNPRES", "TNSTRS"});
  results.reals("TNPRES", tnpres);
  if (!tnstrs.empty()) results.reals("TNSTRS", tnstrs);
  m.rwl = reals(model.words());
  m.rwl2 = reals(results.words());
}

// The element kinds in one frame: each row an element type, its RELPA words, MFRACT, and the
// vertices (eta, y, z) with the value each shows.
TEST_F(XMOVUT, OneTableOverElementTypes) {
  struct Vertex {
    double eta, y, z, want;
  };
  struct Row {
    int32_t type;
    std::vector<std::pair<int32_t, double>> words;  // RELPA (word, value)
    int32_t fract;
    std::vector<Vertex> vertices;
  };
  const double p01 = std::pow(0.5, double{0.1f});
  const std::vector<Row> rows = {
      // Beam: R11 end 1, R12 end 2, R13 middle, each plus 1; 0.495 snaps to the middle, the 8-byte
      // 0.49 lies below the 4-byte bound and does not.
      {15, {{11, -0.5}, {12, -0.3}, {13, -0.6}}, 0,
       {{0, 0, 0, 0.5}, {0.5, 0, 0, 0.4}, {1, 0, 0, 0.7}, {0.495, 0, 0, 0.4}, {0.49, 0, 0, 0.02 * 0.5 + 0.98 * 0.4},
        {0.25, 0, 0, 0.45}}},
      {15, {{11, -0.5}, {12, -0.3}, {13, -0.6}}, 1, {{0.5, 0, 0, 0}, {0, 0, 0, 0}}},  // fractured
      {9, {{8, -0.2}, {11, -0.5}}, 0, {{1, 0, 0, 0.8}, {4, 0, 0, 0.5}, {5, 0, 0, 0}, {0.2, 0, 0, 0}}},
      {24, {{1, 1}, {11, -0.1}, {12, -0.2}, {13, -0.3}, {14, -0.4}}, 0,
       {{1, 0, 0, 0.9}, {2, 0, 0, 0.8}, {3, 0, 0, 0.7}, {4, 0, 0, 0.6}, {5, 0, 0, 0}}},
      {25, {{1, 1}, {11, -0.1}, {12, -0.2}, {13, -0.4}}, 0,
       {{1, 0, 0, 0.9}, {2, 0, 0, 0.8}, {3, 0, 0, 0.6}, {4, 0, 0, 0.85}, {5, 0, 0, 0.7}, {6, 0, 0, 0.75},
        {7, 0, 0, 1 - 0.7 / 3}, {8, 0, 0, 0}}},
      {25, {{1, 0}, {11, -0.1}}, 0, {{1, 0, 0, 0}}},  // no shell utilisations stored
      // Soil disc: eta^0.1 (|R8| + max(0, y / r R9) + max(0, z / r R10)); at r = 0 only |R8|.
      {480, {{8, -2}, {9, 3}, {10, -4}}, 0, {{0.5, 0.6, 0.8, p01 * 3.8}, {0.5, 0, 0, p01 * 2}}},
      {481, {{8, 1}, {9, 3}, {10, 4}}, 0, {{0.5, -0.6, 0.8, p01 * (1 + 3.2)}}},
      {491, {{8, -0.9}, {9, -0.8}, {10, -0.7}, {11, -0.6}, {12, -0.4}, {13, -0.5}}, 0, {{0.5, 0, 0, -0.4}}},
      {496, {{8, -0.9}, {9, -0.9}, {10, -0.9}, {11, -0.9}, {12, -0.9}, {13, -0.5}}, 0, {{0.5, 0, 0, -0.5}}},
      {492, {{8, -0.9}, {9, -0.9}, {10, -0.9}, {11, -0.9}, {12, -0.9}, {13, -0.5}}, 0, {{0.5, 0, 0, 0}}},
      {18, {{8, 5}}, 0, {{0.5, 0, 0, 0}}},
      {1015, {{8, 5}}, 0, {{0.5, 0, 0, 0}}},  // not listed
  };
  Model m;
  m.mxelre = 16;
  const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
  std::vector<double> want;
  for (const Row& r : rows) {
    const int32_t e = m.element(r.type, g);
    for (const auto& [k, v] : r.words) m.relpaWord(e, k) = v;
    m.mfract[static_cast<std::size_t>(e - 1)] = r.fract;
    for (const Vertex& v : r.vertices) {
      m.vertex(e, v.eta, v.y, v.z);
      want.push_back(v.want);
    }
  }
  m.vertex(static_cast<int32_t>(rows.size()) + 1, 0.5);  // the sea
  m.vertex(-999, 0.5);
  want.push_back(0);
  want.push_back(0);
  animexp::UtilArrays a = m.utilArrays();
  a.el.sea = {true, 999, 1, 1, 0};
  int32_t ierr = 0;
  animexp::XMOVUT(3, std::ssize(want), a, kMsg, 26, ierr);
  EXPECT_EQ(ierr, 0);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(m.tscra[i], want[i], 1e-15) << "vertex " << i + 1 << " element " << m.mastel[i];
}

// A pile: at rest (no displacement of its first node) R12 alone floored at 0.001; moving along x,
// the direction term R13 cos(phi - D); values scaled by (R8 + 1) / the largest; eta below -1 0.
TEST_F(XMOVUT, Piles) {
  Model m;
  m.mxelre = 16;
  const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
  const int32_t rest = m.element(181, g), moving = m.element(181, g), none = m.element(181, g);
  m.relpaWord(rest, 8) = -0.25;
  m.relpaWord(rest, 12) = 0.3;
  m.relpaWord(rest, 13) = 9;  // dropped: no displacement
  m.relpaWord(moving, 8) = -0.5;
  m.relpaWord(moving, 12) = 0.2;
  m.relpaWord(moving, 13) = 0.5;
  m.relpaWord(none, 8) = 1;
  m.u[6] = 1e-3;  // node 2 moves along x: D = atan2(ux, uy) = 90 degrees
  m.vertex(rest, 1.0, 1, 0);
  m.vertex(rest, 0.5, 0, 1);
  m.vertex(rest, -2.0, 0, 1);
  m.vertex(moving, 1.0, 1, 0);   // phi 90 degrees: s = 0.2 + 0.5
  m.vertex(moving, 1.0, -1, 0);  // phi -90 degrees: s = max(0.001, 0.2 - 0.5)
  m.vertex(none, -3.0, 1, 0);
  int32_t ierr = 0;
  animexp::XMOVUT(3, 6, m.utilArrays(), kMsg, 26, ierr);
  EXPECT_EQ(ierr, 0);
  const double p = std::pow(0.5, double{0.1f});
  EXPECT_NEAR(m.tscra[0], 0.75, 1e-15);
  EXPECT_NEAR(m.tscra[1], 0.75 * p, 1e-15);
  EXPECT_EQ(m.tscra[2], 0.0);
  EXPECT_NEAR(m.tscra[3], 0.5, 1e-15);
  EXPECT_NEAR(m.tscra[4], double{0.001f} * 0.5 / 0.7, 1e-15);
  EXPECT_EQ(m.tscra[5], 0.0);
}

// A pile whose head turns about y only (U word 5): E = atan2(rx, ry) = 0, so the rotation term
// R14 sin(phi - E) adds 0.5 at phi 90 degrees and takes it away at -90 degrees.
TEST_F(XMOVUT, PileFollowsItsHeadsRotation) {
  Model m;
  m.mxelre = 16;
  const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
  const int32_t pile = m.element(181, g);
  m.relpaWord(pile, 8) = -0.5;
  m.relpaWord(pile, 12) = 0.2;
  m.relpaWord(pile, 14) = 0.5;
  m.u[4] = 1e-3;
  m.vertex(pile, 1.0, 1, 0);   // s = 0.2 + 0.5
  m.vertex(pile, 1.0, -1, 0);  // s = max(0.001, 0.2 - 0.5)
  int32_t ierr = 0;
  animexp::XMOVUT(3, 2, m.utilArrays(), kMsg, 26, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(m.tscra[0], 0.5, 1e-15);
  EXPECT_NEAR(m.tscra[1], double{0.001f} * 0.5 / 0.7, 1e-15);
}

// Listed superelements take their nodal utilisations (result 1 of their TNPRES) on their run; a
// block without TNPRES leaves the run at 0 with SSHGAM's line and the error word lowered.
TEST_F(XMOVUT, SuperelementsAndTheTextMode) {
  Model m;
  superelementBlocks(m, 3, 1, {4, 1}, {9, 9, 9, 0.25, 0.5, 0.75});
  const std::vector<double> withoutTnpres = m.rwl;
  const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
  const int32_t super = m.element(1015, g), beam = m.element(15, g);
  m.relpaWord(beam, 11) = -0.5;
  m.melsub = {super};
  m.mpsub = {1};
  m.mpsub2 = {1};
  m.vertex(super, -1);
  m.vertex(super, -1);
  m.vertex(beam, 0);
  int32_t ierr = 0;
  animexp::XMOVUT(3, 3, m.utilArrays(), kMsg, 26, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{0.25, 0.5, 0.5}));
  animexp::XMOVUT(2, 3, m.utilArrays(), kMsg, 26, ierr);
  dms::unitClose(26);
  const std::string blank(80, ' ');
  EXPECT_EQ(testsupport::readFile("fort.26"), blank + "\n        3        3   0.000000E+00        0        1\n" + blank +
                                                   "\n" + blank + "\n       10.2500000E+00\n       20.5000000E+00\n       30.5000000E+00\n");
  m.rwl2 = withoutTnpres;
  m.tscra = {7, 7, 7};
  animexp::XMOVUT(3, 3, m.utilArrays(), kMsg, 26, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(m.tscra, (std::vector<double>{0, 0, 0.5}));
  EXPECT_NE(messages().find("\n  *** ERROR IN SSHGAM  ***\n"), std::string::npos);
}

// The von Mises ratio where stress and yield are both positive; the utilisation where fy is 0,
// at the special types and the sea; a type-9 node and a shell; a listed superelement's stresses.
TEST_F(XMOVVM, RatioOrUtilisation) {
  Model m;
  const int32_t g = m.geometry(1, {0.25, 0, 0.125, 0.125, 0, 0, 0.125, 0.125}, {0, 1, 0.0625});
  const std::vector<double> f = {-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // N = 10 at end 1: sigma 40
  const int32_t beam = m.element(15, g, f), soft = m.element(15, g, f), vessel = m.element(120, g);
  const int32_t plate = m.element(9, g, std::vector<double>(8, 0.0)), shell = m.element(24, g, std::vector<double>(24, 0.0));
  for (int32_t e : {beam, soft, vessel}) m.relpaWord(e, 11) = -0.5;
  m.relpaWord(beam, 6) = 160;
  m.relpaWord(vessel, 6) = 160;
  m.relpaWord(plate, 6) = 300;
  m.relpaWord(plate, 10) = -0.25;
  m.relpaWord(shell, 6) = 400;
  m.relpaWord(shell, 2) = 200;
  m.vertex(beam, 0, 0.5, 0);
  m.vertex(soft, 0, 0.5, 0);
  m.vertex(vessel, 0.3);
  m.vertex(plate, 3);
  m.vertex(shell, 1);
  m.vertex(6, 0.5);  // the sea
  const animexp::StressArrays s = [&] {
    animexp::StressArrays a = m.arrays();
    a.el.sea = {true, 999, 1, 1, 0};
    return a;
  }();
  animexp::UtilArrays u = m.utilArrays();
  u.el.sea = s.el.sea;
  int32_t ierr = 0;
  animexp::XMOVVM(6, 7, s, u, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{40.0 / 160, 0.5, 0, 0.75, 0.5, 0}));
  // A zero area: the stress is undefined there.
  m.tgepa[0] = 0;
  animexp::XMOVVM(6, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
  EXPECT_EQ(m.tscra[0], kUndef);
  // Eta below 0: the error word -1, no message.
  m.eta[3] = -1;
  animexp::XMOVVM(6, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  // A node-code array shorter than the mesh: its line and the routine's, nothing written.
  m.eta[3] = 3;
  m.vrtxpr.resize(5);
  m.tscra.assign(6, 9.0);
  ierr = 0;
  animexp::XMOVVM(6, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(m.tscra, std::vector<double>(6, 9.0));
  EXPECT_EQ(messages(), "   Index outside array: VRTXPR\n\n  *** ERROR IN XMOVVM ***\n");
}

// A pile forms no stress: its vertices keep the pile utilisation, the tube's ETA of -99 included,
// and the frame goes on to the next element.
TEST_F(XMOVVM, PileKeepsItsUtilisation) {
  Model m;
  m.mxelre = 16;
  const int32_t g = m.geometry(1, {0.25, 0, 0.125, 0.125, 0, 0, 0.125, 0.125}, {0, 1, 0.0625});
  const int32_t pile = m.element(181, g), beam = m.element(15, g, {-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  m.relpaWord(pile, 6) = 160;
  m.relpaWord(pile, 8) = -0.5;
  m.relpaWord(pile, 12) = 0.25;
  m.relpaWord(beam, 6) = 160;
  m.vertex(pile, 1.0, 1, 0);
  m.vertex(pile, -99.0, 1, 0);
  m.vertex(beam, 0, 0.5, 0);
  int32_t ierr = 0;
  animexp::XMOVVM(3, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  // At rest the pile shows (R8 + 1) at eta 1; the beam its ratio 40 / 160.
  EXPECT_EQ(m.tscra, (std::vector<double>{0.5, 0, 40.0 / 160}));
}

// The equipment templates (151, 152) and the ice (301) form no stress either, and their vertices
// carry the template's scaled local x as ETA, negative on the half behind the origin: they keep
// their utilisation (0 for these types) and the frame goes on to the beam.
TEST_F(XMOVVM, TemplatesKeepTheirUtilisation) {
  Model m;
  const int32_t g = m.geometry(1, {0.25, 0, 0.125, 0.125, 0, 0, 0.125, 0.125}, {0, 1, 0.0625});
  const int32_t one = m.element(151, g), two = m.element(152, g), ice = m.element(301, g);
  const int32_t beam = m.element(15, g, {-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int32_t e : {one, two, ice, beam}) m.relpaWord(e, 6) = 160;
  m.vertex(one, -0.5, 1, 0);
  m.vertex(one, 0.5, 1, 0);
  m.vertex(two, -2.25, 0, 1);
  m.vertex(ice, -1, 0, 0);
  m.vertex(beam, 0, 0.5, 0);
  int32_t ierr = 0;
  animexp::XMOVVM(5, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{0, 0, 0, 0, 40.0 / 160}));
  EXPECT_EQ(messages(), "");
}

TEST_F(XMOVVM, ListedSuperelementBeforeTheEtaTest) {
  Model m;
  superelementBlocks(m, 2, 0, {}, {0, 0}, {1, 2, 30, 40});
  const int32_t g = m.geometry(1, {1}, {0, 1, 0.05});
  const int32_t super = m.element(1015, g);
  m.melsub = {super};
  m.mpsub = {1};
  m.mpsub2 = {1};
  m.vertex(super, -5);
  m.vertex(super, -5);
  int32_t ierr = 0;
  animexp::XMOVVM(2, 7, m.arrays(), m.utilArrays(), kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(m.tscra, (std::vector<double>{30, 40}));
}

}  // namespace
