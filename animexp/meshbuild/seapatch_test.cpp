// The sea patch: the wave test over the load histories, the size of the patch and its nodes,
// quadrilaterals and part appended to the display mesh.
#include "animexp/meshbuild/seapatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/seamodel.h"
#include "dispmesh/meshsink_testing.h"
#include "dms/luntab.h"
#include "testsupport/arrviews.h"
#include "testsupport/testsupport.h"

namespace {

using dispmesh::testing::MeshArrays;
using testsupport::constIntView;
using testsupport::constRealView;
using testsupport::intView;
using testsupport::realView;

std::vector<int32_t> ints(const std::vector<int64_t>& v) { return {v.begin(), v.end()}; }

// The sea arrays of a builder's sea environment as the work space holds them.
struct SeaArrays {
  explicit SeaArrays(const dbbuild::SeaEnvironment& sea)
      : walopr(sea.walopr()), mpwalo(ints(sea.mpwalo())), mpmpwl(ints(sea.mpmpwl())), loahst(ints(sea.loahst())) {}
  std::vector<double> walopr;
  std::vector<int32_t> mpwalo, mpmpwl, loahst;
  int32_t seawav(const std::vector<int32_t>& mexloa, int32_t nldcs) const {
    return animexp::SEAWAV(constIntView(loahst), static_cast<int32_t>(loahst.size() / 2), constIntView(mpmpwl),
                           constIntView(mpwalo), constRealView(walopr), constIntView(mexloa), nldcs);
  }
};

std::vector<double> wave(double period = 10, double level = 0) {
  return dbbuild::linearWave({.amplitude = 2, .period = period, .level = level, .depth = 50});
}
std::vector<double> current() { return dbbuild::currentRecord({.speed = 1, .level = -50}); }

// Load cases of the given records (first record first), and the pairs (case, history 1).
dbbuild::SeaEnvironment seaOf(const std::vector<std::vector<std::vector<double>>>& cases,
                              const std::vector<int32_t>& pairs) {
  dbbuild::SeaEnvironment sea;
  sea.loadCases(static_cast<int32_t>(cases.size()));
  for (size_t c = 0; c < cases.size(); ++c)
    for (const auto& rec : cases[c]) sea.addRecord(static_cast<int32_t>(c) + 1, rec);
  const int32_t h = sea.addHistory(dbbuild::riseHistory(1, 0, 1, 0));
  for (int32_t c : pairs) sea.tie(c, h);
  return sea;
}

TEST(Seawav, WaveOfALoadCaseInUse) {
  struct Row {
    const char* name;
    std::vector<std::vector<std::vector<double>>> cases;
    std::vector<int32_t> pairs, mexloa;
    int32_t nldcs, answer;
  } rows[] = {
      {"a wave", {{wave()}}, {1}, {0}, 1, 1},
      {"currents only", {{current()}, {current(), current()}}, {1, 2}, {0}, 2, 0},
      {"a current stored first", {{current(), wave()}}, {1}, {0}, 1, 0},
      {"the wave of the second pair", {{current()}, {wave()}}, {1, 2}, {0}, 2, 1},
      {"a case without records", {{}, {wave()}}, {1}, {0}, 2, 0},
      {"a case without a history", {{current()}, {wave()}}, {1}, {0}, 2, 0},
      // MEXLOA lists the external numbers: case 20 is the second
      {"mapped by MEXLOA", {{current()}, {wave()}}, {20}, {10, 20}, 2, 1},
      {"mapped to the current", {{current()}, {wave()}}, {10}, {10, 20}, 2, 0},
      {"absent from MEXLOA", {{current()}, {wave()}}, {30}, {10, 20}, 2, 0},
      {"beyond NLDCS of MEXLOA", {{current()}, {wave()}}, {20}, {10, 20}, 1, 0},
      {"a case outside NLDCS", {{current()}, {current()}, {wave()}}, {3}, {0}, 2, 0},
      {"the same case within NLDCS", {{current()}, {current()}, {wave()}}, {3}, {0}, 3, 1},
      {"case 0", {{wave()}}, {0}, {0}, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SeaArrays(seaOf(row.cases, row.pairs)).seawav(row.mexloa, row.nldcs), row.answer);
  }
}

TEST(Seawav, RecordPointersOutsideTheirArraysAreSkipped) {
  // Three cases of one wave each: WALOPR of 27 words, MPWALO (1, 10, 19), MPMPWL (1, 2, 3, 4).
  struct Row {
    const char* name;
    std::vector<int32_t> mpmpwl, mpwalo;
    int32_t answer;
  } rows[] = {
      {"every entry beyond MPWALO", {4, 5, 6, 7}, {1, 10, 19}, 0},
      {"records beyond WALOPR", {1, 2, 3, 4}, {999, 28, -3}, 0},
      {"case 3 beyond MPMPWL", {1, 2, 3}, {999, 28, 19}, 0},
      {"case 3 within", {1, 2, 3, 4}, {999, 28, 19}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SeaArrays a(seaOf({{wave()}, {wave()}, {wave()}}, {1, 2, 3}));
    ASSERT_EQ(a.walopr.size(), 27u);
    a.mpmpwl = row.mpmpwl;
    a.mpwalo = row.mpwalo;
    EXPECT_EQ(a.seawav({0}, 3), row.answer);
  }
}

class Seapsz : public ::testing::Test {
 protected:
  void TearDown() override { dms::unitReset(); }
  // The record for 3 nodes whose mean is (10, 20, 0), the given settings and WALOPR records.
  static std::vector<double> grid(const std::vector<std::vector<double>>& records, double seasudim, double dimX,
                                  double dimY) {
    std::vector<double> walopr;
    std::vector<int32_t> mpwalo;
    for (const auto& rec : records) {
      mpwalo.push_back(static_cast<int32_t>(walopr.size()) + 1);
      walopr.insert(walopr.end(), rec.begin(), rec.end());
    }
    const std::vector<double> tcoord = {0, 0, -10, 10, 20, 0, 20, 40, 10};
    std::vector<double> g = {-1, -1, -1, -1, -1, -1, -1, seasudim, dimX, dimY};
    animexp::SEAPSZ(constRealView(tcoord), 3, g, realView(walopr), constIntView(mpwalo));
    return g;
  }
  static std::vector<double> storedSea(float aSeaSurf, double period) {
    dbbuild::RecordImage im;
    im.intParam("nSeaSurf", 3);
    im.realParam("aSeaSurf", aSeaSurf);
    return im.record(7.0, {.period = period, .level = 1.5});
  }
  testsupport::ScratchDir dir_;
};

TEST_F(Seapsz, PatchSizeAndCounts) {
  struct Row {
    const char* name;
    std::vector<std::vector<double>> records;
    double seasudim, dimX, dimY;
    std::vector<double> lxLyNxNy;
  } rows[] = {
      // 2 wavelengths of 1.56 x 10^2 = 156
      {"default patch", {wave(10, 1.5)}, 0, 0, 0, {312, 312, 44, 44}},
      {"SEASUDIM 0.01 counts as none", {wave(10, 1.5)}, 0.01, 0, 0, {312, 312, 44, 44}},
      {"SEASUDIM 3", {wave(10, 1.5)}, 3, 0, 0, {468, 468, 44, 44}},
      // cell 156 / 22: 141.03 x 141.03 = 19888 nodes asked, scaled by 18000 / 19888 to 127.6
      {"1000 x 1000", {wave(10, 1.5)}, 0, 1000, 1000, {1000, 1000, 127, 127}},
      // 300 / 7.0909 = 42.3, 200 / 7.0909 = 28.2
      {"300 x 200", {wave(10, 1.5)}, 0, 300, 200, {300, 200, 42, 28}},
      // 1 / 7.0909 = 0.14 cuts to 0: no grid
      {"a count below 1", {wave(10, 1.5)}, 0, 1, 1000, {1, 1000, 0, 0}},
      // a period of 0 gives no cell size: no grid
      {"period 0, explicit sizes", {wave(0, 1.5)}, 0, 1000, 1000, {1000, 1000, 0, 0}},
      {"period 0, default", {wave(0, 1.5)}, 0, 0, 0, {0, 0, 44, 44}},
      {"aSeaSurf 500", {storedSea(500.0f, 10)}, 0, 0, 0, {500, 500, 44, 44}},
      {"aSeaSurf 0.01 counts as none", {storedSea(0.01f, 10)}, 0, 0, 0, {312, 312, 44, 44}},
      {"explicit sizes before aSeaSurf", {storedSea(500.0f, 10)}, 0, 300, 200, {300, 200, 42, 28}},
      // the first wave's period: 2 x 1.56 x 8^2
      {"a current stored first", {current(), wave(8, 1.5), wave(10, 0)}, 0, 0, 0, {199.68, 199.68, 44, 44}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> g = grid(row.records, row.seasudim, row.dimX, row.dimY);
    EXPECT_EQ(g[0], 10);
    EXPECT_EQ(g[1], 20);
    EXPECT_EQ(g[2], 1.5);
    for (size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(g[3 + k], row.lxLyNxNy[k]) << "word " << k + 4;
    EXPECT_EQ(std::vector<double>(g.begin() + 7, g.end()), (std::vector<double>{row.seasudim, row.dimX, row.dimY}));
  }
}

// A stored sea whose surface size cannot be read writes its line to unit 99 and takes the
// wavelengths; no wave at all gives no grid.
TEST_F(Seapsz, UnreadableStoredSeaAndNoWave) {
  std::vector<double> bare = wave(10, 1.5);
  bare[0] = 7;
  std::vector<double> g = grid({bare}, 0, 0, 0);
  EXPECT_EQ(std::vector<double>(g.begin() + 3, g.begin() + 7), (std::vector<double>{312, 312, 44, 44}));
  dms::unitReset();
  EXPECT_EQ(testsupport::readFile("fort.99"), "\n  *** ERROR IN Get_SeaDim ***\n");

  g = grid({current()}, 0, 0, 0);
  EXPECT_EQ(std::vector<double>(g.begin(), g.begin() + 7), (std::vector<double>{10, 20, 0, -1, -1, 0, 0}));
}

// Two structure parts of 3 nodes and 2 polygons, then the sea pseudo element 5 of a 3 x 2 grid.
struct Mesh {
  Mesh(int64_t nodes, int64_t polys, int64_t vertices) : a(nodes, polys, vertices) {
    a.sink.nextNode = 4;
    a.sink.nextPoly = 3;
    a.mpnpcx_[1] = 5;
    a.mpnpcx_[2] = 9;
    for (int k = 0; k < 3; ++k) a.mastel_[static_cast<size_t>(k)] = k + 1;
  }
  MeshArrays a;
  std::vector<int32_t> mpart = {1, 1, 2, 2, 0, 0}, mppoly = {1, 1, 2, 3, 3, 3};
  int32_t npart = 2, ierr = 0;
  animexp::SeaRefusal append(const std::vector<double>& grid) {
    return animexp::SEAPAT(5, a.sink, npart, intView(mpart, "MPART"), intView(mppoly, "MPPOLY"), grid, ierr);
  }
};

const std::vector<double> kGrid = {10, -5, 2.5, 3, 2, 3, 2, 0, 0, 0};

TEST(Seapat, AppendsThePatchAsOneMorePart) {
  Mesh m(9, 4, 16);
  EXPECT_EQ(m.append(kGrid), animexp::SeaRefusal::None);
  EXPECT_EQ(m.ierr, 0);
  EXPECT_EQ(m.a.sink.nextNode, 10);
  EXPECT_EQ(m.a.sink.nextPoly, 5);
  EXPECT_EQ(m.a.mastel_, (std::vector<int32_t>{1, 2, 3, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(m.npart, 3);
  EXPECT_EQ(m.mpart, (std::vector<int32_t>{1, 1, 2, 2, 3, 4}));
  EXPECT_EQ(m.mppoly, (std::vector<int32_t>{1, 1, 2, 3, 3, 5}));
  EXPECT_EQ(m.a.mnpcex_[8], 4);  // the first quadrilateral starts at the first sea node

  // A grid of no nodes appends an empty part.
  Mesh e(9, 4, 16);
  std::vector<double> none = kGrid;
  none[5] = 0;
  EXPECT_EQ(e.append(none), animexp::SeaRefusal::None);
  EXPECT_EQ(e.mpart, (std::vector<int32_t>{1, 1, 2, 2, 3, 2}));
  EXPECT_EQ(e.mppoly, (std::vector<int32_t>{1, 1, 2, 3, 3, 3}));
  EXPECT_EQ(e.npart, 3);
}

// A mesh one node, one polygon, one vertex word or one part short refuses and writes nothing.
TEST(Seapat, RefusesWhatDoesNotFit) {
  struct Row {
    const char* name;
    int64_t nodes, polys, vertices;
    size_t mpartWords;
    animexp::SeaRefusal refusal;
  } rows[] = {
      {"one node short", 8, 4, 16, 6, animexp::SeaRefusal::Nodes},
      {"one polygon short", 9, 3, 16, 6, animexp::SeaRefusal::Polygons},
      {"one vertex word short", 9, 4, 15, 6, animexp::SeaRefusal::Polygons},
      {"one part short", 9, 4, 16, 5, animexp::SeaRefusal::Parts},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Mesh m(row.nodes, row.polys, row.vertices);
    m.mpart.resize(row.mpartWords);
    const std::vector<int32_t> mpart = m.mpart, mppoly = m.mppoly, mastel = m.a.mastel_;
    const std::vector<double> expcoo = m.a.expcoo_;
    m.ierr = -1;
    EXPECT_EQ(m.append(kGrid), row.refusal);
    EXPECT_EQ(m.ierr, -2);
    EXPECT_EQ(m.npart, 2);
    EXPECT_EQ(m.a.sink.nextNode, 4);
    EXPECT_EQ(m.a.sink.nextPoly, 3);
    EXPECT_EQ(m.mpart, mpart);
    EXPECT_EQ(m.mppoly, mppoly);
    EXPECT_EQ(m.a.mastel_, mastel);
    EXPECT_EQ(m.a.expcoo_, expcoo);
  }
}

// The builder's linear sea: the wave test, the default patch around the structure and the patch
// appended after the structure's nodes.
TEST(SeaPatch, LinearSeaOfTheBuilder) {
  const dbbuild::Model model = dbbuild::linearSeaModel();
  const auto arrayOf = [&](const char* name) -> const dbbuild::Values& { return model.array(name).once; };
  std::vector<double> walopr = arrayOf("WALOPR").reals;
  const std::vector<int32_t> mpwalo = ints(arrayOf("MPWALO").ints), mpmpwl = ints(arrayOf("MPMPWL").ints),
                             loahst = ints(arrayOf("LOAHST").ints), mexloa = {0};
  ASSERT_EQ(animexp::SEAWAV(constIntView(loahst), 1, constIntView(mpmpwl), constIntView(mpwalo), constRealView(walopr),
                            constIntView(mexloa), 1),
            1);
  const std::vector<double> tcoord = {-5, -5, -30, 5, 5, 10};
  std::vector<double> grid = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  animexp::SEAPSZ(constRealView(tcoord), 2, grid, realView(walopr), constIntView(mpwalo));
  EXPECT_EQ(grid, (std::vector<double>{0, 0, 0, 312, 312, 44, 44, 0, 0, 0}));

  Mesh m(3 + 1936, 2 + 1849, 8 + 4 * 1849);
  EXPECT_EQ(m.append(grid), animexp::SeaRefusal::None);
  EXPECT_EQ(m.a.sink.nextNode, 4 + 1936);
  EXPECT_EQ(m.a.sink.nextPoly, 3 + 1849);
  EXPECT_EQ(m.mpart, (std::vector<int32_t>{1, 1, 2, 2, 3, 2 + 1849}));
  EXPECT_EQ(m.mppoly[5], 3 + 1849);
  // the first sea node at the lower corner, the last one step short of the far corner
  EXPECT_EQ(std::vector<double>(m.a.expcoo_.begin() + 9, m.a.expcoo_.begin() + 12), (std::vector<double>{-156, -156, 0}));
  const double last = -156 + 43 * (312.0 / 44);
  EXPECT_DOUBLE_EQ(m.a.expcoo_[3 * (3 + 1936) - 3], last);
  EXPECT_DOUBLE_EQ(m.a.expcoo_[3 * (3 + 1936) - 2], last);
}

}  // namespace
