// Test helper: result databases in the old (version-0) layout of the MFP area, made from the
// builder's version-2 files, and a model padding that puts a named array where that layout
// differs (array 128).
//
// In the old layout the entry of array 64k (k = 1 .. K, K = MFPMAX/64 - 1) sits at entry 64 of
// block k+1; a reader moves each of them one block back. The old layout has no place for the
// entry of array 64(K+1): a database in it must not need that array.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dbbuild/dbbuild.h"
#include "testsupport/testsupport.h"

namespace dbbuild::testing {

// The bytes of the database the builder writes for a model (written to a scratch file in the
// working directory, which is removed again).
inline std::string builderImage(const Model& m, bool bigEndian = false) {
  WriteOptions o;
  o.msgUnit = 0;
  o.bigEndian = bigEndian;
  std::string err;
  if (!writeDatabase(m, "builder-image.raf", o, err)) throw std::runtime_error("builder: " + err);
  std::string f = ::testsupport::readFile("builder-image.raf");
  std::remove("builder-image.raf");
  return f;
}

// MFPMAX of a database image (key record columns 125-132).
inline int32_t imageMfpmax(const std::string& f) { return std::stoi(f.substr(124, 8)); }

// Byte offset of entry 64 of MFP block k (blocks of two 512-byte records from record 3).
inline std::size_t entry64Offset(int32_t k) { return static_cast<std::size_t>(2 + 2 * (k - 1)) * 512 + 63 * 16; }

// The version-0 form of a version-2 image (either byte order: entries move as raw bytes): for
// k = K down to 1 entry 64 of block k goes to entry 64 of block k+1, entry 64 of block 1 is
// cleared, and the version field (columns 9-12) becomes "   0".
inline std::string versionZeroForm(const std::string& v2) {
  std::string f = v2;
  const int32_t k = imageMfpmax(f) / 64 - 1;
  for (int32_t b = k; b >= 1; --b) f.replace(entry64Offset(b + 1), 16, f.substr(entry64Offset(b), 16));
  if (k >= 1) f.replace(entry64Offset(1), 16, std::string(16, '\0'));
  f.replace(8, 4, "   0");
  return f;
}

// The same bytes with the version field set to 2: the old layout read as if it were current
// (the entries of arrays 64k one block off), to show that a test needs the conversion.
inline std::string readAsVersionTwo(const std::string& v0) {
  std::string f = v0;
  f.replace(8, 4, "   2");
  return f;
}

// True when array n is allocated in a little- or big-endian version-2 image (entry word 1).
inline bool imageHasArray(const std::string& f, int32_t n) {
  const std::size_t off = static_cast<std::size_t>(2 + 2 * ((n - 1) / 64)) * 512 + static_cast<std::size_t>((n - 1) % 64) * 16;
  return f.substr(off, 4) != std::string(4, '\0');
}

// Inserts one-word "IN" arrays of class "STRU" in front of the model's arrays until the
// once-stored array `name` has array number `key` (false when it lies beyond it already), then
// appends `tail` more of them behind the model's arrays.
inline bool padModel(Model& m, std::string_view name, int32_t key, int32_t tail = 0) {
  auto filler = [](int32_t i) {
    Array a;
    a.name = "ZPFIL" + std::to_string(100 + i);
    a.type = "IN";
    a.cls = "STRU";
    a.once.ints = {i};
    return a;
  };
  int32_t i = 0;
  while (rafKey(m, name, 0) != 0 && rafKey(m, name, 0) < key) m.arrays.insert(m.arrays.begin(), filler(++i));
  for (int32_t t = 0; t < tail; ++t) m.arrays.push_back(filler(++i));
  return rafKey(m, name, 0) == key;
}

}  // namespace dbbuild::testing
