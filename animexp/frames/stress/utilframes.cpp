// Member-utilisation frames.
#include "animexp/frames/stress/utilframes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/material/matframes.h"
#include "animexp/frames/nodal/sshres.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/nodewords.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace animexp {

namespace {

namespace et = dms::eltype;
using et::kBeam, et::kPile;
constexpr int32_t kPlate9 = dms::eltype::kMembrane, kSuper = dms::eltype::kSuperOffset;
constexpr int32_t kPlateNodes = 4;
constexpr int32_t kUtilisationResult = 1;  // a superelement's nodal utilisations in its TNPRES
// XMOVVM skips these types before it looks at ETA, so their vertices keep the utilisation of its
// first pass and a negative ETA raises no error for them.
constexpr int32_t kStressTypes[] = {et::kSphere,   et::kPontoon,  et::kType111,  et::kType113, et::kVessel,
                                    et::kType132,  et::kTriangle, et::kPlate134, et::kEquip4N};  // no stress formed
// No stress formed either, and ETA no position: the pile and the templates 151, 152 and 301.
constexpr int32_t kEtaFreeTypes[] = {kPile, et::kEquip1N, et::kEquip2N, et::kIce};

// Word k of element e's RELPA row, with both counted from 1: for rows of 13 words, word 7 of
// element 2 is at 13 + 7 = 20. A word outside the row or the array reads as 0 and is not reported,
// so callers that add 1 to a stored word then show 1.
double relpaWord(const UtilArrays& a, int64_t e, int32_t k) {
  if (e < 1 || k < 1 || k > a.mxelre) return 0.0;
  const int64_t i = (e - 1) * a.mxelre + k;
  return a.relpa.has(i) ? a.relpa(i) : 0.0;
}

// A short array is only reported by name here; the caller has to end the routine and set the error
// code.
bool holds(int64_t have, int64_t need, std::string_view name, int32_t unit) {
  if (have >= need) return true;
  dms::indexOutside(unit, "", name);
  return false;
}

// The largest of R8..R13.
double largestResult(const UtilArrays& a, int64_t e) {
  double v = relpaWord(a, e, dms::relpa::result(1));
  for (int32_t k = dms::relpa::result(2); k <= dms::relpa::secondResult(3); ++k) v = std::max(v, relpaWord(a, e, k));
  return v;
}

// The value of vertex w of element e of type t (no beam, superelement or pile).
double vertexUtilisation(const UtilArrays& a, int64_t w, int64_t e, int32_t t) {
  // This list and the switch below go together: the default branch serves et::kSpringAsBeam, so a
  // type listed here without a case of its own would be treated as that one.
  const bool handled = t == kPlate9 || t == et::kPlate || t == et::kShell3 || t == et::kSoilDisc ||
                       t == et::kSoilSpring481 || t == et::kSpringDrawn || t == et::kSpringAsBeam ||
                       t == et::kSpring496;
  if (!handled) return 0.0;
  const int32_t fract = a.mfract.has(e) ? a.mfract(e) : 0;
  double h = a.eta(w);
  // In an unfractured element, positions close to the middle count as the middle, so 0.495 and
  // 0.505 give the same value. A fractured element keeps the ETA it was given.
  if (h > double{0.49f} && h < double{0.51f} && fract <= 0) h = 0.5;
  const int32_t n = dms::nint(h);
  auto r = [&](int32_t k) { return relpaWord(a, e, k); };
  switch (t) {
    // ETA is a node number here, and the stored word is the utilisation less 1: a word of -0.25
    // shows 0.75.
    case kPlate9: return n >= 1 && n <= kPlateNodes ? r(dms::relpa::result(n)) + 1 : 0.0;
    case et::kPlate:
    case et::kShell3: {
      // SHLUTI takes the element's words as a row of its own. If mxelre is 0 or less the row is
      // empty, SHLUTI reads its state word as 0, and the vertex shows 0.
      std::vector<double> row(static_cast<std::size_t>(std::max(a.mxelre, 0)));
      for (int32_t k = 1; k <= a.mxelre; ++k) row[static_cast<std::size_t>(k - 1)] = r(k);
      return SHLUTI(t, row, n);
    }
    case et::kSoilDisc:
    case et::kSoilSpring481: {
      // YZLOC holds a y, z pair for each vertex, so vertex 3 has words 5 and 6.
      const double y = a.yzloc(2 * w - 1), z = a.yzloc(2 * w), rad = std::sqrt(y * y + z * z);
      // A share of an undefined word leaves the vertex without a value.
      if (dms::isUndefined(r(dms::relpa::result(1))) ||
          (rad > 0 && ((y != 0 && dms::isUndefined(r(dms::relpa::result(2)))) ||
                       (z != 0 && dms::isUndefined(r(dms::relpa::result(3)))))))
        return dms::UNDEFINED_VALUE;
      // The axial part counts by its size, the two lateral parts only where they are positive
      // along the vertex's direction. With y = 3, z = 4 and words -2, 1, -5 the sum is 2 + 0.6 * 1
      // + 0 = 2.6. A vertex on the axis has no direction, so the lateral parts are left out
      // instead of dividing by 0.
      double v = std::abs(r(dms::relpa::result(1)));
      if (rad > 0) v += std::max(0.0, y / rad * r(dms::relpa::result(2))) + std::max(0.0, z / rad * r(dms::relpa::result(3)));
      return std::pow(h, double{0.1f}) * v;
    }
    case et::kSpringDrawn:
    case et::kSpring496: return largestResult(a, e);
    // Only this type cuts negative results off at 0; the two spring types above pass them on.
    default: return std::max(0.0, largestResult(a, e));  // et::kSpringAsBeam
  }
}

// XMOVUT's values into tscra.
void utilisations(int64_t nmovnp, const UtilArrays& a, dms::RealArr tscra, int32_t unit, int32_t& ierr) {
  // UTIVTX writes through the struct it is given, so it gets a copy whose frame is the target of
  // this call. Without that, the pile values of XMOVUT mode 2 would go to the caller's frame and
  // not to the table.
  UtilArrays into = a;
  into.tscra = tscra;
  for (int64_t w = 1; w <= nmovnp; ++w) {
    const int64_t e = a.mastel(w);
    ElementRow row;
    // The sea patch and elements outside the table have no results.
    if (!a.el.get(e, row) || e > a.el.nel) {
      tscra.set(w, 0.0);
      continue;
    }
    const int32_t t = row.type;
    // An unlisted superelement falls through to vertexUtilisation, which gives it 0.
    if (t >= kSuper && superelementListed(a.sup, e)) {
      superelementRun(a.sup, a.mastel, nmovnp, e, "SSHGAM ",
                      [&](dms::WorkSpace model, dms::WorkSpace results, int64_t& at, dms::RealArr frame, int32_t& err) {
                        SSHGAM(model, results, at, frame, unit, err);
                      },
                      tscra, w, unit, ierr);
      continue;
    }
    // UTIVTX does the whole run and leaves w on its last vertex, so the loop's step reaches the
    // next element.
    if (t == kPile) {
      UTIVTX(e, w, nmovnp, into);
      continue;
    }
    // The element's run of vertices at once: a beam's three values are read once.
    int64_t j = w;
    if (t == kBeam) {
      // A fractured beam shows 0 along its whole run.
      const bool intact = (a.mfract.has(e) ? a.mfract(e) : 0) <= 0;
      // The stored words are utilisations less 1. Adding 1 to the undefined marker changes nothing
      // in double precision, and NaN stays NaN, so betweenStations can still recognise an
      // undefined word.
      const double end1 = relpaWord(a, e, dms::relpa::secondResult(dms::relpa::kEnd1)) + 1;
      const double end2 = relpaWord(a, e, dms::relpa::secondResult(dms::relpa::kEnd2)) + 1;
      const double mid = relpaWord(a, e, dms::relpa::secondResult(dms::relpa::kMiddle)) + 1;
      for (; j <= nmovnp && a.mastel(j) == e; ++j) {
        double v = 0.0;
        if (intact) {
          double h = a.eta(j);
          if (h > double{0.49f} && h < double{0.51f}) h = 0.5;
          // sg runs from -1 at end 1 through 0 at the middle to 1 at end 2, and its size is the
          // weight of the nearer end. ETA 0.25 gives half end 1 and half middle; ETA 0.9 gives 0.8
          // of end 2 and 0.2 of the middle.
          const double sg = 2 * h - 1;
          const double wMid = 1 - std::abs(sg);
          v = h < 0.5 ? betweenStations(-sg, end1, wMid, mid) : betweenStations(sg, end2, wMid, mid);
        }
        tscra.set(j, v);
      }
    } else {
      for (; j <= nmovnp && a.mastel(j) == e; ++j) tscra.set(j, vertexUtilisation(a, j, e, t));
    }
    // j is one past the run, and the loop adds 1 to w. The run holds at least vertex w itself, so
    // the loop moves on.
    w = j - 1;
  }
}

}  // namespace

