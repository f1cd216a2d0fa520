// ZNTOMO: visual-geometry records by element type and section type, and eccentricity vectors.
#include "dispmesh/zntomo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dispmesh/composite.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/wordat.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "sections/arbsec.h"
#include "sections/dimwords.h"
#include "sections/geo2cr.h"
#include "sections/secrec.h"

namespace dispmesh {

namespace {

namespace cr = crodat;
namespace dim = sections::dim;
using sections::SecType;

// The list-directed error line of ZNTOMO (gfortran puts a blank in front of it).
constexpr std::string_view kErrorLine = "***  ERROR IN ZNTOMO      **";

constexpr double kEndLimit = 1e-6;      // pipe taper and I-section end-2 words count from here
constexpr double kBoxEndLimit = 0.001;  // box end-2 words count from here
constexpr double kPlateStiffened = 1.0;  // a plate section word 2 above it: stiffened panel
constexpr int32_t kDentRecord = cr::cone::kDentLast;  // records this long carry the dent words
constexpr double kDentGiven = 0.1f;     // a dent width above it asks the tube generator for the dent
constexpr int32_t kComponentRow = kCompositeRowWords;  // a composite's component: its section row
constexpr int32_t kComponentRecord = kCompositeRecordWords;  // and its visual-geometry record

// Word k of one geometry's section row: 0 beyond mxgepr words or outside TCRGEO.
class SectionRow {
 public:
  SectionRow(const dms::ConstRealArr& tcrgeo, int64_t geometry, int32_t mxgepr)
      : t_(tcrgeo), base_((geometry - 1) * mxgepr), mxgepr_(mxgepr), held_(mxgepr) {}
  double operator()(int32_t k) const {
    if (k < 1 || k > mxgepr_ || k > held_) return 0.0;
    return t_.has(base_ + k) ? t_(base_ + k) : 0.0;
  }
  int32_t length() const { return mxgepr_; }
  // The first of the words that is undefined, 0 when none is.
  int32_t firstUndefined(std::initializer_list<int32_t> words) const {
    for (int32_t k : words)
      if (dms::isUndefined((*this)(k))) return k;
    return 0;
  }
  // The row of `length` words whose word k is this row's word after + k for k up to `count` (0
  // beyond them and beyond this row), as a composite hands a component to the record tables.
  SectionRow part(int64_t after, int64_t count, int32_t length) const {
    SectionRow r = *this;
    r.base_ = base_ + after;
    r.mxgepr_ = length;
    r.held_ = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(count, int64_t{held_} - after), 0, length));
    return r;
  }

 private:
  const dms::ConstRealArr& t_;
  int64_t base_;
  int32_t mxgepr_;
  int32_t held_;  // words of the row that exist
};

// One element's record: writes beyond word r are dropped.
class Record {
 public:
  Record(const dms::RealArr& crodat, int64_t elem, int32_t r) : c_(crodat), base_((elem - 1) * r), r_(r) {}
  void put(int32_t k, double v) const {
    if (k >= 1 && k <= r_) c_.set(base_ + k, v);
  }
  void code(VisCode c) const { put(cr::kCode, static_cast<double>(static_cast<int32_t>(c))); }
  void code(int32_t c) const { put(cr::kCode, static_cast<double>(c)); }
  int32_t length() const { return r_; }
  // Words from .. from + n - 1 := G1 .. Gn.
  void section(int32_t from, int32_t n, const SectionRow& g) const {
    for (int32_t k = 1; k <= n && from + k - 1 <= r_; ++k) put(from + k - 1, g(k));
  }

 private:
  const dms::RealArr& c_;
  int64_t base_;
  int32_t r_;
};

// True for the element types whose record reads the section row of their geometry.
bool readsSection(int32_t t) {
  using namespace dms::eltype;
  switch (t) {
    case kMembrane: case kPlate: case kPlate134: case kSphere: case kPontoon: case kIce: case kVessel:
    case kEquip4N: case kEquip1N: case kEquip2N: case kBeam:
      return true;
    default:
      return false;
  }
}

