// Evaluators of the per-step nodal and element results at the display vertices: nodal
// velocities, accelerations and unbalanced forces (XMOV15, XMOV16, XMOV17), nodal results
// (XMOV23) and the range of their frame over the shown elements (FRMMNX), element results with
// the superelements' nodal results (XMOVER), the pipe-end pair of RELPA (XMov26), element damage
// (XMov40) and the rotated element axes (XMOVRT).
//
// Vertex i: MASTEL(i) its element, ETA(i) = eta, its relative position along a beam or, for the
// node-addressed plate and shell types 9, 21, 24 and 25, the element-local node n = eta rounded.
// Node lookups stay inside the element's own node list (MNPC from MPMNPC(e) to MPMNPC(e + 1) - 1)
// and inside 1..NNP: a vertex whose n names no node of its element, or a beam with fewer than two
// nodes, shows 0. Element rows come through the element table (the sea pseudo element has type
// 999). A vertex array shorter than the mesh, or a result array shorter than a node or component
// needs, is a data fault: "   Index outside array: NAME" and the routine's failure. A vertex
// between two stations (nodes, slots, element ends) takes its value by betweenStations
// (evalsupport.h): undefined when a station that weighs in is undefined.
#pragma once

#include <cstdint>
#include <string_view>

#include "animexp/engine/enginestate.h"
#include "animexp/engine/superelements.h"
#include "dispmesh/movexp.h"
#include "dms/arrview.h"
#include "dms/eltypes.h"

