// The force, stress, temperature and utilisation codes on the builder's jacket, in process: every
// vertex of every stored step against the values worked out from the builder's data.
#include "animexp/frames/stress/stresscodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "animexp/testing/stressjacket_testing.h"
#include "dbbuild/memberlengths.h"
#include "dbbuild/stressdata.h"
#include "dbbuild/unitvariants.h"

namespace {

using animexp::testing::JacketData;
using animexp::testing::StressRun;

dbbuild::Model stressJacket(int32_t icodchck = 0) {
  dbbuild::Model m = dbbuild::jacketModel();
  dbbuild::addMemberLengths(m);
  dbbuild::addStressData(m, {.mxtpel = 3, .pressure = 4e6, .icodchck = icodchck});
  return m;
}

void expectFrame(const std::vector<double>& got, const std::vector<double>& want, double rel) {
  ASSERT_GE(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    ASSERT_NEAR(got[i], want[i], rel * std::max(1.0, std::abs(want[i]))) << "vertex " << i + 1;
}

TEST(StressCodes, JacketFramesVertexByVertex) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = stressJacket();
  StressRun run(m);
  ASSERT_EQ(run.BuildRun::call(201), 0);
  const animexp::testing::MeshVertices v = animexp::testing::meshVertices(run);
  const std::size_t n = static_cast<std::size_t>(run.param("NMOVNP"));
  ASSERT_GT(n, 0u);
  JacketData d(m);
  const struct {
    int32_t code, word1, as, asWord1;
    double rel;
  } rows[] = {
      {205, -1, 205, -1, 1e-12}, {206, 7, 206, 7, 1e-9},     {207, 0, 207, 0, 1e-12},  {203, 0, 203, 0, 1e-12},
      {261, 0, 249, 0, 1e-12},   {261, 201, 203, 201, 1e-6}, {261, 101, 203, 101, 1e-6},
  };
  for (const auto& r : rows)
    for (int32_t s = 1; s <= 4; ++s) {
      SCOPED_TRACE(testing::Message() << "code " << r.code << " " << r.word1 << " step " << s);
      ASSERT_EQ(run.call(r.code, s, r.word1), 0) << run.messages();
      std::vector<double> got = run.reals("TSCRA");
      got.resize(std::min(got.size(), n));
      const std::vector<double> want = d.frame(v, r.as, r.asWord1, s);
      expectFrame(got, want, r.rel);
      if (r.word1 == 201) {
        EXPECT_LT(animexp::testing::largest(got), 900.0);
      }
    }
  // The ranges over the stored steps of the stress and the temperature; 210 with a negative word 1
  // is the fixed [-1, 1].
  for (const auto& [range, frame, word1] : {std::array<int32_t, 3>{211, 206, 7}, std::array<int32_t, 3>{212, 207, 0}}) {
    SCOPED_TRACE(range);
    double lo = 1e300, hi = -1e300;
    for (int32_t s = 1; s <= 4; ++s)
      for (double x : d.frame(v, frame, word1, s)) lo = std::min(lo, x), hi = std::max(hi, x);
    ASSERT_EQ(run.call(range, 4, word1), 0) << run.messages();
    const std::vector<double> got = run.reals("TSCRA");
    ASSERT_GE(got.size(), 2u);
    EXPECT_NEAR(got[0], lo, 1e-9 * std::abs(lo));
    EXPECT_NEAR(got[1], hi, 1e-9 * std::abs(hi));
  }
  ASSERT_EQ(run.call(210, 4, -1), 0);
  const std::vector<double> fixed = run.reals("TSCRA");
  ASSERT_GE(fixed.size(), 2u);
  EXPECT_EQ(fixed[0], -1.0);
  EXPECT_EQ(fixed[1], 1.0);
  // The envelopes by value from 0: the stored utilisation (never recomputed) and the temperature.
  for (int32_t inner : {203, 207}) {
    SCOPED_TRACE(inner);
    std::vector<double> env(n, 0.0);
    for (int32_t s = 1; s <= 3; ++s) {
      const std::vector<double> f = d.frame(v, inner, 0, s);
      for (std::size_t i = 0; i < n; ++i) env[i] = std::max(env[i], f[i]);
    }
    ASSERT_EQ(run.call(271, 3, inner * 100000), 0) << run.messages();
    std::vector<double> got = run.reals("TSCRA");
    got.resize(std::min(got.size(), n));
    expectFrame(got, env, 1e-12);
  }
  EXPECT_EQ(run.messages(), "");
}

// Code 203 reads ICODCHCK: above 100 the check is recomputed (API LRFD from the metre data),
// otherwise the stored utilisation shows; 261 stores its word 1 as the call's design code only.
TEST(StressCodes, DesignCodeOfTheDatabase) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = stressJacket(201);
  StressRun run(m);
  ASSERT_EQ(run.BuildRun::call(201), 0);
  const animexp::testing::MeshVertices v = animexp::testing::meshVertices(run);
  const std::size_t n = static_cast<std::size_t>(run.param("NMOVNP"));
  JacketData d(m);
  ASSERT_EQ(run.call(203, 2, 0), 0);
  std::vector<double> got = run.reals("TSCRA");
  got.resize(n);
  expectFrame(got, d.frame(v, 203, 201, 2), 1e-6);
  ASSERT_EQ(run.call(261, 2, 102), 0);
  EXPECT_EQ(run.param("ICODCHCK"), 201);
  // A blank rule name fails the check: the error exit.
  ASSERT_EQ(run.call(261, 2, 150), -1);
  EXPECT_NE(run.messages().find("\n  *** ERROR IN XTAB25 ***\n\n  *** ERROR IN XMOV00 ***\n"), std::string::npos);
  EXPECT_EQ(run.size("BUCFAC"), -1);
}

