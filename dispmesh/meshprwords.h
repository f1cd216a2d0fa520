// Mesh parameters (MESHPR): 5 integers per element, words counted from 1 as the data model
// counts them. The generators read them; the build fills them (the keyword table's defaults
// replace the words still below 1).
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>

#include "dispmesh/wordat.h"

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

namespace dispmesh {

// Word k of an element's MESHPR row (a span, vector or array of its words), as every generator
// reads it and the driver and the shell generators set it; a row that does not hold the word
// breaks the caller's contract (the driver hands over all 5).
template <typename Row>
auto& meshWord(Row& row, int32_t k) {
  using Word = std::remove_reference_t<decltype(*std::data(row))>;
  static_assert(std::is_same_v<std::remove_const_t<Word>, int32_t>, "a MESHPR row holds 32-bit integers");
  return detail::wordAt(std::span<Word>(std::data(row), std::size(row)), k, "MESHPR row");
}

}  // namespace dispmesh

// Integration-point records (MIPPAR), element e's words from MIPPAR(MPMIPPAR(e)) to
// MIPPAR(MPMIPPAR(e + 1) - 1).
namespace dispmesh::mippar {

inline constexpr int32_t kKind = 1;           // the kind of the record
inline constexpr int32_t kCount = 2;          // n, the number of positions
inline constexpr int32_t kFirstPosition = 3;  // positions along the element in thousandths, words 3 to n + 2
inline constexpr double kPerPosition = 1000;  // stored units a unit of relative position

}  // namespace dispmesh::mippar
