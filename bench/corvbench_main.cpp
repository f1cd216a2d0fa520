// corvane benchmark (not a test): a chain of beams in the builder's corvane model over two stored
// steps, written as a database; times corvane's QEX file next to the floor of a plain sequential
// read of the database plus writing as many bytes as the QEX file holds (1 MB reads and writes),
// at a tenth of the size, the size and ten times the size, best of several runs each: held to one
// core (aim 4.5 times the floor) and on all cores (the records formatted on the row pipeline's
// threads; aim 2).
//   corvbench [--elements N] [--reps R] [--only] [--keep] [--dir PATH]   (defaults 50000, 3;
//   --keep leaves the last database and QEX file, bench.raf and bench.qex)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "corvane/corvane.h"
#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/rowpipe.h"

namespace {

// The corvane preset with its nodes and elements replaced by a chain of n beams along x (pipe
// section 1, material 1, no eccentricity, no local system) and two stored steps.
dbbuild::Model chainModel(int32_t n) {
  dbbuild::Model m = dbbuild::corvaneModel();
  const int64_t nnp = int64_t{n} + 1;
  std::vector<int64_t> mnpex, nboun, mnt, mnelnp{1}, melnp, melex, meltyp, melmat, melgeo, melloc, mpmnpc{1}, mnpc,
      melecc, mpevec{1};
  std::vector<double> tcoord, trot;
  for (int64_t k = 1; k <= nnp; ++k) {
    mnpex.push_back(k);
    for (double c : {static_cast<double>(k), 0.0, 0.0}) tcoord.push_back(c);
    for (int i = 0; i < 6; ++i) nboun.push_back(k == 1 ? 1 : 0);
    mnt.push_back(0);
    if (k > 1) melnp.push_back(k - 1);
    if (k <= n) melnp.push_back(k);
    mnelnp.push_back(static_cast<int64_t>(melnp.size()) + 1);
  }
  for (int64_t e = 1; e <= n; ++e) {
    melex.push_back(e);
    meltyp.push_back(15);
    melmat.push_back(1);
    melgeo.push_back(1);
    melloc.push_back(0);
    mnpc.push_back(e);
    mnpc.push_back(e + 1);
    melecc.push_back(0);
    melecc.push_back(0);
    mpmnpc.push_back(static_cast<int64_t>(mnpc.size()) + 1);
    mpevec.push_back(mpevec.back() + 12);
    for (double r : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}) trot.push_back(r);
  }
  auto setInts = [&](dbbuild::Array& a, std::vector<int64_t> v) { a.once.ints = std::move(v); };
  auto setReals = [&](dbbuild::Array& a, std::vector<double> v) { a.once.reals = std::move(v); };
  std::vector<dbbuild::Array> kept;
  for (dbbuild::Array& a : m.arrays) {
    const std::string& nm = a.name;
    if (nm == "MGLRES" || nm == "TGLRES") continue;  // replaced below
    if (nm == "MNPEX") setInts(a, mnpex);
    else if (nm == "TCOORD") setReals(a, tcoord);
    else if (nm == "NBOUN") setInts(a, nboun);
    else if (nm == "MNT") setInts(a, mnt);
    else if (nm == "MNELNP") setInts(a, mnelnp);
    else if (nm == "MELNP") setInts(a, melnp);
    else if (nm == "MELEX") setInts(a, melex);
    else if (nm == "MELTYP") setInts(a, meltyp);
    else if (nm == "MELMAT") setInts(a, melmat);
    else if (nm == "MELGEO") setInts(a, melgeo);
    else if (nm == "MELLOC") setInts(a, melloc);
    else if (nm == "MPMNPC") setInts(a, mpmnpc);
    else if (nm == "MNPC") setInts(a, mnpc);
    else if (nm == "MELECC") setInts(a, melecc);
    else if (nm == "MPEVEC") setInts(a, mpevec);
    else if (nm == "TROT") setReals(a, trot);
    else if (nm == "TFLE" || nm == "TMIDFO" || nm == "U") {
      const int64_t per = nm == "TFLE" ? 12 * int64_t{n} : 6 * (nm == "U" ? nnp : n);
      const double scale = nm == "U" ? 100.0 : 1000.0;
      a.atStep = [per, scale](int32_t s) {
        dbbuild::Values v;
        v.reals.reserve(static_cast<std::size_t>(per));
        for (int64_t i = 0; i < per; ++i) {
          const double x = s * scale + static_cast<double>(i / 6 + 1) + static_cast<double>(i % 6 + 1) / 8.0;
          v.reals.push_back(i % 2 == 0 ? x : -x);
        }
        return v;
      };
    }
    kept.push_back(std::move(a));
  }
  m.arrays = std::move(kept);
  for (dbbuild::IntParam& p : m.ints) {
    if (p.name == "NNP") p.value = static_cast<int32_t>(nnp);
    else if (p.name == "NEL" || p.name == "NBEAM") p.value = n;
    else if (p.name == "MXSTEP" || p.name == "LSTSTO") p.value = 2;
  }
  std::vector<dbbuild::StepRecord> steps = {{1, 1, true}, {1, 2, true}};
  for (std::size_t s = 0; s < steps.size(); ++s) steps[s].x1 = steps[s].x3 = static_cast<float>(s + 1);
  m.lastStep = 2;
  m.storedSteps = {1, 2};
  dbbuild::addStepTables(m, steps, 13);
  return m;
}

