// Step counting and selection, and the text packer.
#include "corvane/corvane.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/corv_testing.h"
#include "dms/failure.h"
#include "dms/stepwords.h"

namespace {

// Step records of 10 words: (load case, step, stored flag).
std::vector<int32_t> stepTable(const std::vector<std::array<int32_t, 3>>& records) {
  // The rows lie end to end, record k (counted from 0) starting at t[10 * k]; no records give an
  // empty vector.
  std::vector<int32_t> t;
  for (const auto& r : records) {
    std::vector<int32_t> row(10, 0);
    // The word numbers count from 1, hence the - 1. The seven words not set here stay 0.
    row[dms::mglres::kLoadCase - 1] = r[0];
    row[dms::mglres::kStepInCase - 1] = r[1];
    row[dms::mglres::kStored - 1] = r[2];
    t.insert(t.end(), row.begin(), row.end());
  }
  return t;
}

// The view points into v's own storage, so v must outlive it and keep its size.
dms::ConstWorkSpace view(const std::vector<int32_t>& v) {
  return dms::ConstWorkSpace(v.data(), static_cast<int64_t>(v.size()));
}

TEST(CNTSTP, CountsLeadingRecordsInUse) {
  struct Row {
    const char* name;
    std::vector<std::array<int32_t, 3>> records;
    int32_t mxstep, count;
  };
  // In the first row record 2 still counts, since its step is 2; record 3 has load case and step 0
  // and ends the count at 2, so the filled record 4 is never counted.
  const Row rows[] = {
      {"stops at words 2 and 3 both 0", {{1, 1, 1}, {0, 2, 0}, {0, 0, 1}, {1, 4, 1}}, 4, 2},
      {"a load case of 0 with a step counts", {{0, 1, 1}, {2, 0, 0}}, 2, 2},
      {"at most MXSTEP records", {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}}, 2, 2},
      {"an empty table", {}, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<int32_t> t = stepTable(r.records);
    // Neither start value is an expected result, so CNTSTP has to set both words itself, also for
    // an empty table.
    int32_t nstep = -5, ierr = -3;
    corvane::CNTSTP(view(t), nstep, 10, r.mxstep, 6, ierr);
    EXPECT_EQ(nstep, r.count);
    EXPECT_EQ(ierr, 0);
  }
}

TEST(SELSTP, ListsStoredRecordsOfTheRange) {
  const std::vector<int32_t> t = stepTable({{1, 1, 1}, {1, 2, 0}, {1, 3, 2}, {2, 1, 1}, {2, 2, 1}});
  struct Row {
    const char* name;
    int32_t first, last, nstore;
    std::vector<int32_t> list;
  };
  // Each selected record gives three words of the list: load case, step, flag. Records 2 to 4
  // carry the flags 0, 2 and 1, so that range yields record 4 alone, as 2, 1, 1.
  const Row rows[] = {
      // Only a flag of exactly 1 is selected.
      {"all", 1, 5, 3, {1, 1, 1, 2, 1, 1, 2, 2, 1}},
      {"two to four", 2, 4, 1, {2, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"last below first", 4, 3, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Nine words hold exactly the three triples of the full range; with fewer selected, the zeros
    // put here must remain.
    std::vector<int32_t> list(9, 0);
    int32_t nstore = -1, ierr = 0;
    corvane::SELSTP(view(t), 10, dms::WorkSpace(list.data(), 9), r.first, r.last, nstore, 6, ierr);
    EXPECT_EQ(nstore, r.nstore);
    EXPECT_EQ(list, r.list);
    EXPECT_EQ(ierr, 0);
  }
}

TEST(CH2INT, PacksCharacterCodes) {
  corvtest::Screen screen;
  // The fill of 77 shows which words are written: the 0 expected at the end of each row of 4 has
  // to come from CH2INT.
  std::vector<int32_t> ia(8, 77);
  // The byte e9 must arrive as 233, not as the -23 of a signed char, and the trailing blank as 0.
  const std::string_view texts[] = {"Ab\xe9 ", "xyz"};
  int32_t ierr = 0;
  corvane::CH2INT(texts, dms::WorkSpace(ia.data(), 8), 4, 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ia, (std::vector<int32_t>{65, 98, 233, 0, 120, 121, 122, 0}));
  EXPECT_EQ(screen.take(), "");

  // A text longer than a row: the row stays cleared.
  const std::string_view longText[] = {"abcde  "};
  // Without its trailing blanks the text has 5 characters, one more than the row. Only one row is
  // asked for, so words 5 to 8 keep the codes of the call before.
  corvane::CH2INT(longText, dms::WorkSpace(ia.data(), 8), 4, 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ia, (std::vector<int32_t>{0, 0, 0, 0, 120, 121, 122, 0}));
  EXPECT_EQ(screen.take(),
            "\n\n   Error in routine *CH2INT*              \n\n\n"
            "   Character string longer than integer  array \n"
            "   Length of string :                         :          5\n"
            "   Length of array  :                         :          4\n");

  // An array or a text list shorter than the call asks for is the caller's bug.
  EXPECT_THROW(corvane::CH2INT(texts, dms::WorkSpace(ia.data(), 7), 4, 2, 6, ierr), dms::ContractViolation);
  // Three rows of 4 need 12 words and a third text, and the call has neither.
  EXPECT_THROW(corvane::CH2INT(texts, dms::WorkSpace(ia.data(), 8), 4, 3, 6, ierr), dms::ContractViolation);
}

}  // namespace
