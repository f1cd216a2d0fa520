// XMOV28 and its routines: the vertex merge.
#include "animexp/meshbuild/merge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "animexp/meshbuild/parts.h"
#include "dispmesh/bucket.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/util.h"
#include "sections/secrec.h"

namespace animexp {

namespace {

using sections::SecType;

constexpr int32_t kSizeInWord1 = 10;  // the section type whose size MINSEC takes from word 1

std::size_t at(int64_t oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// The section size MINSEC takes of a section type: the word of its row, 0 for a type it does not
// list.
int32_t sizeWord(int32_t type) {
  switch (static_cast<SecType>(type)) {
    case SecType::Pipe: return 3;  // wall thickness
    case SecType::IBeam:
    case SecType::Box: return 4;  // flange or plate thickness
    default: return type == kSizeInWord1 ? 1 : 0;
  }
}

// The merge of one run: the display nodes keep their numbers until every group is done; a node
// merged into another records it, and the arrays are renumbered and compacted once at the end.
// Group after group this gives what merging and compacting group by group gives: the nodes a group
// sees are the nodes still there, in their order.
class Merge {
 public:
  Merge(dms::WorkSpace ws, int32_t unit) : ws_(ws), unit_(unit) {}
  dms::UndefinedWord undefined;  // the undefined word that refused the merge

  // False after the lines of what failed (and the lines of XMOV28).
  bool run();

 private:
  bool fail() {
    if (failed_) return false;
    failed_ = true;
    int32_t e = 0;
    dms::failRoutine(unit_, "XMOV28", e);
    return false;
  }
  template <class View>
  bool locate(std::string_view name, View& v) {
    return locateArray(ws_, name, unit_, v);
  }
  template <class View>
  bool holds(const View& a, int64_t n) const {
    return holdsEntries(a, n, unit_);
  }
  bool removed(int64_t node) const { return to_[static_cast<std::size_t>(node)] != 0; }
  // The first node (not merged away) of element e at or after the element's cursor; 0 when none.
  int64_t firstNodeOf(int64_t e);
  bool XMOV27(int32_t g, int64_t& first, int64_t& last);
  bool group(int32_t g, double tol);
  bool finish();

  dms::WorkSpace ws_;
  int32_t unit_;
  bool failed_ = false;
  dms::IntArr megr_, mpmegr_, mnpcex_, mpnpcx_, mastel_;
  dms::RealArr eta_, yzloc_, vrtxpr_, expcoo_;
  int32_t iprint_ = 0, nmovnp_ = 0, npoly_ = 0, mxvxpr_ = 1, nel_ = 0;
  int64_t running_ = 0;                // display nodes after the groups done
  std::vector<int32_t> to_;            // by node: 0, or the earlier node it merged into
  // Node numbers are held in 32 bits, as NMOVNP counts them: the lists hold one entry a node.
  std::vector<int64_t> start_;          // by element: where its nodes start in nodes_
  std::vector<int32_t> nodes_;          // the nodes of every element in node order
  std::vector<int64_t> cursor_;         // by element: where its first remaining node is sought
  std::vector<int32_t> range_;          // the remaining nodes of a group's range
  std::vector<double> xyz_;
  std::vector<int32_t> marks_;
};

int64_t Merge::firstNodeOf(int64_t e) {
  if (e < 1 || e + 1 >= static_cast<int64_t>(start_.size())) return 0;
  int64_t& c = cursor_[static_cast<std::size_t>(e)];
  const int64_t end = start_[static_cast<std::size_t>(e) + 1];
  while (c < end && removed(nodes_[static_cast<std::size_t>(c)])) ++c;
  return c < end ? nodes_[static_cast<std::size_t>(c)] : 0;
}

// The node range of group g among the remaining nodes: the smallest and the largest element it
// lists, in any order (groupSpan, which refuses an element outside the model), each give the run of
// nodes from the element's first node on while MASTEL stays that element; the range runs from the
// smaller to the larger position of the two runs. (0, 0) when either element has no display node.
bool Merge::XMOV27(int32_t g, int64_t& first, int64_t& last) {
  first = last = 0;
  int32_t a = 0, b = 0, e = 0;
  if (!groupSpan(g, nel_, dms::ConstIntArr{megr_.v, megr_.name}, dms::ConstIntArr{mpmegr_.v, mpmegr_.name}, a, b,
                 unit_, e)) {
    dms::failRoutine(unit_, "XMOV27", e);
    return false;
  }
  const int64_t fa = firstNodeOf(a), fb = firstNodeOf(b);
  if (fa == 0 || fb == 0) return true;
  auto runEnd = [&](int64_t from, int32_t el) {
    int64_t end = from;
    for (int64_t k = from + 1; k <= nmovnp_; ++k) {
      if (removed(k)) continue;
      if (mastel_(k) != el) break;
      end = k;
    }
    return end;
  };
  first = std::min(fa, fb);
  last = std::max(runEnd(fa, a), runEnd(fb, b));
  return true;
}

bool Merge::group(int32_t g, double tol) {
  int64_t first = 0, last = 0;
  if (!XMOV27(g, first, last)) return false;
  // The scratch arrays of the group: the search itself works in buffers of the group's size.
  int32_t p = 0;
  if (!bookArray(ws_, "MNSKIP", 5 * running_ + 20, "SKIP", "IN", unit_, p) ||
      !bookArray(ws_, "MSCRA", running_, "SKIP", "IN", unit_, p))
    return false;
  range_.clear();
  for (int64_t k = first; k >= 1 && k <= last; ++k)
    if (!removed(k)) range_.push_back(static_cast<int32_t>(k));
  const int32_t n = static_cast<int32_t>(range_.size());
  xyz_.resize(3 * range_.size());
  marks_.assign(range_.size(), 0);
  for (std::size_t j = 0; j < range_.size(); ++j)
    for (int64_t d = 0; d < 3; ++d) xyz_[3 * j + static_cast<std::size_t>(d)] = expcoo_(3 * int64_t{range_[j]} - 2 + d);
  const int32_t a = first == 0 ? 0 : 1, b = first == 0 ? 0 : n;
  int32_t e = 0;
  MKSKIP(xyz_, a, b, tol, marks_, -unit_, e);
  if (e != 0) return false;
  int64_t merged = 0;
  for (std::size_t j = 0; j < range_.size(); ++j) {
    if (marks_[j] == 0) continue;
    to_[static_cast<std::size_t>(range_[j])] = static_cast<int32_t>(range_[at(marks_[j])]);
    ++merged;
  }
  const int64_t kept = running_ - merged;
  if (iprint_ == 1) {
    dms::wrfmt(unit_, "(A)", " ------------------------------------");
    dms::wrfmt(unit_, "(A,I10)", " Size before merge       : ", static_cast<int32_t>(running_));
    dms::wrfmt(unit_, "(A,I10)", " New size within group   : ", static_cast<int32_t>(kept));
    dms::wrfmt(unit_, "(A)", " ------------------------------------");
  }
  running_ = kept;
  return releaseArray(ws_, "MSCRA", "NOCLEAN", unit_) && releaseArray(ws_, "MNSKIP", "NOCLEAN", unit_);
}

// The marks of every merged node (the remaining node it ends in), then the renumbering and the
// compaction of the arrays, and the reduced count.
bool Merge::finish() {
  const std::size_t n = static_cast<std::size_t>(nmovnp_);
  std::vector<int32_t> marks(n), numbers(n);
  for (std::size_t k = 1; k <= n; ++k) {
    const int32_t r = to_[k];
    if (r == 0) continue;
    // r lies before k: its own mark, when it merged later on, is already its final node.
    marks[k - 1] = marks[at(r)] != 0 ? marks[at(r)] : r;
  }
  RENPOL(mnpcex_, dms::ConstIntArr{mpnpcx_.v, mpnpcx_.name}, npoly_, nmovnp_, marks, numbers);
  int32_t kept = 0;
  CMPRV(expcoo_, 3, nmovnp_, marks, kept);
  CMPRV(eta_, 1, nmovnp_, marks, kept);
  CMPRV(yzloc_, 2, nmovnp_, marks, kept);
  CMPRV(vrtxpr_, mxvxpr_, nmovnp_, marks, kept);
  CMPIV(mastel_, 1, nmovnp_, marks, kept);
  // The analysis nodes' display nodes follow their nodes (0 stays 0).
  if (arrayHeld(ws_, "MZNN2SNP")) {
    dms::IntArr map;
    if (!locate("MZNN2SNP", map)) return false;
    for (int64_t k = 1; k <= map.size(); ++k)
      if (const int32_t v = map(k); v >= 1 && v <= nmovnp_) map.set(k, numbers[at(v)]);
  }
  dms::IntArr mstru;
  int32_t e = 0;
  if (!locate("MSTRU", mstru)) return false;
  dms::PTSTRU(mstru.v, "NMOVNP", kept, unit_, e);
  return e >= 0;
}

bool Merge::run() {
  dms::IntArr mstru, mgetyp;
  dms::RealArr tcrgeo;
  if (!locate("MSTRU", mstru) || !locate("MEGR", megr_) || !locate("MPMEGR", mpmegr_) || !locate("MNPCEX", mnpcex_) ||
      !locate("MPNPCX", mpnpcx_) || !locate("MASTEL", mastel_) || !locate("ETA", eta_) || !locate("YZLOC", yzloc_) ||
      !locate("VRTXPR", vrtxpr_) || !locate("EXPCOO", expcoo_) || !locate("MGETYP", mgetyp) ||
      !locate("TCRGEO", tcrgeo))
    return fail();
  int32_t e = 0;
  iprint_ = dms::GTSTRU(mstru.v, "IPRINT", unit_, e);
  const int32_t nelgrp = dms::GTSTRU(mstru.v, "NELGRP", unit_, e);
  const int32_t ifmerg = dms::GTSTRU(mstru.v, "IFMERG", unit_, e);
  const int32_t nge = dms::GTSTRU(mstru.v, "NGE", unit_, e);
  const int32_t mxgepr = dms::GTSTRU(mstru.v, "MXGEPR", unit_, e);
  nmovnp_ = dms::GTSTRU(mstru.v, "NMOVNP", unit_, e);
  npoly_ = dms::GTSTRU(mstru.v, "NPOLY", unit_, e);
  mxvxpr_ = dms::GTSTRU(mstru.v, "MXVXPR", unit_, e);
  const double tolmrg = dms::GTTSTR(mstru.v, "TOLMRG", unit_, e);
  if (e < 0) return fail();
  if (ifmerg <= 0) return true;
  if (dms::isUndefined(tolmrg)) {
    undefined = {mstru.name, 1, static_cast<int32_t>(dms::parameterWord(mstru.v, "TOLMRG"))};
    dms::refuseUndefinedWord(undefined, unit_, e);
    return fail();
  }
  const double tol = tolmrg >= 1e-20 ? tolmrg : MINSEC(dms::ConstIntArr{mgetyp.v, mgetyp.name}, dms::ConstRealArr{tcrgeo.v, tcrgeo.name}, nge, mxgepr);

  // The mesh must hold what its counts say.
  const int64_t nodes = nmovnp_;
  if (nodes < 0 || npoly_ < 0 || mxvxpr_ < 1 || !holds(expcoo_, 3 * nodes) || !holds(eta_, nodes) ||
      !holds(yzloc_, 2 * nodes) || !holds(vrtxpr_, int64_t{mxvxpr_} * nodes) || !holds(mastel_, nodes) ||
      !holds(mpnpcx_, int64_t{npoly_} + 1) || !holds(mnpcex_, int64_t{mpnpcx_(int64_t{npoly_} + 1)} - 1))
    return fail();

  // The nodes of every element in node order (a counting sort over MASTEL); the elements are those
  // of the model and the sea's pseudo element.
  nel_ = dms::GTSTRU(mstru.v, "NEL", unit_, e);
  if (e < 0 || nel_ < 0) return fail();
  int64_t maxElement = 0;
  for (int64_t k = 1; k <= nodes; ++k)
    if (const int32_t el = mastel_(k); el <= int64_t{nel_} + 1) maxElement = std::max<int64_t>(maxElement, el);
  start_.assign(static_cast<std::size_t>(maxElement) + 2, 0);
  auto listed = [&](int32_t el) { return el >= 1 && el <= maxElement; };
  for (int64_t k = 1; k <= nodes; ++k)
    if (const int32_t el = mastel_(k); listed(el)) ++start_[static_cast<std::size_t>(el) + 1];
  for (std::size_t el = 1; el + 1 < start_.size(); ++el) start_[el + 1] += start_[el];
  nodes_.assign(static_cast<std::size_t>(start_.back()), 0);
  cursor_.assign(start_.begin(), start_.end());
  for (int64_t k = 1; k <= nodes; ++k)
    if (const int32_t el = mastel_(k); listed(el))
      nodes_[static_cast<std::size_t>(cursor_[static_cast<std::size_t>(el)]++)] = static_cast<int32_t>(k);
  cursor_.assign(start_.begin(), start_.end());
  to_.assign(static_cast<std::size_t>(nodes) + 1, 0);
  running_ = nodes;

  // The groups merged before a failure stay merged.
  bool ok = true;
  for (int32_t g = 1; g <= nelgrp && ok; ++g) ok = group(g, tol);
  // The search's buffers are not needed by the compaction.
  for (auto* v : {&range_, &nodes_}) *v = {};
  xyz_ = {};
  marks_ = {};
  start_ = {};
  cursor_ = {};
  if (!finish() || !ok) return fail();
  return true;
}

}  // namespace

void XMOV28(dms::WorkSpace ws, int32_t unit, int32_t& ierr, dms::UndefinedWord* undefined) {
  Merge merge(ws, unit);
  if (!merge.run()) ierr = -1;
  if (undefined != nullptr) *undefined = merge.undefined;
}

double MINSEC(const dms::ConstIntArr& mgetyp, const dms::ConstRealArr& tcrgeo, int32_t nge, int32_t mxgepr) {
  double tol = 1e20, size = 0;
  // Geometries beyond MGETYP have no type, so they repeat the size before them: the loop stops at
  // the table's end and takes that size once more.
  const int64_t typed = std::min<int64_t>(nge, mgetyp.size());
  for (int64_t g = 1; g <= typed; ++g) {
    const int32_t w = sizeWord(mgetyp(g));
    if (w != 0) {
      const int64_t k = (g - 1) * mxgepr + w;
      size = w <= mxgepr && tcrgeo.has(k) ? tcrgeo(k) : 0.0;
    }
    tol = std::min(tol, size);
  }
  if (nge > typed) tol = std::min(tol, size);
  return std::max(tol, 1e-10);
}

void bucketCells(const double extent[3], int64_t n, double tol, int32_t& gx, int32_t& gy, int32_t& gz) {
  const double cells = static_cast<double>(std::max<int64_t>(n, 1));
  const double narrowest = 1.001 * tol;
  double volume = 1;
  for (int a = 0; a < 3; ++a) volume *= std::max(extent[a], 0.0);
  // Cubes of the points' share of the box, no narrower than the tolerance allows; wider cubes
  // while the cells outnumber the points.
  double c = std::max(narrowest, std::cbrt(volume / cells));
  int64_t g[3];
  for (;;) {
    double product = 1;
    for (int a = 0; a < 3; ++a) {
      const double k = std::floor(std::max(extent[a], 0.0) / c);
      g[a] = static_cast<int64_t>(std::clamp(k, 1.0, cells));
      product *= static_cast<double>(g[a]);
    }
    if (product <= cells) break;
    c *= std::max(1.01, std::cbrt(product / cells));
  }
  gx = static_cast<int32_t>(g[0]);
  gy = static_cast<int32_t>(g[1]);
  gz = static_cast<int32_t>(g[2]);
}

void MKSKIP(std::span<const double> xyz, int32_t first, int32_t last, double tol, std::span<int32_t> marks,
            int32_t unit, int32_t& ierr) {
  const int32_t u = unit < 0 ? -unit : unit;
  if (first < 0 || last < first || (first == 0 && last > 0) || !(tol > 0)) {
    int32_t e = 0;
    dms::failRoutine(u, "MKSKIP", e);
    ierr = -1;
    return;
  }
  if (first == 0 && last == 0) return;
  dms::expects(xyz.size() >= 3 * static_cast<std::size_t>(last) && marks.size() >= static_cast<std::size_t>(last),
               "MKSKIP: points and marks of the range");
  std::fill(marks.begin() + first - 1, marks.begin() + last, 0);
  if (unit >= 0) {
    for (int64_t i = first; i <= last; ++i) {
      const double* a = &xyz[3 * at(i)];
      for (int64_t j = i + 1; j <= last; ++j) {
        if (marks[at(j)] != 0) continue;
        const double* b = &xyz[3 * at(j)];
        const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
        if (std::fabs(dx) <= tol && std::fabs(dy) <= tol && std::fabs(dz) <= tol &&
            std::sqrt(dx * dx + dy * dy + dz * dz) <= tol)
          marks[at(j)] = static_cast<int32_t>(i);
      }
    }
    return;
  }
  const int32_t n = last - first + 1;
  const std::span<const double> points = xyz.subspan(3 * at(first), 3 * static_cast<std::size_t>(n));
  double box[6];
  dispmesh::BUCBOX(points, n, box);
  const double extent[3] = {box[3] - box[0], box[4] - box[1], box[5] - box[2]};
  int32_t gx = 1, gy = 1, gz = 1;
  bucketCells(extent, n, tol, gx, gy, gz);
  const int32_t ncells = gx * gy * gz;
  const std::size_t nn = static_cast<std::size_t>(n);
  std::vector<int32_t> local(nn, 0), cellOf(nn), start(static_cast<std::size_t>(ncells) + 1), list(nn),
      pop(static_cast<std::size_t>(ncells));
  dispmesh::MKSKPB(points, n, tol, local, cellOf, start, list, pop, gx, gy, gz, ncells);
  for (std::size_t j = 0; j < nn; ++j)
    if (local[j] != 0) marks[at(first) + j] = local[j] + first - 1;
}

int32_t NKEEP(std::span<const int32_t> marks, int32_t nmovnp) {
  dms::expects(nmovnp <= 0 || marks.size() >= static_cast<std::size_t>(nmovnp), "NKEEP: marks of NMOVNP");
  int32_t kept = 0;
  for (int64_t k = 1; k <= nmovnp; ++k)
    if (marks[at(k)] == 0) ++kept;
  return kept;
}

void RENPOL(const dms::IntArr& mnpcex, const dms::ConstIntArr& mpnpcx, int32_t npoly, int32_t nmovnp,
            std::span<const int32_t> marks, std::span<int32_t> newNumbers) {
  const std::size_t n = static_cast<std::size_t>(std::max(nmovnp, 0));
  dms::expects(marks.size() >= n && newNumbers.size() >= n, "RENPOL: marks and numbers of NMOVNP");
  int32_t next = 0;
  for (std::size_t k = 0; k < n; ++k)
    if (marks[k] == 0) newNumbers[k] = ++next;
  // A node merges into an earlier one, whose number is set by then.
  for (std::size_t k = 0; k < n; ++k)
    if (marks[k] != 0) {
      dms::expects(marks[k] >= 1 && static_cast<std::size_t>(marks[k]) <= k, "RENPOL: a mark names an earlier node");
      newNumbers[k] = newNumbers[at(marks[k])];
    }
  if (npoly <= 0) return;
  const int64_t words = int64_t{mpnpcx(int64_t{npoly} + 1)} - 1;
  for (int64_t w = 1; w <= words; ++w) {
    const int32_t v = mnpcex(w);
    dms::expects(v >= 1 && static_cast<std::size_t>(v) <= n, "RENPOL: polygon vertices among the display nodes");
    mnpcex.set(w, newNumbers[at(v)]);
  }
}

namespace {

// The compaction of CMPRV and CMPIV over rows of words elements of T (reals move as their bits).
template <class T, class Arr>
void compact(const Arr& a, int32_t words, int32_t nmovnp, std::span<const int32_t> marks, int32_t& kept) {
  const int64_t w = std::max(words, 0);
  const int64_t n = std::max(nmovnp, 0);
  dms::expects(marks.size() >= static_cast<std::size_t>(n) && a.size() >= w * n, "CMPRV: rows of NMOVNP");
  int64_t to = 0;
  for (int64_t k = 1; k <= n; ++k) {
    if (marks[at(k)] != 0) continue;
    ++to;
    if (to != k)
      for (int64_t i = 1; i <= w; ++i) a.v.template at<T>(w * (to - 1) + i) = static_cast<T>(a.v.template at<T>(w * (k - 1) + i));
  }
  for (int64_t i = w * to + 1; i <= w * n; ++i) a.v.template at<T>(i) = T{};
  kept = static_cast<int32_t>(to);
}

}  // namespace

void CMPRV(const dms::RealArr& a, int32_t words, int32_t nmovnp, std::span<const int32_t> marks, int32_t& kept) {
  compact<int64_t>(a, words, nmovnp, marks, kept);
}

void CMPIV(const dms::IntArr& a, int32_t words, int32_t nmovnp, std::span<const int32_t> marks, int32_t& kept) {
  compact<int32_t>(a, words, nmovnp, marks, kept);
}

}  // namespace animexp
