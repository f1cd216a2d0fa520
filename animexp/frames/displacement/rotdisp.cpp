// Large nodal rotations added to the displaced shape.
#include "animexp/frames/displacement/rotdisp.h"

#include <cmath>
#include <span>
#include <string>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "dispmesh/axes.h"
#include "dispmesh/cooelm.h"
#include "dispmesh/crodatwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/msgsto.h"
#include "dms/nodewords.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace animexp {

namespace et = dms::eltype;

namespace {

using Mat = std::array<double, 9>;
using Vec = std::array<double, 3>;
constexpr Mat kUnit{1, 0, 0, 0, 1, 0, 0, 0, 1};
using dms::eltype::kBeam;

// Indices are 1-based. A position the array does not hold reads as 0, which the callers below
// treat as no node, no eccentricity record or no fracture.
int32_t iw(const dms::IntArr& a, int64_t i) { return a.has(i) ? a(i) : 0; }
double rw(const dms::RealArr& a, int64_t i) { return a.has(i) ? a(i) : 0.0; }

// The MNPC position of node k of element e (0 outside its list).
int64_t nodeEntry(const RotationData& d, int64_t e, int64_t k) {
  // The words are widened to 64 bits before the arithmetic, so a start at the largest 32-bit value
  // cannot overflow. With MPMNPC 1, 3, 5, element 2 has first 3 and count 2, so its node 2 is at
  // position 4. A missing closing word reads as 0 and makes the count negative, which leaves the
  // element without nodes.
  const int64_t first = iw(d.mpmnpc, e), count = int64_t{iw(d.mpmnpc, e + 1)} - first;
  return (k >= 1 && k <= count && first >= 1) ? first + k - 1 : 0;
}

// Node k of element e (0 outside its list).
int32_t nodeOf(const RotationData& d, int64_t e, int64_t k) {
  const int64_t p = nodeEntry(d, e, k);
  return p >= 1 ? iw(d.mnpc, p) : 0;
}

// Nine reals from word first of a, or false when a does not hold them.
bool matrixAt(const dms::RealArr& a, int64_t first, Mat& m) {
  // With first at least 1, testing the ninth word covers the eight before it.
  if (first < 1 || !a.has(first + 8)) return false;
  for (int64_t k = 0; k < 9; ++k) m[static_cast<std::size_t>(k)] = a(first + k);
  return true;
}
// Node n owns nine words from 9(n - 1) + 1, so node 2 starts at word 10.
bool nodeRotation(const RotationData& d, int32_t n, Mat& m) { return n >= 1 && matrixAt(d.tnrot, 9 * (int64_t{n} - 1) + 1, m); }

// The vector is passed by value and turned in that copy, so the caller still has the unturned
// eccentricity to subtract later.
Vec transposedTimes(const Mat& a, Vec v, int32_t unit) {
  std::array<double, 3> w{};
  int32_t e = 0;
  dms::VECTRA(a, v, w, 3, 3, 1, 2, unit, e);
  return v;
}

// A stored rotation word that is undefined (the marker or NaN) leaves what it turns undefined.
constexpr Vec kUndefined{dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE};
bool undefined(std::span<const double> v) { return dms::anyUndefined(v); }

// Words are mixed one at a time, so the result is in general no longer a rotation: halfway between
// a quarter turn and none, the first column is (0.5, 0.5, 0), shorter than 1. Its transpose must
// not be taken for its inverse.
Mat blend(const Mat& a, const Mat& b, double s) {
  Mat m{};
  for (std::size_t k = 0; k < 9; ++k) m[k] = betweenStations(1 - s, a[k], s, b[k]);
  return m;
}

// Both bounds are exclusive: 0.495 becomes 0.5, while 0.49 and 0.51 stay as they are.
double snapped(double s) { return (s > 0.49 && s < 0.51) ? 0.5 : s; }

// (R^T - I) T^T P, in that order: R^T - I, its product with T^T, then with P; undefined when a
// word of R or of the element's axes T is.
Vec turnedOffset(const Mat& r, const Mat& t, const Vec& p) {
  // This test has to come before the products, because the marker is an ordinary large number that
  // arithmetic would turn into a plausible but meaningless offset.
  if (undefined(r) || undefined(t)) return kUndefined;
  Mat m{}, c{};
  // In column-major storage m[3j + i] is row i, column j, while r[3i + j] is row j, column i, so
  // the copy transposes R. For i = 0, j = 1, word r[1] lands in m[3].
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) m[3 * j + i] = r[3 * i + j] - (i == j ? 1.0 : 0.0);
  // Multiplying by P first would be equal on paper but differ in the last bits, and the tests
  // compare this result exactly.
  dms::MATPRT(m, t, c, 3, 3, 3, 0);
  Vec v{};
  dms::MATPRD(c, p, v, 3, 3, 1, 0);
  return v;
}

