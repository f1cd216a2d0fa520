// IPROF: section nodes and faces of the I section, refinement of the flange halves and the web,
// and the failures at the node limit, at a full mesh and in the refinement.
#include "dispmesh/iprof.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispmesh/gentoolkit_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::expectNodes;
using dispmesh::testing::expectQuads;
using dispmesh::testing::kSweepPlacement;
using dispmesh::testing::kSweepXyz;
using dispmesh::testing::MeshArrays;
using dispmesh::testing::NodeRow;

// Flange widths 0.9 and 1.3, depth 2.1 at end 1; 0.5, 1.7, 1.2 at end 2.
const std::vector<double> kRecord = {2, 0.9, 1.3, 2.1, 0.5, 1.7, 1.2, 0, 0, 0, 0, 0, 0};

TEST(IPROF, DriverDefaultsGiveThreeStationsAndTenFaces) {
  MeshArrays a(30, 20, 80);
  int32_t ierr = 0;
  dispmesh::IPROF(a.sink, kSweepXyz, kRecord, kSweepPlacement, 5, std::vector<int32_t>{2, 1, 2, 2, 0}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 25);
  EXPECT_EQ(a.sink.nextPoly, 11);
  const std::vector<NodeRow> nodes = {
      {3.0, 0.0, -0.45, -1.05, 1.84, 1.55, 2.37},
      {3.0, 0.0, 0.0, -1.05, 1.84, 2.0, 2.37},
      {3.0, 0.0, 0.45, -1.05, 1.84, 2.45, 2.37},
      {3.0, 0.0, -0.65, 1.05, 0.15999999999999992, 1.35, 3.63},
      {3.0, 0.0, 0.0, 1.05, 0.15999999999999992, 2.0, 3.63},
      {3.0, 0.0, 0.65, 1.05, 0.15999999999999992, 2.65, 3.63},
      {2.0, 0.0, 0.0, -1.05, 1.84, 2.0, 2.37},
      {2.0, 0.0, 0.0, 1.05, 0.15999999999999992, 2.0, 3.63},
      {3.0, 0.5, -0.35, -0.825, 1.9100000000000001, 1.65, 4.655},
      {3.0, 0.5, 0.0, -0.825, 1.9100000000000001, 2.0, 4.655},
      {3.0, 0.5, 0.35, -0.825, 1.9100000000000001, 2.35, 4.655},
      {3.0, 0.5, -0.75, 0.825, 0.59, 1.25, 5.6450000000000005},
      {3.0, 0.5, 0.0, 0.825, 0.59, 2.0, 5.6450000000000005},
      {3.0, 0.5, 0.75, 0.825, 0.59, 2.75, 5.6450000000000005},
      {2.0, 0.5, 0.0, -0.825, 1.9100000000000001, 2.0, 4.655},
      {2.0, 0.5, 0.0, 0.825, 0.59, 2.0, 5.6450000000000005},
      {3.0, 1.0, -0.25, -0.6, 1.98, 1.75, 6.9399999999999995},
      {3.0, 1.0, 0.0, -0.6, 1.98, 2.0, 6.9399999999999995},
      {3.0, 1.0, 0.25, -0.6, 1.98, 2.25, 6.9399999999999995},
      {3.0, 1.0, -0.85, 0.6, 1.02, 1.15, 7.66},
      {3.0, 1.0, 0.0, 0.6, 1.02, 2.0, 7.66},
      {3.0, 1.0, 0.85, 0.6, 1.02, 2.85, 7.66},
      {2.0, 1.0, 0.0, -0.6, 1.98, 2.0, 6.9399999999999995},
      {2.0, 1.0, 0.0, 0.6, 1.02, 2.0, 7.66},
  };
  expectNodes(a, 1, nodes, 5);
  // lower flange halves, web, upper flange halves of each segment
  expectQuads(a, 1,
              {{1, 2, 10, 9}, {2, 3, 11, 10}, {7, 8, 16, 15}, {5, 4, 12, 13}, {6, 5, 13, 14},
               {9, 10, 18, 17}, {10, 11, 19, 18}, {15, 16, 24, 23}, {13, 12, 20, 21}, {14, 13, 21, 22}});
}

