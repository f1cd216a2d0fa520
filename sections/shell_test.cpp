// Tests of the shell buckling check: worked evaluations and searches against independent
// arithmetic of the formulas (python3 with the same libm, literals pasted), the record checks, the
// selection rules, and the exact report and echo lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dms/luntab.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/sectest_testing.h"
#include "sections/shell_front.h"
#include "sections/shell_input.h"
#include "sections/shell_modes.h"
#include "sections/shellwords.h"
#include "testsupport/testsupport.h"

namespace sections {
namespace {

using detail::at;
using Words = std::vector<std::pair<int, double>>;

// A record of n words, 0 except the listed ones.
std::vector<double> makeRec(int n, const Words& w) {
  // Word numbers count from 1, hence the k - 1. The index is not checked, so each listed word must
  // lie in 1..n. If a number is listed twice, the later value stays.
  std::vector<double> r(static_cast<size_t>(n), 0.0);
  for (auto [k, v] : w) r[static_cast<size_t>(k - 1)] = v;
  return r;
}

// Every word 1..n of res equals the listed value, or `other` when not listed.
void expectWords(std::span<const double> res, const Words& w, int n, double other = 0.0) {
  // Builds the full expected array first, so words that should be untouched are compared as well.
  // Equality is exact, without a tolerance: a change in the order of arithmetic that moves the
  // last bit fails here. -0.0 and 0.0 count as equal, and a NaN matches nothing.
  std::vector<double> want(static_cast<size_t>(n), other);
  for (auto [k, v] : w) want[static_cast<size_t>(k - 1)] = v;
  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE("word " + std::to_string(k));
    EXPECT_EQ(res[static_cast<size_t>(k - 1)], want[static_cast<size_t>(k - 1)]);
  }
}

// Where the sample records put their blocks: the geometry at word 30, the longitudinal-stiffener
// group at word 35 and the ring group at word 40.
constexpr int kG = 30;
// The group numbers point at the head words (count, spacing, default yield). The stiffener block
// starts ten words further on: 35 + 10 = 45 for the longitudinal group and 40 + 10 = 50 for the
// ring group.
constexpr int kA = 35;
constexpr int kB = 40;

// The record word of word k of the stiffener block of the group at word group.
constexpr int blockWord(int group, int k) { return group + shell::kBlock + k - 1; }

// The unstiffened cylinder: D 2000, t 20, Fy 355, E 210000, 12 m, gamma_M 1.15, load factor 1;
// both stiffener counts 0.
const Words kBase = {{shell::kType, 101},      {shell::kFY, 355},
                     {shell::kEMod, 210000},   {shell::kLength, 12},
                     {shell::kPressure, 0},    {shell::kGammaM, 1.15},
                     {shell::kGammaF, 1.0},    {shell::kGeometryAt, kG},
                     {shell::kLongAt, kA},     {shell::kRingAt, kB},
                     {kG + shell::kD1, 2000},  {kG + shell::kT, 20},
                     {kG + shell::kD2, 2000},  {kA + shell::kCount, 0},
                     {kB + shell::kCount, 0}};

// Returns a copy of w in which the words in more replace those already there and new ones are
// appended. Taking w by value leaves the shared constant lists unchanged. For example, with(kBase,
// kRing) turns the ring count from 0 to 3 and adds the spacing and block words.
Words with(Words w, const Words& more) {
  for (auto [k, v] : more) {
    bool found = false;
    // The comma expression makes both assignments the body of the if, so found is set only on a
    // match. The loop runs on to the end, so a number that is listed twice gets the new value in
    // both places.
    for (auto& x : w)
      if (x.first == k) x.second = v, found = true;
    if (!found) w.emplace_back(k, v);
  }
  return w;
}

// Three rings at 2500 mm, their block at word 50: in-block P1 = 9 (profile, words 58-62), P2 = 14
// (section properties, words 63-70; in-block words P2 + 1 and P2 + 5 are not read); block word 2
// is 0, so the yield strength comes from the group's default (345).
constexpr int kRingP1 = 9;
// The section properties follow directly on the five profile words, 9 + 5 = 14.
constexpr int kRingP2 = 14;
// Turns an in-block word number, counted from 1, into a record word. In-block 9 becomes 40 + 10 +
// 9 - 1 = 58, the web height, and in-block 14 becomes 63, the area.
int ringWord(int k) { return blockWord(kB, k); }
// A T section with a 300 x 12 web and a 150 x 20 flange, so the area is 3600 + 3000 = 6600. The
// section properties are given as record words of their own, so changing the profile here means
// changing them too.
const Words kRing = {{kB + shell::kCount, 3},
                     {kB + shell::kSpacing, 2500},
                     {kB + shell::kDefaultFY, 345},
                     {ringWord(1), 1},
                     {ringWord(shell::kBlockFY), 0},
                     {ringWord(shell::kBlockWord3), 7},
                     {ringWord(shell::kProfileAt), kRingP1},
                     {ringWord(shell::kPropsAt), kRingP2},
                     {ringWord(kRingP1 + shell::kWebHeight), 300},
                     {ringWord(kRingP1 + shell::kWebThickness), 12},
                     {ringWord(kRingP1 + shell::kFlangeWidth), 150},
                     {ringWord(kRingP1 + shell::kFlangeThickness), 20},
                     {ringWord(kRingP1 + shell::kFlangeEcc), 0},
                     {ringWord(kRingP2 + shell::kArea), 6600},
                     {ringWord(kRingP2 + 1), 0},
                     {ringWord(kRingP2 + shell::kTorsion), 1.2e6},
                     {ringWord(kRingP2 + shell::kIStrong), 1.1e8},
                     {ringWord(kRingP2 + shell::kIWeak), 5.7e6},
                     {ringWord(kRingP2 + 5), 0},
                     {ringWord(kRingP2 + shell::kCentroid), 190},
                     {ringWord(kRingP2 + shell::kShearCentre), 290}};

// Forty longitudinal stiffeners at 150 mm (default yield 300), their block at word 45 with its own
// yield strength 420: in-block P1 = 8 (profile, words 52-56), P2 = 13 (section properties, words
// 57-64).
constexpr int kLonP1 = 8;
// Again directly behind the five profile words, 8 + 5 = 13.
constexpr int kLonP2 = 13;
// This block takes words 45 to 64 and the ring block words 50 to 70. They overlap, so a record can
// carry kLon or kRing, but not both.
int lonWord(int k) { return blockWord(kA, k); }
// Only the head, the pointers and the web height. The web thickness and the section properties are
// left out so that a test can supply its own. The three flange words are not listed and therefore
// stay 0, which makes the stiffener a flat bar.
const Words kLonHead = {{kA + shell::kCount, 40},                   {kA + shell::kSpacing, 150},
                        {kA + shell::kDefaultFY, 300},              {lonWord(1), 1},
                        {lonWord(shell::kBlockFY), 420},            {lonWord(shell::kBlockWord3), 3},
                        {lonWord(shell::kProfileAt), kLonP1},       {lonWord(shell::kPropsAt), kLonP2},
                        {lonWord(kLonP1 + shell::kWebHeight), 150}};
// Completes the bar as 150 x 15: area 2250 and centroid at 75, half the height. It has to stay
// below kLonHead, since objects at namespace scope in one file are initialised in the order of
// their definition and this one copies the other.
const Words kLon = with(kLonHead, {{lonWord(kLonP1 + shell::kWebThickness), 15},
                                   {lonWord(kLonP2 + shell::kArea), 2250},
                                   {lonWord(kLonP2 + shell::kTorsion), 1.6e5},
                                   {lonWord(kLonP2 + shell::kIStrong), 4.2e6},
                                   {lonWord(kLonP2 + shell::kIWeak), 4.2e4},
                                   {lonWord(kLonP2 + shell::kCentroid), 75},
                                   {lonWord(kLonP2 + shell::kShearCentre), 75}});

// One search with its expected results. len is the record length and must reach the highest word
// listed in rec: 45 covers the groups without blocks, 66 the longitudinal block that ends at 64,
// and 75 the ring block that ends at 70. F holds the six forces with the caller's signs, which
// come back inverted in words 31 to 36.
struct SearchRow {
  const char* name;
  Words rec;
  int len;
  std::array<double, 6> F;
  Words want;  // words 1..100; unlisted words are 0
};

// Runs the full search with print switch 0. Some expected words can be checked by hand. For
// "axial", 5e6 / (2 pi x 1000 x 20) gives 39.789, word 2 with a minus sign. For "pressure", 0.3 x
// 1000 / 20 gives the 15 of word 6. For "longitudinal", the stiffeners are smeared to a wall of 20
// + 2250 / 150 = 35, and the axial part 27.284 plus the bending part 2.728 gives 30.012.
TEST(COD1106, WorkedSearches) {
  const SearchRow rows[] = {
      // unstiffened, axial compression: one case, all angles equal, so angle 0 stays
      {"axial", kBase, 45, {5e6, 0, 0, 0, 0, 0}, {{1, 0.14022850457132405}, {2, -39.78876938110957}, {3, 1100.738392737622}, {5, 1176.738837268301}, {7, 16.363360324000435}, {9, 158.24959580589132}, {12, 39.78876938110957}, {13, 283.7423782186304}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {20, 101}, {23, 1}, {31, -5000000.0}, {40, 1}}},
      // record pressure 0.3 MPa (check pressure -0.3) and a small axial force
      {"pressure", with(kBase, {{shell::kPressure, 0.3}}), 45, {1e3, 0, 0, 0, 0, 0}, {{1, 1.3306100970233712}, {2, -0.007957753876221914}, {3, 1100.738392737622}, {5, 1176.738837268301}, {6, -15.0}, {7, 16.363360324000435}, {9, 158.24959580589132}, {12, 14.996022706628029}, {13, 11.27003525689061}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {20, 101}, {23, 1}, {31, -1000.0}, {40, 1}}},
      // rings only: ITYP 2, two cases, governing at 90 degrees; block offsets inside the block
      {"rings", with(with(kBase, kRing), {{shell::kPressure, 0.2}}), 75, {8e6, 0, 0, 0, 2e9, 0}, {{1, 0.39987446780061536}, {2, -63.66203100977531}, {3, 1100.805399388808}, {4, -31.831015504859632}, {5, 1176.8015164897195}, {6, -10.0}, {7, 133.1074985951306}, {9, 452.2641400166293}, {12, 90.90649848883128}, {13, 227.33759169179788}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {20, 101}, {23, 1}, {24, 90}, {31, -8000000.0}, {35, -2000000000.0}, {40, 1}}},
      // 40 longitudinal stiffeners at 150 mm: ITYP 1, l/s >= 1 gives the panel mode
      {"longitudinal", with(kBase, kLon), 66, {6e6, 1e5, 0, 0, 0, 3e8}, {{1, 0.09725569887827247}, {2, -30.01210033317018}, {3, 13541.683116977401}, {7, 3374.6372881349407}, {8, 4.223322892791118e-06}, {9, 18019.77832007999}, {12, 30.012100333171073}, {13, 308.58963206603374}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {20, 101}, {23, 1}, {24, 180}, {31, -6000000.0}, {32, -100000.0}, {36, -300000000.0}, {40, 2}}},
      // cone 3000 -> 2000 over 6 m with two rings: both shell cases searched
      {"cone",
       with(with(kBase, kRing), {{shell::kType, 102}, {shell::kLength, 6}, {kG + shell::kD1, 3000}, {kG + shell::kT, 25},
                                 {kG + shell::kD2, 2000}, {kB + shell::kCount, 2}, {kB + shell::kSpacing, 3000},
                                 {ringWord(shell::kBlockFY), 355}, {shell::kPressure, 0.1}}),
       75, {4e6, 0, 2e5, 1e8, 0, 1e9}, {{1, 0.14019111419427538}, {2, -20.371849923128096}, {3, 1096.5393213017164}, {4, -8.120592251369244}, {5, 1172.4569212537583}, {6, -5.034722222222222}, {7, 138.12255883833865}, {8, 1.6255209747139734}, {9, 460.18577912902487}, {12, 26.488546816660115}, {13, 188.94597542004382}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 6.0}, {20, 102}, {23, 1}, {24, 180}, {31, -4000000.0}, {33, -200000.0}, {34, -100000000.0}, {36, -1000000000.0}, {40, 1}}},
      // D/t 2000 with rings 10 D apart: cosh and sinh of the effective length overflow; their
      // limit keeps the check finite
      {"long bay", with(kBase, {{kG + shell::kD1, 4000}, {kG + shell::kT, 2}}), 45, {1e5, 0, 0, 0, 0, 0}, {{1, 0.2518918513025151}, {2, -3.978876938110957}, {3, 22.951981762882575}, {5, 30.528989672054667}, {7, 0.18290115844408072}, {9, 3.7415048026544984}, {12, 3.978876938110957}, {13, 15.795973222382791}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {20, 101}, {23, 1}, {31, -100000.0}, {40, 1}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> rec = makeRec(row.len, row.rec);
    // Filled with -7 so that a word the check fails to write shows up: each unlisted word is
    // expected to be 0, not merely unchanged.
    std::vector<double> res(100, -7.0);
    std::array<int32_t, 1> target{6};
    int32_t ierr = 0;
    COD_1106(res, row.F, 0, rec, target, ierr);
    EXPECT_EQ(ierr, 0);
    expectWords(res, row.want, 100);
  }
}

// The forces must be stored negated, zeros included: an input of 0 becomes -0.0, which is why the
// reports show -0.000E+00 for unloaded directions.
TEST(COD1106, ForcesPassedWithSignInverted) {
  const std::vector<double> rec = makeRec(45, kBase);
  std::vector<double> res(100, 0.0);
  std::array<int32_t, 1> target{6};
  int32_t ierr = 0;
  COD_1106(res, std::array<double, 6>{5e6, 0, -2, 3, 4, 0}, 0, rec, target, ierr);
  const double want[6] = {-5e6, -0.0, 2, -3, -4, -0.0};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(at(res, ccres::kShellForces + k), want[k]);
    // The comparison above cannot tell -0.0 from 0.0, so the sign bit is compared separately.
    EXPECT_EQ(std::signbit(at(res, ccres::kShellForces + k)), std::signbit(want[k]));
  }
}

TEST(COD1106, PressureAloneReportsZero) {
  // Deliberate: the zero-load test counts the forces only, so a shell loaded by the record's
  // pressure alone reports utilisation 0 (case and angle 0).
  std::vector<double> res(100, -7.0);
  // The single target word is the print unit. It has no effect here, since the print switch passed
  // in the call is 0.
  std::array<int32_t, 1> target{6};
  int32_t ierr = 0;
  COD_1106(res, std::array<double, 6>{}, 0, makeRec(45, with(kBase, {{shell::kPressure, 0.5}})), target, ierr);
  EXPECT_EQ(ierr, 0);
  // The shell type in word 20 is still written, while the other words go from -7 to 0. The force
  // words are listed as -0.0 only to show what is stored; the comparison would accept 0.0 as well.
  expectWords(res, {{20, 101}, {31, -0.0}, {32, -0.0}, {33, -0.0}, {34, -0.0}, {35, -0.0}, {36, -0.0}}, 100);
}

// Uses one result array for two calls. The first leaves a governing angle of 90 degrees; the
// second has no forces and must clear utilisation, case and angle instead of carrying the old
// values over.
TEST(COD1106, SearchResetsBestCaseAndAngle) {
  std::vector<double> res(100, 0.0);
  std::array<int32_t, 1> target{6};
  int32_t ierr = 0;
  const std::vector<double> rec = makeRec(75, with(with(kBase, kRing), {{shell::kPressure, 0.2}}));
  COD_1106(res, std::array<double, 6>{8e6, 0, 0, 0, 2e9, 0}, 0, rec, target, ierr);
  // A precondition for the rest: if the first search ended at angle 0, the zero expected below
  // would prove nothing about the reset.
  ASSERT_EQ(at(res, ccres::kShellAngle), 90.0);
  COD_1106(res, std::array<double, 6>{}, 0, rec, target, ierr);
  EXPECT_EQ(at(res, ccres::kUtil), 0.0);
  EXPECT_EQ(at(res, ccres::kShellCase), 0.0);
  EXPECT_EQ(at(res, ccres::kShellAngle), 0.0);
  EXPECT_EQ(ierr, 0);
}

// Most rows take a record that the searches above accept and spoil one thing in it, either a
// pointer, a count or a quantity that must be positive. All must end alike: error word -1,
// utilisation 999, the axial word cleared and one message on the screen.
TEST(COD1106, BrokenRecordsFail) {
  const Words ringRec = with(kBase, kRing);
  const Words lonRec = with(kBase, kLon);
  struct Row {
    const char* name;
    Words rec;
    int len;
  };
  // Some rows depend on arithmetic. With a ring count of 1 and 45 words, the block would start at
  // word 50, past the end. With the section pointer at 20, the properties start at 40 + 10 + 20 -
  // 1 = 69 and their eight words reach 76, one past the 75 available. In the negative polar
  // inertia row, -5.7e6 + 5.6e6 leaves -1e5, although one of the two terms is positive.
  const Row rows[] = {
      {"type 103", with(kBase, {{shell::kType, 103}}), 45},
      {"shorter than the head", {{shell::kType, 101}}, shell::kHeadWords - 1},
      {"geometry block past the end", with(kBase, {{shell::kGeometryAt, 44}}), 45},
      {"longitudinal count word 0", with(kBase, {{shell::kLongAt, 0}}), 45},
      {"ring count word past the end", with(kBase, {{shell::kRingAt, 46}}), 45},
      {"ring block past the end", with(kBase, {{kB + shell::kCount, 1}}), 45},
      {"profile word number 0", with(ringRec, {{ringWord(shell::kProfileAt), 0}}), 75},
      {"section words past the end", with(ringRec, {{ringWord(shell::kPropsAt), 20}}), 75},
      {"diameter 0", with(kBase, {{kG + shell::kD1, 0}}), 45},
      {"diameter not a number", with(kBase, {{kG + shell::kD1, std::nan("")}}), 45},
      {"thickness negative", with(kBase, {{kG + shell::kT, -1}}), 45},
      {"modulus 0", with(kBase, {{shell::kEMod, 0}}), 45},
      {"yield strength 0", with(kBase, {{shell::kFY, 0}}), 45},
      {"material factor 0", with(kBase, {{shell::kGammaM, 0}}), 45},
      {"load factor 0", with(kBase, {{shell::kGammaF, 0}}), 45},
      {"ring spacing 0", with(ringRec, {{kB + shell::kSpacing, 0}}), 75},
      // a zero spacing makes the panel strengths infinite and the stiffened-shell mode undefined,
      // which would drop it from the selection
      {"longitudinal spacing 0", with(lonRec, {{kA + shell::kSpacing, 0}}), 66},
      {"longitudinal spacing not a number", with(lonRec, {{kA + shell::kSpacing, std::nan("")}}), 66},
      // a polar inertia I_s + I_z of 0 (or below) leaves the torsional strength undefined
      {"longitudinal polar inertia 0",
       with(lonRec, {{lonWord(kLonP2 + shell::kIStrong), 0}, {lonWord(kLonP2 + shell::kIWeak), 0}}), 66},
      {"ring polar inertia 0",
       with(ringRec, {{ringWord(kRingP2 + shell::kIStrong), 0}, {ringWord(kRingP2 + shell::kIWeak), 0}}), 75},
      {"ring polar inertia negative",
       with(ringRec, {{ringWord(kRingP2 + shell::kIStrong), -5.7e6}, {ringWord(kRingP2 + shell::kIWeak), 5.6e6}}), 75},
      {"ring web thickness 0", with(ringRec, {{ringWord(kRingP1 + shell::kWebThickness), 0}}), 75},
      {"cone length 0", with(kBase, {{shell::kType, 102}, {shell::kLength, 0}}), 45},
      {"cone end-2 diameter 0", with(kBase, {{shell::kType, 102}, {kG + shell::kD2, 0}}), 45},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Created inside the loop and before the call, so each row is compared with its own message
    // only.
    test::ScreenCapture screen;
    std::vector<double> res(100, -7.0);
    std::array<int32_t, 1> target{6};
    int32_t ierr = 0;
    COD_1106(res, std::array<double, 6>{5e6, 0, 0, 0, 0, 0}, 0, makeRec(row.len, row.rec), target, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(at(res, ccres::kUtil), 999.0);
    // The array starts at -7, so a 0 here shows that the failure path clears earlier results and
    // does not just set the utilisation.
    EXPECT_EQ(at(res, ccres::kAxial), 0.0);
    EXPECT_EQ(screen.text(), "*** ERROR IN COD_1106 ***\n");
  }
}

TEST(COD1106, LongitudinalWebThicknessZeroFails) {
  const Words lon =
      with(with(kBase, kLonHead), {{lonWord(kLonP1 + shell::kWebThickness), 0}, {lonWord(kLonP2 + shell::kArea), 2250}});
  test::ScreenCapture screen;
  std::vector<double> res(100, 0.0);
  std::array<int32_t, 1> target{6};
  int32_t ierr = 0;
  COD_1106(res, std::array<double, 6>{5e6, 0, 0, 0, 0, 0}, 0, makeRec(66, lon), target, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(at(res, ccres::kUtil), 999.0);
}

// The newline right after the opening parenthesis belongs to the text and gives the first of the
// two empty lines above the heading. Separator lines consist of blanks whose number matters, and
// the concluding text keeps one blank at each end of its 40 characters, so an editor that strips
// trailing blanks breaks the comparison. Without stiffeners both spacings print as 20000, ten
// times the diameter of 2000, and the support distance takes that value too because it exceeds the
// length of 12000.
const char* const kReportA = R"TXT(

     --------------------------------------------------
     ----       Input parameters to HlQ_C202       ----
     --------------------------------------------------
     Buckling check code  (IOP) :              1  [  -  ]
     Check Point Angle          :          0.000  [ Rad ]
      -------" -------          :          0.000  [ Deg ]
         
     Axial Force (tens=pos)     :     -5.000E+06  [ N   ]
     Shear Force, Y-dir         :     -0.000E+00  [ N   ]
     Shear Force, Z-dir         :     -0.000E+00  [ N   ]
         
     Torsion                    :     -0.000E+00  [ Nmm ]
     Moment about Y-axis        :     -0.000E+00  [ Nmm ]
     Moment about Z-axis        :     -0.000E+00  [ Nmm ]
         
     Hydrostatic pressure       :         -0.000  [ MPa ]
     Cylinder radius            :       1000.000  [ mm  ]
     Longitud. stiffener spacing:      20000.000  [ mm  ]
     Ring      stiffener spacing:      20000.000  [ mm  ]
     Shell thickness            :         20.000  [ mm  ]
         
     Elastic modulus            :     210000.000  [ MPa ]
     Poissons  ratio            :          0.300  [  -  ]
     Yield strength shell       :        355.000  [ MPa ]
          
     Material factor            :          1.150  [  -  ]
     Load     factor            :          1.000  [  -  ]
     Shell Type                 :              0  [  -  ]
     Thickness of bulkhead (if) :          0.000  [ mm  ]
             
     Capped End (0/1)           :              1  [  -  ]
     Fabricated ring frames Code:              1  [  -  ]
       
     Yield strength    LongStiff:          0.000  [ MPa ]
     Area (excl. shel) LongStiff:          0.000  [ mm^2]
       
     I_strong          LongStiff:      0.000E+00  [ mm^4]
     I_weak for        LongStiff:      0.000E+00  [ mm^4]
     I_Tors for        LongStiff:      0.000E+00  [ mm^4]
     I_p    for        LongStiff:      0.000E+00  [ mm^4]
            
     Shear Center.     LongStiff:          0.000  [ mm  ]
     Dist to COG for   LongStiff:          0.000  [ mm  ]
          
     Web height    of  LongStiff:          0.000  [ mm  ]
     Web thickness of  LongStiff:          0.000  [ mm  ]
     Top flange width  LongStiff:          0.000  [ mm  ]
     Top flange thick  LongStiff:          0.000  [ mm  ]
         
     Top flange ecc.   LongStiff:          0.000  [ mm  ]
     Tors Tripp Dist   LongStiff:          0.000  [ mm  ]
        
     Yield strength    RingStiff:          0.000  [ MPa ]
     Area of           RingStiff:          0.000  [ mm^2]
      
     I_strong          RingStiff:      0.000E+00  [ mm^4]
     I_weak            RingStiff:      0.000E+00  [ mm^4]
     I_tors            RingStiff:      0.000E+00  [ mm^4]
     I_P               RingStiff:      0.000E+00  [ mm^4]
      
     Shear Center      RingStiff:          0.000  [ mm  ]
     Dist to COG for   RingStiff:          0.000  [ mm  ]
       
     Web height of     RingStiff:          0.000  [ mm  ]
     Web thickness     RingStiff:          0.000  [ mm  ]
     Top flange wdt    RingStiff:          0.000  [ mm  ]
     Top flange thck   RingStiff:          0.000  [ mm  ]
      
     Top flange ecc    RingStiff:          0.000  [ mm  ]
     Distance between eff tors. :          0.000  [ mm  ]
     Dist betw eff. supports    :      20000.000  [ mm  ]
     Init out-of-roundness par  :          5.000  [ mm  ]
      
     Conical Shell Switch       :              0  [  -  ]
     Radius-2 (dummy if noCone) :       1000.000  [ mm  ]
     Length of Cone             :      12000.000  [ mm  ]
      
     Print Switch               :              3  [  -  ]
     Print unit                 :              6  [  -  ]
     Error flag                 :              0  [  -  ]


     --------------------------------------------------
     ----          Output parameters               ----
     --------------------------------------------------
     Concluding Check           : r/s<1 / Unstf / Long Stiff. etaU > eta 
      
     Selected Peak Utilization  :          0.140  [  -  ]
      
                    etaY        :          0.129  [  -  ]
                    etaU        :          0.140  [  -  ]
                    etaP        :          0.000  [  -  ]
                    etaS        :          0.000  [  -  ]
                    etaR        :          0.000  [  -  ]
      
                    Gamma ( 1)  :          0.140  [  -  ]
                    Gamma ( 2)  :        -39.789  [ MPa ]
                    Gamma ( 3)  :       1100.738  [ MPa ]
                    Gamma ( 4)  :          0.000  [ MPa ]
                    Gamma ( 5)  :       1176.739  [ MPa ]
      
                    Gamma ( 6)  :         -0.000  [ MPa ]
                    Gamma ( 7)  :         16.363  [ MPa ]
                    Gamma ( 8)  :          0.000  [ MPa ]
                    Gamma ( 9)  :        158.250  [ MPa ]
                    Gamma (10)  :          0.000  [ MPa ]
      
                    Gamma (11)  :          0.000  [ MPa ]
                    Gamma (12)  :         39.789  [ MPa ]
                    Gamma (13)  :        283.742  [ MPa ]
     Failure Class  Gamma (40)  :          1.000  [  -  ]
)TXT";
// Starts directly with the marker, as the echo has no leading empty line. Several heading lines
// end in blanks that must be kept. The first value under Length is 20000, the support distance as
// used, not the cylinder length of 12000.
const char* const kEchoA = R"TXT(BeginDirtyInput
          N          Qy          Qz          Mx         My          Mz          p          theta          IOP         Ifabric    Iclose
  -5.000E+06  -0.000E+00  -0.000E+00  -0.000E+00  -0.000E+00  -0.000E+00  -0.000E+00   0.000E+00           1           1           1
          r          t           s           L          E_Mod       ny          f_Y           ITYP
   1.000E+03   2.000E+01   2.000E+04   2.000E+04   2.100E+05   3.000E-01   3.550E+02           0
       A_sL       I_sL        I_zL        I_tL        h_L         t_wL       b_fL        t_fs        e_sL       e_fL        h_sL 
   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00
       A_sR       I_sR        I_zR        I_tR        h_wR        t_wR       b_fR        t_fR        e_R        e_fR        h_sR 
   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00
     Length     delta_0     rl_TL       rl_TR,      f_YL,       f_YR       gamma_M     t_b  
   2.000E+04   5.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   1.150E+00   0.000E+00
      iCone      Raduis2     ConeLen     Gamma_F
       0       1.000E+03   1.200E+04   1.000E+00
EndDirtyInput
)TXT";

// Calls the check twice on the same result array. The first call, with switch 0, searches and
// leaves the governing case and angle in it; the second, with switch 3, evaluates that combination
// again and prints. The order matters, because the second call takes its case and angle from the
// results of the first.
TEST(COD1106, ReevaluationWritesReportsAndEcho) {
  // The echo goes to fort.21 under a relative name, so the test works in a scratch directory and
  // reads the file back from there.
  testsupport::ScratchDir dir;
  const std::vector<double> rec = makeRec(45, kBase);
  std::vector<double> res(100, 0.0);
  std::array<int32_t, 1> target{6};
  int32_t ierr = 0;
  COD_1106(res, std::array<double, 6>{5e6, 0, 0, 0, 0, 0}, 0, rec, target, ierr);
  // Kept to show that printing changes no result word: the whole array must come back bit for bit
  // the same apart from the sign of a zero.
  const std::vector<double> before = res;
  std::string screen;
  {
    // The inner block limits the capture to the second call and ends it before the checks, so any
    // failure message goes to the normal output.
    test::ScreenCapture cap;
    COD_1106(res, std::array<double, 6>{5e6, 0, 0, 0, 0, 0}, 3, rec, target, ierr);
    screen = cap.text();
  }
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(res, before);
  EXPECT_EQ(screen, kReportA);
  EXPECT_EQ(testsupport::readFile("fort.21"), kEchoA);
}

// With print unit -1 neither report appears, yet the echo is written in full, since it uses its
// own fixed unit. The expected text is the same as in the previous test because the print unit is
// not among the echoed values.
TEST(COD1106, ReportsNeedAPositiveUnitEchoDoesNot) {
  testsupport::ScratchDir dir;
  const std::vector<double> rec = makeRec(45, kBase);
  std::vector<double> res(100, 0.0);
  // Sets the case by hand instead of running a search first. The angle word is still 0, and
  // together they give the combination that the search finds for this load.
  at(res, ccres::kShellCase) = 1;
  std::array<int32_t, 1> target{-1};
  int32_t ierr = 0;
  test::ScreenCapture cap;
  COD_1106(res, std::array<double, 6>{5e6, 0, 0, 0, 0, 0}, 3, rec, target, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(testsupport::readFile("fort.21"), kEchoA);
}

// The input report and the echo show different support distances for a cone. The report prints the
// 6000 mm as given, while the echo prints the length along the slope, which the check uses.
TEST(COD1106, ConeEchoShowsConvertedSupportDistance) {
  testsupport::ScratchDir dir;
  const std::vector<double> rec = makeRec(
      75, with(with(kBase, kRing), {{shell::kType, 102}, {shell::kLength, 6}, {kG + shell::kD1, 3000}, {kG + shell::kT, 25},
                                    {kG + shell::kD2, 2000}, {kB + shell::kCount, 2}, {kB + shell::kSpacing, 3000}}));
  std::vector<double> res(100, 0.0);
  at(res, ccres::kShellCase) = 2;  // shell case 2 at angle 0
  std::array<int32_t, 1> target{6};
  int32_t ierr = 0;
  std::string screen;
  {
    test::ScreenCapture cap;
    COD_1106(res, std::array<double, 6>{4e6, 0, 2e5, 1e8, 0, 1e9}, 3, rec, target, ierr);
    screen = cap.text();
  }
  // The report is searched for one line rather than compared whole, since only the support
  // distance matters here.
  EXPECT_NE(screen.find("     Dist betw eff. supports    :       6000.000  [ mm  ]\n"), std::string::npos);
  // 6000 / cos(atan(500 / 6000)) = 6020.797...
  EXPECT_NE(testsupport::readFile("fort.21").find("\n   6.021E+03   7.500E+00   0.000E+00   0.000E+00   0.000E+00   3.450E+02   1.150E+00   0.000E+00\n"),
            std::string::npos);
}

// Fills a plain unstiffened cylinder under axial compression and then changes it by name. An
// unknown name silently returns the plain cylinder, so a misspelt case would run with the wrong
// input. The print switch and unit are not set here; tests that want reports set them on the
// returned copy.
C202Args argsOf(const char* name) {
  C202Args a;
  a.IOP = 1;
  a.N = -3e6;
  a.r = 1000;
  a.t = 12;
  // Both spacings are ten times the diameter of 2000, the same values that appear in the report of
  // a record without stiffeners.
  a.s = 20000;
  a.L = 20000;
  a.E_Mod = 210000;
  a.ny = 0.3;
  a.f_Y = 355;
  a.gamma_M = 1.15;
  a.Iclose = 1;
  a.Ifabric = 1;
  a.Length = 12000;
  a.delta_0 = 5;
  a.Raduis2 = 1000;
  a.ConeLen = 12000;
  a.Gamma_F = 1;
  const std::string n = name;
  // Sets all six forces together through the reference to a, so a variant that calls it replaces
  // the default axial force of -3e6 as well.
  auto forces = [&](double N, double Qy, double Qz, double Mx, double My, double Mz) {
    a.N = N, a.Qy = Qy, a.Qz = Qz, a.Mx = Mx, a.My = My, a.Mz = Mz;
  };
  if (n == "C") {
    a.theta = 0.7;
    forces(-2e6, 3e5, -1e5, 4e8, 6e8, -2e8);
    a.p = -0.2;
    a.Gamma_F = 1.3;
  } else if (n == "S") {
    a.ITYP = 1;
    a.s = 300;
    // The values are positional and must follow the field order of C202Stiffener. They describe a
    // flat bar of 60 x 8: area 480, strong inertia 8 x 60^3 / 12 = 144000, weak inertia 2560,
    // torsion constant 60 x 8^3 / 3 = 10240, and polar inertia 144000 + 2560 = 146560.
    a.lon = C202Stiffener{355.0, 480.0, 144000.0, 30.0, 2560.0, 10240.0, 146560.0, 60.0, 60.0, 8.0, 0.0, 0.0, 0.0, 0.0};
    forces(-6e6, 0, 2e4, 0, 0, 1e8);
    a.theta = 0.3;
  } else if (n == "R" || n == "Rpast") {
    a.ITYP = 2;
    a.L = 2000;
    // A T section with an 80 x 8 web and a 50 x 10 flange: area 640 + 500 = 1140, centroid at (640
    // x 40 + 500 x 85) / 1140 = 59.737. The polar inertia is again the sum of the strong and weak
    // values.
    a.ring = C202Stiffener{355.0, 1140.0, 913921.052631579, 59.73684210526316, 107580.0, 30320.0, 1021501.052631579, 85.0, 80.0, 8.0, 50.0, 10.0, 0.0, 0.0};
    forces(-1e5, 0, 0, 0, 0, 0);
    // Six times the pressure gives six times the hoop stress in the expected results, 50.36
    // against 302.16. That takes the ring past half its yield strength of 355 / 2 = 177.5.
    a.p = (n == "R") ? -1.0 : -6.0;
    if (n == "Rpast") a.Ifabric = 0;
  } else if (n == "Ytie") {
    forces(3e6, 0, 0, 0, 0, 0);
  } else if (n == "Cone1" || n == "Cone2") {
    // The two cone variants differ only in IOP, which selects the shell case; geometry, ring and
    // loads are the same.
    a.IOP = (n == "Cone1") ? 1 : 2;
    a.ITYP = 2;
    a.iCone = 1;
    a.r = 1500;
    a.Raduis2 = 1000;
    a.ConeLen = 6000;
    a.Length = 6000;
    a.L = 3000;
    a.t = 25;
    // The same 300 x 12 web and 150 x 20 flange as kRing, but with section values worked out
    // exactly, for instance a weak inertia of 43200 + 5625000 = 5668200.
    a.ring = C202Stiffener{345.0, 6600.0, 68990909.0909091, 222.72727272727272, 5668200.0, 572800.0, 74659109.0909091, 310.0, 300.0, 12.0, 150.0, 20.0, 0.0, 0.0};
    forces(-4e6, 0, 2e5, 1e8, 0, 1e9);
    a.p = -0.1;
    a.delta_0 = 7.5;
  }
  return a;
}

// Calls the check directly, without record or search. Word 40 tells which mode governs, and the
// rows between them show four codes: 1 for mode U, 3 for S, 4 for R and 5 for Y. Code 2, the panel
// mode, appears in the "longitudinal" search above.
TEST(HlQC20200, WorkedEvaluations) {
  // In "C" the load factor acts on the forces but not on the pressure: word 2 is 1.3 x 26.526 =
  // 34.484 in size, while word 6 stays at 0.2 x 1000 / 12 = 16.667. In "Ytie" the strength is 355
  // / 1.15 = 308.696 and the stress 39.789, so the utilisation is 0.1289.
  const std::pair<const char*, Words> rows[] = {
      // unstiffened, all forces, pressure and load factor 1.3 at 0.7 rad: mode U
      {"C", {{1, 3.302298050286857}, {2, -34.48360013029496}, {3, 611.4514318806006}, {4, 18.60386950396047}, {5, 674.647730172663}, {6, -16.666666666666668}, {7, 7.604184066607013}, {8, 2.4052147259212435}, {9, 83.5654786004479}, {12, 16.81179999495931}, {13, 5.0909396241502}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {40, 1}}},
      // longitudinally stiffened, s 300: modes Y, P and S run, S governs
      {"S", {{1, 0.29640707746436}, {2, -74.6143360448557}, {3, 762.614489130041}, {7, 7.632907929565177}, {8, 0.5068221766290351}, {9, 117.36641029685438}, {11, 355.0}, {12, 74.61949979442922}, {13, 251.74668713300704}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {40, 3}}},
      // ring stiffened under pressure: mode R governs
      {"R", {{1, 1.9080751138482261}, {2, -1.3262923127036523}, {3, -78523.20851834783}, {6, -50.3597283672786}, {7, 26.393182215154674}, {9, 639.0}, {10, 1.2635743204164256}, {11, 355.0}, {12, 82.67816601951938}, {13, 74.771026742451}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {40, 4}}},
      // ring hoop stress past half the ring strength: mode R still checked and governs
      {"Rpast", {{1, 11.448366230840291}, {2, -1.3262923127036523}, {3, -78523.20851834783}, {6, -302.15837020367167}, {7, 26.393182215154674}, {9, 710.0}, {10, 1.2635743204164256}, {11, 355.0}, {12, 499.3381748824607}, {13, 75.36206243122915}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {40, 4}}},
      // pure tension: modes Y and U tie, the earlier (Y) stays
      {"Ytie", {{1, 0.128893196586693}, {2, 39.788769381109574}, {3, 308.69565217391306}, {5, 308.69565217391306}, {7, 308.69565217391306}, {9, 178.2255178802758}, {12, 39.788769381109574}, {13, 308.69565217391306}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 12.0}, {40, 5}}},
      // cone, shell case 1: mean radius over cos alpha, spacing over cos alpha
      {"Cone1", {{1, 0.14294617204779883}, {2, -20.371849923128096}, {3, 1096.5393213017164}, {4, -8.120592251397834}, {5, 1172.4569212537583}, {6, -5.034722222222222}, {7, 138.12255883833865}, {8, 2.434775150977796}, {9, 460.18577912902487}, {12, 26.673967594822326}, {13, 186.60148231113874}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 6.0}, {40, 1}}},
      // cone, shell case 2: supports distance over cos alpha, mode R not run
      {"Cone2", {{1, 0.14011879174725744}, {2, -17.035385944049274}, {3, 895.2725811824727}, {4, -5.678461981349757}, {5, 966.9899375301316}, {6, -6.020797289396148}, {7, 127.2081465322216}, {8, 1.9805965203041205}, {9, 404.6036597115249}, {12, 20.668374422916703}, {13, 147.50608512381243}, {14, 5.0}, {15, 5.0}, {16, 5.0}, {18, 6.0}, {40, 1}}},
  };
  for (const auto& [name, want] : rows) {
    SCOPED_TRACE(name);
    std::vector<double> res(100, 0.0);
    // Starts at a value other than 0 to show that a completed check sets the error word itself.
    int32_t ierr = 5;
    HlQ_C202_00(argsOf(name), res, ierr);
    EXPECT_EQ(ierr, 0);
    expectWords(res, want, 100);
  }
}

