// Step label and table writers.
#include "front/writers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "dms/rowpipe.h"
#include "dms/stepwords.h"
#include "dms/util.h"

namespace front {

const std::array<std::string_view, 4> FORCE_HEADER_12 = {
    "#    ElemID     Fx1         Fy1         Fz1    ", "     Mx1         My1         Mz1    ",
    "     Fx2         Fy2         Fz2    ", "     Mx2         My2         Mz2    "};
const std::array<std::string_view, 4> FORCE_HEADER_18 = {
    "#    ElemID     Fx1/3       Fy1/3       Fz1/3  ", "     Mx1/3       My1/3       Mz1/3  ",
    "     Fx2         Fy2         Fz2    ", "     Mx2         My2         Mz2    "};
const std::array<std::string_view, 4> FORCE_HEADER_24 = {
    "#    ElemID     Fx1/3       Fy1/3       Fz1/3  ", "     Mx1/3       My1/3       Mz1/3  ",
    "     Fx2/4       Fy2/4       Fz2/4  ", "     Mx2/4       My2/4       Mz2/4  "};

namespace {

constexpr std::size_t kForceBuffer = 512;   // force rows and headers
constexpr std::size_t kStressBuffer = 256;  // stress rows, labels and headers
constexpr std::string_view kRowWithElement = "(I10,1P,12E12.3)";
constexpr std::string_view kRowValues = "(10X,1P,12E12.3)";
constexpr std::string_view kElementField = "(I10)";  // the rows' leading field
constexpr std::size_t kElementWidth = 10;
constexpr std::size_t kFieldWidth = 12;              // the rows' E12.3 fields

// The header text of a stress or utilisation table kind.
std::string_view stressHeader(TableKind kind) {
  switch (kind) {
    case TableKind::Mises: return "#    ElemID Mises Stress [MPa] ";
    case TableKind::Axial: return "#    ElemID Axial Stress [MPa] ";
    case TableKind::Elastic: return "#    ElemID Elastic Utilization ";
    case TableKind::Plastic: return "#    ElemID Plastic Utilization ";
    case TableKind::Force: break;
  }
  return "";
}

// Appends the header line of flag 2 for the header text t (not longer than the writer's buffer):
// t with the element number (I10) in its columns 2 to 11, up to its last non-blank, and the line
// end.
void appendNumberedHeader(std::string& out, std::string_view t, int32_t element, const dms::FmtRow& elementOnly) {
  const std::size_t start = out.size();
  out.append(t);
  if (out.size() - start < 1 + kElementWidth) out.resize(start + 1 + kElementWidth, ' ');
  // The number is formatted past the line, then moved into its columns.
  const std::size_t at = out.size();
  const dms::FmtVal v[] = {dms::FmtVal(element)};
  elementOnly.append(out, v);
  const std::size_t made = std::min(out.size() - at, kElementWidth);
  std::memcpy(out.data() + start + 1, out.data() + at, made);
  std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(start + 1 + made), kElementWidth - made, ' ');
  out.resize(at);
  out.resize(start + static_cast<std::size_t>(dms::LENTRM(std::string_view(out).substr(start))));
  out += '\n';
}

// Writes the header line h (a text of the writer's buffer length) by the flag; returns the label
// length L that the rows use (0 unless the flag is 1).
int32_t writeHeader(std::string& h, std::string_view label, const dms::ConstIntArr& elems, int32_t flag,
                    int32_t unit) {
  int32_t l = dms::LENTRM(label);
  if (flag == 1 && l > 0) {
    const int32_t lh = dms::LENTRM(h);
    std::string t(label.substr(0, static_cast<std::size_t>(l)));
    if (lh >= 2) t += std::string_view(h).substr(1, static_cast<std::size_t>(lh - 1));
    dms::fxassign(h, t);
  } else if (flag == 2) {
    l = 0;
    std::string line;
    appendNumberedHeader(line, h, elems.has(1) ? elems(1) : 0, dms::FmtRow(kElementField));
    line.pop_back();  // the line end
    dms::fxassign(h, line);
  } else if (flag != 1) {
    l = 0;
  }
  if (flag > 0) dms::MSGSTO(unit, 0, std::string_view(h));
  return flag == 1 ? l : 0;
}

// rec := l blanks followed by rec from its second character, kept at rec's length (l >= 1),
// in place.
void shiftRight(std::string& rec, int32_t l) {
  const std::size_t n = rec.size(), k = std::min(static_cast<std::size_t>(l), n);
  std::memmove(rec.data() + k, rec.data() + 1, n - k);
  std::fill_n(rec.begin(), k, ' ');
}

// Appends to block the row that writeRow appends, as a text of `length` characters shifted by
// shiftRight(l) when l >= 1, up to its last non-blank (l blanks and the row from its second
// character, cut to the length), and its line end: the record MSGSTO writes for it.
template <class WriteRow>
void appendShifted(std::string& block, int32_t l, std::size_t length, WriteRow writeRow) {
  const std::size_t start = block.size();
  // l-1 blanks and the row, whose first character then becomes the l-th blank.
  if (l >= 1) block.append(static_cast<std::size_t>(l - 1), ' ');
  writeRow();
  if (l >= 1 && block.size() - start >= static_cast<std::size_t>(l)) block[start + static_cast<std::size_t>(l - 1)] = ' ';
  if (block.size() - start > length) block.resize(start + length);
  block.resize(start + static_cast<std::size_t>(dms::LENTRM(std::string_view(block).substr(start))));
  block += '\n';
}

// appendShifted for the row the values make by the layout.
void appendRow(std::string& block, const dms::FmtRow& row, std::span<const dms::FmtVal> vals, int32_t l,
               std::size_t length) {
  appendShifted(block, l, length, [&] { row.append(block, vals); });
}

// Rows of a table gathered into one pipeline block: Trov's force rows hold up to FORCE_SLOTS values, its
// stress rows one.
constexpr int64_t kForceRowsPerBlock = 1024;
constexpr int64_t kStressRowsPerBlock = 8192;

// The force header text for the largest count of defined values of a table: the texts of
// FORCE_HEADER_12, _18 or _24 joined, empty for any other count. The texts are never destroyed: a
// format routine may read them while the exit handler writes a pipeline's pending rows.
std::string_view forceHeaderText(int32_t dmax) {
  static const std::array<std::string, 3>& joined = *new std::array<std::string, 3>([] {
    std::array<std::string, 3> j;
    const std::array<const std::array<std::string_view, 4>*, 3> texts = {&FORCE_HEADER_12, &FORCE_HEADER_18,
                                                                          &FORCE_HEADER_24};
    for (std::size_t k = 0; k < 3; ++k)
      for (std::string_view s : *texts[k]) j[k] += s;
    return j;
  }());
  return dmax <= BEAM_FORCES      ? joined[0]
         : dmax == SHELL_FORCES   ? joined[1]
         : dmax == SHELL_FORCES_4 ? joined[2]
                                  : std::string_view();
}

// A pipeline row that is the header line naming its element (the layout by element's tables).
constexpr int64_t kValueRow = 0, kHeaderRow = 1;

// The force rows' format routine: two numbers a row, the element number (written with flag 1)
// and the count d of defined values, and the values the row prints (12, or all d of a row of two
// lines). A row whose count is negative is the header line naming its element for the largest
// defined count -1-d (the header of flag 2), and has no values.
class ForceRows {
 public:
  ForceRows(int32_t flag, int32_t l) : flag_(flag), l_(l) {}
  void operator()(const dms::RowBlock& b, std::string& out) const;

