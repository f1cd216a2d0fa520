// Element node coordinates of the display-mesh generation, also used by the load display and the
// corvane converter.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace dispmesh {

// The offset vector of an eccentricity record, given its words (3 or 9). A record of 9 words whose
// words 4 to 9 sum in magnitude to 1e-10 or more has the extended form, the vector (word 8, word
// 3, word 4); any other record the plain form, (word 1, word 2, word 3). An undefined word among
// words 4 to 9 of a record of 9 words leaves the form unknown: the vector is the undefined value.
std::array<double, 3> eccOffset(std::span<const double> record);

// COOELM: the coordinates x, y, z of the nodes of element e, eccentricity offsets applied.
//   e        internal element number (1-based)
//   xyz      out: 3 x maxNodes reals, node i at words 3i-2 .. 3i (the first 3n are written)
//   mnpc     node numbers of all elements (one word each)
//   mpmnpc   pointers into mnpc: element e owns mnpc(mpmnpc(e)) .. mnpc(mpmnpc(e+1) - 1)
//   melecc   eccentricity number of each entry of mnpc (0 or below: none)
//   tcoord   node coordinates, 3 reals a node
//   ecc      eccentricity records of eccWords reals (3 or 9), each read by eccOffset
//   maxNodes nodes beyond it are dropped after a warning
//   unit     message unit; ierr lowered by one when e lies outside the element table or a node or
//            eccentricity number lies outside its array
// Integer arrays are views of one word an element, real arrays of two words an element.
void COOELM(int32_t e, std::span<double> xyz, dms::ConstWorkSpace mnpc, dms::ConstWorkSpace mpmnpc,
            dms::ConstWorkSpace melecc, dms::ConstWorkSpace tcoord, dms::ConstWorkSpace ecc, int32_t eccWords,
            int32_t maxNodes, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
