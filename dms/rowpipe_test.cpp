#include "dms/rowpipe.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "testsupport/testsupport.h"

namespace {

using dms::RowBlock;
using dms::RowPipeline;

constexpr int kUnit = 23;
constexpr int64_t kBlock = 64;  // rows a block in these tests

dms::UnitOpenSpec spec(std::string name, std::string status = "UNKNOWN", std::string action = "READWRITE") {
  dms::UnitOpenSpec s;
  s.name = std::move(name);
  s.status = std::move(status);
  s.action = std::move(action);
  return s;
}

// A table row as Trov writes it: the element number and twelve forces in 1P,E12.3 fields. Made
// before main, on the calling thread (a function static would be made by the first worker that
// formats, which would parse its layout there).
const dms::FmtRow kTableRow("(I10,1P,12E12.3)");
const dms::FmtRow& tableRow() { return kTableRow; }

double force(int64_t r, int k) { return std::ldexp(static_cast<double>((r * 7919 + k * 104729) % 2000003) - 1e6, k - 6); }

void formatBlock(const RowBlock& b, std::string& out) {
  for (int64_t r = 0; r < b.rows; ++r) {
    dms::FmtVal v[13] = {b.ints[static_cast<std::size_t>(r)], 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < 12; ++k) v[k + 1] = dms::FmtVal(b.reals[static_cast<std::size_t>(12 * r + k)]);
    tableRow().append(out, v);
    out += '\n';
  }
}

// Gathers rows 0..n-1 into the pipeline; returns the rows gathered before it refused more.
int64_t gather(RowPipeline& p, int64_t n) {
  for (int64_t r = 0; r < n; ++r) {
    RowBlock& b = p.block();
    b.ints.push_back(r + 1);
    for (int k = 0; k < 12; ++k) b.reals.push_back(force(r, k));
    if (!p.endRow()) return r + 1;
  }
  return n;
}

// The file a table of n rows makes through a pipeline of the given threads, after a first line.
std::string tableFile(int64_t n, int threads, int64_t rowsPerBlock = kBlock) {
  testsupport::ScratchDir dir;
  EXPECT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
  dms::unitWrite(kUnit, "# head");
  {
    RowPipeline p(kUnit, formatBlock, rowsPerBlock, threads);
    EXPECT_EQ(gather(p, n), n);
    EXPECT_EQ(p.finish(), 0);
  }
  EXPECT_EQ(dms::unitClose(kUnit), 0);
  return testsupport::readFile("t.txt");
}

// The same table written row by row with the formatter's general writer.
std::string plainFile(int64_t n) {
  std::string t = "# head\n";
  for (int64_t r = 0; r < n; ++r) {
    std::vector<dms::FmtVal> v = {dms::FmtVal(r + 1)};
    for (int k = 0; k < 12; ++k) v.emplace_back(force(r, k));
    std::vector<std::string> recs;
    bool open = false;
    EXPECT_EQ(dms::fmtRecords("(I10,1P,12E12.3)", v, recs, open), 0);
    for (const std::string& s : recs) t += s + '\n';
  }
  return t;
}

// Tables of no row, one row, one block, a block and a row, and many blocks: the same bytes on
// one thread and on eight, and as the general writer makes them row by row.
TEST(RowPipeline, SameBytesOnOneThreadAndMany) {
  for (int64_t n : {int64_t{0}, int64_t{1}, kBlock, kBlock + 1, 37 * kBlock + 5}) {
    SCOPED_TRACE(n);
    const std::string one = tableFile(n, 1);
    EXPECT_EQ(one, plainFile(n));
    EXPECT_EQ(tableFile(n, 8), one);
    EXPECT_EQ(tableFile(n, 3), one);
  }
}

// Blocks of over 64 KB, which the unit table's writer thread writes from the blocks' own
// buffers, on many threads: the same bytes as on one thread, for tables of no row, one row, one
// block, a block and a row, and many blocks (several MB, past the unit's write chunk).
TEST(RowPipeline, LentBlocksAreTheSameBytes) {
  constexpr int64_t kBig = 1024;  // rows of about 150 bytes
  for (int64_t n : {int64_t{0}, int64_t{1}, kBig, kBig + 1, 40 * kBig + 5}) {
    SCOPED_TRACE(n);
    const std::string one = tableFile(n, 1, kBig);
    EXPECT_TRUE(one == plainFile(n));
    EXPECT_TRUE(tableFile(n, 8, kBig) == one);
    EXPECT_TRUE(tableFile(n, 2, kBig) == one);
  }
}

// A file that may grow to a limit that falls in the middle of a table (a write fails with
// EFBIG there): on many threads, where the writer thread meets the failure, the gathering stops,
// finish() and the close return the failure, and the file holds exactly the bytes up to the
// limit, as on one thread; a message after the failure is not written.
TEST(RowPipeline, WriterThreadFailureStopsTheTable) {
  constexpr int64_t kBig = 1024;
  constexpr rlim_t kLimit = (rlim_t{2} << 20) + 100;
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < kLimit) GTEST_SKIP() << "file size already limited";
  const int64_t rows = 40 * kBig;
  std::string files[3];
  int k = 0;
  // Finished (waiting for the writes) on one and on eight threads, and handed over on eight: a
  // table handed over may learn of the failure only later, the close reports it all the same.
  for (auto [threads, wait] : {std::pair{1, true}, std::pair{8, true}, std::pair{8, false}}) {
    SCOPED_TRACE(threads);
    SCOPED_TRACE(wait);
    testsupport::ScratchDir dir;
    ASSERT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
    struct sigaction ignore {}, was {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &was);
    struct rlimit lim = old;
    lim.rlim_cur = kLimit;
    setrlimit(RLIMIT_FSIZE, &lim);
    int64_t gathered = 0;
    int finished = 0, again = 0;
    {
      RowPipeline p(kUnit, formatBlock, kBig, threads);
      gathered = gather(p, rows);
      finished = wait ? p.finish() : p.handOver();
      again = static_cast<int>(gather(p, 5));
    }
    dms::unitWrite(kUnit, "# after the failure");
    const int closed = dms::unitClose(kUnit);
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &was, nullptr);
    EXPECT_LE(gathered, rows);
    if (wait) {
      EXPECT_EQ(finished, EFBIG);
      EXPECT_EQ(again, 1);  // refused at once
    }
    EXPECT_EQ(closed, EFBIG);
    files[k++] = testsupport::readFile("t.txt");
  }
  EXPECT_EQ(files[0].size(), static_cast<std::size_t>(kLimit));
  EXPECT_TRUE(files[0] == plainFile(rows).substr(7, kLimit));
  EXPECT_TRUE(files[1] == files[0]);
  EXPECT_TRUE(files[2] == files[0]);
}

