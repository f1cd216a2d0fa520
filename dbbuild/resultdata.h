// Per-step nodal and element results of the jacket beyond its forces, as the frame engine's
// nodal and element result codes read them (every real exact in a 4-byte real; s the step, k the
// node, e the element, c the component, w the word):
//   VELNP, ACCNP, UBALNP "RE" "POST" 6 x NNP: word c of node k (s - 2) (k + c / 8) / 64 for VELNP,
//                        twice that for ACCNP, s k / 16 - c for UBALNP;
//   TELRES               its words w (4 NWMNPC) s + w / 256 in place of the zeros;
//   RELPA                rows of 16 words (a 13-word row widened with word 14 0), words 15 and
//                        16 (the pipe-end pair) s / 4 + e / 64 and s / 2 - e / 64.
#pragma once

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// Adds the arrays above to the jacket (or a variant of it) and raises MXELRE to 16.
void addJacketResults(Model& model);

// The jacket with its storm loads and results (loaddata.h) and the results above.
Model jacketResultModel();

}  // namespace dbbuild
