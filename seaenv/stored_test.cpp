#include "seaenv/stored.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/controlwords.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "seaenv/elevation.h"
#include "seaenv/image_testing.h"
#include "seaenv/records.h"
#include "seaenv/sea_testing.h"
#include "testsupport/testsupport.h"

namespace {

using seaenv::realView;
using seaenv::testing::foreignTwin;
using seaenv::testing::Image;

constexpr int32_t kLwave2 = 31;   // unit of the second database
constexpr int32_t kMsgUnit = 17;  // INIRAF's message unit
constexpr int32_t kLibUnit = 23;  // library messages

// The stored surface: a 3 x 3 grid (spacing 10 m from (0, 0)), time step 0.5 s, blocks of 4
// steps. Node n of global step g holds g * 10 + n / 4 (exact in 4-byte reals).
struct Block {
  int32_t first, last;
};
const std::vector<Block> kOverlapping{{1, 4}, {4, 7}, {7, 10}};  // block k+1 starts at block k's last step
const std::vector<Block> kDisjoint{{1, 4}, {5, 8}};

std::vector<float> blockValues(const Block& b) {
  std::vector<float> v;
  for (int32_t local = 1; local <= 4; ++local)
    for (int32_t n = 1; n <= 9; ++n) v.push_back(static_cast<float>((b.first + local - 1) * 10 + n * 0.25));
  return v;
}

// The second database, made by the builder: block i is the SEAELV of step i.
dbbuild::Model seaModel(const std::vector<Block>& blocks) {
  dbbuild::Model m;
  m.lastStep = static_cast<int32_t>(blocks.size());
  m.storedSteps.clear();
  for (int32_t s = 1; s <= m.lastStep; ++s) m.storedSteps.push_back(s);
  m.addPerStep("SEAELV", "SP", [blocks](int32_t step) {
    dbbuild::Values v;
    for (float f : blockValues(blocks[static_cast<size_t>(step - 1)])) v.reals.push_back(f);
    return v;
  });
  return m;
}

// The type-7 record: its image holds the parameters, MSTSTP and the book-keeping row of SEAELV
// that ties it to the second database.
std::vector<double> storedRecord(const std::vector<Block>& blocks, int32_t lwave2 = kLwave2, float dT = 0.5f,
                                 float dXSurf = 10.0f) {
  Image im;
  im.intParam("nWKstepL", 4);
  im.intParam("nGridTot", 9);
  im.intParam("LWAVE2", lwave2);
  im.intParam("iWavStoS", 0);
  im.intParam("nWavSto", static_cast<int32_t>(blocks.size()));
  im.intParam("nSeaSurf", 3);
  im.realParam("dT", dT);
  im.realParam("dXSurf", dXSurf);
  im.realParam("X1Surf", 0.0f);
  im.realParam("Y1Surf", 0.0f);
  std::vector<int32_t> steps;
  for (const Block& b : blocks) {
    steps.push_back(b.first);
    steps.push_back(b.last);
  }
  im.ints("MSTSTP", steps);
  dbbuild::Model m = seaModel(blocks);
  int32_t first = dbbuild::rafKey(m, "SEAELV", 1);
  EXPECT_EQ(dbbuild::rafKey(m, "SEAELV", 2), first + 1);
  EXPECT_TRUE(im.recallRow("SEAELV", m));
  return im.record(7);
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Stored : public seaenv::testing::SeaTest {
 protected:
  void SetUp() override {
    SeaTest::SetUp();
    dms::rafResetForTests();
  }
  void TearDown() override {
    int32_t e = 0;
    dms::RAFCLS(kLwave2, e);
    dms::rafResetForTests();
    dms::unitClose(kMsgUnit);
    dms::unitClose(kLibUnit);
    SeaTest::TearDown();
  }
  void openDatabase(const std::vector<Block>& blocks, bool bigEndian = false) {
    std::string error;
    dbbuild::WriteOptions options;
    options.bigEndian = bigEndian;
    ASSERT_TRUE(dbbuild::writeDatabase(seaModel(blocks), "sea.raf", options, error)) << error;
    int32_t e = 0;
    dms::INIRAF("OLD", "sea.raf", 110, kLwave2, kMsgUnit, kLibUnit, e);
    ASSERT_EQ(e, 0);
  }
  static dms::WorkSpace image(std::vector<double>& rec) { return seaenv::recordImage(realView(rec)); }
  static int32_t blockInMemory(std::vector<double>& rec) {
    int32_t e = 0;
    return dms::GTSTRU(dms::namedIntArray(image(rec), "MSTRU", 0, e), "iWavStoS", 0, e);
  }
  testsupport::ScratchDir dir_;
};

// Oracle: python3 replicating the step, block, cell and bilinear formulas on the block values.
TEST_F(Stored, SurfaceAcrossOverlappingBlocks) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian database" : "little-endian database");
    openDatabase(kOverlapping, bigEndian);
    std::vector<double> rec = storedRecord(kOverlapping);
    struct Row {
      const char* name;
      double t, x, y, expected;
      int32_t block;
    } rows[] = {
        // t = 0: global steps 1 and 2, block 1; node (2, 2)
        {"node at t = 0", 0, 10, 10, 11.25, 1},
        // steps 3 and 4 (weight 0.4): still block 1, not recalled
        {"node between steps", 1.2, 10, 10, 35.25, 1},
        {"inside a cell", 1.2, 13, 27, 36.074999999999996, 1},
        // left of the grid: the first column; right of it: the last
        {"left of the grid", 1.2, -5, 10, 35.0, 1},
        {"right of the grid", 1.2, 35, 10, 35.5, 1},
        // steps 4 and 5: block 2 (block 1 ends at step 4)
        {"second block", 1.6, 13, 27, 44.075, 2},
        {"third block", 3.3, 13, 27, 78.075, 3},
        // back to block 1
        {"first block again", 1.0, 13, 27, 32.074999999999996, 1},
    };
    for (auto& r : rows) {
      SCOPED_TRACE(r.name);
      double pos[4] = {r.x, r.y, 0, 9.81};
      int32_t ierr = 0;
      EXPECT_EQ(seaenv::SEALEV(r.t, realView(rec), pos, kLun, ierr), r.expected);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(blockInMemory(rec), r.block);
    }
    EXPECT_EQ(screen(), "");
    int32_t e = 0;
    dms::RAFCLS(kLwave2, e);
  }
}

