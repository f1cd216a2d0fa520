// Stiffened-panel mesher: stiffening kinds from the property record, panel axes, the element mesh
// of a plain panel in quadrilaterals and three- and six-node triangles, and the failure paths.
#include "dispmesh/stfmesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dms/dmstest_testing.h"

namespace {

using Screen = dmstest::ConsoleCapture;

// Property record: code in word 3, longitudinal block at word 7, transverse block at word 17. Each
// block: section type, positions 4, 8, 9; spacing at b + 4, height factor b + 5, flange factor
// b + 6, height b + 8, flange width b + 9.
std::vector<double> prop(int code, int type, double sL, double hL, double fL, double sT, double hT, double fT) {
  std::vector<double> p(26, 0.0);
  p[2] = code;
  p[4] = 7;
  p[5] = 17;
  for (int b : {7, 17}) {
    const bool l = b == 7;
    p[b - 1] = type;
    p[b] = 4;
    p[b + 1] = 8;
    p[b + 2] = 9;
    p[b + 3] = l ? sL : sT;
    p[b + 4] = 1;
    p[b + 5] = 1;
    p[b + 7] = l ? hL : hT;
    p[b + 8] = l ? fL : fT;
  }
  return p;
}

// 4 x 6 rectangle: P1 to P2 along x (4), P1 to P4 along y (6).
const std::vector<double> kRect = {0, 0, 0, 4, 0, 0, 4, 6, 0, 0, 6, 0};

TEST(PANTYP, SetsKindCountsAndTwoLevelDivisions) {
  struct Row {
    const char* name;
    std::vector<double> prop;
    std::vector<int32_t> meshIn;
    int32_t nL, nT;
    double hL, hT, fL;
    const char* kind;
    const char* sub;
    std::vector<int32_t> meshOut;
  };
  const std::vector<int32_t> m0 = {24, 2, 3, 6, 4, 6, 7, 0, 0};
  const std::vector<Row> rows = {
      {"code 0: unstiffened", prop(0, 30, 2, 1, 1, 2, 1, 1), m0, 0, 0, 0, 0, 0, "unst", "", m0},
      {"longitudinal only", prop(1, 30, 2, 3, 0.5, 2, 1, 1), m0, 2, 0, 3, 0, 0.5, "long", "", m0},
      {"transverse only", prop(2, 30, 2, 3, 0.5, 2, 1, 1), m0, 0, 1, 0, 1, 0, "tran", "", m0},
      // 105 is not above 1.1 x 100: common height 100, D4 = D5 = max.
      {"both, both", prop(3, 30, 2, 100, 1, 2, 105, 1), m0, 2, 1, 100, 100, 1, "both", "both",
       {24, 2, 3, 6, 6, 6, 7, 0, 0}},
      {"both, long", prop(3, 30, 2, 120, 1, 2, 100, 1), m0, 2, 1, 120, 100, 1, "both", "long",
       {24, 2, 3, 6, 4, 6, 7, 4, 2}},
      {"both, long, D9 at least 1", prop(3, 30, 2, 120, 1, 2, 100, 1), {24, 2, 3, 2, 4, 6, 7, 0, 0}, 2, 1, 120, 100,
       1, "both", "long", {24, 2, 3, 2, 4, 6, 7, 4, 1}},
      {"both, tran", prop(3, 30, 2, 100, 1, 2, 120, 1), m0, 2, 1, 100, 120, 1, "both", "tran",
       {24, 2, 3, 6, 4, 6, 7, 6, 1}},
      {"twos: opposite sides", prop(3, 30, 2, 100, 1, 2, -50, 1), m0, 2, 1, 100, -50, 1, "twos", "", m0},
      // 6 / 13 rounds to 0: count -1, kind unstiffened.
      {"side below half the spacing", prop(1, 30, 13, 2, 0, 2, 1, 1), m0, -1, 0, 2, 0, 0, "unst", "", m0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    dispmesh::MeshSpState s;
    std::vector<int32_t> mesh = r.meshIn;
    int32_t ierr = 0;
    dispmesh::PANTYP(r.prop, kRect, s, mesh, ierr, 6);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(s.nL, r.nL);
    EXPECT_EQ(s.nT, r.nT);
    EXPECT_EQ(s.hL, r.hL);
    EXPECT_EQ(s.hT, r.hT);
    EXPECT_EQ(s.fL, r.fL);
    EXPECT_EQ(s.kind, r.kind);
    EXPECT_EQ(s.sub, r.sub);
    EXPECT_EQ(s.selector, 1);
    EXPECT_EQ(mesh, r.meshOut);
  }
}

// The upper level of a two-level web, max(D4 - D5, 1) or max(D5 - D4, 1), taken over the whole
// 4-byte range of the division words: a difference below 1 is 1, one above the largest 4-byte
// value is refused with a line naming it and the error word, the record left as it was.
TEST(PANTYP, UpperLevelOfATwoLevelWebOverTheWholeWordRange) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  struct Row {
    const char* name;
    double hL, hT;  // 120 and 100: sub-kind "long"; 100 and 120: "tran"
    int32_t d4, d5;
    int32_t d8, d9;    // expected, when the level fits
    const char* line;  // else the refusal
  } rows[] = {
      {"long, largest D4 over D5 = 0", 120, 100, kMax, 0, 0, kMax, nullptr},
      {"long, smallest D4", 120, 100, kMin, 1, 1, 1, nullptr},
      {"long, smallest D4 and largest D5", 120, 100, kMin, kMax, kMax, 1, nullptr},
      {"long, largest D4 over D5 = -1", 120, 100, kMax, -1, 0, 0,
       "   Two-level web: its upper level of D4 - D5 = 2147483648 divisions does not fit a 4-byte word\n"},
      {"long, largest D4 over the smallest D5", 120, 100, kMax, kMin, 0, 0,
       "   Two-level web: its upper level of D4 - D5 = 4294967295 divisions does not fit a 4-byte word\n"},
      {"tran, largest D5 over D4 = 0", 100, 120, 0, kMax, 0, kMax, nullptr},
      {"tran, smallest D5", 100, 120, 1, kMin, 1, 1, nullptr},
      {"tran, largest D5 over D4 = -2", 100, 120, -2, kMax, 0, 0,
       "   Two-level web: its upper level of D5 - D4 = 2147483649 divisions does not fit a 4-byte word\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Screen screen;
    dispmesh::MeshSpState s;
    const std::vector<int32_t> in = {24, 2, 3, r.d4, r.d5, 6, 7, 0, 0};
    std::vector<int32_t> mesh = in;
    int32_t ierr = 0;
    dispmesh::PANTYP(prop(3, 30, 2, r.hL, 1, 2, r.hT, 1), kRect, s, mesh, ierr, 6);
    if (r.line == nullptr) {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(mesh, (std::vector<int32_t>{24, 2, 3, r.d4, r.d5, 6, 7, r.d8, r.d9}));
      EXPECT_EQ(screen.take(), "");
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(mesh, in);
      EXPECT_EQ(screen.take(), r.line);
    }
  }
}

TEST(PANTYP, KeepsHeightsOfOtherSectionTypesAndRefusesBadSpacing) {
  dispmesh::MeshSpState s;
  s.hL = 7;
  s.fL = 8;
  std::vector<int32_t> mesh = {24, 2, 3, 4, 5, 6, 7, 0, 0};
  int32_t ierr = 0;
  dispmesh::PANTYP(prop(1, 31, 2, 3, 0.5, 2, 1, 1), kRect, s, mesh, ierr, 6);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(s.hL, 7);
  EXPECT_EQ(s.fL, 8);
  EXPECT_EQ(s.nL, 2);
  for (double sp : {0.0, -2.0}) {
    SCOPED_TRACE(sp);
    ierr = 0;
    dispmesh::PANTYP(prop(1, 30, sp, 3, 0.5, 2, 1, 1), kRect, s, mesh, ierr, 6);
    EXPECT_EQ(ierr, -1);
  }
  std::vector<double> p = prop(1, 30, 2, 3, 0.5, 2, 1, 1);
  p[4] = 40;  // block outside the record
  ierr = 0;
  dispmesh::PANTYP(p, kRect, s, mesh, ierr, 6);
  EXPECT_EQ(ierr, -1);
}

// Arrays for one panel of up to 40 nodes and 20 elements.
struct Arrays {
  std::vector<double> meshCoords = std::vector<double>(120, 0.0), surfCoords = std::vector<double>(90, 0.0);
  std::vector<int32_t> nodeData = std::vector<int32_t>(240, 0), elemPtr = std::vector<int32_t>(30, 0),
                       elemNodes = std::vector<int32_t>(200, 0), attr1 = std::vector<int32_t>(30, 0),
                       attr2 = std::vector<int32_t>(30, 0), type = std::vector<int32_t>(30, 0),
                       panelTab = std::vector<int32_t>(10, 0), regPtr = std::vector<int32_t>(20, 0),
                       regNodes = std::vector<int32_t>(80, 0), regRec = std::vector<int32_t>(120, 0),
                       regionEdge = std::vector<int32_t>(480, 0), groupTab = std::vector<int32_t>(20, 0),
                       work = std::vector<int32_t>(200, 0);
  dispmesh::PanelArrays a;
  Arrays() {
    elemPtr[0] = 1;
    regPtr[0] = 1;
    a.meshCoords = meshCoords;
    a.surfCoords = surfCoords;
    a.nodeData = nodeData;
    a.elemPtr = elemPtr;
    a.elemNodes = elemNodes;
    a.attr1 = attr1;
    a.attr2 = attr2;
    a.elemType = type;
    a.panelTab = panelTab;
    a.regPtr = regPtr;
    a.regNodes = regNodes;
    a.regRec = regRec;
    a.regionEdge = regionEdge;
    a.groupTab = groupTab;
  }
};

std::vector<int32_t> panelEdges() {
  std::vector<int32_t> e(24);
  for (int k = 1; k <= 4; ++k)
    for (int i = 1; i <= 6; ++i) e[static_cast<std::size_t>(6 * (k - 1) + i - 1)] = 100 * k + i;
  return e;
}

const std::vector<int32_t> kTabB = {11, 12, 13, 14, 15};
const std::vector<int32_t> kTabC = {21, 22, 23, 24, 25};
// Tilted panel: P1 = (1, 2, 3), panel x along global z (4), panel y along global y (3); panel
// point (x, y, 0) lies at global (1, 2 + y, 3 + x).
const std::vector<double> kTilt = {1, 2, 3, 1, 2, 7, 1, 5, 7, 1, 5, 3};

TEST(MeshSP, MeshesPlainPanelByElementType) {
  struct Row {
    const char* name;
    int32_t mode, type, d2;
    int32_t nodes, elements;
    std::vector<int32_t> ptr;     // element pointers 1 .. elements + 1
    std::vector<int32_t> lists;   // element node lists
    std::vector<double> coords;   // global coordinates of the element-mesh nodes (first ones)
  };
  // Grid nodes in panel axes (x, y): rows x = 0, 2, 4, columns y = 0, 1.5, 3.
  const std::vector<double> grid = {1, 2, 3, 1, 3.5, 3, 1, 5, 3, 1, 2, 5, 1, 3.5, 5, 1, 5, 5, 1, 2, 7, 1, 3.5, 7, 1, 5, 7};
  const std::vector<Row> rows = {
      {"mode 1: surface model only", 1, 24, 2, 0, 0, {1}, {}, {}},
      {"quadrilaterals", 2, 24, 2, 9, 4, {1, 5, 9, 13, 17}, {1, 4, 5, 2, 2, 5, 6, 3, 4, 7, 8, 5, 5, 8, 9, 6}, grid},
      {"three-node triangles", 2, 25, 2, 9, 8, {1, 4, 7, 10, 13, 16, 19, 22, 25},
       {1, 4, 5, 1, 5, 2, 2, 5, 6, 2, 6, 3, 4, 7, 8, 4, 8, 5, 5, 8, 9, 5, 9, 6}, grid},
      // Midside nodes of the first triangle (1, 4, 5): (1,2,4), (1,2.75,5), (1,2.75,4).
      {"six-node triangles", 2, 26, 2, 33, 8, {1, 7, 13, 19, 25, 31, 37, 43, 49},
       {1, 10, 4, 11, 5, 12, 1, 13, 5, 14, 2, 15}, [&] {
         std::vector<double> g = grid;
         for (double v : {1.0, 2.0, 4.0, 1.0, 2.75, 5.0, 1.0, 2.75, 4.0}) g.push_back(v);
         return g;
       }()},
      // No division along edge 1: one line of nodes through the middle, x = 2, and no elements.
      {"zero divisions", 2, 24, 0, 3, 0, {1}, {}, {1, 2, 5, 1, 3.5, 5, 1, 5, 5}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Screen screen;
    dispmesh::meshSpState() = dispmesh::MeshSpState{};
    Arrays ar;
    std::vector<int32_t> mesh = {r.type, r.d2, 2, 1, 1, 1, 1, 0, 0};
    int32_t ierr = 0;
    dispmesh::MeshSP(r.mode, ar.work, kTilt, mesh, prop(0, 30, 1, 1, 1, 1, 1, 1), kTabC, kTabB, panelEdges(), ar.a,
                     ierr, 6);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), "");
    EXPECT_EQ(ar.a.panels, 1);
    // Surface model in panel axes: Q1, Q4, Q2, Q3.
    ASSERT_EQ(ar.a.surfNodes, 4);
    EXPECT_EQ(std::vector<double>(ar.surfCoords.begin(), ar.surfCoords.begin() + 12),
              (std::vector<double>{0, 0, 0, 0, 3, 0, 4, 0, 0, 4, 3, 0}));
    EXPECT_EQ(ar.a.regions, 1);
    EXPECT_EQ(ar.a.meshNodes, r.nodes);
    EXPECT_EQ(ar.a.elements, r.elements);
    for (std::size_t i = 0; i < r.ptr.size(); ++i) EXPECT_EQ(ar.elemPtr[i], r.ptr[i]) << "pointer " << i + 1;
    for (std::size_t i = 0; i < r.lists.size(); ++i) EXPECT_EQ(ar.elemNodes[i], r.lists[i]) << "list word " << i + 1;
    for (std::size_t i = 0; i < r.coords.size(); ++i) EXPECT_EQ(ar.meshCoords[i], r.coords[i]) << "coordinate " << i + 1;
    if (r.mode != 1) {
      EXPECT_EQ(ar.panelTab[0], 1);
      EXPECT_EQ(ar.panelTab[1], r.elements);
      for (int32_t e = 0; e < r.elements; ++e) {
        EXPECT_EQ(ar.attr1[static_cast<std::size_t>(e)], 21);
        EXPECT_EQ(ar.attr2[static_cast<std::size_t>(e)], 11);
        EXPECT_EQ(ar.type[static_cast<std::size_t>(e)], r.type);
      }
    }
    if (r.mode != 1 && r.d2 == 2) {
      // First data word of nodes 1 .. 9: edge 4 on row 1, edge 2 on row 3, else edge 1 or 3.
      const std::vector<int32_t> first = {401, 401, 401, 101, 0, 301, 201, 201, 201};
      for (std::size_t n = 0; n < 9; ++n) EXPECT_EQ(ar.nodeData[6 * n], first[n]) << "node " << n + 1;
      EXPECT_EQ(ar.nodeData[5], 406);
    }
  }
}

TEST(MeshSP, ReportsFailuresAndLeavesModeZeroAlone) {
  struct Row {
    const char* name;
    int32_t mode;
    std::vector<double> corners;
    int32_t ierrIn, ierrOut, panels;
    const char* text;
  };
  const std::vector<Row> rows = {
      {"mode 0", 0, kRect, 0, 0, 0, ""},
      {"error word set on entry", 2, kRect, -3, -4, 1, "\n  *** ERROR IN MeshSP ***\n"},
      {"corners 1, 2 and 4 on one line", 2, {0, 0, 0, 4, 0, 0, 4, 6, 0, 8, 0, 0}, 0, -2, 1,
       "\n  *** ERROR IN MeshSP ***\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Screen screen;
    Arrays ar;
    std::vector<int32_t> mesh = {24, 2, 2, 1, 1, 1, 1, 0, 0};
    int32_t ierr = r.ierrIn;
    dispmesh::MeshSP(r.mode, ar.work, r.corners, mesh, prop(0, 30, 1, 1, 1, 1, 1, 1), kTabC, kTabB, panelEdges(), ar.a,
                     ierr, 6);
    EXPECT_EQ(ierr, r.ierrOut);
    EXPECT_EQ(screen.take(), r.text);
    EXPECT_EQ(ar.a.panels, r.panels);
    EXPECT_EQ(ar.a.surfNodes, 0);
    EXPECT_EQ(ar.a.regions, 0);
    EXPECT_EQ(ar.a.meshNodes, 0);
  }
}

TEST(MeshSP, MeshesStiffenerWebsAndFlangesRegionByRegion) {
  Screen screen;
  dispmesh::meshSpState() = dispmesh::MeshSpState{};
  Arrays ar;
  std::vector<int32_t> mesh = {24, 1, 1, 1, 1, 1, 1, 0, 0};
  int32_t ierr = 0;
  // One longitudinal stiffener at y = 3, height 2, flange 0.5: 2 plate bays, a web and a flange.
  dispmesh::MeshSP(2, ar.work, kRect, mesh, prop(1, 30, 3, 2, 0.5, 1, 1, 1), kTabC, kTabB, panelEdges(), ar.a, ierr, 6);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(), "");
  EXPECT_EQ(ar.a.surfNodes, 10);
  EXPECT_EQ(ar.a.regions, 4);
  EXPECT_EQ(ar.a.groups, 3);
  EXPECT_EQ(ar.a.meshNodes, 16);
  EXPECT_EQ(ar.a.elements, 4);
  // The web's own grid: nodes 9 .. 12 stand up from the plate line y = 3.
  const std::vector<double> web = {0, 3, 0, 0, 3, 2, 4, 3, 0, 4, 3, 2};
  for (std::size_t i = 0; i < web.size(); ++i) EXPECT_EQ(ar.meshCoords[24 + i], web[i]) << "coordinate " << i + 25;
  EXPECT_EQ(std::vector<int32_t>(ar.elemNodes.begin() + 8, ar.elemNodes.begin() + 12), (std::vector<int32_t>{9, 11, 12, 10}));
  EXPECT_EQ(ar.attr1[2], 22);
  EXPECT_EQ(ar.attr2[2], 12);
  EXPECT_EQ(ar.attr1[3], 24);
}

TEST(MeshSP, KeepsFailureOfAnEarlierRegion) {
  // Height 0: the web region has no normal; the flange region after it is sound, and the failure
  // of the web still ends the panel.
  Screen screen;
  dispmesh::meshSpState() = dispmesh::MeshSpState{};
  Arrays ar;
  std::vector<int32_t> mesh = {24, 1, 1, 1, 1, 1, 1, 0, 0};
  int32_t ierr = 0;
  dispmesh::MeshSP(2, ar.work, kRect, mesh, prop(1, 30, 3, 0, 0.5, 1, 1, 1), kTabC, kTabB, panelEdges(), ar.a, ierr, 6);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(screen.take(), "\n  *** ERROR IN MESHQ4 ***\n\n  *** ERROR IN MeshSP ***\n");
  EXPECT_EQ(ar.a.regions, 4);
  EXPECT_EQ(ar.a.meshNodes, 16);
  EXPECT_EQ(ar.panelTab[0], 1);
  EXPECT_EQ(ar.panelTab[1], 0);
}

TEST(MESHQ4, ReportsRegionWithoutNormal) {
  Screen screen;
  Arrays ar;
  const std::vector<double> corners(12, 1.0);
  const std::vector<int32_t> rec = {1, 1, 0, 11, 21, 24};
  const std::vector<int32_t> edge(24, 0);
  int32_t ierr = 0;
  dispmesh::MESHQ4(corners, rec, edge, ar.a, ierr, 6);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(screen.take(), "\n  *** ERROR IN MESHQ4 ***\n");
  EXPECT_EQ(ar.a.meshNodes, 4);  // the region's nodes stay appended
  EXPECT_EQ(ar.a.elements, 1);
}

TEST(MESHQ4, RefusesRegionWhoseMeshDoesNotFitTheArrays) {
  // The fixture holds 40 nodes (120 coordinates, 240 data words) and 29 elements (30 pointers).
  const struct Row {
    const char* name;
    std::vector<int32_t> rec;
    int32_t before;  // elements of the panel before the region
    const char* line;
  } rows[] = {
      // The largest division count: dA + 1 does not fit a 4-byte word.
      {"largest divisions along edge 1", {2147483647, 1, 0, 11, 21, 24}, 0,
       "   Region of 2147483647 x 1 divisions: its 4294967296 nodes and 2147483647 elements do not fit the "
       "element-mesh arrays\n"},
      {"largest divisions along edge 2", {1, 2147483647, 0, 11, 21, 24}, 0,
       "   Region of 1 x 2147483647 divisions: its 4294967296 nodes and 2147483647 elements do not fit the "
       "element-mesh arrays\n"},
      // 7 x 7 = 49 nodes: one row too many for the node coordinates.
      {"nodes beyond the arrays", {6, 6, 0, 11, 21, 24}, 0,
       "   Region of 6 x 6 divisions: its 49 nodes and 36 elements do not fit the element-mesh arrays\n"},
      // 40 nodes fit; 2 + 28 elements need 31 pointers.
      {"elements beyond the pointers", {4, 7, 0, 11, 21, 24}, 2,
       "   Region of 4 x 7 divisions: its 40 nodes and 28 elements do not fit the element-mesh arrays\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Screen screen;
    Arrays ar;
    ar.a.elements = r.before;
    ar.elemPtr[static_cast<std::size_t>(r.before)] = 4 * r.before + 1;
    const std::vector<int32_t> edge(24, 0);
    int32_t ierr = 0;
    dispmesh::MESHQ4(kRect, r.rec, edge, ar.a, ierr, 6);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), std::string(r.line) + "\n  *** ERROR IN MESHQ4 ***\n");
    EXPECT_EQ(ar.a.meshNodes, 0);  // nothing appended
    EXPECT_EQ(ar.a.elements, r.before);
  }
  // The largest grid that fits: 40 nodes and 28 elements.
  Screen screen;
  Arrays ar;
  const std::vector<int32_t> edge(24, 0);
  const std::vector<int32_t> rec = {4, 7, 0, 11, 21, 24};
  int32_t ierr = 0;
  dispmesh::MESHQ4(kRect, rec, edge, ar.a, ierr, 6);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(), "");
  EXPECT_EQ(ar.a.meshNodes, 40);
  EXPECT_EQ(ar.a.elements, 28);
  EXPECT_EQ(ar.elemPtr[28], 113);
}

}  // namespace
