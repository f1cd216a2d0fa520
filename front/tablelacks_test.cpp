// Trov's element tables on databases that lack arrays they read, run with the real trov program:
// the screen names every array of the tables' lookup that the database does not hold; the output
// file keeps the lookup's lines and the run ends with status 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;

const std::string kTablesFailed = "***Error in Trov_Pro_ElmForce\n\n  *** ERROR IN TROV    ***\n";

std::string notAllocated(const std::string& name) {
  return "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : " + name + "\n\n\n";
}

TEST(TableLacks, ArraysTheDatabaseLacksAreNamed) {
  const std::string sample = (testsupport::sourceDir() / "front/sample/commands.txt").string();
  struct Row {
    const char* name;
    std::function<dbbuild::Model()> model;
    std::string commands;  // a file name, or the command file's text
    std::string line;
    std::string out;
  } rows[] = {
      // The corvane sample holds no element results.
      {"the sample commands on the corvane sample", [] { return dbbuild::corvaneModel(); }, sample,
       "   trov needs the array RELPA, which the database does not hold",
       "IDENTIF  Sample jacket in a storm: legs 1001 and 1005, brace 3001, girder 4001\n" + notAllocated("RELPA") +
           kTablesFailed},
      // Every array of the lookup that the database lacks, not only the first that failed.
      {"a force table without element results and external numbers",
       [] {
         dbbuild::Model m = dbbuild::jacketModel();
         m.forTrov = false;
         m.removeArray("MELEX");
         m.removeArray("RELPA");
         return m;
       },
       "ELEMENT FORCE 1001\n", "   trov needs the arrays RELPA and MELEX, which the database does not hold",
       notAllocated("RELPA") + kTablesFailed},
      // TELRES is read by the stress and utilisation tables only.
      {"a stress table without TELRES",
       [] {
         dbbuild::Model m = dbbuild::jacketModel();
         m.forTrov = false;
         m.removeArray("TELRES");
         return m;
       },
       "ELEMENT STRESS MISES 1001\n", "   trov needs the array TELRES, which the database does not hold",
       notAllocated("TELRES") + kTablesFailed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(row.model(), "model.raf", {.msgUnit = 0}, err)) << err;
    std::string cmd = row.commands;
    if (cmd.find('\n') != std::string::npos) {
      testsupport::writeFile("cmd.txt", cmd);
      cmd = "cmd.txt";
    }
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "model.raf\n" + cmd + "\nout.txt\n");
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.screen.find(row.line + "\n"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("   The messages of this run are in out.txt\n"), std::string::npos) << r.screen;
    EXPECT_EQ(readFile("out.txt"), row.out);
  }
}

}  // namespace
