// A superelement through the engine, on the builder's chain whose element 2 stands for a stored
// substructure (dbbuild/superelementchain.h): the display-mesh build draws the substructure's
// nodes and elements, and the frames read its vertices. Expected values are worked out here from
// the chain's description:
// - the pipe (element 1, MESHPR 2, 8) takes vertices 1 to 32 and polygons 1 to 16;
// - the substructure's four drawn nodes (NNP 5 less NNPSUP 1) follow as vertices 33 to 36, node j
//   at (1 - y_j, x_j, 0.5 + z_j) of its own coordinates (the quarter turn of TRANS0 and its
//   origin), ETA j / 8, YZLOC (j / 4, j / 2), VRTXPR 3, MASTEL 2; its two drawn elements (NEL 3
//   less NELSUP 1) are polygons 17 (33, 34, 35, 36) and 18 (33, 35);
// - at step s node j's U (j s / 4, j s / 2, -j s / 8) turned by TRANS0 (I_CORO 0) moves vertex
//   32 + j by (-j s / 2, j s / 4, -j s / 8); the pipe's vertices move with the chain, (0, 0, s / 4);
// - element-result component c shows the substructure's nodal result MELRES(c) = 1, 7, 2, 0: its
//   column 2 (-(100 s + j)) for c = 1, column 1 (10 s + j) for c = 3, zeros for results it does not
//   hold; the utilisation frame shows its result 1, column 2;
// - the nodal-result frame shows the chain's TNPRES on the pipe and 0 on the substructure;
// - the stress frame's component 7 shows the substructure's second TNSTRS column, s j / 4.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "animexp/enginerun_testing.h"
#include "dbbuild/superelementchain.h"

namespace {

using animexp::testing::EngineDatabase;

constexpr int32_t kPipeVertices = 32, kSubVertices = 4;
constexpr int32_t kVertices = kPipeVertices + kSubVertices;

// The engine on the chain in process (13 words a step record, two steps).
class ChainRun : public EngineDatabase {
 public:
  ChainRun() : EngineDatabase(dbbuild::superelementChainModel(), 3000000) { set("IZIMO", 1); }
  int32_t call(int32_t code, int32_t step, int32_t word1 = 0) {
    std::array<int32_t, 10> ipar{};
    ipar[0] = word1;
    std::array<double, 10> result{};
    std::string movie(256, ' ');
    int32_t e = 0, ierr = 0;
    const int32_t p = dms::ARGTIP(ws(), "MGLRES", 0, e);
    const int32_t n = dms::DMSPRP(ws(), "MGLRES", 1);
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, ws().sub(p, n), 13, 2, 1,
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

TEST(SuperelementMesh, BuildDrawsTheSubstructure) {
  testsupport::ScratchDir dir;
  ChainRun run;
  ASSERT_EQ(run.call(201, 2), 0) << run.messages();
  EXPECT_EQ(run.messages(), "");
  EXPECT_EQ(run.param("NMOVNP"), kVertices);
  EXPECT_EQ(run.param("nNodStru"), kVertices);
  EXPECT_EQ(run.param("NPOLY"), 18);
  // Element 2 is shown as type 1015 and owns polygons 17 and 18.
  EXPECT_EQ(run.ints("MELTYP")[1], 1015);
  EXPECT_EQ(slice(run.ints("MPPOLY"), 0, 3), (std::vector<int32_t>{1, 17, 19}));
  const std::vector<int32_t> mpnpcx = run.ints("MPNPCX"), mnpcex = run.ints("MNPCEX");
  EXPECT_EQ(slice(mpnpcx, 16, 3), (std::vector<int32_t>{65, 69, 71}));
  EXPECT_EQ(slice(mnpcex, 64, 6), (std::vector<int32_t>{33, 34, 35, 36, 33, 35}));

  const std::vector<int32_t> mastel = run.ints("MASTEL");
  const std::vector<double> xyz = run.reals("EXPCOO"), eta = run.reals("ETA"), yz = run.reals("YZLOC"),
                            code = run.reals("VRTXPR");
  for (int32_t i = 1; i <= kPipeVertices; ++i) EXPECT_EQ(mastel[static_cast<std::size_t>(i - 1)], 1) << i;
  const std::array<std::array<double, 3>, 4> own{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}};
  for (int32_t j = 1; j <= kSubVertices; ++j) {
    SCOPED_TRACE(j);
    const std::size_t k = static_cast<std::size_t>(kPipeVertices + j - 1);
    const std::array<double, 3>& p = own[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(mastel[k], 2);
    EXPECT_EQ(xyz[3 * k], 1 - p[1]);
    EXPECT_EQ(xyz[3 * k + 1], p[0]);
    EXPECT_EQ(xyz[3 * k + 2], 0.5 + p[2]);
    EXPECT_EQ(eta[k], j / 8.0);
    EXPECT_EQ(yz[2 * k], j / 4.0);
    EXPECT_EQ(yz[2 * k + 1], j / 2.0);
    EXPECT_EQ(code[k], 3.0);
  }
  EXPECT_EQ(mastel[kVertices], 0);  // nothing after the substructure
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
      for (int32_t j = 1; j <= kSubVertices; ++j)
        EXPECT_DOUBLE_EQ(f[static_cast<std::size_t>(kPipeVertices + j - 1)],
                         value({-j * s / 2.0, j * s / 4.0, -j * s / 8.0}))
            << j;
    }
  }
  EXPECT_EQ(run.messages(), "");
}

TEST(SuperelementMesh, ResultFrames) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = dbbuild::superelementChainModel();
  ChainRun run;
  ASSERT_EQ(run.call(201, 2), 0) << run.messages();
  const std::vector<double> eta = run.reals("ETA");
  std::vector<double> telres;
  for (const dbbuild::Array& a : m.arrays)
    if (a.name == "TELRES") telres = a.atStep(2).reals;
  ASSERT_EQ(telres.size(), 16u);  // 4 components of NWMNPC 4
  const int32_t s = 2;

