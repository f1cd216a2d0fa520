// RECFMT: the record-layout formatter.
//
// A layout is parsed once into a flat list of items (groups as open/close pairs) and cached by
// its text. Writing walks the items with a small group stack: literals, positioning and slashes
// go straight into the record buffer, each data field takes the next value and is formatted in
// place (std::to_chars, so every number is correctly rounded from its exact binary value, exact
// ties to even). The record buffer lives in the formatter state and keeps its capacity, so a
// table row costs no parsing and no allocation.
//
// Write rules (as gfortran 12 prints them):
// - nX only moves the position; blanks appear when something is written after them, so a
//   trailing nX writes nothing.
// - Output stops at the first data field with no value left (after the literals, slashes and
//   positioning before it), or at the end of the layout when no value is left. When values remain
//   at the end, the record ends and the layout restarts at its last top-level group (with that
//   group's repeat count) or at its start; the scale factor holds across records and reversion.
// - A layout without data fields writes its literals once whatever values are given.
// - $ leaves the last record open when it was reached; once reached, restarting the layout for
//   remaining values continues the same record.
// - A value of the wrong kind (I takes integers, F and E reals, A texts) ends the write with
//   FMT_WRONG_KIND; the record built so far is still written.
//
// Free-form (list-directed) writing, the one form used by listWrite:
// - the record starts with one blank; items follow one another, each preceded by one blank
//   except a text that follows a text;
// - a text is written as it is;
// - an integer right-aligned in 11 columns (20 when it does not fit 32 bits);
// - an 8-byte real with 17 significant digits in 25 columns: when 0.1 <= |x| < 1e17 (after
//   rounding) or x is 0, fixed point right-aligned in 20 columns followed by 5 blanks
//   ("   1.0000000000000000     " for 1.0, leading blank included), otherwise d.ddd...E+xxx
//   right-aligned in 25 columns ("   1.0000000000000000E+020"); a 4-byte real likewise with 9
//   digits in 16 columns (fixed in 12 + 4 blanks, exponent of 2 digits: "   1.00000000    ");
//   NaN and Infinity right-aligned in the 25 (16) columns.
#include "dms/recfmt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>

#include "dms/fixtext.h"
#include "dms/luntab.h"

