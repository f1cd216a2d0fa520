// The calculators of the less common section types. Expected values: python from the formulas
// (operations left to right, x^3 = (x x) x, x^4 = (x x)(x x)); textbook values where the formula
// is the textbook one.
#include "sections/othersec.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "sections/dimwords.h"
#include "sections/geo2cr.h"
#include "sections/rowword.h"
#include "sections/secrec.h"
#include "sections/sectest_testing.h"

namespace sections {
namespace {

using detail::at;
using test::expectNearRel;
using test::expectWords;
using test::ScreenCapture;
using test::untouched20;

constexpr double U = test::kUntouched;
using Rec20 = std::array<double, 20>;

TEST(CROUSI, LSectionAboutReferencePoint) {
  // L of a 100 x 10 flange and a 200 x 10 leg: w1 = 5 (web centre line at 5 from the left edge),
  // w2 = 95, flange 2 no wider than the web (w3 = w4 = 5), h = 200, all plates 10 thick.
  // Reference point at the corner (0, 0): second moments about it. The plastic axes halve the
  // area 2900: zp = 10 + (1450 - 1000)/10 = 55, yp = 1450/200 = 7.25 (textbook for this L), and
  // Zh = 50000 + 10125 + 91125 + 14000 = 165250, Zv = 43275.625 + 5411.25 + 300.625 = 48987.5.
  const Rec20 want{2900.0, 96666.66666666667, 26763268.40309178, 3330064.930241553, 165250.0, 48987.5, 1100.0,
                   1800.0, 0.0, 7.25, 55.0, 0.05333752801330828, 26696666.666666668, 3396666.6666666665, U,
                   -1247500.0, 600.0, U, U, U};
  std::vector<double> row{5, 95, 5, 5, 200, 10, 10, 10, 0, 0, 0, 0, 0};
  auto prop = untouched20();
  int32_t ierr = 4;
  CROUSI(row, prop, 6, ierr);
  EXPECT_EQ(ierr, 4);
  // The plate centroids' rounding is not fixed: a tight relative tolerance on every word.
  expectWords(prop, want, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17}, 1e-12);
  EXPECT_EQ(at(row, dim::unsymi::kAngle), at(prop, 12));
}

TEST(CROUSI, PrincipalValuesAboutTheCentroidAreTheTextbookOnes) {
  // With the reference point at the centroid (20.517..., 70.517...) Iy, Iz, Iyz and the principal
  // moments are those of the two rectangles 100 x 10 and 10 x 190 about the centroid.
  std::vector<double> row{5, 95, 5, 5, 200, 10, 10, 10, 20.517241379310345, 70.51724137931035};
  auto prop = untouched20();
  int32_t ierr = 0;
  CROUSI(row, prop, 6, ierr);
  EXPECT_EQ(ierr, 0);
  expectNearRel(at(prop, 13), 12275890.8045977, 1e-12);
  expectNearRel(at(prop, 14), 2175890.804597701, 1e-12);
  expectNearRel(at(prop, 16), 2948275.8620689656, 1e-12);
  expectNearRel(at(prop, secprop::kIy), 13073525.416888254, 1e-12);
  expectNearRel(at(prop, secprop::kIz), 1378256.1923071463, 1e-12);
  // alpha = atan2(2 Iyz, Iy - Iz)/2 = 0.2642...; word 12 and row word 13 hold -alpha.
  expectNearRel(at(prop, 12), -0.2642176223546794, 1e-12);
  EXPECT_EQ(row.size(), 10u);  // a row without word 13 is not extended
}

TEST(CROUSI, AcceptsOnlyTheLForm) {
  struct Row {
    const char* name;
    double w3, w4;
    bool accepted;
  };
  const Row rows[] = {
      {"flange 2 = 1.2 web", 6, 6, false},
      {"flange 2 = web", 5, 5, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture cap;
    std::vector<double> row{5, 95, r.w3, r.w4, 200, 10, 10, 10, 0, 0};
    auto prop = untouched20();
    int32_t ierr = 0;
    CROUSI(row, prop, 6, ierr);
    EXPECT_EQ(ierr, r.accepted ? 0 : -1);
    EXPECT_EQ(prop == untouched20(), !r.accepted);
    EXPECT_EQ(cap.text(), r.accepted ? ""
                                     : "\n  *** ERROR IN CROUSI ***\n\n\n   Illegal Cross section                \n"
                                       "   Only L_section available             \n");
  }
}

TEST(PLTTOR, LongSideTimesShortSideCubed) {
  struct Row {
    double w, t, want;
  };
  const Row rows[] = {{2, 1, 2.0 / 3}, {1, 2, 2.0 / 3}, {3, 3, 27.0}, {-1, 1, 0.0}, {1, -1, 0.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.t));
    EXPECT_EQ(PLTTOR(r.w, r.t), r.want);
  }
}

TEST(BARCRO, RoundAndRectangularBars) {
  struct Row {
    const char* name;
    std::vector<double> row;
    Rec20 want;
  };
  const Row rows[] = {
      // Round D = 0.1: A = 0.785398163375 D^2, It = 0.098174770421875 D^4 (pi D^4/32),
      // Iy = Iz = 0.0490873852109375 D^4 (pi D^4/64), Wp = D^3/6, AS = 12 Iy / D^2 = 0.75 A,
      // word 14 = 3.1415926535 D.
      {"round", {1, 0.1},
       {0.007853981633750002, 9.817477042187505e-06, 4.9087385210937526e-06, 4.9087385210937526e-06,
        0.00016666666666666672, 0.00016666666666666672, 0.005890486225312502, 0.005890486225312502, U, U, U, U, U,
        0.31415926535000005, U, U, U, U, U, U}},
      // Rectangle b = 0.2, h = 0.1: b h, b^2 h^2/32, b^3 h/12, h^3 b/12, b^2 h/6, b h^2/6, b h/2,
      // 2 (b + h).
      {"rectangle", {2, 0.2, 0.1},
       {0.020000000000000004, 1.2500000000000006e-05, 6.666666666666668e-05, 1.666666666666667e-05,
        0.0006666666666666669, 0.00033333333333333343, 0.010000000000000002, 0.010000000000000002, U, U, U, U, U,
        0.6000000000000001, U, U, U, U, U, U}},
      {"other shape writes nothing", {3, 0.2, 0.1}, untouched20()},
      {"round bar of no diameter has no shear area", {1, 0.0},
       {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, U, U, U, U, U, 0.0, U, U, U, U, U, U}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto prop = untouched20();
    int32_t ierr = 0;
    BARCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, 0);
    expectWords(prop, r.want);
  }
  // Textbook round bar of D = 0.1 with pi in double.
  auto prop = untouched20();
  int32_t ierr = 0;
  BARCRO(std::vector<double>{1, 0.1}, prop, 6, ierr);
  expectNearRel(at(prop, secprop::kA), 0.007853981633974483, 1e-10);
  expectNearRel(at(prop, secprop::kIt), 9.817477042468103e-06, 1e-10);
  expectNearRel(at(prop, secprop::kIy), 4.908738521234052e-06, 1e-10);
  expectNearRel(at(prop, secprop::kASy), 0.75 * at(prop, secprop::kA), 1e-15);
}

TEST(GIVCRO, TakesTheBlockAtItsPosition) {
  struct Row {
    const char* name;
    std::vector<double> row;
    Rec20 want;
  };
  const Row rows[] = {
      // k = 3: words 1-4 from row 3-6, word 9 from row 8, words 5-8 from row 9-12; row 7 unused.
      {"block at 3", {3, -1, 1, 2, 3, 4, 55, 6, 7, 8, 9, 10},
       {1, 2, 3, 4, 7, 8, 9, 10, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"block beyond the row reads zeros", {50, 1, 2}, {}},
      {"block partly beyond the row", {3, 0, 1, 2, 3}, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto prop = untouched20();
    int32_t ierr = 0;
    GIVCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, 0);
    expectWords(prop, r.want);
  }
}

TEST(ARBCRO, StripSumsAboutTheOrigin) {
  struct Row {
    const char* name;
    std::vector<double> row;
    Rec20 want;
  };
  const Row rows[] = {
      // One segment (0,0)-(1,0), value 0.01: ten strips of area 0.001 at y = 0 .. 0.9:
      // A = 0.01, Szz = 0.001 (0^2 + ... + 0.9^2) = 0.00285, Fy = 0.001 (0 + ... + 0.9) = 0.0045.
      {"one segment", {2, 1, 0, 0, 1, 0, 0.01, 1, 2},
       {0.010000000000000002, 0.0, 0.0, 0.00285, 0.0045, 0.0, 0.005000000000000001, 0.005000000000000001, 0.0,
        U, U, U, U, U, U, U, U, U, U, U}},
      // Rectangle 1 x 2 of four segments with value 0.05 (a TTC-like record).
      {"closed rectangle", {4, 4, 0, 0, 1, 0, 1, 2, 0, 2, 0.05, 0.05, 0.05, 0.05, 1, 2, 2, 3, 3, 4, 4, 1},
       {0.3000000000000001, 0.013349999999999997, 0.468, 0.13349999999999998, 0.15, 0.3000000000000001,
        0.15000000000000005, 0.15000000000000005, 0.015, U, U, U, U, U, U, U, U, U, U, U}},
      {"no points: no strips", {0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, U, U, U, U, U, U, U, U, U, U, U}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto prop = untouched20();
    int32_t ierr = 0;
    ARBCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, 0);
    expectWords(prop, r.want);
  }
}

// Composite row of a pipe (Di 0, D 1, t 0.02) and a box (400 x 200, webs 10, flanges 20):
// n = 2, P1 = 5, P2 = 10, P3 = 17; types in words 6 and 11; dimensions in 7-9 and 12-16.
std::vector<double> compositeRow(double secondType) {
  return {2, 5, 10, 17, 0, 1, 0.0, 1.0, 0.02, 0, secondType, 0.4, 0.01, 0.02, 0.02, 0.2};
}
// Pipe words 1-20 of that pipe (pipeibox_test.cpp), and pipe plus box word by word.
constexpr Rec20 kPipe{0.061575217723846457, 0.014790367297267917, 0.007395183648633959, 0.007395183648633959,
                      0.019210667239189152, 0.019210667239189152, 0.03079615622695984, 0.03079615622695984,
                      0.030171856684684764, 0.98, 0.02, 0.16750755375207405, 0.16750755375207405,
                      -0.16849215582130583, -0.16849215582130583, 0.25382622205798444, 0.20022040731976984,
                      3.1415927410125732, 0.0, 0.0};
constexpr Rec20 kPipePlusBox{0.07677521772384648, 0.015009855297267918, 0.007762010315300626, 0.007486890315300625,
                             0.021378667239189155, 0.020294667239189153, 0.037564175907156654, 0.037564175907156654,
                             0.03229985668468476, 1.17, 0.4, 0.17750755375207405, 0.18750755375207404,
                             1.0315078441786945, -0.16849215582130583, 0.25382622205798444, 0.20022040731976984,
                             3.1415927410125732, 0.0, 0.0};

TEST(CompStoGeo, PlainSumOfComponents) {
  auto prop = untouched20();
  int32_t ierr = 0;
  Comp_StoGeo(compositeRow(3), prop, 6, ierr);
  EXPECT_EQ(ierr, 0);
  expectWords(prop, kPipePlusBox, {16, 17});
}

TEST(CompStoGeo, RefusesNestedCompositeKeepingEarlierComponents) {
  ScreenCapture cap;
  auto prop = untouched20();
  int32_t ierr = 0;
  Comp_StoGeo(compositeRow(14), prop, 6, ierr);
  EXPECT_EQ(ierr, -1);
  expectWords(prop, kPipe, {16, 17});
  EXPECT_EQ(cap.text(), "\n  *** ERROR IN Comp_StoGeo ***\n");
}

TEST(CompStoGeo, FailingComponentGivesChainThroughGEO2CR) {
  ScreenCapture cap;
  // First component: pipe with a 2 % wrong wall (Di 0.8, D 1, t 0.098).
  std::vector<double> row{2, 5, 10, 17, 0, 1, 0.8, 1.0, 0.098, 0, 3, 0.4, 0.01, 0.02, 0.02, 0.2};
  Rec20 prop = untouched20();
  int32_t ierr = 0;
  GEO2CR(row, prop, 14, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(prop, Rec20{});  // cleared, nothing added
  EXPECT_EQ(cap.text(),
            "\n\n * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY DATA\n"
            "    CDT =      0.800     1.000     0.098     0.000     0.000     0.000     0.000     0.000"
            "     0.000     0.000     0.000     0.000     0.000     0.000     0.000\n"
            "\n  *** ERROR IN GEO2CR ***\n"
            "\n  *** ERROR IN Comp_StoGeo ***\n"
            "\n  *** ERROR IN GEO2CR ***\n");
}

TEST(CompStoGeo, RefusesPositionsOutsideTheRowOrBuffers) {
  struct Row {
    const char* name;
    std::vector<double> row;
  };
  const Row rows[] = {
      {"end position beyond the row", {1, 2, 40, 1, 0.0, 1.0, 0.02}},
      {"start position before the row", {1, -3, 5, 1, 0.0}},
      {"end before start", {1, 4, 2, 0, 1, 0.0, 1.0, 0.02}},
      {"more than 99 dimension words", [] {
         std::vector<double> r(200, 0.0);
         r[0] = 1;
         r[1] = 3;
         r[2] = 150;
         r[3] = 6;
         return r;
       }()},
      {"count beyond the positions held", {1e9, 3, 7, 1, 0.0, 1.0, 0.02}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture cap;
    auto prop = untouched20();
    int32_t ierr = 0;
    Comp_StoGeo(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.text(), "\n  *** ERROR IN Comp_StoGeo ***\n");
  }
}

}  // namespace
}  // namespace sections
