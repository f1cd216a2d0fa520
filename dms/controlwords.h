// Word positions of the control words that the data management keeps in the work space and in
// its parameter arrays: the work space's header, its control block MCM and the first words of its
// name table, with the control codes of DMSCTL and the property codes of DMSPRP that read them;
// the identifier list of a list-form MSTRU; the head words of the title array ICTEXT. Words
// counted from 1 as the data model counts them.
#pragma once

#include <cstdint>

// The header: words 1 to 10 of the work space (the first ten element counts).
namespace dms::wshead {
inline constexpr int32_t kWords = 10;
inline constexpr int32_t kMcmOffset = 1;        // 2L: MCM(k) is the word this offset + k
inline constexpr int32_t kBookWords = 2;        // words taken by the book-keeping
inline constexpr int32_t kErrorCount = 3;       // error counter: 0 at open, only falls
inline constexpr int32_t kMessageUnit = 4;      // unit of the kernel's messages; 0 or less: none
inline constexpr int32_t kBookCleared = 5;      // 1: the open cleared only the book-keeping words
// Words 6 to 8 (9, 10 with the secondary-storage option): L, the element counts of arrays 6 to
// 10, which are the property vectors themselves.
inline constexpr int32_t kNumbers = 6;          // L: the array numbers of the work space
inline constexpr int32_t kSecondary = 9;        // L with the secondary-storage option, else 0
}  // namespace dms::wshead

// The control block MCM: the first ten words of the first-word vector.
namespace dms::mcm {
inline constexpr int32_t kNextFree = 1;     // next free word of primary storage
inline constexpr int32_t kCapacity = 2;     // NWIWA: the last word that may be used
inline constexpr int32_t kHighWater = 3;    // the last word ever in use
inline constexpr int32_t kNameTable = 5;    // first word of the name table; 0 before DMSANN
// Words 6 to 8 (9, 10 with the option): first words of the element-count, element-size and
// first-word vectors (and the two further vectors).
inline constexpr int32_t kVectorsFirst = 6;
}  // namespace dms::mcm

// The name table NT: three control words, then the packed name of array number i in words
// 2i - 1 and 2i.
namespace dms::nametab {
inline constexpr int32_t kNextNumber = 1;  // next number of implicit numbering; 0: explicit
inline constexpr int32_t kNameOption = 2;  // 1: a-z folded to upper case when packed
inline constexpr int32_t kHighest = 3;     // highest array number defined so far

// First of the two name words of array number i.
constexpr int64_t nameWord(int64_t i) { return 2 * i - 1; }
}  // namespace dms::nametab

// DMSCTL's control codes.
namespace dms::dmsctl {
inline constexpr int32_t kNumbers = 1;      // header word 6 (L)
inline constexpr int32_t kMessageUnit = 2;  // header word 4
inline constexpr int32_t kBookCleared = 3;  // header word 5
inline constexpr int32_t kNextFree = 4;     // MCM(1)
inline constexpr int32_t kCapacity = 5;     // MCM(2)
inline constexpr int32_t kHighWater = 6;    // MCM(3)
inline constexpr int32_t kNextNumber = 7;   // NT(1)
inline constexpr int32_t kNameOption = 8;   // NT(2)
inline constexpr int32_t kHighest = 9;      // NT(3)
}  // namespace dms::dmsctl

// DMSPRP's property codes.
namespace dms::dmsprp {
inline constexpr int32_t kCount = 1;      // element count
inline constexpr int32_t kSize = 2;       // element size (words)
inline constexpr int32_t kFirstWord = 3;  // first word of the storage; 0: none
// The two further vectors of the secondary-storage option (0 without it).
inline constexpr int32_t kFurther1 = 4;
inline constexpr int32_t kFurther2 = 5;
}  // namespace dms::dmsprp

// MSTRU in its identifier-list form: word 1 negative marks the form, word 2 holds the offset o
// of the list ID_LIST; the list's word j is MSTRU word o + j.
namespace dms::idlist {
inline constexpr int32_t kMarker = 1;    // negative: the identifier-list form
inline constexpr int32_t kOffset = 2;    // o
inline constexpr int32_t kHeadWords = 5;  // the list's control words below
inline constexpr int32_t kCapacity = 1;  // identifiers the list may hold
inline constexpr int32_t kUnit = 2;      // unit of the list's messages; 0 or less: the screen
inline constexpr int32_t kCount = 3;     // identifiers now in the list
inline constexpr int32_t kFold = 4;      // 1: names upper-cased before packing
inline constexpr int32_t kMayAdd = 5;    // non-zero: unknown names are appended

// First of the two packed words of identifier i, as a word of the list.
constexpr int64_t pairWord(int64_t i) { return 2 * i + 4; }
}  // namespace dms::idlist

// ICTEXT: lines of NW words; the head words of line 1.
namespace dms::ictext {
inline constexpr int32_t kLineWords = 1;   // NW: words a line
inline constexpr int32_t kBeforeFirst = 3;  // the line before the first title line
inline constexpr int32_t kLastLine = 4;     // the last title line
}  // namespace dms::ictext