 private:
  dms::FmtRow withElement_{kRowWithElement}, valuesOnly_{kRowValues}, elementOnly_{kElementField};
  int32_t flag_, l_;
};

void ForceRows::operator()(const dms::RowBlock& b, std::string& out) const {
  std::string rec(kForceBuffer, ' '), second(kForceBuffer, ' '), made;
  dms::FmtVal vals[13] = {0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const std::size_t first = flag_ == 1 ? 1 : 0;  // the element number leads the values
  const std::span<const dms::FmtVal> row(vals, first + BEAM_FORCES);
  const dms::FmtRow& layout = flag_ == 1 ? withElement_ : valuesOnly_;
  const auto valuesOf = [&b](int64_t r) -> std::size_t {
    const int64_t d = b.ints[static_cast<std::size_t>(2 * r + 1)];
    return d < 0 ? 0 : static_cast<std::size_t>(forceRowValues(static_cast<int32_t>(d)));
  };
  // The E fields of a batch of rows are written together (the rows of one line take theirs
  // from there; the layout writer writes the same fields, which have a writer of their own).
  constexpr int64_t kBatch = 64;
  std::array<char, kBatch * FORCE_SLOTS * kFieldWidth> fields;
  const double* f = b.reals.data();
  for (int64_t r0 = 0; r0 < b.rows; r0 += kBatch) {
    const int64_t r1 = std::min(b.rows, r0 + kBatch);
    std::size_t batch = 0;
    for (int64_t r = r0; r < r1; ++r) batch += valuesOf(r);
    dms::expects(dms::fmtExpFields(fields.data(), std::span<const double>(f, batch), kFieldWidth, 3, 1),
                 "Trov_Wri_Force: the force rows' E12.3 fields have a writer of their own");
    const char* field = fields.data();
    for (int64_t r = r0; r < r1; ++r) {
      const int64_t count = b.ints[static_cast<std::size_t>(2 * r + 1)];
      if (count < 0) {
        appendNumberedHeader(out, forceHeaderText(static_cast<int32_t>(-1 - count)),
                             static_cast<int32_t>(b.ints[static_cast<std::size_t>(2 * r)]), elementOnly_);
        continue;
      }
      const std::size_t d = valuesOf(r);
      vals[0] = dms::FmtVal(b.ints[static_cast<std::size_t>(2 * r)]);
      if (d == BEAM_FORCES) {
        // One line, straight into the block: the element number (or blanks) and the fields,
        // after the label's blanks.
        appendShifted(out, flag_ == 1 ? l_ : 0, kForceBuffer, [&] {
          if (flag_ == 1) elementOnly_.append(out, std::span<const dms::FmtVal>(vals, 1));
          else out.append(kElementWidth, ' ');
          out.append(field, BEAM_FORCES * kFieldWidth);
        });
      } else {
        // Two lines in one record: each formatted as the fixed-length text of the buffer's length.
        for (std::size_t k = 0; k < BEAM_FORCES; ++k) vals[first + k] = dms::FmtVal(f[k]);
        made.clear();
        layout.append(made, row);
        dms::fxassign(rec, made);
        const std::size_t m = d - BEAM_FORCES;
        for (std::size_t k = 0; k < m; ++k) vals[k] = dms::FmtVal(f[BEAM_FORCES + k]);
        made.clear();
        valuesOnly_.append(made, std::span<const dms::FmtVal>(vals, m));
        dms::fxassign(second, made);
        if (flag_ == 1 && l_ > 0) shiftRight(second, l_);
        std::string joined(dms::fxtrim(rec));
        joined += '\n';
        joined += dms::fxtrim(second);
        joined += '\n';
        dms::fxassign(rec, joined);
        if (flag_ == 1 && l_ > 0) shiftRight(rec, l_);
        out.append(std::string_view(rec).substr(0, static_cast<std::size_t>(dms::LENTRM(rec))));
        out += '\n';
      }
      f += d;
      field += d * kFieldWidth;
    }
  }
}

// The stress rows' format routine: two numbers a row, the element number (written with flag 1)
// and kValueRow, and the row's value; a kHeaderRow row is the kind's header line naming its
// element (the header of flag 2).
class StressRows {
 public:
  StressRows(TableKind kind, int32_t flag, int32_t l) : header_(stressHeader(kind)), flag_(flag), l_(l) {}
  void operator()(const dms::RowBlock& b, std::string& out) const {
    for (int64_t r = 0; r < b.rows; ++r) {
      const double value = b.reals[static_cast<std::size_t>(r)];
      const int64_t element = b.ints[static_cast<std::size_t>(2 * r)];
      if (b.ints[static_cast<std::size_t>(2 * r + 1)] == kHeaderRow) {
        appendNumberedHeader(out, header_, static_cast<int32_t>(element), elementOnly_);
      } else if (flag_ == 1) {
        const dms::FmtVal v[] = {dms::FmtVal(element), dms::FmtVal(value)};
        appendRow(out, withElement_, v, l_, kStressBuffer);
      } else {
        const dms::FmtVal v[] = {dms::FmtVal(value)};
        appendRow(out, valuesOnly_, v, 0, kStressBuffer);
      }
    }
  }

 private:
  std::string_view header_;
  dms::FmtRow withElement_{kRowWithElement}, valuesOnly_{kRowValues}, elementOnly_{kElementField};
  int32_t flag_, l_;
};

}  // namespace

void Trov_Step_Label(int32_t step, const dms::IntArr& mglres, const dms::RealArr& tglres, int32_t mxglpr,
                     std::string& label) {
  label.assign(kStressBuffer, ' ');
  // The steps carry times when the second step record (the first when there is no second)
  // holds a time; an undefined time word says nothing of that, and the labels then name the load
  // case and step, which are always stored.
  const int64_t records = mxglpr > 0 ? tglres.size() / mxglpr : 0;
  const double time = dms::stepWord(tglres, mxglpr, records >= 2 ? 2 : 1, dms::tglres::kTime);
  const bool times = time > 1e-9 && !dms::isUndefined(time);
  if (times)
    dms::wrtext(label, "(A,F13.4)", "Time: ", dms::stepWord(tglres, mxglpr, step, dms::tglres::kTime));
  else
    dms::wrtext(label, "(A,I4,A,I4)", "Load Case/Step: ", dms::stepWord(mglres, mxglpr, step, dms::mglres::kLoadCase),
                " /", dms::stepWord(mglres, mxglpr, step, dms::mglres::kStepInCase));
}

void Trov_Wri_Force(const dms::ConstIntArr& elems, int32_t count, std::string_view label,
                    const dms::ConstRealArr& forces, int32_t flag, int32_t unit, int32_t& ierr) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && FORCE_SLOTS * n <= forces.size(),
               "Trov_Wri_Force: the force slots of each listed element");
  // The defined count of every listed element, counted once.
  const std::byte* stored = n > 0 ? forces.v.bytes(1, 2 * FORCE_SLOTS * n) : nullptr;
  std::vector<int32_t> counts(static_cast<std::size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    double f[FORCE_SLOTS];
    std::memcpy(f, stored + sizeof f * i, sizeof f);
    int32_t d = 0;
    for (double x : f) d += forceCounts(x) ? 1 : 0;
    counts[static_cast<std::size_t>(i)] = d;
  }
  Trov_Wri_Force(elems, count, label, forces, counts, flag, unit, ierr);
}

