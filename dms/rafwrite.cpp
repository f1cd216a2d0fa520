#include "dms/rafwrite.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dms/failure.h"
#include "dms/rafdir.h"
#include "dms/rafformat.h"
#include "dms/raffiles.h"
#include "dms/rafio.h"
#include "dms/rafmsg.h"
#include "dms/rafstate.h"

namespace dms {

namespace {

// Writes the w words of buffer from record address on, least significant byte first; elements of
// size bytes are reversed on a host of the other order (in runs, the caller's data untouched).
void writeWords(int32_t unit, int32_t address, ConstWorkSpace buffer, int64_t w, int32_t size, int32_t& status) {
  if (std::endian::native == std::endian::little) {
    FFILE(unit, RAF_WRITE, address, buffer, static_cast<int32_t>(w), status);
    return;
  }
  constexpr int64_t RUN = 256 * RAF_RECWORDS;  // whole records, a multiple of every element size
  std::vector<int32_t> out;
  status = 0;
  for (int64_t k = 0; k < w && status == 0; k += RUN) {
    const int64_t m = std::min(RUN, w - k);
    out.resize(static_cast<std::size_t>(m));
    std::memcpy(out.data(), buffer.bytes(k + 1, m), static_cast<std::size_t>(m) * 4);
    rafReverseBytes(std::as_writable_bytes(std::span<int32_t>(out)), m * 4 / size, size);
    FFILE(unit, RAF_WRITE, address, ConstWorkSpace(out.data(), m), static_cast<int32_t>(m), status);
  }
}

void writeArray(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t t, std::string_view routine,
                int32_t& ierr) {
  ierr = 0;
  const int64_t w = rafArrayWords(n, t);
  if (w > buffer.nwords()) contractFailed(std::string(routine) + ": buffer smaller than n elements");
  // A negative count and a file of another machine are refused before the directory changes.
  if (n < 0) {
    int32_t status = -995;
    RFFSTA(status, routine, 0, RAF_WRITE);
    ierr = status;
    return;
  }
  RFFINO(unit, ierr);
  if (ierr == 0) RFCHKW(ierr);
  if (ierr == 0) RFFNFP(unit, arrno, t, n, RAF_WRITE, ierr);
  if (ierr != 0) return RFTRBK(routine);
  int32_t status = 0;
  writeWords(unit, rafState().entry.address, buffer, w, rafTypeSize(t), status);
  if (status != 0) {
    RFFSTA(status, routine, 0, RAF_WRITE);
    ierr = status;
    return;
  }
  RFACST(RAF_WRITE);
}

}  // namespace

void RAFPIN(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  writeArray(buffer, n, arrno, unit, 1, "RAFPIN", ierr);
}

void RAFPRE(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  writeArray(buffer, n, arrno, unit, 2, "RAFPRE", ierr);
}

void RAFPDP(ConstWorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  writeArray(buffer, n, arrno, unit, 3, "RAFPDP", ierr);
}

}  // namespace dms
