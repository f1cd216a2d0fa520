// Load, mass and reaction frames.
#include "animexp/frames/load/loadframes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "dispmesh/cooelm.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/msgsto.h"
#include "dms/util.h"

namespace animexp {

namespace {

using dms::eltype::kBeam;
constexpr int32_t kMaxBladeRecords = 10;  // blade records collected at a node

void zero(dms::RealArr a, int64_t n) {
  for (int64_t j = 1; j <= n; ++j) a.set(j, 0.0);
}

// Word j of a plus x: undefined when either is (dms::isUndefined), so that a share of an undefined
// stored word never becomes a finite value.
void addTo(dms::RealArr a, int64_t j, double x) {
  const double v = a(j);
  a.set(j, dms::isUndefined(v) || dms::isUndefined(x) ? dms::UNDEFINED_VALUE : v + x);
}

// The frame and the node scratch hold what the vector routines write.
void vectorSizes(const dms::RealArr& frame, int64_t nmovnp, const dms::RealArr& node, int32_t nnp) {
  dms::expects(frame.size() >= 3 * nmovnp && node.size() >= 3 * int64_t{nnp}, "a frame of 3 NMOVNP and a node scratch of 3 NNP values");
}

// True when a word the end points of the beam whose nodes start at MNPC word p take is undefined:
// a coordinate of either node (TCOORD) or a word of either eccentricity record (ECC, 9 words).
bool endPointsUndefined(const Coordinates& co, int64_t p) {
  // A word outside the array is passed over and does not count as undefined, so the caller may ask
  // for a record that is only partly held.
  const auto undefinedWords = [](const dms::RealArr& a, int64_t from, int64_t count) {
    for (int64_t w = from; w < from + count; ++w)
      if (a.has(w) && dms::isUndefined(a(w))) return true;
    return false;
  };
  for (int64_t s = p; s <= p + 1; ++s) {
    // Word 0 stands for no node or no eccentricity record and is skipped below. Node 4 has TCOORD
    // words 10 to 12 and eccentricity record 2 has ECC words 10 to 18.
    const int64_t k = co.mnpc.has(s) ? co.mnpc(s) : 0, c = co.melecc.has(s) ? co.melecc(s) : 0;
    if (k >= 1 && undefinedWords(co.tcoord, 3 * k - 2, 3)) return true;
    if (c >= 1 && undefinedWords(co.ecc, 9 * (c - 1) + 1, 9)) return true;
  }
  return false;
}

}  // namespace

// Adds the three words of each node to those of the vertex MZNN2SNP gives it: with node 2 on
// vertex 3, node words 4 to 6 go to frame words 7 to 9. Because it adds, the frame must be zeroed
// first, as its callers here do.
void NODSCA(int64_t nmovnp, int32_t nnp, dms::RealArr node, dms::RealArr frame, dms::IntArr mzn2snp) {
  const int64_t n = std::min<int64_t>(nnp, mzn2snp.size());
  for (int64_t k = 1; k <= n; ++k) {
    const int64_t d = mzn2snp(k);
    // A node whose vertex number is 0, negative or beyond the frame has no place to write to and
    // is left out.
    if (d < 1 || d > nmovnp) continue;
    for (int w = 1; w <= 3; ++w) frame.set(3 * (d - 1) + w, frame(3 * (d - 1) + w) + node(3 * (k - 1) + w));
  }
}

// REAC holds six words for each node, of which the first three make the vector: node 2 takes words
// 7 to 9. The node scratch needs no zeroing, since the loop overwrites all of its 3 NNP words.
void XMOVRE(int32_t nnp, dms::RealArr reac, dms::RealArr frame, dms::RealArr node, int64_t nmovnp,
            dms::IntArr mzn2snp, int32_t unit, int32_t& ierr) {
  vectorSizes(frame, nmovnp, node, nnp);
  // A short REAC fails before the frame is zeroed, so the frame then keeps its earlier words.
  if (!holdsEntries(reac, 6 * int64_t{nnp}, unit)) return dms::failRoutine(unit, "XMOVRE", ierr);
  zero(frame, 3 * nmovnp);
  for (int64_t k = 1; k <= nnp; ++k)
    for (int w = 1; w <= 3; ++w) node.set(3 * (k - 1) + w, reac(6 * (k - 1) + w));
  NODSCA(nmovnp, nnp, node, frame, mzn2snp);
}

// The element of blade record i is the word after the one its pointer names: pointer 8 reads
// MBLADE word 9. The result 0 means that no element can be read, and IPOSUB and the record search
// rely on it.
int32_t BLDELM(int32_t i, const Blades& b) {
  if (i < 1 || i > b.count || !b.mpmblade.has(i)) return 0;
  const int64_t w = int64_t{b.mpmblade(i)} + 1;
  return b.mblade.has(w) ? b.mblade(w) : 0;
}

// Position of node n among the nodes of element e, counted from 1, or 0 when it is not there. With
// pointers 5 and 7 for e and e + 1, a match at MNPC word 6 gives 2.
int32_t IPOSUB(int32_t e, int32_t n, dms::IntArr mnpc, dms::IntArr mpmnpc) {
  if (!mpmnpc.has(e) || !mpmnpc.has(int64_t{e} + 1)) return 0;
  const int64_t p = mpmnpc(e);
  for (int64_t s = p; s < mpmnpc(int64_t{e} + 1); ++s)
    if (mnpc.has(s) && mnpc(s) == n) return static_cast<int32_t>(s - p + 1);
  return 0;
}

// Copies three consecutive TBLADE words, at an offset chosen by the node's position p and the
// component c: p 2 and c 1 with pointer 101 read words 179 to 181. On failure v stays as it was.
// ierr is written only then, so the caller must clear it first.
void LOA_0201(int32_t i, int32_t p, int32_t c, const Blades& b, std::span<double, 3> v, int32_t /*unit*/,
              int32_t& ierr) {
  static constexpr int32_t kOffsets[2][4] = {{18, 15, 46, 5}, {78, 75, 85, 5}};
  if (p < 1 || p > 2 || c < 1 || c > 4 || !b.mptblade.has(i)) {
    ierr = -1;
    return;
  }
  const int64_t first = int64_t{b.mptblade(i)} + kOffsets[p - 1][c - 1];
  // With the first and the last word held, the one between them is held too.
  if (!b.tblade.has(first) || !b.tblade.has(first + 2)) {
    ierr = -1;
    return;
  }
  for (int w = 0; w < 3; ++w) v[static_cast<std::size_t>(w)] = b.tblade(first + w);
}

// Gives each node the mean of the vectors of the blade records on its elements, then hands the
// nodes to NODSCA. The node scratch is zeroed because addTo sums into it and nodes without a
// record must stay 0.
void XMOVBL(int32_t nnp, int32_t c, const Blades& b, dms::IntArr mpmnpc, dms::IntArr mnpc, dms::RealArr frame,
            dms::RealArr node, int64_t nmovnp, dms::IntArr mzn2snp, int32_t unit) {
  vectorSizes(frame, nmovnp, node, nnp);
  zero(frame, 3 * nmovnp);
  zero(node, 3 * int64_t{nnp});
  // BLDPOS: the first blade record of every element, found once.
  std::vector<std::pair<int32_t, int32_t>> first;  // (element, record)
  for (int32_t i = 1; i <= b.count; ++i) first.emplace_back(BLDELM(i, b), i);
  // A stable sort keeps records of the same element in rising order, so the binary search returns
  // the lowest: if records 2 and 5 both name element 7, element 7 gives 2.
  std::stable_sort(first.begin(), first.end(), [](auto x, auto y) { return x.first < y.first; });
  auto bldpos = [&](int32_t e) {
    const auto it = std::lower_bound(first.begin(), first.end(), std::pair<int32_t, int32_t>{e, 0},
                                     [](auto x, auto y) { return x.first < y.first; });
    return it != first.end() && it->first == e ? it->second : 0;
  };
  int32_t err = 0;
  for (int64_t n = 1; n <= nnp; ++n) {
    if (!b.mnelnp.has(n)) break;
    // The slot count bounds the node's own count, which would otherwise run into the slots of the
    // next node.
    const int64_t used = std::min<int64_t>(b.mnelnp(n), b.mxelnp);
    std::array<int32_t, kMaxBladeRecords> rec{};
    int m = 0;
    for (int64_t s = 1; s <= used && m < kMaxBladeRecords; ++s) {
      // Slots are stored node after node: with 4 slots a node, slot 2 of node 3 is word 10.
      const int64_t w = (n - 1) * b.mxelnp + s;
      if (!b.melnp.has(w)) break;
      const int32_t i = bldpos(b.melnp(w));
      // An element number of 0 must be refused here, since a record whose element could not be
      // read is listed under 0 and would match it. m counts only elements with a record, so two
      // such elements weigh 0.5 each.
      if (b.melnp(w) > 0 && i > 0) rec[static_cast<std::size_t>(m++)] = i;
    }
    for (int r = 0; r < m; ++r) {
      const int32_t i = rec[static_cast<std::size_t>(r)];
      std::array<double, 3> v{};
      int32_t e = 0;
      LOA_0201(i, IPOSUB(BLDELM(i, b), static_cast<int32_t>(n), mnpc, mpmnpc), c, b, v, unit, e);
      if (e != 0) {
        // One unreadable record does not end the loop; the remaining records are still added, and
        // the message is stored once at the end.
        err = -1;
        continue;
      }
      for (int w = 1; w <= 3; ++w) {
        const double x = v[static_cast<std::size_t>(w - 1)];
        // The undefined marker is passed on unscaled: multiplied by 1 / m it could become an
        // ordinary finite number, which addTo would not recognise.
        addTo(node, 3 * (n - 1) + w, dms::isUndefined(x) ? x : (1.0 / m) * x);
      }
    }
  }
  if (err != 0) {
    dms::MSGSTO(unit, -1, "*** ERROR IN LOA_0203 ***");
    dms::MSGSTO(unit, -1, " ");
  }
  NODSCA(nmovnp, nnp, node, frame, mzn2snp);
}

// End forces of a beam fixed at both ends under a load varying linearly from row[0..2] at the
// first end to row[3..5] at the second. Length 2 with 10 and 0 gives about 7 and 3, and 10 at both
// ends gives 10 each; the two always add up to the length times the mean load.
void FIXEND(double dx, double dy, double dz, std::span<const double, 6> row, std::span<double, 6> result) {
  // The float literals keep the single-precision values of the factors, which differ slightly from
  // the double 0.35 and 0.15.
  const double a = 0.35f, b = 0.15f;
  const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
  for (std::size_t k = 0; k < 3; ++k) {
    result[k] = l * (a * row[k] + b * row[k + 3]);
    result[k + 3] = l * (b * row[k] + a * row[k + 3]);
  }
}

// Starts from the concentrated loads of the nodes and adds the end forces of each beam's
// distributed load. The frame is zeroed first and filled only by the closing NODSCA, so a failure
// at any element leaves it all 0 and not partly summed.
void Xmov36(const ElementTable& el, int32_t nnp, const Coordinates& co, dms::RealArr cloadt, dms::RealArr cumdlo,
            dms::RealArr frame, dms::RealArr node, int64_t nmovnp, dms::IntArr mzn2snp, int32_t unit, int32_t& ierr) {
  vectorSizes(frame, nmovnp, node, nnp);
  zero(frame, 3 * nmovnp);
  auto fail = [&] {
    dms::MSGSTO(unit, -1, "*** ERROR IN LOA_0200 ***");
    storedFailure(unit, "Xmov36", ierr);
  };
  if (!holdsEntries(cloadt, 6 * int64_t{nnp}, unit) || !holdsEntries(cumdlo, 6 * int64_t{el.nel}, unit)) return fail();
  for (int64_t k = 1; k <= nnp; ++k)
    for (int w = 1; w <= 3; ++w) node.set(3 * (k - 1) + w, cloadt(6 * (k - 1) + w));
  for (int32_t e = 1; e <= el.nel; ++e) {
    ElementRow row;
    el.get(e, row);
    if (row.type != kBeam || !co.mpmnpc.has(int64_t{e} + 1)) continue;
    const int64_t p = co.mpmnpc(e);
    // A beam needs two nodes: its pointers must lie at least two words apart and the second word
    // must be held by MNPC.
    if (int64_t{co.mpmnpc(int64_t{e} + 1)} - p < 2 || !co.mnpc.has(p + 1)) continue;
    const int64_t k1 = co.mnpc(p), k2 = co.mnpc(p + 1);
    std::array<double, 6> xyz{};
    int32_t err = 0;
    dispmesh::COOELM(e, xyz, co.mnpc.v, co.mpmnpc.v, co.melecc.v, co.tcoord.v, co.ecc.v, 9, 2, unit, err);
    // Both node numbers index the node scratch below, so they must lie within 1 to NNP.
    if (err != 0 || k1 < 1 || k1 > nnp || k2 < 1 || k2 > nnp) return fail();
    std::array<double, 6> q{}, f{};
    for (int w = 1; w <= 6; ++w) q[static_cast<std::size_t>(w - 1)] = cumdlo(6 * (int64_t{e} - 1) + w);
    FIXEND(xyz[3] - xyz[0], xyz[4] - xyz[1], xyz[5] - xyz[2], q, f);
    // The length FIXEND takes is undefined with a word of the end points.
    const bool lengthUndefined = endPointsUndefined(co, p);
    // Each end's share of component w takes words w and w + 3 of the element's load.
    for (int w = 1; w <= 3; ++w) {
      const auto k = static_cast<std::size_t>(w - 1);
      // An undefined load word spoils only its own component at the two nodes, while an undefined
      // length spoils all three.
      const bool none = lengthUndefined || dms::anyUndefined({q[k], q[k + 3]});
      addTo(node, 3 * (k1 - 1) + w, none ? dms::UNDEFINED_VALUE : f[k]);
      addTo(node, 3 * (k2 - 1) + w, none ? dms::UNDEFINED_VALUE : f[k + 3]);
    }
  }
  NODSCA(nmovnp, nnp, node, frame, mzn2snp);
}

// Lists the first record of each target in load case l for the readers below. A case number
// outside 1 to NLDCS and a case without records are no error: it returns true and the case is
// empty. It returns false only when an array is too short. The address of a is kept, so a must
// outlive the use of this object.
bool LoadCase::open(const LoadArrays& a, int32_t l, int32_t nnp, int32_t nel, int32_t unit) {
  a_ = &a;
  records_ = 0;
  if (l < 1 || l > a.nldcs) return true;
  if (!a.mploads.has(int64_t{l} + 1)) {
    dms::indexOutside(unit, "", a.mploads.name);
    return false;
  }
  // The case runs up to the next case's first record: entries 4 and 9 give records 4 to 8.
  const int64_t from = a.mploads(l), last = int64_t{a.mploads(int64_t{l} + 1)} - 1;
  if (last < from) return true;
  // The records are consecutive, so checking the first number and the last word covers those
  // between.
  for (const dms::IntArr* arr : {&a.mloanos, &a.mloadtyp, &a.mptloa})
    if (from < 1 || !arr->has(last)) {
      dms::indexOutside(unit, "", arr->name);
      return false;
    }
  records_ = last - from + 1;
  // The lists are indexed directly by node or element number; slot 0 goes unused and the value 0
  // means no record.
  nodal_.assign(static_cast<std::size_t>(std::max(nnp, 0)) + 1, 0);
  for (std::vector<int32_t>* v : {&beam_, &element_, &elementNo32_}) v->assign(static_cast<std::size_t>(std::max(nel, 0)) + 1, 0);
  // In record order: the first record of a target and kind stays.
  auto keep = [](std::vector<int32_t>& v, int64_t t, int64_t j) {
    // A target outside the model is ignored, so the lists are not written beyond their ends.
    if (t >= 1 && t < static_cast<int64_t>(v.size()) && v[static_cast<std::size_t>(t)] == 0)
      v[static_cast<std::size_t>(t)] = static_cast<int32_t>(j);
  };
  for (int64_t j = from; j <= last; ++j) {
    const int64_t t = a.mloanos(j);
    switch (a.mloadtyp(j)) {
      case 11: keep(nodal_, t, j); break;
      case 21:
      case 22: keep(beam_, t, j); break;
      case 31:
      case 33: keep(element_, t, j), keep(elementNo32_, t, j); break;
      // Kind 32 stays out of elementNo32_, so that component 3 passes it over and still finds a
      // record of kind 31 or 33 on the same element.
      case 32: keep(element_, t, j); break;
      default: break;
    }
  }
  return true;
}

// Word k of record j, or 0 beyond the record. The record ends before the next pointer: pointers 10
// and 13 give words 10 to 12 for k 1 to 3 and 0 for k 4. Without a next pointer, or with a smaller
// one, the end of TLOA is the bound.
double LoadCase::value(int32_t j, int64_t k) const {
  const LoadArrays& a = *a_;
  const int64_t first = a.mptloa(j);
  const int64_t end = a.mptloa.has(int64_t{j} + 1) && a.mptloa(int64_t{j} + 1) >= first
                          ? int64_t{a.mptloa(int64_t{j} + 1)} - 1
                          : a.tloa.size();
  const int64_t w = first + k - 1;
  return k >= 1 && w <= end && a.tloa.has(w) ? a.tloa(w) : 0.0;
}

double LoadCase::node(int64_t n, int32_t k) const {
  const int32_t j = first(nodal_, n);
  return j > 0 ? value(j, k) : 0.0;
}

// A record holds three words for each end, so component 1 of end 2 is word 4.
double LoadCase::beam(int64_t e, int32_t end, int32_t k) const {
  const int32_t j = first(beam_, e);
  // Component 0 must stop here: at end 2 it would otherwise read word 3, which belongs to end 1.
  if (j == 0 || k < 1) return 0.0;
  return value(j, 3 * (int64_t{end} - 1) + k);
}

// A record of kind 32 gives its single first word whichever component is asked for; the other
// kinds give word k.
double LoadCase::element(int64_t e, int32_t k) const {
  const int32_t j = first(k == 3 ? elementNo32_ : element_, e);
  if (j == 0) return 0.0;
  if (a_->mloadtyp(j) == 32) return value(j, 1);
  return value(j, k);
}

// The code c holds the load case above its last four digits: 30001 is case 3. A last digit of 0,
// like an empty case, gives a frame of zeros.
void XMOVNL(int32_t nnp, const LoadArrays& a, dms::RealArr frame, dms::RealArr node, int64_t nmovnp,
            dms::IntArr mzn2snp, int32_t c, int32_t unit, int32_t& ierr) {
  vectorSizes(frame, nmovnp, node, nnp);
  zero(frame, 3 * nmovnp);
  zero(node, 3 * int64_t{nnp});
  LoadCase lc;
  if (!lc.open(a, c / 10000, nnp, 0, unit)) return dms::failRoutine(unit, "XMOVNL", ierr);
  if (c % 10 != 0 && !lc.empty())
    for (int64_t n = 1; n <= nnp; ++n)
      for (int k = 1; k <= 3; ++k) node.set(3 * (n - 1) + k, lc.node(n, k));
  NODSCA(nmovnp, nnp, node, frame, mzn2snp);
}

void XMOVEL(int64_t nmovnp, const ElementTable& el, dms::IntArr mastel, dms::RealArr eta, const LoadArrays& a,
            dms::RealArr frame, int32_t c, int32_t unit, int32_t& ierr) {
  // Code 21010 means case 2, component 1, beam loads (d3 is 1); 23100 means case 2, component 3,
  // element loads (d2 is 1). With both digits 1 the beam loads are taken.
  const int32_t d1 = c / 1000 % 10, d2 = c / 100 % 10, d3 = c / 10 % 10;
  LoadCase lc;
  if (!lc.open(a, c / 10000, 0, el.nel, unit)) return dms::failRoutine(unit, "XMOVEL", ierr);
  // Returns without writing, so the frame keeps what it held before the call.
  if (d2 + d3 == 0 || lc.empty() || (d3 != 1 && d2 != 1)) return;
  if (nmovnp > 0) {
    dms::expects(frame.size() >= nmovnp, "a frame of NMOVNP values");
    // Both arrays are checked ahead of the loop, so a failure leaves no frame half written.
    if (!holdsEntries(mastel, nmovnp, unit) || !holdsEntries(eta, nmovnp, unit))
      return dms::failRoutine(unit, "XMOVEL", ierr);
  }
  for (int64_t i = 1; i <= nmovnp; ++i) {
    const int64_t e = mastel(i);
    double v = 0.0;
    if (d3 == 1) {
      ElementRow row;
      // The beam's value is weighted between its ends by ETA: at 0.25 the first end counts 0.75
      // and the second 0.25. Vertices on other element types get 0.
      if (el.get(e, row) && e <= el.nel && row.type == kBeam)
        v = betweenStations(1 - eta(i), lc.beam(e, 1, d1), eta(i), lc.beam(e, 2, d1));
    } else {
      v = lc.element(e, d1);
    }
    frame.set(i, v);
  }
}

// Puts masses in the third component of each vertex: modes 0 and 1 take the nodal masses, 2 the
// moving ones and 3 both; other modes leave zeros. The nodal masses are set and the moving ones
// added, so the nodal part must come first.
void XMOVNM(int32_t nnp, dms::RealArr tnmass, dms::IntArr mzn2snp, int64_t nmovnp, int32_t nmovmass,
            dms::IntArr mmovmass, dms::RealArr tmovmass, dms::RealArr frame, int32_t mode, int32_t unit, int32_t& ierr) {
  dms::expects(frame.size() >= 3 * nmovnp, "a frame of 3 NMOVNP values");
  zero(frame, 3 * nmovnp);
  // Vertex of node k, or 0 when the node or its vertex is out of range; both loops below skip a 0.
  auto vertex = [&](int64_t k) -> int64_t {
    if (k < 1 || k > nnp || !mzn2snp.has(k)) return 0;
    const int64_t d = mzn2snp(k);
    return d >= 1 && d <= nmovnp ? d : 0;
  };
  if (mode == 0 || mode == 1 || mode == 3) {
    if (!holdsEntries(tnmass, 6 * int64_t{nnp}, unit)) return dms::failRoutine(unit, "XMOVNM", ierr);
    for (int64_t k = 1; k <= nnp; ++k)
      if (const int64_t d = vertex(k)) frame.set(3 * d, tnmass(6 * k - 5));
  }
  // The count is tested before the arrays are touched, because nodalMassFrame locates them only
  // when it is above 0.
  if ((mode == 2 || mode == 3) && nmovmass > 0) {
    if (!holdsEntries(mmovmass, nmovmass, unit) || !holdsEntries(tmovmass, 6 * int64_t{nmovmass}, unit))
      return dms::failRoutine(unit, "XMOVNM", ierr);
    // Each mass is the first of six words, so mass 2 is word 7. Several moving masses on one node
    // add up.
    for (int64_t i = 1; i <= nmovmass; ++i)
      if (const int64_t d = vertex(mmovmass(i))) addTo(frame, 3 * d, tmovmass(6 * i - 5));
  }
}

}  // namespace animexp
