// The command line of every benchmark program: the answer to --help (its usage on standard output
// and exit 0; a wrong argument gets the same usage on standard error and exit 1) and the folder
// of --dir.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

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

// True when the folder of --dir can be worked in (and, with enter, has become the working
// folder); otherwise "PROGRAM: cannot work in FOLDER: REASON" on standard error.
inline bool workFolder(std::string_view program, const std::filesystem::path& dir, bool enter) {
  std::error_code ec;
  if (enter) std::filesystem::current_path(dir, ec);
  else if (const auto st = std::filesystem::status(dir, ec); !ec && !std::filesystem::is_directory(st))
    ec = std::make_error_code(std::errc::not_a_directory);
  if (!ec) return true;
  std::fprintf(stderr, "%.*s: cannot work in %s: %s\n", static_cast<int>(program.size()), program.data(), dir.c_str(),
               ec.message().c_str());
  return false;
}

}  // namespace bench
