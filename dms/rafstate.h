// The state of the result-database library: settings, the ten file slots with their key values
// and MFP block caches, the current slot and MFP entry, the write count and the clock of its time
// stamps. One struct, reached through rafState(); tests reset it with rafResetForTests().
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dms/rafformat.h"

namespace dms {

// One MFP block buffer of a slot's cache.
struct RafCacheBuffer {
  std::array<int32_t, RAF_BLOCKWORDS> words{};  // the block, in this host's byte order
  int32_t block = 0;                            // block held (0 = empty)
  int32_t age = 0;                              // 1 used last .. 10 oldest
  int32_t dirty = 0;                            // non-zero when the words differ from the file
};

// One open (or connected) result database.
struct RafSlot {
  int32_t unit = 0;    // 0 free; -u connected, key record not accepted yet; +u open
  int32_t lock = 0;    // (1 if lock flag 1 is 0) + (2 if lock flag 2 is 0); 2 = read-locked
  int32_t access = 0;  // access state 0..6
  int32_t mfpadr = 0;  // record of the first MFP block
  int32_t mfpmax = 0;  // largest array number
  int32_t mfpcur = 0;  // largest array number allocated so far
  int32_t mfpnxt = 0;  // first free record
  int32_t reserved8 = 0;
  int32_t reserved4 = 0;
  int32_t arealen = 0;                        // MFP area length in records
  std::string key = std::string(RAF_KEYCHARS, ' ');  // the key record image
  std::string stamp = std::string(16, ' ');          // time this run opened the file
  std::array<RafCacheBuffer, RAF_CACHE> cache{};
  int32_t machine = 0;   // machine code of the file (its byte order and writability)
  bool written = false;  // the library wrote to the file (or marked a block dirty) in this run
  bool readOnly = false;  // opened for reading only: every write is refused (1024)
  // A version-0 file opened for reading only is converted as its blocks are read: blocks 1 to
  // shiftBlocks take entry 64 of the next block; the file itself is never written.
  int32_t shiftBlocks = 0;
  int64_t opening = 0;  // which opening of the process this is (1, 2, ...): tells databases apart
};

// The current MFP entry (the last one located).
struct RafEntry {
  int32_t block = 0;      // block number
  int32_t buffer = 0;     // cache buffer index 1..10 (0 none)
  int32_t arrno = 0;      // array number
  int32_t index = 0;      // entry index within the block
  int32_t address = 0;    // record address of the array
  int32_t allocated = 0;  // elements allocated
  int32_t used = 0;       // elements last written
  int32_t type = 0;       // datatype
};

// Severities of the library messages.
inline constexpr int32_t RAF_INFO = 1;
inline constexpr int32_t RAF_WARNING = 2;
inline constexpr int32_t RAF_ERROR = 3;
inline constexpr int32_t RAF_FATAL = 4;

// Local time as year (four digits), month, day, hour, minute, second.
using RafClock = void (*)(int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute,
                          int32_t& second);

// Why RFIOLD refused the file it last checked, for INIRAF's screen line.
enum class RafRefusal {
  None,        // accepted, or not checked
  Unreadable,  // the key record (or a block of the in-memory conversion) cannot be read: status
  ShortKey,    // the file ends before the end of the key record
  NoMagic,     // the key record does not begin with the magic text
  BadField,    // a key-record field holds no number: what names it
  BadValue,    // a key value out of its range: what is "NAME = value"
  TooNew,      // a version the library does not read: value
  Foreign,     // a machine whose files the library cannot read: what is its name
};

struct RafState {
  std::array<std::array<int32_t, 2>, 4> units{};  // two message units per severity 1..4
  int32_t writeCount = 0;                          // key-record and MFP writes since rafini
  std::array<RafSlot, RAF_SLOTS> slots{};
  int32_t current = 0;  // current slot 1..10, 0 none
  RafEntry entry;
  RafClock clock = nullptr;  // nullptr: the platform clock (DATTIM)
  // A 4-byte real array read widened to more 8-byte-real bytes than this (the last-level cache)
  // is stored past the cache: its result would only evict the cache's other contents.
  int64_t bypassCacheBytes = int64_t{32} << 20;
  int64_t openings = 0;  // files connected since the process started (kept by rafResetForTests)
  // The refusal of the last key-record check, with the value or field it concerns.
  RafRefusal refusal = RafRefusal::None;
  int32_t refusalValue = 0;
  std::string refusalWhat;
  // The platform status of the last failed word transfer that RFFSTA reported (0 none).
  int32_t lastTransferStatus = 0;
};

RafState& rafState();
// The current slot, or nullptr when none is current.
RafSlot* rafCurrentSlot();
// Disconnects the unit of every slot and returns the library to its start state (tests).
void rafResetForTests();
// The opening (RafSlot::opening) of the database open on unit, 0 when none is: two calls that see
// the same non-zero value read the same file.
int64_t rafOpening(int32_t unit);

}  // namespace dms
