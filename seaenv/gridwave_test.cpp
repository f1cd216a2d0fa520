#include "seaenv/gridwave.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "seaenv/state.h"
#include "seaenv/wave_testing.h"

namespace {

using seaenv::constRealView;
using seaenv::realView;
using seaenv::testing::SeaTest;
using seaenv::testing::waveRecord;

using Grid = SeaTest;

// Theory words of the test field (offsets are theory-word numbers):
//   T(2) u = 20, T(3) = 14 names the grid-use flag T(14), T(6) c = 59, T(10) v = 48,
//   T(11..13) axes at 51, 53, 57;
//   header: window [-5, 100], box x 60..110, y 190..250, z -50..10, time offset 10, the turn
//   x' = y - 200, y' = -(x - 100), z' = z (columns (0,-1,0), (1,0,0), (0,0,1), origin (100,200,0)),
//   3 layers, 5 x 4 x 2 points, flags 101 (x and z equidistant, y tabulated), mark, gap;
//   layers at 10, 11, 13 s; x axis 0..40 (step 10), y axis 0, 5, 15, 30, z axis -50..10;
//   data D(i, j, k) = i + 10 j + 100 k.
constexpr int64_t kU = 20;
std::vector<double> gridTheory(double useFlag = 1, double gap = 0) {
  std::vector<double> th(118, 0.0);
  using namespace seaenv::gridded;
  auto T = [&](int64_t j) -> double& { return th[j - 1]; };
  T(kHeader) = kU;
  T(kFlags) = 14;
  T(kElevations) = 59;
  T(kTimes) = 48;
  T(kAxes) = 51;
  T(kAxes + 1) = 53;
  T(kAxes + 2) = 57;
  T(14 + kGridFlag) = useFlag;
  const double header[kHeaderWords] = {-5, 100, 60, 190, -50, 110, 250, 10, 10, 0, -1, 0, 1, 0,   0,
                                       0,  0,   1,  100, 200, 0,   3,   5,  4, 2, 101, 0, gap};
  for (int k = 0; k < kHeaderWords; ++k) T(kU + k) = header[k];
  const double rest[] = {10, 11, 13, 0, 40, 0, 5, 15, 30, -50, 10};
  for (int k = 0; k < 11; ++k) T(48 + k) = rest[k];
  for (int kk = 1; kk <= 3; ++kk)
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 5; ++i) T(59 + (i - 1) + 5 * (j - 1) + 20 * (kk - 1)) = i + 10 * j + 100 * kk;
  return th;
}
std::vector<double> gridRecord(double useFlag = 1, double gap = 0) {
  return waveRecord(9, 10, 0, 0, 50, gridTheory(useFlag, gap));
}
// Record word of the outside mark T(u + 26) (no ramp pairs: T(j) is word 9 + j).
constexpr size_t kMark = 9 + kU + seaenv::gridded::kOutside - 1;

