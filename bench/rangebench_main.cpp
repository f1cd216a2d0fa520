// Range-series benchmark (not a test): Trov's "SURFD" series of a range over the stored steps and
// of the envelope against the series of their frame on the same model, the frame engine in process
// on the builder's large model (a chain of pipes with member lengths, forces and temperatures),
// its display mesh built once. Each series runs over every stored step as Trov runs it (TSCRA
// released before the call, the largest of its values taken after); reported per line: the force
// range 210 against the force frame 205, the temperature range 212 and the temperature envelope
// 271 (inner code 207) against the temperature frame 207, with their ratio (aim: within 3), at
// each step count given (two counts at least a factor of ten apart by default).
//   rangebench [--pipes N] [--steps M ...] [--reps R] [--dir PATH]   (defaults 2000, 10 and 1000, 3)
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "bench/frameengine.h"
#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/util.h"

namespace {

constexpr int32_t kMsg = bench::kEngineMsg;

constexpr const char* kUsage =
    "usage: rangebench [--pipes N] [--steps M ...] [--reps R] [--dir PATH]\n"
    "  Times Trov's series of the range codes 210 and 212 and of the envelope 271 (inner code 207)\n"
    "  against the series of their frames 205 and 207 on the builder's large model of N pipes\n"
    "  (default 2000), per line, at each step count M (default 10 and 1000), best of R runs\n"
    "  (default 3); PATH is where the database is written (default the temporary folder).\n";

// The large model with what the envelope reads (the tool's preset).
dbbuild::Model model(int32_t pipes, int32_t steps) { return dbbuild::largeModel(pipes, steps, {.envelopeData = true}); }

// The largest of the values the call before left (Trov's value of the line), values the room to
// read them; false when they cannot be read.
bool largest(bench::FrameEngine& engine, std::vector<double>& values, double& out) {
  const dms::WorkSpace ws = engine.ws();
  int32_t e = 0;
  const int32_t p = dms::ARGTIP(ws, "TSCRA", kMsg, e);
  const dms::WorkSpace mstru = dms::namedIntArray(ws, "MSTRU", kMsg, e);
  const int64_t held = int64_t{dms::GTSTRU(mstru, "mRZimo", kMsg, e)} * dms::GTSTRU(mstru, "nRZimo", kMsg, e);
  if (e != 0 || p < 1) return false;
  const int64_t c = std::min<int64_t>(engine.nmovnp(), held);
  values.resize(static_cast<std::size_t>(std::max<int64_t>(c, 0)));
  for (int64_t k = 0; k < c; ++k) values[static_cast<std::size_t>(k)] = ws.RWA(p + k);
  double vmin = 0;
  dms::RMINMX(values, 1, static_cast<int32_t>(c), vmin, out);
  return true;
}

// Seconds a line of the series of code over every stored step, best of reps (negative on a
// failure). A zero frame (code 224) before each run leaves nothing kept from the run before.
double perLine(bench::FrameEngine& engine, int32_t steps, int32_t code, int32_t word1, int reps, double& check) {
  std::vector<double> values;
  return bench::bestOf(reps, [&] {
    if (engine.call(224, 1, 0) != 0) return -1.0;
    check = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int32_t s = 1; s <= steps; ++s) {
      double v = 0;
      if (engine.call(code, s, word1) != 0 || !largest(engine, values, v)) return -1.0;
      check += v;
    }
    return bench::seconds(t0) / steps;
  });
}

}  // namespace

int main(int argc, char** argv) {
  int32_t pipes = 2000;
  int reps = 3;
  std::vector<int32_t> stepCounts;
  std::error_code noTemp;
  std::filesystem::path dir = std::filesystem::temp_directory_path(noTemp);
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 < argc && a == "--pipes") pipes = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--dir") {
      dir = argv[++i];
      if (!bench::workFolder("rangebench", dir, false)) return 1;
    } else if (i + 1 < argc && a == "--steps") {
      while (i + 1 < argc && argv[i + 1][0] != '-') stepCounts.push_back(std::atoi(argv[++i]));
    } else {
      std::fputs(kUsage, stderr);
      return 1;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "rangebench: no folder for temporary files (%s): give --dir PATH\n", noTemp.message().c_str());
    return 1;
  }
  if (stepCounts.empty()) stepCounts = {10, 1000};
  if (pipes < 1 || reps < 1 || std::any_of(stepCounts.begin(), stepCounts.end(), [](int32_t s) { return s < 1; })) {
    std::fprintf(stderr, "rangebench: counts must be positive\n");
    return 1;
  }
  const std::string path = (dir / "rangebench.raf").string();
  std::printf("%7s %6s %9s  %-22s %12s %12s %7s\n", "pipes", "steps", "vertices", "series", "ms/line", "frame ms", "ratio");
  bool within = true;
  for (const int32_t steps : stepCounts) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(model(pipes, steps), path, o, err)) {
      std::fprintf(stderr, "rangebench: %s\n", err.c_str());
      return 1;
    }
    {
      bench::FrameEngine engine(path, 400 * int64_t{pipes} + 20000000, steps, steps);
      if (!engine.ok()) {
        std::fprintf(stderr, "rangebench: the display mesh was not built\n");
        std::filesystem::remove(path);
        return 1;
      }
      const struct {
        const char* name;
        int32_t code, word1, frame, frameWord1;
      } rows[] = {{"210 1 (force range)", 210, 1, 205, 1},
                  {"212 0 (temp. range)", 212, 0, 207, 0},
                  {"271 20700000 (envelope)", 271, 20700000, 207, 0}};
      for (const auto& r : rows) {
        double sumFrame = 0, sumSeries = 0;
        const double frame = perLine(engine, steps, r.frame, r.frameWord1, reps, sumFrame);
        const double series = perLine(engine, steps, r.code, r.word1, reps, sumSeries);
        if (frame <= 0 || series <= 0) {
          std::fprintf(stderr, "rangebench: code %d or %d failed\n", r.code, r.frame);
          std::filesystem::remove(path);
          return 1;
        }
        const double ratio = series / frame;
        within = within && ratio <= 3.0;
        std::printf("%7d %6d %9d  %-22s %12.3f %12.3f %7.2f\n", pipes, steps, engine.nmovnp(), r.name, 1e3 * series,
                    1e3 * frame, ratio);
      }
    }
    std::filesystem::remove(path);
  }
  std::printf("aim: every ratio within 3: %s\n", within ? "yes" : "no");
  return 0;
}
