// Pressure and coefficient frames.
#include "animexp/frames/load/coefframes.h"

#include <array>
#include <cmath>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/material/matframes.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/hydwords.h"
#include "dms/msgsto.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "seaenv/dirload.h"
#include "seaenv/history.h"
#include "seaenv/records.h"
#include "sections/secsize.h"

namespace animexp {

namespace hw = dms::twlhyd;

namespace et = dms::eltype;

namespace {

using dms::eltype::kBeam;

// The wind coefficient of table s at vertex i of beam element e (undefined when none).
double windValue(int64_t i, int64_t e, int32_t mxcoefpr, const dms::RealArr& elmcoeff, const CoefVertices& v,
                 double windLowZ, int32_t s, int32_t unit, int32_t& err) {
  if (!v.expcoo.has(3 * i) || v.expcoo(3 * i) < windLowZ || !v.yzloc.has(2 * i)) return UNDEFINED_VALUE;
  if (s < 1 || s > 4 || mxcoefpr < 1 || !elmcoeff.has(e * mxcoefpr)) return UNDEFINED_VALUE;
  const double y = v.yzloc(2 * i - 1), z = v.yzloc(2 * i);
  const double pi = 3.14159;
  double angle = std::atan2(-z, y) * 180.0 / pi;
  if (angle < 0) angle += 360.0;
  if (angle > 180) angle -= 180.0;
  std::array<double, 4> values{}, slopes{};
  seaenv::LOA_2013(angle, elmcoeff.v.sub(2 * (e - 1) * mxcoefpr + 1, 2 * int64_t{mxcoefpr}), values, slopes, unit,
                   err);
  return values[static_cast<std::size_t>(s - 1)];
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
  if (nmovnp > 0) {
    dms::expects(frame.size() >= nmovnp, "a frame of NMOVNP values");
    if (!holdsEntries(mastel, nmovnp, unit) || !holdsEntries(vrtxpr, nmovnp, unit))
      return storedFailure(unit, "XMov33", ierr);
  }
  for (int64_t i = 1; i <= nmovnp; ++i) frame.set(i, UNDEFINED_VALUE);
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
  for (int64_t i = first; i <= last; ++i) frame.set(i, UNDEFINED_VALUE);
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
  switch (dms::nint(word(hw::kDefinition))) {
    case 0: return 0.0;
    case 1: {
      const int64_t r = dms::nint(word(hw::kDefinitionHistory));
      double f = 0.0;
      if (r < 1) return 0.0;
      return history(time, timhst, mxthst, r, f, ierr) ? f : UNDEFINED_VALUE;
    }
    case 3: return word(hw::kDefinedValue);
    default: return -1.0;
  }
}

void XMOVHC(int64_t nmovnp, const ElementTable& el, const Hydro& h, const CoefVertices& v, dms::RealArr frame,
            int32_t s, int32_t unit, int32_t& ierr) {
  if (nmovnp > 0) dms::expects(frame.size() >= nmovnp, "a frame of NMOVNP values");
  if (!holdsEntries(h.twlhyd, int64_t{el.nel} * h.mxhydp, unit) || (nmovnp > 0 && !holdsEntries(v.mastel, nmovnp, unit)))
    return dms::lowerError(ierr);
  const bool shortLayout = h.mxhydp < hw::kLongLayout;
  int32_t sel = s;
  if (shortLayout) {
    static constexpr int32_t kFrom[] = {2, 3, 19, 23, 5, 14, 15};
    sel = 0;
    for (int32_t k = 0; k < 7; ++k)
      if (s == kFrom[k]) sel = k + 1;
  }
  int32_t windErr = 0;
  for (int64_t i = 1; i <= nmovnp; ++i) {
    double value = UNDEFINED_VALUE;
    const int64_t e = v.mastel(i);
    ElementRow row;
    const bool known = el.get(e, row) && e <= el.nel &&
                       (row.type == kBeam || row.type == et::kSphere || row.type == et::kPontoon);
    const dms::RealArr w{known && h.mxhydp > 0 ? h.twlhyd.v.sub(2 * (e - 1) * h.mxhydp + 1, 2 * int64_t{h.mxhydp})
                                               : dms::WorkSpace(),
                         h.twlhyd.name};
    auto W = [&](int64_t k) { return w.has(k) ? w(k) : 0.0; };
    if (known && W(hw::kDiameter) >= 1e-6) {
      const bool beam = row.type == kBeam;
      if (shortLayout) {
        const int32_t g = row.geo;
        const int32_t st = h.msutyp.has(g) ? h.msutyp(g) : 0;
        switch (sel) {
          case 1: if (beam) value = W(hw::kShort2); break;
          case 2: if (beam) value = W(hw::kShort3); break;
          case 3:
            if (beam && g >= 1 && h.tsugeo.has(int64_t{g} * h.mxgepr)) {
              std::vector<double> dims(static_cast<std::size_t>(h.mxgepr));
              for (int32_t k = 1; k <= h.mxgepr; ++k) dims[static_cast<std::size_t>(k - 1)] = h.tsugeo((int64_t{g} - 1) * h.mxgepr + k);
              value = 0.5 * (W(hw::kDiameter) - sections::SECSIZ(dims, st));
            }
            break;
          case 4:
            if (beam) value = st == 2 ? 0.0 : (W(hw::kShort5) < 1e-6 ? 1.0 : UNDEFINED_VALUE);
            break;
          case 5: {
            const int64_t r = dms::nint(W(hw::kLoadHistory));
            double f = 0.0;
            if (r < 1) value = W(hw::kShort5);
            else if (history(h.time, h.timhst, h.mxthst, r, f, ierr)) value = W(hw::kShort5) * f;
            break;
          }
          case 6: if (beam) value = h.mxhydp < hw::kShort14 ? 1.0 : W(hw::kShort14); break;
          case 7: if (beam) value = h.mxhydp < hw::kShort15 ? 0.0 : W(hw::kShort15); break;
          default: break;
        }
      } else if (s >= 1 && s <= h.mxhydp) {
        value = W(s);
        if ((s == 2 || s == 4 || s == 21) && dms::nint(W(hw::kWindTables)) == 1) {
          const int32_t table = s == 2 ? 2 : (s == 4 ? 3 : 1);
          value = beam ? windValue(i, e, h.mxcoefpr, h.elmcoeff, v, -1e6, table, unit, windErr) : UNDEFINED_VALUE;
        } else if (s == hw::kDefinedValue && h.iznver < 867) {
          value = HYDVAL(h.time, w, h.timhst, h.mxthst, ierr);
        }
      }
    }
    frame.set(i, value);
  }
}

}  // namespace animexp
