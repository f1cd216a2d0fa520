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
    const int32_t first = elems.has(1) ? elems(1) : 0;
    std::string num(10, ' ');
    dms::wrtext(num, "(I10)", first);
    std::copy(num.begin(), num.end(), h.begin() + 1);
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

// Rows of a table gathered into one pipeline block: Trov's force rows hold 24 values, its
// stress rows one.
constexpr int64_t kForceRowsPerBlock = 1024;
constexpr int64_t kStressRowsPerBlock = 8192;

}  // namespace

void Trov_Step_Label(int32_t step, const dms::IntArr& mglres, const dms::RealArr& tglres, int32_t mxglpr,
                     std::string& label) {
  label.assign(kStressBuffer, ' ');
  // The steps carry times when the second step record (the first when there is no second)
  // holds a time.
  const int64_t records = mxglpr > 0 ? tglres.size() / mxglpr : 0;
  const bool times = dms::stepWord(tglres, mxglpr, records >= 2 ? 2 : 1, dms::tglres::kTime) > 1e-9;
  if (times)
    dms::wrtext(label, "(A,F13.4)", "Time: ", dms::stepWord(tglres, mxglpr, step, dms::tglres::kTime));
  else
    dms::wrtext(label, "(A,I4,A,I4)", "Load Case/Step: ", dms::stepWord(mglres, mxglpr, step, dms::mglres::kLoadCase),
                " /", dms::stepWord(mglres, mxglpr, step, dms::mglres::kStepInCase));
}

void Trov_Wri_Force(const dms::ConstIntArr& elems, int32_t count, std::string_view label,
                    const dms::ConstRealArr& forces, int32_t flag, int32_t unit, int32_t& ierr) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && 24 * n <= forces.size(), "Trov_Wri_Force: 24 forces for each listed element");
  // The defined count of every listed element, counted once.
  const std::byte* stored = n > 0 ? forces.v.bytes(1, 48 * n) : nullptr;
  std::vector<int32_t> counts(static_cast<std::size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    double f[24];
    std::memcpy(f, stored + 24 * 8 * i, sizeof f);
    int32_t d = 0;
    for (double x : f) d += x < DEFINED_BELOW ? 1 : 0;
    counts[static_cast<std::size_t>(i)] = d;
  }
  Trov_Wri_Force(elems, count, label, forces, counts, flag, unit, ierr);
}