TEST_F(Grid, ElevationThroughDispatch) {
  struct Row {
    const char* name;
    double t, x, y, z, gap, expected, mark;
  } rows[] = {
      // node (3, 2) at t' = 11, the second layer exactly: D(3, 2, 2)
      {"at a node", 1, 95, 220, 0, 0, 223, 0},
      // x' = 23.7 and y' = 11: nearest node (3, 3); t' = 12.2 between layers 2 and 3 (python3:
      // w = (12.2 - 11) / 2 = 0.5999999999999996, (1 - w) 233 + w 333)
      {"between nodes", 2.2, 89, 223.7, 0, 0, 292.99999999999994, 0},
      // x' = 0, y' = 0: the first grid plane is node (1, 1); t' = 10.5: the mean of 111 and 211
      {"first grid plane", 0.5, 100, 200, 0, 0, 161, 0},
      // midway on the tabulated y axis the lower node (y' = 10: node 2), on the equidistant x axis
      // the upper one (x' = 15: node 3)
      {"midway", 1, 90, 215, 0, 0, 223, 0},
      // outside: the box, above z max, beyond the y axis, beyond the window, before the first layer
      {"outside the box", 1, 300, 220, 0, 0, 0, 1},
      {"above z max", 1, 95, 220, 11, 0, 0, 1},
      {"beyond the y axis", 1, 65, 220, 0, 0, 0, 1},
      {"after the window", 200, 95, 220, 0, 0, 0, 1},
      {"before the first layer", -2, 95, 220, 0, 0, 0, 1},
      // largest gap 0.5 s with layers 1 s apart: only the first (or last) layer time has a value
      {"gap: first layer", 0, 95, 220, 0, 0.5, 123, 0},
      {"gap: between layers", 0.5, 95, 220, 0, 0.5, 0, 1},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> rec = gridRecord(1, r.gap);
    double pos[4] = {r.x, r.y, r.z, 9.81};
    int32_t ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec[kMark], r.mark);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Grid, CellModeAndNearestNode) {
  struct Row {
    const char* name;
    seaenv::Program program;
    int32_t mode;
    double x, y;
    int32_t ix, iy, iz, node;
    std::array<double, 6> bounds;  // x lo, x hi, y lo, y hi, z lo, z hi
  } rows[] = {
      // x' = 0 on the equidistant x axis: index 0, node 0; y' = 0 on the tabulated y axis: index 1
      {"first plane, cell", seaenv::Program::Trov, 1, 100, 200, 0, 1, 1, 0, {-1, 1, 0, 5, -50, 10}},
      // x' = 23.7, y' = 11: cell (3, 2, 1)
      {"inside, cell", seaenv::Program::Trov, 1, 89, 223.7, 3, 2, 1, 8, {20, 30, 5, 15, -50, 10}},
      // nearest node (3, 3, 2) = 3 + 5 (2 + 4)
      {"inside, nearest", seaenv::Program::Trov, 0, 89, 223.7, 3, 3, 2, 33, {}},
      // wavprof has only the nearest-node mode
      {"wavprof asks for a cell", seaenv::Program::Wavprof, 1, 89, 223.7, 3, 3, 2, 33, {}},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    seaenv::setProgram(r.program);
    std::vector<double> rec = gridRecord();
    double pos[4] = {r.x, r.y, 0, 9.81};
    seaenv::Load09Result g;
    int32_t ierr = 0;
    seaenv::Load09b(2.2, realView(rec), pos, g, r.mode, kLun, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(g.inside, 1);
    EXPECT_EQ(g.nt, 3);
    EXPECT_EQ(g.nx, 5);
    EXPECT_EQ(g.ny, 4);
    EXPECT_EQ(g.nz, 2);
    EXPECT_EQ(g.ix, r.ix);
    EXPECT_EQ(g.iy, r.iy);
    EXPECT_EQ(g.iz, r.iz);
    EXPECT_EQ(g.node, r.node);
    EXPECT_EQ(g.i1, 2);
    EXPECT_EQ(g.i2, 3);
    EXPECT_EQ(g.w, 0.5999999999999996);
    EXPECT_EQ(g.matrix[1], -1);
    EXPECT_EQ(g.matrix[10], 200);
    EXPECT_EQ(g.rel[0], r.y - 200);
    EXPECT_EQ(g.rel[1], -(r.x - 100));
    std::array<double, 24> corners{};
    if (r.mode == 1 && r.program == seaenv::Program::Trov) {
      auto [xl, xh, yl, yh, zl, zh] = r.bounds;
      corners = {xl, yl, zl, xh, yl, zl, xh, yh, zl, xl, yh, zl, xl, yl, zh, xh, yl, zh, xh, yh, zh, xl, yh, zh};
    }
    EXPECT_EQ(g.corners, corners);
  }
}

// Zeroed outputs keep the caller's inside flag on a wrong type.
TEST_F(Grid, FailuresGiveZero) {
  std::vector<double> linear = waveRecord(1, 10, 0, 0, 50, {});
  double pos[4] = {95, 220, 0, 9.81};
  seaenv::Load09Result g;
  g.inside = 7;
  g.node = 5;
  int32_t ierr = 0;
  seaenv::Load09b(1, realView(linear), pos, g, 0, kLun, ierr);
  EXPECT_EQ(g.inside, 7);
  EXPECT_EQ(g.node, 0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN Load09b ***\n\n  Illegal Load Type      :          1\n");
  EXPECT_EQ(seaenv::SEAL09(1, realView(linear), pos, kLun, ierr), 0);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(screen(), "\n  *** ERROR IN SEAL09 ***\n\n  Illegal Load Type      :          1\n");

  std::vector<double> headerOut = gridRecord(), timesOut = gridRecord(), dataOut = gridRecord();
  headerOut[9 + 2 - 1] = 100;                       // u: header beyond the record
  timesOut[9 + kU + 21 - 1] = 80;                   // 80 layers
  dataOut.resize(dataOut.size() - 1);               // last data word missing
  dataOut[9 + 48 + 2 - 1] = 12.5;                   // layers 10, 11, 12.5: t' = 12.5 reads layer 3
  const std::string load09b = "\n  *** ERROR IN Load09b ***\n";
  const std::string seal09 = "\n  *** ERROR IN SEAL09 ***\n", sealev = "\n  *** ERROR IN SEALEV ***\n";
  struct Row {
    const char* name;
    std::vector<double>* rec;
    double t, x, y;
    std::string text;
  } rows[] = {
      {"header beyond the record", &headerOut, 1, 95, 220,
       load09b + "\n  Illegal Load Type      :          9\n" + seal09 + sealev},
      {"time table beyond the record", &timesOut, 1, 95, 220, load09b + seal09 + sealev},
      // node (5, 4) (x' = 40, y' = 30) at layer 3 is the last data word
      {"data beyond the record", &dataOut, 2.5, 70, 240, seal09 + sealev},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    double p[4] = {r.x, r.y, 0, 9.81};
    ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(*r.rec), p, kLun, ierr), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen(), r.text);
  }
}

