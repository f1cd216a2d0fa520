// Mesh parameters (MESHPR): 5 integers per element, words counted from 1 as the data model
// counts them. The generators read them; the build fills them (the keyword table's defaults
// replace the words still below 1).
#pragma once

#include <cstdint>

namespace dispmesh::meshpr {

inline constexpr int32_t kWords = 5;      // words per element
inline constexpr int32_t kAlong = 1;      // k1: divisions along the element (or stations)
inline constexpr int32_t kAround = 2;     // k2: points around a tube, divisions across, or the integration-point kind
inline constexpr int32_t kK3 = 3;         // k3: further divisions (flange, web or plate by section)
inline constexpr int32_t kK4 = 4;         // k4: further divisions
inline constexpr int32_t kIpFlag = 5;     // -99 draws the element at its integration points, else 0
inline constexpr int32_t kAtIntegrationPoints = -99;  // the value of kIpFlag that asks for it
// ARBOPN: words 2 to 5 hold the packed list of divisions per segment.
inline constexpr int32_t kArbopnListFirst = 2;
inline constexpr int32_t kArbopnListLast = 5;

}  // namespace dispmesh::meshpr
