// libFuzzer target: arbitrary bytes as a result database, opened through INIRAF and read array
// by array through every entry its directory names (RAFGIN, RAFGRE, RAFGRD, RAFGDP by the entry's
// datatype), then closed. Each read is capped by what the file can hold, so buffers stay small.
// The last byte chooses whether the library's messages are printed (odd, to /dev/null) or silent
// (even).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "dms/rafdir.h"
#include "dms/raffiles.h"
#include "dms/rafformat.h"
#include "dms/rafstate.h"

namespace {

constexpr int32_t kUnit = 22;
constexpr int32_t kLib = 23;

void fixedClock(int32_t& y, int32_t& mo, int32_t& d, int32_t& h, int32_t& mi, int32_t& s) {
  y = 2024, mo = 1, d = 5, h = 13, mi = 45, s = 12;
}

// The file the bytes are written to, in a private directory (the working directory stays, so
// that libFuzzer finds its corpus).
const std::string& dbName() {
  static const std::string name = [] {
    const std::filesystem::path d = std::filesystem::temp_directory_path() / ("raf-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return (d / "fuzz.raf").string();
  }();
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  {
    std::ofstream f(dbName(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const int32_t lib = size > 0 && (data[size - 1] & 1) != 0 ? kLib : 0;
  dms::rafResetForTests();
  dms::rafState().clock = fixedClock;
  if (lib != 0) {
    dms::UnitOpenSpec spec;
    spec.name = "/dev/null";
    dms::unitOpen(lib, spec);
  }
  int32_t ierr = 0;
  dms::INIRAF("OLD", dbName(), 0, kUnit, 0, lib, ierr);
  if (ierr == 0) {
    const int64_t fileWords = static_cast<int64_t>(size) / 4;
    int32_t mfpmax = 0, mfpadr = 0;
    for (const dms::RafSlot& s : dms::rafState().slots)
      if (s.unit == kUnit) mfpmax = s.mfpmax, mfpadr = s.mfpadr;
    // Only the blocks the file holds can name arrays.
    const int64_t records = static_cast<int64_t>(size) / dms::RAF_RECBYTES;
    const int64_t blocks = std::max<int64_t>(0, (records - mfpadr + 1) / dms::RAF_BLOCKRECS);
    const int64_t last = std::min<int64_t>(mfpmax, blocks * dms::RAF_ENTRIES);
    std::vector<int32_t> buf;
    for (int64_t a = 1; a <= last; ++a) {
      int32_t e = 0;
      dms::RFFNFP(kUnit, static_cast<int32_t>(a), 0, 0, dms::RAF_QUERY, e);
      if (e != 0) break;
      const dms::RafEntry entry = dms::rafState().entry;
      if (entry.address == 0 || entry.type < 1 || entry.type > 3) continue;
      const int32_t size8 = entry.type == 3 ? 2 : 1;
      const int64_t n = std::min<int64_t>(entry.used, fileWords / size8);
      if (n < 0) continue;
      buf.assign(static_cast<std::size_t>(2 * n + 2), 0);
      dms::WorkSpace ws(buf.data(), static_cast<int64_t>(buf.size()));
      const int32_t n32 = static_cast<int32_t>(n);
      if (entry.type == 1) dms::RAFGIN(ws, n32, static_cast<int32_t>(a), kUnit, e);
      else if (entry.type == 2) dms::RAFGRD(ws, n32, static_cast<int32_t>(a), kUnit, e);
      else dms::RAFGDP(ws, n32, static_cast<int32_t>(a), kUnit, e);
    }
  }
  dms::RAFCLS(kUnit, ierr);
  dms::rafResetForTests();
  dms::unitReset();
  return 0;
}
