/*
 * Exercises the text, number, clock and console helpers, many of them through tables whose rows
 * pair inputs with the exact result expected. SCOPED_TRACE puts the row into a failure message,
 * and since the checks are EXPECT ones the loop still goes on to the later rows. Several output
 * arguments are filled beforehand with a value the call must either replace or leave alone, so
 * that both cases can be told apart. Tests that print capture the screen text and compare it to
 * the character. The file-opening test depends on a status kept between calls, so it resets that
 * first and its steps must stay in order.
 */
#include "dms/failure.h"
#include "dms/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ScreenCapture;

// Both searches run on the same rows because they share one notion of blank: only the space
// counts, so a tab or a NUL ends either search. In "\tA \t  " the second tab is at position 4,
// giving last 4, and the first tab gives first 1.
TEST(LENTRM, TrimmedLengthAndFirstNonBlank) {
  std::string at200(256, ' ');
  // Positions count from 1, so index 199 is column 200.
  at200[199] = 'Q';
  struct Row {
    const char* name;
    std::string text;
    int32_t last, first;
  } rows[] = {
      {"256 blanks", std::string(256, ' '), 0, 0},
      {"letter in column 200", at200, 200, 200},
      {"one character", "X", 1, 1},
      {"empty", "", 0, 0},
      {"leading blanks", "   AB", 5, 4},
      {"tab is not blank", "\tA \t  ", 4, 1},
      {"last column", std::string(1023, ' ') + "Z", 1024, 1024},
      {"NUL is not blank", std::string("A\0 ", 3), 2, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dms::LENTRM(r.text), r.last);
    EXPECT_EQ(dms::IFNBLK(r.text), r.first);
  }
}

