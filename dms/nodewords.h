// Node displacements of a step: the word positions of a node's row of U (6 8-byte reals a node,
// the displacements and rotations), words counted from 1 as the data model counts them.
#pragma once

#include <cstdint>

namespace dms::nodeu {
inline constexpr int32_t kWords = 6;  // words a node
inline constexpr int32_t kUx = 1;     // translation along x
inline constexpr int32_t kUy = 2;     // along y
inline constexpr int32_t kUz = 3;     // along z
inline constexpr int32_t kRx = 4;     // rotation about x
inline constexpr int32_t kRy = 5;     // about y
inline constexpr int32_t kRz = 6;     // about z

// Word k of node n's row.
constexpr int64_t word(int64_t n, int32_t k) { return kWords * (n - 1) + k; }
}  // namespace dms::nodeu
