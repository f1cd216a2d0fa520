// The nodal-result, envelope, damage and rotated-axis codes run by XMOV00 on a builder's database
// set up as Trov sets it up, in process: one beam (type 15, nodes 1 and 2), steps 1 and 3 stored
// (2 not), and a display mesh booked by hand: vertex 1 at node 1 (ETA 0), vertex 2 at node 2
// (ETA 1). TNPRES (2 components of NNP 2 words): step 1 (3, 2 | 0, 0), step 3 (-5, 1 | 7, 8).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/frames/material/matframes.h"
#include "animexp/testing/enginerun_testing.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/enginedata.h"
#include "dms/util.h"

namespace {

using animexp::testing::kExit;
using animexp::testing::kMsg;
using animexp::testing::kRaf;
constexpr double kU = dms::UNDEFINED_VALUE;
const std::string kCatalogue = "\n *** ERROR ***\n     Creating MOVBOX file failed\n";


// The model; damage adds MELDAMG and ELMDAMG (2 words an element: 10 s + c at step s); loads
// adds load case 1 (beam 1 type 33 (4, 5, 6), node 2 type 11 (1, 2, 3)) and the nodal masses 7
// and 9; moving adds a moving mass 5 at node 1 (not counted in nMovMass).
dbbuild::Model model(int32_t iznver = 870, int32_t idprog = 1, bool damage = false, bool loads = false,
                     bool moving = false) {
  dbbuild::Model m;
  m.lastStep = 3;
  m.storedSteps = {1, 3};
  m.ints = {{"NNP", 2}, {"NEL", 1}, {"NMA", 1}, {"MXGEPR", 4}, {"MXMAPR", 5}, {"MXELRE", 13}, {"MXGLPR", 13},
            {"LSTSTO", 3}, {"NWMNPC", 2}, {"MxDamGPr", 2}};
  m.arrays.clear();
  m.addInts("MELTYP", {15});
  m.addInts("MELGEO", {1});
  m.addInts("MELMAT", {1});
  m.addInts("MELEX", {101});
  m.addInts("MGETYP", {1});
  m.addInts("MPEVEC", {1, 13});
  m.addInts("MNPC", {1, 2});
  m.addInts("MPMNPC", {1, 3});
  m.addReals("TCRGEO", {1, 0.1, 0, 0});
  m.addReals("TGEPA", {1, 1, 1, 1});
  m.addReals("TMAPA", {1, 0.3, 1, 1, 1});
  dbbuild::addStepTables(m, {{1, 1, true}, {1, 2, false}, {1, 3, true}}, 13);
  m.arrays.push_back({"TNPRES", "RE", "POST", 4, 1, {}, [](int32_t s) {
                        return s == 1 ? dbbuild::Values{{}, {3, 2, 0, 0}} : dbbuild::Values{{}, {-5, 1, 7, 8}};
                      }});
  // TNROT of node 1 turns 90 degrees about x (by columns); node 2 the identity.
  m.arrays.push_back({"TNROT", "RE", "POST", 18, 1, {}, [](int32_t) {
                        return dbbuild::Values{{}, {1, 0, 0, 0, 0, 1, 0, -1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}};
                      }});
  if (damage) {
    m.arrays.push_back({"MELDAMG", "IN", "POST", 1, 1, {}, [](int32_t) { return dbbuild::Values{{1}, {}}; }});
    m.arrays.push_back({"ELMDAMG", "RE", "POST", 2, 1, {}, [](int32_t s) {
                          return dbbuild::Values{{}, {10.0 * s + 1, 10.0 * s + 2}};
                        }});
  }
  if (loads) {
    m.addInts("MPLOADS", {1, 3});
    m.addInts("MLOANOS", {1, 2});
    m.addInts("MLOADTYP", {33, 11});
    m.addInts("MPTLOA", {1, 4});
    m.addReals("TLOA", {4, 5, 6, 1, 2, 3});
    m.addReals("TNMASS", {7, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0});
  }
  if (moving) {
    m.arrays.push_back({"MMOVMASS", "IN", "POST", 1, 1, {}, [](int32_t) { return dbbuild::Values{{1}, {}}; }});
    m.arrays.push_back({"TMOVMASS", "RE", "POST", 6, 1, {}, [](int32_t) {
                          return dbbuild::Values{{}, {5, 0, 0, 0, 0, 0}};
                        }});
  }
  dbbuild::addNewerVersion(m, iznver);
  dbbuild::addEngineData(m, {.prefix = "nod", .iznver = iznver, .idprog = idprog});
  return m;
}

class NodalRun : public animexp::testing::EngineDatabase {
 public:
  explicit NodalRun(const dbbuild::Model& m = model()) : EngineDatabase(m, 400000) {
    set("IZIMO", 1);
    int32_t p = 0, e = 0;
    dms::ARBOOK(ws(), "MASTEL", p, 2, "SKIP", "IN", kMsg, e);
    ws().IWA(p) = 1, ws().IWA(p + 1) = 1;
    dms::ARBOOK(ws(), "ETA", p, 2, "SKIP", "RE", kMsg, e);
    ws().RWA(p) = 0, ws().RWA(p + 1) = 1;
    dms::ARBOOK(ws(), "YZLOC", p, 4, "SKIP", "RE", kMsg, e);
    dms::ARBOOK(ws(), "VRTXPR", p, 2, "SKIP", "RE", kMsg, e);
    dms::ARBOOK(ws(), "MPRIEL", p, 8, "SKIP", "IN", kMsg, e);
    for (int i = 0; i < 4; ++i) ws().IWA(p + i) = 1;
    EXPECT_EQ(e, 0);
    set("NMOVNP", 2);
  }
  int32_t call(int32_t code, int32_t step, int32_t word1) {
    releaseFrame();
    std::array<int32_t, 10> ipar{word1};
    std::array<double, 10> result{};
    int32_t ierr = 0;
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, mglres(39), 13, 3, 1, kRaf, kMsg,
                       ierr);
    return ierr;
  }
  std::vector<double> scratch() { return animexp::arrayHeld(ws(), "TSCRA") ? reals("TSCRA") : std::vector<double>{}; }
  std::string movie = std::string(256, ' ');
};

