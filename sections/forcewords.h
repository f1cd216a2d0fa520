// Word positions of the force array of a code check (CCFORCE): six 8-byte reals per check point,
// words counted from 1 within the point's row; point 1 is end 1, point 2 end 2, point 3 the
// middle of the element.
#pragma once

#include <cstdint>

namespace sections::ccforce {

inline constexpr int32_t kN = 1;   // axial force N
inline constexpr int32_t kQy = 2;  // shear force Qy
inline constexpr int32_t kQz = 3;  // shear force Qz
inline constexpr int32_t kMx = 4;  // torsion moment Mx
inline constexpr int32_t kMy = 5;  // bending moment My
inline constexpr int32_t kMz = 6;  // bending moment Mz
inline constexpr int32_t kRowWords = 6;

// Check points.
inline constexpr int32_t kEnd1 = 1;
inline constexpr int32_t kEnd2 = 2;
inline constexpr int32_t kMiddle = 3;

}  // namespace sections::ccforce
