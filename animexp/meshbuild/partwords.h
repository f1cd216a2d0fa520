// Word positions of the display parts' polygon ranges (MPART: two integers a part, words counted
// from 1 as the data model counts them).
#pragma once

#include <cstdint>

namespace animexp::mpart {
// Word of the first polygon of part k.
constexpr int64_t first(int64_t k) { return 2 * k - 1; }
// Word of the last polygon of part k.
constexpr int64_t last(int64_t k) { return 2 * k; }
}  // namespace animexp::mpart
