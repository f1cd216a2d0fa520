// Test helpers for the data-management tests: console capture and a work space laid out by the
// kernel.
#pragma once

#include <sstream>
#include <string>

#include "dms/dmskern.h"
#include "dms/luntab.h"
#include "dms/workspace.h"

namespace dmstest {

// Sends unit 6 to a string for the life of the object.
class ConsoleCapture {
 public:
  ConsoleCapture() {
    dms::unitReset();
    dms::consoleRedirect(nullptr, &out_, &err_);
  }
  ~ConsoleCapture() { dms::unitReset(); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  // Everything written since the last call.
  std::string take() {
    dms::unitFlushAll();
    std::string s = out_.str();
    out_.str("");
    return s;
  }

 private:
  std::ostringstream out_, err_;
};

// A zeroed block of n words (the program entry's calloc) with a writable view.
struct Block {
  explicit Block(int64_t n) : block(n), ws(block.view()) {}
  int32_t w(int64_t k) const { return ws.IWA(k); }
  dms::WorkSpaceBlock block;
  dms::WorkSpace ws;
};

}  // namespace dmstest