// A block in memory is not read again: values changed in the image stay until another block
// is needed.
TEST_F(Stored, EachBlockRecalledOnce) {
  openDatabase(kOverlapping);
  std::vector<double> rec = storedRecord(kOverlapping);
  double pos[4] = {10, 10, 0, 9.81};
  int32_t ierr = 0;
  EXPECT_EQ(seaenv::SEAL07(0, realView(rec), pos, kLun, ierr), 11.25);
  int32_t e = 0;
  dms::WorkSpace seaelv = dms::namedIntArray(image(rec), "SEAELV", 0, e);
  ASSERT_EQ(seaelv.nwords(), 36);
  for (int64_t k = 1; k <= 36; ++k) seaelv.R4(k) = 2.5f;
  EXPECT_EQ(seaenv::SEAL07(1.2, realView(rec), pos, kLun, ierr), 2.5);
  EXPECT_EQ(seaenv::SEAL07(1.6, realView(rec), pos, kLun, ierr), 43.25);
  EXPECT_EQ(seaenv::SEAL07(0, realView(rec), pos, kLun, ierr), 11.25);
  EXPECT_EQ(ierr, 0);
}

TEST_F(Stored, FailuresGiveTheChain) {
  openDatabase(kDisjoint);
  const std::string chain = "\n  *** ERROR IN Load07c ***\n\n  *** ERROR IN SEAL07 ***\n\n  *** ERROR IN SEALEV ***\n";
  std::vector<double> good = storedRecord(kDisjoint);
  double pos[4] = {13, 27, 0, 9.81};
  int32_t ierr = 0;
  double z = seaenv::SEALEV(1.2, realView(good), pos, kLun, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<double> noUnit = storedRecord(kDisjoint, 32), foreign = foreignTwin(good);
  // A time step or a grid spacing that is not a finite number above 0 divides nothing.
  const float nan = std::nanf("");
  std::vector<double> stepZero = storedRecord(kDisjoint, kLwave2, 0.0f), stepNaN = storedRecord(kDisjoint, kLwave2, nan),
                      spacingNaN = storedRecord(kDisjoint, kLwave2, 0.5f, nan),
                      spacingZero = storedRecord(kDisjoint, kLwave2, 0.5f, 0.0f);
  struct Row {
    const char* name;
    std::vector<double>* rec;
    double t;
    std::string tail;
    int32_t block;  // iWavStoS afterwards (-1: not checked)
  } rows[] = {
      // steps 4 and 5 lie in no block together: block 2 from step 5 gives local step 0
      {"disjoint blocks", &good, 1.6, "\n  *** ERROR IN Load07d ***\n" + chain, 2},
      // step 2 at t = -0.5: local step 0 of block 1
      {"negative time", &good, -0.5, "\n  *** ERROR IN Load07d ***\n" + chain, 1},
      // steps 9 and 10: beyond the last block
      {"beyond the last block", &good, 4.2, chain, 1},
      // the second database is not open: the recall fails and no block is named in memory
      {"recall fails", &noUnit, 1.2, chain, 0},
      // a record read with the other byte order: the image's lookups fail
      {"foreign image", &foreign, 1.2, chain, -1},
      {"time step 0", &stepZero, 0.0, chain, 0},  // 0 / 0 at t = 0
      {"time step NaN", &stepNaN, 1.2, chain, 0},
      {"grid spacing NaN", &spacingNaN, 1.2, chain, 0},
      {"grid spacing 0", &spacingZero, 1.2, chain, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    ierr = 0;
    EXPECT_EQ(seaenv::SEALEV(r.t, realView(*r.rec), pos, kLun, ierr), z);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(endsWith(screen(), r.tail));
    if (r.block >= 0) {
      EXPECT_EQ(blockInMemory(*r.rec), r.block);
    }
  }
  // Size words beyond the record: refused before anything is recalled into the image.
  std::vector<double> capacity = storedRecord(kDisjoint);
  dms::WorkSpace im = image(capacity);
  im.IWA(im.IWA(dms::wshead::kMcmOffset) + dms::mcm::kCapacity) = static_cast<int32_t>(im.nwords() + 2);
  ierr = 0;
  EXPECT_EQ(seaenv::SEAL07(1.2, realView(capacity), pos, kLun, ierr), z);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN Load07c ***\n\n  *** ERROR IN SEAL07 ***\n");
}

TEST(Load07d, StepsOutsideTheBlock) {
  std::vector<float> block = blockValues({1, 4});
  dms::ConstWorkSpace v(block.data(), std::ssize(block));
  struct Row {
    int64_t node, b;
    bool ok;
    double first, second;
  } rows[] = {
      {5, 1, true, 11.25, 21.25}, {9, 3, true, 32.25, 42.25}, {5, 4, false, 0, 0},
      {5, 0, false, 0, 0},        {10, 1, false, 0, 0},       {0, 1, false, 0, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.node << " " << r.b);
    double two[2] = {0, 0};
    int32_t ierr = 0;
    seaenv::Load07d(v, 9, 4, r.node, r.b, two, -1, ierr);
    EXPECT_EQ(ierr, r.ok ? 0 : -1);
    EXPECT_EQ(two[0], r.first);
    EXPECT_EQ(two[1], r.second);
  }
}

}  // namespace
