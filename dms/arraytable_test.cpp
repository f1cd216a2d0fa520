#include "dms/arraytable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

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

// A count row: exactly perCount entries a count (a pointer after the last where there is one, a
// second word's value times perCount where named), at least them where the array may hold more;
// a count below 0 is refused whatever the rule; a placeholder row of zeros holds a count of 0 only.
TEST(CountRows, ArraysHoldTheEntriesOfTheirCount) {
  ConsoleCapture cap;
  struct Row {
    const char* count;
    const char* array;
    int32_t value;
    int64_t length;
    bool zeroRow;
    std::string line;  // empty: it holds
  } rows[] = {
      {"NEL", "MPEVEC", 4, 5, false, ""},
      {"NEL", "MPEVEC", 5, 5, false, "   Array MPEVEC of 5 entries does not hold 6 rows of 1\n"},
      {"NEL", "MPEVEC", -1, 5, false, "   Array MPEVEC of 5 entries does not hold -1 rows of 1\n"},
      {"NNP", "TCOORD", 4, 12, false, ""},
      {"NNP", "TCOORD", 3, 12, false, "   Array TCOORD of 12 entries does not hold 3 rows of 3\n"},
      {"nBladElm", "MPMBLADE", 4, 4, false, ""},
      {"nBladElm", "MPMBLADE", 1 << 30, 4, false, "   Array MPMBLADE of 4 entries does not hold 1073741824 rows of 1\n"},
      {"NLDCS", "MPLOADS", 1, 2, false, ""},
      {"NLDCS", "MPLOADS", 3, 2, false, "   Array MPLOADS of 2 entries does not hold 4 rows of 1\n"},
      // EIGMOD: 6 NNP (NNP 4) words a mode, at least NEIG of them.
      {"NEIG", "EIGMOD", 2, 72, false, ""},
      {"NEIG", "EIGMOD", 4, 72, false, "   Array EIGMOD of 72 entries is shorter than 4 rows of 24\n"},
      {"NEIG", "EIGMOD", -1, 72, false, "   Array EIGMOD of 72 entries does not hold -1 rows of 24\n"},
      // LOAHST: one pair 0, 0 for none.
      {"NLOHST", "LOAHST", 0, 2, true, ""},
      {"NLOHST", "LOAHST", 1, 2, false, ""},
      {"NLOHST", "LOAHST", 0, 2, false, "   Array LOAHST of 2 entries does not hold 0 rows of 2\n"},
      {"NLOHST", "LOAHST", 1, 2, true, "   Array LOAHST of 2 entries does not hold 1 rows of 2\n"},
      {"NLOHST", "LOAHST", -1, 2, true, "   Array LOAHST of 2 entries does not hold -1 rows of 2\n"},
  };
  const auto word = [&](const Row& r) {
    return [&r](std::string_view w) { return w == "NNP" && std::string_view(r.count) != "NNP" ? 4 : r.value; };
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.count) + " " + std::to_string(r.value) + " " + r.array);
    int32_t ierr = 0;
    std::string line;
    EXPECT_EQ(dms::holdsCountRows(r.count, r.array, r.length, word(r), 6, ierr, r.zeroRow, &line), r.line.empty());
    EXPECT_EQ(ierr, r.line.empty() ? 0 : -1);
    EXPECT_EQ(cap.take(), r.line);
    EXPECT_EQ(line.empty() ? "" : line + "\n", r.line);
  }
}

// Every word named as no count is neither a count word nor a word of the row shapes, and is named
// once; the words of both tables are known.
TEST(CountRows, WordsThatAreNoCountAreNamedOnce) {
  std::set<std::string_view> named;
  for (const dms::NotCountWord& n : dms::notCountWords()) {
    SCOPED_TRACE(n.word);
    EXPECT_TRUE(named.insert(n.word).second);
    for (const dms::CountRow& r : dms::kCountRows) EXPECT_NE(r.word, n.word);
    for (const dms::RowShape& s : dms::kRowShapes) EXPECT_TRUE(s.width != n.word && s.count != n.word);
  }
  for (const dms::CountRow& r : dms::kCountRows) EXPECT_TRUE(dms::integerWordKnown(r.word)) << r.word;
  EXPECT_TRUE(dms::integerWordKnown("MXELNP"));
  EXPECT_TRUE(dms::integerWordKnown("IZNVER"));
  EXPECT_FALSE(dms::integerWordKnown("NOSUCHWD"));
}

}  // namespace
