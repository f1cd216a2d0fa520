// Runs the real wavprof program as a user would (answers on standard input, a scratch folder) on
// runs that fail: the screen says which answer was wrong and why, and where the messages went;
// no run touches a file the user did not name (a fort.N that exists beforehand stays as it was).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;

TEST(WavprofMessages, FailingRunsSayWhyAndKeepEveryOtherFile) {
  struct Row {
    const char* name;
    std::string size;
    std::string answers;
    std::string screenEnd;   // what the screen ends with
    std::string prefixFile;  // the bare-prefix file "prof" afterwards ("-": not there)
  };
  const std::string failed = "\n Return value from wavprof: -1 \n";
  const std::string inProf = "   The messages of this run are in prof\n";
  const std::string errorLine = "\n  *** ERROR IN wavprof   ***\n";
  const std::string timePrompt = " Give Time1, Time2 and dT          :  ";
  const std::string twoPrompts = " Give Time1, Time2 and dT          :   Give X and Y Coordinates          :  ";
  const std::string tooManySteps =
      "\n   Time line: more than 999 time steps from Time1 to Time2, the most a run writes (one file a step)\n";
  const std::string threeNumbers = "\n   Time line: three numbers are needed, Time1, Time2 and dT\n";
  const Row rows[] = {
      {"time line of two numbers", "0.5", "sea\nprof\n0 1\n3 4\nno\n", timePrompt + threeNumbers + failed + inProf,
       errorLine},
      {"time line of words", "0.5", "sea\nprof\nsoon later\n3 4\nno\n", timePrompt + threeNumbers + failed + inProf,
       errorLine},
      {"time step 0", "0.5", "sea\nprof\n0 1 0\n3 4\nno\n",
       timePrompt + "\n   Time line: the time step dT must be above 0\n" + failed + inProf, errorLine},
      // The first file is for Time1 + dT: it would lie outside the window.
      {"first time after the last", "0.5", "sea\nprof\n1 0 0.5\n3 4\nno\n",
       timePrompt + "\n   Time line: the first time Time1 must not be after the last, Time2\n" + failed + inProf,
       errorLine},
      // 1200 and 1000 steps (t = 1 .. 1000 for the last): the step files are numbered with three
      // digits, so a run writes 999 at most.
      {"window of 1200 steps", "0.5", "sea\nprof\n0 600 0.5\n3 4\nno\n",
       timePrompt + tooManySteps + failed + inProf, errorLine},
      {"window of 1000 steps", "0.5", "sea\nprof\n0 999.5 1\n3 4\nno\n", timePrompt + tooManySteps + failed + inProf,
       errorLine},
      {"answers end at the time line", "0.5", "sea\nprof\n", timePrompt + threeNumbers + failed + inProf, errorLine},
      {"position line of one number", "0.5", "sea\nprof\n0 1 0.5\n3\nno\n",
       twoPrompts + "\n   Position line: two numbers are needed, X and Y\n" + failed + inProf, errorLine},
      {"answers end before the plot prefix", "0.5", "sea\n",
       " Give Plot File Name Prefix        :     No output file name was given\n" + failed, "-"},
      // The library's lines went to raf.log, wavprof's to the prefix file.
      {"no such database", "0.5", "nosuch\nprof\n0 1 0.5\n3 4\nno\n",
       "Error Opening raf_file   : nosuch.raf\n" + failed + "   The messages of this run are in prof and raf.log\n",
       errorLine},
      {"size argument too large", "3000", "",
       "\n The nwiwa value (-2147483648) is zero or negative! \n"
       "   The size argument 3000 is too large: the largest is 2147 (million words)\n",
       "-"},
      {"size argument not a number", "abc", "",
       "\n The nwiwa value (0) is zero or negative! \n   The size argument abc is not a number\n", "-"},
      {"size argument in hexadecimal", "0x10", "", "\n The nwiwa value (0) is zero or negative! \n" "   The size argument 0x10 is not a number\n", "-"},
      // 100 words, fewer than the 921 of the set-up for wavprof's 50 array names.
      {"size argument of 100 words", "0.0001", "sea\nprof\n0 1 0.5\n3 4\nno\n",
       failed + "   The size argument 0.0001 is too small: the least size that starts the program is 0.01 (million words)\n" + inProf,
       "\n\n\n *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **\n"
       "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =     100     -53\n*** ERROR IN INIDMS ***\n" + errorLine},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "sea.raf", o, err)) << err;
    testsupport::writeFortFiles();
    const testsupport::ProgramRun r = testsupport::runProgram("wavprof/wavprof", row.size, row.answers);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.screen.size(), row.screenEnd.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
    if (row.prefixFile == "-")
      EXPECT_FALSE(std::filesystem::exists("prof"));
    else
      EXPECT_EQ(readFile("prof"), row.prefixFile);
    EXPECT_FALSE(std::filesystem::exists("prof_001"));
    testsupport::expectFortFilesKept();
  }
}

}  // namespace
