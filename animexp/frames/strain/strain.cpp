// The element strain record: pointer table, computation and display.
#include "animexp/frames/strain/strain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/strain/strainmethods.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/rounding.h"
#include "dms/strainwords.h"
#include "dms/util.h"
#include "sections/dimwords.h"
#include "sections/geo2cr.h"
#include "sections/secrec.h"
#include "sections/secsize.h"

namespace animexp {

namespace {

namespace ev = dms::endvalues;
namespace es = dms::elstra;
namespace et = dms::eltype;

constexpr double kSimplifiedStrain = 0.15;  // the strain the simplified method's hinge factor takes

double word(const dms::RealArr& a, int64_t i) { return a.has(i) ? a(i) : 0.0; }
int32_t word(const dms::IntArr& a, int64_t i) { return a.has(i) ? a(i) : 0; }
// Word k of row r of a table of rows of len words; 0 outside the row or the table.
double rowWord(const dms::RealArr& a, int64_t r, int32_t len, int32_t k) {
  return r >= 1 && k >= 1 && k <= len ? word(a, (r - 1) * len + k) : 0.0;
}

// The words of one element's strain record: read and written only inside the element's range of
// MPSTRA and inside ELSTRA.
struct Record {
  dms::RealArr elstra;
  int64_t q = 0, last = 0;
  bool inside(int32_t k) const { return q >= 1 && q + k <= last && elstra.has(q + k); }
  double get(int32_t k) const { return inside(k) ? elstra(q + k) : 0.0; }
  void put(int32_t k, double v) const {
    if (inside(k)) elstra.set(q + k, v);
  }
};

// The history method's bookkeeping before segment 1: |MMFAIL| kept in the record; when the element
// fails for the first time, the whole element's kept values are divided between the segments.
void STRSPL(const Record& r, int32_t absFail) {
  const int32_t old = dms::nint(r.get(es::kFailMark));
  if (absFail > 3 && old < 4) {
    for (int32_t k = 0; k < 6; ++k) r.put(es::kKeptDef + 18 + k, r.get(es::kKeptDef + 6 + k));
    for (int32_t k = 0; k < 3; ++k) r.put(es::kKeptPlane + 9 + k, r.get(es::kKeptPlane + 3 + k));
    for (int32_t k = 6; k < 18; ++k) r.put(es::kKeptDef + k, 0.0);
    for (int32_t k = 3; k < 9; ++k) r.put(es::kKeptPlane + k, 0.0);
  }
  r.put(es::kFailMark, absFail);
}

// One element's data for its segments.
struct Beam {
  EndValues forces, upl;  // filled whole before they are read
  std::array<double, 6> midForces, midPl;
  std::span<const double> row, dent;  // the dimension row, the dent record
  int64_t geo = 0;
  int32_t sectype = 0, mmfail = 0, absFail = 0;
  bool shapeUndefined = false;      // a dimension word the section's properties take (TCRGEO)
  bool hardeningUndefined = false;  // a hardening word of THAPA that the tube method reads
  double fy = 0, E = 0, L = 0, Lb = 0, factor = 0;
  double ry = 0, rz = 0, hy = 0, hz = 0;
  Hardening h;
  double diameter() const {
    const auto k = static_cast<std::size_t>(sections::dim::pipe::kD);
    return row.size() >= k ? row[k - 1] : 0.0;
  }
};

// True when a word that segment `end` of the element's method reads is undefined (the marker or
// NaN, dms::isUndefined): the plastic deformations the segment takes (axial and the two rotations
// at each end), the forces the tube method (axial force at end 1 and the four end moments) and the
// hinge method (the moments) weigh, the yield stress, the modulus and the lengths the method reads,
// and the dent record when dents count. STRDEF only copies, negates and halves words, so STRDEF on
// the inputs' flags (1 where undefined) gives the flags of the words the segment takes. The model's
// words count too: the dimensions the section's properties are computed from (every method
// takes them), the simplified method's hardening factor and the tube method's hardening (THAPA).
bool segmentUndefined(const Beam& b, int32_t iAlgStrn, bool dents, int32_t end) {
  const auto flag = [](double x) { return dms::isUndefined(x) ? 1.0 : 0.0; };
  EndValues forces, upl, sf, sd;
  std::array<double, 6> midForces, midPl;
  for (std::size_t k = 0; k < forces.size(); ++k) forces[k] = flag(b.forces[k]), upl[k] = flag(b.upl[k]);
  for (std::size_t k = 0; k < midForces.size(); ++k) midForces[k] = flag(b.midForces[k]), midPl[k] = flag(b.midPl[k]);
  STRDEF(forces, upl, midForces, midPl, b.mmfail, end, sf, sd);
  const auto taken = [](const EndValues& v, int32_t k) { return v[static_cast<std::size_t>(k - 1)] != 0; };
  for (int32_t k : {ev::kAxial1, ev::kAboutY1, ev::kAboutZ1, ev::kAxial2, ev::kAboutY2, ev::kAboutZ2})
    if (taken(sd, k)) return true;
  const bool pipe = b.sectype == static_cast<int32_t>(sections::SecType::Pipe);
  if (dents && dms::anyUndefined(b.dent)) return true;
  if (b.shapeUndefined) return true;
  if (iAlgStrn == 1) return dms::anyUndefined({b.E, b.fy, b.Lb, b.factor});  // the simplified method
  for (int32_t k : {ev::kAboutY1, ev::kAboutZ1, ev::kAboutY2, ev::kAboutZ2})
    if (taken(sf, k)) return true;
  if (pipe && (taken(sf, ev::kAxial1) || dms::isUndefined(b.Lb) || b.hardeningUndefined)) return true;
  return dms::anyUndefined({b.E, b.fy, b.L});
}

// STRHST: the history method for segment s: the method on the current and on the kept
// deformations, each end's planes advanced by the difference where its deformation changed.
void STRHST(const Record& rec, int32_t s, const Beam& b, const EndValues& forces, const EndValues& def,
            bool fibreOnly, SectionCache& cache, StrainResult& res, std::array<double, 2>& aux, int32_t unit,
            int32_t& ierr) {
  const int32_t kd = es::kKeptDef + 12 * (s - 1), kp = es::kKeptPlane + 6 * (s - 1);
  EndValues kept;
  StrainResult planes;
  for (int32_t k = 0; k < 12; ++k) kept[static_cast<std::size_t>(k)] = rec.get(kd + k);
  for (int32_t k = 0; k < 6; ++k) planes[static_cast<std::size_t>(k)] = rec.get(kp + k);
  StrainResult now, before;
  std::array<double, 2> auxKept;
  GTSTRA(def, forces, b.L, b.sectype, b.row, b.fy, b.E, b.Lb, fibreOnly, b.h, now, aux, unit, ierr, &cache, b.geo);
  if (ierr < 0) return;
  GTSTRA(kept, forces, b.L, b.sectype, b.row, b.fy, b.E, b.Lb, fibreOnly, b.h, before, auxKept, unit, ierr, &cache,
         b.geo);
  if (ierr < 0) return;
  for (std::size_t end = 0; end < 2; ++end) {
    double change = 0;
    for (int32_t w : {ev::kAxial1, ev::kAboutY1, ev::kAboutZ1}) {
      const std::size_t k = 6 * end + static_cast<std::size_t>(w - 1);
      change += std::abs(def[k] - kept[k]);
    }
    if (change >= 1e-8)
      for (std::size_t k = 3 * end; k < 3 * end + 3; ++k) planes[k] += now[k] - before[k];
  }
  for (int32_t k = 0; k < 12; ++k) rec.put(kd + k, def[static_cast<std::size_t>(k)]);
  for (int32_t k = 0; k < 6; ++k) rec.put(kp + k, planes[static_cast<std::size_t>(k)]);
  res = planes;
}

}  // namespace

void MKSTRP(int32_t nel, dms::IntArr mpstra, const dms::IntArr& meltyp) {
  dms::expects(mpstra.size() >= std::max(nel, 0) + int64_t{1}, "MPSTRA of NEL + 1 words");
  mpstra.set(1, 1);
  for (int64_t e = 1; e <= nel; ++e) {
    const int64_t next = int64_t{mpstra(e)} + (word(meltyp, e) == et::kBeam ? es::kBeamWords : 1);
    mpstra.set(e + 1, dms::saturateWord(next));
  }
}

void STRA00(const StrainInput& in, dms::RealArr elstra, int32_t unit, int32_t& ierr) {
  const int64_t first = in.nel < 0 ? -int64_t{in.nel} : 1, last = in.nel < 0 ? -int64_t{in.nel} : in.nel;
  // The section properties of each geometry are computed once for the pass.
  SectionCache cache;
  std::vector<double> row(static_cast<std::size_t>(std::max(in.mxgepr, 0)));
  // The dent reduction reads the first words of an element's TDENT row: a longer row is not copied.
  const int32_t dentWords = std::clamp(in.mxdnpr, 0, dms::tdent::kReadWords);
  std::vector<double> dent(static_cast<std::size_t>(dentWords));
  int64_t lastMat = INT64_MIN, lastGeo = INT64_MIN;  // whose rows `hardening`, `factor` and `row` hold
  Hardening hardening;
  double factor = 0;
  bool hardeningUndefined = false, shapeUndefined = false;
  for (int64_t e = first; e <= last; ++e) {
    if (word(in.meltyp, e) != et::kBeam || word(in.melmod, e) >= 1) continue;
    if (!in.mpstra.has(e) || !in.mpstra.has(e + 1)) continue;
    const Record rec{elstra, in.mpstra(e), int64_t{in.mpstra(e + 1)} - 1};

    Beam b;
    b.fy = rowWord(in.relpa, e, in.mxelre, dms::relpa::kYield);
    b.E = rowWord(in.relpa, e, in.mxelre, dms::relpa::kModulus);
    b.L = rowWord(in.relpa, e, in.mxelre, dms::relpa::kLength);
    b.Lb = rowWord(in.relpa, e, in.mxelre, dms::relpa::kSecondLength);
    const int32_t mat = word(in.melmat, e), geo = word(in.melgeo, e);
    // Consecutive elements mostly share their material and geometry: their rows are read again
    // only when they change.
    if (mat != lastMat) {
      lastMat = mat;
      hardening = hardeningOf(in.thapa, in.mxhapr, mat);
      factor = rowWord(in.thapa, mat, in.mxhapr, dms::thapa::kFactor);
      // The hardening reads its first word, and the other two where the first gives hardening.
      const double h1 = rowWord(in.thapa, mat, in.mxhapr, dms::thapa::kH1);
      hardeningUndefined = in.mxhapr >= dms::thapa::kH3 &&
                           (dms::isUndefined(h1) ||
                            (h1 >= 1e-6 && dms::anyUndefined({rowWord(in.thapa, mat, in.mxhapr, dms::thapa::kH2),
                                                              rowWord(in.thapa, mat, in.mxhapr, dms::thapa::kH3)})));
    }
    b.h = hardening;
    b.factor = factor;
    b.hardeningUndefined = hardeningUndefined;
    b.sectype = word(in.mgetyp, geo);
    b.geo = geo;
    if (geo != lastGeo) {
      lastGeo = geo;
      for (int32_t k = 1; k <= in.mxgepr; ++k) row[static_cast<std::size_t>(k - 1)] = rowWord(in.tcrgeo, geo, in.mxgepr, k);
      shapeUndefined = sections::calculatorWordsUndefined(row, word(in.mgetyp, geo));
    }
    b.row = row;
    b.shapeUndefined = shapeUndefined;

    std::array<double, 9> stations{};  // end 1, end 2, middle
    std::array<double, 2> aux{};
    const bool handled = b.sectype >= 1 && b.sectype <= 3;
    if (handled) {
      int32_t e1 = 0;
      // A shape with an undefined dimension leaves the segments undefined: no radius is derived.
      if (in.iAlgStrn == 1 && !b.shapeUndefined) MSC_1028(b.sectype, b.row, b.ry, b.rz, b.hy, b.hz, unit, e1);
      if (e1 < 0) return dms::failRoutine(unit, "STRA00", ierr);
      const int64_t p = word(in.mpevec, e);
      for (int32_t k = 0; k < ev::kWords; ++k) {
        b.forces[static_cast<std::size_t>(k)] = word(in.tfle, p + k);
        b.upl[static_cast<std::size_t>(k)] = word(in.upl, (e - 1) * ev::kWords + k + 1);
      }
      for (int32_t k = 0; k < ev::kMidWords; ++k) {
        b.midForces[static_cast<std::size_t>(k)] = word(in.tmidfo, (e - 1) * ev::kMidWords + k + 1);
        b.midPl[static_cast<std::size_t>(k)] = word(in.tmidpl, (e - 1) * ev::kMidWords + k + 1);
      }
      b.mmfail = word(in.mmfail, e);
      b.absFail = static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{b.mmfail}), INT32_MAX));
      const bool pipe = b.sectype == static_cast<int32_t>(sections::SecType::Pipe);
      if (in.inclDent == 1 && pipe) {
        for (int32_t k = 1; k <= dentWords; ++k) dent[static_cast<std::size_t>(k - 1)] = rowWord(in.tdent, e, in.mxdnpr, k);
        b.dent = dent;
      }
      if (in.iAlgStrn >= 2) STRSPL(rec, b.absFail);

