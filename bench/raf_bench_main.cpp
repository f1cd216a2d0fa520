// Google Benchmark: reading a result database array by array through INIRAF and the RAFG*
// routines, next to a plain sequential read of the same file, for 10, 100 and 1000 arrays of 2 MB
// (8-byte reals, 32-bit integers and 4-byte reals in turn; 20 MB, 200 MB and 2 GB). Each database
// is written once with the library's writer into a temporary directory. The program ends with the
// ratio of each read to its floor and the time per word.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/benchfloor.h"
#include "bench/benchreport.h"
#include "dms/rafdir.h"
#include "dms/raffiles.h"
#include "dms/rafwrite.h"
#include "dms/workspace.h"

namespace {

constexpr int32_t kUnit = 22;
constexpr int32_t kWords = 512 * 1024;  // 2 MB per array
const int64_t kCounts[] = {10, 100, 1000};

int32_t typeOf(int32_t a) { return a % 3 == 0 ? 3 : a % 3 == 1 ? 1 : 2; }

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("raf-bench-" + std::to_string(::getpid()));
}

// The database of count arrays, written on first use.
const std::string& database(int32_t count) {
  static std::map<int32_t, std::string> names;
  auto it = names.find(count);
  if (it != names.end()) return it->second;
  std::filesystem::create_directories(folder());
  const std::string n = (folder() / ("bench" + std::to_string(count) + ".raf")).string();
  std::vector<int32_t> data(kWords);
  for (int32_t i = 0; i < kWords; ++i) data[static_cast<std::size_t>(i)] = i * 2654435761u >> 3;
  int32_t ierr = 0;
  dms::INIRAF("NEW", n, count, kUnit, 0, 0, ierr);
  const dms::ConstWorkSpace ws(data.data(), kWords);
  for (int32_t a = 1; a <= count && ierr == 0; ++a) {
    switch (typeOf(a)) {
      case 1: dms::RAFPIN(ws, kWords, a, kUnit, ierr); break;
      case 2: dms::RAFPRE(ws, kWords, a, kUnit, ierr); break;
      default: dms::RAFPDP(ws, kWords / 2, a, kUnit, ierr); break;
    }
  }
  dms::RAFCLS(kUnit, ierr);
  if (ierr != 0) throw std::runtime_error("cannot write the benchmark database");
  return names.emplace(count, n).first->second;
}

void RafReadArrays(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  const std::string& name = database(count);
  dms::WorkSpaceBlock block(kWords);
  const dms::WorkSpace ws = block.view();
  for (auto _ : state) {
    int32_t ierr = 0;
    dms::INIRAF("OLD", name, 0, kUnit, 0, 0, ierr);
    for (int32_t a = 1; a <= count && ierr == 0; ++a) {
      switch (typeOf(a)) {
        case 1: dms::RAFGIN(ws, kWords, a, kUnit, ierr); break;
        case 2: dms::RAFGRE(ws, kWords, a, kUnit, ierr); break;
        default: dms::RAFGDP(ws, kWords / 2, a, kUnit, ierr); break;
      }
    }
    dms::RAFCLS(kUnit, ierr);
    if (ierr != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(ws.IWA(kWords).operator int32_t());
  }
  state.SetBytesProcessed(state.iterations() * int64_t{count} * kWords * 4);
}

void PlainSequentialRead(benchmark::State& state) {
  const std::string& name = database(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench::readFloor(name));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(name)));
}

BENCHMARK(RafReadArrays)->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2])->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSequentialRead)->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2])->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, double> seconds =
      bench::runReported(argc, argv, "usage: raf_bench [Google Benchmark options, e.g. --benchmark_filter=REGEX]");
  for (const int64_t count : kCounts) {
    std::string readName = "RafReadArrays/", floorName = "PlainSequentialRead/";
    readName += std::to_string(count);
    floorName += std::to_string(count);
    const auto read = seconds.find(readName), floor = seconds.find(floorName);
    if (read == seconds.end() || floor == seconds.end() || floor->second <= 0) continue;
    std::printf("%5lld arrays: reading / plain read = %.2f, %.3f ns per word\n", static_cast<long long>(count),
                read->second / floor->second, read->second * 1e9 / (static_cast<double>(count) * kWords));
  }
  std::error_code ec;
  std::filesystem::remove_all(folder(), ec);
  return 0;
}
