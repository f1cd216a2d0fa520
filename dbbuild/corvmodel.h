// corvane content of the synthetic databases: the model arrays and parameters that the QEX
// interface file carries (nodes, elements, sections, materials, local systems, eccentricities,
// nodal transformations, boundary codes) and the per-step beam forces and displacements.
//
// Arrays (class "STRU" unless said; "IN" integers, "RE" reals; an array of a count 0 holds one
// word 0):
//   nodes:     MNPEX (external numbers), TCOORD (x, y, z), NBOUN (6 codes), MNT (transformation
//              of each node), MNELNP (NNP + 1 pointers into MELNP), MELNP (elements of each node);
//   elements:  MELEX, MELTYP, MELMAT, MELGEO, MELLOC, MPMNPC (NEL + 1 pointers into MNPC and
//              MELECC), MNPC, MELECC, MPEVEC (NEL + 1 pointers into TFLE), TROT (9 a element);
//   sections:  MGETYP (section kind), MEXGEO, TCRGEO (MXGEPR words a geometry), TGEPA;
//   materials: MATYP, MEXMAT, TMAPA (MXMAPR words a material);
//   others:    ZLOC (3 a local system), MEXLOC, ECC (9 an eccentricity), MEXECC, RNTRAN (9 a
//              transformation), MEXTRA, STATUS ("CTRL");
//   steps:     MGLRES, TGLRES ("GLOB", MXGLPR words, MXSTEP records);
//   per step:  TFLE, TMIDFO (6 a element), U (6 a node), all "POST".
// Parameters: NNP, NEL, NMA, NGE, NLC, NTRANS, NECC, MXGEPR, MXMAPR, NBEAM, NSCHAR, NLDCS, NOLOAD,
// ICHECK, IPRINT, MXGLPR, MXSTEP, MXSTA1, MXSTA2, MXSTA3, LSTSTO.
#pragma once

#include <string>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// The corvane checks (Model::forCorvane): every parameter above present, every array present
// with its type and class, and the lengths the counts give (pointer arrays ascending from 1 and
// ending at their list's length + 1).
bool checkCorvane(const Model& model, std::string& error);

// Preset "corvane" (all reals exact in 4-byte reals). Title "corvane model: every QEX record".
// Nodes n = 1..6, external 100 + n: (0,0,0), (10,0,0), (10,5,0), (0,5,0), (0,0,-8), (10,0,-8);
//   boundary codes 1 1 1 0 0 0 / 5 5 5 5 5 5 / 0 ... / 1 5 0 1 5 0 / 1 1 1 1 1 1 / -1 0 0 0 0 0;
//   MNT 1 0 0 0 3 0.
// Eccentricities (external 31, 32): (0.5, 0.25, 0, 0, ...), (1, 2, 3, 0.5, 0, 0, 0, 0.75, 0).
// Local systems (external 41, 0): (0, 0, 1), (1, 0, 0).
// Transformations (external 51, 0, 53): identity; all 0.5; all 2^-7.
// Geometries g = 1..10, external 60 + g, kinds 1 2 3 4 5 6 7 9 10 12 (rows in corvmodel.cpp:
//   pipe Di 0.875 D 1 t 0.0625; I-section H 0.5 web 0.015625 flanges 0.25 x 0.03125; box H 0.5
//   walls 0.03125 B 0.375; the others plain words).
// Materials m = 1..5, external 70 + m, types 1, 10, 2 (three curve points), 5 (word k =
//   1000 k + k/4), 3.
// Elements e (external 1000 + e): type, nodes, eccentricities, material, geometry, local system:
//   1: 15 (1,2)   (1,2)  1 1 1      2: 15 (2,3) (0,0) 2 2 0     3: 15 (3,4) (2,2) 1 3 2
//   4: 48 (5)     (1)    2 4 0      5: 491 (6,2) (0,1) 2 1 0    6: 24 (1,2,3,4) (1,1,1,1) 2 9 0
//   7: 70 (1..6)  zeros  0 0 0      8: 30 (1,2,3,4,5,6,1,2,3) (0,0,2,0,...) 3 5 0
//   9: 15 (5,6)   (0,0)  4 8 0;
//   TFLE components: 12 for types 15, 6 for 48 and 491, 24 for 24, 0 for 70, 9 for 30;
//   TROT row e word k: e + k/16.
// Step records (MXGLPR 13, MXSTEP 5): (1,1) stored, (1,2) not stored, (1,3) stored, (2,1)
//   stored, (0,0) not stored; LSTSTO 5.
// Per-step values (s the step):
//   TFLE   component c of element e: (1000 s + e + c/8) with the sign (-1)^(c+1);
//   TMIDFO component c of element e: 1000 s + e + c/16;
//   U      component c of node n: (100 s + n + c/32) with the sign (-1)^(c+1).
Model corvaneModel();

}  // namespace dbbuild
