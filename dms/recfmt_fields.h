// RECFMT's field writers: each fills exactly the w characters of its field (internal to the
// formatter's files). Numbers are correctly rounded from their exact binary value, exact ties to
// even (std::to_chars, or the E writers of dms/recfmt_efield.h).
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dms/recfmt.h"
#include "dms/recfmt_efield.h"
#include "dms/recfmt_layout.h"

namespace dms::detail {

inline void stars(char* out, int32_t w) { std::memset(out, '*', static_cast<size_t>(w)); }

// Right-aligns the n characters of s in the w-character slot (n <= w).
inline void rightAlign(char* out, int32_t w, const char* s, int32_t n) {
  std::memset(out, ' ', static_cast<size_t>(w - n));
  std::memcpy(out + (w - n), s, static_cast<size_t>(n));
}

// The blanks and the sign of a right-aligned number of len characters (sign included) in the
// w-character field; returns where its first character after the sign goes, or nullptr when it
// does not fit (the field is asterisks then).
inline char* numberSlot(char* out, int32_t w, int32_t len, bool neg) {
  if (len > w) {
    stars(out, w);
    return nullptr;
  }
  std::memset(out, ' ', static_cast<size_t>(w - len));
  char* q = out + (w - len);
  if (neg) *q++ = '-';
  return q;
}

// Iw / Iw.m.
inline void writeInt(char* out, int32_t w, int32_t m, int64_t v) {
  if (v == 0 && m == 0) {
    std::memset(out, ' ', static_cast<size_t>(w));
    return;
  }
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[24];
  char* end = std::to_chars(buf, buf + sizeof buf, mag).ptr;
  int32_t nd = static_cast<int32_t>(end - buf);
  int32_t digits = m > nd ? m : nd;
  int32_t total = digits + (v < 0 ? 1 : 0);
  char* q = numberSlot(out, w, total, v < 0);
  if (q == nullptr) return;
  std::memset(q, '0', static_cast<size_t>(digits - nd));
  q += digits - nd;
  std::memcpy(q, buf, static_cast<size_t>(nd));
}

// NaN and infinities in an F or E field.
void writeNonFinite(char* out, int32_t w, double x);

// Fw.d under scale factor k (the value times 10**k): rounded to d + k decimals, point moved.
void writeFixed(char* out, int32_t w, int32_t d, int32_t k, double x);

// Appends an 8-byte (digits 17, width 25, exponent 3) or 4-byte (9, 16, 2) real in the free
// form (dms/recfmt_write.cpp) to rec.
void appendFreeReal(std::string& rec, double x, bool single);

// One data field (A or Aw, Iw.m, Fw.d, Ew.d under the scale factor k) of the value, into the
// room that slot(n) gives for n characters after the pending positioning; an E field tries
// fixedExp first where there is one. Returns 0, FMT_WRONG_KIND for a value of the wrong kind or
// FMT_BAD_LAYOUT for an E field with no digits to show, nothing written then.
template <class Slot>
[[gnu::always_inline]] inline int writeField(Slot&& slot, Op op, int32_t w, int32_t d, int32_t k, const FmtVal& v,
                                             FixedExpWriter fixedExp = nullptr) {
  switch (op) {
    case Op::E: {
      if (v.kind() != FmtVal::Kind::Real) return FMT_WRONG_KIND;
      if (!expShows(d, k)) return FMT_BAD_LAYOUT;
      char* at = slot(w);
      if (fixedExp == nullptr || !fixedExp(at, v.r())) writeExp(at, w, d, k, v.r());
      return 0;
    }
    case Op::I:
      if (v.kind() != FmtVal::Kind::Int) return FMT_WRONG_KIND;
      writeInt(slot(w), w, d, v.i());
      return 0;
    case Op::F:
      if (v.kind() != FmtVal::Kind::Real) return FMT_WRONG_KIND;
      writeFixed(slot(w), w, d, k, v.r());
      return 0;
    default: {
      if (v.kind() != FmtVal::Kind::Text) return FMT_WRONG_KIND;
      const std::string_view s = v.s();
      if (w < 0) {
        // An empty text still writes the positioning before it.
        char* at = slot(static_cast<int32_t>(s.size()));
        if (!s.empty()) std::memcpy(at, s.data(), s.size());
      } else if (static_cast<int32_t>(s.size()) >= w) {
        std::memcpy(slot(w), s.data(), static_cast<size_t>(w));
      } else {
        rightAlign(slot(w), w, s.data(), static_cast<int32_t>(s.size()));
      }
      return 0;
    }
  }
}

}  // namespace dms::detail
