// Surface model of a stiffened panel: plate bays, stiffener webs and flanges as quadrilateral
// regions in the panel's own axes, for the stiffened-panel mesher.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "dispmesh/wordat.h"

namespace dispmesh {

// Word k (1-based) of the stiffened-panel mesh-control record: word 1 the element type code,
// words 2 .. 9 the division counts D2 .. D9.
template <typename T>
T& controlWord(std::span<T> mesh, int64_t k) {
  return detail::wordAt(mesh, k, "mesh-control record");
}

// SurfSP: the surface nodes and regions of one stiffened panel, appended behind the counters.
//   nodes       in/out: last surface node in use
//   regions     in/out: last region in use
//   nL, hL, fL  longitudinal stiffener count (below 0 taken as 0), height (signed: side of the
//               plate) and flange width (signed: side of the web)
//   nT, hT, fT  the same for the transverse stiffeners
//   q           corners Q1 .. Q4 in panel axes, 3 reals each (z is not read)
//   mesh        mesh-control record: word 1 element type code, words 2 .. 9 division counts D2 .. D9
//   tabB, tabC  component tables (word 1 plate bays, 2 and 3 longitudinal and transverse webs,
//               4 and 5 longitudinal and transverse flanges)
//   kind, sub   stiffening kind and sub-kind ("long", "tran", "twos", "both", "unst"; sub-kind
//               "long", "tran" or "both" for kind "both")
//   panelEdge   panel edge data, 6 integers for each of the four panel edges
//   regionEdge  region edge data, 24 integers a region (region k at 24(k - 1) + 1); only the
//               region edges on the panel boundary are written
//   coords      surface node coordinates, 3 reals a node (node n at 3(n - 1) + 1)
//   regPtr      region pointers: the caller sets the pointer of region regions + 1; each new region
//               sets the pointer of the one after it
//   regNodes    region node lists, 4 surface nodes a region
//   recLen      words per region record (at least 6)
//   regRec      region records: divisions along edges 1 and 2, 0, table B and C words, element type
//   groups      in/out: last group in use
//   groupTab    first and last region of each group (group g at 2g - 1, 2g)
//   ierr        lowered by one on an unknown sub-kind of kind "both"; set to 0, or -1 when a
//               stiffener or plate line has zero length or a plate line runs along its stiffener
//               (that tip then stands over the web), when flange tips are made
//   unit        message unit
// Arrays too short for the panel's counts break the caller's contract (std::out_of_range).
void SurfSP(int32_t& nodes, int32_t& regions, int32_t nL, double hL, double fL, int32_t nT, double hT, double fT,
            std::span<const double> q, std::span<const int32_t> mesh, std::span<const int32_t> tabB,
            std::span<const int32_t> tabC, std::string_view kind, std::string_view sub,
            std::span<const int32_t> panelEdge, std::span<int32_t> regionEdge, std::span<double> coords,
            std::span<int32_t> regPtr, std::span<int32_t> regNodes, int32_t recLen, std::span<int32_t> regRec,
            int32_t& groups, std::span<int32_t> groupTab, int32_t& ierr, int32_t unit);

// SurfHat: the surface model of a panel with hat-profile stiffeners, with SurfSP's arguments. The
// plate lines across the longitudinal stiffeners are U = -1, the feet U_j - fL and U_j + fL of
// each stiffener j (U_j = -1 + 2j/(nL + 1)), then 1; along them S likewise with nT and fT. Nodes:
// the plate nodes where the lines cross (S outer), the longitudinal hat tops (for each S line and
// stiffener, at U_j - fL/2 and U_j + fL/2, z = hL), the transverse hat tops (for each U line and
// stiffener, at S_i - fT/2 and S_i + fT/2, z = hT). Groups of regions: every plate cell (D2, D3,
// component 1), the longitudinal hat sides from each foot to its top line (D2, D4, component 2),
// the transverse ones (D3, D5, 3), the longitudinal tops (D2, D6, 4) and the transverse ones
// (D3, D7, 5); edge data as SurfSP's, sides taken as webs and tops as flanges. Counts below 0 are
// taken as 0. Coordinates too short for the model's nodes break the caller's contract, found
// before anything is built.
//   ierr        lowered by one, nothing appended, after " Hat-profile NOT IMPLEMENTED for 2-way
//               stiffened !!" on the screen and "", "  *** ERROR IN SurfHat ***" on unit for kind
//               "both", and after the unit's lines alone when the plate lines of a set do not
//               increase strictly (a flange width of 0 or below, feet that overlap or pass the
//               panel's edge)
void SurfHat(int32_t& nodes, int32_t& regions, int32_t nL, double hL, double fL, int32_t nT, double hT, double fT,
             std::span<const double> q, std::span<const int32_t> mesh, std::span<const int32_t> tabB,
             std::span<const int32_t> tabC, std::string_view kind, std::string_view sub,
             std::span<const int32_t> panelEdge, std::span<int32_t> regionEdge, std::span<double> coords,
             std::span<int32_t> regPtr, std::span<int32_t> regNodes, int32_t recLen, std::span<int32_t> regRec,
             int32_t& groups, std::span<int32_t> groupTab, int32_t& ierr, int32_t unit);

}  // namespace dispmesh

namespace dispmesh::detail {

// The point of plate parameters (s, u) of the corners q (bilinear, x and y).
void platePoint(std::span<const double> q, double s, double u, double xy[2]);

// The caller's arrays of a surface model and the writes SurfSP and SurfHat share.
struct SurfaceModel {
  std::span<const int32_t> mesh, tabB, tabC, panelEdge;
  std::span<int32_t> regionEdge;
  std::span<double> coords;
  std::span<int32_t> regPtr, regNodes;
  int32_t recLen;
  std::span<int32_t> regRec;
  int32_t& regions;
  int32_t& groups;
  std::span<int32_t> groupTab;

  void setNode(int64_t n, double x, double y, double z) const;  // surface node n at (x, y, z)
  double node(int64_t n, int c) const;                           // coordinate c (1..3) of node n
  // Appends a region over four surface nodes with divisions d1, d2 and the tables' word comp;
  // returns its number.
  int64_t addRegion(std::initializer_list<int64_t> corners, int32_t d1, int32_t d2, int comp) const;
  void copyEdge(int64_t k, int re, int pe) const;  // region edge re of region k := panel edge pe
  // The panel edges of a plate cell (i, j) of r x m lines, of a longitudinal web or flange region
  // of line i, of a transverse one of line j.
  void plateEdges(int64_t k, int64_t i, int64_t j, int64_t r, int64_t m) const;
  void longEdges(int64_t k, int64_t i, int64_t r) const;
  void tranEdges(int64_t k, int64_t j, int64_t m) const;
  void group(int64_t first) const;  // a group from region first to the last region made
};

}  // namespace dispmesh::detail