namespace dms {

namespace {

enum class Op : uint8_t { Lit, A, I, F, E, X, Slash, Scale, Dollar, Open, Close };

struct Item {
  Op op = Op::Lit;
  int32_t rep = 1;  // repeat count (fields, slashes, groups); X: the number of columns
  int32_t w = -1;   // width (A without width: -1); Scale: the factor k
  int32_t d = -1;   // F, E: digits after the point; I: least number of digits (-1 none)
  int32_t ref = 0;  // Lit: offset in Layout::lits; Open: index of its Close; Close: of its Open
  int32_t len = 0;  // Lit: length
};

bool isData(Op op) { return op == Op::A || op == Op::I || op == Op::F || op == Op::E; }

}  // namespace

// The pieces of one row: the layout's items with the groups unrolled, each data field with the
// blanks of the positioning before it and the scale factor in force; a row stops at the first
// field without a value, as the general writer's record does.
struct FmtRow::Plan {
  struct Piece {
    Op op;
    int32_t w = 0, d = 0, k = 0;  // data fields: width, digits, scale factor
    int32_t skip = 0;             // columns of positioning before the piece
    int32_t ref = 0, len = 0;     // literals: the text in lits
    bool bad = false;             // an E field with no digits to show under its scale factor
    // E fields of the layouts the long tables use: the writer made for their width, digits and
    // scale factor; false from it leaves the field to writeExp.
    bool (*fixedExp)(char* out, double x) = nullptr;
  };
  std::vector<Piece> pieces;
  std::string lits;
  int32_t fields = 0;    // data fields
  int32_t width = 0;     // characters of the row without texts of A fields with no width
  // The row's uniform tail: pieces [tailFrom, end) are E fields of one width, digit count and
  // scale factor with a tail writer, no positioning between them (before the first allowed);
  // tailFrom is the piece count when there is none.
  size_t tailFrom = 0;
  int32_t tailWidth = 0;
  size_t (*tail)(char* out, const FmtVal* v, size_t n, int& status) = nullptr;
};

namespace {

struct Layout {
  std::vector<Item> items;
  std::string lits;
  int32_t revert = 0;        // where output restarts when values remain at the end
  bool hasData = false;      // any data field at all
  bool revertData = false;   // a data field at or after `revert`
  // The pieces of one row (FmtRow), made on first use; nullptr when the layout is no plain row.
  bool planned = false;
  std::unique_ptr<FmtRow::Plan> plan;
};

constexpr int kMaxDepth = 16;     // group nesting
constexpr int32_t kMaxNum = 32767;  // counts and widths
constexpr int32_t kMaxDigits = 400;  // d of F and E fields, and the scale factor
constexpr int kNumBuf = 1200;     // room for any double in fixed notation with kMaxDigits decimals
constexpr size_t kMaxOutput = size_t{1} << 24;  // characters or records one write may make

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// The formatter's state between calls: the parsed-layout cache and the reusable record buffer.
struct RecfmtState {
  std::unordered_map<std::string, std::unique_ptr<Layout>, StringHash, std::equal_to<>> cache;
  // The entry used last (its key in the cache, which never drops entries): a table written row
  // by row finds its layout by one comparison instead of a hash.
  std::string_view lastText;
  const Layout* lastLayout = nullptr;
  std::string record;
  bool busy = false;  // the record buffer is in use (a write from inside a write gets its own)
};

RecfmtState& recfmtState() {
  static RecfmtState state;
  return state;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Parsing

class Parser {
 public:
  Parser(std::string_view text, Layout& out) : s_(text), out_(out) {}

  bool run() {
    // Strip blanks and the enclosing parentheses when they enclose the whole layout.
    size_t b = 0, e = s_.size();
    while (b < e && s_[b] == ' ') ++b;
    while (e > b && s_[e - 1] == ' ') --e;
    s_ = s_.substr(b, e - b);
    if (!s_.empty() && s_.front() == '(' && closing(0) == s_.size() - 1) s_ = s_.substr(1, s_.size() - 2);
    p_ = 0;
    int lastTopGroup = -1;
    if (s_.empty()) return true;  // "()" writes one empty record
    if (!list(0, lastTopGroup)) return false;
    if (p_ != s_.size()) return false;
    Layout& L = out_;
    L.revert = lastTopGroup < 0 ? 0 : lastTopGroup;
    for (size_t i = 0; i < L.items.size(); ++i) {
      if (isData(L.items[i].op)) {
        L.hasData = true;
        if (static_cast<int32_t>(i) >= L.revert) L.revertData = true;
      }
    }
    return true;
  }

 private:
  // Index of the parenthesis closing the one at `open`, skipping literals; npos when none.
  size_t closing(size_t open) const {
    int depth = 0;
    for (size_t i = open; i < s_.size(); ++i) {
      char c = s_[i];
      if (c == '\'' || c == '"') {
        for (++i; i < s_.size(); ++i) {
          if (s_[i] == c) {
            if (i + 1 < s_.size() && s_[i + 1] == c) ++i;
            else break;
          }
        }
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth == 0) return i;
      }
    }
    return std::string_view::npos;
  }

  void blanks() {
    while (p_ < s_.size() && s_[p_] == ' ') ++p_;
  }
  bool atDigit() const { return p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9'; }
  char upper() const {
    char c = p_ < s_.size() ? s_[p_] : '\0';
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // An unsigned number (blanks allowed between digits); -1 when absent or too large.
  int32_t number() {
    blanks();
    if (!atDigit()) return -1;
    int32_t v = 0;
    while (atDigit()) {
      v = v * 10 + (s_[p_] - '0');
      if (v > kMaxNum) return -1;
      ++p_;
      blanks();
    }
    return v;
  }

  // A list of items up to ')' or the end; commas between items are optional, empty items not.
  bool list(int depth, int& lastTopGroup) {
    bool first = true;
    for (;;) {
      blanks();
      if (p_ >= s_.size() || s_[p_] == ')') return !first;
      if (!first && s_[p_] == ',') {
        ++p_;
        blanks();
        if (p_ >= s_.size() || s_[p_] == ')' || s_[p_] == ',') return false;
      }
      if (!item(depth, lastTopGroup)) return false;
      first = false;
    }
  }

  bool item(int depth, int& lastTopGroup) {
    std::vector<Item>& items = out_.items;
    blanks();
    char c = s_[p_];
    if (c == '\'' || c == '"') {
      Item it{Op::Lit};
      it.ref = static_cast<int32_t>(out_.lits.size());
      for (++p_;; ++p_) {
        if (p_ >= s_.size()) return false;
        if (s_[p_] == c) {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
            ++p_;
          } else {
            ++p_;
            break;
          }
        }
        out_.lits.push_back(s_[p_]);
      }
      it.len = static_cast<int32_t>(out_.lits.size()) - it.ref;
      items.push_back(it);
      return true;
    }
    if (c == '/' || c == '$') {
      ++p_;
      items.push_back(Item{c == '/' ? Op::Slash : Op::Dollar});
      return true;
    }
    bool neg = false;
    if (c == '-' || c == '+') {  // only a scale factor may be signed
      neg = c == '-';
      ++p_;
    }
    int32_t n = number();
    bool signedNum = neg || c == '+';
    if (signedNum && n < 0) return false;
    blanks();
    char u = upper();
    if (u == 'P') {
      ++p_;
      if (n < 0 || neg || n > kMaxDigits) return false;  // scale factors 0..kMaxDigits
      Item it{Op::Scale};
      it.w = n;
      items.push_back(it);
      return true;
    }
    if (signedNum || n == 0) return false;
    int32_t rep = n < 0 ? 1 : n;
    if (u == '(') {
      if (depth + 1 >= kMaxDepth) return false;
      int32_t open = static_cast<int32_t>(items.size());
      if (depth == 0) lastTopGroup = open;
      Item it{Op::Open};
      it.rep = rep;
      items.push_back(it);
      ++p_;
      if (!list(depth + 1, lastTopGroup)) return false;
      if (p_ >= s_.size() || s_[p_] != ')') return false;
      ++p_;
      Item cl{Op::Close};
      cl.ref = open;
      items[open].ref = static_cast<int32_t>(items.size());
      items.push_back(cl);
      return true;
    }
    if (u == '/') {
      ++p_;
      Item it{Op::Slash};
      it.rep = rep;
      items.push_back(it);
      return true;
    }
    if (u == 'X') {
      ++p_;
      Item it{Op::X};
      it.rep = rep;
      items.push_back(it);
      return true;
    }
    Item it;
    if (u == 'A') {
      it.op = Op::A;
    } else if (u == 'I') {
      it.op = Op::I;
    } else if (u == 'F') {
      it.op = Op::F;
    } else if (u == 'E') {
      it.op = Op::E;
    } else {
      return false;
    }
    ++p_;
    it.rep = rep;
    it.w = number();
    if (it.op != Op::A && it.w < 0) return false;
    if (it.w == 0) return false;
    blanks();
    if (it.op != Op::A && p_ < s_.size() && s_[p_] == '.') {
      ++p_;
      it.d = number();
      if (it.d < 0) return false;
    }
    if ((it.op == Op::F || it.op == Op::E) && (it.d < 0 || it.d > kMaxDigits)) return false;
    items.push_back(it);
    return true;
  }

  std::string_view s_;
  Layout& out_;
  size_t p_ = 0;
};

// The parsed layout, from the cache or parsed now; nullptr when malformed (not cached).
const Layout* layoutFor(std::string_view text) {
  RecfmtState& st = recfmtState();
  if (st.lastLayout != nullptr && text == st.lastText) return st.lastLayout;
  auto it = st.cache.find(text);
  if (it == st.cache.end()) {
    auto L = std::make_unique<Layout>();
    if (!Parser(text, *L).run()) return nullptr;
    it = st.cache.emplace(std::string(text), std::move(L)).first;
  }
  st.lastText = it->first;
  st.lastLayout = it->second.get();
  return st.lastLayout;
}

// ---------------------------------------------------------------------------------------------
// Number fields. Each writer fills exactly w characters at `out`.

void stars(char* out, int32_t w) { std::memset(out, '*', static_cast<size_t>(w)); }

// Right-aligns the n characters of s in the w-character slot (n <= w).
void rightAlign(char* out, int32_t w, const char* s, int32_t n) {
  std::memset(out, ' ', static_cast<size_t>(w - n));
  std::memcpy(out + (w - n), s, static_cast<size_t>(n));
}

// Iw / Iw.m.
void writeInt(char* out, int32_t w, int32_t m, int64_t v) {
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
  if (total > w) {
    stars(out, w);
    return;
  }
  char* q = out;
  std::memset(q, ' ', static_cast<size_t>(w - total));
  q += w - total;
  if (v < 0) *q++ = '-';
  std::memset(q, '0', static_cast<size_t>(digits - nd));
  q += digits - nd;
  std::memcpy(q, buf, static_cast<size_t>(nd));
}

// NaN and infinities in an F or E field.
void writeNonFinite(char* out, int32_t w, double x) {
  if (w < 3) {
    stars(out, w);
  } else if (std::isnan(x)) {
    rightAlign(out, w, "NaN", 3);
  } else if (!std::signbit(x)) {
    if (w >= 8) rightAlign(out, w, "Infinity", 8);
    else rightAlign(out, w, "Inf", 3);
  } else {
    if (w == 3) stars(out, w);
    else if (w >= 9) rightAlign(out, w, "-Infinity", 9);
    else rightAlign(out, w, "-Inf", 4);
  }
}

// Fw.d under scale factor k (the value times 10**k): rounded to d + k decimals, point moved.
void writeFixed(char* out, int32_t w, int32_t d, int32_t k, double x) {
  if (!std::isfinite(x)) {
    writeNonFinite(out, w, x);
    return;
  }
  char buf[kNumBuf];
  char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, d + k).ptr;
  // Integer digits are buf[0, ip); fraction digits follow the point.
  char* point = static_cast<char*>(std::memchr(buf, '.', static_cast<size_t>(end - buf)));
  int32_t ip = point ? static_cast<int32_t>(point - buf) : static_cast<int32_t>(end - buf);
  if (point && k > 0) {  // move the point k places right
    std::memmove(point, point + 1, static_cast<size_t>(k));
    point += k;
    *point = '.';
    ip += k;
  }
  const char* intDigits = buf;
  while (ip > 1 && *intDigits == '0') {
    ++intDigits;
    --ip;
  }
  bool zeroInt = ip == 1 && *intDigits == '0';
  bool neg = std::signbit(x);
  int32_t len = (neg ? 1 : 0) + ip + 1 + d;
  if (len > w && zeroInt && d > 0) {  // the zero before the point is optional unless alone
    ++intDigits;
    --ip;
    --len;
  }
  if (len > w) {
    stars(out, w);
    return;
  }
  char* q = out;
  std::memset(q, ' ', static_cast<size_t>(w - len));
  q += w - len;
  if (neg) *q++ = '-';
  std::memcpy(q, intDigits, static_cast<size_t>(ip));
  q += ip;
  *q++ = '.';
  if (d > 0) std::memcpy(q, point + 1, static_cast<size_t>(d));
}

// The pairs of decimal digits "00" to "99", one after the other.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the last n decimal digits of v at out, leading zeros kept, two at a time from the right;
// returns the digits above them (v / 10**n). T: 32-bit arithmetic where the value allows it.
template <class T>
T putDigits(char* out, int32_t n, T v) {
  for (; n >= 2; n -= 2, v /= 100) std::memcpy(out + n - 2, kDigitPairs.data() + 2 * (v % 100), 2);
  if (n == 1) {
    out[0] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return v;
}

// Writes v (v < 10**(before+after)) at out as its first `before` digits, the point and the
// other `after` digits, leading zeros kept; straight into the field, right to left.
[[gnu::always_inline]] inline void putPointed(char* out, int32_t before, int32_t after, uint64_t v) {
  if (v <= UINT32_MAX) {
    const auto v32 = static_cast<uint32_t>(v);
    putDigits<uint32_t>(out, before, putDigits<uint32_t>(out + before + 1, after, v32));
  } else {
    putDigits<uint64_t>(out, before, putDigits<uint64_t>(out + before + 1, after, v));
  }
  out[before] = '.';
}

// Fills the w characters at out with blanks; a field of 8 to 24 characters by two or three
// stores of eight (the last overlapping the ones before).
[[gnu::always_inline]] inline void blankField(char* out, int32_t w) {
  constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (w < 8 || w > 24) {
    std::memset(out, ' ', static_cast<size_t>(w));
    return;
  }
  std::memcpy(out, kBlanks, 8);
  if (w > 16) std::memcpy(out + 8, kBlanks, 8);
  std::memcpy(out + w - 8, kBlanks, 8);
}

// Powers of ten 10**p, p = -22..22: exact for p >= 0, the nearest double for p < 0.
constexpr double kPow10[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12,
                             1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,
                             1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,
                             1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,
                             1e22};
constexpr int32_t kMaxPow10 = 22;
constexpr int32_t kMaxQuickDigits = 15;

double pow10(int32_t p) { return kPow10[p + kMaxPow10]; }

// x * 10**p for |p| <= 22 by one multiplication: within 2**-53 of the exact product (relative)
// for p >= 0, within 2**-52 for p < 0 (the power itself rounded once more).
double scaledByPow10(double x, int32_t p) { return x * pow10(p); }

// a * b as hi + lo exactly, hi the rounded product (Dekker's product by halves of 26 and 27
// bits: no fused multiply-add; exact under round to nearest while nothing overflows or
// underflows, as for the scaled values below).
struct ExactProduct {
  double hi, lo;
};
ExactProduct exactProduct(double a, double b) {
  auto halves = [](double v, double& h, double& l) {
    const double c = 134217729.0 * v;  // 2**27 + 1
    h = c - (c - v);
    l = v - h;
  };
  double ah = 0, al = 0, bh = 0, bl = 0;
  halves(a, ah, al);
  halves(b, bh, bl);
  const double hi = a * b;
  return {hi, ((ah * bh - hi) + ah * bl + al * bh) + al * bl};
}

// The nearest integer of the exact x * 10**p (|p| <= 22, the result below 2**52), ties to even,
// for a product that double arithmetic leaves next to a half: the product (p >= 0, the power
// exact) or the quotient by 10**-p (p < 0) rounded once, and the sign of what that rounding
// dropped, found exactly. False when the result is out of that range.
[[gnu::noinline]] bool nearestOfScaled(double x, int32_t p, uint64_t& q) {
  double y = 0, dropped = 0;  // the rounded value and the sign of (exact - y)
  if (p >= 0) {
    const ExactProduct t = exactProduct(x, pow10(p));
    y = t.hi;
    dropped = t.lo;
  } else {
    const double m = pow10(-p);
    y = x / m;
    // x - y*m exactly: y*m as hi + lo, x - hi exact as hi lies within a few units of x.
    const ExactProduct t = exactProduct(y, m);
    dropped = (x - t.hi) - t.lo;
  }
  if (!(y >= 1 && y < 0x1p52)) return false;
  // y's fraction and 1/2 lie on y's grid, the dropped part within half a step of it: only an
  // exact half is decided by the dropped part's sign, and a true tie goes to the even neighbour.
  const auto n = static_cast<uint64_t>(static_cast<int64_t>(y));
  const double frac = y - static_cast<double>(n);
  const bool up = frac > 0.5 || (frac == 0.5 && (dropped > 0 || (dropped == 0 && (n & 1) != 0)));
  q = n + (up ? 1 : 0);
  return true;
}

// The nsig significant digits (as an integer) of x > 0 rounded from its exact binary value (ties to even), and the
// exponent e10 of the first digit, by double arithmetic where that is exact; false otherwise.
// y = x * 10**p lies within y * 2**-52 of the exact product; when no rounding tie (an integer
// plus one half) lies within twice that of y, the nearest integer of y is the correctly rounded
// digit string, else nearestOfScaled decides. y < 10**15 keeps y's integer and fraction exact.
[[gnu::always_inline]] inline bool quickDigits(double x, int32_t nsig, uint64_t& digits, int32_t& e10) {
  if (nsig > kMaxQuickDigits || !std::isnormal(x)) return false;
  // x in [2**e2, 2**(e2+1)) (its biased exponent field): floor(log10 x) is this estimate or one more.
  const int32_t e2 = static_cast<int32_t>(std::bit_cast<uint64_t>(x) >> 52 & 0x7FF) - 1023;
  const int32_t estimate = (e2 * 78913) >> 18;  // floor(e2 log10 2) for |e2| <= 1100
  int32_t p = nsig - 1 - estimate;
  if (p - 1 < -kMaxPow10 || p > kMaxPow10) return false;
  // x * 10**p lies in [10**(nsig-1), 10**(nsig+1)): both scalings are formed and the one below
  // 10**nsig kept, without a branch on which (it changes from value to value).
  const double y0 = scaledByPow10(x, p), y1 = scaledByPow10(x, p - 1);
  const bool over = y0 >= pow10(nsig);
  const double y = over ? y1 : y0;
  p -= over ? 1 : 0;
  // Only a rounded power can leave y just below the range: the exact conversion decides then.
  if (y < pow10(nsig - 1)) return false;
  // 0 < y < 10**16: truncation (signed, as y fits) is the integer part.
  uint64_t q = static_cast<uint64_t>(static_cast<int64_t>(y));
  const double frac = y - static_cast<double>(q);
  if (std::fabs(frac - 0.5) > y * 0x1p-51) q += frac > 0.5;
  else if (!nearestOfScaled(x, p, q)) return false;  // next to a half: decided exactly
  const auto first = static_cast<uint64_t>(pow10(nsig - 1));
  if (q < first || q > 10 * first) return false;  // outside the expected digit count: not quick
  e10 = nsig - 1 - p;
  if (q == 10 * first) {  // rounded up to the next power of ten
    q = first;
    ++e10;
  }
  digits = q;
  return true;
}

// writeExp for the usual value: a zero, or normal with digits that double arithmetic finds
// (quickDigits); an exponent of two digits and a field wide enough. False, with nothing written,
// for any other.
[[gnu::always_inline]] inline bool writeExpQuick(char* out, int32_t w, int32_t d, int32_t k, double x) {
  const int32_t nsig = k > 0 ? d + 1 : d;
  uint64_t sig = 0;   // a zero: no digits and the exponent 0
  int32_t e10 = k - 1;
  if (x != 0 && !quickDigits(std::fabs(x), nsig, sig, e10)) return false;
  const int32_t expo = e10 + 1 - k;
  if (expo > 99 || expo < -99) return false;
  const int32_t neg = std::signbit(x) ? 1 : 0;
  const int32_t after = k > 0 ? d - k + 1 : d;
  const int32_t body = (k > 0 ? k : 1) + 1 + after + 4;  // the field without sign and blanks
  if (neg + body > w) return false;
  blankField(out, w);
  // The sign goes one place before the body; without one the body's first character covers it
  // (no branch on a sign that changes from value to value).
  char* q = out + (w - body - neg);
  *q = '-';
  q += neg;
  if (k == 0) *q++ = '0';
  putPointed(q, k, after, sig);
  q += k + 1 + after;
  q[0] = 'E';
  q[1] = expo < 0 ? '-' : '+';
  std::memcpy(q + 2, kDigitPairs.data() + 2 * (expo < 0 ? -expo : expo), 2);
  return true;
}

// Writes the last N decimal digits of v at out, leading zeros kept; returns v / 10**N. Groups of
// four are split off first, so that the pairs of each come from two short chains of division
// rather than one long one.
template <int32_t N>
[[gnu::always_inline]] inline uint32_t putLastDigits(char* out, uint32_t v) {
  if constexpr (N >= 4) {
    const uint32_t lo = v % 10000;
    std::memcpy(out + N - 4, kDigitPairs.data() + 2 * (lo / 100), 2);
    std::memcpy(out + N - 2, kDigitPairs.data() + 2 * (lo % 100), 2);
    return putLastDigits<N - 4>(out, v / 10000);
  } else if constexpr (N >= 2) {
    std::memcpy(out + N - 2, kDigitPairs.data() + 2 * (v % 100), 2);
    return putLastDigits<N - 2>(out, v / 100);
  } else if constexpr (N == 1) {
    out[0] = static_cast<char>('0' + v % 10);
    return v / 10;
  } else {
    return v;
  }
}

// The E fields of the long tables (width, digits and scale factor known when compiling): the
// digits as one integer of nsig <= 9 digits found by double arithmetic where that is exact
// (quickDigits' bound), written from the pair table straight into the field; no branch on the
// sign, on which power of ten scales the value, or on the exponent's sign. False, with nothing
// written, for values this does not settle (non-finite, subnormal, far from 1, next to a
// rounding tie that nearestOfScaled cannot decide): writeExp takes them.
template <int32_t W, int32_t D, int32_t K>
bool writeExpFixed(char* out, double x) {
  constexpr int32_t nsig = K > 0 ? D + 1 : D;
  constexpr int32_t after = K > 0 ? D - K + 1 : D;  // digits after the point
  constexpr int32_t whole = K > 0 ? K : 0;          // digits before it
  constexpr int32_t body = (K > 0 ? K : 1) + 1 + after + 4;
  static_assert(nsig >= 2 && nsig <= 9 && K <= 1 && body + 1 <= W, "a field of up to 9 digits with room for a sign");
  constexpr auto ipow = [](int32_t n) {
    uint32_t v = 1;
    for (int32_t i = 0; i < n; ++i) v *= 10;
    return v;
  };
  constexpr uint32_t first = ipow(nsig - 1);
  const double ax = std::fabs(x);
  uint32_t q = 0;      // the digits (0 for a zero)
  int32_t expo = 0;    // the printed exponent
  if (ax != 0) {
    const auto bits = std::bit_cast<uint64_t>(ax);
    const int32_t biased = static_cast<int32_t>(bits >> 52);
    if (biased == 0 || biased == 0x7FF) return false;  // subnormal, infinite or NaN
    const int32_t estimate = ((biased - 1023) * 78913) >> 18;  // floor(log10 x) or one less
    int32_t p = nsig - 1 - estimate;
    if (p - 1 < -kMaxPow10 || p > kMaxPow10) return false;
    // The power that brings the value below 10**nsig: one less when the first overshoots.
    p -= ax * pow10(p) >= pow10(nsig) ? 1 : 0;
    const double y = scaledByPow10(ax, p);
    if (!(y >= pow10(nsig - 1))) return false;  // only a rounded power leaves y below
    q = static_cast<uint32_t>(static_cast<int32_t>(y));
    const double frac = y - static_cast<double>(q);
    if (std::fabs(frac - 0.5) > y * 0x1p-51) {
      q += frac > 0.5 ? 1 : 0;
    } else {
      uint64_t exact = 0;
      if (!nearestOfScaled(ax, p, exact)) return false;
      q = static_cast<uint32_t>(exact);
    }
    if (q < first || q > 10 * first) return false;
    const int32_t carry = q == 10 * first ? 1 : 0;  // rounded up to the next power of ten
    q = carry != 0 ? first : q;
    expo = nsig - p + carry - K;  // e10 + 1 - K with e10 = nsig - 1 - p + carry
    if (expo > 99 || expo < -99) return false;
  }
  blankField(out, W);
  const int32_t neg = std::signbit(x) ? 1 : 0;
  // The sign goes one place before the body; without one the body's first character covers it.
  char* at = out + (W - body - neg);
  *at = '-';
  at += neg;
  if constexpr (K == 0) *at++ = '0';
  // The digits: the last ones from the pair table, then the point after `whole` of them.
  char* digits = at + whole + 1;  // the first digit after the point
  const uint32_t v = putLastDigits<after>(digits, q);
  if constexpr (whole == 1) at[0] = static_cast<char>('0' + v);
  at[whole] = '.';
  char* e = digits + after;
  e[0] = 'E';
  e[1] = static_cast<char>('+' + (expo < 0 ? 2 : 0));  // '+' is 43, '-' is 45
  const int32_t ae = expo < 0 ? -expo : expo;
  std::memcpy(e + 2, kDigitPairs.data() + 2 * ae, 2);
  return true;
}

// The writer made for an E field of width w, d digits and scale factor k, where there is one.
bool (*fixedExpWriter(int32_t w, int32_t d, int32_t k))(char*, double) {
  if (w == 12 && d == 3 && k == 1) return writeExpFixed<12, 3, 1>;  // Trov's element tables
  if (w == 16 && d == 8 && k == 0) return writeExpFixed<16, 8, 0>;  // corvane's QEX records
  if (w == 16 && d == 8 && k == 1) return writeExpFixed<16, 8, 1>;
  return nullptr;
}

void writeExp(char* out, int32_t w, int32_t d, int32_t k, double x);

// The fields of a row's uniform tail (E fields of one fixed writer, no positioning between them)
// for up to n values: each into the next W characters from out. Stops before a value that is no
// real (status FMT_WRONG_KIND). Returns the fields written.
template <int32_t W, int32_t D, int32_t K>
size_t writeExpTail(char* out, const FmtVal* v, size_t n, int& status) {
  size_t i = 0;
  for (; i < n; ++i, out += W) {
    if (v[i].kind() != FmtVal::Kind::Real) {
      status = FMT_WRONG_KIND;
      break;
    }
    const double x = v[i].r();
    if (!writeExpFixed<W, D, K>(out, x)) writeExp(out, W, D, K, x);
  }
  return i;
}

// The tail writer of E fields of width w, d digits and scale factor k, where there is one.
size_t (*expTailWriter(int32_t w, int32_t d, int32_t k))(char*, const FmtVal*, size_t, int&) {
  if (w == 12 && d == 3 && k == 1) return writeExpTail<12, 3, 1>;
  if (w == 16 && d == 8 && k == 0) return writeExpTail<16, 8, 0>;
  if (w == 16 && d == 8 && k == 1) return writeExpTail<16, 8, 1>;
  return nullptr;
}

// Ew.d under scale factor k (0 <= k <= d+1, k = 0 needs d > 0): 0.ddddE+xx, or with k > 0
// k digits before the point and d-k+1 after. Exponents beyond 99 drop the E, beyond 999 do
// not fit.
void writeExp(char* out, int32_t w, int32_t d, int32_t k, double x) {
  if (writeExpQuick(out, w, d, k, x)) return;
  if (!std::isfinite(x)) {
    writeNonFinite(out, w, x);
    return;
  }
  int32_t nsig = k > 0 ? d + 1 : d;
  // The significant digits: as an integer when quick (0 for a zero), else as characters.
  uint64_t sig = 0;
  bool quick = true;
  char digits[kMaxDigits + 8];
  int32_t expo = 0;
  if (x == 0) {
    sig = 0;
  } else if (int32_t e10 = 0; quickDigits(std::fabs(x), nsig, sig, e10)) {
    expo = e10 + 1 - k;
  } else {  // the exact conversion
    quick = false;
    char buf[kNumBuf];
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, nsig - 1).ptr;
    // buf is d[.ddd]e±xx
    digits[0] = buf[0];
    const char* p = buf + 1;
    if (*p == '.') ++p;
    int32_t n = 1;
    while (*p != 'e') digits[n++] = *p++;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, e10);
    expo = e10 + 1 - k;
  }
  int32_t aexp = expo < 0 ? -expo : expo;
  if (aexp > 999) {
    stars(out, w);
    return;
  }
  bool neg = std::signbit(x);
  int32_t before = k > 0 ? k : 1;  // characters before the point ("0" when k = 0)
  int32_t after = k > 0 ? d - k + 1 : d;
  int32_t len = (neg ? 1 : 0) + before + 1 + after + 4;
  bool dropZero = false;
  if (len > w && k == 0) {
    dropZero = true;
    --len;
  }
  if (len > w) {
    stars(out, w);
    return;
  }
  blankField(out, w);  // the characters written below replace all but the leading blanks
  char* q = out + (w - len);
  if (neg) *q++ = '-';
  if (k == 0 && !dropZero) *q++ = '0';
  const int32_t whole = k > 0 ? k : 0;  // digits before the point
  if (quick) {
    putPointed(q, whole, after, sig);
  } else {
    std::memcpy(q, digits, static_cast<size_t>(whole));
    q[whole] = '.';
    std::memcpy(q + whole + 1, digits + whole, static_cast<size_t>(after));
  }
  q += whole + 1 + after;
  if (aexp <= 99) {
    *q++ = 'E';
    *q++ = expo < 0 ? '-' : '+';
    std::memcpy(q, kDigitPairs.data() + 2 * aexp, 2);
  } else {
    *q++ = expo < 0 ? '-' : '+';
    *q++ = static_cast<char>('0' + aexp / 100);
    *q++ = static_cast<char>('0' + aexp / 10 % 10);
    *q++ = static_cast<char>('0' + aexp % 10);
  }
}

// ---------------------------------------------------------------------------------------------
// Writing

// Where records go: a unit, a list of records, or one fixed-length text.
struct Sink {
  enum class Kind { Unit, Records, Text, Append } kind;
  int unit = 0;
  std::vector<std::string>* records = nullptr;
  std::string* text = nullptr;
  int32_t made = 0;   // records emitted
  bool open = false;  // the last record was left open

