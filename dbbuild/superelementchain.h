// A chain of three elements whose second and third each stand for a stored substructure (a
// superelement), with the displaced shape and the nodal results that the frames read (every real
// exact in a 4-byte real; s the step, j a substructure node, k a node of the chain, c a
// component, m = 1 for element 2 and 2 for element 3):
// - the large preset of three pipe beams over two stored steps (nodes k at (k - 1, 0, 0); TGLRES
//   word 1 = s), raised to IZNVER 760 (addNewerVersion); elements 2 and 3 carry MELMOD 2, so that
//   the display shows them as type 1015, and MELSUB lists them as (3, 2): the records of element 2
//   lie behind those of element 3 in RWL and RWL2;
// - the chain's displaced shape: every node translated by (0, 0, s / 4), no rotation; UL and TMIDU
//   the same translation in the members' local axes (x along the chain, YLOC (0, 1, 0));
// - TNPRES ("RE", "POST", 2 NNP): component c of node k s (10 c + k);
// - MELRES (4 words): the result numbers 1, 7, 2, 0 of the element-result components 1 to 4.
// Substructure m (superelement.h), in its own axes:
// - NNP 5 with NNPSUP 1: nodes (0, 0, 0), (2, 0, 0), (2, 1, 0), (0, 1, 0) and the supernode
//   (1, 0.5, 0); NEL 3 with NELSUP 1: the quadrilateral 1-2-3-4, the segment 1-3, and the
//   supernode's one-node element;
// - TCOLOC of node j (j / 8, j / 4, j / 2); TRANS0 a quarter turn about z (rows (0, 1, 0),
//   (-1, 0, 0), (0, 0, 1)) with origin (m, 0, 0.5), so that node j is drawn at
//   (m - y_j, x_j, 0.5 + z_j); TCOOR0 the nodes as given;
// - I_CORO 0 (U turned by TRANS0), MNPRES (2, 1), MXNSTR 2;
// - at step s: U of node j m (j s / 4, j s / 2, -j s / 8, 0, 0, 0); TRANSI the unit matrix;
//   TCOORD the nodes as given; UGSUP1 0; TNPRES column 1 (result 2) m (10 s + j), column 2
//   (result 1) -m (100 s + j); TNSTRS in columns of the four drawn nodes (as the stress frame
//   reads it), column 1 1000 + j, column 2 m s j / 4.
#pragma once

#include <cstdint>

#include "dbbuild/dbbuild.h"
#include "dbbuild/superelement.h"

namespace dbbuild {

// The records of substructure m.
SuperelementRecords chainSuperelement(int32_t m);

// The chain with the substructures as elements 2 and 3.
Model superelementChainModel();

}  // namespace dbbuild
