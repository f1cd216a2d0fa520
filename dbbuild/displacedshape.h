// The displaced shape of a beam frame's static solution, as the frame engine's displacement codes
// read it, and the jacket that stores it.
//
// Arrays (every real rounded to a 4-byte real, as the database holds it):
//   U      "RE" "POST" 6 x NNP   per step: translations and rotations of every node (global axes);
//   UL     "RE" "POST" 12 x NEL  per step: the end displacements of every member in its local
//                                axes (end 1 then end 2, translations then rotations);
//   TMIDU  "RE" "POST" 6 x NEL   per step: the mid-point displacement of every member in its local
//                                axes;
//   YLOC   "RE" "POST" 3 x NEL   per step: the reference vector of every member's local y axis;
//   MFRACT "IN" "POST" NEL       per step: fracture codes, all 0;
//   EIGMOD "RE" "POST" 6 NNP x NEIG, the same at every step: the mode shapes, mode after mode;
//   TNROT  "RE" "POST" 9 x NNP   per step: every node's rotation matrix (column-major) of its
//                                rotation vector;
//   T0ROT3 "RE" "STRU" 18 x NEL  (optional) every member's initial axes as the rows of a
//                                column-major matrix, at end 1 and at end 2;
// parameters NEIG and iDispMod.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// One step of the solution.
struct BeamFrameStep {
  std::vector<double> u;      // 6 NNP
  std::vector<double> ul;     // 12 a member
  std::vector<double> tmidu;  // 6 a member
};

// Appends a member's UL and TMIDU: ul its end displacements in local axes, w its uniform load
// (local components, per length), stiffness (EA, E Iy, E Iz) and length l. The mid-point is the
// cubic of the end values (Hermite) plus the fixed-end deflection of the load: w l^2 / (8 EA)
// along x, w l^4 / (384 E I) across.
void addMemberShape(BeamFrameStep& step, const std::array<double, 12>& ul, const std::array<double, 3>& w,
                    const std::array<double, 3>& stiffness, double l);

// The rotation matrix (column-major) of a rotation vector (rx, ry, rz): the turn by its length
// about its direction.
std::array<double, 9> rotationMatrix(double rx, double ry, double rz);

struct DisplacedShape {
  std::vector<BeamFrameStep> steps;         // steps 1.. of the run
  std::vector<std::array<double, 3>> yloc;  // a member
  std::vector<std::array<double, 9>> axes;  // a member: its axes as rows (T0ROT3, both ends)
  std::vector<std::vector<double>> modes;   // NEIG mode shapes of 6 NNP
  int32_t iDispMod = 1;
  bool t0rot3 = true;                       // store T0ROT3
};
// Adds the arrays and parameters above to a model whose steps the shape covers.
void addDisplacedShape(Model& model, const DisplacedShape& shape);

// The jacket (dbbuild.h) storing its displaced shape: U, UL and TMIDU of its static solution,
// YLOC the members' local y axes, MFRACT 0, TNROT of the nodal rotations, T0ROT3 the members'
// axes at both ends, and two modes (NEIG 2): 1 the storm's share of the displacement (step 4 less
// step 1, times 4 / 3), 2 the share of the permanent loads (step 1 less a third of the storm's),
// each scaled so that its largest node translation is 1. Steps at times stepTime, 2 stepTime, ...
// (TGLRES word 13); the tables and forces are those of the jacket.
struct JacketShapeOptions {
  int32_t iDispMod = 1;
  bool t0rot3 = true;
  float stepTime = 2.5f;  // s
};
Model jacketDisplacedModel(const JacketShapeOptions& options = {});

}  // namespace dbbuild