// An infinite or undefined value is printed as the formatter prints it (gfortran: F15.3 of
// +Infinity "       Infinity", of NaN "            NaN"; 1P,E12.3 "    Infinity", "         NaN").
// Neither value is read by the modes of an unstiffened shell.
TEST(HlQC20200, ReportsPrintInfinityAndNaN) {
  testsupport::ScratchDir dir;
  C202Args a = argsOf("Ytie");
  // The report takes the larger of Length and L, and an infinite Length wins over 20000, so the
  // infinity reaches both the report and the echo.
  a.Length = std::numeric_limits<double>::infinity();
  a.delta_0 = std::numeric_limits<double>::quiet_NaN();
  a.print = 3;
  a.lun = 6;
  std::vector<double> res(100, 0.0);
  int32_t ierr = 0;
  std::string screen;
  {
    test::ScreenCapture cap;
    HlQ_C202_00(a, res, ierr);
    screen = cap.text();
  }
  // Both texts are right-aligned in the 15 columns of the value, so "Infinity" has seven blanks
  // before it within its field and the unit stays in its column.
  EXPECT_NE(screen.find("\n     Dist betw eff. supports    :       Infinity  [ mm  ]\n"), std::string::npos);
  EXPECT_NE(screen.find("\n     Init out-of-roundness par  :            NaN  [ mm  ]\n"), std::string::npos);
  EXPECT_NE(testsupport::readFile("fort.21").find(
                "\n    Infinity         NaN   0.000E+00   0.000E+00   0.000E+00   0.000E+00   1.150E+00   0.000E+00\n"),
            std::string::npos);
}