TEST(IPROF, RefinesFlangeHalvesAndWeb) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int32_t nodes, polys;
    std::vector<std::array<int32_t, 4>> quads;  // all polygons from 1
  };
  const std::vector<Row> rows = {
      // upper flange in 4: 2 strips a half; the other faces go to the mesher 1 x 1 and stay
      {"UpperFlange4", {1, 1, 4, 2, 0}, 20, 7,
       {{1, 2, 10, 9}, {2, 3, 11, 10}, {7, 8, 16, 15}, {5, 17, 18, 13}, {6, 19, 20, 14},
        {17, 4, 12, 18}, {19, 5, 13, 20}}},
      // lower flange 3: 3 div 2 = 1 strip a half, nothing changes
      {"LowerFlange3", {1, 1, 2, 3, 0}, 16, 5,
       {{1, 2, 10, 9}, {2, 3, 11, 10}, {7, 8, 16, 15}, {5, 4, 12, 13}, {6, 5, 13, 14}}},
      {"Web2", {1, 2, 2, 2, 0}, 18, 6,
       {{1, 2, 10, 9}, {2, 3, 11, 10}, {7, 17, 18, 15}, {5, 4, 12, 13}, {6, 5, 13, 14}, {17, 8, 16, 18}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(40, 20, 80);
    int32_t ierr = 0;
    dispmesh::IPROF(a.sink, kSweepXyz, kRecord, kSweepPlacement, 3, row.meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, row.nodes + 1);
    EXPECT_EQ(a.sink.nextPoly, row.polys + 1);
    expectQuads(a, 1, row.quads);
  }
}

TEST(IPROF, Failures) {
  const std::string tooRefined =
      "\n  *** ERROR IN -IPROF-  ***\n\n\n   Too Refined Mesh.                   \n"
      "   MXNOD has to be increased           \n";
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int64_t nodes, polys, vertices;  // capacities
    int32_t ierr, nodesWritten, polysWritten;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"Stations62Pass", {61, 1, 2, 2, 0}, 600, 400, 1600, -1, 496, 305, ""},
      {"Stations63Fail", {62, 1, 2, 2, 0}, 600, 400, 1600, -2, 500, 0, tooRefined},
      // a huge segment count fails at the 501st node like any other, with no table of its size
      {"TwentyMillionSegments", {20000000, 1, 2, 2, 0}, 600, 400, 1600, -2, 500, 0, tooRefined},
      {"SegmentsNearTheLargestWord", {2147483646, 1, 2, 2, 0}, 600, 400, 1600, -2, 500, 0, tooRefined},
      {"NodeArraysFull", {2, 1, 2, 2, 0}, 23, 20, 80, -2, 23, 0, tooRefined},
      {"PolygonsFull", {2, 1, 2, 2, 0}, 30, 9, 80, -2, 24, 0, tooRefined},
      // no room for the web's new nodes: the mesher's error word and lines only
      {"RefinementFails", {1, 2, 2, 2, 0}, 16, 20, 80, -1, 16, 5, "\n  *** ERROR IN Q4MSH1 ***\n"},
      // web divisions of the largest word (an integration-point kind): the mesher's grid limit
      {"WebDivisionsAtTheLargestWord", {1, 2147483647, 2, 2, 0}, 600, 400, 1600, -1, 16, 5,
       "\n  *** ERROR IN Q4MESH ***\n\n   Number of local nodes exceeds  limit :       5000\n"
       "\n  *** ERROR IN Q4MSH1 ***\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, row.vertices);
    int32_t ierr = -1;
    const int64_t peak = dispmesh::testing::peakResidentKb();
    dispmesh::IPROF(a.sink, kSweepXyz, kRecord, kSweepPlacement, 1, row.meshpr, 6, ierr);
    EXPECT_LT(dispmesh::testing::peakResidentKb() - peak, dispmesh::testing::kMeshCallPeakGrowthKb);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.text);
    EXPECT_EQ(a.sink.nextNode, row.nodesWritten + 1);
    EXPECT_EQ(a.sink.nextPoly, row.polysWritten + 1);
  }
}

}  // namespace