void Trov_Wri_Force(const dms::ConstIntArr& elems, int32_t count, std::string_view label,
                    const dms::ConstRealArr& forces, std::span<const int32_t> counts, int32_t flag, int32_t unit,
                    int32_t& /*ierr*/) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && 24 * n <= forces.size() && n <= static_cast<int64_t>(counts.size()),
               "Trov_Wri_Force: 24 forces and a defined count for each listed element");
  // The 24 forces of listed element i (0-based), as stored (bounds checked above).
  const std::byte* stored = n > 0 ? forces.v.bytes(1, 48 * n) : nullptr;
  int32_t dmax = 0;
  for (int64_t i = 0; i < n; ++i) dmax = std::max(dmax, counts[static_cast<std::size_t>(i)]);
  std::string h(kForceBuffer, ' ');
  const std::array<std::string_view, 4>* texts = dmax <= 12   ? &FORCE_HEADER_12
                                                 : dmax == 18 ? &FORCE_HEADER_18
                                                 : dmax == 24 ? &FORCE_HEADER_24
                                                              : nullptr;
  if (texts != nullptr) {
    std::string t;
    for (std::string_view s : *texts) t += s;
    dms::fxassign(h, t);
  }
  const int32_t l = writeHeader(h, label, elems, flag, unit);

  if (unit <= 0) return;  // MSGSTO writes the rows nowhere

  // The rows go through the row pipeline: the element number and defined count of each row and
  // the forces it prints (12, or all d of a row of two lines), formatted in blocks.
  const dms::FmtRow withElement(kRowWithElement), valuesOnly(kRowValues), elementOnly(kElementField);
  auto format = [withElement, valuesOnly, elementOnly, flag, l](const dms::RowBlock& b, std::string& out) {
    std::string rec(kForceBuffer, ' '), second(kForceBuffer, ' '), made;
    dms::FmtVal vals[13] = {0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const std::size_t first = flag == 1 ? 1 : 0;  // the element number leads the values
    const std::span<const dms::FmtVal> row(vals, first + 12);
    const dms::FmtRow& layout = flag == 1 ? withElement : valuesOnly;
    const auto valuesOf = [&b](int64_t r) {
      const int64_t d = b.ints[static_cast<std::size_t>(2 * r + 1)];
      return static_cast<std::size_t>(d < 18 ? 12 : d);
    };
    // The E fields of a batch of rows are written together (the rows of one line take theirs
    // from there; the layout writer writes the same fields, which have a writer of their own).
    constexpr int64_t kBatch = 64;
    std::array<char, kBatch * 24 * kFieldWidth> fields;
    const double* f = b.reals.data();
    for (int64_t r0 = 0; r0 < b.rows; r0 += kBatch) {
      const int64_t r1 = std::min(b.rows, r0 + kBatch);
      std::size_t batch = 0;
      for (int64_t r = r0; r < r1; ++r) batch += valuesOf(r);
      dms::expects(dms::fmtExpFields(fields.data(), std::span<const double>(f, batch), kFieldWidth, 3, 1),
                   "Trov_Wri_Force: the force rows' E12.3 fields have a writer of their own");
      const char* field = fields.data();
      for (int64_t r = r0; r < r1; ++r) {
        const std::size_t d = valuesOf(r);
        vals[0] = dms::FmtVal(b.ints[static_cast<std::size_t>(2 * r)]);
        if (d == 12) {
          // One line, straight into the block: the element number (or blanks) and the fields,
          // after the label's blanks.
          appendShifted(out, flag == 1 ? l : 0, kForceBuffer, [&] {
            if (flag == 1) elementOnly.append(out, std::span<const dms::FmtVal>(vals, 1));
            else out.append(kElementWidth, ' ');
            out.append(field, 12 * kFieldWidth);
          });
        } else {
          // Two lines in one record: each formatted as the fixed-length text of the buffer's length.
          for (std::size_t k = 0; k < 12; ++k) vals[first + k] = dms::FmtVal(f[k]);
          made.clear();
          layout.append(made, row);
          dms::fxassign(rec, made);
          const std::size_t m = d - 12;
          for (std::size_t k = 0; k < m; ++k) vals[k] = dms::FmtVal(f[12 + k]);
          made.clear();
          valuesOnly.append(made, std::span<const dms::FmtVal>(vals, m));
          dms::fxassign(second, made);
          if (flag == 1 && l > 0) shiftRight(second, l);
          std::string joined(dms::fxtrim(rec));
          joined += '\n';
          joined += dms::fxtrim(second);
          joined += '\n';
          dms::fxassign(rec, joined);
          if (flag == 1 && l > 0) shiftRight(rec, l);
          out.append(std::string_view(rec).substr(0, static_cast<std::size_t>(dms::LENTRM(rec))));
          out += '\n';
        }
        f += d;
        field += d * kFieldWidth;
      }
    }
  };
  dms::RowPipeline rows(unit, format, kForceRowsPerBlock);
  for (int64_t i = 0; i < n; ++i) {
    const int32_t d = counts[static_cast<std::size_t>(i)];
    dms::RowBlock& b = rows.block();
    b.ints.push_back(flag == 1 ? elems(i + 1) : 0);
    b.ints.push_back(d);
    rows.appendReals(stored + 24 * 8 * i, static_cast<std::size_t>(d < 18 ? 12 : d));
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
  const dms::FmtRow withElement(kRowWithElement), valuesOnly(kRowValues);
  auto format = [withElement, valuesOnly, flag, l](const dms::RowBlock& b, std::string& out) {
    for (int64_t r = 0; r < b.rows; ++r) {
      const double value = b.reals[static_cast<std::size_t>(r)];
      if (flag == 1) {
        const dms::FmtVal v[] = {dms::FmtVal(b.ints[static_cast<std::size_t>(r)]), dms::FmtVal(value)};
        appendRow(out, withElement, v, l, kStressBuffer);
      } else {
        const dms::FmtVal v[] = {dms::FmtVal(value)};
        appendRow(out, valuesOnly, v, 0, kStressBuffer);
      }
    }
  };
  dms::RowPipeline rows(unit, format, kStressRowsPerBlock);
  for (int64_t i = 1; i <= n; ++i) {
    dms::RowBlock& b = rows.block();
    b.ints.push_back(flag == 1 ? elems(i) : 0);
    b.reals.push_back(values(i));
    if (!rows.endRow()) break;  // the unit refuses writes: nothing more is written
  }
  rows.handOver();
}

}  // namespace front
