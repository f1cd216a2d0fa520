// The kept range over the stored steps and the carried envelope of code 271, in process on the
// builder's jacket with its member lengths, temperatures and pipe pressures: a series of calls
// hands out what the same calls give when each is computed afresh (after a zero frame, which
// keeps nothing) and what the frames of every step give, and the kept result is dropped whenever
// it may no longer hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "animexp/testing/stressjacket_testing.h"
#include "dbbuild/memberlengths.h"
#include "dbbuild/stressdata.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/raffiles.h"

namespace {

using animexp::KeptResult;
using animexp::testing::StressRun;

constexpr int32_t kMxglpr = 16;  // the jacket's words per step record

dbbuild::Model stressJacket() {
  dbbuild::Model m = dbbuild::jacketModel();
  dbbuild::addMemberLengths(m);
  dbbuild::addStressData(m, {.mxtpel = 3, .pressure = 4e6});
  return m;
}

// The jacket whose storm step 3 is not stored.
dbbuild::Model withoutStep3() {
  dbbuild::Model m = stressJacket();
  m.storedSteps = {1, 2, 4};
  m.array("MGLRES").once.ints[2 * kMxglpr + 9] = 0;
  return m;
}

KeptResult::Kind keptKind() { return animexp::engineState().kept.kind; }

// What a successful call hands out: the mRZimo values left in TSCRA.
std::vector<double> handedOut(StressRun& run, int32_t code, int32_t step, int32_t word1) {
  EXPECT_EQ(run.call(code, step, word1), 0) << run.messages();
  std::vector<double> v = run.reals("TSCRA");
  v.resize(static_cast<std::size_t>(std::max(run.param("mRZimo"), 0)));
  return v;
}

// The same computed afresh: a zero frame (code 224) first, which leaves nothing kept.
std::vector<double> afresh(StressRun& run, int32_t code, int32_t step, int32_t word1) {
  EXPECT_EQ(run.call(224, 1, 0), 0) << run.messages();
  EXPECT_EQ(keptKind(), KeptResult::Kind::None);
  return handedOut(run, code, step, word1);
}

// The range of the frames of every stored step 1..4: each frame's smallest and largest value
// (undefined values skipped, 0 and 0 when none is left), widened step by step, then finished.
std::vector<double> rangeOfFrames(StressRun& run, const dbbuild::Model& m, int32_t frameCode, int32_t word1) {
  const std::size_t n = static_cast<std::size_t>(run.param("NMOVNP"));
  double min = 1e20, max = -1e20;
  for (int32_t s : m.storedSteps) {
    std::vector<double> f = handedOut(run, frameCode, s, word1);
    f.resize(n);
    double fmin = 0, fmax = 0;
    bool any = false;
    for (double v : f) {
      if (v >= 3.3994e38) continue;
      fmin = any ? std::min(fmin, v) : v;
      fmax = any ? std::max(fmax, v) : v;
      any = true;
    }
    min = std::min(min, fmin);
    max = std::max(max, fmax);
  }
  if (max - min < 1e-8 && max > 0) min = 0.999 * min;
  return {min, max};
}

// Ranges over the steps: force component 1 and 3 (210), von Mises stress (211), temperature (212,
// also asked as 272 with inner code 207). Every step's call of the series hands out the range
// that the call computed afresh gives, and that the frames of the four steps give.
TEST(KeptRange, RangeSeriesEqualsTheRangeAfreshAndTheFramesOfEveryStep) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = stressJacket();
  StressRun run(m);
  ASSERT_EQ(run.BuildRun::call(201), 0);
  const struct {
    int32_t code, word1, frame, frameWord1;
  } rows[] = {{210, 1, 205, 1}, {210, 3, 205, 3}, {211, 7, 206, 7}, {212, 0, 207, 0}, {272, 20700000, 207, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << " " << r.word1);
    std::vector<std::vector<double>> series;
    for (int32_t s = 1; s <= 4; ++s) {
      series.push_back(handedOut(run, r.code, s, r.word1));
      EXPECT_EQ(keptKind(), KeptResult::Kind::Range);
    }
    const std::vector<double> frames = rangeOfFrames(run, m, r.frame, r.frameWord1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_LT(frames[0], frames[1]);
    for (int32_t s = 1; s <= 4; ++s) {
      EXPECT_EQ(series[static_cast<std::size_t>(s - 1)], afresh(run, r.code, s, r.word1)) << "step " << s;
      EXPECT_EQ(series[static_cast<std::size_t>(s - 1)], frames) << "step " << s;
    }
  }
  EXPECT_EQ(run.messages(), "");
}

// The envelope (271) of the temperature and of the stored utilisation on the jacket whose step 3
// is not stored, asked at steps in the order below: forward (carried on), the same step again,
// the unstored step, and back to an earlier step (computed afresh). Every vertex equals the
// envelope computed afresh, and the temperature's equals the largest of 0 and the frames of the
// stored steps up to the step.
TEST(KeptRange, EnvelopeCarriedOnEqualsTheEnvelopeAfresh) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = withoutStep3();
  StressRun run(m);
  ASSERT_EQ(run.BuildRun::call(201), 0);
  const std::size_t n = static_cast<std::size_t>(run.param("NMOVNP"));
  const int32_t order[] = {1, 2, 2, 3, 4, 2, 4, 1, 4};
  std::vector<std::vector<double>> frames(5);
  for (int32_t s : m.storedSteps) {
    frames[static_cast<std::size_t>(s)] = handedOut(run, 207, s, 0);
    frames[static_cast<std::size_t>(s)].resize(n);
  }
  for (const int32_t word1 : {20700000, 20300000}) {
    SCOPED_TRACE(testing::Message() << "word 1 " << word1);
    std::vector<std::vector<double>> series;
    for (int32_t s : order) {
      series.push_back(handedOut(run, 271, s, word1));
      ASSERT_EQ(keptKind(), KeptResult::Kind::Envelope);
      EXPECT_EQ(animexp::engineState().kept.step, s);
    }
    for (std::size_t k = 0; k < std::size(order); ++k) {
      const int32_t s = order[k];
      SCOPED_TRACE(testing::Message() << "call " << k + 1 << ", step " << s);
      ASSERT_EQ(series[k].size(), n);
      EXPECT_EQ(series[k], afresh(run, 271, s, word1));
      if (word1 != 20700000) continue;
      std::vector<double> want(n, 0.0);
      for (int32_t t : m.storedSteps)
        if (t <= s)
          for (std::size_t i = 0; i < n; ++i) want[i] = std::max(want[i], frames[static_cast<std::size_t>(t)][i]);
      EXPECT_EQ(series[k], want);
    }
  }
  EXPECT_EQ(run.messages(), "");
}

