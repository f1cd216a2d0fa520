// Display-mesh content of the synthetic databases: the tables the display-mesh driver reads
// (elements, nodes, eccentricities, local systems, sections) for a model of one element of every
// kind it draws, and the same tables added to a model of plain beams.
#pragma once

#include <vector>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// Preset "display" (all reals exact in 4-byte reals; MXGEPR 20; arrays of class "STRU"):
// TCOORD, MNPC, MPMNPC, MELECC, MELTYP, MELGEO, MELLOC, MELEX (100 + e), ZLOC, ECC (9 words a
// record), MGETYP, TCRGEO; parameters NNP 47, NEL 16, NGE 9, NECC 1, NLC 1, MXGEPR 20.
// Beams of 4 m along x at y = 0, 2, ..., 16 (type 15; nodes 2e - 1, 2e):
//   1 pipe (g1), 2 tapered pipe (g2), 3 I (g3), 4 tapered box (g4), 5 section type 5 (g5),
//   6 section type 9, a T (g6); 7 a vertical pipe from (6, 0, 0) to (6, 0, 4) (g1); 8 the I in
//   local system 1, ZLOC (0, 1, 0) (g3); 9 a pipe whose end 2 has eccentricity 1, ECC (0, 0, 0.5)
//   (g1); 10 a pipe 2^-15 m long (g1); 11 type 18 at node 19 (not drawn).
// Plates and solids at z = -2 (geometry kind 101, G1 the thickness 0.03125):
//   12 type 24, G2 1.0 (g7), nodes 21-24, the square (0, 0)-(2, 2);
//   13 type 24, G2 1.5 (g8), nodes 25-28, the square (3, 0)-(5, 2);
//   14 type 28 (g9), nodes 29-36: corners (6, 0), (8, 0), (8, 2), (6, 2), mid-side nodes between
//      them raised to z = -1.5;
//   15 type 25 (g9), nodes 37-39: (0, 4), (2, 4), (0, 6);
//   16 type 1100 (g9), nodes 40-47: the cube x 4..5, y 4..5, z -3..-2 (40-43 at z = -3).
// Geometries: g1 pipe D 1 t 0.0625; g2 the same tapering to D 0.625; g3 I of height 0.75, top
// flange 0.375, bottom flange 0.5, walls 0.03125; g4 box of height 0.75 and width 0.5 tapering to
// 0.375 and 0.25, walls 0.03125; g5 (0.25, 0, 0, 0, 0.375, 0.03125, 0.03125, 0, 0.0625, 0.125,
// 0.015625, 0, 0.5); g6 points (0, 0.25), (-0.25, 0.25), (0.25, 0.25), (0, -0.25), segments 1-2,
// 1-3, 1-4 of value 0.03125; g7, g8, g9 plates.
Model displayModel();

// The tables the display mesh reads besides the element tables, for a model of plain beams: no
// eccentricity (MELECC of zeros over MNPC, ECC of one 0 word), no local system (MELLOC of zeros,
// ZLOC of one 0 word) and TCRGEO from the dimension rows of the model's geometries in order
// (MXGEPR words each).
void addDisplayTables(Model& model, const std::vector<std::vector<double>>& dimensionRows);

}  // namespace dbbuild
