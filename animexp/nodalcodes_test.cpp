// The nodal-result, envelope, damage and rotated-axis codes run by XMOV00 on a builder's database
// set up as Trov sets it up, in process: one beam (type 15, nodes 1 and 2), steps 1 and 3 stored
// (2 not), and a display mesh booked by hand: vertex 1 at node 1 (ETA 0), vertex 2 at node 2
// (ETA 1). TNPRES (2 components of NNP 2 words): step 1 (3, 2 | 0, 0), step 3 (-5, 1 | 7, 8).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "animexp/engine.h"
#include "animexp/enginerun_testing.h"
#include "animexp/matframes.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/enginedata.h"

namespace {

using animexp::testing::kExit;
using animexp::testing::kMsg;
using animexp::testing::kRaf;
constexpr double kU = animexp::UNDEFINED_VALUE;
const std::string kCatalogue = "\n *** ERROR ***\n     Creating MOVBOX file failed\n";

dbbuild::Array ints(std::string name, std::vector<int64_t> v) {
  dbbuild::Array a{std::move(name), "IN", "STRU", 0, 0, {}, {}};
  a.once.ints = std::move(v);
  return a;
}
dbbuild::Array reals(std::string name, std::vector<double> v) {
  dbbuild::Array a{std::move(name), "RE", "STRU", 0, 0, {}, {}};
  a.once.reals = std::move(v);
  return a;
}

// The model; damage adds MELDAMG and ELMDAMG (2 words an element: 10 s + c at step s).
dbbuild::Model model(int32_t iznver = 870, int32_t idprog = 1, bool damage = false) {
  dbbuild::Model m;
  m.lastStep = 3;
  m.storedSteps = {1, 3};
  m.ints = {{"NNP", 2}, {"NEL", 1}, {"NMA", 1}, {"MXGEPR", 4}, {"MXMAPR", 5}, {"MXELRE", 13}, {"MXGLPR", 13},
            {"LSTSTO", 3}, {"NWMNPC", 2}, {"MxDamGPr", 2}};
  m.arrays = {ints("MELTYP", {15}),  ints("MELGEO", {1}),  ints("MELMAT", {1}),   ints("MELEX", {101}),
              ints("MGETYP", {1}),  ints("MPEVEC", {1, 13}), ints("MNPC", {1, 2}),
              ints("MPMNPC", {1, 3}), reals("TCRGEO", {1, 0.1, 0, 0}), reals("TGEPA", {1, 1, 1, 1}),
              reals("TMAPA", {1, 0.3, 1, 1, 1})};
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
    if (animexp::arrayHeld(ws(), "TSCRA")) {
      int32_t e = 0;
      dms::ARFREE(ws(), "TSCRA", "NOCLEAN", kMsg, e);
    }
    std::array<int32_t, 10> ipar{word1};
    std::array<double, 10> result{};
    int32_t e = 0, ierr = 0;
    const int32_t p = dms::ARGTIP(ws(), "MGLRES", 0, e);
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, ws().sub(p, 39), 13, 3, 1, kRaf,
                       kMsg, ierr);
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
  for (int32_t w : {20700001, 24500001}) {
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
