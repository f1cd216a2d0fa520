// The result-database library end to end: files assembled byte by byte from the file layout,
// opened through INIRAF and read through the RAFG* routines; files made by the library's writer;
// corrupt and truncated files; version-0 upgrades; slots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dms/dmstest_testing.h"
#include "dms/luntab.h"
#include "dms/rafdir.h"
#include "dms/raffiles.h"
#include "dms/rafimage_testing.h"
#include "dms/rafstate.h"
#include "dms/rafwrite.h"
#include "testsupport/testsupport.h"

namespace {

using dms::testing::doubleBytes;
using dms::testing::entryOffset;
using dms::testing::floatBytes;
using dms::testing::ImageSpec;
using dms::testing::intBytes;
using dms::testing::rafImage;

constexpr int32_t UNIT = 22;     // database
constexpr int32_t MSGUNIT = 17;  // INIRAF's message store unit
constexpr int32_t LIBUNIT = 23;  // library messages

void fixedClock(int32_t& y, int32_t& mo, int32_t& d, int32_t& h, int32_t& mi, int32_t& s) {
  y = 2024, mo = 1, d = 5, h = 13, mi = 45, s = 12;
}

std::vector<int32_t> ints(int n, int first) {
  std::vector<int32_t> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = first + 7 * i;
  return v;
}

// The content every read test expects.
const std::vector<int32_t> A1 = {1, 2, 3, -4};
const std::vector<float> A64 = {1.5f, -2.25f, 0.1f};
const std::vector<double> A65 = {1.0 / 3.0, -2e300, 5.5};
const std::vector<int32_t> A128 = ints(300, -1000);  // three records
const std::vector<float> A130 = {3.5f, 1e-30f, -7.0f, 0.2f, 65504.0f};

ImageSpec standardSpec() {
  ImageSpec s;
  s.mfpmax = 130;
  s.arrays = {{1, 1, intBytes(A1)},
              {64, 2, floatBytes(A64)},
              {65, 3, doubleBytes(A65)},
              {128, 1, intBytes(A128)},
              {130, 2, floatBytes(A130), 8}};
  return s;
}

class RafLib : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::rafResetForTests();
    dms::rafState().clock = fixedClock;
  }
  void TearDown() override {
    dms::rafResetForTests();
    dms::unitClose(LIBUNIT);
    dms::unitClose(MSGUNIT);
  }
  int32_t open(const std::string& name, const char* status = "OLD", int32_t maxarr = 100, int32_t unit = UNIT) {
    int32_t ierr = 0;
    dms::INIRAF(status, name, maxarr, unit, MSGUNIT, LIBUNIT, ierr);
    return ierr;
  }
  int32_t close(int32_t unit = UNIT) {
    int32_t ierr = 0;
    dms::RAFCLS(unit, ierr);
    return ierr;
  }
  static std::string unitText(int unit) {
    dms::unitClose(unit);
    const std::string f = "fort." + std::to_string(unit);
    std::string t = std::filesystem::exists(f) ? testsupport::readFile(f) : std::string();
    std::filesystem::remove(f);
    return t;
  }
  static bool anySlotUsed() {
    for (const dms::RafSlot& s : dms::rafState().slots)
      if (s.unit != 0) return true;
    return false;
  }
  template <class T>
  static std::vector<T> readArray(int32_t arrno, int32_t n, int32_t& ierr, int32_t unit = UNIT) {
    std::vector<int32_t> words(static_cast<std::size_t>(n) * sizeof(T) / 4 + 1, 0);
    dms::WorkSpace ws(words.data(), static_cast<int64_t>(words.size()));
    if constexpr (std::is_same_v<T, int32_t>) dms::RAFGIN(ws, n, arrno, unit, ierr);
    else if constexpr (std::is_same_v<T, float>) dms::RAFGRE(ws, n, arrno, unit, ierr);
    else dms::RAFGDP(ws, n, arrno, unit, ierr);
    std::vector<T> out(static_cast<std::size_t>(n));
    std::memcpy(out.data(), words.data(), out.size() * sizeof(T));
    return out;
  }
  void expectStandardContent() {
    int32_t ierr = 0;
    EXPECT_EQ(readArray<int32_t>(1, 4, ierr), A1);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(readArray<float>(64, 3, ierr), A64);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(readArray<double>(65, 3, ierr), A65);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(readArray<int32_t>(128, 300, ierr), A128);
    EXPECT_EQ(ierr, 0);
    std::vector<int32_t> w(16, 0);
    dms::RAFGRD(dms::WorkSpace(w.data(), 16), 5, 130, UNIT, ierr);
    EXPECT_EQ(ierr, 0);
    dms::WorkSpace ws(w.data(), 16);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<double>(ws.RWA(i + 1)), static_cast<double>(A130[i])) << i;
  }
  testsupport::ScratchDir dir_;
};

