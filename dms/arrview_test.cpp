#include "dms/arrview.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "dms/arrays.h"
#include "dms/dmstest_testing.h"

namespace {

using dmstest::ConsoleCapture;
using dmstest::Dms;

TEST(ArrView, LocatesBookedArraysAsBoundedViews) {
  ConsoleCapture cap;
  Dms d;
  int32_t ierr = 0, pm = 0, pt = 0;
  dms::ARBOOK(d.b.ws, "MSCRA", pm, 5, "SKIP", "IN", 6, ierr);
  dms::ARBOOK(d.b.ws, "TSCRA", pt, 3, "SKIP", "RE", 6, ierr);
  ASSERT_EQ(ierr, 0);
  dms::IntArr ints;
  dms::RealArr reals;
  ASSERT_TRUE(dms::locateInt(d.b.ws, "MSCRA", 6, ierr, ints));
  ASSERT_TRUE(dms::locateReal(d.b.ws, "TSCRA  ", 6, ierr, reals));
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ints.size(), 5);
  EXPECT_EQ(reals.size(), 3);
  EXPECT_EQ(reals.name, "TSCRA");
  EXPECT_TRUE(ints.has(5));
  EXPECT_FALSE(ints.has(0));
  EXPECT_FALSE(ints.has(6));
  // The views are the arrays' own storage: IWA(pm + i - 1) and RWA(pt + i - 1).
  ints.set(2, 77);
  reals.set(3, 2.5);
  EXPECT_EQ(d.b.ws.IWA(pm + 1), 77);
  EXPECT_EQ(d.b.ws.RWA(pt + 2), 2.5);
  EXPECT_EQ(cap.take(), "");
}

TEST(ArrView, WrongElementSizeIsAnIndexOutsideTheArray) {
  ConsoleCapture cap;
  Dms d;
  int32_t ierr = 0, pm = 0;
  dms::ARBOOK(d.b.ws, "MSCRA", pm, 4, "SKIP", "IN", 6, ierr);
  ASSERT_EQ(ierr, 0);
  dms::RealArr reals;
  EXPECT_FALSE(dms::locateReal(d.b.ws, "MSCRA", 6, ierr, reals));
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(reals.size(), 0);
  EXPECT_EQ(cap.take(), "   Index outside array: MSCRA\n");
  // Any element size: the array's own.
  dms::WorkSpace v;
  EXPECT_EQ(dms::locateStorage(d.b.ws, "MSCRA", 0, dms::PointerQuery::Argtip, 6, v), dms::Located::Found);
  EXPECT_EQ(v.nwords(), 4);
}

// A failed lookup lowers the error word by one and no further than the smallest 32-bit value:
// it never wraps round to a positive word that would read as success.
TEST(ArrView, FailedLookupLowersTheErrorWordWithoutWrapping) {
  ConsoleCapture cap;
  Dms d;
  struct Row {
    const char* name;
    int32_t before, after;
  } rows[] = {{"from zero", 0, -1}, {"from -5", -5, -6}, {"at the smallest value", INT32_MIN, INT32_MIN},
              {"one above it", INT32_MIN + 1, INT32_MIN}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t ierr = row.before;
    dms::IntArr ints;
    dms::RealArr reals;
    EXPECT_FALSE(dms::locateInt(d.b.ws, "MSCRA", 6, ierr, ints));
    EXPECT_EQ(ierr, row.after);
    ierr = row.before;
    EXPECT_FALSE(dms::locateReal(d.b.ws, "TSCRA", 6, ierr, reals));
    EXPECT_EQ(ierr, row.after);
  }
  cap.take();
}

TEST(ArrView, StepWordsOutsideTheTableReadAsZero) {
  dms::WorkSpaceBlock b(12);
  for (int k = 1; k <= 12; ++k) b.view().IWA(k) = k;
  const dms::IntArr mglres{b.view(), "MGLRES"};
  struct Row {
    const char* name;
    int64_t s;
    int32_t w, want;
  };
  const Row rows[] = {
      {"step 1 word 1", 1, 1, 1},     {"step 2 word 5", 2, 5, 11},  {"step 0", 0, 1, 0},
      {"word beyond the record", 1, 7, 0}, {"step beyond the table", 3, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dms::stepWord(mglres, 6, r.s, r.w), r.want);
  }
  EXPECT_EQ(dms::lastRecordedStep(mglres, 6, 100), 2);
  EXPECT_EQ(dms::lastRecordedStep(mglres, 0, 100), 0);
}

