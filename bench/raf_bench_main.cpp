// Google Benchmark: reading a 200 MB result database array by array through INIRAF and the
// RAFG* routines, next to a plain sequential read of the same file. The database (100 arrays of
// 2 MB: 8-byte reals, 32-bit integers and 4-byte reals in turn) is written once with the
// library's writer into a temporary directory.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "dms/rafdir.h"
#include "dms/raffiles.h"
#include "dms/rafwrite.h"
#include "dms/workspace.h"

namespace {

constexpr int32_t kUnit = 22;
constexpr int32_t kArrays = 100;
constexpr int32_t kWords = 512 * 1024;  // 2 MB per array

int32_t typeOf(int32_t a) { return a % 3 == 0 ? 3 : a % 3 == 1 ? 1 : 2; }

const std::string& database() {
  static const std::string name = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("raf-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string n = (dir / "bench.raf").string();
    std::vector<int32_t> data(kWords);
    for (int32_t i = 0; i < kWords; ++i) data[static_cast<std::size_t>(i)] = i * 2654435761u >> 3;
    int32_t ierr = 0;
    dms::INIRAF("NEW", n, kArrays, kUnit, 0, 0, ierr);
    const dms::ConstWorkSpace ws(data.data(), kWords);
    for (int32_t a = 1; a <= kArrays && ierr == 0; ++a) {
      switch (typeOf(a)) {
        case 1: dms::RAFPIN(ws, kWords, a, kUnit, ierr); break;
        case 2: dms::RAFPRE(ws, kWords, a, kUnit, ierr); break;
        default: dms::RAFPDP(ws, kWords / 2, a, kUnit, ierr); break;
      }
    }
    dms::RAFCLS(kUnit, ierr);
    if (ierr != 0) throw std::runtime_error("cannot write the benchmark database");
    return n;
  }();
  return name;
}

void removeDatabase() {
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(database()).parent_path(), ec);
}

void RafReadArrays(benchmark::State& state) {
  const std::string& name = database();
  dms::WorkSpaceBlock block(kWords);
  const dms::WorkSpace ws = block.view();
  for (auto _ : state) {
    int32_t ierr = 0;
    dms::INIRAF("OLD", name, 0, kUnit, 0, 0, ierr);
    for (int32_t a = 1; a <= kArrays && ierr == 0; ++a) {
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
  state.SetBytesProcessed(state.iterations() * int64_t{kArrays} * kWords * 4);
}

void PlainSequentialRead(benchmark::State& state) {
  const std::string& name = database();
  std::vector<char> buf(static_cast<std::size_t>(kWords) * 4);
  int64_t total = 0;
  for (auto _ : state) {
    const int fd = ::open(name.c_str(), O_RDONLY);
    ssize_t k = 0;
    while ((k = ::read(fd, buf.data(), buf.size())) > 0) total += k;
    ::close(fd);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(total);
}

BENCHMARK(RafReadArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSequentialRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  removeDatabase();
  return 0;
}
