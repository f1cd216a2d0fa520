// SurfSP and SurfHat on small panels: node positions and numbering of every family, regions with
// their records, boundary edge data and groups, and their refusals.
#include "dispmesh/stfsurf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"
#include "dms/failure.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using Screen = dmstest::ConsoleCapture;

const std::vector<int32_t> kMesh = {24, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int32_t> kTabB = {11, 12, 13, 14, 15};
const std::vector<int32_t> kTabC = {21, 22, 23, 24, 25};
// 4 x 6 rectangle in panel axes.
const std::vector<double> kRect = {0, 0, 0, 4, 0, 0, 4, 6, 0, 0, 6, 0};

struct Panel {
  const char* name;
  int32_t nL;
  double hL, fL;
  int32_t nT;
  double hT, fT;
  std::vector<double> q;
  const char* kind;
  const char* sub;
  int32_t n0, r0, g0;                   // counters on entry
  std::vector<double> nodes;            // expected x, y, z of the new nodes
  std::vector<std::vector<int32_t>> regions;  // expected new regions: 4 nodes, words 1, 2, component
  std::vector<std::vector<int32_t>> edges;    // panel edge copied into region edges 1 .. 4 (0: none)
  std::vector<int32_t> groups;          // expected first and last region of the new groups
};

struct Result {
  std::vector<double> coords;
  std::vector<int32_t> ptr, lists, rec, edge, groups;
  int32_t nodes, regions, ngroups, ierr = 0;
  std::string screen;
};

using Surface = decltype(&dispmesh::SurfSP);

Result run(const Panel& p, Surface surface = dispmesh::SurfSP) {
  Screen screen;
  Result r;
  r.coords.assign(300, -7.0);
  r.ptr.assign(60, 0);
  r.lists.assign(240, 0);
  r.rec.assign(60 * 7, -5);
  r.edge.assign(60 * 24, 0);
  r.groups.assign(40, 0);
  r.ptr[static_cast<std::size_t>(p.r0)] = 9;  // pointer of the first new region
  std::vector<int32_t> panelEdge(24);
  for (int e = 1; e <= 4; ++e)
    for (int i = 1; i <= 6; ++i) panelEdge[static_cast<std::size_t>(6 * (e - 1) + i - 1)] = 100 * e + i;
  r.nodes = p.n0;
  r.regions = p.r0;
  r.ngroups = p.g0;
  surface(r.nodes, r.regions, p.nL, p.hL, p.fL, p.nT, p.hT, p.fT, p.q, kMesh, kTabB, kTabC, p.kind, p.sub, panelEdge,
          r.edge, r.coords, r.ptr, r.lists, 7, r.rec, r.ngroups, r.groups, r.ierr, 6);
  r.screen = screen.take();
  return r;
}

// tol: the largest difference of a coordinate from the expected value.
void check(const Panel& p, const Result& r, double tol = 0.0) {
  const int32_t nNew = static_cast<int32_t>(p.nodes.size() / 3);
  EXPECT_EQ(r.nodes, p.n0 + nNew);
  if (p.n0 > 0) {
    EXPECT_EQ(r.coords[static_cast<std::size_t>(3 * p.n0 - 1)], -7.0);  // nothing before
  }
  for (int32_t i = 0; i < 3 * nNew; ++i) {
    SCOPED_TRACE("node " + std::to_string(p.n0 + i / 3 + 1) + " word " + std::to_string(i % 3 + 1));
    EXPECT_NEAR(r.coords[static_cast<std::size_t>(3 * p.n0 + i)], p.nodes[static_cast<std::size_t>(i)], tol);
  }
  EXPECT_EQ(r.coords[static_cast<std::size_t>(3 * (p.n0 + nNew))], -7.0);  // nothing after
  ASSERT_EQ(r.regions, p.r0 + static_cast<int32_t>(p.regions.size()));
  for (std::size_t k = 0; k < p.regions.size(); ++k) {
    const std::size_t reg = static_cast<std::size_t>(p.r0) + k + 1;
    SCOPED_TRACE("region " + std::to_string(reg));
    const auto& e = p.regions[k];
    const int32_t ptr = r.ptr[reg - 1];
    EXPECT_EQ(ptr, 9 + 4 * static_cast<int32_t>(k));
    EXPECT_EQ(r.ptr[reg], ptr + 4);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.lists[static_cast<std::size_t>(ptr) - 1 + i], e[i]);
    const std::size_t o = (reg - 1) * 7;
    const int32_t comp = e[6];
    const std::vector<int32_t> rec = {e[4], e[5], 0, 10 + comp, 20 + comp, 24, -5};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(r.rec[o + i], rec[i]);
    for (std::size_t ed = 0; ed < 4; ++ed)
      for (std::size_t i = 0; i < 6; ++i) {
        const int32_t pe = p.edges[k][ed];
        EXPECT_EQ(r.edge[(reg - 1) * 24 + 6 * ed + i], pe ? 100 * pe + static_cast<int32_t>(i) + 1 : 0);
      }
  }
  ASSERT_EQ(r.ngroups, p.g0 + static_cast<int32_t>(p.groups.size() / 2));
  for (std::size_t i = 0; i < p.groups.size(); ++i)
    EXPECT_EQ(r.groups[2 * static_cast<std::size_t>(p.g0) + i], p.groups[i]);
  EXPECT_EQ(r.screen, "");
}

