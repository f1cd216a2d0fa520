// The builder's display preset grown by the record-driven shapes, through the build's own table
// preparations (springs 49 drawn as 491, ZNTOMO, the soil-spring and pile records of ZNTOMO_2,
// MESHDF) and the display-mesh driver: the soil spring becomes a soil disc and the pile a
// spudcan from the builder's materials and TROT, every shape draws within the estimate, and the
// mesh is the one of the driver's own end-to-end test (its neutral file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animexp/meshbuild/meshpar.h"
#include "animexp/meshbuild/visgeo.h"
#include "dbbuild/displaymodel.h"
#include "dbbuild/displayshapes.h"
#include "dispmesh/geowrite.h"
#include "dispmesh/meshsink_testing.h"
#include "dispmesh/movexp.h"
#include "dispmesh/recalled_testing.h"
#include "dispmesh/zntomo.h"
#include "dms/luntab.h"
#include "testsupport/arrviews.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::constIntView;
using testsupport::constRealView;
using testsupport::intView;
using testsupport::realView;

TEST(DisplayShapes, BuildTablesDrawEveryShape) {
  constexpr int32_t kMsg = dispmesh::testing::RecalledModel::kMsg;
  constexpr int32_t kR = 24;  // max(MXGEPR + 4, 10) with MXGEPR 20
  testsupport::ScratchDir dir;
  dbbuild::Model model = dbbuild::displayModel();
  dbbuild::addDisplayShapes(model);
  dispmesh::testing::RecalledModel db(model, "shapes.raf");
  dispmesh::DriverModel m = db.driverTables();
  const int32_t nel = m.NEL, nge = db.param("NGE"), necc = db.param("NECC");
  const dms::ConstIntArr melgeo = db.located<dms::ConstIntArr>("MELGEO");
  const dms::ConstIntArr mgetyp = db.located<dms::ConstIntArr>("MGETYP");

  std::vector<int32_t> meltyp;
  for (int64_t e = 1; e <= nel; ++e) meltyp.push_back(m.MELTYP(e));
  animexp::IREPL(intView(meltyp), nel, 49, 491);
  std::vector<double> crodat(static_cast<std::size_t>(kR * nel)), eccvec(3 * static_cast<std::size_t>(necc));
  int32_t ierr = 0;
  dispmesh::ZNTOMO(nel, nge, db.param("MXGEPR"), kR, constIntView(meltyp), melgeo, mgetyp,
                   db.located<dms::ConstRealArr>("TCRGEO"), realView(crodat), necc, 0, db.located<dms::ConstRealArr>("ECC"),
                   realView(eccvec), kMsg, ierr);
  animexp::ZNTOMO_2(nel, intView(meltyp), db.located<dms::ConstRealArr>("TROT"), db.located<dms::ConstIntArr>("MELMOD"),
                    db.located<dms::ConstIntArr>("MEL2PI"), db.located<dms::ConstIntArr>("MELMAT"),
                    db.located<dms::ConstRealArr>("TMAPA"), db.param("MXMAPR"), kR, realView(crodat), kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  // The soil spring: a disc of inner diameter M7 0.5, M8 0.25, size 10 (the only spring: s = s_max,
  // 10 k_max / M7 = 10), TROT rows (0, 0, -1), (-1, 0, 0), (0, 1, 0); type 480 + MELMOD 0. The pile:
  // D = 2 M2 = 1, height M4 / D = 3 (M50 = 9), TROT rows (0, 1, 0), (-1, 0, 0), (0, 0, 1).
  auto row = [&](int64_t e, int64_t from, int64_t count) {
    return std::vector<double>(crodat.begin() + kR * (e - 1) + from - 1, crodat.begin() + kR * (e - 1) + from - 1 + count);
  };
  EXPECT_EQ(meltyp[24], 480);
  EXPECT_EQ(row(25, 1, 13), (std::vector<double>{480, 0.5, 0.25, 10, 0, -1, 0, 0, 0, 1, -1, 0, 0}));
  EXPECT_EQ(row(26, 1, 12), (std::vector<double>{181, 1, 3, 0, -1, 0, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(meltyp[18], 491);  // the spring of MEL2PI 0 stays a spring

  std::vector<int32_t> meshpr(5 * static_cast<std::size_t>(nel));
  animexp::MESHDF(intView(meshpr), nel, constIntView(meltyp), melgeo, nge, mgetyp);
  int64_t v = 0, p = 0, l = 0;
  animexp::MESHSZ(nel, constIntView(meshpr), constIntView(meltyp), melgeo, nge, mgetyp, v, p, l, kMsg);

  m.MELTYP = constIntView(meltyp, "MELTYP");
  m.ECCVEC = constRealView(eccvec, "ECCVEC");
  m.CRODAT = constRealView(crodat, "CRODAT");
  m.R = kR;
  m.MESHPR = intView(meshpr, "MESHPR");
  std::vector<int32_t> mppoly(static_cast<std::size_t>(nel) + 2), mpart(2 * static_cast<std::size_t>(nel)),
      mznn(static_cast<std::size_t>(m.NNP));
  std::vector<double> t0rot(9 * static_cast<std::size_t>(nel) + 9);
  dispmesh::DriverArrays out;
  out.MPPOLY = intView(mppoly, "MPPOLY");
  out.MPART = intView(mpart, "MPART");
  out.MZNN2SNP = intView(mznn, "MZNN2SNP");
  out.T0ROT = realView(t0rot, "T0ROT");
  out.t0rotFlag = 1;
  out.axisLineFlag = 1;
  // Booked at the estimate (the build adds its slack on top): every shape fits it.
  dispmesh::testing::MeshArrays mesh(v, p, l);
  dispmesh::MOVEXP(m, mesh.sink, out, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mesh.sink.refusals, 0);
  EXPECT_EQ(mesh.sink.nextNode - 1, 890);
  EXPECT_EQ(mesh.sink.nextPoly - 1, 551);
  // The pile's vertices: the flange's ETA from 0 to 1, the tube's -99; none between -1 and 0, where
  // the pile utilisation's eta^0.1 would have no real value.
  int64_t flange = 0, tube = 0;
  for (int64_t k = 0; k < mesh.sink.nextNode - 1; ++k) {
    if (mesh.mastel_[static_cast<std::size_t>(k)] != 26) continue;
    const double h = mesh.eta_[static_cast<std::size_t>(k)];
    if (h == -99) ++tube;
    else if (h >= 0 && h <= 1) ++flange;
    else ADD_FAILURE() << "pile vertex " << k + 1 << " at eta " << h;
  }
  EXPECT_EQ(flange, 32);  // 4 rings of 8 (the mesh defaults 3, 8)
  EXPECT_GT(tube, 0);

  dms::UnitOpenSpec spec;
  spec.name = "shapes.neu";
  ASSERT_EQ(dms::unitOpen(26, spec), 0);
  dispmesh::XWRGEO(out.NPART, mpart, mesh.sink.nextNode - 1, mesh.sink.nextPoly - 1, mesh.expcoo_, mesh.mnpcex_,
                   mesh.mpnpcx_, 2, 26);
  ASSERT_EQ(dms::unitClose(26), 0);
  EXPECT_EQ(testsupport::readFile("shapes.neu"),
            testsupport::readFile(testsupport::sourceDir() / "dispmesh/testdata/display_shapes.neu"));
}

}  // namespace
