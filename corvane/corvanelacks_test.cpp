// corvane on databases that lack arrays it reads, run as a user would: the screen names the
// arrays the database does not hold; the interface file keeps the routines' lines and the run
// ends with status 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"

namespace {

// Each row writes its own database, runs the program on it and checks both places where messages
// go: the screen for the missing names, out.qex for the routines' error lines.
TEST(CorvaneLacks, ArraysTheDatabaseLacksAreNamed) {
  struct Row {
    const char* name;
    // A function rather than a model, so that each database is built only when its row runs.
    std::function<dbbuild::Model()> model;
    std::string line;
  } rows[] = {
      // The sample jacket holds no element status.
      {"the jacket", [] { return dbbuild::jacketModel(); },
       "   corvane needs the array STATUS, which the database does not hold"},
      {"no eccentricity table and no axes",
       [] {
         dbbuild::Model m = dbbuild::corvaneModel();
         m.forCorvane = false;
         // MNT goes first here while the expected line names TROT first, so the order of the names
         // does not follow the order of removal.
         m.removeArray("MNT");
         m.removeArray("TROT");
         return m;
       },
       "   corvane needs the arrays TROT and MNT, which the database does not hold"},
      {"no forces of the steps",
       [] {
         dbbuild::Model m = dbbuild::corvaneModel();
         m.forCorvane = false;
         m.removeArray("TFLE");
         m.removeArray("TMIDFO");
         return m;
       },
       "   corvane needs the arrays TFLE and TMIDFO, which the database does not hold"},
      // The geometry part's lookups.
      {"no local systems",
       [] {
         dbbuild::Model m = dbbuild::corvaneModel();
         m.forCorvane = false;
         m.removeArray("ZLOC");
         return m;
       },
       "   corvane needs the array ZLOC, which the database does not hold"},
      {"no external material numbers and no local systems",
       [] {
         dbbuild::Model m = dbbuild::corvaneModel();
         m.forCorvane = false;
         // Again removed in the opposite order to that of the expected line.
         m.removeArray("MEXMAT");
         m.removeArray("ZLOC");
         return m;
       },
       "   corvane needs the arrays ZLOC and MEXMAT, which the database does not hold"},
      {"no displacements of the steps",
       [] {
         dbbuild::Model m = dbbuild::corvaneModel();
         m.forCorvane = false;
         m.removeArray("U");
         return m;
       },
       "   corvane needs the array U, which the database does not hold"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Made before the database is written, because model.raf and out.qex are relative names; a
    // folder for each row also keeps one row's out.qex from satisfying the next row's checks.
    testsupport::ScratchDir dir;
    std::string err;
    // A database that cannot be written ends the whole test here, whereas the checks after the run
    // let the remaining rows go on.
    ASSERT_TRUE(dbbuild::writeDatabase(row.model(), "model.raf", {.msgUnit = 0}, err)) << err;
    // The answers in order: the database name without .raf, the output file, and blank lines for
    // the first and last step.
    const testsupport::ProgramRun r = testsupport::runProgram("corvane/corvane", "1", "model\nout.qex\n\n\n");
    EXPECT_EQ(r.status, 1) << r.screen;
    // The search joins the line to the return value, so nothing may stand between them; what the
    // screen shows earlier is left open.
    EXPECT_NE(r.screen.find(row.line + "\n\n Return value from mcorvan: -1 \n"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("   The messages of this run are in out.qex\n"), std::string::npos) << r.screen;
    // The interface file is already open when the lookup fails, so these lines land there, the
    // inner routine's before MCORVAN's.
    EXPECT_NE(testsupport::readFile("out.qex").find("\n  *** ERROR IN corvane   ***\n\n  *** ERROR IN MCORVAN   ***\n"),
              std::string::npos);
  }
}

}  // namespace