// The kept range goes with a failed call (a code without a row, a second mesh build), and neither
// it nor the envelope is handed out or carried on after the caller changed an array of the
// display mesh, or on another database opened on the same unit: they are computed anew.
TEST(KeptRange, DroppedWhenItMayNoLongerHold) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = stressJacket();
  StressRun run(m);
  ASSERT_EQ(run.BuildRun::call(201), 0);
  const std::vector<double> first = handedOut(run, 212, 1, 0);
  ASSERT_EQ(keptKind(), KeptResult::Kind::Range);

  // A failed call.
  EXPECT_EQ(run.call(245, 1, 0), -1);
  EXPECT_EQ(keptKind(), KeptResult::Kind::None);
  EXPECT_EQ(run.messages(), animexp::testing::kExit);
  EXPECT_EQ(handedOut(run, 212, 2, 0), first);
  EXPECT_EQ(keptKind(), KeptResult::Kind::Range);
  // A second mesh build, refused.
  EXPECT_EQ(run.BuildRun::call(201), -1);
  EXPECT_EQ(keptKind(), KeptResult::Kind::None);
  EXPECT_EQ(run.messages(), animexp::testing::kExit);
  EXPECT_EQ(handedOut(run, 212, 3, 0), first);
  EXPECT_EQ(handedOut(run, 271, 4, 20700000).size(), static_cast<std::size_t>(run.param("NMOVNP")));
  ASSERT_EQ(keptKind(), KeptResult::Kind::Envelope);
  EXPECT_EQ(run.call(245, 1, 0), -1);
  EXPECT_EQ(keptKind(), KeptResult::Kind::None);
  EXPECT_EQ(run.messages(), animexp::testing::kExit);

  // A display-mesh array changed by the caller between the calls (every vertex's offset from the
  // element axis doubled): the range and the envelope are computed anew.
  const std::vector<double> envelope = handedOut(run, 271, 1, 20700000);
  EXPECT_EQ(handedOut(run, 212, 1, 0), first);
  {
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(run.ws(), "YZLOC", 0, e);
    for (int32_t i = 0; i < run.size("YZLOC"); ++i) run.ws().RWA(p + i) = 2 * run.ws().RWA(p + i);
  }
  const std::vector<double> wider = handedOut(run, 212, 2, 0);
  EXPECT_NE(wider, first);
  EXPECT_EQ(wider, afresh(run, 212, 2, 0));
  EXPECT_NE(handedOut(run, 271, 1, 20700000), envelope);
  {
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(run.ws(), "YZLOC", 0, e);
    for (int32_t i = 0; i < run.size("YZLOC"); ++i) run.ws().RWA(p + i) = run.ws().RWA(p + i) / 2;
  }
  EXPECT_EQ(handedOut(run, 271, 1, 20700000), envelope);
  EXPECT_EQ(handedOut(run, 212, 3, 0), first);

  // Another database on the database unit: the same model with every temperature doubled.
  EXPECT_EQ(handedOut(run, 212, 1, 0), first);
  ASSERT_EQ(keptKind(), KeptResult::Kind::Range);
  dbbuild::Model hotter = stressJacket();
  dbbuild::Array* tempt = hotter.findArray("TEMPT");
  ASSERT_NE(tempt, nullptr);
  tempt->atStep = [f = tempt->atStep](int32_t s) {
    dbbuild::Values v = f(s);
    for (double& x : v.reals) x *= 2;
    return v;
  };
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(hotter, "hotter.raf", o, err)) << err;
  int32_t e = 0;
  dms::RAFCLS(animexp::testing::kRaf, e);
  dms::INIRAF("OLD", "hotter.raf", 1, animexp::testing::kRaf, 6, 23, e);
  ASSERT_EQ(e, 0);
  const std::vector<double> doubled = handedOut(run, 212, 2, 0);
  EXPECT_EQ(doubled, (std::vector<double>{2 * first[0], 2 * first[1]}));
  EXPECT_EQ(doubled, afresh(run, 212, 2, 0));
  EXPECT_EQ(run.messages(), "");
}

}  // namespace
