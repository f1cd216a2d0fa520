// The display preset grown by a superelement, two vessels and three kinds of equipment, end to
// end: the database written and recalled as Trov recalls it, the visual-geometry records by
// ZNTOMO, MOVEXP with both flags, and the PATRAN neutral file of the mesh compared with the file
// that testdata/display_templates.py works out from the Parts' formulas and the templates' shapes.
// The variants of the superelement's damaged model fail with MOVSSH's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/displaytemplates.h"
#include "dispmesh/geowrite.h"
#include "dispmesh/meshsink_testing.h"
#include "dispmesh/movexp.h"
#include "dispmesh/recalled_testing.h"
#include "dispmesh/zntomo.h"
#include "dms/dmstest_testing.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using dispmesh::testing::RecalledModel;

// The grown preset recalled, with the driver's view of it: records by ZNTOMO, mesh words 0 (the
// keyword defaults), the driver's output arrays booked.
struct Driven {
  explicit Driven(dbbuild::StoredModelFault fault = dbbuild::StoredModelFault::None, bool bigEndian = false)
      : db(dbbuild::displayTemplatesModel(fault), "templates.raf", {.bigEndian = bigEndian}), m(db.driverTables()) {
    const int32_t mxgepr = db.param("MXGEPR"), nge = db.param("NGE"), necc = db.param("NECC");
    m.NELSUB = db.param("NELSUB");
    m.MELSUB = db.located<dms::ConstIntArr>("MELSUB");
    m.MPSUB = db.located<dms::IntArr>("MPSUB");
    m.RWL = db.located<dms::ConstRealArr>("RWL");
    m.R = mxgepr + 4;
    crodat.assign(static_cast<std::size_t>(m.R) * static_cast<std::size_t>(m.NEL), 0.0);
    eccvec.assign(3 * static_cast<std::size_t>(necc), 0.0);
    const dms::RealArr crodatOut{dms::WorkSpace(crodat.data(), 2 * std::ssize(crodat)), "CRODAT"};
    const dms::RealArr eccvecOut{dms::WorkSpace(eccvec.data(), 2 * std::ssize(eccvec)), "ECCVEC"};
    int32_t ierr = 0;
    dispmesh::ZNTOMO(m.NEL, nge, mxgepr, m.R, m.MELTYP, db.located<dms::ConstIntArr>("MELGEO"),
                     db.located<dms::ConstIntArr>("MGETYP"), db.located<dms::ConstRealArr>("TCRGEO"), crodatOut, necc,
                     0, db.located<dms::ConstRealArr>("ECC"), eccvecOut, 6, ierr);
    EXPECT_EQ(ierr, 0);
    m.CRODAT = dms::ConstRealArr{dms::ConstWorkSpace(crodat.data(), 2 * std::ssize(crodat)), "CRODAT"};
    m.ECCVEC = dms::ConstRealArr{dms::ConstWorkSpace(eccvec.data(), 2 * std::ssize(eccvec)), "ECCVEC"};
    meshpr.assign(5 * static_cast<std::size_t>(m.NEL), 0);
    m.MESHPR = dms::IntArr{dms::WorkSpace(meshpr.data(), std::ssize(meshpr)), "MESHPR"};
    mppoly.assign(static_cast<std::size_t>(m.NEL) + 2, 0);
    mpart.assign(2 * static_cast<std::size_t>(m.NEL), 0);
    mznn.assign(static_cast<std::size_t>(m.NNP), 0);
    t0rot.assign(9 * static_cast<std::size_t>(m.NEL) + 9, 0.0);
    out.MPPOLY = dms::IntArr{dms::WorkSpace(mppoly.data(), std::ssize(mppoly)), "MPPOLY"};
    out.MPART = dms::IntArr{dms::WorkSpace(mpart.data(), std::ssize(mpart)), "MPART"};
    out.MZNN2SNP = dms::IntArr{dms::WorkSpace(mznn.data(), std::ssize(mznn)), "MZNN2SNP"};
    out.T0ROT = dms::RealArr{dms::WorkSpace(t0rot.data(), 2 * std::ssize(t0rot)), "T0ROT"};
    out.t0rotFlag = 1;
    out.axisLineFlag = 1;
  }

  RecalledModel db;
  dispmesh::DriverModel m;
  dispmesh::DriverArrays out;
  std::vector<double> crodat, eccvec, t0rot;
  std::vector<int32_t> meshpr, mppoly, mpart, mznn;
};

