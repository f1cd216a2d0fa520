// Superelement nodal results: blocks laid out by the builder's work-space images, a superelement
// of NNP 5 with NNPSUP 2 (3 display vertices) whose MNPRES lists the results (4, 9), so that
// TNPRES holds column 1 (result 4) and column 2 (result 9) of 5 values each.
#include "animexp/frames/nodal/sshres.h"

#include <gtest/gtest.h>

#include <vector>

#include "dbbuild/seamodel.h"
#include "testsupport/msgfile.h"

namespace {

constexpr int32_t kUnit = 17;
const std::string kGteres = "\n  *** ERROR IN SSH_GTERES  ***\n";

struct Blocks {
  std::vector<int32_t> rwl, rwl2;
  dms::WorkSpace first() { return dms::WorkSpace(rwl.data(), std::ssize(rwl)); }
  dms::WorkSpace second() { return dms::WorkSpace(rwl2.data(), std::ssize(rwl2)); }
};

// The two blocks; omit names an array left out, tnpresWords cuts TNPRES.
Blocks blocks(const std::string& omit = "", std::size_t tnpresWords = 10) {
  dbbuild::RecordImage a, b;
  a.nameTable({"MSTRU", "MNPRES"});
  a.intParam("NNP", 5);
  a.intParam("NNPSUP", 2);
  a.intParam("NNPRES", 2);
  if (omit != "MNPRES") a.ints("MNPRES", {4, 9});
  b.nameTable({"MSTRU", "TNPRES"});
  std::vector<double> t = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
  t.resize(tnpresWords);
  if (omit != "TNPRES") b.reals("TNPRES", t);
  return {a.words(), b.words()};
}

class SshRes : public testsupport::MessageFileTest<kUnit> {
 protected:
  std::vector<double> frame = std::vector<double>(8, -7.0);
  dms::RealArr view(int64_t n = 8) { return {dms::WorkSpace(frame.data(), 2 * n), "TSCRA"}; }
};

TEST_F(SshRes, ColumnOfTheResultFromTheCounter) {
  struct Case {
    int32_t result;
    int64_t limit;  // values of the frame the copy may reach
    std::vector<double> want;
  };
  const Case cases[] = {
      {9, 8, {-7, -7, 10, 20, 30, -7, -7, -7}},   // column 2, its first NNP - NNPSUP values
      {4, 8, {-7, -7, 1, 2, 3, -7, -7, -7}},      // column 1
      {5, 8, {-7, -7, 0, 0, 0, -7, -7, -7}},      // not listed: zeros
      {9, 4, {-7, -7, 10, 20, -7, -7, -7, -7}},   // the frame ends at value 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    frame.assign(8, -7.0);
    Blocks b = blocks();
    int64_t vertex = 3;
    int32_t ierr = 0;
    animexp::SSH_GTERES(c.result, b.first(), b.second(), vertex, view(c.limit), kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(vertex, 6);  // advanced by NNP - NNPSUP whatever was written
    EXPECT_EQ(frame, c.want);
  }
  EXPECT_EQ(messages(), "");
}

// A block without MNPRES or TNPRES, or a TNPRES shorter than the column: nothing copied, the
// counter kept, the error word lowered after the routine's line.
TEST_F(SshRes, FailedLookupCopiesNothing) {
  struct Case {
    std::string omit;
    std::size_t words;
    int32_t result;
    bool indexLine;
  };
  const Case cases[] = {{"MNPRES", 10, 9, false}, {"TNPRES", 10, 9, false}, {"", 7, 9, true}};
  std::string want;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.omit + std::to_string(c.words));
    frame.assign(8, -7.0);
    Blocks b = blocks(c.omit, c.words);
    int64_t vertex = 3;
    int32_t ierr = -2;
    animexp::SSH_GTERES(c.result, b.first(), b.second(), vertex, view(), kUnit, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(vertex, 3);
    EXPECT_EQ(frame, std::vector<double>(8, -7.0));
    if (c.indexLine) want += "   Index outside array: TNPRES\n";
  }
  const std::string got = messages();
  EXPECT_NE(got.find(want), std::string::npos) << got;
  // Each failure ends on the routine's own line.
  std::size_t n = 0;
  for (std::size_t p = got.find(kGteres); p != std::string::npos; p = got.find(kGteres, p + 1)) ++n;
  EXPECT_EQ(n, 3u);
}

// Column 1 of a TNPRES of 9 words is whole: a short TNPRES fails only the column it cuts.
TEST_F(SshRes, ShortTnpresKeepsWholeColumns) {
  Blocks b = blocks("", 9);
  int64_t vertex = 1;
  int32_t ierr = 0;
  animexp::SSH_GTERES(4, b.first(), b.second(), vertex, view(), kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(vertex, 4);
  EXPECT_EQ(frame, (std::vector<double>{1, 2, 3, -7, -7, -7, -7, -7}));
}

}  // namespace
