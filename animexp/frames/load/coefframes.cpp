// Pressure and coefficient frames.
#include "animexp/frames/load/coefframes.h"

#include <array>
#include <cmath>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/material/matframes.h"
#include "dms/arrview.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/hydwords.h"
#include "dms/msgsto.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "seaenv/dirload.h"
#include "seaenv/history.h"
#include "seaenv/records.h"
#include "seaenv/recordwords.h"
#include "sections/secsize.h"

namespace animexp {

namespace hw = dms::twlhyd;

namespace et = dms::eltype;

namespace {

using dms::eltype::kBeam;

// True when table s (1..4) of element e's coefficient record is undefined: a point count that
// places it (counts 1 to s) or a word of its points holds the marker or NaN. The tables follow one
// another as LOA_2013 reads them.
bool tableUndefined(const dms::RealArr& elmcoeff, int64_t e, int32_t mxcoefpr, int32_t s) {
  const auto word = [&](int64_t k) {
    const int64_t i = (e - 1) * mxcoefpr + k;
    return k >= 1 && k <= mxcoefpr && elmcoeff.has(i) ? elmcoeff(i) : 0.0;
  };
  namespace dl = seaenv::dirload;
  int64_t first = dl::kTables;
  for (int32_t k = 0; k < s; ++k) {
    const double count = word(dl::kCounts + k);
    if (dms::isUndefined(count)) return true;
    const int64_t n = dms::nint(count);
    if (k == s - 1)
      for (int64_t w = first; w < first + 2 * n; ++w)
        if (dms::isUndefined(word(w))) return true;
    first += 2 * n;
  }
  return false;
}

// The wind coefficient of table s at vertex i of beam element e (undefined when none, or when
// its table holds an undefined word).
double windValue(int64_t i, int64_t e, int32_t mxcoefpr, const dms::RealArr& elmcoeff, const CoefVertices& v,
                 double windLowZ, int32_t s, int32_t unit, int32_t& err) {
  if (!v.expcoo.has(3 * i) || v.expcoo(3 * i) < windLowZ || !v.yzloc.has(2 * i)) return dms::UNDEFINED_VALUE;
  if (s < 1 || s > 4 || mxcoefpr < 1 || !elmcoeff.has(e * mxcoefpr)) return dms::UNDEFINED_VALUE;
  const double y = v.yzloc(2 * i - 1), z = v.yzloc(2 * i);
  const double pi = 3.14159;
  double angle = std::atan2(-z, y) * 180.0 / pi;
  if (angle < 0) angle += 360.0;
  if (angle > 180) angle -= 180.0;
  std::array<double, 4> values{}, slopes{};
  seaenv::LOA_2013(angle, elmcoeff.v.sub(2 * (e - 1) * mxcoefpr + 1, 2 * int64_t{mxcoefpr}), values, slopes, unit,
                   err);
  return tableUndefined(elmcoeff, e, mxcoefpr, s) ? dms::UNDEFINED_VALUE : values[static_cast<std::size_t>(s - 1)];
}

// The history value of TIMHST row r at the time; false when the row lies outside TIMHST.
bool history(double time, const dms::RealArr& timhst, int32_t mxthst, int64_t r, double& f, int32_t& ierr) {
  const dms::ConstWorkSpace row = seaenv::historyRow(timhst.v, r, mxthst);
  if (row.nwords() == 0) return false;
  f = seaenv::TIMFUN(time, row, ierr);
  return true;
}

}  // namespace

void XMov33(int64_t nmovnp, dms::RealArr frame, dms::IntArr mastel, const ElementTable& el, const Pressures& p,
            int32_t c, dms::RealArr vrtxpr, int32_t unit, int32_t& ierr) {
  const int64_t components = p.nwtipres > 0 ? p.tipres.size() / p.nwtipres : 0;
  if (c < 1 || c > components) return storedFailure(unit, "XMov33", ierr);
  // A TIPRES that is not whole components of NWTIPRES words is read with another width than stored.
  if (int32_t e = 0; !dms::holdsRows(p.tipres, p.nwtipres, c, dms::TableRows::Whole, unit, e))
    return storedFailure(unit, "XMov33", ierr);
  if (nmovnp > 0) {
    dms::expects(frame.size() >= nmovnp, "a frame of NMOVNP values");
    if (!holdsEntries(mastel, nmovnp, unit) || !holdsEntries(vrtxpr, nmovnp, unit))
      return storedFailure(unit, "XMov33", ierr);
  }
  for (int64_t i = 1; i <= nmovnp; ++i) frame.set(i, dms::UNDEFINED_VALUE);
  for (int64_t i = 1; i <= nmovnp; ++i) {
    const int64_t e = mastel(i);
    if (e < 1) return storedFailure(unit, "XMov33", ierr);
    ElementRow row;
    if (!el.get(e, row) || e > el.nel || row.type != kBeam) continue;
    if (!p.mptipres.has(e + 1)) continue;
    const int64_t from = p.mptipres(e), to = p.mptipres(e + 1);
    if (to <= from || !p.mpmippar.has(e)) continue;
    const int64_t q = p.mpmippar(e);
    if (!p.mippar.has(q)) continue;
    double code = vrtxpr(i);
    int32_t a = 0, b = 0, c2 = 0;
    dms::PACK3I(code, a, b, c2, 2);
    const int64_t w = from + b + int64_t{p.mippar(q)} * (c2 - 1) - 1;
    if (w < from || w >= to) continue;
    const int64_t k = int64_t{p.nwtipres} * (c - 1) + w;
    if (p.tipres.has(k)) frame.set(i, p.tipres(k));
  }
}

void XMOVWC(int64_t first, int64_t last, int32_t mxcoefpr, dms::RealArr elmcoeff, const ElementTable& el,
            const CoefVertices& v, double windLowZ, dms::RealArr frame, int32_t s, int32_t unit) {
  if (last >= first) dms::expects(first >= 1 && frame.size() >= last, "a frame of the vertices first..last");
  for (int64_t i = first; i <= last; ++i) frame.set(i, dms::UNDEFINED_VALUE);
  int32_t err = 0;
  for (int64_t i = first; i <= last; ++i) {
    if (!v.mastel.has(i)) break;
    const int64_t e = v.mastel(i);
    ElementRow row;
    if (!el.get(e, row) || e > el.nel || row.type != kBeam) continue;
    frame.set(i, windValue(i, e, mxcoefpr, elmcoeff, v, windLowZ, s, unit, err));
  }
  if (err != 0) dms::MSGSTO(unit, -1, " ");
}

double HYDVAL(double time, dms::RealArr row, dms::RealArr timhst, int32_t mxthst, int32_t& ierr) {
  auto word = [&](int64_t k) { return row.has(k) ? row(k) : 0.0; };
  // An undefined definition or history word tells no value.
  if (dms::isUndefined(word(hw::kDefinition))) return dms::UNDEFINED_VALUE;
  switch (dms::nint(word(hw::kDefinition))) {
    case 0: return 0.0;
    case 1: {
      if (dms::isUndefined(word(hw::kDefinitionHistory))) return dms::UNDEFINED_VALUE;
      const int64_t r = dms::nint(word(hw::kDefinitionHistory));
      double f = 0.0;
      if (r < 1) return 0.0;
      return history(time, timhst, mxthst, r, f, ierr) ? f : dms::UNDEFINED_VALUE;
    }
    case 3: return word(hw::kDefinedValue);
    default: return -1.0;
  }
}

namespace {

// A vertex of the hydrodynamic frame that has data: of an element of type 15, 101 or 104 whose
// TWLHYD row's W1 is 1e-6 or more.
struct HydroVertex {
  int64_t i = 0, e = 0;
  bool beam = false;
  int32_t geo = 0;
  dms::RealArr w;  // the element's TWLHYD row
  // Word k of the row (0 beyond it).
  double W(int64_t k) const { return w.has(k) ? w(k) : 0.0; }
};

// False when vertex i has no hydrodynamic data.
bool hydroVertex(int64_t i, const ElementTable& el, const Hydro& h, const CoefVertices& v, HydroVertex& x) {
  const int64_t e = v.mastel(i);
  ElementRow row;
  if (!el.get(e, row) || e > el.nel || (row.type != kBeam && row.type != et::kSphere && row.type != et::kPontoon))
    return false;
  x.i = i, x.e = e, x.beam = row.type == kBeam, x.geo = row.geo;
  const int64_t words = h.mxhydp;
  x.w = dms::RealArr{words > 0 ? h.twlhyd.v.sub(2 * (e - 1) * words + 1, 2 * words) : dms::WorkSpace(), h.twlhyd.name};
  // An undefined diameter (the marker or NaN alike) does not take the element's data away.
  return x.W(hw::kDiameter) >= 1e-6 || dms::isUndefined(x.W(hw::kDiameter));
}

// The values of the short layout (rows below 25 words).
enum class ShortValue { None, Word2, Word3, Clearance, Flooded, Loaded, Word14, Word15 };

// The short layout's selector map: the frame's selector and the value it asks for; any other
// selector asks for none.
constexpr struct {
  int32_t selector;
  ShortValue value;
} kShortSelectors[] = {
    {2, ShortValue::Word2},   {3, ShortValue::Word3},  {19, ShortValue::Clearance}, {23, ShortValue::Flooded},
    {5, ShortValue::Loaded},  {14, ShortValue::Word14}, {15, ShortValue::Word15},
};

ShortValue shortValueOf(int32_t s) {
  for (const auto& m : kShortSelectors)
    if (m.selector == s) return m.value;
  return ShortValue::None;
}

// The long layout's selectors that the wind tables give when W24 is 1, with their table.
constexpr struct {
  int32_t selector, table;
} kWindSelectors[] = {{2, 2}, {4, 3}, {21, 1}};

// From this version on the long layout's W25 holds its value itself; before it HYDVAL gives it.
constexpr int32_t kStoredDefinedValueFrom = 867;

// Half the hydrodynamic diameter less the outer size of the beam's section (undefined without its
// dimension row).
double clearance(const HydroVertex& x, const Hydro& h, int32_t sectionType) {
  if (x.geo < 1 || !h.tsugeo.has(int64_t{x.geo} * h.mxgepr)) return dms::UNDEFINED_VALUE;
  std::vector<double> dims(static_cast<std::size_t>(h.mxgepr));
  for (int32_t k = 1; k <= h.mxgepr; ++k)
    dims[static_cast<std::size_t>(k - 1)] = h.tsugeo((int64_t{x.geo} - 1) * h.mxgepr + k);
  // An undefined diameter or section size (a dimension it reads undefined) gives an undefined
  // clearance.
  const double size = sections::SECSIZ(dims, sectionType);
  if (dms::isUndefined(x.W(hw::kDiameter)) || dms::isUndefined(size)) return dms::UNDEFINED_VALUE;
  return 0.5 * (x.W(hw::kDiameter) - size);
}

// The short layout's value at a vertex with data: W5 scaled by its load history at every type,
// the others at beams only.
double shortValue(ShortValue sel, const HydroVertex& x, const Hydro& h, int32_t& ierr) {
  if (sel == ShortValue::Loaded) {
    // No history can be told from an undefined history word: W5 is scaled by an undefined factor.
    if (dms::isUndefined(x.W(hw::kLoadHistory))) return dms::UNDEFINED_VALUE;
    const int64_t r = dms::nint(x.W(hw::kLoadHistory));
    double f = 0.0;
    if (r < 1) return x.W(hw::kShort5);
    // A scaled undefined word, or a word scaled by an undefined history value, is undefined.
    if (!history(h.time, h.timhst, h.mxthst, r, f, ierr)) return dms::UNDEFINED_VALUE;
    return dms::isUndefined(x.W(hw::kShort5)) || dms::isUndefined(f) ? dms::UNDEFINED_VALUE : x.W(hw::kShort5) * f;
  }
  if (!x.beam) return dms::UNDEFINED_VALUE;
  const int32_t st = h.msutyp.has(x.geo) ? h.msutyp(x.geo) : 0;
  switch (sel) {
    case ShortValue::Word2: return x.W(hw::kShort2);
    case ShortValue::Word3: return x.W(hw::kShort3);
    case ShortValue::Clearance: return clearance(x, h, st);
    case ShortValue::Flooded: return st == 2 ? 0.0 : (x.W(hw::kShort5) < 1e-6 ? 1.0 : dms::UNDEFINED_VALUE);
    case ShortValue::Word14: return h.mxhydp < hw::kShort14 ? 1.0 : x.W(hw::kShort14);
    case ShortValue::Word15: return h.mxhydp < hw::kShort15 ? 0.0 : x.W(hw::kShort15);
    default: return dms::UNDEFINED_VALUE;
  }
}

// The long layout's value W(s) at a vertex with data, or the wind table in its place, or HYDVAL's.
double longValue(int32_t s, const HydroVertex& x, const Hydro& h, const CoefVertices& v, int32_t unit,
                 int32_t& windErr, int32_t& ierr) {
  if (s < 1 || s > h.mxhydp) return dms::UNDEFINED_VALUE;
  if (dms::nint(x.W(hw::kWindTables)) == 1)
    for (const auto& m : kWindSelectors)
      if (m.selector == s) {
        if (!x.beam) return dms::UNDEFINED_VALUE;
        return windValue(x.i, x.e, h.mxcoefpr, h.elmcoeff, v, -1e6, m.table, unit, windErr);
      }
  if (s == hw::kDefinedValue && h.iznver < kStoredDefinedValueFrom)
    return HYDVAL(h.time, x.w, h.timhst, h.mxthst, ierr);
  return x.W(s);
}

}  // namespace

void XMOVHC(int64_t nmovnp, const ElementTable& el, const Hydro& h, const CoefVertices& v, dms::RealArr frame,
            int32_t s, int32_t unit, int32_t& ierr) {
  if (nmovnp > 0) dms::expects(frame.size() >= nmovnp, "a frame of NMOVNP values");
  if (!holdsEntries(h.twlhyd, int64_t{el.nel} * h.mxhydp, unit) ||
      (nmovnp > 0 && !holdsEntries(v.mastel, nmovnp, unit)))
    return dms::lowerError(ierr);
  const bool shortLayout = h.mxhydp < hw::kLongLayout;
  const ShortValue sel = shortValueOf(s);
  int32_t windErr = 0;  // XMOVHC writes no message of its own
  for (int64_t i = 1; i <= nmovnp; ++i) {
    HydroVertex x;
    double value = dms::UNDEFINED_VALUE;
    if (hydroVertex(i, el, h, v, x))
      value = shortLayout ? shortValue(sel, x, h, ierr) : longValue(s, x, h, v, unit, windErr, ierr);
    frame.set(i, value);
  }
}

}  // namespace animexp
