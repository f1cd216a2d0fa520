// BOX and Box_IP: section nodes and faces, refinement across the faces, the imperfection offset,
// and the failures at the node limit, at a full mesh and in the refinement.
#include "dispmesh/box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/gentoolkit_testing.h"
#include "dispmesh/imperf.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::expectNodes;
using dispmesh::testing::expectQuads;
using dispmesh::testing::kSweepPlacement;
using dispmesh::testing::kSweepXyz;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::NodeRow;

// Widths 2.2 and 1.1, depth 3.3 at end 1; 4.1, 0.7, 1.9 at end 2.
std::vector<double> boxRecord() {
  // Word k of the record is r[k - 1]. The 30 words reach past word 22, and the zeros left there
  // mean that no integration-point positions are given.
  std::vector<double> r(30, 0.0);
  const double w[] = {3, 2.2, 1.1, 3.3, 4.1, 0.7, 1.9};
  for (std::size_t i = 0; i < 7; ++i) r[i] = w[i];
  return r;
}

// BOX's own error line comes first, then the two lines about the node limit. The same text is
// expected whether the limit of 500 nodes or one of the mesh arrays stops the sweep.
const std::string kTooRefined =
    "\n  *** ERROR IN B O X  ***\n\n\n   Too Refined Mesh.                   \n"
    "   MXNOD has to be increased           \n";

// Two segments make 3 stations of 8 nodes and 2 x 4 faces, so the counters go from 2 to 26 and
// from 2 to 10. Starting behind an existing node and polygon shows that the new polygons refer to
// nodes by their number in the whole mesh, not by their place in the section.
TEST(BOX, DriverDefaultsGiveThreeStationsAndEightFaces) {
  MeshArrays a(40, 20, 80);
  a.sink.nextNode = 2;  // one node and one polygon already in the mesh
  a.sink.nextPoly = 2;
  // A marker in an entry that belongs to the mesh before the call; it is compared again below to
  // show that appending leaves it alone.
  a.mpnpcx_[1] = 5;
  int32_t ierr = 0;
  dispmesh::BOX(a.sink, kSweepXyz, boxRecord(), kSweepPlacement, 7, std::vector<int32_t>{2, 1, 1, 1, 0}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 26);
  EXPECT_EQ(a.sink.nextPoly, 10);
  // Columns are node code, ETA, local y and z, then global x, y, z. For the first node y = 2.2/2 =
  // 1.1 and z = -3.3/2 = -1.65; with local z along (-0.8, 0, 0.6) and the centre at (1, 2, 3) this
  // gives 1 + 0.8 x 1.65 = 2.32, 2 + 1.1 = 3.1 and 3 - 0.6 x 1.65 = 2.01. At mid-length the bottom
  // width is (2.2 + 4.1)/2 = 3.15, hence 1.575.
  const std::vector<NodeRow> nodes = {
      {2.0, 0.0, 1.1, -1.65, 2.3200000000000003, 3.1, 2.0100000000000002},
      {2.0, 0.0, 0.55, 1.65, -0.32000000000000006, 2.55, 3.9899999999999998},
      {2.0, 0.0, -0.55, 1.65, -0.32000000000000006, 1.45, 3.9899999999999998},
      {2.0, 0.0, -1.1, -1.65, 2.3200000000000003, 0.8999999999999999, 2.0100000000000002},
      {3.0, 0.0, 1.1, -1.65, 2.3200000000000003, 3.1, 2.0100000000000002},
      {3.0, 0.0, 0.55, 1.65, -0.32000000000000006, 2.55, 3.9899999999999998},
      {3.0, 0.0, -0.55, 1.65, -0.32000000000000006, 1.45, 3.9899999999999998},
      {3.0, 0.0, -1.1, -1.65, 2.3200000000000003, 0.8999999999999999, 2.0100000000000002},
      {2.0, 0.5, 1.575, -1.2999999999999998, 2.29, 3.575, 4.37},
      {2.0, 0.5, 0.45, 1.2999999999999998, 0.2100000000000002, 2.45, 5.930000000000001},
      {2.0, 0.5, -0.45, 1.2999999999999998, 0.2100000000000002, 1.55, 5.930000000000001},
      {2.0, 0.5, -1.575, -1.2999999999999998, 2.29, 0.42500000000000004, 4.37},
      {3.0, 0.5, 1.575, -1.2999999999999998, 2.29, 3.575, 4.37},
      {3.0, 0.5, 0.45, 1.2999999999999998, 0.2100000000000002, 2.45, 5.930000000000001},
      {3.0, 0.5, -0.45, 1.2999999999999998, 0.2100000000000002, 1.55, 5.930000000000001},
      {3.0, 0.5, -1.575, -1.2999999999999998, 2.29, 0.42500000000000004, 4.37},
      {2.0, 1.0, 2.05, -0.95, 2.26, 4.05, 6.7299999999999995},
      {2.0, 1.0, 0.35, 0.95, 0.74, 2.35, 7.87},
      {2.0, 1.0, -0.35, 0.95, 0.74, 1.65, 7.87},
      {2.0, 1.0, -2.05, -0.95, 2.26, -0.04999999999999982, 6.7299999999999995},
      {3.0, 1.0, 2.05, -0.95, 2.26, 4.05, 6.7299999999999995},
      {3.0, 1.0, 0.35, 0.95, 0.74, 2.35, 7.87},
      {3.0, 1.0, -0.35, 0.95, 0.74, 1.65, 7.87},
      {3.0, 1.0, -2.05, -0.95, 2.26, -0.04999999999999982, 6.7299999999999995},
  };
  expectNodes(a, 2, nodes, 7);
  EXPECT_EQ(a.mpnpcx_[1], 5);
  // side +y, top, side -y, bottom of each segment
  expectQuads(a, 2,
              {{2, 3, 11, 10}, {7, 8, 16, 15}, {4, 5, 13, 12}, {9, 6, 14, 17},
               {10, 11, 19, 18}, {15, 16, 24, 23}, {12, 13, 21, 20}, {17, 14, 22, 25}});
}

