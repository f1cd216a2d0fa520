// "SURFD" on the sample jacket (48 elements) whose element group lists an element outside the
// model, here (3, 99, 5) with the vertex merge asked for: the display mesh is refused, wherever the
// groups are read, with a line that names the group and the element. Written by the database of
// the frame program itself (IDPROG 0) the groups make no display parts, so the merge is the first
// to read them; otherwise the parts are.
#include <gtest/gtest.h>

#include <string>

#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string kSeriesFailed =
    "\n  *** ERROR IN XMOV00 ***\n\n  *** ERROR IN Trov_SurfData ***\n\n  *** ERROR IN TROV    ***\n";
const std::string kLine = "   Element group 1 lists element 99, the model's elements are 1 to 48\n";

TEST(TrovGroups, GroupListingAnElementOutsideTheModelIsRefused) {
  struct Row {
    const char* name;
    int32_t idprog;
    std::string output;
  } rows[] = {
      {"parts of the groups", 1, kLine + "\n  *** ERROR IN XMOV24 ***\n" + kSeriesFailed},
      {"merge only", 0, kLine + "\n  *** ERROR IN XMOV27 ***\n\n  *** ERROR IN XMOV28 ***\n" + kSeriesFailed},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::jacketModel();
    dbbuild::addMergeVariant(m, {.groups = {{3, 99, 5}}});
    dbbuild::setIntParam(m, "IDPROG", r.idprog);
    if (r.idprog == 0) {
      // The frame program's own database also stores the hydrodynamic data of every step.
      dbbuild::setIntParam(m, "MXHYDP", 6);
      m.addPerStep("TWLHYD", "RE", [](int32_t) {
         dbbuild::Values v;
         v.reals.assign(6 * 48, 0.0);
         return v;
       }).withDims(6, 48);
    }
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    writeFile("cmd.txt", "SURFD 218 0\n");
    const testsupport::ProgramRun run =
        testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_EQ(readFile("out.txt"), r.output);
    EXPECT_NE(run.screen.find("\n Return value from mtrov: -1 \n"), std::string::npos) << run.screen;
  }
}

}  // namespace
