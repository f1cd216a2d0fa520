// Composite: a pipe and a box drawn one after the other with the shared mesh row, the node codes
// packed with the component number, a nested composite, a failing component passed over, a
// component too long for the section row, and a full mesh that fails the element and the build.
#include "dispmesh/composite.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dispmesh/movexp.h"
#include "dispmesh/movexp_testing.h"
#include "dispmesh/shapes_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::Frame;
using dispmesh::testing::MeshArrays;

const std::vector<double> kAlongX = {0, 0, 0, 4, 0, 0};
std::vector<double> identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}; }

// A record of 30 words: code 14, two components from word 5 on. Component 1 at pointer 4: section
// type 1 (word 9), dimensions Di 0, D 0.5, t 0.0625 (words 10 to 12); component 2 at pointer 9:
// type 3 (word 14), H 0.5, three walls 0.03125 and B 0.25 (words 15 to 19); pointer 16 closes.
std::vector<double> pipeAndBox(double secondType = 3) {
  std::vector<double> r(30, 0.0);
  const std::vector<double> head = {14, 0, 0, 0, 2, 4, 9, 16, 1, 0, 0.5, 0.0625, 0, secondType, 0.5, 0.03125, 0.03125, 0.03125, 0.25};
  std::copy(head.begin(), head.end(), r.begin());
  return r;
}

// The two 4-byte reals of a node code.
std::array<float, 2> unpacked(double code) {
  std::array<float, 2> h;
  std::memcpy(h.data(), &code, sizeof code);
  return h;
}

// The pipe's 32 ring nodes keep their code (0.5) beside component 1; the box's carry 2 or 3
// beside component 2. The mesh row is shared: with zeros CONE's defaults (2, 8) stay for the box,
// whose sides are then divided 8 times across; given words stay as they are.
TEST(Composite, PipeAndBox) {
  struct Row {
    const char* name;
    std::vector<int32_t> meshpr, meshprAfter;
    int32_t boxNodes, boxPolys;
  };
  const std::vector<Row> rows = {
      {"Zeros", {0, 0, 0, 0, 0}, {2, 8, 1, 1, 0}, 80, 36},
      {"Given", {2, 2, 2, 2, 0}, {2, 2, 2, 2, 0}, 40, 16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(300, 300, 1200);
    a.vrtxpr_.assign(a.vrtxpr_.size(), 0.5);
    std::vector<int32_t> meshpr = row.meshpr;
    std::vector<double> placement = identity();
    int32_t ierr = 0;
    dispmesh::Composite(a.sink, kAlongX, pipeAndBox(), placement, 7, meshpr, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), "");
    EXPECT_EQ(meshpr, row.meshprAfter);
    ASSERT_EQ(a.sink.nextNode, 1 + 32 + row.boxNodes);
    ASSERT_EQ(a.sink.nextPoly, 1 + 16 + row.boxPolys);
    for (int32_t k = 1; k <= 32; ++k) EXPECT_EQ(unpacked(a.vrtxpr_[static_cast<std::size_t>(k - 1)]), (std::array<float, 2>{0.5f, 1})) << k;
    for (int32_t k = 33; k < a.sink.nextNode; ++k) {
      const std::array<float, 2> h = unpacked(a.vrtxpr_[static_cast<std::size_t>(k - 1)]);
      EXPECT_TRUE(h[0] == 2 || h[0] == 3) << k;
      EXPECT_EQ(h[1], 2) << k;
    }
    // the pipe of radius 0.25 and the box's first corner (0, B/2, -H/2)
    EXPECT_EQ(dispmesh::testing::at(a, 1), (std::array<double, 3>{0, 0.25, 0}));
    EXPECT_EQ(dispmesh::testing::at(a, 33), (std::array<double, 3>{0, 0.125, -0.25}));
  }
}

