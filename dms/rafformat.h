// The result database (".raf") on disk: 512-byte records of 128 words, the 1024-character key
// record, master file pointer (MFP) blocks of 64 four-word entries, the datatypes and the machine
// table with its byte-order groups. Pure arithmetic and tables, shared by the library, its writer
// and the tests.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace dms {

inline constexpr int32_t RAF_RECWORDS = 128;    // words per record
inline constexpr int32_t RAF_RECBYTES = 512;    // bytes per record
inline constexpr int32_t RAF_WORDBYTES = 4;     // bytes per word
inline constexpr int32_t RAF_BLOCKWORDS = 256;  // words per MFP block
inline constexpr int32_t RAF_BLOCKRECS = 2;     // records per MFP block
inline constexpr int32_t RAF_ENTRIES = 64;      // entries per MFP block
inline constexpr int32_t RAF_KEYCHARS = 1024;   // characters of the key record
inline constexpr int32_t RAF_KEYWORDS = 256;    // words of the key record (records 1-2)
inline constexpr int32_t RAF_KEYREC = 1;        // record of the key record
inline constexpr int32_t RAF_SLOTS = 10;        // files open at once
inline constexpr int32_t RAF_CACHE = 10;        // MFP block buffers per file
inline constexpr int32_t RAF_VERSION = 2;       // own version
inline constexpr int32_t RAF_REVISION = 1;      // own revision
inline constexpr int32_t RAF_OWN_MACHINE = 14;  // own machine code
inline constexpr int32_t RAF_UNKNOWN_INT = -12345;     // "no integer" in messages
inline constexpr std::string_view RAF_DUMMY = "*DUMMY*";  // "no text" in messages
inline constexpr std::string_view RAF_MAGIC = "QUENDO  ";
inline constexpr std::string_view RAF_NEVER = "  000000  000000";  // time stamp "never"
inline constexpr int32_t RAF_MAXADDR = 99999999;  // largest record number a key field (I8) holds

// Operation codes of the directory.
inline constexpr int32_t RAF_ALLOCATE = 0;
inline constexpr int32_t RAF_WRITE = 1;
inline constexpr int32_t RAF_READ = 2;
inline constexpr int32_t RAF_QUERY = 3;

// Key-record fields: first column (1-based) and width.
struct RafKeyField {
  int32_t col;
  int32_t width;
};
inline constexpr RafKeyField RAF_KEY_MAGIC{1, 8};
inline constexpr RafKeyField RAF_KEY_VERSION{9, 8};      // (2I4) version, revision
inline constexpr RafKeyField RAF_KEY_MACHNAME{17, 40};
inline constexpr RafKeyField RAF_KEY_MACHCODE{57, 4};    // (I4)
inline constexpr RafKeyField RAF_KEY_CREATED{61, 16};
inline constexpr RafKeyField RAF_KEY_WRITTEN{77, 16};
inline constexpr RafKeyField RAF_KEY_READ{93, 16};
inline constexpr RafKeyField RAF_KEY_LOCKS{109, 8};      // (2I4) lock flags 1 and 2
inline constexpr RafKeyField RAF_KEY_VALUES{117, 56};    // (5I8,I4,I8) MFPADR .. area length
inline constexpr RafKeyField RAF_KEY_RECLEN{169, 8};     // (I8) 512

// Datatype codes as stored in MFP entry word 2.
enum class RafType : int32_t { Int = 1, Real = 2, Double = 3, Item = 4, Byte = 5 };

// Bytes per element of datatype t (1 to 5); 0 for any other code.
constexpr int32_t rafTypeSize(int32_t t) {
  constexpr int32_t sizes[] = {4, 4, 8, 4, 1};
  return (t >= 1 && t <= 5) ? sizes[t - 1] : 0;
}

