// The record-layout formatter's parsed layout and the one walk over it that the layout writer,
// the layout reader and the row planner share (internal to the formatter's files, recfmt_*.cpp).
//
// A layout is parsed once into a flat list of items (groups as open/close pairs) and cached by
// its text (recfmt_parse.cpp).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dms/recfmt.h"

namespace dms::detail {

enum class Op : uint8_t { Lit, A, I, F, E, X, Slash, Scale, Dollar, Open, Close };

struct Item {
  Op op = Op::Lit;
  int32_t rep = 1;  // repeat count (fields, slashes, groups); X: the number of columns
  int32_t w = -1;   // width (A without width: -1); Scale: the factor k
  int32_t d = -1;   // F, E: digits after the point; I: least number of digits (-1 none)
  int32_t ref = 0;  // Lit: offset in Layout::lits; Open: index of its Close; Close: of its Open
  int32_t len = 0;  // Lit: length
};

inline bool isData(Op op) { return op == Op::A || op == Op::I || op == Op::F || op == Op::E; }

inline constexpr int kMaxDepth = 16;            // group nesting
inline constexpr int32_t kMaxNum = 32767;       // counts and widths
inline constexpr int32_t kMaxDigits = 400;      // d of F and E fields, and the scale factor
inline constexpr int kNumBuf = 1200;            // room for any double in fixed notation with kMaxDigits decimals
inline constexpr size_t kMaxOutput = size_t{1} << 24;  // characters or records one write may make

struct Layout {
  std::vector<Item> items;
  std::string lits;
  int32_t revert = 0;        // where output restarts when values remain at the end
  bool hasData = false;      // any data field at all
  bool revertData = false;   // a data field at or after `revert`
  // The pieces of one row (FmtRow), made on first use; nullptr when the layout is no plain row.
  bool planned = false;
  std::unique_ptr<FmtRow::Plan> plan;

  Layout();
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  ~Layout();  // both where the plan's type is known (recfmt_rows.cpp)
};

// The parsed layout, from the cache or parsed now; nullptr when malformed (not cached). The cache
// never drops an entry: a layout stays valid for the run.
const Layout* layoutFor(std::string_view text);

// What a walk's visitor returns from a step: kWalkOn goes on, kWalkEnd ends the walk there as
// done, any other value ends it with that status.
inline constexpr int kWalkOn = 0;
inline constexpr int kWalkEnd = INT_MIN;

// Walks the items of the layout in the order a record takes them: a group's items as many times
// as its repeat count, a repeated field or slash once a repetition, the scale factor in force
// handed to each data field; at the end of the items the visitor decides whether the walk
// restarts at the layout's reversion point. The visitor supplies the actions:
//   int step()                          before each item
//   int literal(const Item&)            a literal
//   void skip(int32_t n)                nX
//   int slash()                         one /
//   int dollar()                        $
//   int field(const Item&, int32_t k)   one data field under the scale factor k
//   int atEnd()                         the items are done: kWalkOn restarts at L.revert
//   int runaway()                       more than kMaxIdleItems items since the last data field
//                                       (nested repeat counts of items that take no value):
//                                       the walk ends with what it returns
// Returns kWalkEnd, or the status another step ended the walk with.
inline constexpr size_t kMaxIdleItems = kMaxOutput;
template <class V>
int walkLayout(const Layout& L, V& v) {
  struct Frame {
    int32_t open, left;
  } stack[kMaxDepth];
  int depth = 0;
  int32_t scale = 0;
  const size_t nItems = L.items.size();
  size_t i = 0;
  size_t idle = 0;  // items visited since the last data field
  for (;;) {
    if (i == nItems) {
      if (const int st = v.atEnd(); st != kWalkOn) return st;
      i = static_cast<size_t>(L.revert);
      continue;
    }
    const Item& it = L.items[i];
    if (++idle > kMaxIdleItems) return v.runaway();
    if (const int st = v.step(); st != kWalkOn) return st;
    int st = kWalkOn;
    switch (it.op) {
      case Op::Lit:
        st = v.literal(it);
        break;
      case Op::X:
        v.skip(it.rep);
        break;
      case Op::Slash:
        for (int32_t r = 0; r < it.rep && st == kWalkOn; ++r) st = v.slash();
        break;
      case Op::Scale:
        scale = it.w;
        break;
      case Op::Dollar:
        st = v.dollar();
        break;
      case Op::Open:
        stack[depth++] = {static_cast<int32_t>(i), it.rep};
        break;
      case Op::Close:
        if (--stack[depth - 1].left > 0) {
          i = static_cast<size_t>(stack[depth - 1].open) + 1;
          continue;
        }
        --depth;
        break;
      case Op::A:
      case Op::I:
      case Op::F:
      case Op::E:
        idle = 0;
        for (int32_t r = 0; r < it.rep && st == kWalkOn; ++r) st = v.field(it, scale);
        break;
    }
    if (st != kWalkOn) return st;
    ++i;
  }
}

}  // namespace dms::detail
