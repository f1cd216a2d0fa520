// Record lines of the QEX interface file and located arrays.
#include "corvane/qexfile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "dms/rowpipe.h"

namespace corvane::detail {

void indexOutside(int32_t unit, std::string_view name, int32_t& ierr) {
  dms::indexOutside(unit, "", name);
  dms::lowerError(ierr);
}

namespace {

// The line forms, taken apart once (the formatter keeps its parsed layouts for the run).
struct Forms {
  dms::FmtRow geoFirst{"(A8,4E16.8)"}, geoRest{"(8X,4E16.8)"};
  dms::FmtRow resFirst{"(A8,1P,4E16.8)"}, resRest{"(8X,1P,4E16.8)"};
};
const Forms& forms() {
  static const Forms f;
  return f;
}

enum Form : int64_t { kGeo = 0, kRes = 1 };

// Appends the record's lines to out, each with its line end: lines of up to four values, the
// first carrying the name (8 characters).
void formatRecord(std::string& out, std::string_view name8, std::span<const double> values, Form form) {
  const Forms& f = forms();
  const dms::FmtRow& firstRow = form == kGeo ? f.geoFirst : f.resFirst;
  const dms::FmtRow& restRow = form == kGeo ? f.geoRest : f.resRest;
  std::size_t k = 0;
  bool head = true;
  do {
    const std::size_t n = std::min<std::size_t>(4, values.size() - k);
    dms::FmtVal v[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    std::size_t m = 0;
    if (head) v[m++] = dms::FmtVal(name8);
    for (std::size_t i = 0; i < n; ++i) v[m++] = dms::FmtVal(values[k + i]);
    (head ? firstRow : restRow).append(out, std::span<const dms::FmtVal>(v, m));
    out += '\n';
    k += n;
    head = false;
  } while (k < values.size());
}

// The pipeline the records go through while one is set, and its unit.
dms::RowPipeline* gRecords = nullptr;
int32_t gRecordsUnit = 0;

// A block's records: per row the name (8 characters of the text), the form and the value count
// (ints) and the values (reals). The fields of each run of records of one form are written at
// once (the E-field writer then takes many values together) and the records' lines are cut from
// them: the lines formatRecord makes.
void formatBlock(const dms::RowBlock& b, std::string& out) {
  constexpr std::size_t kWidth = 16;  // E16.8
  constexpr std::string_view kNoName = "        ";
  const auto formOf = [&b](int64_t r) { return static_cast<Form>(b.ints[static_cast<std::size_t>(2 * r)]); };
  const auto countOf = [&b](int64_t r) { return static_cast<std::size_t>(b.ints[static_cast<std::size_t>(2 * r + 1)]); };
  const auto nameOf = [&b](int64_t r) { return std::string_view(b.text).substr(static_cast<std::size_t>(8 * r), 8); };
  std::string fields;
  std::size_t vi = 0;
  for (int64_t r = 0; r < b.rows;) {
    const Form form = formOf(r);
    int64_t end = r;
    std::size_t values = 0;
    for (; end < b.rows && formOf(end) == form; ++end) values += countOf(end);
    fields.resize(kWidth * values);
    const std::span<const double> run(b.reals.data() + vi, values);
    dms::expects(dms::fmtExpFields(fields.data(), run, static_cast<int32_t>(kWidth), 8, form == kRes ? 1 : 0),
                 "formatBlock: the QEX records' E16.8 fields have a writer of their own");
    // The run's lines, each the name (or 8 blanks) before up to four fields, and its line end;
    // a record without values is its name alone.
    std::size_t bytes = kWidth * values;
    for (int64_t q = r; q < end; ++q) bytes += 9 * std::max<std::size_t>(1, (countOf(q) + 3) / 4);
    const std::size_t start = out.size();
    out.resize(start + bytes);
    char* line = out.data() + start;
    const char* f = fields.data();
    for (; r < end; ++r) {
      const std::size_t count = countOf(r);
      std::size_t k = 0;
      do {
        const std::size_t n = std::min<std::size_t>(4, count - k);
        std::memcpy(line, (k == 0 ? nameOf(r) : kNoName).data(), 8);
        line += 8;
        std::memcpy(line, f + kWidth * k, n * kWidth);
        line += n * kWidth;
        *line++ = '\n';
        k += n;
      } while (k < count);
      f += kWidth * count;
      vi += count;
    }
    dms::expects(line == out.data() + out.size(), "formatBlock: the lines fill the room made for them");
  }
}

void record(int32_t unit, std::string_view name, std::span<const double> values, Form form) {
  if (gRecords != nullptr && unit == gRecordsUnit) {
    dms::RowBlock& b = gRecords->block();
    // The name padded to 8 characters, straight into the block.
    const std::size_t at = b.text.size();
    b.text.resize(at + 8, ' ');
    name.copy(b.text.data() + at, std::min<std::size_t>(name.size(), 8));
    b.ints.push_back(form);
    b.ints.push_back(static_cast<int64_t>(values.size()));
    b.reals.insert(b.reals.end(), values.begin(), values.end());
    gRecords->endRow();  // after a failed write the rows are dropped
    return;
  }
  std::string lines;
  formatRecord(lines, dms::fxtext(name, 8), values, form);
  // Each line as one record.
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    dms::unitWrite(unit, std::string_view(lines).substr(at, end - at));
    at = end + 1;
  }
}

}  // namespace

QexRecords::QexRecords(int32_t unit) : rows_(unit, formatBlock, kRecordsPerBlock) {
  forms();  // the line forms made here, before any worker reads them
  gRecords = &rows_;
  gRecordsUnit = unit;
}

QexRecords::~QexRecords() { gRecords = nullptr; }

int QexRecords::finish() { return rows_.finish(); }

void geoRecord(int32_t unit, std::string_view name, std::span<const double> values) {
  record(unit, name, values, kGeo);
}

void resRecord(int32_t unit, std::string_view name, std::span<const double> values) {
  record(unit, name, values, kRes);
}

}  // namespace corvane::detail
