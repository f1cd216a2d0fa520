#include "seaenv/irregular.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/state.h"
#include "seaenv/wave_testing.h"

namespace {

using seaenv::realView;
using seaenv::testing::theoryWord;
using seaenv::testing::SeaTest;
using seaenv::testing::waveRecord;

using Irregular = SeaTest;

// Theory words: m, eight unread words, then (amplitude, omega, phase, direction) per component.
// Three live components, one of amplitude 0 and one of amplitude -1 (both skipped).
std::vector<double> components() {
  return {5,   0,   0,   0,    0,    0,   0,   0,    0,   1.2, 0.5, 0.3, 0.2,  0.0, 0.9, 1.0, 1.0,
          0.7, 0.8, -1.1, -0.4, -1.0, 0.7, 0.0, 0.0, 0.4, 1.6, 2.5, 1.3};
}

// Oracle: python3, the sum of a sin(omega t - k x'' - phi) with k from the WAVNUM formula (or
// omega^2 / 9.81), times the ramp factor.
TEST_F(Irregular, SumOfComponents) {
  struct Row {
    const char* name;
    seaenv::Program program;
    double depth, t, x;
    std::vector<double> ramp;
    double expected;
  } rows[] = {
      {"depth 40", seaenv::Program::Trov, 40, 3.7, 12.5, {}, 0.7678251792643481},
      {"depth 2: shallow wave numbers", seaenv::Program::Trov, 2, 3.7, 12.5, {}, 0.7560433254075252},
      {"wavprof: deep water whatever the depth", seaenv::Program::Wavprof, 40, 3.7, 12.5, {}, 0.7869833128562974},
      // 80 m ahead of the front: factor 0.2 on the record's own direction (30 degrees)
      {"ramped", seaenv::Program::Trov, 40, 2, 132.5, {0, 1, 100, 0}, 0.101487930755605},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    seaenv::setProgram(r.program);
    std::vector<double> rec = waveRecord(8, 10, 30, 0, r.depth, components(), r.ramp);
    double pos[4] = {r.x, -7, 0, 9.81};
    int32_t ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Irregular, FailuresKeepLastElevation) {
  std::vector<double> good = waveRecord(8, 10, 30, 0, 40, components());
  double pos[4] = {12.5, -7, 0, 9.81};
  int32_t ierr = 0;
  double z = seaenv::SeaL08(3.7, realView(good), pos, kLun, ierr);
  std::vector<double> tooMany = good;
  theoryWord(tooMany, seaenv::irregular::kComponents) = 6;  // six components announced, five present
  ierr = 0;
  EXPECT_EQ(seaenv::SEALEV(1, realView(tooMany), pos, kLun, ierr), z);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN SeaL08 ***\n\n  Illegal Load Type      :          8\n\n  *** ERROR IN SEALEV ***\n");
  std::vector<double> linear = waveRecord(1, 10, 30, 0, 40, {});
  EXPECT_EQ(seaenv::SeaL08(1, realView(linear), pos, kLun, ierr), z);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(screen(), "\n  *** ERROR IN SeaL08 ***\n\n  Illegal Load Type      :          1\n");
  // A component count that is no number fails; it does not read as 0 components.
  std::vector<double> noCount = good;
  theoryWord(noCount, seaenv::irregular::kComponents) = std::nan("");
  ierr = 0;
  EXPECT_EQ(seaenv::SEALEV(1, realView(noCount), pos, kLun, ierr), z);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN SeaL08 ***\n\n  Illegal Load Type      :          8\n\n  *** ERROR IN SEALEV ***\n");
  ierr = -2;
  // No components: elevation 0.
  std::vector<double> none = waveRecord(8, 10, 30, 0, 40, {0});
  EXPECT_EQ(seaenv::SeaL08(1, realView(none), pos, kLun, ierr), 0);
  EXPECT_EQ(ierr, -2);
}

}  // namespace
