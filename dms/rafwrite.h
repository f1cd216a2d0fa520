// The array writer of the result-database library: stores 32-bit integers, 4-byte reals and
// 8-byte reals as an array of an open database through the directory's write operation. The
// first write of an array allocates its space at the end of the file; a later write may store
// fewer elements than allocated, never more, and only of the same datatype. Files are written
// least significant byte first (own machine code 14) whatever the host; a file of another
// machine is refused (1071). The key record learns of new arrays when the file is closed
// (RAFCLS) or updated (RAFUPD).
#pragma once

#include <cstdint>

#include "dms/workspace.h"

namespace dms {

// RAFPDP: writes n 8-byte reals (2n words of buffer) as array arrno, datatype 3.
void RAFPDP(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);
// RAFPIN: writes n 32-bit integers (n words of buffer) as array arrno, datatype 1.
void RAFPIN(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);
// RAFPRE: writes n 4-byte reals (n words of buffer) as array arrno, datatype 2.
void RAFPRE(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);

}  // namespace dms
