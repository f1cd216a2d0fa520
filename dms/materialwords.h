// Material records: the type codes of MATYP and the word positions of a material's row of TMAPA
// (MXMAPR 8-byte reals a material, words counted from 1 as the data model counts them).
#pragma once

#include <cstdint>

namespace dms {

// Material type codes as the database stores them (MATYP).
enum class MatType : int32_t {
  Isotropic = 1,          // isotropic, with its yield stress
  Curve = 2,              // with a curve of point pairs
  Spring = 5,             // spring stiffness matrix
  IsotropicNoYield = 10,  // isotropic, taken without a yield stress
};

}  // namespace dms

// TMAPA: the material row.
namespace dms::tmapa {
inline constexpr int32_t kModulus = 1;    // elastic modulus E
inline constexpr int32_t kPoisson = 2;    // Poisson ratio (isotropic)
inline constexpr int32_t kYield = 3;      // yield stress fy (isotropic)
inline constexpr int32_t kDensity = 4;    // density (isotropic)
inline constexpr int32_t kExpansion = 5;  // thermal expansion (isotropic)
inline constexpr int32_t kPointCount = 8;  // number of point pairs of the material's curve or table
inline constexpr int32_t kFirstPoint = 9;  // first word of the pairs (2 words a point)

// Word of row r, column c (1..6) of a spring material's 6 x 6 stiffness matrix, held column by
// column in words 1..36.
constexpr int32_t springWord(int32_t r, int32_t c) { return 6 * (c - 1) + r; }
}  // namespace dms::tmapa
