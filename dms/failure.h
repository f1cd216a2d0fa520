// Broken programming contracts and routine failures, each written one way.
//
// A broken contract is a caller's bug (an index outside the work space, a span shorter than the
// routine's documented length), never bad data: `expects` throws ContractViolation naming the
// condition and the place, and the program entry turns it into one line on the error output and
// exit status 1 after every unit has been flushed and closed. One met while the unit table writes
// and closes every unit at the exit gets the same line and status (dms/luntab.h). Bad data always takes an error word
// and its message: `failRoutine` writes a routine's own line and lowers the caller's word.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dms {

// A broken programming contract.
class ContractViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws ContractViolation: "<what> (<file>:<line>)". The place defaults to the caller's (the
// builtins serve every compiler of the project, std::source_location not all of them).
[[noreturn]] void contractFailed(std::string_view what, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The line of a broken contract on the error output, with its line end:
// " *** Internal error, the run is abandoned: " + what.
std::string contractViolationLine(std::string_view what);

// Checks a programming contract.
inline void expects(bool ok, std::string_view what, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (!ok) contractFailed(what, file, line);
}

// Lowers an error word by one (it stays at the smallest 32-bit value).
inline void lowerError(int32_t& ierr) {
  if (ierr > INT32_MIN) --ierr;
}

// Runs check(unit, ierr), a check that writes its refusal's line on the unit it is given; when it
// refuses, runs it again for the screen (unit 6, unless unit is the screen), so that the line of a
// refusal the user can mend reaches the screen too. The result of the first run.
template <class Check>
bool checkShownOnScreen(int32_t unit, int32_t& ierr, Check&& check) {
  if (check(unit, ierr)) return true;
  if (unit != 6) {
    int32_t shown = 0;
    check(6, shown);
  }
  return false;
}

// The failure of a routine in the library's form: an empty line and "  *** ERROR IN <routine> ***"
// on unit, and the caller's error word lowered by one.
void failRoutine(int32_t unit, std::string_view routine, int32_t& ierr);

}  // namespace dms
