// The count of text writes of the unit table (dms/luntab.h), apart from it so that a caller that
// only compares counts does not need the whole table.
#pragma once

#include <cstdint>

namespace dms {

// How many text writes (unitWrite, consoleWriteRaw) the process has asked for, to any unit: a
// caller that compares two counts knows whether anything was written in between.
int64_t unitTextWrites();

}  // namespace dms
