// Nodal and element result values at the display vertices.
#include "animexp/frames/nodal/nodalframes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/material/matframes.h"
#include "animexp/frames/nodal/sshres.h"
#include "dms/arrview.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace animexp {

namespace et = dms::eltype;

namespace {

using dms::eltype::kBeam;

// The vertex arrays hold the mesh's vertices and the frame holds values values.
bool verticesFit(const Vertices& v, const dms::RealArr& tscra, int64_t values, int32_t unit, bool eta = true) {
  // With no vertices the walks run zero times, so missing MASTEL or ETA arrays are no failure.
  if (v.n <= 0) return true;
  dms::expects(tscra.size() >= values, "a frame of NMOVNP values");
  // XMov40 passes eta false because it never reads ETA; the other callers index both arrays
  // without a further check, so both must hold v.n entries.
  return holdsEntries(v.mastel, v.n, unit) && (!eta || holdsEntries(v.eta, v.n, unit));
}

// The failure line of the node-addressed routines.
void starLine(int32_t unit, std::string_view name, int32_t& ierr) {
  dms::wrfmt(unit, "(A)", "***** ERROR IN " + std::string(name) + " ********");
  dms::lowerError(ierr);
}

// Value of node k of a 6-word-a-node array: c = 1..6 its word, 7 the translational magnitude
// (undefined when one of its three words is: the magnitude of markers would be no 4-byte value).
double vectorValue(const dms::RealArr& a, int64_t k, int32_t c) {
  // Words lie node by node: node 2 starts after word 6, so its component 3 is word 9.
  const int64_t b = 6 * (k - 1);
  if (c == 7) {
    if (dms::anyUndefined({a(b + 1), a(b + 2), a(b + 3)})) return dms::UNDEFINED_VALUE;
    return std::sqrt(a(b + 1) * a(b + 1) + a(b + 2) * a(b + 2) + a(b + 3) * a(b + 3));
  }
  return a(b + c);
}

// The shared walk of XMOV15-17 and XMOV23: value(k) of a node; the beam rule for every type
// (allTypes) or for beams only.
template <class Value>
void nodeWalk(std::string_view name, const Vertices& v, dms::RealArr tscra, const ElementTable& el,
              const NodeLists& nodes, bool allTypes, const Value& value, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= v.n; ++i) {
    const int64_t e = v.mastel(i);
    // An element number below 1 ends the whole walk: vertices before i keep their new values, the
    // rest of the frame is not written.
    if (e < 1) return starLine(unit, name, ierr);
    const int32_t type = el.typeOf(e);
    const double h = v.eta(i);
    // The 0 stands wherever no rule gives a value: a type without a rule, a node outside the list,
    // or a beam without two usable nodes.
    double x = 0.0;
    if (isNodeAddressed(type)) {
      // For node-addressed types ETA is not a fraction but the position in the element's node
      // list, rounded to the nearest whole number.
      const int64_t k = nodes.node(e, dms::nint(h));
      if (k > 0) x = value(k);
    } else if (allTypes || type == kBeam) {
      int64_t k1 = 0, k2 = 0;
      // ETA 0 gives the first node weight 1 and the second 0; ETA 0.25 gives them 0.75 and 0.25.
      if (nodes.firstTwo(e, k1, k2)) x = betweenStations(1 - h, value(k1), h, value(k2));
    }
    tscra.set(i, x);
  }
}

