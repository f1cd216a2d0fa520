// The result part of the QEX interface file: the result definitions, the beam forces and the
// nodal displacements of the selected steps (j the running number of a selected step).
// Arrays are read through bounded views; an index outside its array ends the routine with
// "   Index outside array: NAME" and the error word lowered by one.
#pragma once

#include <cstdint>

#include "corvane/qexfile.h"

namespace corvane {

// WQEX_DIS: the RVNODDIS header when j is 1, then RVNODDIS of every node (U, 6 words a node).
void WQEX_DIS(int32_t nnp, int32_t j, const detail::Reals& u, int32_t nstore, int32_t unit, int32_t& ierr);
// WQEX_FOR: the RVFORCES header when j is 1, then RVFORCES of every element: end 1, middle and
// end 2 of a beam (type 15) from TFLE at MPEVEC(e) and TMIDFO; zeros for other elements.
void WQEX_FOR(int32_t nel, int32_t j, const detail::Ints& meltyp, const detail::Reals& tfle,
              const detail::Ints& mpevec, const detail::Reals& tmidfo, int32_t nstore, int32_t unit, int32_t& ierr);
// The nodes of a beam whose coordinates COOELM gives; further nodes are dropped.
inline constexpr int32_t kMaxBeamNodes = 10;
// The arrays of the beam end points.
struct BeamGeometry {
  detail::Ints meltyp, mpmnpc, mnpc, melecc;
  detail::Reals tcoord, ecc, trot;
};
// WQEX_INI: RDFORCES, RDNODRES, RDPOINTS (header and one a beam, end points by COOELM, a
// coordinate computed from an undefined word the undefined value, the matrix copied from TROT),
// RDIELCOR, RDRESREF and RBLODCMB of every selected step; a COOELM failure ends it after an
// empty line and "  *** ERROR IN WQEX_INI ***".
void WQEX_INI(int32_t nel, const BeamGeometry& g, int32_t nstore, int32_t unit, int32_t& ierr);

}  // namespace corvane