// A table of rows checked against its array: 64 entries hold 4 rows of 16, not 4 of 32 nor of 14;
// with slack allowed after the rows, only a shorter table fails. Each failure lowers the error
// word by one and names the array.
TEST(ArrView, TablesHoldTheirRows) {
  ConsoleCapture cap;
  dms::WorkSpaceBlock b(128);
  const dms::RealArr relpa{b.view(), "RELPA"};  // 64 reals
  using dms::TableRows;
  struct Row {
    const char* name;
    int64_t width, count;
    TableRows rule;
    std::string line;  // empty: the table fits
  };
  const Row rows[] = {
      {"exact rows", 16, 4, TableRows::Exact, ""},
      {"exact, rows wider than stored", 32, 4, TableRows::Exact, "   Array RELPA of 64 entries does not hold 4 rows of 32\n"},
      {"exact, rows narrower than stored", 14, 4, TableRows::Exact, "   Array RELPA of 64 entries does not hold 4 rows of 14\n"},
      {"at least, rows after them", 16, 3, TableRows::AtLeast, ""},
      {"at least, too short", 32, 4, TableRows::AtLeast, "   Array RELPA of 64 entries is shorter than 4 rows of 32\n"},
      {"no rows, entries after them", 16, 0, TableRows::AtLeast, ""},
      {"exact, no rows but a table", 16, 0, TableRows::Exact, "   Array RELPA of 64 entries does not hold 0 rows of 16\n"},
      {"rows of no entries", 0, 4, TableRows::AtLeast, "   Array RELPA of 64 entries is shorter than 4 rows of 0\n"},
      {"widest words", INT32_MAX, INT32_MAX, TableRows::AtLeast,
       "   Array RELPA of 64 entries is shorter than 2147483647 rows of 2147483647\n"},
      {"whole rows, more than asked", 16, 3, TableRows::Whole, ""},
      {"whole rows, no rows asked", 32, 0, TableRows::Whole, ""},
      {"whole rows, a part row after them", 15, 4, TableRows::Whole,
       "   Array RELPA of 64 entries does not hold whole rows of 15\n"},
      {"whole rows, too few", 32, 4, TableRows::Whole, "   Array RELPA of 64 entries is shorter than 4 rows of 32\n"},
      {"whole rows of no entries", 0, 0, TableRows::Whole, "   Array RELPA of 64 entries does not hold whole rows of 0\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t ierr = -3;
    EXPECT_EQ(dms::holdsRows(relpa, r.width, r.count, r.rule, 6, ierr), r.line.empty());
    EXPECT_EQ(ierr, r.line.empty() ? -3 : -4);
    EXPECT_EQ(cap.take(), r.line);
  }
  // An array of one entry holds no rows exactly (every array holds at least one entry).
  int32_t ierr = 0;
  EXPECT_TRUE(dms::holdsRows(1, "TDENT", 24, 0, TableRows::Exact, 6, ierr));
  EXPECT_EQ(ierr, 0);
}

// The step tables read as records of MXGLPR words for LSTSTO steps: a record holds the words read
// of a step (up to the time, word 13), the array is whole records, at least LSTSTO of them; MGLRES
// is judged first, then TGLRES. A database that stores no step reads no record.
TEST(ArrView, StepTablesFitTheirRecords) {
  ConsoleCapture cap;
  struct Row {
    const char* name;
    int64_t mglres, tglres;
    int32_t width, steps;
    std::string line;  // empty: the tables fit
  };
  const Row rows[] = {
      {"records of 16, rows after them", 80, 80, 16, 4, ""},
      {"records of 13", 52, 52, 13, 4, ""},
      {"rows fewer than the words read", 64, 64, 8, 4,
       "   Array MGLRES of 64 entries: rows of 8 are shorter than the 13 words read of each step\n"},
      {"width 0", 64, 64, 0, 4, "   Array MGLRES of 64 entries: rows of 0 are shorter than the 13 words read of each step\n"},
      {"rows that do not divide the array", 64, 64, 15, 4, "   Array MGLRES of 64 entries does not hold whole rows of 15\n"},
      {"fewer records than steps", 64, 64, 32, 4, "   Array MGLRES of 64 entries is shorter than 4 rows of 32\n"},
      {"TGLRES shorter", 64, 48, 16, 4, "   Array TGLRES of 48 entries is shorter than 4 rows of 16\n"},
      {"TGLRES not whole records", 64, 65, 16, 4, "   Array TGLRES of 65 entries does not hold whole rows of 16\n"},
      {"no step stored", 1, 1, 9, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t ierr = -3;
    EXPECT_EQ(dms::stepTablesFit(r.mglres, r.tglres, r.width, r.steps, 6, ierr), r.line.empty());
    EXPECT_EQ(ierr, r.line.empty() ? -3 : -4);
    EXPECT_EQ(cap.take(), r.line);
  }
}

// The step count MXSTEP bounds the loop over the step records: below the last stored step LSTSTO
// it would leave stored steps out.
TEST(ArrView, StepCountReachesTheLastStoredStep) {
  ConsoleCapture cap;
  const struct Row {
    int32_t mxstep, lststo;
    std::string line;  // empty: the count fits
  } rows[] = {
      {5, 5, ""},
      {9, 5, ""},
      {0, 0, ""},
      {4, 5, "   Array MGLRES of 65 entries: MXSTEP 4 is below the last stored step LSTSTO 5\n"},
      {0, 5, "   Array MGLRES of 65 entries: MXSTEP 0 is below the last stored step LSTSTO 5\n"},
      {-1, 0, "   Array MGLRES of 65 entries: MXSTEP -1 is below the last stored step LSTSTO 0\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mxstep);
    int32_t ierr = 0;
    EXPECT_EQ(dms::stepCountFits(65, r.mxstep, r.lststo, 6, ierr), r.line.empty());
    EXPECT_EQ(ierr, r.line.empty() ? 0 : -1);
    EXPECT_EQ(cap.take(), r.line);
  }
}

// LSTSTO must reach the last step whose record marks it stored (word 10 of 13 a step): four
// records, the third and fourth marked, fit an LSTSTO of 4 and more, not of 3, 0 or -1.
TEST(ArrView, LastStoredStepReachesTheLastStepMarkedStored) {
  ConsoleCapture cap;
  dms::WorkSpaceBlock b(4 * 13);
  for (int k = 1; k <= 4 * 13; ++k) b.view().IWA(k) = 0;
  b.view().IWA(2 * 13 + dms::mglres::kStored) = 1;
  b.view().IWA(3 * 13 + dms::mglres::kStored) = 1;
  const dms::IntArr mglres{b.view(), "MGLRES"};
  EXPECT_EQ(dms::lastMarkedStep(mglres, 13), 4);
  const struct Row {
    int32_t lststo;
    std::string line;  // empty: it fits
  } rows[] = {
      {4, ""},
      {5, ""},
      {3, "   Array MGLRES of 52 entries: LSTSTO 3 is below the last stored step 4\n"},
      {0, "   Array MGLRES of 52 entries: LSTSTO 0 is below the last stored step 4\n"},
      {-1, "   Array MGLRES of 52 entries: LSTSTO -1 is below the last stored step 4\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lststo);
    int32_t ierr = 0;
    EXPECT_EQ(dms::storedStepsFit(mglres, 13, r.lststo, 6, ierr), r.line.empty());
    EXPECT_EQ(ierr, r.line.empty() ? 0 : -1);
    EXPECT_EQ(cap.take(), r.line);
  }
  // No step marked: any LSTSTO fits, 0 too.
  b.view().IWA(2 * 13 + dms::mglres::kStored) = 0;
  b.view().IWA(3 * 13 + dms::mglres::kStored) = 0;
  int32_t ierr = 0;
  EXPECT_TRUE(dms::storedStepsFit(mglres, 13, 0, 6, ierr));
  EXPECT_EQ(cap.take(), "");
}

}  // namespace