// The envelope of the nodal results by magnitude over the stored steps up to the one given; it
// starts from 0, so step 0 gives zeros.
TEST(NodalCodes, EnvelopeOfNodalResults) {
  testsupport::ScratchDir dir;
  NodalRun run;
  struct Case {
    int32_t step, word1;
    std::vector<double> want;
  };
  const Case cases[] = {
      {3, 24400001, {-5, 2}},  // -5 keeps its sign over 3
      {1, 24400001, {3, 2}},
      {2, 24400001, {3, 2}},   // step 2 is not stored
      {0, 24400001, {0, 0}},
      {3, 24400002, {7, 8}},
      {3, 244, {7, 8}},        // the plain inner code keeps the sub-selector of the last call
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step * 100000000 + c.word1);
    EXPECT_EQ(run.call(271, c.step, c.word1), 0);
    EXPECT_EQ(run.scratch(), c.want);
    EXPECT_EQ(run.param("mRZimo"), 2);
    EXPECT_EQ(run.size("SCAL1"), -1);
  }
  EXPECT_EQ(run.messages(), "");
}

// "SURFD 271 244" in a fresh run asks for component 0: the nodal-result evaluator fails and the
// envelope ends as an evaluator failure; an inner code without a row takes the error exit.
TEST(NodalCodes, EnvelopeFailures) {
  testsupport::ScratchDir dir;
  NodalRun run;
  EXPECT_EQ(run.call(271, 3, 244), -48);
  EXPECT_EQ(run.messages(), "***** ERROR IN XMOV23 ********\n" + kCatalogue);
  EXPECT_EQ(run.size("TSCRA"), -1);
  for (int32_t w : {20500001, 24500001}) {
    EXPECT_EQ(run.call(271, 3, w), -1);
    EXPECT_EQ(run.messages(), kExit);
  }
}

