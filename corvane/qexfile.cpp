// Record lines of the QEX interface file and located arrays.
#include "corvane/qexfile.h"

#include <algorithm>
#include <string>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"

namespace corvane::detail {

void indexOutside(int32_t unit, std::string_view name, int32_t& ierr) {
  dms::indexOutside(unit, "", name);
  dms::lowerError(ierr);
}

namespace {

// Lines of up to four values; the first line carries the name. Each line is formatted into one
// buffer and written as one record.
void record(int32_t unit, std::string_view name, std::span<const double> values, const dms::FmtRow& firstRow,
            const dms::FmtRow& restRow) {
  const std::string name8 = dms::fxtext(name, 8);  // the name padded to 8 characters
  std::string line;
  std::size_t k = 0;
  bool head = true;
  do {
    const std::size_t n = std::min<std::size_t>(4, values.size() - k);
    dms::FmtVal v[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    std::size_t m = 0;
    if (head) v[m++] = dms::FmtVal(name8);
    for (std::size_t i = 0; i < n; ++i) v[m++] = dms::FmtVal(values[k + i]);
    line.clear();
    (head ? firstRow : restRow).append(line, std::span<const dms::FmtVal>(v, m));
    dms::unitWrite(unit, line);
    k += n;
    head = false;
  } while (k < values.size());
}

}  // namespace

// The line forms are taken apart once (the formatter keeps its parsed layouts for the run).
void geoRecord(int32_t unit, std::string_view name, std::span<const double> values) {
  static const dms::FmtRow first("(A8,4E16.8)"), rest("(8X,4E16.8)");
  record(unit, name, values, first, rest);
}

void resRecord(int32_t unit, std::string_view name, std::span<const double> values) {
  static const dms::FmtRow first("(A8,1P,4E16.8)"), rest("(8X,1P,4E16.8)");
  record(unit, name, values, first, rest);
}

}  // namespace corvane::detail