// Machine table: code, 40-character name (trimmed here), byte-order group ('A' least significant
// byte first, 'B' most significant first, 0 none).
struct RafMachine {
  int32_t code;
  std::string_view name;
  char group;
};
inline constexpr std::array<RafMachine, 12> RAF_MACHINES{{
    {4, "Apollo / UNIX", 0},
    {5, "DECstation / Ultrix", 'A'},
    {6, "VAXstation / Ultrix", 0},
    {7, "HP MC-68xxx / HP-UX", 0},
    {8, "HP PA-Risc / HP-UX", 'B'},
    {9, "CRAY / Unicos", 0},
    {10, "IBM Powerstation / AIX", 0},
    {11, "Sun SPARC / SunOS", 0},
    {12, "Silicon Graphics / IRIX", 'B'},
    {13, "CRAY T3E / UnicosMk", 0},
    {14, "PC / DIGITAL Visual Fortran", 'A'},
    {15, "LINUX i386", 'A'},
}};

// Name of a machine code (empty for codes without a name).
constexpr std::string_view rafMachineName(int32_t code) {
  for (const RafMachine& m : RAF_MACHINES)
    if (m.code == code) return m.name;
  return {};
}
// Byte-order group of a machine code ('A', 'B' or 0).
constexpr char rafMachineGroup(int32_t code) {
  for (const RafMachine& m : RAF_MACHINES)
    if (m.code == code) return m.group;
  return 0;
}
// True when a file written on machine code can be read (own code or a byte-order group).
constexpr bool rafMachineReadable(int32_t code) { return code == RAF_OWN_MACHINE || rafMachineGroup(code) != 0; }
// True when the file's multi-byte values must be reversed to be used on this host: group A files
// are least significant byte first, group B most significant first.
constexpr bool rafMachineSwaps(int32_t code) {
  const bool fileLittle = code == RAF_OWN_MACHINE || rafMachineGroup(code) == 'A';
  return fileLittle != (std::endian::native == std::endian::little);
}

// Where the entry of array n lives: block (n-1)/64+1, entry ((n-1) mod 64)+1.
struct RafEntryPos {
  int32_t block;
  int32_t entry;
};
constexpr RafEntryPos rafEntryPos(int32_t arrno) { return {(arrno - 1) / RAF_ENTRIES + 1, (arrno - 1) % RAF_ENTRIES + 1}; }
// First record of MFP block k.
constexpr int64_t rafBlockRecord(int32_t mfpadr, int32_t block) {
  return int64_t{mfpadr} + int64_t{RAF_BLOCKRECS} * (int64_t{block} - 1);
}
// Number of MFP blocks for maxarr array numbers: ceil(maxarr/64).
constexpr int64_t rafBlockCount(int32_t maxarr) { return (int64_t{maxarr} + RAF_ENTRIES - 1) / RAF_ENTRIES; }
// Words of n elements of datatype t: ceil(n x size(t) / 4).
constexpr int64_t rafArrayWords(int64_t n, int32_t t) { return (n * rafTypeSize(t) + RAF_WORDBYTES - 1) / RAF_WORDBYTES; }
// Records of a transfer of w words: ceil(w / 128).
constexpr int64_t rafWordRecords(int64_t w) { return (w + RAF_RECWORDS - 1) / RAF_RECWORDS; }

// Reverses the bytes of each of count elements of size bytes held in data (size >= 1).
inline void rafReverseBytes(std::span<std::byte> data, int64_t count, int32_t size) {
  std::byte* p = data.data();
  if (size == 4) {
    for (int64_t i = 0; i < count; ++i, p += 4) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      v = __builtin_bswap32(v);
      std::memcpy(p, &v, 4);
    }
    return;
  }
  if (size == 8) {
    for (int64_t i = 0; i < count; ++i, p += 8) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      v = __builtin_bswap64(v);
      std::memcpy(p, &v, 8);
    }
    return;
  }
  for (int64_t i = 0; i < count; ++i, p += size) {
    for (int32_t j = 0; j < size / 2; ++j) {
      const std::byte t = p[j];
      p[j] = p[size - 1 - j];
      p[size - 1 - j] = t;
    }
  }
}

}  // namespace dms
