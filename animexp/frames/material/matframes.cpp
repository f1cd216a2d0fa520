// Material, section and zero frames.
#include "animexp/frames/material/matframes.h"

#include <cmath>

#include "dms/elemaccess.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/materialwords.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "sections/dimwords.h"
#include "sections/secrec.h"

namespace animexp {

namespace et = dms::eltype;

namespace {

namespace dim = sections::dim;
using sections::SecType;
using sections::isType;

constexpr int32_t kNodeWeb = 2;           // node code of a web or side-plate vertex
constexpr int32_t kNodeFlange = 3;        // node code of a flange vertex

bool isPlateType(int32_t type) { return type == et::kMembrane || type == et::kPlate || type == et::kShell3; }
int32_t reducedType(int32_t type) { return type > et::kSuperOffset ? type - et::kSuperOffset : type; }

// Word k of row r of a table of rows of len 8-byte words; 0 outside the row or the table.
double rowWord(const dms::RealArr& table, int64_t r, int32_t len, int32_t k) {
  if (r < 1 || k < 1 || k > len) return 0.0;
  const int64_t i = (r - 1) * len + k;
  return table.has(i) ? table(i) : 0.0;
}

int32_t intWord(const dms::IntArr& a, int64_t i) { return a.has(i) ? a(i) : 0; }

// True when a vertex array holds need entries; otherwise its "Index outside array" line.
bool holds(int64_t have, int64_t need, std::string_view name, int32_t unit) {
  if (have >= need) return true;
  dms::indexOutside(unit, "", name);
  return false;
}

// The vertex arrays every section evaluator reads hold the mesh's nmovnp vertices.
bool sectionVerticesFit(int64_t n, const dms::IntArr& mastel, const dms::RealArr& vrtxpr, int32_t stride,
                        const dms::RealArr& yzloc, const dms::RealArr& tscra, int32_t unit) {
  if (n <= 0) return true;
  dms::expects(tscra.size() >= n && stride >= 1, "a frame of NMOVNP values and a VRTXPR stride of at least 1");
  return holds(mastel.size(), n, "MASTEL", unit) && holds(vrtxpr.size(), int64_t{stride} * (n - 1) + 1, "VRTXPR", unit) &&
         holds(yzloc.size(), 2 * n, "YZLOC", unit);
}

// The thickness rule of a beam vertex: section type st, node code c, offset z, the geometry's
// dimension row r. False when the rule gives no thickness (a type-4 section whose flag word is
// not 1, section types 6 and above, a node code other than 2 or 3 on types 2, 3 and 5).
template <class Row>
bool beamThickness(int32_t st, int32_t c, double z, int32_t mxgepr, const Row& r, double& t) {
  t = 0.0;
  if (isType(st, SecType::Pipe)) {
    t = r(dim::pipe::kT);
    return true;
  }
  if (isType(st, SecType::IBeam)) {
    if (c == kNodeWeb) t = r(dim::ibeam::kTy);
    else if (c == kNodeFlange) t = z < 0 ? r(dim::ibeam::kTb) : r(dim::ibeam::kTt);
    else return false;
    return true;
  }
  if (isType(st, SecType::Box)) {
    // The flange below the axis reads word 3 and the one above word 4, as the engine's rule has
    // it (the box record itself names word 3 the top plate).
    if (c == kNodeWeb) t = r(dim::box::kTy);
    else if (c == kNodeFlange) t = z < 0 ? r(dim::box::kTt) : r(dim::box::kTb);
    else return false;
    return true;
  }
  if (isType(st, SecType::General)) {
    if (dms::nint(r(mxgepr)) != 1) return false;
    t = r(dim::general::kWall);
    return true;
  }
  if (isType(st, SecType::UnsymI)) {
    if (c == kNodeWeb) t = r(dim::unsymi::kTw);
    else if (c == kNodeFlange) t = r(dim::unsymi::kTf1);
    else return false;
    return true;
  }
  return false;
}

// XMOV18 and XMOV20.
void zeroFrame(std::string_view line, int64_t n, dms::RealArr tscra, dms::IntArr mastel, int32_t unit,
               int32_t& ierr) {
  if (n > 0) dms::expects(tscra.size() >= n, "a frame of NMOVNP values");
  const bool fits = n <= 0 || holds(mastel.size(), n, "MASTEL", unit);
  for (int64_t i = 1; i <= n; ++i) {
    if (!fits || mastel(i) < 1) {
      dms::wrfmt(unit, "(A)", line);
      ierr = -1;
      return;
    }
    tscra.set(i, 0.0);
  }
}

}  // namespace

void XMOV18(int64_t nmovnp, dms::RealArr tscra, dms::IntArr mastel, int32_t unit, int32_t& ierr) {
  zeroFrame("***** ERROR IN XMOV18 ********", nmovnp, tscra, mastel, unit, ierr);
}

void XMOV20(int64_t nmovnp, dms::RealArr tscra, dms::IntArr mastel, int32_t unit, int32_t& ierr) {
  zeroFrame("***** ERROR IN XMOV20 ********", nmovnp, tscra, mastel, unit, ierr);
}

void XMOVTH(int64_t nmovnp, int32_t mxgepr, const ElementTable& el, dms::IntArr mgetyp, dms::RealArr tcrgeo,
            dms::IntArr mastel, dms::RealArr vrtxpr, dms::RealArr tscra, int32_t stride, dms::RealArr yzloc,
            int32_t unit, int32_t& ierr) {
  if (!sectionVerticesFit(nmovnp, mastel, vrtxpr, stride, yzloc, tscra, unit)) return dms::failRoutine(unit, "XMOVTH", ierr);
  for (int64_t i = 1; i <= nmovnp; ++i) {
    double v = 0.0;
    ElementRow e;
    if (el.get(mastel(i), e)) {
      const int32_t type = reducedType(e.type);
      auto row = [&](int32_t k) { return rowWord(tcrgeo, e.geo, mxgepr, k); };
      double code = vrtxpr(int64_t{stride} * (i - 1) + 1);
      if (isPlateType(type)) {
        v = row(dim::plate::kT);
      } else if (type == et::kBeam) {
        const int32_t st = intWord(mgetyp, e.geo);
        if (isType(st, SecType::Arbitrary)) {
          double t = 0, s = 0;
          dms::R4PACK(code, t, s, 2);
          v = s >= 1 && std::isfinite(t) && t <= 10000 ? t : 0.0;
        } else {
          beamThickness(st, dms::nint(code), yzloc(2 * i), mxgepr, row, v);
        }
      }
    }
    tscra.set(i, v);
  }
}

void XMOVMA(int64_t nmovnp, int32_t mxgepr, const ElementTable& el, dms::IntArr mgetyp, dms::RealArr tcrgeo,
            dms::IntArr mastel, dms::RealArr vrtxpr, dms::RealArr tscra, int32_t stride, dms::RealArr yzloc,
            dms::RealArr tmapa, int32_t mxmapr, int32_t unit, int32_t& ierr) {
  if (!sectionVerticesFit(nmovnp, mastel, vrtxpr, stride, yzloc, tscra, unit)) return dms::failRoutine(unit, "XMOVMA", ierr);
  const double pi = 3.14159f;
  for (int64_t i = 1; i <= nmovnp; ++i) {
    double v = 0.0;
    ElementRow e;
    if (el.get(mastel(i), e)) {
      auto row = [&](int32_t k) { return rowWord(tcrgeo, e.geo, mxgepr, k); };
      double t = 0.0;
      if (isPlateType(e.type)) {
        t = row(dim::plate::kT);
      } else if (e.type == et::kBeam) {
        const int32_t st = intWord(mgetyp, e.geo);
        const int32_t code = dms::nint(vrtxpr(int64_t{stride} * (i - 1) + 1));
        // A section given by its properties without a wall: a round bar's area spread over its
        // perimeter (no wall for an area that is not positive).
        if (!beamThickness(st, code, yzloc(2 * i), mxgepr, row, t) && isType(st, SecType::General)) {
          const double area = row(dim::general::kA);
          t = dms::isUndefined(area) ? dms::UNDEFINED_VALUE : area > 0 ? 0.5 * std::sqrt(area / pi) : 0.0;
        }
      }
      // A mass from an undefined density or wall is undefined (a product would be a share of it).
      const double density = rowWord(tmapa, e.mat, mxmapr, dms::tmapa::kDensity);
      v = dms::isUndefined(density) || dms::isUndefined(t) ? dms::UNDEFINED_VALUE : density * t;
    }
    tscra.set(i, v);
  }
}

void XMOV14(std::string_view label, int64_t nmovnp, int32_t mxmapr, const ElementTable& el, dms::IntArr matyp,
            dms::IntArr mastel, dms::RealArr tscra, dms::RealArr tmapa, int32_t mode, dms::RealArr relpa,
            int32_t mxelre, int32_t unit, int32_t& ierr) {
  struct Pick {
    std::string_view label;
    int32_t word;
  };
  static constexpr Pick kMaterial[] = {{LABEL_MODULUS, dms::tmapa::kModulus},
                                       {LABEL_POISSON, dms::tmapa::kPoisson},
                                       {LABEL_YIELD, dms::tmapa::kYield},
                                       {LABEL_DENSITY, dms::tmapa::kDensity},
                                       {LABEL_EXPANSION, dms::tmapa::kExpansion}};
  static constexpr Pick kStep[] = {{LABEL_MODULUS, dms::relpa::kModulus}, {LABEL_YIELD, dms::relpa::kYield}};
  const std::string text = dms::fxtext(label, 30);
  int32_t k = 0;
  if (mode == 1 || mode == 2)
    for (const Pick& p : mode == 1 ? std::span<const Pick>(kMaterial) : std::span<const Pick>(kStep))
      if (p.label == text) k = p.word;
  const bool fits = k != 0 && (nmovnp <= 0 || holds(mastel.size(), nmovnp, "MASTEL", unit));
  if (!fits) {
    dms::wrfmt(unit, "(A)", "***** ERROR IN XMOV14 ********");
    ierr = -1;
    return;
  }
  if (nmovnp > 0) dms::expects(tscra.size() >= nmovnp, "a frame of NMOVNP values");
  for (int64_t i = 1; i <= nmovnp; ++i) {
    double v = 0.0;
    const int64_t element = mastel(i);
    ElementRow e;
    if (el.get(element, e)) {
      const int32_t type = reducedType(e.type);
      if (type == et::kBeam || isPlateType(type)) {
        if (mode == 1 && intWord(matyp, e.mat) == static_cast<int32_t>(dms::MatType::Isotropic))
          v = rowWord(tmapa, e.mat, mxmapr, k);
        else if (mode == 2)
          v = rowWord(relpa, element, mxelre, k);
      }
    }
    tscra.set(i, v);
  }
}

void XMOVLB(int64_t nmovnp, int32_t option, dms::IntArr mastel, dms::RealArr eta, dms::RealArr lambac,
            const ElementTable& el, int32_t mxgepr, dms::RealArr tgepa, int32_t mxmapr, dms::RealArr tmapa,
            dms::RealArr tscra, int32_t unit, int32_t& ierr) {
  if (nmovnp > 0) {
    dms::expects(tscra.size() >= nmovnp, "a frame of NMOVNP values");
    if (!holds(mastel.size(), nmovnp, "MASTEL", unit) || !holds(eta.size(), nmovnp, "ETA", unit))
      return dms::failRoutine(unit, "XMOVLB", ierr);
  }
  for (int64_t i = 1; i <= nmovnp; ++i) {
    double v = dms::UNDEFINED_VALUE;
    const int64_t element = mastel(i);
    ElementRow e;
    // Only the structure's elements have a LAMBAC row (end 1, end 2, middle).
    if (el.get(element, e) && element <= el.nel && lambac.has(3 * element)) {
      const double l1 = lambac(3 * element - 2), l2 = lambac(3 * element - 1), lm = lambac(3 * element);
      const double h = eta(i), s = 2 * h - 1;
      // The vertex lies on the half from its end station to the middle one.
      v = h < 0.5 ? betweenStations(-s, l1, 1 - std::abs(s), lm) : betweenStations(s, l2, 1 - std::abs(s), lm);
      // An undefined value stays undefined: dividing it would make it a finite value.
      if (option < 0 && !dms::isUndefined(v)) {
        const double fy = rowWord(tmapa, e.mat, mxmapr, dms::tmapa::kYield);
        const double my = rowWord(tgepa, e.geo, mxgepr, sections::secprop::kWpy) * fy;
        const double mz = rowWord(tgepa, e.geo, mxgepr, sections::secprop::kWpz) * fy;
        const double capacity = std::sqrt(my * my + mz * mz);
        // A capacity from an undefined yield stress or plastic modulus is undefined.
        const bool undefined = dms::anyUndefined({fy, rowWord(tgepa, e.geo, mxgepr, sections::secprop::kWpy),
                                                  rowWord(tgepa, e.geo, mxgepr, sections::secprop::kWpz)});
        v = !undefined && capacity > 0 && std::isfinite(capacity) ? v / capacity : dms::UNDEFINED_VALUE;
      }
    }
    tscra.set(i, v);
  }
}

}  // namespace animexp
