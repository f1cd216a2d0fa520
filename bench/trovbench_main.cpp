// Trov benchmark (not a test): writes the builder's large model and times Trov's element tables
// by step for every element next to the floor of a plain sequential read of the database plus
// writing as many output bytes (1 MB reads and writes), at a tenth of the size, the size and ten
// times the size, best of several runs each: held to one core (the table's formatting on the
// calling thread; aim 4 times the floor) and on all cores (the formatting on the row pipeline's
// threads; aim 2). With --by-element it times instead the layout by element of every element
// against the same table by step, at a tenth of the size and the size, then 100,000 elements
// over 2 steps (many tables of few rows: two tables an element) (--only: the size alone), and
// prints their ratio (aim: at most 2).
//   trovbench [--elements N] [--steps M] [--reps R] [--only] [--kind NAME] [--by-element] [--dir PATH]
//   (defaults 20000, 100, 3; --only runs the given size alone, --kind the one table kind, e.g. force)
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/rowpipe.h"
#include "dms/workspace.h"
#include "front/trov.h"

namespace {

// A command file listing elements 1..n for the kind words in blocks below the reader's capacity.
std::string commands(const std::string& layout, const std::string& kind, int32_t n) {
  std::string t = "PRINTFOR " + layout + "\n";
  for (int32_t first = 1; first <= n; first += 9000) {
    t += "ELEMENT " + kind + "\n";
    int32_t onLine = 0;
    for (int32_t e = first; e <= n && e < first + 9000; ++e) {
      t += std::to_string(e);
      t += ++onLine == 15 ? "\n" : " ";
      if (onLine == 15) onLine = 0;
    }
    t += "\n";
  }
  return t;
}

// Runs TROV in the process on the database with the command text; returns the seconds taken
// (negative on a failure) and the output size.
double runTrov(const std::string& raf, const std::string& cmdText, int64_t words, std::uintmax_t& bytes) {
  {
    std::ofstream f("bench_cmd.txt");
    f << cmdText;
  }
  dms::WorkSpaceBlock block(words);
  std::filesystem::remove("bench_out.txt");  // a fresh output file, as the floor writes one
  std::string r = raf, c = "bench_cmd.txt", o = "bench_out.txt";
  r.resize(256, ' ');
  c.resize(256, ' ');
  o.resize(256, ' ');
  const auto t0 = std::chrono::steady_clock::now();
  const int32_t rc = front::TROV(block.view(), static_cast<int32_t>(words), 3, r, c, o, 1, 1, 1);
  const double t = bench::seconds(t0);
  dms::unitCloseAll();
  bytes = std::filesystem::file_size("bench_out.txt");
  return rc == 0 ? t : -1.0;
}

constexpr const char* kUsage =
    "usage: trovbench [--elements N] [--steps M] [--reps R] [--only] [--kind NAME] [--by-element] [--dir PATH]\n"
    "  times Trov's element tables on the builder's large model (N pipes, M stored steps; defaults 20000,\n"
    "  100) against reading the database and writing as many bytes, at a tenth, one and ten times N\n"
    "  (--only: N alone), best of R runs (default 3); --kind one table kind (force, \"Mises stress\",\n"
    "  ...); --by-element times the layout by element of every element against the same table by step\n"
    "  at a tenth of N and N, then 100000 elements over 2 steps, with their ratio (aim at most 2); --dir\n"
    "  the folder to work in\n";

// The process's peak resident memory so far, in KB.
long peakKB() {
  struct rusage ru {};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// The layout by element of all n elements against the same table by step, for the force table
// and the Mises-stress table (which recomputes every beam at each step).
int byElement(int32_t elements, int32_t steps, int reps, bool only) {
  const std::string raf = "bench.raf";
  std::vector<std::pair<int32_t, int32_t>> sizes = {{std::max(1, elements / 10), steps}, {elements, steps}, {100000, 2}};
  if (only) sizes = {{elements, steps}};
  for (const auto& [n, m] : sizes) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(dbbuild::largeModel(n, m), raf, o, err)) {
      std::fprintf(stderr, "trovbench: %s\n", err.c_str());
      return 1;
    }
    const int64_t words = 200 * int64_t{n} + 4000000;
    std::printf("%d elements, %d steps, database %.1f MB\n", n, m,
                static_cast<double>(std::filesystem::file_size(raf)) / 1e6);
    for (const auto& [name, kind] : {std::pair{"force", "FORCE"}, std::pair{"Mises stress", "STRESS MISES"}}) {
      std::uintmax_t bytesStep = 0, bytesElem = 0;
      const std::string cmdStep = commands("STEP", kind, n), cmdElem = commands("ELEM", kind, n);
      const double tStep = bench::bestOf(reps, [&] { return runTrov(raf, cmdStep, words, bytesStep); });
      const double tElem = bench::bestOf(reps, [&] { return runTrov(raf, cmdElem, words, bytesElem); });
      if (tStep <= 0.0 || tElem <= 0.0) {
        std::fprintf(stderr, "trovbench: a run failed\n");
        return 1;
      }
      std::printf("  %-13s by step %8.3f s, by element %8.3f s (%.1f MB), ratio %5.2f (aim 2), %6.1f ns per element "
                  "and step by element; peak memory so far %.0f B per element\n",
                  name, tStep, tElem, static_cast<double>(bytesElem) / 1e6, tElem / tStep,
                  tElem * 1e9 / (static_cast<double>(n) * m), 1024.0 * static_cast<double>(peakKB()) / n);
    }
  }
  std::filesystem::remove(raf);
  std::filesystem::remove("bench_cmd.txt");
  std::filesystem::remove("bench_out.txt");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  int32_t elements = 20000, steps = 100, reps = 3;
  bool only = false, elementLayout = false;
  std::string kindName;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--only") only = true;
    else if (a == "--by-element") elementLayout = true;
    else if (i + 1 < argc && a == "--elements") elements = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--steps") steps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--kind") kindName = argv[++i];
    else if (i + 1 < argc && a == "--dir") {
      if (!bench::workFolder("trovbench", argv[++i], true)) return 1;
    } else {
      std::fputs(kUsage, stderr);
      return 1;
    }
  }
  if (elements < 1 || steps < 1 || reps < 1) {
    std::fprintf(stderr, "trovbench: counts must be positive\n");
    return 1;
  }
  if (elementLayout) return byElement(elements, steps, reps, only);
  const std::string raf = "bench.raf";
  const struct {
    const char* name;
    const char* kind;
  } kinds[] = {{"force", "FORCE"},
               {"Mises stress", "STRESS MISES"},
               {"axial stress", "STRESS AXIAL"},
               {"elastic util.", "UTIL ELASTIC"},
               {"plastic util.", "UTIL PLASTIC"}};
  for (const int32_t n : bench::scales(elements, only)) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(dbbuild::largeModel(n, steps), raf, o, err)) {
      std::fprintf(stderr, "trovbench: %s\n", err.c_str());
      return 1;
    }
    const int64_t words = 200 * int64_t{n} + 4000000;
    std::printf("%d elements, %d steps, database %.1f MB; %u cores (the process may use %d, the "
                "table pipeline %d threads)\n",
                n, steps, static_cast<double>(std::filesystem::file_size(raf)) / 1e6,
                std::thread::hardware_concurrency(), bench::usableCores(), dms::rowPipelineThreads());
    for (const auto& k : kinds) {
      if (!kindName.empty() && kindName != k.name) continue;
      std::uintmax_t bytes = 0;
      const std::string cmd = commands("STEP", k.kind, n);
      bench::Rounds t;
      for (int r = 0; r < reps; ++r) {
        bench::settle();
        double cpu = 0;
        const double all = bench::withCallerCpu(cpu, [&] { return runTrov(raf, cmd, words, bytes); });
        t.takeAll(all, cpu);
        bench::settle();
        t.take(t.one, bench::onOneCore([&] { return runTrov(raf, cmd, words, bytes); }));
        bench::settle();
        t.take(t.read, bench::readFloor(raf));
        bench::settle();
        t.take(t.write, bench::writeFloor("bench_floor.txt", "bench_out.txt"));
      }
      if (t.failed) {
        std::fprintf(stderr, "trovbench: a run failed\n");
        return 1;
      }
      const double floor = t.floor(), tOne = t.one, tAll = t.all;
      std::printf("  %-14s by step: %8.1f MB written, floor %.3f s (read %.3f s); one core %7.3f s, ratio %5.2f "
                  "(aim 4); all cores %7.3f s, ratio %5.2f (aim 2), the calling thread's own work in it %.3f s "
                  "(ratio %5.2f); %6.1f ns per element and step on one core\n",
                  k.name, static_cast<double>(bytes) / 1e6, floor, t.read, tOne, tOne / floor, tAll, tAll / floor,
                  t.allCaller, t.allCaller / floor, tOne * 1e9 / (static_cast<double>(n) * steps));
    }
  }
  std::filesystem::remove(raf);
  std::filesystem::remove("bench_cmd.txt");
  std::filesystem::remove("bench_out.txt");
  std::filesystem::remove("bench_floor.txt");
  return 0;
}
