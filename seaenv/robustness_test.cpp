// Records of random words, short and long: every evaluator stays inside the record (the checked
// build throws on any read outside the work-space view) and ends.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "seaenv/current.h"
#include "seaenv/dirload.h"
#include "seaenv/elevation.h"
#include "seaenv/history.h"
#include "seaenv/records.h"
#include "seaenv/seatest.h"

namespace {

using seaenv::testing::SeaTest;

using Robustness = SeaTest;

TEST_F(Robustness, RandomRecordsStayInside) {
  std::mt19937 gen(20240611);
  std::uniform_int_distribution<int> len(0, 40), word(-3, 12), pick(0, 9);
  for (int trial = 0; trial < 4000; ++trial) {
    std::vector<double> rec(len(gen));
    for (double& w : rec) w = pick(gen) == 0 ? 1e9 : word(gen);
    if (!rec.empty()) {
      int kind = pick(gen);
      rec[0] = kind < 3 ? 1 : kind < 5 ? 5 : kind < 8 ? 1001 : word(gen);
    }
    double pos[4] = {3, 4, -2, 9.81};
    std::array<double, 3> vel{};
    std::array<double, 4> v{}, s{};
    int32_t ierr = 0, count = 0;
    std::vector<int32_t> cases(3);
    std::vector<double> factors(3);
    std::vector<int32_t> loahst{1, word(gen), 2, word(gen)};
    ASSERT_NO_THROW({
      seaenv::SEALEV(1.5, seaenv::realView(rec), pos, kLun, ierr);
      seaenv::CURR01(seaenv::constRealView(rec), pos, 1.5, vel, kLun, ierr);
      seaenv::TIMFUN(1.5, seaenv::constRealView(rec), ierr);
      seaenv::LOA_2013(30, seaenv::constRealView(rec), v, s, kLun, ierr);
      seaenv::GTLVEC(dms::ConstWorkSpace(loahst.data(), 4), 2, seaenv::constRealView(rec), word(gen), 1.5, 0.5,
                     count, cases, factors, kLun, ierr);
    }) << "trial " << trial;
    screen();
  }
}

}  // namespace
