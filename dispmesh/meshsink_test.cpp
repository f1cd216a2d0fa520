// MeshSink: the capacity tests and the record of the requests they refuse, directly and through
// the generators that append to the mesh.
#include "dispmesh/meshsink.h"

#include <gtest/gtest.h>

#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dispmesh/quadpatch.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::MeshCapacity;
using dispmesh::testing::MeshArrays;

TEST(MeshSink, RecordsTheFirstRefusedRequest) {
  struct Row {
    const char* name;
    int32_t nextPoly;        // the sink's next polygon
    int64_t nodeFirst, nodeCount;  // a nodesFit request (count -1: none)
    int64_t polyCount, vertices;   // a nextPolysFit request (count -1: none)
    bool fits;
    MeshCapacity what;
    int64_t needed, booked;
  };
  // Capacities: 10 nodes, 4 polygons, 12 vertex words.
  const std::vector<Row> rows = {
      {"NodesFit", 1, 1, 10, -1, 0, true, MeshCapacity::None, 0, 0},
      {"OneNodeTooMany", 1, 3, 9, -1, 0, false, MeshCapacity::Nodes, 11, 10},
      {"PolygonsFit", 1, 1, -1, 4, 12, true, MeshCapacity::None, 0, 0},
      {"OnePolygonTooMany", 2, 1, -1, 4, 8, false, MeshCapacity::Polygons, 5, 4},
      {"OneVertexWordTooMany", 1, 1, -1, 3, 13, false, MeshCapacity::VertexWords, 13, 12},
      // the next polygon's pointer lies beyond the booked pointers: refused before it is read
      {"PointerBeyondTheBooking", 6, 1, -1, 1, 4, false, MeshCapacity::Polygons, 6, 4},
      // no polygons asked: nothing to refuse, whatever the pointer
      {"NoPolygons", 6, 1, -1, 0, 0, true, MeshCapacity::None, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(10, 4, 12);
    a.sink.nextPoly = row.nextPoly;
    for (int32_t q = 1; q < row.nextPoly && q <= 4; ++q) a.mpnpcx_[q] = 1 + 4 * q;
    bool fits = true;
    if (row.nodeCount >= 0) fits = a.sink.nodesFit(row.nodeFirst, row.nodeCount);
    if (row.polyCount >= 0) fits = a.sink.nextPolysFit(row.polyCount, row.vertices);
    EXPECT_EQ(fits, row.fits);
    EXPECT_EQ(a.sink.refusals, row.fits ? 0 : 1);
    EXPECT_EQ(a.sink.firstRefusal.what, row.what);
    EXPECT_EQ(a.sink.firstRefusal.needed, row.needed);
    EXPECT_EQ(a.sink.firstRefusal.booked, row.booked);
  }
}

TEST(MeshSink, KeepsTheFirstRefusalAndCountsTheOthers) {
  MeshArrays a(10, 4, 12);
  EXPECT_FALSE(a.sink.polysFit(1, 5, 1, 20));
  EXPECT_FALSE(a.sink.nodesFit(1, 11));
  EXPECT_TRUE(a.sink.nodesFit(1, 10));
  EXPECT_EQ(a.sink.refusals, 2);
  EXPECT_EQ(a.sink.firstRefusal.what, MeshCapacity::Polygons);
  EXPECT_EQ(a.sink.firstRefusal.needed, 5);
}

// Q4MSH1 refuses a refinement whose new polygons do not fit: its line, the mesh unchanged, and
// the refusal on record.
TEST(MeshSink, QuadPatchRefusalIsRecorded) {
  dmstest::ConsoleCapture screen;
  MeshArrays a(10, 2, 8);  // room for 2 polygons: a 2 x 2 refinement needs 4
  for (int32_t k = 1; k <= 4; ++k) a.mnpcex_[k - 1] = k;
  a.mpnpcx_[1] = 5;
  a.sink.nextNode = 5;
  a.sink.nextPoly = 2;
  int32_t ierr = 0;
  dispmesh::Q4MSH1(1, a.sink, 2, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen.take(), "\n  *** ERROR IN Q4MSH1 ***\n");
  EXPECT_EQ(a.sink.nextNode, 5);
  EXPECT_EQ(a.sink.nextPoly, 2);
  EXPECT_EQ(a.sink.refusals, 1);
  EXPECT_EQ(a.sink.firstRefusal.what, MeshCapacity::Polygons);
  EXPECT_EQ(a.sink.firstRefusal.needed, 4);
  EXPECT_EQ(a.sink.firstRefusal.booked, 2);
}

}  // namespace
