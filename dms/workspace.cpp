#include "dms/workspace.h"

#include <sys/mman.h>

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZP_WS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZP_WS_ASAN 1
#endif
#endif
#ifdef ZP_WS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace dms {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

bool WorkSpaceBlock::allocate(int64_t nwords) {
  release();
  if (nwords <= 0 || static_cast<uint64_t>(nwords) > (SIZE_MAX - 2 * kHugePage) / 4) return false;
  const std::size_t bytes = static_cast<std::size_t>(nwords) * 4;
  // Whole 2 MB units, with at least one byte past the words (poisoned in the sanitizer build, so
  // that a step past the end is caught as it is past any allocation). One unit more is mapped and
  // trimmed so that the block starts on a 2 MB boundary, where a huge page can back it.
  const std::size_t length = (bytes / kHugePage + 1) * kHugePage;
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return false;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(raw, aligned - start);
  if (start + kHugePage > aligned) ::munmap(reinterpret_cast<void*>(aligned + length), start + kHugePage - aligned);
  mem_ = reinterpret_cast<void*>(aligned);
  mapped_ = length;
  nwords_ = nwords;
  (void)::madvise(mem_, mapped_, MADV_HUGEPAGE);  // a hint: without it the pages are ordinary
#ifdef ZP_WS_ASAN
  ASAN_POISON_MEMORY_REGION(static_cast<std::byte*>(mem_) + bytes, mapped_ - bytes);
#endif
  return true;
}

void WorkSpaceBlock::release() {
  if (mem_ != nullptr) {
#ifdef ZP_WS_ASAN
    ASAN_UNPOISON_MEMORY_REGION(mem_, mapped_);
#endif
    ::munmap(mem_, mapped_);
  }
  mem_ = nullptr;
  mapped_ = 0;
  nwords_ = 0;
}

}  // namespace dms
