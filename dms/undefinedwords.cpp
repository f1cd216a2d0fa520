// The refusal line of an undefined word of the model's arrays.
#include "dms/undefinedwords.h"

#include <string>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"

namespace dms {

// Turns an undefined model word into a refusal: wordDefined tests the value, and a failure goes
// through refuseUndefinedWord, which prints the line built here.
std::string undefinedWordLine(const UndefinedWord& w) {
  return "   Array " + std::string(fxtrim(w.array)) + ": word " + std::to_string(w.word) + " of entry " +
         std::to_string(w.entry) + " is undefined";
}

// Lowers ierr from its incoming value, so the caller must initialise it first.
void refuseUndefinedWord(const UndefinedWord& w, int32_t unit, int32_t& ierr) {
  MSGSTO(unit, -1, undefinedWordLine(w));
  lowerError(ierr);
}

// A defined x returns before unit or ierr is touched.
bool wordDefined(double x, std::string_view name, int64_t entry, int32_t word, int32_t unit, int32_t& ierr) {
  if (!isUndefined(x)) return true;
  refuseUndefinedWord({name, entry, word}, unit, ierr);
  return false;
}

}  // namespace dms
