// RECFMT's row writer (FmtRow): a layout taken apart once into the pieces of one table row, each
// row then formatted straight into the caller's line by the same field writers as the layout
// writer, a row's run of like E fields by one loop of the writer made for them.
#include <algorithm>
#include <cstring>

#include "dms/recfmt_fields.h"
#include "dms/recfmt_layout.h"
#include "dms/recfmt_write.h"

namespace dms {

using detail::Op;

// The pieces of one row: the layout's items with the groups unrolled, each data field with the
// blanks of the positioning before it and the scale factor in force; a row stops at the first
// field without a value, as the general writer's record does.
struct FmtRow::Plan {
  struct Piece {
    Op op;
    int32_t w = 0, d = 0, k = 0;  // data fields: width, digits, scale factor
    int32_t skip = 0;             // columns of positioning before the piece
    int32_t ref = 0, len = 0;     // literals: the text in lits
    // E fields of the layouts the long tables use: the writer made for their width, digits and
    // scale factor; false from it leaves the field to writeExp.
    detail::FixedExpWriter fixedExp = nullptr;
  };
  std::vector<Piece> pieces;
  std::string lits;
  int32_t fields = 0;    // data fields
  int32_t width = 0;     // characters of the row without texts of A fields with no width
  bool sizedByText = false;  // an A field with no width: the row's room grows with its text
  // The row's uniform tail: pieces [tailFrom, end) are E fields of one width, digit count and
  // scale factor with a tail writer, no positioning between them (before the first allowed);
  // tailFrom is the piece count when there is none.
  size_t tailFrom = 0;
  int32_t tailWidth = 0;
  detail::ExpTailWriter tail = nullptr;
};

namespace detail {

Layout::Layout() = default;
Layout::~Layout() = default;

namespace {

// The planner of a layout that makes one record of up to its field count of values: the visitor
// of walkLayout that unrolls the items into pieces. A slash or $ makes the layout no plain row,
// and so does a row of more than kMaxPieces pieces.
class RowPlanner {
 public:
  explicit RowPlanner(FmtRow::Plan& plan) : plan_(plan) {}

  // A row beyond what the general writer makes is left to it (which refuses it).
  int step() {
    return skip_ > static_cast<int32_t>(kMaxOutput) || plan_.width > static_cast<int32_t>(kMaxOutput) ? kNoRow : kWalkOn;
  }
  int runaway() { return kNoRow; }
  int literal(const Item& it) {
    plan_.pieces.push_back({Op::Lit, 0, 0, 0, skip_, it.ref, it.len});
    plan_.width += skip_ + it.len;
    skip_ = 0;
    return plan_.pieces.size() > kMaxPieces ? kNoRow : kWalkOn;
  }
  void skip(int32_t n) { skip_ += n; }
  int slash() { return kNoRow; }
  int dollar() { return kNoRow; }
  int field(const Item& it, int32_t scale) {
    FmtRow::Plan::Piece pc{it.op, it.w, it.d, scale, skip_, 0, 0};
    if (it.op == Op::E) pc.fixedExp = fixedExpWriter(it.w, it.d, scale);
    if (it.op == Op::A && it.w < 0) plan_.sizedByText = true;
    plan_.pieces.push_back(pc);
    plan_.width += skip_ + std::max(it.w, 0);
    skip_ = 0;
    ++plan_.fields;
    return plan_.pieces.size() > kMaxPieces ? kNoRow : kWalkOn;
  }
  // One pass: positioning after the last piece writes nothing.
  int atEnd() { return kWalkEnd; }

  static constexpr int kNoRow = 1;

