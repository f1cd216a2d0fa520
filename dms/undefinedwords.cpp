// The refusal line of an undefined word of the model's arrays.
#include "dms/undefinedwords.h"

#include <string>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"

namespace dms {

bool wordDefined(double x, std::string_view name, int64_t entry, int32_t word, int32_t unit, int32_t& ierr) {
  if (!isUndefined(x)) return true;
  MSGSTO(unit, -1,
         "   Array " + std::string(fxtrim(name)) + ": word " + std::to_string(word) + " of entry " +
             std::to_string(entry) + " is undefined");
  lowerError(ierr);
  return false;
}

}  // namespace dms
