// The display-mesh driver: MOVEXP's walk (parts, MPPOLY, T0ROT, the analysis-node map, axis
// lines, skipped elements), BTRAN1's third point, MOVEX1's keyword table, SETZNN's maps and the
// refusals of a full mesh as the lines of every routine on the way up.
#include "dispmesh/movexp.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dispmesh/movexp_testing.h"
#include "dms/dmstest_testing.h"
#include "dms/failure.h"

namespace {

using dispmesh::VisCode;
using dispmesh::testing::Frame;
using dispmesh::testing::MeshArrays;

using Axes = std::array<double, 9>;  // a placement's 3 x 3 part, by columns
const Axes kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Local x along global y, horizontal: third point towards +z; rows (0, 1, 0), (-1, 0, 0), (0, 0, 1).
const Axes kAlongY = {0, -1, 0, 1, 0, 0, 0, 0, 1};
// Local x along global z, vertical: third point towards +y; rows (0, 0, 1), (1, 0, 0), (0, 1, 0).
const Axes kUp = {0, 1, 0, 0, 0, 1, 1, 0, 0};

// A LINE beam, an ARBCLS beam (code 5), an unmeshed type, a beam shorter than 1e-4, a sphere of
// code 0 and a beam of type 1015 that is no stored model.
Frame walkFrame() {
  Frame f;
  f.node(0, 0, 0);
  f.node(0, 4, 0);
  f.node(0, 4, 3);
  f.node(0, 4, 3.00005);
  f.node(7, 7, 7);
  f.node(4, 0, 0);
  f.element(15, {1, 2}, 8, {2, 0, 0, 0, 0});  // three line nodes, two segments; axes along y
  f.element(15, {2, 3}, 5);                   // vertical, an empty part
  f.element(18, {3}, 1);                      // not drawn
  f.element(15, {3, 4}, 1);                   // 5e-5 long: skipped
  f.element(101, {5}, 0);                     // an empty part; no axes of its own
  f.element(1015, {1, 6}, 8, {1, 0, 0, 0, 0});  // its own axes (along x) as a type-15 beam
  return f;
}

TEST(MOVEXP, WalksTheElementsWithoutFlags) {
  Frame f = walkFrame();
  MeshArrays mesh(20, 20, 80);
  dispmesh::DriverArrays out = f.arrays(0, 0);
  int32_t ierr = 5;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mesh.sink.nextNode, 6);
  EXPECT_EQ(mesh.sink.nextPoly, 4);
  EXPECT_EQ(out.NPART, 4);
  // parts of elements 1, 2, 5 and 6; an empty part ends one before it starts
  EXPECT_EQ(f.mpart, (std::vector<int32_t>{1, 2, 3, 2, 3, 2, 3, 3, -1, -1, -1, -1}));
  EXPECT_EQ(f.mppoly, (std::vector<int32_t>{1, 3, 3, 3, 3, 3, 4, 4}));
  // without the flags T0ROT and MZNN2SNP stay untouched
  EXPECT_EQ(f.t0rot, std::vector<double>(63, 9.0));
  EXPECT_EQ(f.mznn2snp, std::vector<int32_t>(6, -1));
  EXPECT_EQ(mesh.mastel_[3], 6);
}

TEST(MOVEXP, AxisLinesAndElementAxes) {
  Frame f = walkFrame();
  MeshArrays mesh(20, 20, 80);
  dispmesh::DriverArrays out = f.arrays(1, 1);
  int32_t ierr = 0;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // element 1: line nodes 1-3 and its axis line 4-5; element 2: its axis line 6-7 in an
  // otherwise empty part; element 6 (type 1015): no axis line
  EXPECT_EQ(mesh.sink.nextNode, 10);
  EXPECT_EQ(mesh.sink.nextPoly, 6);
  EXPECT_EQ(f.mpart, (std::vector<int32_t>{1, 3, 4, 4, 5, 4, 5, 5, -1, -1, -1, -1}));
  EXPECT_EQ(f.mppoly, (std::vector<int32_t>{1, 4, 5, 5, 5, 5, 6, 6}));
  // the beams' nodes at the ends of their axis lines; node 3 last written by element 2; the short
  // beam's node 4 and the sphere's node 5 map to nothing; node 1 last written by element 6
  EXPECT_EQ(f.mznn2snp, (std::vector<int32_t>{8, 6, 7, 0, 0, 9}));
  // the axis line of element 1 from node 1 to node 2
  EXPECT_EQ(mesh.eta_[3], 0.0);
  EXPECT_EQ(mesh.eta_[4], 1.0);
  EXPECT_EQ(std::vector<double>(mesh.expcoo_.begin() + 9, mesh.expcoo_.begin() + 15),
            (std::vector<double>{0, 0, 0, 0, 4, 0}));
  EXPECT_EQ(std::vector<int32_t>(mesh.mnpcex_.begin() + 4, mesh.mnpcex_.begin() + 6), (std::vector<int32_t>{4, 5}));
  // T0ROT: rows of skipped and undrawn elements 0; the sphere inherits element 2's axes; the
  // 9 words behind the elements are left alone
  const std::array<Axes, 6> rows = {kAlongY, kUp, Axes{}, Axes{}, kUp, kIdentity};
  for (std::size_t e = 0; e < rows.size(); ++e)
    EXPECT_EQ(std::vector<double>(f.t0rot.begin() + 9 * e, f.t0rot.begin() + 9 * e + 9),
              std::vector<double>(rows[e].begin(), rows[e].end()))
        << "element " << e + 1;
  EXPECT_EQ(std::vector<double>(f.t0rot.begin() + 54, f.t0rot.end()), std::vector<double>(9, 9.0));
}

