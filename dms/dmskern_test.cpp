/*
 * Checks the work-space kernel word by word against layouts, pointers and message texts worked out
 * by hand. A block is opened with DMSOPN_32, DMSANN adds the name table, DMSDEF enters arrays by
 * name, DMSPTR gives them storage on first request and DMSREL takes it back and closes the gap.
 * All of that state lives in the block itself, as header, bookkeeping vectors, name table and
 * data, so the tests read raw words through w() beside the query routines. Messages go to unit 6,
 * where ConsoleCapture collects them, and counted errors lower header word 3. The order of the
 * calls matters: a name table must precede the definitions, and each expected address follows from
 * the allocations and releases before it.
 */
#include "dms/dmskern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "dms/dmstest_testing.h"
#include "dms/fixtext.h"

namespace {

using dmstest::Block;
using dmstest::ConsoleCapture;

// Begins the text of each counted error message; a warning has its own head, and message 51 has
// none.
constexpr const char* kErrHead = "\n\n\n *** ERROR return from a  K O R  library routine\n";
// The name-level routines print this line even for label 0, while the messages expected from
// DMSALC, DMSSWE and DMSCMP with label 0 end without it.
constexpr const char* kLabel0 = "     Detected by a DMS-routine called with label     0\n";

// Opens a work space of nwiwa words for L = |nla| numbers (message unit 6) and reserves the
// name table with the numbering option.
void openDms(dms::WorkSpace ws, int32_t nwiwa, int32_t nla, int32_t numOpt) {
  int32_t ierr = 0;
  dms::DMSOPN_32(ws, nwiwa, nla, 0, 6, ierr);
  // ASSERT_EQ returns from this helper only, so after a failed open the calling test still runs
  // on, with a block that has no name table.
  ASSERT_EQ(ierr, 0);
  dms::DMSANN(ws, numOpt, 0, 0);
}

// The bookkeeping describes itself: element counts, element sizes and first words are kept in
// three vectors of L words, and these vectors are themselves arrays 6, 7 and 8. The test therefore
// finds them with 20 elements of size 1 each, starting at words 1, 21 and 41.
TEST(DMSOPN_32, LaysOutHeaderVectorsAndMcm) {
  // L = 20, NW = 3L+1 = 61; MCM(k) = IWA(2L+k) = IWA(40+k).
  Block b(200);
  for (int k = 1; k <= 200; ++k) b.ws.IWA(k) = 7;  // a used block: nla < 0 clears only 1..NW
  int32_t ierr = 0;
  dms::DMSOPN_32(b.ws, 200, -20, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  // Word 1 is the offset of MCM (2L = 40) and word 2 the last bookkeeping word (3L = 60). Word 3
  // is the error counter, word 4 the message unit, and word 5 is 1 when nla is negative. Words 6
  // to 10 are already element counts, 0 for arrays 9 and 10 because there is no secondary storage.
  const int32_t header[10] = {40, 60, 0, 6, 1, 20, 20, 20, 0, 0};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(b.w(k), header[k - 1]) << "header word " << k;
  for (int k = 6; k <= 8; ++k) EXPECT_EQ(b.w(20 + k), 1) << "element size of array " << k;
  // The first free word is 61 and the capacity 200. MCM(5) is 0 as long as there is no name table.
  const int32_t mcm[10] = {61, 200, 61, 0, 0, 1, 21, 41, 0, 0};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(b.w(40 + k), mcm[k - 1]) << "MCM(" << k << ")";
  // Clearing stops exactly at NW: word 61 is the last one zeroed and word 62 keeps its 7.
  EXPECT_EQ(b.w(61), 0);
  EXPECT_EQ(b.w(62), 7);

  // Secondary-storage option, nla > 0: NW = 5L+1 = 101, the whole block cleared.
  dms::DMSOPN_32(b.ws, 200, 20, 1, 0, ierr);
  EXPECT_EQ(ierr, 0);
  // Two more vectors of L words follow, so the last bookkeeping word is 5L = 100 and arrays 9 and
  // 10 now have 20 elements as well. Word 5 is 0 because nla is positive.
  const int32_t header2[10] = {40, 100, 0, 0, 0, 20, 20, 20, 20, 20};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(b.w(k), header2[k - 1]) << "header word " << k;
  const int32_t mcm2[10] = {101, 200, 101, 0, 0, 1, 21, 41, 61, 81};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(b.w(40 + k), mcm2[k - 1]) << "MCM(" << k << ")";
  EXPECT_EQ(b.w(29), 1);
  EXPECT_EQ(b.w(30), 1);
  // This word held 7 since the start of the test, so a zero shows that the clearing reached the
  // end of the block.
  EXPECT_EQ(b.w(200), 0);
  // The secondary-storage option adds 10 to the code; a block without it and without a name table
  // gives 3.
  EXPECT_EQ(dms::DMSOPT(b.ws), 13);
}

// Numbers 1 to 10 are reserved, so L must be at least 11. The bookkeeping then needs NW = 3 * 11 +
// 1 = 34 words, which makes 34 the smallest block that opens for L = 11.
TEST(DMSOPN_32, RefusesTooFewNumbersOrWords) {
  struct Row {
    const char* name;
    int32_t nwiwa, nla;
    bool ok;
    const char* text;
  };
  const Row rows[] = {
      {"ten numbers", 100, 10, false,
       "\n\n\n *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **\n"
       "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =     100      10\n"},
      {"minus ten keeps its sign", 100, -10, false,
       "\n\n\n *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **\n"
       "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =     100     -10\n"},
      {"NW = 34 above 33 words", 33, -11, false,
       "\n\n\n *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **\n"
       "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =      33     -11\n"},
      {"34 words leave one free word", 34, -11, true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ConsoleCapture cap;
    Block b(r.nwiwa);
    int32_t ierr = 0;
    dms::DMSOPN_32(b.ws, r.nwiwa, r.nla, 0, 6, ierr);
    EXPECT_EQ(ierr, r.ok ? 0 : -1);
    // A refused open still sets the error counter in the block, so a later DMSERR can see the
    // failure even if ierr was ignored.
    EXPECT_EQ(b.w(3), r.ok ? 0 : -1);
    EXPECT_EQ(cap.take(), r.text);
    if (r.ok) {
      EXPECT_EQ(dms::DMSCTL(b.ws, 4), 34);
    }
  }
}

// The name table takes two words for each of the L numbers, 40 words for L = 20, directly behind
// the bookkeeping. It has to be in place before data is allocated, because data starts at the
// first word after it.
TEST(DMSANN, ReservesNameTableOnceBeforeAnyAllocation) {
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 1);
  // S = NW = 61; the table takes 61..100; header word 2 = 60 + 40.
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 101);
  EXPECT_EQ(b.w(45), 61);  // MCM(5)
  EXPECT_EQ(b.w(2), 100);
  // NT(1) is the next number to hand out under implicit numbering and NT(3) the highest number in
  // use. They start at 11 and 10, just past the reserved numbers.
  EXPECT_EQ(b.w(61), 11);  // NT(1): implicit numbering
  EXPECT_EQ(b.w(62), 0);   // NT(2)
  EXPECT_EQ(b.w(63), 10);  // NT(3)
  EXPECT_EQ(dms::DMSOPT(b.ws), 1);
  // Entry 0 is only a filler, so that the code can serve as the index. Code 4 is the first free
  // word, 5 the capacity and 6 the high-water mark, which stays at 61 because the name table does
  // not raise it.
  const int32_t ctl[10] = {0, 20, 6, 1, 101, 200, 61, 11, 0, 10};
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(dms::DMSCTL(b.ws, c), ctl[c]) << "code " << c;
  EXPECT_EQ(dms::DMSCTL(b.ws, 10), 0);
  EXPECT_EQ(cap.take(), "");

  // A second call: message 14 without a label line; nothing changes but the counter.
  dms::DMSANN(b.ws, 0, 1, 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Subroutine DMSANN is called out of order\n"
                            "     (or the DMS \"book-keeping-system\" is corrupt)\n");
  EXPECT_EQ(b.w(3), -1);
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 101);
  // The second call asked for explicit numbering, yet the table keeps its implicit start value.
  EXPECT_EQ(b.w(61), 11);

