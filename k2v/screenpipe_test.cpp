// K2V writing its output file into the screen ("/dev/stdout") when the screen is a pipe whose
// reader has gone ("k2v ... | head -c 100"): the run fails, and the line that names the failed
// file reaches standard error, since the screen's copy goes into the broken pipe too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(K2VScreenPipe, FailedScreenOutputIsNamedOnStandardError) {
  testsupport::ScratchDir dir;
  testsupport::writeFile("disp.txt", "1 0.1 0.2 0.3 0.004 0.005 0.006\n2 -0.1 0.0 0.25 0.0 0.001 0.0\n");
  const testsupport::ProgramRun run = testsupport::runIntoAGoneReader("k2v/k2v", "", "disp.txt\n/dev/stdout\nF\n20\n\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, "   Write failed: /dev/stdout: " + std::string(std::strerror(EPIPE)) + "\n");
}

}  // namespace
