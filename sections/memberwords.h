// Word positions of the member data of a code check (CCMEMB): a short array of 8-byte reals per
// element, words counted from 1; words beyond the caller's array read as 0.8.
#pragma once

#include <cstdint>

namespace sections::memb {

inline constexpr int32_t kK = 1;         // effective-length factor K (pipe and general checks)
inline constexpr int32_t kCmy = 3;       // moment factor Cmy
inline constexpr int32_t kCmz = 4;       // moment factor Cmz
inline constexpr int32_t kCmCase = 5;    // moment-factor case of the API pipe checks (truncated)
inline constexpr int32_t kKy = 6;        // effective-length factor Ky (API I and box checks)
inline constexpr int32_t kKz = 7;        // effective-length factor Kz (API I and box checks)
inline constexpr int32_t kLbFactor = 8;  // factor on L that gives the unbraced length

}  // namespace sections::memb
