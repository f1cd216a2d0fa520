// ADDSUB (a sub-mesh appended behind the counters, all or nothing) and MOVSSH (a stored shell
// model read from its own work space inside RWL, placed by its TRANS0).
#include "dispmesh/movssh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dbbuild/displaytemplates.h"
#include "dbbuild/nestedmodel.h"
#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"
#include "testsupport/testsupport.h"

namespace {

using dispmesh::MeshCapacity;
using dispmesh::testing::MeshArrays;

dms::ConstIntArr ints(const std::vector<int32_t>& v) { return {dms::ConstWorkSpace(v.data(), std::ssize(v)), "list"}; }
dms::ConstRealArr reals(const std::vector<double>& v) {
  return {dms::ConstWorkSpace(v.data(), 2 * std::ssize(v)), "reals"};
}

// A sub-mesh of five nodes: a quadrilateral, a line, a polygon of one vertex and an empty one.
const std::vector<int32_t> kNodes = {1, 2, 3, 4, 4, 5, 5};
const std::vector<int32_t> kPointers = {1, 5, 7, 8, 8};
// Node k at (k, 2k, 3k) with local coordinates (k/2, -k, 7).
std::vector<double> coords() {
  std::vector<double> c;
  for (int k = 1; k <= 5; ++k) c.insert(c.end(), {1.0 * k, 2.0 * k, 3.0 * k});
  return c;
}
std::vector<double> locals() {
  std::vector<double> c;
  for (int k = 1; k <= 5; ++k) c.insert(c.end(), {k / 2.0, -1.0 * k, 7.0});
  return c;
}
// Rows of T: local x along global y, local y along global z, local z along global x, so that
// T^T (x, y, z) = (z, x, y); origin (10, 20, 30).
const std::array<double, 12> kPlacement = {0, 0, 1, 1, 0, 0, 0, 1, 0, 10, 20, 30};

// Appended behind three nodes and two polygons whose vertex lists end at word 8: the pointers
// moved by 8, the nodes by 3, positions T^T p + O, VRTXPR word 1 of 2 set to 3.
TEST(ADDSUB, AppendsBehindTheCounters) {
  MeshArrays mesh(20, 10, 40, 2);
  std::fill(mesh.vrtxpr_.begin(), mesh.vrtxpr_.end(), -4.0);
  mesh.sink.nextNode = 4;
  mesh.sink.nextPoly = 3;
  mesh.mpnpcx_[2] = 9;
  const std::vector<double> c = coords(), l = locals();
  int32_t ierr = 0;
  dispmesh::ADDSUB(12, mesh.sink, kPlacement, 4, 5, ints(kNodes), ints(kPointers), reals(c), reals(l), ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(mesh.sink.nextNode, 9);
  EXPECT_EQ(mesh.sink.nextPoly, 7);
  EXPECT_EQ(std::vector<int32_t>(mesh.mpnpcx_.begin() + 2, mesh.mpnpcx_.begin() + 7),
            (std::vector<int32_t>{9, 13, 15, 16, 16}));
  EXPECT_EQ(std::vector<int32_t>(mesh.mnpcex_.begin() + 8, mesh.mnpcex_.begin() + 16),
            (std::vector<int32_t>{4, 5, 6, 7, 7, 8, 8, 0}));
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const std::size_t n = static_cast<std::size_t>(3 + k - 1);  // display node 3 + k, 0-based
    EXPECT_EQ(mesh.expcoo_[3 * n], 10.0 + 3 * k);
    EXPECT_EQ(mesh.expcoo_[3 * n + 1], 20.0 + k);
    EXPECT_EQ(mesh.expcoo_[3 * n + 2], 30.0 + 2 * k);
    EXPECT_EQ(mesh.eta_[n], k / 2.0);
    EXPECT_EQ(mesh.yzloc_[2 * n], -1.0 * k);
    EXPECT_EQ(mesh.yzloc_[2 * n + 1], 7.0);
    EXPECT_EQ(mesh.vrtxpr_[2 * n], 3.0);
    EXPECT_EQ(mesh.vrtxpr_[2 * n + 1], -4.0);
    EXPECT_EQ(mesh.mastel_[n], 12);
  }
  EXPECT_EQ(mesh.mastel_[8], 0);
  EXPECT_EQ(mesh.sink.refusals, 0);
}

// One node, polygon or vertex word too many: nothing appended, the refusal on record.
TEST(ADDSUB, RefusesWholeWhenTheMeshIsShort) {
  const struct {
    const char* name;
    int64_t nodes, polys, words;
    MeshCapacity what;
    int64_t needed, booked;
  } rows[] = {
      {"nodes", 7, 10, 40, MeshCapacity::Nodes, 8, 7},
      {"polygons", 20, 5, 40, MeshCapacity::Polygons, 6, 5},
      {"vertex words", 20, 10, 14, MeshCapacity::VertexWords, 15, 14},
  };
  const std::vector<double> c = coords(), l = locals();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays mesh(row.nodes, row.polys, row.words);
    mesh.sink.nextNode = 4;
    mesh.sink.nextPoly = 3;
    mesh.mpnpcx_[2] = 9;
    int32_t ierr = -2;
    dispmesh::ADDSUB(12, mesh.sink, kPlacement, 4, 5, ints(kNodes), ints(kPointers), reals(c), reals(l), ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(mesh.sink.nextNode, 4);
    EXPECT_EQ(mesh.sink.nextPoly, 3);
    EXPECT_EQ(mesh.mpnpcx_[3], 0);
    EXPECT_EQ(mesh.mastel_[3], 0);
    EXPECT_EQ(mesh.sink.refusals, 1);
    EXPECT_EQ(mesh.sink.firstRefusal.what, row.what);
    EXPECT_EQ(mesh.sink.firstRefusal.needed, row.needed);
    EXPECT_EQ(mesh.sink.firstRefusal.booked, row.booked);
  }
}

// RWL holding `lead` words of garbage and then the model's work space.
std::vector<double> rwlWith(const dbbuild::StoredShellModel& model, int32_t lead) {
  const std::vector<int32_t> w = dbbuild::storedShellImage(model).words();
  std::vector<double> rwl(static_cast<std::size_t>(lead) + w.size() / 2, std::numeric_limits<double>::quiet_NaN());
  std::memcpy(rwl.data() + lead, w.data(), w.size() * sizeof(int32_t));
  return rwl;
}

// The preset's superelement model two 8-byte words into RWL (first 4-byte word 5): its first 7
// nodes placed by TRANS0 ((x, y, z) -> (30 - y, 5 + x, z)), its first 4 elements; the element's own
// matrix and nodes (garbage) play no part.
TEST(MOVSSH, DrawsTheModelByItsOwnPlacement) {
  dmstest::ConsoleCapture screen;
  const std::vector<double> rwl = rwlWith(dbbuild::displaySuperelementModel(), 2);
  MeshArrays mesh(50, 20, 80);
  mesh.sink.nextNode = 3;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> garbage(60, nan);
  int32_t ierr = 0;
  dispmesh::MOVSSH(17, reals(rwl), 5, mesh.sink, garbage, garbage, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(), "");
  EXPECT_EQ(mesh.sink.nextNode, 10);
  EXPECT_EQ(mesh.sink.nextPoly, 5);
  const std::vector<double> placed = {30, 5, 0, 30, 7, 0, 30, 9, 0, 28, 5, 0, 28, 7, 0, 28, 9, 0, 29, 7, 3};
  EXPECT_EQ(std::vector<double>(mesh.expcoo_.begin() + 6, mesh.expcoo_.begin() + 27), placed);
  EXPECT_EQ(std::vector<int32_t>(mesh.mpnpcx_.begin(), mesh.mpnpcx_.begin() + 5),
            (std::vector<int32_t>{1, 5, 9, 12, 14}));
  EXPECT_EQ(std::vector<int32_t>(mesh.mnpcex_.begin(), mesh.mnpcex_.begin() + 13),
            (std::vector<int32_t>{3, 4, 7, 6, 4, 5, 8, 7, 6, 7, 9, 7, 9}));
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    const std::size_t n = static_cast<std::size_t>(2 + k - 1);
    EXPECT_EQ(mesh.eta_[n], 1.0 * k);
    EXPECT_EQ(mesh.yzloc_[2 * n], k / 2.0);
    EXPECT_EQ(mesh.yzloc_[2 * n + 1], k / 4.0);
    EXPECT_EQ(mesh.vrtxpr_[n], 3.0);
    EXPECT_EQ(mesh.mastel_[n], 17);
  }
}

