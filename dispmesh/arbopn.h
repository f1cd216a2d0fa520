// The ARBOPN generator (an arbitrary open thin-walled section swept along a beam, and the same
// section at the element's integration points), the per-segment division list it reads from four
// mesh-parameter words, and the four-number packing that list uses.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

inline constexpr int32_t ARBOPN_MAXSEG = 99;  // entries of a division list

// ARBOPN: the open section of the record from word 5 (the arbitrary-section record) swept along
// the element: every segment has two section points of its own (segments share no display node),
// one strip of quadrilaterals a segment and station interval, refined across by the segment's
// divisions. Mesh word 5 = -99 hands the element to Arbopn_IP. A section of no segment draws
// nothing and returns at once.
//   mesh      the display-mesh arrays; nodes and polygons appended at mesh.nextNode, mesh.nextPoly
//   xyz       the element's node coordinates (end 1, end 2, ...)
//   crodat    the visual-geometry record: word 1 code (first decimal 1: imperfection from words 2
//             to 4), from word 5 the section record (words beyond the record read as 0)
//   placement the element's placement matrix (12 words)
//   elem      the element (internal number), stored in MASTEL
//   meshpr    word 1 segments along; words 2 to 5 the packed division list (word 2 = 0: none);
//             segments beyond the list's 99 entries are not divided
//   unit      message unit; ierr lowered by one (its line written) when the mesh cannot take the
//             nodes or polygons or Arbopn_IP fails; after a failed refinement it ends one below
//             the quad patch mesher's -1
void ARBOPN(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
            int32_t& ierr);

// Arbopn_IP: the section's points at the element's integration points, coded (1000 j + i)/1e6
// (point j, station i). The stations stand evenly along the element while their ETA are the
// positions stored behind the section record (word h = 2 nP + 3 nS + 7 on, nP and nS record words
// 5 and 6 rounded) when word h + 1 is above 0.001; one station stands at word h. Arguments as
// ARBOPN; it writes no line: ierr lowered by one when the mesh cannot take the nodes or polygons
// or the positions run past the record. A section of no point draws nothing and returns then.
void Arbopn_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<const double> placement, int32_t elem, std::span<const int32_t> meshpr, int32_t unit,
               int32_t& ierr);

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
