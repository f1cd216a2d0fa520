// Trov never writes its database: a database of the old (version-0) MFP layout is read as the
// converted one and left byte for byte as it was, also when it is of mode 444 or its version
// byte is damaged; a command file without line ends is refused as an unreadable one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/versionzero_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;
namespace vz = dbbuild::testing;

// The coverage model with MELTYP (read by every table) at array 128 and 46 one-word arrays
// behind the model's, so that MFPMAX is 203 (two blocks converted) and array 192 falls among the
// arrays of step 3, which is not stored.
dbbuild::Model paddedCoverage() {
  dbbuild::Model m = dbbuild::coverageModel();
  EXPECT_TRUE(vz::padModel(m, "MELTYP", 128, 46));
  return m;
}

// Forces of element 101 at the stored steps 2 (case 1, step 2) and 4 (case 2, step 1): TFLE
// component c of internal element 1 at step s is +-(1000 s + 1 + c/8).
const std::string kCommands = "PRINTFOR STEP\nSTEPS 2 4\nELEMENT FORCE 101\n";
const std::string kHeader =
    "    ElemID     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         "
    "Fz2         Mx2         My2         Mz2\n";
const std::string kForces =
    "Load Case/Step:    1 /   2" + kHeader +
    "                                101   2.001E+03  -2.001E+03   2.001E+03  -2.002E+03   2.002E+03  -2.002E+03   "
    "2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03\n"
    "Load Case/Step:    2 /   1" + kHeader +
    "                                101   4.001E+03  -4.001E+03   4.001E+03  -4.002E+03   4.002E+03  -4.002E+03   "
    "4.002E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03\n";

testsupport::ProgramRun runTrov() {
  return testsupport::runProgram("front/trov", "0.5", "db.raf\ncmd.txt\nout.txt\n");
}

TEST(TrovReadOnly, VersionZeroDatabaseIsReadConvertedAndNeverWritten) {
  testsupport::ScratchDir dir;
  const std::string coverage = vz::builderImage(dbbuild::coverageModel());
  const dbbuild::Model padded = paddedCoverage();
  const std::string v2 = vz::builderImage(padded);
  ASSERT_EQ(vz::imageMfpmax(v2), 203);
  ASSERT_FALSE(vz::imageHasArray(v2, 192));
  ASSERT_TRUE(vz::imageHasArray(v2, 128));
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"version 2", v2},
      // MFPMAX 139: only block 1 is converted, and array 64 is not used.
      {"version 0, one block", vz::versionZeroForm(coverage)},
      {"version 0, two blocks", vz::versionZeroForm(v2)},
      {"version 0 of the other byte order", vz::versionZeroForm(vz::builderImage(padded, true))},
  };
  writeFile("cmd.txt", kCommands);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Mode 444 as well: a run as the superuser, who may write it all the same, leaves it too.
    writeFile("db.raf", r.bytes);
    fs::permissions("db.raf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const testsupport::ProgramRun run = runTrov();
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("out.txt"), kForces);
    EXPECT_EQ(readFile("db.raf"), r.bytes);
    fs::remove("db.raf");
  }
  // The old layout read without the conversion loses MELTYP: the fixture needs the conversion.
  writeFile("db.raf", vz::readAsVersionTwo(vz::versionZeroForm(v2)));
  EXPECT_EQ(runTrov().status, 1);
}

TEST(TrovReadOnly, DamagedVersionByteLeavesTheDatabaseUnchanged) {
  testsupport::ScratchDir dir;
  std::string f = vz::builderImage(paddedCoverage());
  writeFile("cmd.txt", kCommands);
  for (const char damaged : {'0', ' '}) {
    SCOPED_TRACE(std::string("version byte '") + damaged + "'");
    f[11] = damaged;
    writeFile("db.raf", f);
    const testsupport::ProgramRun run = runTrov();
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.screen;
    EXPECT_EQ(readFile("db.raf"), f);
  }
}

TEST(TrovReadOnly, CommandFileWithoutLineEndsIsAReadError) {
  testsupport::ScratchDir dir;
  writeFile("db.raf", vz::builderImage(dbbuild::coverageModel()));
  // 2 MB without a line end: beyond the bound of a text line, refused without reading it all.
  writeFile("cmd.txt", "ELEMENT FORCE 101" + std::string(2 << 20, ' '));
  const testsupport::ProgramRun run = runTrov();
  EXPECT_EQ(run.status, 1) << run.screen;
  EXPECT_NE(run.screen.find("\n Return value from mtrov: -1 \n"), std::string::npos) << run.screen;
  // The reader's error lines, then the failure chain of the command reader and of TROV.
  EXPECT_EQ(readFile("out.txt"),
            "\n *** ERROR DURING READING OF LINE        1  ON UNIT  18\n     IOSTAT =5007\n"
            "\n  *** ERROR IN RDMIX\n\n***Error in Trov_Read_Options\n\n  *** ERROR IN TROV    ***\n");
}

}  // namespace
