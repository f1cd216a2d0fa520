// The vessel and equipment templates: the five work spaces found by name (counts, extents, the
// Vessel_1 table), the scaling and placement of each routine, the dispatchers, the stored failure
// texts, and what the EQUIP routines leave in the driver's placement matrix.
#include "dispmesh/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dispmesh/movexp.h"
#include "dispmesh/movexp_testing.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/dmstest_testing.h"
#include "dms/params.h"

namespace {

using dispmesh::TemplateId;
using dispmesh::testing::MeshArrays;

const std::string kMaxNodes = "*** Max Nodes Exceeded      ***\n";
// Vessel_1's nodes (x, y, z in metres).
const std::vector<float> kVessel1 = {-100, -20, -10, 70,  -20, -10, 95, 0,   -10, -100, 20, -10, 70, 20, -10,
                                     -100, -20, 10,  70,  -20, 10,  105, 0, 10,  -100, 20, 10,  70, 20, 10,
                                     70,   0,   0,   70,  -20, 10,  70, 20,  10,  70,   0,  120};

// Every template by name in its work space: MSTRU's list, the counts and polygon sizes of the
// templates' table, the millimetre extents, and the coordinate minima and maxima equal to the local
// extents as 4-byte values; node numbers within the template.
TEST(Templates, TableOfTheFive) {
  const struct {
    const char* name;
    TemplateId id;
    int32_t nnp, nel;
    std::map<int32_t, int32_t> sizes;  // polygons by vertex count
    std::array<int32_t, 3> mm;
    std::array<float, 6> extents;  // x, y, z minima and maxima
  } rows[] = {
      {"Vessel_1", TemplateId::Vessel1, 14, 13, {{2, 4}, {3, 2}, {4, 7}}, {205000, 40000, 130000},
       {-100, 105, -20, 20, -10, 120}},
      {"Vessel_2", TemplateId::Vessel2, 3228, 3121, {{4, 3121}}, {298000, 50600, 62400},
       {-200, 98, -25.3f, 25.3f, -10, 52.4f}},
      {"Equip_1", TemplateId::Equip1, 282, 266, {{4, 266}}, {5000, 2263, 2131},
       {-2.5, 2.5, -1.1314f, 1.1314f, 0, 2.131f}},
      {"Equip_2", TemplateId::Equip2, 146, 128, {{4, 128}}, {2000, 2000, 5000}, {-1, 1, -1, 1, 0, 5}},
      {"Equip_3", TemplateId::Equip3, 146, 128, {{4, 128}}, {5000, 2000, 2000}, {-2.5, 2.5, -1, 1, -1, 1}},
  };
  dispmesh::templateState() = dispmesh::TemplateState{};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const dms::WorkSpace ws = dispmesh::templateBlock(row.id);
    int32_t e = 0;
    const int32_t pm = dms::ARGTIP(ws, "MSTRU", 0, e), pc = dms::ARGTIP(ws, "TCOORD", 0, e);
    const int32_t pn = dms::ARGTIP(ws, "MNPC", 0, e), pp = dms::ARGTIP(ws, "MPMNPC", 0, e);
    ASSERT_EQ(e, 0);
    // The array numbers 14 to 17 and the element sizes: MSTRU, MNPC, MPMNPC integers, TCOORD 4-byte reals.
    EXPECT_EQ(dms::DMSNUM(dms::ConstWorkSpace(ws), "MSTRU", 0), 14);
    EXPECT_EQ(dms::DMSNUM(dms::ConstWorkSpace(ws), "TCOORD", 0), 17);
    EXPECT_EQ(dms::DMSPRP(ws, "MSTRU", 1), 79);
    EXPECT_EQ(dms::DMSPRP(ws, "TCOORD", 1), 3 * row.nnp);
    const dms::WorkSpace mstru = ws.sub(pm, 79);
    EXPECT_EQ(mstru.IWA(1), -1);
    EXPECT_EQ(mstru.IWA(2), 23);
    EXPECT_EQ(mstru.IWA(24), 23);
    EXPECT_EQ(mstru.IWA(25), 17);
    EXPECT_EQ(mstru.IWA(26), 9);
    const auto param = [&](const char* name) { return dms::GTSTRU(mstru, name, 0, e); };
    EXPECT_EQ(param("NNP"), row.nnp);
    EXPECT_EQ(param("NEL"), row.nel);
    EXPECT_EQ(param("NNPSUP"), 0);
    EXPECT_EQ(param("NELSUP"), 0);
    EXPECT_EQ(param("iLength "), row.mm[0]);
    EXPECT_EQ(param("iWidth  "), row.mm[1]);
    EXPECT_EQ(param("iHeight "), row.mm[2]);
    EXPECT_EQ(e, 0);
    std::map<int32_t, int32_t> sizes;
    ASSERT_EQ(ws.IWA(pp), 1);
    for (int32_t k = 0; k < row.nel; ++k) {
      const int32_t from = ws.IWA(pp + k), to = ws.IWA(pp + k + 1);
      ++sizes[to - from];
      for (int32_t j = from; j < to; ++j) ASSERT_TRUE(ws.IWA(pn + j - 1) >= 1 && ws.IWA(pn + j - 1) <= row.nnp);
    }
    EXPECT_EQ(sizes, row.sizes);
    for (int32_t c = 0; c < 3; ++c) {
      float lo = ws.R4(pc + c), hi = lo;
      for (int32_t n = 0; n < row.nnp; ++n) {
        lo = std::min(lo, static_cast<float>(ws.R4(pc + 3 * n + c)));
        hi = std::max(hi, static_cast<float>(ws.R4(pc + 3 * n + c)));
      }
      EXPECT_EQ(lo, row.extents[static_cast<std::size_t>(2 * c)]) << c;
      EXPECT_EQ(hi, row.extents[static_cast<std::size_t>(2 * c + 1)]) << c;
      // the extents in whole millimetres
      EXPECT_NEAR(hi - lo, row.mm[static_cast<std::size_t>(c)] / 1000.0, 0.0005) << c;
    }
  }
  // Vessel_1 as its table gives it.
  const dms::WorkSpace ws = dispmesh::templateBlock(TemplateId::Vessel1);
  int32_t e = 0;
  const int32_t pc = dms::ARGTIP(ws, "TCOORD", 0, e), pn = dms::ARGTIP(ws, "MNPC", 0, e);
  for (std::size_t k = 0; k < kVessel1.size(); ++k) EXPECT_EQ(ws.R4(pc + static_cast<int64_t>(k)), kVessel1[k]) << k;
  const std::vector<int32_t> lists = {11, 14, 12, 14, 13, 14, 8,  14, 1, 2, 7, 6, 2, 3, 8, 7, 5, 4, 9, 10, 3,
                                      5,  10, 8,  4,  1,  6,  9,  4,  5, 2, 1, 9, 10, 7, 6, 2, 5, 3, 7, 10, 8};
  for (std::size_t k = 0; k < lists.size(); ++k) EXPECT_EQ(ws.IWA(pn + static_cast<int64_t>(k)), lists[k]) << k;
}

