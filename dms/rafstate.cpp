/*
 * Keeps the library's single process-wide state, created on the first rafState() call, and finds
 * slots in it by current number or by unit.
 */
#include "dms/rafstate.h"

#include "dms/luntab.h"

namespace dms {

RafState& rafState() {
  static RafState state;
  return state;
}

RafSlot* rafCurrentSlot() {
  RafState& s = rafState();
  if (s.current < 1 || s.current > RAF_SLOTS) return nullptr;
  return &s.slots[static_cast<std::size_t>(s.current - 1)];
}

void rafResetForTests() {
  RafState& s = rafState();
  for (const RafSlot& slot : s.slots) {
    if (slot.unit != 0) unitClose(slot.unit < 0 ? -slot.unit : slot.unit);
  }
  // Carried over the reset so that opening numbers do not repeat and rafOpening can still tell
  // files apart.
  const int64_t openings = s.openings;
  s = RafState{};
  s.openings = openings;
}

int64_t rafOpening(int32_t unit) {
  if (unit == 0) return 0;
  for (const RafSlot& slot : rafState().slots)
    if (slot.unit == unit) return slot.opening;
  return 0;
}

}  // namespace dms
