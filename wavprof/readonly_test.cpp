// wavprof never writes its database: a database of the old (version-0) MFP layout is read as
// the converted one and left byte for byte as it was, also when it is of mode 444 or its version
// byte is damaged. The expected profile is the one the builder's linear sea gives (its golden
// file in testdata/, written by an independent replay).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "dbbuild/versionzero_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;
namespace vz = dbbuild::testing;

// The linear sea with WALOPR at array 128 and MFPMAX 192: two blocks converted, and array 192
// (whose entry the old layout cannot hold) is the last of the one-word arrays behind the sea.
dbbuild::Model paddedSea() {
  dbbuild::Model m = dbbuild::linearSeaModel();
  EXPECT_TRUE(vz::padModel(m, "WALOPR", 128, 60));
  return m;
}

testsupport::ProgramRun runWavprof() {
  return testsupport::runProgram("wavprof/wavprof", "0.5", "sea\nlin\n0 0.5 0.5\n5 -5\nno\n");
}

const std::string kProfile = "preset_kin_001.txt";

std::string expected(const std::string& name) {
  return readFile(testsupport::sourceDir() / "wavprof" / "testdata" / name);
}

TEST(WavprofReadOnly, VersionZeroDatabaseIsReadConvertedAndNeverWritten) {
  testsupport::ScratchDir dir;
  const std::string plain = vz::builderImage(dbbuild::linearSeaModel());
  const std::string v2 = vz::builderImage(paddedSea());
  ASSERT_EQ(vz::imageMfpmax(plain), 112);
  ASSERT_EQ(vz::imageMfpmax(v2), 192);
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"version 2", v2},
      // MFPMAX 112: no block to convert.
      {"version 0, MFPMAX 112", vz::versionZeroForm(plain)},
      {"version 0, MFPMAX 192", vz::versionZeroForm(v2)},
      {"version 0 of the other byte order", vz::versionZeroForm(vz::builderImage(paddedSea(), true))},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Mode 444 as well: a run as the superuser, who may write it all the same, leaves it too.
    writeFile("sea.raf", r.bytes);
    fs::permissions("sea.raf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const testsupport::ProgramRun run = runWavprof();
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("lin_001"), expected(kProfile));
    EXPECT_EQ(readFile("sea.raf"), r.bytes);
    fs::remove("sea.raf");
    fs::remove("lin_001");
  }
  // The old layout read without the conversion loses WALOPR: the fixture needs the conversion.
  writeFile("sea.raf", vz::readAsVersionTwo(vz::versionZeroForm(v2)));
  EXPECT_EQ(runWavprof().status, 1);
}

TEST(WavprofReadOnly, DamagedVersionByteLeavesTheDatabaseUnchanged) {
  testsupport::ScratchDir dir;
  std::string f = vz::builderImage(paddedSea());
  for (const char damaged : {'0', ' '}) {
    SCOPED_TRACE(std::string("version byte '") + damaged + "'");
    f[11] = damaged;
    writeFile("sea.raf", f);
    const testsupport::ProgramRun run = runWavprof();
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.screen;
    EXPECT_EQ(readFile("sea.raf"), f);
  }
}

}  // namespace