TEST_F(RafLib, ReadsAssembledFilesOfEveryByteOrder) {
  struct Row {
    const char* name;
    int32_t machine;
    const char* machineName;
    bool bigEndian;
  };
  const Row rows[] = {
      {"own machine", 14, "PC / DIGITAL Visual Fortran", false},
      {"group A machine 15", 15, "LINUX i386", false},
      {"group A machine 5", 5, "DECstation / Ultrix", false},
      {"group B machine 8", 8, "HP PA-Risc / HP-UX", true},
      {"group B machine 12", 12, "Silicon Graphics / IRIX", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ImageSpec spec = standardSpec();
    spec.machine = r.machine;
    spec.machineName = r.machineName;
    spec.bigEndian = r.bigEndian;
    const std::string bytes = rafImage(spec);
    testsupport::writeFile("db.raf", bytes);
    ASSERT_EQ(open("db.raf"), 0);
    expectStandardContent();
    EXPECT_EQ(close(), 0);
    EXPECT_FALSE(anySlotUsed());
    // Read only: the file is left byte for byte as it was.
    EXPECT_EQ(testsupport::readFile("db.raf"), bytes);
    EXPECT_EQ(unitText(LIBUNIT), "");
  }
}

TEST_F(RafLib, EntryChecks) {
  testsupport::writeFile("db.raf", rafImage(standardSpec()));
  ASSERT_EQ(open("db.raf"), 0);
  struct Row {
    const char* name;
    int32_t type;  // 1 RAFGIN, 2 RAFGRE
    int32_t arrno, n, ierr;
    const char* text;
  };
  const Row rows[] = {
      {"n equal to used", 1, 1, 4, 0, ""},
      {"n between used and allocated", 2, 130, 8, 0, ""},
      {"fewer than used", 1, 1, 3, -1026, " *** Array length mismatch (too few elements specified)"},
      {"more than allocated", 1, 1, 5, -1027, " *** Array length mismatch (too many elements specified)"},
      {"integer read of a real array", 2, 1, 4, -1025, " *** Array type mismatch"},
      {"array 0", 1, 0, 4, -1069, " *** Attempt to access an array outside allocated MFP range"},
      {"array beyond MFPMAX", 1, 131, 4, -1069, " *** Attempt to access an array outside allocated MFP range"},
      {"never allocated", 1, 2, 4, -1048, " *** Attempt to read a non-allocated array"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t ierr = 0;
    if (r.type == 1) readArray<int32_t>(r.arrno, r.n, ierr);
    else readArray<float>(r.arrno, r.n, ierr);
    EXPECT_EQ(ierr, r.ierr);
    const std::string out = unitText(LIBUNIT);
    if (r.ierr != 0) {
      EXPECT_NE(out.find(r.text), std::string::npos) << out;
      EXPECT_NE(out.find("\n *** Error return from RAFG"), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, "");
    }
  }
  // The detail line of a level-4 message names the unit, array, address and used count.
  int32_t ierr = 0;
  readArray<int32_t>(1, 3, ierr);
  EXPECT_NE(unitText(LIBUNIT).find(" *** File 22 / Array 1 / Address 9 / Elements 4 / Msg_no 1026:"), std::string::npos);
}

TEST_F(RafLib, BlockCacheKeepsTenLeastRecentlyUsedBlocks) {
  ImageSpec spec;
  spec.mfpmax = 704;
  for (int k = 0; k < 11; ++k) spec.arrays.push_back({64 * k + 1, 1, intBytes({k})});
  testsupport::writeFile("db.raf", rafImage(spec));
  ASSERT_EQ(open("db.raf"), 0);
  const dms::RafSlot& slot = *std::find_if(dms::rafState().slots.begin(), dms::rafState().slots.end(),
                                           [](const dms::RafSlot& s) { return s.unit == UNIT; });
  int32_t ierr = 0;
  EXPECT_EQ(readArray<int32_t>(1, 1, ierr)[0], 0);
  EXPECT_EQ(readArray<int32_t>(65, 1, ierr)[0], 1);
  EXPECT_EQ(readArray<int32_t>(1, 1, ierr)[0], 0);  // a hit
  EXPECT_EQ(slot.cache[0].age, 1);
  EXPECT_EQ(slot.cache[1].age, 2);
  for (int k = 0; k < 11; ++k) EXPECT_EQ(readArray<int32_t>(64 * k + 1, 1, ierr)[0], k);
  EXPECT_EQ(ierr, 0);
  // Blocks 1..10 filled buffers 1..10; block 11 replaced the least recently used, buffer 1.
  EXPECT_EQ(slot.cache[0].block, 11);
  EXPECT_EQ(slot.cache[0].age, 1);
  EXPECT_EQ(slot.cache[1].block, 2);
  EXPECT_EQ(slot.cache[1].age, 10);
  EXPECT_EQ(slot.cache[9].block, 10);
}

TEST_F(RafLib, CorruptAndTruncatedFilesGiveTheirMessage) {
  const std::string good = rafImage(standardSpec());
  const ImageSpec spec = standardSpec();
  auto patch = [](std::string f, int col, const std::string& text) { return f.replace(static_cast<std::size_t>(col - 1), text.size(), text); };
  auto entry = [](std::string f, int32_t arrno, int word, int32_t v) {
    dms::testing::putWord(f, entryOffset(arrno, word), v, false);
    return f;
  };
  struct Row {
    std::string name;
    std::string file;
    int32_t readIerr;  // 0: the open fails; else the ierr of reading array 1 (4 integers)
    std::string text;
    std::string why = {};  // the line after the opening failure that says why the file is refused
  };
  const std::string notOne = "not a result database: its key record is not one (a key record begins with \"QUENDO\")";
  const std::string damaged = "not a result database: its key record is damaged ";
  const std::string tooShort = "not a result database: it is too short to hold a key record ";
  std::vector<Row> rows;
  for (int col = 1; col <= 8; ++col)  // magic wrong in any of its 8 columns
    rows.push_back({"magic column " + std::to_string(col), patch(good, col, "x"), 0, " *** File is not a QUENDO file", notOne});
  rows.push_back({"version 3", patch(good, 9, "   3"), 0, " *** Too new QUENDO file (version 3) - update program",
                  "a result database of version 3: this program reads versions up to 2"});
  rows.push_back({"version undecodable", patch(good, 9, "  x2"), 0, " *** Inconsistent CHKEY: Decode error",
                  damaged + "(the version is not a number)"});
  rows.push_back({"MFPADR 1", patch(good, 117, "       1"), 0, " *** Inconsistent CHKEY: MFPADR = 1 is illegal",
                  damaged + "(MFPADR = 1 is out of range)"});
  rows.push_back({"MFPMAX 0", patch(good, 125, "       0"), 0, " *** Inconsistent CHKEY: MFPMAX = 0 is illegal",
                  damaged + "(MFPMAX = 0 is out of range)"});
  rows.push_back({"MFPCUR above MFPMAX", patch(good, 133, "     131"), 0, " *** Inconsistent CHKEY: MFPCUR = 131 is illegal",
                  damaged + "(MFPCUR = 131 is out of range)"});
  rows.push_back({"MFPCUR negative", patch(good, 133, "      -1"), 0, " *** Inconsistent CHKEY: MFPCUR = -1 is illegal",
                  damaged + "(MFPCUR = -1 is out of range)"});
  rows.push_back({"MFPNXT equal to MFPADR", patch(good, 141, "       3"), 0, " *** Inconsistent CHKEY: MFPNXT = 3 is illegal",
                  damaged + "(MFPNXT = 3 is out of range)"});
  rows.push_back({"truncated key", good.substr(0, 1000), 0, " *** Cannot read from file - Computer's error flag",
                  tooShort + "(1000 bytes, a key record has 1024)"});
  rows.push_back({"empty file", "", 0, " *** Cannot read from file - Computer's error flag",
                  tooShort + "(0 bytes, a key record has 1024)"});
  rows.push_back({"machine 11", patch(good, 57, "  11"), 0, " *** Cannot read files generated on Sun SPARC / SunOS",
                  "a result database written on Sun SPARC / SunOS, whose files this program cannot read"});
  rows.push_back({"machine 3 without a name", patch(good, 57, "   3"), 0, " *** Cannot read files generated on" + std::string(40, ' ') + "\n",
                  "a result database written on machine 3, whose files this program cannot read"});
  rows.push_back({"MFP area cut off", good.substr(0, 1500), -1036, " *** Cannot read from file - Computer's error flag"});
  rows.push_back({"entry past the end", entry(good, 1, 1, 100000), -1036, " *** Cannot read from file"});
  rows.push_back({"entry beyond the largest record", entry(good, 1, 1, 2147483647), -1043, " *** Negative file address in FFILE"});
  rows.push_back({"negative entry address", entry(good, 1, 1, -5), -1043, " *** Negative file address in FFILE"});
  rows.push_back({"wrong datatype", entry(good, 1, 2, 7), -1025, " *** Array type mismatch"});
  rows.push_back({"used above allocated", entry(good, 1, 4, 9), -1026, " *** Array length mismatch (too few"});
  rows.push_back({"file cut mid-array", good.substr(0, 7 * 512 + 8), -1036, " *** Cannot read from file"});
  rows.push_back({"read-locked", patch(good, 109, "   1   0"), -1023, " *** File is read locked"});
  // Lock flags 1 and 1 (and 0 and 1) still allow reading.
  rows.push_back({"both lock flags set", patch(good, 109, "   1   1"), 1, ""});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::writeFile("db.raf", r.file);
    const int32_t ierr = open("db.raf");
    if (r.readIerr == 0) {
      EXPECT_EQ(ierr, -1);
      EXPECT_FALSE(anySlotUsed());
      EXPECT_EQ(unitText(MSGUNIT), "*** ERROR IN INIRAF ***\nError Opening raf_file   : db.raf\n   db.raf is " + r.why + "\n");
    } else {
      ASSERT_EQ(ierr, 0);
      int32_t rerr = 0;
      const std::vector<int32_t> v = readArray<int32_t>(1, 4, rerr);
      EXPECT_EQ(rerr, r.readIerr == 1 ? 0 : r.readIerr);
      if (r.readIerr == 1) {
        EXPECT_EQ(v, A1);
      }
      EXPECT_EQ(close(), 0);
    }
    const std::string out = unitText(LIBUNIT);
    if (!r.text.empty()) {
      EXPECT_NE(out.find(r.text), std::string::npos) << out;
    }
    EXPECT_EQ(testsupport::readFile("db.raf"), r.file);  // never modified
  }
}

// RAFGRD reads 4-byte reals as 8-byte reals in chunks; the result must be the plain read of the
// 4-byte reals widened one by one, bit for bit, whatever the length (around record and chunk
// ends), the byte order, the array's place in the file (its offset within a page) and the values
// (signed zeros, subnormals, infinities, NaNs with payloads).
float widenCase(int32_t i) {
  const uint32_t special[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x807fffffu, 0x7f800000u,
                              0xff800000u, 0x7fc00001u, 0x7f800001u, 0xffbfffffu, 0x3f800000u};
  uint32_t u = i % 97 < 10 ? special[i % 97] : 0x3e000000u + static_cast<uint32_t>(i) * 2654435761u % 0x08000000u;
  if (i % 2 == 1) u ^= 0x80000000u;
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

TEST_F(RafLib, WidenedReadEqualsPlainReadWidened) {
  auto value = widenCase;
  for (const bool bigEndian : {false, true}) {
    for (const int32_t lead : {1, 129, 300, 1000}) {  // words before the array: its first record moves
      for (const int32_t n : {1, 127, 128, 129, 16383, 16384, 16385, 40000}) {
        SCOPED_TRACE(std::string(bigEndian ? "big" : "little") + "-endian, lead " + std::to_string(lead) + ", n " +
                     std::to_string(n));
        std::vector<float> v(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = value(i + lead);
        ImageSpec spec;
        spec.arrays = {{1, 1, intBytes(ints(lead, 0))}, {2, 2, floatBytes(v)}};
        if (bigEndian) {
          spec.machine = 8;
          spec.machineName = "HP PA-Risc / HP-UX";
          spec.bigEndian = true;
        }
        testsupport::writeFile("db.raf", rafImage(spec));
        ASSERT_EQ(open("db.raf"), 0);
        std::vector<int32_t> wide(2 * static_cast<std::size_t>(n) + 1, 0x55555555);
        std::vector<int32_t> general(wide.size(), 0x55555555);
        int32_t ierr = 0, ierr2 = 0;
        dms::RAFGRD(dms::WorkSpace(wide.data(), 2 * int64_t{n}), n, 2, UNIT, ierr);
        // The general path: the 4-byte reals as read, widened in place.
        dms::RAFGRE(dms::WorkSpace(general.data(), 2 * int64_t{n}), n, 2, UNIT, ierr2);
        dms::RFR2DP(n, dms::WorkSpace(general.data(), 2 * int64_t{n}), 1, dms::WorkSpace(general.data(), 2 * int64_t{n}), 1);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ierr2, 0);
        EXPECT_EQ(wide, general);
        EXPECT_EQ(wide.back(), 0x55555555);  // nothing past the 2n words
        int32_t bad = 0;
        for (int32_t i = 0; i < n && bad < 3; ++i) {
          const double want = static_cast<double>(v[static_cast<std::size_t>(i)]);
          if (std::memcmp(&want, wide.data() + 2 * i, 8) != 0) {
            ++bad;
            ADD_FAILURE() << "element " << i + 1;
          }
        }
        EXPECT_EQ(close(), 0);
        EXPECT_EQ(unitText(LIBUNIT), "");
      }
    }
  }
}

// An array widened to more bytes than the cache limit is stored past the cache: the same bits as
// the plain read widened one by one, whatever the length and the target's alignment (8 bytes
// past a 16-byte boundary, or only 4-byte aligned), and nothing written outside its 2n words.
TEST_F(RafLib, WidenedReadPastTheCacheEqualsPlainReadWidened) {
  for (const int32_t n : {1, 2, 3, 5, 127, 129, 16385, 40001}) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = widenCase(i + 7);
    ImageSpec spec;
    spec.arrays = {{1, 2, floatBytes(v)}};
    testsupport::writeFile("db.raf", rafImage(spec));
    for (const int32_t lead : {0, 1, 2, 3}) {  // words before the target: every alignment modulo 16 bytes
      SCOPED_TRACE("n " + std::to_string(n) + ", lead " + std::to_string(lead));
      dms::rafResetForTests();
      dms::rafState().clock = fixedClock;
      dms::rafState().bypassCacheBytes = 8;  // every array of two or more elements
      ASSERT_EQ(open("db.raf"), 0);
      std::vector<int32_t> wide(2 * static_cast<std::size_t>(n) + 8, 0x55555555);
      int32_t ierr = 0;
      dms::RAFGRD(dms::WorkSpace(wide.data() + lead, 2 * int64_t{n}), n, 1, UNIT, ierr);
      EXPECT_EQ(ierr, 0);
      for (int32_t k = 0; k < lead; ++k) EXPECT_EQ(wide[static_cast<std::size_t>(k)], 0x55555555);
      for (std::size_t k = static_cast<std::size_t>(lead + 2 * n); k < wide.size(); ++k) EXPECT_EQ(wide[k], 0x55555555);
      int32_t bad = 0;
      for (int32_t i = 0; i < n && bad < 3; ++i) {
        const double want = static_cast<double>(v[static_cast<std::size_t>(i)]);
        if (std::memcmp(&want, wide.data() + lead + 2 * i, 8) != 0) {
          ++bad;
          ADD_FAILURE() << "element " << i + 1;
        }
      }
      EXPECT_EQ(close(), 0);
      EXPECT_EQ(unitText(LIBUNIT), "");
    }
  }
}

// A file cut inside a long array: the chunked widening read fails as the plain read does, with
// the same error word and the message of the record that could not be read.
TEST_F(RafLib, WidenedReadOfCutFileFailsAsPlainRead) {
  std::vector<float> v(40000, 1.5f);
  ImageSpec spec;
  spec.arrays = {{1, 2, floatBytes(v)}};
  const std::string file = rafImage(spec);
  for (const std::size_t cut : {std::size_t{3 * 512 + 100}, std::size_t{3 * 512 + 70000}, file.size() - 512}) {
    SCOPED_TRACE(cut);
    testsupport::writeFile("db.raf", file.substr(0, cut));
    ASSERT_EQ(open("db.raf"), 0);
    std::vector<int32_t> w(80000, 0);
    int32_t plain = 0, wide = 0;
    dms::RAFGRE(dms::WorkSpace(w.data(), 80000), 40000, 1, UNIT, plain);
    const std::string plainText = unitText(LIBUNIT);
    dms::RAFGRD(dms::WorkSpace(w.data(), 80000), 40000, 1, UNIT, wide);
    EXPECT_EQ(plain, -1036);
    EXPECT_EQ(wide, plain);
    EXPECT_EQ(unitText(LIBUNIT), plainText + "\n *** Error return from RAFGRD\n");
    EXPECT_EQ(close(), 0);
  }
}

TEST_F(RafLib, CreateWriteAndReadBackEveryDatatype) {
  ASSERT_EQ(open("new.raf", "NEW", 130), 0);
  // The created file: key record and a zeroed MFP area of ceil(130/64) = 3 blocks.
  const std::string fresh = testsupport::readFile("new.raf");
  ASSERT_EQ(fresh.size(), 8u * 512);
  EXPECT_EQ(fresh.substr(0, 176),
            "QUENDO     2   1PC / DIGITAL Visual Fortran               14"
            "20240105  134512  000000  000000  000000  000000   0   0"
            "       3     130       0       9       0   0       6     512");
  EXPECT_EQ(fresh.find_first_not_of(' ', 176), 1024u);
  EXPECT_EQ(fresh.find_first_not_of('\0', 1024), std::string::npos);

  int32_t ierr = 0;
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 1, UNIT, ierr);
  EXPECT_EQ(ierr, 0);
  dms::RAFPRE(dms::ConstWorkSpace(A64.data(), 3), 3, 64, UNIT, ierr);
  EXPECT_EQ(ierr, 0);
  dms::RAFPDP(dms::ConstWorkSpace(A65.data(), 6), 3, 65, UNIT, ierr);
  EXPECT_EQ(ierr, 0);
  dms::RAFPIN(dms::ConstWorkSpace(A128.data(), 300), 300, 128, UNIT, ierr);
  EXPECT_EQ(ierr, 0);
  // Array 130: 8 allocated, then rewritten with 5.
  std::vector<float> eight(A130.begin(), A130.end());
  eight.resize(8, 9.0f);
  dms::RAFPRE(dms::ConstWorkSpace(eight.data(), 8), 8, 130, UNIT, ierr);
  dms::RAFPRE(dms::ConstWorkSpace(A130.data(), 5), 5, 130, UNIT, ierr);
  EXPECT_EQ(ierr, 0);
  expectStandardContent();  // readable before the file is closed
  EXPECT_EQ(close(), 0);

  // The key record on disk now knows the arrays: MFPCUR 130, MFPNXT 9 + 1 + 1 + 1 + 3 + 1 = 16,
  // and the last-written and last-read stamps.
  const std::string key = testsupport::readFile("new.raf").substr(0, 176);
  EXPECT_EQ(key.substr(60, 48), "20240105  13451220240105  13451220240105  134512");
  EXPECT_EQ(key.substr(116, 60), "       3     130     130      16       0   0       6     512");
  // Array 1 sits at record 9: its entry and its data, little-endian.
  const std::string file = testsupport::readFile("new.raf");
  EXPECT_EQ(dms::testing::getWord(file, entryOffset(1, 1), false), 9);
  EXPECT_EQ(dms::testing::getWord(file, entryOffset(130, 3), false), 8);
  EXPECT_EQ(dms::testing::getWord(file, entryOffset(130, 4), false), 5);
  EXPECT_EQ(file.substr(8 * 512, 16), intBytes(A1));

  ASSERT_EQ(open("new.raf"), 0);
  expectStandardContent();
  EXPECT_EQ(close(), 0);
  EXPECT_EQ(unitText(LIBUNIT), "");

  // The same content written big-endian by machine 8 reads the same.
  testsupport::writeFile("be.raf", dms::testing::bigEndianCopy(testsupport::readFile("new.raf")));
  ASSERT_EQ(open("be.raf"), 0);
  expectStandardContent();
  EXPECT_EQ(close(), 0);
}