  // One free word (NWIWA 34, L 11): the table of 22 words exceeds it by 34+22-1-34 = 21.
  Block small(34);
  int32_t ierr = 0;
  dms::DMSOPN_32(small.ws, 34, -11, 0, 6, ierr);
  dms::DMSANN(small.ws, 0, 0, 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     The DMS \"book-keeping-system\" exceeds available\n"
                            "     storage space in work array by     21 words\n" +
                            kLabel0);
  EXPECT_EQ(small.w(22 + 5), 0);  // MCM(5) stays 0
  // With no table reserved the block counts as opened without names, the same state as before
  // DMSANN.
  EXPECT_EQ(dms::DMSOPT(small.ws), 3);
}

// A name of up to eight characters becomes two words of four two-digit groups, filled from the
// left. "MSTRU" gives 47 53 54 52 and 55 00 00 00. Printable characters other than the blank map
// to 3 through 96, so a group never needs a third digit and a full word still fits in 32 bits.
TEST(DMSPAK, PacksByTwoDigitGroupsAndRefusesBadNames) {
  struct Row {
    const char* name;
    int32_t w1, w2;
    int code;  // message code, 0 for none
  };
  // Groups are character code - 30 (python oracle: sum((ord(c)-30)*100**(3-i%4))).
  const Row rows[] = {
      {"MSTRU", 47535452, 55000000, 0},  {"U", 55000000, 0, 0},          {"ABCDEFGH", 35363738, 39404142, 0},
      {"!~", 3960000, 0, 0},             {"abc", 67686900, 0, 0},        {"zzzzzzzz", 92929292, 92929292, 0},
      {"", 0, 0, 0},                     {"ABCDEFGHI", 0, 0, 11},        {"AB C", 0, 0, 12},
      {"AB ", 0, 0, 12},                 {"A\tB", 0, 0, 12},
  };
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting from -5 shows that a refused name also sets both words, to 0, instead of leaving
    // the caller's old values.
    int32_t w1 = -5, w2 = -5;
    // The counter runs on through all the rows, so each row compares with its value just before
    // the call.
    int32_t before = dms::DMSERR(b.ws);
    dms::DMSPAK(b.ws, r.name, 0, w1, w2);
    EXPECT_EQ(w1, r.w1);
    EXPECT_EQ(w2, r.w2);
    EXPECT_EQ(dms::DMSERR(b.ws), before - (r.code != 0 ? 1 : 0));
    std::string text = cap.take();
    if (r.code == 11) {
      EXPECT_EQ(text, std::string(kErrHead) + "     Array name  ABCDEFGHI  is too long\n" + kLabel0);
    }
    if (r.code == 12) {
      EXPECT_EQ(text, std::string(kErrHead) + "     Illegal character encountered in array name  " + r.name + "\n" +
                          kLabel0);
    }
    if (r.code == 0) {
      EXPECT_EQ(text, "");
      std::string back;
      int32_t count = -1;
      // Unpacking must give the name back, padded with blanks to eight characters, together with
      // its length without the padding.
      dms::DMSUNP(b.ws, w1, w2, 0, back, count);
      EXPECT_EQ(back, dms::fxtext(r.name, 8));
      EXPECT_EQ(count, static_cast<int32_t>(std::strlen(r.name)));
    }
  }
}

