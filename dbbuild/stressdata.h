// What the stress, temperature and utilisation frames read of a database besides the forces,
// added to a beam model of the builder (every value exact in a 4-byte real):
//   TEMPT  "RE" "POST" MXTPEL x NEL per step s, element e (internal number): w1 = 10 + s + e / 64,
//          w2 = s / 4, w3 = -s / 8 (a linear field over the section's y and z); with MXTPEL 11
//          also the corner words w4..w9 = 20 + s + k / 4 (k = 4..9), w10 = w11 = 0;
//   PRESST "RE" "POST" NEL    per step: the internal pressure s * pressure / 4 of every element;
//   MFRACT "IN" "POST" NEL    per step: 1 for the fractured elements, else 0 (only when the model
//                             has no MFRACT);
//   U      "RE" "POST" 6 NNP  per step: zeros (only when the model has no U: no pile reads it);
// and the parameters MXTPEL, IFPIPE (1 with PRESST), ICODCHCK and MXBUCF (each only when given).
#pragma once

#include <cstdint>
#include <vector>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

struct StressData {
  int32_t mxtpel = 3;               // TEMPT words an element (3, or 11 with the corner words)
  double pressure = 0;              // above 0: PRESST at the full storm (step 4) and IFPIPE 1
  std::vector<int64_t> fractured{};  // internal element numbers with MFRACT 1
  int32_t icodchck = 0;             // ICODCHCK when not 0
  int32_t mxbucf = 0;               // MXBUCF when not 0
};

// Adds the arrays and parameters above (parameters of the same name replaced).
void addStressData(Model& model, const StressData& data);

// The TEMPT row of element e (1-based) at step s, as addStressData stores it.
std::vector<double> temperatureRow(int32_t mxtpel, int32_t s, int64_t e);

}  // namespace dbbuild