TEST_F(RafLib, WrittenFileIsUpdatedOnCloseAfterRafini) {
  ASSERT_EQ(open("w.raf", "UNKNOWN", 10), 0);
  int32_t ierr = 0;
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 3, UNIT, ierr);
  ASSERT_EQ(ierr, 0);
  dms::rafini(LIBUNIT);  // resets the write count; the file still records that it was written
  EXPECT_EQ(close(), 0);
  ASSERT_EQ(open("w.raf"), 0);
  EXPECT_EQ(readArray<int32_t>(3, 4, ierr), A1);
  EXPECT_EQ(ierr, 0);
}

TEST_F(RafLib, WriterChecks) {
  ASSERT_EQ(open("w.raf", "NEW", 10), 0);
  int32_t ierr = 0;
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 3, UNIT, ierr);
  ASSERT_EQ(ierr, 0);
  // A real write to an integer array is refused before the entry changes.
  dms::RAFPRE(dms::ConstWorkSpace(A64.data(), 3), 3, 3, UNIT, ierr);
  EXPECT_EQ(ierr, -1025);
  EXPECT_EQ(dms::rafState().entry.used, 4);
  dms::RAFPIN(dms::ConstWorkSpace(A128.data(), 5), 5, 3, UNIT, ierr);
  EXPECT_EQ(ierr, -1027);
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 11, UNIT, ierr);
  EXPECT_EQ(ierr, -1069);
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), -1, 3, UNIT, ierr);
  EXPECT_EQ(ierr, -1045);
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 3, 30, ierr);
  EXPECT_EQ(ierr, -1022);
  EXPECT_EQ(readArray<int32_t>(3, 4, ierr), A1);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(close(), 0);

  // A foreign file is never written.
  ImageSpec spec = standardSpec();
  spec.machine = 8;
  spec.bigEndian = true;
  const std::string be = rafImage(spec);
  testsupport::writeFile("be.raf", be);
  ASSERT_EQ(open("be.raf"), 0);
  unitText(LIBUNIT);
  dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 2, UNIT, ierr);
  EXPECT_EQ(ierr, -1071);
  EXPECT_NE(unitText(LIBUNIT).find(" *** Cannot generate files for HP PA-Risc / HP-UX"), std::string::npos);
  EXPECT_EQ(close(), 0);
  EXPECT_EQ(testsupport::readFile("be.raf"), be);
}

