// The message store and the numbered message catalogue.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dms {

// MSGSTO: writes, stores or fetches one message. target(1) > 0: a unit; the text (up to its last
// non-blank) is written as one "(A)" record. target(1) = -321: an error record ERRREC; mode "S..."
// stores the message by its status (below 0 error, above 0 lesser, 0 not kept), "F..." fetches
// the stored texts into text (blank-filled, its length kept). Any other target takes nothing.
void MSGSTO(std::span<int32_t> target, int32_t status, std::string& text, std::string_view mode);
// The store and unit forms with a text that is only read.
void MSGSTO(std::span<int32_t> target, int32_t status, std::string_view text, std::string_view mode);
// The form every caller of the programs uses: a message unit as target and mode "Store".
void MSGSTO(int32_t unit, int32_t status, std::string_view text);

}  // namespace dms
