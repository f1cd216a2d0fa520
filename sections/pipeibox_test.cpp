// Pipe, I and box calculators. Expected records were worked out in python from the formulas
// (single-precision constants as 4-byte values widened, x^2 = x x, x^3 = (x x) x,
// x^4 = (x x)(x x), operations left to right); textbook values (pi in double) check the words
// whose formula is the textbook one.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "sections/pipeibox.h"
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

struct PipeRow {
  const char* name;
  std::vector<double> row;
  std::array<double, 20> want;
  std::array<double, 4> textbook;  // A = pi/4 (D^2-Di^2), It = pi/32 (D^4-Di^4), I = It/2, Wp = (D^3-Di^3)/6
};

// Pipe D = 1.0, Di = 0.96, t = 0.02.
constexpr std::array<double, 20> kPipeD1{
    0.061575217723846457, 0.014790367297267917, 0.007395183648633959, 0.007395183648633959,
    0.019210667239189152, 0.019210667239189152, 0.03079615622695984,  0.03079615622695984,
    0.030171856684684764, 0.98,                 0.02,                 0.16750755375207405,
    0.16750755375207405,  -0.16849215582130583, -0.16849215582130583, 0.25382622205798444,
    0.20022040731976984,  3.1415927410125732,   0.0,                  0.0};
constexpr std::array<double, 4> kPipeD1Textbook{0.061575216010359965, 0.014790366885688473, 0.007395183442844237,
                                                0.019210666666666692};

TEST(TUBCRO, PropertyRecords) {
  const PipeRow rows[] = {
      // Di = 0 with a wall: Di = D - 2t = 0.96; x = (D - t)/t = 49.
      {"Di derived", {0.0, 1.0, 0.02}, kPipeD1, kPipeD1Textbook},
      // D = 0 with a wall: D = Di + 2t = 0.96 + 0.04 = 1.0 (exactly, in double): the same pipe.
      {"D derived", {0.96, 0.0, 0.02}, kPipeD1, kPipeD1Textbook},
      // t = 0: t = (D - Di)/2 = 0.1 (x = 9: X < 0 gives words 12-13 = 0); ASz = ASy SFZ/SFY.
      {"t derived, shear factors", {0.8, 1.0, 0.0, 0.5, 2.0},
       {0.2827433466911315, 0.05796238607168196, 0.02898119303584098, 0.02898119303584098, 0.08133333575725553,
        0.08133333575725553, 0.07126522877665815, 0.2850609151066326, 0.12723450601100916, 0.9,
        0.09999999999999998, 0.0, 0.0, -0.9507632391682159, -0.9507632391682159, 36.02604515096928,
        19.384338576959394, 3.1415927410125732, 0.0, 0.0},
       {0.2827433388230813, 0.057962384458731676, 0.028981192229365838, 0.08133333333333331}},
      // Taper D2 = 0.5: D = (0.3 + 0.5)/2 = 0.4, Di = D - 2t = 0.38 whatever word 1 says.
      {"tapered ignores Di", {0.9, 0.3, 0.01, 0.0, 0.0, 0.5},
       {0.01225221168994906, 0.000466196654802562, 0.000233098327401281, 0.000233098327401281,
        0.0015213333786726017, 0.0015213333786726017, 0.006128790378648923, 0.006128790378648923,
        0.0023891812795400666, 0.39, 0.01, 0.11750049807326945, 0.11750049807326945, -0.2580228354773475,
        -0.2580228354773475, 0.34984021485465566, 0.26190041574993056, 1.2566370964050293, 0.0, 1.0},
       {0.012252211349000217, 0.0004661966418294579, 0.00023309832091472895, 0.0015213333333333353}},
  };
  for (const PipeRow& r : rows) {
    SCOPED_TRACE(r.name);
    auto prop = untouched20();
    int32_t ierr = 3;
    TUBCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, 3);
    // Words 16 and 17 use non-integer exponents.
    expectWords(prop, r.want, {16, 17});
    expectNearRel(at(prop, secprop::kA), r.textbook[0], 1e-7);
    expectNearRel(at(prop, secprop::kIt), r.textbook[1], 1e-7);
    expectNearRel(at(prop, secprop::kIy), r.textbook[2], 1e-7);
    expectNearRel(at(prop, secprop::kWpy), r.textbook[3], 1e-7);
  }
}

