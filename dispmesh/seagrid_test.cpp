// The sea-surface display grid: the centre of the nodes, the stored-sea size of a wave record and
// the grid of nodes and quadrilaterals.
#include "dispmesh/seagrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbbuild/seamodel.h"
#include "dispmesh/meshsink_testing.h"
#include "dms/arrays.h"
#include "dms/luntab.h"
#include "seaenv/records.h"
#include "testsupport/testsupport.h"

namespace {

using dispmesh::testing::MeshArrays;

constexpr int32_t kMsgUnit = 21;

TEST(GetSeaCen, MeanOfTheNodes) {
  // Oracle: python3 (1 + 2 + 4.5)/3, (-1 + 0.5 + 7)/3, (3.3 + 0.1 - 2)/3.
  const std::vector<double> coords = {1, -1, 3.3, 2, 0.5, 0.1, 4.5, 7, -2};
  struct Row {
    const char* name;
    int32_t n;
    std::vector<double> centre;
  } rows[] = {
      {"three nodes", 3, {2.5, 2.1666666666666665, 0.4666666666666666}},
      {"no nodes", 0, {0, 0, 0}},
      {"a negative count", -4, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> grid(7, 9.0);
    dispmesh::Get_SeaCen(coords, row.n, grid);
    EXPECT_EQ(grid, (std::vector<double>{row.centre[0], row.centre[1], row.centre[2], 9, 9, 9, 9}));
  }
}

// The quadrilaterals of a 3 x 2 grid after one node and one polygon already in the mesh.
TEST(GenSeaGrid, NodesAndQuadrilaterals) {
  MeshArrays a(10, 5, 20);
  a.sink.nextNode = 2;
  a.sink.nextPoly = 2;
  a.mpnpcx_[1] = 4;
  int32_t ierr = 0;
  dispmesh::Gen_SeaGrid(a.sink, std::vector<double>{10, -5, 2.5, 3, 2, 3, 2}, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 8);
  EXPECT_EQ(a.sink.nextPoly, 4);
  // x from 10 - 1.5 in steps of 1, y from -5 - 1 in steps of 1, y fastest.
  const std::vector<double> xyz = {8.5, -6, 2.5, 8.5, -5, 2.5, 9.5, -6, 2.5, 9.5, -5, 2.5, 10.5, -6, 2.5, 10.5, -5, 2.5};
  EXPECT_EQ(std::vector<double>(a.expcoo_.begin() + 3, a.expcoo_.begin() + 21), xyz);
  EXPECT_EQ(std::vector<int32_t>(a.mpnpcx_.begin(), a.mpnpcx_.begin() + 4), (std::vector<int32_t>{1, 4, 8, 12}));
  EXPECT_EQ(std::vector<int32_t>(a.mnpcex_.begin() + 3, a.mnpcex_.begin() + 11),
            (std::vector<int32_t>{2, 3, 5, 4, 4, 5, 7, 6}));
  // Only EXPCOO is written.
  EXPECT_EQ(a.mastel_, std::vector<int32_t>(10, 0));
}

TEST(GenSeaGrid, GridSizes) {
  struct Row {
    const char* name;
    std::vector<double> grid;
    int32_t nodes, polys;
    int64_t probe;     // a node to look at (0: none)
    double px, py;     // its x and y
  } rows[] = {
      // the default patch: 44 x 44 nodes up to -50 + 43 * 100/44 (python3: 47.727272727272734)
      {"44 by 44", {0, 0, 0, 100, 100, 44, 44}, 1936, 1849, 1936, 47.727272727272734, 47.727272727272734},
      {"second node", {0, 0, 0, 100, 100, 44, 44}, 1936, 1849, 2, -50, -47.72727272727273},
      // a single column of nodes and no polygons
      {"nx = 1", {0, 0, 0, 100, 100, 1, 5}, 5, 0, 5, -50, 30},
      // counts rounded to the nearest whole number
      {"counts 2.6 and 1.5", {0, 0, 0, 6, 4, 2.6, 1.5}, 6, 2, 6, 1, 0},
      {"no nodes", {0, 0, 0, 100, 100, 0, 44}, 0, 0, 0, 0, 0},
      {"negative count", {0, 0, 0, 100, 100, 5, -3}, 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(2000, 2000, 8000);
    int32_t ierr = 0;
    dispmesh::Gen_SeaGrid(a.sink, row.grid, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodes);
    EXPECT_EQ(a.sink.nextPoly, 1 + row.polys);
    EXPECT_EQ(a.mpnpcx_[row.polys], 1 + 4 * row.polys);
    if (row.probe > 0) {
      EXPECT_EQ(a.expcoo_[3 * (row.probe - 1)], row.px);
      EXPECT_EQ(a.expcoo_[3 * (row.probe - 1) + 1], row.py);
    }
  }
}

TEST(GenSeaGrid, RefusesAGridBeyondTheBookedArrays) {
  struct Row {
    const char* name;
    int64_t nodes, polys, vertices;
  } rows[] = {
      {"nodes", 5, 2, 8},
      {"polygons", 6, 1, 8},
      {"vertices", 6, 2, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(row.nodes, row.polys, row.vertices);
    int32_t ierr = 0;
    dispmesh::Gen_SeaGrid(a.sink, std::vector<double>{0, 0, 0, 3, 2, 3, 2}, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(a.sink.nextPoly, 1);
    EXPECT_EQ(a.expcoo_, std::vector<double>(3 * row.nodes, 0.0));
  }
}

class SeaDim : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::UnitOpenSpec spec;
    spec.name = "msg.txt";
    ASSERT_EQ(dms::unitOpen(kMsgUnit, spec), 0);
  }
  void TearDown() override { dms::unitReset(); }
  std::string messages() {
    dms::unitClose(kMsgUnit);
    return testsupport::readFile("msg.txt");
  }
  static std::vector<double> storedRecord(float aSeaSurf) {
    dbbuild::RecordImage im;
    im.intParam("nSeaSurf", 3);
    im.realParam("aSeaSurf", aSeaSurf);
    return im.record(7.0);
  }
  testsupport::ScratchDir dir_;
};

TEST_F(SeaDim, SizeOfTheStoredSurface) {
  const std::vector<double> linear = {1, 2, 10, 0, 0, 0, 50, 0, 0};
  struct Row {
    const char* name;
    std::vector<double> rec;
    double size;
  } rows[] = {
      {"type 7", storedRecord(500.0f), 500.0},
      {"type 1", linear, 0.0},
  };
  for (Row row : rows) {
    SCOPED_TRACE(row.name);
    double size = -1;
    int32_t ierr = 0;
    dispmesh::Get_SeaDim(seaenv::realView(row.rec), size, kMsgUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(size, row.size);
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(SeaDim, UnreadableSurfaceGivesZeroAndTheErrorLine) {
  const std::string kError = "\n  *** ERROR IN Get_SeaDim ***\n";
  // A type-7 record without its work space.
  std::vector<double> bare = {7, 2, 10, 0, 0, 0, 50, 0, 0};
  double size = -1;
  int32_t ierr = -2;
  dispmesh::Get_SeaDim(seaenv::realView(bare), size, kMsgUnit, ierr);
  EXPECT_EQ(size, 0.0);
  EXPECT_EQ(ierr, -3);
  // At the smallest 32-bit value the word stays there instead of wrapping to a positive one.
  ierr = INT32_MIN;
  dispmesh::Get_SeaDim(seaenv::realView(bare), size, kMsgUnit, ierr);
  EXPECT_EQ(ierr, INT32_MIN);
  EXPECT_EQ(messages(), kError + kError);

  // A work space whose MSTRU was released: the lines of the array lookup, then the error line.
  dms::UnitOpenSpec spec;
  spec.name = "msg.txt";
  ASSERT_EQ(dms::unitOpen(kMsgUnit, spec), 0);
  std::vector<double> rec = storedRecord(500.0f);
  int32_t e = 0;
  dms::ARFREE(seaenv::recordImage(seaenv::realView(rec)), "MSTRU", "NOCLEAN", 0, e);
  ASSERT_EQ(e, 0);
  size = -1;
  ierr = 0;
  dispmesh::Get_SeaDim(seaenv::realView(rec), size, kMsgUnit, ierr);
  EXPECT_EQ(size, 0.0);
  EXPECT_EQ(ierr, -1);
  const std::string text = messages();
  ASSERT_GE(text.size(), kError.size());
  EXPECT_EQ(text.substr(text.size() - kError.size()), kError);
  EXPECT_EQ(text.find(kError), text.size() - kError.size());
}

}  // namespace
