// Runs the real wavprof program as a user would on database answers that name no result
// database: the screen says why (no answer at all, a file that is not a result database, an
// answer given with the extension that wavprof adds itself); exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(WavprofDatabaseName, ScreenSaysWhyNoDatabaseWasOpened) {
  const std::string prompts = " Give RAF File Name Prefix         :   Give Plot File Name Prefix        :  ";
  const std::string failed = "\n Return value from wavprof: -1 \n";
  const std::string opening = "*** ERROR IN INIRAF ***\nError Opening raf_file   : ";
  const std::string inFiles = "   The messages of this run are in prof and raf.log\n";
  struct Row {
    const char* name;
    std::string answers;
    std::string screenEnd;
  };
  const Row rows[] = {
      // Both answers are missing: the database's first.
      {"no input at all", "",
       prompts + "   No database name was given\n   No output file name was given\n" + failed},
      {"blank database answer", "\nprof\n0 1 0.5\n3 4\nno\n",
       opening + ".raf\n   No database name was given\n" + failed + inFiles},
      {"command-like file", "notes\nprof\n0 1 0.5\n3 4\nno\n",
       opening + "notes.raf\n"
                 "   notes.raf is not a result database: it is too short to hold a key record (6 bytes, a key record "
                 "has 1024)\n" +
           failed + inFiles},
      {"answer with the extension", "sea.raf\nprof\n0 1 0.5\n3 4\nno\n",
       opening + "sea.raf.raf\n"
                 "   sea.raf.raf does not exist, sea.raf does: give the database name without its extension .raf\n" +
           failed + inFiles},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "sea.raf", o, err)) << err;
    testsupport::writeFile("notes.raf", "STEPS\n");
    testsupport::writeFortFiles();
    const testsupport::ProgramRun r = testsupport::runProgram("wavprof/wavprof", "0.5", row.answers);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.screen.size(), row.screenEnd.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
    EXPECT_FALSE(std::filesystem::exists("prof_001"));
    testsupport::expectFortFilesKept();
  }
}

}  // namespace