// A version-0 file: the entry of array 64k sits at entry 64 of block k+1.
std::string versionZero(int32_t mfpmax, int32_t machine, bool bigEndian) {
  ImageSpec spec;
  spec.mfpmax = mfpmax;
  spec.version = 0;
  spec.machine = machine;
  spec.bigEndian = bigEndian;
  spec.machineName = machine == 8 ? "HP PA-Risc / HP-UX" : "PC / DIGITAL Visual Fortran";
  for (int32_t a = 64; a <= mfpmax; a += 64) spec.arrays.push_back({a, 1, intBytes({a, -a})});
  std::string f = rafImage(spec);
  for (int32_t a = (mfpmax / 64) * 64; a >= 64; a -= 64) {
    for (int w = 1; w <= 4; ++w) {
      const std::size_t to = entryOffset(a, w) + 512 * 2;
      if (to + 4 <= static_cast<std::size_t>(3 - 1 + 2 * ((mfpmax + 63) / 64)) * 512)
        f.replace(to, 4, f.substr(entryOffset(a, w), 4));
      if (a == 64) f.replace(entryOffset(a, w), 4, std::string(4, '\0'));
    }
  }
  return f;
}

// Opens name for update through RAFOLD (INIRAF opens for reading only).
int32_t openForUpdate(const std::string& name) {
  dms::rafini(LIBUNIT);
  std::string n = name;
  int32_t ierr = 0;
  dms::RAFOLD(UNIT, n, ierr, dms::RafAccess::Update);
  return ierr;
}

