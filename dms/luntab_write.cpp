// A text unit's writing and the lending of its bytes to the writer thread (dms/luntab_write.h).
#include "dms/luntab_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "dms/failure.h"
#include "dms/lentwriter.h"
#include "dms/luntab.h"

namespace dms {
namespace detail {
namespace {

// Writes text bytes at off: a large piece through the calling thread's staging buffer. A unit
// that cannot seek is written in order (its bytes are only ever written in the order of their
// offsets).
int writeText(Unit& u, const char* p, std::size_t n, int64_t off) {
  if (!u.seekable) {
    if (n > 0) u.writtenEndsLine = p[n - 1] == '\n';
    return writeAllFd(u.fd, p, n);
  }
  constexpr std::size_t kStaged = std::size_t{1} << 16;
  return n >= kStaged ? stagedWrite(luntab().stage, u.fd, std::string_view(p, n), {}, off) : pwriteAll(u.fd, p, n, off);
}

// Where the last record of the bytes begins (after the line end before it; 0 when none).
std::size_t lastRecordStart(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  const void* nl = memrchr(bytes.data(), '\n', bytes.size() - 1);
  return nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data()) + 1 : 0;
}

// Writes the pending bytes up to the last page boundary of the file and keeps the rest pending:
// the kernel writes whole pages at a page boundary several times faster than pages begun in the
// middle. A unit that cannot seek keeps its last record pending instead, so that a step back over
// it can still take it back.
void flushWholePages(Unit& u) {
  const int64_t start = u.pos - static_cast<int64_t>(u.wbuf.size());
  const int64_t whole = u.seekable ? u.pos / kPage * kPage - start : static_cast<int64_t>(lastRecordStart(u.wbuf));
  if (whole <= 0) return;
  if (u.firstError == 0) noteError(u, writeText(u, u.wbuf.data(), static_cast<std::size_t>(whole), start));
  u.wbuf.erase(0, static_cast<std::size_t>(whole));
}

// Ends a record left open by a write without advance.
void endOpenLine(Unit& u) {
  if (!u.lineOpen) return;
  u.wbuf += '\n';
  ++u.pos;
  u.lineOpen = false;
}

// Leaves the reading state for writing: the file ends at pos, and a last line without its line
// end gets one so the new record does not join it.
void startWriting(Unit& u) {
  u.eofHit = false;
  if (u.pos > 0 && byteAt(u, u.pos - 1) != '\n') {
    u.rbuf.clear();
    noteError(u, pwriteAll(u.fd, "\n", 1, u.pos));
    ++u.pos;
  }
  u.rbuf.clear();
  if (u.regular) noteError(u, cutBeyond(u.fd, u.pos));
  u.writing = true;
}

// Hands the bytes to the writer thread, unless a write to the unit has failed (nothing more is
// written then).
void lendUnitBytes(Unit& u, int unit, LentBytes&& b) {
  if (u.firstError != 0) return;
  LunTab& t = luntab();
  t.lent[static_cast<std::size_t>(unit)] = true;
  dms::lendBytes(std::move(b));
}

// Lends the pending bytes up to the last page boundary of the file; the rest stays pending.
void lendWholePages(Unit& u, int unit) {
  LentBytes b;
  b.unit = unit;
  b.fd = u.fd;
  b.off = u.pos - static_cast<int64_t>(u.wbuf.size());
  const int64_t whole = u.pos / kPage * kPage;
  if (whole <= b.off) return;
  b.head.swap(u.wbuf);
  u.wbuf = spareLentBuffer();
  u.wbuf.append(b.head, static_cast<std::size_t>(whole - b.off), std::string::npos);
  b.head.resize(static_cast<std::size_t>(whole - b.off));
  lendUnitBytes(u, unit, std::move(b));
}

}  // namespace

void joinLent(int unit) {
  LunTab& t = luntab();
  const auto k = static_cast<std::size_t>(unit);
  if (!t.lent[k]) return;
  t.lent[k] = false;
  noteError(t.units[k], joinLentWrites(unit));
}

void drainPending(int unit, bool join) {
  if (!inTable(unit)) return;
  Pending& p = luntab().pending[static_cast<std::size_t>(unit)];
  if (p.drain != nullptr && !p.draining) {
    struct Guard {
      Pending& p;
      ~Guard() { p.draining = false; }
    } guard{p};
    p.draining = true;
    p.drain(p.ctx);
  }
  if (join) joinLent(unit);
}

void drainAllPending() {
  for (int unit = 0; unit < kUnits; ++unit) drainPending(unit);
}

int writeAllFd(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t k = ::write(fd, p, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return 0;
}

int pwriteAll(int fd, const char* p, std::size_t n, int64_t off) {
  while (n > 0) {
    ssize_t k = ::pwrite(fd, p, n, static_cast<off_t>(off));
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (k == 0) return EIO;
    p += k;
    n -= static_cast<std::size_t>(k);
    off += k;
  }
  return 0;
}

int cutBeyond(int fd, int64_t size) {
  struct stat sb {};
  if (::fstat(fd, &sb) == 0 && sb.st_size <= size) return 0;
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

void flushWrites(Unit& u) {
  if (u.wbuf.empty()) return;
  if (u.firstError != 0) {
    u.wbuf.clear();
    return;
  }
  noteError(u, writeText(u, u.wbuf.data(), u.wbuf.size(), u.pos - static_cast<int64_t>(u.wbuf.size())));
  u.wbuf.clear();
}

void stopWriting(Unit& u) {
  endOpenLine(u);
  flushWrites(u);
  u.writing = false;
}

void textWrite(Unit& u, int unit, std::string_view rec, bool advance) {
  if (!u.lineOpen && !u.writing) startWriting(u);
  u.wbuf.append(rec);
  if (advance) u.wbuf += '\n';
  u.pos += static_cast<int64_t>(rec.size()) + (advance ? 1 : 0);
  u.lineOpen = !advance;
  if (u.wbuf.size() < kWriteChunk) return;
  if (luntab().lent[static_cast<std::size_t>(unit)]) lendWholePages(u, unit);
  else flushWholePages(u);
}

void textWriteLines(Unit& u, std::string_view lines) {
  if (!u.lineOpen && !u.writing) startWriting(u);
  u.lineOpen = false;
  constexpr std::size_t kDirect = std::size_t{1} << 16;
  if (lines.size() >= kDirect) {
    const auto head =
        u.seekable ? std::min(static_cast<std::size_t>((kPage - u.pos % kPage) % kPage), lines.size()) : 0;
    u.wbuf.append(lines.substr(0, head));
    u.pos += static_cast<int64_t>(head);
    lines.remove_prefix(head);
    flushWrites(u);
    const std::size_t whole = u.seekable ? lines.size() / kPage * kPage : lastRecordStart(lines);
    if (whole > 0 && u.firstError == 0) noteError(u, writeText(u, lines.data(), whole, u.pos));
    u.pos += static_cast<int64_t>(whole);
    lines.remove_prefix(whole);
  }
  u.wbuf.append(lines);
  u.pos += static_cast<int64_t>(lines.size());
  if (u.wbuf.size() >= kWriteChunk) flushWholePages(u);
}

void textLendLines(Unit& u, int unit, std::string& lines) {
  if (!u.lineOpen && !u.writing) startWriting(u);
  u.lineOpen = false;
  constexpr std::size_t kDirect = std::size_t{1} << 16;
  const int64_t end = u.pos + static_cast<int64_t>(lines.size());
  if (lines.size() < kDirect) {
    u.wbuf.append(lines);
    u.pos = end;
    lines.clear();
    if (u.wbuf.size() >= kWriteChunk) lendWholePages(u, unit);
    return;
  }
  LentBytes b;
  b.unit = unit;
  b.fd = u.fd;
  b.off = u.pos - static_cast<int64_t>(u.wbuf.size());
  b.head.swap(u.wbuf);
  b.body.swap(lines);
  b.bodyLen = static_cast<std::size_t>(end / kPage * kPage - u.pos);
  u.wbuf = spareLentBuffer();
  u.wbuf.append(b.body, b.bodyLen, std::string::npos);
  u.pos = end;
  lines = spareLentBuffer();
  lendUnitBytes(u, unit, std::move(b));
}

void pendingBackspace(Unit& u) {
  endOpenLine(u);
  if (u.pos == 0) return;
  const std::size_t start = lastRecordStart(u.wbuf);
  if (u.wbuf.empty() || (start == 0 && !u.writtenEndsLine)) {
    noteError(u, ESPIPE);
    return;
  }
  u.pos -= static_cast<int64_t>(u.wbuf.size() - start);
  u.wbuf.resize(start);
}

}  // namespace detail

using detail::Kind;
using detail::LunTab;
using detail::Pending;
using detail::Unit;
using detail::inTable;
using detail::isConsole;
using detail::joinLent;
using detail::luntab;

int unitWaitWrites(int unit) {
  if (!inTable(unit)) return 0;
  joinLent(unit);
  return unitWriteStatus(unit);
}

void unitSetPendingWriter(int unit, void (*drain)(void*), void* ctx) {
  if (!inTable(unit)) return;
  Pending& p = luntab().pending[static_cast<std::size_t>(unit)];
  expects(drain == nullptr || p.drain == nullptr, "unitSetPendingWriter: one pending writer a unit");
  p.drain = drain;
  p.ctx = drain != nullptr ? ctx : nullptr;
}

int unitWriteStatus(int unit) {
  if (!inTable(unit) || isConsole(unit)) return 0;
  LunTab& t = luntab();
  const Unit& u = t.units[static_cast<std::size_t>(unit)];
  if (u.kind != Kind::Text) return 0;
  if (u.firstError == 0 && t.lent[static_cast<std::size_t>(unit)]) return lentWriteFailure(unit);
  return u.firstError;
}

}  // namespace dms