void Trov_Wri_Force(const dms::ConstIntArr& elems, int32_t count, std::string_view label,
                    const dms::ConstRealArr& forces, std::span<const int32_t> counts, int32_t flag, int32_t unit,
                    int32_t& /*ierr*/) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && FORCE_SLOTS * n <= forces.size() && n <= static_cast<int64_t>(counts.size()),
               "Trov_Wri_Force: the force slots and a defined count for each listed element");
  // The force slots of listed element i (0-based), as stored (bounds checked above).
  const std::byte* stored = n > 0 ? forces.v.bytes(1, 2 * FORCE_SLOTS * n) : nullptr;
  int32_t dmax = 0;
  for (int64_t i = 0; i < n; ++i) dmax = std::max(dmax, counts[static_cast<std::size_t>(i)]);
  std::string h(kForceBuffer, ' ');
  dms::fxassign(h, forceHeaderText(dmax));
  const int32_t l = writeHeader(h, label, elems, flag, unit);

  if (unit <= 0) return;  // MSGSTO writes the rows nowhere

  // The rows go through the row pipeline: the element number and defined count of each row and
  // the forces it prints (12, or all d of a row of two lines), formatted in blocks.
  const ForceRows format(flag, l);
  dms::RowPipeline rows(unit, format, kForceRowsPerBlock);
  for (int64_t i = 0; i < n; ++i) {
    const int32_t d = counts[static_cast<std::size_t>(i)];
    dms::RowBlock& b = rows.block();
    b.ints.push_back(flag == 1 ? elems(i + 1) : 0);
    b.ints.push_back(d);
    rows.appendReals(stored + FORCE_SLOTS * sizeof(double) * i, static_cast<std::size_t>(forceRowValues(d)));
    if (!rows.endRow()) break;  // the unit refuses writes: nothing more is written
  }
  rows.handOver();
}

