// Trov writing its output file into the screen ("/dev/stdout") when the screen is a pipe whose
// reader has gone ("trov 1 ... | head -c 100"): the run fails, and the line that names the failed
// file reaches standard error, since the screen's copy goes into the broken pipe too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(TrovScreenPipe, FailedScreenOutputIsNamedOnStandardError) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::jacketModel(), "jacket.raf", o, err)) << err;
  const std::string commands = (testsupport::sourceDir() / "front" / "sample" / "commands.txt").string();
  const testsupport::ProgramRun run = testsupport::runIntoAGoneReader("front/trov", "1", "jacket.raf\n" + commands + "\n/dev/stdout\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, "   Write failed: /dev/stdout: " + std::string(std::strerror(EPIPE)) + "\n");
}

}  // namespace
