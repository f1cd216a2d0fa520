// Located data arrays of Trov: a named array of the work space seen as a bounded view, so that
// indices taken from database words are tested against the array before they are used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dms/workspace.h"

namespace front::detail {

// A 1-word integer array: element i is word i of the view.
struct IntArr {
  dms::WorkSpace v;
  int64_t size() const { return v.nwords(); }
  bool has(int64_t i) const { return i >= 1 && i <= size(); }
  int32_t operator()(int64_t i) const { return v.IWA(i); }
};

// A 2-word real array ("RE" or "DP"): element i is the 8-byte real i of the view.
struct RealArr {
  dms::WorkSpace v;
  int64_t size() const { return v.nwords() / 2; }
  bool has(int64_t i) const { return i >= 1 && i <= size(); }
  double operator()(int64_t i) const { return v.RWA(i); }
  void set(int64_t i, double x) const { v.RWA(i) = x; }
};

// Locates the named array (ARGTIP, its lines to unit) and gives its view; false with the error
// word lowered when it cannot be reached or its elements are not of the expected size (then the
// line "   Index outside array: " and the name goes to unit).
bool locateInt(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, IntArr& out);
bool locateReal(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, RealArr& out);

// The line that names an array an index of which fell outside it.
void indexOutside(int32_t unit, std::string_view routineLine, std::string_view name);

// Word w of step record s of the step tables (mxglpr words a record); 0 when outside the table.
int32_t stepWord(const IntArr& mglres, int32_t mxglpr, int64_t s, int32_t w);
double stepWord(const RealArr& tglres, int32_t mxglpr, int64_t s, int32_t w);
// True when step s has a record whose word 10 is non-zero (its results are stored).
bool stepStored(const IntArr& mglres, int32_t mxglpr, int64_t s);
// The last step of s1..s2 that has a step record (steps beyond the records are not stored), so
// that a step range read from a damaged database never runs past the table.
int64_t lastRecordedStep(const IntArr& mglres, int32_t mxglpr, int64_t s2);

// Value written in (I10), as a text of 10 characters.
std::string i10(int64_t v);

}  // namespace front::detail
