// Displaced-shape benchmark (not a test): Trov's "SURFD 204 0" (result-type code 204 of the frame
// engine, in process) over every stored step of the builder's large model (a chain of pipes) with
// its displaced shape, at a tenth, one and ten times the chain. Reported as the time per step next
// to the floor of reading the bytes of the step's recalled arrays (U, UL, TMIDU, YLOC, MFRACT) and
// writing 24 NMOVNP bytes (the vector frame); aim: within 3 times the floor.
//   shape_bench [--only] [--reps R] [pipes] [steps]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "animexp/meshbuild/meshbuild.h"
#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "bench/openastrov.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"

namespace {

constexpr int32_t kRaf = 22;
constexpr int32_t kMsg = 6;

// The chain of pipes along x with a displaced shape at every step: node n moved by (0, n, s) / 1000
// at step s, a mid-point bulge of 1 mm across.
dbbuild::Model chain(int32_t pipes, int32_t steps) {
  dbbuild::Model m = dbbuild::largeModel(pipes, steps);
  dbbuild::DisplacedShape shape;
  for (int32_t s = 1; s <= steps; ++s) {
    dbbuild::BeamFrameStep st;
    for (int32_t n = 0; n <= pipes; ++n) st.u.insert(st.u.end(), {0, n * 1e-3, s * 1e-3, 0, 0, 0});
    st.ul.assign(12 * static_cast<std::size_t>(pipes), 0.0);
    for (int32_t e = 0; e < pipes; ++e) st.tmidu.insert(st.tmidu.end(), {0, 1e-3, 0, 0, 0, 0});
    shape.steps.push_back(std::move(st));
  }
  shape.yloc.assign(static_cast<std::size_t>(pipes), {0, 1, 0});
  shape.axes.assign(static_cast<std::size_t>(pipes), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  shape.iDispMod = 0;
  shape.t0rot3 = false;
  dbbuild::addDisplacedShape(m, shape);
  return m;
}

struct Timing {
  double perStep = 0;     // seconds of code 204 a step
  int32_t nmovnp = 0;
  int64_t recalledBytes = 0;  // bytes of the step's recalled arrays
};

// The display mesh built once, then code 204 at every step (TSCRA released between the calls, as
// Trov does); the best step time of reps runs over all steps.
bool run(const std::string& path, int32_t steps, int reps, Timing& out) {
  dms::WorkSpaceBlock block(400000000);
  const dms::WorkSpace ws = block.view();
  int32_t e = bench::openAsTrov(ws, block.nwords(), path, kRaf, kMsg);
  if (e != 0) return false;
  std::array<int32_t, 10> ipar{};
  std::array<double, 10> result{};
  std::string name(256, ' ');
  const int32_t p = dms::ARGTIP(ws, "MGLRES", kMsg, e);
  const int32_t n = dms::DMSPRP(ws, "MGLRES", dms::dmsprp::kCount);
  const int32_t mxglpr = dms::GTSTRU(dms::namedIntArray(ws, "MSTRU", kMsg, e), "MXGLPR", kMsg, e);
  int32_t ierr = 0;
  animexp::resetEngineState();
  animexp::resetMeshBuildConstants();
  animexp::runEngine(animexp::engineCodes(), ws, 201, steps, ipar, result, name, ws.sub(p, n), mxglpr, steps, 1, kRaf,
                     kMsg, ierr);
  out.nmovnp = dms::GTSTRU(dms::namedIntArray(ws, "MSTRU", kMsg, e), "NMOVNP", kMsg, e);
  out.recalledBytes = 0;
  for (std::string_view a : {"U", "UL", "TMIDU", "YLOC", "MFRACT"})
    out.recalledBytes += 4 * int64_t{dms::DMSPRP(ws, a, dms::dmsprp::kCount)};
  bool ok = ierr == 0;
  out.perStep = bench::bestOf(reps, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    for (int32_t s = 1; s <= steps && ok; ++s) {
      int32_t fe = 0;
      if (animexp::arrayHeld(ws, "TSCRA")) dms::ARFREE(ws, "TSCRA", "NOCLEAN", kMsg, fe);
      int32_t err = 0;
      animexp::runEngine(animexp::engineCodes(), ws, 204, s, ipar, result, name, ws.sub(p, n), mxglpr, steps, 1, kRaf,
                         kMsg, err);
      ok = err == 0;
    }
    return bench::seconds(t0) / steps;
  });
  dms::RAFCLS(kRaf, e);
  animexp::resetEngineState();
  animexp::resetMeshBuildConstants();
  return ok;
}

}  // namespace

constexpr const char* kUsage = "usage: shape_bench [--only] [--reps R] [pipes] [steps]   (defaults 10000, 10, 3 runs)";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  bool only = false;
  int reps = 3;
  std::vector<int32_t> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--only") only = true;
    else if (a == "--reps" && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else numbers.push_back(std::atoi(argv[i]));
  }
  const int32_t pipes = numbers.size() > 0 && numbers[0] > 0 ? numbers[0] : 10000;
  const int32_t steps = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 10;
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string path = (dir / "shape_bench.raf").string(), floorRead = (dir / "shape_bench.read").string(),
                    floorWrite = (dir / "shape_bench.write").string();
  std::printf("%10s %6s %10s %14s %14s %8s\n", "pipes", "steps", "vertices", "us/step", "floor us/step", "ratio");
  for (int32_t size : bench::scales(pipes, only)) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(chain(size, steps), path, o, err)) {
      std::fprintf(stderr, "shape_bench: %s\n", err.c_str());
      return 1;
    }
    Timing t;
    if (!run(path, steps, reps, t)) {
      std::fprintf(stderr, "shape_bench: code 204 failed\n");
      return 1;
    }
    // The floor: reading the step's recalled bytes from a file and writing the vector frame's.
    const double f = bench::bestOf(reps, [&] {
      if (bench::writeFloor(floorRead, static_cast<std::uintmax_t>(t.recalledBytes)) < 0) return -1.0;
      const double r = bench::readFloor(floorRead);
      const double w = bench::writeFloor(floorWrite, 24 * static_cast<std::uintmax_t>(t.nmovnp));
      return r < 0 || w < 0 ? -1.0 : r + w;
    });
    if (f <= 0) {
      std::fprintf(stderr, "shape_bench: the floor could not be measured\n");
      return 1;
    }
    std::printf("%10d %6d %10d %14.1f %14.1f %8.2f\n", size, steps, t.nmovnp, 1e6 * t.perStep, 1e6 * f, t.perStep / f);
  }
  std::filesystem::remove(path);
  std::filesystem::remove(floorRead);
  std::filesystem::remove(floorWrite);
  return 0;
}
