// Checks of the display nodes and polygons that the section generators write, for their tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dispmesh/meshsink_testing.h"

namespace dispmesh::testing {

// One expected node: code, ETA, YZLOC y, z, EXPCOO x, y, z.
using NodeRow = std::array<double, 7>;

// The ends (1, 2, 3) and (1.5, 2, 7.3), and a placement whose local x, y, z rows are
// (0.6, 0, 0.8), (0, 1, 0) and (-0.8, 0, 0.6).
inline const std::vector<double> kSweepXyz = {1, 2, 3, 1.5, 2, 7.3};
inline const std::vector<double> kSweepPlacement = {0.6, 0, -0.8, 0, 1, 0, 0.8, 0, 0.6, 1, 2, 3};

// Nodes first, first + 1, ... hold the rows exactly, with MASTEL elem.
inline void expectNodes(const MeshArrays& a, int32_t first, const std::vector<NodeRow>& rows, int32_t elem) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "node " << first + static_cast<int32_t>(i));
    const std::size_t k = static_cast<std::size_t>(first - 1) + i;
    const NodeRow& r = rows[i];
    EXPECT_EQ(a.vrtxpr_[static_cast<std::size_t>(a.sink.MXVXPR) * k], r[0]);
    EXPECT_EQ(a.eta_[k], r[1]);
    EXPECT_EQ(a.yzloc_[2 * k], r[2]);
    EXPECT_EQ(a.yzloc_[2 * k + 1], r[3]);
    EXPECT_EQ(a.expcoo_[3 * k], r[4]);
    EXPECT_EQ(a.expcoo_[3 * k + 1], r[5]);
    EXPECT_EQ(a.expcoo_[3 * k + 2], r[6]);
    EXPECT_EQ(a.mastel_[k], elem);
  }
}

// Polygons first, first + 1, ... have 4 vertices each, the lists of quads.
inline void expectQuads(const MeshArrays& a, int32_t first, const std::vector<std::array<int32_t, 4>>& quads) {
  for (std::size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "polygon " << first + static_cast<int32_t>(i));
    const std::size_t q = static_cast<std::size_t>(first - 1) + i;
    const int32_t v = a.mpnpcx_[q];
    ASSERT_EQ(a.mpnpcx_[q + 1], v + 4);
    for (std::size_t m = 0; m < 4; ++m) EXPECT_EQ(a.mnpcex_[static_cast<std::size_t>(v - 1) + m], quads[i][m]);
  }
}

}  // namespace dispmesh::testing
