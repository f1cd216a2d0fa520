// The refusal of an undefined word of a model array: the marker and NaN alike, one line naming the
// array, the entry and the word; defined words and words outside the array pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dms/undefinedwords.h"
#include "testsupport/arrviews.h"
#include "testsupport/testsupport.h"

namespace {

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(UndefinedWords, RefusesTheMarkerAndNaNNamingArrayEntryAndWord) {
  struct Row {
    const char* name;
    std::size_t patched;  // 0-based index of the patched word, or past the end for none
    double value;
    std::string line;  // expected screen text, empty when defined
  };
  const Row rows[] = {
      {"defined", 9, kMarker, ""},
      {"marker in entry 1 word 1", 0, kMarker, "   Array TCOORD: word 1 of entry 1 is undefined\n"},
      {"NaN in entry 2 word 3", 5, kNaN, "   Array TCOORD: word 3 of entry 2 is undefined\n"},
      {"marker in entry 2 word 3", 5, kMarker, "   Array TCOORD: word 3 of entry 2 is undefined\n"},
      // Values below the undefined range are defined.
      {"large defined value", 4, 1e37, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> v = {1, 2, 3, 4, 5, 6};
    if (r.patched < v.size()) v[r.patched] = r.value;
    const dms::ConstRealArr a = testsupport::constRealView(v, "TCOORD");
    testsupport::ScreenCapture screen;
    int32_t ierr = 0;
    EXPECT_EQ(dms::rowsDefined(a, 3, 2, 6, ierr), r.line.empty());
    EXPECT_EQ(screen.text(), r.line);
    EXPECT_EQ(ierr, r.line.empty() ? 0 : -1);
  }
}

TEST(UndefinedWords, AnEntryIsJudgedOnlyByTheWordsListed) {
  std::vector<double> v = {1, kNaN, 3, 4, 5, kMarker};
  const dms::ConstRealArr a = testsupport::constRealView(v, "ECC");
  testsupport::ScreenCapture screen;
  int32_t ierr = 0;
  EXPECT_TRUE(dms::entryWordsDefined(a, 3, 1, {1, 3}, 6, ierr));
  EXPECT_TRUE(dms::entryWordsDefined(a, 3, 3, {1, 2, 3}, 6, ierr));  // outside the array: the reader's check
  EXPECT_FALSE(dms::entryWordsDefined(a, 3, 2, {1, 3}, 6, ierr));
  EXPECT_EQ(screen.text(), "   Array ECC: word 3 of entry 2 is undefined\n");
  EXPECT_EQ(ierr, -1);
}

}  // namespace
