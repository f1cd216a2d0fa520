// The work space: one block of NWIWA 4-byte words, seen as 32-bit integers IWA(k), as 8-byte
// reals RWA(j) over IWA(2j-1), IWA(2j), as 4-byte reals and as 8-byte integers.
//
// WorkSpace is a lent view (pointer + size), never owning, trivially copyable: pass it by value.
// Every access goes through std::memcpy, so the same bytes may be read as several types without
// breaking the aliasing rules. Indices are 1-based and 64-bit; in the test build (ZP_CHECKED) every
// access is range-checked and a fault names the view and the index.
// ConstWorkSpace is the read-only view (constant templates, read-only images): it cannot write.
// WorkSpaceBlock owns the one allocation (mapped: fresh pages read as zero and cost nothing
// until used).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "dms/failure.h"

namespace dms {

namespace detail {
[[noreturn]] inline void wsRangeFault(const char* view, int64_t index, int64_t size) {
  throw ContractViolation(std::string(view) + " index [" + std::to_string(index) + "] is out of range 1.." +
                          std::to_string(size));
}
template <class T>
constexpr const char* wsViewName() {
  if constexpr (std::is_same_v<T, int32_t>) return "IWA";
  else if constexpr (std::is_same_v<T, double>) return "RWA";
  else if constexpr (std::is_same_v<T, float>) return "R4";
  else if constexpr (std::is_same_v<T, int64_t>) return "I8";
  else return "word";
}
}  // namespace detail

// A reference to one element in the work space, read and written through memcpy.
template <class T>
class WordRef {
 public:
  explicit WordRef(std::byte* p) : p_(p) {}
  operator T() const {
    T v;
    std::memcpy(&v, p_, sizeof(T));
    return v;
  }
  const WordRef& operator=(T v) const {
    std::memcpy(p_, &v, sizeof(T));
    return *this;
  }
  const WordRef& operator=(const WordRef& o) const { return *this = static_cast<T>(o); }
  const WordRef& operator+=(T v) const { return *this = static_cast<T>(*this + v); }
  const WordRef& operator-=(T v) const { return *this = static_cast<T>(*this - v); }
  const WordRef& operator*=(T v) const { return *this = static_cast<T>(*this * v); }

 private:
  std::byte* p_;
};

class ConstWorkSpace;

class WorkSpace {
 public:
  WorkSpace() = default;
  // View over nwords 4-byte words starting at base.
  WorkSpace(void* base, int64_t nwords) : base_(static_cast<std::byte*>(base)), nwords_(nwords) {}

  int64_t nwords() const { return nwords_; }
  bool empty() const { return nwords_ <= 0; }

  // Element e (1-based) of the view as an array of T (4- or 8-byte types).
  template <class T>
  WordRef<T> at(int64_t e) const {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    check<T>(e);
    return WordRef<T>(base_ + (e - 1) * static_cast<int64_t>(sizeof(T)));
  }
  WordRef<int32_t> IWA(int64_t k) const { return at<int32_t>(k); }  // 32-bit integer word k
  WordRef<double> RWA(int64_t j) const { return at<double>(j); }    // 8-byte real over words 2j-1, 2j
  WordRef<float> R4(int64_t k) const { return at<float>(k); }       // 4-byte real in word k
  WordRef<int64_t> I8(int64_t j) const { return at<int64_t>(j); }   // 8-byte integer over words 2j-1, 2j

  // The view of nwords words starting at word first (word first becomes word 1); no copy.
  WorkSpace sub(int64_t first, int64_t nwords) const {
    if (nwords < 0 || first < 1 || first - 1 + nwords > nwords_) detail::wsRangeFault("sub-view", first, nwords_);
    return WorkSpace(base_ + (first - 1) * 4, nwords);
  }

  // Raw bytes of words k .. k+n-1 (range-checked in every build: used for bulk transfers).
  std::byte* bytes(int64_t k, int64_t n) const {
    if (n < 0 || k < 1 || k - 1 + n > nwords_) detail::wsRangeFault("word block", k, nwords_);
    return base_ + (k - 1) * 4;
  }

