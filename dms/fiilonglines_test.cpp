// The free-format reader records what a line holds beyond the columns it reads: nothing it would
// take, whole words, or a word that the cut shortens; lines it skips as blank although words
// stand beyond the cut are recorded too. Lines come from a file and from the in-memory store.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dms/cmdread.h"
#include "dms/fii.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using dms::FiiBeyond;

struct Seen {
  FiiBeyond what;
  int64_t line;
  int32_t lastColumn;
  std::string word, kept;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "{" << static_cast<int>(s.what) << ", " << s.line << ", " << s.lastColumn << ", \"" << s.word
           << "\", \"" << s.kept << "\"}";
}
Seen seen(const dms::FiiLongLine& l) { return {l.what, l.line, l.lastColumn, l.word, l.kept}; }

// 10 columns are read: "ABCDEFGHIJ" fills them.
struct Row {
  const char* name;
  std::string text;            // the lines read
  Seen delivered;              // the line FIIRDL delivers
  std::vector<Seen> skipped;   // lines it skipped
};

class FiiLongLines : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::unitReset();
    dms::fiiReset();
    dms::consoleRedirect(&in, &out, &out);
  }
  void TearDown() override {
    dms::unitReset();
    dms::fiiReset();
  }
  testsupport::ScratchDir dir;
  std::istringstream in;
  std::ostringstream out;
};

TEST_F(FiiLongLines, WhatLiesBeyondTheColumnsRead) {
  const FiiBeyond none = FiiBeyond::None, words = FiiBeyond::Words, cut = FiiBeyond::CutWord;
  const std::vector<Row> rows = {
      {"short line", "AB 12\n", {none, 1, 0, "", ""}, {}},
      {"blanks and tabs beyond", "AB 12          \t  \n", {none, 1, 0, "", ""}, {}},
      {"a word across the cut", "AB 1234 56789\n", {cut, 1, 13, "56789", "56"}, {}},
      {"a word ending at the cut", "AB 1234 56 789\n", {words, 1, 14, "", ""}, {}},
      {"a comma after the cut", "AB 1234 56,789\n", {words, 1, 14, "", ""}, {}},
      {"a comma at the cut", "AB 1234 5,6789\n", {words, 1, 14, "", ""}, {}},
      {"a tab after the cut", "AB 1234 56\t789\n", {words, 1, 14, "", ""}, {}},
      {"a comment within the columns", "AB ! 4 56789\n", {none, 1, 0, "", ""}, {}},
      {"a comment after the cut", "AB 1234 56!789\n", {none, 1, 0, "", ""}, {}},
      {"words, then a comment", "AB 1234 56 78 !9\n", {words, 1, 13, "", ""}, {}},
      {"a comment word after the cut", "AB 1234 56 #789\n", {none, 1, 0, "", ""}, {}},
      {"a quote word after the cut", "AB 1234 56 'x\n", {none, 1, 0, "", ""}, {}},
      {"a comment word across the cut", "AB 1234 #6789\n", {cut, 1, 13, "#6789", "#6"}, {}},
      {"skipped blank lines with words beyond", "\n" + std::string(12, ' ') + "X 1\n" + std::string(10, ' ') +
                                                    "# y\nAB\n",
       {none, 4, 0, "", ""}, {{words, 2, 15, "", ""}}},
      {"a comment line is not looked at", "'         X 1\nAB\n", {none, 2, 0, "", ""}, {}},
  };
  for (const bool file : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (file ? " (file)" : " (memory)"));
      dms::unitReset();
      dms::fiiReset();
      int32_t ierr = 0;
      if (file) {
        testsupport::writeFile("cmd.txt", row.text);
        dms::UnitOpenSpec spec;
        spec.name = "cmd.txt";
        spec.status = "OLD";
        ASSERT_EQ(dms::unitOpen(18, spec), 0);
        dms::INIFII(18, -1, ierr);
      } else {
        ASSERT_EQ(dms::FIIMLD(row.text), 0);
        dms::INIFII(dms::FII_MEMORY, -1, ierr);
      }
      ASSERT_EQ(ierr, 0);
      dms::FIIOPT(10, 21);
      dms::FIIRDL();
      ASSERT_EQ(dms::FIISTA(), 0);
      EXPECT_EQ(seen(dms::fiiblk().longLine), row.delivered);
      std::vector<Seen> skipped;
      for (const dms::FiiLongLine& l : dms::fiiblk().skippedLong) skipped.push_back(seen(l));
      EXPECT_EQ(skipped, row.skipped);
      // Tokens are still taken from the columns read only.
      EXPECT_LE(dms::FIIQRY(10), 10);
    }
  }
}

// Past the lines kept, skipped long lines are counted; the next read starts afresh.
TEST_F(FiiLongLines, SkippedLongLinesAreCountedBeyondTheKeptOnes) {
  std::string text;
  for (std::size_t k = 0; k < dms::FII_MAX_SKIPPED_LONG + 3; ++k) text += std::string(12, ' ') + "X\n";
  text += "AB\nCD\n";
  ASSERT_EQ(dms::FIIMLD(text), 0);
  int32_t ierr = 0;
  dms::INIFII(dms::FII_MEMORY, -1, ierr);
  dms::FIIOPT(10, 21);
  dms::FIIRDL();
  EXPECT_EQ(dms::fiiblk().skippedLong.size(), dms::FII_MAX_SKIPPED_LONG);
  EXPECT_EQ(dms::fiiblk().skippedLong.back().line, static_cast<int64_t>(dms::FII_MAX_SKIPPED_LONG));
  EXPECT_EQ(dms::fiiblk().skippedLongMore, 3);
  dms::FIIRDL();
  EXPECT_TRUE(dms::fiiblk().skippedLong.empty());
  EXPECT_EQ(dms::fiiblk().skippedLongMore, 0);
}

}  // namespace
