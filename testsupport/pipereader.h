// The reading end of a named pipe made in the working directory, on a thread of its own: it takes
// up to `limit` bytes and then closes the pipe (a reader that leaves early), or everything until
// the writer closes. It uses neither the unit table nor anything else of the thread that writes.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>

namespace testsupport {

class PipeReader {
 public:
  explicit PipeReader(const std::string& path, std::size_t limit = SIZE_MAX) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    thread_ = std::thread([this, path, limit] {
      const int fd = ::open(path.c_str(), O_RDONLY);
      if (fd < 0) return;
      char buf[65536];
      while (got_.size() < limit) {
        const ssize_t k = ::read(fd, buf, std::min(sizeof buf, limit - got_.size()));
        if (k <= 0) break;
        got_.append(buf, static_cast<std::size_t>(k));
      }
      ::close(fd);
    });
  }
  ~PipeReader() {
    if (thread_.joinable()) thread_.join();
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  // Everything read, once the reader has ended (waits for it).
  const std::string& bytes() {
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  std::string got_;
  std::thread thread_;
};

}  // namespace testsupport
