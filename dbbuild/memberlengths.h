// The member lengths of a beam model in its element results: RELPA word 1 the member length L
// (distance from the element's first to its last node) and word 14 the second length Lb (here the
// same distance), both for beams (type 15) only, at every stored step. The rows are widened to
// MXELRE 16 words (the words already there kept, the new ones 0) and MXELRE set to 16.
#pragma once

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// Needs RELPA, MXELRE, MELTYP, MNPC, MPMNPC and TCOORD in the model; the RELPA content made
// before (and any wrapper added to it before) is kept.
void addMemberLengths(Model& model);

}  // namespace dbbuild
