// Helpers for the tests: a scratch working directory, whole-file reads and writes, the screen
// captured.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "dms/luntab.h"

namespace testsupport {

// Makes a fresh directory under the system temporary folder and works inside it for the life of
// the object; the directory and everything in it are removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zp-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_;
};

// Collects what is written to the screen (unit 6) while it lives; text() gives all of it so far.
class ScreenCapture {
 public:
  ScreenCapture() { dms::consoleRedirect(nullptr, &out_, nullptr); }
  ~ScreenCapture() { dms::unitReset(); }
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;
  std::string text() {
    dms::unitFlushAll();
    return out_.str();
  }

 private:
  std::ostringstream out_;
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

// The folder of the source tree (for sample files) and of the build (for the programs).
inline std::filesystem::path sourceDir() {
  const char* s = std::getenv("ZP_SOURCE_DIR");
  return s ? std::filesystem::path(s) : std::filesystem::path(ZP_SOURCE_DIR_DEFAULT);
}
inline std::filesystem::path binaryDir() {
  const char* s = std::getenv("ZP_BINARY_DIR");
  return s ? std::filesystem::path(s) : std::filesystem::path(ZP_BINARY_DIR_DEFAULT);
}

}  // namespace testsupport
