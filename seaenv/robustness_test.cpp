// Records of random words, short and long: every evaluator stays inside the record (the checked
// build throws on any read outside the work-space view) and ends.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "dms/failure.h"
#include "seaenv/current.h"
#include "seaenv/dirload.h"
#include "seaenv/elevation.h"
#include "seaenv/history.h"
#include "seaenv/gridwave.h"
#include "seaenv/irregular.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/station.h"
#include "seaenv/stokes.h"
#include "seaenv/stored.h"

namespace {

using seaenv::testing::SeaTest;

using Robustness = SeaTest;

// One record of random words goes to five evaluators in turn, each reading it by its own layout.
// Error returns are acceptable here; only a thrown exception fails a trial.
TEST_F(Robustness, RandomRecordsStayInside) {
  // The fixed seed repeats the same sequence of records on every run, so the trial number in a
  // failure message is enough to find the record again.
  std::mt19937 gen(20240611);
  // Lengths include the empty record and records shorter than the 8 head words. Words from -3 to
  // 12 give negative, zero and small counts and positions, some of which point inside the record.
  std::uniform_int_distribution<int> len(0, 40), word(-3, 12), pick(0, 9);
  for (int trial = 0; trial < 4000; ++trial) {
    std::vector<double> rec(len(gen));
    // About one word in ten becomes 1e9, far beyond any position or count that a record of at most
    // 40 words can hold.
    for (double& w : rec) w = pick(gen) == 0 ? 1e9 : word(gen);
    if (!rec.empty()) {
      int kind = pick(gen);
      // Of the ten equally likely draws, 0 to 2 give type 1, 3 and 4 type 5, 5 to 7 type 1001, and
      // 8 and 9 a random word. Random words end at 12, so without this choice no current record
      // would come up.
      rec[0] = kind < 3 ? 1 : kind < 5 ? 5 : kind < 8 ? 1001 : word(gen);
    }
    double pos[4] = {3, 4, -2, 9.81};
    std::array<double, 3> vel{};
    std::array<double, 4> v{}, s{};
    int32_t ierr = 0, count = 0;
    std::vector<int32_t> cases(3);
    std::vector<double> factors(3);
    // Two LOAHST pairs: load cases 1 and 2, each with a history number from -3 to 12.
    std::vector<int32_t> loahst{1, word(gen), 2, word(gen)};
    ASSERT_NO_THROW({
      seaenv::SEALEV(1.5, seaenv::realView(rec), pos, kLun, ierr);
      seaenv::CURR01(seaenv::constRealView(rec), pos, 1.5, vel, kLun, ierr);
      seaenv::TIMFUN(1.5, seaenv::constRealView(rec), ierr);
      seaenv::LOA_2013(30, seaenv::constRealView(rec), v, s, kLun, ierr);
      seaenv::GTLVEC(dms::ConstWorkSpace(loahst.data(), 4), 2, seaenv::constRealView(rec), word(gen), 1.5, 0.5,
                     count, cases, factors, kLun, ierr);
    }) << "trial " << trial;
    // Empties the captured screen, so that error lines do not pile up over the trials.
    screen();
  }
}

// A position record shorter than the routine reads, or flags fewer than the digits, is a caller's
// bug: the routine refuses it before it reads a record word, whatever the record holds.
TEST_F(Robustness, ShortArgumentsBreakTheContract) {
  // All words are 0, so the type is 0 as well. A routine that checked the type before the
  // position, as imageWave would by way of failType, would report an error instead of throwing.
  std::vector<double> rec(40, 0.0);
  const double xyz[3] = {1, 2, 3}, xy[2] = {1, 2}, x[1] = {1};
  std::array<double, 3> vel{};
  std::array<int32_t, 2> flags{};
  int32_t ierr = 0, packed = 0, digits = 3;
  seaenv::Load09Result g;
  double elev = 0;
  struct Row {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"SEAL01 without g", [&] { seaenv::SEAL01(0, seaenv::constRealView(rec), xyz, kLun, ierr); }},
      {"SEAL05 without g", [&] { seaenv::SEAL05(0, seaenv::constRealView(rec), xyz, kLun, ierr); }},
      {"SEAL02 without g", [&] { seaenv::SEAL02(0, seaenv::constRealView(rec), xyz, kLun, ierr); }},
      {"SEAL04 without g", [&] { seaenv::SEAL04(0, seaenv::constRealView(rec), xyz, kLun, ierr); }},
      {"SEAL06 without g", [&] { seaenv::SEAL06(0, seaenv::realView(rec), xyz, kLun, ierr); }},
      {"SEAL07 without g", [&] { seaenv::SEAL07(0, seaenv::realView(rec), xyz, kLun, ierr); }},
      {"SeaL08 without g", [&] { seaenv::SeaL08(0, seaenv::constRealView(rec), xyz, kLun, ierr); }},
      {"SeaL08a without y", [&] { seaenv::SeaL08a(0, x, 1, 1, 0, 0, 50); }},
      {"LOAD09c without g", [&] {
         const int32_t list[1] = {1};
         seaenv::LOAD09c(0, seaenv::realView(rec), list, 1, xyz, elev, kLun, ierr);
       }},
      {"Load09b without z", [&] { seaenv::Load09b(0, seaenv::realView(rec), xy, g, 0, kLun, ierr); }},
      {"CURR01 without z", [&] { seaenv::CURR01(seaenv::constRealView(rec), xy, 0, vel, kLun, ierr); }},
      {"NRSSTA without z", [&] { seaenv::NRSSTA(xy, seaenv::constRealView(rec), 1); }},
      {"Load07c without y", [&] { seaenv::Load07c(seaenv::realView(rec), 0, x, elev, kLun, ierr); }},
      {"SEAL04a beyond the theory words", [&] { seaenv::SEAL04a(0, 10, 0, seaenv::constRealView(rec), 0); }},
      {"DIGFLG with two flags for three digits", [&] { seaenv::DIGFLG(flags, packed, 2, digits); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ierr = 0;
    EXPECT_THROW(r.call(), dms::ContractViolation);
    // An unchanged ierr shows that the throw came before the ordinary failure path.
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

}  // namespace
