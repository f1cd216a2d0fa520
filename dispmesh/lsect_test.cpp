// LSECT and DIRCOS: the angle section's nodes in section axes with YZLOC in principal axes, its
// two legs, refinement across the legs, and the failures.
#include "dispmesh/lsect.h"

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

// Calls DIRCOS directly with three different angles, so that a swapped or wrongly signed angle
// shows, and then with all angles zero.
TEST(DIRCOS, NineCosines) {
  struct Row {
    double p, q, s;
    std::vector<double> a;
  };
  // The short h shows in the first row too: words 2 and 4 would be equal and opposite with an
  // exact pi/2, but differ from the ninth decimal on (0.6442176858 against 0.6442176886).
  const std::vector<Row> rows = {
      {0.3, -0.2, 0.7,
       {0.6216099682706645, -0.6442176858648785, -0.1986693290359431, 0.6442176886105035, 0.5403023058681398,
        -0.29552020494660947, 0.19866933255417926, 0.29552020837606974, 0.8775825618903728}},
      // h = 1.570796325 is not pi/2: the off-diagonal words are cos(h), not 0
      {0, 0, 0,
       {1.0, 1.7948965149208059e-09, 1.7948965149208059e-09, 1.7948965149208059e-09, 1.0, 1.7948965149208059e-09,
        1.7948965149208059e-09, 1.7948965149208059e-09, 1.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.p);
    // No cosine can be -5, so a word left unwritten stands out.
    std::vector<double> a(9, -5.0);
    int32_t ierr = 3;
    dispmesh::DIRCOS(row.p, row.q, row.s, a, 6, ierr);
    EXPECT_EQ(ierr, 3);
    // Compares with no tolerance: rounding h differently or replacing a cosine by the matching
    // sine changes the last digits and fails here.
    EXPECT_EQ(a, row.a);
  }
}

// Legs 0.31 and 0.23 at end 1, 0.17 and 0.41 at end 2; G 0.013, H 0.11, I 0.07, J 0.02; word 9
// the angle of the principal axes.
std::vector<double> lsectRecord(double angle) {
  // Word k is element k - 1, so the angle lands in word 9, between I (word 8) and J (word 10). The
  // closing zeros are words 11 to 13, a beam without imperfection.
  return {6, 0.31, 0.23, 0.17, 0.41, 0.013, 0.11, 0.07, angle, 0.02, 0, 0, 0};
}

// Checks the plain sweep, with both legs undivided. The global coordinates are the same for both
// angles at equal stations, because word 9 turns only YZLOC.
TEST(LSECT, NodesAndLegs) {
  struct Row {
    const char* name;
    double angle;
    int32_t segments;
    // A node row reads: code, position along the beam, YZLOC y and z, then global x, y, z.
    std::vector<NodeRow> nodes;
  };
  // Traced for node 1 at angle 0.3: the section point (0.11, -0.07) turns to y = 0.11 cos 0.3 -
  // 0.07 sin 0.3 = 0.0844. Leg lengths are interpolated between the ends: at position 0.5 leg 1
  // measures (0.31 + 0.17) / 2 = 0.24, so its far point has y = 0.11 - 0.24 = -0.13, seen as
  // global y 1.87.
  const std::vector<Row> rows = {
      {"Angle03", 0.3, 2,
       {{3.0, 0.0, 0.08440059921749177, -0.09938077678291946, 1.056, 2.11, 2.958},
        {3.0, 0.0, -0.2117537124114461, -0.007769513249470519, 1.056, 1.8, 2.958},
        {2.0, 0.0, 0.059084182255663205, -0.09154949135183431, 1.056, 2.0835, 2.958},
        {2.0, 0.0, 0.12705383018215924, 0.12817790114705507, 0.872, 2.0835, 3.096},
        {3.0, 0.5, 0.08440059921749177, -0.09938077678291946, 1.306, 2.11, 5.1080000000000005},
        {3.0, 0.5, -0.14488015817265368, -0.028455927595733184, 1.306, 1.87, 5.1080000000000005},
        {2.0, 0.5, 0.059084182255663205, -0.09154949135183431, 1.306, 2.0835, 5.1080000000000005},
        {2.0, 0.5, 0.15365064893600552, 0.2141581851683596, 1.05, 2.0835, 5.300000000000001},
        {3.0, 1.0, 0.08440059921749177, -0.09938077678291946, 1.556, 2.11, 7.258},
        {3.0, 1.0, -0.07800660393386125, -0.04914234194199585, 1.556, 1.94, 7.258},
        {2.0, 1.0, 0.059084182255663205, -0.09154949135183431, 1.556, 2.0835, 7.258},
        {2.0, 1.0, 0.18024746768985178, 0.30013846918966414, 1.228, 2.0835, 7.504}}},
      // a quarter turn: (y, z) becomes (z, -y) up to rounding
      {"QuarterTurn", 1.570796325, 1,
       {{3.0, 0.0, -0.06999999980256139, -0.11000000012564276, 1.056, 2.11, 2.958},
        {3.0, 0.0, -0.07000000035897931, 0.19999999987435726, 1.056, 1.8, 2.958},
        {2.0, 0.0, -0.06999999985012614, -0.08350000012564275, 1.056, 2.0835, 2.958},
        {2.0, 0.0, 0.16000000014987387, -0.08349999971281655, 0.872, 2.0835, 3.096},
        {3.0, 1.0, -0.06999999980256139, -0.11000000012564276, 1.556, 2.11, 7.258},
        {3.0, 1.0, -0.07000000010769379, 0.05999999987435726, 1.556, 1.94, 7.258},
        {2.0, 1.0, -0.06999999985012614, -0.08350000012564275, 1.556, 2.0835, 7.258},
        {2.0, 1.0, 0.3400000001498738, -0.08349999938973518, 1.228, 2.0835, 7.504}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Room for 20 nodes, 10 polygons and 40 vertex words; the larger row needs 12, 4 and 16.
    MeshArrays a(20, 10, 40);
    int32_t ierr = 0;
    dispmesh::LSECT(a.sink, kSweepXyz, lsectRecord(row.angle), kSweepPlacement, 9,
                    std::vector<int32_t>{row.segments, 1, 1, 0, 0}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const int32_t n = row.segments + 1;
    // Four nodes a station and two quadrilaterals a segment: 2 segments leave the counters at 13
    // and 5.
    EXPECT_EQ(a.sink.nextNode, 4 * n + 1);
    EXPECT_EQ(a.sink.nextPoly, 2 * row.segments + 1);
    expectNodes(a, 1, row.nodes, 9);
    std::vector<std::array<int32_t, 4>> quads;
    for (int32_t i = 0; i < row.segments; ++i) {
      const int32_t b = 4 * i;
      // Each quadrilateral runs out along its leg at one station and back at the next, where node
      // numbers are 4 higher: 1, 2, 6, 5 for leg 1 of the first segment.
      quads.push_back({b + 1, b + 2, b + 6, b + 5});
      quads.push_back({b + 3, b + 4, b + 8, b + 7});
    }
    expectQuads(a, 1, quads);
  }
}

// Pins which mesh word divides which leg; each row divides just one leg, so swapped words would
// split the wrong quadrilateral.
TEST(LSECT, RefinesLeg1ByWord3AndLeg2ByWord2) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    int32_t nodes, polys;
    std::vector<std::array<int32_t, 4>> quads;
  };
  // One segment starts with 8 nodes and 2 quadrilaterals. Leg 1 in 4 adds 3 nodes at each of the 2
  // stations, 9 to 11 and 12 to 14, giving 14 nodes and 5 polygons. The first piece takes the
  // place of the divided quadrilateral and the others are appended, so the undivided leg keeps its
  // polygon number.
  const std::vector<Row> rows = {
      {"Leg1In4", {1, 1, 4, 0, 0}, 14, 5,
       {{1, 9, 12, 5}, {3, 4, 8, 7}, {9, 10, 13, 12}, {10, 11, 14, 13}, {11, 2, 6, 14}}},
      {"Leg2In2", {1, 2, 1, 0, 0}, 10, 3, {{1, 2, 6, 5}, {3, 9, 10, 7}, {9, 4, 8, 10}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(20, 10, 40);
    int32_t ierr = 0;
    dispmesh::LSECT(a.sink, kSweepXyz, lsectRecord(0.3), kSweepPlacement, 1, row.meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, row.nodes + 1);
    EXPECT_EQ(a.sink.nextPoly, row.polys + 1);
    expectQuads(a, 1, row.quads);
  }
}

// Covers the limit of 500 nodes a call, full mesh arrays and a failing refinement, with what
// remains in the mesh after each.
TEST(LSECT, Failures) {
  const std::string tooRefined =
      "\n  *** ERROR IN LSECT  ***\n\n\n   Too Refined Mesh.                   \n"
      "   MXNOD has to be increased           \n";
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr;
    // Capacities the mesh is booked with; the next two members hold the expected outcome.
    int64_t nodes, polys, vertices;
    int32_t ierr, nodesWritten, polysWritten;
    std::string text;
  };
  // At 4 nodes a station, 125 stations reach exactly 500 nodes and pass. With 2 segments, 11
  // booked nodes stop at the 12th, while 15 vertex words are one short of 4 quadrilaterals, so all
  // 12 nodes stay but no polygon. In the last row the 8 nodes hold the sweep but not the added
  // ones, so its 2 quadrilaterals remain.
  const std::vector<Row> rows = {
      {"Stations125Pass", {124, 1, 1, 0, 0}, 600, 300, 1200, -1, 500, 248, ""},
      {"Stations126Fail", {125, 1, 1, 0, 0}, 600, 300, 1200, -2, 500, 0, tooRefined},
      // a huge segment count fails at the 501st node like any other, with no table of its size
      {"TwentyMillionSegments", {20000000, 1, 1, 0, 0}, 600, 300, 1200, -2, 500, 0, tooRefined},
      {"SegmentsNearTheLargestWord", {2147483646, 1, 1, 0, 0}, 600, 300, 1200, -2, 500, 0, tooRefined},
      {"NodeArraysFull", {2, 1, 1, 0, 0}, 11, 10, 40, -2, 11, 0, tooRefined},
      {"VertexListFull", {2, 1, 1, 0, 0}, 20, 10, 15, -2, 12, 0, tooRefined},
      {"RefinementFails", {1, 1, 4, 0, 0}, 8, 10, 40, -1, 8, 2, "\n  *** ERROR IN Q4MSH1 ***\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, row.vertices);
    // Starting at -1 tells an error word lowered to -2 from one simply set to -1.
    int32_t ierr = -1;
    // Read after the mesh arrays are built, so that the difference below is about the call alone;
    // a table sized by the segment count would exceed the bound in the huge rows.
    const int64_t peak = dispmesh::testing::peakResidentKb();
    dispmesh::LSECT(a.sink, kSweepXyz, lsectRecord(0.3), kSweepPlacement, 1, row.meshpr, 6, ierr);
    EXPECT_LT(dispmesh::testing::peakResidentKb() - peak, dispmesh::testing::kMeshCallPeakGrowthKb);
    EXPECT_EQ(ierr, row.ierr);
    // The whole console text is compared, so an empty string also requires that nothing was
    // printed.
    EXPECT_EQ(screen.take(), row.text);
    // Nodes written before a refusal stay counted; a failed call does not take them back.
    EXPECT_EQ(a.sink.nextNode, row.nodesWritten + 1);
    EXPECT_EQ(a.sink.nextPoly, row.polysWritten + 1);
  }
}

}  // namespace
