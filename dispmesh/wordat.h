// Checked 1-based access to a word of a caller's array in the display-mesh generators.
#pragma once

#include <cstdint>
#include <span>

#include "dms/failure.h"

namespace dispmesh::detail {

// Word i (1-based) of a caller's array; an array that does not hold it breaks the caller's
// contract, named by name.
template <typename T>
T& wordAt(std::span<T> a, int64_t i, const char* name) {
  dms::expects(i >= 1 && static_cast<uint64_t>(i) <= a.size(), name);
  return a[static_cast<std::size_t>(i - 1)];
}

}  // namespace dispmesh::detail
