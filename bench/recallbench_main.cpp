// zprecallbench: times the recall of the result group of every step of a large database against
// a plain sequential read of the same file.
//   zprecallbench [--elements N] [--steps M] [--file PATH]   (defaults 50000, 20, recallbench.raf)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/workspace.h"
#include "front/arntab.h"

namespace {

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int fail(const std::string& why) {
  dms::unitWrite(0, "zprecallbench: " + why);
  dms::unitCloseAll();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t elements = 50000, steps = 20;
  std::string path = "recallbench.raf";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i];
    if (a == "--elements") elements = std::atoi(argv[i + 1]);
    else if (a == "--steps") steps = std::atoi(argv[i + 1]);
    else if (a == "--file") path = argv[i + 1];
    else return fail("usage: zprecallbench [--elements N] [--steps M] [--file PATH]");
  }
  if (elements < 1 || steps < 1) return fail("counts must be positive");

  auto t0 = std::chrono::steady_clock::now();
  std::string error;
  if (!dbbuild::writeDatabase(dbbuild::largeModel(elements, steps), path, {}, error)) return fail(error);
  const double tWrite = seconds(t0);
  const double mbytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

  t0 = std::chrono::steady_clock::now();
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return fail("cannot read " + path);
    std::vector<char> buf(1 << 20);
    while (std::fread(buf.data(), 1, buf.size(), f) == buf.size()) {
    }
    std::fclose(f);
  }
  const double tSeq = seconds(t0);

  // Work space: the structure data and one step's result arrays, with room to spare.
  dms::WorkSpaceBlock block(static_cast<int64_t>(elements) * 160 + 1000000);
  if (block.nwords() == 0) return fail("cannot allocate the work space");
  int32_t ierr = 0;
  dms::INIRAF("OLD", path, 1, 22, 6, 23, ierr);
  dms::INIDMS(block.view(), static_cast<int32_t>(block.nwords()), front::TROV_ARNTAB, front::TROV_NMAX,
              front::TROV_NAMLEN, 22, 6, ierr);
  for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL})
    dms::ARRECL(block.view(), g, 1, 22, 6, ierr);
  if (ierr != 0) return fail("set-up failed");
  t0 = std::chrono::steady_clock::now();
  for (int32_t s = 1; s <= steps && ierr == 0; ++s) dms::ARRECL(block.view(), dms::RECALL_RESULT, s, 22, 6, ierr);
  const double tRecall = seconds(t0);
  if (ierr != 0) return fail("recall failed");
  dms::RAFCLS(22, ierr);

  dms::wrfmt(6, "(1X,'Database  : ',I8,' elements, ',I5,' steps, ',F10.1,' MB, written in ',F8.2,' s')", elements,
             steps, mbytes, tWrite);
  dms::wrfmt(6, "(1X,'Sequential read of the file      : ',F8.3,' s')", tSeq);
  dms::wrfmt(6, "(1X,'Recall of every step result group: ',F8.3,' s')", tRecall);
  dms::unitCloseAll();
  return 0;
}
