// Runs one of the built programs in the working directory with a size argument and the answers
// on standard input; the screen (standard output and error) lands in screen.txt. And the check
// of a program over small work spaces.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/testsupport.h"

namespace testsupport {

struct ProgramRun {
  int status;          // exit status; 124 past the time limit, 128 + n after signal n
  std::string screen;  // everything the program wrote to standard output and error
};

// program: "front/trov", "wavprof/wavprof", "corvane/corvane" (relative to the build folder);
// size: the work-space argument ("" for none).
inline ProgramRun runProgram(const std::string& program, const std::string& size, const std::string& answers,
                             int seconds = 120) {
  writeFile("answers.txt", answers);
  std::string cmd = "timeout " + std::to_string(seconds) + " '" + (binaryDir() / program).string() + "'";
  if (!size.empty()) cmd += " " + size;
  cmd += " < answers.txt > screen.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc), readFile("screen.txt")};
}

// Runs the program as "program SIZE < answers.txt | head -c 100" once head has left: standard
// output is a pipe whose reader has closed it before the program starts (every write into it
// fails with EPIPE, so the outcome does not depend on when the reader leaves); standard error
// lands in err.txt. The screen field holds standard error.
inline ProgramRun runIntoAGoneReader(const std::string& program, const std::string& size, const std::string& answers,
                                     int seconds = 120) {
  writeFile("answers.txt", answers);
  const std::string path = (binaryDir() / program).string();
  const std::string limit = std::to_string(seconds);
  int ends[2];
  if (::pipe(ends) != 0) return {-1, "no pipe"};
  ::close(ends[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("answers.txt", O_RDONLY);
    const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    std::signal(SIGPIPE, SIG_DFL);
    if (size.empty()) ::execlp("timeout", "timeout", limit.c_str(), path.c_str(), static_cast<char*>(nullptr));
    else ::execlp("timeout", "timeout", limit.c_str(), path.c_str(), size.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  int rc = 0;
  if (pid < 0 || ::waitpid(pid, &rc, 0) != pid) return {-1, "no child"};
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc), readFile("err.txt")};
}

// Runs the program as runProgram does ("" for no size argument), with SIGXFSZ at its default
// action and no file allowed to grow beyond `bytes`, as under "ulimit -f": a write beyond the
// limit raises the signal unless the program ignores it. The screen comes through a pipe, which
// the limit does not touch.
inline ProgramRun runUnderFileLimit(const std::string& program, const std::string& size, const std::string& answers,
                                    rlim_t bytes, int seconds = 120) {
  writeFile("answers.txt", answers);
  const std::string path = (binaryDir() / program).string();
  const std::string limit = std::to_string(seconds);
  int ends[2];
  if (::pipe(ends) != 0) return {-1, "no pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("answers.txt", O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(ends[1], 2) < 0) ::_exit(126);
    ::close(ends[0]);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit lim{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(126);
    if (size.empty()) ::execlp("timeout", "timeout", limit.c_str(), path.c_str(), static_cast<char*>(nullptr));
    else ::execlp("timeout", "timeout", limit.c_str(), path.c_str(), size.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  std::string screen;
  char buf[4096];
  for (ssize_t n; (n = ::read(ends[0], buf, sizeof buf)) > 0;) screen.append(buf, static_cast<std::size_t>(n));
  ::close(ends[0]);
  int rc = 0;
  if (pid < 0 || ::waitpid(pid, &rc, 0) != pid) return {-1, "no child"};
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc), screen};
}

// Files fort.1 .. fort.99 in the working directory, each with its own text: a user's files that
// happen to bear the names a unit table gives to units nobody opened.
inline void writeFortFiles() {
  for (int n = 1; n <= 99; ++n) writeFile("fort." + std::to_string(n), "a file of the user's, " + std::to_string(n) + "\n");
}
// Every file of writeFortFiles is still there, byte for byte.
inline void expectFortFilesKept() {
  for (int n = 1; n <= 99; ++n)
    EXPECT_EQ(readFile("fort." + std::to_string(n)), "a file of the user's, " + std::to_string(n) + "\n") << n;
}

// Runs the program with work spaces from 100 to 8000 words (steps of 50 words up to 2000, of 10
// from 800 to 950, then of 250): every run either ends with exit status 1 after its failure chain
// ("Return value from ...") or is a correct run, whose result file equals the one of a run with
// ample space; none ends by a signal or a sanitizer report. Both kinds of run must occur.
inline void expectSmallWorkSpacesFailCleanly(const std::string& program, const std::string& answers,
                                             const std::string& resultFile) {
  const ProgramRun ample = runProgram(program, "0.5", answers);
  ASSERT_EQ(ample.status, 0) << ample.screen;
  const std::string result = readFile(resultFile);
  int failed = 0, passed = 0;
  for (int words = 100; words <= 8000; words += words >= 2000 ? 250 : words < 800 || words >= 950 ? 50 : 10) {
    SCOPED_TRACE(words);
    std::filesystem::remove(resultFile);
    // The size argument counts millions of words.
    const ProgramRun run = runProgram(program, std::to_string(words / 1e6), answers);
    EXPECT_EQ(run.screen.find("Sanitizer"), std::string::npos) << run.screen;
    EXPECT_EQ(run.screen.find("runtime error"), std::string::npos) << run.screen;
    EXPECT_EQ(run.screen.find("terminate called"), std::string::npos) << run.screen;
    if (run.status == 0) {
      ++passed;
      EXPECT_EQ(readFile(resultFile), result);
    } else {
      ++failed;
      EXPECT_EQ(run.status, 1) << run.screen;
      EXPECT_NE(run.screen.find("\n Return value from "), std::string::npos) << run.screen;
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(passed, 0);
}

}  // namespace testsupport