TEST(MOVEXP, NoElements) {
  Frame f;
  f.node(0, 0, 0);
  MeshArrays mesh(5, 5, 20);
  dispmesh::DriverArrays out = f.arrays(1, 1);
  int32_t ierr = 0;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(f.mppoly, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(mesh.mpnpcx_[0], 1);
  EXPECT_EQ(out.NPART, 0);
  EXPECT_EQ(f.mznn2snp, (std::vector<int32_t>{0}));
}

// A stiffened panel draws nothing and fails nothing; the element after it is numbered as if the
// panel were absent.
TEST(MOVEXP, StiffenedPanelLeavesTheCounters) {
  Frame f;
  for (int i = 0; i < 4; ++i) f.node(i % 2, i / 2, 0);
  f.element(24, {1, 2, 4, 3}, 21);
  f.element(24, {1, 2, 4, 3}, 20);
  MeshArrays mesh(10, 10, 40);
  dispmesh::DriverArrays out = f.arrays(0, 1);
  int32_t ierr = 0;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(f.mpart, (std::vector<int32_t>{1, 0, 1, 1}));
  EXPECT_EQ(mesh.sink.nextNode, 5);
  EXPECT_EQ(f.mznn2snp, (std::vector<int32_t>{1, 2, 4, 3}));  // the membrane's nodes in order
  EXPECT_EQ(std::vector<int32_t>(f.meshpr.begin(), f.meshpr.begin() + 2), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(std::vector<int32_t>(f.meshpr.begin() + 5, f.meshpr.begin() + 7), (std::vector<int32_t>{1, 1}));
}

TEST(BTRAN1, ThirdPoint) {
  const std::string kBtran = "\n  *** ERROR IN BTRAN1 ***\n";
  struct Row {
    const char* name;
    std::array<double, 3> p2;  // node 1 is (1, 2, 3)
    int32_t melloc;
    std::array<double, 3> zloc;  // local system 1
    Axes axes;
    int32_t ierr;
    std::string screen;
  };
  const std::vector<Row> rows = {
      // along x, no local system: towards +z
      {"Horizontal", {5, 2, 3}, 0, {0, 0, 0}, kIdentity, 0, ""},
      // along z within 1e-10 in x and y: towards +y
      {"Vertical", {1 + 5e-11, 2, 7}, 0, {0, 0, 0}, {1.25e-11, 1, 0, 0, 0, 1, 1, -1.25e-11, 0}, 0, ""},
      // along x, towards the system's +y: rows (1, 0, 0), (0, 0, -1), (0, 1, 0)
      {"LocalSystem", {5, 2, 3}, 1, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, -1, 0}, 0, ""},
      // a direction whose components sum below 1e-10 counts as none
      {"LocalSystemOfNoSize", {5, 2, 3}, 1, {3e-11, -3e-11, 3e-11}, kIdentity, 0, ""},
      // a direction along the element leaves no second axis
      {"LocalSystemAlongTheBeam", {5, 2, 3}, 1, {2, 0, 0}, {}, -1,
       "\n          **** ERROR IN NODTRA ****\n          Division by zero  ; DIVID =     0.000000\n\n" + kBtran},
      // the element's system lies beyond ZLOC
      {"SystemOutsideZloc", {5, 2, 3}, 2, {0, 1, 0}, {}, -1, kBtran + "   Index outside array: ZLOC\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    const std::vector<int32_t> melloc = {0, row.melloc};
    const std::vector<double> zloc(row.zloc.begin(), row.zloc.end());
    const dms::ConstIntArr MELLOC{dms::ConstWorkSpace(melloc.data(), 2), "MELLOC"};
    const dms::ConstRealArr ZLOC{dms::ConstWorkSpace(zloc.data(), 6), "ZLOC"};
    const std::vector<double> xyz = {1, 2, 3, row.p2[0], row.p2[1], row.p2[2]};
    std::vector<double> placement(12, 0.0);
    int32_t ierr = 0;
    dispmesh::BTRAN1(2, MELLOC, ZLOC, xyz, placement, 6, ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    if (row.ierr != 0) continue;
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(placement[k], row.axes[k], 1e-15) << k;
    EXPECT_EQ(std::vector<double>(placement.begin() + 9, placement.end()), (std::vector<double>{1, 2, 3}));
  }
}

// Every keyword: its defaults written into the mesh words, and the counts of what it drew; codes
// without a generator draw nothing; keywords whose generators are not built fail.
TEST(MOVEX1, KeywordTable) {
  const std::string kMovex1 = "\n  *** ERROR IN MOVEX1 ***\n";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    double code;
    std::array<int32_t, 5> words, wordsAfter;
    int32_t nodes, polys;
    VisCode drawnBy;
    std::string screen;
  };
  const std::vector<Row> rows = {
      {"CONE", 1, {}, {2, 8, 0, 0, 0}, 32, 16, VisCode::Cone, ""},
      // a first decimal asks for the imperfection; the code is 1
      {"CONEImperfect", 1.1, {}, {2, 8, 0, 0, 0}, 32, 16, VisCode::Cone, ""},
      {"IPROF", 2, {}, {2, 1, 2, 2, 0}, 24, 10, VisCode::Iprof, ""},
      {"BOX", 3, {}, {2, 1, 1, 1, 0}, 24, 8, VisCode::Box, ""},
      // given words above 0 stay: one segment, the two sides in 2 across
      {"BOXGiven", 3, {1, 2, 0, 0, 0}, {1, 2, 1, 1, 0}, 20, 6, VisCode::Box, ""},
      {"ARBOPN", 4, {}, {2, 0, 0, 0, 0}, 6, 2, VisCode::Arbopn, ""},
      {"ARBCLS", 5, {}, {}, 0, 0, VisCode::None, ""},
      // word 4 below 0 becomes 0
      {"LSECT", 6, {0, 0, 0, -3, 0}, {2, 1, 1, 0, 0}, 12, 4, VisCode::Lsect, ""},
      {"CHANNL", 7, {}, {}, 0, 0, VisCode::None, ""},
      {"LINE", 8, {4, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, 5, 4, VisCode::Line, ""},
      {"MEMBRN", 20, {}, {1, 1, 0, 0, 0}, 4, 1, VisCode::Membrn, ""},
      {"STFPAN", 21, {}, {}, 0, 0, VisCode::Stfpan, ""},
      {"SHELL3", 25, {}, {1, 1, 0, 0, 0}, 3, 1, VisCode::Shell3, ""},
      {"QUAD8", 28, {}, {1, 1, 0, 0, 0}, 4, 1, VisCode::Quad8, ""},
      {"SOLID8", 100, {}, {1, 1, 0, 0, 0}, 24, 6, VisCode::Solid8, ""},
      // rounded halves away from zero
      {"HalfRoundsUp", 0.5, {}, {2, 8, 0, 0, 0}, 32, 16, VisCode::Cone, ""},
      {"ZeroCode", -0.4, {}, {}, 0, 0, VisCode::None, ""},
      {"Unlisted", 99, {}, {}, 0, 0, VisCode::None, ""},
      {"NotANumber", nan, {}, {}, 0, 0, VisCode::None, ""},
      {"Huge", 1e300, {}, {}, 0, 0, VisCode::None, ""},
      // EQUIP_1N of the record's zeros: the template of radius 1 and height 2.5
      {"EQUIP", 151, {}, {2, 16, 0, 0, 0}, 146, 128, VisCode::Equip1N, ""},
  };
  // Eight corners of a box (beams use the first two); an open section of one segment in words 5 on.
  const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    std::vector<double> crodat(30, 0.0);
    crodat[0] = row.code;
    const double section[] = {2, 1, 0, 0, 0, 1, 0.01, 1, 2};
    for (std::size_t k = 0; k < 9; ++k) crodat[4 + k] = section[k];
    std::array<double, 12> placement = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<int32_t, 5> words = row.words;
    MeshArrays mesh(200, 200, 800);
    int32_t ierr = 0;
    const VisCode drawnBy = dispmesh::MOVEX1(3, mesh.sink, xyz, crodat, placement, words, {}, 6, ierr);
    EXPECT_EQ(ierr, row.screen.empty() ? 0 : -1);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(drawnBy, row.drawnBy);
    EXPECT_EQ(words, row.wordsAfter);
    EXPECT_EQ(mesh.sink.nextNode, 1 + row.nodes);
    EXPECT_EQ(mesh.sink.nextPoly, 1 + row.polys);
  }
}

// An element listed as a stored shell model is not drawn by its code: without a model in RWL
// (MPSUB has no entry for it) MOVSSH fails.
TEST(MOVEX1, StoredShellModelWithoutModelFails) {
  dmstest::ConsoleCapture screen;
  Frame f;
  f.node(0, 0, 0);
  f.node(1, 0, 0);
  f.element(15, {1, 2}, 1);
  f.element(1015, {1, 2}, 1);
  f.melsub = {7, 2, 2};  // element 7 does not exist; element 2 at position 2
  f.nelsub = 3;
  MeshArrays mesh(100, 100, 400);
  dispmesh::DriverArrays out = f.arrays(0, 0);
  int32_t ierr = 0;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen.take(), "\n  *** ERROR IN MOVSSH  ***\n\n  *** ERROR IN MOVEX1 ***\n\n  *** ERROR IN MOVEXP ***\n");
  EXPECT_EQ(mesh.sink.nextNode, 33);  // element 1 was drawn
  EXPECT_EQ(out.NPART, 2);
  const dms::ConstIntArr melsub{dms::ConstWorkSpace(f.melsub.data(), 3), "MELSUB"};
  const dispmesh::StoredModels stored(melsub, 3, 2);
  EXPECT_EQ(stored.position(1), 0);
  EXPECT_EQ(stored.position(2), 2);
  EXPECT_EQ(stored.position(7), 0);
}

// A mesh one node or one polygon short: the generator's lines, MOVEX1's and MOVEXP's, the refusal
// on record, and nothing written past the booked arrays (their vectors are as long as booked).
TEST(MOVEXP, FullMeshFailsWithEveryLine) {
  const std::string kLinesAbove = "\n  *** ERROR IN MOVEX1 ***\n\n  *** ERROR IN MOVEXP ***\n";
  struct Row {
    const char* name;
    double code;
    int64_t nodes, polys;
    int32_t nodesAfter, polysAfter;
    std::string screen;
    dispmesh::MeshCapacity what;
    int64_t needed;
  };
  const std::vector<Row> rows = {
      // CONE's default: 2 pieces of 2 rings of 8 points, 16 quadrilaterals
      {"ConeNodeShort", 1, 31, 16, 32, 9, "\n  *** ERROR IN  SUBCON***\n\n  *** ERROR IN  CONE  ***\n" + kLinesAbove,
       dispmesh::MeshCapacity::Nodes, 32},
      {"ConePolygonShort", 1, 32, 15, 33, 9, "\n  *** ERROR IN  SUBCON***\n\n  *** ERROR IN  CONE  ***\n" + kLinesAbove,
       dispmesh::MeshCapacity::Polygons, 16},
      // ARBOPN's default: 3 stations of 2 nodes, 2 strips; nothing written
      {"ArbopnNodeShort", 4, 5, 2, 1, 1, "\n  *** ERROR IN ARBOPN  ***\n" + kLinesAbove, dispmesh::MeshCapacity::Nodes, 6},
      {"ArbopnPolygonShort", 4, 6, 1, 1, 1, "\n  *** ERROR IN ARBOPN  ***\n" + kLinesAbove, dispmesh::MeshCapacity::Polygons,
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    Frame f;
    f.node(0, 0, 0);
    f.node(4, 0, 0);
    const int32_t e = f.element(15, {1, 2}, row.code);
    const double section[] = {2, 1, 0, 0, 0, 1, 0.01, 1, 2};
    for (int32_t k = 0; k < 9; ++k) f.word(e, 5 + k) = section[k];
    MeshArrays mesh(row.nodes, row.polys, 4 * row.polys);
    dispmesh::DriverArrays out = f.arrays(0, 0);
    int32_t ierr = 0;
    dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(mesh.sink.nextNode, row.nodesAfter);
    EXPECT_EQ(mesh.sink.nextPoly, row.polysAfter);
    EXPECT_EQ(mesh.sink.firstRefusal.what, row.what);
    EXPECT_EQ(mesh.sink.firstRefusal.needed, row.needed);
    // the keyword's defaults were written into the element's mesh words before it failed
    EXPECT_EQ(dispmesh::meshWord(f.meshpr, dispmesh::meshpr::kAlong), 2);
  }
}

// Damaged tables end the walk at the element that reads them: a node number beyond TCOORD (the
// coordinate routine's lines), an element beyond MELTYP.
TEST(MOVEXP, DamagedTablesEndTheWalk) {
  const std::string kMovexp = "\n  *** ERROR IN MOVEXP ***\n";
  for (bool shortMeltyp : {false, true}) {
    SCOPED_TRACE(shortMeltyp ? "MELTYP one short" : "node beyond TCOORD");
    dmstest::ConsoleCapture screen;
    Frame f;
    f.node(0, 0, 0);
    f.node(4, 0, 0);
    f.element(15, {1, 2}, 8, {1, 0, 0, 0, 0});
    f.element(15, {2, shortMeltyp ? 1 : 3}, 8, {1, 0, 0, 0, 0});
    MeshArrays mesh(20, 20, 80);
    dispmesh::DriverArrays out = f.arrays(0, 0);
    if (shortMeltyp) f.meltyp.pop_back();
    dispmesh::DriverModel m = f.model();
    m.NEL = 2;
    int32_t ierr = 0;
    dispmesh::MOVEXP(m, mesh.sink, out, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), (shortMeltyp ? "   Index outside array: MELTYP\n"
                                          : "\n\n *** ERROR   IN ROUTINE COOELM ***\n   Index outside array: TCOORD\n") +
                                 kMovexp);
    EXPECT_EQ(mesh.sink.nextNode, 3);  // element 1 stays drawn
    EXPECT_EQ(f.mppoly[1], 2);
  }
}

// The node record is cleared before every element: a membrane of three nodes after a solid finds
// 0, not the solid's fourth corner, in its fourth place.
TEST(MOVEXP, NodeRecordClearedBetweenElements) {
  Frame f;
  for (int k = 0; k < 8; ++k) f.node(1 + k % 2, 1 + (k / 2) % 2, 1 + k / 4);
  f.element(1100, {1, 2, 4, 3, 5, 6, 8, 7}, 100);
  f.element(24, {1, 2, 3}, 20);
  MeshArrays mesh(40, 20, 80);
  dispmesh::DriverArrays out = f.arrays(0, 0);
  int32_t ierr = 0;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(mesh.sink.nextNode, 29);
  EXPECT_EQ(std::vector<double>(mesh.expcoo_.begin() + 3 * 27, mesh.expcoo_.begin() + 3 * 28),
            (std::vector<double>{0, 0, 0}));
}

// Output arrays shorter than the counts ask for are the caller's fault: a broken contract, found
// before anything is written. T0ROT is only needed with its flag.
TEST(MOVEXP, ShortOutputArraysBreakTheContract) {
  Frame f = walkFrame();
  MeshArrays mesh(20, 20, 80);
  struct Row {
    const char* name;
    void (*shorten)(dispmesh::DriverArrays&);
    int32_t t0rotFlag;
    bool throws;
  };
  const Row rows[] = {
      {"MPPOLY", [](dispmesh::DriverArrays& a) { a.MPPOLY.v = a.MPPOLY.v.sub(1, 7); }, 0, true},
      {"MPART", [](dispmesh::DriverArrays& a) { a.MPART.v = a.MPART.v.sub(1, 11); }, 0, true},
      {"MZNN2SNP", [](dispmesh::DriverArrays& a) { a.MZNN2SNP.v = a.MZNN2SNP.v.sub(1, 5); }, 0, true},
      {"T0ROT", [](dispmesh::DriverArrays& a) { a.T0ROT.v = a.T0ROT.v.sub(1, 2 * 62); }, 1, true},
      {"T0ROTWithoutItsFlag", [](dispmesh::DriverArrays& a) { a.T0ROT.v = a.T0ROT.v.sub(1, 0); }, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dispmesh::DriverArrays out = f.arrays(row.t0rotFlag, 0);
    row.shorten(out);
    int32_t ierr = 0;
    mesh.sink.nextNode = mesh.sink.nextPoly = 1;
    if (row.throws) {
      EXPECT_THROW(dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr), dms::ContractViolation);
      EXPECT_EQ(f.mppoly[0], -1);
    } else {
      dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
      EXPECT_EQ(ierr, 0);
    }
  }
}

TEST(SETZNN, MapsTheElementNodes) {
  struct Row {
    const char* name;
    std::vector<int32_t> nodes;  // the element's analysis nodes
    int32_t type, first, last;
    dispmesh::NodeMap map;
    std::vector<int32_t> expected;  // MZNN2SNP of analysis nodes 1 to 9 (-5: left as it was)
    int32_t end = 0;                // MPMNPC(3) when not 0 (else one past the element's nodes)
  };
  using dispmesh::NodeMap;
  const std::vector<Row> rows = {
      // two nodes: the first and the last display node
      {"TwoNodes", {3, 1}, 15, 10, 14, NodeMap::InOrder, {14, -5, 10, -5, -5, -5, -5, -5, -5}},
      // a refined shell: its nodes in order, then the refinement's own nodes
      {"FourNodeShell", {4, 2, 6, 8}, 24, 5, 12, NodeMap::InOrder, {-5, 6, -5, 5, -5, 7, -5, 8, -5}},
      // a solid: corner k at the first of its three display nodes
      {"Solid", {1, 2, 3, 4, 5, 6, 7, 8}, 1100, 1, 24, NodeMap::Solid8, {1, 4, 7, 10, 13, 16, 19, 22, -5}},
      // an eight-node shell: corners 1, 3, 5, 7 only
      {"EightNodeShell", {1, 2, 3, 4, 5, 6, 7, 8}, 28, 3, 6, NodeMap::Quad8, {3, -5, 4, -5, 5, -5, 6, -5, -5}},
      // fewer display nodes than element nodes: only those that exist
      {"FewerDisplayNodes", {1, 2, 3, 4, 5, 6}, 25, 1, 3, NodeMap::InOrder, {1, 2, 3, -5, -5, -5, -5, -5, -5}},
      // nothing drawn
      {"NoDisplayNodes", {1, 2, 3}, 24, 5, 4, NodeMap::InOrder, {-5, -5, -5, -5, -5, -5, -5, -5, -5}},
      {"NoElementNodes", {}, 24, 1, 4, NodeMap::InOrder, {-5, -5, -5, -5, -5, -5, -5, -5, -5}},
      // a node number beyond the analysis nodes is passed over
      {"NodeBeyondNnp", {2, 12}, 15, 1, 2, NodeMap::InOrder, {-5, 1, -5, -5, -5, -5, -5, -5, -5}},
      // equipment: nothing
      {"Equipment", {1, 2}, 151, 1, 2, NodeMap::InOrder, {-5, -5, -5, -5, -5, -5, -5, -5, -5}},
      // an inflated pointer word past the element's nodes: the nodes MNPC holds, mapped at once
      {"InflatedPointer", {4, 2, 6, 8}, 24, 5, 12, NodeMap::InOrder, {-5, 6, -5, 5, -5, 7, -5, 8, -5}, INT32_MAX},
      {"InflatedPointerOfASolid", {1, 2, 3, 4}, 1100, 1, 24, NodeMap::Solid8, {1, 4, 7, 10, -5, -5, -5, -5, -5},
       INT32_MAX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // element 2 of the list; element 1 has one node
    std::vector<int32_t> mnpc = {9};
    mnpc.insert(mnpc.end(), row.nodes.begin(), row.nodes.end());
    const std::vector<int32_t> mpmnpc = {1, 2, row.end != 0 ? row.end : static_cast<int32_t>(mnpc.size()) + 1};
    std::vector<int32_t> mznn(9, -5);
    const dms::ConstIntArr MNPC{dms::ConstWorkSpace(mnpc.data(), std::ssize(mnpc)), "MNPC"};
    const dms::ConstIntArr MPMNPC{dms::ConstWorkSpace(mpmnpc.data(), 3), "MPMNPC"};
    const dms::IntArr MZNN2SNP{dms::WorkSpace(mznn.data(), 9), "MZNN2SNP"};
    // The work is bounded by the arrays: a loop over 2^31 pointer entries would take seconds.
    const auto start = std::chrono::steady_clock::now();
    dispmesh::SETZNN(2, MPMNPC, MNPC, MZNN2SNP, 9, row.type, row.first, row.last, row.map);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(mznn, row.expected);
  }
}

}  // namespace
