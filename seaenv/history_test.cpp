/*
 * Holds the load-history functions to exact expected values: TIMFUN through the helper timfun, the
 * type functions, RAMPN and TABEQD directly, and GTLVEC through a fixture that builds its LOAHST
 * pairs and TIMHST rows. Failing calls are checked by the value or count they give and by the
 * error word, which must drop by one from what it held. The last-value test leans on state kept
 * between TIMFUN calls, so its calls must stay in order.
 */
#include "seaenv/history.h"

#include <gtest/gtest.h>

#include <vector>

#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/state.h"
#include "seaenv/tables.h"

namespace {

using seaenv::constRealView;
using seaenv::testing::SeaTest;

using History = SeaTest;

double timfun(double t, const std::vector<double>& rec, int32_t& ierr) {
  return seaenv::TIMFUN(t, constRealView(rec), ierr);
}

// Every type at its edge times. Oracles: worked values of the history definitions, and python3 for the rest
// (2 pi and pi / 2 as 4-byte values widened; integer powers by repeated squaring).
TEST_F(History, TypesAtEdgeTimes) {
  const std::vector<double> table{1, 3, 0, 0, 10, 2, 20, 0};
  // A period count of 0 stands for 1000 periods: with t0 = 1 and a period of 4 s the harmonic ends
  // at 4001, so 4001.5 gives 0. Within 1e-10 of t0 it already runs, at 2.5 sin(-0.3).
  const std::vector<double> harmonic{2, 2.5, 4, 0.3, 1, 0, 0};
  const std::vector<double> rise{3, 0, 0, 0, 2, 0};
  // Factor 0.75, start 5, rise time 2 and end time 10: at t = 6.5 the rise has run 1.5 of its 2 s,
  // hence 0.75 sin(0.75 pi / 2) = 0.6929. In the record before it, zeros give factor 1 and an end
  // at 1e6 s.
  const std::vector<double> rise2{3, 0, 0.75, 5, 2, 10};
  const std::vector<double> step{4, 10, 20, 0, 0};
  // A level below -1e20 counts as 1, whereas 0 stays a true level 0. The order word 0 acts as
  // order 2: t = 12.5 is s = 0.25, and 2 * 0.25^2 = 0.125.
  const std::vector<double> step1{4, 10, 20, -1e21, 0};
  // The harmonic's time runs from t1 = 1, not from 0: at t = 7.5 it is 2 sin(2 pi * 6.5 / 3 - 0.1)
  // = 1.6236. At t = 2.2 the ramp, with s = 0.3, scales it by 2 * 0.3^2 = 0.18.
  const std::vector<double> stepped{5, 1, 5, 2, 2, 3, 0.1, 0, 0};
  const std::vector<double> samples{6, 3, 1, 0, 1, 4};
  const std::vector<double> smooth{7, 2, 6, -1, 3, 3};
  const std::vector<double> riseTiny{3, 0, 1.00000001e-10, 0, 2, 0};
  const std::vector<double> stepHuge{4, 10, 20, -1.00000001e20, 0};
  struct Row {
    const char* name;
    const std::vector<double>* rec;
    double t, expected;
  } rows[] = {
      {"table inside", &table, 15, 1},
      {"table extrapolated", &table, 25, -1},
      {"harmonic", &harmonic, 3.3, -0.42600771711825275},
      {"harmonic just before t0 - 1e-10", &harmonic, 1 - 2e-10, 0},
      {"harmonic within 1e-10 before t0", &harmonic, 1 - 0.5e-10, -0.7388005168409288},
      {"harmonic after 1000 periods", &harmonic, 4001.5, 0},
      {"rise at start", &rise, 0, 0},
      {"rise sin(pi t / 4)", &rise, 1, 0.7071067966408575},
      {"rise held", &rise, 3, 1},
      {"rise ends after 1e6 s", &rise, 1000001, 0},
      {"rise of factor 0.75 from t = 5", &rise2, 6.5, 0.6929096587927537},
      {"rise ended at t = 10", &rise2, 10.5, 0},
      {"level 0 stays 0", &step, 15, 0},
      {"step at t1", &step1, 10, 0},
      {"step 0.5 at mid", &step1, 15, 0.5},
      {"step 0.125", &step1, 12.5, 0.125},
      {"step level after t2", &step1, 21, 1},
      {"stepped harmonic on its ramp", &stepped, 2.2, 0.23962168625172753},
      {"stepped harmonic after the ramp", &stepped, 7.5, 1.6235635871688334},
      {"samples interpolated", &samples, 1.5, 2.5},
      {"samples before", &samples, -1, 0},
      {"samples after", &samples, 7, 4},
      {"transition at t1", &smooth, 2, -1},
      {"transition inside", &smooth, 3.2, -0.5679999999999998},
      {"transition after", &smooth, 6.5, 3},
      // type 3's threshold is a 4-byte value: a factor of 1.00000001e-10 lies within
      // 1.000000013351432e-10 (so 1); type 4's -1e20 is a double: -1.00000001e20 is below it (so 1)
      {"rise factor at the 4-byte threshold", &riseTiny, 3, 1},
      {"step level below the double threshold", &stepHuge, 21, 1},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t ierr = 0;
    EXPECT_EQ(timfun(r.t, *r.rec, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(History, FailuresLowerTheWord) {
  struct Row {
    const char* name;
    std::vector<double> rec;
    double expected;
  } rows[] = {
      {"table of one point", {1, 1, 0, 5}, seaenv::TAB_NONE},
      {"table beyond the record", {1, 4, 0, 5, 1, 6}, seaenv::TAB_NONE},
      {"harmonic without period", {2, 1, 0, 0, 0, 0, 0}, 0},
      {"stepped harmonic without period", {5, 1, 5, 2, 2, 0, 0.1, 0, 0}, 0},
      {"one sample", {6, 1, 1, 7}, seaenv::TAB_NONE},
      {"record shorter than its words", {7, 2, 6, -1, 3}, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t ierr = -1;
    EXPECT_EQ(timfun(1, r.rec, ierr), r.expected);
    EXPECT_EQ(ierr, -2);
  }
}

TEST_F(History, WrongTypeGivesZero) {
  // Padded to nine words, the length of the type-5 record above, so that the type word and not a
  // short record is what gets refused.
  std::vector<double> rec{4, 10, 20, -1e21, 0, 0, 0, 0, 0};
  using Fn = double (*)(double, dms::ConstWorkSpace, int32_t&);
  Fn fns[] = {seaenv::TIMF01, seaenv::TIMF02, seaenv::TIMF03, seaenv::TIMF05, seaenv::TIMF06, seaenv::TIMF07};
  for (Fn f : fns) {
    int32_t ierr = 0;
    EXPECT_EQ(f(15, constRealView(rec), ierr), 0);
    EXPECT_EQ(ierr, -1);
  }
  std::vector<double> smooth{7, 2, 6, -1, 3, 3};  // type 7 at TIMF04
  int32_t ierr = 0;
  EXPECT_EQ(seaenv::TIMF04(15, constRealView(smooth), ierr), 0);
  EXPECT_EQ(ierr, -1);
}

TEST_F(History, UnknownTypeReturnsLastValue) {
  std::vector<double> known{4, 10, 20, -1e21, 0}, unknown{8, 0, 0, 0, 0}, smooth{7, 2, 6, -1, 3, 3};
  int32_t ierr = 0;
  // No history has been evaluated yet, so the last value is 0; once the known history has given
  // 0.5, the same unknown record returns 0.5.
  EXPECT_EQ(timfun(15, unknown, ierr), 0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(timfun(15, known, ierr), 0.5);
  EXPECT_EQ(timfun(15, unknown, ierr), 0.5);
  EXPECT_EQ(ierr, -2);
  // wavprof's copy knows types 1 to 6: a type-7 history is unknown there
  seaenv::setProgram(seaenv::Program::Wavprof);
  EXPECT_EQ(timfun(7, smooth, ierr), 0.5);
  EXPECT_EQ(ierr, -3);
  seaenv::setProgram(seaenv::Program::Trov);
  EXPECT_EQ(timfun(7, smooth, ierr), 3);
  EXPECT_EQ(ierr, -3);
}

TEST(TIMF03, ZeroRiseIsAStep) {
  // Factor 2 from t = 5 with rise time 0: at exactly 5 the value is still 0 and 1e-9 s later it is
  // already 2, so the zero rise time must not turn into a NaN.
  std::vector<double> rec{3, 0, 2, 5, 0, 0};
  for (double t : {5.0, 5 + 1e-9, 6.0}) {
    SCOPED_TRACE(t);
    int32_t ierr = 0;
    double f = seaenv::TIMF03(t, constRealView(rec), ierr);
    EXPECT_EQ(f, t < 5 + 1e-9 ? 0 : 2);
    EXPECT_EQ(ierr, 0);
  }
}

// Below s = 0.5 the values follow 2^(n-1) s^n and above it 1 - 2^(n-1) (1-s)^n: order 3 gives 4 *
// 0.027 = 0.108 at 0.3 and 1 - 4 * 0.008 = 0.968 at 0.8. Order 0 gives 0.
TEST(RAMPN, OrdersAndEnds) {
  struct Row {
    double s;
    int32_t n;
    double expected;
  } rows[] = {
      {0.3, 0, 0}, {-0.1, 2, 0}, {1.2, 2, 1}, {0.5, 2, 0.5}, {0.5, 7, 0.5},
      {0.3, 3, 0.108}, {0.8, 3, 0.968}, {0.7, 5, 0.96112},  // python3, powers by repeated squaring
  };
  for (auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.s << " order " << r.n);
    EXPECT_EQ(seaenv::RAMPN(r.s, r.n), r.expected);
  }
}

TEST(TABEQD, SamplesAndEnds) {
  std::vector<double> v{0, 1, 4};
  EXPECT_EQ(seaenv::TABEQD(1.5, constRealView(v), 1, 3), 2.5);
  EXPECT_EQ(seaenv::TABEQD(0.5, constRealView(v), 1, 3), 0.5);
  EXPECT_EQ(seaenv::TABEQD(2, constRealView(v), 1, 3), 4);
  EXPECT_EQ(seaenv::TABEQD(-0.5, constRealView(v), 1, 3), 0);
  EXPECT_EQ(seaenv::TABEQD(1, constRealView(v), 1, 1), seaenv::TAB_NONE);
  EXPECT_EQ(seaenv::TABEQD(1, constRealView(v), 1, 4), seaenv::TAB_NONE);  // beyond the samples
  EXPECT_EQ(seaenv::TABEQD(1, constRealView(v), 0, 3), 4);                 // no time step: held
}

// LOAHST pairs and TIMHST rows of 7 words for GTLVEC.
class Gtlvec : public SeaTest {
 protected:
  std::vector<int32_t> loahst;
  std::vector<double> timhst;
  std::vector<int32_t> cases = std::vector<int32_t>(10, -7);
  std::vector<double> factors = std::vector<double>(10, -7);
  int32_t count = -5;

  void addRow(std::vector<double> row) {
    row.resize(7, 0.0);
    timhst.insert(timhst.end(), row.begin(), row.end());
  }
  int32_t run(double t, double dt, int32_t& ierr, int32_t mxthst = 7) {
    seaenv::GTLVEC(dms::ConstWorkSpace(loahst.data(), std::ssize(loahst)), static_cast<int32_t>(loahst.size() / 2),
                   constRealView(timhst), mxthst, t, dt, count, cases, factors, kLun, ierr);
    return count;
  }
  void SetUp() override {
    SeaTest::SetUp();
    addRow({4, 10, 20, -1e21, 2});  // 1: smooth step to 1
    addRow({3, 0, 2, 0, 4, 0});     // 2: quarter-sine rise to 2 over 4 s
    addRow({1, 2, 0, 5, 100, 5});   // 3: constant 5
    // History 1 serves load cases 11 and 14, so a shared history must give each of them its own
    // entry.
    loahst = {11, 1, 12, 2, 13, 3, 14, 1};
  }
};

TEST_F(Gtlvec, FactorsIncrementsAndOmissions) {
  int32_t ierr = 0;
  // dt < 0: the factors themselves
  ASSERT_EQ(run(15, -1, ierr), 4);
  EXPECT_EQ(cases, (std::vector<int32_t>{11, 12, 13, 14, -7, -7, -7, -7, -7, -7}));
  EXPECT_EQ(std::vector<double>(factors.begin(), factors.begin() + 4), (std::vector<double>{0.5, 2, 5, 0.5}));
  // dt > 0: increments (the constant history drops out), type 3 gives its factor
  ASSERT_EQ(run(15, 2.5, ierr), 3);
  EXPECT_EQ(std::vector<int32_t>(cases.begin(), cases.begin() + 3), (std::vector<int32_t>{11, 12, 14}));
  // The step goes from 0.125 at t = 12.5 to 0.5 at t = 15, an increment of 0.375; the type-3 rise
  // still gives its full factor 2.
  EXPECT_EQ(std::vector<double>(factors.begin(), factors.begin() + 3), (std::vector<double>{0.5 - 0.125, 2, 0.375}));
  // dt = 0: no increment, only the type-3 history gives its factor
  ASSERT_EQ(run(15, 0, ierr), 1);
  EXPECT_EQ(cases[0], 12);
  EXPECT_EQ(factors[0], 2);
  // before every history starts nothing is active
  EXPECT_EQ(run(0, -1, ierr), 1);
  EXPECT_EQ(cases[0], 13);
  EXPECT_EQ(ierr, 0);
  loahst.clear();
  EXPECT_EQ(run(15, 1, ierr), 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen(), "");
}

TEST_F(Gtlvec, FailuresGiveCountZero) {
  const std::string kLine = "\n  *** ERROR IN GTLVEC ***\n";
  struct Row {
    const char* name;
    std::vector<int32_t> pairs;
    size_t room;
  } rows[] = {
      {"unknown history type", {11, 1, 12, 4}, 10},
      {"history row beyond TIMHST", {11, 1, 12, 5}, 10},
      {"history number 0", {11, 0}, 10},
      {"lists too short", {11, 1, 12, 2, 13, 3}, 2},
  };
  // With this row TIMHST has four, which makes history 4 a stored row of unknown type and history
  // 5 the first beyond the array.
  addRow({9});  // 4: unknown type
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    loahst = r.pairs;
    cases.resize(r.room);
    factors.resize(r.room);
    int32_t ierr = -1;
    // Three of the rows begin with a good pair, so the count reached before the failure has to
    // drop back to 0.
    EXPECT_EQ(run(15, -1, ierr), 0);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(screen(), kLine);
  }
}

}  // namespace
