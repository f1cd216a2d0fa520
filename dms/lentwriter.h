// The unit table's writer thread: the table lends it a text unit's descriptor with bytes to write
// at their offsets (dms/luntab.h, unitLendLines), and waits for it before any other use of the
// unit. The bytes are written in the order lent; after a failed write nothing more of that unit
// is written until the failure has been taken by joinLentWrites.
//
// Thread contract:
// - Every function below runs on the unit table's thread (the calling thread, the one that uses
//   the unit table) and only there; the writer thread runs the writes and nothing else.
// - The writer thread is started by the first lendBytes of the process; the writer and its thread
//   live to the end of the process (dms/luntab.h), idle once every unit is closed (which waits
//   for the unit's bytes).
// - A child made by fork has no writer thread (dms/processthreads.h): the bytes its parent lent
//   before the fork are the parent's to write, so the child forgets them (its waits return at
//   once) and starts a thread of its own at its first lendBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dms {

// Text bytes of a unit for the writer thread: head then the first bodyLen bytes of body, written
// at off (a descriptor that can seek: a regular file).
struct LentBytes {
  int unit = 0;  // 0..99
  int fd = -1;
  int64_t off = 0;
  std::string head, body;
  std::size_t bodyLen = 0;
  std::size_t size() const { return head.size() + bodyLen; }
};

// Queues the bytes for the writer thread; waits while 8 MB or 16 pieces are queued (the buffers
// then keep circulating between the lenders and the spares instead of being made anew).
void lendBytes(LentBytes&& b);
// Waits until every byte lent for the unit is written; returns and forgets its failed write
// (0 when none).
int joinLentWrites(int unit);
// The unit's failed write so far, without waiting.
int lentWriteFailure(int unit);
// An empty buffer for the next bytes: the largest of those written before, when there is one.
std::string spareLentBuffer();

// Writes the pieces a then b at off through a page-aligned buffer of 1 MB (stage, made at the
// first use and owned by the thread that passes it), each byte at the place in its page that it
// takes in the file: the kernel copies whole aligned pages from a buffer it has just seen several
// times faster than from scattered, freshly written memory at another offset in the page.
// Returns 0 or errno.
int stagedWrite(char*& stage, int fd, std::string_view a, std::string_view b, int64_t off);

}  // namespace dms
