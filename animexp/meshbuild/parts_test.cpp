// Display parts: element groups, user parts, the new part tables.
#include "animexp/meshbuild/parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dms/luntab.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::constIntView;
using testsupport::intView;

constexpr int32_t kMsgUnit = 21;

using Parts = testsupport::MessageFileTest<kMsgUnit>;

// Ten elements of two polygons each: element e owns polygons 2e - 1 and 2e; the sea none.
std::vector<int32_t> twoPolygonsEach() {
  std::vector<int32_t> mppoly;
  for (int32_t e = 1; e <= 11; ++e) mppoly.push_back(2 * e - 1);
  mppoly.push_back(21);
  return mppoly;
}

TEST_F(Parts, TableLookup) {
  const std::vector<int32_t> table = {5, 2, 9, 1, 3}, pointers = {1, 4, 6};
  struct Row {
    const char* name;
    int32_t entry, first, last, ierr;
    std::string text;
  } rows[] = {
      {"entry 1", 1, 5, 9, 0, ""},
      {"entry 2", 2, 1, 3, 0, ""},
      {"entry 0", 0, -1, -1, -1, "\n  *** ERROR IN XTAB06 ***\n"},
      {"entry beyond the pointers", 3, -1, -1, -1, "   Index outside array: MPMEGR\n\n  *** ERROR IN XTAB06 ***\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t first = -1, last = -1, ierr = 0;
    animexp::XTAB06(row.entry, constIntView(table, "MEGR"), constIntView(pointers, "MPMEGR"), first, last, kMsgUnit,
                    ierr);
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(last, row.last);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(messages(), row.text);
    SetUp();
  }
}

// A group covers the polygons of the elements from the smallest to the largest element it lists:
// 5, 2, 9 and 9, 2, 5 both cover elements 2 to 9 (polygons 3 to 18), 1, 3 and 3, 1 elements 1 to 3
// (polygons 1 to 6).
TEST_F(Parts, GroupsCoverSmallestToLargestListedElementInAnyOrder) {
  const std::vector<int32_t> megr = {5, 2, 9, 1, 3, 9, 2, 5, 3, 1}, mpmegr = {1, 4, 6, 9, 11};
  const std::vector<int32_t> mppoly = twoPolygonsEach();
  std::vector<int32_t> mpart(10, 0);
  int32_t npart = 7, ierr = 0;
  animexp::XMOV24(10, constIntView(megr, "MEGR"), constIntView(mpmegr, "MPMEGR"), intView(mpart, "MPART"),
                  constIntView(mppoly), npart, 4, kMsgUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(npart, 4);
  EXPECT_EQ(mpart, (std::vector<int32_t>{3, 18, 1, 6, 3, 18, 1, 6, 0, 0}));
  EXPECT_EQ(messages(), "");
}

TEST_F(Parts, GroupsWithBadEntriesFail) {
  const std::string xmov24 = "\n  *** ERROR IN XMOV24 ***\n";
  struct Row {
    const char* name;
    std::vector<int32_t> megr, mpmegr;
    std::string text;
  } rows[] = {
      {"element 0", {5, 2, 0, 1, 3}, {1, 4, 6},
       "   Element group 1 lists element 0, the model's elements are 1 to 10\n" + xmov24},
      {"element 0 inside the list", {5, 0, 9, 1, 3}, {1, 4, 6},
       "   Element group 1 lists element 0, the model's elements are 1 to 10\n" + xmov24},
      {"element beyond NEL", {5, 2, 9, 11, 3}, {1, 4, 6},
       "   Element group 2 lists element 11, the model's elements are 1 to 10\n" + xmov24},
      {"the first of two elements outside", {5, -2, 9, 11, 1}, {1, 4, 6},
       "   Element group 1 lists element -2, the model's elements are 1 to 10\n" + xmov24},
      {"an empty first group", {5, 2, 9}, {1, 1, 4},
       "   Index outside array: MEGR\n\n  *** ERROR IN XTAB06 ***\n" + xmov24},
      {"a pointer beyond MEGR", {5, 2, 9}, {1, 4, 9},
       "   Index outside array: MEGR\n\n  *** ERROR IN XTAB06 ***\n" + xmov24},
      {"a group beyond MPMEGR", {5, 2, 9}, {1, 4},
       "   Index outside array: MPMEGR\n\n  *** ERROR IN XTAB06 ***\n" + xmov24},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<int32_t> mppoly = twoPolygonsEach();
    std::vector<int32_t> mpart(8, 0);
    int32_t npart = 7, ierr = -1;
    animexp::XMOV24(10, constIntView(row.megr, "MEGR"), constIntView(row.mpmegr, "MPMEGR"), intView(mpart, "MPART"),
                    constIntView(mppoly), npart, 2, kMsgUnit, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(npart, 7);
    EXPECT_EQ(messages(), row.text);
    SetUp();
  }
  // More groups than MPART holds.
  const std::vector<int32_t> megr = {1, 2, 3}, mpmegr = {1, 2, 3, 4}, mppoly = twoPolygonsEach();
  std::vector<int32_t> mpart(4, 0);
  int32_t npart = 0, ierr = 0;
  animexp::XMOV24(10, constIntView(megr, "MEGR"), constIntView(mpmegr, "MPMEGR"), intView(mpart, "MPART"),
                  constIntView(mppoly), npart, 3, kMsgUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(mpart, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(messages(), "   Index outside array: MPART\n" + xmov24);
}

// User parts of elements 1-3 and 4-6 cover the polygons of elements 1 to 3 and 4 to 6.
TEST_F(Parts, UserPartsByElementRange) {
  const std::vector<int32_t> mppoly = twoPolygonsEach();
  const std::vector<int32_t> melpart = {1, 3, 4, 6};
  std::vector<int32_t> mpart(6, -5);
  int32_t ierr = 0;
  animexp::USRPRT(10, 2, constIntView(melpart, "MELPART"), constIntView(mppoly), intView(mpart), kMsgUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(mpart, (std::vector<int32_t>{1, 6, 7, 12, -5, -5}));

  for (const std::vector<int32_t>& bad : {std::vector<int32_t>{1, 3, 4, 11}, std::vector<int32_t>{1, 3, 0, 6},
                                          std::vector<int32_t>{1, 3, 4}}) {
    std::vector<int32_t> out(6, -5);
    animexp::USRPRT(10, 2, constIntView(bad, "MELPART"), constIntView(mppoly), intView(out), kMsgUnit, ierr);
    EXPECT_EQ(out, (std::vector<int32_t>{1, 6, -5, -5, -5, -5}));
  }
  EXPECT_EQ(ierr, -3);
  const std::string usrprt = "\n  *** ERROR IN USRPRT ***\n";
  EXPECT_EQ(messages(), "   User part 2 runs from element 4 to element 11, the model's elements are 1 to 10\n" + usrprt +
                            "   User part 2 runs from element 0 to element 6, the model's elements are 1 to 10\n" +
                            usrprt + "   Index outside array: MELPART\n" + usrprt);
}

// The new part tables of a hand-filled model: polygons 1-10, of 4, 2, 4, 2, 3, 4, 2, 4, 4, 4 vertices.
//   element 1: beam of user part 2, polygons 1 (quad) and 2 (axis line)
//   element 2: beam without user part, polygons 3 and 4 (axis line)
//   element 3: shell of user part 1, polygon 5
//   element 4: ice without user part, polygons 6 and 7 (2 vertices)
//   element 5: hidden, of user part 3, no polygons
//   element 6: beam of user part -1 (none), polygon 8
//   element 7 (NEL + 1): the sea patch, polygons 9 and 10
TEST(PartTables, NewTablesOfUserPartsSeaIceAndAxisLines) {
  const std::vector<int32_t> mppoly = {1, 3, 5, 6, 8, 8, 9, 11};
  const std::vector<int32_t> mpnpcx = {1, 5, 7, 11, 13, 16, 20, 22, 26, 30, 34};
  struct Row {
    const char* name;
    std::vector<int32_t> meltyp, melpart;
    int32_t users;
    bool axis;
    std::vector<int32_t> mpartnew, mpmpart, mparttyp;
    int32_t nparts;
  } rows[] = {
      {"user parts, no axis lines", {15, 15, 25, 301, 0, 15}, {2, 0, 1, 0, 3, -1}, 3, false,
       {5, 1, 2, 3, 4, 8, 9, 10, 6, 7}, {1, 2, 4, 7, 9, 11, 0, 0, 0}, {1, 2, -1, -2, -3, 0, 0, 0, 0}, 5},
      {"user parts and axis lines", {15, 15, 25, 301, 0, 15}, {2, 0, 1, 0, 3, -1}, 3, true,
       {5, 1, 3, 8, 9, 10, 6, 7, 2, 4}, {1, 2, 3, 5, 7, 9, 11, 0, 0}, {1, 2, -1, -2, -3, -4, 0, 0, 0}, 6},
      // no user parts, no ice: structure, sea and axis lines
      {"no user parts", {15, 15, 25, 25, 0, 15}, {0, 0, 0, 0, 0, 0}, 0, true,
       {1, 3, 5, 6, 8, 9, 10, 2, 4, 7}, {1, 6, 8, 11, 0, 0, 0, 0, 0}, {-1, -2, -4, 0, 0, 0, 0, 0, 0}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int32_t> mpartnew(10, -9), mpmpart(9, 0), mparttyp(9, 77);
    int32_t nparts = 8;
    animexp::PARTNW(6, row.users, 10, constIntView(row.meltyp), constIntView(mppoly), constIntView(row.melpart),
                    intView(mpartnew), intView(mpmpart), intView(mparttyp), constIntView(mpnpcx), row.axis, nparts);
    EXPECT_EQ(nparts, row.nparts);
    EXPECT_EQ(mpartnew, row.mpartnew);
    EXPECT_EQ(mpmpart, row.mpmpart);
    // the current 8 parts' types are cleared; the ninth word is not theirs
    std::vector<int32_t> types = row.mparttyp;
    types[8] = 77;
    EXPECT_EQ(mparttyp, types);
  }
}

// Each part's polygons follow the parts before it in MPARTNEW, whatever the order of the ranges;
// a range that runs backwards is a part of no polygons.
TEST(PartTables, FromPartRanges) {
  struct Row {
    const char* name;
    std::vector<int32_t> mpart;
    std::vector<int32_t> mpartnew, mpmpart;
  } rows[] = {
      {"ascending", {1, 3, 4, 4, 5, 7}, {1, 2, 3, 4, 5, 6, 7, -1}, {1, 4, 5, 8}},
      // Two groups, the second of lower elements: 5 .. 7, then 1 .. 3, then 4.
      {"the second part before the first", {5, 7, 1, 3, 4, 4}, {5, 6, 7, 1, 2, 3, 4, -1}, {1, 4, 7, 8}},
      {"a backward range", {1, 3, 6, 4, 4, 5}, {1, 2, 3, 4, 5, -1, -1, -1}, {1, 4, 4, 6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<int32_t> mpartnew(8, -1), mpmpart(4, -1), mparttyp(3, -1);
    EXPECT_TRUE(animexp::PARTRG(intView(mpartnew), intView(mpmpart), intView(mparttyp), 3, constIntView(r.mpart)));
    EXPECT_EQ(mpartnew, r.mpartnew);
    EXPECT_EQ(mpmpart, r.mpmpart);
    EXPECT_EQ(mparttyp, (std::vector<int32_t>{0, 0, 0}));
  }
}

// Overlapping ranges that list more polygons than MPARTNEW holds write nothing.
TEST(PartTables, FromPartRangesBeyondMpartnew) {
  const std::vector<int32_t> mpart = {1, 5, 2, 5};
  std::vector<int32_t> mpartnew(8, -1), mpmpart(3, -1), mparttyp(2, -1);
  EXPECT_FALSE(animexp::PARTRG(intView(mpartnew), intView(mpmpart), intView(mparttyp), 2, constIntView(mpart)));
  EXPECT_EQ(mpartnew, std::vector<int32_t>(8, -1));
  EXPECT_EQ(mpmpart, std::vector<int32_t>(3, -1));
}

}  // namespace
