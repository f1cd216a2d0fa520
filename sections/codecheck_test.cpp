// The code-check driver: section preparation, rule dispatch, the result words it sets, the
// check-point clamp, the error chains and the hooks for the API and shell checks.
#include "sections/codecheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "sections/ccdetail.h"
#include "sections/cctest_testing.h"
#include "sections/platewords.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/sectest_testing.h"
#include "sections/sectwords.h"
#include "sections/sname_lrfd.h"
#include "sections/sname_pipe.h"
#include "sections/sname_wsd.h"
#include "testsupport/testsupport.h"

namespace sections {
namespace {

using detail::at;
using test::ScreenCapture;
// Filler for output words before a call. In an expected row it marks a word the call must leave as
// it found it, so a stray write shows up as a mismatch.
constexpr double U = test::kKeep;

using Plates = std::array<double, CCPLATE_LD * CCPLATE_ROWS>;
using Sect = std::array<double, CCSECT_LEN>;

// Covers the full table of five rows of 20 words, so a write into a row beyond the section's plate
// count can be seen too.
Plates untouchedPlates() {
  Plates p;
  p.fill(U);
  return p;
}
Sect untouchedSect() {
  Sect s;
  s.fill(U);
  return s;
}

// Words 1-8 of plate row j.
std::array<double, ccplate::kFr> plateWords(const Plates& p, int j) {
  // Words 9 to 20 of the row are left out of the comparison; the array is sized by the last word
  // copied, the residual stress.
  std::array<double, ccplate::kFr> w;
  for (int k = 1; k <= ccplate::kFr; ++k) at(w, k) = detail::plateWord(p, CCPLATE_LD, j, k);
  return w;
}

// A TTC chord record (current layout): rectangle 300 x 400, segments 1-2, 2-3, 3-4, 4-1 with
// the segment values v; or only the first three segments.
std::vector<double> chordRecord(const std::array<double, 4>& v, int ns) {
  // The head is the point count and the segment count, followed by the corners (0,0), (300,0),
  // (300,400) and (0,400). The expected plate widths 300, 400, 300, 400 are the distances between
  // joined corners.
  std::vector<double> r = {4, static_cast<double>(ns), 0, 0, 300, 0, 300, 400, 0, 400};
  for (int k = 0; k < ns; ++k) r.push_back(v[static_cast<size_t>(k)]);
  // One-based point numbers, two per segment. With ns = 3 the pair 4, 1 is not appended, so the
  // outline stays open and the record must not be taken for a chord.
  const double pairs[] = {1, 2, 2, 3, 3, 4, 4, 1};
  for (int k = 0; k < 2 * ns; ++k) r.push_back(pairs[k]);
  // With four segments 22 words are filled (2 + 8 + 4 + 8), with three 19; the rest up to 40 is
  // zero.
  r.resize(40, 0.0);
  return r;
}

// A property row: A, It, Iy, Iz, Wpy, Wpz.
const std::vector<double> kProp = {1.9e4, 5.8e8, 2.9e8, 2.6e8, 1.5e6, 1.2e6, 0, 0, 0, 0,
                                   0,     0,     0,     0,     0,     0,     0, 0, 0, 0};

// Pins how the rule name changes a pipe. For D 508 and t 12.7 the SNAME rules take the radius (508
// - 12.7) / 2 = 247.65, the API rule 508 / 2 = 254. The API row also expects 2 x 2.9e8 / 508 =
// 1141732.28 in word 5 and the plastic modulus 1.5e6 itself in word 7, where SNAME expects 355 x
// 1.5e6 = 5.325e8.
TEST(CodeCheckSect, PipePlateBySectionRule) {
  struct Row {
    const char* name;
    // Inner diameter, outer diameter, wall thickness. One of Di and t may be zero and is then
    // derived: (508 - 482.6) / 2 gives 12.699999999999989 in floating point, which is why that
    // case does not expect exactly 12.7.
    std::vector<double> row;
    const char* rule;
    // Words 3 and 4 are expected untouched, since a pipe wall gets no edge kind.
    std::array<double, 8> plate1;
    Sect sect;
  };
  // SNAME: 0.785 (single) of the plastic moduli and Fy times them; API: 2I/D and the moduli.
  const Sect sname = {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1177500.0393390656, 942000.0314712524, 532500000.0, 426000000.0, U,
                      U};
  const Row rows[] = {
      {"SNAME: mean radius", {482.6, 508, 12.7}, "SNAME_LRFD", {247.65, 12.7, U, U, 355, 470, 210000, 20}, sname},
      {"SNAME_WSD: mean radius", {482.6, 508, 12.7}, "SNAME_WSD ", {247.65, 12.7, U, U, 355, 470, 210000, 20}, sname},
      {"API: outer radius",
       {482.6, 508, 12.7},
       "API_WSD   ",
       {254, 12.7, U, U, 355, 470, 210000, 20},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1141732.283464567, 1023622.0472440945, 1.5e6, 1.2e6, U, U}},
      {"Di = 0 follows from D and t", {0, 508, 12.7}, "SNAME_LRFD", {247.65, 12.7, U, U, 355, 470, 210000, 20}, sname},
      {"t = 0 follows from D and Di",
       {482.6, 508, 0},
       "SNAME_LRFD",
       {247.65, 12.699999999999989, U, U, 355, 470, 210000, 20},
       sname},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Plates plate = untouchedPlates();
    Sect sect = untouchedSect();
    // Both start at values the call would not produce by chance: np must become 1, while ierr must
    // still be 3 afterwards because the routine does not set it.
    int32_t np = -1, ierr = 3;
    CodeCheck_Sect(r.row, kProp, 1, 355, 470, 210000, 20, plate, sect, np, CCPLATE_LD, r.rule, ierr);
    EXPECT_EQ(np, 1);
    EXPECT_EQ(ierr, 3);
    test::expectWords(plateWords(plate, 1), r.plate1);
    test::expectWords(sect, r.sect);
    EXPECT_EQ(plate[CCPLATE_LD], U);  // row 2 untouched
  }
}

TEST(CodeCheckSect, PlatedSections) {
  struct Row {
    const char* name;
    int32_t itype;
    std::vector<double> row;
    int32_t nplate;
    std::vector<std::array<double, 8>> plates;
    Sect sect;
  };
  // The chord rows do not expect fu: their tensile strength is 1.3 (single precision) times 355,
  // about 461.5. A segment value of 20.0355 splits into thickness 20 and yield stress 355 from the
  // four decimals; 25 has no decimals, so fy applies.
  const double fy = 355, fu = 470, e = 210000, fr = 20;
  // 0.91 (single) of the plastic moduli, Fy times them.
  const Row rows[] = {
      {"I with unequal flanges",
       2,
       {400, 14, 200, 16, 180, 12},
       5,
       {{180, 12, 1, U, fy, fu, e, fr},
        {180, 12, 1, U, fy, fu, e, fr},
        {400, 14, 2, U, fy, fu, e, fr},
        {200, 16, 1, U, fy, fu, e, fr},
        {200, 16, 1, U, fy, fu, e, fr}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1365000.0393390656, 1092000.0314712524, 532500000.0, 426000000.0,
        561787407144.0117, U}},
      {"I without a bottom flange: the top one",
       2,
       {400, 14, 200, 16, 0, 0},
       5,
       {{200, 16, 1, U, fy, fu, e, fr},
        {200, 16, 1, U, fy, fu, e, fr},
        {400, 14, 2, U, fy, fu, e, fr},
        {200, 16, 1, U, fy, fu, e, fr},
        {200, 16, 1, U, fy, fu, e, fr}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1365000.0393390656, 1092000.0314712524, 532500000.0, 426000000.0, 786432000000.0,
        U}},
      {"box",
       3,
       {500, 12, 20, 16, 300},
       4,
       {{300, 20, 1, U, fy, fu, e, fr},
        {500, 12, 1, U, fy, fu, e, fr},
        {500, 12, 2, U, fy, fu, e, fr},
        {300, 16, 1, U, fy, fu, e, fr}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1365000.0393390656, 1092000.0314712524, 532500000.0, 426000000.0, U, U}},
      // Segment values: 20.0355 thickness 20 code 355; 25 thickness 25 code 0 (the element's Fy).
      {"TTC chord: plate codes and the chord code",
       9,
       chordRecord({20.0355, 25, 20.0355, 15}, 4),
       4,
       {{300, 20, 2, U, 355, 461.4999830722809, e, fr},
        {400, 25, 2, U, fy, 461.4999830722809, e, fr},
        {300, 20, 2, U, 355, 461.4999830722809, e, fr},
        {400, 15, 1, U, fy, 461.4999830722809, e, fr}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1365000.0393390656, 1092000.0314712524, 532500000.0, 426000000.0, 10, 901}},
      {"type 9 with three segments: a general section",
       9,
       chordRecord({20.0355, 25, 20.0355, 15}, 3),
       1,
       {{U, U, U, U, fy, fu, e, U}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1177500.0393390656, 942000.0314712524, 532500000.0, 426000000.0, U, 0}},
      {"general section",
       4,
       {1.9e4},
       1,
       {{U, U, U, U, fy, fu, e, U}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1177500.0393390656, 942000.0314712524, 532500000.0, 426000000.0, U, U}},
      {"shell section", 101, {}, 1, {{U, U, U, U, fy, fu, e, U}},
       {1.9e4, 2.9e8, 2.6e8, 5.8e8, 1177500.0393390656, 942000.0314712524, 532500000.0, 426000000.0, U, U}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Plates plate = untouchedPlates();
    Sect sect = untouchedSect();
    int32_t np = -1, ierr = 0;
    CodeCheck_Sect(r.row, kProp, r.itype, fy, fu, e, fr, plate, sect, np, CCPLATE_LD, "SNAME_LRFD", ierr);
    EXPECT_EQ(np, r.nplate);
    EXPECT_EQ(ierr, 0);
    // Compares the listed rows only; a general section lists one, with the filler where the
    // routine writes nothing.
    for (size_t j = 0; j < r.plates.size(); ++j) {
      SCOPED_TRACE("plate " + std::to_string(j + 1));
      test::expectWords(plateWords(plate, static_cast<int>(j + 1)), r.plates[j]);
    }
    test::expectWords(sect, r.sect);
  }
}

// The inputs of one element for the driver.
struct Element {
  // Section type as the driver receives it; together with word 10 of sect it decides which check
  // runs.
  int32_t itype;
  std::vector<double> plate;
  int32_t nplate;
  std::vector<double> sect;
  // Six words per check point, so the length of this vector sets the most points the driver will
  // allow.
  std::vector<double> force;
  std::vector<double> memb;
  double len;
};

// A symmetric I, 400 deep with 200 x 16 flanges and a 14 mm web. The record agrees with these
// dimensions: A = 2 x 200 x 16 + 368 x 14 = 11552, and word 7 is 355 x 1702784 = 604488320. Three
// force rows are supplied but keptResult asks for two by default, so the third counts only where a
// test raises word 52. A test that changes the dimensions has to change the record as well.
Element iElement() {
  return {2,
          test::plateTable({{200, 16, 1, 355, 470, 210000, 70},
                            {200, 16, 1, 355, 470, 210000, 70},
                            {400, 14, 2, 355, 470, 210000, 70},
                            {200, 16, 1, 355, 470, 210000, 70},
                            {200, 16, 1, 355, 470, 210000, 70}}),
          5,
          {11552.0, 294208170.6666667, 21417482.666666664, 1147549.80487552, 1549533.4846572876, 307609.128865242,
           604488320.0, 120001360.0, 786432000000.0, 0.0},
          {-1.2e6, 0, 0, 0, 80e6, 15e6, -1.2e6, 0, 0, 0, 150e6, -20e6, -1.2e6, 0, 0, 0, 90e6, 12e6},
          {1.0, 0.8, 0.85, 0.6, 0.8},
          5000};
}

// Only the radius and the wall thickness vary; the section record stays fixed. That lets a test
// cross the R/t limit without changing anything else: 250 / 12.7 is about 19.7 and passes, 5000 /
// 10 = 500 does not.
Element pipeElement(double r, double t) {
  return {1,
          test::plateTable({{r, t, 0, 355, 470, 210000, 0}}),
          1,
          {38504.6, 1.13e9, 1.13e9, 2.26e9, 4.6e6, 4.6e6, 2.08e9, 2.08e9, 0, 0},
          {-2e6, 0, 0, 0, 3e8, 1e8, -2.2e6, 0, 0, 0, -2e8, 1.5e8},
          {1.0, 0.8, 0.85, 0.6, 0.8},
          12000};
}

Element genElement() {
  return {4,
          test::plateTable({{0, 0, 0, 355, 510, 205000, 0}}),
          1,
          {24576.0, 9.4e8, 4.3e8, 7.0e8, 3.1e6, 2.2e6, 1.2e9, 8.5e8, 0, 0},
          {-3.0e6, 0, 0, 0, 200e6, 50e6, -3.0e6, 0, 0, 0, -250e6, 20e6},
          {1.0, 0.8, 0.85, 0.6, 0.8},
          8000};
}

// A result record as a caller would hand it over: filler everywhere except the four input words 51
// to 54. Those must be set, because a check would otherwise take the filler as its input. Expected
// and actual records both start from here, so a full comparison also proves which words stayed
// untouched.
std::array<double, CCRESULT_LEN> keptResult(double w52 = 2, double w53 = 0) {
  std::array<double, CCRESULT_LEN> r;
  r.fill(U);
  at(r, ccres::kFuFactor) = 1.2;
  at(r, ccres::kCheckPoints) = w52;
  at(r, ccres::kStrength) = w53;
  at(r, ccres::kPressure) = 0;
  return r;
}

// CodeCheck of an element; the screen output in text.
void runCheck(const Element& el, std::string_view rule, std::span<double> res, int32_t lun, int32_t& ierr,
              std::string& text, std::span<const double> shell = {}) {
  const std::array<double, 18> work1{};
  const std::array<double, 4> work2{};
  // Has to exist before the call so that the messages are caught, and is read before it goes out
  // of scope.
  ScreenCapture screen;
  CodeCheck(CCPLATE_LD, rule, el.itype, el.sect, el.len, el.memb, el.force, work1, el.nplate, el.plate, work2, res,
            shell, lun, ierr);
  text = screen.text();
}

// The driver hands the element to the check of its rule and section kind: its result record is
// the check's own (called directly on a record with the same inputs), with word 20 the kind.
TEST(CodeCheck, DispatchByRuleAndKind) {
  // These wrappers give the checks one signature so that a table row can hold them. The argument
  // order differs between checks: I_beam and TTC take the section record after the plate table,
  // the others with a plate count take it before. The plate table and the record are both vectors
  // of double, so swapping them would still compile.
  auto iDirect = [](const Element& el, std::span<double> r) {
    I_beam(el.force, el.len, el.memb, CCPLATE_LD, el.nplate, el.plate, el.sect, r);
  };
  auto iWsd = [](const Element& el, std::span<double> r) {
    I_wsd(el.force, el.len, el.memb, el.sect, CCPLATE_LD, el.nplate, el.plate, r);
  };
  auto gen = [](const Element& el, std::span<double> r) {
    GEN_beam(el.force, el.len, el.memb, el.sect, CCPLATE_LD, el.nplate, el.plate, r);
  };
  auto genWsd = [](const Element& el, std::span<double> r) {
    GEN_wsd(el.force, el.len, el.memb, el.sect, CCPLATE_LD, el.nplate, el.plate, r);
  };
  // The pipe checks take no plate count but do take a message unit and an error word. The error
  // word is dropped here because the pipe used, with R/t about 19.7, lies within the wall limit.
  auto pipeL = [](const Element& el, std::span<double> r) {
    int32_t e = 0;
    Sname_LRFD_Pipe(el.force, el.len, el.memb, CCPLATE_LD, el.plate, el.sect, r, 6, e);
  };
  auto pipeW = [](const Element& el, std::span<double> r) {
    int32_t e = 0;
    Sname_WSD_Pipe(el.force, el.len, el.memb, CCPLATE_LD, el.plate, el.sect, r, 6, e);
  };
  auto ttc = [](const Element& el, std::span<double> r) {
    TTC(el.force, el.len, el.memb, CCPLATE_LD, el.nplate, el.plate, el.sect, r);
  };
  auto ttcW = [](const Element& el, std::span<double> r) {
    ttc_wsd(el.force, el.len, el.memb, el.sect, CCPLATE_LD, el.nplate, el.plate, r);
  };
  Element chord = iElement();
  chord.itype = 9;
  chord.nplate = 4;
  at(chord.sect, ccsect::kWarping) = 10;
  at(chord.sect, ccsect::kChordCode) = CCTTC_CODE;
  Element nine = genElement();
  nine.itype = 9;
  Element box = genElement();
  box.itype = 3;
  struct Row {
    const char* name;
    const char* rule;
    Element el;
    std::function<void(const Element&, std::span<double>)> direct;
    // Expected word 20. It equals the section type except for the chord, where 901 replaces 9.
    double kind;
  };
  // The names also pin how much of the rule is compared: the tenth character after SNAME_WSD and
  // the three after API_WSD are free.
  const Row rows[] = {
      {"I under SNAME_LRFD", "SNAME_LRFD", iElement(), iDirect, 2},
      {"I under SNAME_WSD with any tenth character", "SNAME_WSDX", iElement(), iWsd, 2},
      {"general section under SNAME_LRFD", "SNAME_LRFD", genElement(), gen, 4},
      {"box under SNAME_LRFD", "SNAME_LRFD", box, gen, 3},
      {"box under SNAME_WSD", "SNAME_WSD ", box, genWsd, 3},
      {"type 9 without the chord code", "SNAME_LRFD", nine, gen, 9},
      {"pipe under SNAME_LRFD", "SNAME_LRFD", pipeElement(250, 12.7), pipeL, 1},
      {"pipe under SNAME_WSD", "SNAME_WSD ", pipeElement(250, 12.7), pipeW, 1},
      {"TTC chord under SNAME_LRFD", "SNAME_LRFD", chord, ttc, 901},
      {"TTC chord under SNAME_WSD", "SNAME_WSD ", chord, ttcW, 901},
      {"TTC chord under API_LRFD", "API_LRFD  ", chord, ttc, 901},
      {"TTC chord under API_WSD with any tail", "API_WSD_XY", chord, ttcW, 901},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto want = keptResult();
    r.direct(r.el, want);
    // Set by hand because the rule's front end writes word 20, and the direct call goes round the
    // front end.
    at(want, ccres::kKind) = r.kind;
    auto got = keptResult();
    int32_t ierr = 0;
    std::string text;
    runCheck(r.el, r.rule, got, 6, ierr, text);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(text, "");
    test::expectWords(got, want);
  }
}

// No check for the kind under the rule: word 1 = 999, word 20 the kind, no error.
TEST(CodeCheck, KindWithoutCheckKeeps999) {
  // The same box gets the general check under the SNAME rules, so a missing check belongs to the
  // pair of rule and kind, not to the kind alone.
  Element box = genElement();
  box.itype = 3;
  Element other = genElement();
  other.itype = 13;
  struct Row {
    const char* name;
    const char* rule;
    Element el;
  };
  const Row rows[] = {
      {"box under API_LRFD", "API_LRFD  ", box},
      {"solid bar under API_LRFD", "API_LRFD  ", other},
      {"solid bar under API_WSD", "API_WSD   ", other},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto got = keptResult();
    // A plausible old utilisation, so that 999 can only come from the driver's preset and a stale
    // value cannot pass for a result.
    at(got, ccres::kUtil) = 0.5;
    int32_t ierr = 0;
    std::string text;
    runCheck(r.el, r.rule, got, 6, ierr, text);
    auto want = keptResult();
    at(want, ccres::kUtil) = 999;
    at(want, ccres::kKind) = r.el.itype;
    test::expectWords(got, want);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(text, "");
  }
}

// Error chains: the failing routine's lines first, then the front end's and the driver's; the
// error word one lower, word 1 the preset 999.
TEST(CodeCheck, ErrorChains) {
  // When the rule name is refused, this line comes first and the reason follows. When a check
  // fails, it comes last, after the lines of the check and of the front end.
  const std::string codeCheck = "\n  *** ERROR IN CodeCheck ***\n";
  struct Row {
    const char* name;
    const char* rule;
    Element el;
    int32_t lun;
    std::string text;
    // The filler where the rule name is refused, as no front end is reached; 1 for the pipes,
    // because the front end writes the kind before it calls the failing check.
    double word20;
  };
  // With Fy 355 the LRFD limit is 44815 / 355, about 126, which R/t = 500 exceeds. The WSD pipe
  // has R/t = 200, below 89630 / 355, about 252, so there it is the limit of 120 that fails. With
  // message unit 0 the text is empty but the error word still drops.
  const Row rows[] = {
      {"NORSOK padded to 10", "NORSOK    ", iElement(), 6,
       codeCheck + "\n\n   \"NORSOK    \" not implemented yet\n", U},
      {"unknown rule", "EUROCODE3", iElement(), 6, codeCheck + "\n\n   \"EUROCODE3\" identificator not recogniced\n", U},
      {"unknown rule, no message unit", "EUROCODE3", iElement(), 0, "", U},
      {"SNAME_LRF is no rule", "SNAME_LRF ", iElement(), 6,
       codeCheck + "\n\n   \"SNAME_LRF \" identificator not recogniced\n", U},
      {"LRFD pipe wall too thin", "SNAME_LRFD", pipeElement(5000, 10), 6,
       "\n  *** ERROR IN Sname_LRFD_Pipe ***\n\n\nR/t  > 44815/F_y !\n\n  *** ERROR IN Sname_LRFD ***\n" + codeCheck, 1},
      {"WSD pipe wall too thin", "SNAME_WSD ", pipeElement(2000, 10), 6,
       "\n  *** ERROR IN Sname_WSD_Pipe ***\n\n\nR/t  > 89630/F_y or R/t >120 !\n\n  *** ERROR IN Sname_WDS ***\n" +
           codeCheck,
       1},
      {"WSD pipe wall too thin, no message unit", "SNAME_WSD ", pipeElement(2000, 10), 0, "", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto got = keptResult();
    at(got, ccres::kUtil) = 0.5;
    // Starts below zero to show that a failure lowers the word by exactly one and does not set it
    // to -1.
    int32_t ierr = -2;
    std::string text;
    runCheck(r.el, r.rule, got, r.lun, ierr, text);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(text, r.text);
    auto want = keptResult();
    at(want, ccres::kUtil) = 999;
    at(want, ccres::kKind) = r.word20;
    test::expectWords(got, want);
  }
  // A message unit other than the screen receives the lines (a file in a scratch folder).
  testsupport::ScratchDir dir;
  auto got = keptResult();
  int32_t ierr = 0;
  std::string text;
  dms::UnitOpenSpec spec;
  spec.name = "codecheck_errors.txt";
  // Stops the test here if the unit cannot be opened, since the checks below rest on it.
  ASSERT_EQ(dms::unitOpen(31, spec), 0);
  runCheck(iElement(), "NORSOK", got, 31, ierr, text);
  // Closed before the file is read back, so that the lines written to the unit are complete on
  // disk.
  dms::unitClose(31);
  EXPECT_EQ(text, "");
  EXPECT_EQ(ierr, -1);
  std::ifstream in(spec.name);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, codeCheck + "\n\n   \"NORSOK\" not implemented yet\n");
}

// A utilisation that is not a finite number is reported as 987, unless the element is not
// checkable (999).
TEST(CodeCheck, NotFiniteUtilisationIs987) {
  // With K = 1 the Euler load about y is pi^2 x 205000 x 9.4e8 / 30000^2, about 2.1e6 N, far below
  // the 1e7 N applied.
  Element overloaded = genElement();
  overloaded.force = {-1e7, 0, 0, 0, 20e6, 0, -1e7, 0, 0, 0, 10e6, 0};
  overloaded.len = 30000;
  // Area and the three inertias are zero while the moduli stay, and the forces are zero too, so
  // the ratios become undefined rather than large. The check prints its own lines here, yet the
  // error word stays 0.
  Element noSection = iElement();
  noSection.sect = {0, 0, 0, 0, 1.5e6, 3.1e5, 6.0e8, 1.2e8, 7.9e11, 0};
  noSection.force = std::vector<double>(18, 0.0);
  // About z the Euler load is pi^2 x 210000 x 2.1417e7 / 5000^2, about 1.78e6 N. The 1.2e6 N of
  // the plain element stays below it; the 2e6 N here does not.
  Element iOverloaded = iElement();
  iOverloaded.force = {-2e6, 0, 0, 0, 1e7, 5e6, -2e6, 0, 0, 0, 2e7, 5e6};
  Element slenderOverloaded = iOverloaded;
  // Rows 1, 2, 4 and 5 are the flanges; row 3, the web, is left alone. Doubling the width takes
  // b/t from 200 / 16 = 12.5 to 25. The axial load is still beyond the Euler load, so the case
  // shows that 999 takes precedence over 987.
  for (int j : {0, 1, 3, 4}) slenderOverloaded.plate[static_cast<size_t>(j * CCPLATE_LD)] = 400;
  struct Row {
    const char* name;
    const char* rule;
    Element el;
    double word1;
    const char* text;
  };
  const Row rows[] = {
      {"GEN_beam beyond the Euler load", "SNAME_LRFD", overloaded, 987, ""},
      {"GEN_wsd beyond the Euler stress", "SNAME_WSD", overloaded, 987, ""},
      {"I_beam beyond the Euler load", "SNAME_LRFD", iOverloaded, 987, ""},
      {"I_beam with a zero section: undefined", "SNAME_LRFD", noSection, 987,
       // three column guards, three lateral-torsional (Iz, A, A It), four Euler
       " I_beam !!\n I_beam !!\n I_beam !!\n I_beam !!\n I_beam !!\n I_beam !!\n I_beam !!\n I_beam !!\n I_beam !!\n"
       " I_beam !!\n"},
      {"slender flanges beyond the Euler load: not checkable", "SNAME_LRFD", slenderOverloaded, 999, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto got = keptResult();
    int32_t ierr = 0;
    std::string text;
    runCheck(r.el, r.rule, got, 6, ierr, text);
    EXPECT_EQ(at(got, ccres::kUtil), r.word1);
    // Neither 987 nor 999 counts as a failure: a caller has to look at word 1, not just at the
    // error word.
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(text, r.text);
  }
}

// The number of check points (word 52) is clamped to the force rows supplied before dispatch;
// member-data words beyond the caller's read as 0.8.
TEST(CodeCheck, CheckPointsAndMemberData) {
  struct Row {
    const char* name;
    double w52;
    size_t forceWords;
    // Word 52 as the driver leaves it. A 0 means three points, so it stays when three rows exist
    // and becomes 2 when there are two. With no rows it cannot be 0, which would ask for three;
    // the driver writes 0.25, which counts as no point.
    double w52After;
    // Word 52 for the direct call, which has no driver to clamp it. It may differ from the value
    // left by the driver as long as it selects the same points: 3 for 0, or 0.3 for 0.25.
    double directW52;
  };
  const Row rows[] = {
      {"3 asked, 2 rows", 3, 12, 2, 2},
      {"unset (3), 2 rows", 0, 12, 2, 2},
      {"unset (3), 3 rows", 0, 18, 0, 3},
      {"1 asked, 3 rows", 1, 18, 1, 1},
      {"5 asked, 3 rows", 5, 18, 3, 3},
      {"0.3 asked: no point", 0.3, 18, 0.3, 0.3},
      {"no rows: no point", 3, 0, 0.25, 0.3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Element el = iElement();
    el.force.resize(r.forceWords);
    auto got = keptResult(r.w52);
    int32_t ierr = 0;
    std::string text;
    runCheck(el, "SNAME_LRFD", got, 6, ierr, text);
    EXPECT_EQ(at(got, ccres::kCheckPoints), r.w52After);

    Element full = iElement();
    full.force.resize(18, 0.0);
    std::copy(el.force.begin(), el.force.end(), full.force.begin());
    // The direct call gets three full rows, with zeros where the driver was given none. Equal
    // results then show that the driver's check did not use forces from rows that were not
    // supplied.
    std::fill(full.force.begin() + static_cast<long>(r.forceWords), full.force.end(), 0.0);
    auto want = keptResult(r.directW52);
    I_beam(full.force, full.len, full.memb, CCPLATE_LD, 5, full.plate, full.sect, want);
    at(want, ccres::kKind) = 2;
    // An input word, not a result: the two calls may start from different values, so it is aligned
    // before the records are compared.
    at(want, ccres::kCheckPoints) = r.w52After;
    test::expectWords(got, want);
  }

  // Member data of one word: Cmy and Cmz read as 0.8.
  Element shortMemb = iElement();
  // Drops 0.85 and 0.6 from words 4 and 5, so the result has to follow the substituted 0.8 and not
  // the usual member data.
  shortMemb.memb = {1.0};
  auto got = keptResult();
  int32_t ierr = 0;
  std::string text;
  runCheck(shortMemb, "SNAME_LRFD", got, 6, ierr, text);
  Element padded = iElement();
  padded.memb = {1.0, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8};
  auto want = keptResult();
  I_beam(padded.force, padded.len, padded.memb, CCPLATE_LD, 5, padded.plate, padded.sect, want);
  at(want, ccres::kKind) = 2;
  test::expectWords(got, want);
}

// Shell sections without a shell record: word 1 = 999, word 20 the type, nothing else, no error.
TEST(CodeCheck, ShellSectionWithoutCheck) {
  for (int32_t itype : {101, 102}) {
    SCOPED_TRACE(itype);
    Element el = genElement();
    el.itype = itype;
    const std::vector<double> shell(60, 1.0);
    // An empty record and one of 60 ones, whose type word is not 101 or 102, must behave alike:
    // neither is taken as a shell record.
    for (std::span<const double> rec : {std::span<const double>(), std::span<const double>(shell)}) {
      // Asks for three points although genElement supplies two force rows. The expected record
      // keeps the 3, so word 52 is not clamped when a shell section gets no check.
      auto got = keptResult(3);
      at(got, ccres::kUtil) = 0.5;
      int32_t ierr = 0;
      std::string text;
      runCheck(el, "SNAME_LRFD", got, 6, ierr, text, rec);
      auto want = keptResult(3);
      at(want, ccres::kUtil) = 999;
      at(want, ccres::kKind) = itype;
      test::expectWords(got, want);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(text, "");
    }
  }
}

// Words a check does not write keep the previous element's values.
TEST(CodeCheck, UnwrittenWordsKeepTheirContents) {
  auto got = keptResult();
  // Distinct values in words the general check does not write, so that a cleared or exchanged word
  // would be noticed. A caller reusing one record must not read such words as results of the
  // latest element.
  at(got, 19) = 19.0;
  at(got, ccres::kGovCheck) = 21.0;
  at(got, ccres::kCheckWords) = 50.0;
  int32_t ierr = 0;
  std::string text;
  runCheck(genElement(), "SNAME_LRFD", got, 6, ierr, text);
  EXPECT_EQ(at(got, 19), 19.0);
  EXPECT_EQ(at(got, ccres::kGovCheck), 21.0);
  EXPECT_EQ(at(got, ccres::kCheckWords), 50.0);
  EXPECT_EQ(at(got, ccres::kKind), 4.0);
  // Shows that a check really ran; otherwise the words above would be unchanged for the trivial
  // reason that nothing was computed.
  EXPECT_NE(at(got, ccres::kUtil), 999.0);
}

}  // namespace
}  // namespace sections
