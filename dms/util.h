// Small utilities: text helpers, the console prompt, opening a text file, minimum and maximum of
// a real table, list and pointer helpers, near-equality of reals, distances, packing of small
// integers, range tests, system constants and the clock.
// Texts are fixed-length: a std::string's size is its length. Arrays are 1-based in the comments:
// list(i) is list[i-1]; a table V(NW, N) is stored column-major, V(i,j) = v[(i-1)+(j-1)*NW].
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "dms/filopn.h"

namespace dms {

// DATTIM: the current local date and time (four-digit year, month, day, hour, minute, second).
void DATTIM(int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute, int32_t& second);
// DIST3D: distance between the points p1(1..3) and p2(1..3).
double DIST3D(std::span<const double> p1, std::span<const double> p2);
// IFNBLK: position (from 1) of the first non-blank character; 0 for an all-blank or empty text.
int32_t IFNBLK(std::string_view text);
// INT2CH: text := blanks, then characters 1..n from the low 8 bits of codes(1..n), stopping at
// the first code 0; n <= 0 writes two message lines to msgUnit and lowers ierr by one.
void INT2CH(std::string& text, std::span<const int32_t> codes, int32_t n, int32_t msgUnit, int32_t& ierr);
// IPOSIT: first position 1..n of list holding value (position 1 examined even for n < 0); 0 when
// none or n = 0.
int32_t IPOSIT(int32_t value, std::span<const int32_t> list, int32_t n);
// ISFINI: true when x is not strictly between -1e100 and 1e100 (a NaN included).
bool ISFINI(double x);
// ISYPAR: the system constant of a code (units, word sizes, digits of reals, ...).
int32_t ISYPAR(int32_t code);
// LENTRM: position of the last non-blank character; 0 for an all-blank or empty text.
int32_t LENTRM(std::string_view text);
// NPCNT: p(i+1) - p(i), the number of entries of item i of a pointer-indexed array.
int32_t NPCNT(int32_t i, std::span<const int32_t> p);
// OPNTXT: opens a formatted sequential text file on unit; flag 0 "UNKNOWN" (open or create),
// flag > 0 "OLD" (must exist), flag < 0 the status of the previous call. Failure: ierr := -1,
// nothing written; success leaves ierr as it was. use: as FILOPN's (an input is opened read-only).
void OPNTXT(std::string_view name, int32_t unit, int32_t flag, int32_t& ierr, FileUse use = FileUse::Update);
// PACK3I: mode 1 r := a + (1000 b + c)/1e6; mode 2 unpacks r into a, b, c; other modes nothing.
void PACK3I(double& r, int32_t& a, int32_t& b, int32_t& c, int32_t mode);
// RELEQL: RELEQU(a, b, tol) = 1.
bool RELEQL(double a, double b, double tol);
// RELEQU: 1 when b/a lies strictly between 1-tol and 1+tol (magnitudes below 1e-99 count as 0),
// else 0.
int32_t RELEQU(double a, double b, double tol);
// Values at or above UNDEFINED_FROM (0.999 times the undefined value 3.402823466e38, in double
// precision) are undefined, and so is NaN, which is no number at all: the minimum and maximum
// searches skip them.
inline constexpr double UNDEFINED_FROM = 3.3994206425340002e38;
inline bool isUndefined(double x) { return !(x < UNDEFINED_FROM); }  // NaN compares false
// The undefined value (the largest 4-byte real, widened): what a value computed from an undefined
// input is, and prints as (3.403E+38), whether the input held the marker or NaN.
inline constexpr double UNDEFINED_VALUE = 3.402823466e38;
// True when one of the values is undefined.
inline bool anyUndefined(std::span<const double> values) {
  for (double x : values)
    if (isUndefined(x)) return true;
  return false;
}
inline bool anyUndefined(std::initializer_list<double> values) {
  return anyUndefined(std::span<const double>(values.begin(), values.size()));
}
// The search of RMINMX over the n values value(1) .. value(n) (an array read where it lies).
template <class Value>
void minMaxDefined(int64_t n, Value value, double& vmin, double& vmax) {
  const double big = 1e20f;  // the single-precision 1e20, widened
  vmin = big;
  vmax = -big;
  int64_t counted = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const double x = value(i);
    if (isUndefined(x)) continue;
    if (x > vmax) vmax = x;
    if (x < vmin) vmin = x;
    ++counted;
  }
  if (counted == 0) vmin = vmax = 0.0;
}
// RMINMX: smallest and largest value of the table V(nw, n), skipping undefined values
// (UNDEFINED_FROM and above, NaN); 0 and 0 when none is counted.
void RMINMX(std::span<const double> v, int32_t nw, int32_t n, double& vmin, double& vmax);
// STRAPP: s := s from its first to its last non-blank character followed by t, blank-padded or
// cut to the length of s; an all-blank s becomes t.
void STRAPP(std::string& s, std::string_view t);
// UPCASE: characters 1..n of text: a-z become A-Z; n <= 0 does nothing.
void UPCASE(std::span<char> text, int32_t n);
// WRPRMT: writes a blank and the first min(length, 80) characters of the prompt (trailing blanks
// included) to unit and leaves the line open for the answer.
void WRPRMT(int32_t unit, std::string_view prompt);
// The keyboard answer line to prompt as a fixed text of length n: the line without the blanks
// (spaces and tabs) before and after it, which are no part of a name or value. The answer must fit
// room characters (at most n; less where the program adds to the answer or opens
// fewer): a longer one would be cut to a name or value the user did not give. It is refused:
// text stays blank, the screen (unit 6) gets an empty record (ending the prompt's open line) and
// "   The answer to "<prompt without its closing ':' or '?'>" is too long: <k> characters, at most
// <room>", and the result is false.
bool answerText(std::string_view prompt, std::string_view line, std::size_t n, std::size_t room, std::string& text);
// askAnswer: the prompt written to the screen (WRPRMT, unit 6), one whole line read from the
// keyboard (unit 5) and taken as the answer by answerText; its result. status receives the read's
// status (0, UNIT_EOF at the end of the input, or the system's error): the answer is blank when
// it is not 0. Every program reads its answers through it.
bool askAnswer(std::string_view prompt, std::size_t n, std::size_t room, std::string& text, int& status);
bool askAnswer(std::string_view prompt, std::size_t n, std::size_t room, std::string& text);