void put(dms::RealArr& a, int64_t i, const Vec& v) {
  for (int64_t c = 0; c < 3; ++c) a.set(3 * (i - 1) + c + 1, v[static_cast<std::size_t>(c)]);
}

// Every vertex is zeroed because the routines skip those they do not cover, and the stage adds
// ROTDIS for all of them. Without it, values of an earlier routine would be added again.
void clear(const RotationData& d, dms::RealArr& rotdis) {
  for (int64_t k = 1; k <= 3 * d.nmovnp; ++k) rotdis.set(k, 0.0);
}

// The two-line message of a failed rotation routine through the message store.
void store(int32_t unit, std::string_view name) {
  std::string line = "*** ERROR IN " + std::string(name);
  // The padding puts the closing stars in column 33: 13 characters of prefix and 11 of WriDis_LR04
  // are followed by 8 blanks.
  line.resize(32, ' ');
  dms::MSGSTO(unit, -1, line + "***\n*** OOps, I did it again... ***");
}

// The beam rotation R of vertex i at s, and whether the vertex has one.
bool beamRotation(const RotationData& d, int64_t e, double s, Mat& r) {
  Mat r1, r2;
  // Both end nodes need a stored matrix, even when s gives one of them no weight.
  if (!nodeRotation(d, nodeOf(d, e, 1), r1) || !nodeRotation(d, nodeOf(d, e, 2), r2)) return false;
  r = blend(r1, r2, s);
  return true;
}

// The WriDis_LR02 value of a beam vertex at s.
Vec eccentricTurn(const RotationData& d, int64_t e, double s) {
  Vec ev[2]{}, rv[2]{};
  bool any = false;
  for (int end = 0; end < 2; ++end) {
    const int64_t p = nodeEntry(d, e, end + 1);
    // MELECC is indexed by position in MNPC, not by node number, so one node can have different
    // eccentricities in different elements.
    const int32_t rec = p >= 1 ? iw(d.melecc, p) : 0;
    std::array<double, 9> w{};
    if (rec < 1 || !d.ecc.has(9 * int64_t{rec})) continue;
    for (int64_t k = 0; k < 9; ++k) w[static_cast<std::size_t>(k)] = d.ecc(9 * (int64_t{rec} - 1) + k + 1);
    // An eccentricity record with an undefined word gives no offset to turn.
    if (undefined(w)) return kUndefined;
    ev[end] = ECCSEL(w, dispmesh::ecc::kWords);
    any = any || ev[end] != Vec{0, 0, 0};
  }
  if (!any) return {0, 0, 0};
  for (int end = 0; end < 2; ++end) {
    Mat r;
    // A node without a matrix counts as not turned here, whereas beamRotation gives up on the
    // whole vertex.
    if (!nodeRotation(d, nodeOf(d, e, end + 1), r)) r = kUnit;
    rv[end] = undefined(r) && ev[end] != Vec{0, 0, 0} ? kUndefined : transposedTimes(r, ev[end], d.unit);
  }
  Vec v{};
  for (std::size_t c = 0; c < 3; ++c) {
    const double turned = betweenStations(1 - s, rv[0][c], s, rv[1][c]);
    // The undefined case is tested before the subtraction, which would otherwise shift the marker.
    // At s = 0.5, with e1 = (1, 0, 0) turned into (0, -1, 0) and e2 = (0, 0, 2) unturned, the
    // result is (-0.5, -0.5, 0).
    v[c] = dms::isUndefined(turned) ? dms::UNDEFINED_VALUE : turned - ((1 - s) * ev[0][c] + s * ev[1][c]);
  }
  return undefined(v) ? kUndefined : v;
}

// Besides answering, this fills row. A fracture word outside MFRACT reads as 0, so such a beam
// counts as unfractured.
bool unfracturedBeam(const RotationData& d, int64_t e, ElementRow& row) {
  return d.el.get(e, row) && row.type == kBeam && iw(d.mfract, e) == 0;
}

}  // namespace

std::array<double, 3> ECCSEL(const std::array<double, 9>& w, int32_t length) {
  // For any other length only the first three words are handed on, so the extended words cannot
  // influence the choice of form.
  const std::size_t words = length == dispmesh::ecc::kWords ? w.size() : 3;
  return dispmesh::eccOffset(std::span<const double>(w.data(), words));
}