// The code of an element type whose record has no further words: springs and shells by their
// generators, every other type its own code (181 SpudCan, 480 SoilDisc, ...).
int32_t ownCode(int32_t t) {
  using namespace dms::eltype;
  switch (t) {
    case kSpringDrawn: case kSpring496: return static_cast<int32_t>(VisCode::Spring);
    case kShell3: case kTriangle: return static_cast<int32_t>(VisCode::Shell3);
    case kQuad8: return static_cast<int32_t>(VisCode::Quad8);
    default: return t;
  }
}

// A tube: radii at both ends, wall thickness and, in a record of 20 words or more, the dent data.
void pipeRecord(const Record& rec, const SectionRow& g) {
  rec.code(VisCode::Cone);
  const double d = g(dim::pipe::kD), d2 = g(dim::pipe::kD2);
  const double r1 = dms::isUndefined(d) ? dms::UNDEFINED_VALUE : d / 2;
  rec.put(cr::cone::kRadius1, r1);
  rec.put(cr::cone::kRadius2, dms::isUndefined(d2) ? dms::UNDEFINED_VALUE : d2 > kEndLimit ? d2 / 2 : r1);
  rec.put(cr::cone::kThickness, g(dim::pipe::kT));
  if (rec.length() >= kDentRecord)
    for (int32_t k = cr::cone::kDentFirst; k <= cr::cone::kDentLast; ++k)
      rec.put(k, g(dim::pipe::kDentFirst + (k - cr::cone::kDentFirst)));
}

// End-2 word of a tapered section: the end-2 value when it reaches the limit, else the end-1 value.
// An undefined end-2 value leaves the word undefined.
double endTwo(double end2, double end1, double limit, bool inclusive) {
  if (dms::isUndefined(end2)) return dms::UNDEFINED_VALUE;
  return (inclusive ? end2 >= limit : end2 > limit) ? end2 : end1;
}

// Type 4 (general section by its properties): a pipe when its last word rounds to 1; otherwise a
// round tube of the area's radius, the area from GEO2CR as section type 2, 3 or 5, else word 1.
// False when GEO2CR refuses the row.
bool generalRecord(const Record& rec, const SectionRow& g, std::vector<double>& row, int32_t unit) {
  const int32_t d = dms::nint(g(g.length()));
  if (d == 1) {
    pipeRecord(rec, g);
    return true;
  }
  double area = g(dim::general::kA);
  if (d == static_cast<int32_t>(SecType::IBeam) || d == static_cast<int32_t>(SecType::Box) ||
      d == static_cast<int32_t>(SecType::UnsymI)) {
    // GEO2CR of a type-5 row writes into the row: it computes on a copy.
    for (int32_t k = 1; k <= g.length(); ++k) row[static_cast<size_t>(k - 1)] = g(k);
    std::array<double, sections::SECPROP_LEN> prop{};
    int32_t e = 0;
    sections::GEO2CR(row, prop, d, unit, e);
    if (e != 0) return false;
    area = detail::wordAt(std::span<const double>(prop), sections::secprop::kA, "section properties");
  }
  const double radius = dms::isUndefined(area) ? dms::UNDEFINED_VALUE : std::sqrt(area / static_cast<double>(3.14f));
  rec.code(VisCode::Cone);
  rec.put(cr::cone::kRadius1, radius);
  rec.put(cr::cone::kRadius2, radius);
  rec.put(cr::cone::kThickness, radius / 10);
  return true;
}

