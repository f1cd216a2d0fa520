// Evaluators of the pressure and coefficient frames: the internal pressure at an integration point
// (XMov33), the wind-load coefficient at a vertex's direction (XMOVWC) and the hydrodynamic
// properties and coefficients (XMOVHC with HYDVAL). Vertices without a value show
// 3.402823466e38 (undefined); element types are decided first, so that the sea pseudo element and
// elements outside the model never read a model row.
#pragma once

#include <cstdint>

#include "animexp/engine/enginestate.h"
#include "dms/arrview.h"

namespace animexp {

// The per-step internal pressures: NWTIPRES words a component, element e's values from word
// MPTIPRES(e) to MPTIPRES(e + 1) - 1; MIPPAR(MPMIPPAR(e)) integration points along a section row.
struct Pressures {
  dms::IntArr mptipres, mpmippar, mippar;
  dms::RealArr tipres;
  int32_t nwtipres = 0;
};
// XMov33: component c at the beam vertices whose element has pressure records: VRTXPR(i) unpacked
// (PACK3I) into (a, b, c2), the value of TIPRES word NWTIPRES (c - 1) + w with w = MPTIPRES(e) + b
// + MIPPAR(MPMIPPAR(e)) (c2 - 1) - 1 when w lies among the element's words; undefined elsewhere. A
// component outside 1 .. size(TIPRES) / NWTIPRES fails before any value, and so does a TIPRES that
// is not whole components of NWTIPRES words, after the array's line (dms::holdsRows,
// TableRows::Whole); a vertex with MASTEL below 1 ends the routine; each lowers ierr by one and
// stores the two lines "*** ERROR IN XMov33 ***" through MSGSTO.
void XMov33(int64_t nmovnp, dms::RealArr frame, dms::IntArr mastel, const ElementTable& el, const Pressures& p,
            int32_t c, dms::RealArr vrtxpr, int32_t unit, int32_t& ierr);

// The vertex arrays of the coefficient frames.
struct CoefVertices {
  dms::IntArr mastel;
  dms::RealArr yzloc, expcoo;
};
// XMOVWC: vertices first..last undefined, then at beam vertices whose EXPCOO z is not below
// windLowZ the value of table s (1..4) of the element's ELMCOEFF row (mxcoefpr words, LOA_2013)
// at the angle atan2(-z, y) of the vertex's YZLOC offsets in degrees (times 180 / 3.14159),
// folded into 0..180 (signed zeros kept: -z of z = +0 is -0). A row beyond ELMCOEFF, or a table s
// placed by an undefined point count or holding an undefined point word, leaves the vertex
// undefined.
void XMOVWC(int64_t first, int64_t last, int32_t mxcoefpr, dms::RealArr elmcoeff, const ElementTable& el,
            const CoefVertices& v, double windLowZ, dms::RealArr frame, int32_t s, int32_t unit);

// The hydrodynamic data of XMOVHC.
struct Hydro {
  int32_t mxhydp = 0, mxgepr = 0, mxthst = 0, iznver = 0, mxcoefpr = 0;
  dms::RealArr twlhyd, tsugeo, timhst, elmcoeff;
  dms::IntArr msutyp;
  double time = 0;
};
// HYDVAL: by the definition type W17: 0 gives 0; 1 the history value of TIMHST row W18 (0 for a
// row below 1); 3 W25; any other -1. A row outside TIMHST, or an undefined W17 or (type 1) W18,
// gives the undefined value.
double HYDVAL(double time, dms::RealArr row, dms::RealArr timhst, int32_t mxthst, int32_t& ierr);
// XMOVHC: selector s of the element's TWLHYD row W at every vertex of types 15, 101 and 104 with
// W1 not below 1e-6 (undefined elsewhere): the short layout (MXHYDP below 25) maps s (2 -> 1, 3 ->
// 2, 19 -> 3, 23 -> 4, 5 -> 5, 14 -> 6, 15 -> 7) to W2, W3, half W1 less the section size, the
// flood flag, W5 times its history value, W14 and W15; the long layout W(s), with the wind
// coefficient in place of s = 2, 4, 21 when W24 is 1 and HYDVAL for s = 25 below version 867.
// TIMFUN's failures lower ierr; a TWLHYD shorter than NEL MXHYDP fails before any value. The
// section size from an undefined dimension (SECSIZ), and W5 scaled by an undefined history word W8
// or history value, give the undefined value.
void XMOVHC(int64_t nmovnp, const ElementTable& el, const Hydro& h, const CoefVertices& v, dms::RealArr frame,
            int32_t s, int32_t unit, int32_t& ierr);

}  // namespace animexp
