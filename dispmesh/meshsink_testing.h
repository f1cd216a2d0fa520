// Display-mesh arrays of given capacities held by a test, with a MeshSink over them, and the
// peak memory of the test process.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "dispmesh/meshsink.h"

namespace dispmesh::testing {

class MeshArrays {
 public:
  MeshArrays(int64_t nodes, int64_t polys, int64_t vertices, int32_t mxvxpr = 1)
      : expcoo_(3 * nodes), eta_(nodes), yzloc_(2 * nodes), vrtxpr_(mxvxpr * nodes), mastel_(nodes),
        mnpcex_(vertices), mpnpcx_(polys + 1) {
    sink.EXPCOO = dms::UnboundedRealArray(reals(expcoo_), 1);
    sink.ETA = dms::UnboundedRealArray(reals(eta_), 1);
    sink.YZLOC = dms::UnboundedRealArray(reals(yzloc_), 1);
    sink.VRTXPR = dms::UnboundedRealArray(reals(vrtxpr_), 1);
    sink.MASTEL = dms::UnboundedIntArray(ints(mastel_), 1);
    sink.MNPCEX = dms::UnboundedIntArray(ints(mnpcex_), 1);
    sink.MPNPCX = dms::UnboundedIntArray(ints(mpnpcx_), 1);
    sink.MXVXPR = mxvxpr;
    sink.maxNodes = nodes;
    sink.maxPolys = polys;
    sink.maxVertices = vertices;
    if (!mpnpcx_.empty()) mpnpcx_[0] = 1;
  }
  MeshArrays(const MeshArrays&) = delete;
  MeshArrays& operator=(const MeshArrays&) = delete;

  MeshSink sink;
  std::vector<double> expcoo_, eta_, yzloc_, vrtxpr_;
  std::vector<int32_t> mastel_, mnpcex_, mpnpcx_;

 private:
  static dms::WorkSpace reals(std::vector<double>& v) {
    return dms::WorkSpace(v.data(), 2 * static_cast<int64_t>(v.size()));
  }
  static dms::WorkSpace ints(std::vector<int32_t>& v) {
    return dms::WorkSpace(v.data(), static_cast<int64_t>(v.size()));
  }
};

// The largest resident size the process has had so far, in kilobytes: a generator that sizes a
// table from a huge mesh word shows as a jump.
inline int64_t peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Growth of the peak resident size that a generator call of the tests may cause (64 MB).
inline constexpr int64_t kMeshCallPeakGrowthKb = 64 * 1024;

}  // namespace dispmesh::testing
