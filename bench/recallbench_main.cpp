// zprecallbench: times the recall of the result group of every step of the builder's large model
// against a plain sequential read of the same file (in the page cache), at a tenth of the size,
// the size and ten times the size, best of several runs each.
//   zprecallbench [--elements N] [--steps M] [--reps R] [--only] [--dir PATH]
//   (defaults 50000, 20, 5; --only runs the given size alone)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/benchfloor.h"
#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/workspace.h"
#include "front/arntab.h"

namespace {

int fail(const std::string& why) {
  dms::unitWrite(0, "zprecallbench: " + why);
  dms::unitCloseAll();
  return 1;
}

// One recall of every step's result group, after the set-up; seconds, negative on a failure.
double recallAll(const std::string& path, int32_t elements, int32_t steps) {
  dms::WorkSpaceBlock block(static_cast<int64_t>(elements) * 160 + 1000000);
  if (block.nwords() == 0) return -1.0;
  int32_t ierr = 0;
  dms::INIRAF("OLD", path, 1, 22, 6, 23, ierr);
  dms::INIDMS(block.view(), static_cast<int32_t>(block.nwords()), front::TROV_ARNTAB, front::TROV_NMAX,
              front::TROV_NAMLEN, 22, 6, ierr);
  for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL})
    dms::ARRECL(block.view(), g, 1, 22, 6, ierr);
  if (ierr != 0) return -1.0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int32_t s = 1; s <= steps && ierr == 0; ++s) dms::ARRECL(block.view(), dms::RECALL_RESULT, s, 22, 6, ierr);
  const double t = bench::seconds(t0);
  dms::RAFCLS(22, ierr);
  return ierr == 0 ? t : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t elements = 50000, steps = 20, reps = 5;
  bool only = false;
  std::string dir = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--only") only = true;
    else if (i + 1 < argc && a == "--elements") elements = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--steps") steps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--dir") dir = argv[++i];
    else return fail("usage: zprecallbench [--elements N] [--steps M] [--reps R] [--only] [--dir PATH]");
  }
  if (elements < 1 || steps < 1 || reps < 1) return fail("counts must be positive");
  const std::string path = (std::filesystem::path(dir) / "recallbench.raf").string();

  for (const int32_t n : bench::scales(elements, only)) {
    std::string error;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    if (!dbbuild::writeDatabase(dbbuild::largeModel(n, steps), path, o, error)) return fail(error);
    const double mbytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    const double tRead = bench::bestOf(reps, [&] { return bench::readFloor(path); });
    double tRecall = bench::bestOf(reps, [&] { return recallAll(path, n, steps); });
    if (tRead <= 0.0 || tRecall <= 0.0) return fail("cannot read " + path);
    dms::wrfmt(6, "(1X,I8,' elements, ',I4,' steps, ',F8.1,' MB: read ',F8.4,' s, recall ',F8.4,' s, ratio ',F6.2,"
               "' (aim 3), ',F7.2,' ns per element and step')",
               n, steps, mbytes, tRead, tRecall, tRecall / tRead, tRecall * 1e9 / (double{1.0} * n * steps));
  }
  std::filesystem::remove(path);
  dms::unitCloseAll();
  return 0;
}