void nodalVector(std::string_view name, const Vertices& v, dms::RealArr tscra, const ElementTable& el,
                 const NodeLists& nodes, dms::RealArr vec, int32_t c, int32_t unit, int32_t& ierr) {
  // Six words for each of NNP nodes are enough for the unchecked reads below, as NodeLists hands
  // out node numbers from 1 to NNP only.
  if (!verticesFit(v, tscra, v.n, unit) || !holdsEntries(vec, 6 * int64_t{nodes.nnp}, unit))
    return starLine(unit, name, ierr);
  if (c == 7) {
    // Each node's magnitude once.
    std::vector<double> magnitude(static_cast<std::size_t>(std::max(nodes.nnp, 0)));
    for (int64_t k = 1; k <= nodes.nnp; ++k) magnitude[static_cast<std::size_t>(k - 1)] = vectorValue(vec, k, 7);
    return nodeWalk(name, v, tscra, el, nodes, true,
                    [&](int64_t k) { return magnitude[static_cast<std::size_t>(k - 1)]; }, unit, ierr);
  }
  // A component outside 1 to 7 is no error here: the frame is filled with 0. XMOV23 refuses such a
  // component instead.
  const bool known = c >= 1 && c <= 6;
  nodeWalk(name, v, tscra, el, nodes, true, [&](int64_t k) { return known ? vec(6 * (k - 1) + c) : 0.0; }, unit,
           ierr);
}

}  // namespace

// MPMNPC(e) is the start of the list and MPMNPC(e + 1) the start of the next. With MPMNPC (1, 3)
// element 1 has 3 - 1 = 2 nodes, in words 1 and 2 of MNPC. A list that is missing, reversed or
// runs past MNPC counts as empty, so callers may index MNPC freely within the count.
int64_t NodeLists::count(int64_t e) const {
  if (!mpmnpc.has(e) || !mpmnpc.has(e + 1)) return 0;
  const int64_t p = mpmnpc(e), n = int64_t{mpmnpc(e + 1)} - p;
  if (p < 1 || n < 0 || p - 1 + n > mnpc.size()) return 0;
  return n;
}

// Returns 0 for a position outside the list and also for a stored number outside 1 to NNP; callers
// must test for it before indexing a nodal array.
int64_t NodeLists::node(int64_t e, int64_t n) const {
  if (n < 1 || n > count(e)) return 0;
  const int64_t k = mnpc(mpmnpc(e) + n - 1);
  return k >= 1 && k <= nnp ? k : 0;
}

// The outputs are meaningful only on true: a list shorter than two leaves them untouched, and a
// bad node number is still written to them.
bool NodeLists::firstTwo(int64_t e, int64_t& k1, int64_t& k2) const {
  if (count(e) < 2) return false;
  const int64_t p = mpmnpc(e);
  k1 = mnpc(p);
  k2 = mnpc(p + 1);
  return k1 >= 1 && k1 <= nnp && k2 >= 1 && k2 <= nnp;
}

void XMOV15(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes, dms::RealArr velnp,
            int32_t c, int32_t unit, int32_t& ierr) {
  nodalVector("XMOV15", v, tscra, el, nodes, velnp, c, unit, ierr);
}
void XMOV16(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes, dms::RealArr accnp,
            int32_t c, int32_t unit, int32_t& ierr) {
  nodalVector("XMOV16", v, tscra, el, nodes, accnp, c, unit, ierr);
}
void XMOV17(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes,
            dms::RealArr ubalnp, int32_t c, int32_t unit, int32_t& ierr) {
  nodalVector("XMOV17", v, tscra, el, nodes, ubalnp, c, unit, ierr);
}

void XMOV23(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes,
            dms::RealArr tnpres, int32_t c, int32_t unit, int32_t& ierr) {
  // TNPRES holds the NNP values of component 1, then those of component 2, and so on. With NNP 2,
  // component 2 has base 2 and node 1 reads word 3. With no nodes there are no components and any
  // c is refused.
  const int64_t components = nodes.nnp > 0 ? tnpres.size() / nodes.nnp : 0;
  if (c < 1 || c > components) refuseComponentOutside(tnpres.name, c, components);
  if (c < 1 || c > components || !verticesFit(v, tscra, v.n, unit)) return starLine(unit, "XMOV23", ierr);
  const int64_t base = (int64_t{c} - 1) * nodes.nnp;
  nodeWalk("XMOV23", v, tscra, el, nodes, false, [&](int64_t k) { return tnpres(base + k); }, unit, ierr);
}

