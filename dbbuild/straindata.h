// What the strain frames read of a database, added to a beam model of the builder (one with
// RELPA, MELTYP, MNPC, MPMNPC, TCOORD and MXELRE): the member lengths (RELPA words 1 and 14,
// memberlengths.h), the per-step plastic deformations UPL (12 words an element) and TMIDPL (6),
// the failure marks MMFAIL, the dent records TDENT (MXDNPR words an element), the hardening
// records THAPA (MXHAPR 28 words a material), MELMOD (where the model lacks it) and the
// parameters iAlgStrn, InclDent and iVizStrn. Everything not given is 0; arrays of these names
// the model has are replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

struct StrainSpec {
  // Per step: UPL (12 NEL reals), TMIDPL (6 NEL reals), MMFAIL (NEL integers); null: zeros.
  std::function<Values(int32_t step)> upl{}, tmidpl{}, mmfail{};
  std::vector<double> tdent{};   // MXDNPR words an element (empty: zeros)
  int32_t mxdnpr = 24;
  bool dentPerStep = true;       // TDENT class "POST" (the same record every step), else "STRU"
  std::vector<double> thapa{};   // 28 words a material (empty: zeros, the default hardening)
  std::vector<int64_t> melmod{};  // empty: zeros (replaces a MELMOD the model has)
  int32_t iAlgStrn = 0, inclDent = 0, iVizStrn = 0;
};
void addStrainData(Model& model, const StrainSpec& spec = {});

// The strain tables of a newer analysis version: MPSTRA ("IN", "STRU", NEL + 1 pointers, 55 words
// a beam and 1 any other element) and ELSTRA ("RE", "POST") of every stored step from elstra(step)
// (MPSTRA(NEL + 1) - 1 words, or what the function gives).
void addStoredStrain(Model& model, std::function<std::vector<double>(int32_t step)> elstra);

// The sample jacket whose diagonal brace 3001 (element 29) takes plastic end rotations growing
// with the storm, step s: end 1 (rotation about y, about z) = (s / 512, s / 1024), end 2
// (-s / 1024, s / 2048), no axial deformation; it has a dent of depth 0.125 m at end 1, flagged
// (TDENT words 1 and 23).
Model plasticJacketModel();
inline constexpr int32_t kPlasticBrace = 29;  // the brace's internal element number

}  // namespace dbbuild
