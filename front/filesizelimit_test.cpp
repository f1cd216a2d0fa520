// Every program of the suite run under a file-size limit ("ulimit -f") with SIGXFSZ at its default
// action, as a shell leaves it: a write beyond the limit must fail as a write ("File too large"),
// named on the screen, with exit status 1, instead of the signal ending the process (status 153)
// without a line of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(FileSizeLimit, EveryProgramNamesTheFailedWriteAndEndsWithStatusOne) {
  std::string displacements;
  for (int k = 1; k <= 200; ++k) displacements += std::to_string(k) + " 0.5 0 0 0 0 0\n";
  const struct Row {
    const char* program;
    const char* size;
    const char* preset;  // the builder's preset written as db.raf ("" for none)
    std::string answers;
    const char* file;  // the file that meets the limit
  } rows[] = {
      {"front/trov", "0.5", "jacket", "db.raf\ncmd.txt\nout.txt\n", "out.txt"},
      {"wavprof/wavprof", "0.5", "linear-sea", "db\nprof\n0 1 0.5\n5 -5\nno\n", "prof_001"},
      {"corvane/corvane", "0.5", "corvane", "db\nout.qex\n\n\n", "out.qex"},
      {"k2v/k2v", "", "", "disp.txt\nout.dat\np\n\n", "out.dat"},
  };
  const std::string tool = (testsupport::binaryDir() / "dbbuild" / "zpdbbuild").string();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.program);
    testsupport::ScratchDir dir;
    if (*r.preset != '\0') {
      ASSERT_EQ(std::system(("'" + tool + "' --preset " + r.preset + " db.raf > /dev/null").c_str()), 0);
    }
    testsupport::writeFile("cmd.txt", "PRINTFOR STEP\nELEMENT FORCE 1001 1010\n");
    testsupport::writeFile("disp.txt", displacements);
    const testsupport::ProgramRun run = testsupport::runUnderFileLimit(r.program, r.size, r.answers, 1024);
    EXPECT_EQ(run.status, 1) << run.screen;
    const std::string line = "   Write failed: " + std::string(r.file) + ": " + std::strerror(EFBIG) + "\n";
    EXPECT_NE(run.screen.find(line), std::string::npos) << run.screen;
  }
}

}  // namespace
