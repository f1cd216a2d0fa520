// Coincident points by a bucket grid: every point within a tolerance of an earlier point is marked
// with that point, each point compared only with the points of its own and the neighbouring cells.
//
// Grid: a box (6 reals: lower x, y, z, then upper x, y, z) cut into gx x gy x gz cells; cell
// c = i + gx (j - 1 + gy (k - 1)) for i = 1 .. gx, j = 1 .. gy, k = 1 .. gz; 0 means outside.
#pragma once

#include <cstdint>
#include <span>

namespace dispmesh {

inline constexpr int32_t BUC_MAXNBR = 27;  // most cells listed by BUCNBR

// BUCELL: the cell of point xyz (3 reals) in the grid, 0 outside (or for a point that is not a
// number).
void BUCELL(std::span<const double> xyz, std::span<const double> box, int32_t gx, int32_t gy, int32_t gz,
            int32_t& cell);

// BUCIJK: the cell indices (i, j, k) of cell c; 0, 0, 0 for c below 1 or gx gy below 1.
void BUCIJK(int32_t c, int32_t gx, int32_t gy, int32_t& i, int32_t& j, int32_t& k);

// BUCNBR: the cells around cell c that lie in the grid, c itself included, in the order of the
// offsets (k outer, then j, then i, each -1, 0, 1); count 0 for a cell outside the grid.
//   cells  out: up to 27 cell numbers
void BUCNBR(int32_t c, int32_t gx, int32_t gy, int32_t gz, int32_t& count, std::span<int32_t> cells);

// BUCSRT: sorts points by cell.
//   n       number of points; cellOf the cell of each point (cells outside 1 .. ncells not listed)
//   start   out: ncells + 1 pointers, start(1) = 1; cell c lists list(start(c) .. start(c+1) - 1)
//   list    out: the points of the cells, cell after cell, in point order within a cell
//   pop     out: ncells populations
void BUCSRT(int32_t n, int32_t ncells, std::span<const int32_t> cellOf, std::span<int32_t> start,
            std::span<int32_t> list, std::span<int32_t> pop);

// BUCBOX: the grid box of MKSKPB: the bounding box of the n points whose coordinates are all
// finite, widened by the 4-byte 0.1 on each side (the box around the origin when there is none).
//   box  out: 6 reals, lower x, y, z, then upper x, y, z
void BUCBOX(std::span<const double> xyz, int32_t n, std::span<double> box);

// MKSKPB: marks every point that lies within tol of an earlier point with the first such point
// (in point order); marks must be 0 on entry, and points already marked stay as they are. The grid
// box is BUCBOX's, wherever the model lies; a point with a coordinate that is not finite gets cell 0
// and is neither marked nor marks another. The marks are those of comparing every pair when no
// cell is narrower than tol on an axis of more than one cell.
//   xyz       n points, x, y, z each (3n reals)
//   tol       tolerance per coordinate and in distance (same unit as xyz)
//   marks     in/out: n integers, 0 or the number (1 .. n) of the point a point lies at
//   cellOf    out: n integers, the cell of each point
//   start, list, pop  out: the cell tables of BUCSRT (ncells + 1, n and ncells integers)
//   gx, gy, gz, ncells  cell counts per axis and in all (ncells = gx gy gz)
void MKSKPB(std::span<const double> xyz, int32_t n, double tol, std::span<int32_t> marks, std::span<int32_t> cellOf,
            std::span<int32_t> start, std::span<int32_t> list, std::span<int32_t> pop, int32_t gx, int32_t gy,
            int32_t gz, int32_t ncells);

}  // namespace dispmesh
