// corvane never writes its database: a database of the old (version-0) MFP layout is read as
// the converted one and left byte for byte as it was, also when it is of mode 444 or its version
// byte is damaged. The expected QEX file is the one of the builder's corvane model (its golden
// files in testdata/, written by an independent replay).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/versionzero_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;
namespace vz = dbbuild::testing;

// The corvane model with TCOORD at array 128 and 30 one-word arrays behind the model's, so that
// MFPMAX is 203 (two blocks converted) and array 192 falls among the arrays of step 2, which is
// not stored.
dbbuild::Model paddedModel() {
  dbbuild::Model m = dbbuild::corvaneModel();
  EXPECT_TRUE(vz::padModel(m, "TCOORD", 128, 30));
  return m;
}

testsupport::ProgramRun runCorvane() { return testsupport::runProgram("corvane/corvane", "0.5", "model\nout.qex\n\n\n"); }

std::string expected(const std::string& name) {
  return readFile(testsupport::sourceDir() / "corvane" / "testdata" / name);
}

TEST(CorvaneReadOnly, VersionZeroDatabaseIsReadConvertedAndNeverWritten) {
  testsupport::ScratchDir dir;
  const std::string v2 = vz::builderImage(paddedModel());
  ASSERT_EQ(vz::imageMfpmax(v2), 203);
  ASSERT_FALSE(vz::imageHasArray(v2, 192));
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"version 2", v2},
      {"version 0, two blocks", vz::versionZeroForm(v2)},
      {"version 0 of the other byte order", vz::versionZeroForm(vz::builderImage(paddedModel(), true))},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Mode 444 as well: a run as the superuser, who may write it all the same, leaves it too.
    writeFile("model.raf", r.bytes);
    fs::permissions("model.raf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const testsupport::ProgramRun run = runCorvane();
    EXPECT_EQ(run.status, 0) << run.screen;
    ASSERT_TRUE(fs::exists("out.qex"));
    EXPECT_EQ(readFile("out.qex"), expected("geometry.qex") + expected("result_all.qex"));
    EXPECT_EQ(readFile("model.raf"), r.bytes);
    fs::remove("model.raf");
    fs::remove("out.qex");
  }
  // The old layout read without the conversion loses TCOORD: the fixture needs the conversion.
  writeFile("model.raf", vz::readAsVersionTwo(vz::versionZeroForm(v2)));
  EXPECT_EQ(runCorvane().status, 1);
}

TEST(CorvaneReadOnly, DamagedVersionByteLeavesTheDatabaseUnchanged) {
  testsupport::ScratchDir dir;
  std::string f = vz::builderImage(paddedModel());
  for (const char damaged : {'0', ' '}) {
    SCOPED_TRACE(std::string("version byte '") + damaged + "'");
    f[11] = damaged;
    writeFile("model.raf", f);
    const testsupport::ProgramRun run = runCorvane();
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.screen;
    EXPECT_EQ(readFile("model.raf"), f);
  }
}

}  // namespace
