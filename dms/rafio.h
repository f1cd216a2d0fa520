// Word-addressed transfers between memory and the 128-word records of a result database.
#pragma once

#include <cstdint>

#include "dms/workspace.h"

namespace dms {

// FFIO: one transfer of count words (at most 128) between buffer and record: operation 1 writes,
// 2 reads, any other does nothing and leaves status unchanged; status is the platform's error
// number (0 success).
void FFIO(int32_t unit, int32_t operation, int32_t record, int32_t& status, WorkSpace buffer, int32_t count);
// FFILE: moves count words between buffer and the records from address on (operation 1 write,
// 2 read) or only advances address past them (operation 0); address ends at the record after the
// last one used (also past a failed one). Status 0, -991 bad unit, -992 bad operation, -993 bad
// record address (zero, negative, or one that would pass the largest 32-bit record number),
// -995 negative count, or the negated platform error number of a failed transfer.
void FFILE(int32_t unit, int32_t operation, int32_t& address, WorkSpace buffer, int32_t count, int32_t& status);
// FFILE for writing from a read-only view (operations 0 and 1 only).
void FFILE(int32_t unit, int32_t operation, int32_t& address, ConstWorkSpace buffer, int32_t count, int32_t& status);

}  // namespace dms
