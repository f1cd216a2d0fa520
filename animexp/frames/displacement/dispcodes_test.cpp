// The displacement codes run by the engine on the builder's databases.
#include "animexp/frames/displacement/dispcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "animexp/testing/enginerun_testing.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/seamodel.h"

namespace {

using animexp::testing::EngineDatabase;

// The engine on a database in process, with the step table's row length and the steps given.
class ShapeRun : public EngineDatabase {
 public:
  explicit ShapeRun(const dbbuild::Model& m, int32_t mxglpr, int32_t nsteps)
      : EngineDatabase(m, 3000000), mxglpr_(mxglpr), nsteps_(nsteps) {
    set("IZIMO", 1);
  }
  int32_t call(int32_t code, int32_t step, int32_t word1 = 0) {
    std::array<int32_t, 10> ipar{};
    ipar[0] = word1;
    std::array<double, 10> result{};
    std::string movie(256, ' ');
    int32_t ierr = 0;
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, mglres(), mxglpr_, nsteps_, 1,
                       animexp::testing::kRaf, animexp::testing::kMsg, ierr);
    return ierr;
  }
  // The frame left in TSCRA (its first count values).
  std::vector<double> frame(int64_t count) {
    std::vector<double> v = reals("TSCRA");
    v.resize(static_cast<std::size_t>(count));
    return v;
  }

 private:
  int32_t mxglpr_, nsteps_;
};

double snapped(double s) { return s > 0.49 && s < 0.51 ? 0.5 : s; }

// The frame of code 238 for mode m of the jacket: EIGMOD of step 2 stands in for U, UL and TMIDU
// are 0, so every vertex moves by (1 - s) m(node 1) + s m(node 2); the stations s of every member
// are added to stations.
void expectModeShape(ShapeRun& run, const dbbuild::Model& m, int32_t mode,
                     std::map<int32_t, std::set<double>>& stations) {
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const std::vector<double> modes = m.array("EIGMOD").atStep(2).reals;
  const int32_t n = run.param("NMOVNP");
  EXPECT_EQ(run.param("mRZimo"), 3 * n);
  const std::vector<int32_t> mastel = run.ints("MASTEL");
  const std::vector<double> eta = run.reals("ETA");
  const std::vector<double> f = run.frame(3 * n);
  for (int32_t i = 0; i < n; ++i) {
    const std::size_t e = static_cast<std::size_t>(mastel[static_cast<std::size_t>(i)] - 1);
    const double s = snapped(eta[static_cast<std::size_t>(i)]);
    stations[mastel[static_cast<std::size_t>(i)]].insert(s);
    for (std::size_t c = 0; c < 3; ++c) {
      const double m1 = modes[static_cast<std::size_t>(120 * (mode - 1) + 6 * (mnpc[2 * e] - 1)) + c];
      const double m2 = modes[static_cast<std::size_t>(120 * (mode - 1) + 6 * (mnpc[2 * e + 1] - 1)) + c];
      ASSERT_NEAR(f[static_cast<std::size_t>(3 * i) + c], (1 - s) * m1 + s * m2, 1e-12) << i;
    }
  }
}

// Code 238 on the jacket: mode m of EIGMOD stands in for U, UL and TMIDU are 0, so every vertex
// moves by (1 - s) m(node 1) + s m(node 2); every member has vertices at both ends and within
// 0.01 of its middle. A mode number of 0 or NEIG + 1 ends the call with -1 before anything is
// booked, and so does any mode when EIGMOD holds fewer than NEIG modes.
TEST(Code238, EigenmodeShape) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = dbbuild::jacketDisplacedModel();
  ShapeRun run(m, 16, 4);
  ASSERT_EQ(run.call(201, 4), 0);
  std::map<int32_t, std::set<double>> stations;
  for (int32_t mode = 1; mode <= 2; ++mode) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(run.call(238, 2, mode), 0);
    expectModeShape(run, m, mode, stations);
    EXPECT_EQ(run.messages(), "");
  }
  EXPECT_EQ(stations.size(), 48u);
  for (const auto& [e, s] : stations) EXPECT_EQ(s, (std::set<double>{0, 0.5, 1})) << e;
  for (int32_t mode : {0, 3}) {
    EXPECT_EQ(run.call(238, 2, mode), -1);
    EXPECT_EQ(run.messages(), animexp::testing::kExit);
  }
  dbbuild::Model more = m;
  dbbuild::setIntParam(more, "NEIG", 3);
  ShapeRun shortRun(more, 16, 4);
  ASSERT_EQ(shortRun.call(201, 4), 0);
  // EIGMOD holds 2 modes of 120 words: NEIG 3 is refused for every mode, the ones it holds too.
  for (int32_t mode : {3, 1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(shortRun.call(238, 2, mode), -1);
    EXPECT_EQ(shortRun.messages(),
              "   Array EIGMOD of 240 entries is shorter than 3 rows of 120\n" + animexp::testing::kExit);
  }
}

