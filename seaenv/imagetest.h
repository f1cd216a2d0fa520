// Work-space images as the wave records of the station series and the stored sea surface carry
// them, laid out by the data management itself: the kernel's header, the array-name table
// (MSTRU, TIMS, ELV, TCOORD, MSTSTP, SEAELV), the book-keeping arrays, a list-form MSTRU and the
// data arrays.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/workspace.h"

namespace seaenv::testing {

inline constexpr std::string_view kImageTable[20] = {"",     "",      "",     "",       "",       "",      "",
                                                     "",     "",      "",     "MSTRU",  "TIMS",   "ELV",   "TCOORD",
                                                     "MSTSTP", "SEAELV", "",  "",       "",       ""};

class Image {
 public:
  // A work space of n words (even), its DMS messages silent (unit 0).
  explicit Image(int32_t n = 2000) : words_(static_cast<size_t>(n), 0) {
    int32_t e = 0;
    dms::DMSOPN_32(ws(), n, -23, 0, 0, e);
    dms::ARINIT(ws(), kImageTable, 8, 20, 0, 0, e);
    EXPECT_EQ(e, 0);
    // List-form MSTRU: identifiers 1 and 2 reserved, room for 40 more.
    constexpr int32_t cap = 42, o = cap;
    int32_t p = 0;
    dms::ARBOOK(ws(), "MSTRU", p, o + 5 + 2 * cap, "SKIP", "IN", 0, e);
    EXPECT_EQ(e, 0);
    mstru_ = p;
    dms::WorkSpace m = ws().sub(p, o + 5 + 2 * cap);
    m.IWA(1) = -1;
    m.IWA(2) = o;
    m.IWA(o + 1) = cap;
    m.IWA(o + 2) = 0;
    m.IWA(o + 3) = 2;
    m.IWA(o + 4) = 1;  // names folded to upper case
    m.IWA(o + 5) = 1;  // parameters may be added
    int32_t w1 = 0, w2 = 0;
    dms::IDENCO("ID-MARK", w1, w2, 7);
    m.IWA(o + 6) = w1;
    m.IWA(o + 7) = w2;
    dms::IDENCO("ID-OFFS", w1, w2, 7);
    m.IWA(o + 8) = w1;
    m.IWA(o + 9) = w2;
  }
  dms::WorkSpace ws() { return dms::WorkSpace(words_.data(), std::ssize(words_)); }
  dms::WorkSpace mstru() { return dms::namedIntArray(ws(), "MSTRU", 0, ignored_); }

  void intParam(const char* name, int32_t v) {
    int32_t e = 0;
    dms::PTSTRU(mstru(), name, v, 0, e);
    EXPECT_EQ(e, 0) << name;
  }
  void realParam(const char* name, float v) { intParam(name, std::bit_cast<int32_t>(v)); }
  void reals(const char* name, const std::vector<double>& v) {
    int32_t p = 0, e = 0;
    dms::ARBOOK(ws(), name, p, std::ssize(v), "SKIP", "DP", 0, e);
    EXPECT_EQ(e, 0) << name;
    for (size_t i = 0; i < v.size(); ++i) ws().RWA(p + static_cast<int64_t>(i)) = v[i];
  }
  void ints(const char* name, const std::vector<int32_t>& v) {
    int32_t p = 0, e = 0;
    dms::ARBOOK(ws(), name, p, std::ssize(v), "SKIP", "IN", 0, e);
    EXPECT_EQ(e, 0) << name;
    for (size_t i = 0; i < v.size(); ++i) ws().IWA(p + static_cast<int64_t>(i)) = v[i];
  }
  // The book-keeping row of SEAELV: a per-step result array of `length` 4-byte reals, the one
  // result array of a database whose step 1 copy lies at raf key firstKey, so that block i lies
  // at raf key firstKey + i - 1.
  void seaelvRow(int32_t length, int32_t firstKey = 101) {
    int32_t e = 0, num = 0, pn = dms::ARGTIP(ws(), "NUMRAF", 0, e), pk = dms::ARGTIP(ws(), "KEYRAF", 0, e);
    dms::ARNUMB(ws(), "SEAELV", num, 0, e);
    EXPECT_EQ(e, 0);
    ws().IWA(pn + 3) = firstKey - 101;
    ws().IWA(pn + 4) = 1;
    ws().IWA(pn + 5) = 0;
    const int32_t row[10] = {2, 1, length, 3, 0, 1, 0, 0, 0, 0};
    for (int w = 0; w < 10; ++w) ws().IWA(pk + (num - 1) * 10 + w) = row[w];
  }
  // The wave record (type, no ramp) that carries the image from its theory word T(1).
  std::vector<double> record(double type) const {
    std::vector<double> rec{type, 0, 10, 0, 0, 0, 50, 0, 0};
    rec.resize(9 + words_.size() / 2);
    std::memcpy(rec.data() + 9, words_.data(), words_.size() * 4);
    return rec;
  }

 private:
  std::vector<int32_t> words_;
  int32_t mstru_ = 0;
  int32_t ignored_ = 0;
};

// The record as a reader of the other byte order leaves it: its words were written as 8-byte
// reals by a machine of the other byte order and swapped back as reals, so the reals of the head
// come out right while every pair of 4-byte words of the image is exchanged.
inline std::vector<double> foreignTwin(std::vector<double> rec) {
  for (size_t i = 9; i < rec.size(); ++i) {
    int32_t w[2];
    std::memcpy(w, &rec[i], 8);
    std::swap(w[0], w[1]);
    std::memcpy(&rec[i], w, 8);
  }
  return rec;
}

}  // namespace seaenv::testing
