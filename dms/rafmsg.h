// The numbered messages of the result-database library (1000 to 1079): the catalogue, the
// three-line printing with its header and detail lines, the traceback line, the mapping of word
// transfer statuses to message numbers, and the time stamps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dms {

// RFDATE: the current local time as text: form 1 the 16-character file stamp
// "(I4.2,2I2.2,I4.2,2I2.2)", form 2 the 17-character message stamp; other forms blanks. The
// stamp keeps its length (cut or blank-padded).
void RFDATE(std::string& stamp, int32_t form);
// RFFSTA: turns a failed word-transfer status into its message number (1041-1045, 1035 write,
// 1036 read), prints it under routine and returns the number in status.
void RFFSTA(int32_t& status, std::string_view routine, int32_t label, int32_t operation);
// RFMESS: prints message |code| under routine (label 0 = none) with integer for "<I>" and text for
// "<A>"; code becomes the number, negative when an ERROR or FATAL ERROR was printed.
void RFMESS(int32_t& code, std::string_view routine, int32_t label, int32_t integer, std::string_view text);
// RFMTXT: the 70-character text, severity and detail level of a message number.
void RFMTXT(int32_t code, std::string& text, int32_t& severity, int32_t& detail);
// RFSQZB: squeezes every run of blanks before the last non-blank character to one blank.
void RFSQZB(std::string& line);
// RFSUBS: fills the first "<I>" with integer and then the first "<A>" with the trimmed string.
void RFSUBS(std::string& text, int32_t integer, std::string_view string);
// RFTRBK: writes an empty line and " *** Error return from " with routine to the ERROR units.
void RFTRBK(std::string_view routine);

}  // namespace dms
