// RECFMT's readers: fields by a layout (fmtRead, fmtReadUnit) and free-form items (listRead).
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt_layout.h"

namespace dms {

namespace detail {

namespace {

// Converts sign, decimal digits and a power of ten to the target type, correctly rounded.
// Returns 0, or FMT_BAD_ITEM when the value overflows; underflow gives a signed zero.
template <class T>
int decimalToReal(bool neg, std::string_view digits, int64_t exp10, T& out) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) {
    out = neg ? -T(0) : T(0);
    return 0;
  }
  digits = digits.substr(first);
  // Magnitude 10**(mag-1) <= |value| < 10**mag.
  int64_t mag = exp10 + static_cast<int64_t>(digits.size());
  if (mag > 400) return FMT_BAD_ITEM;
  if (mag < -400) {
    out = neg ? -T(0) : T(0);
    return 0;
  }
  char buf[kNumBuf + 32];
  int64_t e = exp10;
  if (digits.size() > kNumBuf) {  // digits this far down cannot change the rounding
    e += static_cast<int64_t>(digits.size() - kNumBuf);
    digits = digits.substr(0, kNumBuf);
  }
  std::memcpy(buf, digits.data(), digits.size());
  char* q = buf + digits.size();
  *q++ = 'e';
  q = std::to_chars(q, buf + sizeof buf, e).ptr;
  T v{};
  auto res = std::from_chars(buf, q, v, std::chars_format::scientific);
  if (res.ec == std::errc::result_out_of_range) {
    if (mag > 0) return FMT_BAD_ITEM;
    v = T(0);
  } else if (res.ec != std::errc() || !std::isfinite(v)) {
    return FMT_BAD_ITEM;
  }
  out = neg ? -v : v;
  return 0;
}

// A parsed real: the sign, the mantissa digits without point, the power of ten that scales them.
struct RealText {
  bool neg = false;
  std::string digits;
  int64_t exp10 = 0;
  bool hasPoint = false;
  bool hasExp = false;
};

// Parses [sign] digits [. digits] [(E|e|D|d)[sign]digits | sign digits] (at least one mantissa
// digit). Returns false when s is anything else.
bool parseReal(std::string_view s, RealText& r) {
  size_t p = 0, n = s.size();
  r = RealText{};
  if (p < n && (s[p] == '+' || s[p] == '-')) r.neg = s[p++] == '-';
  int64_t frac = 0;
  for (; p < n; ++p) {
    char c = s[p];
    if (c >= '0' && c <= '9') {
      r.digits.push_back(c);
      if (r.hasPoint) ++frac;
    } else if (c == '.' && !r.hasPoint) {
      r.hasPoint = true;
    } else {
      break;
    }
  }
  if (r.digits.empty()) return false;
  int64_t e = 0;
  if (p < n) {
    char c = s[p];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++p;
    else if (c != '+' && c != '-') return false;
    bool eneg = false;
    if (p < n && (s[p] == '+' || s[p] == '-')) eneg = s[p++] == '-';
    if (p >= n) return false;
    for (; p < n; ++p) {
      if (s[p] < '0' || s[p] > '9') return false;
      if (e < 100000) e = e * 10 + (s[p] - '0');
    }
    if (eneg) e = -e;
    r.hasExp = true;
  }
  r.exp10 = e - frac;
  return true;
}

// Parses [sign] digits into a 32-bit integer; false when not that or out of range.
bool parseInt(std::string_view s, int32_t& out) {
  size_t p = 0;
  bool neg = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) neg = s[p++] == '-';
  if (p >= s.size()) return false;
  int64_t v = 0;
  for (; p < s.size(); ++p) {
    if (s[p] < '0' || s[p] > '9') return false;
    v = v * 10 + (s[p] - '0');
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int storeReal(const FmtTarget& t, const RealText& r, int64_t extraExp) {
  if (t.kind() == FmtTarget::Kind::Real)
    return decimalToReal(r.neg, r.digits, r.exp10 + extraExp, *static_cast<double*>(t.ptr()));
  return decimalToReal(r.neg, r.digits, r.exp10 + extraExp, *static_cast<float*>(t.ptr()));
}

// The characters of a numeric input field with leading blanks dropped and the other blanks
// dropped (or made zeros under blankZero).
void cleanField(std::string_view f, bool blankZero, std::string& out) {
  out.clear();
  size_t p = 0;
  while (p < f.size() && f[p] == ' ') ++p;
  for (; p < f.size(); ++p) {
    if (f[p] != ' ') out.push_back(f[p]);
    else if (blankZero) out.push_back('0');
  }
}

// One read of targets by a layout: the visitor of walkLayout that takes each data field from the
// record; nextLine supplies the following record for / and reversion (returns 0 or a status such
// as UNIT_EOF).
class RecordReader {
 public:
  RecordReader(const Layout& L, std::string_view line, std::span<const FmtTarget> t, bool blankZero,
               const std::function<int(std::string&)>& nextLine)
      : L_(L), line_(line), t_(t), blankZero_(blankZero), nextLine_(nextLine) {}

  int run() {
    const int st = walkLayout(L_, *this);
    return st == kWalkEnd ? 0 : st;
  }

  int step() { return kWalkOn; }
  int runaway() { return FMT_BAD_LAYOUT; }
  int literal(const Item&) { return FMT_BAD_LAYOUT; }  // literals cannot be read
  void skip(int32_t n) { pos_ += static_cast<size_t>(n); }
  int slash() { return newRecord(); }
  int dollar() { return kWalkOn; }
  int field(const Item& it, int32_t scale) {
    if (ti_ == t_.size()) return kWalkEnd;
    const FmtTarget& tg = t_[ti_++];
    if (it.op == Op::A) {
      if (tg.kind() != FmtTarget::Kind::Text) return FMT_WRONG_KIND;
      std::string& s = *static_cast<std::string*>(tg.ptr());
      int32_t len = static_cast<int32_t>(s.size());
      int32_t w = it.w < 0 ? len : it.w;
      std::string_view f = take(w);
      fxassign(s, w >= len ? f.substr(static_cast<size_t>(w - len)) : f);
      return kWalkOn;
    }
    cleanField(take(it.w), blankZero_, field_);
    if (it.op == Op::I) {
      if (tg.kind() != FmtTarget::Kind::Int) return FMT_WRONG_KIND;
      int32_t v = 0;
      if (!field_.empty() && !parseInt(field_, v)) return FMT_BAD_ITEM;
      *static_cast<int32_t*>(tg.ptr()) = v;
      return kWalkOn;
    }
    if (tg.kind() != FmtTarget::Kind::Real && tg.kind() != FmtTarget::Kind::Float) return FMT_WRONG_KIND;
    RealText rt;
    if (field_.empty()) {
      rt.digits = "0";
    } else if (!parseReal(field_, rt)) {
      return FMT_BAD_ITEM;
    }
    // Without a point the last d digits are decimals; without an exponent the scale factor
    // divides the value by 10**k.
    int64_t extra = (rt.hasPoint ? 0 : -it.d) - (rt.hasExp ? 0 : scale);
    return storeReal(tg, rt, extra);
  }
  // Targets remain at the end: the next record, and the layout restarts.
  int atEnd() {
    if (ti_ == t_.size() || !L_.hasData) return kWalkEnd;
    if (!L_.revertData) return FMT_BAD_LAYOUT;
    return newRecord();
  }

 private:
  int newRecord() {
    const int st = nextLine_(held_);
    if (st != 0) return st;
    line_ = held_;
    pos_ = 0;
    return kWalkOn;
  }
  // The next w characters of the record, blank-padded beyond its end.
  std::string_view take(int32_t w) {
    raw_.assign(static_cast<size_t>(w), ' ');
    if (pos_ < line_.size()) line_.copy(raw_.data(), static_cast<size_t>(w), pos_);
    pos_ += static_cast<size_t>(w);
    return raw_;
  }

  const Layout& L_;
  std::string_view line_;
  std::span<const FmtTarget> t_;
  bool blankZero_;
  const std::function<int(std::string&)>& nextLine_;
  std::string held_;          // a following record
  std::string raw_, field_;   // a field as taken from the record, and cleaned
  size_t pos_ = 0;
  size_t ti_ = 0;
};

}  // namespace

}  // namespace detail

