// The sea-surface display grid: the centre of the structure, the size of a stored sea surface and
// the grid of display nodes and quadrilaterals at the still-water level.
//
// Sea-grid record (7 reals): centre x, y and level z; sizes Lx, Ly; node counts nx, ny (whole
// numbers held as reals).
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"
#include "dms/workspace.h"

namespace dispmesh {

// Gen_SeaGrid: appends the nx x ny grid nodes (y index fastest; only EXPCOO written) and the
// (nx - 1)(ny - 1) quadrilaterals at mesh.nextNode and mesh.nextPoly. A grid that does not fit
// the booked arrays lowers ierr by one and writes nothing.
void Gen_SeaGrid(MeshSink& mesh, std::span<const double> grid, int32_t& ierr);
// Get_aSeaSurf: the real parameter "aSeaSurf" of MSTRU in the work-space image (m); false, with
// size 0, when the image, MSTRU or the parameter cannot be read.
bool Get_aSeaSurf(dms::WorkSpace image, double& size, int32_t unit);
// Get_SeaCen: words 1 to 3 of the sea-grid record := the mean x, y, z of the first n nodes of
// coords (3 reals a node); 0, 0, 0 when n is 0 or below.
void Get_SeaCen(std::span<const double> coords, int32_t n, std::span<double> grid);
// Get_SeaDim: size (m) of the sea surface stored with a wave record of type 7, 0 for other types;
// a type-7 record whose size cannot be read writes "  *** ERROR IN Get_SeaDim ***" to unit and
// lowers ierr by one.
void Get_SeaDim(dms::WorkSpace rec, double& size, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