// Runs corvane in the process on prefix.raf with the answers; seconds (negative on a failure).
double runCorvane(const std::string& prefix, int64_t words, std::uintmax_t& bytes) {
  std::filesystem::remove("bench.qex");  // a fresh output file, as the floor writes one
  std::istringstream in(prefix + "\nbench.qex\n\n\n");
  std::ostringstream out, err;
  dms::consoleRedirect(&in, &out, &err);
  dms::WorkSpaceBlock block(words);
  const auto t0 = std::chrono::steady_clock::now();
  const int32_t rc = corvane::mcorvan(block.view(), static_cast<int32_t>(words));
  const double t = bench::seconds(t0);
  dms::unitCloseAll();
  dms::consoleRedirect(nullptr, nullptr, nullptr);
  std::error_code ec;
  bytes = std::filesystem::file_size("bench.qex", ec);
  return rc == 0 && !ec ? t : -1.0;
}

}  // namespace

constexpr const char* kUsage = "usage: corvbench [--elements N] [--reps R] [--only] [--keep] [--dir PATH]";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  int32_t elements = 50000, reps = 3;
  bool only = false, keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--only") only = true;
    else if (a == "--keep") keep = true;
    else if (i + 1 < argc && a == "--elements") elements = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--dir") {
      if (!bench::workFolder("corvbench", argv[++i], true)) return 1;
    } else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 1;
    }
  }
  if (elements < 1 || reps < 1) {
    std::fprintf(stderr, "corvbench: counts must be positive\n");
    return 1;
  }
  for (const int32_t n : bench::scales(elements, only)) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(chainModel(n), "bench.raf", o, err)) {
      std::fprintf(stderr, "corvbench: %s\n", err.c_str());
      return 1;
    }
    const int64_t words = 200 * int64_t{n} + 1000000;
    std::uintmax_t bytes = 0;
    bench::Rounds t;
    for (int r = 0; r < reps; ++r) {
      bench::settle();
      double cpu = 0;
      const double all = bench::withCallerCpu(cpu, [&] { return runCorvane("bench", words, bytes); });
      t.takeAll(all, cpu);
      bench::settle();
      t.take(t.one, bench::onOneCore([&] { return runCorvane("bench", words, bytes); }));
      bench::settle();
      t.take(t.read, bench::readFloor("bench.raf"));
      bench::settle();
      t.take(t.write, bench::writeFloor("bench_floor.txt", "bench.qex"));
    }
    if (t.failed) {
      std::fprintf(stderr, "corvbench: a run failed\n");
      return 1;
    }
    const double floor = t.floor(), tOne = t.one, tAll = t.all;
    std::printf("%d beams, 2 steps, database %.1f MB, QEX %7.1f MB written, floor %.3f s; one core %7.3f s, ratio "
                "%5.2f (aim 4.5); all cores %7.3f s, ratio %5.2f (aim 2), the calling thread's own work in it %.3f s "
                "(ratio %5.2f); %u cores (the process may use %d, the pipeline %d threads); %6.1f ns per element on "
                "one core\n",
                n, static_cast<double>(std::filesystem::file_size("bench.raf")) / 1e6,
                static_cast<double>(bytes) / 1e6, floor, tOne, tOne / floor, tAll, tAll / floor, t.allCaller,
                t.allCaller / floor, std::thread::hardware_concurrency(), bench::usableCores(),
                dms::rowPipelineThreads(), tOne * 1e9 / n);
  }
  std::filesystem::remove("bench_floor.txt");
  if (!keep) {
    std::filesystem::remove("bench.raf");
    std::filesystem::remove("bench.qex");
  }
  return 0;
}
