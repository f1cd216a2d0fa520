// Superelements as the frames read them: the structure record of each (its stored shell model,
// nestedmodel.h, grown by the initial node coordinates TCOOR0, the nodal-result list MNPRES and
// the parameters I_CORO, NNPRES and MXNSTR) in RWL, and its record of every stored step in RWL2:
//   U      "DP"  6 NNP: the nodes' translations and rotations;
//   TRANSI "DP"  the current transformation (laid out as TRANS0: 3 x 3 column-major, then the
//                origin);
//   TCOORD "DP"  3 NNP: the current node coordinates;
//   UGSUP1 "DP"  3: the superelement's translation;
//   TNPRES "DP"  NNP x NNPRES: one column of nodal results a number of MNPRES;
//   TNSTRS "DP"  the nodal stresses, one column a component of the NNP - NNPSUP drawn nodes' values
//                (the stress frame reads column 2 of that layout).
// Arrays of the database: MELSUB, MPSUB, RWL and NELSUB as addStoredModels stores them, and
//   MPSUB2 "IN" "STRU" for each superelement the 8-byte word of RWL2 where its step record starts;
//   RWL2   "DP" "POST" the step records one after the other (word pairs), the same layout at
//                      every step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/nestedmodel.h"
#include "dbbuild/seamodel.h"

namespace dbbuild {

struct SuperelementStep {
  std::vector<double> u, transi, tcoord, ugsup1, tnpres, tnstrs;
  std::vector<std::string> omit{};  // arrays left unallocated (named in the table)
};

struct SuperelementRecords {
  StoredShellModel shell;         // the structure record's model (its omit list applies)
  int32_t iCoro = 0;              // I_CORO
  std::vector<double> tcoor0;     // 3 NNP (left unallocated when empty)
  std::vector<int32_t> mnpres;    // the NNPRES result numbers (unallocated when empty)
  int32_t mxnstr = 2;             // MXNSTR
  std::function<SuperelementStep(int32_t step)> atStep;
};

// The structure record and the record of one step.
RecordImage superelementImage(const SuperelementRecords& records);
RecordImage superelementStepImage(const SuperelementRecords& records, int32_t step);

struct SuperelementEntry {
  int32_t element = 0;  // element number listed in MELSUB
  SuperelementRecords records;
};
// Adds MELSUB, MPSUB, RWL, NELSUB, IZNVER (addStoredModels), MPSUB2 and RWL2 for the model's
// stored steps.
void addSuperelements(Model& model, const std::vector<SuperelementEntry>& entries);

}  // namespace dbbuild
