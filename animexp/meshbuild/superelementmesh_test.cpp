// Superelements through the engine, on the builder's chain whose elements 2 and 3 stand for stored
// substructures (dbbuild/superelementchain.h; MELSUB lists them as (3, 2), so element 2's records
// lie behind element 3's): the display-mesh build draws the substructures' nodes and elements, and
// the frames read their vertices. Expected values are worked out here from the chain's
// description, m being 1 for element 2 and 2 for element 3:
// - the pipe (element 1, MESHPR 2, 8) takes vertices 1 to 32 and polygons 1 to 16;
// - each substructure's four drawn nodes (NNP 5 less NNPSUP 1) follow, vertices 33 to 36 of
//   element 2 and 37 to 40 of element 3; node j at (m - y_j, x_j, 0.5 + z_j) of its own
//   coordinates (the quarter turn of TRANS0 and its origin), ETA j / 8, YZLOC (j / 4, j / 2),
//   VRTXPR 3; its two drawn elements (NEL 3 less NELSUP 1) are a quadrilateral of the four and a
//   segment of the first and third (polygons 17, 18 of element 2 and 19, 20 of element 3);
// - at step s node j's U m (j s / 4, j s / 2, -j s / 8) turned by TRANS0 (I_CORO 0) moves its
//   vertex by m (-j s / 2, j s / 4, -j s / 8); the pipe's vertices move with the chain, (0, 0, s / 4);
// - element-result component c shows the substructure's nodal result MELRES(c) = 1, 7, 2, 0: its
//   column 2 (-m (100 s + j)) for c = 1, column 1 (m (10 s + j)) for c = 3, zeros for results it
//   does not hold; the utilisation frame shows its result 1, column 2;
// - the nodal-result frame shows the chain's TNPRES on the pipe and 0 on the substructures;
// - the stress frame's component 7 shows the substructure's second TNSTRS column, m s j / 4.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animexp/testing/enginerun_testing.h"
#include "dbbuild/superelementchain.h"

namespace {

using animexp::testing::EngineDatabase;

constexpr int32_t kPipeVertices = 32, kSubVertices = 4;
constexpr int32_t kVertices = kPipeVertices + 2 * kSubVertices;

// The frame index of node j (1..4) of substructure m (1, 2).
std::size_t subVertex(int32_t m, int32_t j) {
  return static_cast<std::size_t>(kPipeVertices + kSubVertices * (m - 1) + j - 1);
}

// The engine on the chain in process (13 words a step record, two steps).
class ChainRun : public EngineDatabase {
 public:
  ChainRun() : EngineDatabase(dbbuild::superelementChainModel(), 3000000) { set("IZIMO", 1); }
  int32_t call(int32_t code, int32_t step, int32_t word1 = 0) {
    std::array<int32_t, 10> ipar{};
    ipar[0] = word1;
    std::array<double, 10> result{};
    std::string movie(256, ' ');
    int32_t ierr = 0;
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, mglres(), 13, 2, 1,
                       animexp::testing::kRaf, animexp::testing::kMsg, ierr);
    return ierr;
  }
  std::vector<double> frame(int64_t count) {
    std::vector<double> v = reals("TSCRA");
    v.resize(static_cast<std::size_t>(count));
    return v;
  }
};

std::vector<int32_t> slice(const std::vector<int32_t>& v, std::size_t from, std::size_t n) {
  return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + n)};
}

TEST(SuperelementMesh, BuildDrawsTheSubstructures) {
  testsupport::ScratchDir dir;
  ChainRun run;
  ASSERT_EQ(run.call(201, 2), 0) << run.messages();
  EXPECT_EQ(run.messages(), "");
  EXPECT_EQ(run.param("NMOVNP"), kVertices);
  EXPECT_EQ(run.param("nNodStru"), kVertices);
  EXPECT_EQ(run.param("NPOLY"), 20);
  // Elements 2 and 3 are shown as type 1015 and own polygons 17, 18 and 19, 20.
  EXPECT_EQ(slice(run.ints("MELTYP"), 0, 3), (std::vector<int32_t>{15, 1015, 1015}));
  EXPECT_EQ(slice(run.ints("MPPOLY"), 0, 4), (std::vector<int32_t>{1, 17, 19, 21}));
  const std::vector<int32_t> mpnpcx = run.ints("MPNPCX"), mnpcex = run.ints("MNPCEX");
  EXPECT_EQ(slice(mpnpcx, 16, 5), (std::vector<int32_t>{65, 69, 71, 75, 77}));
  EXPECT_EQ(slice(mnpcex, 64, 12), (std::vector<int32_t>{33, 34, 35, 36, 33, 35, 37, 38, 39, 40, 37, 39}));

  const std::vector<int32_t> mastel = run.ints("MASTEL");
  const std::vector<double> xyz = run.reals("EXPCOO"), eta = run.reals("ETA"), yz = run.reals("YZLOC"),
                            code = run.reals("VRTXPR");
  for (int32_t i = 1; i <= kPipeVertices; ++i) EXPECT_EQ(mastel[static_cast<std::size_t>(i - 1)], 1) << i;
  const std::array<std::array<double, 3>, 4> own{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}};
  for (int32_t m = 1; m <= 2; ++m)
    for (int32_t j = 1; j <= kSubVertices; ++j) {
      SCOPED_TRACE(std::to_string(m) + " " + std::to_string(j));
      const std::size_t k = subVertex(m, j);
      const std::array<double, 3>& p = own[static_cast<std::size_t>(j - 1)];
      EXPECT_EQ(mastel[k], m + 1);
      EXPECT_EQ(xyz[3 * k], m - p[1]);
      EXPECT_EQ(xyz[3 * k + 1], p[0]);
      EXPECT_EQ(xyz[3 * k + 2], 0.5 + p[2]);
      EXPECT_EQ(eta[k], j / 8.0);
      EXPECT_EQ(yz[2 * k], j / 4.0);
      EXPECT_EQ(yz[2 * k + 1], j / 2.0);
      EXPECT_EQ(code[k], 3.0);
    }
  EXPECT_EQ(mastel[kVertices], 0);  // nothing after the substructures
}

