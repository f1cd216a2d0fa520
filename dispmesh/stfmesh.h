// Stiffened-panel mesher: stiffening kind, panel axes, the surface model and its element mesh of
// quadrilaterals or three- or six-node triangles.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dispmesh {

// Working values of the mesher, kept between panels (heights and flange widths stay when a panel
// does not set them).
struct MeshSpState {
  int32_t nL = 0, nT = 0;       // stiffener counts
  double hL = 0.0, hT = 0.0;    // stiffener heights (signed: side of the plate)
  double fL = 0.0, fT = 0.0;    // flange widths (signed: side of the web)
  double sL = 0.0, sT = 0.0;    // stiffener spacings
  std::string kind, sub;        // stiffening kind and sub-kind, 4 characters
  int32_t selector = 0;         // profile selector
  double T[9] = {};             // panel matrix, by columns, row j the panel axis j
};
// The mesher's working values; tests reset them with meshSpState() = MeshSpState{}.
MeshSpState& meshSpState();

// The caller's arrays of one or more panels and their counters (each the last number in use).
struct PanelArrays {
  std::span<double> meshCoords;   // element-mesh node coordinates, 3 reals a node
  std::span<int32_t> nodeData;    // element-mesh node data, 6 integers a node (0: to be filled)
  std::span<int32_t> elemPtr;     // element pointers: elemPtr(e + 1) = elemPtr(e) + nodes of e
  std::span<int32_t> elemNodes;   // element node lists
  std::span<int32_t> attr1, attr2, elemType;  // per element: attributes and element type code
  std::span<int32_t> panelTab;    // first and last element of each panel (panel p at 2p - 1, 2p)
  std::span<double> surfCoords;   // surface node coordinates, 3 reals a node, panel axes
  std::span<int32_t> regPtr;      // region pointers
  std::span<int32_t> regNodes;    // region node lists, 4 a region
  int32_t recLen = 6;             // words per region record
  std::span<int32_t> regRec;      // region records
  std::span<int32_t> regionEdge;  // region edge data, 24 integers a region
  std::span<int32_t> groupTab;    // first and last region of each group
  int32_t meshNodes = 0, elements = 0, regions = 0, surfNodes = 0, panels = 0, groups = 0;
};

// EDGFIL: each zero data word of element-mesh node `node` takes the word of edge c of the region.
void EDGFIL(int32_t c, int32_t node, std::span<const int32_t> regionEdge, std::span<int32_t> nodeData);

// MAT3P: axes T (by columns, row j axis j) from three points: row 1 along A to B, row 2 =
// unit((C - A) x row 1), row 3 = row 1 x row 2; no checks.
void MAT3P(std::span<const double> a, std::span<const double> b, std::span<const double> c, std::span<double> t);

// MESHQ4: grid of quadrilaterals over one region (corners: 4 points of 3 reals), in the corners'
// axes; rec the region record (divisions along edges 1 and 2, 0, attribute 2, attribute 1, element
// type code), edge the region's 24 edge-data words. ierr lowered by one for a region without normal,
// and for a region whose nodes and elements do not fit the arrays behind their counters (refused
// after a line that names its divisions, nothing appended).
void MESHQ4(std::span<const double> corners, std::span<const int32_t> rec, std::span<const int32_t> edge,
            PanelArrays& a, int32_t& ierr, int32_t unit);

// MeshSP: one stiffened panel into its surface model (mode 1) and element mesh (other modes but 0).
//   work       integer work array, 6 words an element of the panel after splitting
//   corners    P1 .. P4 in global axes, 3 reals each
//   mesh       mesh-control record: element type code (24, 26, else three-node triangles), D2 .. D9
//   prop       panel property record
//   tabC, tabB component tables; panelEdge 24 integers, 6 for each panel edge
//   ierr       0 on entry; lowered by one on failure (after the routines' own lines)
void MeshSP(int32_t mode, std::span<int32_t> work, std::span<const double> corners, std::span<int32_t> mesh,
            std::span<const double> prop, std::span<const int32_t> tabC, std::span<const int32_t> tabB,
            std::span<const int32_t> panelEdge, PanelArrays& a, int32_t& ierr, int32_t unit);

// PANAXE: panel axes T from four corners (origin P1, x towards P2, z the normal); ierr -1 when the
// normal has zero length, else 0.
void PANAXE(std::span<const double> corners, std::span<double> t, int32_t& ierr, int32_t unit);

// PANTYP: stiffener counts, heights, flange widths and spacings, stiffening kind and sub-kind from
// the panel property record; D4, D5, D8, D9 of the mesh-control record for two-level webs. ierr -1
// when a stiffener block lies outside the record or its spacing is not positive, and after the line
//   "   Two-level web: its upper level of D4 - D5 = N divisions does not fit a 4-byte word"
// (or D5 - D4) on unit when the upper level of a two-level web is above the largest 4-byte value.
void PANTYP(std::span<const double> prop, std::span<const double> corners, MeshSpState& s, std::span<int32_t> mesh,
            int32_t& ierr, int32_t unit);

// Q4TOT3: the panel's quadrilaterals e1 .. elements into two triangles each, (a, b, c) and (a, c, d).
void Q4TOT3(int32_t e1, std::span<int32_t> work, PanelArrays& a);

// T3TOT6: the panel's triangles e1 .. e2 into six-node triangles with three new midside nodes each.
void T3TOT6(int32_t e1, int32_t e2, std::span<int32_t> work, PanelArrays& a);

}  // namespace dispmesh
