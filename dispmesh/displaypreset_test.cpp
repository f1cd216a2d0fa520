// The display mesh of the builder's display preset, end to end: the database written and recalled
// as Trov recalls it, the visual-geometry records and mesh parameters filled by the tables of the
// build (the element and section kinds of the preset), MOVEXP with both flags, and the mesh
// written by XWRGEO as a geometry frame and as a PATRAN neutral file, compared with the file
// that testdata/display_preset.py works out from the generators' formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "dbbuild/displaymodel.h"
#include "dispmesh/geowrite.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/meshsink_testing.h"
#include "dispmesh/movexp.h"
#include "dispmesh/recalled_testing.h"
#include "dispmesh/wordat.h"
#include "dms/arrview.h"
#include "dms/luntab.h"
#include "dms/rounding.h"
#include "testsupport/testsupport.h"

namespace {

constexpr int32_t kMsg = dispmesh::testing::RecalledModel::kMsg;
constexpr int32_t kGeoUnit = 26;
constexpr int32_t kR = 24;  // max(MXGEPR + 4, 10) with MXGEPR 20

// The visual-geometry record and mesh parameters of every element, by the tables of the build for
// the kinds in the preset (beams by section kind, plates by G2, shells and solids by type).
void fillRows(const dispmesh::DriverModel& m, const dms::ConstIntArr& melgeo, const dms::ConstIntArr& mgetyp,
              const dms::ConstRealArr& tcrgeo, int32_t mxgepr, std::vector<double>& crodat,
              std::vector<int32_t>& meshpr) {
  crodat.assign(static_cast<std::size_t>(kR) * static_cast<std::size_t>(m.NEL), 0.0);
  meshpr.assign(5 * static_cast<std::size_t>(m.NEL), 0);
  for (int32_t e = 1; e <= m.NEL; ++e) {
    const int32_t geo = melgeo(e);
    auto G = [&](int32_t k) { return tcrgeo(int64_t{mxgepr} * (geo - 1) + k); };
    auto w = [&](int32_t k) -> double& {
      return dispmesh::detail::wordAt(std::span<double>(crodat), int64_t{kR} * (e - 1) + k, "CRODAT");
    };
    auto mesh = [&](std::array<int32_t, 4> v) {
      const std::span<int32_t> row = std::span<int32_t>(meshpr).subspan(5 * static_cast<std::size_t>(e - 1), 5);
      int32_t k = dispmesh::meshpr::kAlong;
      for (const int32_t words : v) dispmesh::meshWord(row, k++) = words;
    };
    int32_t type = m.MELTYP(e);
    if (type > 1000) type -= 1000;
    if (type == 24) {
      w(1) = G(2) > 1.0 ? 21 : 20;
      if (G(2) > 1.0)
        for (int32_t k = 1; k <= mxgepr; ++k) w(4 + k) = G(k);
      mesh({1, 1, 0, 0});
    } else if (type == 28) {
      w(1) = 28;
      mesh({1, 1, 0, 0});
    } else if (type != 15) {
      w(1) = type;  // 25, 100 and the undrawn 18: the type itself
    } else {
      switch (mgetyp(geo)) {
        case 1:  // pipe: radii and wall; the dent words 17 to 20 (R of 20 or more)
          w(1) = 1, w(2) = G(2) / 2, w(3) = G(6) > 1e-6 ? G(6) / 2 : G(2) / 2, w(4) = G(3);
          for (int32_t k = 17; k <= 20; ++k) w(k) = G(k - 10);
          mesh({2, 8, 0, 0});
          break;
        case 2:  // I: bottom and top flange widths and height at both ends, thicknesses
          w(1) = 2, w(2) = G(5), w(3) = G(3), w(4) = G(1);
          w(5) = G(14) < 1e-6 ? G(5) : G(14), w(6) = G(13) < 1e-6 ? G(3) : G(13), w(7) = G(12) < 1e-6 ? G(1) : G(12);
          w(8) = G(2), w(9) = G(4), w(10) = G(6);
          mesh({2, 1, 2, 2});
          break;
        case 3:  // box: width twice and height at both ends, thicknesses
          w(1) = 3, w(2) = w(3) = G(5), w(4) = G(1);
          w(5) = w(6) = G(11) >= 0.001 ? G(11) : G(5), w(7) = G(10) >= 0.001 ? G(10) : G(1);
          w(8) = G(2), w(9) = G(4), w(10) = G(3);
          mesh({2, 1, 1, 1});
          break;
        case 5:  // the angle
          w(1) = 6, w(2) = w(4) = G(1) + G(2), w(3) = w(5) = G(5), w(6) = G(7), w(7) = G(9), w(8) = G(10);
          w(9) = G(13), w(10) = G(11);
          mesh({2, 1, 1, 0});
          break;
        case 9:  // the open section record
          w(1) = 4;
          for (int32_t k = 1; k <= mxgepr; ++k) w(4 + k) = G(k);
          mesh({2, 0, 0, 0});
          break;
        default:
          w(1) = 15;
      }
    }
  }
}

TEST(MOVEXP, DisplayPresetEndToEnd) {
  testsupport::ScratchDir dir;
  dispmesh::testing::RecalledModel db(dbbuild::displayModel(), "display.raf");
  dispmesh::DriverModel m = db.driverTables();
  const int32_t mxgepr = db.param("MXGEPR");
  ASSERT_EQ(m.NEL, 16);
  ASSERT_EQ(m.NNP, 47);
  const dms::ConstRealArr ecc = db.located<dms::ConstRealArr>("ECC");
  const dms::ConstIntArr melgeo = db.located<dms::ConstIntArr>("MELGEO");
  const dms::ConstIntArr mgetyp = db.located<dms::ConstIntArr>("MGETYP");
  const dms::ConstRealArr tcrgeo = db.located<dms::ConstRealArr>("TCRGEO");

  // The eccentricity vectors: words 1 to 3 of each record (no record has words 4 to 9).
  std::vector<double> eccvec;
  for (int64_t k = 1; k <= ecc.size() / 9; ++k)
    for (int64_t j = 1; j <= 3; ++j) eccvec.push_back(ecc(9 * (k - 1) + j));
  m.ECCVEC = dms::ConstRealArr{dms::ConstWorkSpace(eccvec.data(), 2 * std::ssize(eccvec)), "ECCVEC"};
  std::vector<double> crodat;
  std::vector<int32_t> meshpr;
  fillRows(m, melgeo, mgetyp, tcrgeo, mxgepr, crodat, meshpr);
  m.CRODAT = dms::ConstRealArr{dms::ConstWorkSpace(crodat.data(), 2 * std::ssize(crodat)), "CRODAT"};
  m.R = kR;
  m.MESHPR = dms::IntArr{dms::WorkSpace(meshpr.data(), std::ssize(meshpr)), "MESHPR"};

  std::vector<int32_t> mppoly(18), mpart(32), mznn(47);
  std::vector<double> t0rot(9 * 16 + 9);
  dispmesh::DriverArrays out;
  out.MPPOLY = dms::IntArr{dms::WorkSpace(mppoly.data(), 18), "MPPOLY"};
  out.MPART = dms::IntArr{dms::WorkSpace(mpart.data(), 32), "MPART"};
  out.MZNN2SNP = dms::IntArr{dms::WorkSpace(mznn.data(), 47), "MZNN2SNP"};
  out.T0ROT = dms::RealArr{dms::WorkSpace(t0rot.data(), 2 * std::ssize(t0rot)), "T0ROT"};
  out.t0rotFlag = 1;
  out.axisLineFlag = 1;
  dispmesh::testing::MeshArrays mesh(400, 200, 800);
  int32_t ierr = 0;
  dispmesh::MOVEXP(m, mesh.sink, out, kMsg, ierr);
  ASSERT_EQ(ierr, 0);

  // The totals are the generators' closed forms: 4 pipes of p h m = 2 2 8 nodes and p (h - 1) m
  // quadrilaterals, 2 I of 8 n and 5 (n - 1), a box of 8 n and 4 (n - 1), an angle of 4 n and
  // 2 (n - 1), the open section of 2 nS n and nS (n - 1) (n = 3 stations, nS = 3), 9 axis lines
  // of 2 and 1, a membrane and an eight-node shell of 4 and 1, a triangle of 3 and 1, a solid of 24
  // and 6; the stiffened panel draws nothing.
  const int32_t n = 3, nS = 3;
  const int32_t nodes = 4 * 32 + 2 * 8 * n + 8 * n + 4 * n + 2 * nS * n + 9 * 2 + 4 + 4 + 3 + 24;
  const int32_t polys = 4 * 16 + 2 * 5 * (n - 1) + 4 * (n - 1) + 2 * (n - 1) + nS * (n - 1) + 9 + 1 + 1 + 1 + 6;
  EXPECT_EQ(mesh.sink.nextNode - 1, nodes);
  EXPECT_EQ(mesh.sink.nextPoly - 1, polys);
  EXPECT_EQ(out.NPART, 14);  // every element but the short beam and the undrawn type
  EXPECT_EQ(mppoly[10], mppoly[9]);  // the short beam (element 10) owns no polygon
  EXPECT_EQ(mppoly[17], mppoly[16]);
  // the local system turns the I of element 8: local z along global +y
  EXPECT_EQ(std::vector<double>(t0rot.begin() + 63, t0rot.begin() + 72), (std::vector<double>{1, 0, 0, 0, 0, 1, 0, -1, 0}));
  // the solid's corner nodes 40 to 47 at the first of their three display nodes
  const int32_t solid = nodes - 24 + 1;
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(mznn[static_cast<std::size_t>(39 + k)], solid + 3 * k) << k;

  const int32_t npoly = mesh.sink.nextPoly - 1;
  auto write = [&](int32_t mode, const std::string& name) {
    dms::UnitOpenSpec spec;
    spec.name = name;
    EXPECT_EQ(dms::unitOpen(kGeoUnit, spec), 0);
    dispmesh::XWRGEO(out.NPART, mpart, nodes, npoly, mesh.expcoo_, mesh.mnpcex_, mesh.mpnpcx_, mode, kGeoUnit);
    EXPECT_EQ(dms::unitClose(kGeoUnit), 0);
    return testsupport::readFile(name);
  };
  const std::string frame = write(3, "display.frame");
  // counts: parts, nodes, polygons, vertices (110 quadrilaterals, 9 lines, 1 triangle)
  EXPECT_EQ(frame.substr(0, frame.find('\n')), "      14     283     120     461");
  EXPECT_EQ(std::count(frame.begin(), frame.end(), '\n'), 1 + 14 + 283 + 120);
  const std::string neutral = write(2, "display.neu");
  EXPECT_EQ(neutral, testsupport::readFile(testsupport::sourceDir() / "dispmesh/testdata/display_preset.neu"));
}

}  // namespace
