// The writer thread of the unit table's text files (dms/lentwriter.h): one queue of lent bytes,
// one thread, both made once for the process and never destroyed (dms/processthreads.h).
#include "dms/lentwriter.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "dms/processthreads.h"

namespace dms {
namespace {

constexpr std::size_t kUnits = 100;
constexpr int64_t kPage = 4096;

// Writes positioned pieces with one call where it can; returns 0 or errno (EIO for a write that
// takes nothing).
int pwritevAll(int fd, std::string_view a, std::string_view b, int64_t off) {
  while (!a.empty() || !b.empty()) {
    iovec v[2];
    int n = 0;
    if (!a.empty()) v[n++] = {const_cast<char*>(a.data()), a.size()};
    if (!b.empty()) v[n++] = {const_cast<char*>(b.data()), b.size()};
    const ssize_t k = ::pwritev(fd, v, n, static_cast<off_t>(off));
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Retrying a write that takes nothing could loop for ever.
    if (k == 0) return EIO;
    off += k;
    // A short write may end inside either piece: with 10 bytes in a, 20 in b and k = 15, all of a
    // and the first 5 bytes of b are dropped.
    std::size_t left = static_cast<std::size_t>(k);
    const std::size_t fromA = std::min(left, a.size());
    a.remove_prefix(fromA);
    b.remove_prefix(left - fromA);
  }
  return 0;
}

// One mutex guards the queue, the counts, the errors and the spares; lend wakes the writer through
// work_, and the writer wakes lend and join through done_. Only run uses stage_, so the write
// itself can go on without the lock.
class LentWriter : public detail::ProcessThreads<LentWriter> {
 public:
  static LentWriter& get() {
    static LentWriter* w = new LentWriter;  // never destroyed (dms/lentwriter.h)
    return *w;
  }

  void lend(LentBytes&& b) {
    std::unique_lock<std::mutex> lk(m_);
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
    }
    // The new piece is not counted yet, so one of any size is let in once the amount is within the
    // limit. queuedBytes_ includes the piece being written, queue_ does not.
    done_.wait(lk, [this] { return queuedBytes_ <= kMaxQueued && queue_.size() < kMaxChunks; });
    // Unit and size are read before b is moved into the queue.
    ++outstanding_[static_cast<std::size_t>(b.unit)];
    queuedBytes_ += b.size();
    queue_.push_back(std::move(b));
    lk.unlock();
    work_.notify_one();
  }
  int join(int unit) {
    const auto u = static_cast<std::size_t>(unit);
    std::unique_lock<std::mutex> lk(m_);
    done_.wait(lk, [&] { return outstanding_[u] == 0; });
    const int e = failed_[u];
    // Taking the failure lets run write the unit's later pieces again.
    failed_[u] = 0;
    return e;
  }
  int failed(int unit) {
    std::lock_guard<std::mutex> lk(m_);
    return failed_[static_cast<std::size_t>(unit)];
  }
  std::string spare() {
    std::lock_guard<std::mutex> lk(m_);
    if (spare_.empty()) return {};
    auto most = std::max_element(spare_.begin(), spare_.end(),
                                 [](const std::string& a, const std::string& b) { return a.capacity() < b.capacity(); });
    std::swap(*most, spare_.back());
    std::string s = std::move(spare_.back());
    spare_.pop_back();
    return s;
  }

 private:
  static constexpr std::size_t kMaxQueued = std::size_t{8} << 20;
  static constexpr std::size_t kMaxChunks = 16;
  static constexpr std::size_t kSpares = 2 * kMaxChunks + 8;

  friend class detail::ProcessThreads<LentWriter>;
  LentWriter() = default;

  // In the child of a fork: no writer thread, and what the parent lent is the parent's to write.
  void forgetInChild() {
    // failed_ and spare_ are kept, so a failure recorded before the fork can still be taken in the
    // child.
    started_ = false;
    queue_.clear();
    queuedBytes_ = 0;
    outstanding_.fill(0);
  }

  void run() {
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
      work_.wait(lk, [this] { return !queue_.empty(); });
      // Though off the queue, the piece counts in outstanding_ and queuedBytes_ until it has been
      // dealt with, so join cannot return early.
      LentBytes b = std::move(queue_.front());
      queue_.pop_front();
      const auto u = static_cast<std::size_t>(b.unit);
      // After a failure the unit's pieces are dropped yet still counted down, or join would wait
      // for ever.
      const bool skip = failed_[u] != 0;
      lk.unlock();
      const int e = skip ? 0 : stagedWrite(stage_, b.fd, b.head, std::string_view(b.body).substr(0, b.bodyLen), b.off);
      lk.lock();
      if (e != 0 && failed_[u] == 0) failed_[u] = e;
      --outstanding_[u];
      // This must come before the buffers are cleared, since size() reads the length of head.
      queuedBytes_ -= b.size();
      for (std::string* s : {&b.head, &b.body}) {
        if (s->capacity() > 0 && spare_.size() < kSpares) {
          s->clear();
          spare_.push_back(std::move(*s));
        }
      }
      done_.notify_all();
    }
  }

  char* stage_ = nullptr;  // the writer thread's staging buffer
  std::deque<LentBytes> queue_;
  std::size_t queuedBytes_ = 0;
  std::array<int64_t, kUnits> outstanding_{};
  std::array<int, kUnits> failed_{};
  std::vector<std::string> spare_;
  bool started_ = false;  // this process has its writer thread
};

}  // namespace

void lendBytes(LentBytes&& b) { LentWriter::get().lend(std::move(b)); }
int joinLentWrites(int unit) { return LentWriter::get().join(unit); }
int lentWriteFailure(int unit) { return LentWriter::get().failed(unit); }
std::string spareLentBuffer() { return LentWriter::get().spare(); }

// Bytes gather in the stage until it is full. For off = 10000 they start at 10000 % 4096 = 1808,
// the first full write carries 1052672 - 1808 = 1050864 bytes, and off becomes 1060864 = 259 *
// 4096, so later rounds start at the front of the stage.
int stagedWrite(char*& stage, int fd, std::string_view a, std::string_view b, int64_t off) {
  constexpr std::size_t kStage = std::size_t{1} << 20, kStagePage = kPage;
  if (stage == nullptr) stage = static_cast<char*>(std::aligned_alloc(kStagePage, kStage + kStagePage));
  // Without memory for the stage the pieces are written directly, and the next call tries the
  // allocation again.
  if (stage == nullptr) return pwritevAll(fd, a, b, off);
  std::size_t at = static_cast<std::size_t>(off % kPage), fill = at;
  for (std::string_view p : {a, b}) {
    while (!p.empty()) {
      const std::size_t n = std::min(p.size(), kStage + kStagePage - fill);
      std::memcpy(stage + fill, p.data(), n);
      fill += n;
      p.remove_prefix(n);
      if (fill < kStage + kStagePage) continue;
      if (const int e = pwritevAll(fd, std::string_view(stage + at, fill - at), {}, off)) return e;
      off += static_cast<int64_t>(fill - at);
      at = fill = 0;
    }
  }
  // Nothing is left over when both pieces were empty or ended just as the stage filled.
  return fill > at ? pwritevAll(fd, std::string_view(stage + at, fill - at), {}, off) : 0;
}

}  // namespace dms
