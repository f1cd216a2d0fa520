// Word positions of a row of the code-check plate table (CCPLATE): one row of CCPLATE_LD 8-byte
// reals per plate, words counted from 1; words 9-20 are not used.
#pragma once

#include <cstdint>

namespace sections::ccplate {

inline constexpr int32_t kWidth = 1;  // plate width b (pipe: the radius)
inline constexpr int32_t kThick = 2;  // plate thickness t
inline constexpr int32_t kEdge = 3;   // edge kind: kEdgeFree or kEdgeSupported
inline constexpr int32_t kEdge2 = 4;  // a second edge code that no check reads
inline constexpr int32_t kFy = 5;     // yield stress Fy
inline constexpr int32_t kFu = 6;     // tensile strength Fu
inline constexpr int32_t kE = 7;      // elastic modulus E
inline constexpr int32_t kFr = 8;     // residual stress Fr

// Edge kinds (word kEdge).
inline constexpr int32_t kEdgeFree = 1;       // one longitudinal edge free
inline constexpr int32_t kEdgeSupported = 2;  // both edges supported

}  // namespace sections::ccplate
