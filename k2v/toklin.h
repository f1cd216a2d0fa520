// The line tokenizer of K2V: blank-separated items typed as integer, real or text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace k2v {

inline constexpr int kMaxItems = 1000;  // slots of the caller's result arrays

// ISDIGT: true when the character is not one of "0123456789".
bool ISDIGT(char c);

// TOKTYP: type of one item (0 blank or length below 1, 1 integer, 2 real, 3 text) and its value
// (0.0 unless the type is 1 or 2). The item is judged on its first 80 characters from its first
// to its last non-blank. An item the rules make a number but which free-form reading cannot
// read (a lone sign, "1.5E", an integer beyond 32 bits) is typed 3: it is not a number.
void TOKTYP(std::string_view item, int32_t len, int32_t& type, double& value);

// TOKLIN: splits the first len characters of line into items. count is the number of items
// found (it keeps counting beyond the kMaxItems slots); types, numbers and texts describe items
// 1..min(count, kMaxItems). Texts are cut to textLen; a "!" starts a comment item that runs to
// the end of the line and drops the item being collected.
void TOKLIN(std::string_view line, int32_t len, int32_t textLen, int32_t& count, std::span<int32_t> types,
            std::span<double> numbers, std::span<std::string> texts);

}  // namespace k2v
