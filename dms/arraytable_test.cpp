#include "dms/arraytable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dms/arrays.h"
#include "dms/dmstest_testing.h"

namespace {

using dmstest::ConsoleCapture;
using dmstest::Dms;

struct Views {
  dms::IntArr mscra;
  dms::RealArr tscra;
  dms::WorkSpace tcoord;
};
constexpr dms::ArrayAt<Views> kTable[] = {
    {"MSCRA", &Views::mscra}, {"TCOORD", &Views::tcoord}, {"TSCRA", &Views::tscra}};

const std::string kNotAllocated = "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : ";
const std::string kReleased = "\n  *** ERROR IN ARGTIP ***\n\n  *** Array is released   : ";

// Every array of the table into its view, of its element size; a lookup that fails lowers the
// error word and either ends the table or, with everyLookup, is followed by the others; then one
// line names every array of the table that is neither held nor on a database (there is none here).
TEST(LocateTable, FillsEveryViewOrStopsWhereTheRulesSay) {
  ConsoleCapture cap;
  Dms d;
  int32_t ierr = 0, pm = 0, pt = 0, pc = 0;
  dms::ARBOOK(d.b.ws, "MSCRA", pm, 5, "SKIP", "IN", 6, ierr);
  dms::ARBOOK(d.b.ws, "TCOORD", pc, 3, "SKIP", "RE", 6, ierr);
  ASSERT_EQ(ierr, 0);
  Views v;
  EXPECT_FALSE(dms::locateTable(d.b.ws, kTable, v, {.who = "test", .unit = 6}, ierr));
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(v.mscra.size(), 5);
  EXPECT_EQ(v.tcoord.nwords(), 6);  // 3 reals as they stand
  EXPECT_EQ(cap.take(), kNotAllocated + "TSCRA\n\n\n   test needs the array TSCRA, which the database does not hold\n");

  ierr = 0;
  dms::ARFREE(d.b.ws, "TCOORD", "NOCLEAN", 6, ierr);
  dms::ARBOOK(d.b.ws, "TSCRA", pt, 2, "SKIP", "RE", 6, ierr);
  ASSERT_EQ(ierr, 0);
  cap.take();
  struct Row {
    const char* name;
    bool every;
    int32_t ierr;
    int64_t tscra;
    std::string lines;
  };
  const std::string lacks = "   test needs the array TCOORD, which the database does not hold\n";
  const Row rows[] = {
      {"stops at the first", false, -1, 0, kReleased + "TCOORD\n\n\n" + lacks},
      {"every lookup", true, -1, 2, kReleased + "TCOORD\n\n\n" + lacks},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Views w;
    ierr = 0;
    EXPECT_FALSE(dms::locateTable(d.b.ws, kTable, w, {.who = "test", .unit = 6, .everyLookup = r.every}, ierr));
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(w.tscra.size(), r.tscra);
    EXPECT_EQ(cap.take(), r.lines);
  }
  ierr = 0;
  dms::ARBOOK(d.b.ws, "TCOORD", pc, 1, "SKIP", "RE", 6, ierr);
  ASSERT_EQ(ierr, 0);
  cap.take();
  Views all;
  EXPECT_TRUE(dms::locateTable(d.b.ws, kTable, all, {.who = "test", .unit = 6}, ierr));
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.take(), "");
}

// The one table of row shapes: exact rows of a width and a count word, whole rows of a width
// word, and the arrays that may store no row; an array without a shape holds any length.
TEST(RowShapes, ArraysHoldTheRowsOfTheirShape) {
  ConsoleCapture cap;
  const auto word = [](std::string_view name) -> int32_t {
    if (name == "NEL") return 4;
    if (name == "MXELRE" || name == "MxCoefPr") return 3;
    if (name == "MXTHST") return 5;
    return 0;
  };
  struct Row {
    const char* name;
    int64_t length;
    bool holds;
    std::string line;
  } rows[] = {
      {"RELPA", 12, true, ""},
      {"RELPA", 13, false, "   Array RELPA of 13 entries does not hold 4 rows of 3\n"},
      {"RELPA", 1, false, "   Array RELPA of 1 entries does not hold 4 rows of 3\n"},
      {"ELMCOEFF", 12, true, ""},
      {"ELMCOEFF", 1, true, ""},  // stores no row
      {"ELMCOEFF", 11, false, "   Array ELMCOEFF of 11 entries does not hold 4 rows of 3\n"},
      {"TIMHST", 15, true, ""},
      {"TIMHST", 0, true, ""},
      {"TIMHST", 16, false, "   Array TIMHST of 16 entries does not hold whole rows of 5\n"},
      {"TSCRA", 7, true, ""},  // no shape
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.length));
    int32_t ierr = 0;
    EXPECT_EQ(dms::holdsShapeRows(r.name, r.length, word, 6, ierr), r.holds);
    EXPECT_EQ(ierr, r.holds ? 0 : -1);
    EXPECT_EQ(cap.take(), r.line);
  }
}

}  // namespace