// The largest size argument (millions of words) a program takes: the count must fit a signed
// 32-bit word.
inline constexpr int32_t kLargestSizeArgument = 2147;
// The smallest size argument, in hundredths of millions of words, that gives a work space of at
// least words words as the program entry reads it (sizeArgumentText's text in single precision);
// kLargestSizeArgument * 100 + 1 when none up to kLargestSizeArgument does.
int32_t sizeArgumentFor(int64_t words);
// A size argument of so many hundredths as the user types it: 1 "0.01", 100 "1", 2037 "20.37",
// 2040 "20.4".
std::string sizeArgumentText(int32_t hundredths);
// The work-space size in words from a program's size argument (millions of words): a decimal
// number (blanks, sign, digits, fraction, exponent) with nothing but blanks around it, in single
// precision, times 1e6 in single precision, truncated; 0 for an argument that is not such a
// number alone (2abc, 0x10); -2147483648 when the product does not fit.
// product receives the single-precision product.
int32_t workSpaceWords(std::string_view arg, float& product);
// The screen line that says why a size argument gives no work space the program can run in
// (leastWords, setUpWords of its array-name table): too large (with the largest allowed), not a
// number, or too small (a number that gives fewer words than the least, zero and below included)
// with the least size that lets the program start, as sizeArgumentFor names it. Empty for an
// argument that gives at least leastWords words.
std::string workSpaceArgumentNote(std::string_view arg, int64_t leastWords);

// State kept between calls of OPNTXT: the status code of its previous call.
struct OpntxtState {
  int32_t status = 1;
};
OpntxtState& opntxtState();

}  // namespace dms
