// The dented tube, its graded spacing, and the tube meshed at its integration points.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// Cone_IP: n stations of m points at the element's integration points, each node coded
// (1000 l + k) / 1e6 in VRTXPR (point l, station k).
//   n, m      stations and points around (in/out: below 1 they become 3 and 8)
//   crodat    words 2 and 3 radii at P1 and P2; words 21 on the station positions when word 22
//             is above 0.001; one station stands at word 21 (0 beyond the record)
//   other arguments as CONE; ierr lowered by one (message stored) beyond 2000 nodes, at a full
//   mesh or when the station positions lie beyond the record
void Cone_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
             std::span<const double> placement, int32_t elem, int64_t& n, int64_t& m, int32_t unit, int32_t& ierr);

// lenpla: x(1 .. nl + 1) over [x0, x0 + b]: ns - 1 intervals growing geometrically from
// fsh b / nl, the others equal to the last grown one.
//   x         out: nl + 1 values (resized)
//   unit      message unit; ierr := -1 when the numbers are out of range or the ratio is not found
//             (already below 0 on entry: only the closing line)
void lenpla(std::vector<double>& x, double x0, double b, int64_t nl, int64_t ns, double fsh, int32_t unit,
            int32_t& ierr);

// The tables of a dented tube: station positions and ring angles, and the dent-boundary flags.
struct DentTables {
  std::vector<double> pos;      // station positions (fractions of L), n of them
  std::vector<double> ang;      // ring angles (rad), m of them
  std::vector<int32_t> axflag;  // 1 at the two stations that bound the dent zone
  std::vector<int32_t> cflag;   // 1 at the points within the dent's width
};

// LSMesh_A1: the stations and angles of a tube with a dent of width W (degrees) centred at
// mid-length and at angle a (degrees), crowded towards the dent.
//   n, m      stations and points around (in/out: made even around the dent)
//   nD        points across the dent (below 1: 1); rel axial length of the dent zone as a fraction of L
//   unit      message unit; ierr := -1 (message stored) for fewer points around than across the
//             dent or n or m above 10000, the tables then unchanged; a spacing that lenpla cannot
//             grade is reported by its lines only, the points then evenly spaced
void LSMesh_A1(int64_t& n, int64_t& m, int64_t nD, double rel, double W, double a, DentTables& t, int32_t unit,
               int32_t& ierr);

// LSMesh1: the dented tube: n stations of m points from LSMesh_A1, VRTXPR -1 on the dent boundary.
//   axis      P2 - P1 (3 reals); r1 radius at P1; dr radius at P2 minus r1
//   crodat    words 4, 17, 18 and 20 the dent; 11 to 13 and 16 imperfection and flattening
//   other arguments as CONE; ierr := -1 at the 10001st node of the call or a full mesh, or when
//   the tables cannot be made (no node written then)
void LSMesh1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
             std::span<const double> placement, int32_t elem, int64_t n, int64_t m, std::span<const double> axis,
             double r1, double dr, int32_t unit, int32_t& ierr);

namespace detail {

// Appends the quadrilaterals between rings + 1 rings of m nodes numbered ring after ring from
// first: (j, l), (j, l + 1), (j + 1, l + 1), (j + 1, l) or, with reversed, the same four from
// (j, l + 1) backwards. False, with nothing written, when they do not fit the mesh.
bool tubeQuads(MeshSink& mesh, int64_t first, int64_t rings, int64_t m, bool reversed);

}  // namespace detail

}  // namespace dispmesh