      // A segment computed from an undefined word has undefined strains, and its history is not
      // advanced.
      auto segment = [&](int32_t end, StrainResult& res) {
        if (segmentUndefined(b, in.iAlgStrn, in.inclDent == 1 && pipe, end)) {
          res.fill(dms::UNDEFINED_VALUE);
          return true;
        }
        EndValues sf, sd;
        STRDEF(b.forces, b.upl, b.midForces, b.midPl, b.mmfail, end, sf, sd);
        int32_t m = 0;
        if (in.inclDent == 1 && pipe) DENTRD(b.dent, b.diameter(), b.absFail, end, sd, unit, m);
        if (in.iAlgStrn <= 0)
          GTSTRA(sd, sf, b.L, b.sectype, b.row, b.fy, b.E, b.Lb, in.fibreOnly, b.h, res, aux, unit, m, &cache, b.geo);
        else if (in.iAlgStrn == 1)
          MSC_1026(sd, b.E, b.fy, b.factor, kSimplifiedStrain, b.ry, b.rz, b.Lb, b.hy, b.hz, res, 1, unit, m);
        else
          STRHST(rec, end, b, sf, sd, in.fibreOnly, cache, res, aux, unit, m);
        return m >= 0;
      };
      StrainResult r1{}, r2{};
      if (!segment(1, r1)) return dms::failRoutine(unit, "STRA00", ierr);
      std::copy_n(r1.begin(), 3, stations.begin());
      if (b.absFail < 4) {
        std::copy_n(r1.begin() + 3, 3, stations.begin() + 3);
      } else {
        if (!segment(2, r2)) return dms::failRoutine(unit, "STRA00", ierr);
        std::copy_n(r2.begin() + 3, 3, stations.begin() + 3);
        for (std::size_t k = 0; k < 3; ++k) stations[6 + k] = betweenStations(0.5, r1[3 + k], 0.5, r2[k]);
      }
    }
    double fibre[3] = {0, 0, 0};  // end 1, end 2, middle
    for (int32_t k = 1; k <= 3; ++k) {
      const std::span<const double> plane(stations.data() + 3 * (k - 1), 3);
      fibre[k - 1] = dms::anyUndefined(plane) ? dms::UNDEFINED_VALUE : sections::SECFIB(stations, b.sectype, b.row, k);
    }
    rec.put(es::kFibreEnd1, fibre[0]);
    rec.put(es::kFibreMid, fibre[2]);
    rec.put(es::kFibreEnd2, fibre[1]);
    const double* planes[3] = {&stations[0], &stations[6], &stations[3]};  // end 1, middle, end 2
    const double fibres[3] = {fibre[0], fibre[2], fibre[1]};
    for (int32_t s = 0; s < 3; ++s)
      for (int32_t k = 0; k < 3; ++k) {
        // The fibre-only record clears the plane words, so that no old curvature stays beside it.
        const double v = in.fibreOnly ? (k == 0 ? fibres[s] : 0.0) : planes[s][k];
        rec.put(es::kPlaneEnd1 + 3 * s + k, v);
      }
    for (int32_t k = 0; k < es::kAuxWords; ++k) rec.put(es::kAux + k, k < 2 ? aux[static_cast<std::size_t>(k)] : 0.0);
  }
}