// Folding happens while the name is packed, so definition and lookup agree whatever case the
// caller uses: "Mstru" is found as "MSTRU".
TEST(DMSPAK, NameOptionOneFoldsLowerCase) {
  Block b(200);
  int32_t ierr = 0;
  dms::DMSOPN_32(b.ws, 200, -20, 0, 0, ierr);
  dms::DMSANN(b.ws, 0, 1, 0);
  int32_t w1 = 0, w2 = 0;
  dms::DMSPAK(b.ws, "abc", 0, w1, w2);
  EXPECT_EQ(w1, 35363700);  // "ABC"
  dms::DMSDEF(b.ws, "Mstru", 11, 1, 1, 0);
  EXPECT_EQ(dms::DMSNUM(b.ws, "MSTRU", 0), 11);
}

// Decoding adds 30 to each group, so group 01 gives code 31, which is below the blank and cannot
// come from a valid name. The characters decoded before the bad group are kept and counted.
TEST(DMSUNP, ReportsCorruptGroups) {
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 0);
  std::string name;
  int32_t count = 0;
  dms::DMSUNP(b.ws, 35010000, 0, 0, name, count);  // "A" then group 01: code 31
  EXPECT_EQ(count, 1);
  EXPECT_EQ(name, "A       ");
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Illegal \"character number\" ( =        31 ) encountered\n"
                            "     during conversion from numbers to name - corrupt data?\n" +
                            kLabel0);
  EXPECT_EQ(b.w(3), -1);
  dms::DMSUNP(b.ws, 35363738, -4, 0, name, count);  // word 2 of 0 or less ends the name
  EXPECT_EQ(count, 4);
  EXPECT_EQ(name, "ABCD    ");
}

// Under implicit numbering a definition with number 0 takes the next free number. L = 13 leaves
// room for just three arrays, which brings the end of the numbers within reach.
TEST(DMSDEF, ImplicitNumbering) {
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -13, 1);  // L = 13: numbers 11, 12, 13
  dms::DMSDEF(b.ws, "A", 0, 5, 1, 0);
  dms::DMSDEF(b.ws, "B", 0, 5, 2, 0);
  EXPECT_EQ(dms::DMSNUM(b.ws, "A", 0), 11);
  EXPECT_EQ(dms::DMSNUM(b.ws, "B", 0), 12);
  // After A and B the next number is 13 and the highest one in use is 12.
  EXPECT_EQ(dms::DMSCTL(b.ws, 7), 13);  // NT(1)
  EXPECT_EQ(dms::DMSCTL(b.ws, 9), 12);  // NT(3)
  EXPECT_EQ(cap.take(), "");
  dms::DMSDEF(b.ws, "A", 0, 5, 1, 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Array  A  cannot be defined/redefined\n"
                            "     The array name already exists (for array no.   11)\n" +
                            kLabel0);
  // C silently takes the last number, 13, so the captured text holds only the refusal of D.
  dms::DMSDEF(b.ws, "C", 0, 5, 1, 0);
  dms::DMSDEF(b.ws, "D", 0, 5, 1, 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Array  D  cannot be defined/redefined\n"
                            "     Maximum number of data arrays ( =  13 ) has alreadybeen defined\n" +
                            kLabel0);
  dms::DMSDEF(b.ws, "E", 15, 1, 1, 0);  // explicit number under implicit numbering: beyond L
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Array  E  cannot be defined/redefined\n"
                            "     Illegal array number ( =   15 ) requested\n" +
                            kLabel0);
  // Three refusals were counted: the repeated name A, D with no number left, and E with number 15.
  EXPECT_EQ(dms::DMSERR(b.ws), -3);
  EXPECT_EQ(dms::DMSNUM(b.ws, "", 0), 0);  // the empty name is never defined
}