// Tables handed over without waiting for their writes, each followed by a line: the same bytes
// on eight threads as on one.
TEST(RowPipeline, HandedOverTablesKeepTheirOrder) {
  std::string files[2];
  int k = 0;
  for (int threads : {1, 8}) {
    testsupport::ScratchDir dir;
    ASSERT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
    for (int64_t t = 0; t < 3; ++t) {
      {
        RowPipeline p(kUnit, formatBlock, kBlock, threads);
        EXPECT_EQ(gather(p, 7 * kBlock + t), 7 * kBlock + t);
        EXPECT_EQ(p.handOver(), 0);
        EXPECT_EQ(gather(p, 1), 1);  // handed over by the end of the pipeline
      }
      dms::unitWrite(kUnit, "# end of a table");
    }
    ASSERT_EQ(dms::unitClose(kUnit), 0);
    files[k++] = testsupport::readFile("t.txt");
  }
  EXPECT_EQ(files[0].size(), files[1].size());
  EXPECT_TRUE(files[0] == files[1]);
  const std::string one = plainFile(7 * kBlock).substr(7);
  EXPECT_EQ(files[0].substr(0, one.size()), one);
}

// Tables that end right after their hand-over, their last blocks still formatting: what comes
// next on the unit (a line, the next table at once, the close) comes after them; the same bytes
// on one thread and on eight, for blocks that join the unit's pending bytes and for blocks
// written from their own buffers.
TEST(RowPipeline, TablesEndingAtTheirHandOverKeepTheirOrder) {
  for (int64_t rowsPerBlock : {kBlock, int64_t{1024}}) {
    SCOPED_TRACE(rowsPerBlock);
    std::string files[2];
    int k = 0;
    for (int threads : {1, 8}) {
      testsupport::ScratchDir dir;
      ASSERT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
      for (int64_t t = 0; t < 4; ++t) {
        {
          RowPipeline p(kUnit, formatBlock, rowsPerBlock, threads);
          EXPECT_EQ(gather(p, 7 * rowsPerBlock + t), 7 * rowsPerBlock + t);
          EXPECT_EQ(p.handOver(), 0);
        }
        if (t % 2 == 0) dms::unitWrite(kUnit, "# end of table " + std::to_string(t));
      }
      ASSERT_EQ(dms::unitClose(kUnit), 0);
      files[k++] = testsupport::readFile("t.txt");
    }
    std::string want;
    for (int64_t t = 0; t < 4; ++t) {
      want += plainFile(7 * rowsPerBlock + t).substr(7);
      if (t % 2 == 0) want += "# end of table " + std::to_string(t) + "\n";
    }
    EXPECT_TRUE(files[0] == want);
    EXPECT_TRUE(files[1] == want);
  }
}

