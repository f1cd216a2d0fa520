// Stored shell models and ready sub-meshes: an element that stands for a whole second structure
// is drawn from that structure's nodes and elements (MOVSSH); the appender ADDSUB copies a ready
// sub-mesh into the display mesh, placed by a placement matrix, for MOVSSH and the templates.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"
#include "dms/arrview.h"

namespace dispmesh {

// ADDSUB: appends a sub-mesh of npoly polygons over nnode nodes, all of it or nothing. Sub-mesh
// node j becomes display node N0 + j - 1 (N0 the next display node); polygon i keeps its vertex
// order and count (an empty polygon when its two pointers are equal). Every new node gets EXPCOO
// T^T (its coordinates) + O, ETA its local coordinate 1, YZLOC its local coordinates 2 and 3,
// the first VRTXPR word 3 and MASTEL elem.
//   placement  12 words: T by columns (rows the placement axes), then the origin O
//   nodes      node numbers (1 .. nnode) of all polygons, pointers(1) .. pointers(npoly + 1) - 1
//   pointers   npoly + 1 pointers into nodes, the first 1, none falling
//   coords     x, y, z of each node in the placement's axes (3 nnode reals)
//   locals     the three local coordinates of each node (3 nnode reals)
//   ierr       lowered by one, nothing written, when the mesh cannot take the nodes, the polygons
//              or their vertex words (the refusal is on record in the mesh)
// Lists that break the description above break the caller's contract.
void ADDSUB(int32_t elem, MeshSink& mesh, std::span<const double> placement, int64_t npoly, int64_t nnode,
            const dms::ConstIntArr& nodes, const dms::ConstIntArr& pointers, const dms::ConstRealArr& coords,
            const dms::ConstRealArr& locals, int32_t& ierr);

// MOVSSH: draws element elem's stored shell model, the work space that starts at 4-byte word
// first of RWL and reaches to RWL's end (seen as integers and 8-byte reals from that word): its
// first NEL - NELSUP elements as polygons over its first NNP - NNPSUP nodes (TCOORD placed by its
// TRANS0, ETA and YZLOC from TCOLOC), through ADDSUB.
//   placement, xyz  the element's placement matrix and node coordinates (not used)
//   unit       message unit; "", "  *** ERROR IN MOVSSH  ***" after the lines of ARGTIP and GTSTRU,
//              ierr lowered by one and nothing appended, when first lies outside RWL, one of
//              MSTRU, MNPC, MPMNPC, TCOORD, TCOLOC, TRANS0 cannot be found or is not of its type
//              or lies outside the block, a count read fails or is negative, the pointers do not
//              start at 1, fall or run past MNPC, a node number lies outside 1 .. NNP - NNPSUP,
//              TCOORD or TCOLOC is shorter than 3 (NNP - NNPSUP) or TRANS0 than 12, or the mesh
//              refuses the model
void MOVSSH(int32_t elem, const dms::ConstRealArr& RWL, int64_t first, MeshSink& mesh,
            std::span<const double> placement, std::span<const double> xyz, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
