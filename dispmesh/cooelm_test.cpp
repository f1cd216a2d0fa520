// COOELM on small hand-made arrays: offsets of 3- and 9-word eccentricity records, the node
// limit, and element, node and eccentricity numbers outside their arrays.
#include "dispmesh/cooelm.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dms/dmstest_testing.h"
#include "dms/util.h"

namespace {

using Screen = dmstest::ConsoleCapture;

dms::ConstWorkSpace ints(const std::vector<int32_t>& v) {
  return dms::ConstWorkSpace(v.data(), static_cast<int64_t>(v.size()));
}
dms::ConstWorkSpace reals(const std::vector<double>& v) {
  return dms::ConstWorkSpace(v.data(), 2 * static_cast<int64_t>(v.size()));
}

// Four nodes; element 1 = nodes (1, 2), element 2 = nodes (3, 4, 1), element 3 = nodes (2, 9).
const std::vector<double> kCoord = {1, 2, 3, 10, 20, 30, -1, -2, -3, 0.5, 0.25, 0.125};
const std::vector<int32_t> kMnpc = {1, 2, 3, 4, 1, 2, 9};
const std::vector<int32_t> kMpmnpc = {1, 3, 6, 8};

const std::string kError = "\n\n *** ERROR   IN ROUTINE COOELM ***\n";
const std::string kOutside = kError + "   Index outside array: ";

TEST(COOELM, AppliesEccentricityOffsets) {
  struct Row {
    const char* name;
    int32_t e;
    std::vector<int32_t> melecc;
    std::vector<double> ecc;
    int32_t eccWords;
    std::vector<double> xyz;  // expected, 3 a node
  };
  // 9-word record 1: words 4-9 all zero (offset words 1-3); record 2: word 8 = 7 (offset
  // (word 8, word 3, word 4)); record 3: words 4-9 sum to 5e-11 (below the limit).
  const std::vector<double> ecc9 = {0.5, 0.25, 0.125, 0, 0, 0, 0, 0, 0,  //
                                    1, 2, 3, 4, 0, 0, 0, 7, 0,           //
                                    1, 2, 3, 5e-11, 0, 0, 0, 0, 0};
  const Row rows[] = {
      // No eccentricity numbers (0 and negative): the node coordinates.
      {"none", 1, {0, -3, 0, 0, 0, 0, 0}, {9, 9, 9}, 3, {1, 2, 3, 10, 20, 30}},
      // 3-word records: words 1-3 of the record.
      {"three words", 2, {0, 0, 2, 0, 1, 0, 0}, {0.5, 0.25, 0.125, 4, 5, 6}, 3,
       {3, 3, 3, 0.5, 0.25, 0.125, 1.5, 2.25, 3.125}},
      {"nine words, plain", 1, {1, 0, 0, 0, 0, 0, 0}, ecc9, 9, {1.5, 2.25, 3.125, 10, 20, 30}},
      {"nine words, words 4-9 used", 1, {0, 2, 0, 0, 0, 0, 0}, ecc9, 9, {1, 2, 3, 17, 23, 34}},
      {"nine words, below the limit", 1, {3, 0, 0, 0, 0, 0, 0}, ecc9, 9, {2, 4, 6, 10, 20, 30}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Screen screen;
    std::vector<double> xyz(3 * 20, -99);
    int32_t ierr = 0;
    dispmesh::COOELM(r.e, xyz, ints(kMnpc), ints(kMpmnpc), ints(r.melecc), reals(kCoord), reals(r.ecc), r.eccWords,
                     20, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), "");
    for (std::size_t i = 0; i < r.xyz.size(); ++i) EXPECT_EQ(xyz[i], r.xyz[i]) << i;
    EXPECT_EQ(xyz[r.xyz.size()], -99);  // nothing beyond the element's nodes
  }
}

// Words 4 to 9 of a 9-word record choose the form of the offset: one of them undefined (the
// marker or NaN) leaves the form, and so the offset, undefined; an undefined word of the vector
// itself is copied as it stands.
TEST(COOELM, AnUndefinedFormWordLeavesTheOffsetUndefined) {
  const double marker = std::numeric_limits<float>::max(), nan = std::numeric_limits<double>::quiet_NaN();
  const std::array<double, 3> undefined = {dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE};
  for (double u : {marker, nan}) {
    for (std::size_t k = 3; k < 9; ++k) {
      SCOPED_TRACE(testing::Message() << "word " << k + 1 << " " << u);
      std::vector<double> plain = {0.5, 0.25, 0.125, 0, 0, 0, 0, 0, 0}, extended = {1, 2, 3, 4, 0, 0, 0, 7, 0};
      plain[k] = u;
      extended[k] = u;
      EXPECT_EQ(dispmesh::eccOffset(plain), undefined);
      EXPECT_EQ(dispmesh::eccOffset(extended), undefined);
    }
    SCOPED_TRACE(testing::Message() << "word 2 " << u);
    const std::vector<double> copied = {0.5, u, 0.125, 0, 0, 0, 0, 0, 0};
    const std::array<double, 3> offset = dispmesh::eccOffset(copied);
    EXPECT_EQ(offset[0], 0.5);
    EXPECT_EQ(std::isnan(offset[1]), std::isnan(u));
    if (!std::isnan(u)) {
      EXPECT_EQ(offset[1], u);
    }
    EXPECT_EQ(offset[2], 0.125);
  }
}

TEST(COOELM, DropsNodesBeyondTheMaximumAfterAWarning) {
  Screen screen;
  const std::vector<int32_t> melecc(7, 0);
  const std::vector<double> ecc = {0, 0, 0};
  std::vector<double> xyz(6, -99);
  int32_t ierr = 0;
  dispmesh::COOELM(2, xyz, ints(kMnpc), ints(kMpmnpc), ints(melecc), reals(kCoord), reals(ecc), 3, 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(),
            "\n\n *** Warning from routine COOELM ***\n\n\n"
            "   Number of nodes per element ecceded !\n"
            "   Actual element number, (internal) :          2\n"
            "   Actual number of element nodes    :          3\n"
            "   Max number of element nodes       :          2\n");
  EXPECT_EQ(xyz, (std::vector<double>{-1, -2, -3, 0.5, 0.25, 0.125}));
}

TEST(COOELM, RefusesNumbersOutsideTheArrays) {
  struct Row {
    const char* name;
    int32_t e;
    std::vector<int32_t> melecc;
    std::vector<int32_t> mpmnpc;
    std::string text;
  };
  const Row rows[] = {
      {"element 0", 0, std::vector<int32_t>(7, 0), kMpmnpc, kError},
      {"element beyond the pointers", 4, std::vector<int32_t>(7, 0), kMpmnpc, kOutside + "MPMNPC\n"},
      {"node 9 of four", 3, std::vector<int32_t>(7, 0), kMpmnpc, kOutside + "TCOORD\n"},
      {"eccentricity 3 of two", 1, {0, 3, 0, 0, 0, 0, 0}, kMpmnpc, kOutside + "ECC\n"},
      {"pointers beyond the node list", 2, std::vector<int32_t>(7, 0), {1, 3, 9, 10}, kOutside + "MNPC\n"},
      {"eccentricity list shorter", 2, std::vector<int32_t>(4, 0), kMpmnpc, kOutside + "MELECC\n"},
      {"falling pointers", 2, std::vector<int32_t>(7, 0), {1, 3, 2, 8}, kOutside + "MPMNPC\n"},
  };
  const std::vector<double> ecc = {0, 0, 0, 1, 1, 1};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Screen screen;
    std::vector<double> xyz(60, 0);
    int32_t ierr = -2;
    dispmesh::COOELM(r.e, xyz, ints(kMnpc), ints(r.mpmnpc), ints(r.melecc), reals(kCoord), reals(ecc), 3, 20, 6, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(screen.take(), r.text);
  }
}

}  // namespace