// The nodal-result frame and its range over the stored steps through 272 (243 with the packed
// sub-selector), counting only the elements shown in window 1.
TEST(NodalCodes, NodalResultFrameAndRange) {
  testsupport::ScratchDir dir;
  NodalRun run;
  EXPECT_EQ(run.call(244, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{7, 8}));
  EXPECT_EQ(run.call(272, 3, 24400001), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{-5, 3}));
  EXPECT_EQ(run.call(243, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 8}));
  // Element 1 hidden in the window: nothing counts, the pair stays (1e20, -1e20).
  int32_t e = 0;
  run.ws().IWA(dms::ARGTIP(run.ws(), "MPRIEL", 0, e)) = 0;
  EXPECT_EQ(run.call(243, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{1e20, -1e20}));
  EXPECT_EQ(run.call(244, 2, 1), -1);  // step 2 is not stored
  EXPECT_EQ(run.messages(), kExit);
}

TEST(NodalCodes, DamageFrame) {
  testsupport::ScratchDir dir;
  {
    NodalRun run(model(867, 1, true));  // IDPROG 1: a constant frame, no step read
    EXPECT_EQ(run.call(273, 2, 1), 0);
    EXPECT_EQ(run.scratch(), (std::vector<double>{kU, kU}));
  }
  {
    NodalRun run(model(866, 0, true));  // before version 867: the same
    EXPECT_EQ(run.call(273, 3, 1), 0);
    EXPECT_EQ(run.scratch(), (std::vector<double>{kU, kU}));
  }
  NodalRun run(model(867, 0, true));
  EXPECT_EQ(run.call(273, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{32, 32}));
  EXPECT_EQ(run.call(273, 2, 2), -1);  // not stored
  EXPECT_EQ(run.call(274, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 1}));
  EXPECT_EQ(run.messages(), kExit);
}

// On the jacket of version 700, whose TROT the mesh build books, the rotated axes wait for a
// displacement code to fill it.
TEST(NodalCodes, RotatedAxesAfterTheDisplacements) {
  testsupport::ScratchDir dir;
  animexp::testing::BuildRun run(dbbuild::jacketDisplacedModel());
  ASSERT_EQ(run.call(201), 0);
  EXPECT_EQ(run.call(275, 1), -1);
  run.releaseFrame();
  EXPECT_EQ(run.call(204, 1), 0);
  run.releaseFrame();
  EXPECT_EQ(run.call(275, 1), 0);
  EXPECT_EQ(run.param("mRZimo"), 3 * run.param("NMOVNP"));
}

// The beam's one polygon: the line of vertices 1 and 2.
void bookPolygons(NodalRun& run) {
  int32_t p = 0, e = 0;
  dms::ARBOOK(run.ws(), "MPPOLY", p, 3, "SKIP", "IN", kMsg, e);
  run.ws().IWA(p) = 1, run.ws().IWA(p + 1) = 2, run.ws().IWA(p + 2) = 2;
  dms::ARBOOK(run.ws(), "MPNPCX", p, 2, "SKIP", "IN", kMsg, e);
  run.ws().IWA(p) = 1, run.ws().IWA(p + 1) = 3;
  dms::ARBOOK(run.ws(), "MNPCEX", p, 2, "SKIP", "IN", kMsg, e);
  run.ws().IWA(p) = 1, run.ws().IWA(p + 1) = 2;
  EXPECT_EQ(e, 0);
}

