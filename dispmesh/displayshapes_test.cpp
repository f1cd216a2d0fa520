// The record-driven shapes through the driver: MOVEX1's keyword table for each of them (defaults,
// counts, the soil disc's matrix from its record), and the builder's display preset grown by one
// element of every shape, recalled as Trov recalls it, its records made by ZNTOMO (the soil
// spring's and the pile's rewritten as the build's second record pass writes them), its mesh
// parameters as the build sets them, drawn by MOVEXP and written by XWRGEO as a PATRAN neutral
// file, compared with the file that testdata/display_shapes.py works out from the generators' formulas.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dbbuild/displaymodel.h"
#include "dbbuild/displayshapes.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/geowrite.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/movexp.h"
#include "dispmesh/recalled_testing.h"
#include "dispmesh/shapes_testing.h"
#include "dispmesh/zntomo.h"
#include "dms/arrview.h"
#include "dms/dmstest_testing.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using dispmesh::VisCode;
using dispmesh::testing::at;
using dispmesh::testing::MeshArrays;

// A pipe (word 9 on) and a box (word 14 on) of a composite record from word 5.
const std::vector<double> kComposite = {2, 4, 9, 16, 1, 0, 0.5, 0.0625, 0, 3, 0.5, 0.03125, 0.03125, 0.03125, 0.25};

// Every keyword of the record-driven shapes from MOVEX1 with mesh words of zeros: the defaults
// written back and the counts of the shape. The element's first four nodes form a square.
TEST(MOVEX1, RecordDrivenKeywords) {
  struct Row {
    const char* name;
    double code;
    std::vector<std::pair<int32_t, double>> words;  // record word, value
    std::array<int32_t, 5> wordsAfter;
    int32_t nodes, polys;
  };
  std::vector<std::pair<int32_t, double>> composite;
  for (std::size_t k = 0; k < kComposite.size(); ++k) composite.push_back({5 + static_cast<int32_t>(k), kComposite[k]});
  const std::vector<Row> rows = {
      // no defaults: one station of 16 points
      {"WING", 9, {{3, 1}, {4, 0.5}, {5, 0.2}}, {}, 16, 0},
      {"SPRING", 10, {}, {}, 72, 64},
      {"SPHERE", 11, {{2, 1}}, {}, 56, 48},
      {"PONTOON", 12, {{2, 1}}, {}, 8, 6},
      {"BAR", 13, {{5, 1}, {6, 0.5}}, {}, 32 + 3 * 40, 16 + 3 * 32},
      // the pipe's defaults stay for the box: sides 8 across
      {"Composite", 14, composite, {2, 8, 1, 1, 0}, 32 + 80, 16 + 36},
      {"ICE", 15, {{2, 1}, {3, 1}, {4, 1}}, {2, 16, 0, 0, 0}, 34, 48},
      {"SpudCan", 181, {{2, 1}, {3, 1}, {4, 1}, {8, 1}, {12, 1}}, {3, 8, 0, 0, 0}, 32 + 32, 24 + 16},
      {"SoilDisc", 480, {{2, 1}, {5, 1}, {9, 1}, {13, 1}}, {2, 8, 0, 0, 0}, 24, 16},
  };
  const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    std::vector<double> crodat(30, 0.0);
    dispmesh::gentoolkit::madeUpWord(crodat, dispmesh::crodat::kCode) = row.code;
    for (const auto& [k, v] : row.words) dispmesh::gentoolkit::madeUpWord(crodat, k) = v;
    std::array<double, 12> placement = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<int32_t, 5> words{};
    MeshArrays mesh(300, 300, 1200);
    int32_t ierr = 0;
    const VisCode drawnBy = dispmesh::MOVEX1(3, mesh.sink, xyz, crodat, placement, words, {}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), "");
    EXPECT_EQ(static_cast<int32_t>(drawnBy), static_cast<int32_t>(std::lround(row.code)));
    EXPECT_EQ(words, row.wordsAfter);
    EXPECT_EQ(mesh.sink.nextNode, 1 + row.nodes);
    EXPECT_EQ(mesh.sink.nextPoly, 1 + row.polys);
  }
}