// Elements of one node and of none: a polygon of one vertex and an empty one; a model without
// superelement parts is drawn whole.
TEST(MOVSSH, OneNodeAndEmptyElements) {
  dbbuild::StoredShellModel m;
  m.nel = 3, m.nnp = 2;
  m.mnpc = {2, 1, 2};
  m.mpmnpc = {1, 2, 2, 4};
  m.tcoord = {1, 2, 3, 4, 5, 6};
  m.tcoloc = std::vector<double>(6, 0.5);
  m.trans0 = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const std::vector<double> rwl = rwlWith(m, 0);
  MeshArrays mesh(10, 10, 10);
  int32_t ierr = 0;
  dispmesh::MOVSSH(1, reals(rwl), 1, mesh.sink, kPlacement, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(mesh.sink.nextNode, 3);
  EXPECT_EQ(mesh.sink.nextPoly, 4);
  EXPECT_EQ(std::vector<int32_t>(mesh.mpnpcx_.begin(), mesh.mpnpcx_.begin() + 4), (std::vector<int32_t>{1, 2, 2, 4}));
  EXPECT_EQ(std::vector<int32_t>(mesh.mnpcex_.begin(), mesh.mnpcex_.begin() + 3), (std::vector<int32_t>{2, 1, 2}));
  EXPECT_EQ(std::vector<double>(mesh.expcoo_.begin(), mesh.expcoo_.begin() + 6), m.tcoord);
}

// A block that is no work space (RWL of byte-swapped words, or a start within RWL but before the
// block), a start outside RWL and a mesh one node short: MOVSSH's line, the word lowered by one,
// nothing appended.
TEST(MOVSSH, FailsCleanlyOnWhatIsNoModel) {
  testsupport::ScratchDir dir;  // a damaged block may name any message unit
  const std::vector<double> good = rwlWith(dbbuild::displaySuperelementModel(), 1);
  std::vector<double> swapped = good;
  for (double& x : swapped) {
    uint64_t u = 0;
    std::memcpy(&u, &x, 8);
    u = __builtin_bswap64(u);
    std::memcpy(&x, &u, 8);
  }
  const struct {
    const char* name;
    const std::vector<double>* rwl;
    int64_t first, nodes;
  } rows[] = {
      {"byte-swapped", &swapped, 3, 50},
      {"start before the block", &good, 1, 50},
      {"start past RWL", &good, 2 * std::ssize(good) + 1, 50},
      {"start 0", &good, 0, 50},
      {"one node short", &good, 3, 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays mesh(row.nodes, 20, 80);
    int32_t ierr = -1;
    dispmesh::MOVSSH(17, reals(*row.rwl), row.first, mesh.sink, kPlacement, {}, 6, ierr);
    EXPECT_EQ(ierr, -2);
    const std::string lines = screen.take();
    EXPECT_EQ(lines.substr(lines.size() < 28 ? 0 : lines.size() - 28), "\n  *** ERROR IN MOVSSH  ***\n");
    EXPECT_EQ(mesh.sink.nextNode, 1);
    EXPECT_EQ(mesh.sink.nextPoly, 1);
  }
}

}  // namespace
