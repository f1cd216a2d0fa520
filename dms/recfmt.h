// RECFMT: the record-layout formatter. Writes and reads lines by the layout notation
// ('text', A, Aw, Iw, Iw.m, Fw.d, Ew.d, 1P, nX, /, trailing $, repeat counts and groups),
// exactly as gfortran 12 prints them, to a unit of the unit table or to an in-memory text;
// and the free-form (list-directed) reader and writer.
//
// Layouts are passed as the text the code writes, with or without the enclosing parentheses,
// and parsed once (cached by text).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dms {

// Error results of the formatter (positive; reads also return UNIT_EOF = -1 from the unit table).
inline constexpr int FMT_BAD_LAYOUT = 5101;  // malformed layout, or a field the layout cannot do
inline constexpr int FMT_WRONG_KIND = 5102;  // a value or target of the wrong kind for its field
inline constexpr int FMT_OVERFLOW = 5103;    // in-memory text too short, or a second record for it
inline constexpr int FMT_BAD_ITEM = 5104;    // an input field or item that is not a valid number

// One value handed to a layout: an integer, a real or a text.
class FmtVal {
 public:
  enum class Kind { Int, Real, Text };
  FmtVal(int32_t v) : kind_(Kind::Int), i_(v) {}
  FmtVal(int64_t v) : kind_(Kind::Int), i_(v) {}
  FmtVal(double v) : kind_(Kind::Real), r_(v) {}
  FmtVal(float v) : kind_(Kind::Real), r_(static_cast<double>(v)), single_(true) {}
  FmtVal(std::string_view v) : kind_(Kind::Text), s_(v) {}
  FmtVal(const char* v) : kind_(Kind::Text), s_(v) {}
  FmtVal(const std::string& v) : kind_(Kind::Text), s_(v) {}

  Kind kind() const { return kind_; }
  int64_t i() const { return i_; }
  double r() const { return r_; }
  bool single() const { return single_; }  // a 4-byte real (free-form writing prints fewer digits)
  std::string_view s() const { return s_; }

 private:
  Kind kind_;
  int64_t i_ = 0;
  double r_ = 0;
  bool single_ = false;
  std::string_view s_;
};

// Writes the values by the layout to a unit. Returns 0, or a positive number for a malformed
// layout or a value of the wrong kind for its field.
int fmtWrite(int unit, std::string_view layout, std::span<const FmtVal> vals);
// Writes into the fixed-length text (its size is kept; blank-filled). Returns 0, or positive when
// the output overflows the text (what fits is kept) or the layout is malformed.
int fmtWriteText(std::string& text, std::string_view layout, std::span<const FmtVal> vals);
// Formats to records: the lines made, and whether the last one is left open ($).
int fmtRecords(std::string_view layout, std::span<const FmtVal> vals, std::vector<std::string>& records,
               bool& leftOpen);

// A layout taken apart once into the pieces of one table row, for tables written row by row:
// append() adds to out the record the values make, the very characters fmtWrite writes for them
// (no trailing blanks added, no line end), formatted straight into out. Layouts with slashes, $
// or more values than fields go through the general writer: one record is appended, and a
// second one gives FMT_OVERFLOW. Returns 0 or as fmtWrite (what was built is kept).
// The pieces are kept with the parsed layout: making a FmtRow again costs one cache look-up.
class FmtRow {
 public:
  explicit FmtRow(std::string_view layout);
  int append(std::string& out, std::span<const FmtVal> vals) const;

  struct Plan;

 private:
  const void* layout_ = nullptr;  // the parsed layout (nullptr: malformed)
  const Plan* plan_ = nullptr;    // nullptr: the general writer
};

// Writes the reals as consecutive E fields of width w with d digits under scale factor k
// (kP,Ew.d), w characters each from out: the characters the layout writer writes for each. For
// the fields of the long tables (1P,E12.3, E16.8, 1P,E16.8), many at once (a table's block):
// false, with nothing written, for any other field.
bool fmtExpFields(char* out, std::span<const double> values, int32_t w, int32_t d, int32_t k);
// True when those fields find their digits 8 values at a time (AVX-512) on this processor, false
// when they take the portable loop, one field at a time; the bytes are the same either way.
bool fmtExpFieldsVectorised();

// Convenience forms: wrfmt(6, "(1X,A,I5)", name, n); arrays by fmtWrite with a vector of FmtVal.
template <class... A>
int wrfmt(int unit, std::string_view layout, const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return fmtWrite(unit, layout, {});
  } else {
    const FmtVal v[] = {FmtVal(a)...};
    return fmtWrite(unit, layout, v);
  }
}
template <class... A>
int wrtext(std::string& text, std::string_view layout, const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return fmtWriteText(text, layout, {});
  } else {
    const FmtVal v[] = {FmtVal(a)...};
    return fmtWriteText(text, layout, v);
  }
}

// A variable that a read fills.
class FmtTarget {
 public:
  enum class Kind { Int, Real, Float, Text };
  FmtTarget(int32_t& v) : kind_(Kind::Int), p_(&v) {}
  FmtTarget(double& v) : kind_(Kind::Real), p_(&v) {}
  FmtTarget(float& v) : kind_(Kind::Float), p_(&v) {}
  FmtTarget(std::string& v) : kind_(Kind::Text), p_(&v) {}  // fixed length: its size is kept
  Kind kind() const { return kind_; }
  void* ptr() const { return p_; }

 private:
  Kind kind_;
  void* p_;
};

// Reads fields (A, Aw, Iw, Fw.d, Ew.d, nX) from one line by the layout. Blanks in numeric fields
// are ignored, or read as zeros when blankZero. Returns 0, or positive for a bad field (the
// targets read before it keep their new values).
int fmtRead(std::string_view line, std::string_view layout, std::span<const FmtTarget> t, bool blankZero = false);
// Reads one line from the unit (0, UNIT_EOF or an error from the unit table) and parses it as
// fmtRead with the unit's blank mode.
int fmtReadUnit(int unit, std::string_view layout, std::span<const FmtTarget> t);

// Free-form (list-directed) reading of one line: blanks or one comma separate items, '/' ends
// the read, a null item keeps the variable, r*c repeats. Returns 0; UNIT_EOF (-1) when the line
// holds fewer values than targets (the rest unchanged); positive for an item that is not a number
// of the requested type or out of range (targets before it keep their new values).
int listRead(std::string_view line, std::span<const FmtTarget> t);
// Reads one line from the unit (the screen is flushed first for the keyboard) and parses it.
int listReadUnit(int unit, std::span<const FmtTarget> t);

// Free-form writing of one line: a leading blank, then the values; texts as they are, integers
// and reals in the one form documented in recfmt_write.cpp.
void listWrite(int unit, std::span<const FmtVal> vals);
// The line listWrite writes, without writing it.
void listFormat(std::span<const FmtVal> vals, std::string& record);
template <class... A>
void wrlist(int unit, const A&... a) {
  const FmtVal v[] = {FmtVal(a)...};
  listWrite(unit, v);
}

}  // namespace dms