// WALOPR of a load case: the type-9 record at word 1, then two linear waves A and B.
struct LoadCase {
  std::vector<double> array;
  int32_t a = 0, b = 0;  // first words of A and B
};
LoadCase loadCase(std::vector<double> first) {
  LoadCase lc;
  lc.array = std::move(first);
  std::vector<double> a = waveRecord(1, 8, 20, 0.3, 50, {}, {}, 1.5), b = waveRecord(1, 11, 70, 1.1, 50, {}, {}, 0.8);
  lc.a = static_cast<int32_t>(lc.array.size()) + 1;
  lc.array.insert(lc.array.end(), a.begin(), a.end());
  lc.b = static_cast<int32_t>(lc.array.size()) + 1;
  lc.array.insert(lc.array.end(), b.begin(), b.end());
  return lc;
}

TEST_F(Grid, AnimatedSeaOfALoadCase) {
  // B's own elevation at t = 1 by the linear-wave formula (python3): at (300, 220) and (95, 220).
  constexpr double kB300 = 0.7201968149797472, kB95 = -0.35029287397825937;
  struct Row {
    const char* name;
    std::vector<double> first;
    double t, x, y, z, expected, mark;
  } rows[] = {
      {"inside the grid", gridRecord(), 1, 95, 220, 0, 223, -1},
      // outside: the last regular wave of the list, not the sum of A and B
      {"outside the grid", gridRecord(), 1, 300, 220, 0, kB300, 1},
      // grid not used: B, and the mark is not touched
      {"grid-use flag 0", gridRecord(0), 1, 95, 220, 0, kB95, 0},
      // at the sea bed of the first record (level 0, depth 50): nothing
      {"sea bed", gridRecord(), 1, 95, 220, -50, 0, 0},
      // a first record of another type: its words are not read as a grid
      {"first record linear", waveRecord(1, 9, 0, 0, 50, std::vector<double>(30, 1.0)), 1, 95, 220, 0,
       kB95, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    LoadCase lc = loadCase(r.first);
    std::vector<int32_t> list{1, lc.a, lc.b};
    double pos[4] = {r.x, r.y, r.z, 9.81};
    double elev = 99;
    int32_t ierr = 0;
    seaenv::LOAD09c(r.t, realView(lc.array), list, 3, pos, elev, kLun, ierr);
    EXPECT_EQ(elev, r.expected);
    EXPECT_EQ(ierr, 0);
    if (r.first[0] == 9) {
      EXPECT_EQ(lc.array[kMark], r.mark);
    }
  }
  EXPECT_EQ(screen(), "");

  // A failing component record stops before the grid is consulted.
  LoadCase lc = loadCase(gridRecord());
  std::vector<double> bad = waveRecord(2, 10, 0, 0, 50, {1, 2, 3});
  int32_t c = static_cast<int32_t>(lc.array.size()) + 1;
  lc.array.insert(lc.array.end(), bad.begin(), bad.end());
  std::vector<int32_t> list{lc.a, c};
  double pos[4] = {95, 220, 0, 9.81};
  double elev = 99;
  int32_t ierr = 0;
  seaenv::LOAD09c(1, realView(lc.array), list, 2, pos, elev, kLun, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(lc.array[kMark], 0);
  EXPECT_EQ(screen(),
            "\n  *** ERROR IN SEAL02 ***\n\n  Illegal Load Type      :          2\n"
            "\n  *** ERROR IN SEALEV ***\n\n  *** ERROR IN LOAD09c ***\n");
}

TEST(TABIVL, IntervalsAndWeights) {
  struct Row {
    const char* name;
    std::vector<double> t;
    double x;
    int32_t i1, i2;
    double w;
  } rows[] = {
      {"before", {10, 11, 13}, 9, 1, 1, 0.5},
      {"at the last", {10, 11, 13}, 13, 3, 3, 0.5},
      {"inside", {10, 11, 13}, 10.25, 1, 2, 0.25},
      {"at an inner value", {10, 11, 13}, 11, 1, 2, 1},
      // a step below 1e-12 has weight 0
      {"narrow step", {5, 5 + 1e-13, 7}, 5 + 0.5e-13, 1, 2, 0},
      // equidistant from 0: TABIVE, e = trunc(3 x / 6)
      {"equidistant", {0, 2, 4, 6}, 5, 3, 4, 0.5},
      {"equidistant first interval", {0, 2, 4, 6}, 1, 1, 2, 0.5},
      {"equidistant at the start", {0, 2, 4, 6}, 0, 1, 1, 0.5},
      // equal steps not starting at 0: searched
      {"equal steps from 0.5", {0.5, 1.5, 2.5}, 2, 2, 3, 0.5},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t i1 = 0, i2 = 0;
    double w = -1;
    seaenv::TABIVL(r.x, constRealView(r.t), static_cast<int32_t>(r.t.size()), i1, i2, w);
    EXPECT_EQ(i1, r.i1);
    EXPECT_EQ(i2, r.i2);
    EXPECT_EQ(w, r.w);
  }
  // TABIVE on unequal steps gives the first entry.
  std::vector<double> uneven{0, 1, 3};
  int32_t i1 = 0, i2 = 0;
  double w = 0;
  seaenv::TABIVE(2, constRealView(uneven), 3, i1, i2, w);
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(i2, 1);
  EXPECT_EQ(w, 0.5);
}

TEST(TABNRS, NearestAndBracketingIndex) {
  std::vector<double> t{0, 5, 15, 30};
  struct Row {
    double x;
    int32_t nearest, lower;
  } rows[] = {
      {-1, 1, 1}, {0, 1, 1}, {2.5, 1, 1}, {5, 2, 1}, {5.1, 2, 2}, {10, 2, 2}, {10.1, 3, 2}, {29, 4, 3}, {30, 4, 4},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_EQ(seaenv::TABNRS(r.x, constRealView(t), 4), r.nearest);
    EXPECT_EQ(seaenv::TABLOC(r.x, constRealView(t), 4), r.lower);
  }
}

TEST(GRDAXI, CellOnAxis) {
  std::vector<double> equi{0, 40}, tab{0, 5, 15, 30};
  struct Row {
    const char* name;
    const std::vector<double>* axis;
    int32_t n, flag;
    double r;
    int32_t index;
    double lo, hi;
  } rows[] = {
      {"equidistant first plane", &equi, 5, 1, 0, 0, -1, 1},
      {"equidistant last plane", &equi, 5, 1, 40, 5, 39, 41},
      {"equidistant inside", &equi, 5, 1, 23.7, 3, 20, 30},
      {"tabulated first plane", &tab, 4, 0, 0, 1, 0, 5},
      {"tabulated inside", &tab, 4, 0, 11, 2, 5, 15},
      {"tabulated last", &tab, 4, 0, 30, 4, 30, 31},
      {"one point", &tab, 1, 0, 7, 1, 6, 8},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t index = -9;
    double lo = 0, hi = 0;
    seaenv::GRDAXI(r.r, r.n, constRealView(*r.axis), r.flag, index, lo, hi);
    EXPECT_EQ(index, r.index);
    EXPECT_EQ(lo, r.lo);
    EXPECT_EQ(hi, r.hi);
  }
}

TEST(DIGFLG, PackAndUnpack) {
  struct Row {
    const char* name;
    int32_t packed, count, countAfter;
    std::vector<int32_t> flags;
  } rows[] = {
      {"x and z equidistant", 101, 3, 3, {1, 0, 1}},
      {"count 0 unpacks six digits", 123456, 0, 6, {1, 2, 3, 4, 5, 6}},
      {"leading digits beyond 9", 1101, 3, 3, {11, 0, 1}},
      {"count above 10", 7, 12, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<int32_t> flags(10, -1);
    int32_t packed = r.packed, count = r.count;
    seaenv::DIGFLG(flags, packed, 2, count);
    EXPECT_EQ(count, r.countAfter);
    EXPECT_EQ(std::vector<int32_t>(flags.begin(), flags.begin() + count), r.flags);
    EXPECT_EQ(packed, 0);
  }
  std::vector<int32_t> flags{1, 0, 1};
  int32_t packed = 0, count = 3;
  seaenv::DIGFLG(flags, packed, 1, count);
  EXPECT_EQ(packed, 101);
}

}  // namespace

namespace {

// Records of the test field with a few words changed at random: every routine stays inside the
// record (the checked build throws on any read outside a view) and ends.
TEST_F(Grid, ChangedRecordsStayInside) {
  std::mt19937 gen(907);
  std::uniform_int_distribution<int> count(1, 3), value(-5, 130), pick(0, 9);
  // mostly inside the box, the window and the layers
  std::uniform_real_distribution<double> xs(50, 120), ys(180, 260), zs(-60, 20), time(-1, 5);
  const std::vector<double> base = gridRecord();
  std::uniform_int_distribution<size_t> where(0, base.size() - 1);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<double> rec = base;
    for (int c = count(gen); c > 0; --c) {
      int p = pick(gen);
      rec[where(gen)] = p == 0 ? 1e9 : p == 1 ? -1e9 : p == 2 ? std::nan("") : value(gen);
    }
    double pos[4] = {xs(gen), ys(gen), zs(gen), 9.81};
    double t = time(gen), elev = 0;
    std::vector<int32_t> list{1, static_cast<int32_t>(value(gen))};
    seaenv::Load09Result g;
    int32_t ierr = 0;
    ASSERT_NO_THROW({
      seaenv::SEALEV(t, realView(rec), pos, kLun, ierr);
      seaenv::Load09b(t, realView(rec), pos, g, 1, kLun, ierr);
      seaenv::LOAD09c(t, realView(rec), list, 2, pos, elev, kLun, ierr);
    }) << "trial " << trial;
    screen();
  }
}

}  // namespace
