// Word positions of a wave or current record (a run of 8-byte reals of WALOPR), words counted
// from 1 as the data model counts them.
#pragma once

#include <cstdint>

namespace seaenv::waverec {

inline constexpr int32_t kType = 1;       // the type (rounded): 1 to 9 waves, from 1001 currents
inline constexpr int32_t kAmplitude = 2;  // amplitude (the height for type 2)
inline constexpr int32_t kPeriod = 3;     // period T (s)
inline constexpr int32_t kDirection = 4;  // direction (degrees)
inline constexpr int32_t kPhase = 5;      // phase (radians)
inline constexpr int32_t kLevel = 6;      // still-water level (the reference level of a current)
inline constexpr int32_t kDepth = 7;      // depth
inline constexpr int32_t kRampCount = 8;  // ramp count n; the ramp table from word 9

inline constexpr int32_t kFirstWave = 1;  // wave types are 1 to 9 (rounded)
inline constexpr int32_t kLastWave = 9;

}  // namespace seaenv::waverec