using detail::Layout;
using detail::layoutFor;
using detail::parseInt;
using detail::parseReal;
using detail::RealText;
using detail::RecordReader;
using detail::storeReal;

int fmtRead(std::string_view line, std::string_view layout, std::span<const FmtTarget> t, bool blankZero) {
  const Layout* L = layoutFor(layout);
  if (!L) return FMT_BAD_LAYOUT;
  return RecordReader(*L, line, t, blankZero, [](std::string&) { return UNIT_EOF; }).run();
}

int fmtReadUnit(int unit, std::string_view layout, std::span<const FmtTarget> t) {
  const Layout* L = layoutFor(layout);
  if (!L) return FMT_BAD_LAYOUT;
  if (unit == 5) unitFlushAll();
  std::string line;
  if (int st = unitReadLine(unit, line)) return st;
  return RecordReader(*L, line, t, unitBlankZero(unit), [unit](std::string& next) { return unitReadLine(unit, next); })
      .run();
}

int listRead(std::string_view line, std::span<const FmtTarget> t) {
  const size_t n = line.size();
  size_t p = 0, ti = 0;
  bool afterValue = false;  // a value was read: a comma now only separates
  auto blank = [&](size_t q) { return line[q] == ' ' || line[q] == '\t'; };
  RealText rt;
  std::string text;
  while (ti < t.size()) {
    while (p < n && blank(p)) ++p;
    if (p >= n) return UNIT_EOF;
    char c = line[p];
    if (c == '/') return 0;
    if (c == ',') {
      ++p;
      if (!afterValue) ++ti;  // a null item keeps its variable
      afterValue = false;
      continue;
    }
    // One item: up to a blank, comma or slash (a quoted text up to its closing quote).
    size_t b = p;
    int32_t rep = 1;
    size_t q = p;
    while (q < n && line[q] >= '0' && line[q] <= '9') ++q;
    if (q > p && q < n && line[q] == '*') {
      int32_t r = 0;
      if (!parseInt(line.substr(p, q - p), r) || r <= 0) return FMT_BAD_ITEM;
      rep = r;
      b = p = q + 1;
      if (p >= n || blank(p) || line[p] == ',' || line[p] == '/') {  // r* : r null items
        ti += static_cast<size_t>(rep);
        afterValue = true;
        continue;
      }
    }
    bool quoted = line[p] == '\'' || line[p] == '"';
    text.clear();
    if (quoted) {
      char qc = line[p++];
      for (;; ++p) {
        if (p >= n) return FMT_BAD_ITEM;  // no closing quote on the line
        if (line[p] == qc) {
          if (p + 1 < n && line[p + 1] == qc) {
            ++p;
          } else {
            ++p;
            break;
          }
        }
        text.push_back(line[p]);
      }
      if (p < n && !blank(p) && line[p] != ',' && line[p] != '/') return FMT_BAD_ITEM;
    } else {
      while (p < n && !blank(p) && line[p] != ',' && line[p] != '/') ++p;
    }
    std::string_view item = line.substr(b, p - b);
    for (int32_t r = 0; r < rep && ti < t.size(); ++r) {
      const FmtTarget& tg = t[ti++];
      switch (tg.kind()) {
        case FmtTarget::Kind::Text:
          fxassign(*static_cast<std::string*>(tg.ptr()), quoted ? std::string_view(text) : item);
          break;
        case FmtTarget::Kind::Int:
          if (quoted || !parseInt(item, *static_cast<int32_t*>(tg.ptr()))) return FMT_BAD_ITEM;
          break;
        case FmtTarget::Kind::Real:
        case FmtTarget::Kind::Float:
          if (quoted || !parseReal(item, rt)) return FMT_BAD_ITEM;
          if (int st = storeReal(tg, rt, 0)) return st;
          break;
      }
    }
    afterValue = true;
  }
  return 0;
}

int listReadUnit(int unit, std::span<const FmtTarget> t) {
  if (unit == 5) unitFlushAll();
  std::string line;
  if (int st = unitReadLine(unit, line)) return st;
  return listRead(line, t);
}

}  // namespace dms
