// The member code check of a step's beams.
#include "animexp/frames/stress/xtab25.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "sections/forcewords.h"
#include "sections/resultwords.h"
#include "sections/secrec.h"
#include "sections/secsize.h"

namespace animexp {

namespace {

using dms::eltype::kBeam;
constexpr double kTiny = 1e-10f;          // the 4-byte 1e-10 of the scale and member tests
constexpr double kRecordTiny = 1e-10;     // the 8-byte 1e-10 of the record's ratio and check points
constexpr double kRatio = 1.2f;           // Fu / Fy when the record has none
constexpr double kResidual = 0.1f;        // Fr / Fy
constexpr double kBuckling = 0.8;         // a buckling-length coefficient not given
constexpr int32_t kCopied = 10;           // record words copied into result words 51-60
constexpr int32_t kResultCopy = 51;
constexpr int32_t kHandedBack = 20;       // result words copied into the record for -k
constexpr int32_t kSecondLength = 14;     // RELPA word of the second length
constexpr int32_t kLength = 1;            // RELPA word of the member length

// The unit factors of a step: length, force and moment, and J (stresses).
struct Units {
  double j = 1, fl = 1, ff = 1, fm = 1;
};
Units unitsOf(double scale, double fy) {
  if (scale >= kTiny) return {scale, 1, scale, scale};
  if (fy > 2000000) return {1e-6, 1000, 1, 1000};
  if (fy > 2000) return {0.001, 1000, 1000, 1e6};
  return {};
}

// True when the rule's member check reads force word k (from 0, rows of sections::ccforce): the
// SNAME rules read the axial force and the moments only, the others every word.
bool readsForceWord(std::string_view rule, std::size_t k) {
  namespace cf = sections::ccforce;
  const auto w = static_cast<int32_t>(k % cf::kRowWords) + 1;
  return !rule.starts_with("SNAME") || w == cf::kN || w == cf::kMy || w == cf::kMz;
}

// True when a word of the geometry that CodeCheck_Sect reads is undefined: the properties A, It,
// Iy, Iz, Wpy and Wpz of every type, and the dimensions of a pipe, I or box section's plates.
bool sectionUndefined(std::span<const double> row, std::span<const double> prop, int32_t st) {
  namespace sp = sections::secprop;
  for (int32_t k : {sp::kA, sp::kIt, sp::kIy, sp::kIz, sp::kWpy, sp::kWpz})
    if (static_cast<std::size_t>(k) <= prop.size() && dms::isUndefined(prop[static_cast<std::size_t>(k - 1)])) return true;
  return sections::shapeWordsUndefined(row, st);
}

}  // namespace

std::string_view codeCheckRule(int32_t code) {
  switch (code) {
    case 101: return "SNAME_LRFD";
    case 102: return "SNAME_WSD ";
    case 103: return "NORSOK    ";
    case 201: return "API_LRFD  ";
    case 202: return "API_WSD   ";
    default: return "          ";
  }
}

void XTAB25(int32_t code, int32_t nel, double scale, std::span<double> record, dms::RealArr relpa, int32_t mxelre,
            dms::RealArr tfle, dms::IntArr mpevec, dms::IntArr meltyp, dms::IntArr melgeo, dms::IntArr mgetyp,
            dms::RealArr tcrgeo, dms::RealArr tgepa, int32_t mxgepr, dms::RealArr tmidfo, [[maybe_unused]] dms::RealArr tzyb,
            [[maybe_unused]] int32_t mxzyb, int32_t mxbucf, dms::RealArr bucfac, int32_t unit, int32_t& ierr,
            const CodeCheckSeam& seam) {
  dms::expects(record.size() >= static_cast<std::size_t>(kHandedBack), "a code-check record of 20 words or more");
  const auto fail = [&] { dms::failRoutine(unit, "XTAB25", ierr); };
  const auto outside = [&](std::string_view name) {
    dms::indexOutside(unit, "", name);
    fail();
  };
  if (mxelre < dms::relpa::secondResult(3)) return fail();
  const double ratio = record[0] > kRecordTiny ? record[0] : kRatio;
  const int32_t points = record[1] > kRecordTiny ? dms::nint(record[1]) : 3;
  const std::string_view rule = codeCheckRule(code);
  std::array<double, kCopied> kept{};
  std::copy_n(record.begin(), kCopied, kept.begin());

  const int64_t first = nel < 0 ? -int64_t{nel} : 1, last = nel < 0 ? -int64_t{nel} : nel;
  if (last >= first && (!meltyp.has(last) || !relpa.has(last * mxelre))) return outside(meltyp.has(last) ? "RELPA" : "MELTYP");

  std::array<double, sections::CCPLATE_LD * sections::CCPLATE_ROWS> plate;
  std::array<double, sections::CCSECT_LEN> sect;
  std::array<double, sections::CCRESULT_LEN> result;
  std::array<double, 18> force;
  std::vector<double> row(static_cast<std::size_t>(std::max(mxgepr, 0))), prop(row.size());
  std::vector<double> memb(static_cast<std::size_t>(std::max(mxbucf, 0)));
  // The result of element i: the record's words for a single element, else its RELPA result words.
  const auto handBack = [&](int64_t i, const std::array<double, sections::CCRESULT_LEN>& res) {
    if (nel < 0) {
      std::copy_n(res.begin(), kHandedBack, record.begin());
    } else {
      for (int32_t k = dms::relpa::result(1); k <= dms::relpa::secondResult(3); ++k)
        relpa.set((i - 1) * mxelre + k, res[0] - 1);
    }
  };
  for (int64_t i = first; i <= last; ++i) {
    auto r = [&](int32_t k) { return relpa((i - 1) * mxelre + k); };
    if (meltyp(i) != kBeam) {
      for (int32_t k = dms::relpa::result(1); k <= dms::relpa::secondResult(3); ++k) relpa.set((i - 1) * mxelre + k, -1.0);
      continue;
    }
    const int64_t g = melgeo.has(i) ? melgeo(i) : 0;
    if (!mgetyp.has(g)) return outside("MGETYP");
    if (!tcrgeo.has(g * mxgepr)) return outside("TCRGEO");
    if (!tgepa.has(g * mxgepr)) return outside("TGEPA");
    const int32_t st = mgetyp(g);
    for (int32_t k = 1; k <= mxgepr; ++k) {
      row[static_cast<std::size_t>(k - 1)] = tcrgeo((g - 1) * mxgepr + k);
      prop[static_cast<std::size_t>(k - 1)] = tgepa((g - 1) * mxgepr + k);
    }
    const double fy = r(dms::relpa::kYield), modulus = r(dms::relpa::kModulus);
    const double second = mxelre >= kSecondLength ? r(kSecondLength) : 0.0;
    const double length = std::max(second, r(kLength));
    // The step's yield stress, modulus and lengths, or a word of the section that the check reads,
    // undefined (the marker, or NaN): the member has no check value, and the check, which would
    // read them, is not run.
    if (dms::anyUndefined({fy, modulus, second, r(kLength)}) || sectionUndefined(row, prop, st)) {
      result.fill(0.0);
      std::copy(kept.begin(), kept.end(), result.begin() + (kResultCopy - 1));
      result[0] = sections::ccres::kNotFinite;
      handBack(i, result);
      continue;
    }
    const Units u = unitsOf(scale, fy);
    const double yield = u.j * fy;

    // The section of this element alone: nothing of the element before stays.
    plate.fill(0.0);
    sect.fill(0.0);
    int32_t nplate = 0, e = 0;
    seam.sect(row, prop, st, yield, ratio * yield, u.j * modulus, kResidual * yield, plate, sect, nplate,
              sections::CCPLATE_LD, rule, e);
    if (e != 0) return fail();
    if (u.fl != 1) {
      for (int32_t p = 0; p < sections::CCPLATE_ROWS; ++p) {
        plate[static_cast<std::size_t>(p * sections::CCPLATE_LD)] *= u.fl;
        plate[static_cast<std::size_t>(p * sections::CCPLATE_LD + 1)] *= u.fl;
      }
      const double l2 = u.fl * u.fl, l3 = l2 * u.fl, l4 = l2 * l2;
      sect[0] *= l2;
      for (std::size_t k = 1; k <= 3; ++k) sect[k] *= l4;
      for (std::size_t k = 4; k <= 7; ++k) sect[k] *= l3;
      if (sections::isType(st, sections::SecType::IBeam)) sect[8] *= l4 * l2;
    }

    const int64_t b0 = (i - 1) * int64_t{mxbucf};
    if (mxbucf > 0 && !bucfac.has(b0 + mxbucf)) return outside("BUCFAC");
    for (int32_t k = 1; k <= mxbucf; ++k) {
      const double c = bucfac(b0 + k);
      memb[static_cast<std::size_t>(k - 1)] = c < kTiny ? kBuckling : c;
    }

    if (!mpevec.has(i)) return outside("MPEVEC");
    const int64_t p = mpevec(i);
    if (p < 1 || !tfle.has(p + 11)) return outside("TFLE");
    for (int64_t k = 0; k < 12; ++k) force[static_cast<std::size_t>(k)] = tfle(p + k);
    const std::size_t nforce = points == 3 ? 18 : 12;
    if (nforce == 18) {
      if (!tmidfo.has(6 * i)) return outside("TMIDFO");
      for (int64_t k = 0; k < 6; ++k) force[static_cast<std::size_t>(12 + k)] = tmidfo(6 * (i - 1) + 1 + k);
    }
    // An undefined stored force (the marker, or NaN) that the rule reads is no number for the
    // check, whatever the scale.
    bool undefinedForce = false;
    for (std::size_t k = 0; k < nforce; ++k) undefinedForce |= readsForceWord(rule, k) && dms::isUndefined(force[k]);
    for (std::size_t k = 0; k < nforce; ++k) force[k] *= k % 6 < 3 ? u.ff : u.fm;

    result.fill(0.0);
    std::copy(kept.begin(), kept.end(), result.begin() + (kResultCopy - 1));
    seam.check(sections::CCPLATE_LD, rule, st, sect, length * u.fl, memb, std::span<const double>(force.data(), nforce),
               {}, nplate, plate, {}, result, row, unit, e, 1.0, 1.0);
    if (e != 0) return fail();
    // A member that was checked with an undefined force has no utilisation: 987, as a value that
    // is not a number gives.
    if (undefinedForce && result[0] != sections::ccres::kNoResult) result[0] = sections::ccres::kNotFinite;
    handBack(i, result);
  }
}

}  // namespace animexp
