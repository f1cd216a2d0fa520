// The superelements of the model as the result frames read them, and their one set-up: the
// arrays that list them and hold their blocks bound from one input table, taken only when NELSUB
// is above 0.
#pragma once

#include <cstdint>

#include "dispmesh/movexp.h"
#include "dms/arrview.h"
#include "dms/workspace.h"

namespace animexp {

struct Call;

// The superelements of the model: MELSUB with its NELSUB entries and the starts of their blocks in
// RWL (MPSUB) and RWL2 (MPSUB2).
struct Superelements {
  dispmesh::StoredModels rwl, rwl2;  // positions and block starts
  dms::RealArr rwlArray, rwl2Array;   // the blocks' arrays
  // Block of the superelement at position o in RWL (second false) or RWL2 (second true); false
  // when its start lies outside the array.
  bool block(int32_t o, bool second, dms::WorkSpace& out) const;
};

// MELSUB, MPSUB, MPSUB2, RWL and RWL2 located and sup made from them when NELSUB is above 0 (none
// otherwise); false after the lines of the lookup that failed.
bool bindSuperelements(const Call& call, Superelements& sup);

}  // namespace animexp
