// The unit table LUNTAB: unit numbers 1..99 mapped to open text files, record files or the
// console. Unit 5 is standard input and unit 6 standard output, always open; unit 0 is standard
// error. All text output of the system goes through here.
//
// Lifetime of the I/O objects: the unit table, the formatter's parsed layouts and record buffer
// (dms/recfmt.h), the unit table's writer thread (dms/lentwriter.h) and the row pipeline's worker
// pool (dms/rowpipe.h) are each made at their first use and never destroyed; the threads are
// detached and end with the process. No destructor of theirs runs at the exit, so the order in
// which they were first used does not matter. One exit handler, registered when the table is
// made, writes every row still pending (a row pipeline alive at the exit, blocks handed over) and
// then closes every unit. A broken contract met there (a format routine's, dms/failure.h) is
// written as its line to standard error, the other units are still written and closed, and the
// process ends with status 1. A fork keeps these objects whole in the child
// (dms/processthreads.h).
//
// The table is used from one thread only, the one that first uses it (the calling thread of the
// run): the row pipeline's workers and the writer thread (dms/lentwriter.h) never call it. The
// test build (ZP_CHECKED) refuses a use from another thread as a broken contract.
//
// Status numbers: 0 success; positive the platform's error number (errno: 2 missing, 17 exists,
// 13 denied, 21 a directory) or UNIT_* codes below; reads return UNIT_EOF (-1) at end of file.
//
// Rules (gfortran behaviour unless marked otherwise):
// - A write to an unopened unit in 1..99 goes to "fort.N" in the working directory; the first
//   such write replaces old content, later ones append while that connection lasts. Not so in a
//   program run (setProgramMessageUnit, marked as this table's own): there such a write goes to
//   the program's message unit when that is open on a text file, else to the screen, so that no
//   run creates or overwrites a file the user did not name.
// - A unit below 0 or above 99: writes do nothing, open/read/close return UNIT_BAD_UNIT.
// - A record written with advance = false leaves the line open; the next record on that unit
//   continues it. Unit 6 is one buffered stream, flushed before every keyboard read.
// - Reading a text line drops the line end and one trailing carriage return; a last line without
//   a line end is still a line. A line longer than UNIT_MAX_LINE characters (a file without line
//   ends given by mistake) is a read error, UNIT_LINE_TOO_LONG, with the line empty. At end of file every further read reports end of file again;
//   stepping back after end of file returns to the end-of-file position, a second step back to
//   the last line; stepping back at the start does nothing; stepping back then writing replaces
//   the stepped-over line and ends the file there.
// - Sequential opens with status NEW, UNKNOWN or REPLACE truncate at open.
// - A file already connected on another unit is refused (same device and inode) with
//   UNIT_IN_USE, before anything is opened or truncated.
// - Opening a unit that is already connected (also its implicit fort.N) first closes it.
// - Closing a unit that is not open is no error (0).
// - Keyboard end of input: an empty line and UNIT_EOF.
// - Record files: fixed-length records numbered from 1, 64-bit offsets; a short write fills the
//   record with zeros; a read of words missing from the file fails with UNIT_SHORT_RECORD.
//
// Further choices of this table:
// - Units 0, 5 and 6 are the console: they cannot be opened (UNIT_BAD_UNIT); closing them only
//   flushes. Writes to unit 5 do nothing; reading unit 0 or 6 gives UNIT_BAD_UNIT.
// - Status OLD must exist, NEW must not, SCRATCH is an unnamed file in $TMPDIR (or /tmp) that
//   goes at the close, UNKNOWN either; any other status, access or form text gives EINVAL.
// - A file that may not be written is opened read-only, except by an open that truncates
//   (those are for output and fail with EACCES). Action "READ" opens an OLD file read-only
//   whatever its mode bits: every write to it fails (EBADF) and the file is never changed.
// - Devices (/dev/null) are neither truncated nor guarded against a second connection.
// - A text unit that cannot seek (a pipe, a named pipe, a terminal, /dev/stdout on one of them)
//   is written in order, the same bytes a file receives. A named pipe is opened for writing only.
//   Its last record is kept pending until the next one, so a step back over records still
//   pending takes them back (the next record replaces them, as in a file); a step back over
//   bytes already passed on or a rewind after writing fails as a seek does (ESPIPE): the unit
//   writes nothing more and its close reports the failure. A read returns ESPIPE.
// - The process ignores SIGPIPE and SIGXFSZ (set when the table is first used): a write into a
//   pipe whose reader has gone fails with EPIPE, and one beyond the file-size limit (ulimit -f)
//   with EFBIG, which the unit keeps and its close reports.
// - A failed write is kept and returned by the unit's close; a line left open at the close stays
//   without a line end. Bytes lent to the writer thread (unitLendLines) are written before any
//   other use of the unit; their failed write counts as the unit's from then on.
// - Standard output is buffered (flushed at every line end on a terminal); a replacement stream
//   given to consoleRedirect receives every write at once.
// - Record transfers longer than a record give UNIT_BAD_RECORD; formatted records are padded
//   with blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace dms {

