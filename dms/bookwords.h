// Word positions of the book-keeping arrays that tie the named arrays to the result database:
// NUMRAF (20 words) and the rows of KEYRAF (one row of 10 words an array number), words counted
// from 1 as the data model counts them.
#pragma once

#include <cstdint>

// NUMRAF: the counts and the layout of KEYRAF.
namespace dms::numraf {
inline constexpr int32_t kWords = 20;
// Running counts of the arrays booked so far, by kind: stored once, per-step result, per-step
// restart (in this order, words 1-3).
inline constexpr int32_t kOnceCount = 1;
inline constexpr int32_t kResultCount = 2;
inline constexpr int32_t kRestartCount = 3;
// N4, N5, N6: the result database's own counts of the three kinds (words 4-6).
inline constexpr int32_t kDbOnceCount = 4;
inline constexpr int32_t kDbResultCount = 5;
inline constexpr int32_t kDbRestartCount = 6;
inline constexpr int32_t kRowLength = 7;       // words of a KEYRAF row
inline constexpr int32_t kRowCount = 8;        // rows of KEYRAF: NMAX + 3
inline constexpr int32_t kNameLength = 9;      // NAMLEN
inline constexpr int32_t kKeyBase = 10;        // raf key base
inline constexpr int32_t kPointerDivisor = 11;  // the divisor of the pointer word of a row
}  // namespace dms::numraf

// KEYRAF: row n describes array number n.
namespace dms::keyraf {
inline constexpr int32_t kRowWords = 10;
inline constexpr int32_t kType = 1;          // type code (ArrayType); 0: no row
inline constexpr int32_t kElementWords = 2;  // words per element
inline constexpr int32_t kLength = 3;        // number of elements
inline constexpr int32_t kClass = 4;         // class code (StoreClass)
// Sequence numbers among the three kinds, in the order of NUMRAF's counts (words 5-7): the count
// of the kind when the row was written.
inline constexpr int32_t kOnceSeq = 5;
inline constexpr int32_t kResultSeq = 6;
inline constexpr int32_t kRestartSeq = 7;
inline constexpr int32_t kSingle = 8;        // 1: 8-byte reals in memory, 4-byte reals on the database
inline constexpr int32_t kDims = 9;          // dimensions d1 * 10000 + d2 (rows from the database)
inline constexpr int32_t kPointer = 10;      // pointer / NUMRAF's pointer divisor
}  // namespace dms::keyraf