TEST(SurfSP, BuildsNodesRegionsAndGroups) {
  const std::vector<Panel> rows = {
      // Unstiffened skew panel: the corners in the order Q1, Q4, Q2, Q3 and one plate region
      // taking all four panel edges; counters continue from non-zero values.
      {"unst", 0, 0, 0, 0, 0, 0, {0, 0, 0, 4, 0, 0, 5, 3, 0, 1, 2, 0}, "unst", "", 5, 2, 1,
       {0, 0, 0, 1, 2, 0, 4, 0, 0, 5, 3, 0},
       {{6, 8, 9, 7, 2, 3, 1}},
       {{1, 2, 3, 4}},
       {3, 3}},
      // One longitudinal stiffener without flange: two plate bays, one web, flange tips at the web top.
      {"long without flange", 1, 2, 0, 0, 0, 0, kRect, "long", "", 0, 0, 0,
       {0, 0, 0, 0, 3, 0, 0, 6, 0, 4, 0, 0, 4, 3, 0, 4, 6, 0, 0, 3, 2, 4, 3, 2, 0, 3, 2, 4, 3, 2},
       {{1, 4, 5, 2, 2, 3, 1}, {2, 5, 6, 3, 2, 3, 1}, {2, 5, 8, 7, 2, 4, 2}},
       {{1, 2, 0, 4}, {0, 2, 3, 4}, {0, 0, 0, 4}},
       {1, 2, 3, 3}},
      // Two sets on opposite sides with flanges: tips fL towards +y and fT towards +x.
      {"twos with flanges", 1, 2, 0.5, 1, -1, 0.25, kRect, "twos", "", 0, 0, 0,
       {0, 0, 0, 0, 3, 0, 0, 6, 0, 2, 0, 0, 2, 3, 0, 2, 6, 0, 4, 0, 0, 4, 3, 0, 4, 6, 0,
        0, 3, 2, 2, 3, 2, 4, 3, 2,
        2, 0, -1, 2, 3, -1, 2, 6, -1,
        0, 3.5, 2, 2, 3.5, 2, 4, 3.5, 2,
        2.25, 0, -1, 2.25, 3, -1, 2.25, 6, -1},
       {{1, 4, 5, 2, 2, 3, 1}, {2, 5, 6, 3, 2, 3, 1}, {4, 7, 8, 5, 2, 3, 1}, {5, 8, 9, 6, 2, 3, 1},
        {2, 5, 11, 10, 2, 4, 2}, {5, 8, 12, 11, 2, 4, 2},
        {4, 5, 14, 13, 3, 5, 3}, {5, 6, 15, 14, 3, 5, 3},
        {10, 11, 17, 16, 2, 6, 4}, {11, 12, 18, 17, 2, 6, 4},
        {13, 14, 20, 19, 3, 7, 5}, {14, 15, 21, 20, 3, 7, 5}},
       {{1, 0, 0, 4}, {0, 0, 3, 4}, {1, 2, 0, 0}, {0, 2, 3, 0},
        {0, 0, 0, 4}, {0, 2, 0, 0}, {0, 0, 0, 1}, {0, 3, 0, 0},
        {0, 0, 0, 4}, {0, 2, 0, 0}, {0, 0, 0, 1}, {0, 3, 0, 0}},
       {1, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      // Both sets, transverse dominant: two transverse levels hL and hT, the line ends at hT/2 and
      // hT; web regions in pairs with D8 and D9; no flanges.
      {"both, tran", 1, 2, 0, 1, 3, 0, kRect, "both", "tran", 0, 0, 0,
       {0, 0, 0, 0, 3, 0, 0, 6, 0, 2, 0, 0, 2, 3, 0, 2, 6, 0, 4, 0, 0, 4, 3, 0, 4, 6, 0,
        0, 3, 2, 2, 3, 2, 4, 3, 2,
        2, 0, 1.5, 2, 0, 3, 2, 3, 2, 2, 3, 3, 2, 6, 1.5, 2, 6, 3,
        0, 3, 2, 2, 3, 2, 4, 3, 2,
        2, 0, 3, 2, 3, 3, 2, 6, 3},
       {{1, 4, 5, 2, 2, 3, 1}, {2, 5, 6, 3, 2, 3, 1}, {4, 7, 8, 5, 2, 3, 1}, {5, 8, 9, 6, 2, 3, 1},
        {2, 5, 11, 10, 2, 4, 2}, {5, 8, 12, 11, 2, 4, 2},
        {4, 5, 15, 13, 3, 8, 3}, {13, 15, 16, 14, 3, 9, 3}, {5, 6, 17, 15, 3, 8, 3}, {15, 17, 18, 16, 3, 9, 3}},
       {{1, 0, 0, 4}, {0, 0, 3, 4}, {1, 2, 0, 0}, {0, 2, 3, 0},
        {0, 0, 0, 4}, {0, 2, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 3, 0, 0}, {0, 3, 0, 0}},
       {1, 4, 5, 6, 7, 10}},
      // Both sets, longitudinal dominant: longitudinal levels hT then hL in pairs with D8 and D9,
      // flange regions on the top level.
      {"both, long", 1, 5, 0.5, 1, 1, 0, kRect, "both", "long", 0, 0, 0,
       {0, 0, 0, 0, 3, 0, 0, 6, 0, 2, 0, 0, 2, 3, 0, 2, 6, 0, 4, 0, 0, 4, 3, 0, 4, 6, 0,
        0, 3, 1, 0, 3, 5, 2, 3, 1, 2, 3, 5, 4, 3, 1, 4, 3, 5,
        2, 0, 1, 2, 3, 1, 2, 6, 1,
        0, 3.5, 5, 2, 3.5, 5, 4, 3.5, 5,
        2, 0, 1, 2, 3, 1, 2, 6, 1},
       {{1, 4, 5, 2, 2, 3, 1}, {2, 5, 6, 3, 2, 3, 1}, {4, 7, 8, 5, 2, 3, 1}, {5, 8, 9, 6, 2, 3, 1},
        {2, 5, 12, 10, 2, 8, 2}, {10, 12, 13, 11, 2, 9, 2}, {5, 8, 14, 12, 2, 8, 2}, {12, 14, 15, 13, 2, 9, 2},
        {4, 5, 17, 16, 3, 5, 3}, {5, 6, 18, 17, 3, 5, 3},
        {11, 13, 20, 19, 2, 6, 4}, {13, 15, 21, 20, 2, 6, 4}},
       {{1, 0, 0, 4}, {0, 0, 3, 4}, {1, 2, 0, 0}, {0, 2, 3, 0},
        {0, 0, 0, 4}, {0, 0, 0, 4}, {0, 2, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 1}, {0, 3, 0, 0},
        {0, 0, 0, 4}, {0, 2, 0, 0}},
       {1, 4, 5, 8, 9, 10, 11, 12}},
      // Skew panel, two longitudinal stiffeners at thirds: tips on the plate lines at 0.3 square to
      // the web (values from independent arithmetic).
      {"long skew", 2, 1, 0.3f, 0, 0, 0, {0, 0, 0, 4, 0.5, 0, 4.5, 6, 0, -0.5, 5, 0}, "long", "", 0, 0, 0,
       {0.0, 0.0, 0, -0.16666666666666666, 1.6666666666666665, 0, -0.3333333333333333, 3.333333333333333, 0,
        -0.5, 5.0, 0, 4.0, 0.5, 0, 4.166666666666667, 2.3333333333333335, 0, 4.333333333333334,
        4.166666666666667, 0, 4.5, 6.0, 0,
        -0.16666666666666666, 1.6666666666666665, 1, -0.3333333333333333, 3.333333333333333, 1,
        4.166666666666667, 2.3333333333333335, 1, 4.333333333333334, 4.166666666666667, 1,
        -0.1965597279407963, 1.9655972794079628, 1, -0.36327325589846604, 3.63273255898466, 1,
        4.194651660199895, 2.6411682621988386, 1, 4.361494646637172, 4.476441113008882, 1},
       {{1, 5, 6, 2, 2, 3, 1}, {2, 6, 7, 3, 2, 3, 1}, {3, 7, 8, 4, 2, 3, 1},
        {2, 6, 11, 9, 2, 4, 2}, {3, 7, 12, 10, 2, 4, 2},
        {9, 11, 15, 13, 2, 6, 4}, {10, 12, 16, 14, 2, 6, 4}},
       {{1, 2, 0, 4}, {0, 2, 0, 4}, {0, 2, 3, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}},
       {1, 3, 4, 5, 6, 7}},
  };
  for (const auto& p : rows) {
    SCOPED_TRACE(p.name);
    const Result r = run(p);
    check(p, r);
    EXPECT_EQ(r.ierr, 0);
  }
}

TEST(SurfSP, RefusesUnknownSubKindAfterPlateNodes) {
  Panel p{"both, bad sub-kind", 1, 2, 0, 1, 3, 0, kRect, "both", "xxxx", 4, 1, 2, {}, {}, {}, {}};
  Result r = run(p);
  EXPECT_EQ(r.screen, "\n  *** ERROR IN SurfSP ***\n");
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(r.nodes, 4 + 9);
  EXPECT_EQ(r.coords[3 * 12], 4.0);  // node 13 = P(3, 3)
  EXPECT_EQ(r.regions, 1);
  EXPECT_EQ(r.ngroups, 2);
}

TEST(SurfSP, ReportsCoincidingPlateNodesAtFlangeTips) {
  // Q4 = Q1: the plate line of station I = 1 towards the stiffener has zero length. The error word
  // stays -1 although the later lines are sound.
  Panel p{"degenerate", 1, 2, 0.5, 0, 0, 0, {0, 0, 0, 4, 0, 0, 4, 6, 0, 0, 0, 0}, "long", "", 0, 0, 0, {}, {}, {}, {}};
  Result r = run(p);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(r.nodes, 10);
}

// A count of -1 (a panel side shorter than half the spacing) is no stiffener: the four corners
// and one plate region, not a division by nL + 1 = 0.
TEST(SurfSP, NegativeCountsAreNone) {
  const Panel p{"counts -1", -1, 2, 0, -1, 3, 0, kRect, "unst", "", 0, 0, 0,
                {0, 0, 0, 0, 6, 0, 4, 0, 0, 4, 6, 0}, {{1, 3, 4, 2, 2, 3, 1}}, {{1, 2, 3, 4}}, {1, 1}};
  const Result r = run(p);
  check(p, r);
  EXPECT_EQ(r.ierr, 0);
}

// A plate line along its stiffener (all corners on the x axis) has no point at the flange width
// from the web: the tip stays over the web and the error word is -1.
TEST(SurfSP, PlateLineAlongTheStiffener) {
  const Panel p{"collinear", 1, 2, 0.5, 0, 0, 0, {0, 0, 0, 4, 0, 0, 6, 0, 0, 2, 0, 0}, "long", "", 0, 0, 0, {}, {}, {}, {}};
  const Result r = run(p);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(r.nodes, 10);
  // A(1, 2) over P(1, 2) = (1, 0)
  EXPECT_EQ(std::vector<double>(r.coords.begin() + 24, r.coords.begin() + 27), (std::vector<double>{1, 0, 2}));
  for (std::size_t k = 0; k < 30; ++k) EXPECT_TRUE(std::isfinite(r.coords[k])) << k;
}

// Hat profiles: the plate lines at the feet, the tops at half the flange value, and the groups of
// plate cells, hat sides and tops with the edge data of webs and flanges.
TEST(SurfHat, BuildsNodesRegionsAndGroups) {
  const std::vector<double> q = {0, 0, 0, 4, 0, 0, 4, 3, 0, 0, 3, 0};
  const std::vector<Panel> rows = {
      // plate lines y = 0, 1.2, 1.8, 3; tops at y = 1.35 and 1.65
      {"long", 1, 0.3, 0.2, 0, 0, 0, q, "long", "", 0, 0, 0,
       {0, 0, 0, 0, 1.2, 0, 0, 1.8, 0, 0, 3, 0, 4, 0, 0, 4, 1.2, 0, 4, 1.8, 0, 4, 3, 0,
        0, 1.35, 0.3, 0, 1.65, 0.3, 4, 1.35, 0.3, 4, 1.65, 0.3},
       {{1, 5, 6, 2, 2, 3, 1}, {2, 6, 7, 3, 2, 3, 1}, {3, 7, 8, 4, 2, 3, 1},
        {2, 6, 11, 9, 2, 4, 2}, {3, 7, 12, 10, 2, 4, 2},
        {9, 11, 12, 10, 2, 6, 4}},
       {{1, 2, 0, 4}, {0, 2, 0, 4}, {0, 2, 3, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}},
       {1, 3, 4, 5, 6, 6}},
      // plate lines x = 0, 1.6, 2.4, 4; tops at x = 1.8 and 2.2
      {"tran", 0, 0, 0, 1, 0.3, 0.2, kRect, "tran", "", 2, 1, 1,
       {0, 0, 0, 0, 6, 0, 1.6, 0, 0, 1.6, 6, 0, 2.4, 0, 0, 2.4, 6, 0, 4, 0, 0, 4, 6, 0,
        1.8, 0, 0.3, 2.2, 0, 0.3, 1.8, 6, 0.3, 2.2, 6, 0.3},
       {{3, 5, 6, 4, 2, 3, 1}, {5, 7, 8, 6, 2, 3, 1}, {7, 9, 10, 8, 2, 3, 1},
        {5, 6, 13, 11, 3, 5, 3}, {7, 8, 14, 12, 3, 5, 3},
        {11, 13, 14, 12, 3, 7, 5}},
       {{1, 0, 3, 4}, {1, 0, 3, 0}, {1, 2, 3, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
       {2, 4, 5, 6, 7, 7}},
  };
  for (const auto& p : rows) {
    SCOPED_TRACE(p.name);
    const Result r = run(p, dispmesh::SurfHat);
    check(p, r, 1e-15);
    EXPECT_EQ(r.ierr, 0);
  }
}

// Both sets on opposite sides: 16 plate nodes, 8 tops of each set, 9 + 9 + 9 regions.
TEST(SurfHat, TwoSets) {
  const Panel p{"twos", 1, 1, 0.5, 1, -1, 0.5, kRect, "twos", "", 0, 0, 0, {}, {}, {}, {}};
  const Result r = run(p, dispmesh::SurfHat);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.nodes, 32);
  EXPECT_EQ(r.regions, 27);
  EXPECT_EQ(r.ngroups, 5);
  EXPECT_EQ(std::vector<int32_t>(r.groups.begin(), r.groups.begin() + 10),
            (std::vector<int32_t>{1, 9, 10, 15, 16, 21, 22, 24, 25, 27}));
  // plate lines x = 0, 1, 3, 4 and y = 0, 1.5, 4.5, 6; the first tops of each set
  EXPECT_EQ(std::vector<double>(r.coords.begin() + 15, r.coords.begin() + 21), (std::vector<double>{1, 1.5, 0, 1, 4.5, 0}));
  EXPECT_EQ(std::vector<double>(r.coords.begin() + 48, r.coords.begin() + 54), (std::vector<double>{0, 2.25, 1, 0, 3.75, 1}));
  EXPECT_EQ(std::vector<double>(r.coords.begin() + 72, r.coords.begin() + 78), (std::vector<double>{1.5, 0, -1, 2.5, 0, -1}));
}

// Refusals, nothing appended: kind "both" (its text on the screen, its line on the message unit),
// and plate lines that do not increase (a flange value of 0, feet at the panel's edge, feet of
// two stiffeners that overlap).
TEST(SurfHat, Refusals) {
  testsupport::ScratchDir dir;
  const std::string line = "\n  *** ERROR IN SurfHat ***\n";
  const struct {
    Panel p;
    std::string screen;
  } rows[] = {
      {{"both", 1, 1, 0.2, 1, 1, 0.2, kRect, "both", "both", 3, 1, 1, {}, {}, {}, {}},
       " Hat-profile NOT IMPLEMENTED for 2-way stiffened !!\n" + line},
      {{"flange 0", 1, 1, 0, 0, 0, 0, kRect, "long", "", 3, 1, 1, {}, {}, {}, {}}, line},
      {{"feet at the edge", 0, 0, 0, 1, 1, 1, kRect, "tran", "", 3, 1, 1, {}, {}, {}, {}}, line},
      {{"overlapping feet", 2, 1, 0.4, 0, 0, 0, kRect, "long", "", 3, 1, 1, {}, {}, {}, {}}, line},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.p.name);
    Result r = run(row.p, dispmesh::SurfHat);
    EXPECT_EQ(r.screen, row.screen);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.nodes, 3);
    EXPECT_EQ(r.regions, 1);
    EXPECT_EQ(r.ngroups, 1);
    EXPECT_EQ(r.coords[9], -7.0);
  }
  // The text goes to the screen whatever the message unit.
  Screen screen;
  dms::UnitOpenSpec spec;
  spec.name = "messages.txt";
  ASSERT_EQ(dms::unitOpen(17, spec), 0);
  std::vector<double> coords(30);
  std::vector<int32_t> ptr(4), lists(8), rec(14), edge(48), groups(4), panelEdge(24);
  int32_t nodes = 0, regions = 0, ngroups = 0, ierr = 0;
  dispmesh::SurfHat(nodes, regions, 1, 1, 0.2, 1, 1, 0.2, kRect, kMesh, kTabB, kTabC, "both", "long", panelEdge, edge,
                    coords, ptr, lists, 7, rec, ngroups, groups, ierr, 17);
  ASSERT_EQ(dms::unitClose(17), 0);
  EXPECT_EQ(screen.take(), " Hat-profile NOT IMPLEMENTED for 2-way stiffened !!\n");
  EXPECT_EQ(testsupport::readFile("messages.txt"), line);
  EXPECT_EQ(ierr, -1);
}

// Arrays too short for the model asked break the caller's contract before the plate lines of 2 nL
// + 2 reals are built: 2e7 stiffeners in coordinates of 100 nodes allocate nothing.
TEST(SurfHat, ShortArraysRefusedBeforeThePlateLines) {
  std::vector<double> coords(300);
  std::vector<int32_t> ptr(60), lists(240), rec(60 * 7), edge(60 * 24), groups(40), panelEdge(24);
  int32_t nodes = 0, regions = 0, ngroups = 0, ierr = 0;
  const int64_t peak = dispmesh::testing::peakResidentKb();
  EXPECT_THROW(dispmesh::SurfHat(nodes, regions, 20000000, 1, 1e-9, 0, 0, 0, kRect, kMesh, kTabB, kTabC, "long", "",
                                 panelEdge, edge, coords, ptr, lists, 7, rec, ngroups, groups, ierr, 6),
               dms::ContractViolation);
  EXPECT_LT(dispmesh::testing::peakResidentKb() - peak, dispmesh::testing::kMeshCallPeakGrowthKb);
  EXPECT_EQ(nodes, 0);
  EXPECT_EQ(regions, 0);
}

}  // namespace
