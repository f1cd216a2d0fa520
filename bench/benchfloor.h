// What every benchmark program measures its job against, in the same run: the floor of a plain
// sequential read of the database (1 MB reads into one buffer) plus, where the job writes a
// file, writing the same bytes to a new file in the same folder; best of several repetitions, as
// the machine is shared.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "dms/rowpipe.h"

namespace bench {

inline double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The least of reps timings of job (seconds).
template <class Job>
double bestOf(int reps, Job job) {
  double best = std::numeric_limits<double>::infinity();
  for (int r = 0; r < reps; ++r) best = std::min(best, job());
  return best;
}

// Times of a job on one core and on all, and of its floor, taken in turns (each repetition runs
// all four, each after settle()), so that the machine's changing load weighs on each alike; the
// least of each. A negative time (a failure) is kept as it is.
struct Rounds {
  double all = std::numeric_limits<double>::infinity(), one = all, read = all, write = all;
  double allCaller = 0;  // the calling thread's CPU seconds in the run that gave `all`
  bool failed = false;
  void take(double& best, double t) {
    if (t < 0) failed = true;
    best = std::min(best, t);
  }
  // An all-core run: its time, and the CPU time of the thread that ran it (its own work, which
  // no other thread can take over: the bound of the all-core time).
  void takeAll(double t, double callerCpu) {
    if (t >= 0 && t < all) allCaller = callerCpu;
    take(all, t);
  }
  double floor() const { return read + write; }
};

// CPU seconds the calling thread has used so far.
inline double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs job (seconds, negative on a failure); cpu gets the calling thread's CPU seconds in it.
template <class Job>
double withCallerCpu(double& cpu, Job job) {
  const double c0 = threadCpuSeconds();
  const double t = job();
  cpu = threadCpuSeconds() - c0;
  return t;
}

// Runs job with the calling thread held to one core (the first it may use), as `taskset -c 0`
// would run it; the thread's cores are given back afterwards. The row pipelines count the cores
// anew after each change: one made inside sees one core and formats on the calling thread.
template <class Job>
double onOneCore(Job job) {
  cpu_set_t all;
  CPU_ZERO(&all);
  if (sched_getaffinity(0, sizeof all, &all) != 0) return job();
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  sched_setaffinity(0, sizeof one, &one);
  dms::rowPipelineRecount();
  const double t = job();
  sched_setaffinity(0, sizeof all, &all);
  dms::rowPipelineRecount();
  return t;
}

// The cores the process may run on.
inline int usableCores() {
  cpu_set_t all;
  CPU_ZERO(&all);
  return sched_getaffinity(0, sizeof all, &all) == 0 ? CPU_COUNT(&all) : 1;
}

// A page-aligned buffer of 1 MB: the kernel's copy into a buffer that lies a few bytes past a
// page boundary runs several times slower on some processors, which would lower the floor's
// speed and flatter the ratios.
struct PageBuffer {
  static constexpr std::size_t kSize = 1 << 20;
  PageBuffer() : p(static_cast<char*>(std::aligned_alloc(4096, kSize))) {}
  ~PageBuffer() { std::free(p); }
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;
  char* p;
};

// Seconds to read the file front to back in 1 MB reads; negative when it cannot be read.
inline double readFloor(const std::string& path) {
  PageBuffer buf;
  if (buf.p == nullptr) return -1.0;
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return -1.0;
  while (::read(fd, buf.p, PageBuffer::kSize) > 0) {
  }
  ::close(fd);
  return seconds(t0);
}

// Seconds to write bytes to a new file in 1 MB writes; negative on a failure.
inline double writeFloor(const std::string& path, std::uintmax_t bytes) {
  ::unlink(path.c_str());
  PageBuffer buf;
  if (buf.p == nullptr) return -1.0;
  std::fill(buf.p, buf.p + PageBuffer::kSize, 'x');
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1.0;
  bool ok = true;
  for (std::uintmax_t left = bytes; ok && left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, PageBuffer::kSize));
    ok = ::write(fd, buf.p, n) == static_cast<ssize_t>(n);
    left -= n;
  }
  ok = ::close(fd) == 0 && ok;
  return ok ? seconds(t0) : -1.0;
}

// Writes the dirty pages of every file to the disk, so that each timed job starts with the page
// cache in the same state (no write-back of an earlier job's output running under it).
inline void settle() { ::sync(); }

// Seconds to write the bytes of the file `source` (the job's output) to a new file in 1 MB
// writes, as the job makes its output: the old file removed first, the open, the writes and the
// close timed (not the reads of the source between the writes); negative on a failure.
inline double writeFloor(const std::string& path, const std::string& source) {
  ::unlink(path.c_str());
  PageBuffer buf;
  if (buf.p == nullptr) return -1.0;
  const int in = ::open(source.c_str(), O_RDONLY);
  if (in < 0) return -1.0;
  auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  double t = seconds(t0);
  bool ok = fd >= 0;
  while (ok) {
    const ssize_t n = ::read(in, buf.p, PageBuffer::kSize);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    t0 = std::chrono::steady_clock::now();
    ok = ::write(fd, buf.p, static_cast<std::size_t>(n)) == n;
    t += seconds(t0);
  }
  ::close(in);
  if (fd >= 0) {
    t0 = std::chrono::steady_clock::now();
    ok = ::close(fd) == 0 && ok;
    t += seconds(t0);
  }
  return ok ? t : -1.0;
}

// The sizes a benchmark runs at: a tenth of its size, its size and ten times its size, or its
// size alone when only is set.
inline std::vector<int32_t> scales(int32_t size, bool only) {
  if (only) return {size};
  return {std::max(1, size / 10), size, size * 10};
}

}  // namespace bench
