// Superelement vertices of the displaced shape: the substructure's nodes, one display vertex a
// node in node order, filled from the superelement's structure block (in RWL) and step block (in
// RWL2), each a work space of its own.
#pragma once

#include <cstdint>

#include "dms/arrview.h"
#include "dms/workspace.h"

namespace animexp {

// SSHDIS: type 1015 fills the vertices from i (at most to last, the end of the element's run of
// vertices) through SSHVTX; 1009 nothing; any other type "  *** Unknown Element Type  " (I10).
// The arrays MSTRU, TRANS0, TCOOR0 (structure) and U, TRANSI, TCOORD, UGSUP1 (step) and the
// parameters NNP, NNPSUP, I_CORO must be found; a failure there or in SSHVTX writes
// "  *** ERROR IN SSHDIS  ***" after an empty line. ierr lowered by one on failure; i advanced
// past the vertices filled.
void SSHDIS(dms::WorkSpace structure, dms::WorkSpace step, int32_t type, int64_t& i, int64_t last,
            dms::RealArr frame, int32_t unit, int32_t& ierr);

// SSHVTX: node j = 1..count to vertex i, i + 1, ... (never past last) by I_CORO: 0 U(j)'s
// translations turned by the transpose of TRANS0; 1 TCOORD(j) turned by the transpose of TRANSI
// less TCOOR0(j) turned by the transpose of TRANS0, plus UGSUP1; 2 U(j)'s translations; any
// other value nothing. An array shorter than the nodes need: "   Index outside array: NAME" and
// ierr lowered by one before any vertex is filled.
void SSHVTX(int64_t& i, int64_t last, dms::RealArr frame, dms::RealArr u, dms::RealArr trans0, int32_t iCoro,
            dms::RealArr transi, dms::RealArr tcoord, dms::RealArr tcoor0, dms::RealArr ugsup1, int64_t count,
            int32_t unit, int32_t& ierr);

}  // namespace animexp