void TRAN3P(const std::array<double, 3>& p1, const std::array<double, 3>& p2, const std::array<double, 3>& p3,
            std::array<double, 9>& t, int32_t unit, int32_t& ierr) {
  std::array<double, 3> n{};
  dispmesh::NORM3P(p1, p2, p1, p3, n);
  // The third point lies off p1 along the normal of the three points. Corners (0, 0, 0), (1, 0,
  // 0), (0, 1, 0) give (0, 0, 1). Collinear points have a zero normal, so it falls back on p1 and
  // NODTRA fails.
  const std::array<double, 3> p{p1[0] + n[0], p1[1] + n[1], p1[2] + n[2]};
  int32_t e = 0;
  dispmesh::NODTRA(p1, p2, p, t, 0, unit, e);
  if (e != 0) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN TRAN3P ***')");
    // ierr is written only on failure, so the caller must set it to 0 beforehand.
    ierr = -1;
  }
}

std::array<double, 9> WriDis_LR04(const RotationData& d, int64_t e, int32_t& ierr) {
  ElementRow row;
  d.el.get(e, row);
  Mat r = kUnit;
  if (row.type == et::kEquip4N) {
    Vec p[3], q[3];
    // Node 3 plays no part, so its displacement does not affect the plate's rotation.
    const int32_t corner[3] = {1, 2, 4};
    for (int k = 0; k < 3; ++k) {
      const int64_t n = nodeOf(d, e, corner[k]);
      for (int64_t c = 0; c < 3; ++c) {
        p[k][static_cast<std::size_t>(c)] = n >= 1 ? rw(d.tcoord, 3 * (n - 1) + c + 1) : 0.0;
        q[k][static_cast<std::size_t>(c)] = p[k][static_cast<std::size_t>(c)] + (n >= 1 ? rw(d.u, dms::nodeu::word(n, dms::nodeu::kUx) + c) : 0.0);
      }
    }
    // The turn of displaced corners one of which is undefined is undefined.
    if (undefined(q[0]) || undefined(q[1]) || undefined(q[2])) {
      r.fill(dms::UNDEFINED_VALUE);
      return r;
    }
    Mat t0{}, t1{}, inv{};
    std::array<double, 3> rows{};
    std::array<int32_t, 3> order{};
    int32_t e1 = 0;
    TRAN3P(p[0], p[1], p[2], t0, d.unit, e1);
    // Each step runs only while e1 is still 0, so the first failure skips the rest and is reported
    // once below.
    if (e1 == 0) TRAN3P(q[0], q[1], q[2], t1, d.unit, e1);
    if (e1 == 0) dms::MINV(t0, inv, rows, order, 1e-14, 3, d.unit, e1);
    if (e1 != 0) {
      dms::lowerError(ierr);
      store(d.unit, "WriDis_LR04");
      return kUnit;
    }
    dms::MATPRD(inv, t1, r, 3, 3, 3, 0);
  } else if (row.type == et::kEquip1N) {
    if (!nodeRotation(d, nodeOf(d, e, 1), r)) r = kUnit;
  } else if (row.type == et::kEquip2N) {
    Mat r1, r2;
    // If either node lacks a matrix, r keeps the unit matrix set at the top.
    if (nodeRotation(d, nodeOf(d, e, 1), r1) && nodeRotation(d, nodeOf(d, e, 2), r2)) r = blend(r1, r2, 0.5);
  }
  return r;
}

void WriDis_LR01(const RotationData& d, dms::RealArr rotdis, int32_t& ierr) {
  clear(d, rotdis);
  for (int64_t i = 1; i <= d.nmovnp; ++i) {
    const int64_t e = iw(d.mastel, i);
    ElementRow row;
    if (!d.el.get(e, row)) continue;
    double s = rw(d.eta, i);
    Mat r;
    Vec p{0, rw(d.yzloc, 2 * i - 1), rw(d.yzloc, 2 * i)};
    if (row.type == kBeam) {
      if (iw(d.mfract, e) != 0) continue;
      // Only beams round s to the middle; the other types use ETA unrounded as the local x of P.
      s = snapped(s);
      if (!beamRotation(d, e, s, r)) continue;
    } else if (row.type == et::kVessel) {
      if (!nodeRotation(d, nodeOf(d, e, 1), r)) continue;
      p[0] = s;
    } else if (row.type >= et::kEquip4N && row.type <= et::kEquip2N) {
      // A separate error word keeps ierr untouched unless the plate rotation fails. The return
      // then leaves earlier vertices filled and later ones at 0.
      int32_t e4 = 0;
      r = WriDis_LR04(d, e, e4);
      if (e4 != 0) {
        dms::lowerError(ierr);
        store(d.unit, "WriDis_LR01");
        return;
      }
      p[0] = s;
    } else {
      continue;
    }
    Mat t0;
    if (!matrixAt(d.t0rot, 9 * (e - 1) + 1, t0)) continue;
    put(rotdis, i, turnedOffset(r, t0, p));
  }
}

