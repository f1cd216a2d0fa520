// The unit table's state (dms/luntab.h), shared by the table's own files and internal to them:
// dms/luntab.cpp (the table, opening and closing, reading, record files and the console) and
// dms/luntab_write.cpp (a text unit's writing and the lending of its bytes). No other file
// includes it.
//
// Thread contract: the state belongs to the unit table's thread (the one that first uses the
// table) and is used there only: luntab() refuses any other thread in the test build
// (ZP_CHECKED). The writer thread (dms/lentwriter.h) never sees it, only the bytes and the
// descriptor lent to it.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <thread>

namespace dms::detail {

constexpr int kUnits = 100;
constexpr int kKeyboard = 5;
constexpr int kScreen = 6;
constexpr int kStderr = 0;
constexpr std::size_t kChunk = 65536;             // read-cache chunk and screen-buffer limit
constexpr std::size_t kWriteChunk = 1 << 20;      // text-file write-buffer limit
constexpr int64_t kPage = 4096;                    // writes begin and end at page boundaries

enum class Kind { Closed, Text, Record };

struct Unit {
  Kind kind = Kind::Closed;
  int fd = -1;
  std::string path;  // absolute path, empty for a scratch file (already unlinked)
  bool formatted = true;
  bool blankZero = false;
  bool regular = false;  // a regular file (devices are neither truncated nor guarded)
  bool seekable = true;  // written at offsets; else (a pipe, a terminal) written in order
  bool writtenEndsLine = true;  // not seekable: the bytes written so far end with a line end
  dev_t dev = 0;
  ino_t ino = 0;
  int firstError = 0;  // first failed write or flush, reported by the close
  // Text files.
  int64_t pos = 0;         // offset of the next byte read or written (pending bytes included)
  bool writing = false;    // last operation was a write: pos is the end of the file
  bool lineOpen = false;   // a record written without advance continues on the next write
  bool eofHit = false;     // the last read met the end of the file
  std::string wbuf;        // pending bytes, belonging at [pos - wbuf.size(), pos)
  std::string rbuf;        // cached file bytes at [rbufStart, rbufStart + rbuf.size())
  int64_t rbufStart = 0;
  // Record files.
  int64_t recl = 0;  // bytes per record
};

struct Console {
  std::istream* in = nullptr;   // nullptr: standard input
  std::ostream* out = nullptr;  // nullptr: file descriptor 1
  std::ostream* err = nullptr;  // nullptr: file descriptor 2
  std::string outBuf;           // unit 6 output not yet written to descriptor 1
  bool outTty = false;          // standard output is a terminal: hand on every complete line
};

// A pending writer of a unit (unitSetPendingWriter).
struct Pending {
  void (*drain)(void*) = nullptr;
  void* ctx = nullptr;
  bool draining = false;
};

struct LunTab {
  LunTab() {
    con.outTty = isatty(1) != 0;
    // A write into a pipe whose reader has gone fails with EPIPE, and a write beyond the file-size
    // limit (ulimit -f) with EFBIG, which the unit keeps and its close reports, instead of ending
    // the process by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
  }
  std::array<Unit, kUnits> units;
  std::array<Pending, kUnits> pending;
  std::array<bool, kUnits> lent{};  // bytes of the unit were lent to the writer since its last join
  char* stage = nullptr;  // the calling thread's staging buffer (stagedWrite)
  Console con;
  int64_t textWrites = 0;  // unitWrite and consoleWriteRaw calls (kept by unitReset)
  int programMessageUnit = 0;  // 0: writes to units not open go to "fort.N"
  std::thread::id owner = std::this_thread::get_id();  // the one thread that uses the table
};

// The one table of the process, made at its first use and never destroyed; making it registers
// the exit handler that writes every pending row and closes every unit (dms/luntab.h).
LunTab& luntab();

inline bool inTable(int unit) { return unit >= 0 && unit < kUnits; }
inline bool isConsole(int unit) { return unit == kStderr || unit == kKeyboard || unit == kScreen; }

// Keeps the unit's first failed write or flush (e = 0: none).
inline void noteError(Unit& u, int e) {
  if (e != 0 && u.firstError == 0) u.firstError = e;
}

// The byte at off (off inside the file) through the read cache; -1 when it cannot be read.
int byteAt(Unit& u, int64_t off);

}  // namespace dms::detail