TEST(DMSDEF, ExplicitNumbering) {
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 0);
  struct Row {
    const char* what;
    const char* name;
    int32_t n;
    const char* second;  // second line of the message, nullptr for success
  };
  // The rows build on each other and must stay in this order. Giving number 15 the new name "Y" is
  // what frees "X", which was refused for 16 one row earlier and is accepted one row later.
  const Row rows[] = {
      {"implicit number requested", "X", 0, "     Implicit numbering is requested, but not specified\n"},
      {"new number", "X", 15, nullptr},
      {"reserved number", "Y", 10, "     Illegal array number ( =   10 ) requested\n"},
      {"number above L", "Y", 21, "     Illegal array number ( =   21 ) requested\n"},
      {"name taken by 15", "X", 16, "     The array name already exists (for array no.   15)\n"},
      {"redefinition with a new name", "Y", 15, nullptr},
      {"old name is free again", "X", 16, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dms::DMSDEF(b.ws, r.name, r.n, 3, 2, 0);
    std::string want = r.second == nullptr ? ""
                                           : std::string(kErrHead) + "     Array  " + r.name +
                                                 "  cannot be defined/redefined\n" + r.second + kLabel0;
    EXPECT_EQ(cap.take(), want);
  }
  EXPECT_EQ(dms::DMSNUM(b.ws, "Y", 0), 15);
  EXPECT_EQ(dms::DMSNUM(b.ws, "X", 0), 16);
  // NT(3) follows the highest number defined, although numbers 11 to 14 were never used.
  EXPECT_EQ(dms::DMSCTL(b.ws, 9), 16);  // NT(3)
  std::string name;
  int32_t count = 0;
  dms::DMSGNM(b.ws, 15, 0, name, count);
  EXPECT_EQ(name, "Y       ");
  EXPECT_EQ(count, 1);
  dms::DMSGNM(b.ws, 17, 0, name, count);  // a number without a name
  EXPECT_EQ(name, "        ");
  EXPECT_EQ(count, 0);
  dms::DMSGNM(b.ws, 21, 0, name, count);
  EXPECT_EQ(cap.take(),
            std::string(kErrHead) + "     Name requested for an illegal array number (=   21)\n" + kLabel0);
}

TEST(DMSDEF, NeedsTheNameTable) {
  ConsoleCapture cap;
  Block b(200);
  int32_t ierr = 0;
  dms::DMSOPN_32(b.ws, 200, -20, 0, 6, ierr);  // no DMSANN: no place for names
  dms::DMSDEF(b.ws, "X", 15, 1, 1, 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) + "     Array  X  cannot be defined/redefined\n" +
                            "     Explicit numbering is requested, but not specified\n" + kLabel0);
  // Words 15 and 35 are the element count and element size of array 15; the refusal must come
  // before either is stored.
  EXPECT_EQ(b.w(15), 0);
  EXPECT_EQ(b.w(35), 0);
}

// The allocation sequence worked by hand. L = 20: NW = 61, name table 61..100, first free 101.
struct Allocated {
  // The data area runs from word 101 to 400, so these small arrays never meet the capacity limit.
  Block b{400};
  Allocated() {
    openDms(b.ws, 400, -20, 0);
    dms::DMSDEF(b.ws, "I1", 11, 3, 1, 0);  // 3 words
    dms::DMSDEF(b.ws, "D1", 12, 2, 2, 0);  // 2 x 8 bytes
    dms::DMSDEF(b.ws, "E", 13, 0, 1, 0);   // empty
    dms::DMSDEF(b.ws, "D2", 14, 1, 2, 0);  // 1 x 8 bytes
  }
};

