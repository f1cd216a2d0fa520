// Stored shell models of the synthetic databases: the nested work spaces that stand for whole
// second structures of superelements, laid out by the data management and stored one after the
// other in RWL.
//
// A stored shell model's work space (a RecordImage with its own name table MSTRU, MNPC, MPMNPC,
// TCOORD, TCOLOC, TRANS0 in slots 11-16): MSTRU in the builder's identifier-list form with NEL,
// NNP, NNPSUP, NELSUP; MNPC and MPMNPC ("IN"); TCOORD, TCOLOC and TRANS0 ("DP"). Arrays stored:
//   MELSUB "IN"  the superelements' element numbers;
//   MPSUB  "IN"  for each of them, the 8-byte word of RWL where its model starts;
//   RWL    "DP"  the models, each an even number of 4-byte words kept as word pairs;
// and the parameters NELSUB (the number of models) and IZNVER (raised to 743 when lower or absent).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"

namespace dbbuild {

// The content of a stored shell model, stored as given (damaged models included).
struct StoredShellModel {
  int32_t nel = 0, nnp = 0, nnpsup = 0, nelsup = 0;  // MSTRU parameters
  std::vector<int32_t> mnpc, mpmnpc;                 // node lists and their pointers
  std::vector<double> tcoord, tcoloc, trans0;        // 3 NNP, 3 NNP and 12 reals
  std::vector<std::string> omit{};                   // arrays left unallocated (named in the table)
};

// The model's work space.
RecordImage storedShellImage(const StoredShellModel& model);

// One superelement: its element number and model.
struct Superelement {
  int32_t element = 0;
  RecordImage image;
};

// Adds MELSUB, MPSUB, RWL, NELSUB and IZNVER; mpsubShift is added to every MPSUB entry (a model
// placed where RWL does not hold it).
void addStoredModels(Model& model, const std::vector<Superelement>& models, int32_t mpsubShift = 0);

}  // namespace dbbuild
