// Shared failure form and lookups of the result and load frames.
#include "animexp/engine/evalsupport.h"

#include <string>

#include "animexp/engine/enginelookup.h"
#include "dms/arraytable.h"
#include "dms/failure.h"
#include "dms/msgsto.h"

namespace animexp {

void storedFailure(int32_t unit, std::string_view name, int32_t& ierr) {
  dms::lowerError(ierr);
  std::string head = "*** ERROR IN " + std::string(name);
  // The prefix takes 13 characters, so 28 leaves 15 for the name: "RELPA" gets 10 blanks, and a
  // name longer than 15 is cut.
  head.resize(28, ' ');
  dms::MSGSTO(unit, -1, head + "***\n***                         ***");
}

bool askExit(Call& call) {
  call.exitAsked = true;
  // Constant false lets callers write "lookup || askExit(call)": the flag is set only when the
  // lookup failed, and the whole expression is then false.
  return false;
}

bool locateOrExit(Call& call, std::string_view name, dms::IntArr& out) {
  return locateArray(call.ws, name, call.msgUnit, out) || askExit(call);
}

bool locateOrExit(Call& call, std::string_view name, dms::RealArr& out) {
  // The row check reads the view's name and size, so it must follow a successful locate.
  return (locateArray(call.ws, name, call.msgUnit, out) && holdsSettingRows(call, out)) || askExit(call);
}

bool locateRelpaOrExit(Call& call, dms::RealArr& out) { return locateOrExit(call, "RELPA", out); }

bool holdsSettingRows(const Call& call, std::string_view name, int64_t length) {
  return shapeHeld(call, name, length, [&](std::string_view word) { return settingWord(call.set, word); });
}

bool recallOrExit(Call& call, std::string_view name, int32_t step) {
  // Serves only recallArray's own success test (nonzero after the recall) and is dropped here.
  int32_t ptr = 0;
  return recallArray(call.ws, name, step, call.rafUnit, call.msgUnit, ptr) || askExit(call);
}

}  // namespace animexp