void FRMMNX(dms::RealArr frame, int64_t count, int32_t columns, double& min, double& max, dms::IntArr mastel,
            dms::IntArr shown, int32_t nel) {
  min = 1e20;
  max = -1e20;
  // The loop is cut to the length of MASTEL, but the column stride stays count: with count 4,
  // vertex 1 of column 2 is entry 5 whatever n is.
  const int64_t n = std::min({count, mastel.size()});
  for (int32_t col = 1; col <= columns; ++col)
    for (int64_t j = 1; j <= n; ++j) {
      const int64_t e = mastel(j);
      const int64_t at = (int64_t{col} - 1) * count + j;
      if (e < 1 || e > nel || !shown.has(e) || shown(e) == 0 || !frame.has(at)) continue;
      const double x = frame(at);
      // The undefined marker is matched with a tolerance, not exactly, and left out so that it
      // cannot become an extreme. If nothing counts, the caller gets min 1e20 and max -1e20.
      if (std::isnan(x) || dms::RELEQL(x, dms::UNDEFINED_VALUE, 0.01)) continue;
      min = std::min(min, x);
      max = std::max(max, x);
    }
}

void XMOVER(const Vertices& v, dms::RealArr tscra, const ElementTable& el, dms::RealArr telres, dms::IntArr mpmnpc,
            int32_t nwmnpc, const Superelements& sup, dms::IntArr melres, int32_t c, int32_t unit, int32_t& ierr) {
  // Unlike TNPRES, TELRES is addressed by slot in the element node lists, NWMNPC words a
  // component, so elements sharing a node keep separate values there.
  const int64_t components = nwmnpc > 0 ? telres.size() / nwmnpc : 0;
  if (c < 1 || c > components) refuseComponentOutside(telres.name, c, components);
  if (c < 1 || c > components || !verticesFit(v, tscra, v.n, unit)) return dms::failRoutine(unit, "XMOVER", ierr);
  // A TELRES that is not whole components of NWMNPC words is read with another width than stored.
  if (int32_t e = 0; !dms::holdsRows(telres, nwmnpc, c, dms::TableRows::Whole, unit, e))
    return dms::failRoutine(unit, "XMOVER", ierr);
  // The MELRES entry goes to the superelement routine only; the TELRES base below still uses c
  // itself.
  const int32_t m = melres.has(c) ? melres(c) : c;
  const int64_t base = (int64_t{c} - 1) * nwmnpc;
  // Slot n of element e's list, 0 when the list or the slot lies outside.
  auto slot = [&](int64_t e, int64_t n, double& x) {
    if (!mpmnpc.has(e) || !mpmnpc.has(e + 1) || n < 1 || n > int64_t{mpmnpc(e + 1)} - mpmnpc(e)) return false;
    // A list starting at 5 has its slot 2 at word 5 + 2 - 1 = 6; for component 2 with NWMNPC 10
    // that is word 16 of TELRES. On failure x is left as it was.
    const int64_t s = int64_t{mpmnpc(e)} + n - 1;
    if (s < 1 || s > nwmnpc) return false;
    x = telres(base + s);
    return true;
  };
  const double lo = 0.49f, hi = 0.51f;
  int64_t i = 1;
  while (i <= v.n) {
    const int64_t e = v.mastel(i);
    ElementRow row;
    // A vertex without a usable element gets 0 and the walk goes on, where nodeWalk would stop
    // with an error.
    if (e < 1 || !el.get(e, row)) {
      tscra.set(i++, 0.0);
      continue;
    }
    // The test against NEL comes before the lookup and also keeps the cast in range. A
    // superelement without a position falls through to the ordinary rules below.
    const int32_t o = row.type >= dms::eltype::kSuperOffset && e <= el.nel ? sup.rwl.position(static_cast<int32_t>(e)) : 0;
    if (o > 0) {
      // Neighbouring vertices of one superelement are taken as a single run, handled by one call;
      // if the element returns later in the list, it starts a new run.
      int64_t last = i;
      while (last < v.n && v.mastel(last + 1) == e) ++last;
      // The run is zeroed first, so it shows 0 when the blocks cannot be had.
      for (int64_t j = i; j <= last; ++j) tscra.set(j, 0.0);
      dms::WorkSpace b1, b2;
      int64_t counter = i;
      if (sup.block(o, false, b1) && sup.block(o, true, b2)) {
        SSH_GTERES(m, b1, b2, counter, dms::RealArr{tscra.v.sub(1, 2 * last), tscra.name}, unit, ierr);
      } else {
        dms::wrfmt(unit, "(/,2X,'*** ERROR IN SSH_GTERES  ***')");
        // The error is recorded, but the walk continues with the vertex after the run.
        dms::lowerError(ierr);
      }
      i = last + 1;
      continue;
    }
    double h = v.eta(i), x = 0.0;
    // Values near the middle are snapped before weighting: 0.495 becomes 0.5 and both ends count
    // equally.
    if (h > lo && h < hi) h = 0.5;
    if (isNodeAddressed(row.type)) {
      slot(e, dms::nint(h), x);
    } else if (row.type == kBeam) {
      double a = 0, b = 0;
      if (slot(e, 1, a) && slot(e, 2, b)) x = betweenStations(1 - h, a, h, b);
    }
    tscra.set(i++, x);
  }
}

