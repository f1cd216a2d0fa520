// Word positions of the arbitrary thin-walled section record ARBSEC_REC in its current layout
// (section type 9; see arbsec.h), 8-byte reals counted from 1.
#pragma once

#include <cstdint>

namespace sections::arbsec {

inline constexpr int32_t kPoints = 1;      // np, the number of points (rounded)
inline constexpr int32_t kSegments = 2;    // ns, the number of segments (rounded)
inline constexpr int32_t kFirstPoint = 3;  // (y, z) of point 1; then the segment values and point pairs

// Words of a current-layout record of np points and ns segments: the two counts, np (y, z) pairs,
// ns segment values and ns point pairs. Data stored behind a record start at the word after it.
constexpr int64_t recordWords(int64_t np, int64_t ns) { return 2 + 2 * np + 3 * ns; }

}  // namespace sections::arbsec
