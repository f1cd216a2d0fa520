// The QEX interface file's line forms and the bounded views through which corvane reads the
// database arrays (indices taken from database words are tested before use).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/arrview.h"
#include "dms/rowpipe.h"
#include "dms/workspace.h"

namespace corvane::detail {

// Located arrays, read-only.
using Ints = dms::ConstIntArr;
using Reals = dms::ConstRealArr;

// Reads elements and remembers the first array an index fell outside (the value is then 0).
struct Reader {
  std::string_view bad;
  bool failed() const { return !bad.empty(); }
  // Marks an index outside a unless an earlier one was met.
  template <class T>
  void outsideOf(const dms::ArrView<T, dms::ConstWorkSpace>& a) {
    if (bad.empty()) bad = a.name.empty() ? std::string_view("?") : a.name;
  }
  template <class T>
  T operator()(const dms::ArrView<T, dms::ConstWorkSpace>& a, int64_t i) {
    if (a.has(i)) return a(i);
    outsideOf(a);
    return T{};
  }
};

// Writes "   Index outside array: NAME" to unit and lowers the error word by one.
void indexOutside(int32_t unit, std::string_view name, int32_t& ierr);

// While it lives, the records of geoRecord and resRecord to its unit go through a row pipeline
// (dms/rowpipe.h): gathered here, formatted in blocks by worker threads, written in order; any
// other use of the unit writes the records gathered before it first.
class QexRecords {
 public:
  explicit QexRecords(int32_t unit);
  QexRecords(const QexRecords&) = delete;
  QexRecords& operator=(const QexRecords&) = delete;
  ~QexRecords();
  // Writes every record gathered so far; 0 or the status of the unit's failed write.
  int finish();

 private:
  static constexpr int64_t kRecordsPerBlock = 512;
  dms::RowPipeline rows_;
};

// A record of the geometry part: lines (A8,4E16.8), the name on the first, 8 blanks on the rest.
void geoRecord(int32_t unit, std::string_view name, std::span<const double> values);
// A record of the second GBEAMG pass and the result part: first line (A8,1P,4E16.8), further
// lines (8X,1P,4E16.8).
void resRecord(int32_t unit, std::string_view name, std::span<const double> values);

}  // namespace corvane::detail