inline constexpr int UNIT_EOF = -1;              // end of file (reads)
inline constexpr int UNIT_BAD_UNIT = 5001;       // unit number outside 0..99 (or 5/6 misuse)
inline constexpr int UNIT_NOT_OPEN = 5002;       // read or record transfer on a unit that is not open
inline constexpr int UNIT_IN_USE = 5003;         // file already connected on another unit
inline constexpr int UNIT_SHORT_RECORD = 5004;   // record read beyond the data held by the file
inline constexpr int UNIT_WRONG_ACCESS = 5005;   // text operation on a record file or the reverse
inline constexpr int UNIT_BAD_RECORD = 5006;     // record number below 1, or record length <= 0
inline constexpr int UNIT_LINE_TOO_LONG = 5007;  // text line longer than UNIT_MAX_LINE characters

// The longest text line a read accepts (far above any line the programs read).
inline constexpr std::size_t UNIT_MAX_LINE = std::size_t{1} << 20;

// What FILOPN asks of an open. Texts are compared ignoring trailing blanks and case.
struct UnitOpenSpec {
  std::string name;                // file name (trailing blanks ignored); unused for SCRATCH
  std::string status = "UNKNOWN";  // OLD, NEW, SCRATCH, UNKNOWN, REPLACE
  std::string access = "SEQUENTIAL";  // SEQUENTIAL or DIRECT
  std::string form = "FORMATTED";     // FORMATTED or UNFORMATTED
  int32_t recl = 0;                   // DIRECT: 4-byte words (UNFORMATTED) or characters (FORMATTED)
  std::string blank = "NULL";         // NULL or ZERO (formatted only)
  std::string action = "READWRITE";   // READWRITE, or READ (status OLD only): opened read-only
};

int unitOpen(int unit, const UnitOpenSpec& spec);
// disposition: "" (default: scratch deleted, others kept), "KEEP" or "DELETE".
int unitClose(int unit, std::string_view disposition = "");
bool unitIsOpen(int unit);
// True when the unit was opened with blank "ZERO" (blanks in numeric input fields are zeros).
bool unitBlankZero(int unit);
// True when the unit is connected to a record file (a direct-access file, such as a database).
bool unitIsRecordFile(int unit);

