// Display-mesh build benchmark (not a test): result-type code 201 of the frame engine, in process,
// on the builder's large model (a chain of pipes) of 10,000 and 100,000 pipes, its vertices merged
// (IFMERG 1) in one element group and in 10,000 groups. Reported as nanoseconds per element next to
// the floor of one pass writing the arrays the build books; the time per element of the large
// chain should be at most 1.5 times that of the small one. Each build runs in a process of its own,
// whose peak resident memory (work space and heap) is reported per element.
//   meshbuild_bench [pipes ...]   (default 10000 100000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/meshbuild/meshbuild.h"
#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "bench/openastrov.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"

namespace {

constexpr int32_t kRaf = 22;
constexpr int32_t kMsg = 6;

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The chain with its elements split into groups of consecutive elements (each listed by its first
// and last element).
dbbuild::Model chain(int32_t pipes, int32_t groups) {
  dbbuild::Model m = dbbuild::largeModel(pipes, 1);
  dbbuild::MergeSpec spec;
  spec.iprint = 0;
  for (int32_t g = 0; g < groups; ++g) {
    const int64_t first = int64_t{pipes} * g / groups + 1, last = int64_t{pipes} * (g + 1) / groups;
    if (last >= first) spec.groups.push_back({first, last});
  }
  dbbuild::addMergeVariant(m, spec);
  return m;
}

// Seconds of the build on the database at path; the display vertices left and the work-space
// words the build booked.
bool runBuild(const std::string& path, int32_t pipes, double& t, int32_t& nmovnp, int64_t& booked) {
  // The build and its merge take about 900 words a pipe; never less than Trov's default.
  dms::WorkSpaceBlock block(std::max<int64_t>(200000000, 1000 * int64_t{pipes}));
  const dms::WorkSpace ws = block.view();
  int32_t e = bench::openAsTrov(ws, block.nwords(), path, kRaf, kMsg);
  if (e != 0) return false;
  const int64_t free0 = dms::IWFREE(ws);
  std::array<int32_t, 10> ipar{};
  std::array<double, 10> result{};
  std::string name(256, ' ');
  const int32_t p = dms::ARGTIP(ws, "MGLRES", kMsg, e);
  const int32_t n = dms::DMSPRP(ws, "MGLRES", dms::dmsprp::kCount);
  int32_t ierr = 0;
  animexp::resetEngineState();
  const auto t0 = std::chrono::steady_clock::now();
  animexp::runEngine(animexp::engineCodes(), ws, 201, 1, ipar, result, name, ws.sub(p, n), 13, 1, 1, kRaf, kMsg,
                     ierr);
  t = seconds(t0);
  booked = free0 - dms::IWFREE(ws);
  nmovnp = dms::GTSTRU(dms::namedIntArray(ws, "MSTRU", kMsg, e), "NMOVNP", kMsg, e);
  dms::RAFCLS(kRaf, e);
  animexp::resetEngineState();
  return ierr == 0;
}

// runBuild in a child process: also the child's peak resident memory in KB.
bool runBuildMeasured(const std::string& path, int32_t pipes, double& t, int32_t& nmovnp, int64_t& booked,
                      long& peakKB) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    struct {
      double t;
      int32_t nmovnp;
      int64_t booked;
      bool ok;
    } r{};
    r.ok = runBuild(path, pipes, r.t, r.nmovnp, r.booked);
    const bool sent = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    dms::unitCloseAll();  // the build's lines reach the screen
    ::_exit(sent && r.ok ? 0 : 1);
  }
  ::close(fds[1]);
  struct {
    double t;
    int32_t nmovnp;
    int64_t booked;
    bool ok;
  } r{};
  const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
  ::close(fds[0]);
  int status = 0;
  struct rusage ru {};
  if (::wait4(pid, &status, 0, &ru) != pid || !got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  t = r.t;
  nmovnp = r.nmovnp;
  booked = r.booked;
  peakKB = ru.ru_maxrss;
  return true;
}

// Seconds of one pass writing as many words as the build booked.
double floorTime(int64_t words) {
  std::vector<int32_t> w(static_cast<std::size_t>(words));
  const auto t0 = std::chrono::steady_clock::now();
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = static_cast<int32_t>(k);
  const double t = seconds(t0);
  volatile int32_t sink = w[w.size() / 2];
  (void)sink;
  return t;
}

}  // namespace

constexpr const char* kUsage =
    "usage: meshbuild_bench [pipes ...]\n"
    "  times the display-mesh build (code 201, vertices merged) on chains of pipes (default 10000\n"
    "  100000) in one element group and in 10,000 groups, per element against one pass writing\n"
    "  the booked words, with the build's peak resident memory per element";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  std::vector<int32_t> sizes;
  for (int i = 1; i < argc; ++i) {
    const int32_t n = std::atoi(argv[i]);
    if (n < 1) {
      std::fprintf(stderr, "meshbuild_bench: not a pipe count: %s (see --help)\n", argv[i]);
      return 1;
    }
    sizes.push_back(n);
  }
  if (sizes.empty()) sizes = {10000, 100000};
  const std::string path = (std::filesystem::temp_directory_path() / "meshbuild_bench.raf").string();
  std::printf("%10s %8s %12s %12s %12s %8s %14s %14s\n", "pipes", "groups", "vertices", "ns/element", "floor ns",
              "ratio", "booked w/el.", "peak B/el.");
  for (int32_t groups : {1, 10000}) {
    std::vector<double> perElement;
    for (int32_t pipes : sizes) {
      if (pipes < 1) continue;
      std::string err;
      dbbuild::WriteOptions o;
      o.msgUnit = 0;
      if (!dbbuild::writeDatabase(chain(pipes, std::min(groups, pipes)), path, o, err)) {
        std::fprintf(stderr, "meshbuild_bench: %s\n", err.c_str());
        return 1;
      }
      double t = 0;
      int32_t nmovnp = 0;
      int64_t booked = 0;
      long peakKB = 0;
      if (!runBuildMeasured(path, pipes, t, nmovnp, booked, peakKB)) {
        std::fprintf(stderr, "meshbuild_bench: the build failed\n");
        return 1;
      }
      const double f = floorTime(booked);
      perElement.push_back(1e9 * t / pipes);
      std::printf("%10d %8d %12d %12.1f %12.1f %8.1f %14.1f %14.1f\n", pipes, std::min(groups, pipes), nmovnp,
                  1e9 * t / pipes, 1e9 * f / pipes, t / f, static_cast<double>(booked) / pipes,
                  1024.0 * static_cast<double>(peakKB) / pipes);
    }
    if (perElement.size() >= 2)
      std::printf("%10s %8d   time per element, largest over smallest chain: %.2f\n", "", groups,
                  perElement.back() / perElement.front());
  }
  std::filesystem::remove(path);
  return 0;
}