TEST_F(RafLib, VersionZeroUpgradedInPlaceWhenOpenedForUpdate) {
  // MFPMAX 192: entries 64 and 128 are moved back; entry 192 keeps what it held (array 128).
  std::string v0 = versionZero(192, 14, false);
  // Array 192 needs a block 4 that the file does not have: the file only has arrays 64 and 128
  // reachable once upgraded; entry 64 of block 3 holds array 128's entry in the old form.
  const int32_t old192 = dms::testing::getWord(v0, entryOffset(192, 1), false);
  testsupport::writeFile("v0.raf", v0);
  ASSERT_EQ(openForUpdate("v0.raf"), 0);
  int32_t ierr = 0;
  EXPECT_EQ(readArray<int32_t>(64, 2, ierr), (std::vector<int32_t>{64, -64}));
  EXPECT_EQ(readArray<int32_t>(128, 2, ierr), (std::vector<int32_t>{128, -128}));
  EXPECT_EQ(close(), 0);
  const std::string after = testsupport::readFile("v0.raf");
  EXPECT_EQ(after.substr(8, 8), "   2   1");
  EXPECT_EQ(after.substr(168, 8), "     512");
  EXPECT_EQ(after.substr(92, 16), "20240105  134512");  // read and then updated
  EXPECT_EQ(dms::testing::getWord(after, entryOffset(192, 1), false), old192);

  // MFPMAX 100: nothing to move; the file keeps version 0 and is not touched.
  v0 = versionZero(100, 14, false);
  testsupport::writeFile("v0.raf", v0);
  ASSERT_EQ(openForUpdate("v0.raf"), 0);
  EXPECT_EQ(close(), 0);
  EXPECT_EQ(testsupport::readFile("v0.raf"), v0);

  // A foreign version-0 file that needs the upgrade is refused before anything is written.
  v0 = versionZero(128, 8, true);
  testsupport::writeFile("v0.raf", v0);
  EXPECT_EQ(openForUpdate("v0.raf"), -1071);
  EXPECT_NE(unitText(LIBUNIT).find(" *** Cannot generate files for HP PA-Risc / HP-UX"), std::string::npos);
  EXPECT_FALSE(anySlotUsed());
  EXPECT_EQ(testsupport::readFile("v0.raf"), v0);

  // A version-0 file whose MFP area is cut short is refused with nothing shifted.
  v0 = versionZero(192, 14, false).substr(0, 7 * 512);
  testsupport::writeFile("v0.raf", v0);
  EXPECT_NE(openForUpdate("v0.raf"), 0);
  EXPECT_EQ(testsupport::readFile("v0.raf"), v0);
}

