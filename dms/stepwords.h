// Word positions of the step records (1-based, as the data model counts them): one record of
// MXGLPR words per step in the integer table MGLRES and in the real table TGLRES, step s in
// record s. dms::stepWord reads a word of a record within the table's bounds.
#pragma once

#include <cstdint>

// MGLRES: the integer step record.
namespace dms::mglres {
inline constexpr int32_t kLoadCase = 2;    // load case of the step
inline constexpr int32_t kStepInCase = 3;  // step within its load case (words 2 and 3 both 0: record not in use)
inline constexpr int32_t kStored = 10;     // stored flag: non-zero (1) when the step's results are stored
}  // namespace dms::mglres

// TGLRES: the real step record.
namespace dms::tglres {
inline constexpr int32_t kValue = 1;     // the step's value: what "LOADC" compares, the abscissa after "GLOBALF"
inline constexpr int32_t kAbscissa = 3;  // the step's abscissa otherwise
inline constexpr int32_t kTime = 13;     // the step's time
}  // namespace dms::tglres
