// Test helper: assembles the bytes of a result database straight from the file layout (key
// record columns, MFP blocks of 64 four-word entries, array records), without the library's
// code, in either byte order. Tests patch the bytes to make corrupt files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dms::testing {

// One stored array: its element bytes least significant byte first.
struct ImageArray {
  int32_t arrno = 0;
  int32_t type = 1;       // datatype 1 IN, 2 RE, 3 DP, 4 CO, 5 bytes
  std::string bytes;      // used elements, little-endian
  int32_t allocated = -1;  // elements allocated (-1: as many as stored)
};

inline std::string intBytes(const std::vector<int32_t>& v) {
  std::string s(v.size() * 4, '\0');
  for (std::size_t i = 0; i < v.size(); ++i) {
    const uint32_t u = static_cast<uint32_t>(v[i]);
    for (int b = 0; b < 4; ++b) s[i * 4 + b] = static_cast<char>((u >> (8 * b)) & 0xFF);
  }
  return s;
}
inline std::string floatBytes(const std::vector<float>& v) {
  std::vector<int32_t> w(v.size());
  std::memcpy(w.data(), v.data(), v.size() * 4);
  return intBytes(w);
}
inline std::string doubleBytes(const std::vector<double>& v) {
  std::string s(v.size() * 8, '\0');
  for (std::size_t i = 0; i < v.size(); ++i) {
    uint64_t u;
    std::memcpy(&u, &v[i], 8);
    for (int b = 0; b < 8; ++b) s[i * 8 + b] = static_cast<char>((u >> (8 * b)) & 0xFF);
  }
  return s;
}

// Integer v right-aligned in w columns.
inline std::string rjust(long long v, int w) {
  std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(w) ? s : std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}
// Text v left-aligned and blank-padded in w columns.
inline std::string ljust(const std::string& v, int w) {
  std::string s = v.substr(0, static_cast<std::size_t>(w));
  return s + std::string(static_cast<std::size_t>(w) - s.size(), ' ');
}

struct ImageSpec {
  int32_t mfpmax = 10;
  int32_t machine = 14;
  std::string machineName = "PC / DIGITAL Visual Fortran";
  bool bigEndian = false;
  int32_t version = 2;
  int32_t lock1 = 0;
  int32_t lock2 = 0;
  std::vector<ImageArray> arrays;
};

// Byte offset in the file of column col (1-based) of the key record.
inline std::size_t keyOffset(int col) { return static_cast<std::size_t>(col - 1); }
// Byte offset of word (1-4) of the MFP entry of array n (MFP area from record 3): entry
// ((n-1) mod 64)+1 of block (n-1)/64+1, each block two 512-byte records.
inline std::size_t entryOffset(int32_t n, int word) {
  const std::size_t block = static_cast<std::size_t>((n - 1) / 64 + 1);
  const std::size_t entry = static_cast<std::size_t>((n - 1) % 64 + 1);
  return (3 - 1 + 2 * (block - 1)) * 512 + (entry - 1) * 16 + static_cast<std::size_t>(word - 1) * 4;
}

inline void putWord(std::string& file, std::size_t off, int32_t v, bool bigEndian) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int b = 0; b < 4; ++b) file[off + static_cast<std::size_t>(bigEndian ? 3 - b : b)] = static_cast<char>((u >> (8 * b)) & 0xFF);
}
inline int32_t getWord(const std::string& file, std::size_t off, bool bigEndian) {
  uint32_t u = 0;
  for (int b = 0; b < 4; ++b)
    u |= static_cast<uint32_t>(static_cast<unsigned char>(file[off + static_cast<std::size_t>(bigEndian ? 3 - b : b)])) << (8 * b);
  return static_cast<int32_t>(u);
}

