// Member-utilisation benchmark (not a test): the frame engine in process on the builder's large
// model (a chain of pipes with member lengths and the utilisation frame's arrays), its display mesh
// built once, then over every stored step "SURFD 203 0" (the stored utilisation at every vertex)
// and "SURFD 261 101" (the member check of every pipe recomputed first). Reported: the time per
// step of 203 beside the floor of recalling the step's MFRACT, RELPA and U plus writing 8 NMOVNP
// bytes (aim within 3x), and the time per member check of 261.
//   utilbench [--elements N] [--steps M] [--reps R]   (defaults 20000, 20, 3)
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/engine/engine.h"
#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "bench/frameengine.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/memberlengths.h"
#include "dbbuild/stressdata.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"

namespace {

constexpr int32_t kRaf = bench::kEngineRaf;
constexpr int32_t kMsg = bench::kEngineMsg;
constexpr int32_t kModulus = 204800;  // the large model's E-module, given to the member check

// The large model with member lengths, its E-module in RELPA word 4 and the utilisation arrays.
dbbuild::Model model(int32_t elements, int32_t steps) {
  dbbuild::Model m = dbbuild::largeModel(elements, steps);
  dbbuild::addMemberLengths(m);
  dbbuild::addStressData(m, {});
  dbbuild::Array& relpa = m.array("RELPA");
  relpa.atStep = [old = relpa.atStep](int32_t s) {
    dbbuild::Values v = old(s);
    for (std::size_t k = 3; k < v.reals.size(); k += 16) v.reals[k] = kModulus;
    return v;
  };
  return m;
}

}  // namespace

constexpr const char* kUsage = "usage: utilbench [--elements N] [--steps M] [--reps R]";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  int32_t elements = 20000, steps = 20, reps = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 < argc && a == "--elements") elements = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--steps") steps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 1;
    }
  }
  if (elements < 1 || steps < 1 || reps < 1) {
    std::fprintf(stderr, "utilbench: counts must be positive\n");
    return 1;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "utilbench.raf").string();
  std::string err;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  if (!dbbuild::writeDatabase(model(elements, steps), path, o, err)) {
    std::fprintf(stderr, "utilbench: %s\n", err.c_str());
    return 1;
  }
  bench::FrameEngine engine(path, 200 * int64_t{elements} + 20000000, steps, 1);
  if (!engine.ok()) {
    std::fprintf(stderr, "utilbench: the display mesh was not built\n");
    return 1;
  }
  const int32_t n = engine.nmovnp();
  // Every stored step of a code; seconds, negative on a failure.
  auto overSteps = [&](int32_t code, int32_t word1) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int32_t s = 1; s <= steps; ++s)
      if (engine.call(code, s, word1) != 0) return -1.0;
    return bench::seconds(t0);
  };
  // The floor: the step's three recalls and one pass writing NMOVNP 8-byte values.
  std::vector<double> frame(static_cast<std::size_t>(n));
  auto floor = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    for (int32_t s = 1; s <= steps; ++s) {
      for (std::string_view name : {"MFRACT", "RELPA", "U"}) {
        int32_t ptr = 0;
        if (!animexp::recallArray(engine.ws(), name, s, kRaf, kMsg, ptr)) return -1.0;
      }
      for (std::size_t k = 0; k < frame.size(); ++k) frame[k] = static_cast<double>(k + s);
    }
    volatile double sink = frame[frame.size() / 2];
    (void)sink;
    return bench::seconds(t0);
  };
  const double t203 = bench::bestOf(reps, [&] { return overSteps(203, 0); });
  const double t261 = bench::bestOf(reps, [&] { return overSteps(261, 101); });
  const double tFloor = bench::bestOf(reps, floor);
  if (t203 <= 0 || t261 <= 0 || tFloor <= 0) {
    std::fprintf(stderr, "utilbench: a run failed\n");
    return 1;
  }
  std::printf("%d pipes, %d steps, %d vertices\n", elements, steps, n);
  std::printf("  SURFD 203 0  : %10.3f ms per step, floor %8.3f ms, ratio %5.2f (aim 3)\n", 1e3 * t203 / steps,
              1e3 * tFloor / steps, t203 / tFloor);
  std::printf("  SURFD 261 101: %10.3f ms per step, %8.1f ns per member check\n", 1e3 * t261 / steps,
              1e9 * (t261 - t203) / (static_cast<double>(steps) * elements));
  std::filesystem::remove(path);
  return 0;
}
