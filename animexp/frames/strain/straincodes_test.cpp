// The strain codes 237 and 236 of the frame engine on the builder's jacket whose brace 3001
// (element 29, a pipe of D 0.8 m and t 25 mm) takes plastic end rotations growing with the storm,
// in process; the expected strains are worked out from the builder's forces and lengths by the
// tube model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/testing/enginerun_testing.h"
#include "animexp/testing/strainjacket_testing.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/straindata.h"

namespace {

using animexp::testing::braceStrains;
using animexp::testing::kExit;
using animexp::testing::kMsg;
using animexp::testing::kRaf;

constexpr int32_t kMxglpr = 16;  // the jacket's step records
constexpr int32_t kBrace = dbbuild::kPlasticBrace;

class StrainRun : public animexp::testing::BuildRun {
 public:
  explicit StrainRun(const dbbuild::Model& m) : BuildRun(m) { EXPECT_EQ(call(201, 4), 0); }
  int32_t run(int32_t code, int32_t step, int32_t word1 = 0, int32_t nsteps = 4) {
    releaseFrame();
    std::array<int32_t, 10> ipar{word1};
    std::array<double, 10> result{};
    int32_t ierr = 0;
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, mglres(), kMxglpr, nsteps, 1, kRaf,
                       kMsg, ierr);
    return ierr;
  }
  std::vector<double> frame() { return animexp::arrayHeld(ws(), "TSCRA") ? reals("TSCRA") : std::vector<double>{}; }
  // The frame's values at the vertices of element e at position eta.
  std::vector<double> at(int32_t e, double eta) {
    const std::vector<int32_t> mastel = ints("MASTEL");
    const std::vector<double> etas = reals("ETA"), f = frame();
    std::vector<double> v;
    for (std::size_t i = 0; i < mastel.size() && i < f.size(); ++i)
      if (mastel[i] == e && etas[i] == eta) v.push_back(f[i]);
    return v;
  }
};

double maxOf(const std::vector<double>& v) { return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end()); }
double minOf(const std::vector<double>& v) { return v.empty() ? -1.0 : *std::min_element(v.begin(), v.end()); }

TEST(StrainCodes, FrameOfTheYieldingBraceWithBookedTables) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::plasticJacketModel();
  StrainRun run(m);
  for (bool dent : {false, true}) {
    SCOPED_TRACE(dent ? "dent" : "no dent");
    run.set("InclDent", dent ? 1 : 0);
    for (int32_t s = 1; s <= 4; ++s) {
      SCOPED_TRACE(s);
      ASSERT_EQ(run.run(237, s), 0);
      const std::array<double, 2> want = braceStrains(m, s, dent);
      // The fibre-only record: the end strains at the brace's ends, 0 at its middle and on every
      // other member.
      const std::vector<double> end1 = run.at(kBrace, 0), end2 = run.at(kBrace, 1);
      ASSERT_FALSE(end1.empty());
      ASSERT_FALSE(end2.empty());
      for (double v : end1) EXPECT_DOUBLE_EQ(v, want[0]);
      for (double v : end2) EXPECT_DOUBLE_EQ(v, want[1]);
      for (double v : run.at(kBrace, 0.5)) EXPECT_EQ(v, 0.0);
      EXPECT_DOUBLE_EQ(maxOf(run.frame()), std::max(want[0], want[1]));
      EXPECT_EQ(minOf(run.frame()), 0.0);
    }
  }
  // The booked tables: 55 words for each of the 48 beams.
  EXPECT_EQ(run.size("MPSTRA"), 49);
  EXPECT_EQ(run.size("ELSTRA"), 48 * 55);
  EXPECT_EQ(run.ints("MPSTRA").back(), 48 * 55 + 1);
  // The range over the four stored steps: 0 and step 4's largest strain.
  run.set("InclDent", 0);
  ASSERT_EQ(run.run(236, 1), 0);
  const std::array<double, 2> s4 = braceStrains(m, 4, false);
  const std::vector<double> range = run.frame();
  ASSERT_GE(range.size(), 2u);
  EXPECT_EQ(range[0], 0.0);
  EXPECT_DOUBLE_EQ(range[1], std::max(s4[0], s4[1]));
  EXPECT_EQ(run.messages(), "");
}