// With all six forces 0 the check returns early. Word 1 becomes 0, the other words keep their -7,
// the error word keeps its 5 and nothing is printed in spite of print switch 3. The pressure of
// -0.5 does not count as a load here.
TEST(HlQC20200, ZeroForcesWriteOnlyWordOne) {
  C202Args a = argsOf("C");
  a.N = a.Qy = a.Qz = a.Mx = a.My = a.Mz = 0;
  a.p = -0.5;
  a.print = 3;
  std::vector<double> res(100, -7.0);
  int32_t ierr = 5;
  test::ScreenCapture cap;
  HlQ_C202_00(a, res, ierr);
  EXPECT_EQ(ierr, 5);
  expectWords(res, {{1, 0.0}}, 100, -7.0);
  EXPECT_EQ(cap.text(), "");
}

TEST(HlQC20200, UtilisationNotANumberNeverWins) {
  // A stiffener web of thickness 0 makes mode S undefined; the panel mode stays selected.
  C202Args a = argsOf("S");
  // COD_1106 rejects such a stiffener before any mode runs, so the selection rule can be reached
  // only by calling the check directly.
  a.lon.t_w = 0;
  std::vector<double> res(100, 0.0);
  int32_t ierr = 0;
  HlQ_C202_00(a, res, ierr);
  // Class 2 is the panel mode. The two checks below also rule out a selected utilisation that is
  // NaN, infinite or left at 0.
  EXPECT_EQ(at(res, ccres::kFailureClass), 2.0);
  EXPECT_TRUE(std::isfinite(at(res, ccres::kUtil)));
  EXPECT_GT(at(res, ccres::kUtil), 0.0);
}