// Element and nodal loads of load case 1 only from the analysis program itself at version 808 and
// above; below, the frames stay 0 and no load array is looked up.
TEST(NodalCodes, LoadsByVersion) {
  testsupport::ScratchDir dir;
  struct Case {
    int32_t iznver, idprog;
    std::vector<double> element, nodal;
  };
  const Case cases[] = {
      {870, 0, {5, 5}, {0, 0, 0, 1, 2, 3}},
      {800, 0, {0, 0}, {0, 0, 0, 0, 0, 0}},
      {870, 1, {0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iznver * 10 + c.idprog);
    NodalRun run(model(c.iznver, c.idprog, false, c.iznver > 807 && c.idprog == 0));
    int32_t p = 0, e = 0;
    dms::ARBOOK(run.ws(), "MZNN2SNP", p, 2, "SKIP", "IN", kMsg, e);
    run.ws().IWA(p) = 1, run.ws().IWA(p + 1) = 2;
    EXPECT_EQ(run.call(251, 1, 12100), 0);
    EXPECT_EQ(run.scratch(), c.element);
    EXPECT_EQ(run.call(253, 1, 10021), 0);
    EXPECT_EQ(run.param("mRZimo"), 6);
    const std::vector<double> frame = run.scratch();
    EXPECT_EQ(std::vector<double>(frame.begin(), frame.begin() + 6), c.nodal);
    EXPECT_EQ(run.call(254, 1, 10021), 0);
    EXPECT_EQ(run.scratch(), (std::vector<double>{0, c.nodal[5]}));
    EXPECT_EQ(run.messages(), "");
  }
}

// Without moving masses (nMovMass 0) none of their arrays is recalled: the database has none.
TEST(NodalCodes, MassesWithoutMovingMasses) {
  testsupport::ScratchDir dir;
  NodalRun run(model(870, 0, false, true));
  int32_t p = 0, e = 0;
  dms::ARBOOK(run.ws(), "MZNN2SNP", p, 2, "SKIP", "IN", kMsg, e);
  run.ws().IWA(p) = 2, run.ws().IWA(p + 1) = 1;
  EXPECT_EQ(run.call(255, 1, 3), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 0, 9, 0, 0, 7}));
  EXPECT_EQ(run.call(256, 3, 3), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 9}));
  EXPECT_EQ(run.messages(), "");
}

// The mass range evaluates the frame of the step given before its loop: with the moving masses of
// the stored steps, the range over steps 1 and 3 holds them, and a range asked at step 2 (not
// stored) ends on that frame's failed recall.
TEST(NodalCodes, MassRangeEvaluatesTheStepGiven) {
  testsupport::ScratchDir dir;
  NodalRun run(model(870, 0, false, true, true));
  run.set("nMovMass", 1);
  int32_t p = 0, e = 0;
  dms::ARBOOK(run.ws(), "MZNN2SNP", p, 2, "SKIP", "IN", kMsg, e);
  run.ws().IWA(p) = 2, run.ws().IWA(p + 1) = 1;
  EXPECT_EQ(run.call(256, 3, 3), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 12}));
  EXPECT_EQ(run.call(256, 2, 3), -1);
  EXPECT_NE(run.messages().find(kExit), std::string::npos);
}

// The wind coefficients recalled per step (iReDepCd 1) from a database that lacks them, with a
// stale ELMCOEFF in the work space (the tables of a record whose table k is k times the angle).
// The frame takes the error exit; inside the range over the steps a failed recall is no error,
// the step shows no value (its frame wholly undefined counts as 0 and 0) and the stale tables are
// not read.
TEST(NodalCodes, CoefficientsRecalledPerStep) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = model(870, 0);
  m.ints.push_back({"MxCoefPr", 23});
  m.ints.push_back({"iReDepCd", 1});
  NodalRun run(m);
  std::vector<double> rec = {0, 0, 0, 2, 2, 2, 2};
  for (int k = 1; k <= 4; ++k)
    for (double w : {0.0, 0.0, 180.0, 180.0 * k}) rec.push_back(w);
  int32_t p = 0, e = 0;
  dms::ARBOOK(run.ws(), "ELMCOEFF", p, 23, "SKIP", "RE", kMsg, e);
  for (int w = 0; w < 23; ++w) run.ws().RWA(p + w) = rec[static_cast<std::size_t>(w)];
  dms::ARBOOK(run.ws(), "EXPCOO", p, 6, "SKIP", "RE", kMsg, e);
  // Both vertices at (y, z) = (0, -1): about 180 in table 2 of the stale record.
  p = dms::ARGTIP(run.ws(), "YZLOC", 0, e);
  run.ws().RWA(p + 1) = -1, run.ws().RWA(p + 3) = -1;
  EXPECT_EQ(e, 0);
  EXPECT_EQ(run.call(260, 1, 2), -1);
  EXPECT_NE(run.messages().find(kExit), std::string::npos);
  EXPECT_EQ(run.call(259, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 0}));
}

