#include "dms/util.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include "dms/failure.h"
#include "dms/filopn.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace dms {

namespace {

// Truncation toward zero into a 32-bit integer; NaN gives 0, values beyond the range saturate.
int32_t truncWord(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

// Decimal digits of a real type: k counts the powers 1e-2, 1e-3, ... that still change 1 when
// added, starting from 1 (at most 50 steps; limitZero: 0 when the limit is reached).
template <class Real>
int32_t decimalDigits(bool limitZero) {
  Real x = static_cast<Real>(0.1);
  int32_t k = 1;
  for (int step = 1; step <= 50; ++step) {
    x = x / static_cast<Real>(10);
    const Real one = 1;
    if (!(one + x > one)) return k;
    ++k;
  }
  return limitZero ? 0 : k;
}

}  // namespace

void DATTIM(int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute, int32_t& second) {
  year = month = day = hour = minute = second = 0;
  std::time_t now = std::time(nullptr);
  std::tm t{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &t) == nullptr) return;
  year = t.tm_year + 1900;
  month = t.tm_mon + 1;
  day = t.tm_mday;
  hour = t.tm_hour;
  minute = t.tm_min;
  second = t.tm_sec;
}

double DIST3D(std::span<const double> p1, std::span<const double> p2) {
  expects(p1.size() >= 3 && p2.size() >= 3, "DIST3D: a point has fewer than 3 coordinates");
  const double dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int32_t IFNBLK(std::string_view text) {
  const std::size_t p = text.find_first_not_of(' ');
  return p == std::string_view::npos ? 0 : static_cast<int32_t>(p + 1);
}

void INT2CH(std::string& text, std::span<const int32_t> codes, int32_t n, int32_t msgUnit, int32_t& ierr) {
  if (n <= 0) {
    wrfmt(msgUnit, "(/,/,'   Error in routine *INT2CH*              ')");
    wrfmt(msgUnit, "(/,/,'   Inpus string has illegal length            :',I10)", n);
    lowerError(ierr);
    return;
  }
  std::fill(text.begin(), text.end(), ' ');
  // At most the text's length is placed.
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), text.size());
  for (std::size_t i = 0; i < k; ++i) {
    expects(i < codes.size(), "INT2CH: fewer codes than n");
    const int32_t c = codes[i] & 0xFF;
    if (c == 0) break;
    text[i] = static_cast<char>(static_cast<unsigned char>(c));
  }
}

int32_t IPOSIT(int32_t value, std::span<const int32_t> list, int32_t n) {
  if (n == 0) return 0;
  // Position 1 is examined even for a negative n.
  const int32_t last = std::max(n, 1);
  expects(static_cast<int64_t>(list.size()) >= last, "IPOSIT: list shorter than n");
  for (int32_t i = 0; i < last; ++i)
    if (list[static_cast<std::size_t>(i)] == value) return i + 1;
  return 0;
}

bool ISFINI(double x) { return !(x > -1e100 && x < 1e100); }

int32_t ISYPAR(int32_t code) {
  switch (code) {
    case 1:
      return 5;  // standard input unit
    case 2:
      return 6;  // standard output unit
    case 3:
    case 13:
    case 17:
      return 1;
    case 4:
      return decimalDigits<float>(false);
    case 5:
      return decimalDigits<double>(true);
    case 6:
      return 2147483647;
    case 7:
    case 8:
    case 9:
    case 10:
      return 76;
    case 11:
    case 32:
      return 32;
    case 12:
    case 16:
      return 4;
    case 14:
    case 15:
      return 2;
    case 18:
      return 512;
    default:
      if (code >= 20 && code <= 31) return code;  // unit numbers
      return 0;
  }
}

