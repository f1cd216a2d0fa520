// The QEX interface file's line forms and the bounded views through which corvane reads the
// database arrays (indices taken from database words are tested before use).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/workspace.h"

namespace corvane::detail {

// A located array, read-only: element i is the i-th T of its storage.
template <class T>
struct Arr {
  dms::ConstWorkSpace v;
  std::string_view name;
  int64_t size() const { return v.nwords() * 4 / static_cast<int64_t>(sizeof(T)); }
  bool has(int64_t i) const { return i >= 1 && i <= size(); }
  T operator()(int64_t i) const { return v.at<T>(i); }
};
using Ints = Arr<int32_t>;
using Reals = Arr<double>;

// Reads elements and remembers the first array an index fell outside (the value is then 0).
struct Reader {
  std::string_view bad;
  bool failed() const { return !bad.empty(); }
  // Marks an index outside a unless an earlier one was met.
  template <class T>
  void outsideOf(const Arr<T>& a) {
    if (bad.empty()) bad = a.name.empty() ? std::string_view("?") : a.name;
  }
  template <class T>
  T operator()(const Arr<T>& a, int64_t i) {
    if (a.has(i)) return a(i);
    outsideOf(a);
    return T{};
  }
};

// Writes "   Index outside array: NAME" to unit and lowers the error word by one.
void indexOutside(int32_t unit, std::string_view name, int32_t& ierr);

// The storage of a named array as a view (1 word an element for wordsPerElement 1, 2 for 2):
// ARGTIP (or ARPOIN when poin) with its lines on unit; false with the error word lowered when
// the array cannot be reached or its elements are not of that size.
bool locate(dms::WorkSpace ws, std::string_view name, int32_t wordsPerElement, bool poin, int32_t unit, int32_t& ierr,
            dms::WorkSpace& out);
bool locateInts(dms::WorkSpace ws, std::string_view name, bool poin, int32_t unit, int32_t& ierr, Ints& out);
bool locateReals(dms::WorkSpace ws, std::string_view name, bool poin, int32_t unit, int32_t& ierr, Reals& out);

// A record of the geometry part: lines (A8,4E16.8), the name on the first, 8 blanks on the rest.
void geoRecord(int32_t unit, std::string_view name, std::span<const double> values);
// A record of the second GBEAMG pass and the result part: first line (A8,1P,4E16.8), further
// lines (8X,1P,4E16.8).
void resRecord(int32_t unit, std::string_view name, std::span<const double> values);

}  // namespace corvane::detail