// Integration-point pressures: 2 words a component (element 1 owns both, 2 points along a section
// row), TIPRES at step s (s, 10 s | 100 s, 1000 s); vertex 1 at point 1, vertex 2 at point 2 of
// station 1.
TEST(NodalCodes, PressureFrameAndRange) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = model();
  m.addInts("MPTIPRES", {1, 3});
  m.addInts("MPMIPPAR", {1});
  m.addInts("MIPPAR", {2});
  m.arrays.push_back({"TIPRES", "RE", "POST", 4, 1, {}, [](int32_t s) {
                        return dbbuild::Values{{}, {1.0 * s, 10.0 * s, 100.0 * s, 1000.0 * s}};
                      }});
  m.ints.push_back({"NWTIPRES", 2});
  NodalRun run(m);
  int32_t e = 0;
  const int32_t p = dms::ARGTIP(run.ws(), "VRTXPR", 0, e);
  run.ws().RWA(p) = 1.001001, run.ws().RWA(p + 1) = 1.002001;
  EXPECT_EQ(run.call(258, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{300, 3000}));
  EXPECT_EQ(run.call(257, 3, 1), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{1, 30}));
  EXPECT_EQ(run.call(258, 3, 3), -1);  // a third component is not stored
  EXPECT_EQ(run.messages(), "*** ERROR IN XMov33         ***\n***                         ***\n" + kExit);
}

// Blade loads: beam 1 is blade record 1 (values from word 1 of TBLADE, word w at step s 1000 s +
// w); node 1 stands at position 1 (words 19-21), node 2 at position 2 (words 79-81).
TEST(NodalCodes, BladeFrameAndRange) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = model();
  m.addInts("MBLADE", {1});
  m.addInts("MPMBLADE", {0});
  m.addInts("MPTBLADE", {1});
  m.addInts("MELNP", {1, 1});
  m.addInts("MNELNP", {1, 1});
  m.arrays.push_back({"TBLADE", "RE", "POST", 100, 1, {}, [](int32_t s) {
                        dbbuild::Values v;
                        for (int w = 1; w <= 100; ++w) v.reals.push_back(1000.0 * s + w);
                        return v;
                      }});
  m.ints.push_back({"nBladElm", 1});
  m.ints.push_back({"MXELNP", 1});
  NodalRun run(m);
  int32_t p = 0, e = 0;
  dms::ARBOOK(run.ws(), "MZNN2SNP", p, 2, "SKIP", "IN", kMsg, e);
  run.ws().IWA(p) = 1, run.ws().IWA(p + 1) = 2;
  EXPECT_EQ(run.call(265, 1, 1), 0);
  const std::vector<double> frame = run.scratch();
  EXPECT_EQ(std::vector<double>(frame.begin(), frame.begin() + 6), (std::vector<double>{1019, 1020, 1021, 1079, 1080, 1081}));
  EXPECT_EQ(run.call(266, 3, 1), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{1019, 3081}));
  EXPECT_EQ(run.messages(), "");
}

// Hydrodynamic data in the short layout (MXHYDP 6): the beam's TWLHYD row at step s (2, 0.7 s, 0,
// 0, 0, 0); selector 2 shows word 2. The code looks up TIMHST: without it the call fails.
TEST(NodalCodes, HydrodynamicFrameAndRange) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = model(870, 0);
  m.array("TWLHYD").atStep = [](int32_t s) { return dbbuild::Values{{}, {2, 0.75 * s, 0, 0, 0, 0}}; };
  m.addReals("ELMCOEFF", std::vector<double>(23, 0.0));
  m.ints.push_back({"MxCoefPr", 23});
  auto expcoo = [](NodalRun& run) {
    int32_t p = 0, e = 0;
    dms::ARBOOK(run.ws(), "EXPCOO", p, 6, "SKIP", "RE", kMsg, e);
  };
  {
    NodalRun run(m);
    expcoo(run);
    EXPECT_EQ(run.call(247, 3, 2), -1);
    EXPECT_NE(run.messages().find("TIMHST"), std::string::npos);
  }
  m.addReals("TIMHST", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  m.ints.push_back({"MXTHST", 10});
  NodalRun run(m);
  expcoo(run);
  EXPECT_EQ(run.call(247, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{2.25, 2.25}));
  EXPECT_EQ(run.call(248, 3, 2), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0.75, 2.25}));
  EXPECT_EQ(run.call(247, 3, 7), 0);  // a selector the short layout does not map
  EXPECT_EQ(run.scratch(), (std::vector<double>{kU, kU}));
  EXPECT_EQ(run.messages(), "");
}

