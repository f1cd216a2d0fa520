// Reading back what the generators of the record-driven shapes wrote, for their tests: a node's
// place, a polygon's vertex list, the quadrilaterals of a ring mesh, and a local offset placed
// by a placement matrix.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dispmesh/meshsink_testing.h"

namespace dispmesh::testing {

// A node word left from before, which a generator that writes no node words must keep.
inline constexpr double kOldWord = -7.5;

// Mesh arrays of mxvxpr node words a node, every word holding kOldWord.
struct KeptWordsArrays : MeshArrays {
  KeptWordsArrays(int64_t nodes, int64_t polys, int32_t mxvxpr = 1) : MeshArrays(nodes, polys, 4 * polys, mxvxpr) {
    vrtxpr_.assign(vrtxpr_.size(), kOldWord);
  }
};

// EXPCOO of display node k.
inline std::array<double, 3> at(const MeshArrays& a, int64_t k) {
  const std::size_t i = 3 * static_cast<std::size_t>(k - 1);
  return {a.expcoo_[i], a.expcoo_[i + 1], a.expcoo_[i + 2]};
}

// The vertex list of polygon q.
inline std::vector<int32_t> polygon(const MeshArrays& a, int64_t q) {
  const std::size_t p = static_cast<std::size_t>(q - 1);
  return std::vector<int32_t>(a.mnpcex_.begin() + a.mpnpcx_[p] - 1, a.mnpcex_.begin() + a.mpnpcx_[p + 1] - 1);
}

// VRTXPR word w (1-based) of display node k.
inline double nodeWord(const MeshArrays& a, int64_t k, int64_t w) {
  return a.vrtxpr_[static_cast<std::size_t>(a.sink.MXVXPR * (k - 1) + w - 1)];
}

// Polygons firstPoly .. are the quadrilaterals of rings + 1 rings of m nodes numbered ring after
// ring from firstNode: (j, l), (j, l + 1), (j + 1, l + 1), (j + 1, l), l + 1 after m being 1.
inline void expectRingQuads(const MeshArrays& a, int64_t firstPoly, int64_t firstNode, int64_t rings, int64_t m) {
  auto node = [&](int64_t j, int64_t l) { return static_cast<int32_t>(firstNode + (j - 1) * m + (l - 1)); };
  int64_t q = firstPoly;
  for (int64_t j = 1; j <= rings; ++j)
    for (int64_t l = 1; l <= m; ++l, ++q) {
      const int64_t l2 = l == m ? 1 : l + 1;
      ASSERT_EQ(polygon(a, q), (std::vector<int32_t>{node(j, l), node(j, l2), node(j + 1, l2), node(j + 1, l)}))
          << "polygon " << q;
    }
}

// c + T^T v, T the rows x, y, z of a placement given by columns in words 1 to 9.
inline std::array<double, 3> placed(const std::vector<double>& T, const std::array<double, 3>& c,
                                    const std::array<double, 3>& v) {
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    double s = 0.0;
    for (std::size_t j = 0; j < 3; ++j) s = s + T[3 * i + j] * v[j];
    out[i] = c[i] + s;
  }
  return out;
}

// The three components of two points agree within tol.
inline void expectNear(const std::array<double, 3>& got, const std::array<double, 3>& want, double tol = 1e-12) {
  for (std::size_t d = 0; d < 3; ++d) EXPECT_NEAR(got[d], want[d], tol) << "component " << d;
}

}  // namespace dispmesh::testing
