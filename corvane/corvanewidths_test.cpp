// Runs of the real corvane program on its builder database with a step-record width (MXGLPR) that
// disagrees with the step tables: MGLRES and TGLRES hold 13 words for each of the 5 records (65
// entries). Read in rows of 10 to 12 the step records of records 2 to 5 were taken from other
// records' words, and the QEX file held one stored step of the three at exit 0. The run is
// refused with the line that names MGLRES, before any record of the file is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;

const std::string kAllocated = "\n\n 0.50 million words successfully allocated \n\n";
const std::string kPrompts =
    " Give RAF File Name Prefix         :   Give Output File Name             :   First Zenop step to be written    :  "
    " Last  Zenop step                  :  ";
const std::string kFailed = "\n Return value from mcorvan: -1 \n";
const std::string kDriverError = "\n  *** ERROR IN corvane   ***\n\n  *** ERROR IN MCORVAN   ***\n";

TEST(CorvaneStepTables, WidthsThatDoNotFitTheStepRecordsAreRefused) {
  const struct Row {
    int32_t width;
    std::string line;
  } rows[] = {
      {12, "   Array MGLRES of 65 entries: rows of 12 are shorter than the 13 words read of each step\n"},
      {11, "   Array MGLRES of 65 entries: rows of 11 are shorter than the 13 words read of each step\n"},
      {10, "   Array MGLRES of 65 entries: rows of 10 are shorter than the 13 words read of each step\n"},
      {14, "   Array MGLRES of 65 entries does not hold whole rows of 14\n"},
      {65, "   Array MGLRES of 65 entries is shorter than 5 rows of 65\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::corvaneModel();
    ASSERT_EQ(m.array("MGLRES").once.ints.size(), 65u);
    ASSERT_EQ(m.array("TGLRES").once.reals.size(), 65u);
    m.forCorvane = false;
    dbbuild::setIntParam(m, "MXGLPR", r.width);
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "model.raf", {.msgUnit = 0}, err)) << err;
    const std::string db = readFile("model.raf");
    const testsupport::ProgramRun run = testsupport::runProgram("corvane/corvane", "0.5", "model\nout.qex\n\n\n");
    EXPECT_EQ(run.status, 1);
    // The refusal's line reaches the screen too.
    EXPECT_EQ(run.screen, kAllocated + kPrompts + r.line + kFailed + "   The messages of this run are in out.qex\n");
    EXPECT_EQ(readFile("out.qex"), r.line + kDriverError);
    EXPECT_EQ(readFile("model.raf"), db);
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
  }
}

// The step count MXSTEP bounds the step loop, LSTSTO is the last stored step (5 of the 5 records,
// three of them stored). With MXSTEP 2 the QEX file held 1 of the 3 result sets at exit 0, with 3
// two of them, and with 0 the screen said that the database stores no step.
TEST(CorvaneStepTables, AStepCountBelowTheLastStoredStepIsRefused) {
  for (int32_t mxstep : {4, 3, 2, 0}) {
    SCOPED_TRACE(mxstep);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::corvaneModel();
    ASSERT_EQ(m.param("LSTSTO"), 5);
    m.forCorvane = false;
    dbbuild::setIntParam(m, "MXSTEP", mxstep);
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "model.raf", {.msgUnit = 0}, err)) << err;
    const testsupport::ProgramRun run = testsupport::runProgram("corvane/corvane", "0.5", "model\nout.qex\n\n\n");
    EXPECT_EQ(run.status, 1);
    const std::string line =
        "   Array MGLRES of 65 entries: MXSTEP " + std::to_string(mxstep) + " is below the last stored step LSTSTO 5\n";
    EXPECT_EQ(run.screen, kAllocated + kPrompts + line + kFailed + "   The messages of this run are in out.qex\n");
    EXPECT_EQ(readFile("out.qex"), line + kDriverError);
  }
}

}  // namespace