void XMov26(int32_t mxelre, dms::RealArr relpa, const ElementTable& el, dms::IntArr mgetyp, const Vertices& v,
            dms::RealArr tscra, int32_t unit, int32_t& ierr) {
  if (!verticesFit(v, tscra, v.n, unit)) return storedFailure(unit, "XMov26", ierr);
  // Filled beforehand because each skip below, and the early return, leaves vertices unwritten;
  // those then show as undefined, not as 0.
  for (int64_t i = 1; i <= v.n; ++i) tscra.set(i, dms::UNDEFINED_VALUE);
  for (int64_t i = 1; i <= v.n; ++i) {
    const int64_t e = v.mastel(i);
    if (e < 1) return storedFailure(unit, "XMov26", ierr);
    ElementRow row;
    // A RELPA row shorter than the second pipe-end word cannot supply it. Here and at the read
    // below only kPipeEnd2 is tested, which covers kPipeEnd1 as long as that is the smaller index.
    if (!el.get(e, row) || e > el.nel || row.type != kBeam || mxelre < dms::relpa::kPipeEnd2) continue;
    if (!mgetyp.has(row.geo) || mgetyp(row.geo) != 1) continue;
    const int64_t w = (e - 1) * mxelre;
    if (!relpa.has(w + dms::relpa::kPipeEnd2)) continue;
    const double h = v.eta(i);
    tscra.set(i, betweenStations(1 - h, relpa(w + dms::relpa::kPipeEnd1), h, relpa(w + dms::relpa::kPipeEnd2)));
  }
}

void XMov40(const Vertices& v, dms::RealArr tscra, dms::RealArr elmdamg, int32_t mxdamgpr, const ElementTable& el,
            int32_t c, int32_t unit, int32_t& ierr) {
  if (c < 1 || c > mxdamgpr) refuseComponentOutside(elmdamg.name, c, mxdamgpr);
  if (c < 1 || c > mxdamgpr || elmdamg.size() < int64_t{el.nel} * mxdamgpr ||
      !verticesFit(v, tscra, v.n, unit, false)) {
    // The array is named only for a valid component; an invalid one has already been reported
    // above.
    if (c >= 1 && c <= mxdamgpr && elmdamg.size() < int64_t{el.nel} * mxdamgpr) dms::indexOutside(unit, "", elmdamg.name);
    return storedFailure(unit, "XMov40", ierr);
  }
  for (int64_t i = 1; i <= v.n; ++i) tscra.set(i, dms::UNDEFINED_VALUE);
  for (int64_t i = 1; i <= v.n; ++i) {
    const int64_t e = v.mastel(i);
    if (e < 1) return storedFailure(unit, "XMov40", ierr);
    ElementRow row;
    if (!el.get(e, row) || e > el.nel) continue;
    // The value belongs to the element, so all its vertices show the same one. With 2 words a row,
    // component 2 of element 3 is word (3 - 1) * 2 + 2 = 6. Other types stay undefined.
    if (row.type == kBeam || row.type == et::kPlate || row.type == et::kShell3)
      tscra.set(i, elmdamg((e - 1) * mxdamgpr + c));
  }
}

