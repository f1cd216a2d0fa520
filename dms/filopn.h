// File open and close by integer codes, with echo and error lines in the library's form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dms {

// The texts and record length of the last FILOPN call (set afresh at every call).
struct FilopnState {
  std::string status = "UNKNOWN";    // 7 characters: OLD, NEW, SCRATCH, UNKNOWN
  std::string access = "SEQUENTIAL"; // 10 characters: SEQUENTIAL, DIRECT
  std::string form = "FORMATTED  ";  // 11 characters: FORMATTED, UNFORMATTED
  std::string blank = "NULL";        // 4 characters: NULL, ZERO
  int32_t recl = 0;                  // record length passed to the open (words or characters)
};
FilopnState& filopnState();

// FILCLS: closes a unit.
//   unit     unit number
//   disp     1 keep the file, 2 delete it, other: the default (a scratch file goes, others stay)
//   echo     > 0: write the closing line to msgUnit when msgUnit >= 0
//   msgUnit  unit of the error and echo lines; errors only when > 0
//   ierr     out: 0, or minus the platform's error number of a failed close
void FILCLS(int32_t unit, int32_t disp, int32_t echo, int32_t msgUnit, int32_t& ierr);

// What a program does with a file that must exist (status OLD, sequential): Update reads and
// writes it; Read only reads it (opened read-only, so that an input can never be changed).
enum class FileUse { Update, Read };

// FILOPN: connects a file to a unit.
//   name     file name, used at its whole length (not used for a scratch file)
//   unit     unit number, 1 to 99
//   status   2 OLD (must exist), 3 NEW, 4 SCRATCH, other UNKNOWN (create or reuse)
//   access   20 direct with record length recl, 30 direct with 128 words, other sequential
//   form     1 formatted, 2 unformatted, other: unformatted for direct access, else formatted
//   blank    1: blanks in numeric input fields read as zeros (formatted files only)
//   recl     record length for access 20, in 4-byte words (formatted: 4 characters a word)
//   echo     > 0: echo the file's characteristics to msgUnit when msgUnit > 0
//   msgUnit  unit of the error and echo lines; nothing written unless > 0
//   ierr     out: 0; -901 illegal unit; -902 illegal record length; minus the platform's error
//            number (or the unit table's status) when the open fails
//   use      FileUse::Read opens a sequential OLD file read-only (other opens ignore it)
void FILOPN(std::string_view name, int32_t unit, int32_t status, int32_t access, int32_t form, int32_t blank,
            int32_t recl, int32_t echo, int32_t msgUnit, int32_t& ierr, FileUse use = FileUse::Update);

}  // namespace dms
