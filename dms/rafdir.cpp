#include "dms/rafdir.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "dms/failure.h"
#include "dms/rafformat.h"
#include "dms/raffiles.h"
#include "dms/rafio.h"
#include "dms/rafmsg.h"
#include "dms/rafstate.h"

namespace dms {

namespace {

int32_t message(int32_t code, std::string_view routine, int32_t integer = RAF_UNKNOWN_INT,
                std::string_view text = RAF_DUMMY) {
  RFMESS(code, routine, 0, integer, text);
  return code;
}

int32_t slotUnit(const RafSlot& slot) { return slot.unit < 0 ? -slot.unit : slot.unit; }

RafCacheBuffer& currentBuffer(RafSlot& slot) {
  return slot.cache[static_cast<std::size_t>(rafState().entry.buffer - 1)];
}

// Writes one cached block to its two records, in the file's byte order; the FFILE status.
int32_t writeBlock(const RafSlot& slot, const RafCacheBuffer& b) {
  std::array<int32_t, RAF_BLOCKWORDS> out = b.words;
  if (rafMachineSwaps(slot.machine))
    rafReverseBytes(std::as_writable_bytes(std::span<int32_t>(out)), RAF_BLOCKWORDS, 4);
  int32_t address = static_cast<int32_t>(rafBlockRecord(slot.mfpadr, b.block));
  int32_t status = 0;
  FFILE(slotUnit(slot), RAF_WRITE, address, ConstWorkSpace(out.data(), RAF_BLOCKWORDS), RAF_BLOCKWORDS, status);
  return status;
}

// Copies the current entry into the words of the current buffer and marks it dirty.
void storeEntry(RafSlot& slot) {
  RafEntry& e = rafState().entry;
  RafCacheBuffer& b = currentBuffer(slot);
  const std::size_t w = static_cast<std::size_t>(4 * (e.index - 1));
  b.words[w] = e.address;
  b.words[w + 1] = e.type;
  b.words[w + 2] = e.allocated;
  b.words[w + 3] = e.used;
  b.dirty = 1;
  slot.written = true;
}

// Reads the n 4-byte reals that start at record address as n 8-byte reals into buffer: the
// records pass through a chunk that stays in the cache, which is converted from the file's byte
// order and widened into place. Gives the FFILE status of the first failing chunk, 0 on success.
int32_t readWidened(int32_t unit, int32_t address, WorkSpace buffer, int32_t n) {
  const bool bypassCache = 8 * int64_t{n} > rafState().bypassCacheBytes;
  constexpr int32_t kPageWords = 1024;                 // 4 KB
  // 256 KB: whole records, whole pages; four times fewer reads than 64 KB chunks while the chunk
  // still stays in the cache (the recall of Trov's large steps about a fifth faster).
  constexpr int32_t kChunkWords = 512 * RAF_RECWORDS;
  alignas(4096) std::array<float, kChunkWords + kPageWords> space;
  // The chunk starts at the records' offset within a page of the file: the kernel's copy runs
  // several times slower when its target lies a few bytes past its source modulo a page.
  const int64_t shift = (int64_t{address} - 1) * RAF_RECWORDS % kPageWords;
  float* chunk = space.data() + shift;
  const WorkSpace chunkView(chunk, kChunkWords);
  for (int64_t done = 0; done < n;) {
    const int32_t m = static_cast<int32_t>(std::min<int64_t>(kChunkWords, n - done));
    int32_t status = 0;
    FFILE(unit, RAF_READ, address, chunkView, m, status);
    if (status != 0) return status;
    int32_t e = 0;  // the caller checked that the file's machine can be read: no failure here
    RFCNVD("RE", chunkView, m, e);
    rafWidenReals(chunk, m, buffer.bytes(2 * done + 1, 2 * int64_t{m}), bypassCache);
    done += m;
  }
  return 0;
}

// The common path of the reading routines: n elements of datatype t into buffer. With widen
// (datatype 2 only) the 4-byte reals land as 8-byte reals, buffer then holding 2n words.
void readArray(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t t, std::string_view kind,
               std::string_view routine, int32_t& ierr, bool widen = false) {
  ierr = 0;
  RFFNFP(unit, arrno, t, n, RAF_READ, ierr);
  if (ierr != 0) return RFTRBK(routine);
  RafSlot& slot = *rafCurrentSlot();
  if (slot.lock == 2) {
    ierr = message(1023, routine);
    return;
  }
  const int64_t w = int64_t{n} * rafTypeSize(t) / RAF_WORDBYTES;
  if ((widen ? 2 * w : w) > buffer.nwords())
    contractFailed(std::string(routine) + ": buffer smaller than the elements read");
  int32_t address = rafState().entry.address;
  int32_t status = 0;
  if (widen && rafMachineReadable(slot.machine == 0 ? RAF_OWN_MACHINE : slot.machine)) {
    status = readWidened(unit, address, buffer, n);
    if (status != 0) {
      RFFSTA(status, routine, 0, RAF_READ);
      ierr = status;
      return;
    }
    RFACST(RAF_READ);
    return;
  }
  FFILE(unit, RAF_READ, address, buffer, static_cast<int32_t>(w), status);
  if (status != 0) {
    RFFSTA(status, routine, 0, RAF_READ);
    ierr = status;
    return;
  }
  RFACST(RAF_READ);
  RFCNVD(kind, buffer, n, ierr);
  if (ierr != 0) return RFTRBK(routine);
  if (widen) RFR2DP(n, buffer, 1, buffer, 1);
}

}  // namespace

void rafWidenReals(const float* in, int64_t n, std::byte* out, bool bypassCache) {
  int64_t i = 0;
#ifdef __SSE2__
  // Stores past the cache need 16-byte aligned targets: the first element is done alone when out
  // lies 8 bytes past such a place; a target not 8-byte aligned takes the plain loop.
  if (bypassCache && reinterpret_cast<std::uintptr_t>(out) % 8 == 0) {
    if (n > 0 && reinterpret_cast<std::uintptr_t>(out) % 16 != 0) {
      const double d = in[0];
      std::memcpy(out, &d, sizeof d);
      i = 1;
    }
    for (; i + 4 <= n; i += 4) {
      const __m128 f = _mm_loadu_ps(in + i);
      _mm_stream_pd(reinterpret_cast<double*>(out + 8 * i), _mm_cvtps_pd(f));
      _mm_stream_pd(reinterpret_cast<double*>(out + 8 * i + 16), _mm_cvtps_pd(_mm_movehl_ps(f, f)));
    }
    _mm_sfence();  // the stores past the cache are ordered before any later store
  }
#endif
  // One loop the compiler vectorises; the conversion is exact.
  for (; i < n; ++i) {
    const double d = in[i];
    std::memcpy(out + 8 * i, &d, sizeof d);
  }
}

void RFSMFP(int32_t& ierr) {
  ierr = 0;
  RafSlot& slot = *rafCurrentSlot();
  RafCacheBuffer& b = currentBuffer(slot);
  if (b.block != 0 && b.dirty != 0) {
    RFCHKW(ierr);
    if (ierr != 0) return RFTRBK("RFSMFP");
    int32_t status = writeBlock(slot, b);
    if (status != 0) {
      RFFSTA(status, "RFSMFP", 0, RAF_WRITE);
      ierr = status;
      return;
    }
    ++rafState().writeCount;
  }
  const int32_t k = rafState().entry.block;
  b.block = 0;
  b.dirty = 0;
  int32_t address = static_cast<int32_t>(rafBlockRecord(slot.mfpadr, k));
  int32_t status = 0;
  FFILE(slotUnit(slot), RAF_READ, address, WorkSpace(b.words.data(), RAF_BLOCKWORDS), RAF_BLOCKWORDS, status);
  if (status != 0) {
    RFFSTA(status, "RFSMFP", 0, RAF_READ);
    ierr = status;
    return;
  }
  RFCNVD("IN", WorkSpace(b.words.data(), RAF_BLOCKWORDS), RAF_BLOCKWORDS, ierr);
  if (ierr != 0) return RFTRBK("RFSMFP");
  if (k <= slot.shiftBlocks) {
    // A version-0 file read without converting it on disk: entry 64 of the next block (the last
    // four words of its second record) is the entry of this block's array 64k.
    std::array<int32_t, RAF_RECWORDS> next{};
    address = static_cast<int32_t>(rafBlockRecord(slot.mfpadr, k + 1) + 1);
    FFILE(slotUnit(slot), RAF_READ, address, WorkSpace(next.data(), RAF_RECWORDS), RAF_RECWORDS, status);
    if (status != 0) {
      RFFSTA(status, "RFSMFP", 0, RAF_READ);
      ierr = status;
      return;
    }
    RFCNVD("IN", WorkSpace(next.data() + RAF_RECWORDS - 4, 4), 4, ierr);
    if (ierr != 0) return RFTRBK("RFSMFP");
    std::copy_n(next.end() - 4, 4, b.words.end() - 4);
  }
  b.block = k;
}

void RFMFPB(int32_t arrno, int32_t& ierr) {
  ierr = 0;
  RafState& s = rafState();
  RafSlot& slot = *rafCurrentSlot();
  RafEntry& e = s.entry;
  e.arrno = arrno;
  if (arrno < 1 || arrno > slot.mfpmax) {
    ierr = message(1069, "RFMFPB");
    return;
  }
  const RafEntryPos pos = rafEntryPos(arrno);
  e.block = pos.block;
  e.index = pos.entry;
  int32_t hit = 0;
  for (int32_t i = 1; i <= RAF_CACHE; ++i)
    if (slot.cache[static_cast<std::size_t>(i - 1)].block == pos.block) hit = i;
  if (hit != 0) {
    e.buffer = hit;
    const int32_t age = slot.cache[static_cast<std::size_t>(hit - 1)].age;
    if (age != 1) {
      for (RafCacheBuffer& b : slot.cache)
        if (b.age < age) ++b.age;
      slot.cache[static_cast<std::size_t>(hit - 1)].age = 1;
    }
  } else {
    // The lowest-numbered buffer of age 10 (the least recently used once all are in use).
    int32_t pick = 1;
    for (int32_t i = RAF_CACHE; i >= 1; --i)
      if (slot.cache[static_cast<std::size_t>(i - 1)].age >= slot.cache[static_cast<std::size_t>(pick - 1)].age)
        pick = i;
    e.buffer = pick;
    RFSMFP(ierr);
    for (RafCacheBuffer& b : slot.cache) b.age = std::min(b.age + 1, RAF_CACHE);
    slot.cache[static_cast<std::size_t>(pick - 1)].age = 1;
  }
  const RafCacheBuffer& b = slot.cache[static_cast<std::size_t>(e.buffer - 1)];
  if (b.block != pos.block) {
    // A failed refill leaves no entry to load.
    e.address = e.allocated = e.used = 0;
    return;
  }
  const std::size_t w = static_cast<std::size_t>(4 * (pos.entry - 1));
  e.address = b.words[w];
  e.type = b.words[w + 1];
  e.allocated = b.words[w + 2];
  e.used = b.words[w + 3];
}

void RFPMFP(int32_t& ierr) {
  RFCHKW(ierr);
  if (ierr != 0) return RFTRBK("RFPMFP");
  RafSlot& slot = *rafCurrentSlot();
  for (RafCacheBuffer& b : slot.cache) {
    if (b.block != 0 && b.dirty != 0) {
      int32_t status = writeBlock(slot, b);
      if (status != 0) {
        RFFSTA(status, "RFPMFP", 0, RAF_WRITE);
        ierr = status;
        return;
      }
      b.dirty = 0;
    }
  }
  ++rafState().writeCount;
}

void RFALL(int32_t /*unit*/, int32_t arrno, int32_t datatype, int32_t n, int32_t used, int32_t& ierr) {
  ierr = 0;
  RafSlot& slot = *rafCurrentSlot();
  if (rafTypeSize(datatype) == 0) {
    ierr = message(1032, "RFALL ", datatype);
    return;
  }
  // The new end of the file is checked before the entry changes: it must stay a record number
  // that the key record's 8-column field can hold.
  const int64_t w = rafArrayWords(n, datatype);
  int32_t next = slot.mfpnxt;
  int32_t status = 0;
  if (w > std::numeric_limits<int32_t>::max()) status = -993;
  else FFILE(0, RAF_ALLOCATE, next, ConstWorkSpace(), static_cast<int32_t>(w), status);
  if (status == 0 && next > RAF_MAXADDR) status = -993;
  if (status != 0) {
    RFFSTA(status, "RFALL ", 0, RAF_ALLOCATE);
    ierr = status;
    return;
  }
  RafEntry& e = rafState().entry;
  e.address = slot.mfpnxt;
  e.type = datatype;
  e.allocated = n;
  e.used = used;
  storeEntry(slot);
  slot.mfpnxt = next;
  slot.mfpcur = std::max(slot.mfpcur, arrno);
}

void RFFNFP(int32_t unit, int32_t arrno, int32_t datatype, int32_t n, int32_t operation, int32_t& ierr) {
  ierr = 0;
  RFFINO(unit, ierr);
  if (ierr != 0) return RFTRBK("RFFNFP");
  RFMFPB(arrno, ierr);
  if (ierr != 0) return RFTRBK("RFFNFP");
  if (operation == RAF_QUERY) return;
  // Nothing changes the directory of a file that may not be written.
  if (operation == RAF_ALLOCATE || operation == RAF_WRITE) {
    RFCHKW(ierr);
    if (ierr != 0) return RFTRBK("RFFNFP");
  }
  RafSlot& slot = *rafCurrentSlot();
  RafEntry& e = rafState().entry;
  // A write must match the stored datatype before it may change the entry.
  if (operation == RAF_WRITE && e.address != 0 && datatype != e.type) {
    ierr = message(1025, "RFFNFP");
    return;
  }
  if (e.address > 0) {
    if (operation == RAF_ALLOCATE) {
      ierr = message(1047, "RFFNFP");
      return;
    }
    if (operation == RAF_WRITE) {
      if (n > e.allocated) {
        ierr = message(1027, "RFFNFP");
        return;
      }
      if (n != e.used) {
        e.used = n;
        storeEntry(slot);
      }
    }
  } else if (e.address == 0) {
    if (operation == RAF_READ) {
      ierr = message(1048, "RFFNFP");
      return;
    }
    RFALL(unit, arrno, datatype, n, operation == RAF_WRITE ? n : 0, ierr);
    if (ierr != 0) return RFTRBK("RFFNFP");
  }
  if (datatype != e.type) ierr = message(1025, "RFFNFP");
  else if (n < e.used) ierr = message(1026, "RFFNFP");
  else if (n > e.allocated) ierr = message(1027, "RFFNFP");
  else ierr = 0;
}

void RAFGIN(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  readArray(buffer, n, arrno, unit, 1, "IN", "RAFGIN", ierr);
}

void RAFGRE(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  readArray(buffer, n, arrno, unit, 2, "RE", "RAFGRE", ierr);
}

void RAFGDP(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  readArray(buffer, n, arrno, unit, 3, "DP", "RAFGDP", ierr);
}

void RAFGRD(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr) {
  ierr = 0;
  expects(int64_t{n} * 2 <= buffer.nwords(), "RAFGRD: buffer of n 8-byte reals");
  readArray(buffer, n, arrno, unit, 2, "RE", "RAFGRE", ierr, true);
  if (ierr != 0) return RFTRBK("RAFGRD");
}

void RFR2DP(int32_t n, WorkSpace source, int32_t incx, WorkSpace target, int32_t incy) {
  if (n < 1 || (incx != 1 && incx != -1) || (incy != 1 && incy != -1)) return;
  const int64_t sp0 = incx > 0 ? 1 : n;
  const int64_t tp0 = incy > 0 ? 1 : n;
  if (incx == incy) {
    // Element p goes to element p: from the last down, so that the target may overlay the source.
    // Blocks of eight are read whole before they are written; while eight or more elements lie
    // below a block, its doubles overlay only floats of the block itself or above it.
    int64_t p = n;
    for (; p >= 8; p -= 8) {
      float f[8];
      std::memcpy(f, source.bytes(p - 7, 8), sizeof f);
      rafWidenReals(f, 8, target.bytes(2 * (p - 8) + 1, 16), false);
    }
    for (; p >= 1; --p) target.RWA(p) = static_cast<double>(static_cast<float>(source.R4(p)));
    return;
  }
  std::vector<float> copy(static_cast<std::size_t>(n));
  for (int64_t i = 0; i < n; ++i) copy[static_cast<std::size_t>(i)] = source.R4(sp0 + i * incx);
  for (int64_t i = 0; i < n; ++i) target.RWA(tp0 + i * incy) = static_cast<double>(copy[static_cast<std::size_t>(i)]);
}

void RFBREV(WorkSpace buffer, int32_t count, int32_t size, int32_t& status) {
  if (count < 0) {
    status = -1;
    return;
  }
  if (size < 2 || size > 8) {
    status = -2;
    return;
  }
  status = 0;
  const int64_t bytes = int64_t{count} * size;
  if (bytes == 0) return;
  std::byte* p = buffer.bytes(1, (bytes + 3) / 4);
  rafReverseBytes(std::span<std::byte>(p, static_cast<std::size_t>(bytes)), count, size);
}

void RFCNVD(std::string_view name, WorkSpace buffer, int32_t count, int32_t& ierr) {
  ierr = 0;
  const RafSlot* slot = rafCurrentSlot();
  const int32_t machine = slot == nullptr || slot->machine == 0 ? RAF_OWN_MACHINE : slot->machine;
  if (!rafMachineReadable(machine)) {
    ierr = message(1070, "RFCNVD", RAF_UNKNOWN_INT, rafMachineName(machine));
    return;
  }
  if (!rafMachineSwaps(machine)) return;
  int32_t size = 0;
  if (name == "IN") size = rafTypeSize(1);
  else if (name == "RE") size = rafTypeSize(2);
  else if (name == "DP") size = rafTypeSize(3);
  else if (name == "CO") size = rafTypeSize(4);
  if (size == 0) return;
  int32_t status = 0;
  RFBREV(buffer, count, size, status);
}

}  // namespace dms