TEST(StrainCodes, SimplifiedMethodAndNoPlasticDeformation) {
  testsupport::ScratchDir dir;
  {
    // The plain jacket: a linear analysis leaves no plastic deformation, no strain.
    StrainRun run(dbbuild::jacketModel());
    for (int32_t alg : {0, 1}) {
      run.set("iAlgStrn", alg);
      ASSERT_EQ(run.run(237, 4), 0);
      EXPECT_EQ(maxOf(run.frame()), 0.0);
      EXPECT_EQ(minOf(run.frame()), 0.0);
    }
  }
  dbbuild::Model m = dbbuild::plasticJacketModel();
  StrainRun run(m);
  run.set("iAlgStrn", 1);
  ASSERT_EQ(run.run(237, 2), 0);
  // Mode 1: the end-1 record (2 (-u1) / c, -2 (-thz1) / Lz, 2 (-thy1) / Ly) with no axial
  // deformation and the fibre of a pipe, sqrt((ka D / 2)^2 + (kb D / 2)^2): positive at the
  // brace's ends only.
  for (double v : run.at(kBrace, 0)) EXPECT_GT(v, 0.0);
  for (double v : run.at(kBrace, 1)) EXPECT_GT(v, 0.0);
  for (double v : run.at(kBrace - 1, 0)) EXPECT_EQ(v, 0.0);
  // iAlgStrn 2 shows the booked record as it stands: zeroed at every call.
  run.set("iAlgStrn", 2);
  ASSERT_EQ(run.run(237, 2), 0);
  EXPECT_EQ(maxOf(run.frame()), 0.0);
  // An unstored step is the error exit.
  EXPECT_EQ(run.run(237, 5), -1);
  EXPECT_EQ(run.messages(), kExit);
}

// ELSTRA of every beam with the planes (s / 8, 0, 0) at all three stations.
std::vector<double> storedPlanes(int32_t s) {
  std::vector<double> v(48 * 55, 0.0);
  for (std::size_t e = 0; e < 48; ++e)
    for (std::size_t k : {3, 6, 9}) v[55 * e + k] = s / 8.0;
  return v;
}

TEST(StrainCodes, DatabaseTablesOfANewerVersion) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::plasticJacketModel();
  dbbuild::addNewerVersion(m, 870);
  dbbuild::addStoredStrain(m, storedPlanes);
  StrainRun run(m);
  // iAlgStrn 2: the stored ELSTRA of the step as it is.
  run.set("iAlgStrn", 2);
  for (int32_t s : {1, 3}) {
    ASSERT_EQ(run.run(237, s), 0);
    const std::vector<double> f = run.frame();
    EXPECT_EQ(std::count(f.begin(), f.end(), s / 8.0), static_cast<std::ptrdiff_t>(f.size()));
  }
  // The range over the four stored steps: [1 / 8, 4 / 8].
  ASSERT_EQ(run.run(236, 1), 0);
  const std::vector<double> range = run.frame();
  ASSERT_GE(range.size(), 2u);
  EXPECT_EQ(range[0], 0.125);
  EXPECT_EQ(range[1], 0.5);
  // iAlgStrn 0: recomputed from the plastic deformations (dents counted: TDENT is per step).
  run.set("iAlgStrn", 0);
  for (bool dent : {false, true}) {
    run.set("InclDent", dent ? 1 : 0);
    ASSERT_EQ(run.run(237, 3), 0);
    const std::array<double, 2> want = braceStrains(m, 3, dent);
    EXPECT_DOUBLE_EQ(maxOf(run.frame()), std::max(want[0], want[1]));
  }
  EXPECT_EQ(run.messages(), "");
}