void STRVTX(int64_t nmovnp, const ElementTable& el, const dms::IntArr& mpstra, const dms::IntArr& mastel,
            const dms::RealArr& eta, const dms::RealArr& yzloc, const dms::RealArr& elstra, dms::RealArr tscra) {
  if (nmovnp > 0) dms::expects(tscra.size() >= nmovnp, "a frame of NMOVNP values");
  // Local copies of the views and their sizes: the frame's stores cannot change them, so they
  // stay in registers over the loop.
  const dms::IntArr vertexElement = mastel;
  const dms::RealArr position = eta, offsets = yzloc;
  const dms::RealArr frame = tscra;
  const int64_t nElement = vertexElement.size(), nPosition = position.size(), nOffsets = offsets.size();
  // The vertices of an element come one after the other: its record is read once for them.
  int64_t current = -1;
  enum class Shown { Nothing, Planes, Word } shown = Shown::Nothing;
  double planes[9] = {};  // end 1, middle, end 2
  double single = 0;
  for (int64_t i = 1; i <= nmovnp; ++i) {
    const int64_t e = i <= nElement ? vertexElement(i) : 0;
    if (e != current) {
      current = e;
      shown = Shown::Nothing;
      // Only the elements 1..NEL have a record (the sea's vertices show 0).
      if (e >= 1 && e <= el.nel && mpstra.has(e) && mpstra.has(e + 1)) {
        const int64_t q = mpstra(e), words = int64_t{mpstra(e + 1)} - q;
        if (word(el.meltyp, e) == et::kBeam) {
          if (words >= es::kPlaneWords && elstra.has(q) && elstra.has(q + es::kPlaneWords - 1)) {
            for (int32_t k = 0; k < 9; ++k) planes[k] = elstra(q + es::kPlaneEnd1 + k);
            shown = Shown::Planes;
          }
        } else if (words >= 1 && elstra.has(q)) {
          single = elstra(q);
          shown = Shown::Word;
        }
      }
    }
    double v = 0;
    if (shown == Shown::Planes) {
      const double y = 2 * i - 1 <= nOffsets ? offsets(2 * i - 1) : 0.0;
      const double z = 2 * i <= nOffsets ? offsets(2 * i) : 0.0;
      const double h = i <= nPosition ? position(i) : 0.0;
      // A plane with an undefined word that the vertex weighs is undefined there, and so is a
      // vertex that takes a share of it.
      auto plane = [&](int32_t k) {
        if (dms::isUndefined(planes[k]) || (y != 0 && dms::isUndefined(planes[k + 1])) ||
            (z != 0 && dms::isUndefined(planes[k + 2])))
          return dms::UNDEFINED_VALUE;
        // A word the offset does not weigh is not read (0 times NaN would be NaN).
        const auto share = [](double w, double x) { return w == 0 && !std::isfinite(x) ? 0.0 : w * x; };
        return planes[k] + share(y, planes[k + 1]) + share(z, planes[k + 2]);
      };
      const double s = 2 * h - 1;
      v = h < 0.5 ? betweenStations(-s, plane(0), 1 - std::abs(s), plane(3))
                  : betweenStations(s, plane(6), 1 - std::abs(s), plane(3));
    } else if (shown == Shown::Word) {
      v = single;
    }
    frame.set(i, v);
  }
}

}  // namespace animexp