  // Emits one record; returns 0 or FMT_OVERFLOW (a text holds one record of its length).
  int emit(std::string_view rec, bool advance) {
    ++made;
    open = !advance;
    switch (kind) {
      case Kind::Unit:
        unitWrite(unit, rec, advance);
        return 0;
      case Kind::Records:
        records->emplace_back(rec);
        return 0;
      case Kind::Text:
        if (made > 1) return FMT_OVERFLOW;
        fxassign(*text, rec.substr(0, text->size()));
        return rec.size() > text->size() ? FMT_OVERFLOW : 0;
      case Kind::Append:
        if (made > 1) return FMT_OVERFLOW;
        text->append(rec);
        return 0;
    }
    return 0;
  }
};

// Runs the layout over the values, building each record in rec and emitting it to the sink;
// returns 0 or an error. The record is rec's first len characters: rec only grows, so a buffer
// kept between calls is neither cleared nor blank-filled field by field.
int runWrite(const Layout& L, std::span<const FmtVal> vals, std::string& rec, Sink& sink) {
  size_t len = 0;
  int32_t pendingX = 0;  // positioning not yet written
  int32_t scale = 0;
  bool dollar = false;
  size_t vi = 0;
  struct Frame {
    int32_t open, left;
  } stack[kMaxDepth];
  int depth = 0;
  const size_t nItems = L.items.size();
  size_t i = 0;

  size_t records = 0;
  // Room for n characters at the current position (pending blanks first).
  auto slot = [&](int32_t n) -> char* {
    const size_t at = len + static_cast<size_t>(pendingX), end = at + static_cast<size_t>(n);
    if (end > rec.size()) rec.resize(std::max(end, 2 * rec.size()));
    if (pendingX > 0) std::memset(rec.data() + len, ' ', static_cast<size_t>(pendingX));
    len = end;
    pendingX = 0;
    return rec.data() + at;
  };
  auto record = [&]() { return std::string_view(rec.data(), len); };
  auto endRecord = [&]() -> int {
    if (++records > kMaxOutput) return FMT_BAD_LAYOUT;
    int st = sink.emit(record(), true);
    len = 0;
    pendingX = 0;
    return st;
  };

  for (;;) {
    if (i == nItems) {
      if (vi == vals.size() || !L.hasData) break;
      if (!L.revertData) {
        endRecord();
        return FMT_BAD_LAYOUT;  // no data field to take the remaining values
      }
      if (!dollar) {  // after $ the restarted layout continues the same record
        if (int st = endRecord()) return st;
      }
      i = static_cast<size_t>(L.revert);
      continue;
    }
    const Item& it = L.items[i];
    // Nested repeat counts could ask for any amount of output: refuse beyond a sane record.
    if (len + static_cast<size_t>(pendingX) > kMaxOutput) {
      endRecord();
      return FMT_BAD_LAYOUT;
    }
    switch (it.op) {
      case Op::Lit: {
        // An empty literal still writes the positioning before it.
        char* at = slot(it.len);
        if (it.len > 0) std::memcpy(at, L.lits.data() + it.ref, static_cast<size_t>(it.len));
        break;
      }
      case Op::X:
        pendingX += it.rep;
        break;
      case Op::Slash:
        for (int32_t r = 0; r < it.rep; ++r) {
          if (int st = endRecord()) return st;
        }
        break;
      case Op::Scale:
        scale = it.w;
        break;
      case Op::Dollar:
        dollar = true;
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
        for (int32_t r = 0; r < it.rep; ++r) {
          if (vi == vals.size()) goto done;
          const FmtVal& v = vals[vi++];
          int bad = 0;
          if (it.op == Op::A) {
            if (v.kind() != FmtVal::Kind::Text) {
              bad = FMT_WRONG_KIND;
            } else {
              std::string_view s = v.s();
              if (it.w < 0) {
                // An empty text still writes the positioning before it.
                char* at = slot(static_cast<int32_t>(s.size()));
                if (!s.empty()) std::memcpy(at, s.data(), s.size());
              } else if (static_cast<int32_t>(s.size()) >= it.w) {
                std::memcpy(slot(it.w), s.data(), static_cast<size_t>(it.w));
              } else {
                rightAlign(slot(it.w), it.w, s.data(), static_cast<int32_t>(s.size()));
              }
            }
          } else if (it.op == Op::I) {
            if (v.kind() != FmtVal::Kind::Int) bad = FMT_WRONG_KIND;
            else writeInt(slot(it.w), it.w, it.d, v.i());
          } else if (v.kind() != FmtVal::Kind::Real) {
            bad = FMT_WRONG_KIND;
          } else if (it.op == Op::F) {
            writeFixed(slot(it.w), it.w, it.d, scale, v.r());
          } else {
            if (scale > it.d + 1 || (scale == 0 && it.d == 0)) bad = FMT_BAD_LAYOUT;  // no digits to show
            else writeExp(slot(it.w), it.w, it.d, scale, v.r());
          }
          if (bad) {
            endRecord();
            return bad;
          }
        }
        break;
    }
    ++i;
  }
done:
  return sink.emit(record(), !dollar);
}

// Runs a write by the parsed layout (nullptr: malformed) with the shared record buffer (or a
// private one when a write is under way).
int writeTo(const Layout* L, std::span<const FmtVal> vals, Sink& sink) {
  if (!L) return FMT_BAD_LAYOUT;
  RecfmtState& st = recfmtState();
  if (st.busy) {
    std::string rec;
    return runWrite(*L, vals, rec, sink);
  }
  st.busy = true;
  int r = runWrite(*L, vals, st.record, sink);
  st.busy = false;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Reading numbers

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

// Reads the targets by the layout; nextLine supplies the following record for / and reversion
// (returns 0 or a status such as UNIT_EOF).
int runRead(const Layout& L, std::string_view line, std::span<const FmtTarget> t, bool blankZero,
            const std::function<int(std::string&)>& nextLine) {
  std::string held;  // a following record
  std::string raw, field;  // a field as taken from the record, and cleaned
  size_t pos = 0;
  int32_t scale = 0;
  size_t ti = 0;
  struct Frame {
    int32_t open, left;
  } stack[kMaxDepth];
  int depth = 0;
  size_t i = 0;
  auto newRecord = [&]() -> int {
    int st = nextLine(held);
    if (st != 0) return st;
    line = held;
    pos = 0;
    return 0;
  };
  // The next w characters of the record, blank-padded beyond its end.
  auto take = [&](int32_t w) -> std::string_view {
    raw.assign(static_cast<size_t>(w), ' ');
    if (pos < line.size()) line.copy(raw.data(), static_cast<size_t>(w), pos);
    pos += static_cast<size_t>(w);
    return raw;
  };
  for (;;) {
    if (i == L.items.size()) {
      if (ti == t.size() || !L.hasData) return 0;
      if (!L.revertData) return FMT_BAD_LAYOUT;
      if (int st = newRecord()) return st;
      i = static_cast<size_t>(L.revert);
      continue;
    }
    const Item& it = L.items[i];
    switch (it.op) {
      case Op::Lit:
        return FMT_BAD_LAYOUT;  // literals cannot be read
      case Op::X:
        pos += static_cast<size_t>(it.rep);
        break;
      case Op::Slash:
        for (int32_t r = 0; r < it.rep; ++r) {
          if (int st = newRecord()) return st;
        }
        break;
      case Op::Scale:
        scale = it.w;
        break;
      case Op::Dollar:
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
        for (int32_t r = 0; r < it.rep; ++r) {
          if (ti == t.size()) return 0;
          const FmtTarget& tg = t[ti++];
          if (it.op == Op::A) {
            if (tg.kind() != FmtTarget::Kind::Text) return FMT_WRONG_KIND;
            std::string& s = *static_cast<std::string*>(tg.ptr());
            int32_t len = static_cast<int32_t>(s.size());
            int32_t w = it.w < 0 ? len : it.w;
            std::string_view f = take(w);
            fxassign(s, w >= len ? f.substr(static_cast<size_t>(w - len)) : f);
            continue;
          }
          cleanField(take(it.w), blankZero, field);
          if (it.op == Op::I) {
            if (tg.kind() != FmtTarget::Kind::Int) return FMT_WRONG_KIND;
            int32_t v = 0;
            if (!field.empty() && !parseInt(field, v)) return FMT_BAD_ITEM;
            *static_cast<int32_t*>(tg.ptr()) = v;
            continue;
          }
          if (tg.kind() != FmtTarget::Kind::Real && tg.kind() != FmtTarget::Kind::Float) return FMT_WRONG_KIND;
          RealText rt;
          if (field.empty()) {
            rt.digits = "0";
          } else if (!parseReal(field, rt)) {
            return FMT_BAD_ITEM;
          }
          // Without a point the last d digits are decimals; without an exponent the scale
          // factor divides the value by 10**k.
          int64_t extra = (rt.hasPoint ? 0 : -it.d) - (rt.hasExp ? 0 : scale);
          if (int st = storeReal(tg, rt, extra)) return st;
        }
        break;
    }
    ++i;
  }
}

// ---------------------------------------------------------------------------------------------
// Free-form writing

// An 8-byte (digits 17, width 25, exponent 3) or 4-byte (9, 16, 2) real in the free form.
void appendFreeReal(std::string& rec, double x, bool single) {
  const int32_t d = single ? 9 : 17, w = single ? 16 : 25, edig = single ? 2 : 3;
  rec.resize(rec.size() + static_cast<size_t>(w));
  char* out = rec.data() + rec.size() - w;
  if (std::isnan(x)) {
    rightAlign(out, w, "NaN", 3);
    return;
  }
  if (std::isinf(x)) {
    if (x > 0) rightAlign(out, w, "Infinity", 8);
    else rightAlign(out, w, "-Infinity", 9);
    return;
  }
  char digits[24];
  int32_t e10 = 0;
  if (x == 0) {
    std::memset(digits, '0', static_cast<size_t>(d));
  } else {
    char buf[48];
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, d - 1).ptr;
    digits[0] = buf[0];
    const char* p = buf + 2;  // past "d."
    for (int32_t n = 1; n < d; ++n) digits[n] = *p++;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, e10);
  }
  char s[48];
  int32_t n = 0;
  if (std::signbit(x)) s[n++] = '-';
  if (x == 0 || (e10 >= -1 && e10 < d)) {
    // Fixed point in w - (edig + 2) columns, then edig + 2 blanks.
    int32_t ip = x == 0 ? 1 : e10 + 1;
    if (ip == 0) s[n++] = '0';
    std::memcpy(s + n, digits, static_cast<size_t>(ip));
    n += ip;
    s[n++] = '.';
    std::memcpy(s + n, digits + ip, static_cast<size_t>(d - ip));
    n += d - ip;
    int32_t tail = edig + 2;
    rightAlign(out, w - tail, s, n);
    std::memset(out + (w - tail), ' ', static_cast<size_t>(tail));
    return;
  }
  s[n++] = digits[0];
  s[n++] = '.';
  std::memcpy(s + n, digits + 1, static_cast<size_t>(d - 1));
  n += d - 1;
  s[n++] = 'E';
  s[n++] = e10 < 0 ? '-' : '+';
  int32_t ae = e10 < 0 ? -e10 : e10;
  if (edig == 3) s[n++] = static_cast<char>('0' + ae / 100);
  s[n++] = static_cast<char>('0' + ae / 10 % 10);
  s[n++] = static_cast<char>('0' + ae % 10);
  rightAlign(out, w, s, n);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Public routines

int fmtWrite(int unit, std::string_view layout, std::span<const FmtVal> vals) {
  Sink sink{Sink::Kind::Unit};
  sink.unit = unit;
  return writeTo(layoutFor(layout), vals, sink);
}

int fmtWriteText(std::string& text, std::string_view layout, std::span<const FmtVal> vals) {
  // A malformed layout leaves the text as it was; otherwise every write emits a first record,
  // which is assigned to the whole text, blank-filled.
  Sink sink{Sink::Kind::Text};
  sink.text = &text;
  return writeTo(layoutFor(layout), vals, sink);
}

int fmtRecords(std::string_view layout, std::span<const FmtVal> vals, std::vector<std::string>& records,
               bool& leftOpen) {
  records.clear();
  leftOpen = false;
  Sink sink{Sink::Kind::Records};
  sink.records = &records;
  int st = writeTo(layoutFor(layout), vals, sink);
  leftOpen = sink.open;
  return st;
}

namespace {

// The plan of a layout that makes one record of up to its field count of values: items of no
// slash and no $, groups of a sane size unrolled. nullptr for any other layout.
std::unique_ptr<FmtRow::Plan> rowPlan(const Layout& L) {
  constexpr size_t kMaxPieces = 4096;
  auto plan = std::make_unique<FmtRow::Plan>();
  plan->lits = L.lits;
  int32_t scale = 0, skip = 0;
  // Walks items [from, to) rep times; false when the layout is not a plain row.
  std::function<bool(size_t, size_t)> walk = [&](size_t from, size_t to) -> bool {
    for (size_t i = from; i < to; ++i) {
      const Item& it = L.items[i];
      switch (it.op) {
        case Op::Slash:
        case Op::Dollar:
        case Op::Close:
          return false;
        case Op::X:
          skip += it.rep;
          break;
        case Op::Scale:
          scale = it.w;
          break;
        case Op::Lit:
          plan->pieces.push_back({Op::Lit, 0, 0, 0, skip, it.ref, it.len, false});
          plan->width += skip + it.len;
          skip = 0;
          break;
        case Op::Open: {
          const size_t close = static_cast<size_t>(it.ref);
          for (int32_t r = 0; r < it.rep; ++r)
            if (!walk(i + 1, close)) return false;
          i = close;
          break;
        }
        case Op::A:
        case Op::I:
        case Op::F:
        case Op::E:
          for (int32_t r = 0; r < it.rep; ++r) {
            FmtRow::Plan::Piece pc{it.op, it.w, it.d, scale, skip, 0, 0, false};
            pc.bad = it.op == Op::E && (scale > it.d + 1 || (scale == 0 && it.d == 0));
            if (it.op == Op::E && !pc.bad) pc.fixedExp = fixedExpWriter(it.w, it.d, scale);
            plan->pieces.push_back(pc);
            plan->width += skip + std::max(it.w, 0);
            skip = 0;
            ++plan->fields;
            if (plan->pieces.size() > kMaxPieces) return false;
          }
          break;
      }
      if (plan->pieces.size() > kMaxPieces) return false;
    }
    return true;
  };
  // Positioning after the last piece writes nothing.
  if (!walk(0, L.items.size())) return nullptr;
  // The uniform tail: the longest run of like E fields at the end.
  const auto& pcs = plan->pieces;
  size_t t = pcs.size();
  auto like = [&](const FmtRow::Plan::Piece& a, const FmtRow::Plan::Piece& b) {
    return a.op == Op::E && !a.bad && a.w == b.w && a.d == b.d && a.k == b.k;
  };
  while (t > 0 && like(pcs[t - 1], pcs.back()) && (t == pcs.size() || pcs[t].skip == 0)) --t;
  plan->tailFrom = pcs.size();
  if (t < pcs.size()) {
    const FmtRow::Plan::Piece& e = pcs.back();
    if (auto* writer = expTailWriter(e.w, e.d, e.k)) {
      plan->tailFrom = t;
      plan->tailWidth = e.w;
      plan->tail = writer;
    }
  }
  return plan;
}

}  // namespace

FmtRow::FmtRow(std::string_view layout) {
  // The parsed layouts stay in the cache for the run: the plan made here is made once a layout.
  Layout* L = const_cast<Layout*>(layoutFor(layout));
  if (L != nullptr && !L->planned) {
    L->plan = rowPlan(*L);
    L->planned = true;
  }
  layout_ = L;
  plan_ = L != nullptr ? L->plan.get() : nullptr;
}

int FmtRow::append(std::string& out, std::span<const FmtVal> vals) const {
  // Values beyond the fields (the layout restarts) or no field at all: the general writer.
  if (!plan_ || static_cast<size_t>(plan_->fields) < vals.size() || plan_->fields == 0) {
    Sink sink{Sink::Kind::Append};
    sink.text = &out;
    return writeTo(static_cast<const Layout*>(layout_), vals, sink);
  }
  const Plan& P = *plan_;
  const size_t start = out.size();
  size_t room = static_cast<size_t>(P.width);
  for (const FmtVal& v : vals)
    if (v.kind() == FmtVal::Kind::Text) room += v.s().size();
  out.resize(start + room);
  char* const base = out.data() + start;
  size_t len = 0;     // characters of the record so far
  int32_t skip = 0;   // positioning not yet written
  size_t vi = 0;
  int status = 0;
  // Room for n characters after the pending positioning.
  auto slot = [&](int32_t n) {
    char* at = base + len;
    if (skip > 0) std::memset(at, ' ', static_cast<size_t>(skip));
    at += skip;
    len += static_cast<size_t>(skip + n);
    skip = 0;
    return at;
  };
  for (size_t pi = 0; pi < P.pieces.size(); ++pi) {
    const Plan::Piece& pc = P.pieces[pi];
    skip += pc.skip;
    if (pi == P.tailFrom) {  // the uniform tail: one loop of the fixed writer
      if (vi == vals.size()) break;
      const size_t before = len;  // positioning is written only before a field
      char* at = slot(0);
      const size_t n = std::min(vals.size() - vi, P.pieces.size() - pi);
      const size_t done = P.tail(at, vals.data() + vi, n, status);
      len = done == 0 ? before : len + done * static_cast<size_t>(P.tailWidth);
      break;
    }
    if (pc.op == Op::Lit) {
      char* at = slot(pc.len);
      if (pc.len > 0) std::memcpy(at, P.lits.data() + pc.ref, static_cast<size_t>(pc.len));
      continue;
    }
    if (vi == vals.size()) break;
    const FmtVal& v = vals[vi++];
    if (pc.op == Op::E) {
      if (v.kind() != FmtVal::Kind::Real) status = FMT_WRONG_KIND;
      else if (pc.bad) status = FMT_BAD_LAYOUT;
      else if (char* at = slot(pc.w); pc.fixedExp == nullptr || !pc.fixedExp(at, v.r()))
        writeExp(at, pc.w, pc.d, pc.k, v.r());
    } else if (pc.op == Op::I) {
      if (v.kind() != FmtVal::Kind::Int) status = FMT_WRONG_KIND;
      else writeInt(slot(pc.w), pc.w, pc.d, v.i());
    } else if (pc.op == Op::F) {
      if (v.kind() != FmtVal::Kind::Real) status = FMT_WRONG_KIND;
      else writeFixed(slot(pc.w), pc.w, pc.d, pc.k, v.r());
    } else if (v.kind() != FmtVal::Kind::Text) {
      status = FMT_WRONG_KIND;
    } else {
      const std::string_view t = v.s();
      if (pc.w < 0) {
        char* at = slot(static_cast<int32_t>(t.size()));
        if (!t.empty()) std::memcpy(at, t.data(), t.size());
      } else if (static_cast<int32_t>(t.size()) >= pc.w) {
        std::memcpy(slot(pc.w), t.data(), static_cast<size_t>(pc.w));
      } else {
        rightAlign(slot(pc.w), pc.w, t.data(), static_cast<int32_t>(t.size()));
      }
    }
    if (status != 0) break;
  }
  out.resize(start + len);
  return status;
}

int fmtRead(std::string_view line, std::string_view layout, std::span<const FmtTarget> t, bool blankZero) {
  const Layout* L = layoutFor(layout);
  if (!L) return FMT_BAD_LAYOUT;
  return runRead(*L, line, t, blankZero, [](std::string&) { return UNIT_EOF; });
}

int fmtReadUnit(int unit, std::string_view layout, std::span<const FmtTarget> t) {
  const Layout* L = layoutFor(layout);
  if (!L) return FMT_BAD_LAYOUT;
  if (unit == 5) unitFlushAll();
  std::string line;
  if (int st = unitReadLine(unit, line)) return st;
  return runRead(*L, line, t, unitBlankZero(unit), [unit](std::string& next) { return unitReadLine(unit, next); });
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

void listFormat(std::span<const FmtVal> vals, std::string& rec) {
  rec.clear();
  bool prevText = false;
  for (size_t k = 0; k < vals.size(); ++k) {
    const FmtVal& v = vals[k];
    bool isText = v.kind() == FmtVal::Kind::Text;
    if (k == 0 || !(isText && prevText)) rec.push_back(' ');
    switch (v.kind()) {
      case FmtVal::Kind::Text:
        rec.append(v.s());
        break;
      case FmtVal::Kind::Int: {
        int32_t w = (v.i() >= std::numeric_limits<int32_t>::min() && v.i() <= std::numeric_limits<int32_t>::max()) ? 11 : 20;
        rec.resize(rec.size() + static_cast<size_t>(w));
        writeInt(rec.data() + rec.size() - w, w, -1, v.i());
        break;
      }
      case FmtVal::Kind::Real:
        appendFreeReal(rec, v.r(), v.single());
        break;
    }
    prevText = isText;
  }
}

void listWrite(int unit, std::span<const FmtVal> vals) {
  std::string rec;
  listFormat(vals, rec);
  unitWrite(unit, rec, true);
}

}  // namespace dms