// Utilisation at point n of a shell from its RELPA row. Words beyond the end of the row read as 0,
// and unless the state word rounds to 1 the result is 0.
double SHLUTI(int32_t type, std::span<const double> row, int32_t n) {
  auto r = [&](int32_t k) { return k >= 1 && static_cast<std::size_t>(k) <= row.size() ? row[static_cast<std::size_t>(k - 1)] : 0.0; };
  auto R = [&](int32_t j) { return r(dms::relpa::secondResult(j)); };  // words 11, 12, 13
  if (dms::nint(r(dms::relpa::kShellState)) != 1) return 0.0;
  if (type == et::kPlate) return n >= 1 && n <= 4 ? R(n) + 1 : 0.0;
  if (type != et::kShell3) return 0.0;
  // Points 1 to 3 are the corners, 4 to 6 the middles of sides 1-2, 2-3 and 1-3, and 7 the centre.
  // Stored corner words of -0.5 and -0.25 give -0.375 + 1 = 0.625 halfway between them.
  switch (n) {
    case 1:
    case 2:
    case 3: return R(n) + 1;
    // The mid-sides and the centre: undefined when a corner they take a share of is (halving is
    // exact: (a + b) / 2 is a / 2 + b / 2 to the bit).
    case 4: return betweenStations(0.5, R(1), 0.5, R(2)) + 1;
    case 5: return betweenStations(0.5, R(2), 0.5, R(3)) + 1;
    case 6: return betweenStations(0.5, R(1), 0.5, R(3)) + 1;
    case 7: {
      // The sum is tested before it is divided, because a third of the undefined marker would pass
      // for an ordinary number. Words -0.4, -0.1 and -0.1 give -0.6 / 3 + 1 = 0.8.
      const double sum = betweenStations(1, betweenStations(1, R(1), 1, R(2)), 1, R(3));
      return dms::isUndefined(sum) ? dms::UNDEFINED_VALUE : sum / 3 + 1;
    }
    default: return 0.0;
  }
}