  // Element results: the pipe's slots 1 and 2 of the component, the substructure's own results.
  const std::array<std::vector<double>, 4> sub{std::vector<double>{-201, -202, -203, -204}, {0, 0, 0, 0},
                                               {21, 22, 23, 24}, {0, 0, 0, 0}};
  for (int32_t c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(242, s, c), 0) << run.messages();
    const std::vector<double> f = run.frame(kVertices);
    const std::size_t base = static_cast<std::size_t>(4 * (c - 1));
    for (std::size_t i = 0; i < kPipeVertices; ++i) {
      double h = eta[i];
      if (h > 0.49f && h < 0.51f) h = 0.5;
      ASSERT_DOUBLE_EQ(f[i], (1 - h) * telres[base] + h * telres[base + 1]) << i;
    }
    for (std::size_t j = 0; j < kSubVertices; ++j)
      EXPECT_EQ(f[kPipeVertices + j], sub[static_cast<std::size_t>(c - 1)][j]) << j;
  }

  // Nodal results: the chain's nodes 1 and 2 along the pipe, nothing on the substructure.
  for (int32_t c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(244, s, c), 0) << run.messages();
    const std::vector<double> f = run.frame(kVertices);
    for (std::size_t i = 0; i < kPipeVertices; ++i)
      ASSERT_DOUBLE_EQ(f[i], (1 - eta[i]) * s * (10 * c + 1) + eta[i] * s * (10 * c + 2)) << i;
    for (std::size_t j = 0; j < kSubVertices; ++j) EXPECT_EQ(f[kPipeVertices + j], 0.0) << j;
  }

  // Utilisations (no recomputed check): the substructure's result 1.
  ASSERT_EQ(run.call(203, s), 0) << run.messages();
  {
    const std::vector<double> f = run.frame(kVertices);
    for (std::size_t j = 0; j < kSubVertices; ++j) EXPECT_EQ(f[kPipeVertices + j], sub[0][j]) << j;
  }

  // Stresses: the substructure's von Mises column (component 7), zeros for another component.
  for (int32_t c : {1, 7}) {
    SCOPED_TRACE(c);
    ASSERT_EQ(run.call(206, s, c), 0) << run.messages();
    const std::vector<double> f = run.frame(kVertices);
    for (std::size_t j = 0; j < kSubVertices; ++j)
      EXPECT_EQ(f[kPipeVertices + j], c == 7 ? s * (j + 1) / 4.0 : 0.0) << j;
  }
  EXPECT_EQ(run.messages(), "");
}

}  // namespace
