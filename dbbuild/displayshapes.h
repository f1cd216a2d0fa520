// The display preset grown by one element of every record-driven shape the display mesh draws,
// with the tables that the display-mesh build reads for soil springs and piles.
#pragma once

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// Adds to the display preset (displayModel(), displaymodel.h; all reals exact in 4-byte reals)
// nodes 48-67, elements 17-26 (MELEX 100 + e, no eccentricity, no local system) and geometries
// g10-g16 (MGETYP 101, 101, 13, 13, 14, 101, 6):
//   17 type 101 (g10: 1, 1; a sphere of diameter 1) at (12, 0, 0);
//   18 type 104 (g11: 4, 0.5; a pontoon of depth 0.5) on (10, 2, 0), (12, 2, 0), (12, 4, 0),
//      (10, 4, 0);
//   19 type 491 (a spring, g1) from (14, 0, 0) to (14, 2, 0);
//   20, 21, 22 type 15 from (0, y, 0) to (4, y, 0), y = 18, 20, 22: a round bar (g12: 1, 0.25),
//      a rectangular bar (g13: 2, 0.5, 0.25) and a composite (g14: a pipe D 0.5, t 0.0625 and a
//      box H 0.5, B 0.25, walls 0.03125; pointers 4, 9, 16);
//   23 type 301 (ice, g15: sub-type 1, D 1, H 0.5) at (14, 4, 0);
//   24 type 15 from (0, 24, 0) to (4, 24, 0): a wing (g16, section type 6: value block at 10,
//      sub-type 2, chord 0.5 growing 0.25 a metre, thickness ratio 0.25, node code 5, twist 22.5
//      degrees a metre, offset 0.125);
//   25 type 49 (a soil spring, g1, material 2, MEL2PI word 1 = 1) from (16, 0, 0) to (16, 0, -1);
//   26 type 181 (a pile, g1, material 3) from (18, 0, 0) to (18, 0, -3).
// Also: NMA 3 materials (MATYP 1, MXMAPR 50 words): 1 steel (E 2.048e11, nu 0.3, fy 3.55e8,
// density 7850) for every other element; 2 the soil (M7 0.5, M8 0.25, M11 0.01, M12 0.5);
// 3 the pile (M2 0.5, M4 3, M50 9: D 1, height M4 / D = 3). MELMAT, MELMOD (0), MEL2PI (2 words
// an element), TROT (9 an element: the identity, but the soil spring's rows (0, 0, -1),
// (-1, 0, 0), (0, 1, 0) and the pile's (0, 1, 0), (-1, 0, 0), (0, 0, 1)); IZNVER 771 with the
// tables its version asks for: MSUTYP and TSUGEO (copies of MGETYP and TCRGEO), MATINV (one 0,
// NMAINV 0), MELPAS (zeros) and IVIZPASS 0. NNP, NEL and NGE are updated.
void addDisplayShapes(Model& model);

}  // namespace dbbuild
