// SurfSP on small panels: node positions and numbering of every family, regions with their
// records, boundary edge data and groups, and the refusal of an unknown sub-kind.
#include "dispmesh/stfsurf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dms/dmstest_testing.h"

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

Result run(const Panel& p) {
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
  dispmesh::SurfSP(r.nodes, r.regions, p.nL, p.hL, p.fL, p.nT, p.hT, p.fT, p.q, kMesh, kTabB, kTabC, p.kind, p.sub,
                   panelEdge, r.edge, r.coords, r.ptr, r.lists, 7, r.rec, r.ngroups, r.groups, r.ierr, 6);
  r.screen = screen.take();
  return r;
}

void check(const Panel& p, const Result& r) {
  const int32_t nNew = static_cast<int32_t>(p.nodes.size() / 3);
  EXPECT_EQ(r.nodes, p.n0 + nNew);
  if (p.n0 > 0) {
    EXPECT_EQ(r.coords[static_cast<std::size_t>(3 * p.n0 - 1)], -7.0);  // nothing before
  }
  for (int32_t i = 0; i < 3 * nNew; ++i) {
    SCOPED_TRACE("node " + std::to_string(p.n0 + i / 3 + 1) + " word " + std::to_string(i % 3 + 1));
    EXPECT_EQ(r.coords[static_cast<std::size_t>(3 * p.n0 + i)], p.nodes[static_cast<std::size_t>(i)]);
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

}  // namespace