// SoilDisc and SpudCan take their matrix from the record (words 5 and 4 on, 12 words); its origin
// words are not read, and words beyond the record read as 0.
TEST(MOVEX1, SoilDiscMatrixFromTheRecord) {
  const std::vector<double> xyz = {1, 2, 3};
  struct Row {
    const char* name;
    double code;
    std::size_t length;
    std::array<double, 3> firstNode;  // node (1, 1): P1 + r0 along local axis 2 (a flange: axis 1, -H on axis 3)
  };
  for (const Row& row : {Row{"SoilDiscTurned", 480, 30, {1, 2, 3.5}}, Row{"SoilDiscShortRecord", 480, 10, {1, 2.5, 3}},
                         Row{"SpudCanTurned", 181, 30, {1, 2.5, 3}}}) {
    SCOPED_TRACE(row.name);
    std::vector<double> crodat(row.length, 0.0);
    crodat[0] = row.code;
    crodat[1] = 1;  // diameter 1: r0 (or R) 0.5
    if (row.code == 181) {
      crodat[2] = 0;  // no height
      // rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) from word 4; origin words 13 to 15 not read
      const std::vector<double> m = {0, -1, 0, 1, 0, 0, 0, 0, 1, 50, 60, 70};
      std::copy(m.begin(), m.end(), crodat.begin() + 3);
    } else if (row.length == 30) {
      // rows (1, 0, 0), (0, 0, 1), (0, -1, 0) from word 5: local axis 2 along global z
      const std::vector<double> m = {1, 0, 0, 0, 0, -1, 0, 1, 0, 50, 60, 70};
      std::copy(m.begin(), m.end(), crodat.begin() + 4);
    } else {
      // words 5 to 10 only: columns (1, 0, 0) and (0, 1, 0), the third 0
      const std::vector<double> m = {1, 0, 0, 0, 1, 0};
      std::copy(m.begin(), m.end(), crodat.begin() + 4);
    }
    std::array<double, 12> placement = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<int32_t, 5> words{};
    MeshArrays mesh(300, 300, 1200);
    int32_t ierr = 0;
    dispmesh::MOVEX1(3, mesh.sink, xyz, crodat, placement, words, {}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    dispmesh::testing::expectNear(at(mesh, 1), row.firstNode);
  }
}

constexpr int32_t kMsg = dispmesh::testing::RecalledModel::kMsg;
constexpr int32_t kGeoUnit = 26;
constexpr int32_t kR = 24;  // max(MXGEPR + 4, 10) with MXGEPR 20

// The display preset grown by the shapes.
dbbuild::Model grownPreset() {
  dbbuild::Model model = dbbuild::displayModel();
  dbbuild::addDisplayShapes(model);
  return model;
}

// The mesh parameters the build gives each element: plates (1, 1); beams by section type; every
// other type 0 (the keyword defaults apply).
std::vector<int32_t> meshRows(const std::vector<int32_t>& meltyp, const dms::ConstIntArr& melgeo,
                              const dms::ConstIntArr& mgetyp) {
  std::vector<int32_t> meshpr(5 * meltyp.size(), 0);
  for (std::size_t e = 0; e < meltyp.size(); ++e) {
    std::array<int32_t, 4> w{};
    if (meltyp[e] == 24 || meltyp[e] == 28) w = {1, 1, 0, 0};
    if (meltyp[e] == 15) {
      switch (mgetyp(melgeo(static_cast<int64_t>(e) + 1))) {
        case 1: w = {2, 8, 0, 0}; break;
        case 2: w = {2, 1, 2, 2}; break;
        case 3: w = {2, 1, 1, 1}; break;
        case 5: w = {2, 1, 1, 0}; break;
        case 6: w = {2, 1, 0, 0}; break;
        case 9: w = {2, 0, 0, 0}; break;
        case 13: w = {2, 2, 2, 0}; break;
        case 14: w = {2, 2, 2, 2}; break;
        default: break;
      }
    }
    std::copy(w.begin(), w.end(), meshpr.begin() + static_cast<std::ptrdiff_t>(5 * e));
  }
  return meshpr;
}

TEST(MOVEXP, DisplayShapesEndToEnd) {
  testsupport::ScratchDir dir;
  dispmesh::testing::RecalledModel db(grownPreset(), "shapes.raf");
  dispmesh::DriverModel m = db.driverTables();
  const int32_t nge = db.param("NGE"), mxgepr = db.param("MXGEPR"), necc = db.param("NECC");
  ASSERT_EQ(m.NEL, 26);
  ASSERT_EQ(m.NNP, 67);
  const dms::ConstIntArr meltypDb = m.MELTYP;
  const dms::ConstRealArr ecc = db.located<dms::ConstRealArr>("ECC");
  const dms::ConstIntArr melgeo = db.located<dms::ConstIntArr>("MELGEO");
  const dms::ConstIntArr mgetyp = db.located<dms::ConstIntArr>("MGETYP");
  const dms::ConstRealArr tcrgeo = db.located<dms::ConstRealArr>("TCRGEO");
  const dms::ConstRealArr trot = db.located<dms::ConstRealArr>("TROT");
  const dms::ConstRealArr tmapa = db.located<dms::ConstRealArr>("TMAPA");
  const int32_t mxmapr = db.param("MXMAPR");

  // The element table as the build prepares it: springs of type 49 are drawn as type 491.
  std::vector<int32_t> meltyp;
  for (int64_t e = 1; e <= m.NEL; ++e) meltyp.push_back(meltypDb(e) == 49 ? 491 : meltypDb(e));
  std::vector<double> crodat(static_cast<std::size_t>(kR * m.NEL)), eccvec(3 * static_cast<std::size_t>(necc));
  const dms::ConstIntArr meltypView{dms::ConstWorkSpace(meltyp.data(), std::ssize(meltyp)), "MELTYP"};
  int32_t ierr = 0;
  dispmesh::ZNTOMO(m.NEL, nge, mxgepr, kR, meltypView, melgeo, mgetyp, tcrgeo,
                   dms::RealArr{dms::WorkSpace(crodat.data(), 2 * std::ssize(crodat)), "CRODAT"}, necc, 0, ecc,
                   dms::RealArr{dms::WorkSpace(eccvec.data(), 2 * std::ssize(eccvec)), "ECCVEC"}, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  // The soil spring (element 25, material 2) and the pile (26, material 3) as the second record
  // pass rewrites them: the spring a soil disc of type 480 (MELMOD 0) with M7, M8, the size
  // max(2, sqrt(s / s_max) 10 k_max / M7) = 10 (the only spring) and its TROT from word 5; the
  // pile a spudcan of D = 2 M2, height M4 / D (M50 = 9) and its TROT from word 4.
  auto M = [&](int64_t mat, int64_t k) { return tmapa((mat - 1) * mxmapr + k); };
  auto row = [&](int64_t e, int64_t k) -> double& { return crodat[static_cast<std::size_t>(kR * (e - 1) + k - 1)]; };
  ASSERT_EQ(meltyp[24], 491);
  meltyp[24] = 480;
  row(25, 1) = 480, row(25, 2) = M(2, 7), row(25, 3) = M(2, 8), row(25, 4) = 10;
  const double D = 2 * M(3, 2);
  row(26, 1) = 181, row(26, 2) = D, row(26, 3) = M(3, 4) / D;
  for (int64_t k = 1; k <= 9; ++k) {
    row(25, 4 + k) = trot(9 * 24 + k);
    row(26, 3 + k) = trot(9 * 25 + k);
  }
  std::vector<int32_t> meshpr = meshRows(meltyp, melgeo, mgetyp);
  m.MELTYP = meltypView;
  m.ECCVEC = dms::ConstRealArr{dms::ConstWorkSpace(eccvec.data(), 2 * std::ssize(eccvec)), "ECCVEC"};
  m.CRODAT = dms::ConstRealArr{dms::ConstWorkSpace(crodat.data(), 2 * std::ssize(crodat)), "CRODAT"};
  m.R = kR;
  m.MESHPR = dms::IntArr{dms::WorkSpace(meshpr.data(), std::ssize(meshpr)), "MESHPR"};

  std::vector<int32_t> mppoly(28), mpart(52), mznn(67);
  std::vector<double> t0rot(9 * 26 + 9);
  dispmesh::DriverArrays out;
  out.MPPOLY = dms::IntArr{dms::WorkSpace(mppoly.data(), std::ssize(mppoly)), "MPPOLY"};
  out.MPART = dms::IntArr{dms::WorkSpace(mpart.data(), std::ssize(mpart)), "MPART"};
  out.MZNN2SNP = dms::IntArr{dms::WorkSpace(mznn.data(), std::ssize(mznn)), "MZNN2SNP"};
  out.T0ROT = dms::RealArr{dms::WorkSpace(t0rot.data(), 2 * std::ssize(t0rot)), "T0ROT"};
  out.t0rotFlag = 1;
  out.axisLineFlag = 1;
  MeshArrays mesh(1000, 700, 3000);
  dispmesh::MOVEXP(m, mesh.sink, out, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mesh.sink.refusals, 0);

  // The totals: the driver preset's 283 nodes and 120 polygons, then the shapes' closed forms
  // (axis lines of 2 nodes and 1 polygon for the spring and the beams): sphere 7 x 8 and 6 x 8;
  // pontoon 8 and 6; spring 72 and 64; round bar 2 (A div 2 + 1) v + (A + 1)(w + 1) v = 32 + 120
  // and 16 + 96; rectangular bar 40 + 27 and 16 + 12; composite (pipe, box) 32 + 40 and 16 + 16;
  // ice 2 n + 2 and 3 n (n 16); wing 16 (m + 1) and 16 m (m 2); soil disc 24 and 16; spudcan
  // 32 + 32 and 24 + 16.
  const int32_t nodes = 283 + 56 + 8 + (72 + 2) + (152 + 2) + (67 + 2) + (72 + 2) + 34 + (48 + 2) + 24 + 64;
  const int32_t polys = 120 + 48 + 6 + (64 + 1) + (112 + 1) + (28 + 1) + (32 + 1) + 48 + (32 + 1) + 16 + 40;
  EXPECT_EQ(mesh.sink.nextNode - 1, nodes);
  EXPECT_EQ(mesh.sink.nextPoly - 1, polys);
  EXPECT_EQ(out.NPART, 24);
  // the spring's nodes at the ends of its axis line, the pontoon's at its first four nodes
  const int32_t pontoon = 283 + 56 + 1;
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(mznn[static_cast<std::size_t>(48 + k)], pontoon + k);
  EXPECT_EQ(mznn[52], pontoon + 8 + 72);
  EXPECT_EQ(mznn[53], pontoon + 8 + 73);

  const int32_t npoly = mesh.sink.nextPoly - 1;
  dms::UnitOpenSpec spec;
  spec.name = "shapes.neu";
  ASSERT_EQ(dms::unitOpen(kGeoUnit, spec), 0);
  dispmesh::XWRGEO(out.NPART, mpart, nodes, npoly, mesh.expcoo_, mesh.mnpcex_, mesh.mpnpcx_, 2, kGeoUnit);
  ASSERT_EQ(dms::unitClose(kGeoUnit), 0);
  EXPECT_EQ(testsupport::readFile("shapes.neu"),
            testsupport::readFile(testsupport::sourceDir() / "dispmesh/testdata/display_shapes.neu"));
}

}  // namespace
