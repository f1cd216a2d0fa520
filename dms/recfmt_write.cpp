// RECFMT's writers: by a layout (fmtWrite, fmtWriteText, fmtRecords) and free-form (listWrite).
//
// Writing walks the parsed layout (walkLayout): literals, positioning and slashes go straight
// into the record buffer, each data field takes the next value and is formatted in place. The
// record buffer keeps its capacity between writes, so a line costs no parsing and no allocation.
//
// Write rules (as gfortran 12 prints them):
// - nX only moves the position; blanks appear when something is written after them, so a
//   trailing nX writes nothing.
// - Output stops at the first data field with no value left (after the literals, slashes and
//   positioning before it), or at the end of the layout when no value is left. When values remain
//   at the end, the record ends and the layout restarts at its last top-level group (with that
//   group's repeat count) or at its start; the scale factor holds across records and reversion.
// - A layout without data fields writes its literals once whatever values are given.
// - $ leaves the last record open when it was reached; once reached, restarting the layout for
//   remaining values continues the same record.
// - A value of the wrong kind (I takes integers, F and E reals, A texts) ends the write with
//   FMT_WRONG_KIND; the record built so far is still written.
//
// Free-form (list-directed) writing, the one form used by listWrite:
// - the record starts with one blank; items follow one another, each preceded by one blank
//   except a text that follows a text;
// - a text is written as it is;
// - an integer right-aligned in 11 columns (20 when it does not fit 32 bits);
// - an 8-byte real with 17 significant digits in 25 columns: when 0.1 <= |x| < 1e17 (after
//   rounding) or x is 0, fixed point right-aligned in 20 columns followed by 5 blanks
//   ("   1.0000000000000000     " for 1.0, leading blank included), otherwise d.ddd...E+xxx
//   right-aligned in 25 columns ("   1.0000000000000000E+020"); a 4-byte real likewise with 9
//   digits in 16 columns (fixed in 12 + 4 blanks, exponent of 2 digits: "   1.00000000    ");
//   NaN and Infinity right-aligned in the 25 (16) columns.
#include <algorithm>
#include <cstring>
#include <limits>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt_fields.h"
#include "dms/recfmt_write.h"

namespace dms {

namespace detail {

namespace {

// One write of values by a layout: the visitor of walkLayout that builds each record in rec and
// emits it to the sink. The record is rec's first len characters: rec only grows, so a buffer
// kept between calls is neither cleared nor blank-filled field by field.
class RecordWriter {
 public:
  RecordWriter(const Layout& L, std::span<const FmtVal> vals, std::string& rec, Sink& sink)
      : L_(L), vals_(vals), rec_(rec), sink_(sink) {}

  int run() {
    const int st = walkLayout(L_, *this);
    if (st != kWalkEnd) return st;
    return sink_.emit(record(), !dollar_);
  }

  int step() {
    // Nested repeat counts could ask for any amount of output: refuse beyond a sane record.
    return len_ + static_cast<size_t>(pendingX_) > kMaxOutput ? runaway() : kWalkOn;
  }
  // The record so far is written, and the layout refused.
  int runaway() {
    endRecord();
    return FMT_BAD_LAYOUT;
  }
  int literal(const Item& it) {
    // An empty literal still writes the positioning before it.
    char* at = slot(it.len);
    if (it.len > 0) std::memcpy(at, L_.lits.data() + it.ref, static_cast<size_t>(it.len));
    return kWalkOn;
  }
  void skip(int32_t n) { pendingX_ += n; }
  int slash() { return endRecord(); }
  int dollar() {
    dollar_ = true;
    return kWalkOn;
  }
  // Output stops at the first data field with no value left.
  int field(const Item& it, int32_t scale) {
    if (vi_ == vals_.size()) return kWalkEnd;
    const int bad = writeField([this](int32_t n) { return slot(n); }, it.op, it.w, it.d, scale, vals_[vi_++]);
    if (bad != 0) {
      endRecord();
      return bad;
    }
    return kWalkOn;
  }
  // Values remain at the end: the record ends (not after $) and the layout restarts.
  int atEnd() {
    if (vi_ == vals_.size() || !L_.hasData) return kWalkEnd;
    if (!L_.revertData) {
      endRecord();
      return FMT_BAD_LAYOUT;  // no data field to take the remaining values
    }
    if (!dollar_) {  // after $ the restarted layout continues the same record
      if (const int st = endRecord()) return st;
    }
    return kWalkOn;
  }

