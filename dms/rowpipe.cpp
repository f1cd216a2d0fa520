// The row pipeline: one pool of worker threads for the run, made when a table first needs it;
// each pipeline keeps its submitted blocks in row order and writes a block once it and every
// block before it are formatted (on more than one thread: lends it to the unit table's writer
// thread, dms/lentwriter.h). The calling thread formats the block it waits for itself when no
// worker has taken it yet. The pool lives to the end of the process (dms/luntab.h) and follows
// the fork protocol of dms/processthreads.h.
#include "dms/rowpipe.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/processthreads.h"

namespace dms {

struct RowPipeline::Job {
  RowBlock block;
  std::string out;
  std::shared_ptr<const Format> format;  // kept alive by the block while it may still be formatted
  bool done = false;  // set under the pool's lock once out is complete
  std::exception_ptr error;

  void run() noexcept {
    try {
      (*format)(block, out);
    } catch (...) {
      error = std::current_exception();
    }
  }
};

namespace {

using Job = RowPipeline::Job;

// Blocks of a unit that a pipeline handed over while they were still formatting: written, in
// order, by the next use of the unit (the unit table's pending-writer hook) or taken over by the
// next pipeline on the unit.
struct Carried {
  int unit = 0;
  bool lend = false;  // written by the unit table's writer thread (more than one core)
  std::deque<std::unique_ptr<Job>> jobs;
};

// The cores the process may run on: the machine's (std::thread::hardware_concurrency), at most
// those of its affinity.
int countCores() {
  int n = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0 && (n <= 0 || allowed < n)) n = allowed;
  }
  return std::max(n, 1);
}

// The state of the row pipelines of the run: the worker threads, their queue of blocks, the
// blocks kept for reuse (their buffers keep their capacity from table to table), the blocks
// handed over per unit and the core count, taken once.
class Pool : public detail::ProcessThreads<Pool> {
 public:
  static Pool& get() {
    static Pool* pool = new Pool;  // never destroyed (dms/luntab.h)
    return *pool;
  }

  // At least n worker threads.
  void ensure(int n) {
    std::lock_guard<std::mutex> lk(m_);
    for (; started_ < n; ++started_) std::thread([this] { work(); }).detach();
  }
  void push(Job* j) {
    {
      std::lock_guard<std::mutex> lk(m_);
      queue_.push_back(j);
    }
    work_.notify_one();
  }
  bool isDone(const Job* j) {
    std::lock_guard<std::mutex> lk(m_);
    return j->done;
  }
  // Formats j on the calling thread (a block no worker sees).
  void formatHere(Job* j) {
    j->run();
    std::lock_guard<std::mutex> lk(m_);
    j->done = true;
  }
  // Returns once j is formatted: formatted here when no worker has taken it yet, else awaited
  // (the calling thread stays free to write the blocks before the next one).
  void waitFor(Job* j) {
    std::unique_lock<std::mutex> lk(m_);
    if (j->done) return;
    const auto queued = std::find(queue_.begin(), queue_.end(), j);
    if (queued != queue_.end()) {
      queue_.erase(queued);
      lk.unlock();
      formatHere(j);
      return;
    }
    done_.wait(lk, [j] { return j->done; });
  }
  std::unique_ptr<Job> take() {
    std::lock_guard<std::mutex> lk(m_);
    if (free_.empty()) return std::make_unique<Job>();
    std::unique_ptr<Job> j = std::move(free_.back());
    free_.pop_back();
    return j;
  }
  void give(std::unique_ptr<Job> j) {
    j->block.clear();
    j->out.clear();
    j->done = false;
    j->error = nullptr;
    j->format.reset();
    std::lock_guard<std::mutex> lk(m_);
    if (free_.size() < kKept) free_.push_back(std::move(j));
  }

 private:
  static constexpr std::size_t kKept = 64;
  friend class detail::ProcessThreads<Pool>;
  Pool() = default;

  // In the child of a fork: no worker thread. The blocks the parent's workers were formatting go
  // back to the queue, begun anew (the calling thread formats them when it waits for them, or a
  // worker of the child's own).
  void forgetInChild() {
    started_ = 0;
    for (Job* j : running_) {
      new (&j->out) std::string;  // the parent's worker may have been changing it
      queue_.push_front(j);
    }
    running_.clear();
  }