// A beam by the section type of its geometry. False when GEO2CR refuses a type-4 row.
bool beamRecord(const Record& rec, int32_t s, const SectionRow& g, std::vector<double>& row, int32_t unit) {
  switch (static_cast<SecType>(s)) {
    case SecType::Pipe:
      pipeRecord(rec, g);
      break;
    case SecType::IBeam: {
      namespace ib = dim::ibeam;
      namespace ip = cr::iprof;
      rec.code(VisCode::Iprof);
      rec.put(ip::kBottomWidth1, g(ib::kBb));
      rec.put(ip::kTopWidth1, g(ib::kBt));
      rec.put(ip::kHeight1, g(ib::kH));
      rec.put(ip::kBottomWidth2, endTwo(g(ib::kBb2), g(ib::kBb), kEndLimit, true));
      rec.put(ip::kTopWidth2, endTwo(g(ib::kBt2), g(ib::kBt), kEndLimit, true));
      rec.put(ip::kHeight2, endTwo(g(ib::kH2), g(ib::kH), kEndLimit, true));
      rec.put(ip::kWebT, g(ib::kTy));
      rec.put(ip::kTopT, g(ib::kTt));
      rec.put(ip::kBottomT, g(ib::kTb));
      break;
    }
    case SecType::Box: {
      namespace bx = dim::box;
      namespace rb = cr::box;
      rec.code(VisCode::Box);
      rec.put(rb::kBottomWidth1, g(bx::kB));
      rec.put(rb::kTopWidth1, g(bx::kB));
      rec.put(rb::kHeight1, g(bx::kH));
      const double b2 = endTwo(g(bx::kB2), g(bx::kB), kBoxEndLimit, true);
      rec.put(rb::kBottomWidth2, b2);
      rec.put(rb::kTopWidth2, b2);
      rec.put(rb::kHeight2, endTwo(g(bx::kH2), g(bx::kH), kBoxEndLimit, true));
      rec.put(rb::kWebT, g(bx::kTy));
      rec.put(rb::kBottomT, g(bx::kTb));
      rec.put(rb::kTopT, g(bx::kTt));
      break;
    }
    case SecType::General:
      return generalRecord(rec, g, row, unit);
    case SecType::UnsymI: {
      namespace us = dim::unsymi;
      namespace ls = cr::lsect;
      rec.code(VisCode::Lsect);
      const double leg1 = dms::anyUndefined({g(us::kW1), g(us::kW2)}) ? dms::UNDEFINED_VALUE : g(us::kW1) + g(us::kW2);
      rec.put(ls::kLeg1End1, leg1);
      rec.put(ls::kLeg1End2, leg1);
      rec.put(ls::kLeg2End1, g(us::kH));
      rec.put(ls::kLeg2End2, g(us::kH));
      rec.put(ls::kOffsetG, g(us::kTw));
      rec.put(ls::kOffsetH, g(us::kYc));
      rec.put(ls::kOffsetI, g(us::kZc));
      rec.put(ls::kAngle, g(us::kAngle));
      rec.put(ls::kOffsetJ, g(us::kW11));
      break;
    }
    case SecType::Given:
      rec.code(VisCode::Wing);
      rec.section(cr::kShiftedSection, g.length(), g);
      break;
    case SecType::Arbitrary:
      rec.code(VisCode::Arbopn);
      rec.section(cr::arbopn::kSection, g.length(), g);
      break;
    case SecType::SolidBar:
      rec.code(VisCode::Bar);
      rec.put(cr::bar::kShape, g(dim::bar::kShape));
      rec.put(cr::bar::kSide1, g(dim::bar::kSide1));
      rec.put(cr::bar::kSide2, g(dim::bar::kSide2));
      break;
    case SecType::Composite:
      rec.code(VisCode::Composite);
      rec.section(cr::composite::kSection, g.length(), g);
      break;
    default:
      rec.code(dms::eltype::kBeam);
      break;
  }
  return true;
}