void Trov_Wri_Stress(const dms::ConstIntArr& elems, int32_t count, std::string_view label, TableKind kind,
                     const dms::ConstRealArr& values, int32_t flag, int32_t unit, int32_t& /*ierr*/) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && n <= values.size(), "Trov_Wri_Stress: one value for each listed element");
  std::string h(kStressBuffer, ' ');
  dms::fxassign(h, stressHeader(kind));
  const int32_t l = writeHeader(h, label, elems, flag, unit);
  if (unit <= 0) return;  // MSGSTO writes the rows nowhere
  const StressRows format(kind, flag, l);
  dms::RowPipeline rows(unit, format, kStressRowsPerBlock);
  for (int64_t i = 1; i <= n; ++i) {
    dms::RowBlock& b = rows.block();
    b.ints.push_back(flag == 1 ? elems(i) : 0);
    b.ints.push_back(kValueRow);
    b.reals.push_back(values(i));
    if (!rows.endRow()) break;  // the unit refuses writes: nothing more is written
  }
  rows.handOver();
}

ElementTables::ElementTables(TableKind kind, int32_t unit)
    : rows_(unit,
            kind == TableKind::Force ? dms::RowPipeline::Format(ForceRows(2, 0))
                                     : dms::RowPipeline::Format(StressRows(kind, 2, 0)),
            kind == TableKind::Force ? kForceRowsPerBlock : kStressRowsPerBlock) {}

bool ElementTables::forceRow(int32_t element, bool header, const double (&slots)[FORCE_SLOTS]) {
  int32_t d = 0;
  for (double x : slots) d += forceCounts(x) ? 1 : 0;
  if (header) {
    dms::RowBlock& b = rows_.block();
    b.ints.push_back(element);
    b.ints.push_back(-1 - d);
    if (!rows_.endRow()) return false;
  }
  dms::RowBlock& b = rows_.block();
  b.ints.push_back(0);
  b.ints.push_back(d);
  rows_.appendReals(reinterpret_cast<const std::byte*>(slots), static_cast<std::size_t>(forceRowValues(d)));
  return rows_.endRow();
}

bool ElementTables::stressRow(int32_t element, bool header, double value) {
  if (header) {
    dms::RowBlock& b = rows_.block();
    b.ints.push_back(element);
    b.ints.push_back(kHeaderRow);
    b.reals.push_back(0.0);
    if (!rows_.endRow()) return false;
  }
  dms::RowBlock& b = rows_.block();
  b.ints.push_back(0);
  b.ints.push_back(kValueRow);
  b.reals.push_back(value);
  return rows_.endRow();
}

}  // namespace front
