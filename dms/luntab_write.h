// A text unit's writing, internal to the unit table's files (dms/luntab.cpp includes it; no
// other file does): records gather in the unit's write buffer and go to the file in whole pages at
// their offsets, or in order on a unit that cannot seek (a pipe, a terminal); whole records are
// lent to the writer thread (dms/lentwriter.h) and joined before any other use of the unit, after
// the unit's pending writer (a row pipeline, dms/rowpipe.h) has written what it holds.
//
// Thread contract:
// - Every function below runs on the unit table's thread, as the table does (dms/luntab_unit.h);
//   only the writes of lent bytes run on the writer thread.
// - While bytes of a unit are lent, nothing but the writer thread writes the unit's file: a record
//   written meanwhile follows them through it (textWrite), and any other use of the unit first
//   waits for them (joinLent, drainPending). The writer thread's failed write becomes the unit's
//   at that wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dms/luntab_unit.h"

namespace dms::detail {

// Waits for the writer thread to write what was lent for the unit; its failed write becomes the
// unit's.
void joinLent(int unit);
// Lets the unit's pending writer write what it holds before the unit is used otherwise, and
// (join) waits for the bytes lent to the writer thread.
void drainPending(int unit, bool join = true);
// drainPending for every unit.
void drainAllPending();

// Writes all bytes to a descriptor; returns 0 or errno.
int writeAllFd(int fd, const char* p, std::size_t n);
// Writes all bytes at off; returns 0 or errno.
int pwriteAll(int fd, const char* p, std::size_t n, int64_t off);
// Cuts the file to size bytes when it holds more; returns 0 or errno. A file that ends there
// already (a new one) is not cut: cutting makes some file systems write all of the file's new
// contents back at the close, and the close wait for that.
int cutBeyond(int fd, int64_t size);

// Writes the pending bytes. Once a write has failed nothing more is written to the file (no later
// bytes land past a gap).
void flushWrites(Unit& u);
// Leaves the writing state before a read, a step back or a rewind.
void stopWriting(Unit& u);
// A record (with its line end when advance). While bytes of the unit are lent to the writer
// thread (a table's rows), the record joins them: the pending bytes go to the writer too.
void textWrite(Unit& u, int unit, std::string_view rec, bool advance);
// Whole records at once (lines ends with a line end). A large piece is not copied: the pending
// bytes are topped up to a page boundary and written, the piece's whole pages go to the file
// straight from the caller's buffer, and only its tail is kept pending (on a unit that cannot
// seek: the pending bytes and the piece up to its last record).
void textWriteLines(Unit& u, std::string_view lines);
// Whole records at once, written by the writer thread: the pending bytes and the records up to
// the last page boundary are lent to it (taking the records' buffer, lines gets a spare one); the
// rest stays pending. A small piece only joins the pending bytes until they reach a whole chunk.
void textLendLines(Unit& u, int unit, std::string& lines);
// A step back on a unit that cannot seek (a pipe): the last record written is taken back while it
// is still pending (the next record replaces it, as on a file); any other step back would need
// bytes already passed on, and fails as a seek would (ESPIPE, the unit's failed write: nothing
// more is written and the close reports it).
void pendingBackspace(Unit& u);

}  // namespace dms::detail