// A box, then an I (pointer 11, section type 2 at word 16, six dimensions): from a row of zeros
// the box's defaults (2, 1, 1, 1) stay, and the I finds words 3 and 4 at 1, not its own 2 and 2.
TEST(Composite, BoxThenIprofShareTheMeshRow) {
  std::vector<double> record(30, 0.0);
  const std::vector<double> head = {14, 0, 0, 0, 2, 4, 11, 19, 3, 0.5, 0.03125, 0.03125, 0.03125, 0.25,
                                    0, 2, 0.75, 0.03125, 0.375, 0.03125, 0.5, 0.03125};
  std::copy(head.begin(), head.end(), record.begin());
  MeshArrays a(300, 300, 1200);
  std::vector<int32_t> meshpr = {0, 0, 0, 0, 0};
  std::vector<double> placement = identity();
  int32_t ierr = 0;
  dispmesh::Composite(a.sink, kAlongX, record, placement, 7, meshpr, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(meshpr, (std::vector<int32_t>{2, 1, 1, 1, 0}));
  // 3 stations of 8 nodes each: the box's 4 and the I's 5 quadrilaterals a segment
  EXPECT_EQ(a.sink.nextNode, 1 + 24 + 24);
  EXPECT_EQ(a.sink.nextPoly, 1 + 8 + 10);
  EXPECT_EQ(unpacked(a.vrtxpr_[24])[1], 2);  // the I's first node, component 2
}

TEST(Composite, RecordsThatDrawLittleOrNothing) {
  const std::string kComposite = "\n  *** ERROR IN Composite  ***\n";
  std::vector<double> nested = pipeAndBox(14);
  std::vector<double> none = pipeAndBox();
  none[4] = 0;
  // one component of 100 dimension words: passed over; of 99: drawn, the words beyond the record 0
  std::vector<double> hundred = {14, 0, 0, 0, 1, 4, 106, 0, 1, 0, 0.5, 0.0625};
  std::vector<double> ninetyNine = hundred;
  ninetyNine[6] = 105;
  // a count of 1000 cut to the two components whose pointers lie in an 8-word record: neither
  // has a section type there
  std::vector<double> cut = {14, 0, 0, 0, 1000, 4, 9, 16};
  struct Row {
    const char* name;
    std::vector<double> record;
    int32_t ierr, nodes;
    std::string screen;
  };
  const std::vector<Row> rows = {
      {"Nested", nested, -1, 32, kComposite},
      {"NoComponents", none, 0, 0, ""},
      {"HundredWords", hundred, 0, 0, kComposite},
      {"NinetyNineWords", ninetyNine, 0, 32, ""},
      {"PointersPastTheRecord", cut, 0, 0, ""},
      // pointers far beyond any record: a component of no section and a negative count
      {"HugePointers", {14, 0, 0, 0, 1, 1e30, -1e30}, 0, 0, kComposite},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(300, 300, 1200);
    std::vector<int32_t> meshpr = {0, 0, 0, 0, 0};
    std::vector<double> placement = identity();
    int32_t ierr = 0;
    dispmesh::Composite(a.sink, kAlongX, row.record, placement, 7, meshpr, 6, ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodes);
  }
}

// A composite beam through the driver whose first component is a bar of shape 3: the bar's and
// MOVEX1's lines, then the pipe; the element and the build succeed. With a mesh one node short
// of the pipe and box, the box's refinement fails: its lines, MOVEX1's, Composite's, then
// MOVEX1's and MOVEXP's for the element; the build fails with the refusal on record.
TEST(Composite, ThroughTheDriver) {
  const std::string kMovex1 = "\n  *** ERROR IN MOVEX1 ***\n";
  {
    dmstest::ConsoleCapture screen;
    Frame f;
    f.node(0, 0, 0);
    f.node(4, 0, 0);
    const int32_t e = f.element(15, {1, 2}, 14);
    const std::vector<double> words = {2, 4, 9, 14, 13, 3, 0.5, 0, 0, 1, 0, 0.5, 0.0625};
    for (std::size_t k = 0; k < words.size(); ++k) f.word(e, 5 + static_cast<int32_t>(k)) = words[k];
    MeshArrays mesh(100, 100, 400);
    dispmesh::DriverArrays out = f.arrays(0, 0);
    int32_t ierr = 0;
    dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), "\n  *** ERROR IN BAR  ***\n" + kMovex1);
    EXPECT_EQ(mesh.sink.nextNode, 33);
    EXPECT_EQ(out.NPART, 1);
  }
  {
    dmstest::ConsoleCapture screen;
    Frame f;
    f.node(0, 0, 0);
    f.node(4, 0, 0);
    const int32_t e = f.element(15, {1, 2}, 14, {2, 2, 2, 2, 0});
    const std::vector<double> record = pipeAndBox();
    for (std::size_t k = 1; k < record.size(); ++k) f.word(e, 1 + static_cast<int32_t>(k)) = record[k];
    MeshArrays mesh(71, 100, 400);
    dispmesh::DriverArrays out = f.arrays(0, 0);
    int32_t ierr = 0;
    dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), "\n  *** ERROR IN Q4MSH1 ***\n\n  *** ERROR IN B O X  ***\n" + kMovex1 +
                                 "\n  *** ERROR IN Composite  ***\n" + kMovex1 + "\n  *** ERROR IN MOVEXP ***\n");
    EXPECT_EQ(mesh.sink.firstRefusal.what, dispmesh::MeshCapacity::Nodes);
    EXPECT_EQ(mesh.sink.firstRefusal.needed, 72);
    EXPECT_EQ(mesh.sink.nextNode, 71);  // the last refinement needs nodes 71 and 72
  }
}

}  // namespace
