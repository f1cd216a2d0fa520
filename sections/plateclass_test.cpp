// Plate classes, nominal moments and critical stresses of the I-section and the TTC chord.
// Plates of thickness 1 with Fy = 400 (sqrt 20) and Fr = 144 (sqrt(Fy - Fr) = 16) put the limits
// on exact values: 250/20 = 12.5, 170/20 = 8.5, 500/20 = 25, 625/16 = 39.0625, 625/20 = 31.25,
// 278/16 = 17.375, 249/20 = 12.45. Expected moments from python with the rule formulas.
#include "sections/plateclass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sections/cctest_testing.h"
#include "sections/sectest_testing.h"

namespace sections {
namespace {

using test::PlateIn;
using test::ScreenCapture;

// I-section rows: bottom flange twice (b/t f1), web (b/t w), top flange twice (b/t f4).
std::vector<double> iPlates(double f1, double w, double f4, double fy4 = 400, double fr = 144) {
  // Each row gives width, thickness, edge kind, Fy, two zeros and Fr. fy4 changes the top flange
  // only, so a case can tell which flange's yield stress was used; fr applies to all five rows.
  return test::plateTable({{f1, 1, 1, 400, 0, 0, fr},
                           {f1, 1, 1, 400, 0, 0, fr},
                           {w, 1, 2, 400, 0, 0, fr},
                           {f4, 1, 1, fy4, 0, 0, fr},
                           {f4, 1, 1, fy4, 0, 0, fr}});
}

// TTC chord rows: three supported plates and the free plate 4.
std::vector<double> ttcPlates(double p1, double p2, double p3, double p4, double fy4 = 400, double fr4 = 144) {
  // fy4 and fr4 touch row 4 alone, which lets a case separate the free plate's own stresses from
  // those of rows 2 and 3.
  return test::plateTable({{p1, 1, 2, 400, 0, 0, 144},
                           {p2, 1, 2, 400, 0, 0, 144},
                           {p3, 1, 2, 400, 0, 0, 144},
                           {p4, 1, 1, fy4, 0, 0, fr4}});
}

// Many cases come in pairs, one exactly at a limit and one just beyond it, such as 17.375 and
// 17.4, because a plate at its limit must still pass.
TEST(classi, LimitsByStressCase) {
  struct Row {
    const char* name;
    const char* rule;
    const char* scase;
    std::vector<double> plate;
    // The row count is passed apart from the table. The "no rows" cases set it to 0 but keep all
    // five rows filled with slender plates, so class 1 shows that the loops obey n.
    int32_t n, want;
  };
  // The web of 35 shows both stages: it is beyond 25, then within 39.0625 under LRFD (class 3) but
  // beyond 31.25 under WSD (class 4). "WSDX" with flanges of 12.5 stops at class 3, since only the
  // compact limit 8.5 is tested; "WSD" adds the limit 12.45 and gives 4.
  const Row rows[] = {
      {"COMP compact", "LRFD", "COMP", iPlates(12.5, 39.0625, 12.5), 5, 1},
      {"COMP flange beyond 250/sqrt(Fy)", "LRFD", "COMP", iPlates(12.6, 20, 5), 5, 4},
      {"COMP between 170 and 250 limits: never 3", "WSD", "COMP", iPlates(10, 20, 10), 5, 1},
      {"COMP LRFD web limit 625/sqrt(Fy - Fr)", "LRFD", "COMP", iPlates(5, 39.07, 5), 5, 4},
      {"COMP WSD web limit 625/sqrt(Fy)", "WSD", "COMP", iPlates(5, 31.3, 5), 5, 4},
      {"COMP LRFD web within 625/sqrt(Fy - Fr)", "LRFD", "COMP", iPlates(5, 31.3, 5), 5, 1},
      {"BEND_Y flanges at the compact limit", "LRFD", "BEND_Y", iPlates(8.5, 100, 8.5), 5, 1},
      {"BEND_Y a slender web alone", "LRFD", "BEND_Y", iPlates(5, 100, 5), 5, 1},
      {"BEND_Y noncompact flange", "LRFD", "BEND_Y", iPlates(5, 20, 10), 5, 3},
      {"BEND_Y LRFD at 278/sqrt(Fy3 - Fr3)", "LRFD", "BEND_Y", iPlates(17.375, 20, 5), 5, 3},
      {"BEND_Y LRFD beyond it", "LRFD", "BEND_Y", iPlates(17.4, 20, 5), 5, 4},
      {"BEND_Y WSD at 249/sqrt(Fy3)", "WSD", "BEND_Y", iPlates(12.45, 20, 5), 5, 3},
      {"BEND_Y WSD beyond it", "WSD", "BEND_Y", iPlates(12.5, 20, 5), 5, 4},
      {"BEND_Y WSD needs a blank after WSD", "WSDX", "BEND_Y", iPlates(12.5, 20, 5), 5, 3},
      {"BEND_X_POS looks at rows 1-3", "LRFD", "BEND_X_POS", iPlates(5, 20, 40), 5, 1},
      {"BEND_X_NEG looks at rows 3-5", "LRFD", "BEND_X_NEG", iPlates(5, 20, 40), 5, 4},
      {"BEND_X_NEG noncompact web", "LRFD", "BEND_X_NEG", iPlates(5, 35, 5), 5, 3},
      {"BEND_X_NEG WSD slender web", "WSD", "BEND_X_NEG", iPlates(5, 35, 5), 5, 4},
      {"BEND_X_POS WSD flange at 249/sqrt(Fy3)", "WSD", "BEND_X_POS", iPlates(12.45, 5, 5), 5, 3},
      {"no rows", "LRFD", "COMP", iPlates(50, 50, 50), 0, 1},
      {"no rows, bending", "LRFD", "BEND_X_NEG", iPlates(50, 50, 50), 0, 1},
      {"unknown stress case", "LRFD", "TORSION", iPlates(50, 50, 50), 5, 1},
      {"texts padded to 20", "LRFD                ", "BEND_X_NEG          ", iPlates(5, 20, 40), 5, 4},
  };
  for (const Row& r : rows) {
    // The row name goes into the failure message, as one assertion serves the whole table.
    SCOPED_TRACE(r.name);
    EXPECT_EQ(class_i(r.rule, r.scase, CCPLATE_LD, r.n, r.plate), r.want);
  }
}

TEST(classttc, LimitsByStressCase) {
  struct Row {
    const char* name;
    const char* rule;
    const char* scase;
    std::vector<double> plate;
    int32_t want;
  };
  // In the two cases with Fy 900 the free plate's compact limit is 170/30 = 5.67, so both are
  // beyond it. The slender limit 17.375 then splits 17 from 17.4; a limit from the plate's own
  // stresses, 9.27, would make both class 4.
  const Row rows[] = {
      {"BEND_Y ignores the free plate", "LRFD", "BEND_Y", ttcPlates(20, 20, 20, 50), 1},
      {"BEND_Y at 500/sqrt(Fy)", "LRFD", "BEND_Y", ttcPlates(25, 20, 20, 5), 1},
      {"BEND_Y noncompact", "LRFD", "BEND_Y", ttcPlates(20, 26, 20, 5), 3},
      {"BEND_Y LRFD slender", "LRFD", "BEND_Y", ttcPlates(20, 20, 39.07, 5), 4},
      {"BEND_Y WSD slender", "WSD", "BEND_Y", ttcPlates(20, 20, 31.3, 5), 4},
      {"BEND_X_NEG looks at rows 2-4", "LRFD", "BEND_X_NEG", ttcPlates(50, 20, 20, 5), 1},
      {"BEND_X_POS looks at rows 1-3", "LRFD", "BEND_X_POS", ttcPlates(50, 20, 20, 5), 4},
      // The free plate's own Fy = 900 would give 278/30; the chord takes min(Fy2, Fy3) - max(Fr2, Fr3).
      {"free plate against FyL - FrL", "LRFD", "BEND_X_NEG", ttcPlates(20, 20, 20, 17, 900, 0), 3},
      {"free plate beyond 278/sqrt(FyL - FrL)", "LRFD", "BEND_X_NEG", ttcPlates(20, 20, 20, 17.4, 900, 0), 4},
      {"COMP free plate beyond 250/sqrt(Fy)", "WSD", "COMP", ttcPlates(20, 20, 20, 12.6), 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The row count is fixed at 4, so only the stress case narrows the rows examined.
    EXPECT_EQ(class_ttc(r.rule, r.scase, CCPLATE_LD, 4, r.plate), r.want);
  }
}

TEST(noncomp, InterpolatedMoments) {
  // Sy 2, Sz 1.5, Mpy 1000, Mpz 800 (I) or 1200 (chord).
  const std::vector<double> sectI = {0, 0, 0, 0, 2.0, 1.5, 1000.0, 800.0};
  // Mpz is above Mpy here, unlike in sectI, so the chord's starting value of 1200 can't be
  // mistaken for Mpy.
  const std::vector<double> sectT = {0, 0, 0, 0, 2.0, 1.5, 1000.0, 1200.0};
  // The plate of 20 is within the compact limit 25, so row 3 never lowers the moment in these
  // cases.
  const std::vector<double> chord = ttcPlates(30, 26, 20, 12);
  // Yields 400, 324, 484, 289 row by row: each row's limits and Mr take its own Fy; row 2 governs
  // the supported-plate cases, the free row 4 "BEND_X_NEG" (testdata/member_checks.py).
  const std::vector<double> mixed = test::plateTable(
      {{26, 1, 2, 400, 0, 0, 144}, {34, 1, 2, 324, 0, 0, 144}, {20, 1, 2, 484, 0, 0, 144}, {18, 1, 1, 289, 0, 0, 144}});
  struct Row {
    const char* name;
    bool ttc;
    const char* scase;
    std::vector<double> plate;
    int32_t n;
    // Points at one of the two vectors above, which outlive the table.
    const std::vector<double>* sect;
    double want;
  };
  // Mixed yields, BEND_X_POS: row 2 has lp = 500/18 = 27.78, lr = 625/sqrt(180) = 46.58 and Mr =
  // 180 * 2 = 360, so 34 gives 1000 - 0.3308 * 640 = 788.26. Row 1 gives only about 954.5 and
  // doesn't govern. In BEND_Y the same plate has lr = 39.0625 from row 1 and Mr = 324 * 1.5 = 486,
  // hence 806.31.
  const Row rows[] = {
      {"I BEND_Y, n = 3: rows 1 and 2 only", false, "BEND_Y", iPlates(10, 50, 15), 3, &sectI, 766.1971830985915},
      {"I BEND_Y, n = 5: the top flange too", false, "BEND_Y", iPlates(10, 50, 15), 5, &sectI, 653.5211267605633},
      {"I BEND_Y starts from Mpy", false, "BEND_Y", iPlates(5, 50, 5), 5, &sectI, 1000.0},
      {"I BEND_X_POS: flange and web", false, "BEND_X_POS", iPlates(10, 30, 15, 900), 5, &sectI, 917.5211267605633},
      {"I BEND_X_NEG: web with Fyf of row 4", false, "BEND_X_NEG", iPlates(10, 30, 15, 900), 5, &sectI,
       610.9893238434164},
      {"I no rows", false, "BEND_X_NEG", iPlates(10, 30, 15), 0, &sectI, 1000.0},
      {"chord BEND_Y starts from max(Mpy, Mpz)", true, "BEND_Y", chord, 4, &sectT, 986.6666666666666},
      {"chord BEND_X_POS", true, "BEND_X_POS", chord, 4, &sectT, 826.4888888888888},
      {"chord BEND_X_NEG", true, "BEND_X_NEG", chord, 4, &sectT, 807.5492957746479},
      {"chord no rows", true, "BEND_X_NEG", chord, 0, &sectT, 1200.0},
      {"chord of mixed yields BEND_Y", true, "BEND_Y", mixed, 4, &sectT, 806.3113846153847},
      {"chord of mixed yields BEND_X_POS", true, "BEND_X_POS", mixed, 4, &sectT, 788.2581909292262},
      {"chord of mixed yields BEND_X_NEG", true, "BEND_X_NEG", mixed, 4, &sectT, 522.428002517971},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A value no case expects, so a routine that failed to set mn would show up.
    double mn = -1;
    ScreenCapture screen;
    if (r.ttc) {
      noncomp_ttc(CCPLATE_LD, r.n, r.plate, r.scase, *r.sect, mn);
    } else {
      noncomp_i(CCPLATE_LD, r.n, r.plate, r.scase, *r.sect, mn);
    }
    // The tolerance is relative to the expected moment, leaving room for rounding in the square
    // roots and the interpolation.
    EXPECT_NEAR(mn, r.want, 1e-12 * r.want);
    // All stress differences are positive in these cases, so no guard line may appear.
    EXPECT_EQ(screen.text(), "");
  }
}

TEST(slender, CriticalStress) {
  // 278/sqrt(Fy1 - Fr1) = 17.375 for the I flanges, 625/sqrt(Fy - Fr) = 39.0625 for the chord.
  struct Row {
    const char* name;
    bool ttc;
    // Read by slender_ttc only; the I-section rows leave it empty because slender_i takes no
    // stress case.
    const char* scase;
    std::vector<double> plate;
    // Only slender_i receives it; slender_ttc picks its single row from the stress case.
    int32_t n;
    double want;
  };
  // In the first case the bottom flange sets 77220/400 and the top flange then overwrites it with
  // 77220/625. In the chord's BEND_X_NEG cases row 4 is a free plate, yet it is held against
  // 39.0625: 40 is beyond, 39.0625 itself is not.
  const Row rows[] = {
      {"I: the top flange decides, later in row order", false, "", iPlates(20, 10, 25), 5, 77220.0 / 625},
      {"I: one slender flange", false, "", iPlates(20, 10, 5), 5, 77220.0 / 400},
      {"I: a slender web alone leaves Fcr", false, "", iPlates(5, 100, 5), 5, 77.0},
      {"I: no rows", false, "", iPlates(20, 10, 25), 0, 77.0},
      {"chord BEND_Y: row 2", true, "BEND_Y", ttcPlates(20, 40, 20, 5), 4, 77220.0 / 1600},
      {"chord BEND_X_POS: row 1", true, "BEND_X_POS", ttcPlates(50, 40, 20, 5), 4, 77220.0 / 2500},
      {"chord BEND_X_NEG: row 4", true, "BEND_X_NEG", ttcPlates(50, 40, 20, 40), 4, 77220.0 / 1600},
      {"chord at the limit leaves Fcr", true, "BEND_X_NEG", ttcPlates(50, 40, 20, 39.0625), 4, 77.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting value that must survive when no plate is beyond its limit. It is set anew for each
    // row, so no result carries over.
    double fcr = 77.0;
    if (r.ttc) {
      slender_ttc(CCPLATE_LD, r.scase, r.plate, fcr);
    } else {
      slender_i(CCPLATE_LD, r.n, r.plate, fcr);
    }
    // Exact equality works because the thickness is 1 and the squares, such as 25 * 25 = 625, have
    // no rounding; both sides then do the same division.
    EXPECT_EQ(fcr, r.want);
  }
}

// A zero yield stress or stress difference: the routine's guard line per examined row.
TEST(noncomp, GuardLines) {
  const std::vector<double> sect = {0, 0, 0, 0, 2.0, 1.5, 1000.0, 800.0};
  // Web with Fy = Fr = 144. In BEND_X_POS the two flange rows each report "no 4" through Fy3 -
  // Fr3, then the web reports "no 6" for its own difference: three lines in row order.
  auto web144 = test::plateTable({{10, 1, 1, 400, 0, 0, 0},
                                  {10, 1, 1, 400, 0, 0, 0},
                                  {30, 1, 2, 144, 0, 0, 144},
                                  {10, 1, 1, 400, 0, 0, 0},
                                  {10, 1, 1, 400, 0, 0, 0}});
  // Called with n = 2, but row 3 is present because noncomp_i takes Fy3 and Fr3 from it. Their
  // difference of 256 keeps "no 2" silent, so only the zero yield stress of row 1 is reported.
  auto zeroFy1 = test::plateTable({{10, 1, 1, 0, 0, 0, 0}, {10, 1, 1, 400, 0, 0, 144}, {30, 1, 2, 400, 0, 0, 144}});
  // Rows 1 and 4 have Fy = Fr. noncomp_ttc in BEND_Y tests the row 1 difference once per row,
  // hence four lines. slender_i tests it only at free plates, and row 4 is the only one, hence one
  // line.
  auto chordFr = test::plateTable({{30, 1, 2, 400, 0, 0, 400},
                                   {26, 1, 2, 400, 0, 0, 144},
                                   {20, 1, 2, 400, 0, 0, 144},
                                   {12, 1, 1, 400, 0, 0, 400}});
  // Declared ahead of the table because the calls capture them by reference. Their final values
  // aren't checked; this test looks at the printed text alone.
  double mn = 0, fcr = 77;
  struct Row {
    const char* name;
    // Wraps each call so that routines with different parameter lists fit in one table.
    std::function<void()> call;
    const char* text;
  };
  const Row rows[] = {
      {"noncomp_i BEND_Y, Fy1 = 0", [&] { noncomp_i(CCPLATE_LD, 2, zeroFy1, "BEND_Y", sect, mn); },
       " no 1 noncomp_i\n"},
      {"noncomp_i BEND_X_POS, Fy3 = Fr3", [&] { noncomp_i(CCPLATE_LD, 5, web144, "BEND_X_POS", sect, mn); },
       " no 4 noncomp_i\n no 4 noncomp_i\n no 6 noncomp_i\n"},
      {"noncomp_ttc BEND_Y, Fy1 = Fr1", [&] { noncomp_ttc(CCPLATE_LD, 4, chordFr, "BEND_Y", sect, mn); },
       " noncomp_ttc\n noncomp_ttc\n noncomp_ttc\n noncomp_ttc\n"},
      {"slender_i, Fy1 = Fr1", [&] { slender_i(CCPLATE_LD, 4, chordFr, fcr); }, " slender_i\n"},
      {"slender_ttc, row 4 Fy = Fr", [&] { slender_ttc(CCPLATE_LD, "BEND_X_NEG", chordFr, fcr); },
       " slender_ttc\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Must be in place before the call, or the guard lines would miss the capture.
    ScreenCapture screen;
    r.call();
    // The whole text is compared, so the number and order of lines count, as do the leading blank
    // and the line end that the names passed to guardLine don't contain.
    EXPECT_EQ(screen.text(), r.text);
  }
}

}  // namespace
}  // namespace sections