void WriDis_LR02(const RotationData& d, dms::RealArr rotdis) {
  clear(d, rotdis);
  for (int64_t i = 1; i <= d.nmovnp; ++i) {
    const int64_t e = iw(d.mastel, i);
    ElementRow row;
    if (!unfracturedBeam(d, e, row)) continue;
    put(rotdis, i, eccentricTurn(d, e, snapped(rw(d.eta, i))));
  }
}

void WriDis_LR03(const RotationData& d, dms::RealArr rotdis) {
  clear(d, rotdis);
  for (int64_t i = 1; i <= d.nmovnp; ++i) {
    const int64_t e = iw(d.mastel, i);
    ElementRow row;
    if (!unfracturedBeam(d, e, row)) continue;
    const double s = snapped(rw(d.eta, i));
    Mat r, t1, t2;
    // Each element has 18 words in T0ROT3, the second end's matrix starting nine after the first:
    // element 2 uses words 19 and 28.
    if (!beamRotation(d, e, s, r) || !matrixAt(d.t0rot3, 18 * (e - 1) + 1, t1) ||
        !matrixAt(d.t0rot3, 18 * (e - 1) + 10, t2))
      continue;
    const Vec v = turnedOffset(r, blend(t1, t2, s), {0, rw(d.yzloc, 2 * i - 1), rw(d.yzloc, 2 * i)});
    const Vec ecc = eccentricTurn(d, e, s);
    put(rotdis, i, {v[0] + ecc[0], v[1] + ecc[1], v[2] + ecc[2]});
  }
}

void rotationStage(Call& call, const ShapeData& shape, dms::RealArr frame) {
  const Settings& s = call.set;
  if (s.iRotDisp != 1 || s.iDispMod <= 0) return;
  RotationData d;
  const int32_t u = call.msgUnit;
  d.nmovnp = shape.nmovnp;
  d.el = shape;
  d.mnpc = shape.mnpc;
  d.mpmnpc = shape.mpmnpc;
  d.mfract = shape.mfract;
  d.mastel = shape.mastel;
  d.melecc = shape.melecc;
  d.eta = shape.eta;
  d.yzloc = shape.yzloc;
  d.tcoord = shape.tcoord;
  d.u = shape.u;
  d.ecc = shape.ecc;
  d.unit = u;
  // TNROT is recalled here, where a failed recall only ends the stage; the shape's arrays were
  // located before it and stay where they are.
  int32_t ptr = 0;
  if (!bindInputs(call, kRotationInputs, d) || !recallArray(call.ws, "TNROT", call.step, call.rafUnit, u, ptr) ||
      !locateArray(call.ws, "TNROT", u, d.tnrot))
    return;
  dms::RealArr rotdis = d.rotdis;
  // These sizes are checked before anything is written, so a short array leaves the frame
  // unchanged. A negative NNP counts as 0.
  if (d.tnrot.size() < 9 * int64_t{std::max(s.NNP, 0)} || rotdis.size() < 3 * d.nmovnp ||
      frame.size() < 3 * d.nmovnp)
    return;
  // A vertex whose displacement or turn is undefined stays undefined.
  const auto add = [&] {
    for (int64_t i = 1; i <= d.nmovnp; ++i) {
      // Both triples are read before any word is written, so one undefined component blanks all
      // three. ROTDIS is read at the time of the call, which lets the same lambda serve each pass.
      const Vec f{frame(3 * i - 2), frame(3 * i - 1), frame(3 * i)}, t{rotdis(3 * i - 2), rotdis(3 * i - 1), rotdis(3 * i)};
      const bool none = undefined(f) || undefined(t);
      for (int64_t c = 0; c < 3; ++c) {
        const auto k = static_cast<std::size_t>(c);
        frame.set(3 * (i - 1) + c + 1, none ? dms::UNDEFINED_VALUE : f[k] + t[k]);
      }
    }
  };
  // Mode 3 with another IDPROG falls through to WriDis_LR01 alone. Here one addition is enough, as
  // WriDis_LR03 already includes the eccentric part.
  if (s.iDispMod == 3 && s.IDPROG == 1) {
    if (!arrayHeld(call.ws, "T0ROT3") || !locateArray(call.ws, "T0ROT3", u, d.t0rot3) ||
        d.t0rot3.size() < 18 * int64_t{std::max(s.NEL, 0)})
      return;
    WriDis_LR03(d, rotdis);
    return add();
  }
  int32_t e = 0;
  WriDis_LR01(d, rotdis, e);
  // After a failure ROTDIS is only partly filled, so the stage stops before adding it.
  if (e != 0) return;
  // This must precede WriDis_LR02, which clears ROTDIS and would wipe the first contribution.
  add();
  if (s.iDispMod == 2) {
    WriDis_LR02(d, rotdis);
    add();
  }
}

}  // namespace animexp
