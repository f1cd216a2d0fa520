/*
 * Checks the message printing against the exact text that reaches a file, and the text helpers
 * directly on strings. The fixture resets the shared state, installs a fixed clock and directs
 * messages to unit 23; a test then raises messages and reads the file back through output(). Table
 * rows share that one file, so it is removed after each row. The tests without the fixture call
 * functions that return their result in a string.
 */
#include "dms/rafmsg.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "dms/luntab.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "testsupport/testsupport.h"

namespace {

// One-digit month and day make the leading zeros of the stamp visible.
void fixedClock(int32_t& y, int32_t& mo, int32_t& d, int32_t& h, int32_t& mi, int32_t& s) {
  y = 2024, mo = 1, d = 5, h = 13, mi = 45, s = 12;
}

// s must not be longer than n: the unsigned difference would wrap and the string constructor would
// throw.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Messages go to unit 23, which nobody opens: they land in "fort.23".
class RafMsg : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because it replaces the whole state, including the clock set next.
    dms::rafResetForTests();
    dms::rafState().clock = fixedClock;
    dms::rafini(23);
  }
  void TearDown() override {
    dms::rafResetForTests();
    // The reset closes the units of the file slots, not the message unit, so 23 is closed here.
    dms::unitClose(23);
  }
  std::string output() {
    // Closing the unit first ensures that the lines written so far are in the file. A missing file
    // means that nothing was printed and gives an empty string.
    dms::unitClose(23);
    std::error_code ec;
    return std::filesystem::exists("fort.23", ec) ? testsupport::readFile("fort.23") : std::string();
  }
  // As a member it outlives TearDown, so unit 23 is closed before the directory object is
  // destroyed.
  testsupport::ScratchDir dir_;
};

