// Result-type code 201: the display-mesh build. It prepares the element table for display, fills
// the visual-geometry records and mesh parameters, books every display-mesh array with the
// estimated capacities, lets the driver MOVEXP fill them, makes the display parts, adds the sea
// patch, checks the counts against the bookings, stores them in MSTRU, merges coincident vertices
// when the database asks for it, and in file mode writes the geometry frame of the MOVIE file.
//
// Arrays booked (class "SKIP" unless said), in this order: TROT ("STRU", 9 NEL; only at IZNVER 737
// and below, else recalled), MESHPR (5 NEL), CRODAT (R NEL), ECCVEC (3 NECC), MASTEL (V), ETA (V),
// YZLOC (2 V), VRTXPR (V), MPART (2 Q), MPPOLY (NEL + 2), MPRINP (4 NNP), MPRIEL (4 NEL + 4),
// MPARTNEW (P), MPMPART (Q), MPARTTYP (Q), MZNN2SNP (NNP), MNPCEX (4 P), MPNPCX (P + 1), EXPCOO
// (3 V), and with rotations T0ROT (9 NEL + 9) and ROTDIS (3 V). V and P are the vertex and polygon
// capacities (the estimate plus the counts of vessels, buoys, superelements and beams, plus the
// slack), Q = NEL + nUsrPart + 3 the parts capacity, R = max(MXGEPR + 4, 10).
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"

namespace animexp {

// Constants of the build that only tests change.
struct MeshBuildConstants {
  int64_t slack = 18000;  // vertices and polygons booked beyond the estimate
};
MeshBuildConstants& meshBuildConstants();
void resetMeshBuildConstants();

// The build (the evaluator of code 201's row). Every failure writes its own lines, then the error
// exit's: "", "  *** ERROR IN XMOV00 ***" on the message unit when it is above 5 and ierr -1; a
// capacity the mesh does not fit adds "", "  *** TOO MANY PARTS  ***" (NODES, POLYS) there; the
// MOVIE file's open and close failures give -23 and -24 with the catalogue's report.
void buildDisplayMesh(Call& call, int32_t& ierr);

}  // namespace animexp