// Fills the run of pile e that starts at vertex i and leaves i on the run's last vertex. A first
// pass stores unscaled values and finds the largest directional value g; a second scales by ue /
// g, so that a vertex with that value at ETA 1 shows ue.
void UTIVTX(int64_t e, int64_t& i, int64_t nmovnp, const UtilArrays& a) {
  namespace rp = dms::relpa;
  namespace nu = dms::nodeu;
  auto r = [&](int32_t k) { return relpaWord(a, e, k); };
  // The lower limit keeps the scale positive. It would also turn a NaN word into 1e-10, which is
  // why the stored word itself is tested for being undefined further down.
  const double ue = std::max(1e-10, r(rp::kPileUtilisation) + 1);
  // The displacements are those of the element's first node. If the node or its words cannot be
  // found they read as 0, which switches off both directional terms below.
  const int64_t first = a.mpmnpc.has(e) ? a.mpmnpc(e) : 0;
  const int64_t k = a.mnpc.has(first) ? a.mnpc(first) : 0;
  auto u = [&](int32_t c) {
    const int64_t w = nu::word(k, c);
    return k >= 1 && a.u.has(w) ? a.u(w) : 0.0;
  };
  const double ux = u(nu::kUx), uy = u(nu::kUy), rx = u(nu::kRx), ry = u(nu::kRy);
  // A displacement or rotation of practically zero has no direction, so its term is dropped. A
  // dropped term is not tested for undefined words either, since no value takes a share of it.
  double d = 0, dir = 0, byDisplacement = r(rp::kPileByDisplacement), byRotation = r(rp::kPileByRotation);
  if (std::abs(ux) < 1e-10 && std::abs(uy) < 1e-10) byDisplacement = 0;
  else d = std::atan2(ux, uy);
  if (std::abs(rx) < 1e-10 && std::abs(ry) < 1e-10) byRotation = 0;
  else dir = std::atan2(rx, ry);
  const int64_t last = runEnd(a.mastel, nmovnp, e, i);
  // Every value of the run takes a share of the scale and of the largest value: one undefined word
  // they read leaves the run without values.
  if (dms::anyUndefined({r(rp::kPileUtilisation), r(rp::kPileBase)}) ||
      (byDisplacement != 0 && dms::anyUndefined({byDisplacement, ux, uy})) ||
      (byRotation != 0 && dms::anyUndefined({byRotation, rx, ry}))) {
    for (int64_t j = i; j <= last; ++j) a.tscra.set(j, a.eta(j) >= -1 ? dms::UNDEFINED_VALUE : 0.0);
    i = last;
    return;
  }
  double g = 0;
  int64_t start = 0;  // the first vertex of eta -1 or above
  for (int64_t j = i; j <= last; ++j) {
    const double h = a.eta(j);
    double v = 0;
    if (h >= -1) {
      const double phi = std::atan2(a.yzloc(2 * j - 1), a.yzloc(2 * j));
      // atan2 takes its arguments in the same order for the vertex as for d and dir, so the
      // differences are angles around the pile. With base 1, a displacement term of 0.5 and no
      // rotation, s is 1.5 towards the displacement and 0.5 opposite; for ue = 0.9 these become
      // 0.9 and 0.3 at ETA 1. The lower limit keeps g above 0 for the division.
      const double s = std::max(double{0.001f}, r(rp::kPileBase) + byDisplacement * std::cos(phi - d) +
                                                     byRotation * std::sin(phi - dir));
      v = std::pow(h, double{0.1f}) * s;
      // g takes s without the ETA factor, so the scaled values still vary with ETA along the pile.
      g = std::max(g, s);
      if (start == 0) start = j;
    }
    a.tscra.set(j, v);
  }
  if (start > 0)
    for (int64_t j = start; j <= last; ++j) a.tscra.set(j, a.tscra(j) * ue / g);
  i = last;
}