// One segment gives 16 nodes and 4 faces before refinement. Cutting a face into d strips then adds
// d - 1 nodes on its edge at each of the two stations and d - 1 polygons, so Bottom3 ends with 16
// + 4 nodes and 4 + 2 polygons.
TEST(BOX, RefinesFacesAcrossTheSection) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int32_t nodes, polys;
    std::vector<std::array<int32_t, 4>> quads;  // all polygons from 1
  };
  // A refined face keeps its polygon number for the first strip, and the other strips are appended
  // after the sweep's polygons. In Sides3 polygon 1 shrinks from {1, 2, 10, 9} to {1, 17, 19, 9},
  // while polygons 5 and 6 carry on to corners 2 and 10.
  const std::vector<Row> rows = {
      // each side face in 3 strips: 4 new nodes and 2 new polygons a side
      {"Sides3", {1, 3, 1, 1, 0}, 24, 8,
       {{1, 17, 19, 9}, {6, 7, 15, 14}, {3, 21, 23, 11}, {8, 5, 13, 16},
        {17, 18, 20, 19}, {18, 2, 10, 20}, {21, 22, 24, 23}, {22, 4, 12, 24}}},
      {"Top2", {1, 1, 2, 1, 0}, 18, 5,
       {{1, 2, 10, 9}, {6, 17, 18, 14}, {3, 4, 12, 11}, {8, 5, 13, 16}, {17, 7, 15, 18}}},
      {"Bottom3", {1, 1, 1, 3, 0}, 20, 6,
       {{1, 2, 10, 9}, {6, 7, 15, 14}, {3, 4, 12, 11}, {8, 17, 19, 16}, {17, 18, 20, 19}, {18, 5, 13, 20}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(40, 20, 80);
    int32_t ierr = 0;
    dispmesh::BOX(a.sink, kSweepXyz, boxRecord(), kSweepPlacement, 3, row.meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, row.nodes + 1);
    EXPECT_EQ(a.sink.nextPoly, row.polys + 1);
    expectQuads(a, 1, row.quads);
  }
}

// Compares a bowed box with a straight one, node by node, and takes the expected shift from a
// direct call of IMPCOO.
TEST(BOX, ImperfectionMovesTheStations) {
  std::vector<double> rec = boxRecord();
  rec[0] = 3.1;  // code 3 with the imperfection
  rec[10] = 1;   // shape, direction, amplitude
  rec[11] = 90;
  rec[12] = 0.01;
  // The capacities fit exactly: 3 x 8 nodes, 2 x 4 polygons and 8 x 4 vertices. The sweep must
  // therefore succeed without any spare room.
  MeshArrays plain(24, 8, 32), bowed(24, 8, 32);
  // Shared by both calls: BOX only lowers it, so a failure of the first would still show after the
  // second.
  int32_t ierr = 0;
  const std::vector<int32_t> meshpr = {2, 1, 1, 1, 0};
  // Holds the same shape, direction and amplitude as the bowed record but keeps code 3, so the
  // flag in word 1 alone makes the difference and the three words are ignored without it.
  std::vector<double> flat = boxRecord();
  flat[10] = 1;
  flat[11] = 90;
  flat[12] = 0.01;
  dispmesh::BOX(plain.sink, kSweepXyz, flat, kSweepPlacement, 1, meshpr, 6, ierr);
  dispmesh::BOX(bowed.sink, kSweepXyz, rec, kSweepPlacement, 1, meshpr, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const double length = 4.328972164382672;  // |(0.5, 0, 4.3)|
  for (int32_t station = 1; station <= 3; ++station) {
    SCOPED_TRACE(station);
    // IMPCOO moves the point it is handed, so starting from the origin leaves the bare offset.
    double offset[3] = {0, 0, 0};
    int32_t e = 0;
    dispmesh::IMPCOO(1, 90, 0.01, length, 0.5 * (station - 1), offset, kSweepPlacement, 6, e);
    if (station == 2) {  // a bow of 0.01 L at mid-length
      // Keeps the comparison from passing with no bow at all: 0.01 L is about 0.0433, and the sum
      // of the absolute components is at least the length of the offset.
      ASSERT_GT(std::abs(offset[0]) + std::abs(offset[1]) + std::abs(offset[2]), 0.04);
    }
    // the bow moves the centre before the section offsets are added: equal up to rounding
    for (std::size_t node = 8 * static_cast<std::size_t>(station - 1); node < 8u * station; ++node)
      for (std::size_t d = 0; d < 3; ++d)
        EXPECT_NEAR(bowed.expcoo_[3 * node + d], plain.expcoo_[3 * node + d] + offset[d], 1e-14);
  }
}

// Nodes are written up to the limit that stops the sweep and stay counted, whereas a failed sweep
// adds no polygons to the count, even when only the last one lacks room.
TEST(BOX, FailsAtTheNodeLimitAndAtAFullMesh) {
  struct Row {
    const char* name;
    int32_t segments;
    int64_t nodes, polys, vertices;  // capacities
    int32_t nodesWritten, polysWritten;
    bool fails;
  };
  // The limit of 500 nodes falls between the first two rows: 62 x 8 = 496 fits, 63 x 8 = 504 does
  // not, and writing stops within station 63. The next three rows fall short of what 3 stations
  // need, which is 24 nodes, 8 polygons and 32 vertices.
  const std::vector<Row> rows = {
      {"Stations62Pass", 61, 600, 300, 1200, 496, 244, false},
      {"Stations63Fail", 62, 600, 300, 1200, 500, 0, true},
      {"NodeArraysFull", 2, 20, 20, 80, 20, 0, true},
      {"PolygonsFull", 2, 40, 7, 80, 24, 0, true},
      {"VertexListFull", 2, 40, 20, 31, 24, 0, true},
      // a huge segment count fails at the 501st node like any other, with no table of its size
      {"TwentyMillionSegments", 20000000, 600, 300, 1200, 500, 0, true},
      {"SegmentsNearTheLargestWord", 2147483646, 600, 300, 1200, 500, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, row.vertices);
    int32_t ierr = -1;  // lowered by one on failure
    // Taken anew for each row, so that memory used by earlier rows does not count against this
    // one.
    const int64_t peak = dispmesh::testing::peakResidentKb();
    dispmesh::BOX(a.sink, kSweepXyz, boxRecord(), kSweepPlacement, 1, std::vector<int32_t>{row.segments, 1, 1, 1, 0},
                  6, ierr);
    // Bounds the memory of the call itself: storage sized by the 20 million segments, rather than
    // by the nodes that fit, would exceed it.
    EXPECT_LT(dispmesh::testing::peakResidentKb() - peak, dispmesh::testing::kMeshCallPeakGrowthKb);
    EXPECT_EQ(ierr, row.fails ? -2 : -1);
    EXPECT_EQ(screen.take(), row.fails ? kTooRefined : "");
    EXPECT_EQ(a.sink.nextNode, row.nodesWritten + 1);
    EXPECT_EQ(a.sink.nextPoly, row.polysWritten + 1);
  }
}

// The refinement lowers ierr once and BOX once more, hence -2 and two error lines, the inner one
// first. The 16 nodes and 4 polygons of the sweep stay in the mesh, and the text about a too
// refined mesh is absent because the sweep itself succeeded.
TEST(BOX, RefinementFailureLowersTheErrorBelowQ4MSH1s) {
  dmstest::ConsoleCapture screen;
  MeshArrays a(16, 20, 80);  // room for the stations, none for the refinement's nodes
  int32_t ierr = 0;
  dispmesh::BOX(a.sink, kSweepXyz, boxRecord(), kSweepPlacement, 1, std::vector<int32_t>{1, 3, 1, 1, 0}, 6, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(screen.take(), "\n  *** ERROR IN Q4MSH1 ***\n\n  *** ERROR IN B O X  ***\n");
  EXPECT_EQ(a.sink.nextNode, 17);
  EXPECT_EQ(a.sink.nextPoly, 5);
}

// Entered through BOX, so it also covers the hand-over on mesh word 5 = -99. Neighbouring faces
// share their corner nodes here, which leaves 4 nodes a station instead of 8.
TEST(BoxIP, CornersAtTheIntegrationPoints) {
  MeshArrays a(20, 10, 40);
  std::vector<double> rec = boxRecord();
  // Word 22 = 0.2 is above 0.001, which selects the stored positions. They set ETA only; the
  // sections still stand at the even fractions 0, 0.5 and 1.
  rec[20] = 0.05;  // words 21 to 23: the positions given for ETA
  rec[21] = 0.2;
  rec[22] = 0.9;
  int32_t ierr = 0;
  dispmesh::BOX(a.sink, kSweepXyz, rec, kSweepPlacement, 4, std::vector<int32_t>{2, 1, 1, 1, -99}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 13);
  EXPECT_EQ(a.sink.nextPoly, 9);
  // The code carries corner and station: corner 1 of station 2 is 2 + (1000 + 2)/1e6 = 2.001002.
  // That node has ETA 0.2 from the record, yet its y of 1.575 is the half width at mid-length.
  const std::vector<NodeRow> nodes = {
      {2.001001, 0.05, 1.1, -1.65, 2.3200000000000003, 3.1, 2.0100000000000002},
      {2.002001, 0.05, 0.55, 1.65, -0.32000000000000006, 2.55, 3.9899999999999998},
      {2.003001, 0.05, -0.55, 1.65, -0.32000000000000006, 1.45, 3.9899999999999998},
      {2.004001, 0.05, -1.1, -1.65, 2.3200000000000003, 0.8999999999999999, 2.0100000000000002},
      {2.001002, 0.2, 1.575, -1.2999999999999998, 2.29, 3.575, 4.37},
      {2.002002, 0.2, 0.45, 1.2999999999999998, 0.2100000000000002, 2.45, 5.930000000000001},
      {2.003002, 0.2, -0.45, 1.2999999999999998, 0.2100000000000002, 1.55, 5.930000000000001},
      {2.004002, 0.2, -1.575, -1.2999999999999998, 2.29, 0.42500000000000004, 4.37},
      {2.001003, 0.9, 2.05, -0.95, 2.26, 4.05, 6.7299999999999995},
      {2.002003, 0.9, 0.35, 0.95, 0.74, 2.35, 7.87},
      {2.003003, 0.9, -0.35, 0.95, 0.74, 1.65, 7.87},
      {2.004003, 0.9, -2.05, -0.95, 2.26, -0.04999999999999982, 6.7299999999999995},
  };
  expectNodes(a, 1, nodes, 4);
  // The fourth face of each segment closes the section from corner 4 back to corner 1.
  expectQuads(a, 1,
              {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8},
               {5, 6, 10, 9}, {6, 7, 11, 10}, {7, 8, 12, 11}, {8, 5, 9, 12}});
}

// One station (mesh word 1 = 0): the section stands at the single stored position, word 21, which
// is also its ETA; no polygon.
TEST(BoxIP, OneStationAtItsPosition) {
  MeshArrays a(20, 10, 40);
  std::vector<double> rec = boxRecord();
  rec[20] = 0.25;
  int32_t ierr = 0;
  // Segment count 0 means one station, for which the position comes from word 21 whatever word 22
  // holds; here word 22 is 0.
  dispmesh::Box_IP(a.sink, kSweepXyz, rec, kSweepPlacement, 4, std::vector<int32_t>{0, 1, 1, 1, -99}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 5);
  EXPECT_EQ(a.sink.nextPoly, 1);
  const double f = 0.25;
  // Worked for f = 0.25: widths 2.675 and 1.0, depth 2.95, about the centre (1.125, 2, 4.075).
  // Place and section both follow the stored position, unlike with several stations.
  const double s = 2.2 + f * (4.1 - 2.2), q = 1.1 + f * (0.7 - 1.1), r = 3.3 + f * (1.9 - 3.3);
  const double centre[3] = {1 + f * 0.5, 2, 3 + f * 4.3};
  const double yz[4][2] = {{s / 2, -r / 2}, {q / 2, r / 2}, {-q / 2, r / 2}, {-s / 2, -r / 2}};
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(a.eta_[j], f);
    EXPECT_EQ(a.vrtxpr_[j], 2 + (1000.0 * (j + 1) + 1) / 1e6);
    EXPECT_EQ(a.yzloc_[2 * j], yz[j][0]);
    EXPECT_EQ(a.yzloc_[2 * j + 1], yz[j][1]);
    // global offset y (0, 1, 0) + z (-0.8, 0, 0.6)
    EXPECT_NEAR(a.expcoo_[3 * j], centre[0] - 0.8 * yz[j][1], 1e-12);
    EXPECT_NEAR(a.expcoo_[3 * j + 1], centre[1] + yz[j][0], 1e-12);
    EXPECT_NEAR(a.expcoo_[3 * j + 2], centre[2] + 0.6 * yz[j][1], 1e-12);
  }
}

// With 4 nodes a station the limit of 500 is met exactly by 125 stations, and 126 would need 504.
// The arrays hold 600 nodes, so it is the limit and not their size that stops the sweep.
TEST(BoxIP, FailuresStoreTheirText) {
  struct Row {
    const char* name;
    int32_t segments;
    std::size_t recordWords;
    double word22;
    int32_t nodesWritten;
    std::string text;
  };
  // The stored text names Cone_IP, as the tube's integration-point mesher does.
  const std::string maxNodes = "*** ERROR IN Cone_IP        ***\n*** Max Nodes Exceeded      ***\n";
  // With word 22 at 0 the stations are evenly spaced and the record's length does not matter, so
  // 125 stations pass with 30 words. RecordTooShort is refused before the sweep starts, because 21
  // - 1 + 5 = 25 exceeds 24, and so it writes no nodes.
  const std::vector<Row> rows = {
      {"Stations125Pass", 124, 30, 0.0, 500, ""},
      {"Stations126Fail", 125, 30, 0.0, 500, maxNodes},
      {"TwentyMillionSegments", 20000000, 30, 0.0, 500, maxNodes},
      {"SegmentsNearTheLargestWord", 2147483646, 30, 0.0, 500, maxNodes},
      // positions asked for beyond the record: words 21 to 25 for 5 stations, 24 words held
      {"RecordTooShort", 4, 24, 0.3, 0, "*** ERROR IN Cone_IP        ***\n***                         ***\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(600, 600, 2400);
    std::vector<double> rec = boxRecord();
    rec.resize(row.recordWords);
    // Set after the resize, which must leave at least 22 words for this index to be valid.
    rec[21] = row.word22;
    int32_t ierr = 0;
    const int64_t peak = dispmesh::testing::peakResidentKb();
    dispmesh::Box_IP(a.sink, kSweepXyz, rec, kSweepPlacement, 1, std::vector<int32_t>{row.segments, 1, 1, 1, -99}, 6,
                     ierr);
    EXPECT_LT(dispmesh::testing::peakResidentKb() - peak, dispmesh::testing::kMeshCallPeakGrowthKb);
    // One failure lowers ierr by exactly one, as Box_IP has no refinement step that could lower it
    // again.
    EXPECT_EQ(ierr, row.text.empty() ? 0 : -1);
    EXPECT_EQ(screen.take(), row.text);
    EXPECT_EQ(a.sink.nextNode, row.nodesWritten + 1);
  }
}

}  // namespace
