// ARBOPN_STO and PACK4D: the packed per-segment division list of an arbitrary open section.
#include "dispmesh/arbopn.h"

#include <algorithm>

#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace dispmesh {

namespace {

constexpr int32_t kPackedEntries = 16;  // entries held by the four packed words

}  // namespace

void ARBOPN_STO(int32_t mode, int32_t defDiv, int32_t& nDiv, int32_t& length, std::span<int32_t> list,
                std::span<int32_t> w, int32_t unit, int32_t& ierr) {
  dms::expects(list.size() >= static_cast<std::size_t>(ARBOPN_MAXSEG) && w.size() >= 4,
               "ARBOPN_STO: list of 99 entries and W of 4 words");
  if (mode == 1) {
    if (length > kPackedEntries) {
      w[0] = -length;
      w[1] = list[0];
      w[2] = 0;
      w[3] = 0;
      return;
    }
    // Entries beyond the list pack as 0.
    for (int32_t k = 0; k < 4; ++k) {
      int32_t four[4];
      for (int32_t i = 0; i < 4; ++i) four[i] = 4 * k + i < length ? list[static_cast<std::size_t>(4 * k + i)] : 0;
      PACK4D(four, w[static_cast<std::size_t>(k)], 1);
    }
    return;
  }
  if (mode == 2) {
    std::fill(list.begin(), list.begin() + ARBOPN_MAXSEG, 0);
    nDiv = defDiv > 0 ? defDiv : 2;
    if (w[0] < 0) {
      // A count beyond the list (damaged data) is held to the list's 99 entries.
      length = static_cast<int32_t>(std::min<int64_t>(-int64_t{w[0]}, ARBOPN_MAXSEG));
      std::fill(list.begin(), list.begin() + length, w[1]);
      return;
    }
    for (int32_t k = 0; k < 4; ++k) PACK4D(list.subspan(static_cast<std::size_t>(4 * k)).first<4>(), w[k], 2);
    int32_t firstZero = 0;
    for (int32_t i = 1; i <= kPackedEntries && firstZero == 0; ++i)
      if (list[static_cast<std::size_t>(i - 1)] == 0) firstZero = i;
    length = firstZero - 1;
    if (length <= 0) length = kPackedEntries;
    return;
  }
  dms::wrfmt(unit, "(/,2X,'*** ERROR IN ARBOPN_STO ***')");
  ierr = -1;
}

void PACK4D(std::span<int32_t, 4> four, int32_t& packed, int32_t mode) {
  if (mode == 1) {
    packed =
        dms::saturateWord(int64_t{four[0]} * 1000000 + int64_t{four[1]} * 10000 + int64_t{four[2]} * 100 + four[3]);
  } else if (mode == 2) {
    const int32_t p = packed;
    four[0] = p / 1000000;
    four[1] = (p % 1000000) / 10000;
    four[2] = (p % 10000) / 100;
    four[3] = p % 100;
  }
}

}  // namespace dispmesh
