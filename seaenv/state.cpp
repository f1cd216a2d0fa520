/*
 * One static object, built at first use, backs all three functions.
 */
#include "seaenv/state.h"

namespace seaenv {

SeaState& seaState() {
  static SeaState s;
  return s;
}

void resetSeaState() { seaState() = SeaState{}; }

void setProgram(Program p) { seaState().program = p; }

}  // namespace seaenv