  void work() {
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
      work_.wait(lk, [this] { return !queue_.empty(); });
      Job* k = queue_.front();
      queue_.pop_front();
      running_.push_back(k);
      lk.unlock();
      k->run();
      lk.lock();
      running_.erase(std::find(running_.begin(), running_.end(), k));
      k->done = true;
      done_.notify_all();
    }
  }

  std::deque<Job*> queue_;
  std::vector<Job*> running_;  // taken by a worker, not yet formatted
  int started_ = 0;            // worker threads of this process
  std::vector<std::unique_ptr<Job>> free_;

 public:
  // Only the calling thread uses these (as it uses the unit table).
  std::array<Carried, 100> carried;
  int cores = countCores();
};

bool inUnitRange(int unit) { return unit >= 1 && unit <= 99; }

// Writes the formatted block to the unit (lent to the unit table's writer thread when lend)
// unless a write to it has failed; returns the unit's status afterwards.
int writeFormatted(int unit, bool lend, Job& j, int status) {
  if (status == 0 && inUnitRange(unit)) {
    if (lend) unitLendLines(unit, j.out);
    else unitWriteLines(unit, j.out);
    status = unitWriteStatus(unit);
  }
  return status;
}

// The unit table's pending-writer hook of blocks handed over: writes them in order, each once
// formatted, and leaves the unit. A block whose formatting failed drops it and the rest, and the
// failure is thrown again here.
void drainCarried(void* ctx) {
  Carried& c = *static_cast<Carried*>(ctx);
  Pool& pool = Pool::get();
  unitSetPendingWriter(c.unit, nullptr, nullptr);
  std::exception_ptr error;
  int status = unitWriteStatus(c.unit);
  while (!c.jobs.empty()) {
    std::unique_ptr<Job> j = std::move(c.jobs.front());
    c.jobs.pop_front();
    pool.waitFor(j.get());
    if (j->error && !error) error = j->error;
    if (!error) status = writeFormatted(c.unit, c.lend, *j, status);
    pool.give(std::move(j));
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace

int rowPipelineThreads() { return Pool::get().cores; }

void rowPipelineRecount() { Pool::get().cores = countCores(); }

RowPipeline::RowPipeline(int unit, Format format, int64_t rowsPerBlock, int threads)
    : unit_(unit),
      format_(std::make_shared<const Format>(std::move(format))),
      rowsPerBlock_(std::max<int64_t>(rowsPerBlock, 1)),
      threads_(threads > 0 ? threads : rowPipelineThreads()) {
  openJob_ = Pool::get().take();
  open_ = &openJob_->block;
  if (inUnitRange(unit_)) {
    // Blocks an earlier table on the unit handed over come first: they join this pipeline's.
    Carried& c = Pool::get().carried[static_cast<std::size_t>(unit_)];
    if (!c.jobs.empty()) {
      unitSetPendingWriter(unit_, nullptr, nullptr);
      for (std::unique_ptr<Job>& j : c.jobs) inFlight_.push_back(std::move(j));
      c.jobs.clear();
    }
    unitSetPendingWriter(unit_, &RowPipeline::drainHook, this);
    hooked_ = true;
  }
}

RowPipeline::~RowPipeline() {
  // The rows gathered are written also when an exception is on its way (the output so far
  // survives a broken contract elsewhere); a failure of the formatting itself drops them. After
  // a handOver() the blocks still formatting stay with the unit.
  try {
    if (!handedOver_ || open_->rows > 0) flush(true);
  } catch (...) {
    abandon();
  }
  if (hooked_) unitSetPendingWriter(unit_, nullptr, nullptr);
  if (!inFlight_.empty()) carry();
  Pool::get().give(std::move(openJob_));
}

bool RowPipeline::endRow() {
  handedOver_ = false;
  if (status_ != 0) {  // the unit refuses writes: the rows are dropped
    open_->clear();
    return false;
  }
  ++open_->rows;
  if (open_->rows >= rowsPerBlock_) {
    submit(false);
    writeReady(false, static_cast<std::size_t>(2 * threads_));
  }
  return status_ == 0;
}

void RowPipeline::appendReals(const std::byte* from, std::size_t n) {
  std::vector<double, UnsetAllocator<double>>& reals = open_->reals;
  const std::size_t at = reals.size();
  reals.resize(at + n);
  double* to = reals.data() + at;
  std::size_t i = 0;
#ifdef __SSE2__
  if (threads_ > 1) {
    // Stores past the cache need 16-byte aligned targets: a first value alone when to lies 8
    // bytes past one; the fence before the block's hand-over (submit) orders them.
    if (n > 0 && reinterpret_cast<std::uintptr_t>(to) % 16 != 0) {
      std::memcpy(to, from, sizeof(double));
      i = 1;
    }
    for (; i + 2 <= n; i += 2) _mm_stream_pd(to + i, _mm_loadu_pd(reinterpret_cast<const double*>(from + 8 * i)));
  }
#endif
  std::memcpy(to + i, from + 8 * i, (n - i) * sizeof(double));
}

void RowPipeline::flush(bool wait) {
  if (status_ != 0) open_->clear();
  if (open_->rows > 0) submit(true);
  writeReady(wait, wait ? 0 : SIZE_MAX);
  if (inUnitRange(unit_)) status_ = unitWriteStatus(unit_);
}

int RowPipeline::handOver() {
  flush(false);
  handedOver_ = true;
  return status_;
}

int RowPipeline::finish() {
  flush(true);
  handedOver_ = false;
  if (inUnitRange(unit_)) status_ = unitWaitWrites(unit_);
  return status_;
}

void RowPipeline::submit(bool last) {
  std::unique_ptr<Job> j = std::move(openJob_);
  openJob_ = Pool::get().take();
  open_ = &openJob_->block;
  j->format = format_;
  Job* p = j.get();
  inFlight_.push_back(std::move(j));
  ++submitted_;
  // One thread, or the whole table in this one block: formatted here.
  if (threads_ <= 1 || (last && submitted_ == 1)) {
    Pool::get().formatHere(p);
    return;
  }
  Pool::get().ensure(std::max(threads_ - 2, 1));  // the calling and the writer thread need a core each
#ifdef __SSE2__
  _mm_sfence();  // the block's values stored past the cache (appendReals) reach memory before it is handed over
#endif
  Pool::get().push(p);
}

void RowPipeline::writeReady(bool wait, std::size_t keep) {
  Pool& pool = Pool::get();
  while (!inFlight_.empty()) {
    Job* j = inFlight_.front().get();
    if (!pool.isDone(j)) {
      if (!wait && inFlight_.size() <= keep) return;
      pool.waitFor(j);
    }
    if (j->error) {
      const std::exception_ptr e = j->error;
      abandon();
      std::rethrow_exception(e);
    }
    // On more than one core the unit table's writer thread writes the block (taking its
    // buffer) while the gathering goes on.
    status_ = writeFormatted(unit_, threads_ > 1, *j, status_);
    pool.give(std::move(inFlight_.front()));
    inFlight_.pop_front();
  }
}

void RowPipeline::carry() {
  Pool& pool = Pool::get();
  if (status_ != 0 || !inUnitRange(unit_)) {  // nothing more reaches the unit
    abandon();
    return;
  }
  Carried& c = pool.carried[static_cast<std::size_t>(unit_)];
  c.unit = unit_;
  c.lend = threads_ > 1;
  for (std::unique_ptr<Job>& j : inFlight_) c.jobs.push_back(std::move(j));
  inFlight_.clear();
  unitSetPendingWriter(unit_, &drainCarried, &c);
}

void RowPipeline::abandon() noexcept {
  Pool& pool = Pool::get();
  for (std::unique_ptr<Job>& j : inFlight_) {
    pool.waitFor(j.get());
    pool.give(std::move(j));
  }
  inFlight_.clear();
  open_->clear();
}

void RowPipeline::drainHook(void* self) { static_cast<RowPipeline*>(self)->finish(); }

}  // namespace dms
