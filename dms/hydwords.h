// Hydrodynamic data of a step: the word positions of an element's row of TWLHYD (MXHYDP 8-byte
// reals an element), words counted from 1 as the data model counts them.
#pragma once

#include <cstdint>

namespace dms::twlhyd {
inline constexpr int32_t kDiameter = 1;        // hydrodynamic diameter; below 1e-6 the element has no data
inline constexpr int32_t kShort2 = 2;          // short layout: the value of selector 1
inline constexpr int32_t kShort3 = 3;          // short layout: the value of selector 2
inline constexpr int32_t kShort5 = 5;          // short layout: the value the load history scales
inline constexpr int32_t kLoadHistory = 8;     // number of the element's load history (rounded)
inline constexpr int32_t kShort14 = 14;        // short layout: the value of selector 6 (1 when missing)
inline constexpr int32_t kShort15 = 15;        // short layout: the value of selector 7 (0 when missing)
inline constexpr int32_t kDefinition = 17;     // definition type of the value (rounded)
inline constexpr int32_t kDefinitionHistory = 18;  // load history of definition type 1 (rounded)
inline constexpr int32_t kWindTables = 24;     // 1 (rounded): selectors 2, 4 and 21 come from the wind tables
inline constexpr int32_t kDefinedValue = 25;   // the value of definition type 3
inline constexpr int32_t kLongLayout = 25;     // rows of this many words or more hold the long layout
}  // namespace dms::twlhyd
