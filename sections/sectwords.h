// Word positions of the section record of a code check (CCSECT): CCSECT_LEN 8-byte reals, words
// counted from 1, as CodeCheck_Sect builds it from the property record.
#pragma once

#include <cstdint>

namespace sections::ccsect {

inline constexpr int32_t kA = 1;           // area A
inline constexpr int32_t kIy = 2;          // second moment Iy
inline constexpr int32_t kIz = 3;          // second moment Iz
inline constexpr int32_t kIt = 4;          // torsion constant It
inline constexpr int32_t kSy = 5;          // elastic section modulus about y
inline constexpr int32_t kSz = 6;          // elastic section modulus about z
inline constexpr int32_t kPlasticY = 7;    // plastic value about y (a plastic modulus or moment)
inline constexpr int32_t kPlasticZ = 8;    // plastic value about z
inline constexpr int32_t kWarping = 9;     // warping constant (I sections); 10 for the TTC chord
inline constexpr int32_t kChordCode = 10;  // CCTTC_CODE for the TTC chord, else 0

}  // namespace sections::ccsect
