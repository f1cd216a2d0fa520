// The unit table: one slot per unit 0..99. Text files are read and written through POSIX
// descriptors with a read cache and a write buffer at an explicit offset, so that reading line by
// line costs the length of the lines and stepping back one line scans back only over that line.
// Record files use positioned reads and writes with 64-bit offsets. Unit 6 is one buffered stream.
// A text unit's writing, and the lending of its bytes to the writer thread, are in
// dms/luntab_write.cpp; the state both files share is in dms/luntab_unit.h.
#include "dms/luntab.h"
#include "dms/textwrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab_unit.h"
#include "dms/luntab_write.h"

namespace dms {

using namespace detail;

namespace {

// The exit handler (see the top of dms/luntab.h): writes every pending row and closes every unit.
// A broken contract met on the way is written to standard error, the other units are still
// written and closed, and the process ends with status 1.
void closeAllAtExit() noexcept {
  if (closeAllReporting()) return;
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

LunTab& detail::luntab() {
  // Never destroyed: the exit handler and any other use at the exit find the table whole.
  static LunTab* const t = [] {
    auto* made = new LunTab;
    std::atexit(closeAllAtExit);
    return made;
  }();
#ifdef ZP_CHECKED
  expects(std::this_thread::get_id() == t->owner, "the unit table is used from the thread that first used it");
#endif
  return *t;
}

namespace {

// Reads up to n bytes at off; got receives the count (short only at the end of the file).
int preadAll(int fd, char* p, std::size_t n, int64_t off, std::size_t& got) {
  got = 0;
  while (got < n) {
    ssize_t k = ::pread(fd, p + got, n - got, static_cast<off_t>(off + static_cast<int64_t>(got)));
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  return 0;
}

void consoleFlushOut(Console& c) {
  if (c.out != nullptr) {
    c.out->flush();
    return;
  }
  if (c.outBuf.empty()) return;
  writeAllFd(1, c.outBuf.data(), c.outBuf.size());
  c.outBuf.clear();
}

void consoleOut(Console& c, std::string_view bytes, bool endLine) {
  if (c.out != nullptr) {  // a replacement stream buffers by itself
    c.out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (endLine) c.out->put('\n');
    return;
  }
  c.outBuf.append(bytes);
  if (endLine) c.outBuf += '\n';
  const bool lineEnded = endLine || bytes.find('\n') != std::string_view::npos;
  if (c.outBuf.size() >= kChunk || (c.outTty && lineEnded)) consoleFlushOut(c);
}

// Standard error is written at once, after the screen's pending output to keep program order.
void consoleErr(Console& c, std::string_view bytes) {
  consoleFlushOut(c);
  if (c.err != nullptr) {
    c.err->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    c.err->flush();
  } else {
    writeAllFd(2, bytes.data(), bytes.size());
  }
}

// Loads the cache chunk starting at off; returns errno or 0 (an empty cache means end of file).
int fillCache(Unit& u, int64_t off) {
  u.rbuf.resize(kChunk);
  std::size_t got = 0;
  int e = preadAll(u.fd, u.rbuf.data(), kChunk, off, got);
  u.rbuf.resize(got);
  u.rbufStart = off;
  return e;
}

bool cached(const Unit& u, int64_t off) {
  return off >= u.rbufStart && off < u.rbufStart + static_cast<int64_t>(u.rbuf.size());
}

}  // namespace

int detail::byteAt(Unit& u, int64_t off) {
  if (!cached(u, off)) {
    int64_t start = off >= static_cast<int64_t>(kChunk) / 2 ? off - static_cast<int64_t>(kChunk) / 2 : 0;
    if (fillCache(u, start) != 0 || !cached(u, off)) return -1;
  }
  return static_cast<unsigned char>(u.rbuf[static_cast<std::size_t>(off - u.rbufStart)]);
}

namespace {

int textRead(Unit& u, std::string& line) {
  stopWriting(u);
  line.clear();
  bool any = false;
  for (;;) {
    if (!cached(u, u.pos)) {
      int e = fillCache(u, u.pos);
      if (e != 0) return e;
      if (u.rbuf.empty()) break;
    }
    const std::size_t at = static_cast<std::size_t>(u.pos - u.rbufStart);
    const char* b = u.rbuf.data() + at;
    const std::size_t n = u.rbuf.size() - at;
    any = true;
    const void* nl = std::memchr(b, '\n', n);
    const std::size_t k = nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) : n;
    // A carriage return before the line end is dropped below, so it may pass the bound.
    if (line.size() + k > UNIT_MAX_LINE + 1) {
      line.clear();
      u.eofHit = false;
      return UNIT_LINE_TOO_LONG;
    }
    line.append(b, k);
    u.pos += static_cast<int64_t>(k) + (nl != nullptr ? 1 : 0);
    if (nl != nullptr) break;
  }
  if (!any) {
    u.eofHit = true;
    return UNIT_EOF;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  u.eofHit = false;
  if (line.size() > UNIT_MAX_LINE) {
    line.clear();
    return UNIT_LINE_TOO_LONG;
  }
  return 0;
}

// One keyboard line (as std::getline, with the bound of a text line).
int keyboardRead(std::istream& in, std::string& line) {
  std::streambuf* sb = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = sb != nullptr ? sb->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() > UNIT_MAX_LINE) {
      line.clear();
      return UNIT_LINE_TOO_LONG;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!any) {
    line.clear();
    return UNIT_EOF;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > UNIT_MAX_LINE) {
    line.clear();
    return UNIT_LINE_TOO_LONG;
  }
  return 0;
}

void textBackspace(Unit& u) {
  if (!u.seekable) return pendingBackspace(u);
  stopWriting(u);
  if (u.eofHit) {  // back to the end-of-file position: the next read meets the end again
    u.eofHit = false;
    return;
  }
  if (u.pos == 0) return;
  // The record passed ends at pos, with its line end at pos - 1 unless it is a last line without.
  int64_t p = u.pos - 1;
  if (byteAt(u, p) == '\n') --p;
  while (p >= 0) {
    if (!cached(u, p)) {
      int64_t start = p + 1 >= static_cast<int64_t>(kChunk) ? p + 1 - static_cast<int64_t>(kChunk) : 0;
      if (fillCache(u, start) != 0 || !cached(u, p)) break;
    }
    const std::size_t at = static_cast<std::size_t>(p - u.rbufStart);
    const char* b = u.rbuf.data();
    const void* nl = memrchr(b, '\n', at + 1);
    if (nl != nullptr) {
      p = u.rbufStart + (static_cast<const char*>(nl) - b);
      break;
    }
    p = u.rbufStart - 1;
  }
  u.pos = p + 1;
}

void resetUnit(Unit& u) { u = Unit{}; }

int closeUnit(Unit& u, bool deleteFile) {
  if (u.kind == Kind::Closed) return 0;
  flushWrites(u);
  int rc = u.firstError;
  if (::close(u.fd) != 0 && rc == 0) rc = errno;
  if (deleteFile && !u.path.empty() && ::unlink(u.path.c_str()) != 0 && rc == 0) rc = errno;
  resetUnit(u);
  return rc;
}

// The upper-cased text without trailing blanks.
std::string keyword(std::string_view s) { return fxupcased(fxtrim(s)); }

enum class Status { Old, New, Scratch, Unknown, Replace };

bool parseStatus(std::string_view s, Status& st) {
  const std::string k = keyword(s);
  if (k == "OLD") st = Status::Old;
  else if (k == "NEW") st = Status::New;
  else if (k == "SCRATCH") st = Status::Scratch;
  else if (k == "UNKNOWN") st = Status::Unknown;
  else if (k == "REPLACE") st = Status::Replace;
  else return false;
  return true;
}

// Makes an unnamed file in the temporary folder; returns the descriptor or -1 (errno set).
int openScratch() {
  const char* dir = std::getenv("TMPDIR");
  std::string tmpl = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zp-scratch-XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::unlink(tmpl.c_str());
  return fd;
}

// The unit connected to the file (device, inode), other than `except`; -1 when none.
int connectedUnit(const LunTab& t, dev_t dev, ino_t ino, int except) {
  for (int k = 0; k < kUnits; ++k) {
    const Unit& o = t.units[static_cast<std::size_t>(k)];
    if (k != except && o.kind != Kind::Closed && o.regular && o.dev == dev && o.ino == ino) return k;
  }
  return -1;
}

// Connects unit to a file: the in-use check runs before any truncation, and the unit's old
// connection is closed just before the new one takes its place.
int openUnit(int unit, std::string_view name, Status st, bool direct, bool formatted, int64_t reclBytes,
             bool blankZero, bool readOnly = false) {
  LunTab& t = luntab();
  const bool truncates = st != Status::Scratch && (direct ? st == Status::Replace : st != Status::Old);
  int fd = -1;
  std::string path;
  if (st == Status::Scratch) {
    fd = openScratch();
    if (fd < 0) return errno;
  } else {
    const std::string_view nm = fxtrim(name);
    if (nm.empty()) return ENOENT;
    path = std::string(nm);
    int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    // A pipe is opened for writing only: holding its reading end too would keep the table from
    // seeing a reader that has gone (the writes would fill the pipe and wait for ever).
    if (struct stat pre {}; !readOnly && ::stat(path.c_str(), &pre) == 0 && S_ISFIFO(pre.st_mode))
      flags = (flags & ~O_RDWR) | O_WRONLY;
    if (st == Status::New) flags |= O_CREAT | O_EXCL;
    else if (st != Status::Old) flags |= O_CREAT;
    fd = ::open(path.c_str(), flags, 0666);
    // A file that may not be written is still opened for reading, unless the open truncates
    // (truncating opens are for output).
    if (fd < 0 && !readOnly && (errno == EACCES || errno == EROFS) && !truncates) {
      fd = ::open(path.c_str(), (flags & ~O_RDWR) | O_RDONLY, 0666);
    }
    if (fd < 0) return errno;
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    if (!ec) path = abs.string();
  }
  struct stat sb {};
  if (::fstat(fd, &sb) != 0) {
    int e = errno;
    ::close(fd);
    return e;
  }
  if (S_ISDIR(sb.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  const bool regular = S_ISREG(sb.st_mode);
  if (regular && connectedUnit(t, sb.st_dev, sb.st_ino, unit) >= 0) {
    ::close(fd);
    return UNIT_IN_USE;
  }
  Unit& u = t.units[static_cast<std::size_t>(unit)];
  closeUnit(u, false);
  // Cut after the close above, which may have written the unit's last bytes to the file.
  if (const int e = truncates && regular ? cutBeyond(fd, 0) : 0; e != 0) {
    ::close(fd);
    return e;
  }
  u.kind = direct ? Kind::Record : Kind::Text;
  u.fd = fd;
  u.path = std::move(path);
  u.formatted = formatted;
  u.blankZero = formatted && blankZero;
  u.regular = regular;
  u.seekable = ::lseek(fd, 0, SEEK_CUR) >= 0;
  u.dev = sb.st_dev;
  u.ino = sb.st_ino;
  u.recl = reclBytes;
  return 0;
}

// The unit's connection for a write: an unopened unit gets its implicit "fort.N" file.
Unit* unitForWrite(int unit) {
  Unit& u = luntab().units[static_cast<std::size_t>(unit)];
  if (u.kind == Kind::Closed &&
      openUnit(unit, "fort." + std::to_string(unit), Status::Unknown, false, true, 0, false) != 0) {
    return nullptr;
  }
  return u.kind == Kind::Text ? &u : nullptr;
}

// The record unit for a transfer, or the status that refuses it.
int recordUnit(int unit, int64_t rec, Unit*& out) {
  out = nullptr;
  if (!inTable(unit)) return UNIT_BAD_UNIT;
  if (isConsole(unit)) return UNIT_WRONG_ACCESS;
  Unit& u = luntab().units[static_cast<std::size_t>(unit)];
  if (u.kind == Kind::Closed) return UNIT_NOT_OPEN;
  if (u.kind != Kind::Record) return UNIT_WRONG_ACCESS;
  if (rec < 1 || rec > INT64_MAX / u.recl) return UNIT_BAD_RECORD;
  out = &u;
  return 0;
}

int writeRecordBytes(Unit& u, int64_t rec, const char* p, std::size_t n, char fill) {
  if (n > static_cast<std::size_t>(u.recl)) return UNIT_BAD_RECORD;
  const int64_t off = (rec - 1) * u.recl;
  if (n == static_cast<std::size_t>(u.recl)) return pwriteAll(u.fd, p, n, off);
  std::string whole(static_cast<std::size_t>(u.recl), fill);
  std::memcpy(whole.data(), p, n);
  return pwriteAll(u.fd, whole.data(), whole.size(), off);
}

int readRecordBytes(Unit& u, int64_t rec, char* p, std::size_t n) {
  if (n > static_cast<std::size_t>(u.recl)) return UNIT_BAD_RECORD;
  std::size_t got = 0;
  int e = preadAll(u.fd, p, n, (rec - 1) * u.recl, got);
  if (e != 0) return e;
  return got == n ? 0 : UNIT_SHORT_RECORD;
}

}  // namespace

int unitOpen(int unit, const UnitOpenSpec& spec) {
  if (!inTable(unit) || isConsole(unit)) return UNIT_BAD_UNIT;
  Status st{};
  if (!parseStatus(spec.status, st)) return EINVAL;
  const std::string access = keyword(spec.access);
  const std::string form = keyword(spec.form);
  const std::string blank = keyword(spec.blank);
  const std::string action = keyword(spec.action);
  if ((access != "SEQUENTIAL" && access != "DIRECT") || (form != "FORMATTED" && form != "UNFORMATTED") ||
      (blank != "NULL" && blank != "ZERO" && !blank.empty()) || (action != "READWRITE" && action != "READ") ||
      (action == "READ" && st != Status::Old)) {
    return EINVAL;
  }
  const bool direct = access == "DIRECT";
  const bool formatted = form == "FORMATTED";
  if (direct && spec.recl <= 0) return UNIT_BAD_RECORD;
  const int64_t reclBytes = direct ? (formatted ? int64_t{spec.recl} : int64_t{spec.recl} * 4) : 0;
  drainPending(unit);
  return openUnit(unit, spec.name, st, direct, formatted, reclBytes, blank == "ZERO", action == "READ");
}

int unitClose(int unit, std::string_view disposition) {
  if (!inTable(unit)) return UNIT_BAD_UNIT;
  drainPending(unit);
  LunTab& t = luntab();
  if (isConsole(unit)) {
    consoleFlushOut(t.con);
    return 0;
  }
  return closeUnit(t.units[static_cast<std::size_t>(unit)], keyword(disposition) == "DELETE");
}

bool unitIsOpen(int unit) {
  if (!inTable(unit)) return false;
  return isConsole(unit) || luntab().units[static_cast<std::size_t>(unit)].kind != Kind::Closed;
}

bool unitBlankZero(int unit) {
  return inTable(unit) && luntab().units[static_cast<std::size_t>(unit)].blankZero;
}

bool unitIsRecordFile(int unit) {
  return inTable(unit) && luntab().units[static_cast<std::size_t>(unit)].kind == Kind::Record;
}

namespace {

// In a program run, a unit that is not open is written to the program's message unit when that is
// open on a text file, else to the screen, never to "fort.N": that unit; 0 outside that case.
int programRunTarget(const LunTab& t, int unit) {
  if (t.programMessageUnit == 0 || t.units[static_cast<std::size_t>(unit)].kind != Kind::Closed) return 0;
  const int m = t.programMessageUnit;
  const bool text = inTable(m) && m != unit && t.units[static_cast<std::size_t>(m)].kind == Kind::Text;
  return text ? m : kScreen;
}

}  // namespace

void unitWrite(int unit, std::string_view record, bool advance) {
  LunTab& t = luntab();
  ++t.textWrites;
  if (!inTable(unit) || unit == kKeyboard) return;
  // Bytes of the unit lent to the writer thread are not waited for: the record follows them
  // through the writer (textWrite).
  drainPending(unit, false);
  if (unit == kScreen) {
    consoleOut(t.con, record, advance);
    return;
  }
  if (unit == kStderr) {
    consoleErr(t.con, advance ? std::string(record) + '\n' : std::string(record));
    return;
  }
  if (const int r = programRunTarget(t, unit); r != 0) return unitWrite(r, record, advance);
  if (Unit* u = unitForWrite(unit)) textWrite(*u, unit, record, advance);
}

void unitWriteLines(int unit, std::string_view lines) {
  if (lines.empty() || !inTable(unit) || unit == kKeyboard) return;
  expects(lines.back() == '\n', "unitWriteLines: whole records, the last with its line end");
  LunTab& t = luntab();
  if (const int r = isConsole(unit) ? 0 : programRunTarget(t, unit); r != 0) return unitWriteLines(r, lines);
  ++t.textWrites;
  if (unit == kScreen) {
    consoleOut(t.con, lines, false);
    return;
  }
  if (unit == kStderr) {
    consoleErr(t.con, lines);
    return;
  }
  if (Unit* u = unitForWrite(unit)) textWriteLines(*u, lines);
}

void unitLendLines(int unit, std::string& lines) {
  if (lines.empty() || !inTable(unit) || unit == kKeyboard) {
    lines.clear();
    return;
  }
  expects(lines.back() == '\n', "unitLendLines: whole records, the last with its line end");
  Unit* u = isConsole(unit) || programRunTarget(luntab(), unit) != 0 ? nullptr : unitForWrite(unit);
  if (u == nullptr || !u->regular) {  // the console or a device: written here
    unitWriteLines(unit, lines);
    lines.clear();
    return;
  }
  ++luntab().textWrites;
  textLendLines(*u, unit, lines);
}

void consoleWriteRaw(int unit, std::string_view bytes) {
  drainPending(unit);
  LunTab& t = luntab();
  ++t.textWrites;
  if (unit == kScreen) consoleOut(t.con, bytes, false);
  else if (unit == kStderr) consoleErr(t.con, bytes);
}

int64_t unitTextWrites() { return luntab().textWrites; }

int unitReadLine(int unit, std::string& line) {
  line.clear();
  if (!inTable(unit) || unit == kScreen || unit == kStderr) return UNIT_BAD_UNIT;
  drainPending(unit == kKeyboard ? kScreen : unit);
  LunTab& t = luntab();
  if (unit == kKeyboard) {
    consoleFlushOut(t.con);
    return keyboardRead(t.con.in != nullptr ? *t.con.in : std::cin, line);
  }
  Unit& u = t.units[static_cast<std::size_t>(unit)];
  if (u.kind == Kind::Closed) return UNIT_NOT_OPEN;
  if (u.kind != Kind::Text) return UNIT_WRONG_ACCESS;
  return textRead(u, line);
}

void unitBackspace(int unit) {
  if (!inTable(unit) || isConsole(unit)) return;
  drainPending(unit);
  Unit& u = luntab().units[static_cast<std::size_t>(unit)];
  if (u.kind == Kind::Text) textBackspace(u);
}

void unitRewind(int unit) {
  if (!inTable(unit) || isConsole(unit)) return;
  drainPending(unit);
  Unit& u = luntab().units[static_cast<std::size_t>(unit)];
  if (u.kind != Kind::Text) return;
  // Back to the start of a pipe that has had bytes would need them again: it fails as a seek.
  if (!u.seekable) {
    if (u.pos > 0) noteError(u, ESPIPE);
    return;
  }
  stopWriting(u);
  u.pos = 0;
  u.eofHit = false;
  u.rbuf.clear();
}

int unitReadRecord(int unit, int64_t rec, std::span<int32_t> words) {
  Unit* u = nullptr;
  if (int e = recordUnit(unit, rec, u)) return e;
  return readRecordBytes(*u, rec, reinterpret_cast<char*>(words.data()), words.size_bytes());
}

int unitWriteRecord(int unit, int64_t rec, std::span<const int32_t> words) {
  Unit* u = nullptr;
  if (int e = recordUnit(unit, rec, u)) return e;
  return writeRecordBytes(*u, rec, reinterpret_cast<const char*>(words.data()), words.size_bytes(), '\0');
}

int unitReadRecords(int unit, int64_t rec, std::span<int32_t> words) {
  Unit* u = nullptr;
  if (int e = recordUnit(unit, rec, u)) return e;
  const std::size_t n = words.size_bytes();
  const std::size_t recl = static_cast<std::size_t>(u->recl);
  if (n % recl != 0 || static_cast<int64_t>(n / recl) > INT64_MAX / u->recl - rec) return UNIT_BAD_RECORD;
  std::size_t got = 0;
  int e = preadAll(u->fd, reinterpret_cast<char*>(words.data()), n, (rec - 1) * u->recl, got);
  if (e != 0) return e;
  return got == n ? 0 : UNIT_SHORT_RECORD;
}

int unitWriteRecords(int unit, int64_t rec, std::span<const int32_t> words) {
  Unit* u = nullptr;
  if (int e = recordUnit(unit, rec, u)) return e;
  const std::size_t n = words.size_bytes();
  const std::size_t recl = static_cast<std::size_t>(u->recl);
  if (n % recl != 0 || static_cast<int64_t>(n / recl) > INT64_MAX / u->recl - rec) return UNIT_BAD_RECORD;
  return pwriteAll(u->fd, reinterpret_cast<const char*>(words.data()), n, (rec - 1) * u->recl);
}

int unitReadRecordText(int unit, int64_t rec, std::string& text) {
  Unit* u = nullptr;
  if (int e = recordUnit(unit, rec, u)) return e;
  text.resize(static_cast<std::size_t>(u->recl));
  return readRecordBytes(*u, rec, text.data(), text.size());
}

int unitWriteRecordText(int unit, int64_t rec, std::string_view text) {
  Unit* u = nullptr;
  if (int e = recordUnit(unit, rec, u)) return e;
  return writeRecordBytes(*u, rec, text.data(), text.size(), ' ');
}

std::string unitStatusText(int status) {
  switch (status) {
    case 0: return "no error";
    case UNIT_EOF: return "end of file";
    case UNIT_BAD_UNIT: return "unit number out of range";
    case UNIT_NOT_OPEN: return "unit not open";
    case UNIT_IN_USE: return "file already connected to another unit";
    case UNIT_SHORT_RECORD: return "record beyond the end of the file";
    case UNIT_WRONG_ACCESS: return "wrong access for the unit";
    case UNIT_BAD_RECORD: return "illegal record number or length";
    case UNIT_LINE_TOO_LONG: return "line longer than " + std::to_string(UNIT_MAX_LINE) + " characters";
    default: return status > 0 ? std::string(std::strerror(status)) : "error " + std::to_string(status);
  }
}

namespace {

std::string resultFileFailureLine(std::string_view name, int status) {
  if (fxtrim(name).empty()) return "   No output file name was given\n";
  std::string line = "   Write failed: ";
  line += fxtrim(name);
  line += ": ";
  line += unitStatusText(status);
  line += '\n';
  return line;
}

// True when the unit is connected to the file standard output writes to (a pipe, a terminal):
// the screen's own lines go where the unit's bytes go.
bool sharesTheScreen(int unit) {
  if (!inTable(unit) || isConsole(unit)) return false;
  const LunTab& t = luntab();
  const Unit& u = t.units[static_cast<std::size_t>(unit)];
  struct stat sb {};
  return t.con.out == nullptr && u.kind != Kind::Closed && ::fstat(1, &sb) == 0 && sb.st_dev == u.dev &&
         sb.st_ino == u.ino;
}

}  // namespace

int reportResultFileFailure(std::string_view name, int status) {
  consoleWriteRaw(kScreen, resultFileFailureLine(name, status));
  return status;
}

void setProgramMessageUnit(int unit) { luntab().programMessageUnit = unit; }

int unitOfFile(std::string_view name) {
  struct stat sb {};
  if (fxtrim(name).empty() || ::stat(std::string(fxtrim(name)).c_str(), &sb) != 0) return -1;
  return connectedUnit(luntab(), sb.st_dev, sb.st_ino, -1);
}

bool reportOutputIsInput(std::string_view name, int unit, std::string_view what) {
  if (unit < 0 || unitOfFile(name) != unit) return false;
  std::string line = "   The output file is the ";
  line += what;
  line += ": ";
  line += fxtrim(name);
  line += '\n';
  consoleWriteRaw(kScreen, line);
  return true;
}

int closeResultFile(int unit, std::string_view name) {
  const bool screen = sharesTheScreen(unit);
  const int rc = unitClose(unit);
  if (rc == 0) return rc;
  reportResultFileFailure(name, rc);
  // The screen may be the very file that failed (a reader that left): the line goes to standard
  // error as well, where the user still sees it.
  if (screen) consoleErr(luntab().con, resultFileFailureLine(name, rc));
  return rc;
}

void unitFlushAll() {
  drainAllPending();
  LunTab& t = luntab();
  for (Unit& u : t.units) {
    if (u.kind == Kind::Text) flushWrites(u);
  }
  consoleFlushOut(t.con);
}

void unitCloseAll() {
  std::exception_ptr first;
  for (int unit = 0; unit < kUnits; ++unit) {
    try {
      drainPending(unit);
    } catch (...) {  // a broken contract in a pending writer: the other units are still written
      if (!first) first = std::current_exception();
      joinLent(unit);
    }
  }
  LunTab& t = luntab();
  for (Unit& u : t.units) closeUnit(u, false);
  consoleFlushOut(t.con);
  if (first) std::rethrow_exception(first);
}

bool closeAllReporting() noexcept {
  try {
    unitCloseAll();
    return true;
  } catch (const std::exception& x) {
    consoleErr(luntab().con, contractViolationLine(x.what()));
  } catch (...) {
    consoleErr(luntab().con, contractViolationLine("an exception that is not a std::exception"));
  }
  return false;
}

void consoleRedirect(std::istream* in, std::ostream* out, std::ostream* err) {
  drainPending(kScreen);
  drainPending(kStderr);
  Console& c = luntab().con;
  consoleFlushOut(c);
  c.in = in;
  c.out = out;
  c.err = err;
}

void unitReset() {
  unitCloseAll();
  luntab().programMessageUnit = 0;
  consoleRedirect(nullptr, nullptr, nullptr);
}

}  // namespace dms