// Writes one record (a line) to a text unit; advance = false leaves the line open.
void unitWrite(int unit, std::string_view record, bool advance = true);
// Writes whole records at once: lines is empty or ends with a line end, and the unit receives
// what unitWrite would give it for each of its lines in turn (a table's rows formatted in blocks).
void unitWriteLines(int unit, std::string_view lines);
// As unitWriteLines, written by the unit table's writer thread while the caller goes on: the
// table takes the buffer of lines (lines is left empty, with a buffer of earlier bytes' capacity)
// and lends the unit's descriptor with it to the thread. Every other use of the unit through this
// table (a write, a read, a step back, a rewind, an open, a close, flushing, unitWaitWrites) first
// waits until the thread has written what it was lent; the bytes keep their order, and after a
// failed write nothing more of the unit is written. The console and devices are written at once.
void unitLendLines(int unit, std::string& lines);
// Waits until the bytes lent to the writer thread for the unit are written; returns
// unitWriteStatus.
int unitWaitWrites(int unit);
// The first failed write or flush of the text unit (0 while every one succeeded, or the unit is
// not open), including a failed write of the writer thread known so far: a table writer stops
// writing once it is set.
int unitWriteStatus(int unit);
// A writer that holds records for the unit not yet written (a row pipeline, dms/rowpipe.h):
// every other use of the unit through this table (a write, a read, a step back, a rewind, an
// open, a close, flushing) first calls drain(ctx), which writes them with unitWriteLines. One per
// unit; drain = nullptr removes it.
void unitSetPendingWriter(int unit, void (*drain)(void*), void* ctx);
// Writes bytes to unit 6 (or 0) as they are, for the program entries' C-style lines.
void consoleWriteRaw(int unit, std::string_view bytes);
// Reads one line; returns 0, UNIT_EOF or a positive error.
int unitReadLine(int unit, std::string& line);
void unitBackspace(int unit);
void unitRewind(int unit);

// Record files (DIRECT access). Unformatted records are counted in 4-byte words.
int unitReadRecord(int unit, int64_t rec, std::span<int32_t> words);
int unitWriteRecord(int unit, int64_t rec, std::span<const int32_t> words);
// Consecutive whole records from rec in one transfer (words.size() a multiple of the record
// length, else UNIT_BAD_RECORD). A read that fails part-way leaves the records before the failing
// one (and what was read of it) in words, as a record-by-record read would.
int unitReadRecords(int unit, int64_t rec, std::span<int32_t> words);
int unitWriteRecords(int unit, int64_t rec, std::span<const int32_t> words);
// Formatted direct files: records of characters.
int unitReadRecordText(int unit, int64_t rec, std::string& text);
int unitWriteRecordText(int unit, int64_t rec, std::string_view text);

// The reason of a unit status in words: the system's text for an error number, the table's own
// for the UNIT_* codes.
std::string unitStatusText(int status);
// The screen line (unit 6) of a result file that could not be written or opened:
// "   Write failed: " + name + ": " + reason; for a blank name (the answer was missing)
// "   No output file name was given". Returns status.
int reportResultFileFailure(std::string_view name, int status);
// Closes the unit that holds a result file; a write that failed while it was open or a failed
// close is reported on the screen as above, and also on standard error when the unit was connected
// to the file standard output goes to (the output file "/dev/stdout" into a pipe whose reader has
// gone: the screen line is lost with the unit's bytes). Returns the close status (0 on success).
int closeResultFile(int unit, std::string_view name);

// Sets the program's message unit for writes to units that are not open (see the rules above);
// 0 restores the "fort.N" rule. unitReset restores it too.
void setProgramMessageUnit(int unit);

// The unit connected to the named file (same device and inode), -1 when none.
int unitOfFile(std::string_view name);
// After a refused open of the output file name: when the file is open on unit as one of the run's
// inputs, the screen line "   The output file is the " + what + ": " + name. True when written.
bool reportOutputIsInput(std::string_view name, int unit, std::string_view what);

void unitFlushAll();
// Flushes and closes every unit (normal end and every stop). A broken contract in a unit's pending
// writer (a format routine) is thrown again once every other unit has been written and every unit
// closed; that unit's rows from the failing block on are dropped.
void unitCloseAll();
// unitCloseAll that throws nothing: a broken contract is written to standard error as
// contractViolationLine (dms/failure.h) gives it; false then, true when none was met.
bool closeAllReporting() noexcept;

// Test hooks: replace the console streams (nullptr restores stdin/stdout/stderr), and reset the
// whole table to its start state (every unit closed, the console streams restored).
void consoleRedirect(std::istream* in, std::ostream* out, std::ostream* err = nullptr);
void unitReset();

}  // namespace dms
