// GEO2CR: dispatch of a dimension row to the calculator of its section type.
#include "sections/geo2cr.h"

#include <algorithm>
#include <array>

#include "dms/failure.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "sections/dimwords.h"
#include "sections/othersec.h"
#include "sections/pipeibox.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

namespace {

// A pipe: the main record, and for a tapered pipe that asks for them the records of its two
// ends (end 1 untapered with the given diameters, end 2 with D2 and the same wall).
void pipeRecords(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& jerr) {
  std::array<double, SECPROP_LEN> loc{};
  for (int64_t k = 1; k <= SECPROP_LEN; ++k) loc[static_cast<size_t>(k - 1)] = detail::word(row, k);
  const int32_t flag = dms::nint(detail::at(loc, dim::pipe::kEndFlag));
  const double t = detail::at(loc, dim::pipe::kT);
  const double d2 = detail::at(loc, dim::pipe::kD2);

  TUBCRO(loc, prop.first(std::min<size_t>(prop.size(), SECPROP_LEN)), lun, jerr);
  if (jerr != 0) return;
  if (flag != PIPE_END_FLAG) {
    detail::put(prop, secprop::kPipeTaper, 0.0);
    return;
  }
  if (!(d2 > 1e-10) || prop.size() < static_cast<size_t>(SECPROP_LEN_ENDS)) return;

  detail::at(loc, dim::pipe::kD2) = 0.0;
  TUBCRO(loc, prop.subspan(secprop::kEnd1 - 1, SECPROP_LEN), lun, jerr);
  if (jerr != 0) return;
  detail::at(loc, dim::pipe::kDi) = d2 - 2 * t;
  detail::at(loc, dim::pipe::kD) = d2;
  TUBCRO(loc, prop.subspan(secprop::kEnd2 - 1, SECPROP_LEN), lun, jerr);
}

}  // namespace

std::span<const int32_t> calculatorWords(int32_t itype) {
  switch (static_cast<SecType>(itype)) {
    case SecType::Pipe: return dim::pipe::kRead;
    case SecType::IBeam: return dim::ibeam::kRead;
    case SecType::Box: return dim::box::kRead;
    default: return {};
  }
}

bool calculatorWordsUndefined(std::span<const double> row, int32_t itype) {
  for (int32_t k : calculatorWords(itype)) {
    // A pipe's end flag asks for the end records only; the main record is not computed from it.
    if (static_cast<SecType>(itype) == SecType::Pipe && k == dim::pipe::kEndFlag) continue;
    if (dms::isUndefined(detail::word(row, k))) return true;
  }
  return false;
}

void GEO2CR(std::span<double> row, std::span<double> prop, int32_t itype, int32_t lun, int32_t& ierr) {
  int32_t jerr = 0;
  switch (static_cast<SecType>(itype)) {
    case SecType::Pipe: pipeRecords(row, prop, lun, jerr); break;
    case SecType::IBeam: ICROSS(row, prop, lun, jerr); break;
    case SecType::Box: BOXCRO(row, prop, lun, jerr); break;
    case SecType::UnsymI: CROUSI(row, prop, lun, jerr); break;
    case SecType::Given: GIVCRO(row, prop, lun, jerr); break;
    case SecType::Arbitrary: ARBCRO(row, prop, lun, jerr); break;
    case SecType::SolidBar: BARCRO(row, prop, lun, jerr); break;
    case SecType::Composite: Comp_StoGeo(row, prop, lun, jerr); break;
    default: return;  // no calculator: the record is not written and this is no error
  }
  if (jerr != 0) {
    dms::failRoutine(lun, "GEO2CR", ierr);
  }
}

}  // namespace sections
