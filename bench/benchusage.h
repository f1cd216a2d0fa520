// The answer of every benchmark program to --help: its usage on standard output and exit 0 (a
// wrong argument gets the same usage on standard error and exit 1).
#pragma once

#include <cstdio>
#include <string_view>

namespace bench {

// True when an argument is --help; the usage has then been printed.
inline bool answersHelp(int argc, char** argv, const char* usage) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help") {
      std::printf("%s\n", usage);
      std::fflush(stdout);
      return true;
    }
  return false;
}

}  // namespace bench
