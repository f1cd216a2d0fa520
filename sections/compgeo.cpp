// Comp_StoGeo: a composite section as the plain sum of its components' property records.
#include <array>

#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "sections/dimwords.h"
#include "sections/geo2cr.h"
#include "sections/othersec.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

void Comp_StoGeo(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr) {
  using detail::word;
  constexpr int64_t kBuf = 99;  // words of a component's row and record
  detail::clear(prop, SECPROP_LEN);
  const int64_t rowLen = static_cast<int64_t>(row.size());
  const int32_t n = dms::nint(word(row, dim::composite::kCount));
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t p0 = dms::nint(word(row, dim::composite::kPos + i - 1));
    const int64_t p1 = dms::nint(word(row, dim::composite::kPos + i));
    const int64_t len = p1 - p0 - 2;
    // The component's type word and its len dimension words must lie inside the row and its
    // buffers; a composite inside a composite is refused.
    const bool inRow = i + 2 <= rowLen && p0 >= 1 && p0 + 1 <= rowLen && len >= 0 && len <= kBuf &&
                       p0 + 1 + len <= rowLen;
    const int32_t ctype = inRow ? dms::nint(word(row, p0 + 1)) : 0;
    if (!inRow || ctype == static_cast<int32_t>(SecType::Composite)) {
      dms::wrfmt(lun, "(/,2X,'*** ERROR IN Comp_StoGeo ***')");
      ierr = -1;
      return;
    }
    std::array<double, kBuf> crow{};
    std::array<double, kBuf> crec{};
    for (int64_t k = 1; k <= len; ++k) crow[static_cast<size_t>(k - 1)] = word(row, p0 + 1 + k);
    int32_t cerr = 0;
    GEO2CR(crow, crec, ctype, lun, cerr);
    if (cerr != 0) {
      dms::wrfmt(lun, "(/,2X,'*** ERROR IN Comp_StoGeo ***')");
      ierr = -1;
      return;
    }
    for (int64_t k = 1; k <= SECPROP_LEN; ++k) detail::put(prop, k, word(prop, k) + crec[static_cast<size_t>(k - 1)]);
  }
}

}  // namespace sections