int32_t LENTRM(std::string_view text) {
  // Fixed-length buffers end mostly in blanks: whole blocks of eight blanks are stepped over at
  // once, the rest one character at a time.
  constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
  std::size_t n = text.size();
  for (uint64_t block = 0; n >= 8; n -= 8) {
    std::memcpy(&block, text.data() + n - 8, 8);
    if (block != kEightBlanks) break;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int32_t>(n);
}

int32_t NPCNT(int32_t i, std::span<const int32_t> p) {
  expects(i >= 1 && static_cast<int64_t>(p.size()) > i, "NPCNT: item outside the pointer array");
  const std::size_t k = static_cast<std::size_t>(i);
  // Pointers come from data: a difference beyond 32 bits saturates instead of failing.
  return saturateWord(static_cast<int64_t>(p[k]) - p[k - 1]);
}

void PACK3I(double& r, int32_t& a, int32_t& b, int32_t& c, int32_t mode) {
  if (mode == 1) {
    const int64_t bc = 1000 * static_cast<int64_t>(b) + c;
    r = static_cast<double>(a) + static_cast<double>(bc) / 1000000.0;
  } else if (mode == 2) {
    a = truncWord(r);
    const int64_t m = nint64((r - static_cast<double>(a)) * 1000000.0);
    const int64_t bb = m / 1000;
    b = saturateWord(bb);
    c = saturateWord(m - 1000 * bb);
  }
}

bool RELEQL(double a, double b, double tol) { return RELEQU(a, b, tol) == 1; }

int32_t RELEQU(double a, double b, double tol) {
  const double tiny = 1e-99;
  if (a == 0.0 && b == 0.0) return 1;
  const double a1 = std::fabs(a) < tiny ? 0.0 : a;
  const double b1 = std::fabs(b) < tiny ? 0.0 : b;
  double r;
  if (a1 != 0.0)
    r = b1 / a1;
  else if (b1 != 0.0)
    r = 0.0;
  else
    r = 1.0;
  return (1.0 - tol < r && r < 1.0 + tol) ? 1 : 0;
}

void RMINMX(std::span<const double> v, int32_t nw, int32_t n, double& vmin, double& vmax) {
  if (n < 1 || nw < 1) {
    vmin = vmax = 0.0;
    return;
  }
  const int64_t k = static_cast<int64_t>(nw) * n;
  expects(static_cast<int64_t>(v.size()) >= k, "RMINMX: table shorter than NW*N");
  minMaxDefined(k, [v](int64_t i) { return v[static_cast<std::size_t>(i - 1)]; }, vmin, vmax);
}

void STRAPP(std::string& s, std::string_view t) {
  const int32_t first = IFNBLK(s);
  std::string r;
  if (first > 0) r.assign(s, static_cast<std::size_t>(first - 1), static_cast<std::size_t>(LENTRM(s) - first + 1));
  r.append(t);
  // The whole result is formed before it is stored back: t may be a view of s.
  r.resize(s.size(), ' ');
  s = r;
}

void UPCASE(std::span<char> text, int32_t n) {
  if (n <= 0) return;
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), text.size());
  for (std::size_t i = 0; i < k; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

void WRPRMT(int32_t unit, std::string_view prompt) {
  wrfmt(unit, "(' ',A,$)", prompt.substr(0, std::min<std::size_t>(prompt.size(), 80)));
}

bool answerText(std::string_view prompt, std::string_view line, std::size_t n, std::size_t room, std::string& text) {
  expects(room <= n, "answerText: the room is at most the text's length");
  text.assign(n, ' ');
  // Blanks before and after the answer are not part of it.
  std::string_view answer = line;
  answer.remove_prefix(std::min(answer.size(), answer.find_first_not_of(" \t")));
  answer.remove_suffix(answer.size() - (answer.find_last_not_of(" \t") + 1));
  const std::size_t used = answer.size();
  if (used > room) {
    std::string_view asked = fxtrim(prompt);
    if (!asked.empty() && (asked.back() == ':' || asked.back() == '?')) asked.remove_suffix(1);
    asked = fxtrim(asked.substr(std::min(asked.size(), asked.find_first_not_of(' '))));
    unitWrite(6, "");
    unitWrite(6, "   The answer to \"" + std::string(asked) + "\" is too long: " + std::to_string(used) +
                     " characters, at most " + std::to_string(room));
    return false;
  }
  fxassign(text, answer);
  return true;
}

bool askAnswer(std::string_view prompt, std::size_t n, std::size_t room, std::string& text, int& status) {
  WRPRMT(6, prompt);
  std::string line;
  status = unitReadLine(5, line);
  if (status != 0) line.clear();
  return answerText(prompt, line, n, room, text);
}

bool askAnswer(std::string_view prompt, std::size_t n, std::size_t room, std::string& text) {
  int status = 0;
  return askAnswer(prompt, n, room, text, status);
}

void OPNTXT(std::string_view name, int32_t unit, int32_t flag, int32_t& ierr, FileUse use) {
  OpntxtState& st = opntxtState();
  if (flag == 0)
    st.status = 1;  // UNKNOWN: open or create
  else if (flag > 0)
    st.status = 2;  // OLD: must exist
  // Sequential, formatted, no blank handling, no record length, no echo, silent.
  int32_t err = 0;
  FILOPN(name.substr(0, static_cast<std::size_t>(LENTRM(name))), unit, st.status, 0, 1, 0, 0, 0, -1, err, use);
  if (err != 0) ierr = -1;
}

namespace {
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The decimal number at the start of a size argument: after blanks, sign, digits, fraction,
// exponent (an exponent counts only with at least one digit). start and end bound its text;
// end is start when there is none (no digit).
void sizeNumber(std::string_view arg, std::size_t& start, std::size_t& end) {
  std::size_t i = 0;
  while (i < arg.size() && isBlank(arg[i])) ++i;
  start = end = i;
  if (i < arg.size() && (arg[i] == '+' || arg[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < arg.size() && isDecimalDigit(arg[i])) ++i, ++digits;
  if (i < arg.size() && arg[i] == '.') {
    ++i;
    while (i < arg.size() && isDecimalDigit(arg[i])) ++i, ++digits;
  }
  if (digits == 0) return;
  end = i;
  if (i < arg.size() && (arg[i] == 'e' || arg[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < arg.size() && (arg[j] == '+' || arg[j] == '-')) ++j;
    if (j < arg.size() && isDecimalDigit(arg[j])) {
      while (j < arg.size() && isDecimalDigit(arg[j])) ++j;
      end = j;
    }
  }
}

// True when the number that sizeNumber found is the whole argument, blanks around it aside.
bool numberAlone(std::string_view arg, std::size_t start, std::size_t end) {
  return end > start && std::all_of(arg.begin() + static_cast<std::ptrdiff_t>(end), arg.end(), isBlank);
}
}  // namespace

int32_t workSpaceWords(std::string_view arg, float& product) {
  std::size_t start = 0, end = 0;
  sizeNumber(arg, start, end);
  const double value =
      numberAlone(arg, start, end) ? std::strtod(std::string(arg.substr(start, end - start)).c_str(), nullptr) : 0.0;
  const float f = static_cast<float>(value);
  product = f * 1000000.0f;
  if (!(product >= -2147483648.0f && product < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(product);
}

std::string sizeArgumentText(int32_t hundredths) {
  std::string t = std::to_string(hundredths / 100);
  const int32_t f = hundredths % 100;
  if (f != 0) {
    t += '.';
    t += static_cast<char>('0' + f / 10);
    if (f % 10 != 0) t += static_cast<char>('0' + f % 10);
  }
  return t;
}

int32_t sizeArgumentFor(int64_t words) {
  constexpr int32_t kNone = kLargestSizeArgument * 100 + 1;
  if (words > std::numeric_limits<int32_t>::max()) return kNone;
  // The program entry reads the argument's text in single precision and multiplies in single
  // precision, which may round ten thousand words either way: the search starts one hundredth
  // below the exact hundredths and reads each candidate as the entry reads it.
  auto h = static_cast<int32_t>(std::max<int64_t>((std::max<int64_t>(words, 1) + 9999) / 10000 - 1, 1));
  float product = 0.0f;
  while (h < kNone && workSpaceWords(sizeArgumentText(h), product) < words) ++h;
  return h;
}

std::string workSpaceArgumentNote(std::string_view arg, int64_t leastWords) {
  float product = 0.0f;
  const int32_t words = workSpaceWords(arg, product);
  if (words > 0 && words >= leastWords) return "";
  const std::string shown(arg);
  if (product >= 2147483648.0f)
    return "   The size argument " + shown + " is too large: the largest is " +
           std::to_string(kLargestSizeArgument) + " (million words)";
  std::size_t start = 0, end = 0;
  sizeNumber(arg, start, end);
  if (!numberAlone(arg, start, end)) return "   The size argument " + shown + " is not a number";
  return "   The size argument " + shown + " is too small: the least size that starts the program is " +
         sizeArgumentText(sizeArgumentFor(leastWords)) + " (million words)";
}

OpntxtState& opntxtState() {
  static OpntxtState state;
  return state;
}

}  // namespace dms
