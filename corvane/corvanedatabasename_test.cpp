// Runs the real corvane program as a user would on database answers that name no result
// database: after the opening failure the screen says why (no answer at all, a file that is not a
// result database, an answer given with the extension that corvane adds itself); exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(CorvaneDatabaseName, ScreenSaysWhyNoDatabaseWasOpened) {
  struct Row {
    const char* name;
    std::string answers;
    std::string opened;  // the name INIRAF was given
    std::string reason;  // the screen line after the opening failure
  };
  const Row rows[] = {
      {"no input at all", "", ".raf", "   No database name was given"},
      {"blank answer", "   \nout.qex\n\n\n", ".raf", "   No database name was given"},
      {"command-like file", "notes\nout.qex\n\n\n", "notes.raf",
       "   notes.raf is not a result database: it is too short to hold a key record (6 bytes, a key record has 1024)"},
      {"empty file", "empty\nout.qex\n\n\n", "empty.raf",
       "   empty.raf is not a result database: it is too short to hold a key record (0 bytes, a key record has 1024)"},
      {"answer with the extension", "model.raf\nout.qex\n\n\n", "model.raf.raf",
       "   model.raf.raf does not exist, model.raf does: give the database name without its extension .raf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::corvaneModel(), "model.raf", o, err)) << err;
    testsupport::writeFile("notes.raf", "STEPS\n");
    testsupport::writeFile("empty.raf", "");
    testsupport::writeFortFiles();
    const testsupport::ProgramRun r = testsupport::runProgram("corvane/corvane", "0.5", row.answers);
    EXPECT_EQ(r.status, 1);
    const std::string end = "*** ERROR IN INIRAF ***\nError Opening raf_file   : " + row.opened + "\n" + row.reason +
                            "\n\n  *** ERROR IN MCORVAN   ***\n\n Return value from mcorvan: -1 \n";
    ASSERT_GE(r.screen.size(), end.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - end.size()), end);
    EXPECT_FALSE(std::filesystem::exists("out.qex"));
    testsupport::expectFortFilesKept();
  }
}

}  // namespace
