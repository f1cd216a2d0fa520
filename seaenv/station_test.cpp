#include "seaenv/station.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dms/controlwords.h"
#include "seaenv/elevation.h"
#include "seaenv/image_testing.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "testsupport/testsupport.h"

namespace {

using seaenv::constRealView;
using seaenv::realView;
using seaenv::testing::foreignTwin;
using seaenv::testing::Image;
using seaenv::testing::SeaTest;

using Station = SeaTest;

// Two stations, (0, 0, 0) and (100, 0, 0), and three times 0, 10, 20 s; elevations (station 1,
// station 2) at each time: (1, 5), (3, 7), (2, -1).
Image stationImage(int32_t nsnp = 2, int32_t nstep = 3) {
  Image im;
  im.intParam("NSNP", nsnp);
  im.intParam("NSTEP", nstep);
  im.reals("TIMS", {0, 10, 20});
  im.reals("ELV", {1, 5, 3, 7, 2, -1});
  im.reals("TCOORD", {0, 0, 0, 100, 0, 0});
  return im;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Oracle: (1 - w) ELV(k, s) + w ELV(k + 1, s) with w = |t - t_k| / |t_(k+1) - t_k| (python3).
TEST_F(Station, SeriesBetweenAndBeyondItsTimes) {
  struct Row {
    const char* name;
    int32_t nsnp, nstep;
    double t, x, y, expected;
  } rows[] = {
      {"midway, station 1", 2, 3, 5, 10, 0, 2},
      {"station 2", 2, 3, 12.5, 90, 3, 5},
      {"weight 0.33", 2, 3, 3.3, 10, 0, 1.66},
      {"weight 0.71", 2, 3, 17.1, 90, 0, 1.3199999999999983},
      // equally near both: the first station listed
      {"tie", 2, 3, 5, 50, 0, 2},
      // at or beyond the first and last time: 0
      {"first time", 2, 3, 0, 10, 0, 0},
      {"last time", 2, 3, 20, 10, 0, 0},
      {"before", 2, 3, -1, 10, 0, 0},
      {"after", 2, 3, 25, 10, 0, 0},
      // no stations or no times: 0, nothing read outside ELV
      {"no stations", 0, 3, 5, 10, 0, 0},
      {"no times", 2, 0, 5, 10, 0, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> rec = stationImage(r.nsnp, r.nstep).record(6);
    double pos[4] = {r.x, r.y, 0, 9.81};
    int32_t ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

// A missing array, counts beyond the arrays, size words beyond the record and a record read
// with the other byte order: the chain of error lines and the previous elevation.
TEST_F(Station, BrokenImagesFail) {
  std::vector<double> good = stationImage().record(6);
  double pos[4] = {10, 0, 0, 9.81};
  int32_t ierr = 0;
  EXPECT_EQ(seaenv::SEAL06(5, realView(good), pos, kLun, ierr), 2);

  Image noTims;
  noTims.intParam("NSNP", 2);
  noTims.intParam("NSTEP", 3);
  noTims.reals("ELV", {1, 5, 3, 7, 2, -1});
  noTims.reals("TCOORD", {0, 0, 0, 100, 0, 0});
  std::vector<double> missing = noTims.record(6);
  std::vector<double> tooMany = stationImage(3, 3).record(6);  // 3 stations, 2 in TCOORD
  std::vector<double> capacity = good;
  {
    // The image's capacity one word beyond the record
    dms::WorkSpace im = seaenv::recordImage(realView(capacity));
    im.IWA(im.IWA(dms::wshead::kMcmOffset) + dms::mcm::kCapacity) = static_cast<int32_t>(im.nwords() + 1);
  }
  std::vector<double> foreign = foreignTwin(good);
  const std::string chain =
      "\n  *** ERROR IN Load06c ***\n\n  *** ERROR IN SEAL06 ***\n\n  *** ERROR IN SEALEV ***\n";
  for (auto* rec : {&missing, &tooMany, &capacity, &foreign}) {
    SCOPED_TRACE(rec - &missing);
    ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(5, realView(*rec), pos, kLun, ierr), 2);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(endsWith(screen(), chain));
  }
  ierr = 0;
  std::vector<double> linear{1, 1, 10, 0, 0, 0, 50, 0, 0};
  EXPECT_EQ(seaenv::SEAL06(5, realView(linear), pos, kLun, ierr), 2);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN SEAL06 ***\n\n  Illegal Load Type      :          1\n");
}

TEST(TIMIVL, IntervalStrideAndOffset) {
  // times 2, 4, 8 at elements 2, 5, 8 (stride 3, offset 2)
  std::vector<double> table{9, 2, 9, 9, 4, 9, 9, 8, 9};
  struct Row {
    double t;
    int32_t n, k;
    double w;
  } rows[] = {
      {3, 3, 1, 0.5}, {7, 3, 2, 0.75}, {2, 3, -1, 0}, {1, 3, -1, 0}, {8, 3, -3, 0}, {9, 3, -3, 0}, {3, 0, 0, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.t);
    int32_t k = 99;
    double w = 99;
    seaenv::TIMIVL(r.t, constRealView(table), 3, r.n, 2, k, w);
    EXPECT_EQ(k, r.k);
    EXPECT_EQ(w, r.w);
  }
  // an interval not wider than 1e-35: weight 0
  std::vector<double> narrow{0, 1e-36, 1};
  int32_t k = 0;
  double w = 1;
  seaenv::TIMIVL(5e-37, constRealView(narrow), 1, 3, 1, k, w);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(w, 0);
}

}  // namespace

namespace {

// Station and stored-surface images with a few words changed at random: the lookups and the
// evaluators stay inside the record and end.
TEST_F(Station, ChangedImagesStayInside) {
  testsupport::ScratchDir dir;  // a changed message unit of the image may write fort.N files
  Image stored;
  for (const char* name : {"nWKstepL", "nGridTot", "iWavStoS", "nWavSto", "nSeaSurf"}) stored.intParam(name, 3);
  stored.intParam("LWAVE2", 33);  // not open: every recall fails
  for (const char* name : {"dT", "dXSurf", "X1Surf", "Y1Surf"}) stored.realParam(name, 0.5f);
  stored.ints("MSTSTP", {1, 4, 4, 7, 7, 10});
  // SEAELV: 9 4-byte reals a step, the one result array of a database whose step-1 copy lies at key 101
  stored.recallRow("SEAELV", {0, 1, 0}, {2, 1, 9, 3, 0, 1, 0, 0, 0, 0});
  const std::vector<double> bases[2] = {stationImage().record(6), stored.record(7)};
  std::mt19937 gen(4242);
  std::uniform_int_distribution<int> count(1, 4), value(-3, 600), pick(0, 5);
  std::uniform_real_distribution<double> coord(-10, 110), time(-2, 25);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<double> rec = bases[trial % 2];
    dms::WorkSpace im = seaenv::recordImage(realView(rec));
    std::uniform_int_distribution<int64_t> where(1, im.nwords());
    for (int c = count(gen); c > 0; --c) {
      int p = pick(gen);
      im.IWA(where(gen)) = p == 0 ? 1 << 30 : p == 1 ? -(1 << 30) : value(gen);
    }
    double pos[4] = {coord(gen), coord(gen), 0, 9.81};
    int32_t ierr = 0;
    ASSERT_NO_THROW(seaenv::SEALEV(time(gen), realView(rec), pos, kLun, ierr)) << "trial " << trial;
    screen();
  }
}

}  // namespace