// A visual-geometry record of 30 words with the given words from word 2 on.
std::vector<double> record(double code, std::vector<double> words) {
  std::vector<double> r(30, 0.0);
  r[0] = code;
  std::copy(words.begin(), words.end(), r.begin() + 1);
  return r;
}

// T^T v for T by columns (rows the local axes).
std::array<double, 3> turned(const std::array<double, 12>& t, const std::array<double, 3>& v) {
  std::array<double, 3> w{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      w[static_cast<std::size_t>(i)] += t[static_cast<std::size_t>(j + 3 * i)] * v[static_cast<std::size_t>(j)];
  return w;
}

// Vessel_1 on a turned element with scales 0.5, 0.25, 0.5 and an offset, and on an oblique one at
// its stored size: every node at T^T (s p) + O + T^T (offset), ETA and YZLOC the scaled local
// coordinates, VRTXPR 3; polygons keep the template's lists.
TEST(Vessel, Vessel1TurnedAndOblique) {
  const std::vector<float>& xyz = kVessel1;
  const struct {
    const char* name;
    std::array<double, 12> placement;
    std::vector<double> words;  // from word 2
    std::array<double, 3> scale, offset;
  } rows[] = {
      // local x along global y, local y along -x: rows (0, 1, 0), (-1, 0, 0), (0, 0, 1)
      {"turned", {0, -1, 0, 1, 0, 0, 0, 0, 1, 1, 2, 3}, {1, 102.5, 10, 65, 1, 2, 3}, {0.5, 0.25, 0.5}, {1, 2, 3}},
      // rows (0.6, 0.8, 0), (-0.8, 0.6, 0), (0, 0, 1); sizes 0 and below 1e-20: the stored size
      {"oblique", {0.6, -0.8, 0, 0.8, 0.6, 0, 0, 0, 1, 10, 0, 0}, {1, 0, 1e-21, -5, 0, 0, 2}, {1, 1, 1}, {0, 0, 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays mesh(30, 20, 80);
    mesh.sink.nextNode = 2;
    mesh.sink.nextPoly = 2;
    mesh.mpnpcx_[1] = 3;
    std::array<double, 12> placement = row.placement;
    int32_t ierr = 0;
    dispmesh::Vessel(mesh.sink, {}, record(16, row.words), placement, 9, {}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(placement, row.placement);
    EXPECT_EQ(mesh.sink.nextNode, 16);
    EXPECT_EQ(mesh.sink.nextPoly, 15);
    const std::array<double, 3> off = turned(row.placement, row.offset);
    for (std::size_t k = 0; k < 14; ++k) {
      SCOPED_TRACE(k + 1);
      const std::array<double, 3> s = {xyz[3 * k] * row.scale[0], xyz[3 * k + 1] * row.scale[1],
                                       xyz[3 * k + 2] * row.scale[2]};
      const std::array<double, 3> p = turned(row.placement, s);
      for (std::size_t d = 0; d < 3; ++d)
        EXPECT_NEAR(mesh.expcoo_[3 * (k + 1) + d], p[d] + row.placement[9 + d] + off[d], 1e-12);
      EXPECT_EQ(mesh.eta_[k + 1], s[0]);
      EXPECT_EQ(mesh.yzloc_[2 * (k + 1)], s[1]);
      EXPECT_EQ(mesh.yzloc_[2 * (k + 1) + 1], s[2]);
      EXPECT_EQ(mesh.vrtxpr_[k + 1], 3.0);
      EXPECT_EQ(mesh.mastel_[k + 1], 9);
    }
    // (11, 14) first, (7, 10, 8) last, behind two vertex words
    EXPECT_EQ(std::vector<int32_t>(mesh.mnpcex_.begin() + 2, mesh.mnpcex_.begin() + 4), (std::vector<int32_t>{12, 15}));
    EXPECT_EQ(mesh.mpnpcx_[14], 3 + 42);
    EXPECT_EQ(std::vector<int32_t>(mesh.mnpcex_.begin() + 41, mesh.mnpcex_.begin() + 44),
              (std::vector<int32_t>{8, 11, 9}));
  }
}

// The dispatchers: sub-types without a template draw nothing and do not fail; a node count the
// EQUIP keywords do not give fails with Equip's text; a mesh one node short fails the template
// routine and its dispatcher, innermost first.
TEST(Vessel, Dispatch) {
  const std::vector<double> xyz = {0, 0, 0, 4, 0, 0, 4, 2, 0, 0, 2, 0};
  const std::string vessel1 = "*** ERROR IN Vessel_1          ***\n" + kMaxNodes;
  const std::string vessel = "*** ERROR IN Vessel         ***\n" + kMaxNodes;
  const std::string equip = "*** ERROR IN Equip          ***\n" + kMaxNodes;
  const std::string equip2 = "*** ERROR IN Equip_2           ***\n" + kMaxNodes;
  const struct {
    const char* name;
    double code, subType;
    int32_t equipNodes;  // 0: Vessel
    int64_t capacity;
    int32_t nodes, ierr;
    std::string screen;
  } rows[] = {
      {"VESSEL 0", 16, 0, 0, 100, 0, 0, ""},
      {"VESSEL 3", 16, 3, 0, 100, 0, 0, ""},
      {"VESSEL 2.4 is 2", 16, 2.4, 0, 4000, 3228, 0, ""},
      {"EQUIP_4N 2", 150, 2, 4, 400, 0, 0, ""},
      {"EQUIP_4N 1", 150, 1, 4, 400, 282, 0, ""},
      {"Equip with 3 nodes", 150, 1, 3, 400, 0, -1, equip},
      {"Vessel_1 one node short", 16, 1, 0, 13, 0, -1, vessel1 + vessel},
      {"Equip_2 one node short", 151, 0, 1, 145, 0, -1, equip2 + equip},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays mesh(row.capacity, 4000, 16000);
    std::array<double, 12> placement = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<double> rec = record(row.code, {row.subType});
    int32_t ierr = 0;
    if (row.equipNodes == 0)
      dispmesh::Vessel(mesh.sink, xyz, rec, placement, 1, {}, 6, ierr);
    else
      dispmesh::Equip(mesh.sink, xyz, rec, placement, 1, {}, row.equipNodes, 6, ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(mesh.sink.nextNode, 1 + row.nodes);
  }
}

// A template whose lookup fails (its TCOORD released): ARGTIP's lines, then the routine's and the
// dispatcher's stored texts, and MOVEX1's line.
TEST(Vessel, FailedLookup) {
  dmstest::ConsoleCapture screen;
  dispmesh::templateState() = dispmesh::TemplateState{};
  int32_t e = 0;
  dms::ARFREE(dispmesh::templateBlock(TemplateId::Vessel1), "TCOORD", "NOCLEAN", 0, e);
  ASSERT_EQ(e, 0);
  MeshArrays mesh(100, 100, 400);
  std::array<double, 12> placement = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::array<int32_t, 5> words{};
  int32_t ierr = 0;
  dispmesh::MOVEX1(1, mesh.sink, std::vector<double>(6, 0.0), record(16, {1}), placement, words, {}, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen.take(),
            "\n  *** ERROR IN ARGTIP ***\n\n  *** Array is released   : TCOORD\n\n\n"
            "*** ERROR IN Vessel_1          ***\n" +
                kMaxNodes + "*** ERROR IN Vessel         ***\n" + kMaxNodes + "\n  *** ERROR IN MOVEX1 ***\n");
  EXPECT_EQ(mesh.sink.nextNode, 1);
  dispmesh::templateState() = dispmesh::TemplateState{};
}

// The drawn extents of the equipment (smallest and largest x, y, z of the appended nodes) and the
// origin each routine writes into the placement matrix.
TEST(Equip, ExtentsAndOrigin) {
  const struct {
    const char* name;
    int32_t nodes;
    std::vector<double> xyz, words;  // node coordinates; record words from 2
    std::array<double, 12> placementAfter;
    std::array<double, 6> extents;  // x, y, z minima and maxima
  } rows[] = {
      // footprint 3.75 x 2.262 from (1, 1, 0) along x: the template's size round the centre
      {"EQUIP_4N",
       4,
       {1, 1, 0, 4.75, 1, 0, 4.75, 3.262, 0, 1, 3.262, 0},
       {1},
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 2.875, 2.131, 0},
       {0.375, 5.375, 2.131 - 1.1314, 2.131 + 1.1314, 0, 2.131}},
      // height 5, radius 2 on (3, 4, 5); the matrix becomes the identity
      {"EQUIP_1N", 1, {3, 4, 5}, {0, 5, 2}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 4, 5}, {1, 5, 2, 6, 5, 10}},
      // words 0: radius 1 and height 2.5
      {"EQUIP_1N zeros", 1, {3, 4, 5}, {}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 4, 5}, {2, 4, 3, 5, 5, 7.5}},
      // 10 long, radius 0.5, lifted by 1
      {"EQUIP_2N",
       2,
       {0, 0, 0, 10, 0, 0},
       {0, 0.5, 1},
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 1},
       {0, 10, -0.5, 0.5, 0.5, 1.5}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays mesh(300, 300, 1200);
    // The EQUIP_1N row starts from another matrix: Equip_2 replaces all of it.
    std::array<double, 12> placement = {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 7, 7};
    if (row.nodes == 1) placement = {0, 1, 0, -1, 0, 0, 0, 0, 1, 7, 7, 7};
    int32_t ierr = 0;
    dispmesh::Equip(mesh.sink, row.xyz, record(150, row.words), placement, 1, {}, row.nodes, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(placement[k], row.placementAfter[k], 1e-15) << k;
    for (std::size_t c = 0; c < 3; ++c) {
      double lo = mesh.expcoo_[c], hi = lo;
      for (int32_t n = 0; n < mesh.sink.nextNode - 1; ++n) {
        lo = std::min(lo, mesh.expcoo_[3 * static_cast<std::size_t>(n) + c]);
        hi = std::max(hi, mesh.expcoo_[3 * static_cast<std::size_t>(n) + c]);
      }
      EXPECT_NEAR(lo, row.extents[2 * c], 1e-6) << c;
      EXPECT_NEAR(hi, row.extents[2 * c + 1], 1e-6) << c;
    }
  }
}

// Through the driver: the matrix Equip_2 leaves is the one the next element without axes of its
// own keeps (its T0ROT row), and the equipment's nodes are not mapped to display nodes.
TEST(Equip, DriverKeepsItsMatrix) {
  dispmesh::testing::Frame f;
  f.node(0, 0, 0);
  f.node(0, 4, 0);
  f.node(1, 1, 1);
  f.node(5, 0, 0);
  f.node(5, 2, 0);
  f.node(7, 2, 0);
  f.node(7, 0, 0);
  f.element(15, {1, 2}, 8, {1, 0, 0, 0, 0});  // a line along y: axes rows (0, 1, 0), (-1, 0, 0), (0, 0, 1)
  f.element(151, {3}, 151);                   // EQUIP_1N: the identity at node 3
  f.element(24, {4, 5, 6, 7}, 20);            // a membrane: no axes of its own
  f.element(152, {1, 2}, 152);                // EQUIP_2N
  f.element(150, {4, 7, 6, 5}, 150);          // EQUIP_4N of sub-type 0: nothing drawn
  MeshArrays mesh(1000, 1000, 4000);
  dispmesh::DriverArrays out = f.arrays(1, 1, -3);
  int32_t ierr = 0;
  dispmesh::MOVEXP(f.model(), mesh.sink, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<double> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(std::vector<double>(f.t0rot.begin() + 9, f.t0rot.begin() + 18), identity);
  EXPECT_EQ(std::vector<double>(f.t0rot.begin() + 18, f.t0rot.begin() + 27), identity);
  EXPECT_EQ(std::vector<double>(f.t0rot.begin() + 27, f.t0rot.begin() + 36),
            (std::vector<double>{0, -1, 0, 1, 0, 0, 0, 0, 1}));
  // line 2 + its axis line 2, equipment 146, membrane 4, equipment 146
  EXPECT_EQ(mesh.sink.nextNode, 1 + 2 + 2 + 146 + 4 + 146);
  EXPECT_EQ(f.mznn2snp[2], 0);                // node 3: EQUIP_1N only
  EXPECT_EQ(f.mznn2snp[0], 3);                // node 1: the line's axis line
  EXPECT_EQ(f.mznn2snp[3], 1 + 2 + 2 + 146);  // node 4: the membrane
}

}  // namespace
