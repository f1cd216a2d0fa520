// Element results of a step: the word positions of an element's row of RELPA (MXELRE 8-byte
// reals an element) and the place of a component in TELRES, words counted from 1 as the data
// model counts them.
#pragma once

#include <cstdint>

// RELPA: the element's result row.
namespace dms::relpa {
inline constexpr int32_t kLength = 1;       // member length L
inline constexpr int32_t kShellState = 1;   // shell: its utilisations count only when this rounds to 1
inline constexpr int32_t kShellMises = 2;  // von Mises value of a shell
inline constexpr int32_t kModulus = 4;     // elastic modulus in effect for the step
inline constexpr int32_t kYield = 6;       // yield stress in effect for the step
inline constexpr int32_t kGrowthRate = 11; // radial growth rate of a growing disc (type 181)
inline constexpr int32_t kSecondLength = 14;  // second length Lb of the strain methods
inline constexpr int32_t kPipeEnd1 = 15;   // pipe-end value at end 1
inline constexpr int32_t kPipeEnd2 = 16;   // pipe-end value at end 2

// A pile's utilisation (type 181), spread around its section at angle phi: base +
// byDisplacement cos(phi - D) + byRotation sin(phi - E), D and E the directions of its head
// node's displacement and rotation, scaled so that the largest value is the pile's utilisation.
inline constexpr int32_t kPileUtilisation = 8;   // the pile's utilisation minus 1
inline constexpr int32_t kPileBase = 12;
inline constexpr int32_t kPileByDisplacement = 13;
inline constexpr int32_t kPileByRotation = 14;

// The check points of a beam, in the order of their result words.
enum CheckPoint : int32_t { kEnd1 = 1, kEnd2 = 2, kMiddle = 3 };
// Word of the result at check point j of a beam (or at node j of a plate), stored minus 1:
// words 8, 9 and 10 for a beam.
constexpr int32_t result(int32_t j) { return 7 + j; }
// Word of the second result at check point j of a beam, stored minus 1: words 11, 12 and 13.
constexpr int32_t secondResult(int32_t j) { return 10 + j; }
}  // namespace dms::relpa

// TELRES: NWMNPC words a result component, in the node-slot order of MNPC.
namespace dms::telres {
// Word of component c at node slot s.
constexpr int64_t word(int32_t c, int32_t nwmnpc, int64_t s) { return (int64_t{c} - 1) * nwmnpc + s; }
}  // namespace dms::telres
