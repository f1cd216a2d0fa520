// The element table prepared for the display mesh, the soil-spring and pile records and the
// integration-point positions.
#include "animexp/meshbuild/visgeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "animexp/meshbuild/meshpar.h"
#include "dms/luntab.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::constIntView;
using testsupport::constRealView;
using testsupport::intView;
using testsupport::realView;

constexpr int32_t kMsgUnit = 21;

using VisGeo = testsupport::MessageFileTest<kMsgUnit>;

// The preparations in the order of the build: 49 -> 491, the piles counted, negative external
// numbers drawn as beams, beams of MELMOD 2 as stored shells, springs of listed materials and
// passive elements hidden.
TEST(ElementTable, PreparationsInBuildOrder) {
  //                              1   2   3   4    5   6   7    8    9   10
  std::vector<int32_t> meltyp = {49, 49, 491, 15, 15, 181, 496, 49, 181, 24};
  const std::vector<int32_t> melex = {1, -5, -6, -7, 8, 9, 10, 11, 12, 13};
  const std::vector<int32_t> melmod = {0, 0, 0, 2, 1, 0, 0, 0, 0, 2};
  const std::vector<int32_t> melmat = {3, 4, 4, 3, 3, 3, 3, 7, 3, 3};
  const std::vector<int32_t> matinv = {7, 3, 99};  // the first 2 entries count
  const std::vector<int32_t> melpas = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  const dms::IntArr t = intView(meltyp, "MELTYP");
  animexp::IREPL(t, 10, 49, 491);
  EXPECT_EQ(meltyp, (std::vector<int32_t>{491, 491, 491, 15, 15, 181, 496, 491, 181, 24}));
  EXPECT_EQ(animexp::ICOUNT(181, constIntView(meltyp), 10), 2);
  EXPECT_EQ(animexp::ICOUNT(181, constIntView(meltyp), 8), 1);
  animexp::SPRNEG(10, t, constIntView(melex));
  EXPECT_EQ(meltyp, (std::vector<int32_t>{491, 492, 492, 15, 15, 181, 496, 491, 181, 24}));
  animexp::TYP1015(10, t, constIntView(melmod));
  EXPECT_EQ(meltyp, (std::vector<int32_t>{491, 492, 492, 1015, 15, 181, 496, 491, 181, 24}));
  animexp::HIDMAT(10, 2, t, constIntView(melmat), constIntView(matinv));
  // springs (491, 496) of materials 7 and 3 hidden; the 492s and other types keep theirs
  EXPECT_EQ(meltyp, (std::vector<int32_t>{0, 492, 492, 1015, 15, 181, 0, 0, 181, 24}));
  animexp::HIDPAS(10, t, constIntView(melpas));
  EXPECT_EQ(meltyp, (std::vector<int32_t>{0, 492, 492, 1015, 15, 181, 0, 0, 181, 0}));
}

