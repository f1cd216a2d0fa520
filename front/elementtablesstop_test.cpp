// The rows of the layout by element on a unit that refuses writes: ElementTables says so once the
// pipeline knows the unit failed, so that the gatherer stops instead of gathering rows that go
// nowhere.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "dms/luntab.h"
#include "dms/util.h"
#include "front/writers.h"
#include "testsupport/testsupport.h"

namespace {

constexpr int32_t kUnit = 41;

dms::UnitOpenSpec fullDevice() {
  dms::UnitOpenSpec s;
  s.name = "/dev/full";
  s.status = "UNKNOWN";
  s.action = "READWRITE";
  return s;
}

TEST(ElementTables, RowsStopWhenTheUnitRefusesWrites) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  double slots[front::FORCE_SLOTS];
  for (double& x : slots) x = dms::UNDEFINED_VALUE;
  for (int k = 0; k < front::BEAM_FORCES; ++k) slots[k] = k + 0.5;
  constexpr int kRows = 1 << 20;  // far more rows than the blocks the pipeline keeps in flight
  for (front::TableKind kind : {front::TableKind::Force, front::TableKind::Mises}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_EQ(dms::unitOpen(kUnit, fullDevice()), 0);
    int written = 0;
    {
      front::ElementTables rows(kind, kUnit);
      for (; written < kRows; ++written) {
        const bool header = written % 4 == 0;
        if (!(kind == front::TableKind::Force ? rows.forceRow(7, header, slots) : rows.stressRow(7, header, 1.5)))
          break;
      }
      rows.handOver();
    }
    EXPECT_LT(written, kRows);
    EXPECT_EQ(dms::unitClose(kUnit), ENOSPC);
  }
}

}  // namespace
