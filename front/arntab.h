// Trov's table of array names, handed to INIDMS: slot k (1-based) names data array number k, so
// Trov's book-keeping arrays NUMRAF, KEYRAF and IARRNM are the numbers 241, 242 and 243.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace front {

inline constexpr int32_t TROV_NMAX = 240;   // slots of the table
inline constexpr int32_t TROV_NAMLEN = 8;   // characters per slot

// The slots in order; a blank slot is an empty text and names no array.
extern const std::array<std::string_view, TROV_NMAX> TROV_ARNTAB;

}  // namespace front
