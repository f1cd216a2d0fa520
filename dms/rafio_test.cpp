#include "dms/rafio.h"

#include <gtest/gtest.h>

#include <vector>

#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

// A record file of 10 records whose word k of record r holds 1000 r + k.
void makeFile(int unit) {
  dms::UnitOpenSpec spec{"words.dat", "UNKNOWN", "DIRECT", "UNFORMATTED", 128};
  ASSERT_EQ(dms::unitOpen(unit, spec), 0);
  std::vector<int32_t> rec(128);
  for (int r = 1; r <= 10; ++r) {
    for (int k = 0; k < 128; ++k) rec[static_cast<std::size_t>(k)] = 1000 * r + k + 1;
    ASSERT_EQ(dms::unitWriteRecord(unit, r, rec), 0);
  }
}

TEST(FFILE, ReadsConsecutiveRecordsAndStopsAtAFailure) {
  testsupport::ScratchDir dir;
  makeFile(31);
  std::vector<int32_t> buf(300, -1);
  int32_t address = 9, status = 5;
  dms::FFILE(31, 2, address, dms::WorkSpace(buf.data(), 300), 129, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(address, 11);
  EXPECT_EQ(buf[0], 9001);
  EXPECT_EQ(buf[127], 9128);
  EXPECT_EQ(buf[128], 10001);
  EXPECT_EQ(buf[129], -1);

  // Record 11 does not exist: record 10 is read, the address has passed record 11.
  buf.assign(300, -1);
  address = 10;
  dms::FFILE(31, 2, address, dms::WorkSpace(buf.data(), 300), 256, status);
  EXPECT_EQ(status, -dms::UNIT_SHORT_RECORD);
  EXPECT_EQ(address, 12);
  EXPECT_EQ(buf[127], 10128);

  // Writing then reading back a partial record.
  std::vector<int32_t> out = {7, 8, 9};
  address = 12;
  dms::FFILE(31, 1, address, dms::ConstWorkSpace(out.data(), 3), 3, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(address, 13);
  address = 12;
  dms::FFILE(31, 2, address, dms::WorkSpace(buf.data(), 300), 3, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(buf[2], 9);
  dms::unitClose(31);
}

}  // namespace
