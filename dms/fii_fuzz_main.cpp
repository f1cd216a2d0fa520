// libFuzzer target: arbitrary bytes as a command file, read through the search cycle a program
// runs (FNDKEY for a keyword, GEN_RDMIX for its block, FNDKEY again, with a bound on the passes)
// and through RDMIX line by line to the end. The reader's stop at an end of file beyond the
// tolerated one is turned into a return.
//
// The first byte chooses: bit 0 the in-memory store instead of a file, bit 1 a backward search,
// bits 2-3 the keyword, bits 4-7 the capacity of the token lists (1..16).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dms/cmdread.h"
#include "dms/fii.h"
#include "dms/luntab.h"

namespace {

constexpr int32_t kCmd = 18;
constexpr int32_t kMsg = 6;
constexpr int kPasses = 50;
constexpr std::string_view kKeys[] = {"ELEMENT", "STEPS", "IDENTIF", "S"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool memory = (mode & 1) != 0;
  const std::string_view direction = (mode & 2) != 0 ? "Back" : "Forward";
  const std::string_view key = kKeys[(mode >> 2) & 3];
  const std::size_t capacity = 1 + (mode >> 4);

  static std::ostringstream screen;
  static std::istringstream keyboard;
  screen.str("");
  dms::unitReset();
  dms::consoleRedirect(&keyboard, &screen, &screen);
  dms::fiiReset();
  dms::fiiblk().stopReturns = true;

  int32_t ierr = 0;
  if (memory) {
    if (dms::FIIMLD(text) != 0) return 0;
    dms::INIFII(dms::FII_MEMORY, kMsg, ierr);
  } else {
    {
      std::ofstream f("fii_fuzz_input.txt", std::ios::binary | std::ios::trunc);
      f << text;
    }
    dms::UnitOpenSpec spec;
    spec.name = "fii_fuzz_input.txt";
    spec.status = "OLD";
    if (dms::unitOpen(kCmd, spec) != 0) return 0;
    dms::INIFII(kCmd, kMsg, ierr);
  }
  if (ierr != 0) return 0;

  std::vector<int32_t> itype(capacity);
  std::vector<double> rval(capacity);
  std::vector<std::string> cval(capacity, std::string(16, ' '));
  std::string next(16, ' ');
  for (int pass = 0; pass < kPasses; ++pass) {
    auto nchar = static_cast<int32_t>(key.size());
    dms::FNDKEY(key, nchar, direction, kMsg, ierr);
    if (nchar == 0 || ierr != 0) break;
    int32_t ntok = 4;
    dms::GEN_RDMIX(ntok, itype, rval, cval, next, kMsg, ierr);
    if (ierr != 0) break;
  }

  dms::FIIREW();
  dms::FIIOPT(0, 13);
  // One line a call: a capacity error goes on to the next line, a reader failure ends.
  for (std::size_t line = 0; line <= size; ++line) {
    int32_t ntok = 0;
    ierr = 0;
    dms::RDMIX(ntok, itype, rval, cval, kCmd, kMsg, ierr);
    if (ntok == -1 || dms::FIISTA() != 0) break;
  }
  dms::unitReset();
  return 0;
}
