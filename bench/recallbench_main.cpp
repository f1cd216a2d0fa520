// zprecallbench: times the recall of the result group of every step of the builder's large model
// against a plain sequential read of the same file (in the page cache), at a tenth of the size,
// the size and ten times the size, best of several runs each. A second line gives the least work
// any recall that widens must do: the file read in one read into a page-aligned buffer, and the
// bytes of the step records taken as 4-byte reals and widened by one tight loop into a fresh
// zeroed buffer the size of the recall's work space (so its first touch is paid, as the recall
// pays it), each step over the same place.
//   zprecallbench [--elements N] [--steps M] [--reps R] [--only] [--dir PATH]
//   (defaults 50000, 20, 5; --only runs the given size alone)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/workspace.h"
#include "front/arntab.h"

namespace {

int fail(const std::string& why) {
  dms::unitWrite(0, "zprecallbench: " + why);
  dms::unitCloseAll();
  return 1;
}

volatile double sink = 0.0;

// Words of the work space the recall is given.
int64_t workWords(int32_t elements) { return static_cast<int64_t>(elements) * 160 + 1000000; }

// Seconds of the least work: one read of the whole file into buf (page-aligned, touched before
// the clock starts, like the floor's buffer), then stepBytes per step of it, from the end of the
// file back, widened from 4-byte to 8-byte reals into a freshly zeroed buffer of work-space size;
// negative on a failure. The allocation and the first touch are timed, the release is not.
double leastWork(const std::string& path, char* buf, std::size_t fileBytes, std::size_t stepBytes, int32_t steps,
                 int64_t wsWords, double& tReadPart) {
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return -1.0;
  std::size_t got = 0;
  while (got < fileBytes) {
    const ssize_t n = ::read(fd, buf + got, fileBytes - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != fileBytes) return -1.0;
  tReadPart = bench::seconds(t0);
  const std::size_t nreal = std::min(stepBytes / 4, static_cast<std::size_t>(wsWords / 2));
  auto* ws = static_cast<double*>(std::calloc(static_cast<std::size_t>(wsWords), 4));
  if (ws == nullptr) return -1.0;
  double chk = 0.0;
  for (int32_t s = 0; s < steps; ++s) {
    const char* from = buf + fileBytes - static_cast<std::size_t>(steps - s) * stepBytes;
    const auto* src = reinterpret_cast<const float*>(from);
    for (std::size_t i = 0; i < nreal; ++i) ws[i] = src[i];
    chk += ws[static_cast<std::size_t>(s) % (nreal > 0 ? nreal : 1)];
  }
  const double t = bench::seconds(t0);
  sink = chk;  // keeps the widening from being optimised away
  std::free(ws);
  return t;
}

// One recall of every step's result group, after the set-up; seconds, negative on a failure.
double recallAll(const std::string& path, int32_t elements, int32_t steps) {
  dms::WorkSpaceBlock block(workWords(elements));
  if (block.nwords() == 0) return -1.0;
  int32_t ierr = 0;
  dms::INIRAF("OLD", path, 1, 22, 6, 23, ierr);
  dms::INIDMS(block.view(), static_cast<int32_t>(block.nwords()), front::TROV_ARNTAB, front::TROV_NMAX,
              front::TROV_NAMLEN, 22, 6, ierr);
  for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL})
    dms::ARRECL(block.view(), g, 1, 22, 6, ierr);
  if (ierr != 0) return -1.0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int32_t s = 1; s <= steps && ierr == 0; ++s) dms::ARRECL(block.view(), dms::RECALL_RESULT, s, 22, 6, ierr);
  const double t = bench::seconds(t0);
  dms::RAFCLS(22, ierr);
  return ierr == 0 ? t : -1.0;
}

}  // namespace

constexpr const char* kUsage = "usage: zprecallbench [--elements N] [--steps M] [--reps R] [--only] [--dir PATH]";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  int32_t elements = 50000, steps = 20, reps = 5;
  bool only = false;
  std::string dir = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--only") only = true;
    else if (i + 1 < argc && a == "--elements") elements = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--steps") steps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--dir") {
      dir = argv[++i];
      if (!bench::workFolder("zprecallbench", dir, false)) return 1;
    } else return fail(kUsage);
  }
  if (elements < 1 || steps < 1 || reps < 1) return fail("counts must be positive");
  const std::string path = (std::filesystem::path(dir) / "recallbench.raf").string();

  for (const int32_t n : bench::scales(elements, only)) {
    std::string error;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(dbbuild::largeModel(n, steps), path, o, error)) return fail(error);
    const std::size_t fileBytes = std::filesystem::file_size(path);
    const double mbytes = static_cast<double>(fileBytes) / 1e6;
    const double tRead = bench::bestOf(reps, [&] { return bench::readFloor(path); });
    double tRecall = bench::bestOf(reps, [&] { return recallAll(path, n, steps); });
    if (tRead <= 0.0 || tRecall <= 0.0) return fail("cannot read " + path);
    dms::wrfmt(6, "(1X,I8,' elements, ',I4,' steps, ',F8.1,' MB: read ',F8.4,' s, recall ',F8.4,' s, ratio ',F6.2,"
               "' (aim 3), ',F7.2,' ns per element and step')",
               n, steps, mbytes, tRead, tRecall, tRecall / tRead, tRecall * 1e9 / (double{1.0} * n * steps));
    // The step records' bytes: the growth of the file from one step to all of them, per step.
    std::size_t stepBytes = fileBytes / static_cast<std::size_t>(steps);
    if (steps > 1) {
      if (!dbbuild::writeDatabase(dbbuild::largeModel(n, 1), path + "1", o, error)) return fail(error);
      stepBytes = (fileBytes - std::filesystem::file_size(path + "1")) / static_cast<std::size_t>(steps - 1) / 4 * 4;
      std::filesystem::remove(path + "1");
    }
    char* buf = static_cast<char*>(std::aligned_alloc(4096, (fileBytes + 4095) / 4096 * 4096));
    if (buf == nullptr) return fail("no memory for the least-work bound");
    std::memset(buf, 0, fileBytes);
    double tLeastRead = std::numeric_limits<double>::infinity();
    const double tLeast = bench::bestOf(reps, [&] {
      double tPart = 0.0;
      const double t = leastWork(path, buf, fileBytes, stepBytes, steps, workWords(n), tPart);
      tLeastRead = std::min(tLeastRead, tPart);
      return t;
    });
    std::free(buf);
    if (tLeast <= 0.0) return fail("cannot read " + path);
    dms::wrfmt(6, "(1X,I8,' elements: least work (one read, ',F8.1,' MB of step reals widened into a fresh work ',"
               "'space) ',F8.4,' s (its read ',F8.4,' s), ',F6.2,' times the read; recall ',F6.2,' times the least work')",
               n, static_cast<double>(stepBytes) * steps / 1e6, tLeast, tLeastRead, tLeast / tRead, tRecall / tLeast);
  }
  std::filesystem::remove(path);
  dms::unitCloseAll();
  return 0;
}