namespace animexp {

// The node lists of the elements and the number of analysis nodes.
struct NodeLists {
  dms::IntArr mnpc, mpmnpc;
  int32_t nnp = 0;
  // The number of nodes of element e (0 when its list lies outside the arrays).
  int64_t count(int64_t e) const;
  // Node n (1-based) of element e, 0 when n names no node of its list or the node lies outside
  // 1..NNP.
  int64_t node(int64_t e, int64_t n) const;
  // The first two nodes of element e; false when it has fewer or one lies outside 1..NNP.
  bool firstTwo(int64_t e, int64_t& k1, int64_t& k2) const;
};

// The vertex arrays of the display mesh that the node-addressed evaluators read.
struct Vertices {
  int64_t n = 0;  // NMOVNP
  dms::IntArr mastel;
  dms::RealArr eta;
};

// True for the plate and shell types whose vertices stand on a node of the element.
inline bool isNodeAddressed(int32_t type) {
  using namespace dms::eltype;
  return type == kMembrane || type == kSolid || type == kPlate || type == kShell3;
}

// XMOV15, XMOV16, XMOV17: component c of the per-node vector array (6 words a node: three
// translations, three rotations; VELNP, ACCNP, UBALNP) at every vertex: c = 1..6 the word, c = 7
// the magnitude of the three translations, any other c 0. Node-addressed types read node n;
// every other type interpolates (1 - eta) v(k1) + eta v(k2) between the element's first two
// nodes (c = 7: between their magnitudes). A vertex with MASTEL below 1 writes "***** ERROR IN
// XMOV15 ********" (the routine's own name), lowers ierr by one and leaves the rest.
void XMOV15(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes, dms::RealArr velnp,
            int32_t c, int32_t unit, int32_t& ierr);
void XMOV16(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes, dms::RealArr accnp,
            int32_t c, int32_t unit, int32_t& ierr);
void XMOV17(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes,
            dms::RealArr ubalnp, int32_t c, int32_t unit, int32_t& ierr);

// XMOV23: component c of TNPRES (NNP words a component; node k of component c at (c - 1) NNP + k):
// node n for the node-addressed types, (1 - eta) v(k1) + eta v(k2) for beams (type 15), 0 for
// every other type. A component outside 1 .. size(TNPRES) / NNP, or a vertex with MASTEL below 1,
// writes "***** ERROR IN XMOV23 ********" and lowers ierr by one (the component before any value).
void XMOV23(const Vertices& v, dms::RealArr tscra, const ElementTable& el, const NodeLists& nodes,
            dms::RealArr tnpres, int32_t c, int32_t unit, int32_t& ierr);

// FRMMNX: the minimum and maximum of columns x count values of frame (column-major) over the
// vertices whose element lies in 1..nel and is flagged (non-zero) in shown (NEL flags); values
// within relative 0.01 of 3.402823466e38, and NaN, are skipped. Starts from (1e20, -1e20).
void FRMMNX(dms::RealArr frame, int64_t count, int32_t columns, double& min, double& max, dms::IntArr mastel,
            dms::IntArr shown, int32_t nel);

// XMOVER: component c of TELRES (NWMNPC words a component in the node-slot order of MNPC):
// eta in (0.49, 0.51) (4-byte bounds) is first taken as 0.5; then node-addressed types the slot
// MPMNPC(e) + n - 1 of their list (n = eta rounded), beams (1 - eta) s1 + eta s2 of their first
// two slots; every other type 0. A superelement (type above 999 listed among the first NELSUB entries of MELSUB) fills the
// run of its vertices (the consecutive vertices of the element from here) with result m =
// MELRES(c) (c where MELRES has no entry c) of its own nodal results, zeros first (SSH_GTERES);
// after a failure of SSH_GTERES the error word stays lowered and the evaluation goes on after the
// run. Vertices with MASTEL below 1 show 0. A component outside 1 .. size(TELRES) / NWMNPC is a
// failure ("", "  *** ERROR IN XMOVER ***") before any value is written; so is a TELRES that is not
// whole components of NWMNPC words, after the array's line (dms::holdsRows, TableRows::Whole).
void XMOVER(const Vertices& v, dms::RealArr tscra, const ElementTable& el, dms::RealArr telres, dms::IntArr mpmnpc,
            int32_t nwmnpc, const Superelements& sup, dms::IntArr melres, int32_t c, int32_t unit, int32_t& ierr);

// XMov26: 3.402823466e38 everywhere, then at the vertices of pipe beams (type 15 whose section
// type MGETYP(MELGEO(e)) is 1) (1 - eta) RELPA word 15 + eta word 16 of the element's record of
// mxelre words. An empty RELPA or mxelre below 16 leaves every vertex undefined. A vertex with
// MASTEL below 1 ends the routine: ierr lowered by one and the two lines "*** ERROR IN XMov26
// ***" and "***                         ***" stored through MSGSTO.
void XMov26(int32_t mxelre, dms::RealArr relpa, const ElementTable& el, dms::IntArr mgetyp, const Vertices& v,
            dms::RealArr tscra, int32_t unit, int32_t& ierr);

// XMov40: 3.402823466e38 everywhere, then at the vertices of element types 15, 24 and 25 word
// (e - 1) mxdamgpr + c of ELMDAMG. A component outside 1..mxdamgpr or an ELMDAMG shorter than NEL
// mxdamgpr fails before any value is written; a vertex with MASTEL below 1 ends the routine;
// both lower ierr by one and store the two lines "*** ERROR IN XMov40 ***" through MSGSTO.
void XMov40(const Vertices& v, dms::RealArr tscra, dms::RealArr elmdamg, int32_t mxdamgpr, const ElementTable& el,
            int32_t c, int32_t unit, int32_t& ierr);

// XMOVRT: 3 values a vertex, all 0, then for every element e = 1..NEL of type 15 or 491 the first
// vertex d of its first two-vertex polygon gets the third row of TROT(e) TNROT(k1), k1 the
// element's first node (3 x 3 matrices stored by columns, 9 words an element or node). TNROT
// shorter than 9 NNP fails ("", "  *** ERROR IN XMOVRT ***") before any value is written.
struct Polygons {
  dms::IntArr mppoly, mnpcex, mpnpcx;
};
void XMOVRT(const ElementTable& el, dms::RealArr trot, const Polygons& poly, int64_t nmovnp, const NodeLists& nodes,
            dms::RealArr tnrot, dms::RealArr tscra, int32_t unit, int32_t& ierr);

}  // namespace animexp