// The characters ` and { sit directly before a and after z in ASCII, so they catch a range test
// that is off by one. The byte row checks that values above 127 pass through unchanged, and the
// row with n = 9 that the count is held to the text's length.
TEST(UPCASE, FoldsOnlyTheFirstNLettersAToZ) {
  struct Row {
    const char* name;
    std::string text;
    int32_t n;
    std::string want;
  } rows[] = {
      {"all", "abz{`AZ", 7, "ABZ{`AZ"},
      {"first three", "abcdef", 3, "ABCdef"},
      {"zero", "abc", 0, "abc"},
      {"negative", "abc", -1, "abc"},
      {"beyond the length", "ab", 9, "AB"},
      {"bytes above 127 stay", "\xe9x\xff", 3, "\xe9X\xff"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string t = r.text;
    dms::UPCASE(t, r.n);
    EXPECT_EQ(t, r.want);
  }
}

// The length of s is fixed: the result is padded or cut to it, so an empty s stays empty. For "  A
// " (length 5) the trimmed "A" leaves room for four characters of "BCDEFG", giving "ABCDE". Blanks
// inside t are kept, leading ones included.
TEST(STRAPP, TrimsAndAppendsWithinTheLength) {
  struct Row {
    const char* name;
    std::string s, t, want;
  } rows[] = {
      {"trimmed both sides", "  AB      ", "CD", "ABCD      "},
      {"blank S", "          ", "CD", "CD        "},
      {"cut to the length", "ABCDEFGH", "XYZ", "ABCDEFGH"},
      {"T cut", "  A  ", "BCDEFG", "ABCDE"},
      {"T with blanks kept", "A   ", " B", "A B "},
      {"empty S", "", "AB", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string s = r.s;
    dms::STRAPP(s, r.t);
    EXPECT_EQ(s, r.want);
  }
  // T viewing S itself: the whole result is formed before it is stored.
  std::string s = " AB ";
  // The trimmed "AB" followed by the old s gives "AB AB ", which is cut to the four characters "AB
  // A". Storing piece by piece would change t while it is still being read.
  dms::STRAPP(s, s);
  EXPECT_EQ(s, "AB A");
}

// Codes are reduced to their low 8 bits: 328 = 256 + 72 becomes H, and 200 becomes the byte 0xC8.
// In the first row the 74 behind the zero must not appear.
TEST(INT2CH, PlacesCodesUpToTheFirstZero) {
  struct Row {
    const char* name;
    std::vector<int32_t> codes;
    int32_t n;
    std::string want;
  } rows[] = {
      {"stops at zero", {72, 73, 0, 74}, 4, "HI    "},
      {"low 8 bits", {328, 200, 97}, 3, "H\xc8" "a   "},
      {"fewer than the codes", {65, 66, 67}, 2, "AB    "},
      // A count above the text's length places only what fits.
      {"count above the length", {65, 66, 67, 68, 69, 70, 71, 72}, 8, "ABCDEF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Filled with x so that the blanks expected behind the placed characters prove the whole text
    // was cleared first.
    std::string text = "xxxxxx";
    int32_t ierr = 3;
    dms::INT2CH(text, r.codes, r.n, 6, ierr);
    EXPECT_EQ(text, r.want);
    EXPECT_EQ(ierr, 3);
  }
}

// A refused count leaves the text alone and lowers ierr by one from whatever it held, here -2 to
// -3, rather than setting a fixed code.
TEST(INT2CH, RefusesACountOfZeroOrLess) {
  for (int32_t n : {0, -7}) {
    SCOPED_TRACE(n);
    ScreenCapture screen;
    std::string text = "keep";
    int32_t ierr = -2;
    const int32_t codes[1] = {65};
    dms::INT2CH(text, codes, n, 6, ierr);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(ierr, -3);
    // The count is printed right-aligned in ten columns, hence nine blanks before 0 and eight
    // before -7.
    EXPECT_EQ(screen.text(), "\n\n   Error in routine *INT2CH*              \n\n\n"
                             "   Inpus string has illegal length            :" +
                                 std::string(n == 0 ? "         0" : "        -7") + "\n");
  }
}

// The leading blank is not part of the 80: in the cut row 79 a's and the b are kept, the c is
// dropped, and 81 characters reach the screen.
TEST(WRPRMT, WritesABlankAndAtMost80CharactersLeavingTheLineOpen) {
  struct Row {
    const char* name;
    std::string prompt, want;
  } rows[] = {
      {"trailing blanks kept", "File name:  ", " File name:  "},
      {"cut to 80", std::string(79, 'a') + "bc", " " + std::string(79, 'a') + "b"},
      {"empty", "", " "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture screen;
    dms::WRPRMT(6, r.prompt);
    EXPECT_EQ(screen.text(), r.want);
    // Writing an empty record adds just the line end, which shows that the prompt had left its
    // line open.
    dms::unitWrite(6, "");
    EXPECT_EQ(screen.text(), r.want + "\n");
  }
}

// An answer is its line without the blanks before and after it, whatever the program asks for
// (a file name or a value); the room counts what is left. The prompt stays on the screen, and the
// read's status says when the input has ended.
TEST(askAnswer, TakesTheLineWithoutTheBlanksAroundIt) {
  struct Row {
    const char* name;
    std::string line;
    std::size_t room;
    bool taken;
    std::string answer;  // trimmed
    int status;
  } rows[] = {
      {"blanks before and after", "  o.txt  \n", 8, true, "o.txt", 0},
      {"tabs around", "\to.txt\t\n", 8, true, "o.txt", 0},
      {"inner blanks kept", " my file.txt \n", 11, true, "my file.txt", 0},
      {"only blanks", "    \n", 8, true, "", 0},
      {"leading blanks not counted against the room", "        abcd\n", 4, true, "abcd", 0},
      {"too long without its blanks", " abcde \n", 4, false, "", 0},
      {"input ended", "", 8, true, "", dms::UNIT_EOF},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::istringstream in(r.line);
    std::ostringstream out;
    // The console now uses streams local to this row, so the units are reset at the end of the
    // loop body, before those streams are destroyed.
    dms::consoleRedirect(&in, &out, &out);
    std::string text = "stale";
    int status = 99;
    EXPECT_EQ(dms::askAnswer("Name :", 16, r.room, text, status), r.taken);
    EXPECT_EQ(status, r.status);
    // The text comes back 16 characters wide in each case, all blank when the answer is refused or
    // the input has ended; "stale" must not survive.
    EXPECT_EQ(text, r.answer + std::string(16 - r.answer.size(), ' '));
    dms::unitFlushAll();
    // Only the start is compared, because a refused answer puts its message behind the prompt.
    EXPECT_TRUE(out.str().starts_with(" Name :")) << out.str();
    dms::unitReset();
  }
}

// The search starts from 1e20 for the minimum and -1e20 for the maximum, and these show through
// when no value passes them: for 2e20 and 3e20 the minimum reported is the start value, not 2e20.
// The 0 and 0 result is kept for tables where nothing was counted.
TEST(RMINMX, SkipsUndefinedValues) {
  const double big = 1.0000000200408773e20;   // 1e20 as a 4-byte real
  const double undef = 3.4028234663852886e38;  // 3.402823466e38 as a 4-byte real
  struct Row {
    const char* name;
    std::vector<double> v;
    int32_t nw, n;
    double vmin, vmax;
  } rows[] = {
      {"undefined skipped", {3, undef, -2}, 1, 3, -2, 3},
      {"undefined only", {undef, undef}, 2, 1, 0, 0},
      // The threshold 0.999 * 3.402823466e38 in double precision is skipped, just below it not.
      {"at the threshold", {3.3994206425340002e38, 5}, 2, 1, 5, 5},
      {"below the threshold", {3.399420642534e38, 5}, 1, 2, 5, 3.399420642534e38},
      {"all above 1e20", {2e20, 3e20}, 2, 1, big, 3e20},
      {"all below -1e20", {-5e20, -2e21}, 1, 2, -2e21, -big},
      {"every column visited", {1, 2, 3, -4, 5, 6}, 2, 3, -4, 6},
      {"N zero", {1}, 1, 0, 0, 0},
      {"NW zero", {1}, 0, 1, 0, 0},
      // NaN is no number: skipped as the undefined value is.
      {"NaN skipped", {std::nan(""), 3, -2}, 1, 3, -2, 3},
      {"NaN only", {std::nan(""), std::nan("")}, 1, 2, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double lo = -1, hi = -1;
    dms::RMINMX(r.v, r.nw, r.n, lo, hi);
    EXPECT_EQ(lo, r.vmin);
    EXPECT_EQ(hi, r.vmax);
  }
}

TEST(IPOSIT, FirstPositionOfTheValue) {
  struct Row {
    const char* name;
    int32_t value;
    std::vector<int32_t> list;
    int32_t n, want;
  } rows[] = {
      {"first of two", 7, {3, 7, 7}, 3, 2},
      {"absent", 4, {3, 7, 7}, 3, 0},
      {"beyond n", 7, {3, 7}, 1, 0},
      {"n zero", 3, {3}, 0, 0},
      // A negative n still examines position 1.
      {"negative n, found", 3, {3}, -2, 1},
      {"negative n, absent", 7, {3, 7}, -2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dms::IPOSIT(r.value, r.list, r.n), r.want);
  }
  // Item i spans p(i) up to p(i+1): item 2 has 9 - 4 = 5 entries and item 3 has none. Item 4 would
  // need a fifth pointer, so the call throws.
  const std::vector<int32_t> p{1, 4, 9, 9};
  EXPECT_EQ(dms::NPCNT(2, p), 5);
  EXPECT_EQ(dms::NPCNT(3, p), 0);
  EXPECT_THROW(dms::NPCNT(4, p), dms::ContractViolation);
  // Pointers come from data: a count beyond 32 bits saturates.
  const std::vector<int32_t> far{-2147483647 - 1, 2147483647};
  // The true difference is 4294967295, which does not fit in 32 bits and is held at the largest
  // value.
  EXPECT_EQ(dms::NPCNT(1, far), 2147483647);
}

// The test is on the ratio b/a with both bounds excluded: 100.5/100 = 1.005 lies inside 0.99 to
// 1.01, while 5/4 = 1.25 equals 1 + 0.25 exactly and fails. Swapping a and b can therefore change
// the answer.
TEST(RELEQU, RelativeEqualityWithinTheTolerance) {
  struct Row {
    const char* name;
    double a, b, tol;
    int32_t want;
  } rows[] = {
      {"within", 100, 100.5, 0.01, 1},
      {"outside", 100, 101.5, 0.01, 0},
      {"both zero", 0, 0, 0, 1},
      {"both tiny", 1e-120, 5e-100, 0.1, 1},
      {"tiny and one", 1e-120, 1, 0.5, 0},
      // A zero a and a non-zero b: ratio 0, equal only for a tolerance above 1.
      {"zero a, tolerance 1", 0, 1, 1, 0},
      {"zero a, tolerance 1.5", 0, 1, 1.5, 1},
      {"opposite signs", -1, 1, 1, 0},
      {"ratio exactly at the bound", 4, 5, 0.25, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dms::RELEQU(r.a, r.b, r.tol), r.want);
    EXPECT_EQ(dms::RELEQL(r.a, r.b, r.tol), r.want == 1);
  }
}

TEST(DIST3D, DistanceOfTwoPoints) {
  // The differences 3, 4 and 0 give exactly 5, so an exact comparison is sound here.
  EXPECT_EQ(dms::DIST3D(std::vector<double>{1, 2, 3}, std::vector<double>{4, 6, 3}), 5.0);
  EXPECT_EQ(dms::DIST3D(std::vector<double>{-1, -1, -1}, std::vector<double>{-1, -1, -1}), 0.0);
  EXPECT_THROW(dms::DIST3D(std::vector<double>{1, 2}, std::vector<double>{1, 2, 3}), dms::ContractViolation);
}

// The packed value is 7 + (1000 * 12 + 345) / 1e6 = 7.012345. The second and third numbers have
// three decimal digits each, so one of 1000 or more would carry into its neighbour.
TEST(PACK3I, PacksAndUnpacksThreeSmallIntegers) {
  double r = 0;
  int32_t a = 7, b = 12, c = 345;
  dms::PACK3I(r, a, b, c, 1);
  EXPECT_EQ(r, 7.012345);
  a = b = c = -1;
  // Truncating instead of rounding would give 12344 and so 344 for the last part.
  dms::PACK3I(r, a, b, c, 2);  // (r - 7) * 1e6 = 12344.999999999829 rounds to 12345
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 12);
  EXPECT_EQ(c, 345);
  r = 0.000999;
  dms::PACK3I(r, a, b, c, 2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 999);
  dms::PACK3I(r, a, b, c, 3);  // other modes do nothing
  EXPECT_EQ(r, 0.000999);
  EXPECT_EQ(c, 999);
  // A value beyond the integer range saturates instead of failing.
  r = std::numeric_limits<double>::quiet_NaN();
  dms::PACK3I(r, a, b, c, 2);
  EXPECT_EQ(a, 0);
  for (double huge : {1e300, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(huge);
    r = huge;
    dms::PACK3I(r, a, b, c, 2);  // every part held to the 32-bit range, no failure
    EXPECT_EQ(a, 2147483647);
    EXPECT_EQ(b, 2147483647);
  }
}

// True marks a value outside the range, not a finite one: the bounds themselves, infinity and NaN
// give true, and 0 gives false.
TEST(ISFINI, TrueOutsideTheOpenRange) {
  struct Row {
    double x;
    bool want;
  } rows[] = {{1e100, true},
              {9.9e99, false},
              {-1e100, true},
              {-9.9e99, false},
              {0, false},
              {std::numeric_limits<double>::infinity(), true},
              {std::numeric_limits<double>::quiet_NaN(), true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_EQ(dms::ISFINI(r.x), r.want);
  }
}

// Codes without a constant, such as 0, 19, -3 and 33, give 0 rather than an error.
TEST(ISYPAR, SystemConstants) {
  struct Row {
    int32_t code, want;
  } rows[] = {{1, 5},   {2, 6},   {3, 1},   {13, 1},  {17, 1},   {4, 7},   {5, 15},  {6, 2147483647},
              {7, 76},  {10, 76}, {11, 32}, {32, 32}, {12, 4},   {16, 4},  {14, 2},  {15, 2},
              {18, 512}, {20, 20}, {26, 26}, {31, 31}, {0, 0},   {19, 0},  {-3, 0},  {33, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(dms::ISYPAR(r.code), r.want);
  }
}

TEST(DATTIM, GivesTheLocalClock) {
  int32_t y, mo, d, h, mi, s;
  std::time_t before = std::time(nullptr);
  dms::DATTIM(y, mo, d, h, mi, s);
  std::tm t{};
  localtime_r(&before, &t);
  // tm_year counts from 1900. The other fields are checked only for their range, since the clock
  // may move on between the two readings; a second of 60 allows for a leap second.
  EXPECT_EQ(y, t.tm_year + 1900);
  EXPECT_GE(mo, 1);
  EXPECT_LE(mo, 12);
  EXPECT_GE(d, 1);
  EXPECT_LE(d, 31);
  EXPECT_LE(h, 23);
  EXPECT_LE(mi, 59);
  EXPECT_LE(s, 60);
}

TEST(OPNTXT, OpensByFlagAndReportsFailureSilently) {
  testsupport::ScratchDir dir;
  ScreenCapture screen;
  // The status outlives a call, so it is put back to its default here to keep earlier opens from
  // affecting this test.
  dms::opntxtState() = {};
  testsupport::writeFile("in.txt", "line\n");
  int32_t ierr = 5;
  // Flag 1: the file must exist; the name is used up to its last non-blank.
  dms::OPNTXT("in.txt    ", 31, 1, ierr);
  // Success does not clear ierr, so the 5 survives; for the same reason ierr is set back to 0 by
  // hand before the later calls.
  EXPECT_EQ(ierr, 5);
  std::string line;
  EXPECT_EQ(dms::unitReadLine(31, line), 0);
  EXPECT_EQ(line, "line");
  dms::OPNTXT("missing.txt", 32, 1, ierr);
  EXPECT_EQ(ierr, -1);
  // A negative flag keeps the status of the previous call (must exist).
  ierr = 0;
  dms::OPNTXT("missing.txt", 32, -1, ierr);
  EXPECT_EQ(ierr, -1);
  // Flag 0 creates the file; a negative flag then also creates.
  ierr = 0;
  dms::OPNTXT("out.txt", 33, 0, ierr);
  EXPECT_EQ(ierr, 0);
  // The same name and flag failed above; now the kept status is the one from the flag 0 call, so
  // the file is created.
  dms::OPNTXT("missing.txt", 32, -1, ierr);
  EXPECT_EQ(ierr, 0);
  dms::unitCloseAll();
  EXPECT_TRUE(std::filesystem::exists("out.txt"));
  EXPECT_TRUE(std::filesystem::exists("missing.txt"));
  // Even the two failed opens print nothing; ierr is the only sign of them.
  EXPECT_EQ(screen.text(), "");
}

}  // namespace