// Code 238 as the first frame call of a run whose display mesh was built before it (the engine's
// state fresh, the mesh in the work space): the shape covers every vertex of the mesh, NMOVNP
// read for the frame's booking.
TEST(Code238, ShapeOfAMeshBuiltBeforeTheRun) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = dbbuild::jacketDisplacedModel();
  ShapeRun run(m, 16, 4);
  ASSERT_EQ(run.call(201, 4), 0);
  animexp::resetEngineState();
  ASSERT_EQ(run.call(238, 2, 1), 0) << run.messages();
  EXPECT_EQ(run.messages(), "");
  std::map<int32_t, std::set<double>> stations;
  expectModeShape(run, m, 1, stations);
}

// Code 238 books TMIDU and UL with the larger of what the elements need and the size the array
// has (as last booked, or as the database has it), also when the array holds no storage: on a
// database that stores TMIDU a row longer than NEL rows, TMIDU and UL released after their first
// recall come back with their stored sizes.
TEST(Code238, BooksTheStoredSizeOfMidAndEndDisplacements) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::jacketDisplacedModel({.iDispMod = 0});
  dbbuild::Array& tmidu = m.array("TMIDU");
  tmidu.d2 += 1;
  tmidu.atStep = [f = tmidu.atStep](int32_t s) {
    dbbuild::Values v = f(s);
    v.reals.resize(v.reals.size() + 6, 0.0);
    return v;
  };
  ShapeRun run(m, 16, 4);
  ASSERT_EQ(run.call(201, 4), 0);
  for (std::string_view name : {"TMIDU", "UL"}) {
    int32_t e = 0;
    dms::ARFREE(run.ws(), name, "NOCLEAN", 0, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(run.size(name), -1);
  }
  ASSERT_EQ(run.call(238, 2, 1), 0) << run.messages();
  EXPECT_EQ(run.size("TMIDU"), 6 * 49);
  EXPECT_EQ(run.size("UL"), 12 * 48);
  EXPECT_EQ(run.messages(), "");
}

// Code 204 hands out, one value a vertex, component 1 to 3 of code 202's vector frame, or its
// length for any other word 1 (without rotations: iDispMod 0).
TEST(Code204, ComponentsOfTheDisplacement) {
  testsupport::ScratchDir dir;
  ShapeRun run(dbbuild::jacketDisplacedModel({.iDispMod = 0}), 16, 4);
  ASSERT_EQ(run.call(201, 4), 0);
  const int32_t n = run.param("NMOVNP");
  ASSERT_EQ(run.call(202, 3), 0);
  const std::vector<double> v = run.frame(3 * n);
  for (int32_t c = 0; c <= 3; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(204, 3, c), 0);
    EXPECT_EQ(run.param("mRZimo"), n);
    const std::vector<double> f = run.frame(n);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      const double* d = &v[3 * i];
      const double want = c == 0 ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : d[c - 1];
      ASSERT_DOUBLE_EQ(f[i], want) << i;
    }
  }
  // A step that is not stored ends the call.
  EXPECT_EQ(run.call(204, 5, 0), -1);
}

