// Broken programming contracts and routine failures.
#include "dms/failure.h"

#include "dms/recfmt.h"

namespace dms {

void contractFailed(std::string_view what, const char* file, int line) {
  std::string text(what);
  text += " (";
  text += file;
  text += ':';
  text += std::to_string(line);
  text += ')';
  throw ContractViolation(text);
}

std::string contractViolationLine(std::string_view what) {
  std::string line = " *** Internal error, the run is abandoned: ";
  line += what;
  line += '\n';
  return line;
}

void failRoutine(int32_t unit, std::string_view routine, int32_t& ierr) {
  // The slash gives the empty line, 2X the two blanks.
  wrfmt(unit, "(/,2X,'*** ERROR IN " + std::string(routine) + " ***')");
  lowerError(ierr);
}

}  // namespace dms
