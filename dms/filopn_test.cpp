/*
 * Checks that the integer codes of FILOPN and FILCLS lead to the right files, unit table entries,
 * error words and message lines. Each test runs on a freshly reset unit table, with message unit 6
 * captured in one string stream and unit 0 in another. A typical test makes its files, calls the
 * routine, then compares ierr, the captured text and what is left on disk. Most calls are made
 * with echo or errors both wanted and suppressed, since the error word must not depend on the
 * messages.
 */
#include "dms/filopn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "dms/util.h"
#include "testsupport/testsupport.h"

// Expected texts were printed by gfortran from the layouts, e.g.
//   write(9,"(/,/,/,' *** ERROR DURING OPENING OF FILE UNIT',I5)") 0
//   write(9,"(5X,'ILLEGAL FILE UNIT')")

namespace {

using namespace dms;
using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;

// Shared fixture of both groups of tests. The streams are members because the console units keep
// pointing at them while a test runs; TearDown resets the unit table before they are destroyed.
class FileOpenClose : public ::testing::Test {
 protected:
  void SetUp() override {
    unitReset();
    consoleRedirect(&in, &out, &err);
  }
  void TearDown() override { unitReset(); }
  // Returns what reached unit 6 since the previous call and empties the stream, so that each check
  // sees just the text of the calls before it. The flush comes first because the unit table may
  // still hold written lines.
  std::string screen() {
    unitFlushAll();
    std::string s = out.str();
    out.str("");
    return s;
  }

