// Mesh parameters by element and section type, and the estimate of display nodes, polygons and
// polygon-list words.
#include "animexp/meshbuild/meshpar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "testsupport/arrviews.h"

namespace {

using testsupport::constIntView;
using testsupport::intView;

struct Estimate {
  int64_t v = -1, p = -1, l = -1;
  bool operator==(const Estimate&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Estimate& e) {
  return os << "(" << e.v << ", " << e.p << ", " << e.l << ")";
}

// MESHSZ of the elements (one geometry each) with the given MESHPR words.
Estimate estimate(const std::vector<int32_t>& meltyp, const std::vector<int32_t>& mgetyp,
                  const std::vector<int32_t>& meshpr) {
  std::vector<int32_t> melgeo;
  for (size_t e = 1; e <= meltyp.size(); ++e) melgeo.push_back(static_cast<int32_t>(e));
  Estimate x;
  animexp::MESHSZ(static_cast<int32_t>(meltyp.size()), constIntView(meshpr), constIntView(meltyp),
                  constIntView(melgeo), static_cast<int32_t>(mgetyp.size()), constIntView(mgetyp), x.v, x.p, x.l, 6);
  return x;
}

// One element at a time: the words MESHDF gives it, and the estimate MESHSZ makes of them.
TEST(MeshParameters, DefaultsAndEstimateByElementKind) {
  struct Row {
    const char* name;
    int32_t type, section, geometry;
    std::vector<int32_t> words;
    Estimate est;
  } rows[] = {
      // plates (1, 1): (k1 + 1)(k2 + 1) nodes, k1 k2 polygons
      {"plate 9", 9, 0, 1, {1, 1, 0, 0, 0}, {4, 1, 4}},
      {"plate 24", 24, 0, 1, {1, 1, 0, 0, 0}, {4, 1, 4}},
      {"quad 28", 28, 0, 1, {1, 1, 0, 0, 0}, {4, 1, 4}},
      {"plate 134", 134, 0, 1, {1, 1, 0, 0, 0}, {4, 1, 4}},
      {"solid 21", 21, 0, 1, {0, 0, 0, 0, 0}, {24, 6, 24}},
      {"shell 25", 25, 0, 1, {0, 0, 0, 0, 0}, {7, 3, 12}},
      {"triangle 133", 133, 0, 1, {0, 0, 0, 0, 0}, {3, 1, 3}},
      {"spring 49", 49, 0, 1, {0, 0, 0, 0, 0}, {72, 64, 256}},
      {"spring 491", 491, 0, 1, {0, 0, 0, 0, 0}, {72, 64, 256}},
      {"spring 496", 496, 0, 1, {0, 0, 0, 0, 0}, {72, 64, 256}},
      {"soil disc 480", 480, 0, 1, {0, 0, 0, 0, 0}, {24, 16, 64}},
      {"soil disc 482", 482, 0, 1, {0, 0, 0, 0, 0}, {24, 16, 64}},
      {"stored shell 1015", 1015, 1, 1, {0, 0, 0, 0, 0}, {1000, 1000, 4000}},
      {"type 1000", 1000, 0, 1, {0, 0, 0, 0, 0}, {80, 50, 200}},
      {"vessel", 120, 0, 1, {0, 0, 0, 0, 0}, {4000, 4000, 16000}},
      {"equipment 150", 150, 0, 1, {0, 0, 0, 0, 0}, {300, 300, 1200}},
      {"equipment 152", 152, 0, 1, {0, 0, 0, 0, 0}, {300, 300, 1200}},
      {"pile", 181, 0, 1, {0, 0, 0, 0, 0}, {80, 50, 200}},
      {"hidden", 0, 0, 1, {0, 0, 0, 0, 0}, {80, 50, 200}},
      {"spring as beam 492", 492, 1, 1, {0, 0, 0, 0, 0}, {80, 50, 200}},
      {"ice", 301, 0, 1, {0, 0, 0, 0, 0}, {80, 50, 200}},
      // beams: pipe k2 (k1 + 2) = 32 nodes, k1 k2 = 16 polygons
      {"pipe", 15, 1, 1, {2, 8, 0, 0, 0}, {32, 16, 64}},
      {"general by properties", 15, 4, 1, {2, 8, 0, 0, 0}, {32, 16, 64}},
      // v = 5: 3 x 8 + 0 x 1 nodes, 2 x 5 polygons
      {"I", 15, 2, 1, {2, 1, 2, 2, 0}, {24, 10, 40}},
      // a = 3: 3 x 8 + 0 x 1 nodes, 2 x 4 polygons
      {"box", 15, 3, 1, {2, 1, 1, 1, 0}, {24, 8, 32}},
      // 3 x 4 + 1 x 0 nodes, 2 x 2 polygons
      {"L", 15, 5, 1, {2, 1, 1, 0, 0}, {12, 4, 16}},
      // 60 x 1 nodes, 20 x 2 polygons
      {"given values", 15, 6, 1, {2, 1, 0, 0, 0}, {60, 40, 160}},
      // 16 segments of 1 division, d = 2: 16 x 6 nodes, 16 x 2 polygons
      {"arbitrary", 15, 9, 1, {2, 0, 0, 0, 0}, {96, 32, 128}},
      // w = 8, u = 4: 8 x 14 + 9 x 3 x 5 nodes, 4 x 12 + 8 x 3 x 4 polygons
      {"solid bar", 15, 13, 1, {2, 2, 2, 0, 0}, {247, 144, 576}},
      {"composite", 15, 14, 1, {2, 2, 2, 2, 0}, {988, 576, 2304}},
      {"section 7", 15, 7, 1, {0, 0, 0, 0, 0}, {0, 0, 0}},
      {"section 8", 15, 8, 1, {0, 0, 0, 0, 0}, {0, 0, 0}},
      {"section 10", 15, 10, 1, {0, 0, 0, 0, 0}, {0, 0, 0}},
      {"section 11", 15, 11, 1, {0, 0, 0, 0, 0}, {0, 0, 0}},
      {"section 12", 15, 12, 1, {0, 0, 0, 0, 0}, {0, 0, 0}},
      {"geometry 0", 15, 1, 0, {0, 0, 0, 0, 0}, {0, 0, 0}},
      {"geometry beyond NGE", 15, 1, 2, {0, 0, 0, 0, 0}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<int32_t> meltyp = {row.type}, melgeo = {row.geometry}, mgetyp = {row.section};
    std::vector<int32_t> meshpr(5, 7);
    animexp::MESHDF(intView(meshpr), 1, constIntView(meltyp), constIntView(melgeo), 1, constIntView(mgetyp));
    EXPECT_EQ(meshpr, row.words);
    Estimate x;
    animexp::MESHSZ(1, constIntView(meshpr), constIntView(meltyp), constIntView(melgeo), 1, constIntView(mgetyp), x.v,
                    x.p, x.l, 6);
    EXPECT_EQ(x, row.est);
  }
}

TEST(MeshParameters, EstimateOfGivenWords) {
  struct Row {
    const char* name;
    int32_t type, section;
    std::vector<int32_t> words;
    Estimate est;
  } rows[] = {
      // divisions (3, 5, 2) packed in word 2, d = 2: 14 + 22 + 10 nodes, 2 x 10 polygons
      {"arbitrary, packed list", 15, 9, {2, 3050200, 0, 0, 0}, {46, 20, 80}},
      // 20 segments of 4 divisions, d = 3: 20 x 26 nodes, 20 x 12 polygons
      {"arbitrary, long list", 15, 9, {3, -20, 4, 0, 0}, {520, 240, 960}},
      // d below 1 counts 2; one segment of 5 divisions: 22 nodes, 10 polygons
      {"arbitrary, d 0", 15, 9, {0, 5000000, 0, 0, 0}, {22, 10, 40}},
      // 3 segments whose division 0 counts 1, d = 2: 3 x 6 nodes, 3 x 2 polygons
      {"arbitrary, divisions 0", 15, 9, {2, -3, 0, 0, 0}, {18, 6, 24}},
      {"plate 3 x 2", 24, 0, {3, 2, 0, 0, 0}, {12, 6, 24}},
      // stations of an integration-point mesh: 1 x 6 nodes, 4 polygons
      {"pipe at integration points", 15, 1, {4, 1, 0, 0, -99}, {6, 4, 16}},
      // w = 10, u = 6: 10 x 18 + 11 x 4 x 7 nodes, 6 x 16 + 10 x 4 x 6 polygons
      {"solid bar, larger", 15, 13, {3, 10, 6, 0, 0}, {488, 336, 1344}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(estimate({row.type}, {row.section}, row.words), row.est);
  }
}

TEST(MeshParameters, EstimateSumsAndSaturates) {
  EXPECT_EQ(estimate({}, {}, {}), (Estimate{0, 0, 0}));
  // A pipe, a plate and a shell: 32 + 4 + 7 nodes, 16 + 1 + 3 polygons, 64 + 4 + 12 words.
  EXPECT_EQ(estimate({15, 9, 25}, {1, 0, 0}, {2, 8, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}), (Estimate{43, 20, 80}));
  // Mesh words at the top of their range exceed 64 bits in one element: held there.
  constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(estimate({15, 15}, {13, 13}, {kBig, kBig, kBig, 0, 0, kBig, kBig, kBig, 0, 0}), (Estimate{kMax, kMax, kMax}));
}

}  // namespace
