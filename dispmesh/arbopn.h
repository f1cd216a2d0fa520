// The per-segment division list of an arbitrary open section, packed into four mesh-parameter
// words, and the four-number packing it uses.
#pragma once

#include <cstdint>
#include <span>

namespace dispmesh {

inline constexpr int32_t ARBOPN_MAXSEG = 99;  // entries of a division list

// ARBOPN_STO: mode 1 packs the division list into W, mode 2 unpacks W into the list; other modes
// fail with the error lines.
//   mode    1 pack, 2 unpack
//   defDiv  default division count (mode 2)
//   nDiv    out (mode 2): defDiv when above 0, else 2
//   length  list length: in for mode 1, out for mode 2 (held to 0 .. 99)
//   list    the division per segment, 99 entries (mode 2 clears all 99)
//   w       4 words: either four packed words of entries 1 .. 16, or (-length, entry 1, 0, 0) for a
//           list of more than 16 entries all equal to entry 1
//   unit    message unit; ierr set to -1 for an unknown mode
void ARBOPN_STO(int32_t mode, int32_t defDiv, int32_t& nDiv, int32_t& length, std::span<int32_t> list,
                std::span<int32_t> w, int32_t unit, int32_t& ierr);

// PACK4D: mode 1 packs four numbers a, b, c, d (0 .. 99; a may be larger) as
// a 10^6 + b 10^4 + c 100 + d (held to the 32-bit range); mode 2 unpacks; other modes do nothing.
void PACK4D(std::span<int32_t, 4> four, int32_t& packed, int32_t mode);

}  // namespace dispmesh
