// The vertex merge of the display mesh: within each element group, display nodes that lie within a
// tolerance of an earlier node of the group merge into it; the polygons are renumbered and the
// per-node arrays compacted.
#pragma once

#include <cstdint>
#include <span>

#include "dms/arrview.h"
#include "dms/undefinedwords.h"
#include "dms/workspace.h"

namespace animexp {

// XMOV28: merges the coincident display nodes of every element group (NELGRP groups of MEGR,
// located by MPMEGR) when IFMERG is above 0, with the tolerance TOLMRG (from 1e-20 on) or MINSEC's;
// stores the reduced NMOVNP; with IPRINT 1 every group writes its four lines on unit. EXPCOO, ETA,
// YZLOC, VRTXPR and MASTEL are compacted (freed rows zeroed), MNPCEX and MZNN2SNP renumbered. A
// group whose list fails groupSpan (an element outside the model among them) ends the merge after
// its lines and "", "  *** ERROR IN XMOV27 ***". Any failure: "", "  *** ERROR IN XMOV28 ***" and
// ierr -1; the groups merged before it stay merged. An undefined TOLMRG (when IFMERG is above 0)
// merges nothing: the line of dms/undefinedwords.h naming MSTRU's word that holds it, then the
// failure's lines; the word in *undefined when given.
void XMOV28(dms::WorkSpace ws, int32_t unit, int32_t& ierr, dms::UndefinedWord* undefined = nullptr);

// MINSEC: the smallest section size of the nge geometries (pipe: word 3, I and box: word 4,
// type 10: word 1; another type repeats the size before it, 0 at first), from 1e20 down, at least
// 1e-10.
double MINSEC(const dms::ConstIntArr& mgetyp, const dms::ConstRealArr& tcrgeo, int32_t nge, int32_t mxgepr);

// MKSKIP: marks the display nodes first .. last (xyz: 3 reals a node) that lie within tol of an
// earlier node of the range with the first such node (marks of the range cleared first; marks
// must hold last entries). A positive unit compares every pair; a negative unit uses the bucket
// grid (dispmesh::MKSKPB), which gives the same marks. A first node below 0, a last node below the
// first or a tolerance of 0 or below: "", "  *** ERROR IN MKSKIP ***" on |unit| and ierr -1;
// first and last both 0: nothing.
void MKSKIP(std::span<const double> xyz, int32_t first, int32_t last, double tol, std::span<int32_t> marks,
            int32_t unit, int32_t& ierr);

// The cell counts of the bucket grid over n points in a box of the given extents: cells near
// cubes, none narrower than 1.001 tol on an axis of more than one cell, gx gy gz <= max(n, 1).
void bucketCells(const double extent[3], int64_t n, double tol, int32_t& gx, int32_t& gy, int32_t& gz);

// NKEEP: the number of nodes 1 .. nmovnp with mark 0.
int32_t NKEEP(std::span<const int32_t> marks, int32_t nmovnp);

// RENPOL: kept nodes get the numbers 1, 2, .. in node order, every marked node (in node order) the
// number of the node it merges into; every vertex of MNPCEX(1 .. MPNPCX(npoly + 1) - 1) takes its
// node's new number (nothing when npoly is 0).
void RENPOL(const dms::IntArr& mnpcex, const dms::ConstIntArr& mpnpcx, int32_t npoly, int32_t nmovnp,
            std::span<const int32_t> marks, std::span<int32_t> newNumbers);

// CMPRV, CMPIV: the rows (words a node) of the kept nodes move forward in node order; the rows
// from the kept count + 1 to nmovnp are zeroed; kept receives the kept count.
void CMPRV(const dms::RealArr& a, int32_t words, int32_t nmovnp, std::span<const int32_t> marks, int32_t& kept);
void CMPIV(const dms::IntArr& a, int32_t words, int32_t nmovnp, std::span<const int32_t> marks, int32_t& kept);

}  // namespace animexp
