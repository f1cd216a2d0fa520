// Runs the real corvane program as a user would (answers on standard input, a scratch folder) on
// runs that fail: the screen says what was wrong and where the messages went, and no run touches
// a file the user did not name (a fort.N that exists beforehand stays as it was, byte for byte).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;

TEST(CorvaneMessages, FailingRunsSayWhyAndKeepEveryOtherFile) {
  struct Row {
    const char* name;
    std::function<void(dbbuild::Model&)> change;  // of the preset
    std::string size;
    std::string answers;
    std::string screenEnd;  // what the screen ends with
    bool qexWritten;        // out.qex exists afterwards
  };
  const std::string failed = "\n Return value from mcorvan: -1 \n";
  const std::string driver = "\n  *** ERROR IN corvane   ***\n\n  *** ERROR IN MCORVAN   ***\n";
  const std::string stepPrompts =
      " First Zenop step to be written    :   Last  Zenop step                  :  ";
  const Row rows[] = {
      // The lines before the interface file is open go to the screen.
      {"no database", nullptr, "0.5", "nosuch\nout.qex\n\n\n",
       "Error Opening raf_file   : nosuch.raf\n\n  *** ERROR IN MCORVAN   ***\n" + failed, false},
      {"answers end before the output file", nullptr, "0.5", "model\n",
       stepPrompts + "   No output file name was given\n" + driver + failed, false},
      {"output file is the database", nullptr, "0.5", "model\nmodel.raf\n\n\n",
       stepPrompts + "   The output file is the database: model.raf\n" + driver + failed,
       false},
      {"work space too small", nullptr, "0.001", "model\nout.qex\n\n\n",
       "*** ERROR IN INIDMS ***\n\n  *** ERROR IN MCORVAN   ***\n" + failed + "   The size argument 0.001 is too small: the least size that starts the program is 0.01 (million words)\n", false},
      {"size argument too large", nullptr, "1e9", "",
       "\n The nwiwa value (-2147483648) is zero or negative! \n"
       "   The size argument 1e9 is too large: the largest is 2147 (million words)\n",
       false},
      {"size argument not a number", nullptr, "abc", "",
       "\n The nwiwa value (0) is zero or negative! \n   The size argument abc is not a number\n", false},
      // A failure after the interface file is open: its lines are in that file.
      {"array missing",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         m.removeArray("MNT");
       },
       "0.5", "model\nout.qex\n\n\n", failed + "   The messages of this run are in out.qex\n", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    dbbuild::Model m = dbbuild::corvaneModel();
    if (row.change) row.change(m);
    ASSERT_TRUE(dbbuild::writeDatabase(m, "model.raf", o, err)) << err;
    testsupport::writeFortFiles();
    const testsupport::ProgramRun r = testsupport::runProgram("corvane/corvane", row.size, row.answers);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.screen.size(), row.screenEnd.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
    EXPECT_EQ(std::filesystem::exists("out.qex"), row.qexWritten);
    testsupport::expectFortFilesKept();
  }
}

}  // namespace