// A broken contract in a block still formatting when its table ended reaches the caller at the
// next use of the unit; the blocks before it are written, nothing after it.
TEST(RowPipeline, FormatFailureAfterTheHandOverReachesTheCaller) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
  auto failing = [](const RowBlock& b, std::string& out) {
    dms::expects(b.ints.empty() || b.ints.front() != 5 * kBlock + 1, "row pipeline test: the sixth block");
    formatBlock(b, out);
  };
  EXPECT_THROW(
      {
        {
          RowPipeline p(kUnit, failing, kBlock, 8);
          gather(p, 20 * kBlock);
          p.handOver();
        }
        dms::unitWrite(kUnit, "# not written");
      },
      dms::ContractViolation);
  ASSERT_EQ(dms::unitClose(kUnit), 0);
  EXPECT_EQ(testsupport::readFile("t.txt"), plainFile(5 * kBlock).substr(7));
}

// A table handed over as the process ends, its unit never closed: the blocks still held are
// written at the exit. The process is a fresh run of this test (the exit ends it), which writes
// into this run's folder.
TEST(RowPipeline, BlocksHeldAtTheProcessEndAreWritten) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kPathVariable = "ZP_ROWPIPE_EXIT_FILE";
  const char* given = std::getenv(kPathVariable);
  std::optional<testsupport::ScratchDir> dir;
  std::string path;
  if (given == nullptr) {
    dir.emplace();
    path = (dir->path() / "t.txt").string();
    setenv(kPathVariable, path.c_str(), 1);
  } else {
    path = given;
  }
  EXPECT_EXIT(
      {
        if (dms::unitOpen(kUnit, spec(path)) != 0) std::exit(3);
        tableRow();  // the format routine's row plan made beforehand, as the pipeline asks
        {
          RowPipeline p(kUnit, formatBlock, kBlock, 8);
          gather(p, 7 * kBlock + 3);
          p.handOver();
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv(kPathVariable);
  EXPECT_TRUE(testsupport::readFile(path) == plainFile(7 * kBlock + 3).substr(7));
}

// Opens the unit on path, gathers rows into a pipeline on many threads and exits with the
// pipeline alive. Its format routine reads a row plan made before it, as the pipeline asks.
[[noreturn]] void exitWithAPipelineAlive(const std::string& path) {
  if (dms::unitOpen(kUnit, spec(path)) != 0) std::exit(3);
  tableRow();
  static RowPipeline* alive = nullptr;  // never ended
  alive = new RowPipeline(kUnit, formatBlock, kBlock, 8);
  gather(*alive, 9 * kBlock + 5);
  std::exit(0);
}

// A pipeline still gathering when the process exits, in a fresh run of this test whose unit
// table was made before the pipelines' pool: its rows are written at the exit, through the pool
// and the formatter's layouts, which are still whole then.
TEST(RowPipeline, PipelineAliveAtTheExitWritesItsRows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kPathVariable = "ZP_ROWPIPE_ALIVE_FILE";
  const char* given = std::getenv(kPathVariable);
  std::optional<testsupport::ScratchDir> dir;
  std::string path;
  if (given == nullptr) {
    dir.emplace();
    path = (dir->path() / "t.txt").string();
    setenv(kPathVariable, path.c_str(), 1);
  } else {
    path = given;
  }
  EXPECT_EXIT(exitWithAPipelineAlive(path), ::testing::ExitedWithCode(0), "");
  unsetenv(kPathVariable);
  EXPECT_TRUE(testsupport::readFile(path) == plainFile(9 * kBlock + 5).substr(7));
}

// A process forked after pipelines ran on many threads (a death test is such a fork) has none of
// its parent's threads: its own tables are written by threads of its own, and it ends with its
// output whole instead of waiting for threads it does not have.
TEST(RowPipeline, ForkAfterAPipelineWritesItsOutput) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer does not run threads made after a fork of a threaded process";
#endif
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string first = tableFile(21 * kBlock + 1, 8);
  testsupport::ScratchDir dir;
  EXPECT_EXIT(
      {
        if (dms::unitOpen(kUnit, spec("t.txt")) != 0) std::exit(3);
        dms::unitWrite(kUnit, "# head");
        {
          RowPipeline p(kUnit, formatBlock, kBlock, 8);
          gather(p, 21 * kBlock + 1);
          p.handOver();
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(testsupport::readFile("t.txt") == first);
}

// A pipeline finished, used again and finished again keeps the row order; rows pending when
// something else is written to the unit come before it.
TEST(RowPipeline, PendingRowsComeBeforeOtherWrites) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
  std::string want;
  {
    RowPipeline p(kUnit, formatBlock, kBlock, 4);
    dms::unitWrite(kUnit, "# head");
    want += "# head\n";
    gather(p, 3 * kBlock + 2);                     // three blocks formatting, two rows open
    dms::unitWrite(kUnit, "# after the rows");  // writes them first
    EXPECT_EQ(p.finish(), 0);
    gather(p, 1);
    EXPECT_EQ(p.finish(), 0);
    gather(p, 2);
  }  // the end of the pipeline writes its last rows
  ASSERT_EQ(dms::unitClose(kUnit), 0);
  std::string rows;
  {
    RowBlock b;
    for (int64_t r = 0; r < 3 * kBlock + 2; ++r) {
      b.ints.push_back(r + 1);
      for (int k = 0; k < 12; ++k) b.reals.push_back(force(r, k));
    }
    b.rows = 3 * kBlock + 2;
    formatBlock(b, rows);
    want += rows + "# after the rows\n";
    rows.clear();
    formatBlock(RowBlock{{force(0, 0), force(0, 1), force(0, 2), force(0, 3), force(0, 4), force(0, 5), force(0, 6),
                          force(0, 7), force(0, 8), force(0, 9), force(0, 10), force(0, 11)},
                         {1},
                         "",
                         1},
                rows);
    want += rows;
    RowBlock two;
    for (int64_t r = 0; r < 2; ++r) {
      two.ints.push_back(r + 1);
      for (int k = 0; k < 12; ++k) two.reals.push_back(force(r, k));
    }
    two.rows = 2;
    rows.clear();
    formatBlock(two, rows);
    want += rows;
  }
  EXPECT_EQ(testsupport::readFile("t.txt"), want);
}

// A full device: the gatherer is told to stop part-way, the failure comes back from finish() and
// from the close, and nothing hangs or crashes; a unit that refuses every write (opened for
// reading) is left as it was.
TEST(RowPipeline, FailedWriteStopsTheTable) {
  const int64_t rows = 400 * kBlock;  // several MB: past the unit's first 1 MB write
  if (std::filesystem::exists("/dev/full")) {
    ASSERT_EQ(dms::unitOpen(kUnit, spec("/dev/full")), 0);
    {
      RowPipeline p(kUnit, formatBlock, kBlock, 8);
      EXPECT_LT(gather(p, rows), rows);
      EXPECT_EQ(p.finish(), ENOSPC);
      EXPECT_EQ(gather(p, 5), 1);  // refused at once
      EXPECT_EQ(p.finish(), ENOSPC);
    }
    EXPECT_EQ(dms::unitClose(kUnit), ENOSPC);
  }
  testsupport::ScratchDir dir;
  testsupport::writeFile("kept.txt", "old text\n");
  ASSERT_EQ(dms::unitOpen(kUnit, spec("kept.txt", "OLD", "READ")), 0);
  {
    RowPipeline p(kUnit, formatBlock, kBlock, 8);
    EXPECT_LT(gather(p, rows), rows);
    EXPECT_NE(p.finish(), 0);
  }
  EXPECT_NE(dms::unitClose(kUnit), 0);
  EXPECT_EQ(testsupport::readFile("kept.txt"), "old text\n");
}

// A broken contract inside the formatting reaches the calling thread as the exception it is.
TEST(RowPipeline, FormatFailureReachesTheCaller) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(dms::unitOpen(kUnit, spec("t.txt")), 0);
  auto failing = [](const RowBlock& b, std::string& out) {
    dms::expects(b.ints.empty() || b.ints.front() != 5 * kBlock + 1, "row pipeline test: the sixth block");
    formatBlock(b, out);
  };
  {
    RowPipeline p(kUnit, failing, kBlock, 8);
    EXPECT_THROW(
        {
          gather(p, 20 * kBlock);
          p.finish();
        },
        dms::ContractViolation);
  }
  ASSERT_EQ(dms::unitClose(kUnit), 0);
  // The blocks before the failing one were written, nothing after it.
  EXPECT_EQ(testsupport::readFile("t.txt"), plainFile(5 * kBlock).substr(7));
}

// The default thread count is the machine's, at most the cores the process may use, counted
// once: a change of the process's cores shows only when they are counted anew.
TEST(RowPipeline, UsesTheMachinesCores) {
  const int threads = dms::rowPipelineThreads();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_LE(threads, CPU_COUNT(&all));
  if (threads < 2) return;
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(dms::rowPipelineThreads(), threads);
  dms::rowPipelineRecount();
  EXPECT_EQ(dms::rowPipelineThreads(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  dms::rowPipelineRecount();
  EXPECT_EQ(dms::rowPipelineThreads(), threads);
}

}  // namespace