 private:
  static constexpr size_t kMaxPieces = 4096;
  FmtRow::Plan& plan_;
  int32_t skip_ = 0;  // positioning not yet before a piece
};

// The plan of a layout that makes one record of up to its field count of values: items of no
// slash and no $, groups of a sane size unrolled. nullptr for any other layout.
std::unique_ptr<FmtRow::Plan> rowPlan(const Layout& L) {
  auto plan = std::make_unique<FmtRow::Plan>();
  plan->lits = L.lits;
  RowPlanner planner(*plan);
  if (walkLayout(L, planner) != kWalkEnd) return nullptr;
  // The uniform tail: the longest run of like E fields at the end.
  const auto& pcs = plan->pieces;
  size_t t = pcs.size();
  auto like = [&](const FmtRow::Plan::Piece& a, const FmtRow::Plan::Piece& b) {
    return a.op == Op::E && expShows(a.d, a.k) && a.w == b.w && a.d == b.d && a.k == b.k;
  };
  while (t > 0 && like(pcs[t - 1], pcs.back()) && (t == pcs.size() || pcs[t].skip == 0)) --t;
  plan->tailFrom = pcs.size();
  if (t < pcs.size()) {
    const FmtRow::Plan::Piece& e = pcs.back();
    if (auto* writer = expTailWriter(e.w, e.d, e.k)) {
      plan->tailFrom = t;
      plan->tailWidth = e.w;
      plan->tail = writer;
    }
  }
  return plan;
}

}  // namespace

}  // namespace detail

FmtRow::FmtRow(std::string_view layout) {
  // The parsed layouts stay in the cache for the run: the plan made here is made once a layout.
  auto* L = const_cast<detail::Layout*>(detail::layoutFor(layout));
  if (L != nullptr && !L->planned) {
    L->plan = detail::rowPlan(*L);
    L->planned = true;
  }
  layout_ = L;
  plan_ = L != nullptr ? L->plan.get() : nullptr;
}

int FmtRow::append(std::string& out, std::span<const FmtVal> vals) const {
  // Values beyond the fields (the layout restarts) or no field at all: the general writer.
  if (!plan_ || static_cast<size_t>(plan_->fields) < vals.size() || plan_->fields == 0) {
    detail::Sink sink{detail::Sink::Kind::Append};
    sink.text = &out;
    return detail::writeTo(static_cast<const detail::Layout*>(layout_), vals, sink);
  }
  const Plan& P = *plan_;
  const size_t start = out.size();
  if (P.tailFrom == 0) {
    // A row of like E fields only (the long tables' rows): the blanks of the positioning before
    // them, then one loop of the fixed writer.
    if (vals.empty()) return 0;
    const auto lead = static_cast<size_t>(P.pieces[0].skip);
    const size_t n = vals.size();
    const auto w = static_cast<size_t>(P.tailWidth);
    out.resize(start + lead + n * w);
    char* const at = out.data() + start;
    if (lead > 0) std::memset(at, ' ', lead);
    int status = 0;
    const size_t done = P.tail(at + lead, vals.data(), n, status);
    if (done < n) out.resize(done == 0 ? start : start + lead + done * w);
    return status;
  }
  size_t room = static_cast<size_t>(P.width);
  if (P.sizedByText)
    for (const FmtVal& v : vals)
      if (v.kind() == FmtVal::Kind::Text) room += v.s().size();
  out.resize(start + room);
  char* const base = out.data() + start;
  size_t len = 0;     // characters of the record so far
  int32_t skip = 0;   // positioning not yet written
  size_t vi = 0;
  int status = 0;
  // Room for n characters after the pending positioning.
  auto slot = [&](int32_t n) {
    char* at = base + len;
    if (skip > 0) std::memset(at, ' ', static_cast<size_t>(skip));
    at += skip;
    len += static_cast<size_t>(skip + n);
    skip = 0;
    return at;
  };
  for (size_t pi = 0; pi < P.pieces.size(); ++pi) {
    const Plan::Piece& pc = P.pieces[pi];
    skip += pc.skip;
    if (pi == P.tailFrom) {  // the uniform tail: one loop of the fixed writer
      if (vi == vals.size()) break;
      const size_t before = len;  // positioning is written only before a field
      char* at = slot(0);
      const size_t n = std::min(vals.size() - vi, P.pieces.size() - pi);
      const size_t done = P.tail(at, vals.data() + vi, n, status);
      len = done == 0 ? before : len + done * static_cast<size_t>(P.tailWidth);
      break;
    }
    if (pc.op == Op::Lit) {
      char* at = slot(pc.len);
      if (pc.len > 0) std::memcpy(at, P.lits.data() + pc.ref, static_cast<size_t>(pc.len));
      continue;
    }
    if (vi == vals.size()) break;
    status = detail::writeField(slot, pc.op, pc.w, pc.d, pc.k, vals[vi++], pc.fixedExp);
    if (status != 0) break;
  }
  if (len != room) out.resize(start + len);
  return status;
}

}  // namespace dms