  testsupport::ScratchDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};

using FILOPN = FileOpenClose;
using FILCLS = FileOpenClose;

TEST_F(FILOPN, RefusesIllegalUnits) {
  struct Row {
    int32_t unit;
    const char* text;
  };
  // The unit is printed with I5, right-justified in five places: 0 follows four blanks, 100 two,
  // -1 three.
  const Row rows[] = {
      {0, "\n\n\n *** ERROR DURING OPENING OF FILE UNIT    0\n     ILLEGAL FILE UNIT\n"},
      {100, "\n\n\n *** ERROR DURING OPENING OF FILE UNIT  100\n     ILLEGAL FILE UNIT\n"},
      {-1, "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   -1\n     ILLEGAL FILE UNIT\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.unit);
    // Starts from a value FILOPN does not return here, so the check fails if the error word is
    // left unset.
    int32_t ierr = 5;
    // The dms:: prefix is needed in these tests because FILOPN and FILCLS alone also name the
    // fixture aliases above.
    dms::FILOPN("a.txt", r.unit, 1, 0, 1, 0, 0, 1, 6, ierr);
    EXPECT_EQ(ierr, -901);
    EXPECT_EQ(screen(), r.text);
    // Neither value may produce a message, yet the error word must still be set. Output wrongly
    // sent to unit 0 would show up in err, which is why that stream is checked after the loop.
    for (int32_t msg : {0, -1}) {
      ierr = 0;
      dms::FILOPN("a.txt", r.unit, 1, 0, 1, 0, 0, 1, msg, ierr);
      EXPECT_EQ(ierr, -901);
    }
  }
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(err.str(), "");
  // Status 1 would have created the file, so its absence shows that the unit is checked before the
  // open.
  EXPECT_FALSE(fs::exists("a.txt"));
}

// Both ends of the permitted range are inclusive. Echo is 0, so a successful open must leave the
// screen empty.
TEST_F(FILOPN, AcceptsUnitsOneAndNinetyNine) {
  for (int32_t unit : {1, 99}) {
    SCOPED_TRACE(unit);
    int32_t ierr = 5;
    const std::string name = "u" + std::to_string(unit) + ".txt";
    dms::FILOPN(name, unit, 1, 0, 1, 0, 0, 0, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(unitIsOpen(unit));
    EXPECT_TRUE(fs::exists(name));
  }
  EXPECT_EQ(screen(), "");
}

// Each row: the codes, the echo, and the record length the unit table received.
TEST_F(FILOPN, TurnsCodesIntoCharacteristics) {
  // Needed by the last row, whose status 2 requires an existing file.
  writeFile("in.txt", "line\n");
  struct Row {
    const char* why;
    const char* name;
    // In the order of FILOPN's own arguments, so a row reads like the call it makes.
    int32_t unit, status, access, form, blank, recl;
    const char* echo;
    // Counted in bytes even where the echo counts words: 20 words unformatted echo as 20 but hold
    // 80 bytes, and the fixed 128 words hold 512.
    int64_t recordBytes;  // 0: a text unit
    bool blankZero;
  };
  const Row rows[] = {
      {"formatted direct: 4 characters a word, blank zero", "fd.dat", 31, 1, 20, 1, 1, 20,
       "\n\n\n     FILE  fd.dat\n     IS OPENED ON UNIT NO.  31\n     FILE CHARACTERISTICS :\n"
       "          STATUS =UNKNOWN\n          ACCESS =DIRECT    \n          FORM   =FORMATTED  \n"
       "          LENGTH =   80 WORDS/BYTES PER RECORD (SECTOR)\n          BLANK  =ZERO\n",
       80, true},
      {"unformatted direct: words, no blank line", "ud.dat", 32, 1, 20, 2, 0, 20,
       "\n\n\n     FILE  ud.dat\n     IS OPENED ON UNIT NO.  32\n     FILE CHARACTERISTICS :\n"
       "          STATUS =UNKNOWN\n          ACCESS =DIRECT    \n          FORM   =UNFORMATTED\n"
       "          LENGTH =   20 WORDS/BYTES PER RECORD (SECTOR)\n",
       80, false},
      {"direct with form code 0 is unformatted", "u0.dat", 33, 3, 20, 0, 0, 20,
       "\n\n\n     FILE  u0.dat\n     IS OPENED ON UNIT NO.  33\n     FILE CHARACTERISTICS :\n"
       "          STATUS =NEW    \n          ACCESS =DIRECT    \n          FORM   =UNFORMATTED\n"
       "          LENGTH =   20 WORDS/BYTES PER RECORD (SECTOR)\n",
       80, false},
      {"access 30: 128 words whatever the argument; blank code ignored when unformatted", "s30.raf", 34, 1, 30,
       0, 1, -7,
       "\n\n\n     FILE  s30.raf\n     IS OPENED ON UNIT NO.  34\n     FILE CHARACTERISTICS :\n"
       "          STATUS =UNKNOWN\n          ACCESS =DIRECT    \n          FORM   =UNFORMATTED\n"
       "          LENGTH =  128 WORDS/BYTES PER RECORD (SECTOR)\n",
       512, false},
      {"sequential, name echoed at its whole length, other codes", "out.txt  ", 17, 7, 10, 1, 1, 55,
       "\n\n\n     FILE  out.txt  \n     IS OPENED ON UNIT NO.  17\n     FILE CHARACTERISTICS :\n"
       "          STATUS =UNKNOWN\n          ACCESS =SEQUENTIAL\n          FORM   =FORMATTED  \n"
       "          LENGTH =    0 WORDS/BYTES PER RECORD (SECTOR)\n          BLANK  =ZERO\n",
       0, true},
      {"scratch: no name", "scratchname", 99, 4, 0, 0, 0, 0,
       "\n\n\n     A SCRATCH FILE IS OPENED ON UNIT NO.  99\n     FILE CHARACTERISTICS :\n"
       "          STATUS =SCRATCH\n          ACCESS =SEQUENTIAL\n          FORM   =FORMATTED  \n"
       "          LENGTH =    0 WORDS/BYTES PER RECORD (SECTOR)\n          BLANK  =NULL\n",
       0, false},
      {"old sequential unformatted", "in.txt", 1, 2, 0, 2, 1, 0,
       "\n\n\n     FILE  in.txt\n     IS OPENED ON UNIT NO.   1\n     FILE CHARACTERISTICS :\n"
       "          STATUS =OLD    \n          ACCESS =SEQUENTIAL\n          FORM   =UNFORMATTED\n"
       "          LENGTH =    0 WORDS/BYTES PER RECORD (SECTOR)\n",
       0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    int32_t ierr = 5;
    dms::FILOPN(r.name, r.unit, r.status, r.access, r.form, r.blank, r.recl, 1, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(screen(), r.echo);
    EXPECT_EQ(unitBlankZero(r.unit), r.blankZero);
    if (r.recordBytes > 0) {
      // A whole record fits; one more byte does not.
      const std::string rec(static_cast<std::size_t>(r.recordBytes), 'r');
      EXPECT_EQ(unitWriteRecordText(r.unit, 1, rec), 0);
      EXPECT_EQ(unitWriteRecordText(r.unit, 1, rec + "r"), UNIT_BAD_RECORD);
    } else {
      std::string line;
      // Rules out a refusal for the kind of access alone; a newly created file has no line to
      // give, so other non-zero codes are accepted.
      EXPECT_NE(unitReadLine(r.unit, line), UNIT_WRONG_ACCESS);
    }
    // The echo flag alone, or a message unit of 0, writes nothing.
    dms::FILOPN(r.name, r.unit, r.status == 3 ? 1 : r.status, r.access, r.form, r.blank, r.recl, 0, 6, ierr);
    // Row u0.dat was opened as NEW, and the file exists by now, so repeating status 3 would fail;
    // UNKNOWN reuses it. The unit is still connected, so these calls also show that a unit can be
    // opened again on its own file.
    dms::FILOPN(r.name, r.unit, r.status == 3 ? 1 : r.status, r.access, r.form, r.blank, r.recl, 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen(), "");
  }
  EXPECT_EQ(err.str(), "");
  // A scratch open ignores the name argument, so no file of that name may appear.
  EXPECT_FALSE(fs::exists("scratchname"));
  EXPECT_EQ(readFile("in.txt"), "line\n");
}

// The texts are filled in even when nothing is echoed, and at their fixed lengths: NEW is padded
// to 7 characters and DIRECT to 10. The length is the converted one, 20 words times 4 characters.
TEST_F(FILOPN, KeepsItsTextsBetweenCalls) {
  int32_t ierr = 0;
  dms::FILOPN("fd.dat", 31, 3, 20, 1, 1, 20, 0, -1, ierr);
  ASSERT_EQ(ierr, 0);
  const FilopnState& s = filopnState();
  EXPECT_EQ(s.status, "NEW    ");
  EXPECT_EQ(s.access, "DIRECT    ");
  EXPECT_EQ(s.form, "FORMATTED  ");
  EXPECT_EQ(s.blank, "ZERO");
  EXPECT_EQ(s.recl, 80);
}

TEST_F(FILOPN, RefusesIllegalRecordLengths) {
  struct Row {
    int32_t recl, form;
    const char* text;
  };
  // The last length has nine digits, too many for I5, so the field is filled with asterisks.
  const Row rows[] = {
      {0, 2, "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   30\n     ILLEGAL RECORD LENGTH =    0\n"},
      {-5, 1, "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   30\n     ILLEGAL RECORD LENGTH =   -5\n"},
      // 4 x 600000000 characters do not fit a 32-bit record length.
      {600000000, 1, "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   30\n     ILLEGAL RECORD LENGTH =*****\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.recl);
    int32_t ierr = 0;
    dms::FILOPN("d.dat", 30, 1, 20, r.form, 0, r.recl, 1, 6, ierr);
    EXPECT_EQ(ierr, -902);
    EXPECT_EQ(screen(), r.text);
    // A refused length leaves 0 in the state, not the length asked for or that of an earlier open.
    EXPECT_EQ(filopnState().recl, 0);
    EXPECT_FALSE(unitIsOpen(30));
  }
  EXPECT_FALSE(fs::exists("d.dat"));
}

TEST_F(FILOPN, ReportsFailedOpens) {
  writeFile("there.txt", "keep\n");
  fs::create_directory("sub");
  struct Row {
    const char* why;
    const char* name;
    int32_t status;
    int code;
  };
  // The codes are compared through the errno names, not their numbers. While there.txt is
  // connected on unit 18, asking for it as NEW must still give EEXIST; with status UNKNOWN the
  // unit table's own UNIT_IN_USE comes back.
  const Row rows[] = {
      {"must exist", "missing.txt", 2, ENOENT},
      {"new but exists", "there.txt", 3, EEXIST},
      {"a directory", "sub", 1, EISDIR},
      {"connected on another unit", "there.txt", 1, UNIT_IN_USE},
  };
  int32_t ierr = 0;
  // Kept open through the loop: the last row depends on the file being connected here.
  dms::FILOPN("there.txt", 18, 2, 0, 1, 0, 0, 0, -1, ierr);
  ASSERT_EQ(ierr, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    ierr = 0;
    dms::FILOPN(r.name, 40, r.status, 0, 1, 0, 0, 1, 6, ierr);
    EXPECT_EQ(ierr, -r.code);
    EXPECT_FALSE(unitIsOpen(40));
    // Five places as I5 prints them, plus the terminating null.
    char code[6];
    std::snprintf(code, sizeof code, "%5d", r.code);
    EXPECT_EQ(screen(), std::string("\n\n\n *** ERROR DURING OPENING OF FILE UNIT   40\n     ERROR CODE =") + code +
                            "  (SYSTEM PARAMETER)\n");
    ierr = 0;
    dms::FILOPN(r.name, 40, r.status, 0, 1, 0, 0, 1, -1, ierr);
    EXPECT_EQ(ierr, -r.code);
    EXPECT_EQ(screen(), "");
  }
  EXPECT_EQ(readFile("there.txt"), "keep\n");
}

TEST_F(FILOPN, StatusUnknownCreatesOrReuses) {
  int32_t ierr = 5;
  dms::FILOPN("new.txt", 17, 1, 0, 1, 0, 0, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(fs::exists("new.txt"));
  // Exactly one record of access 30, 128 words of 4 bytes, so record 1 must return the whole
  // existing content. Status 0 is another code that means UNKNOWN.
  writeFile("old.raf", std::string(512, 'x'));
  dms::FILOPN("old.raf", 22, 0, 30, 0, 0, 0, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  std::string rec;
  EXPECT_EQ(unitReadRecordText(22, 1, rec), 0);
  EXPECT_EQ(rec, std::string(512, 'x'));
}

TEST_F(FILOPN, InputsOpenReadOnly) {
  // An input (FileUse::Read, status OLD) reads as usual and can never be written: a write is
  // refused and reported by the close, the file unchanged. Without it an OLD file is updated.
  writeFile("in.txt", "line 1\nline 2\n");
  int32_t ierr = 5;
  dms::FILOPN("in.txt", 17, 2, 0, 1, 0, 0, 0, 6, ierr, dms::FileUse::Read);
  ASSERT_EQ(ierr, 0);
  std::string line;
  EXPECT_EQ(unitReadLine(17, line), 0);
  EXPECT_EQ(line, "line 1");
  unitWrite(17, "over");
  // unitWrite gives no result that is looked at here; the refused write comes out as a non-zero
  // status of the close.
  EXPECT_NE(unitClose(17), 0);
  EXPECT_EQ(readFile("in.txt"), "line 1\nline 2\n");
  dms::OPNTXT("in.txt", 18, 1, ierr, dms::FileUse::Read);
  ASSERT_EQ(ierr, 0);
  unitWrite(18, "over");
  EXPECT_NE(unitClose(18), 0);
  EXPECT_EQ(readFile("in.txt"), "line 1\nline 2\n");
  // Without the last argument the use is Update. The write happens before any read, so it replaces
  // the file from its start and neither old line remains.
  dms::FILOPN("in.txt", 19, 2, 0, 1, 0, 0, 0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  unitWrite(19, "over");
  EXPECT_EQ(unitClose(19), 0);
  EXPECT_EQ(readFile("in.txt"), "over\n");
  EXPECT_EQ(screen(), "");
}

TEST_F(FILCLS, DispositionCodes) {
  struct Row {
    int32_t disp;
    bool kept;
  };
  // Just 2 deletes. The codes 0, 3 and -4 pass an empty disposition, and a file that is not
  // scratch then stays.
  const Row rows[] = {{0, true}, {1, true}, {2, false}, {3, true}, {-4, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.disp);
    // Written anew for every row, because the row with code 2 deletes it and status 2 needs it to
    // exist.
    writeFile("f.txt", "data\n");
    int32_t ierr = 5;
    dms::FILOPN("f.txt", 26, 2, 0, 1, 0, 0, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ierr = 5;
    dms::FILCLS(26, r.disp, 0, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(unitIsOpen(26));
    EXPECT_EQ(fs::exists("f.txt"), r.kept);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(FILCLS, EchoAndUnopenedUnit) {
  int32_t ierr = 5;
  dms::FILCLS(45, 1, 1, 6, ierr);  // not open: no error
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen(), "\n\n\n     FILE CONNECTED TO UNIT NO.   45  IS CLOSED\n");
  // Message unit 0: FILOPN stays silent, FILCLS writes its line to standard error.
  dms::FILOPN("a.txt", 1, 1, 0, 1, 0, 0, 1, 0, ierr);
  ASSERT_EQ(ierr, 0);
  dms::FILCLS(1, 0, 1, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(err.str(), "\n\n\n     FILE CONNECTED TO UNIT NO.    1  IS CLOSED\n");
  // The unit is closed already, so both calls succeed; the first is silent because of message unit
  // -1, the second because echo is 0.
  dms::FILCLS(1, 0, 1, -1, ierr);
  dms::FILCLS(1, 0, 0, 6, ierr);
  EXPECT_EQ(screen(), "");
}

TEST_F(FILCLS, ReportsFailedClose) {
  int32_t ierr = 5;
  // On Linux this device can be opened, but writing to it fails with ENOSPC. That gives a close
  // that fails after a good open; the 28 in the expected text is the Linux number of that error.
  dms::FILOPN("/dev/full", 17, 2, 0, 1, 0, 0, 0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  unitWrite(17, "no room");
  dms::FILCLS(17, 1, 1, 6, ierr);
  EXPECT_EQ(ierr, -ENOSPC);
  EXPECT_EQ(screen(), "\n\n\n *** ERROR DURING CLOSING OF FILE UNIT   17\n     ERROR CODE =   28  (SYSTEM PARAMETER)\n");
  // The unit is released even though the close failed, which lets the same number be opened again
  // below.
  EXPECT_FALSE(unitIsOpen(17));
  // Silent with message unit -1, the error word all the same.
  dms::FILOPN("/dev/full", 17, 2, 0, 1, 0, 0, 0, 6, ierr);
  unitWrite(17, "no room");
  dms::FILCLS(17, 1, 1, -1, ierr);
  EXPECT_EQ(ierr, -ENOSPC);
  EXPECT_EQ(screen(), "");
}

}  // namespace