 private:
  // Room for n characters at the current position (pending blanks first).
  char* slot(int32_t n) {
    const size_t at = len_ + static_cast<size_t>(pendingX_), end = at + static_cast<size_t>(n);
    if (end > rec_.size()) rec_.resize(std::max(end, 2 * rec_.size()));
    if (pendingX_ > 0) std::memset(rec_.data() + len_, ' ', static_cast<size_t>(pendingX_));
    len_ = end;
    pendingX_ = 0;
    return rec_.data() + at;
  }
  std::string_view record() const { return std::string_view(rec_.data(), len_); }
  int endRecord() {
    if (++records_ > kMaxOutput) return FMT_BAD_LAYOUT;
    const int st = sink_.emit(record(), true);
    len_ = 0;
    pendingX_ = 0;
    return st;
  }

  const Layout& L_;
  std::span<const FmtVal> vals_;
  std::string& rec_;
  Sink& sink_;
  size_t len_ = 0;
  int32_t pendingX_ = 0;  // positioning not yet written
  bool dollar_ = false;
  size_t vi_ = 0;
  size_t records_ = 0;
};

// The record buffer shared by the writes, kept between them.
struct RecordBuffer {
  std::string record;
  bool busy = false;  // in use (a write from inside a write gets its own)
};

}  // namespace

int Sink::emit(std::string_view rec, bool advance) {
  ++made;
  open = !advance;
  switch (kind) {
    case Kind::Unit:
      unitWrite(unit, rec, advance);
      return 0;
    case Kind::Records:
      records->emplace_back(rec);
      return 0;
    case Kind::Text:
      if (made > 1) return FMT_OVERFLOW;
      fxassign(*text, rec.substr(0, text->size()));
      return rec.size() > text->size() ? FMT_OVERFLOW : 0;
    case Kind::Append:
      if (made > 1) return FMT_OVERFLOW;
      text->append(rec);
      return 0;
  }
  return 0;
}

int writeTo(const Layout* L, std::span<const FmtVal> vals, Sink& sink) {
  if (!L) return FMT_BAD_LAYOUT;
  static RecordBuffer& buffer = *new RecordBuffer;  // never destroyed, as the layouts (dms/luntab.h)
  if (buffer.busy) {
    std::string rec;
    return RecordWriter(*L, vals, rec, sink).run();
  }
  buffer.busy = true;
  const int r = RecordWriter(*L, vals, buffer.record, sink).run();
  buffer.busy = false;
  return r;
}

}  // namespace detail

using detail::layoutFor;
using detail::Sink;
using detail::writeTo;
using detail::appendFreeReal;
using detail::writeInt;

int fmtWrite(int unit, std::string_view layout, std::span<const FmtVal> vals) {
  Sink sink{Sink::Kind::Unit};
  sink.unit = unit;
  return writeTo(layoutFor(layout), vals, sink);
}

int fmtWriteText(std::string& text, std::string_view layout, std::span<const FmtVal> vals) {
  // A malformed layout leaves the text as it was; otherwise every write emits a first record,
  // which is assigned to the whole text, blank-filled.
  Sink sink{Sink::Kind::Text};
  sink.text = &text;
  return writeTo(layoutFor(layout), vals, sink);
}

int fmtRecords(std::string_view layout, std::span<const FmtVal> vals, std::vector<std::string>& records,
               bool& leftOpen) {
  records.clear();
  leftOpen = false;
  Sink sink{Sink::Kind::Records};
  sink.records = &records;
  int st = writeTo(layoutFor(layout), vals, sink);
  leftOpen = sink.open;
  return st;
}

void listFormat(std::span<const FmtVal> vals, std::string& rec) {
  rec.clear();
  bool prevText = false;
  for (size_t k = 0; k < vals.size(); ++k) {
    const FmtVal& v = vals[k];
    bool isText = v.kind() == FmtVal::Kind::Text;
    if (k == 0 || !(isText && prevText)) rec.push_back(' ');
    switch (v.kind()) {
      case FmtVal::Kind::Text:
        rec.append(v.s());
        break;
      case FmtVal::Kind::Int: {
        int32_t w = (v.i() >= std::numeric_limits<int32_t>::min() && v.i() <= std::numeric_limits<int32_t>::max()) ? 11 : 20;
        rec.resize(rec.size() + static_cast<size_t>(w));
        writeInt(rec.data() + rec.size() - w, w, -1, v.i());
        break;
      }
      case FmtVal::Kind::Real:
        appendFreeReal(rec, v.r(), v.single());
        break;
    }
    prevText = isText;
  }
}

void listWrite(int unit, std::span<const FmtVal> vals) {
  std::string rec;
  listFormat(vals, rec);
  unitWrite(unit, rec, true);
}

}  // namespace dms