TEST(SuperelementMesh, DisplacementFrames) {
  testsupport::ScratchDir dir;
  ChainRun run;
  ASSERT_EQ(run.call(201, 2), 0) << run.messages();
  for (int32_t s = 1; s <= 2; ++s) {
    for (int32_t c = 0; c <= 3; ++c) {
      SCOPED_TRACE(std::to_string(s) + " " + std::to_string(c));
      ASSERT_EQ(run.call(204, s, c), 0) << run.messages();
      EXPECT_EQ(run.param("mRZimo"), kVertices);
      const std::vector<double> f = run.frame(kVertices);
      auto value = [&](const std::array<double, 3>& d) {
        return c == 0 ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : d[static_cast<std::size_t>(c - 1)];
      };
      for (int32_t i = 1; i <= kPipeVertices; ++i)
        ASSERT_DOUBLE_EQ(f[static_cast<std::size_t>(i - 1)], value({0, 0, s / 4.0})) << i;
      for (int32_t m = 1; m <= 2; ++m)
        for (int32_t j = 1; j <= kSubVertices; ++j)
          EXPECT_DOUBLE_EQ(f[subVertex(m, j)], value({-m * j * s / 2.0, m * j * s / 4.0, -m * j * s / 8.0}))
              << m << " " << j;
    }
  }
  EXPECT_EQ(run.messages(), "");
}

TEST(SuperelementMesh, ResultFrames) {
  testsupport::ScratchDir dir;
  const dbbuild::Model db = dbbuild::superelementChainModel();
  ChainRun run;
  ASSERT_EQ(run.call(201, 2), 0) << run.messages();
  const std::vector<double> eta = run.reals("ETA");
  const std::vector<double> telres = db.array("TELRES").atStep(2).reals;
  ASSERT_EQ(telres.size(), 24u);  // 4 components of NWMNPC 6
  const int32_t s = 2;

  // Substructure m's result of number r at node j (step 2): column 1 holds result 2, column 2
  // result 1.
  auto result = [&](int32_t r, int32_t m, int32_t j) {
    if (r == 2) return m * (10.0 * s + j);
    if (r == 1) return -m * (100.0 * s + j);
    return 0.0;
  };
  auto expectSub = [&](const std::vector<double>& f, const std::function<double(int32_t, int32_t)>& want) {
    for (int32_t m = 1; m <= 2; ++m)
      for (int32_t j = 1; j <= kSubVertices; ++j) EXPECT_EQ(f[subVertex(m, j)], want(m, j)) << m << " " << j;
  };

  // Element results: the pipe's slots 1 and 2 of the component, the substructures' own results.
  const std::array<int32_t, 4> melres{1, 7, 2, 0};
  for (int32_t c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(242, s, c), 0) << run.messages();
    const std::vector<double> f = run.frame(kVertices);
    const std::size_t base = static_cast<std::size_t>(6 * (c - 1));
    for (std::size_t i = 0; i < kPipeVertices; ++i) {
      double h = eta[i];
      if (h > 0.49f && h < 0.51f) h = 0.5;
      ASSERT_DOUBLE_EQ(f[i], (1 - h) * telres[base] + h * telres[base + 1]) << i;
    }
    expectSub(f, [&](int32_t m, int32_t j) { return result(melres[static_cast<std::size_t>(c - 1)], m, j); });
  }

  // Nodal results: the chain's nodes 1 and 2 along the pipe, nothing on the substructures.
  for (int32_t c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(244, s, c), 0) << run.messages();
    const std::vector<double> f = run.frame(kVertices);
    for (std::size_t i = 0; i < kPipeVertices; ++i)
      ASSERT_DOUBLE_EQ(f[i], (1 - eta[i]) * s * (10 * c + 1) + eta[i] * s * (10 * c + 2)) << i;
    expectSub(f, [](int32_t, int32_t) { return 0.0; });
  }

  // Utilisations (no recomputed check): the substructures' result 1.
  ASSERT_EQ(run.call(203, s), 0) << run.messages();
  expectSub(run.frame(kVertices), [&](int32_t m, int32_t j) { return result(1, m, j); });

  // Stresses: the substructures' von Mises column (component 7), zeros for another component.
  for (int32_t c : {1, 7}) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(206, s, c), 0) << run.messages();
    expectSub(run.frame(kVertices), [&](int32_t m, int32_t j) { return c == 7 ? m * s * j / 4.0 : 0.0; });
  }
  EXPECT_EQ(run.messages(), "");
}

}  // namespace
