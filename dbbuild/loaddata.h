// The storm loads, reactions, masses and per-step nodal and damage results of the jacket, as the
// frame engine's load and result codes read them, on the jacket in its newer-version form.
//
// Arrays added (every real rounded to a 4-byte real; s the step, lambda = s / 4 the storm's share,
// the legs' tops the four nodes at the highest level, the supports the four at the lowest, the
// girders the members of section type 2):
//   CLOADT  "RE" "POST" 6 x NNP  per step: at each leg top (lambda 3e5, 0, -1.2e7) N (wind and
//                                topsides), 0 elsewhere;
//   CUMDLO  "RE" "POST" 6 x NEL  per step: every member's load per length at end 1 and end 2, the
//                                same at both: z -rho g A (7850 kg/m3, 9.81 m/s2, A of TGEPA),
//                                the girders 1e5 N/m more downwards, and on leg members wholly
//                                below the still-water line (z 0) x lambda 2e4 N/m (current drag);
//   REAC    "RE" "POST" 6 x NNP  per step: at each support a quarter of the opposite of the total
//                                load (CLOADT plus CUMDLO times the member lengths), 0 elsewhere;
//   TNMASS  "RE" "STRU" 6 x NNP  word 1: half of each member's steel mass at each of its nodes,
//                                the topsides' mass 1.2e7 / 9.81 more at each leg top;
//   load case 1 (MPLOADS 1, 9; MLOANOS, MLOADTYP, MPTLOA, TLOA): type 11 at the leg tops
//                                (3e5, 0, -1.2e7), then type 21 on the girders (0, 0, -1e5 at
//                                both ends);
//   TNPRES  "RE" "POST" 2 x NNP  per step: component 1 of node k (s - 2.4) (z + 61) / 64, component
//                                2 10 k + s;
//   MELDAMG "IN" "POST" NEL      per step: 1;
//   ELMDAMG "RE" "POST" 2 x NEL  per step: component 1 of element e s e / 256, component 2 s / 8;
// parameters IZNVER 870 (with the newer tables), IDPROG 0 (with a per-step TWLHYD of zeros, MXHYDP
// 6), MxDamGPr 2 and iLineViz 1 (beams drawn with axis lines).
#pragma once

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// Adds the arrays and parameters above to the jacket (jacketModel or a variant of it).
void addJacketLoads(Model& model);

// The jacket with its storm loads and results.
Model jacketLoadModel();

// Blade-load records on the four deck girders 4001-4004 (internal elements 45-48), as the blade
// frame reads them: nBladElm 4; record i (1..4) of girder i (MBLADE the girders, MPMBLADE i - 1)
// holds 100 words of TBLADE from word MPTBLADE(i) = 100 (i - 1) + 1, word w of record i at step s
// 1000 s + 100 (i - 1) + w ("RE", "POST"); MELNP the elements of every node (MXELNP slots a node,
// in element order, 0 in the unused ones) and MNELNP their count. The model needs MNPC with two
// nodes an element and NNP.
void addJacketBlades(Model& model);

}  // namespace dbbuild
