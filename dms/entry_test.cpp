/*
 * Checks that a main routine which breaks a programming contract makes runWorkSpaceProgram return
 * 1 instead of letting the exception out. One test breaks it through a view beyond the work space
 * and looks at the file and the screen, the other through expects and looks at the error line.
 */
#include "dms/entry.h"

#include <gtest/gtest.h>

#include "dms/dmstest_testing.h"
#include "dms/failure.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

TEST(RunWorkSpaceProgram, BrokenContractKeepsTheOutputAndFails) {
  testsupport::ScratchDir dir;
  dmstest::ConsoleCapture cap;
  dms::UnitOpenSpec spec;
  spec.name = "result.txt";
  const int status = dms::runWorkSpaceProgram(100, 0.0001, "MAIN", [&](dms::WorkSpace ws, int32_t) -> int32_t {
    EXPECT_EQ(dms::unitOpen(20, spec), 0);
    dms::unitWrite(20, "written before the fault");
    dms::unitWrite(6, "on the screen");
    ws.sub(101, 1);  // a view beyond the work space (checked in every build)
    return 0;
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(dms::unitIsOpen(20));
  EXPECT_EQ(testsupport::readFile("result.txt"), "written before the fault\n");
  // 100 words are below one million, so the size comes from 0.0001, which two decimals show as
  // 0.00.
  EXPECT_EQ(cap.take(), "\n\n 0.00 million words successfully allocated \n\non the screen\n");
  // rfind from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(cap.errors().rfind(" *** Internal error, the run is abandoned: ", 0), 0u) << cap.errors();
}

TEST(RunWorkSpaceProgram, ContractCheckNamesTheConditionAndPlace) {
  dmstest::ConsoleCapture cap;
  const int status = dms::runWorkSpaceProgram(100, 0.0001, "MAIN", [](dms::WorkSpace, int32_t) -> int32_t {
    dms::expects(false, "a record of 12 words");
    return 0;
  });
  EXPECT_EQ(status, 1);
  const std::string err = cap.errors();
  EXPECT_EQ(err.rfind(" *** Internal error, the run is abandoned: a record of 12 words (", 0), 0u) << err;
  EXPECT_NE(err.find("entry_test.cpp:"), std::string::npos) << err;
  EXPECT_EQ(err.back(), '\n');
}

}  // namespace