TEST(TUBCRO, WallMustMatchDiametersWithinOnePercent) {
  struct Row {
    const char* name;
    std::vector<double> row;
    bool accepted;
  };
  const Row rows[] = {
      {"ratio 0.99 in double is below the 4-byte 0.99", {0.8, 1.0, 0.099}, false},
      {"ratio 0.98", {0.8, 1.0, 0.098}, false},
      {"ratio 1.009", {0.8, 1.0, 0.1009}, true},
      {"zero wall: 0/0", {1.0, 1.0, 0.0}, false},
      {"Di above D", {1.2, 1.0, 0.0}, false},
      {"Di below 0", {-0.2, 1.0, 0.6}, false},
      {"D zero", {0.0, 0.0, 0.0}, false},
      {"empty row", {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture cap;
    auto prop = untouched20();
    int32_t ierr = 3;
    TUBCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, r.accepted ? 3 : -1);
    EXPECT_EQ(at(prop, secprop::kA) == U, !r.accepted);
    EXPECT_EQ(cap.text().empty(), r.accepted);
  }
}

TEST(TUBCRO, RejectionEchoesRowAsGiven) {
  ScreenCapture cap;
  // SFY 0.005 is echoed before it defaults to 1; word 16 is beyond the echo.
  const std::vector<double> row{0.8, 1.0, 0.099, 0.005, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.5, 99.0};
  auto prop = untouched20();
  int32_t ierr = 0;
  TUBCRO(row, prop, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.text(),
            "\n\n * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY DATA\n"
            "    CDT =      0.800     1.000     0.099     0.005     0.000     0.000     0.000     0.000"
            "     0.000     0.000     0.000     0.000     0.000     0.000    12.500\n");
}

struct IRow {
  const char* name;
  std::vector<double> row;  // H, TY, BT, TT, BB, TB, SFY, SFZ, Dummy, BFY, BFZ, H2, BT2, BB2
  std::array<double, 20> want;
};

TEST(ICROSS, PropertyRecords) {
  const IRow rows[] = {
      // Symmetric I 500 x 200, web 10, flanges 20: hw = 0.46, e = 0; It = 0.43333331 sum b t^3;
      // ASy = Iz (TT+TB)/Sz, ASz = Iy TY/Sy; BFY = BFZ = 0.5 by default.
      {"symmetric", {0.5, 0.01, 0.2, 0.02, 0.2, 0.02},
       {0.0126, 1.5859999054670338e-06, 0.00054218, 2.6705000000000006e-05, 0.002449, 0.0004115000000000001,
        0.0051917375455650065, 0.004427766435279706, 0.0046, 1.78, 0.45999999999999996, 0.0046, 0.004,
        0.22999999999999998, U, 0.5, 0.5, U, U, U}},
      // Unequal flanges (BB/BT and the areas differ by more than 1 %): word 15 = -1, plastic
      // axis by the area balance; BFZ = -1 takes SHRBUK(0.55, 0.012) = 1.
      {"unsymmetric", {0.6, 0.012, 0.2, 0.02, 0.3, 0.03, 0.5, 1.5, 0.0, 0.3, -1.0},
       {0.0196, 4.6151730582475655e-06, 0.0011387333333333332, 8.091253333333334e-05, 0.003961666666666666,
        0.0008948, 0.0045212635970794226, 0.009424, 0.006599999999999999, 2.176, 0.5499999999999999,
        0.006599999999999999, 0.004, 0.2048469387755102, -1.0, 0.3, 1.0, U, U, U}},
      // TB = 0 with equal widths: symmetric, TB takes TT = 0.02 and hw = 0.5 - 0.04.
      {"bottom flange copied", {0.5, 0.01, 0.3, 0.02, 0.3, 0.0},
       {0.0166, 2.27933319747448e-06, 0.0007727133333333333, 9.003833333333334e-05, 0.0034089999999999997,
        0.0009115, 0.00790243188882794, 0.004533372445487435, 0.0046, 2.18, 0.45999999999999996, 0.0046, 0.006,
        0.22999999999999998, U, 0.5, 0.5, U, U, U}},
      // Taper: H = (0.4+0.6)/2, BT = BB = 0.25; word 10 uses the given H = 0.4.
      {"tapered", {0.4, 0.01, 0.2, 0.02, 0.2, 0.02, 0, 0, 0, 0, 0, 0.6, 0.3, 0.3},
       {0.014600000000000002, 1.932666551470757e-06, 0.0006574466666666666, 5.2121666666666666e-05,
        0.0029289999999999993, 0.0006365, 0.0065510343021733435, 0.004489222715374987, 0.0046, 1.78,
        0.45999999999999996, 0.0046, 0.005, 0.22999999999999998, U, 0.5, 0.5, U, U, U}},
  };
  for (const IRow& r : rows) {
    SCOPED_TRACE(r.name);
    auto prop = untouched20();
    int32_t ierr = 3;
    ICROSS(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, 3);
    expectWords(prop, r.want);
  }
}

TEST(ICROSS, TextbookValues) {
  // Symmetric I: A = 2 b tf + hw tw, Iy = (b H^3 - (b - tw) hw^3)/12, Iz = (2 tf b^3 + hw tw^3)/12,
  // Wpy = b tf (H - tf) + tw hw^2/4.
  auto prop = untouched20();
  int32_t ierr = 0;
  ICROSS(std::vector<double>{0.5, 0.01, 0.2, 0.02, 0.2, 0.02}, prop, 6, ierr);
  expectNearRel(at(prop, secprop::kA), 0.0126, 1e-12);
  expectNearRel(at(prop, secprop::kIy), 0.0005421800000000001, 1e-12);
  expectNearRel(at(prop, secprop::kIz), 2.6705000000000006e-05, 1e-12);
  expectNearRel(at(prop, secprop::kWpy), 0.0024490000000000002, 1e-12);
  // Unsymmetric I: the area is the sum of the three plates.
  ICROSS(std::vector<double>{0.6, 0.012, 0.2, 0.02, 0.3, 0.03}, prop, 6, ierr);
  expectNearRel(at(prop, secprop::kA), 0.0196, 1e-12);
  EXPECT_EQ(ierr, 0);
}

TEST(ICROSS, Rejections) {
  struct Row {
    const char* name;
    std::vector<double> row;
    double word1;  // what the record's word 1 holds afterwards
  };
  const Row rows[] = {
      // Heavy thick bottom flange: e = -0.2455 lies below the web (hw/2 = 0.1495); A is written.
      {"centroid outside the web", {0.5, 0.01, 0.2, 0.001, 1.0, 0.2}, 0.20319},
      {"symmetric without top flange", {0.5, 0.01, 0.2, 0.0, 0.2, 0.02}, U},
      {"no web thickness", {0.5, 0.0, 0.2, 0.02, 0.2, 0.02}, U},
      {"unsymmetric without bottom flange thickness", {0.5, 0.01, 0.2, 0.02, 0.4, -0.01}, U},
      {"flanges fill the height", {0.04, 0.01, 0.2, 0.02, 0.2, 0.02}, U},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture cap;
    auto prop = untouched20();
    int32_t ierr = 0;
    ICROSS(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NEAR(at(prop, secprop::kA), r.word1, 1e-15);
    EXPECT_EQ(at(prop, secprop::kIt), U);
    EXPECT_FALSE(cap.text().empty());
  }
}

TEST(ICROSS, RejectionNamesEveryWord) {
  ScreenCapture cap;
  const std::vector<double> row{0.5, 0.0, 0.2, 0.02, 0.2, 0.02, 0.005, 1, 0, 0.3, -1, 0, 0, 0, 7};
  auto prop = untouched20();
  int32_t ierr = 0;
  ICROSS(row, prop, 6, ierr);
  EXPECT_EQ(cap.text(),
            "\n\n * ERROR   IN ROUTINE ICROSS - INCORRECT GEOMETRY:\n"
            " H      =       0.500\n"
            " TY     =       0.000\n"
            " BT     =       0.200\n"
            " TT     =       0.020\n"
            " BB     =       0.200\n"
            " TB     =       0.020\n"
            " SFY    =       0.005\n"
            " SFZ    =       1.000\n"
            " Dummy  =       0.000\n"
            " BFY    =       0.300\n"
            " BFZ    =      -1.000\n"
            " H2     =       0.000\n"
            " BT2    =       0.000\n"
            " BB2    =       0.000\n"
            " Dummy  =       7.000\n");
}

TEST(SHRBUK, BranchesOfTheWebSlenderness) {
  struct Row {
    const char* name;
    double h, tw, want;
  };
  // E/Fy = 500: r = sqrt(5 * 500) = 50 below a = 260.
  const Row rows[] = {
      {"a = 50 <= 1.1 r: Cv = 1, capped at 1", 0.5, 0.01, 1.0},
      {"a = 60 <= 1.37 r: Cv = 1.1 r / a", 0.6, 0.01, 0.9526279441628825},
      {"a = 80: Cv = 1.51 E kv / (a^2 Fy)", 0.8, 0.01, 0.6129836061161729},
      {"a = 150", 1.5, 0.01, 0.17435978129526697},
      {"a = 300 >= 260: kv = 2", 3.0, 0.01, 0.017435978129526696},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SHRBUK(r.h, r.tw, 2.1e11, 4.2e8), r.want);
  }
}

TEST(BOXCRO, PropertyRecords) {
  struct Row {
    const char* name;
    std::vector<double> row;  // H, TY, TT, TB, B, SFY, SFZ, -, -, H2, B2
    std::array<double, 20> want;
    std::array<double, 6> textbook;  // A, It (Bredt), Iy, Iz, Wpy, Wpz of H x B, webs tw, flanges tf
  };
  const Row rows[] = {
      {"400 x 200, webs 10, flanges 20", {0.4, 0.01, 0.02, 0.02, 0.2},
       {0.015200000000000019, 0.000219488, 0.00036682666666666713, 9.170666666666678e-05, 0.0021680000000000024,
        0.0010840000000000012, 0.00676801968019681, 0.00676801968019681, 0.002128, 0.19, 0.38, 0.01, 0.02,
        1.2000000000000002, U, U, U, U, U, U},
       {0.015200000000000005, 0.000219488, 0.0003668266666666667, 9.170666666666667e-05, 0.0021680000000000007,
        0.0010840000000000003}},
      // Taper to H = 0.4, B = 0.3; flanges 16 and 24 give tf = 0.02; SFY 0 means 1, SFZ = 2.
      {"tapered, unequal flanges", {0.3, 0.012, 0.016, 0.024, 0.25, 0.0, 2.0, 0, 0, 0.5, 0.35},
       {0.020640000000000006, 0.0005199904602026049, 0.0005269120000000006, 0.0002692627200000003,
        0.003057600000000004, 0.0021441600000000017, 0.010046366689053067, 0.01654354788069076,
        0.0034799999999999996, 0.288, 0.38, 0.012, 0.02, 1.4, U, U, U, U, U, U},
       {0.02063999999999999, 0.0005199904602026049, 0.0005269120000000001, 0.00026926272000000003,
        0.0030576000000000023, 0.00214416}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto prop = untouched20();
    int32_t ierr = 3;
    BOXCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, 3);
    expectWords(prop, r.want);
    for (int k = 0; k < 6; ++k) expectNearRel(prop[static_cast<size_t>(k)], r.textbook[static_cast<size_t>(k)], 1e-12);
  }
}

TEST(BOXCRO, Rejections) {
  struct Row {
    const char* name;
    std::vector<double> row;
  };
  const Row rows[] = {
      {"TY = B/2 leaves no inner width", {0.4, 0.1, 0.02, 0.02, 0.2}},
      {"flanges fill the height", {0.04, 0.01, 0.02, 0.02, 0.2}},
      {"zero bottom flange", {0.4, 0.01, 0.02, 0.0, 0.2}},
      {"negative width", {0.4, 0.01, 0.02, 0.02, -0.2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture cap;
    auto prop = untouched20();
    int32_t ierr = 0;
    BOXCRO(r.row, prop, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(prop, untouched20());
    EXPECT_FALSE(cap.text().empty());
  }
  ScreenCapture cap;
  auto prop = untouched20();
  int32_t ierr = 0;
  BOXCRO(std::vector<double>{0.4, 0.1, 0.02, 0.02, 0.2}, prop, 6, ierr);
  EXPECT_EQ(cap.text(),
            "\n\n * ERROR   IN ROUTINE BOXCRO  - INCORRECT GEOMETRY DATA\n"
            "    CDT =      0.400     0.100     0.020     0.020     0.200     0.000     0.000     0.000"
            "     0.000     0.000     0.000     0.000     0.000     0.000     0.000\n");
}

}  // namespace
}  // namespace sections