// The first undefined word (0: none) of those of the section row that the record of an element
// of type t (a beam: of section type s) is drawn with: the words its generator reads, and the
// words that choose what it draws (a buoy's kind, a bar's shape, the last word of a general
// section, the plate word of a stiffened panel, a tube's end-2 diameter and dent width) first.
// The records that copy the whole row are judged by the words their generators read: a wing
// (given section) its sub-type and the words of it, an open section its counts, points, values
// and point pairs, ice, a vessel and equipment their sub-type and sizes, a composite its count,
// pointers and the words of each component as a section of its own. A stiffened panel reads no
// word of the row.
int32_t undefinedDrawnWord(int32_t t, int32_t s, const SectionRow& g, int32_t r) {
  namespace pp = dim::pipe;
  const auto pipe = [&]() {
    if (const int32_t k = g.firstUndefined({pp::kD, pp::kD2})) return k;
    if (r < kDentRecord) return 0;
    if (const int32_t k = g.firstUndefined({pp::kDentFirst})) return k;
    if (g(pp::kDentFirst) <= kDentGiven) return 0;
    // The dented tube reads the wall thickness as the dent zone's length and prints the dent words.
    return g.firstUndefined({pp::kT, pp::kDentFirst + 1, pp::kDentFirst + 2, pp::kDentLast});
  };
  switch (t) {
    case dms::eltype::kMembrane:
    case dms::eltype::kPlate:
    case dms::eltype::kPlate134:
      return g.firstUndefined({dim::plate::kPanel});
    case dms::eltype::kSphere:
    case dms::eltype::kPontoon: {
      if (const int32_t k = g.firstUndefined({dim::buoy::kKind})) return k;
      const int32_t drawn = t == dms::eltype::kSphere ? dim::buoy::kSphere : dim::buoy::kPontoon;
      return dms::nint(g(dim::buoy::kKind)) == drawn ? g.firstUndefined({dim::buoy::kDiameter}) : 0;
    }
    case dms::eltype::kIce: {
      // The upright cylinder (sub-type 1) of diameter G2 and height G3.
      if (const int32_t k = g.firstUndefined({1})) return k;
      return dms::nint(g(1)) == 1 ? g.firstUndefined({2, 3}) : 0;
    }
    case dms::eltype::kVessel: {
      // Sub-types 1 and 2: the sizes G2 to G4 and the offset G5 to G7.
      if (const int32_t k = g.firstUndefined({1})) return k;
      const int32_t sub = dms::nint(g(1));
      return sub == 1 || sub == 2 ? g.firstUndefined({2, 3, 4, 5, 6, 7}) : 0;
    }
    case dms::eltype::kEquip4N:
      return g.firstUndefined({1});  // the sub-type: 1 draws the template
    case dms::eltype::kEquip1N:
    case dms::eltype::kEquip2N:
      return g.firstUndefined({2, 3});  // height and radius, or section radius and lift
    case dms::eltype::kBeam: break;
    default: return 0;
  }
  namespace ib = dim::ibeam;
  namespace bx = dim::box;
  namespace us = dim::unsymi;
  switch (static_cast<SecType>(s)) {
    case SecType::Pipe: return pipe();
    case SecType::IBeam: return g.firstUndefined({ib::kH, ib::kBt, ib::kBb, ib::kH2, ib::kBt2, ib::kBb2});
    case SecType::Box: return g.firstUndefined({bx::kH, bx::kB, bx::kH2, bx::kB2});
    case SecType::UnsymI:
      return g.firstUndefined({us::kW1, us::kW2, us::kH, us::kTw, us::kYc, us::kZc, us::kW11, us::kAngle});
    case SecType::SolidBar: {
      namespace br = dim::bar;
      if (const int32_t k = g.firstUndefined({br::kShape})) return k;
      const int32_t shape = dms::nint(g(br::kShape));
      if (shape == br::kRound) return g.firstUndefined({br::kSide1});
      if (shape == br::kRectangle) return g.firstUndefined({br::kSide1, br::kSide2});
      return 0;
    }
    case SecType::Given: {
      // A wing: G2 the sub-type; 1 chord, thickness, node code and offset (G3, G4, G5, G7); 2 chord,
      // chord rate, thickness, node code, twist and offset (G3 to G7, G9).
      if (const int32_t k = g.firstUndefined({2})) return k;
      switch (dms::nint(g(2))) {
        case 1: return g.firstUndefined({3, 4, 5, 7});
        case 2: return g.firstUndefined({3, 4, 5, 6, 7, 9});
        default: return 0;
      }
    }
    case SecType::Arbitrary: {
      // The counts of points and segments (G1, G2); in the current layout (both from 1 to the
      // most a record holds) the points, the segment values and the point pairs after them.
      if (const int32_t k = g.firstUndefined({1, 2})) return k;
      const int32_t np = dms::nint(g(1)), ns = dms::nint(g(2));
      if (np < 1 || np > sections::ARB_MAX || ns < 1 || ns > sections::ARB_MAX) return 0;
      for (int32_t k = 3; k <= 2 + 2 * np + 3 * ns && k <= g.length(); ++k)
        if (dms::isUndefined(g(k))) return k;
      return 0;
    }
    case SecType::Composite: {
      // Component i: its pointers G(1 + i) and G(2 + i), its section type at G(p + 1) and its
      // G(p + 2) .. G(p + 1 + count) as the row of a beam's section, count = G(2 + i) - p - 2.
      if (const int32_t k = g.firstUndefined({dim::composite::kCount})) return k;
      const int64_t m = std::min<int64_t>(dms::nint(g(dim::composite::kCount)), int64_t{r} - cr::composite::kPointers);
      for (int32_t i = 1; i <= m; ++i) {
        if (const int32_t k = g.firstUndefined({1 + i, 2 + i})) return k;
        const int64_t p = dms::nint(g(1 + i)), count = int64_t{dms::nint(g(2 + i))} - p - 2;
        if (p + 1 < 1 || p + 1 > g.length()) continue;  // the type word outside the row reads as 0
        const int32_t at = static_cast<int32_t>(p + 1);
        if (const int32_t k = g.firstUndefined({at})) return k;
        const int32_t v = dms::nint(g(at));
        if (v == static_cast<int32_t>(SecType::Composite)) return 0;  // the generator refuses it
        if (count < 0 || count > kComponentRow) continue;
        if (const int32_t k = undefinedDrawnWord(dms::eltype::kBeam, v, g.part(at, count, kComponentRow), kComponentRecord))
          return at + k;
      }
      return 0;
    }
    case SecType::General: {
      // The tube of a last word 1, else the radius of the area: of the dimensions of section type
      // 2, 3 or 5, else of word 1.
      if (const int32_t k = g.firstUndefined({g.length()})) return k;
      switch (dms::nint(g(g.length()))) {
        case 1: return pipe();
        case static_cast<int32_t>(SecType::IBeam):
          return g.firstUndefined({ib::kH, ib::kTy, ib::kBt, ib::kTt, ib::kBb, ib::kTb});
        case static_cast<int32_t>(SecType::Box): return g.firstUndefined({bx::kH, bx::kTy, bx::kTt, bx::kTb, bx::kB});
        case static_cast<int32_t>(SecType::UnsymI):
          return g.firstUndefined({us::kW1, us::kW2, us::kW3, us::kW4, us::kH, us::kTf1, us::kTw, us::kTf2});
        default: return g.firstUndefined({dim::general::kA});
      }
    }
    default: return 0;
  }
}

}  // namespace