// Nodal utilisations of one superelement, written to tscra from vertex i. MSTRU and MNPRES come
// from the model block, TNPRES from the results block. The lookups stop at the first array that is
// not found, and any failure ends in one message under this routine's name.
void SSHGAM(dms::WorkSpace model, dms::WorkSpace results, int64_t& i, dms::RealArr tscra, int32_t unit,
            int32_t& ierr) {
  int32_t e = 0;
  dms::ConstIntArr mstru, mnpres;
  dms::ConstRealArr tnpres;
  bool ok = dms::locateInt(model, "MSTRU", unit, e, mstru) && dms::locateInt(model, "MNPRES", unit, e, mnpres) &&
            dms::locateReal(results, "TNPRES", unit, e, tnpres);
  if (ok) {
    const int32_t nnp = dms::GTSTRU(mstru.v, "NNP", unit, e), nnpsup = dms::GTSTRU(mstru.v, "NNPSUP", unit, e);
    const int32_t nnpres = dms::GTSTRU(mstru.v, "NNPRES", unit, e);
    // e collects the errors of the three counts, so the values are read only when all of them were
    // found.
    if (e >= 0) SSH_NODRES(kUtilisationResult, nnpres, i, tscra, tnpres, mnpres, nnp, nnpsup, unit, e);
    ok = e >= 0;
  }
  if (!ok) dms::failRoutine(unit, "SSHGAM ", ierr);
}

// Mode 3 puts the utilisations in a.tscra; mode 2 writes them to textUnit as a table and leaves
// a.tscra alone. Any other mode returns with nothing changed.
void XMOVUT(int32_t mode, int64_t nmovnp, const UtilArrays& a, int32_t unit, int32_t textUnit, int32_t& ierr) {
  if (mode != 2 && mode != 3) return;
  if (nmovnp > 0 && (!holds(a.mastel.size(), nmovnp, "MASTEL", unit) || !holds(a.eta.size(), nmovnp, "ETA", unit) ||
                     !holds(a.yzloc.size(), 2 * nmovnp, "YZLOC", unit)))
    return dms::failRoutine(unit, "XMOVUT", ierr);
  if (mode == 3) {
    if (nmovnp > 0) dms::expects(a.tscra.size() >= nmovnp, "a frame of NMOVNP values");
    return utilisations(nmovnp, a, a.tscra, unit, ierr);
  }
  std::vector<double> values(static_cast<std::size_t>(std::max<int64_t>(nmovnp, 0)));
  // The work space length is given as two words for each double, so 5 values make 10.
  utilisations(nmovnp, a, dms::RealArr{dms::WorkSpace(values.data(), 2 * std::ssize(values)), "TSCRA"}, unit, ierr);
  const std::string blank(80, ' ');
  const int32_t n = dms::saturateWord(nmovnp);
  // The table opens with a blank line, the line of counts and two more blank lines; one line for
  // each vertex follows.
  dms::wrfmt(textUnit, "(A80)", blank);
  dms::wrfmt(textUnit, "(2I9,E15.6,2I9)", n, n, 0.0, 0, 1);
  dms::wrfmt(textUnit, "(A80)", blank);
  dms::wrfmt(textUnit, "(A80)", blank);
  for (int64_t w = 1; w <= nmovnp; ++w)
    dms::wrfmt(textUnit, "(I8,E13.7)", dms::saturateWord(w), values[static_cast<std::size_t>(w - 1)]);
}

