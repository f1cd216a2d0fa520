// The quad patch mesher: one four-corner polygon refined into a grid of smaller quadrilaterals.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// Q4MESH: the bilinear grid of nx by ny points of a four-corner patch and its cells.
//   corners  4 points of 3 values (corners 1 to 4; any three values, not only coordinates)
//   grid     out: 3 values per grid point; point (i, j) is grid number (j - 1) nx + i, i along
//            the edge from corner 1 to corner 2, j along the edge from corner 1 to corner 4
//   cells    out: 4 grid numbers per cell, row by row, in the turning sense of the patch
//   pointers out: pointer of cell k = 4 (k - 1) + 1, and one behind the last cell
//   nx, ny   points along edge 1-2 and along edge 1-4; limit the most grid points
//   unit     message unit; ierr := -1 when the grid has more points than the limit
// grid holds 3 min(nx ny, limit) values; within the limit cells hold 4 (nx - 1)(ny - 1) and
// pointers one more than the cells (a smaller array is a broken contract: std::length_error).
void Q4MESH(std::span<const double> corners, std::span<double> grid, std::span<int32_t> cells,
            std::span<int32_t> pointers, int32_t nx, int32_t ny, int32_t limit, int32_t unit, int32_t& ierr);

// Q4MSH1: refines polygon p (4 vertices) into nA by nB quadrilaterals: the corners keep their
// display nodes, the other grid nodes and the cells after the first are appended to the mesh,
// the first cell takes p's place. Every patch node gets corner 4's MASTEL and node code.
//   mesh     the display-mesh arrays and counters
//   nA, nB   cells along the edge from corner 1 to corner 2, and from corner 1 to corner 4
//   unit     message unit; ierr := -1 (mesh unchanged) when p is not a 4-vertex polygon of the
//            mesh, the grid exceeds 5000 points or the mesh cannot take the new nodes or polygons
void Q4MSH1(int32_t p, MeshSink& mesh, int32_t nA, int32_t nB, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