TEST_F(RafLib, VersionZeroReadOnlyIsConvertedInMemoryAndNeverWritten) {
  struct Row {
    const char* name;
    int32_t mfpmax;
    int32_t machine;
    bool bigEndian;
  };
  // Rows: no block to convert (K = 0); two blocks converted (K = 2); the same from a machine of
  // the other byte order, which the in-place upgrade refuses and a reading run can convert.
  const Row rows[] = {
      {"MFPMAX 100", 100, 14, false},
      {"MFPMAX 192", 192, 14, false},
      {"MFPMAX 192 of machine 8", 192, 8, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string v0 = versionZero(r.mfpmax, r.machine, r.bigEndian);
    testsupport::writeFile("v0.raf", v0);
    ASSERT_EQ(open("v0.raf"), 0);
    int32_t ierr = 0;
    if (r.mfpmax < 128) {
      // K = 0: the entries are read as they stand, and entry 64 of block 1 is empty.
      readArray<int32_t>(64, 2, ierr);
      EXPECT_EQ(ierr, -1048);
    } else {
      EXPECT_EQ(readArray<int32_t>(64, 2, ierr), (std::vector<int32_t>{64, -64}));
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(readArray<int32_t>(128, 2, ierr), (std::vector<int32_t>{128, -128}));
      EXPECT_EQ(ierr, 0);
      // Entry 64 of the last block keeps what it held: array 128's entry in the old form.
      EXPECT_EQ(readArray<int32_t>(192, 2, ierr), (std::vector<int32_t>{128, -128}));
      EXPECT_EQ(ierr, 0);
    }
    // Nothing may be written to a file opened for reading only.
    unitText(LIBUNIT);
    dms::RAFPIN(dms::ConstWorkSpace(A1.data(), 4), 4, 2, UNIT, ierr);
    EXPECT_LT(ierr, 0);
    EXPECT_NE(unitText(LIBUNIT).find(r.machine == 14 ? " *** File is write locked" : " *** Cannot generate files"),
              std::string::npos);
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(testsupport::readFile("v0.raf"), v0);
  }

  // A version-2 file whose version byte was damaged to "0" (or a blank) is read as version 0
  // and left as it was.
  for (const char damaged : {'0', ' '}) {
    SCOPED_TRACE(std::string("version byte '") + damaged + "'");
    ImageSpec spec = standardSpec();
    std::string f = rafImage(spec);
    f[11] = damaged;
    testsupport::writeFile("v2.raf", f);
    ASSERT_EQ(open("v2.raf"), 0);
    int32_t ierr = 0;
    EXPECT_EQ(readArray<int32_t>(1, 4, ierr), A1);
    readArray<float>(64, 3, ierr);
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(testsupport::readFile("v2.raf"), f);
  }

  // A version-0 file whose MFP area is cut short is refused at the opening, unchanged.
  const std::string cut = versionZero(192, 14, false).substr(0, 7 * 512);
  testsupport::writeFile("v0.raf", cut);
  EXPECT_EQ(open("v0.raf"), -1);
  EXPECT_FALSE(anySlotUsed());
  EXPECT_EQ(testsupport::readFile("v0.raf"), cut);
}

TEST_F(RafLib, SlotsAndNames) {
  testsupport::writeFile("db.raf", rafImage(standardSpec()));
  // Ten failed opens leave every slot free.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(open("missing.raf"), -1);
  EXPECT_FALSE(anySlotUsed());
  EXPECT_NE(unitText(LIBUNIT).find(" *** Cannot open file - Computer's error flag = 2"), std::string::npos);
  EXPECT_EQ(unitText(MSGUNIT).find("*** ERROR IN INIRAF ***\nError Opening raf_file   : missing.raf\n"), 0u);

  // Ten databases at once; the eleventh gets 1038. Printed as an ERROR it comes back as -1038,
  // a negative code, which INIRAF reports with the opening text; only the positive 1038 of a
  // library without a message unit gives the book-keeping text.
  for (int i = 0; i < 10; ++i) {
    const std::string name = "f" + std::to_string(i) + ".raf";
    ASSERT_EQ(open(name, "NEW", 5, 40 + i), 0) << i;
  }
  EXPECT_EQ(open("f10.raf", "NEW", 5, 50), -1);
  EXPECT_EQ(unitText(MSGUNIT), "*** ERROR IN INIRAF ***\nError Opening raf_file   : f10.raf\n");
  EXPECT_NE(unitText(LIBUNIT).find(" *** Attempt to open more than 10 QUENDO files simultanously"), std::string::npos);
  int32_t silent = 0;
  dms::INIRAF("NEW", "f10.raf", 5, 50, MSGUNIT, 0, silent);
  EXPECT_EQ(silent, -1);
  EXPECT_EQ(unitText(MSGUNIT), "*** ERROR IN INIRAF ***\nProblems with Raf Book Keeping System\n");
  dms::rafini(LIBUNIT);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(close(40 + i), 0);
  EXPECT_EQ(close(40), 0);  // a second close is silent
  EXPECT_EQ(unitText(LIBUNIT), "");

  // RAFOLD on a unit already in a slot: 1037; the open file stays.
  ASSERT_EQ(open("db.raf"), 0);
  int32_t ierr = 0;
  std::string name = "db.raf";
  dms::RAFOLD(UNIT, name, ierr);
  EXPECT_EQ(ierr, -1037);
  EXPECT_EQ(readArray<int32_t>(1, 4, ierr), A1);
  EXPECT_EQ(close(), 0);

  // A blank name on unit 22 opens raf022.raf; leading blanks are dropped from the caller's name.
  testsupport::writeFile("raf022.raf", rafImage(standardSpec()));
  name = std::string(12, ' ');
  dms::RAFOLD(UNIT, name, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(name, "raf022.raf  ");
  EXPECT_EQ(close(), 0);
  name = "   db.raf";
  dms::RAFOLD(UNIT, name, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(name, "db.raf   ");
  EXPECT_EQ(close(), 0);

  // A name longer than 255 characters is refused, not cut.
  unitText(LIBUNIT);
  EXPECT_EQ(open(std::string(256, 'n')), -1);
  EXPECT_NE(unitText(LIBUNIT).find(" *** Cannot open file - Computer's error flag = 36"), std::string::npos);

  // Status checks of RAFNEW.
  name = "x.raf";
  dms::RAFNEW(UNIT, name, "Q", 10, ierr);
  EXPECT_EQ(ierr, -1040);
  dms::RAFNEW(UNIT, name, "n", 0, ierr);
  EXPECT_EQ(ierr, -1046);
  // "o" opens an existing file and wipes it to an empty database.
  dms::RAFNEW(UNIT, name = "db.raf", "o", 10, ierr);
  EXPECT_EQ(ierr, 0);
  readArray<int32_t>(1, 4, ierr);
  EXPECT_EQ(ierr, -1048);
  EXPECT_EQ(close(), 0);
  EXPECT_FALSE(anySlotUsed());
}

TEST_F(RafLib, ReadOnlyDatabaseOpensReadsAndCloses) {
  dmstest::PermissionsBind bind;
  if (!bind.ok()) GTEST_SKIP() << "file permissions do not bind the superuser";
  const std::string bytes = rafImage(standardSpec());
  testsupport::writeFile("ro.raf", bytes);
  std::filesystem::permissions("ro.raf", std::filesystem::perms::owner_read);
  ASSERT_EQ(open("ro.raf"), 0);
  expectStandardContent();
  EXPECT_EQ(close(), 0);
  EXPECT_EQ(testsupport::readFile("ro.raf"), bytes);
  // A version-0 file that needs the upgrade is read (converted in memory) and left unchanged;
  // opened for update it cannot be upgraded and is refused, unchanged too.
  const std::string old = versionZero(192, 14, false);
  testsupport::writeFile("ro0.raf", old);
  std::filesystem::permissions("ro0.raf", std::filesystem::perms::owner_read);
  ASSERT_EQ(open("ro0.raf"), 0);
  int32_t ierr = 0;
  EXPECT_EQ(readArray<int32_t>(128, 2, ierr), (std::vector<int32_t>{128, -128}));
  EXPECT_EQ(close(), 0);
  EXPECT_EQ(testsupport::readFile("ro0.raf"), old);
  unitText(LIBUNIT);
  EXPECT_EQ(openForUpdate("ro0.raf"), -1035);
  EXPECT_NE(unitText(LIBUNIT).find(" *** Cannot write to file - Computer's error flag = 9"), std::string::npos);
  EXPECT_EQ(testsupport::readFile("ro0.raf"), old);
}

TEST_F(RafLib, IniRafStatusAndBlankName) {
  int32_t ierr = 5;
  dms::INIRAF("OLD", "   ", 10, UNIT, MSGUNIT, LIBUNIT, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(unitText(MSGUNIT), "*** ERROR IN INIRAF ***\nNo File name Specified\n");
  EXPECT_FALSE(anySlotUsed());
  // "old" in lower case is not "OLD": the file is created.
  ierr = 5;
  dms::INIRAF("old", "made.raf", 10, UNIT, MSGUNIT, LIBUNIT, ierr);
  EXPECT_EQ(ierr, 5);
  EXPECT_TRUE(std::filesystem::exists("made.raf"));
  // INIRAF closes the file on its unit first; with the library unit 0 a failure is still a failure.
  dms::INIRAF("OLD", "missing.raf", 10, UNIT, MSGUNIT, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(anySlotUsed());
  EXPECT_EQ(std::filesystem::file_size("made.raf"), 4u * 512);
}

}  // namespace