// Covers the three ranges of ring hoop stress around half the yield strength, 355 / 2 = 177.5. At
// -100 some margin is left and a required inertia I_h is computed. At exactly -177.5 the margin is
// 0, so etaR is held at 1. At -400 the ratio 400 / 177.5 = 2.2535 governs. Without margin I_h is
// 0.
TEST(C202RingFrame, HoopStressPastHalfStrength) {
  struct Row {
    const char* name;
    double sigma_hR;
    double etaR;
    double I_h;
  };
  const Row rows[] = {
      {"margin left: three-term sum", -100.0, 0.03622699394644278, 74320128.29345623},
      {"no margin: at least 1", -177.5, 1.0, 0.0},
      {"past it: hoop ratio governs", -400.0, 2.2535211267605635, 0.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    double f_d = 300;
    C202RingFrameOut out;
    C202_RingFrame(1000, 0, 12, 2000, 12000, 355, 210000, 0.3, 0, 1140, 3000, 2e6, 80, 60, 5, -1, 0.5, row.sigma_hR,
                   -10, f_d, -6, out);
    EXPECT_EQ(out.etaR, row.etaR);
    EXPECT_EQ(out.I_h, row.I_h);
    // These three outputs are the same in every row, as they do not depend on the hoop stress, the
    // only input that varies.
    EXPECT_EQ(out.sigma_xcap, -38742.89995410264);
    EXPECT_EQ(out.tau_cap, 174.34667050072923);
    EXPECT_EQ(out.areaRatio, 1.2635743204164256);
  }
}

// A buckling length of 0 is the limit of a stiffener too short to twist, so the strength is the
// full yield value of 355. f_T starts at 0, which shows that the function writes it.
TEST(C202Torsional, ZeroLengthGivesYield) {
  double f_T = 0;
  C202_Torsional(0, 355, 210000, 0.3, 2560, 10240, 146560, 1.5, 60, f_T);
  EXPECT_EQ(f_T, 355.0);
}

// Below a slenderness of 0.5 the factor is returned as given; from there it rises as 0.85 + 0.6 x
// slenderness, scaled by gamma_M / 1.15, and reaches 1.45 at 1.0. At 0.5 the formula gives 0.85 +
// 0.3 = 1.15, so the two ranges meet without a jump.
TEST(C202Gamma, SlendernessLimits) {
  EXPECT_EQ(detail::c202Gamma(1.15, 0.4999), 1.15);
  // The expected value is written out as the formula, not as 1.15, so that it carries the same
  // rounding as the computed one.
  EXPECT_EQ(detail::c202Gamma(1.15, 0.5), 1.15 / 1.15 * (0.85 + 0.6 * 0.5));
  EXPECT_EQ(detail::c202Gamma(1.15, 1.0), 1.15 / 1.15 * 1.45);
  // A NaN slenderness gets the largest factor, 1.45, and not a NaN.
  EXPECT_EQ(detail::c202Gamma(1.15, std::nan("")), 1.15 / 1.15 * 1.45);
}

}  // namespace
}  // namespace sections