// DMSPTR returns an index in units of the element size, not a word number. Two-word elements must
// therefore start at an odd word C, so that (C-1)/2+1 is exact: C = 105 gives 53 and C = 111 gives
// 56. The empty array takes one word, so its pointer does not coincide with that of the next
// array.
TEST(DMSPTR, AllocatesWithAlignmentAndEmptyArraysTakeOneWord) {
  Allocated s;
  dms::WorkSpace ws = s.b.ws;
  EXPECT_EQ(dms::DMSPTR(ws, "I1", 0), 101);  // C = 101, next free 104
  EXPECT_EQ(dms::DMSPTR(ws, "D1", 0), 53);   // F = 104 even: word 104 skipped, C = 105, (105-1)/2+1
  EXPECT_EQ(dms::DMSCTL(ws, 4), 109);
  EXPECT_EQ(dms::DMSPTR(ws, "E", 0), 109);   // C = 109, one word: next free 110
  EXPECT_EQ(dms::DMSPTR(ws, "D2", 0), 56);   // F = 110: word 110 skipped, C = 111
  EXPECT_EQ(dms::DMSCTL(ws, 4), 113);
  EXPECT_EQ(dms::DMSCTL(ws, 6), 112);  // high-water mark: last word in use
  const int32_t firstWords[4] = {101, 105, 109, 111};
  // MCM(11) to MCM(14) hold the first words; the pointers are derived from them on each request.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.b.w(40 + 11 + i), firstWords[i]);
  // Property 3 is the first word, 1 the element count and 2 the words per element. Other codes
  // give 0 for a defined name.
  EXPECT_EQ(dms::DMSPRP(ws, "D1", 3), 105);
  EXPECT_EQ(dms::DMSPRP(ws, "D1", 1), 2);
  EXPECT_EQ(dms::DMSPRP(ws, "D1", 2), 2);
  EXPECT_EQ(dms::DMSPRP(ws, "D1", 4), 0);
  EXPECT_EQ(dms::DMSPRP(ws, "D1", 9), 0);
  ws.RWA(53) = 1.5;  // RWA(53) is words 105, 106
  // 1.5 is 0x3FF8000000000000 as a double. On a little-endian machine its upper half lies in the
  // second word of the pair, 106, and word 105 is zero.
  EXPECT_EQ(s.b.w(106), 0x3FF80000);
  EXPECT_EQ(dms::DMSPTR(ws, "D1", 0), 53);  // asked again: same storage
  EXPECT_EQ(dms::DMSERR(ws), 0);
}

// A release moves the arrays behind it down, so pointers obtained earlier go stale: D1 goes from
// 53 to 51 and D2 from 56 to 53. Callers must ask DMSPTR again after each DMSREL.
TEST(DMSREL, CompactsBehindAndGivesBackTheLastArraysFirstWord) {
  Allocated s;
  dms::WorkSpace ws = s.b.ws;
  for (const char* n : {"I1", "D1", "E", "D2"}) dms::DMSPTR(ws, n, 0);
  ws.RWA(53) = 1.25;
  ws.RWA(54) = -2.0;
  ws.RWA(56) = 7.0;
  dms::DMSREL(ws, "I1", 0);
  // G = 101: D1 to 2*ceil(100/2)+1 = 101, G = 105; E (empty) to 105, G = 105;
  // D2 to 2*ceil(104/2)+1 = 105 as well, G = 107.
  EXPECT_EQ(dms::DMSPRP(ws, "I1", 3), 0);
  EXPECT_EQ(dms::DMSPRP(ws, "I1", 1), 3);  // still defined with its length
  EXPECT_EQ(dms::DMSPRP(ws, "D1", 3), 101);
  EXPECT_EQ(dms::DMSPRP(ws, "E", 3), 105);
  // E and D2 now share first word 105, because compaction advances by the element count and gives
  // the empty array no word of its own.
  EXPECT_EQ(dms::DMSPRP(ws, "D2", 3), 105);
  EXPECT_EQ(dms::DMSCTL(ws, 4), 107);
  EXPECT_EQ(dms::DMSCTL(ws, 6), 112);  // the high-water mark stays
  EXPECT_EQ(static_cast<double>(ws.RWA(51)), 1.25);
  EXPECT_EQ(static_cast<double>(ws.RWA(52)), -2.0);
  // RWA(53) held the first element of D1 before the release. D1 has to be moved out before D2 is
  // moved in, so the copying runs from the lowest array upward.
  EXPECT_EQ(static_cast<double>(ws.RWA(53)), 7.0);
  EXPECT_EQ(dms::DMSPTR(ws, "D2", 0), 53);

  dms::DMSREL(ws, "D2", 0);  // the last array: its first word 105 is free again
  EXPECT_EQ(dms::DMSCTL(ws, 4), 105);
  EXPECT_EQ(dms::DMSPTR(ws, "I1", 0), 105);  // allocated again at the next free word
  EXPECT_EQ(dms::DMSCTL(ws, 4), 108);
  EXPECT_EQ(dms::DMSERR(ws), 0);
}

