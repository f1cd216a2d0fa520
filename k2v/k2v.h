// K2V: nodal displacements turned into prescribed-motion input records for the analysis program.
#pragma once

#include <cstdint>
#include <string>

namespace k2v {

// DATSTR: the current local date and time as text, by mode (1 year ... 6 seconds, 10 the short
// form), without trailing blanks, cut to length and blank-padded.
void DATSTR(std::string& text, int32_t length, int32_t mode);
// K2VBAN: the banner on the screen.
void K2VBAN();
// The whole run: dialogue on units 5/6, displacement file on 88, processed-data file on 90,
// label file on 91. Returns the exit status: 0, or 1 after the error end.
int K2V();
// k2vMain: the process entry: runs the routine (K2V) and returns its exit status. An exception
// out of it (a broken programming contract) closes every unit, keeping what was written, writes
// dms::reportContractViolation's line to the error output and gives status 1.
int k2vMain(int (*routine)() = K2V);

}  // namespace k2v