TEST(MOVEXP, DisplayTemplatesPresetEndToEnd) {
  testsupport::ScratchDir dir;
  Driven d;
  ASSERT_EQ(d.m.NEL, 22);
  ASSERT_EQ(d.m.NNP, 60);
  ASSERT_EQ(d.m.NELSUB, 1);
  dispmesh::testing::MeshArrays mesh(5000, 5000, 20000);
  int32_t ierr = 0;
  dispmesh::MOVEXP(d.m, mesh.sink, d.out, RecalledModel::kMsg, ierr);
  ASSERT_EQ(ierr, 0);

  // The display preset's 283 nodes and 120 polygons, then the superelement's 7 nodes and 4
  // polygons, the vessels' 14 + 3228 nodes and 13 + 3121 polygons and the equipment's 282 + 146
  // + 146 nodes and 266 + 128 + 128 polygons.
  const int32_t nodes = 283 + 7 + 14 + 3228 + 282 + 146 + 146;
  const int32_t polys = 120 + 4 + 13 + 3121 + 266 + 128 + 128;
  EXPECT_EQ(mesh.sink.nextNode - 1, nodes);
  EXPECT_EQ(mesh.sink.nextPoly - 1, polys);
  EXPECT_EQ(d.out.NPART, 14 + 6);
  // The superelement's nodes map to its first display nodes; the equipment's nodes are not mapped.
  EXPECT_EQ(d.mznn[47], 284);
  EXPECT_EQ(d.mznn[48], 290);
  for (std::size_t k = 53; k < 60; ++k) EXPECT_EQ(d.mznn[k], 0) << k + 1;
  // Equip_2 leaves the identity in the placement matrix of its element (21).
  EXPECT_EQ(std::vector<double>(d.t0rot.begin() + 9 * 20, d.t0rot.begin() + 9 * 21),
            (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));

  dms::UnitOpenSpec spec;
  spec.name = "templates.neu";
  ASSERT_EQ(dms::unitOpen(26, spec), 0);
  dispmesh::XWRGEO(d.out.NPART, d.mpart, nodes, polys, mesh.expcoo_, mesh.mnpcex_, mesh.mpnpcx_, 2, 26);
  ASSERT_EQ(dms::unitClose(26), 0);
  EXPECT_TRUE(testsupport::readFile("templates.neu") ==
              testsupport::readFile(testsupport::sourceDir() / "dispmesh/testdata/display_templates.neu"));
}

// Every damaged model fails the build at the superelement with MOVSSH's line, then MOVEX1's and
// MOVEXP's; nothing of the model is appended (the 283 nodes of the elements before it stay). A
// missing TCOLOC gets ARGTIP's lines first.
TEST(MOVSSH, DamagedModelsFailTheBuild) {
  using Fault = dbbuild::StoredModelFault;
  const std::string lines = "\n  *** ERROR IN MOVSSH  ***\n\n  *** ERROR IN MOVEX1 ***\n\n  *** ERROR IN MOVEXP ***\n";
  const struct {
    const char* name;
    Fault fault;
    std::string first;
  } rows[] = {
      {"outside RWL", Fault::OutsideRwl, ""},
      {"NELSUP above NEL", Fault::MoreSupElements, ""},
      {"NNPSUP above NNP", Fault::MoreSupNodes, ""},
      {"first pointer 2", Fault::FirstPointer, ""},
      {"falling pointer", Fault::FallingPointer, ""},
      {"pointer past MNPC", Fault::PointerPastMnpc, ""},
      {"node outside the drawn nodes", Fault::NodeOutside, ""},
      {"short TCOORD", Fault::ShortTcoord, ""},
      {"short TCOLOC", Fault::ShortTcoloc, ""},
      {"short TRANS0", Fault::ShortTrans0, ""},
      {"missing TCOLOC", Fault::MissingTcoloc,
       "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : TCOLOC\n\n\n"},
  };
  testsupport::ScratchDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    Driven d(row.fault);
    dispmesh::testing::MeshArrays mesh(5000, 5000, 20000);
    int32_t ierr = 0;
    dispmesh::MOVEXP(d.m, mesh.sink, d.out, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), row.first + lines);
    EXPECT_EQ(mesh.sink.nextNode, 284);
    EXPECT_EQ(mesh.sink.nextPoly, 121);
    EXPECT_EQ(mesh.sink.refusals, 0);
  }
}

// From a database of the other byte order the model's 4-byte words come back with the words of
// each pair exchanged (the reals around them read right): the block is no work space and MOVSSH
// fails cleanly, nothing of it appended.
TEST(MOVSSH, OtherByteOrderFailsCleanly) {
  testsupport::ScratchDir dir;
  dmstest::ConsoleCapture screen;
  Driven d(dbbuild::StoredModelFault::None, true);
  dispmesh::testing::MeshArrays mesh(5000, 5000, 20000);
  int32_t ierr = 0;
  dispmesh::MOVEXP(d.m, mesh.sink, d.out, 6, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string lines = screen.take();
  const std::string tail = "\n  *** ERROR IN MOVSSH  ***\n\n  *** ERROR IN MOVEX1 ***\n\n  *** ERROR IN MOVEXP ***\n";
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(lines.substr(lines.size() - tail.size()), tail);
  EXPECT_EQ(mesh.sink.nextNode, 284);
}

}  // namespace
