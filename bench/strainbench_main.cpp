// Strain frame benchmark (not a test): result-type code 237 of the frame engine, in process, over
// every stored step of the builder's large model (a chain of pipes, each with plastic end
// rotations growing with the step), as Trov's "SURFD 237 0" runs it. Reported as the time per step
// next to the floor of one step: recalling the arrays the frame reads (TFLE, UPL, RELPA, MMFAIL,
// TMIDFO, TMIDPL) plus writing the frame's 8 NMOVNP bytes; the aim is at most 3 times the floor.
//   strainbench [--only] [--reps R] [pipes [steps]]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/meshbuild/meshbuild.h"
#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "bench/openastrov.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/straindata.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"

namespace {

constexpr int32_t kRaf = 22;
constexpr int32_t kMsg = 6;
constexpr int32_t kMxglpr = 13;  // the large model's step records

// The chain with strain data: every pipe yields at both ends, more with every step; RELPA word 4
// the E-module of its material.
dbbuild::Model chain(int32_t pipes, int32_t steps) {
  dbbuild::Model m = dbbuild::largeModel(pipes, steps);
  dbbuild::StrainSpec spec;
  const std::size_t n = static_cast<std::size_t>(pipes);
  spec.upl = [n](int32_t s) {
    dbbuild::Values v;
    v.reals.assign(12 * n, 0.0);
    for (std::size_t e = 0; e < n; ++e) {
      v.reals[12 * e + 4] = s / 4096.0;
      v.reals[12 * e + 5] = s / 8192.0;
      v.reals[12 * e + 10] = -s / 8192.0;
    }
    return v;
  };
  dbbuild::addStrainData(m, spec);
  dbbuild::Array& relpa = m.array("RELPA");
  relpa.atStep = [old = relpa.atStep](int32_t s) {
    dbbuild::Values v = old(s);
    for (std::size_t w = 3; w < v.reals.size(); w += 16) v.reals[w] = 204800.0;
    return v;
  };
  return m;
}

struct Timing {
  double perStep = 0, floorPerStep = 0;
  int32_t nmovnp = 0;
};

bool run(const std::string& path, int32_t steps, Timing& t) {
  dms::WorkSpaceBlock block(400000000);
  const dms::WorkSpace ws = block.view();
  int32_t e = bench::openAsTrov(ws, block.nwords(), path, kRaf, kMsg);
  if (e != 0) return false;
  std::array<int32_t, 10> ipar{};
  std::array<double, 10> result{};
  std::string name(256, ' ');
  int32_t ierr = 0;
  animexp::resetEngineState();
  animexp::resetMeshBuildConstants();
  auto engine = [&](int32_t code, int32_t step) {
    const int32_t p = dms::ARGTIP(ws, "MGLRES", kMsg, e);
    const int32_t n = dms::DMSPRP(ws, "MGLRES", dms::dmsprp::kCount);
    if (dms::DMSPRP(ws, "TSCRA", dms::dmsprp::kFirstWord) > 0) dms::ARFREE(ws, "TSCRA", "NOCLEAN", kMsg, e);
    animexp::runEngine(animexp::engineCodes(), ws, code, step, ipar, result, name, ws.sub(p, n), kMxglpr, steps, 1,
                       kRaf, kMsg, ierr);
  };
  engine(201, 1);
  if (ierr != 0) return false;
  t.nmovnp = dms::GTSTRU(dms::namedIntArray(ws, "MSTRU", kMsg, e), "NMOVNP", kMsg, e);

  auto t0 = std::chrono::steady_clock::now();
  for (int32_t s = 1; s <= steps && ierr == 0; ++s) engine(237, s);
  t.perStep = bench::seconds(t0) / steps;
  if (ierr != 0) return false;

  // The floor: the same recalls and one pass writing the frame.
  std::vector<double> frame(static_cast<std::size_t>(t.nmovnp));
  t0 = std::chrono::steady_clock::now();
  for (int32_t s = 1; s <= steps; ++s) {
    for (std::string_view a : {"TFLE", "UPL", "RELPA", "MMFAIL", "TMIDFO", "TMIDPL"}) {
      int32_t p = 0;
      dms::ARREC1(ws, a, p, s, kRaf, kMsg, e);
    }
    for (std::size_t k = 0; k < frame.size(); ++k) frame[k] = static_cast<double>(k + static_cast<std::size_t>(s));
  }
  t.floorPerStep = bench::seconds(t0) / steps;
  volatile double sink = frame[frame.size() / 2];
  (void)sink;
  dms::RAFCLS(kRaf, e);
  animexp::resetEngineState();
  return e == 0;
}

}  // namespace

constexpr const char* kUsage = "usage: strainbench [--only] [--reps R] [pipes [steps]]   (defaults 10000, 8, 3 runs)";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  bool only = false;
  int reps = 3;
  std::vector<int32_t> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--only") == 0) only = true;
    else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else args.push_back(std::atoi(argv[i]));
  }
  const int32_t size = args.size() >= 1 && args[0] > 0 ? args[0] : 10000;
  const int32_t steps = args.size() >= 2 && args[1] > 0 ? args[1] : 8;
  const std::string path = (std::filesystem::temp_directory_path() / "strainbench.raf").string();
  std::printf("%10s %6s %10s %14s %14s %8s\n", "pipes", "steps", "vertices", "ms/step", "floor ms/step", "ratio");
  for (int32_t pipes : bench::scales(size, only)) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(chain(pipes, steps), path, o, err)) {
      std::fprintf(stderr, "strainbench: %s\n", err.c_str());
      return 1;
    }
    Timing best;
    best.perStep = best.floorPerStep = 1e300;
    for (int r = 0; r < reps; ++r) {
      Timing t;
      if (!run(path, steps, t)) {
        std::fprintf(stderr, "strainbench: the strain frame failed\n");
        return 1;
      }
      best.perStep = std::min(best.perStep, t.perStep);
      best.floorPerStep = std::min(best.floorPerStep, t.floorPerStep);
      best.nmovnp = t.nmovnp;
    }
    std::printf("%10d %6d %10d %14.3f %14.3f %8.2f\n", pipes, steps, best.nmovnp, 1e3 * best.perStep,
                1e3 * best.floorPerStep, best.perStep / best.floorPerStep);
  }
  std::filesystem::remove(path);
  return 0;
}
