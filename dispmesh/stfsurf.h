// Surface model of a stiffened panel: plate bays, stiffener webs and flanges as quadrilateral
// regions in the panel's own axes, for the stiffened-panel mesher.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/failure.h"

namespace dispmesh {

// SurfSP: the surface nodes and regions of one stiffened panel, appended behind the counters.
//   nodes       in/out: last surface node in use
//   regions     in/out: last region in use
//   nL, hL, fL  longitudinal stiffener count, height (signed: side of the plate) and flange width
//               (signed: side of the web)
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
//               stiffener or plate line has zero length, when flange tips are made
//   unit        message unit
// Arrays too short for the panel's counts break the caller's contract (std::out_of_range).
void SurfSP(int32_t& nodes, int32_t& regions, int32_t nL, double hL, double fL, int32_t nT, double hT, double fT,
            std::span<const double> q, std::span<const int32_t> mesh, std::span<const int32_t> tabB,
            std::span<const int32_t> tabC, std::string_view kind, std::string_view sub,
            std::span<const int32_t> panelEdge, std::span<int32_t> regionEdge, std::span<double> coords,
            std::span<int32_t> regPtr, std::span<int32_t> regNodes, int32_t recLen, std::span<int32_t> regRec,
            int32_t& groups, std::span<int32_t> groupTab, int32_t& ierr, int32_t unit);

}  // namespace dispmesh

namespace dispmesh::detail {

// Word i (1-based) of a caller's array of the panel mesher; a short array breaks the caller's
// contract, named by the array.
template <typename T>
T& panelWord(std::span<T> a, int64_t i, const char* name) {
  dms::expects(i >= 1 && static_cast<uint64_t>(i) <= a.size(), name);
  return a[static_cast<std::size_t>(i - 1)];
}

}  // namespace dispmesh::detail
