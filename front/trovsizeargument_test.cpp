// Runs the real trov program as a user would with size arguments that give no work space it can
// run in: a positive size below the least the program starts with is called too small and the
// least size is named in hundredths (sizes need not be whole millions), a number followed by
// anything else is refused as not a number, and a work space too small for the arrays recalled
// at the start names the size that all of them need, so that the next try gets past them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using trovtest::writeDb;

const std::string kFailed = "\n  *** ERROR IN TROV    ***\n\n Return value from mtrov: -1 \n";

TEST(TrovSizeArgument, RefusalsSayWhatWasWrong) {
  // The set-up for trov's 200 array names takes 3471 words: 0.01 million words is the least
  // size in hundredths that holds it.
  const std::string tooSmall = " is too small: the least size that starts the program is 0.01 (million words)\n";
  const std::string notNumber = "\n The nwiwa value (0) is zero or negative! \n   The size argument ";
  struct Row {
    const char* size;
    int status;
    std::string screenEnd;
  };
  const Row rows[] = {
      {"0.001", 1, "*** ERROR IN INIDMS ***\n" + kFailed + "   The size argument 0.001" + tooSmall},
      {"0.0001", 1, "*** ERROR IN INIDMS ***\n" + kFailed + "   The size argument 0.0001" + tooSmall},
      {"0.003", 1, "*** ERROR IN INIDMS ***\n" + kFailed + "   The size argument 0.003" + tooSmall},
      // Zero and below are sizes too small, as a positive size below the least is.
      {"0", 1, "\n The nwiwa value (0) is zero or negative! \n   The size argument 0" + tooSmall},
      {"-1", 1, "\n The nwiwa value (-1000000) is zero or negative! \n   The size argument -1" + tooSmall},
      // A number with more after it reads as no number at all.
      {"2abc", 1, notNumber + "2abc is not a number\n"},
      {"0x10", 1, notNumber + "0x10 is not a number\n"},
      {"1.45e", 1, notNumber + "1.45e is not a number\n"},
      // Fractions of a million run, as the README's 1.45 does.
      {"0.1", 0, "-------   Zenop Post  2026-12-17     --------\n-------                              --------\n"
                 "---------------------------------------------\n---------------------------------------------\n"
                 " Give Raf File Name (incl extens.) :   Give Input File (commands) name   :   Give Output File Name    "
                 "         :  "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    testsupport::ScratchDir dir;
    writeDb(dbbuild::coverageModel(), "cov.raf");
    testsupport::writeFile("cmd.txt", "ELEMENT FORCE 101\n");
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", row.size, "cov.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, row.status) << r.screen;
    ASSERT_GE(r.screen.size(), row.screenEnd.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
  }
}

// On the builder's large preset (with what the envelope reads), a work space too small for the
// start's recalls names the size that every array recalled at the start needs; a run with that
// size gets past every recall of the start (any failure is later, outside them).
TEST(TrovSizeArgument, StartRecallsNameTheSizeThatAllOfThemNeed) {
  testsupport::ScratchDir dir;
  writeDb(dbbuild::largeModel(5000, 2, {.envelopeData = true}), "large.raf");
  const std::string answers = "large.raf\ncmd.txt\nout.txt\n";
  const std::string mark = " does not fit the work space: the arrays recalled at the start need a size argument of at least ";
  for (const char* commands : {"SURFD 218 0\n", "ELEMENT FORCE 1 2 3\n"}) {
    SCOPED_TRACE(commands);
    testsupport::writeFile("cmd.txt", commands);
    for (const char* first : {"0.01", "0.3"}) {
      SCOPED_TRACE(first);
      const testsupport::ProgramRun run = testsupport::runProgram("front/trov", first, answers);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(readFile("out.txt").find("*** ERROR IN ARRECL ***"), std::string::npos);
      const std::size_t at = run.screen.find(mark);
      ASSERT_NE(at, std::string::npos) << run.screen;
      const std::size_t from = at + mark.size();
      const std::string size = run.screen.substr(from, run.screen.find(' ', from) - from);
      EXPECT_EQ(run.screen.substr(from + size.size(), 17), " (million words)\n");
      std::filesystem::remove("out.txt");
      const testsupport::ProgramRun next = testsupport::runProgram("front/trov", size, answers);
      EXPECT_EQ(next.screen.find(mark), std::string::npos) << next.screen;
      EXPECT_EQ(readFile("out.txt").find("*** ERROR IN ARRECL ***"), std::string::npos) << size;
    }
  }
}

}  // namespace
