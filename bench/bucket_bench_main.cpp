// Google Benchmark: the bucket-grid search for coincident points on 40,000 points (20,000 sites,
// each with a twin 0.5e-3 away) in a 100 m cube at the origin, and on the same points moved 10 km
// away. The grid has g = 11 cells a side, the size the vertex merge takes for 40,000 nodes. The run
// near the origin is the floor; the program prints the time of the far-off run over it, which
// stays near 1 when the grid follows the points wherever they lie.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "dispmesh/bucket.h"

namespace {

constexpr int32_t kSites = 20000;
constexpr int32_t kGrid = 11;
constexpr double kTol = 1e-3;

std::vector<double> points(double offset) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> site(0.0, 100.0), twin(-0.25e-3, 0.25e-3);
  std::vector<double> xyz;
  xyz.reserve(6 * kSites);
  for (int32_t s = 0; s < kSites; ++s) {
    double p[3];
    for (double& c : p) c = site(gen);
    for (double c : p) xyz.push_back(offset + c);
    for (double c : p) xyz.push_back(offset + c + twin(gen));
  }
  return xyz;
}

void runGrid(benchmark::State& state, double offset) {
  const std::vector<double> xyz = points(offset);
  const int32_t n = static_cast<int32_t>(xyz.size() / 3);
  const int32_t cells = kGrid * kGrid * kGrid;
  std::vector<int32_t> marks(static_cast<std::size_t>(n)), cellOf(marks.size()), list(marks.size()),
      start(static_cast<std::size_t>(cells) + 1), pop(static_cast<std::size_t>(cells));
  int64_t merged = 0;
  for (auto _ : state) {
    std::fill(marks.begin(), marks.end(), 0);
    dispmesh::MKSKPB(xyz, n, kTol, marks, cellOf, start, list, pop, kGrid, kGrid, kGrid, cells);
    merged = 0;
    for (int32_t m : marks) merged += m != 0;
    benchmark::DoNotOptimize(merged);
  }
  state.counters["merged"] = static_cast<double>(merged);
}

void BucketGridNearOrigin(benchmark::State& state) { runGrid(state, 0.0); }
void BucketGridFarOff(benchmark::State& state) { runGrid(state, 10000.0); }

BENCHMARK(BucketGridNearOrigin)->Unit(benchmark::kMillisecond);
BENCHMARK(BucketGridFarOff)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, double> seconds =
      bench::runReported(argc, argv, "usage: bucket_bench [Google Benchmark options, e.g. --benchmark_filter=REGEX]");
  const auto floor = seconds.find("BucketGridNearOrigin");
  const auto far = seconds.find("BucketGridFarOff");
  if (floor != seconds.end() && far != seconds.end() && floor->second > 0)
    std::printf("far-off / near-origin time: %.2f\n", far->second / floor->second);
  return 0;
}
