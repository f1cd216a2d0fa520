// The state of threads that a process keeps to its end (the unit table's writer thread,
// dms/lentwriter.cpp; the row pipeline's workers, dms/rowpipe.cpp): one lock, a condition the
// threads wait on for work and one the callers wait on for results, and the fork protocol of both.
//
// Fork protocol: the lock is held across a fork, so the child's copy of the state is whole. The
// child has none of the parent's threads: its lock and conditions are made anew (the parent's
// threads may have waited on them) and the owner's forgetInChild() then drops what belonged to
// those threads; the child starts threads of its own at its next need.
//
// Owner derives from ProcessThreads<Owner>, is made once by Owner::get() and never destroyed, and
// declares ProcessThreads<Owner> a friend for its forgetInChild(), which runs in the child alone
// (one thread, no lock needed).
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <new>

namespace dms::detail {

template <class Owner>
class ProcessThreads {
 public:
  ProcessThreads(const ProcessThreads&) = delete;
  ProcessThreads& operator=(const ProcessThreads&) = delete;

 protected:
  ProcessThreads() { pthread_atfork(&beforeFork, &afterForkInParent, &afterForkInChild); }
  ~ProcessThreads() = default;

  std::mutex m_;
  std::condition_variable work_;  // the threads wait here for work
  std::condition_variable done_;  // callers wait here for what the threads did

 private:
  static ProcessThreads& state() { return Owner::get(); }
  static void beforeFork() { state().m_.lock(); }
  static void afterForkInParent() { state().m_.unlock(); }
  static void afterForkInChild() {
    ProcessThreads& s = state();
    new (&s.m_) std::mutex;
    new (&s.work_) std::condition_variable;
    new (&s.done_) std::condition_variable;
    Owner::get().forgetInChild();
  }
};

}  // namespace dms::detail
