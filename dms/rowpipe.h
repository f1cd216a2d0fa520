// A formatting pipeline over rows of values, for the long tables (Trov's element tables, the QEX
// file). The routine that gathers a table puts each row's values into the open block; a full
// block goes to worker threads, each formatting whole blocks into its own buffer, and the calling
// thread hands the buffers to the unit in row order (lent to the unit table's writer thread, which
// writes them while the gathering goes on). Only the formatting and the writes run in parallel:
// the gathering, the unit table and the formatter's layout cache stay on the calling thread.
//
// Rules:
// - The output is the same bytes whatever the number of threads: blocks are written in the
//   order they were gathered, each block's records in its own row order.
// - A table of at most one block is formatted on the calling thread (no thread is involved), as
//   is every block when one thread is given or the process may run on one core only.
// - While rows are pending, also those of a table handed over (handOver()) and no longer
//   gathered, any other use of the unit through the unit table (a message written to it, its
//   close, a read) first formats and writes them, so nothing overtakes them; the next pipeline
//   on the unit writes them before its own.
// - Once a write to the unit has failed, nothing more is written by the pipeline: endRow() says
//   so (the gatherer stops, once the writer thread's failure is known) and finish(), which waits
//   for the writer thread, returns the unit's failure.
// - Rows still pending at the exit (a pipeline alive then, blocks handed over) are written by the
//   unit table's exit handler (dms/luntab.h), with the pool and the formatter's layouts whole.
// - An exception thrown by the format routine (a broken contract) is thrown again on the calling
//   thread by endRow() or finish() (for a table handed over: by the use of the unit that writes
//   its blocks), after every block in progress has ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dms {

// An allocator whose resize() leaves new numbers unset: a gatherer that grows a block's values
// and then copies into them writes each value once.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// The gathered values of a block of rows, laid out as the table's format routine reads them.
struct RowBlock {
  std::vector<double, UnsetAllocator<double>> reals;
  std::vector<int64_t> ints;
  std::string text;
  int64_t rows = 0;
  void clear() {
    reals.clear();
    ints.clear();
    text.clear();
    rows = 0;
  }
};

// The threads a table of many blocks uses by default: the machine's cores
// (std::thread::hardware_concurrency), at most the cores the process may run on, counted once a
// run (at the first table, or at the first call of this). Of n > 1 threads, one is the calling
// thread (gathering), one the unit table's writer thread and the other n - 2 (at least one)
// format: one thread a core, none preempting the gathering.
int rowPipelineThreads();
// Counts the cores anew, for a process that changes the cores it may run on (a benchmark that
// holds itself to one core).
void rowPipelineRecount();

class RowPipeline {
 public:
  // Appends the records of the block's rows to out, each with its line end. It runs on worker
  // threads: it reads only the block and data left unchanged until its rows are written (FmtRow
  // plans made beforehand on the calling thread, whose layouts hold no more values than fields),
  // writes only to out, and uses neither the unit table nor the formatter's general writer. Rows
  // pending at the exit are written by the exit handler, after the destructors of statics made
  // later than the unit table: what the routine reads that outlives its pipeline is never
  // destroyed (made with new, as the unit table, the layouts and the pool are).
  using Format = std::function<void(const RowBlock& block, std::string& out)>;

  // Rows of the table go to unit in blocks of rowsPerBlock rows, on `threads` threads as
  // rowPipelineThreads() describes (0: rowPipelineThreads(); 1: all on the calling thread). A
  // unit outside 1..99 receives nothing.
  RowPipeline(int unit, Format format, int64_t rowsPerBlock = 1024, int threads = 0);
  RowPipeline(const RowPipeline&) = delete;
  RowPipeline& operator=(const RowPipeline&) = delete;
  // Formats and writes what is pending (also while an exception is on its way), or, right after
  // handOver(), leaves the blocks still formatting with the unit; drops them when the formatting
  // itself fails.
  ~RowPipeline();

  // The block that the next row's values go into.
  RowBlock& block() { return *open_; }
  // Appends n reals (the bytes of n doubles, as the work space holds them) to the open block's
  // reals. On more than one thread they are stored past the cache, as another thread formats the
  // block later: the gathering does not wait for the block's lines to be fetched first.
  void appendReals(const std::byte* from, std::size_t n);
  // Ends the row just gathered; a full block goes to the workers, finished blocks are written.
  // False once a write to the unit has failed: the gatherer stops.
  bool endRow();
  // Formats and writes every row gathered so far, in order, and waits until they are written;
  // the pipeline stays usable. Returns 0 or the status of the unit's failed write.
  int finish();
  // Hands every row gathered so far over without waiting: the blocks formatted are handed to the
  // unit (written by the unit table's writer thread), the others, still formatting, are written
  // in order by the next use of the unit, or join the next pipeline on it. The gathering of the
  // next table thus overlaps the formatting and writing of this one: the format routine is kept
  // with the blocks, and what it reads must stay unchanged until they are written (capture by
  // value). Returns the failure seen so far; one that happens later is the unit's at its next use
  // and at its close (the run still fails).
  int handOver();

  struct Job;

 private:
  // Hands the open block over (last: no row follows it).
  void submit(bool last);
  // Submits the open block and writes the formatted blocks at the front; with wait, all of them.
  void flush(bool wait);
  // Leaves the blocks in flight with the unit (after a handOver()).
  void carry();
  // Writes the formatted blocks at the front; waits for the front one while more than keep
  // are in flight (all of them when wait).
  void writeReady(bool wait, std::size_t keep);
  // Waits for every block in flight and drops them with the open block's rows.
  void abandon() noexcept;
  static void drainHook(void* self);

  int unit_;
  std::shared_ptr<const Format> format_;
  int64_t rowsPerBlock_;
  int threads_;
  int status_ = 0;  // the unit's failed write, once seen
  bool hooked_ = false;
  bool handedOver_ = false;  // handOver() was the last thing done: the end leaves blocks in flight
  int64_t submitted_ = 0;    // blocks of this pipeline submitted
  std::unique_ptr<Job> openJob_;
  RowBlock* open_ = nullptr;
  std::deque<std::unique_ptr<Job>> inFlight_;  // submitted blocks, in row order
};

}  // namespace dms