void ZNTOMO(int32_t nel, int32_t nge, int32_t mxgepr, int32_t r, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& melgeo, const dms::ConstIntArr& mgetyp, const dms::ConstRealArr& tcrgeo,
            const dms::RealArr& crodat, int32_t necc, int32_t eccflg, const dms::ConstRealArr& ecc,
            const dms::RealArr& eccvec, int32_t unit, int32_t& ierr, std::vector<dms::UndefinedWord>* drawnUndefined) {
  dms::expects(r >= cr::kMinWords, "ZNTOMO: records of 10 words or more");
  dms::expects(meltyp.size() >= nel && melgeo.size() >= nel, "ZNTOMO: MELTYP and MELGEO of NEL entries");
  dms::expects(crodat.size() >= int64_t{r} * nel, "ZNTOMO: CRODAT of R x NEL reals");
  dms::expects(ecc.size() >= int64_t{ecc::kWords} * necc && eccvec.size() >= int64_t{ecc::kVectorWords} * necc,
               "ZNTOMO: ECC and ECCVEC of NECC records");

  for (int64_t k = 1; k <= int64_t{r} * nel; ++k) crodat.set(k, 0.0);
  if (drawnUndefined != nullptr) drawnUndefined->assign(static_cast<std::size_t>(nel > 0 ? nel : 0), {});

  for (int64_t k = 1; k <= necc; ++k) {
    const int64_t from = (k - 1) * ecc::kWords, to = (k - 1) * ecc::kVectorWords;
    const bool extended = eccflg != 0;
    eccvec.set(to + 1, ecc(from + (extended ? ecc::kExtendedX : ecc::kX)));
    eccvec.set(to + 2, ecc(from + (extended ? ecc::kExtendedY : ecc::kY)));
    eccvec.set(to + 3, ecc(from + (extended ? ecc::kExtendedZ : ecc::kZ)));
  }

  std::vector<double> row(static_cast<size_t>(mxgepr > 0 ? mxgepr : 0));
  for (int64_t e = 1; e <= nel; ++e) {
    int32_t t = meltyp(e);
    if (t > dms::eltype::kSuperOffset) t -= dms::eltype::kSuperOffset;
    if (t == dms::eltype::kSpringAsBeam) t = dms::eltype::kBeam;
    const Record rec(crodat, e, r);
    if (!readsSection(t)) {
      rec.code(ownCode(t));
      continue;
    }
    const int32_t geo = melgeo(e);
    if (geo < 1 || geo > nge) {
      dms::wrlist(unit, kErrorLine);
      dms::indexOutside(unit, "", "MELGEO");
      dms::lowerError(ierr);
      return;
    }
    const SectionRow g(tcrgeo, geo, mxgepr);
    if (drawnUndefined != nullptr) {
      const int32_t s = t == dms::eltype::kBeam && mgetyp.has(geo) ? mgetyp(geo) : 0;
      if (const int32_t k = undefinedDrawnWord(t, s, g, r))
        (*drawnUndefined)[static_cast<std::size_t>(e - 1)] = {tcrgeo.name, geo, k};
    }
    switch (t) {
      case dms::eltype::kMembrane:
      case dms::eltype::kPlate:
      case dms::eltype::kPlate134:
        if (g(dim::plate::kPanel) > kPlateStiffened) {
          rec.code(VisCode::Stfpan);
          rec.section(cr::stfpan::kSection, mxgepr, g);
        } else {
          rec.code(VisCode::Membrn);
        }
        break;
      case dms::eltype::kSphere:
        if (dms::nint(g(dim::buoy::kKind)) == dim::buoy::kSphere) {
          rec.code(VisCode::Sphere);
          rec.put(cr::sphere::kRadius, g(dim::buoy::kDiameter) / 2);
        } else {
          rec.code(VisCode::None);
        }
        break;
      case dms::eltype::kPontoon:
        if (dms::nint(g(dim::buoy::kKind)) == dim::buoy::kPontoon) {
          rec.code(VisCode::Pontoon);
          rec.put(cr::pontoon::kDiameter, g(dim::buoy::kDiameter));
        } else {
          rec.code(VisCode::None);
        }
        break;
      case dms::eltype::kIce:
        rec.code(VisCode::Ice);
        rec.section(cr::ice::kSection, cr::ice::kWords, g);
        break;
      case dms::eltype::kVessel:
        rec.code(VisCode::Vessel);
        rec.section(cr::kShiftedSection, mxgepr < r ? mxgepr : r, g);
        break;
      case dms::eltype::kEquip4N:
      case dms::eltype::kEquip1N:
      case dms::eltype::kEquip2N:
        rec.code(t);
        rec.section(cr::kShiftedSection, mxgepr < r ? mxgepr : r, g);
        break;
      default: {  // a beam
        const int32_t s = mgetyp.has(geo) ? mgetyp(geo) : 0;
        if (!beamRecord(rec, s, g, row, unit)) {
          dms::wrlist(unit, kErrorLine);
          dms::lowerError(ierr);
          return;
        }
        break;
      }
    }
  }
}

}  // namespace dispmesh
