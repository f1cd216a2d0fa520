// Section-force, stress and temperature frames.
#include "animexp/frames/stress/stressframes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/material/matframes.h"
#include "dms/arrays.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/materialwords.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "sections/dimwords.h"
#include "sections/secrec.h"

namespace animexp {

namespace {

namespace dim = sections::dim;
namespace secprop = sections::secprop;
using sections::SecType;
using sections::isType;

namespace et = dms::eltype;
using et::kBeam;
constexpr int32_t kPlate9 = et::kMembrane;
constexpr int32_t kSuper = et::kSuperOffset;  // types above it: superelements
constexpr int32_t kNodeWeb = 2, kNodeFlange = 3;
constexpr int32_t kVonMises = 7;
constexpr int32_t kPlateNodes = 4;  // nodes of a type-9 element

// Word k of row r of a table of rows of len words; 0 outside the row or the table.
double rowWord(const dms::RealArr& t, int64_t r, int32_t len, int32_t k) {
  // Rows are stored end to end, so word 2 of row 3 with len 5 is element (3 - 1) * 5 + 2 = 12. The
  // test k > len matters because without it a word past a short row would read the start of the
  // next row.
  if (r < 1 || k < 1 || k > len) return 0.0;
  const int64_t i = (r - 1) * len + k;
  return t.has(i) ? t(i) : 0.0;
}
int32_t intWord(const dms::IntArr& a, int64_t i) { return a.has(i) ? a(i) : 0; }
double realWord(const dms::RealArr& a, int64_t i) { return a.has(i) ? a(i) : 0.0; }

// a / b; false when b is 0 or not finite.
bool quotient(double a, double b, double& q) {
  // Only the divisor is tested. A large a over a tiny b can still overflow to infinity and return
  // true, so callers that need a finite result test it themselves. On false, q keeps what it held
  // before.
  if (b == 0 || !std::isfinite(b)) return false;
  q = a / b;
  return true;
}

// Reports the short array by name and leaves raising the routine's failure to the caller. In a
// chain of && only the first short array is reported.
bool holds(int64_t have, int64_t need, std::string_view name, int32_t unit) {
  if (have >= need) return true;
  dms::indexOutside(unit, "", name);
  return false;
}

// The six quantities of beam e at eta; false (outside set) when its force record lies outside
// TFLE, TMIDFO or MPEVEC.
bool beamQuantities(const StressArrays& a, int64_t e, double eta, std::array<double, 6>& q, std::string_view& outside) {
  if (!a.mpevec.has(e)) {
    outside = "MPEVEC";
    return false;
  }
  // p is the 1-based first word of the beam's 12 end forces, so p + 11 is the last one read: p =
  // 13 needs words 13 to 24. Testing the two ends covers every read below.
  const int64_t p = a.mpevec(e);
  if (p < 1 || !a.tfle.has(p + 11)) {
    outside = "TFLE";
    return false;
  }
  // Row e of TMIDFO ends at word 6e, so this one test covers the row: for e = 2 the words read are
  // 7 to 12.
  if (e < 1 || !a.tmidfo.has(6 * e)) {
    outside = "TMIDFO";
    return false;
  }
  std::array<double, 12> ends;
  std::array<double, 6> mid;
  for (int64_t k = 0; k < 12; ++k) ends[static_cast<std::size_t>(k)] = a.tfle(p + k);
  for (int64_t k = 0; k < 6; ++k) mid[static_cast<std::size_t>(k)] = a.tmidfo(6 * (e - 1) + 1 + k);
  const ForceTable t = forceTable(ends, mid);
  for (std::size_t k = 0; k < 6; ++k) q[k] = atStation(t.a[k], t.m[k], t.b[k], eta);
  return true;
}

void illegalVertex(std::string_view routineLine, int64_t i, int32_t unit, int32_t& ierr) {
  dms::wrfmt(unit, "(A)", routineLine);
  dms::wrfmt(unit, "(A,I10)", "ILLEGAL COORDINATE OF VERTEX NO: ", dms::saturateWord(i));
  ierr = -1;
}

void forceOutside(std::string_view routineLine, std::string_view name, int32_t unit, int32_t& ierr) {
  dms::indexOutside(unit, routineLine, name);
  ierr = -1;
}

// Runs once before a vertex loop, so the loops can read MASTEL, ETA, YZLOC and VRTXPR at any
// vertex up to n without a test of their own. YZLOC holds two words per vertex. Only the first
// word of a vertex's VRTXPR group is needed, so stride 3 and n = 4 ask for 10 words, not 12. An
// empty frame passes before any size is looked at.
bool verticesFit(int64_t n, const StressArrays& a, bool sections, int32_t unit) {
  if (n <= 0) return true;
  dms::expects(a.tscra.size() >= n && a.stride >= 1, "a frame of NMOVNP values and a VRTXPR stride of at least 1");
  return holds(a.mastel.size(), n, "MASTEL", unit) && holds(a.eta.size(), n, "ETA", unit) &&
         (!sections || (holds(a.yzloc.size(), 2 * n, "YZLOC", unit) &&
                        holds(a.vrtxpr.size(), int64_t{a.stride} * (n - 1) + 1, "VRTXPR", unit)));
}

// The array of RELPA row e as words 1..MXELRE (for SHLVMS).
double relpaWord(const StressArrays& a, int64_t e, int32_t k) { return rowWord(a.relpa, e, a.mxelre, k); }

// The von Mises value of a type-9 element at its node n: (RELPA word 7 + n + 1) RELPA word 6;
// 0 for a node outside 1..4; undefined when either word is.
double plateStress(const StressArrays& a, int64_t e, int32_t n) {
  if (n < 1 || n > kPlateNodes) return 0.0;
  const double r = relpaWord(a, e, dms::relpa::result(n)), fy = relpaWord(a, e, dms::relpa::kYield);
  // A product with an undefined word would be a share of it.
  if (dms::isUndefined(r) || dms::isUndefined(fy)) return dms::UNDEFINED_VALUE;
  // The stored word is a ratio to yield less 1: -0.2 with a yield stress of 355 gives 0.8 * 355 =
  // 284, and a stored 0 gives the yield stress itself.
  return (r + 1) * fy;
}

}  // namespace

bool superelementListed(const Superelements& s, int64_t e) {
  // The range test comes before the cast because the list is searched with a 32-bit number; a
  // larger e would be narrowed and could match another element.
  return e >= 1 && e <= INT32_MAX && s.rwl.position(static_cast<int32_t>(e)) > 0;
}

bool superelementBlocks(const Superelements& s, int64_t e, dms::WorkSpace& model, dms::WorkSpace& results) {
  if (!superelementListed(s, e)) return false;
  const int32_t o = s.rwl.position(static_cast<int32_t>(e));
  return s.block(o, false, model) && s.block(o, true, results);
}

ForceTable forceTable(std::span<const double, 12> f, std::span<const double, 6> t) {
  // The sign table turns no undefined word into a number below the undefined ones.
  const auto neg = [](double x) { return dms::isUndefined(x) ? x : -x; };
  ForceTable r;
  // End 1 and end 2 take opposite signs so that a uniform internal force reads the same along the
  // beam. A bar in tension with Fx1 = -100 and Fx2 = 100 gives N = 100 at both ends.
  r.a = {neg(f[0]), f[1], f[2], neg(f[3]), f[4], f[5]};
  r.m = {t[0], neg(t[1]), neg(t[2]), t[3], neg(t[4]), neg(t[5])};
  r.b = {f[6], neg(f[7]), neg(f[8]), f[9], neg(f[10]), neg(f[11])};
  return r;
}

double atStation(double a, double m, double b, double eta) {
  // Doubling is exact: 2 (x b + y m) is (2 x) b + (2 y) m to the bit.
  if (eta < 0.5) return betweenStations(1 - 2 * eta, a, 2 * eta, m);
  // The weights sum to 1 for eta in 0..1, which the callers must ensure: eta = 0.75 gives half of
  // b and half of m. At eta = 0.5 the weight of b is 0 and the result is m.
  return betweenStations(2 * (eta - 0.5), b, 2 * (1 - eta), m);
}

double DOMSGN(double a, double b) {
  // With (3, -5) the sign is -1; with the tie (4, -4) a decides and the sign is 1. Two zeros also
  // give 1, so the result can be used as a factor without a test.
  const double big = std::abs(a) >= std::abs(b) ? a : b;
  return big < 0 ? -1.0 : 1.0;
}

bool SECTAU(int32_t sectype, std::span<const double> r, double t, double& tau) {
  tau = 0.0;
  // Words beyond the given row read as 0. A row too short to hold a wall thickness of a pipe
  // therefore makes the divisor 0 and the result false.
  auto w = [&](int32_t k) { return k >= 1 && static_cast<std::size_t>(k) <= r.size() ? r[static_cast<std::size_t>(k - 1)] : 0.0; };
  if (isType(sectype, SecType::Pipe)) {
    const double radius = w(dim::pipe::kD) / 2;
    // Thin-walled torsion, T / (2 pi R^2 t). With D = 2, t = 0.1 and T = 6.28318 the stress is
    // about 10. Replacing the widened 4-byte constant by a double literal would change the low
    // digits of the results.
    return quotient(std::abs(t), double{6.28318f} * (radius * radius) * w(dim::pipe::kT), tau);
  }
  // The mean of the top and bottom walls plus the side wall stands for twice the wall thickness:
  // with all walls equal to t the divisor is 2 t H B, the closed thin-walled formula.
  if (isType(sectype, SecType::Box))
    return quotient(std::abs(t),
                    ((w(dim::box::kTt) + w(dim::box::kTb)) / 2 + w(dim::box::kTy)) * w(dim::box::kH) * w(dim::box::kB),
                    tau);
  return true;
}

// The node argument is unnamed because it plays no part: all nodes of a shell get the same value.
double SHLVMS(std::span<const double> row, int32_t, int32_t component) {
  return component == kVonMises && row.size() >= static_cast<std::size_t>(dms::relpa::kShellMises)
             ? row[dms::relpa::kShellMises - 1]
             : 0.0;
}

void XMOV05(int64_t nmovnp, int32_t component, const StressArrays& a, int32_t unit, int32_t& ierr) {
  static constexpr std::string_view kLine = "***** ERROR IN XMOV05 ********";
  if (!verticesFit(nmovnp, a, false, unit)) return dms::failRoutine(unit, "XMOV05", ierr);
  const int64_t f = std::abs(int64_t{component});  // the most negative word too
  const bool normalised = component < 0;
  for (int64_t i = 1; i <= nmovnp; ++i) {
    const int64_t e = a.mastel(i);
    ElementRow row;
    a.el.get(e, row);
    // Type 1015 is treated as a beam when its element is not listed as a superelement. The
    // comparison is strict, so a type equal to the offset itself is not reduced.
    const int32_t t = row.type > kSuper ? row.type - kSuper : row.type;
    // Listed superelements have no force record for their own nodes.
    if ((t != kBeam && t != kPlate9) || (row.type > kSuper && superelementListed(a.sup, e))) {
      a.tscra.set(i, dms::UNDEFINED_VALUE);
      continue;
    }
    const double fy = rowWord(a.tmapa, row.mat, a.mxmapr, dms::tmapa::kYield);
    // Shear yield by the von Mises criterion, fy / sqrt(3): 355 gives about 205. It serves as the
    // limit for Vy, Vz and T below.
    const double fs = fy / 1.7320508075688772;
    auto g = [&](int32_t k) { return rowWord(a.tgepa, row.geo, a.mxgepr, k); };
    const double eta = a.eta(i);
    // Vertices already given the undefined value above never reach this test, so their ETA may
    // hold anything. The return ends the whole frame, not just this vertex.
    if (eta < 0) return illegalVertex(kLine, i, unit, ierr);
    double v = 0.0;
    if (t == kPlate9) {
      const int32_t n = dms::nint(eta);
      const int64_t p = intWord(a.mpevec, e);
      if ((f == 1 || f == 2) && n >= 1 && n <= kPlateNodes) {
        // Two words per node: p = 21, node 3 and component 2 give word 21 + 4 + 1 = 26. An element
        // outside MPEVEC reads p = 0 and is caught by the next test. Other components and nodes
        // keep the value 0 and need no force record.
        const int64_t w = p + 2 * (n - 1) + f - 1;
        if (p < 1 || !a.tfle.has(w)) return forceOutside(kLine, "TFLE", unit, ierr);
        v = a.tfle(w);
      }
      a.tscra.set(i, v);
      continue;
    }
    // Component 0 and those beyond 7 fall through with 0, without the upper ETA test and without
    // needing a force record.
    if (f >= 1 && f <= kVonMises) {
      if (eta > 1) return illegalVertex(kLine, i, unit, ierr);
      std::array<double, 6> q;
      std::string_view outside;
      if (!beamQuantities(a, e, eta, q, outside)) return forceOutside(kLine, outside, unit, ierr);
      bool ok = true;
      if (f <= 6) {
        v = q[static_cast<std::size_t>(f - 1)];
        if (dms::isUndefined(v)) {
          ok = false;  // no capacity turns an undefined force into a number
        } else if (normalised) {
          // Indexed by f - 1, so the order must follow N, Vy, Vz, T, My, Mz. The choice of fy or
          // fs below relies on the same order.
          static constexpr int32_t kCapacity[6] = {secprop::kA,  secprop::kASy, secprop::kASz,
                                                   secprop::kWx, secprop::kWpy, secprop::kWpz};
          const double s = f == 1 || f >= 5 ? fy : fs;
          // A capacity from an undefined yield stress or property is undefined.
          ok = !dms::anyUndefined({fy, g(kCapacity[f - 1])}) && quotient(v, s * g(kCapacity[f - 1]), v);
        }
      } else {
        const double my = q[4], mz = q[5], sign = DOMSGN(my, mz);
        if (dms::isUndefined(my) || dms::isUndefined(mz)) {
          ok = false;
        } else if (normalised) {
          double uy = 0, uz = 0;
          // Each moment is divided by its own plastic capacity before they are combined: ratios
          // 0.6 and 0.8 give 1.0. The sign still comes from the raw moments, so it can differ from
          // that of the larger ratio.
          ok = !dms::anyUndefined({fy, g(secprop::kWpy), g(secprop::kWpz)}) &&
               quotient(my, g(secprop::kWpy) * fy, uy) && quotient(mz, g(secprop::kWpz) * fy, uz);
          v = sign * std::sqrt(uy * uy + uz * uz);
        } else {
          // My = 3 and Mz = -4 give -5: the size is the resultant, the sign that of the larger
          // moment.
          v = sign * std::sqrt(my * my + mz * mz);
        }
      }
      // Catches failed quotients and also overflow in the squares or in a division by a tiny
      // capacity.
      if (!ok || !std::isfinite(v)) v = dms::UNDEFINED_VALUE;
    }
    a.tscra.set(i, v);
  }
}

// Works out axial, shear and hoop stress whatever k is, then picks one or combines them. The
// vertex's ETA must already be known to lie in 0..1, and YZLOC and VRTXPR to reach vertex i, since
// neither is tested here.
bool beamStress(const StressArrays& a, int64_t i, int64_t e, const ElementRow& row, int32_t k, double& value,
                std::string_view& outside) {
  value = 0.0;
  outside = {};
  std::array<double, 6> q;
  if (!beamQuantities(a, e, a.eta(i), q, outside)) return false;
  const double n = q[0], vy = q[1], vz = q[2], tq = q[3], my = q[4], mz = q[5];
  const int32_t st = intWord(a.mgetyp, row.geo);
  auto g = [&](int32_t w) { return rowWord(a.tgepa, row.geo, a.mxgepr, w); };
  std::array<double, 20> r{};
  // TCRGEO rows have the same length as TGEPA rows, MXGEPR. Words past it are filled with 0, so a
  // dimension word up to 20 can be read from r without a further test.
  for (int32_t w = 1; w <= 20; ++w) r[static_cast<std::size_t>(w - 1)] = rowWord(a.tcrgeo, row.geo, a.mxgepr, w);
  const auto dimension = [&](int32_t w) { return r[static_cast<std::size_t>(w - 1)]; };
  // A stress formed from an undefined quantity, pressure, property (TGEPA) or dimension (TCRGEO) is
  // undefined (the quotients would make it a number).
  const bool sigmaUndefined = dms::anyUndefined({n, my, mz, g(secprop::kA), g(secprop::kIy), g(secprop::kIz)});
  bool tauUndefined = false, hoopUndefined = false;
  const double y = a.yzloc(2 * i - 1), z = a.yzloc(2 * i);

  double s1 = 0, s2 = 0, s3 = 0;
  const bool sigmaOk = quotient(n, g(secprop::kA), s1) && quotient(my * z, g(secprop::kIy), s2) &&
                       quotient(mz * y, g(secprop::kIz), s3);
  // The bending terms carry opposite signs: with N/A = 10, My z / Iy = 4 and Mz y / Iz = 3 the
  // stress is 10 - 4 + 3 = 9.
  const double sigma = s1 - s2 + s3;
  // Keeps z / yt away from a division by 0. At y = 0 the quotient becomes huge and theta goes to
  // 90 degrees; at the centre, with z = 0 too, theta is 0.
  const double yt = std::abs(y) < 1e-20 ? 1e-20 : y;
  const double theta = std::atan(std::abs(z / yt));
  double tau = 0, hoop = 0;
  bool tauOk = true, hoopOk = true;
  if (isType(st, SecType::Pipe)) {
    double qy = 0, qz = 0, torsion = 0;
    tauOk = quotient(vy, g(secprop::kASy), qy) && quotient(vz, g(secprop::kASz), qz) && SECTAU(st, r, tq, torsion);
    tauUndefined = dms::anyUndefined({vy, vz, tq, g(secprop::kASy), g(secprop::kASz), dimension(dim::pipe::kD),
                                      dimension(dim::pipe::kT)});
    // The shares are added by magnitude, so shear and torsion never cancel. At y = 0 and z not 0,
    // practically only qy and the torsion count.
    tau = std::abs(qy * std::sin(theta)) + std::abs(qz * std::cos(theta)) + torsion;
    // Otherwise the hoop stress stays 0 and counts as defined, so component 3 gives 0 and von
    // Mises goes on without it. An element outside MFRACT reads as 0 and passes the first
    // condition.
    if (intWord(a.mfract, e) == 0 && a.ifpipe > 0) {
      // p Di / (2 t): Di = 0.5, p = 10 and t = 0.01 give 0.25 * 10 / 0.01 = 250.
      hoopOk = quotient(r[dim::pipe::kDi - 1] * 0.5 * realWord(a.presst, e), r[dim::pipe::kT - 1], hoop);
      hoopUndefined = dms::anyUndefined({realWord(a.presst, e), dimension(dim::pipe::kDi), dimension(dim::pipe::kT)});
    }
  } else if (isType(st, SecType::IBeam) || isType(st, SecType::Box) || isType(st, SecType::UnsymI)) {
    // The node code is the first word of the vertex's group: with stride 4, vertex 3 reads word 9.
    // Any code other than web or flange leaves the transverse shear at 0.
    const int32_t c = dms::nint(a.vrtxpr(int64_t{a.stride} * (i - 1) + 1));
    if (c == kNodeWeb) {
      tauOk = quotient(vz, g(secprop::kASz), tau);
      tauUndefined = dms::anyUndefined({vz, g(secprop::kASz)});
    } else if (c == kNodeFlange) {
      tauOk = quotient(vy, g(secprop::kASy), tau);
      tauUndefined = dms::anyUndefined({vy, g(secprop::kASy)});
    }
    // Taken before the box's torsion is added, so that the torsion always raises the shear stress.
    tau = std::abs(tau);
    if (isType(st, SecType::Box)) {
      double torsion = 0;
      tauOk = SECTAU(st, r, tq, torsion) && tauOk;
      tau += torsion;
      tauUndefined = tauUndefined || dms::anyUndefined({tq, dimension(dim::box::kTt), dimension(dim::box::kTb),
                                                         dimension(dim::box::kTy), dimension(dim::box::kH),
                                                         dimension(dim::box::kB)});
    }
  }
  // Only the parts that k uses count: an undefined pressure spoils hoop and von Mises but leaves
  // the axial stress usable. This precedes the ok flags, so a stress with both an undefined word
  // and a zero divisor returns true with the undefined value.
  const bool undefined = ((k == 1 || k == kVonMises) && sigmaUndefined) ||
                         ((k == 2 || k == kVonMises) && tauUndefined) || ((k == 3 || k == kVonMises) && hoopUndefined);
  if (undefined) {
    value = dms::UNDEFINED_VALUE;
    return true;
  }
  switch (k) {
    case 1: value = sigma; return sigmaOk;
    case 2: value = tau; return tauOk;
    case 3: value = hoop; return hoopOk;
    case kVonMises:
      // Plane-stress von Mises: axial 100, hoop 50 and no shear give sqrt(10000 - 5000 + 2500),
      // about 86.6.
      value = std::sqrt(sigma * sigma - sigma * hoop + hoop * hoop + 3 * tau * tau);
      return sigmaOk && tauOk && hoopOk;
    default: return true;
  }
}

void XMOV06(int64_t nmovnp, int32_t k, const StressArrays& a, int32_t unit, int32_t& ierr) {
  static constexpr std::string_view kLine = "***** ERROR IN XMOV06 ********";
  if (!verticesFit(nmovnp, a, true, unit)) return dms::failRoutine(unit, "XMOV06", ierr);
  for (int64_t i = 1; i <= nmovnp; ++i) {
    const int64_t e = a.mastel(i);
    ElementRow row;
    a.el.get(e, row);
    const int32_t t = row.type;
    // Unlike in XMOV05 the type is not reduced, so a type above the offset that is not listed
    // passes here, matches no branch below and gets 0.
    if (t != kBeam && t != kPlate9 && t != et::kPlate && t != et::kShell3 && t <= kSuper) {
      a.tscra.set(i, dms::UNDEFINED_VALUE);
      continue;
    }
    // A superelement's ETA is a local coordinate of its own model.
    if (t > kSuper && superelementListed(a.sup, e)) {
      // Moves i to the last vertex it filled or zeroed, and the loop's own step then goes to the
      // next one. An error is added to ierr but does not stop the frame.
      superelementStresses(a.sup, a.mastel, nmovnp, e, k, a.tscra, i, unit, ierr);
      continue;
    }
    const double eta = a.eta(i);
    if (eta < 0) return illegalVertex(kLine, i, unit, ierr);
    double v = 0.0;
    if (t == kBeam) {
      if (eta > 1) return illegalVertex(kLine, i, unit, ierr);
      std::string_view outside;
      if (!beamStress(a, i, e, row, k, v, outside)) {
        // A name in outside means a data fault that ends the frame; an empty one means a bad
        // divisor, which costs only this vertex its value.
        if (!outside.empty()) return forceOutside(kLine, outside, unit, ierr);
        v = dms::UNDEFINED_VALUE;
      }
    } else if (t == kPlate9) {
      if (k == kVonMises) v = plateStress(a, e, dms::nint(eta));
    } else if (t == et::kPlate || t == et::kShell3) {
      std::array<double, dms::relpa::kShellMises> head{};
      for (int32_t w = 1; w <= dms::relpa::kShellMises; ++w) head[static_cast<std::size_t>(w - 1)] = relpaWord(a, e, w);
      v = SHLVMS(head, dms::nint(eta), k);
    }
    a.tscra.set(i, v);
  }
}

int64_t runEnd(const dms::IntArr& mastel, int64_t nmovnp, int64_t e, int64_t i) {
  // Only adjacent vertices count: with MASTEL 7 7 9 7, the run of element 7 from vertex 1 ends at
  // 2.
  int64_t last = i;
  while (last < nmovnp && mastel(last + 1) == e) ++last;
  return last;
}

dms::RealArr frameUpTo(const dms::RealArr& tscra, int64_t last) {
  // A value takes two words of the underlying storage, hence the factor 2: last = 5 keeps words 1
  // to 10. The clamp turns a negative last into an empty frame and one too large into the whole
  // frame.
  return {tscra.v.sub(1, 2 * std::clamp<int64_t>(last, 0, tscra.size())), tscra.name};
}

void zeroRun(const dms::IntArr& mastel, int64_t nmovnp, int64_t e, dms::RealArr tscra, int64_t& i) {
  const int64_t last = runEnd(mastel, nmovnp, e, i);
  for (int64_t j = i; j <= last; ++j) tscra.set(j, 0.0);
  i = last;
}

void superelementRun(const Superelements& sup, const dms::IntArr& mastel, int64_t nmovnp, int64_t e,
                     std::string_view routine, const SuperelementFill& fill, dms::RealArr tscra, int64_t& i,
                     int32_t unit, int32_t& ierr) {
  const int64_t last = runEnd(mastel, nmovnp, e, i);
  dms::WorkSpace model, results;
  // The fill works on its own counter and error word, so after a failure i still marks the start
  // of the run and all of it can be set to 0.
  int64_t at = i;
  int32_t e2 = 0;
  if (superelementBlocks(sup, e, model, results)) fill(model, results, at, frameUpTo(tscra, last), e2);
  else dms::failRoutine(unit, routine, e2);
  if (e2 == 0 && at > i) {
    // The fill leaves at one past its last vertex. For a run 4..7, at = 9 is cut back to give i =
    // 7. With at = 6, i becomes 5 and the caller's loop meets vertices 6 and 7 as a new run.
    i = std::min(at, last + 1) - 1;
    return;
  }
  ierr += e2;
  zeroRun(mastel, nmovnp, e, tscra, i);
}

void superelementStresses(const Superelements& sup, const dms::IntArr& mastel, int64_t nmovnp, int64_t e,
                          int32_t component, dms::RealArr tscra, int64_t& i, int32_t unit, int32_t& ierr) {
  superelementRun(sup, mastel, nmovnp, e, "SSH_MOVSTR ",
                  [&](dms::WorkSpace model, dms::WorkSpace results, int64_t& at, dms::RealArr frame, int32_t& err) {
                    SSH_MOVSTR(component, model, results, at, frame, unit, err);
                  },
                  tscra, i, unit, ierr);
}

void SSH_MOVSTR(int32_t component, dms::WorkSpace model, dms::WorkSpace results, int64_t& i, dms::RealArr tscra,
                int32_t unit, int32_t& ierr) {
  dms::WorkSpace wm, wt;
  const bool found = dms::locateStorage(model, "MSTRU", 1, dms::PointerQuery::Argtip, unit, wm) == dms::Located::Found;
  const bool foundT = dms::locateStorage(results, "TNSTRS", 2, dms::PointerQuery::Argtip, unit, wt) == dms::Located::Found;
  const int32_t e = found && foundT ? 0 : -1;
  const dms::IntArr mstru{wm, "MSTRU"};
  const dms::RealArr tnstrs{wt, "TNSTRS"};
  if (e != 0) return dms::failRoutine(unit, "SSH_MOVSTR ", ierr);
  int32_t pe = 0;
  const int64_t nnp = dms::GTSTRU(mstru.v, "NNP", unit, pe), nnpsup = dms::GTSTRU(mstru.v, "NNPSUP", unit, pe);
  dms::GTSTRU(mstru.v, "MXNSTR", unit, pe);
  if (pe != 0) {
    ierr += pe;
    return;
  }
  // When no vertices remain, the counter does not move, which superelementRun takes as nothing
  // filled and sets the run to 0.
  const int64_t m = std::max<int64_t>(nnp - nnpsup, 0);
  // The second column occupies words m + 1 to 2m, so with m = 10 vertex 3 reads word 13. Other
  // components write zeros and do not need the array's size.
  if (component == kVonMises && tnstrs.size() < 2 * m) {
    dms::indexOutside(unit, "", "TNSTRS");
    return dms::failRoutine(unit, "SSH_MOVSTR ", ierr);
  }
  // The copy stops at the end of the frame the caller gave.
  for (int64_t j = 1; j <= m && tscra.has(i + j - 1); ++j)
    tscra.set(i + j - 1, component == kVonMises ? realWord(tnstrs, m + j) : 0.0);
  // Advances by the full count even when the copy stopped at the frame's end; superelementRun cuts
  // the counter back to the run.
  i += m;
}

namespace {
// The linear field w1 + y w2 + z w3, undefined where it takes a share of an undefined word.
double linearField(double y, double z, std::span<const double, 11> w) {
  // For w = (20, 5, -2), y = 0.1 and z = 0.5 the result is 20 + 0.5 - 1 = 19.5. An undefined inner
  // result has weight 1 in the outer step, so it carries through.
  return betweenStations(1, betweenStations(1, w[0], y, w[1]), z, w[2]);
}
}  // namespace

double TEMPSP(int32_t sectype, double y, double z, std::span<const double, 11> w) {
  double sum = 0;
  // Magnitudes are summed so that words of opposite sign cannot cancel and pass for a purely
  // linear row.
  for (std::size_t k = 3; k < 11; ++k) sum += std::abs(w[k]);
  if (sum <= 1e-6) return linearField(y, z, w);
  if (!isType(sectype, SecType::IBeam) && !isType(sectype, SecType::Box)) return 0.0;
  // Indices are 0-based, and z = 0 belongs to the upper group. Within a group the order is
  // positive y, middle, negative y: z = 0.2 and y = -0.1 read index 8, which is w9.
  const std::size_t base = z < 0 ? 3 : 6;  // w4..w6 below the axis, w7..w9 above
  if (y > 1e-6) return w[base];
  if (y < -1e-6) return w[base + 2];
  return w[base + 1];
}

void XMOVTE(int64_t nmovnp, int32_t mxtpel, dms::RealArr tempt, dms::IntArr mastel, dms::RealArr yzloc,
            const ElementTable& el, dms::IntArr mgetyp, dms::RealArr tscra, int32_t unit, int32_t& ierr) {
  if (nmovnp > 0) {
    dms::expects(tscra.size() >= nmovnp, "a frame of NMOVNP values");
    if (!holds(mastel.size(), nmovnp, "MASTEL", unit) || !holds(yzloc.size(), 2 * nmovnp, "YZLOC", unit))
      return dms::failRoutine(unit, "XMOVTE", ierr);
  }
  for (int64_t i = 1; i <= nmovnp; ++i) {
    const int64_t e = mastel(i);
    ElementRow row;
    double v = 0.0;
    // Only the structure's elements have a TEMPT row.
    if (el.get(e, row) && e <= el.nel) {
      std::array<double, 11> w{};
      for (int32_t k = 1; k <= 11; ++k) w[static_cast<std::size_t>(k - 1)] = rowWord(tempt, e, mxtpel, k);
      const double y = yzloc(2 * i - 1), z = yzloc(2 * i);
      // With at most 10 words per row, words 4 to 10 are ignored even when set; only longer rows
      // let them replace the linear field.
      v = mxtpel <= 10 ? linearField(y, z, w) : TEMPSP(intWord(mgetyp, row.geo), y, z, w);
    }
    tscra.set(i, v);
  }
}

}  // namespace animexp