 private:
  template <class T>
  void check([[maybe_unused]] int64_t e) const {
#ifdef ZP_CHECKED
    int64_t size = nwords_ * 4 / static_cast<int64_t>(sizeof(T));
    if (e < 1 || e > size) detail::wsRangeFault(detail::wsViewName<T>(), e, size);
#endif
  }
  std::byte* base_ = nullptr;
  int64_t nwords_ = 0;
  friend class ConstWorkSpace;
};

// Read-only view of a work-space layout (a constant template, an image that must not change).
class ConstWorkSpace {
 public:
  ConstWorkSpace() = default;
  ConstWorkSpace(const void* base, int64_t nwords) : base_(static_cast<const std::byte*>(base)), nwords_(nwords) {}
  ConstWorkSpace(WorkSpace ws) : base_(ws.base_), nwords_(ws.nwords_) {}  // NOLINT: a writable view reads too

  int64_t nwords() const { return nwords_; }

  template <class T>
  T at(int64_t e) const {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
#ifdef ZP_CHECKED
    int64_t size = nwords_ * 4 / static_cast<int64_t>(sizeof(T));
    if (e < 1 || e > size) detail::wsRangeFault(detail::wsViewName<T>(), e, size);
#endif
    T v;
    std::memcpy(&v, base_ + (e - 1) * static_cast<int64_t>(sizeof(T)), sizeof(T));
    return v;
  }
  int32_t IWA(int64_t k) const { return at<int32_t>(k); }
  double RWA(int64_t j) const { return at<double>(j); }
  float R4(int64_t k) const { return at<float>(k); }
  int64_t I8(int64_t j) const { return at<int64_t>(j); }

  ConstWorkSpace sub(int64_t first, int64_t nwords) const {
    if (nwords < 0 || first < 1 || first - 1 + nwords > nwords_) detail::wsRangeFault("sub-view", first, nwords_);
    return ConstWorkSpace(base_ + (first - 1) * 4, nwords);
  }
  const std::byte* bytes(int64_t k, int64_t n) const {
    if (n < 0 || k < 1 || k - 1 + n > nwords_) detail::wsRangeFault("word block", k, nwords_);
    return base_ + (k - 1) * 4;
  }

 private:
  const std::byte* base_ = nullptr;
  int64_t nwords_ = 0;
};

// "The array that starts at pointer p": element i (1-based) is element p+i-1 of the view as T
// (IWA for int32_t and float, RWA for double and int64_t). Column-major 2-D access with the
// leading dimension ld: (i, j) is element i + (j-1)*ld.
template <class T>
class WsArray {
 public:
  WsArray() = default;
  WsArray(WorkSpace ws, int64_t p) : ws_(ws), p_(p) {}
  WordRef<T> operator()(int64_t i) const { return ws_.at<T>(p_ + i - 1); }
  WordRef<T> operator()(int64_t i, int64_t j, int64_t ld) const { return ws_.at<T>(p_ + i - 1 + (j - 1) * ld); }
  int64_t pointer() const { return p_; }
  WorkSpace space() const { return ws_; }

 private:
  WorkSpace ws_;
  int64_t p_ = 1;
};
// Arrays known only by their start: no end of their own (only the work space bounds them in the
// test build). A database array read by index from its words goes through a located, bounded
// view instead (dms/arrview.h: IntArr, RealArr).
using UnboundedIntArray = WsArray<int32_t>;
using UnboundedRealArray = WsArray<double>;
using UnboundedFloatArray = WsArray<float>;
using UnboundedInt8Array = WsArray<int64_t>;

// The one allocation of the work space, zeroed, released at the end of its scope. It is mapped
// whole from the system (fresh pages read as zero and cost nothing until used), in 2 MB units
// that may be backed by huge pages: a large work space is then touched first in far fewer faults.
class WorkSpaceBlock {
 public:
  WorkSpaceBlock() = default;
  explicit WorkSpaceBlock(int64_t nwords) { allocate(nwords); }
  ~WorkSpaceBlock() { release(); }
  WorkSpaceBlock(const WorkSpaceBlock&) = delete;
  WorkSpaceBlock& operator=(const WorkSpaceBlock&) = delete;

  // Allocates nwords zeroed words; false when the allocation fails (nothing then held).
  bool allocate(int64_t nwords);
  WorkSpace view() const { return WorkSpace(mem_, nwords_); }
  int64_t nwords() const { return nwords_; }

 private:
  void release();
  void* mem_ = nullptr;
  std::size_t mapped_ = 0;  // bytes mapped at mem_
  int64_t nwords_ = 0;
};

}  // namespace dms
