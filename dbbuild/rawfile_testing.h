// Test helper: words of a little-endian result database read and patched straight from its bytes
// (MFP area from record 3, 512-byte records), without the library.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace dbbuild::testing {

inline int32_t wordAt(const std::string& f, std::size_t off) {
  uint32_t u = 0;
  for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(static_cast<unsigned char>(f[off + static_cast<std::size_t>(b)])) << (8 * b);
  return static_cast<int32_t>(u);
}
inline void putWordAt(std::string& f, std::size_t off, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int b = 0; b < 4; ++b) f[off + static_cast<std::size_t>(b)] = static_cast<char>((u >> (8 * b)) & 0xFF);
}
// Byte offset of word w (1-4) of the MFP entry of array n: entry ((n-1) mod 64)+1 of block
// (n-1)/64+1, blocks of two records from record 3.
inline std::size_t entryOffset(int32_t n, int w) {
  const std::size_t block = static_cast<std::size_t>((n - 1) / 64), entry = static_cast<std::size_t>((n - 1) % 64);
  return (2 + 2 * block) * 512 + entry * 16 + static_cast<std::size_t>(w - 1) * 4;
}
// Byte offset of word k (1-based) of the data of array n.
inline std::size_t dataOffset(const std::string& f, int32_t n, int64_t k) {
  return static_cast<std::size_t>(wordAt(f, entryOffset(n, 1)) - 1) * 512 + static_cast<std::size_t>(k - 1) * 4;
}

}  // namespace dbbuild::testing
