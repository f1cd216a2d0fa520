// ZNTOMO: visual-geometry records by element type and section type, and eccentricity vectors.
#include "dispmesh/zntomo.h"

#include <array>
#include <cmath>
#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/wordat.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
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

// Word k of one geometry's section row: 0 beyond mxgepr words or outside TCRGEO.
class SectionRow {
 public:
  SectionRow(const dms::ConstRealArr& tcrgeo, int64_t geometry, int32_t mxgepr)
      : t_(tcrgeo), base_((geometry - 1) * mxgepr), mxgepr_(mxgepr) {}
  double operator()(int32_t k) const {
    if (k < 1 || k > mxgepr_) return 0.0;
    return t_.has(base_ + k) ? t_(base_ + k) : 0.0;
  }
  int32_t length() const { return mxgepr_; }

 private:
  const dms::ConstRealArr& t_;
  int64_t base_;
  int32_t mxgepr_;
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
  const double r1 = g(dim::pipe::kD) / 2;
  rec.put(cr::cone::kRadius1, r1);
  rec.put(cr::cone::kRadius2, g(dim::pipe::kD2) > kEndLimit ? g(dim::pipe::kD2) / 2 : r1);
  rec.put(cr::cone::kThickness, g(dim::pipe::kT));
  if (rec.length() >= kDentRecord)
    for (int32_t k = cr::cone::kDentFirst; k <= cr::cone::kDentLast; ++k)
      rec.put(k, g(dim::pipe::kDentFirst + (k - cr::cone::kDentFirst)));
}

// End-2 word of a tapered section: the end-2 value when it reaches the limit, else the end-1 value.
double endTwo(double end2, double end1, double limit, bool inclusive) {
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
  const double radius = std::sqrt(area / static_cast<double>(3.14f));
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
      const double leg1 = g(us::kW1) + g(us::kW2);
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

}  // namespace

void ZNTOMO(int32_t nel, int32_t nge, int32_t mxgepr, int32_t r, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& melgeo, const dms::ConstIntArr& mgetyp, const dms::ConstRealArr& tcrgeo,
            const dms::RealArr& crodat, int32_t necc, int32_t eccflg, const dms::ConstRealArr& ecc,
            const dms::RealArr& eccvec, int32_t unit, int32_t& ierr) {
  dms::expects(r >= cr::kMinWords, "ZNTOMO: records of 10 words or more");
  dms::expects(meltyp.size() >= nel && melgeo.size() >= nel, "ZNTOMO: MELTYP and MELGEO of NEL entries");
  dms::expects(crodat.size() >= int64_t{r} * nel, "ZNTOMO: CRODAT of R x NEL reals");
  dms::expects(ecc.size() >= int64_t{ecc::kWords} * necc && eccvec.size() >= int64_t{ecc::kVectorWords} * necc,
               "ZNTOMO: ECC and ECCVEC of NECC records");

  for (int64_t k = 1; k <= int64_t{r} * nel; ++k) crodat.set(k, 0.0);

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
