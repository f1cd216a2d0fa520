// Runs one of the built programs in the working directory with a size argument and the answers
// on standard input; the screen (standard output and error) lands in screen.txt.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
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

}  // namespace testsupport