void XMOVRT(const ElementTable& el, dms::RealArr trot, const Polygons& poly, int64_t nmovnp, const NodeLists& nodes,
            dms::RealArr tnrot, dms::RealArr tscra, int32_t unit, int32_t& ierr) {
  if (nmovnp > 0) dms::expects(tscra.size() >= 3 * nmovnp, "a frame of 3 NMOVNP values");
  if (!holdsEntries(tnrot, 9 * int64_t{nodes.nnp}, unit) || !holdsEntries(trot, 9 * int64_t{el.nel}, unit))
    return dms::failRoutine(unit, "XMOVRT", ierr);
  // At most one vertex an element is written below, so the others must already hold 0.
  for (int64_t j = 1; j <= 3 * nmovnp; ++j) tscra.set(j, 0.0);
  for (int64_t e = 1; e <= el.nel; ++e) {
    ElementRow row;
    el.get(e, row);
    if ((row.type != kBeam && row.type != et::kSpringDrawn) || !poly.mppoly.has(e + 1)) continue;
    // The first two-vertex polygon of the element, and its first vertex.
    int64_t d = 0;
    // MPPOLY bounds the element's polygons and MPNPCX each polygon's vertices in MNPCEX. With
    // MPPOLY (1, 2) and MPNPCX (1, 3), polygon 1 has two vertices and d is the first entry of
    // MNPCEX.
    for (int64_t k = poly.mppoly(e); k < poly.mppoly(e + 1) && d == 0; ++k) {
      if (!poly.mpnpcx.has(k) || !poly.mpnpcx.has(k + 1)) break;
      if (int64_t{poly.mpnpcx(k + 1)} - poly.mpnpcx(k) == 2 && poly.mnpcex.has(poly.mpnpcx(k)))
        d = poly.mnpcex(poly.mpnpcx(k));
    }
    // The rotation is that of the element's first node, whichever vertex d turned out to be.
    const int64_t k1 = nodes.node(e, 1);
    if (d < 1 || d > nmovnp || k1 < 1) continue;
    std::array<double, 9> a{}, b{}, r{};
    for (int w = 0; w < 9; ++w) {
      a[static_cast<std::size_t>(w)] = trot(9 * (e - 1) + w + 1);
      b[static_cast<std::size_t>(w)] = tnrot(9 * (k1 - 1) + w + 1);
    }
    dms::MATPRD(a, b, r, 3, 3, 3, 0);
    // R^T (0, 0, 1): the third row of R; undefined when an axis or rotation word is.
    std::array<double, 3> x{0.0, 0.0, 1.0}, work{};
    int32_t e2 = 0;
    // The result replaces x. Matrices are stored by columns, so the third row is words 3, 6 and 9:
    // with TROT the identity and TNROT (1, 0, 0, 0, 0, 1, 0, -1, 0) it is (0, 1, 0).
    dms::VECTRA(r, x, work, 3, 3, 1, 2, unit, e2);
    // A failure here is only reported: e2 is separate from ierr, so the frame goes on.
    if (e2 != 0) dms::MSGSTO(unit, -1, " ");
    // This comes after the product because arithmetic on undefined markers would leave
    // ordinary-looking numbers in x.
    if (dms::anyUndefined(a) || dms::anyUndefined(b)) x.fill(dms::UNDEFINED_VALUE);
    for (int w = 0; w < 3; ++w) tscra.set(3 * (d - 1) + w + 1, x[static_cast<std::size_t>(w)]);
  }
}

}  // namespace animexp