// The whole file.
inline std::string rafImage(const ImageSpec& spec) {
  const int64_t blocks = (spec.mfpmax + 63) / 64;
  int64_t next = 3 + 2 * blocks;
  std::string file(static_cast<std::size_t>((next - 1) * 512), '\0');
  std::vector<std::pair<int64_t, std::string>> data;
  const int sizes[] = {0, 4, 4, 8, 4, 1};
  for (const ImageArray& a : spec.arrays) {
    const int size = sizes[a.type];
    const int64_t used = static_cast<int64_t>(a.bytes.size()) / size;
    const int64_t alloc = a.allocated < 0 ? used : a.allocated;
    const int64_t words = (alloc * size + 3) / 4;
    const int64_t records = (words + 127) / 128;
    putWord(file, entryOffset(a.arrno, 1), static_cast<int32_t>(next), spec.bigEndian);
    putWord(file, entryOffset(a.arrno, 2), a.type, spec.bigEndian);
    putWord(file, entryOffset(a.arrno, 3), static_cast<int32_t>(alloc), spec.bigEndian);
    putWord(file, entryOffset(a.arrno, 4), static_cast<int32_t>(used), spec.bigEndian);
    std::string b = a.bytes;
    if (spec.bigEndian && size > 1)
      for (std::size_t i = 0; i + static_cast<std::size_t>(size) <= b.size(); i += static_cast<std::size_t>(size))
        std::reverse(b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i) + size);
    data.emplace_back(next, b);
    next += records;
  }
  file.resize(static_cast<std::size_t>((next - 1) * 512), '\0');
  for (const auto& [rec, b] : data) std::copy(b.begin(), b.end(), file.begin() + (rec - 1) * 512);

  int32_t cur = 0;
  for (const ImageArray& a : spec.arrays) cur = std::max(cur, a.arrno);
  std::string key = "QUENDO  " + rjust(spec.version, 4) + rjust(1, 4) + ljust(spec.machineName, 40) +
                    rjust(spec.machine, 4) + "20240102  030405" + "  000000  000000" + "  000000  000000";
  key += rjust(spec.lock1, 4) + rjust(spec.lock2, 4);
  key += rjust(3, 8) + rjust(spec.mfpmax, 8) + rjust(cur, 8) + rjust(next, 8) + rjust(0, 8) + rjust(0, 4) +
         rjust(2 * blocks, 8) + rjust(512, 8);
  key = ljust(key, 1024);
  std::copy(key.begin(), key.end(), file.begin());
  return file;
}

// The same database as a big-endian file of machine 8: the key record unchanged but for the
// machine name and code, every MFP word reversed as a 4-byte integer, and every element of every
// allocated array reversed by its datatype's size (datatype 5 untouched). The input is a
// little-endian file whose key values are consistent.
inline std::string bigEndianCopy(const std::string& little) {
  std::string f = little;
  const long long mfpadr = std::stoll(little.substr(116, 8));
  const long long mfpmax = std::stoll(little.substr(124, 8));
  f.replace(16, 44, ljust("HP PA-Risc / HP-UX", 40) + rjust(8, 4));
  const int sizes[] = {0, 4, 4, 8, 4, 1};
  const std::size_t area = static_cast<std::size_t>(mfpadr - 1) * 512;
  const std::size_t words = static_cast<std::size_t>((mfpmax + 63) / 64) * 256;
  for (std::size_t w = 0; w < words; ++w) {
    const std::size_t off = area + 4 * w;
    if (w % 4 == 0 && little.size() >= off + 16) {
      const int32_t rec = getWord(little, off, false);
      const int32_t type = getWord(little, off + 4, false);
      const int32_t alloc = getWord(little, off + 8, false);
      if (rec > 0 && type >= 1 && type <= 4 && alloc > 0) {
        const std::size_t size = static_cast<std::size_t>(sizes[type]);
        const std::size_t start = static_cast<std::size_t>(rec - 1) * 512;
        for (std::size_t i = 0; i < static_cast<std::size_t>(alloc) && start + (i + 1) * size <= f.size(); ++i)
          std::reverse(f.begin() + static_cast<std::ptrdiff_t>(start + i * size),
                       f.begin() + static_cast<std::ptrdiff_t>(start + (i + 1) * size));
      }
    }
    if (little.size() >= off + 4) std::reverse(f.begin() + static_cast<std::ptrdiff_t>(off), f.begin() + static_cast<std::ptrdiff_t>(off + 4));
  }
  return f;
}

}  // namespace dms::testing