TEST(Eccflg, AnyOfWordsFourToNine) {
  struct Row {
    const char* name;
    std::vector<double> ecc;
    int32_t necc, flag;
  } rows[] = {
      {"plain offsets", {1, 2, 3, 0, 0, 0, 0, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0, 0}, 2, 0},
      {"word 9 of the second record", {1, 2, 3, 0, 0, 0, 0, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0, -1e-9}, 2, 1},
      {"word 4 of the first record", {0, 0, 0, 2, 0, 0, 0, 0, 0}, 1, 1},
      {"beyond NECC", {1, 2, 3, 0, 0, 0, 0, 0, 0, 4, 5, 6, 7, 0, 0, 0, 0, 0}, 1, 0},
      {"no records", {}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(animexp::ECCFLG(constRealView(row.ecc), row.necc), row.flag);
  }
}

// Soil springs and piles: material rows of 50 words.
struct Soil {
  static constexpr int32_t kMxmapr = 50;
  std::vector<double> tmapa;
  std::vector<int32_t> meltyp, melmod, mel2pi, melmat;
  std::vector<double> trot;
  // A material with the given words (1-based).
  int32_t material(std::map<int, double> words) {
    std::vector<double> row(kMxmapr, 0.0);
    for (auto [k, v] : words) row[static_cast<size_t>(k - 1)] = v;
    tmapa.insert(tmapa.end(), row.begin(), row.end());
    return static_cast<int32_t>(tmapa.size() / kMxmapr);
  }
  void element(int32_t type, int32_t mode, int32_t pile, int32_t mat) {
    meltyp.push_back(type);
    melmod.push_back(mode);
    mel2pi.insert(mel2pi.end(), {pile, 0});
    melmat.push_back(mat);
    const double e = static_cast<double>(meltyp.size());
    for (int k = 1; k <= 9; ++k) trot.push_back(10 * e + k);
  }
  int32_t nel() const { return static_cast<int32_t>(meltyp.size()); }
  // ZNTOMO_2 over records of r words, each preset to the code ZNTOMO wrote (its type, 10 for 491).
  std::vector<double> run(int32_t r, int32_t& ierr) {
    std::vector<double> crodat(static_cast<size_t>(r * nel()), 0.0);
    for (int e = 0; e < nel(); ++e) crodat[static_cast<size_t>(e * r)] = meltyp[static_cast<size_t>(e)] == 491 ? 10 : meltyp[static_cast<size_t>(e)];
    animexp::ZNTOMO_2(nel(), intView(meltyp, "MELTYP"), constRealView(trot), constIntView(melmod), constIntView(mel2pi),
                      constIntView(melmat), constRealView(tmapa), kMxmapr, r, realView(crodat, "CRODAT"), kMsgUnit,
                      ierr);
    return crodat;
  }
};

// Word list of a record of r words.
std::vector<double> record(int32_t r, std::map<int, double> words) {
  std::vector<double> rec(static_cast<size_t>(r), 0.0);
  for (auto [k, v] : words) rec[static_cast<size_t>(k - 1)] = v;
  return rec;
}
std::vector<double> recordOf(const std::vector<double>& crodat, int32_t r, int e) {
  return {crodat.begin() + (e - 1) * r, crodat.begin() + e * r};
}
// TROT of element e (10 e + 1 .. 10 e + 9) from word `from`.
std::map<int, double> trotWords(int e, int from, std::map<int, double> words) {
  for (int k = 0; k < 9; ++k) words[from + k] = 10 * e + k + 1;
  return words;
}

TEST_F(VisGeo, SoilSpringsAndPiles) {
  Soil m;
  // s = (100 M11 + M12) / M8: 13.25 and 55; s_max 55, k_max 5000.
  const int32_t soft = m.material({{7, 2000}, {8, 4}, {11, 0.5}, {12, 3}});
  const int32_t stiff = m.material({{7, 5000}, {8, 2}, {11, 1}, {12, 10}});
  const int32_t weak = m.material({{7, 1e-7}, {8, 1}, {11, 1}, {12, 1}});
  const int32_t slim = m.material({{2, 1.5}, {50, 8}});
  const int32_t given = m.material({{2, 2}, {4, 10}, {50, 9}});
  m.element(491, 1, 1, soft);   // 1: a disc, type 481
  m.element(48, 2, 3, stiff);   // 2: a disc of a mode-2 element, type 482
  m.element(491, 1, 1, weak);   // 3: M7 below 1e-6: keeps code 10 and type 491
  m.element(49, 0, 0, soft);    // 4: MEL2PI word 1 is 0: keeps its code and type
  m.element(181, 0, 0, slim);   // 5: D = 3, height D / 5
  m.element(181, 0, 0, given);  // 6: D = 4, height M4 / D
  m.element(496, 0, 1, stiff);  // 7: not a soil-spring type
  int32_t ierr = 0;
  const std::vector<double> crodat = m.run(13, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
  const double size1 = std::max(2.0, std::sqrt(13.25 / 55.0) * 10 * 5000 / 2000);  // 12.27...
  struct Row {
    int e;
    std::vector<double> rec;
  } rows[] = {
      {1, record(13, trotWords(1, 5, {{1, 480}, {2, 2000}, {3, 4}, {4, size1}}))},
      {2, record(13, trotWords(2, 5, {{1, 480}, {2, 5000}, {3, 2}, {4, 10}}))},
      {3, record(13, {{1, 10}})},
      {4, record(13, {{1, 49}})},
      {5, record(13, trotWords(5, 4, {{1, 181}, {2, 3}, {3, 0.6}}))},
      {6, record(13, trotWords(6, 4, {{1, 181}, {2, 4}, {3, 2.5}}))},
      {7, record(13, {{1, 496}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.e);
    const std::vector<double> got = recordOf(crodat, 13, row.e);
    for (size_t k = 0; k < 13; ++k) EXPECT_DOUBLE_EQ(got[k], row.rec[k]) << "word " << k + 1;
  }
  EXPECT_EQ(m.meltyp, (std::vector<int32_t>{481, 482, 491, 49, 181, 181, 496}));
}

// s_max of 0 or an s below 0 gives the smallest disc; a record of 10 words keeps 6 words of TROT.
TEST_F(VisGeo, SoilDiscWithoutAPositiveLargestS) {
  struct Row {
    const char* name;
    std::map<int, double> first, second;
    double size1, size2;
  } rows[] = {
      {"all s 0", {{7, 2}, {8, 1}}, {{7, 3}, {8, 1}}, 2, 2},
      {"a negative s", {{7, 2}, {8, 1}, {11, -1}}, {{7, 3}, {8, 1}, {11, 1}}, 2, 10},
      {"every s negative", {{7, 2}, {8, 1}, {12, -1}}, {{7, 3}, {8, 1}, {12, -5}}, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Soil m;
    m.element(480, 0, 1, m.material(row.first));
    m.element(481, 1, 1, m.material(row.second));
    int32_t ierr = 0;
    const std::vector<double> crodat = m.run(10, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(crodat[3], row.size1);
    EXPECT_EQ(crodat[13], row.size2);
    EXPECT_EQ(recordOf(crodat, 10, 1)[9], 16);  // TROT word 6 of element 1 in word 10
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(VisGeo, PileOfAnotherKindFails) {
  struct Row {
    const char* name;
    std::map<int, double> pile;
  } rows[] = {
      {"kind 7", {{2, 1.5}, {50, 7}}},
      {"kind 9 of diameter 0", {{2, 0}, {4, 10}, {50, 9}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Soil m;
    m.element(491, 0, 1, m.material({{7, 2}, {8, 1}}));
    m.element(181, 0, 0, m.material(row.pile));
    m.element(181, 0, 0, m.material({{2, 1}, {50, 8}}));
    int32_t ierr = -1;
    const std::vector<double> crodat = m.run(13, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(crodat[0], 480);                                   // the spring was written
    EXPECT_EQ(recordOf(crodat, 13, 2), record(13, {{1, 181}}));  // as ZNTOMO left it
    EXPECT_EQ(recordOf(crodat, 13, 3), record(13, {{1, 181}}));  // not reached
  }
  EXPECT_EQ(messages(), "\n  *** ERROR IN ZNTOMO_2 ***\n\n  *** ERROR IN ZNTOMO_2 ***\n");
}

// Integration-point records: the positions into the records and the LINE code (IPPOS) and the mesh
// parameters of a mesh at the integration points (MESHIP).
TEST(IntegrationPoints, PositionsCodesAndMeshWords) {
  struct Row {
    const char* name;
    int32_t r;
    double code;                  // record word 1 before (5 and 6: the ARBOPN counts a, b)
    std::vector<int32_t> mippar;  // the element's record
    int32_t nodes;
    std::map<int, double> rec;     // the record after IPPOS
    std::vector<int32_t> meshpr;  // MESHPR after MESHDF (pipe: 2, 8) and MESHIP
  } rows[] = {
      {"kind 1, 5 positions, 2 nodes, R 25", 25, 1, {1, 5, 0, 250, 500, 750, 1000}, 2,
       {{1, 8}, {21, 0}, {22, 0.25}, {23, 0.5}, {24, 0.75}, {25, 1}}, {4, 1, 0, 0, -99}},
      {"kind 1, 5 positions, 2 nodes, R 24: no room", 24, 1, {1, 5, 0, 250, 500, 750, 1000}, 2, {{1, 8}},
       {4, 1, 0, 0, -99}},
      {"3 nodes: positions only", 25, 1, {1, 5, 0, 250, 500, 750, 1000}, 3,
       {{1, 1}, {22, 0.25}, {23, 0.5}, {24, 0.75}, {25, 1}}, {2, 8, 0, 0, 0}},
      {"4 nodes: positions only", 25, 1, {1, 5, 0, 250, 500, 750, 1000}, 4,
       {{1, 1}, {22, 0.25}, {23, 0.5}, {24, 0.75}, {25, 1}}, {2, 8, 0, 0, 0}},
      {"kind 2", 25, 1, {2, 3, 100, 500, 900}, 2, {{1, 1}, {21, 0.1}, {22, 0.5}, {23, 0.9}}, {2, 2, 0, 0, -99}},
      {"fewer words than positions", 25, 1, {1, 5, 0, 250, 500}, 2, {{1, 8}}, {4, 1, 0, 0, -99}},
      {"kind 0", 25, 1, {0, 2, 0, 1000}, 2, {{1, 1}, {21, 0}, {22, 1}}, {2, 8, 0, 0, 0}},
      {"one word", 25, 1, {1}, 2, {{1, 1}}, {2, 8, 0, 0, 0}},
      // ARBOPN with 2 points and 1 segment: positions from word 2*2 + 3*1 + 7 = 14
      {"ARBOPN", 20, 4, {1, 3, 100, 500, 900}, 3, {{1, 4}, {14, 0.1}, {15, 0.5}, {16, 0.9}}, {2, 8, 0, 0, 0}},
      // 3 + 14 exceeds R = 16: nothing copied
      {"ARBOPN without room", 16, 4, {1, 3, 100, 500, 900}, 3, {{1, 4}}, {2, 8, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> crodat(static_cast<size_t>(row.r), 0.0);
    crodat[0] = row.code;
    if (row.code == 4) {
      crodat[4] = 2;
      crodat[5] = 1;
    }
    std::vector<int32_t> mippar = row.mippar;
    const std::vector<int32_t> mpmippar = {1, static_cast<int32_t>(mippar.size()) + 1};
    const std::vector<int32_t> mpmnpc = {1, 1 + row.nodes};
    animexp::IPPOS(1, constIntView(mpmippar), constIntView(mippar), constIntView(mpmnpc), realView(crodat), row.r);
    std::map<int, double> want = row.rec;
    if (row.code == 4) want.insert({{5, 2}, {6, 1}});
    EXPECT_EQ(crodat, record(row.r, want));

    std::vector<int32_t> meshpr(5, -1);
    const std::vector<int32_t> meltyp = {15}, melgeo = {1}, mgetyp = {1};
    animexp::MESHDF(intView(meshpr), 1, constIntView(meltyp), constIntView(melgeo), 1, constIntView(mgetyp));
    animexp::MESHIP(1, constIntView(mpmippar), constIntView(mippar), constIntView(mpmnpc), intView(meshpr));
    EXPECT_EQ(meshpr, row.meshpr);
  }
}

// Pointers of MPMIPPAR outside MIPPAR are skipped by both routines.
TEST(IntegrationPoints, PointersOutsideTheRecordsAreSkipped) {
  const std::vector<int32_t> mippar = {1, 2, 0, 1000};
  struct Row {
    const char* name;
    std::vector<int32_t> mpmippar;
  } rows[] = {
      {"beyond the end", {3, 6}},
      {"before the start", {0, 3}},
      {"far beyond", {2147483000, 2147483647}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> crodat(25, 0.0);
    crodat[0] = 1;
    const std::vector<int32_t> mpmnpc = {1, 3};
    animexp::IPPOS(1, constIntView(row.mpmippar), constIntView(mippar, "MIPPAR"), constIntView(mpmnpc),
                   realView(crodat), 25);
    EXPECT_EQ(crodat, record(25, {{1, 1}}));
    std::vector<int32_t> meshpr = {2, 8, 0, 0, 0};
    animexp::MESHIP(1, constIntView(row.mpmippar), constIntView(mippar, "MIPPAR"), constIntView(mpmnpc),
                    intView(meshpr));
    EXPECT_EQ(meshpr, (std::vector<int32_t>{2, 8, 0, 0, 0}));
  }
}

}  // namespace
