// Line: node positions (uniform, from the record, defaults), node words and polygons, and the
// failures at the node limit and at a full mesh.
#include "dispmesh/line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::MeshArrays;

const std::vector<double> kXyz = {1, 2, 3, 5, -2, 11};  // P1, P2
const std::vector<double> kPlacement(12, 0.0);

TEST(Line, PlacesNodesAndSegments) {
  struct Row {
    const char* name;
    int32_t segments;               // mesh-parameter word 1
    std::vector<double> positions;  // record words 21 on (empty: none)
    std::vector<double> eta;        // expected positions
    std::vector<double> xyz;        // expected coordinates
  };
  const std::vector<Row> rows = {
      // the axis line of the driver
      {"OneSegment", 1, {}, {0, 1}, {1, 2, 3, 5, -2, 11}},
      {"FourUniform", 4, {}, {0, 0.25, 0.5, 0.75, 1}, {1, 2, 3, 2, 1, 5, 3, 0, 7, 4, -1, 9, 5, -2, 11}},
      // word 22 above 0.001: positions from the record
      {"FromRecord", 3, {0, 0.2, 0.7, 1}, {0, 0.2, 0.7, 1}, {1, 2, 3, 1.8, 1.2, 4.6, 3.8, -0.7999999999999998, 8.6, 5, -2, 11}},
      // a negative count gives three nodes
      {"NegativeCount", -5, {}, {0, 0.5, 1}, {1, 2, 3, 3, 0, 7, 5, -2, 11}},
      // word 22 at 0.001 exactly is not above the 4-byte 0.001 (0.0010000000474974513)
      {"WordAtThreshold", 1, {0, 0.001}, {0, 1}, {1, 2, 3, 5, -2, 11}},
      // no segment: one node at the single stored position, word 21, and no polygon
      {"OneNodeAtItsPosition", 0, {0.37}, {0.37}, {1 + 0.37 * 4, 2 + 0.37 * -4, 3 + 0.37 * 8}},
      {"OneNodeWithoutPosition", 0, {}, {0}, {1, 2, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(10, 10, 20);
    a.sink.nextNode = 3;  // two nodes and one polygon already in the mesh
    a.sink.nextPoly = 2;
    a.mpnpcx_[1] = 3;
    std::vector<double> crodat(50, 0.0);
    for (std::size_t i = 0; i < row.positions.size(); ++i) crodat[20 + i] = row.positions[i];
    const std::vector<int32_t> meshpr = {row.segments, 0, 0, 0, 0};
    int32_t ierr = 0;
    dispmesh::Line(a.sink, kXyz, crodat, kPlacement, 7, meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const int32_t n = static_cast<int32_t>(row.eta.size());
    EXPECT_EQ(a.sink.nextNode, 3 + n);
    EXPECT_EQ(a.sink.nextPoly, 2 + n - 1);
    const double codes[] = {0.001001, 0.001002, 0.001003, 0.001004, 0.001005};
    for (int32_t i = 0; i < n; ++i) {
      const int32_t k = 3 + i;
      EXPECT_EQ(a.eta_[k - 1], row.eta[i]);
      EXPECT_EQ(a.mastel_[k - 1], 7);
      EXPECT_EQ(a.vrtxpr_[k - 1], codes[i]);
      EXPECT_EQ(a.yzloc_[2 * k - 2], 0.0);
      EXPECT_EQ(a.yzloc_[2 * k - 1], 0.0);
      for (int d = 0; d < 3; ++d) EXPECT_EQ(a.expcoo_[3 * (k - 1) + d], row.xyz[3 * i + d]);
    }
    for (int32_t j = 1; j < n; ++j) {
      const int32_t q = 1 + j;
      EXPECT_EQ(a.mpnpcx_[q - 1], 3 + 2 * (j - 1));
      EXPECT_EQ(a.mpnpcx_[q], 3 + 2 * j);
      EXPECT_EQ(a.mnpcex_[a.mpnpcx_[q - 1] - 1], 2 + j);
      EXPECT_EQ(a.mnpcex_[a.mpnpcx_[q - 1]], 3 + j);
    }
  }
}

TEST(Line, FailsBeyondItsNodesOrTheMesh) {
  const std::string kMaxNodes = "*** ERROR IN Line         ***\n*** Max Nodes Exceeded      ***\n";
  struct Row {
    const char* name;
    int32_t segments;
    int64_t nodes, polys, vertices;  // capacities
    int32_t nodesWritten;            // nodes that stay
    std::string text;
  };
  const std::vector<Row> rows = {
      // 2001 nodes: the 2001st fails
      {"NodeLimit", 2000, 3000, 3000, 6000, 2000, kMaxNodes},
      {"Nodes2000Pass", 1999, 3000, 3000, 6000, 2000, ""},
      // the node arrays hold 3 of 5 nodes
      {"NodeArraysFull", 4, 3, 10, 20, 3, kMaxNodes},
      // nodes fit, the 4 segments do not: nodes stay, no polygon
      {"PolygonsFull", 4, 10, 3, 20, 5, kMaxNodes},
      {"VertexListFull", 4, 10, 10, 7, 5, kMaxNodes},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, row.vertices);
    const std::vector<double> crodat(50, 0.0);
    const std::vector<int32_t> meshpr = {row.segments, 0, 0, 0, 0};
    int32_t ierr = -2;  // lowered by one on failure
    dispmesh::Line(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
    EXPECT_EQ(ierr, row.text.empty() ? -2 : -3);
    EXPECT_EQ(screen.take(), row.text);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodesWritten);
    EXPECT_EQ(a.sink.nextPoly, row.text.empty() ? row.nodesWritten : 1);
    if (!row.text.empty()) {
      EXPECT_EQ(a.mpnpcx_[1], 0);
    }
  }
}

TEST(Line, RecordTooShortForItsPositions) {
  dmstest::ConsoleCapture screen;
  MeshArrays a(10, 10, 20);
  std::vector<double> crodat(23, 0.0);  // words 21 to 23: three positions for four nodes
  crodat[21] = 0.5;
  crodat[22] = 1.0;
  const std::vector<int32_t> meshpr = {3, 0, 0, 0, 0};
  int32_t ierr = 0;
  dispmesh::Line(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen.take(), "*** ERROR IN Line         ***\n***                         ***\n");
  EXPECT_EQ(a.sink.nextNode, 4);
  EXPECT_EQ(a.sink.nextPoly, 1);
}

}  // namespace