TEST(StrainCodes, DentsOnlyFromAPerStepTableInNewerVersions) {
  testsupport::ScratchDir dir;
  for (int32_t version : {700, 870}) {
    SCOPED_TRACE(version);
    dbbuild::Model m = dbbuild::plasticJacketModel();
    // TDENT stored once.
    dbbuild::Array* t = &m.array("TDENT");
    t->cls = "STRU";
    t->once = t->atStep(1);
    t->atStep = nullptr;
    if (version == 870) {
      dbbuild::addNewerVersion(m, 870);
      dbbuild::addStoredStrain(m, storedPlanes);
    }
    StrainRun run(m);
    run.set("InclDent", 1);
    ASSERT_EQ(run.run(237, 2), 0);
    const std::array<double, 2> want = braceStrains(m, 2, version == 700);
    EXPECT_DOUBLE_EQ(maxOf(run.frame()), std::max(want[0], want[1]));
  }
}

TEST(StrainCodes, ShortDatabaseStrainTableIsAnError) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::plasticJacketModel();
  dbbuild::addNewerVersion(m, 870);
  dbbuild::addStoredStrain(m, [](int32_t s) {
    std::vector<double> v = storedPlanes(s);
    v.resize(v.size() - 1);
    return v;
  });
  StrainRun run(m);
  EXPECT_EQ(run.run(237, 1), -1);
  EXPECT_EQ(run.messages(), "   Index outside array: ELSTRA\n" + kExit);
  EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
}

// The envelope of the strain (code 271, inner code 237 packed with sub-selector 0): by value from
// 0, so each vertex shows its largest strain up to the step given; the brace's end strains grow
// with the storm, so the envelope at step 4 is step 4's frame.
TEST(StrainCodes, EnvelopeOfTheStrain) {
  testsupport::ScratchDir dir;
  {
    dbbuild::Model m = dbbuild::plasticJacketModel();
    StrainRun run(m);
    // Before any call of 237: the tables are booked by the envelope itself.
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "ELSTRA"));
    ASSERT_EQ(run.run(271, 4, 23700000), 0);
    const std::array<double, 2> want = braceStrains(m, 4, false);
    for (double v : run.at(kBrace, 0)) EXPECT_DOUBLE_EQ(v, want[0]);
    for (double v : run.at(kBrace, 1)) EXPECT_DOUBLE_EQ(v, want[1]);
    EXPECT_EQ(minOf(run.frame()), 0.0);
    EXPECT_EQ(run.size("ELSTRA"), 48 * 55);
    // The plain inner code, and step 0: a frame of zeros.
    ASSERT_EQ(run.run(271, 2, 237), 0);
    EXPECT_DOUBLE_EQ(maxOf(run.frame()), std::max(braceStrains(m, 2, false)[0], braceStrains(m, 2, false)[1]));
    ASSERT_EQ(run.run(271, 0, 237), 0);
    EXPECT_EQ(maxOf(run.frame()), 0.0);
    // iAlgStrn 2 on a database without strain tables: the envelope is 0.
    run.set("iAlgStrn", 2);
    ASSERT_EQ(run.run(271, 4, 237), 0);
    EXPECT_EQ(maxOf(run.frame()), 0.0);
    EXPECT_EQ(run.messages(), "");
  }
  // A newer version: the stored records of steps 1 to 3, (s / 8) everywhere, give 3 / 8.
  dbbuild::Model m = dbbuild::plasticJacketModel();
  dbbuild::addNewerVersion(m, 870);
  dbbuild::addStoredStrain(m, storedPlanes);
  StrainRun run(m);
  run.set("iAlgStrn", 2);
  ASSERT_EQ(run.run(271, 3, 237), 0);
  const std::vector<double> f = run.frame();
  EXPECT_EQ(std::count(f.begin(), f.end(), 3 / 8.0), static_cast<std::ptrdiff_t>(f.size()));
  EXPECT_FALSE(animexp::arrayHeld(run.ws(), "SCAL1"));
}

// Row widths one word wider than the rows of TDENT (MXDNPR words an element) and RELPA (MXELRE
// words an element): the recomputation is refused with the array named, by the error exit.
TEST(StrainCodes, RowWidthsThatDisagreeWithTheirArraysAreRefused) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::plasticJacketModel();
  for (const char* array : {"TDENT", "RELPA"}) {
    SCOPED_TRACE(array);
    const std::string width = std::string(array) == "TDENT" ? "MXDNPR" : "MXELRE";
    StrainRun run(m);
    run.set("InclDent", 1);
    run.set("iAlgStrn", 0);
    const int32_t wider = run.param(width) + 1, nel = run.param("NEL");
    run.set(width, wider);
    const std::size_t length = m.array(array).atStep(1).reals.size();
    EXPECT_EQ(run.run(237, 2), -1);
    EXPECT_EQ(run.messages(), "   Array " + std::string(array) + " of " + std::to_string(length) +
                                  " entries does not hold " + std::to_string(nel) + " rows of " +
                                  std::to_string(wider) + "\n" + kExit);
  }
}

