// The message store and the numbered message catalogue.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dms {

// CODTXT: character i of text := the character of code ia(i) (its low 8 bits), i = 1..n.
void CODTXT(std::string& text, std::span<const int32_t> ia, int32_t n);
// IBLANK: words ia(1..n) := 32 (the blank code).
void IBLANK(std::span<int32_t> ia, int32_t n);
// MSGSTO: writes, stores or fetches one message. target(1) > 0: a unit; the text (up to its last
// non-blank) is written as one "(A)" record. target(1) = -321: an error record ERRREC; mode "S..."
// stores the message by its status (below 0 error, above 0 lesser, 0 not kept), "F..." fetches
// the stored texts into text (blank-filled, its length kept). Any other target takes nothing.
// The store never writes outside words 1..capacity (word 2) of the record.
void MSGSTO(std::span<int32_t> target, int32_t status, std::string& text, std::string_view mode);
// The store and unit forms with a text that is only read (a fetch does nothing).
void MSGSTO(std::span<int32_t> target, int32_t status, std::string_view text, std::string_view mode);
// The form every caller of the programs uses: a message unit as target and mode "Store".
void MSGSTO(int32_t unit, int32_t status, std::string_view text);
// NPMERR: writes catalogue message |number| to msgUnit (nothing when msgUnit < 1) after the
// warning (number > 0) or error (number < 0) header; number 0 writes only the flag line. i1 and
// i2 (a value, or the array whose first i1 entries some messages print) and text t fill the
// message's fields. The routine name and code are the caller's and are not printed.
void NPMERR(std::string_view routine, int32_t number, int32_t i1, std::span<const int32_t> i2, std::string_view t,
            int32_t code, int32_t msgUnit);
void NPMERR(std::string_view routine, int32_t number, int32_t i1, int32_t i2, std::string_view t, int32_t code,
            int32_t msgUnit);
// TXTCOD: ia(i) := code (0..255) of character i of text, i = 1..n; a NUL character leaves its
// word as it was.
void TXTCOD(std::string_view text, std::span<int32_t> ia, int32_t n);

}  // namespace dms
