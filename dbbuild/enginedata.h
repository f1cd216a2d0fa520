// What the animation export's frame engine reads of a database at every call, added to a model
// of the builder (any model Trov reads):
// - ICRPRE ("IN", "STRU", exactly 256 words): the database-name prefix, one character code a
//   word, then 0;
// - MEXLOA ("IN", "STRU"): the load cases of the step records (MGLRES word 2, each once, in the
//   order of the steps; case 1 when the model has no step records) and NLDCS, their count;
// - the counts NGE (MGETYP entries), NECC (ECC records of 9 words) and NBEAM (elements of type
//   15) where the model lacks them;
// - the parameters IZNVER and IDPROG; with IDPROG 0 also a per-step TWLHYD ("RE", "POST",
//   MXHYDP x NEL zeros; MXHYDP added when the model lacks it).
// Optionally, for a model of beams with 12 force components an element (Trov's layout):
// - the density in word 4 of every TMAPA row;
// - RELPA word 4 of every element and step: the E-module of its material (TMAPA word 1);
// - a per-step LAMBAC ("RE", "POST", 3 x NEL): the resultant bending moment sqrt(My^2 + Mz^2)
//   at end 1 (TFLE components 5, 6), end 2 (11, 12) and the middle (TMIDFO components 5, 6).
#pragma once

#include <cstdint>
#include <string>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

struct EngineData {
  std::string prefix = "model";  // database-name prefix (at most 255 characters)
  int32_t iznver = 700;          // IZNVER: version of the analysis program
  int32_t idprog = 1;            // IDPROG: 0 the analysis program itself (TWLHYD stored)
  int32_t mxhydp = 6;            // MXHYDP when the model has none (IDPROG 0)
  double density = 0;            // above 0: TMAPA word 4 of every material
  bool beamResults = false;      // RELPA word 4 and LAMBAC from the forces and materials
};

// Adds the engine's data to the model (parameters already present are replaced).
void addEngineData(Model& model, const EngineData& data = {});

}  // namespace dbbuild
