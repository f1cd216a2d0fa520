// The frame engine's state between calls.
#include "animexp/engine/enginestate.h"

namespace animexp {

EngineState& engineState() {
  static EngineState state;
  return state;
}

void resetEngineState() { engineState() = EngineState(); }

}  // namespace animexp
