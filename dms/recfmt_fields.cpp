// RECFMT's field writers of F fields, of NaN and infinities, and of free-form reals
// (dms/recfmt_fields.h).
#include <charconv>
#include <cmath>
#include <cstring>

#include "dms/recfmt_fields.h"

namespace dms::detail {

// NaN never shows its sign, while an infinity takes the longest spelling that fits: "-Inf" needs 4
// columns and "-Infinity" 9, so a negative infinity in 3 columns becomes stars.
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

// The scale factor multiplies by 10^k in the decimal text, not in binary: x is printed with d + k
// fraction digits and the point is then moved, so the value is rounded only once.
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
  // With d = 2 and k = 2, 1.2345 prints as "1.2345"; "23" slides left over the point, which lands
  // after it, giving "123.45" and ip = 3.
  if (point && k > 0) {  // move the point k places right
    std::memmove(point, point + 1, static_cast<size_t>(k));
    point += k;
    *point = '.';
    ip += k;
  }
  // Moving the point can leave leading zeros, as in "0.012" becoming "001.2" for k = 2; they are
  // skipped, but one integer digit stays.
  const char* intDigits = buf;
  while (ip > 1 && *intDigits == '0') {
    ++intDigits;
    --ip;
  }
  bool zeroInt = ip == 1 && *intDigits == '0';
  // The sign bit is tested rather than x < 0, so negative zero counts as negative too.
  bool neg = std::signbit(x);
  int32_t len = (neg ? 1 : 0) + ip + 1 + d;
  if (len > w && zeroInt && d > 0) {  // the zero before the point is optional unless alone
    ++intDigits;
    --ip;
    --len;
  }
  char* q = numberSlot(out, w, len, neg);
  if (q == nullptr) return;
  std::memcpy(q, intDigits, static_cast<size_t>(ip));
  q += ip;
  *q++ = '.';
  if (d > 0) std::memcpy(q, point + 1, static_cast<size_t>(d));
}

// Appends one field of fixed width, 16 columns for single and 25 otherwise, holding 9 or 17
// significant digits, enough to read the same float or double back.
void appendFreeReal(std::string& rec, double x, bool single) {
  const int32_t d = single ? 9 : 17, w = single ? 16 : 25, edig = single ? 2 : 3;
  rec.resize(rec.size() + static_cast<size_t>(w));
  // Taken after the resize, which may move the string's storage.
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
    // p now stands at the 'e'. from_chars accepts a minus but no plus, so a '+' is stepped over
    // and a '-' is kept.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, e10);
  }
  char s[48];
  int32_t n = 0;
  if (std::signbit(x)) s[n++] = '-';
  // The exponent is the one after rounding to d digits. For single, 12.5 has e10 = 1, so ip = 2
  // and "12.5000000" is right-aligned in 12 columns before 4 blanks.
  if (x == 0 || (e10 >= -1 && e10 < d)) {
    // Fixed point in w - (edig + 2) columns, then edig + 2 blanks.
    int32_t ip = x == 0 ? 1 : e10 + 1;
    // At e10 = -1 no digit precedes the point, so a zero is added; with a sign this longest form
    // exactly fills the w - tail columns.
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

}  // namespace dms::detail
