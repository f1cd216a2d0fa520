/*
 * Prints the leading words of a dimension row to an output unit, padding a short row with zeros so
 * that the layout gets fifteen values.
 */
#include "sections/rowword.h"

#include <array>

#include "dms/recfmt.h"

namespace sections::detail {

void writeRowEcho(int32_t lun, std::string_view layout, std::span<const double> row) {
  std::array<double, 15> w{};
  for (int64_t k = 1; k <= 15; ++k) w[static_cast<size_t>(k - 1)] = word(row, k);
  const dms::FmtVal v[] = {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
                           w[8], w[9], w[10], w[11], w[12], w[13], w[14]};
  dms::fmtWrite(lun, layout, v);
}

}  // namespace sections::detail
