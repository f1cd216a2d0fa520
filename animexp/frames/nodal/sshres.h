// Nodal results of a superelement carried to its display vertices: the superelement's display
// vertices are the NNP - NNPSUP consecutive vertices from its first one, in its own node order,
// and each shows its node's value of one result column of the superelement's TNPRES.
#pragma once

#include <cstdint>

#include "dms/arrview.h"
#include "dms/workspace.h"

namespace animexp {

// SSH_NODRES: j = the position of result among the first nnpres entries of MNPRES. Writes words
// 1 .. NNP - NNPSUP of column j of TNPRES (words (j - 1) NNP + 1 on), or as many zeros when the
// result is not listed, into TSCRA from value `vertex` on, and advances `vertex` by NNP - NNPSUP.
// Nothing is written beyond TSCRA (the caller passes the view up to the last vertex the
// superelement may fill). A column beyond TNPRES, an MNPRES shorter than nnpres or a negative
// vertex count copies nothing, keeps `vertex` and lowers ierr by one after the line naming the
// array.
void SSH_NODRES(int32_t result, int32_t nnpres, int64_t& vertex, dms::RealArr tscra, dms::ConstRealArr tnpres,
                dms::ConstIntArr mnpres, int32_t nnp, int32_t nnpsup, int32_t unit, int32_t& ierr);

// SSH_GTERES: finds MSTRU and MNPRES in the superelement's block of RWL and TNPRES in its block of
// RWL2 (each block seen from its first word), reads NNP, NNPSUP and NNPRES from the block's MSTRU
// and runs SSH_NODRES. A failed look-up or copy writes "", "  *** ERROR IN SSH_GTERES  ***" and
// lowers ierr by one; nothing is copied then and `vertex` stays.
void SSH_GTERES(int32_t result, dms::WorkSpace rwl, dms::WorkSpace rwl2, int64_t& vertex, dms::RealArr tscra,
                int32_t unit, int32_t& ierr);

}  // namespace animexp