// The jacket in metres, its twin in N-mm-MPa and its twin in kN-m-kPa: the member check finds the
// units from the yield stress and gives every twin the same utilisation (within the 4-byte
// storage of the converted data); the stored utilisation is the same word for word.
TEST(StressCodes, UnitTwinsShowTheSameUtilisation) {
  std::vector<std::vector<double>> frames[2];
  for (int twin = 0; twin < 3; ++twin) {
    SCOPED_TRACE(twin);
    testsupport::ScratchDir dir;
    dbbuild::Model m = stressJacket();
    if (twin == 1) dbbuild::convertUnits(m, dbbuild::UnitSystem::NewtonMillimetre);
    if (twin == 2) dbbuild::convertUnits(m, dbbuild::UnitSystem::KilonewtonMetre);
    StressRun run(m);
    ASSERT_EQ(run.BuildRun::call(201), 0);
    const std::size_t n = static_cast<std::size_t>(run.param("NMOVNP"));
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(run.call(k == 0 ? 261 : 203, 4, k == 0 ? 201 : 0), 0) << run.messages();
      std::vector<double> got = run.reals("TSCRA");
      got.resize(n);
      frames[k].push_back(got);
    }
    if (twin == 0) continue;
    EXPECT_LT(animexp::testing::largest(frames[0][0]), 900.0);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_NEAR(frames[0][static_cast<std::size_t>(twin)][i], frames[0][0][i], 2e-5 * frames[0][0][i]) << i;
      ASSERT_EQ(frames[1][static_cast<std::size_t>(twin)][i], frames[1][0][i]) << i;
    }
  }
}

// Section rows (MXGEPR) and element-result rows (MXELRE) one word wider than TGEPA, TCRGEO and
// RELPA hold: every code that reads a section table refuses the first it takes (the stress and
// the recomputed utilisation TGEPA, the temperature TCRGEO), whatever else it reads; the
// utilisation, which reads neither, refuses RELPA. Each ends by the error exit.
TEST(StressCodes, TablesOfOtherRowWidthsAreRefusedSectionTableFirst) {
  testsupport::ScratchDir dir;
  StressRun run(stressJacket());
  ASSERT_EQ(run.BuildRun::call(201), 0);
  const int32_t mxgepr = run.param("MXGEPR") + 1, mxelre = run.param("MXELRE") + 1;
  const int32_t nge = run.param("NGE"), nel = run.param("NEL");
  const std::string tcrgeo = "   Array TCRGEO of " + std::to_string(run.size("TCRGEO")) + " entries does not hold " +
                             std::to_string(nge) + " rows of " + std::to_string(mxgepr) + "\n";
  const std::string tgepa = "   Array TGEPA of " + std::to_string(run.size("TGEPA")) + " entries does not hold " +
                            std::to_string(nge) + " rows of " + std::to_string(mxgepr) + "\n";
  ASSERT_EQ(run.call(203, 1, 0), 0);
  const std::string relpa = "   Array RELPA of " + std::to_string(run.size("RELPA")) + " entries does not hold " +
                            std::to_string(nel) + " rows of " + std::to_string(mxelre) + "\n";
  run.messages();
  run.set("MXGEPR", mxgepr);
  run.set("MXELRE", mxelre);
  const struct {
    int32_t code, word1;
    const std::string& line;
  } rows[] = {{206, 7, tgepa}, {261, 0, tgepa}, {207, 0, tcrgeo}, {203, 0, relpa}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(run.call(r.code, 1, r.word1), -1);
    EXPECT_EQ(run.messages(), r.line + animexp::testing::kExit);
  }
}

}  // namespace
