// Corvane writing its QEX file into the screen ("/dev/stdout") when the screen is a pipe whose
// reader has gone ("corvane ... | head -c 100"): the run fails, and the line that names the failed
// file reaches standard error, since the screen's copy goes into the broken pipe too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(CorvaneScreenPipe, FailedScreenOutputIsNamedOnStandardError) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::corvaneModel(), "model.raf", o, err)) << err;
  const testsupport::ProgramRun run = testsupport::runIntoAGoneReader("corvane/corvane", "0.5", "model\n/dev/stdout\n\n\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, "   Write failed: /dev/stdout: " + std::string(std::strerror(EPIPE)) + "\n");
}

}  // namespace
