/*
 * Exercises the named-array routines and the size-argument texts against literal word numbers, row
 * contents and message texts. A typical test opens a fresh work space, books arrays by name, then
 * compares the words of NUMRAF, KEYRAF and IARRNM, the returned pointer, the error word and the
 * captured console text. Fresh work spaces matter because a kernel error stays counted in the work
 * space and makes later bookings in it fail. The error word has to be set back to 0 after an
 * expected failure, since the routines lower it rather than set it. Most numbers follow from one
 * layout: 20 table names plus 3 book-keeping arrays, which leaves word 412 as the first free one.
 */
#include "dms/arrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dms/dmskern.h"
#include "dms/dmstest_testing.h"
#include "dms/fixtext.h"
#include "dms/util.h"
#include "testsupport/testsupport.h"

namespace {

using dmstest::Block;
using dmstest::ConsoleCapture;

// Opening lines of a kernel message. Texts that begin with it come from the kernel; lines such as
// "*** ERROR IN ARBOOK ***" come from the data-array layer, and where both appear the kernel's
// part stands first.
constexpr const char* kErrHead = "\n\n\n *** ERROR return from a  K O R  library routine\n";
constexpr const char* kLabel0 = "     Detected by a DMS-routine called with label     0\n";

using dmstest::Dms;
using dmstest::kTable;

using Row10 = std::vector<int32_t>;

// The first words follow from the 23 array numbers: three vectors of 23 and a name table of 46
// words fill words 1 to 115, so NUMRAF takes 116 to 135, KEYRAF 136 to 365 and IARRNM 366 to 411.
TEST(ARINIT, BooksTheBookKeepingArraysAtTheFront) {
  ConsoleCapture cap;
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  struct Name {
    const char* name;
    int32_t number, count, size, first;
  };
  // A name that is defined but not booked reads count 0, size 10 and first word 0. The size is
  // what tells it from an empty table slot, whose size stays 0 (see TrovSizedTable).
  const Name names[] = {
      {"MSTRU", 11, 0, 10, 0}, {"TDP", 16, 0, 10, 0},      {"NUMRAF", 21, 20, 1, 116},
      {"KEYRAF", 22, 230, 1, 136}, {"IARRNM", 23, 46, 1, 366},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(dms::DMSNUM(ws, n.name, 0), n.number);
    EXPECT_EQ(dms::DMSPRP(ws, n.name, 1), n.count);
    EXPECT_EQ(dms::DMSPRP(ws, n.name, 2), n.size);
    EXPECT_EQ(dms::DMSPRP(ws, n.name, 3), n.first);
  }
  EXPECT_EQ(dms::DMSCTL(ws, dms::dmsctl::kHighest), 23);
  EXPECT_EQ(dms::DMSOPT(ws), 2);      // explicit numbering
  // The free count includes the next free word itself, hence the + 1: words 412 to 2000 are 1589
  // words.
  EXPECT_EQ(dms::IWFREE(ws), 2000 - 412 + 1);
  // Word 1 is already 3 because the three book-keeping arrays count as stored once. The first
  // array of class STRU booked afterwards therefore gets sequence number 4.
  const int32_t numraf[20] = {3, 0, 0, 0, 0, 0, 10, 23, 8, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(d.numraf(k), numraf[k - 1]) << "NUMRAF word " << k;
  // Rows: type IN, 1 word, length, class 51, sequence 1..3, pointer / 100.
  EXPECT_EQ(d.rowWords(21), (Row10{1, 1, 20, 51, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(d.rowWords(22), (Row10{1, 1, 230, 51, 2, 0, 0, 0, 0, 1}));
  // The pointer word is an integer quotient, 366 / 100 = 3, so the row alone cannot give the exact
  // pointer back.
  EXPECT_EQ(d.rowWords(23), (Row10{1, 1, 46, 51, 3, 0, 0, 0, 0, 3}));
  // Defining a name writes no row; the row stays all zero until the first booking.
  EXPECT_EQ(d.rowWords(11), (Row10(10, 0)));
  // IARRNM words 2n-1, 2n are IWA(364+2n), IWA(365+2n); packed names from the python oracle.
  struct Packed {
    int n;
    int32_t w1, w2;
  };
  const Packed packed[] = {{11, 47535452, 55000000}, {12, 54533752, 35000000}, {17, 0, 0},
                           {21, 48554752, 35400000}, {22, 45395952, 35400000}, {23, 43355252, 48470000}};
  for (const Packed& p : packed) {
    SCOPED_TRACE(p.n);
    // For n = 23 the two words are IWA(410) and IWA(411), the last ones before free word 412. An
    // unnamed number such as 17 keeps zeros in both.
    EXPECT_EQ(d.b.w(364 + 2 * p.n), p.w1);
    EXPECT_EQ(d.b.w(365 + 2 * p.n), p.w2);
  }
  EXPECT_EQ(cap.take(), "");
}

// With 200 names the book-keeping arrays get numbers 201 to 203, KEYRAF has 203 rows of 10 words
// and IARRNM 203 pairs. The set-up needs 17 x 203 + 20 = 3471 words, so 5000 are enough.
TEST(ARINIT, TrovSizedTable) {
  std::vector<std::string> names(200);
  for (int k = 11; k <= 189; ++k) {
    std::string& n = names[static_cast<std::size_t>(k - 1)];
    n = "A";
    n += std::to_string(k / 100);
    n += std::to_string(k / 10 % 10);
    n += std::to_string(k % 10);
  }
  // The views are taken once the names are final: a string_view keeps the length it was made with
  // and would not follow a later append. The strings must also outlive the table.
  std::vector<std::string_view> table(names.begin(), names.end());
  Block b(5000);
  int32_t ierr = 0;
  // The magnitude of the third argument is the count of array numbers, which must be at least nmax
  // + 3; its sign decides whether storage is cleared (see
  // ZeroesNewArraysOnlyWhenTheWholeBlockWasCleared).
  dms::DMSOPN_32(b.ws, 5000, -203, 0, 6, ierr);
  dms::ARINIT(b.ws, table, 8, 200, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(dms::DMSNUM(b.ws, "A011", 0), 11);
  EXPECT_EQ(dms::DMSNUM(b.ws, "A189", 0), 189);
  EXPECT_EQ(dms::DMSNUM(b.ws, "NUMRAF", 0), 201);
  EXPECT_EQ(dms::DMSPRP(b.ws, "KEYRAF", 1), 2030);
  EXPECT_EQ(dms::DMSPRP(b.ws, "IARRNM", 1), 406);
  EXPECT_EQ(dms::DMSPRP(b.ws, "A150", 2), 10);
  // Slots 190..200 define nothing: numbers 190..200 keep element size 0 (IWA(L+n)).
  for (int n = 190; n <= 200; ++n) EXPECT_EQ(b.w(203 + n), 0) << n;
}

TEST(ARINIT, SlotsOfSixCharacters) {
  // wavprof/corvane tables: slots of 6 characters; only the first min(NAMLEN, 8) count.
  std::vector<std::string_view> table(20, "      ");
  // The slot's position gives the array number: index 10 is number 11. The blank slots before it
  // define nothing but still use up their numbers.
  table[10] = "MSTRU ";
  table[11] = "TCOORD";
  table[12] = "LONGNAME";  // longer than its slot: "LONGNA"
  Block b(2000);
  int32_t ierr = 0;
  dms::DMSOPN_32(b.ws, 2000, -23, 0, 6, ierr);
  dms::ARINIT(b.ws, table, 6, 20, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(dms::DMSNUM(b.ws, "MSTRU", 0), 11);
  EXPECT_EQ(dms::DMSNUM(b.ws, "TCOORD", 0), 12);
  EXPECT_EQ(dms::DMSNUM(b.ws, "LONGNA", 0), 13);
  // The table name was cut to its slot when it was defined, but a lookup is not cut, so the full
  // eight characters find nothing.
  EXPECT_EQ(dms::DMSNUM(b.ws, "LONGNAME", 0), 0);
  EXPECT_EQ(b.w(115 + 9), 6);  // NUMRAF word 9: NAMLEN
}

// Covers three stages at which the set-up can stop: the name length, the count of array numbers,
// and the definition of the names. Only the last one involves the kernel, so only its text begins
// with a kernel message.
TEST(ARINIT, Refusals) {
  struct Row {
    const char* what;
    int32_t nla, namlen;
    std::vector<std::string_view> table;
    int32_t ierr;
    std::string text;
  };
  // Both names fit the table as written and collide only after the cut to six characters, which
  // shows that duplicates are judged on the cut name.
  std::vector<std::string_view> dup(20, "");
  dup[10] = "ABCDEF";
  dup[11] = "ABCDEFGH";  // cut to 6 characters: the name of slot 11 again
  const Row rows[] = {
      {"name length 9", -23, 9, std::vector<std::string_view>(kTable, kTable + 20), -1, "*** ERROR IN ARINIT ***\n"},
      {"too few array numbers", -22, 8, std::vector<std::string_view>(kTable, kTable + 20), -1,
       "\n  *** ERROR IN ARINIT ***\n"
       "\n      DMS initiated with too few array_numbers \n      Required :       23\n      Available:       22\n"
       "\n"},
      {"two slots with one name", -23, 6, dup, -1,
       std::string(kErrHead) + "     Array  ABCDEF  cannot be defined/redefined\n" +
           "     The array name already exists (for array no.   11)\n" + kLabel0 + "*** ERROR IN ARINIT ***\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ConsoleCapture cap;
    // A new block for each row keeps the kernel error raised by one row from failing the next.
    Block b(2000);
    int32_t ierr = 0;
    dms::DMSOPN_32(b.ws, 2000, r.nla, 0, 6, ierr);
    dms::ARINIT(b.ws, r.table, r.namlen, 20, 0, 6, ierr);
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(cap.take(), r.text);
  }
}

TEST(ARINIT, WorkSpaceTooSmallForTheBookKeepingFails) {
  // Every size from one that DMSOPN_32 barely accepts to one that holds everything: ARINIT either
  // books the three arrays whole or fails with its text; nothing is written outside them.
  int sizesFailed = 0, sizesBooked = 0;
  // For 20 names the least size is 17 x 23 + 20 = 411 words, so the range holds many sizes on both
  // sides of the border.
  for (int32_t n = 60; n <= 700; ++n) {
    SCOPED_TRACE(n);
    ConsoleCapture cap;
    Block b(n);
    int32_t ierr = 0;
    dms::DMSOPN_32(b.ws, n, -23, 0, 6, ierr);
    // Sizes the kernel itself refuses to open say nothing about ARINIT and enter neither counter.
    if (ierr != 0) continue;
    dms::ARINIT(b.ws, std::span<const std::string_view>(kTable, 20), 8, 20, 0, 6, ierr);
    const std::string text = cap.take();
    if (ierr == 0) {
      ++sizesBooked;
      EXPECT_EQ(dms::ARNRAF(b.ws, 8), 23);
      EXPECT_EQ(dms::DMSPRP(b.ws, "IARRNM", 1), 46);
    } else {
      ++sizesFailed;
      EXPECT_EQ(ierr, -1);
      // Only the end of the text is compared, because other lines may come before it and depend on
      // which step ran out of space.
      const std::string tail = "*** ERROR IN ARINIT ***\n";
      // Must stop the test: with a shorter text the unsigned difference in the next line would
      // wrap and substr would throw.
      ASSERT_GE(text.size(), tail.size());
      EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }
  }
  // Without these two checks the loop could pass while exercising just one of its branches.
  EXPECT_GT(sizesFailed, 0);
  EXPECT_GT(sizesBooked, 0);
}

// The least work space of the set-up: the data management opens and books its three arrays in
// setUpWords(nmax) words and not in one word less; for the tables of 50, 60 and 200 names
// (wavprof, corvane, trov) that is 17 (nmax + 3) + 20 words.
TEST(ARINIT, LeastWorkSpaceOfTheSetUp) {
  // Empty names define nothing, so the sizes found depend on nmax alone and one array of 200 slots
  // serves all four tables.
  const std::vector<std::string_view> names(200, "");
  for (const int32_t nmax : {20, 50, 60, 200}) {
    SCOPED_TRACE(nmax);
    const int64_t least = dms::setUpWords(nmax);
    // The 17 words a number are 3 for the kernel's vectors, 2 for its name table, 10 for the
    // KEYRAF row and 2 for IARRNM; the 20 are NUMRAF. For 200 names that makes 3471.
    EXPECT_EQ(least, 17 * (int64_t{nmax} + 3) + 20);
    for (const int64_t n : {least - 1, least}) {
      ConsoleCapture cap;
      Block b(static_cast<int32_t>(n));
      int32_t ierr = 0;
      dms::DMSOPN_32(b.ws, static_cast<int32_t>(n), -(nmax + 3), 0, 6, ierr);
      // The short size may fail in either call, so ARINIT runs only after a good opening and the
      // check below looks at the joint result.
      if (ierr == 0) dms::ARINIT(b.ws, std::span<const std::string_view>(names.data(), 200), 8, nmax, 0, 6, ierr);
      EXPECT_EQ(ierr == 0, n == least) << cap.take();
    }
  }
}

// Under implicit numbering the numbers are handed out from 11 in order of booking. The
// book-keeping arrays take 11 to 13, the first program array gets 14, and names need not be in the
// table. The storage layout is the same, so the first booking again starts at word 412.
TEST(ARINIT, ImplicitNumbering) {
  Dms d(2000, -23, 1);
  dms::WorkSpace ws = d.b.ws;
  EXPECT_EQ(dms::DMSOPT(ws), 1);
  EXPECT_EQ(dms::DMSNUM(ws, "NUMRAF", 0), 11);
  EXPECT_EQ(dms::DMSNUM(ws, "KEYRAF", 0), 12);
  EXPECT_EQ(dms::DMSNUM(ws, "IARRNM", 0), 13);
  EXPECT_EQ(dms::DMSNUM(ws, "MSTRU", 0), 0);  // the table defines nothing
  EXPECT_EQ(d.rowWords(12), (Row10{1, 1, 230, 51, 2, 0, 0, 0, 0, 1}));
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(ws, "FOO", p, 4, "SKIP", "IN", 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(p, 412);
  EXPECT_EQ(dms::DMSNUM(ws, "FOO", 0), 14);
  EXPECT_EQ(d.b.w(364 + 28), 40494900);  // IARRNM words 27, 28: "FOO"
  EXPECT_EQ(d.b.w(365 + 28), 0);
  EXPECT_EQ(d.rowWords(14), (Row10{1, 1, 4, 0, 0, 0, 0, 0, 0, 4}));
  dms::ARFREE(ws, "FOO", "NOCLEAN", 6, ierr);
  // The new length 9 is accepted because the array was released first; while allocated, a change
  // of length is refused (see LifeCycleOfAScratchArray).
  dms::ARBOOK(ws, "FOO", p, 9, "SKIP", "IN", 6, ierr);  // a re-booking keeps number 14
  EXPECT_EQ(dms::DMSNUM(ws, "FOO", 0), 14);
  EXPECT_EQ(dms::DMSCTL(ws, dms::dmsctl::kNextNumber), 15);  // no second implicit number taken
  EXPECT_EQ(ierr, 0);
}

TEST(ARBOOK, ImplicitNumberBeyondTheRowsIsRefused) {
  // NMAX 10 gives 13 rows, but a DMS of 20 numbers hands out implicit number 14: no row to
  // write, so the booking fails instead of writing behind KEYRAF.
  ConsoleCapture cap;
  Block b(2000);
  int32_t ierr = 0, p = 0;
  dms::DMSOPN_32(b.ws, 2000, -20, 0, 6, ierr);
  dms::ARINIT(b.ws, std::span<const std::string_view>(kTable, 10), 8, 10, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const int32_t keyraf = dms::DMSPRP(b.ws, "KEYRAF", 3), iarrnm = dms::DMSPRP(b.ws, "IARRNM", 3);
  EXPECT_EQ(iarrnm, keyraf + 130);  // IARRNM follows KEYRAF's 13 rows directly
  // Row 14 would begin at keyraf + 130, which is this very word. Its type code would land here and
  // overwrite the first packed name, so an unchanged value shows that the row was not written.
  const int32_t before = b.w(iarrnm);
  dms::ARBOOK(b.ws, "FOO", p, 4, "SKIP", "IN", 6, ierr);
  // The failed booking still leaves the name defined with number 14: the number is given out
  // before the missing row is noticed.
  EXPECT_EQ(dms::DMSNUM(b.ws, "FOO", 0), 14);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), "*** ERROR IN ARBOOK ***\n");
  EXPECT_EQ(b.w(iarrnm), before);
}

// Follows one array through booking, repeated booking, a refused change of length, release and
// booking with another length, and shows what each step leaves in the row, the pointer and the
// next free word.
TEST(ARBOOK, LifeCycleOfAScratchArray) {
  ConsoleCapture cap;
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  int32_t p = 0, ierr = 0;
  // F = 412 even: C = 413, pointer (413-1)/2+1 = 207 into RWA; row 12 new, not counted.
  dms::ARBOOK(ws, "TSCRA   ", p, 100, "SKIP", "RE", 6, ierr);
  EXPECT_EQ(p, 207);
  // Word 8 is 1 because "RE" means 8-byte reals in memory and 4-byte reals on the database; type
  // code 3 is the same as for "DP". The last word is 207 / 100 = 2.
  EXPECT_EQ(d.rowWords(12), (Row10{3, 2, 100, 0, 0, 0, 0, 1, 0, 2}));
  EXPECT_EQ(d.numraf(1), 3);
  dms::ARBOOK(ws, "TSCRA", p, 100, "SKIP", "RE", 6, ierr);  // again: same pointer, nothing else
  EXPECT_EQ(p, 207);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.take(), "");

  // A marker value: a refused booking must leave the caller's pointer as it was.
  p = -7;
  dms::ARBOOK(ws, "TSCRA", p, 200, "SKIP", "RE", 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(p, -7);
  EXPECT_EQ(dms::arState().bookStatus, -1);
  EXPECT_EQ(cap.take(), "*** ERROR IN ARBOOK ***\nRe-allocatng with new lengthfor array: TSCRA\n");

  // The word must go back to 0, since a negative word on entry makes the next booking fail by
  // itself.
  ierr = 0;
  dms::ARFREE(ws, "TSCRA", "NOCLEAN", 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(d.rowWords(12), (Row10(10, 0)));  // scratch rows are cleared
  EXPECT_EQ(dms::DMSPRP(ws, "TSCRA", 3), 0);
  EXPECT_EQ(dms::DMSCTL(ws, dms::dmsctl::kNextFree), 413);  // the skipped word 412 stays lost

  dms::ARBOOK(ws, "TSCRA", p, 200, "SKIP", "RE", 6, ierr);  // re-booking with a new length
  EXPECT_EQ(ierr, 0);
  // Status 1 with an error word of 0 reports a successful booking under a new length, not an
  // error.
  EXPECT_EQ(dms::arState().bookStatus, 1);
  EXPECT_EQ(p, 207);
  EXPECT_EQ(d.rowWords(12), (Row10{3, 2, 200, 0, 0, 0, 0, 1, 0, 2}));
  // 200 elements of 2 words from word 413 end at 812. The alignment word 412 is not skipped a
  // second time, because the free space now starts on an odd word.
  EXPECT_EQ(dms::DMSCTL(ws, dms::dmsctl::kNextFree), 813);
  EXPECT_EQ(cap.take(), "");
}

TEST(ARBOOK, StoredClassesAreCountedAndRowsKept) {
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  int32_t p = 0, ierr = 0;
  // Words 413 to 422 are used. STRU raises the stored-once count from 3 to 4, and that count
  // becomes the array's first sequence number.
  dms::ARBOOK(ws, "TCOORD", p, 5, "STRU", "DP", 6, ierr);  // C = 413, pointer 207
  EXPECT_EQ(d.numraf(1), 4);
  EXPECT_EQ(d.rowWords(13), (Row10{3, 2, 5, 1, 4, 0, 0, 0, 0, 2}));
  // "S+PO" belongs to two groups at once, so this one booking raises both the stored-once and the
  // per-step result count.
  dms::ARBOOK(ws, "MNPC", p, 7, "S+PO", "IN", 6, ierr);  // C = 423
  EXPECT_EQ(p, 423);
  EXPECT_EQ(d.numraf(1), 5);
  EXPECT_EQ(d.numraf(2), 1);
  EXPECT_EQ(d.rowWords(14), (Row10{1, 1, 7, 5, 5, 1, 0, 0, 0, 4}));
  dms::ARBOOK(ws, "TDP", p, 1, "RS+S", "I8", 6, ierr);  // F = 430: C = 431, pointer 216
  EXPECT_EQ(p, 216);
  EXPECT_EQ(d.numraf(3), 1);
  // Words 5 to 7 hold all three counts as they stand: 6 stored once, 1 result, 1 restart. The
  // result count of 1 is that of MNPC; class 4 does not add to it, so a sequence number means
  // something only where the class code counts.
  EXPECT_EQ(d.rowWords(16), (Row10{4, 2, 1, 4, 6, 1, 1, 0, 0, 2}));
  // "SP" over an allocated "IN" array of the same length: the same pointer, the row untouched.
  dms::ARBOOK(ws, "MNPC", p, 7, "S+PO", "SP", 6, ierr);
  EXPECT_EQ(p, 423);
  EXPECT_EQ(d.row(14, 1), 1);
  EXPECT_EQ(ierr, 0);
  // A released array of a stored class keeps its row.
  for (int k = 423; k <= 429; ++k) ws.IWA(k) = 9;
  dms::ARFREE(ws, "MNPC", "CLEAN", 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(d.rowWords(14), (Row10{1, 1, 7, 5, 5, 1, 0, 0, 0, 4}));
  // I8 moved down from 431 to 2*ceil(422/2)+1 = 423, its words with it.
  EXPECT_EQ(dms::DMSPRP(ws, "TDP", 3), 423);
  EXPECT_EQ(ierr, 0);
}

// Changing the words per element is refused even after a release, while a new length is then
// allowed. A change between types of the same size, such as "IN" to "SP", passes (see
// StoredClassesAreCountedAndRowsKept). The third row shows that an unknown type over an allocated
// array is reported as a change of length.
TEST(ARBOOK, RefusesElementSizeChanges) {
  struct Row {
    const char* what;
    bool release;
    const char* typ;
    int64_t n;
    const char* text;
  };
  const Row rows[] = {
      {"allocated IN as DP", false, "DP", 3, "*** ERROR IN ARBOOK ***\nRe-allocatng with new data-type for array: MNPC\n"},
      {"released IN as RE", true, "RE", 3, "*** ERROR IN ARBOOK ***\nRe-allocatng with new data-type for array: MNPC\n"},
      {"allocated IN with unknown type and other length", false, "XX", 4,
       "*** ERROR IN ARBOOK ***\nRe-allocatng with new lengthfor array: MNPC\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ConsoleCapture cap;
    Dms d;
    int32_t p = 0, ierr = 0;
    dms::ARBOOK(d.b.ws, "MNPC", p, 3, "SKIP", "IN", 6, ierr);
    if (r.release) dms::ARFREE(d.b.ws, "MNPC", "NOCLEAN", 6, ierr);
    dms::ARBOOK(d.b.ws, "MNPC", p, r.n, "SKIP", r.typ, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.take(), r.text);
    // The refusal comes from ARBOOK itself and leaves the kernel's error count at 0, so other
    // arrays can still be booked in this work space.
    EXPECT_EQ(dms::DMSERR(d.b.ws), 0);
  }
}

// For a new array the two texts are judged only when the row is written, so ARINFO reports first
// and ARBOOK after it.
TEST(ARBOOK, UnknownTypeOrClassFailsAtTheRowWriter) {
  struct Row {
    const char* what;
    const char* cls;
    const char* typ;
    const char* text;
  };
  const Row rows[] = {
      {"type", "SKIP", "XX",
       "\n  *** ERROR IN ARINFO ***\n      UNKNOWN ARRAY-TYPE:XX\n      LEAVING ARINFO\n\n\n\n"
       "*** ERROR IN ARBOOK ***\n"},
      {"class", "TEMP", "IN",
       "\n  *** ERROR IN ARINFO ***\n      UNKNOWN STORE-INFO:TEMP\n      LEAVING ARINFO\n\n\n\n"
       "*** ERROR IN ARBOOK ***\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ConsoleCapture cap;
    Dms d;
    int32_t p = 0, ierr = 0;
    dms::ARBOOK(d.b.ws, "MNPC", p, 3, r.cls, r.typ, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.take(), r.text);
    // The refusal leaves no half-written row and no raised count; otherwise the sequence numbers
    // of later arrays would skip one.
    EXPECT_EQ(d.row(14, 1), 0);
    EXPECT_EQ(d.numraf(1), 3);
  }
}

TEST(ARBOOK, NameOutsideTheTableAndTheStickyCounter) {
  ConsoleCapture cap;
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  int32_t p = 0, ierr = 0;
  // With explicit numbering a name outside the table cannot be given a number, so the kernel fails
  // twice: once on defining the name, once on the pointer asked for it.
  dms::ARBOOK(ws, "NOPE", p, 5, "SKIP", "IN", 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), std::string(kErrHead) + "     Array  NOPE  cannot be defined/redefined\n" +
                            "     Implicit numbering is requested, but not specified\n" + kLabel0 + kErrHead +
                            "     Pointer requested for an undefined array (NOPE)\n" + kLabel0 +
                            "*** ERROR IN ARBOOK ***\n");
  // From now on every booking and pointer query reports failure.
  ierr = 0;
  dms::ARBOOK(ws, "TSCRA", p, 5, "SKIP", "IN", 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), "*** ERROR IN ARBOOK ***\n");
  ierr = 0;
  // The pointer is right although the call reports failure, because the error count of the earlier
  // booking is still set. Callers have to test the error word, not the pointer.
  EXPECT_EQ(dms::ARGTIP(ws, "NUMRAF", 6, ierr), 116);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARGTIP ***\n");
  // A caller's negative word alone: the message store gets a blank text, an empty line.
  Dms e;
  ierr = -3;
  dms::ARBOOK(e.b.ws, "TSCRA", p, 5, "SKIP", "IN", 6, ierr);
  // The word stays at -3: a booking entered with a failure already noted does not lower it
  // further.
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(cap.take(), "\n");
}

// Two checks guard the space. ARBOOK compares the words of the elements with the free words and
// reports status -101; the kernel then counts the alignment word as well and reports by how much
// the storage is exceeded. No size-argument line is expected, since that is for the program's own
// work space, which this file never sets in arState().
TEST(ARBOOK, SpaceTests) {
  // NWIWA 2001: 1590 free words from 412 (even).
  ConsoleCapture cap;
  {
    Dms d(2001);
    int32_t p = 0, ierr = 0;
    dms::ARBOOK(d.b.ws, "TSCRA", p, 796, "SKIP", "DP", 6, ierr);  // 1592 > 1590
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(dms::arState().bookStatus, -101);
    EXPECT_EQ(dms::DMSERR(d.b.ws), 0);  // the kernel's counter is not touched
    EXPECT_EQ(cap.take(), "*** ERROR IN ARBOOK ***\nInsufficient space for array TSCRA\n");
    // 2^31 elements: the product is not wrapped into a small one.
    ierr = 0;
    // In 32 bits 2^31 x 2 would wrap to 0 and pass the space test, so the product has to be formed
    // in 64 bits.
    dms::ARBOOK(d.b.ws, "TSCRA", p, int64_t{1} << 31, "SKIP", "DP", 6, ierr);
    EXPECT_EQ(dms::arState().bookStatus, -101);
    EXPECT_EQ(cap.take(), "*** ERROR IN ARBOOK ***\nInsufficient space for array TSCRA\n");
  }
  {
    // 1590 = 2 x 795 passes the space test, but the alignment word makes C = 413 and the end
    // 413 + 1590 = 2003: the kernel's excess 2003 - 2001 - 1 = 1.
    Dms d(2001);
    int32_t p = 0, ierr = 0;
    dms::ARBOOK(d.b.ws, "TSCRA", p, 795, "SKIP", "DP", 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.take(), std::string(kErrHead) +
                              "     Available primary (\"core\") storage (of    2001 words)\n"
                              "     exceeded (by      1 words) for array number   12\n"
                              "     Occured for array  TSCRA\n"
                              "*** ERROR IN ARBOOK ***\n");
  }
  {
    Dms d(2000);  // 1589 free words: an "IN" array of 1589 fills them exactly
    int32_t p = 0, ierr = 0;
    // One-word elements need no alignment, so the array runs from 412 to 412 + 1589 - 1 = 2000,
    // the very last word.
    dms::ARBOOK(d.b.ws, "TSCRA", p, 1589, "SKIP", "IN", 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(dms::IWFREE(d.b.ws), 0);
  }
}

// A positive count of array numbers asks for cleared storage, a negative one does not. With 23 the
// booking zeroes the array's own words 412 to 421 although they were overwritten after the
// opening; with -23 the old values stay. Word 422 lies behind the array and must keep its 5 either
// way.
TEST(ARBOOK, ZeroesNewArraysOnlyWhenTheWholeBlockWasCleared) {
  for (int32_t nla : {23, -23}) {
    SCOPED_TRACE(nla);
    Dms d(2000, nla);
    for (int k = 412; k <= 2000; ++k) d.b.ws.IWA(k) = 5;
    int32_t p = 0, ierr = 0;
    dms::ARBOOK(d.b.ws, "MSTRU", p, 10, "SKIP", "IN", 6, ierr);
    EXPECT_EQ(p, 412);
    EXPECT_EQ(d.b.w(412), nla > 0 ? 0 : 5);
    EXPECT_EQ(d.b.w(421), nla > 0 ? 0 : 5);
    EXPECT_EQ(d.b.w(422), 5);
  }
}

TEST(ARBOOK, NoNameTable) {
  ConsoleCapture cap;
  Block b(200);
  int32_t ierr = 0, p = 0;
  // The opening alone is not enough for bookings by name: ARINIT must follow it, and here it is
  // left out on purpose.
  dms::DMSOPN_32(b.ws, 200, -20, 0, 0, ierr);  // no DMS messages
  dms::ARBOOK(b.ws, "TSCRA", p, 5, "SKIP", "IN", 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(),
            "*** ERROR IN ARBOOK ***\nDMS not prepared for Name Option  \nOccured during booking of: TSCRA\n");
}

TEST(ARZERO, ZeroesAllocatedArraysOnly) {
  ConsoleCapture cap;
  Dms d;
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(d.b.ws, "TCOORD", p, 2, "SKIP", "DP", 6, ierr);  // words 413..416
  // Marks one word before the array, the alignment word 412, and two behind it, so that zeroing
  // outside 413 to 416 would show.
  for (int k = 412; k <= 418; ++k) d.b.ws.IWA(k) = 3;
  dms::ARZERO(d.b.ws, "TCOORD  ", 6, ierr);
  const int32_t want[7] = {3, 0, 0, 0, 0, 3, 3};
  for (int k = 412; k <= 418; ++k) EXPECT_EQ(d.b.w(k), want[k - 412]) << k;
  dms::ARZERO(d.b.ws, "MSTRU", 6, ierr);  // never booked: nothing
  dms::ARBOOK(d.b.ws, "TSCRA", p, 1, "SKIP", "IN", 6, ierr);
  dms::ARFREE(d.b.ws, "TSCRA", "NOCLEAN", 6, ierr);
  dms::ARZERO(d.b.ws, "TSCRA", 6, ierr);  // released: nothing
  dms::ARZERO(d.b.ws, "NOPE", 6, ierr);   // undefined: nothing
  // The three calls that zeroed nothing leave the error word at 0, so a caller cannot learn from
  // it whether the array had storage.
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.take(), "");
  // The inner blank is what cannot be packed; trailing blanks are trimmed, as in the first call
  // above.
  dms::ARZERO(d.b.ws, "BAD NAME", 6, ierr);  // cannot be packed: a kernel error
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), std::string(kErrHead) + "     Illegal character encountered in array name  BAD NAME\n" +
                            kLabel0 + "     Occured for array  BAD NAME\n\n  *** ERROR IN ARZERO ***\n");
}

// A refused release must change nothing: the array keeps first word 412 and its contents. The
// option is compared in upper case with trailing blanks ignored, and ARFREE's own lines go only to
// units above 5, while the error word is lowered whatever the unit.
TEST(ARFREE, OptionsAndRefusals) {
  struct Row {
    const char* what;
    const char* name;
    const char* option;
    int32_t unit;
    bool released;
    const char* text;
  };
  const Row rows[] = {
      {"CLEAN with blanks", "TSCRA", "CLEAN   ", 6, true, ""},
      {"NOCLEAN", "TSCRA", "NOCLEAN", 6, true, ""},
      {"lower case", "TSCRA", "clean", 6, false,
       "\n  *** ERROR IN ARFREE ***\n      Illegal release message for array :TSCRA\n\n"},
      {"lower case, unit 5: nothing written", "TSCRA", "clean", 5, false, ""},
      {"undefined name", "NOPE", "CLEAN", 6, false,
       "\n\n\n *** ERROR return from a  K O R  library routine\n"
       "     Storage allocation/release attempted for a non-\n     existing array (NOPE)\n"
       "     Detected by a DMS-routine called with label     0\n"
       "\n  *** ERROR IN ARFREE ***\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ConsoleCapture cap;
    Dms d;
    int32_t p = 0, ierr = 0;
    dms::ARBOOK(d.b.ws, "TSCRA", p, 2, "SKIP", "IN", 6, ierr);
    d.b.ws.IWA(412) = 8;
    d.b.ws.IWA(413) = 9;
    dms::ARFREE(d.b.ws, r.name, r.option, r.unit, ierr);
    EXPECT_EQ(ierr, r.released ? 0 : -1);
    EXPECT_EQ(dms::DMSPRP(d.b.ws, "TSCRA", 3), r.released ? 0 : 412);
    // Zero is expected only for a release with "CLEAN". After "NOCLEAN" the old 8 is still in the
    // word although the array is gone, and in the row with the undefined name TSCRA is not touched
    // at all.
    EXPECT_EQ(d.b.w(412), std::string_view(r.option).substr(0, 5) == "CLEAN" && r.released ? 0 : 8);
    EXPECT_EQ(cap.take(), r.text);
  }
}

TEST(ARFREE, ScratchRowWithSequenceNumbersIsNotReleased) {
  ConsoleCapture cap;
  Dms d;
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(d.b.ws, "TSCRA", p, 2, "SKIP", "IN", 6, ierr);
  // KEYRAF starts at word 136, so row 12 begins after 135 + 11 x 10 = 245 and its word 6 is
  // IWA(251). A scratch array must have no sequence number; one that has is refused before its
  // storage is given up.
  d.b.ws.IWA(135 + 110 + 6) = 4;  // row 12 word 6
  dms::ARFREE(d.b.ws, "TSCRA", "NOCLEAN", 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARFREE ***\n      Illegal raf - number for array :TSCRA\n\n");
  EXPECT_EQ(dms::DMSPRP(d.b.ws, "TSCRA", 3), 412);
}

TEST(ARGTIP, StatesOfAName) {
  struct Row {
    const char* what;
    const char* name;
    int32_t unit;
    int32_t ptr;
    bool fails;
    const char* text;
  };
  const std::string kernel24 = std::string(kErrHead) + "     Pointer requested for an undefined array (NOPE)\n" + kLabel0;
  const Row rows[] = {
      {"never booked", "MSTRU", 6, 0, true, "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : MSTRU\n\n\n"},
      {"never booked, unit 5", "MSTRU", 5, 0, true, ""},
      {"released", "TSCRA", 6, 0, true, "\n  *** ERROR IN ARGTIP ***\n\n  *** Array is released   : TSCRA\n\n\n"},
      {"allocated, padded name", "TCOORD  ", 6, 207, false, ""},
      {"allocated, other case", "tcoord", 6, 0, true, nullptr},
      {"undefined", "NOPE", 6, 0, true, nullptr},
      {"undefined, unit 3", "NOPE", 3, 0, true, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ConsoleCapture cap;
    Dms d;
    int32_t p = 0, ierr = 0;
    // TSCRA takes 412 and 413, so TCOORD needs the alignment word 414 and starts at 415. Releasing
    // TSCRA brings it down to 413, which gives the pointer 207 the table expects.
    dms::ARBOOK(d.b.ws, "TSCRA", p, 2, "SKIP", "IN", 6, ierr);
    dms::ARBOOK(d.b.ws, "TCOORD", p, 2, "SKIP", "DP", 6, ierr);
    dms::ARFREE(d.b.ws, "TSCRA", "NOCLEAN", 6, ierr);  // TCOORD moves from 415 to 413
    EXPECT_EQ(dms::ARGTIP(d.b.ws, r.name, r.unit, ierr), r.ptr);
    EXPECT_EQ(ierr, r.fails ? -1 : 0);
    std::string want = r.text != nullptr ? r.text : "";
    // Rows without a text are names the kernel does not know, "tcoord" among them because case
    // counts. The kernel's lines appear whatever unit ARGTIP is given; ARGTIP adds its own only
    // above unit 5.
    if (r.text == nullptr) {
      std::string shown = std::string(dms::fxtrim(r.name));
      want = std::string(kErrHead) + "     Pointer requested for an undefined array (" + shown + ")\n" + kLabel0 +
             (r.unit > 5 ? "\n  *** ERROR IN ARGTIP ***\n" : "");
    }
    EXPECT_EQ(cap.take(), want);
  }
}

TEST(ARPOIN, LeavesThePointerForNeverBookedAndReleased) {
  testsupport::ScratchDir dir;  // unit 3 is written to fort.3 there
  ConsoleCapture cap;
  Dms d;
  // 55 is a marker: unlike ARGTIP, which returns 0, ARPOIN leaves the caller's old value in place
  // on failure, so that value must not be used when the error word is negative.
  int32_t p = 55, ierr = 0;
  dms::ARPOIN(d.b.ws, "MSTRU", p, 3, ierr);  // any unit is written
  EXPECT_EQ(p, 55);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), "");  // unit 3 is not the console: the lines went to fort.3
  dms::ARPOIN(d.b.ws, "MSTRU", p, 6, ierr);
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARPOIN ***\n\n  *** Array not allocated : MSTRU\n\n\n");
  ierr = 0;
  dms::ARPOIN(d.b.ws, "KEYRAF", p, 6, ierr);
  EXPECT_EQ(p, 136);
  EXPECT_EQ(ierr, 0);
}

// The read-only lookup works on a copy of the work space and must not write to it, not even to
// count an error. A failure therefore shows only in the returned 0, the error word and the text,
// and the copy is still identical to the source at the end.
TEST(ARGTIP, ReadOnlyImage) {
  ConsoleCapture cap;
  Dms d;
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(d.b.ws, "TCOORD", p, 2, "SKIP", "DP", 6, ierr);
  std::vector<int32_t> image(2000);
  std::memcpy(image.data(), d.b.ws.bytes(1, 2000), 8000);
  const dms::ConstWorkSpace ro(image.data(), 2000);
  EXPECT_EQ(dms::ARGTIP(ro, "TCOORD", 6, ierr), 207);
  EXPECT_EQ(dms::ARGTIP(ro, "MSTRU", 6, ierr), 0);
  EXPECT_EQ(ierr, -1);
  // Drops the text of the failed MSTRU lookup so that the next comparison sees only that of the
  // undefined name.
  cap.take();
  EXPECT_EQ(dms::ARGTIP(ro, "NOPE", 6, ierr), 0);
  // The word goes from -1 to -2: each failed lookup lowers it by one, so it also counts the
  // failures since it was last 0.
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(cap.take(), std::string(kErrHead) + "     Pointer requested for an undefined array (NOPE)\n" +
                            kLabel0 + "\n  *** ERROR IN ARGTIP ***\n");
  EXPECT_EQ(std::memcmp(image.data(), d.b.ws.bytes(1, 2000), 8000), 0);
}

TEST(ARSIZE, RowQueries) {
  ConsoleCapture cap;
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  // Row 14 as copied from a database: IN, length 50, class POST, result sequence 6, 12 x 3.
  d.setRow(14, {1, 1, 50, 3, 0, 6, 0, 0, 120003, 0});
  ws.IWA(115 + 4) = 40;  // NUMRAF words 4..6: the database's counts
  ws.IWA(115 + 5) = 12;
  ws.IWA(115 + 6) = 3;
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(ws, "MNPC", p, 7, "POST", "IN", 6, ierr);  // an existing row: only words 3, 10
  // The class, the sequence number 6 and the dimensions 12 x 3 (120003) come from the database and
  // must survive the booking, or the array would no longer match its record. Only the length
  // becomes 7 and the pointer word 412 / 100 = 4.
  EXPECT_EQ(d.rowWords(14), (Row10{1, 1, 7, 3, 0, 6, 0, 0, 120003, 4}));
  EXPECT_EQ(d.numraf(2), 0);  // not counted again
  EXPECT_EQ(dms::ARSIZE(ws, "MNPC", 6, ierr), 7);
  EXPECT_EQ(dms::ARSIZE(ws, "NOPE", 6, ierr), 0);
  int32_t num = -1;
  dms::ARNUMB(ws, "MNPC", num, 6, ierr);
  EXPECT_EQ(num, 14);
  const int32_t words[6] = {0, 1, 1, 7, 3, 0};  // k = 0..5
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(dms::ARKWRD(ws, "MNPC", k, 6, ierr), words[k]) << k;
  // Leading blanks are not trimmed, so this is another name and the answer is 0.
  EXPECT_EQ(dms::ARKWRD(ws, "      MNPC", 1, 6, ierr), 0);
  EXPECT_EQ(dms::ARNRAF(ws, 7), 10);
  EXPECT_EQ(dms::ARNRAF(ws, 8), 23);
  dms::ArKeys k;
  dms::ARKEYS(ws, "MNPC", 2, k, 6, ierr);
  // Base 100, then the 40 arrays stored once, then one whole step of 12 + 3 = 15 records, then
  // result sequence number 6: key 161.
  EXPECT_EQ(k.key, 100 + 40 + 15 + 6);
  EXPECT_EQ(k.typText, "IN");
  EXPECT_EQ(k.clsText, "POST");
  EXPECT_EQ(k.length, 7);
  EXPECT_EQ(k.seq[1], 6);
  // The same structure is used again on purpose: the values of MNPC must not shine through for a
  // name without a row.
  dms::ARKEYS(ws, "TSCRA", 1, k, 6, ierr);  // a table name without a row
  EXPECT_EQ(k.typText, "??");
  EXPECT_EQ(k.clsText, "SKIP");
  EXPECT_EQ(k.key, 0);
  dms::ARKEYS(ws, "NOPE", 1, k, 6, ierr);
  EXPECT_EQ(k.typText, "??");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.take(), "");

  // After a kernel error: ARNUMB and everything built on it report failure.
  dms::DMSPTR(ws, "NOPE", 0);
  cap.take();
  dms::ARNUMB(ws, "MNPC", num, 6, ierr);
  EXPECT_EQ(num, 14);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARNUMB ***\n");
  EXPECT_EQ(dms::ARSIZE(ws, "MNPC", 6, ierr), 0);
  // ARNUMB and ARSIZE both write a line, yet the word drops only by one, from -1 to -2: the nested
  // failure is not counted twice.
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARNUMB ***\n\n  *** ERROR IN ARSIZE ***\n");
  dms::ARKEYS(ws, "MNPC", 1, k, 6, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARNUMB ***\n\n  *** ERROR IN ARKEYS ***\n");
  EXPECT_EQ(dms::ARKWRD(ws, "MNPC", 1, 6, ierr), 0);
  EXPECT_EQ(ierr, -3);  // never changed by ARKWRD
  EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARPOIN ***\n");
}

// The keys of a database run in this order: arrays stored once, then for each step its results
// followed by its restart arrays. A class that is both stored once and per step uses the
// once-stored key for steps below 1 and the step's key from 1 on.
TEST(ARKKEY, EveryClass) {
  // N4 = 40, N5 = 12, N6 = 3, base 100: the block of step s starts at 140 + 15 (s-1).
  std::vector<int32_t> numraf(20, 0);
  numraf[3] = 40;
  numraf[4] = 12;
  numraf[5] = 3;
  numraf[6] = 10;
  numraf[9] = 100;
  std::vector<int32_t> keyraf(80, 0);
  // Indexes count from 0, so word w of row n is keyraf[(n - 1) * 10 + w - 1]; the class code, word
  // 4, is at + 3. Row 8 is left all zero to stand for a number never booked.
  auto setRow = [&](int n, int32_t cls, int32_t s1, int32_t s2, int32_t s3) {
    keyraf[static_cast<std::size_t>((n - 1) * 10 + 3)] = cls;
    keyraf[static_cast<std::size_t>((n - 1) * 10 + 4)] = s1;
    keyraf[static_cast<std::size_t>((n - 1) * 10 + 5)] = s2;
    keyraf[static_cast<std::size_t>((n - 1) * 10 + 6)] = s3;
  };
  setRow(1, 3, 0, 5, 0);   // POST
  setRow(2, 2, 0, 0, 2);   // REST
  setRow(3, 51, 3, 0, 0);  // -AR-
  setRow(4, 5, 7, 5, 0);   // S+PO
  setRow(5, 4, 8, 0, 1);   // S+RS
  setRow(6, 0, 0, 0, 0);   // scratch
  setRow(7, 13, 9, 0, 0);  // GLOB
  struct Row {
    int32_t n, step;
    int64_t key;
  };
  const Row rows[] = {
      {1, 1, 145}, {1, 2, 160}, {1, 0, 0},                    // result: 140 + 15(s-1) + 5
      {2, 1, 154}, {2, -1, 0},                                // restart: 140 + 12 + 2
      {3, -1, 103}, {3, 0, 103}, {3, 7, 103},                 // stored once
      {4, 0, 107}, {4, 1, 145},                               // once and per step (result)
      {5, 0, 108}, {5, 2, 168},                               // once and per step (restart)
      {6, 1, 0}, {7, 3, 109}, {8, 1, 0}, {99, 1, 0}, {0, 1, 0},  // scratch, empty rows, outside
  };
  const dms::ConstWorkSpace nv(numraf.data(), 20), kv(keyraf.data(), 80);
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "row " << r.n << " step " << r.step);
    EXPECT_EQ(dms::ARKKEY(r.n, r.step, nv, kv), r.key);
  }
  // The views look at the vector itself, so the change takes effect without making them again.
  // Sequence number 3 is still in the row, but with zero counts the answer must be 0 and not 103.
  numraf[3] = numraf[4] = numraf[5] = 0;  // the database holds nothing
  EXPECT_EQ(dms::ARKKEY(3, 1, nv, kv), 0);
}

TEST(ARINFO, RefusesUnknownTextsAndWritesNothing) {
  struct Row {
    bool update;
    const char* cls;
    const char* typ;
    const char* text;
  };
  const Row rows[] = {
      {false, "SKIP", "R4", "\n  *** ERROR IN ARINFO ***\n      UNKNOWN ARRAY-TYPE:R4\n      LEAVING ARINFO\n\n\n\n"},
      {false, "SKI", "IN", "\n  *** ERROR IN ARINFO ***\n      UNKNOWN STORE-INFO:SKI\n      LEAVING ARINFO\n\n\n\n"},
      {true, "POST", "in", "\n  *** ERROR IN ARUPDA ***\n      UNKNOWN ARRAY-TYPE:in\n      LEAVING ARUPDA\n\n\n\n"},
      {true, "post", "IN", "\n  *** ERROR IN ARUPDA ***\n      UNKNOWN STORE-INFO:post\n      LEAVING ARUPDA\n\n\n\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ConsoleCapture cap;
    // Three rows filled with 7: any write, in row 2 or in a neighbour, would show in the
    // comparison at the end.
    std::vector<int32_t> numraf(20, 0), keyraf(30, 7);
    numraf[10] = 100;
    dms::WorkSpace nv(numraf.data(), 20), kv(keyraf.data(), 30);
    int32_t st = 0;
    // ARUPDA takes NUMRAF before the row length, ARINFO the row length before NUMRAF, so the two
    // argument lists cannot simply be swapped.
    if (r.update) dms::ARUPDA(kv, 2, r.cls, r.typ, 5, 1, nv, 10, 500, 6, st);
    else dms::ARINFO(kv, 2, r.cls, r.typ, 5, 1, 10, nv, 500, 6, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(cap.take(), r.text);
    EXPECT_EQ(keyraf, std::vector<int32_t>(30, 7));
  }
}

TEST(ARINFO, WritesTheRowByClass) {
  // Row 2 of a KEYRAF block, NUMRAF counts 4, 2, 1 and divisor 100; pointer 1234.
  struct Row {
    bool update;
    const char* cls;
    const char* typ;
    Row10 want;  // starting from all 7
  };
  // A 7 in an expected row marks a word that must stay unwritten. ARINFO leaves the dimensions,
  // word 9, alone, skips the sequence numbers for scratch arrays and the pointer for "SCRA".
  // ARUPDA changes only length and pointer for "POST", but for "SCRA" also type, words, class and
  // flag. The pointer word is 1234 / 100 = 12.
  const Row rows[] = {
      {false, "STRU", "RE", {3, 2, 5, 1, 4, 2, 1, 1, 7, 12}},
      {false, "SCRA", "IN", {1, 2, 5, 0, 7, 7, 7, 0, 7, 7}},
      {false, "SKIP", "I8", {4, 2, 5, 0, 7, 7, 7, 0, 7, 12}},
      {true, "POST", "IN", {7, 7, 5, 7, 7, 7, 7, 7, 7, 12}},
      {true, "SCRA", "SP", {2, 2, 5, 0, 7, 7, 7, 0, 7, 7}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.cls << " " << r.typ);
    std::vector<int32_t> numraf(20, 0), keyraf(30, 7);
    numraf[0] = 4;
    numraf[1] = 2;
    numraf[2] = 1;
    numraf[10] = 100;
    dms::WorkSpace nv(numraf.data(), 20), kv(keyraf.data(), 30);
    int32_t st = 0;
    // The 2 words per element are passed in and stored as given, which is why even the "IN" row
    // expects 2 in its second word.
    if (r.update) dms::ARUPDA(kv, 2, r.cls, r.typ, 5, 2, nv, 10, 1234, 6, st);
    else dms::ARINFO(kv, 2, r.cls, r.typ, 5, 2, 10, nv, 1234, 6, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::vector<int32_t>(keyraf.begin() + 10, keyraf.begin() + 20), r.want);
    // The last word of row 1 and the first of row 3 show that the write stays within row 2.
    EXPECT_EQ(keyraf[9], 7);
    EXPECT_EQ(keyraf[20], 7);
  }
}

}  // namespace

namespace {

// The size argument a work space of so many words needs, in hundredths (the smallest a user can
// type that gives as many words): the exact hundredths rounded up, raised where the program
// entry's single-precision reading of the text and product with 1,000,000 falls short (products
// worked out in single precision by a short script: "1077" gives 1,076,999,936 words, "1077.01"
// 1,077,010,048, "12.35" 12,350,000, "0.01" 10,000), and one beyond the largest argument when no
// argument gives as many.
TEST(SizeArgumentFor, HundredthsBySinglePrecisionProduct) {
  // 12345678 words need 12.35, which gives 12,350,000. At 1076999937 the argument 1077 falls one
  // word short in single precision, so the next hundredth, 107701, is expected. Above 2147000064
  // words the result is one past the largest argument, which callers must read as "none is large
  // enough".
  const struct {
    int64_t words;
    int32_t hundredths;
  } rows[] = {
      {1, 1},
      {3471, 1},  // trov's set-up
      {10000, 1},
      {10001, 2},
      {1000000, 100},
      {1000001, 101},
      {12345678, 1235},
      {1076999936, 107700},
      {1076999937, 107701},
      {2147000064, 214700},
      {2147000065, dms::kLargestSizeArgument * 100 + 1},
      {int64_t{1} << 40, dms::kLargestSizeArgument * 100 + 1},
  };
  for (const auto& r : rows) EXPECT_EQ(dms::sizeArgumentFor(r.words), r.hundredths) << r.words;
  // The text drops trailing zeros and a bare decimal point: 2040 becomes "20.4" and 100 becomes
  // "1".
  const std::pair<int32_t, const char*> texts[] = {{1, "0.01"}, {10, "0.1"}, {100, "1"}, {2037, "20.37"},
                                                   {2040, "20.4"}, {214700, "2147"}};
  for (const auto& [h, text] : texts) EXPECT_EQ(dms::sizeArgumentText(h), text);
  // The four lines cover both choices: a size that an argument can give or not, and a single
  // booking or all the arrays recalled at the start.
  EXPECT_EQ(dms::sizeNeededLine("EXPCOO", 12345678),
            "   Array EXPCOO does not fit the work space: a size argument of at least 12.35 (million words) is needed");
  EXPECT_EQ(dms::sizeNeededLine("UPL", 12345678, true),
            "   Array UPL does not fit the work space: the arrays recalled at the start need a size argument of at "
            "least 12.35 (million words)");
  EXPECT_EQ(dms::sizeNeededLine("EXPCOO", int64_t{3000} * 1000000),
            "   Array EXPCOO does not fit the work space: it needs 3000 million words, more than the largest size "
            "argument (2147)");
  EXPECT_EQ(dms::sizeNeededLine("UPL", int64_t{3000} * 1000000, true),
            "   Array UPL does not fit the work space: the arrays recalled at the start need 3000 million words, more "
            "than the largest size argument (2147)");
}

}  // namespace