// Utilisation frame in which |stress| / yield replaces the value wherever a stress can be formed.
// The first pass writes through a.tscra and the second through s.tscra, so both must stand for the
// same frame: a vertex the second pass skips keeps what the first one wrote.
void XMOVVM(int64_t nmovnp, int32_t component, const StressArrays& s, const UtilArrays& a, int32_t unit,
            int32_t& ierr) {
  // The vertex arrays both passes read hold the mesh's vertices.
  if (nmovnp > 0 && (!holds(s.mastel.size(), nmovnp, "MASTEL", unit) || !holds(s.eta.size(), nmovnp, "ETA", unit) ||
                     !holds(s.yzloc.size(), 2 * nmovnp, "YZLOC", unit) ||
                     !holds(s.vrtxpr.size(), int64_t{s.stride} * (nmovnp - 1) + 1, "VRTXPR", unit)))
    return dms::failRoutine(unit, "XMOVVM", ierr);
  // This has to come before the loop, which overwrites some of its values. Mode 3 writes no text,
  // so the text unit passed here is not used.
  XMOVUT(3, nmovnp, a, unit, 26, ierr);
  for (int64_t k = 1; k <= nmovnp; ++k) {
    const int64_t e = s.mastel(k);
    ElementRow row;
    if (!s.el.get(e, row) || e > s.el.nel) continue;
    const int32_t t = row.type;
    if (std::find(std::begin(kStressTypes), std::end(kStressTypes), t) != std::end(kStressTypes)) continue;
    // Piles and the templates form no stress (S = 0), and their vertices carry ETA that is no
    // position along an axis (the pile tube's -99, a template's scaled local x): the utilisation
    // stays, whatever the sign of ETA.
    if (std::find(std::begin(kEtaFreeTypes), std::end(kEtaFreeTypes), t) != std::end(kEtaFreeTypes)) continue;
    // Listed superelements are handled before the ETA checks, because their ETA can be a
    // coordinate of their own model and may be negative.
    if (t > kSuper && superelementListed(s.sup, e)) {
      superelementStresses(s.sup, s.mastel, nmovnp, e, component, s.tscra, k, unit, ierr);
      continue;
    }
    const double h = s.eta(k);
    // An illegal position ends the frame: earlier vertices keep their ratios, this one and the
    // later ones their utilisation.
    if (h < 0) {
      ierr = -1;
      return;
    }
    const double fy = relpaWord(a, e, dms::relpa::kYield);
    // Types without a branch below keep 0, and a stress of 1e-12 or less leaves the first pass's
    // utilisation in place.
    double stress = 0.0;
    if (t == kBeam) {
      if (h > 1) {
        ierr = -1;
        return;
      }
      std::string_view outside;
      // A false result has two meanings: a named array is a data fault that ends the frame, while
      // an empty name means only that this vertex has no value.
      if (!beamStress(s, k, e, row, component, stress, outside)) {
        if (!outside.empty()) {
          dms::indexOutside(unit, "", outside);
          ierr = -1;
          return;
        }
        s.tscra.set(k, dms::UNDEFINED_VALUE);
        continue;
      }
    } else if (t == kPlate9) {
      const int32_t n = dms::nint(h);
      // The stress is rebuilt from the utilisation and divided by the yield again below: 0.75 *
      // 300 = 225, and 225 / 300 = 0.75.
      if (n >= 1 && n <= kPlateNodes) stress = (relpaWord(a, e, dms::relpa::result(n)) + 1) * fy;
    } else if (t == et::kPlate || t == et::kShell3) {
      const double head[] = {relpaWord(a, e, dms::relpa::kShellState), relpaWord(a, e, dms::relpa::kShellMises)};
      stress = SHLVMS(head, dms::nint(h), component);
    }
    // An undefined stress, or a stress over an undefined yield stress, leaves the vertex undefined
    // rather than a ratio of it.
    if (dms::isUndefined(stress) || (std::abs(stress) > 1e-12 && dms::isUndefined(fy)))
      s.tscra.set(k, dms::UNDEFINED_VALUE);
    else if (std::abs(stress) > 1e-12 && fy > 1e-12) s.tscra.set(k, std::abs(stress) / fy);
  }
}

}  // namespace animexp