// Alignment can swallow the whole gap. Only word 102 becomes free, but a two-word array cannot
// start there, so DD stays at 103 and the first free word stays at 105.
TEST(DMSREL, StopsAtOnceWhenTheNextArrayCannotMove) {
  Block b(400);
  openDms(b.ws, 400, -20, 0);
  dms::DMSDEF(b.ws, "X1", 11, 1, 1, 0);
  dms::DMSDEF(b.ws, "X2", 12, 1, 1, 0);
  dms::DMSDEF(b.ws, "DD", 13, 1, 2, 0);
  EXPECT_EQ(dms::DMSPTR(b.ws, "X1", 0), 101);
  EXPECT_EQ(dms::DMSPTR(b.ws, "X2", 0), 102);
  EXPECT_EQ(dms::DMSPTR(b.ws, "DD", 0), 52);  // F = 103 odd: C = 103, next free 105
  dms::DMSREL(b.ws, "X2", 0);
  // G = 102; DD's aligned place 2*ceil(101/2)+1 = 103 is where it is: nothing moves.
  EXPECT_EQ(dms::DMSPRP(b.ws, "DD", 3), 103);
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 105);
  EXPECT_EQ(dms::DMSPTR(b.ws, "X2", 0), 105);  // word 102 is not reused

  // An empty array released gives nothing back (its count is already 0).
  dms::DMSDEF(b.ws, "E", 14, 0, 1, 0);
  EXPECT_EQ(dms::DMSPTR(b.ws, "E", 0), 106);
  dms::DMSREL(b.ws, "E", 0);
  EXPECT_EQ(dms::DMSPRP(b.ws, "E", 3), 0);
  // E took word 106 when it was allocated, but the release goes by its count of 0, so the first
  // free word stays at 107.
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 107);
  EXPECT_EQ(dms::DMSERR(b.ws), 0);
}

// A block opened with positive nla promises zeroed free storage, and DMSREL keeps that up after
// compaction. B's two words move to 101 and 102, and the words from 103 to the old end at 105 are
// zeroed.
TEST(DMSREL, ClearsFreedWordsWhenTheWholeBlockWasCleared) {
  Block b(400);
  int32_t ierr = 0;
  dms::DMSOPN_32(b.ws, 400, 20, 0, 6, ierr);  // nla > 0: header word 5 = 0
  dms::DMSANN(b.ws, 0, 0, 0);
  dms::DMSDEF(b.ws, "A", 11, 3, 1, 0);
  dms::DMSDEF(b.ws, "B", 12, 2, 1, 0);
  dms::DMSPTR(b.ws, "A", 0);  // 101..103
  dms::DMSPTR(b.ws, "B", 0);  // 104..105
  // Each word holds its own number, so the values found after the release show which word they
  // came from.
  for (int k = 101; k <= 105; ++k) b.ws.IWA(k) = k;
  dms::DMSREL(b.ws, "A", 0);
  EXPECT_EQ(b.w(101), 104);
  EXPECT_EQ(b.w(102), 105);
  for (int k = 103; k <= 105; ++k) EXPECT_EQ(b.w(k), 0) << k;
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 103);
}

TEST(DMSREL, RefusesUndefinedNames) {
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 0);
  dms::DMSREL(b.ws, "NOPE", 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Storage allocation/release attempted for a non-\n"
                            "     existing array (NOPE)\n" +
                            kLabel0);
  EXPECT_EQ(b.w(3), -1);
}

// The error counter is sticky: calls that succeed do not reset it, so a program can run a series
// of calls and check DMSERR once at the end.
TEST(DMSPTR, UndefinedNameMessageAndStickyCounter) {
  ConsoleCapture cap;
  Allocated s;
  EXPECT_EQ(dms::DMSPTR(s.b.ws, "NOPE", 0), 0);
  EXPECT_EQ(cap.take(),
            std::string(kErrHead) + "     Pointer requested for an undefined array (NOPE)\n" + kLabel0);
  EXPECT_EQ(dms::DMSPTR(s.b.ws, "", 0), 0);  // the empty name is undefined too
  cap.take();
  EXPECT_EQ(dms::DMSERR(s.b.ws), -2);
  // Later successful calls leave it negative.
  EXPECT_EQ(dms::DMSPTR(s.b.ws, "I1", 0), 101);
  EXPECT_EQ(dms::DMSNUM(s.b.ws, "D1", 0), 12);
  EXPECT_EQ(dms::DMSERR(s.b.ws), -2);
  // At its lowest value it never wraps back to positive.
  s.b.ws.IWA(3) = std::numeric_limits<int32_t>::min();
  dms::DMSPTR(s.b.ws, "NOPE", 0);
  EXPECT_EQ(dms::DMSERR(s.b.ws), std::numeric_limits<int32_t>::min());
}