// A chain of two pipes along x whose nodes all turn by theta about x (TNROT), without translation.
// iDispMod 0 leaves the vertices where WRIDIS puts them (at rest); 1 adds to each vertex the turn
// of its offset q from the axis: R^T q - q, which keeps its distance from the axis and its place
// along it; a fractured element gets nothing. 2 adds, for an eccentricity e at the end node of
// element 2, s (R^T e - e). R is the stored TNROT (4-byte reals). 3 (a database of another program) takes the turn from T0ROT3 (the
// unit axes here): R^T (0, y, z) - (0, y, z), plus the eccentric part; without T0ROT3 nothing.
// An error inside the stage (ROTDIS released after the build) is cleared: the call succeeds with
// the frame of WRIDIS.
TEST(Code202, LargeRotations) {
  const double theta = 0.3;
  auto chain = [&](int32_t dispMod, bool t0rot3, bool fractured, bool eccentric) {
    dbbuild::Model m = dbbuild::largeModel(2, 1);
    dbbuild::DisplacedShape shape;
    dbbuild::BeamFrameStep st;
    for (int k = 0; k < 3; ++k) st.u.insert(st.u.end(), {0, 0, 0, theta, 0, 0});
    st.ul.assign(24, 0.0);
    st.tmidu.assign(12, 0.0);
    shape.steps = {st};
    shape.yloc = {{0, 1, 0}, {0, 1, 0}};
    shape.axes = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
    shape.iDispMod = dispMod;
    shape.t0rot3 = t0rot3;
    dbbuild::addDisplacedShape(m, shape);
    if (fractured) m.array("MFRACT").atStep = [](int32_t) { return dbbuild::Values{{1, 0}, {}}; };
    if (eccentric) {
      m.array("MELECC").once.ints = {0, 0, 0, 1};
      m.array("ECC").once.reals = {0, 0.25, 0, 0, 0, 0, 0, 0, 0};
    }
    if (eccentric) dbbuild::setIntParam(m, "NECC", 1);
    return m;
  };
  struct Case {
    const char* name;
    int32_t dispMod;
    bool t0rot3, fractured, eccentric;
    bool released = false;  // ROTDIS released after the build: the stage fails, its error cleared
  } cases[] = {{"no rotations", 0, true, false, false},   {"turned offsets", 1, true, false, false},
               {"fractured element 1", 1, true, true, false}, {"eccentric end", 2, true, false, true},
               {"end axes", 3, true, false, true},         {"end axes missing", 3, false, false, true},
               {"stage error", 2, true, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchDir dir;
    const dbbuild::Model m = chain(c.dispMod, c.t0rot3, c.fractured, c.eccentric);
    const std::vector<double> r = m.array("TNROT").atStep(1).reals;  // node 1's, as stored
    ShapeRun run(m, 13, 1);
    ASSERT_EQ(run.call(201, 1), 0) << run.messages();
    EXPECT_EQ(run.param("iRotDisp"), 1);
    const int32_t n = run.param("NMOVNP");
    const std::vector<int32_t> mastel = run.ints("MASTEL");
    const std::vector<double> eta = run.reals("ETA"), yz = run.reals("YZLOC"), xyz = run.reals("EXPCOO");
    if (c.released) {
      int32_t e = 0;
      dms::ARFREE(run.ws(), "ROTDIS", "NOCLEAN", 0, e);
      ASSERT_EQ(e, 0);
    }
    ASSERT_EQ(run.call(202, 1), 0);
    if (c.released) EXPECT_NE(run.messages().find("ROTDIS"), std::string::npos) << run.messages();
    else EXPECT_EQ(run.messages(), "");
    const std::vector<double> f = run.frame(3 * n);
    for (int32_t i = 0; i < n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const int32_t e = mastel[k];
      const double s = snapped(eta[k]);
      // The offset from the axis (node 1 of element e at x = e - 1) and its turn.
      // The axis of element 2 runs to its end node's eccentricity (0, 0.25, 0).
      const double ey = c.eccentric && e == 2 ? 0.25 * s : 0.0;
      std::array<double, 3> q{xyz[3 * k] - (e - 1 + s), xyz[3 * k + 1] - ey, xyz[3 * k + 2]};
      if (c.dispMod == 3) q = {0, yz[2 * k], yz[2 * k + 1]};
      std::array<double, 3> want{0, 0, 0};
      const bool turned = !c.released && (c.dispMod == 1 || c.dispMod == 2 || (c.dispMod == 3 && c.t0rot3));
      if (turned && !(c.fractured && e == 1)) {
        for (std::size_t j = 0; j < 3; ++j) want[j] = r[3 * j] * q[0] + r[3 * j + 1] * q[1] + r[3 * j + 2] * q[2] - q[j];
      }
      if (!c.released && c.eccentric && e == 2 && (c.dispMod == 2 || (c.dispMod == 3 && c.t0rot3))) {
        const std::array<double, 3> ecc{0, 0.25, 0};
        for (std::size_t j = 0; j < 3; ++j)
          want[j] += s * (r[3 * j] * ecc[0] + r[3 * j + 1] * ecc[1] + r[3 * j + 2] * ecc[2] - ecc[j]);
      }
      for (std::size_t j = 0; j < 3; ++j) ASSERT_NEAR(f[3 * k + j], want[j], 1e-12) << i << " " << j;
      if (c.dispMod == 1 && !c.fractured && !c.released) {
        // The turned offset stays across the axis, at its distance (within the 4-byte rounding of
        // the stored matrix).
        const double len0 = std::hypot(q[1], q[2]);
        EXPECT_NEAR(q[0] + f[3 * k], 0.0, 1e-12);
        EXPECT_NEAR(std::hypot(q[1] + f[3 * k + 1], q[2] + f[3 * k + 2]), len0, 1e-6 * len0);
      }
    }
  }
}

}  // namespace
