// The displaced shape: the deformed element axes (DEFAXS), the displacement of every display
// vertex (WRIDIS, with the floating bodies SEAVTX and the growing discs SEARAD) and the component
// or length frame (XMOV04).
//
// Vertex arrays (display mesh): MASTEL(i) the vertex's element, ETA(i) its position along the
// element (a node or corner code on other element kinds, the x offset on a one-node floating
// body), YZLOC(2i-1), YZLOC(2i) its offsets (y, z), EXPCOO(3i-2..3i) its undeformed coordinates.
// The frame holds 3 values a vertex: its displacement in global axes. Arrays are read through
// bounded views: a word outside its array reads as 0 (an absent RELPA, PRESST or TWLHYD
// included); a node outside the element's own node list gives no displacement. The sea arrays
// (load histories included) are read only when the sea is animated.
#pragma once

#include <cstdint>

#include "animexp/engine/enginestate.h"
#include "dms/arrview.h"
#include "dms/workspace.h"

namespace animexp {

// DEFAXS: TROT(e) of every element of two nodes from its deformed nodes (TCOORD + U, the offset of
// the ECC record that MELECC names, read in its plain or extended form as the display mesh reads
// it (eccOffset), subtracted at node 1 and added at node 2; a record outside ECC offsets by 0) and
// YLOC(e): x along the axis, y the part of YLOC across it, z = x cross y, stored as the rows of a
// column-major matrix (words 1, 4, 7 = x). The unit matrix for a node count other than 2, an axis
// shorter than 1e-5 or a YLOC remainder below 1e-20. Every word the undefined value when a word
// the axes take is undefined (dms::isUndefined: the marker or NaN): a translation or coordinate of
// either node, a word of either ECC record, a word of YLOC(e). TROT must hold 9 NEL reals.
void DEFAXS(int32_t nel, dms::RealArr trot, dms::RealArr yloc, dms::IntArr mnpc, dms::IntArr mpmnpc,
            dms::RealArr tcoord, dms::RealArr u, dms::IntArr melecc, dms::RealArr ecc);

// What WRIDIS reads: the call's settings, the element table (MELTYP, MELGEO, MELMAT and the sea
// element) and the arrays of the displacement codes' input table (dispcodes.h). YLOC, MELECC, ECC
// and TGLRES are read by DEFAXS and for the step's time only.
struct ShapeData : ElementTable {
  int32_t nmovnp = 0;
  int32_t ifpipe = 0;        // 1: pipes widen under PRESST
  int32_t mxmapr = 0, mxgepr = 0, mxhydp = 0, mxelre = 0, mxthst = 0;
  int32_t nelsub = 0;
  bool seaAnimated = false;  // the sea arrays are read (IZNVER 722 on and NEWLTY 1)
  int32_t nlohst = 0, nldcs = 0;
  int32_t idoppoff = 0;      // 1: the sea is not shifted by the current
  double time = 0;           // the step's time
  dms::IntArr mnpc, mpmnpc, mgetyp, mfract, mastel, melsub, mpsub, mpsub2, mpmpwl, mpwalo, loahst, mexloa, melecc;
  dms::RealArr trot, tcoord, tmapa, u, tmidu, ul, presst, eta, yzloc, tcrgeo, walopr, twlhyd, relpa, rwl, rwl2,
      timhst, expcoo, yloc, ecc, tglres;
  dms::IntArr mstru;         // for G
  int32_t unit = 0;
};

// WRIDIS: the displacement of every vertex into frame (3 NMOVNP reals). ierr lowered by the
// routines that fail (the sea set-up returns at once; a floating body, growing disc or
// superelement failure ends the vertex loop; a sea vertex's failure leaves ierr set and goes on).
void WRIDIS(const ShapeData& d, dms::RealArr frame, int32_t& ierr);

// XMOV04: WRIDIS into frame, then frame(i) = component c (1..3) of vertex i's displacement, or
// its length for any other c, compacted in place front to back. On WRIDIS's failure
// "***    ERROR IN XMOV04       ***", "*** ERROR RETURN FROM WRIDIS ***" and ierr -1.
void XMOV04(const ShapeData& d, dms::RealArr frame, int32_t component, int32_t& ierr);

// SEAVTX: the vertices from i of floating body e (kind TCRGEO word 1 of its geometry: 1 one
// node, 4 four nodes) at water level level with the history multiplier h; i is advanced past the
// vertices it filled (left where it was for another kind). An undefined kind word leaves every
// vertex of the body undefined; a draught or lift from an undefined coordinate, diameter, depth-table
// word (TMAPA) or history multiplier leaves the vertices it moves undefined (a sphere's centre and
// a pontoon's lower vertices keep their nodes' translations).
void SEAVTX(const ShapeData& d, int64_t e, double level, double h, dms::RealArr frame, int64_t& i, int32_t& ierr);
// SEARAD: the vertices from i of growing disc e (type 181); i advanced past them.
void SEARAD(const ShapeData& d, int64_t e, dms::RealArr frame, int64_t& i, int32_t& ierr);

}  // namespace animexp