// DMSPRP serves as a silent test for existence. Names that are too long or contain a blank draw
// messages 11 and 12 from DMSPAK, yet here they must just give -1, without output or a counted
// error.
TEST(DMSPRP, SilentForUndefinedNames) {
  ConsoleCapture cap;
  Allocated s;
  for (const char* n : {"NOPE", "", "TOO LONG NAME", "AB CD"}) {
    SCOPED_TRACE(n);
    for (int code = 1; code <= 3; ++code) EXPECT_EQ(dms::DMSPRP(s.b.ws, n, code), -1);
  }
  EXPECT_EQ(dms::DMSPRP(s.b.ws, "I1", 2), 1);
  EXPECT_EQ(cap.take(), "");
  EXPECT_EQ(dms::DMSERR(s.b.ws), 0);
  // The message unit in the header must be the same after the silent queries, or later errors
  // would go unreported.
  EXPECT_EQ(s.b.w(4), 6);
}

// The limit is checked against the aligned end of the array. Twenty words from 101 end exactly at
// 120 and fit; the ten two-word elements of BIG would then need 121 to 140, which is 20 words too
// many.
TEST(DMSALC, RefusesAllocationBeyondCapacity) {
  ConsoleCapture cap;
  Block b(120);
  openDms(b.ws, 120, -20, 0);  // first free word 101, capacity 120
  dms::DMSDEF(b.ws, "BIG", 11, 10, 2, 0);
  dms::DMSDEF(b.ws, "OK", 12, 20, 1, 0);
  // C = 101, end = 121 = capacity + 1: fits exactly.
  EXPECT_EQ(dms::DMSPTR(b.ws, "OK", 0), 101);
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 121);
  cap.take();
  int32_t p = 0, st = 0;
  dms::DMSALC(b.ws, 11, p, 0, st);
  // F = 121, C = 121, end = 141: excess 141 - 120 - 1 = 20.
  EXPECT_EQ(st, -1);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Available primary (\"core\") storage (of     120 words)\n"
                            "     exceeded (by     20 words) for array number   11\n");
  // The refusal leaves no trace in the bookkeeping: BIG has no first word and the first free word
  // does not move.
  EXPECT_EQ(dms::DMSPRP(b.ws, "BIG", 3), 0);
  EXPECT_EQ(dms::DMSCTL(b.ws, 4), 121);
  EXPECT_EQ(b.w(3), -1);

  // Already allocated: the warning, the old pointer, nothing counted.
  st = 0;
  dms::DMSALC(b.ws, 12, p, 7, st);
  EXPECT_EQ(p, 101);
  EXPECT_EQ(st, 0);
  // A warning is printed but not counted, so the counter still shows only the refusal of BIG.
  EXPECT_EQ(b.w(3), -1);
  EXPECT_EQ(cap.take(),
            "\n\n\n *** WARNING from a  K O R  library routine\n"
            "     Primary storage requested for an array (no.   12 )\n"
            "     already occupying storage  -  old storage used\n"
            "     Detected by a DMS-routine called with label     7\n");
}

// DMSSWE takes the array number, the element count and the words per element. An array that
// already has storage cannot be redefined, because the arrays behind it were placed according to
// its old size.
TEST(DMSSWE, RefusalsChangeNothing) {
  struct Row {
    const char* what;
    int32_t i, a, b;
    const char* text;  // own lines
  };
  const Row rows[] = {
      {"reserved number", 5, 1, 1, "     Illegal data array number ( =     5 ) specified\n"},
      {"element size 11", 11, 1, 11,
       "     Illegal number of words per element ( =  11 )\n     specified for array number   11\n"},
      {"negative count", 11, -1, 1, "     Negative dimension specified for array number   11\n"},
      {"has storage", 12, 1, 1,
       "     Attempt to redefine an array ( no.   12 ) for which\n     primary storage is already reserved\n"},
  };
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 0);
  dms::DMSDEF(b.ws, "H", 12, 4, 1, 0);
  dms::DMSPTR(b.ws, "H", 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    int32_t st = 0, before = dms::DMSERR(b.ws);
    dms::DMSSWE(b.ws, r.i, r.a, r.b, 0, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(dms::DMSERR(b.ws), before - 1);
    EXPECT_EQ(cap.take(), std::string(kErrHead) + r.text);
  }
  // Array 11 still has neither count nor element size, and H keeps its 4 elements.
  EXPECT_EQ(b.w(11), 0);
  EXPECT_EQ(b.w(12), 4);
  EXPECT_EQ(b.w(20 + 11), 0);
}