TEST_F(RafMsg, PrintsTheThreeLineBlock) {
  struct Row {
    const char* name;
    int32_t code;
    const char* routine;
    int32_t label;
    int32_t integer;
    const char* text;
    bool slot;  // unit 22 current, entry: array 5, address 17, 10 elements
    // Negative for a printed ERROR or FATAL ERROR, positive for INFO and WARNING, whatever the
    // sign of code.
    int32_t returned;
    std::string lines;
  };
  const std::string hdrErr = " *** QUENDO ERROR - 24-01-05 13:45:12 - Routine ";
  // Header and detail lines are 80 wide, the leading blank plus 79 characters; text lines are 75,
  // five characters before the 70 of the text.
  const Row rows[] = {
      {"read-locked file, detail level 1", 1023, "RAFGIN", 0, -12345, "*DUMMY*", true, -1023,
       pad(hdrErr + "RAFGIN:", 80) + "\n" + pad(" *** File 22 / Msg_no 1023:", 80) + "\n" +
           pad(" *** File is read locked", 75) + "\n"},
      {"detail level 4 with array, address and elements", 1025, "RFFNFP", 0, -12345, "*DUMMY*", true, -1025,
       pad(hdrErr + "RFFNFP:", 80) + "\n" +
           pad(" *** File 22 / Array 5 / Address 17 / Elements 10 / Msg_no 1025:", 80) + "\n" +
           pad(" *** Array type mismatch", 75) + "\n"},
      {"number outside the catalogue", 999, "TESTER", 0, -12345, "*DUMMY*", false, -999,
       pad(hdrErr + "TESTER:", 80) + "\n" +
           pad(" *** Error no       999 (No text defined for this error number)", 75) + "\n"},
      {"warning with its text and no slot", 1010, "TESTER", 0, -12345, "1", false, 1010,
       pad(" === QUENDO WARNING - 24-01-05 13:45:12 - Routine TESTER:", 80) + "\n" +
           pad(" === File 0 / Msg_no 1010:", 80) + "\n" + pad(" === File converted from QUENDO revision 1", 75) +
           "\n"},
      {"label and integer", -1038, "RFFIOP", 7, 10, "*DUMMY*", false, -1038,
       pad(hdrErr + "RFFIOP - Label 7:", 80) + "\n" +
           pad(" *** Attempt to open more than 10 QUENDO files simultanously", 75) + "\n"},
      {"routine name with a trailing blank", 1032, "RFALL ", 0, 9, "*DUMMY*", true, -1032,
       pad(hdrErr + "RFALL :", 80) + "\n" +
           pad(" *** File 22 / Array 5 / Address 17 / Elements 10 / Msg_no 1032:", 80) + "\n" +
           pad(" *** Corrupt MFP: Unknown datatype no (9)", 75) + "\n"},
      {"fatal error", 1050, "TESTER", 0, -12345, "*DUMMY*", false, -1050,
       pad(" !!! QUENDO FATAL ERROR - 24-01-05 13:45:12 - Routine TESTER:", 80) + "\n" +
           pad(" !!! File 0 / Msg_no 1050:", 80) + "\n" +
           pad(" !!! Core copy of CHKEY corrupted (overwritten) during execution", 75) + "\n"},
      {"info prints nothing", 1001, "TESTER", 0, -12345, "*DUMMY*", false, 1001, ""},
      {"undefined number of the warning decade", 1015, "TESTER", 0, -12345, "*DUMMY*", false, 1015,
       pad(" === QUENDO WARNING - 24-01-05 13:45:12 - Routine TESTER:", 80) + "\n" +
           pad(" === NOT YET DEFINED", 75) + "\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dms::RafState& s = dms::rafState();
    if (r.slot) {
      // Slot 1 is the first array element, so current = 1 makes this unit the one shown in the
      // detail line.
      s.slots[0].unit = 22;
      s.current = 1;
      s.entry.arrno = 5;
      s.entry.address = 17;
      s.entry.used = 10;
    } else {
      // Without a current slot the detail line shows file 0.
      s.current = 0;
    }
    int32_t code = r.code;
    dms::RFMESS(code, r.routine, r.label, r.integer, r.text);
    EXPECT_EQ(code, r.returned);
    EXPECT_EQ(output(), r.lines);
    // Otherwise the next row would also read this row's lines.
    std::filesystem::remove("fort.23");
    // Nothing opened unit 22; a zero here keeps the reset in TearDown from closing it.
    s.slots[0].unit = 0;
  }
}

TEST_F(RafMsg, SilentWithoutUnit) {
  dms::rafini(0);
  int32_t code = -1020;
  dms::RFMESS(code, "RFIOLD", 0, -12345, "*DUMMY*");
  // Positive although 1020 is an ERROR, since without a unit nothing was printed.
  EXPECT_EQ(code, 1020);
  dms::RFTRBK("RAFOLD");
  EXPECT_EQ(output(), "");
}

TEST_F(RafMsg, TracebackAndStatusMapping) {
  dms::RFTRBK("RAFOLD");
  // The slash in the format produces the empty first line.
  EXPECT_EQ(output(), "\n *** Error return from RAFOLD\n");
  std::filesystem::remove("fort.23");

  struct Row {
    const char* name;
    int32_t status, operation, returned;
    const char* text;
    std::string reason;  // the line after the message: the text of the error number
  };
  // The reasons are taken from strerror at run time, because their wording depends on the
  // platform. A rejected argument such as -991 has no reason line.
  const Row rows[] = {
      {"illegal unit", -991, 1, -1041, " *** Illegal file no in FFILE", ""},
      {"negative count", -995, 2, -1045, " *** Negative word count in FFILE", ""},
      {"read failure", -5, 2, -1036, " *** Cannot read from file - Computer's error flag = 5",
       " *** " + std::string(std::strerror(5)) + "\n"},
      {"write failure", -28, 1, -1035, " *** Cannot write to file - Computer's error flag = 28",
       " *** " + std::string(std::strerror(28)) + "\n"},
      {"read beyond the file", -dms::UNIT_SHORT_RECORD, 2, -1036,
       " *** Cannot read from file - Computer's error flag = 5004", " *** record beyond the end of the file\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t status = r.status;
    dms::RFFSTA(status, "FFTEST", 0, r.operation);
    EXPECT_EQ(status, r.returned);
    const std::string out = output();
    // Only the end is compared, as the header and detail lines come before the text.
    EXPECT_TRUE(out.ends_with(pad(r.text, 75) + "\n" + r.reason)) << out;
    std::filesystem::remove("fort.23");
  }
}

TEST(RFSUBS, FillsIntegerAndText) {
  struct Row {
    const char* name;
    const char* text;
    int32_t integer;
    const char* string;
    const char* want;
  };
  // Both sides are padded to 70, which also checks that the length is kept; the blank left after
  // "generated on" merges into that padding.
  const Row rows[] = {
      {"unknown integer", "flag = <I>", -12345, "", "flag = <UNKNOWN>"},
      {"single digit", "flag = <I> end", 5, "", "flag = 5 end"},
      {"negative keeps its sign", "flag=<I>", -7, "", "flag=-7"},
      {"blank text removes the marker", "generated on <A>", 0, "   ", "generated on"},
      {"text trimmed", "(version <A>) - update", 0, "3  ", "(version 3) - update"},
      {"only the first marker", "<I> <I>", 1, "", "1 <I>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string t = pad(r.text, 70);
    dms::RFSUBS(t, r.integer, r.string);
    EXPECT_EQ(t, pad(r.want, 70));
  }
}

TEST(RFSQZB, SqueezesInnerBlankRuns) {
  struct Row {
    const char* in;
    const char* out;
  };
  // The first row keeps its 12 characters: six of squeezed text, then six blanks. An all-blank
  // line stays as it is.
  const Row rows[] = {{"  a  b   c  ", " a b c      "}, {"ab c", "ab c"}, {"    ", "    "}, {"a    ", "a    "}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    std::string s = r.in;
    dms::RFSQZB(s);
    EXPECT_EQ(s, r.out);
  }
}

TEST(RFDATE, Forms) {
  dms::rafResetForTests();
  dms::rafState().clock = fixedClock;
  // Filled with x so that a character the stamp fails to overwrite would show.
  std::string s(16, 'x');
  dms::RFDATE(s, 1);
  EXPECT_EQ(s, "20240105  134512");
  s.assign(17, 'x');
  dms::RFDATE(s, 2);
  EXPECT_EQ(s, "24-01-05 13:45:12");
  s.assign(10, 'x');
  dms::RFDATE(s, 3);
  EXPECT_EQ(s, "          ");
  // A shorter stamp cuts the text, leaving just the date of form 1.
  s.assign(8, 'x');
  dms::RFDATE(s, 1);
  EXPECT_EQ(s, "20240105");
  // The state is shared by the whole process, so the fixed clock must not stay behind for other
  // tests.
  dms::rafResetForTests();
}

}  // namespace
