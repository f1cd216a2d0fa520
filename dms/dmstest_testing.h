// Test helpers for the data-management tests: console capture and a work space laid out by the
// kernel.
#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "dms/arrays.h"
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
  // Everything written to the error output so far.
  std::string errors() {
    dms::unitFlushAll();
    return err_.str();
  }

 private:
  std::ostringstream out_, err_;
};

// While alive, file permission bits bind the superuser too: its override of them is taken out of
// the effective capabilities and put back at the end. ok() is false when that could not be done.
class PermissionsBind {
 public:
  PermissionsBind() {
    if (::geteuid() != 0) return;
    if (::syscall(SYS_capget, &head_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped_ = ::syscall(SYS_capset, &head_, reduced) == 0;
  }
  ~PermissionsBind() {
    if (dropped_) ::syscall(SYS_capset, &head_, saved_);
  }
  PermissionsBind(const PermissionsBind&) = delete;
  PermissionsBind& operator=(const PermissionsBind&) = delete;
  bool ok() const { return ::geteuid() != 0 || dropped_; }

 private:
  __user_cap_header_struct head_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool dropped_ = false;
};

// A zeroed block of n words (the program entry's calloc) with a writable view.
struct Block {
  explicit Block(int64_t n) : block(n), ws(block.view()) {}
  int32_t w(int64_t k) const { return ws.IWA(k); }
  dms::WorkSpaceBlock block;
  dms::WorkSpace ws;
};

// A program's array-name table: 20 slots, 11..16 named.
inline constexpr std::string_view kTable[20] = {"", "", "", "", "", "", "", "", "", "", "MSTRU", "TSCRA", "TCOORD", "MNPC",
                                         "MSCRA", "TDP", "", "", "", ""};

// The set-up worked by hand: L = NMAX+3 = 23, NW = 70, name table 70..115;
// NUMRAF (21) at 116..135, KEYRAF (22) at 136..365, IARRNM (23) at 366..411; next free 412.
struct Dms {
  explicit Dms(int32_t nwiwa = 2000, int32_t nla = -23, int32_t numOpt = 0) : b(nwiwa) {
    int32_t ierr = 0;
    dms::DMSOPN_32(b.ws, nwiwa, nla, 0, 6, ierr);
    dms::ARINIT(b.ws, kTable, 8, 20, numOpt, 6, ierr);
    EXPECT_EQ(ierr, 0);
  }
  // Word w of KEYRAF row n (KEYRAF starts at word 136).
  int32_t row(int n, int w) const { return b.w(135 + 10 * (n - 1) + w); }
  void setRow(int n, std::initializer_list<int32_t> words) {
    int w = 1;
    for (int32_t v : words) b.ws.IWA(135 + 10 * (n - 1) + w++) = v;
  }
  std::vector<int32_t> rowWords(int n) const {
    std::vector<int32_t> r;
    for (int w = 1; w <= 10; ++w) r.push_back(row(n, w));
    return r;
  }
  int32_t numraf(int k) const { return b.w(115 + k); }
  Block b;
};

}  // namespace dmstest