// The damage rows (ELMDAMG: MxDamGPr words for each of NEL elements, here one row of 2) with
// MxDamGPr one word off: the frame read the row in another width than stored at no error; now the
// damage code refuses it, the array named, by the error exit.
TEST(NodalCodes, DamageRowsThatDisagreeWithTheirWidthAreRefused) {
  for (int32_t width : {1, 3}) {
    SCOPED_TRACE(width);
    testsupport::ScratchDir dir;
    dbbuild::Model m = model(867, 0, true);
    dbbuild::setIntParam(m, "MxDamGPr", width);
    NodalRun run(m);
    EXPECT_EQ(run.call(273, 3, 1), -1);
    EXPECT_EQ(run.messages(), "   Array ELMDAMG of 2 entries does not hold 1 rows of " + std::to_string(width) + "\n" + kExit);
  }
}

// The coefficient rows (ELMCOEFF: MxCoefPr words for each of NEL elements, here one row of 23)
// read with MxCoefPr one word off: the wind and hydrodynamic frames took the element's record
// from another word at no error; they refuse the table, the array named, by the error exit.
TEST(NodalCodes, CoefficientRowsThatDisagreeWithTheirWidthAreRefused) {
  for (int32_t width : {22, 24}) {
    SCOPED_TRACE(width);
    testsupport::ScratchDir dir;
    dbbuild::Model m = model(870, 0);
    m.array("TWLHYD").atStep = [](int32_t s) { return dbbuild::Values{{}, {2, 0.75 * s, 0, 0, 0, 0}}; };
    m.addReals("ELMCOEFF", std::vector<double>(23, 0.0));
    m.ints.push_back({"MxCoefPr", width});
    m.addReals("TIMHST", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m.ints.push_back({"MXTHST", 10});
    NodalRun run(m);
    int32_t p = 0, e = 0;
    dms::ARBOOK(run.ws(), "EXPCOO", p, 6, "SKIP", "RE", kMsg, e);
    const std::string line = "   Array ELMCOEFF of 23 entries does not hold 1 rows of " + std::to_string(width) + "\n";
    for (int32_t code : {260, 247}) {
      SCOPED_TRACE(code);
      EXPECT_EQ(run.call(code, 1, 2), -1);
      EXPECT_EQ(run.messages(), line + kExit);
    }
  }
}

// With IZNVER 737 TROT is the one the mesh build booked: before a displacement code has filled
// it the rotated axes take the error exit.
TEST(NodalCodes, RotatedAxesNeedFilledAxes) {
  testsupport::ScratchDir dir;
  NodalRun run(model(737));
  bookPolygons(run);
  EXPECT_EQ(run.call(275, 1, 0), -1);
  EXPECT_EQ(run.messages(), kExit);
}

// Vertex 1 gets the third row
// of TROT (the identity) times TNROT of node 1, (0, 1, 0).
TEST(NodalCodes, RotatedAxes) {
  testsupport::ScratchDir dir;
  NodalRun run;
  bookPolygons(run);
  EXPECT_EQ(run.call(275, 1, 0), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(run.param("mRZimo"), 6);
  EXPECT_EQ(run.call(276, 1, 0), 0);
  EXPECT_EQ(run.scratch(), (std::vector<double>{0, 1}));
  EXPECT_EQ(run.messages(), "");
}

}  // namespace