// Dents counted on a database without TDENT: the frame recalls TDENT whenever dents count, so it
// fails even with iAlgStrn 2; the envelope recalls it only to recompute the strain, so with
// iAlgStrn 2 it shows the (booked, zero) records without it.
TEST(StrainCodes, EnvelopeRecallsTheDentsOnlyToRecompute) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::plasticJacketModel();
  std::erase_if(m.arrays, [](const dbbuild::Array& a) { return a.name == "TDENT"; });
  StrainRun run(m);
  ASSERT_LE(run.param("IZNVER"), 794);
  run.set("InclDent", 1);
  run.set("iAlgStrn", 2);
  EXPECT_EQ(run.run(271, 4, 23700000), 0);
  EXPECT_EQ(maxOf(run.frame()), 0.0);
  EXPECT_EQ(minOf(run.frame()), 0.0);
  EXPECT_EQ(run.messages(), "");
  EXPECT_EQ(run.run(237, 4), -1);
  const std::string m2 = run.messages();
  ASSERT_GE(m2.size(), kExit.size());
  EXPECT_EQ(m2.substr(m2.size() - kExit.size()), kExit);
  // Recomputed, the envelope needs the dents as the frame does.
  run.set("iAlgStrn", 0);
  EXPECT_EQ(run.run(271, 4, 23700000), -1);
}

// A pipe geometry that the section calculator refuses (an inner diameter above the outer one)
// makes the recomputation of the strain records fail. The frame and its range end by the error
// exit (-1); inside the envelope it is a failure of the envelope's evaluation: error word -48 and
// the catalogue's report. Either way the method's lines come first, and TSCRA and SCAL1 are
// released.
TEST(StrainCodes, RefusedGeometryEndsTheFrameAndTheEnvelope) {
  testsupport::ScratchDir dir;
  const std::string lines = "\n  *** ERROR IN GEO2CR ***\n\n  *** ERROR IN GTSTRA ***\n\n  *** ERROR IN STRA00 ***\n";
  const std::string catalogue = "\n *** ERROR ***\n     Creating MOVBOX file failed\n";
  StrainRun run(dbbuild::plasticJacketModel());
  const std::vector<int32_t> melgeo = run.ints("MELGEO");
  const int32_t mxgepr = run.param("MXGEPR");
  ASSERT_GE(mxgepr, 3);
  int32_t e = 0;
  const int32_t p = dms::ARGTIP(run.ws(), "TCRGEO", 0, e);
  // The brace's row: word 1 the inner diameter, word 2 the outer diameter.
  const int64_t row = p + int64_t{melgeo[kBrace - 1] - 1} * mxgepr;
  ASSERT_GT(double{run.ws().RWA(row + 1)}, 0.0);
  run.ws().RWA(row) = 2 * run.ws().RWA(row + 1);
  struct Case {
    int32_t code, step, word1, ierr;
    std::string tail;
  } cases[] = {
      {237, 2, 0, -1, lines + kExit},
      {236, 1, 0, -1, lines + kExit},
      {271, 3, 23700000, -48, lines + catalogue},
      {271, 3, 237, -48, lines + catalogue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.word1);
    EXPECT_EQ(run.run(c.code, c.step, c.word1), c.ierr);
    const std::string m = run.messages();
    ASSERT_GE(m.size(), c.tail.size()) << m;
    EXPECT_EQ(m.substr(m.size() - c.tail.size()), c.tail) << m;
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "SCAL1"));
  }
  // iAlgStrn 2 does not recompute: nothing fails.
  run.set("iAlgStrn", 2);
  EXPECT_EQ(run.run(271, 3, 237), 0);
  EXPECT_EQ(run.run(237, 3), 0);
  EXPECT_EQ(run.messages(), "");
}

}  // namespace