TEST(DMSCMP, RefusesExpansion) {
  ConsoleCapture cap;
  Allocated s;
  int32_t st = 0;
  // I1 was defined with 3 elements, so a new count of 4 would enlarge it, which this routine
  // refuses.
  dms::DMSCMP(s.b.ws, 11, 4, 0, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(cap.take(), std::string(kErrHead) +
                            "     Negative shrinking (i.e. expansion) attempted\n     for array number   11\n");
}

TEST(DMSOPT, CorruptNameTableIsReported) {
  ConsoleCapture cap;
  Block b(200);
  openDms(b.ws, 200, -20, 0);
  EXPECT_EQ(dms::DMSOPT(b.ws), 2);
  // A valid NT(1) is either clear of implicit numbering or at least 11. A value among the reserved
  // numbers can only mean that the table was overwritten, so DMSOPT returns 0 in place of an
  // option code.
  b.ws.IWA(61) = 5;  // NT(1) from 1 to 10
  EXPECT_EQ(dms::DMSOPT(b.ws), 0);
  EXPECT_EQ(cap.take(), std::string(kErrHead) + "     The DMS \"book-keeping-system\" (MCM) is corrupt\n");
  EXPECT_EQ(b.w(3), -1);
}

TEST(DMSMS1, CodeFiftyOneAndUnknownCodes) {
  ConsoleCapture cap;
  int32_t counter = 0;
  // Code 51 is a supplement to another message: it prints its one line without the error head and
  // leaves the counter alone.
  dms::DMSMS1(51, "ABC", 0, 0, 6, counter);
  EXPECT_EQ(cap.take(), "     Occured for array  ABC\n");
  EXPECT_EQ(counter, 0);
  dms::DMSMS1(40, "ABC", 0, 3, 6, counter);  // no own lines: header and label line
  EXPECT_EQ(cap.take(), std::string(kErrHead) + "     Detected by a DMS-routine called with label     3\n");
  EXPECT_EQ(counter, -1);
  dms::DMSMS1(24, "ABC", 0, 0, 0, counter);  // no unit: nothing written, still counted
  EXPECT_EQ(cap.take(), "");
  EXPECT_EQ(counter, -2);
}

TEST(DMSPTR, ReadOnlyViewRefusesToAllocate) {
  ConsoleCapture cap;
  Allocated s;
  dms::DMSPTR(s.b.ws, "I1", 0);
  std::vector<int32_t> image(400);
  // The copy is 400 words of 4 bytes. Nothing changes the original block afterwards, so it serves
  // as the reference for the comparison at the end.
  std::memcpy(image.data(), s.b.ws.bytes(1, 400), 1600);
  const dms::ConstWorkSpace ro(image.data(), 400);
  EXPECT_EQ(dms::DMSPTR(ro, "I1", 0), 101);
  EXPECT_EQ(dms::DMSNUM(ro, "D2", 0), 14);
  cap.take();
  // D1 is defined but has no storage yet. Through a read-only view the result is 0 with only the
  // supplementary line, and since the whole image is compared, the error counter in it must not
  // change either.
  EXPECT_EQ(dms::DMSPTR(ro, "D1", 0), 0);  // would need storage
  EXPECT_EQ(cap.take(), "     Occured for array  D1\n");
  EXPECT_EQ(std::memcmp(image.data(), s.b.ws.bytes(1, 400), 1600), 0);
}

// There are no expectations on the results; the test passes when the calls return for all 2000
// blocks. The fixed seed repeats the same generator sequence on each run.
TEST(DMSPTR, CorruptBlocksNeverReachOutside) {
  // Random headers in small blocks: every query ends with a result, never a fault.
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  std::uniform_int_distribution<int32_t> small(-3, 80);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<int32_t> words(64);
    // Even trials use -3 to 80, values close to the 64-word block that can pass for indices and
    // fall just outside either end. Odd trials use the full 32-bit range, where index arithmetic
    // could overflow.
    for (int32_t& w : words) w = (trial % 2 == 0) ? small(gen) : any(gen);
    // Index 3 here is IWA(4); a random unit number could otherwise send messages to some output.
    words[3] = 0;  // message unit: none
    dms::WorkSpace ws(words.data(), 64);
    dms::DMSPTR(ws, "AB", 0);
    dms::DMSNUM(ws, "AB", 0);
    dms::DMSPRP(ws, "AB", 3);
    dms::DMSOPT(ws);
    std::string name;
    int32_t count = 0;
    dms::DMSGNM(ws, 11 + trial % 20, 0, name, count);
    dms::DMSREL(ws, "AB", 0);
    // The numbers run from 0 to 29 and so cover the request for implicit numbering, the reserved
    // numbers and ordinary ones.
    dms::DMSDEF(ws, "AB", trial % 30, 1, 1, 0);
  }
}

}  // namespace
