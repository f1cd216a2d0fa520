// ARBOPN_STO and PACK4D: packed division lists (short, full, long, damaged) and the refusal of an
// unknown mode; expected words worked out by hand from a 10^6 + b 10^4 + c 100 + d.
#include "dispmesh/arbopn.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

using W = std::array<int32_t, 4>;

std::vector<int32_t> listOf(std::vector<int32_t> head, int32_t fill = 0) {
  head.resize(99, fill);
  return head;
}

TEST(PACK4D, PacksAndUnpacksFourNumbers) {
  struct Row {
    const char* name;
    std::array<int32_t, 4> four;
    int32_t packed;
  };
  const Row rows[] = {
      {"two digits each", {12, 34, 56, 78}, 12345678},
      {"first above 99", {150, 1, 2, 3}, 150010203},
      {"zeros", {0, 0, 0, 0}, 0},
      {"last only", {0, 0, 0, 7}, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::array<int32_t, 4> four = r.four;
    int32_t packed = -1;
    dispmesh::PACK4D(four, packed, 1);
    EXPECT_EQ(packed, r.packed);
    std::array<int32_t, 4> back{-1, -1, -1, -1};
    dispmesh::PACK4D(back, packed, 2);
    EXPECT_EQ(back, r.four);
  }
}

TEST(PACK4D, HoldsAnOversizedWordAndIgnoresOtherModes) {
  std::array<int32_t, 4> four{5000, 0, 0, 0};  // 5e9 does not fit a word
  int32_t packed = 0;
  dispmesh::PACK4D(four, packed, 1);
  EXPECT_EQ(packed, INT32_MAX);
  packed = 3050200;
  dispmesh::PACK4D(four, packed, 0);
  dispmesh::PACK4D(four, packed, 3);
  EXPECT_EQ(packed, 3050200);
  EXPECT_EQ(four, (std::array<int32_t, 4>{5000, 0, 0, 0}));
}

TEST(ARBOPNSTO, PacksAndUnpacksDivisionLists) {
  struct Row {
    const char* name;
    std::vector<int32_t> list;  // packed from these entries (rest of the 99 is 9, beyond the list)
    int32_t length;
    W w;
    std::vector<int32_t> unpacked;  // leading entries after unpacking (the rest 0)
    int32_t lengthOut;
  };
  std::vector<int32_t> sixteen, twentyFours(20, 4), twentyDiff;
  for (int32_t i = 1; i <= 16; ++i) sixteen.push_back(i);
  for (int32_t i = 1; i <= 20; ++i) twentyDiff.push_back(i);
  const Row rows[] = {
      {"three entries", {3, 5, 2}, 3, {3050200, 0, 0, 0}, {3, 5, 2}, 3},
      {"five entries", {1, 2, 3, 4, 5}, 5, {1020304, 5000000, 0, 0}, {1, 2, 3, 4, 5}, 5},
      {"sixteen entries", sixteen, 16, {1020304, 5060708, 9101112, 13141516}, sixteen, 16},
      {"twenty equal", twentyFours, 20, {-20, 4, 0, 0}, twentyFours, 20},
      // Only the first of a long list survives: every entry becomes entry 1.
      {"twenty different", twentyDiff, 20, {-20, 1, 0, 0}, std::vector<int32_t>(20, 1), 20},
      // A first entry of 0 unpacks to the full 16 entries.
      {"first entry zero", {0, 5, 6, 7}, 4, {50607, 0, 0, 0}, {0, 5, 6, 7}, 16},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScreenCapture screen;
    std::vector<int32_t> list = listOf(r.list, 9);
    W w{-7, -7, -7, -7};
    int32_t length = r.length, nDiv = -5, ierr = 0;
    dispmesh::ARBOPN_STO(1, 0, nDiv, length, list, w, 6, ierr);
    EXPECT_EQ(w, r.w);
    EXPECT_EQ(nDiv, -5);  // packing leaves the division count
    std::vector<int32_t> out(99, -3);
    dispmesh::ARBOPN_STO(2, 0, nDiv, length, out, w, 6, ierr);
    EXPECT_EQ(out, listOf(r.unpacked));
    EXPECT_EQ(length, r.lengthOut);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.text(), "");
  }
}

TEST(ARBOPNSTO, UnpacksDefaultsAndDamagedCounts) {
  struct Row {
    const char* name;
    int32_t defDiv;
    W w;
    int32_t nDiv;
    int32_t length;
    int32_t entry;  // every entry 1 .. length
  };
  const Row rows[] = {
      {"default given", 7, {-3, 2, 0, 0}, 7, 3, 2},
      {"default zero", 0, {-3, 2, 0, 0}, 2, 3, 2},
      {"default negative", -4, {-3, 2, 0, 0}, 2, 3, 2},
      // A count beyond the 99 entries of the list is held to 99.
      {"count 500", 1, {-500, 3, 0, 0}, 1, 99, 3},
      {"smallest word", 1, {INT32_MIN, 6, 0, 0}, 1, 99, 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<int32_t> list(99, -1);
    W w = r.w;
    int32_t nDiv = 0, length = 0, ierr = 0;
    dispmesh::ARBOPN_STO(2, r.defDiv, nDiv, length, list, w, 6, ierr);
    EXPECT_EQ(nDiv, r.nDiv);
    EXPECT_EQ(length, r.length);
    EXPECT_EQ(list, listOf(std::vector<int32_t>(static_cast<std::size_t>(r.length), r.entry)));
    EXPECT_EQ(ierr, 0);
  }
}

TEST(ARBOPNSTO, RefusesAnUnknownMode) {
  for (int32_t mode : {0, 3, -1}) {
    SCOPED_TRACE(mode);
    testsupport::ScreenCapture screen;
    std::vector<int32_t> list = listOf({3, 5, 2});
    W w{1, 2, 3, 4};
    int32_t nDiv = 8, length = 3, ierr = 0;
    dispmesh::ARBOPN_STO(mode, 4, nDiv, length, list, w, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.text(), "\n  *** ERROR IN ARBOPN_STO ***\n");
    EXPECT_EQ(w, (W{1, 2, 3, 4}));
    EXPECT_EQ(list, listOf({3, 5, 2}));
    EXPECT_EQ(nDiv, 8);
  }
}

}  // namespace
