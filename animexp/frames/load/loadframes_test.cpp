// Load, mass, pressure and coefficient evaluators on hand-made arrays. Expected values are worked
// out from the evaluators' rules: FIXEND's end shares 0.35 and 0.15 held as 4-byte reals, wind
// angles atan2(-z, y) times 180 / 3.14159 (the 8-byte decimal) folded into 0..180.
#include "animexp/frames/load/loadframes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/frames/load/coefframes.h"
#include "animexp/frames/material/matframes.h"
#include "dms/util.h"
#include "testsupport/msgfile.h"

namespace {

constexpr int32_t kUnit = 17;
constexpr double kU = dms::UNDEFINED_VALUE;
const double kA = 0.35f, kB = 0.15f;  // FIXEND's end shares

template <class T>
dms::ArrView<T> view(std::vector<T>& v, std::string_view name) {
  return {dms::WorkSpace(v.data(), std::ssize(v) * static_cast<int64_t>(sizeof(T) / 4)), name};
}

class LoadFrames : public testsupport::MessageFileTest<kUnit> {
 protected:
  std::vector<double> frame, node;
  // A frame of 3 nmovnp values and a node scratch of 3 nnp, both prefilled with -7.
  void vectors(int64_t nmovnp, int32_t nnp) {
    frame.assign(static_cast<std::size_t>(3 * nmovnp), -7.0);
    node.assign(static_cast<std::size_t>(3 * nnp), -7.0);
  }
  animexp::ElementTable table(std::vector<int32_t>& types) {
    animexp::ElementTable t;
    t.meltyp = view(types, "MELTYP");
    t.nel = static_cast<int32_t>(types.size());
    return t;
  }
};

// A beam of length 10 under a uniform load puts half of it on each end (5q, up to the 4-byte end
// shares); a triangular load puts 0.15 L q2 on end 1 and 0.35 L q2 on end 2.
TEST_F(LoadFrames, FixedEndForces) {
  std::array<double, 6> f{};
  const std::array<double, 6> uniform = {1, 2, 3, 1, 2, 3}, triangular = {0, 0, 0, 0, 6, 0};
  animexp::FIXEND(6, 8, 0, uniform, f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(f[static_cast<std::size_t>(k)], 10 * (kA * (k + 1) + kB * (k + 1)));
    EXPECT_EQ(f[static_cast<std::size_t>(k + 3)], 10 * (kB * (k + 1) + kA * (k + 1)));
  }
  EXPECT_EQ(f[0], 5.0);  // the two 4-byte shares add up to one half
  animexp::FIXEND(0, 0, -10, triangular, f);
  EXPECT_EQ(f, (std::array<double, 6>{0, 10 * (kB * 6), 0, 0, 10 * (kA * 6), 0}));
  EXPECT_NE(f[1], 10 * (0.15 * 6));  // not the 8-byte share
}

// Concentrated loads (node k: (k, 0, 0)) and the end forces of beam 1 (nodes 1, 2, length 10,
// uniform (0, 0, 2)) and beam 2 (nodes 3, 4: (0, 0, 10) to (3, 0, 10) with an eccentricity
// (0, 4, 0) at its second node, length 5, q2 (0, 6, 0)); element 3 is a plate. Nodes 2 and 3 share
// vertex 2, node 4 has no vertex.
TEST_F(LoadFrames, ConcentratedAndBeamLoads) {
  std::vector<int32_t> types = {15, 15, 9}, mnpc = {1, 2, 3, 4, 1, 2, 3}, mpmnpc = {1, 3, 5, 8},
                       melecc = {0, 0, 0, 1, 0, 0, 0}, mzn = {1, 2, 2, 0};
  std::vector<double> tcoord = {0, 0, 0, 10, 0, 0, 0, 0, 10, 3, 0, 10}, ecc = {0, 4, 0, 0, 0, 0, 0, 0, 0};
  std::vector<double> cloadt(24, 0.0), cumdlo(18, 0.0);
  for (int k = 1; k <= 4; ++k) cloadt[static_cast<std::size_t>(6 * (k - 1))] = k;
  cumdlo[2] = 2, cumdlo[5] = 2, cumdlo[6 + 4] = 6;
  cumdlo[12 + 2] = 100;  // the plate's row is not read
  const animexp::Coordinates co{view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), view(melecc, "MELECC"),
                                view(tcoord, "TCOORD"), view(ecc, "ECC")};
  vectors(3, 4);
  int32_t ierr = 0;
  animexp::Xmov36(table(types), 4, co, view(cloadt, "CLOADT"), view(cumdlo, "CUMDLO"), view(frame, "TSCRA"),
                  view(node, "TSCRA"), 3, view(mzn, "MZNN2SNP"), kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  const double z1 = 10 * (kA * 2 + kB * 2), z2 = 10 * (kB * 2 + kA * 2), y3 = 5 * (kB * 6);
  EXPECT_EQ(frame, (std::vector<double>{1, 0, z1, 2 + 3, y3, z2, 0, 0, 0}));
  EXPECT_EQ(messages(), "");
}

// A COOELM that fails (an eccentricity beyond ECC) stops the loads: nothing is scattered.
TEST_F(LoadFrames, ConcentratedLoadsStopOnFailingCoordinates) {
  std::vector<int32_t> types = {15}, mnpc = {1, 2}, mpmnpc = {1, 3}, melecc = {0, 2}, mzn = {1, 2};
  std::vector<double> tcoord = {0, 0, 0, 1, 0, 0}, ecc(9, 0.0), cloadt(12, 1.0), cumdlo(6, 1.0);
  const animexp::Coordinates co{view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), view(melecc, "MELECC"),
                                view(tcoord, "TCOORD"), view(ecc, "ECC")};
  vectors(2, 2);
  int32_t ierr = 0;
  animexp::Xmov36(table(types), 2, co, view(cloadt, "CLOADT"), view(cumdlo, "CUMDLO"), view(frame, "TSCRA"),
                  view(node, "TSCRA"), 2, view(mzn, "MZNN2SNP"), kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(frame, std::vector<double>(6, 0.0));
  const std::string m = messages();
  EXPECT_NE(m.find("*** ERROR IN LOA_0200 ***\n*** ERROR IN Xmov36         ***\n***                         ***\n"),
            std::string::npos)
      << m;
}

// Load case 1: node 1 type 11 (1, 2, 3) then again (9, 9, 9); beam 1 type 21 (1, 2, 3 | 4, 5, 6);
// element 2 type 31 (7, 8, 9); plate 3 type 32 (11); beam 1 type 33 (5, 5, 5); node 2 type 11 with
// two values (4, 5). Load case 2: node 3 type 11 (1, 1, 1). NLDCS 2.
struct Loads {
  std::vector<int32_t> mploads = {1, 8, 9}, mloanos = {1, 1, 1, 2, 3, 1, 2, 3}, mloadtyp = {11, 11, 21, 31, 32, 33, 11, 11},
                       mptloa = {1, 4, 7, 13, 16, 17, 20, 22};
  std::vector<double> tloa = {1, 2, 3, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 5, 5, 5, 4, 5, 1, 1, 1};
  animexp::LoadArrays arrays() {
    return {view(mploads, "MPLOADS"), view(mloanos, "MLOANOS"), view(mloadtyp, "MLOADTYP"), view(mptloa, "MPTLOA"),
            view(tloa, "TLOA"), 2};
  }
};

TEST_F(LoadFrames, NodalLoadsOfALoadCase) {
  Loads l;
  std::vector<int32_t> mzn = {1, 2, 3, 4};
  struct Case {
    int32_t code;
    std::vector<double> want;
  };
  const Case cases[] = {
      {10021, {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}},  // the first record of node 1; node 2's short record
      {10020, std::vector<double>(12, 0.0)},           // units digit 0
      {20021, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0}},
      {30021, std::vector<double>(12, 0.0)},           // beyond NLDCS
      {1, std::vector<double>(12, 0.0)},               // case 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    vectors(4, 4);
    int32_t ierr = 0;
    animexp::XMOVNL(4, l.arrays(), view(frame, "TSCRA"), view(node, "TSCRA"), 4, view(mzn, "MZNN2SNP"), c.code, kUnit,
                    ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(frame, c.want);
  }
}

TEST_F(LoadFrames, ElementLoadsOfALoadCase) {
  Loads l;
  std::vector<int32_t> types = {15, 15, 9}, mastel = {1, 1, 2, 3, 0};
  std::vector<double> eta = {0.25, 1, 0.5, 2, 0};
  struct Case {
    int32_t code;
    std::vector<double> want;
  };
  const Case cases[] = {
      {12010, {0.75 * 2 + 0.25 * 5, 5, 0, 0, 0}},  // component 2 along beam 1; beam 2 has no beam load
      {11010, {0.75 * 1 + 0.25 * 4, 4, 0, 0, 0}},
      {12100, {5, 5, 8, 11, 0}},                   // types 33, 31 and the single value of type 32
      {13100, {5, 5, 9, 0, 0}},                    // component 3 passes type 32 over
      {12001, {-7, -7, -7, -7, -7}},               // d2 + d3 = 0: nothing written
      {32100, {-7, -7, -7, -7, -7}},               // beyond NLDCS
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    frame.assign(5, -7.0);
    int32_t ierr = 0;
    animexp::XMOVEL(5, table(types), view(mastel, "MASTEL"), view(eta, "ETA"), l.arrays(), view(frame, "TSCRA"),
                    c.code, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(frame, c.want);
  }
}

// Masses 10 k at node k; nodes 2 and 3 share vertex 2 (the later node's mass shown), node 4 has
// no vertex. Moving masses 5 at node 2, 6 at node 9 (no such node), 7 at node 3.
TEST_F(LoadFrames, NodalAndMovingMasses) {
  std::vector<double> tnmass(24, 0.0), tmovmass(18, 0.0);
  for (int k = 1; k <= 4; ++k) tnmass[static_cast<std::size_t>(6 * (k - 1))] = 10 * k;
  tmovmass[0] = 5, tmovmass[6] = 6, tmovmass[12] = 7;
  std::vector<int32_t> mzn = {1, 2, 2, 7}, mmov = {2, 9, 3};
  struct Case {
    int32_t mode;
    std::vector<double> want;
  };
  const Case cases[] = {
      {0, {0, 0, 10, 0, 0, 30, 0, 0, 0}}, {1, {0, 0, 10, 0, 0, 30, 0, 0, 0}}, {2, {0, 0, 0, 0, 0, 12, 0, 0, 0}},
      {3, {0, 0, 10, 0, 0, 42, 0, 0, 0}}, {4, std::vector<double>(9, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    frame.assign(9, -7.0);
    int32_t ierr = 0;
    animexp::XMOVNM(4, view(tnmass, "TNMASS"), view(mzn, "MZNN2SNP"), 3, 3, view(mmov, "MMOVMASS"),
                    view(tmovmass, "TMOVMASS"), view(frame, "TSCRA"), c.mode, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(frame, c.want);
  }
}

// Reactions: REAC words 1-3 of every node; node 3 shares vertex 1 with node 1 (the two add up),
// node 2 has none.
TEST_F(LoadFrames, Reactions) {
  std::vector<double> reac = {1, 2, 3, 9, 9, 9, 10, 20, 30, 9, 9, 9, 7, 7, 7, 9, 9, 9};
  std::vector<int32_t> mzn = {1, 0, 1};
  vectors(2, 3);
  int32_t ierr = 0;
  animexp::XMOVRE(3, view(reac, "REAC"), view(frame, "TSCRA"), view(node, "TSCRA"), 2, view(mzn, "MZNN2SNP"), kUnit,
                  ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(frame, (std::vector<double>{1 + 7, 2 + 7, 3 + 7, 0, 0, 0}));
  reac.resize(17);
  animexp::XMOVRE(3, view(reac, "REAC"), view(frame, "TSCRA"), view(node, "TSCRA"), 2, view(mzn, "MZNN2SNP"), kUnit,
                  ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(messages(), "   Index outside array: REAC\n\n  *** ERROR IN XMOVRE ***\n");
}

// Blades: record 1 of element 1 (nodes 1, 2, values from word 1), record 2 of element 2 (nodes 2,
// 3, from word 101); TBLADE word w = w. Node 2 lies in both: the mean of position 2 of record 1
// (words 79-81) and position 1 of record 2 (words 119-121).
TEST_F(LoadFrames, BladeLoads) {
  std::vector<int32_t> mnpc = {1, 2, 2, 3, 3}, mpmnpc = {1, 3, 5, 6}, mblade = {1, 1, 2, 2}, mpmblade = {0, 2},
                       mptblade = {1, 101}, melnp = {1, 0, 0, 1, 2, 0, 2, 3, 0, 0, 0, 0}, mnelnp = {1, 2, 2, 0},
                       mzn = {1, 2, 3, 4};
  std::vector<double> tblade(200);
  for (int w = 1; w <= 200; ++w) tblade[static_cast<std::size_t>(w - 1)] = w;
  const animexp::Blades b{2, view(mblade, "MBLADE"), view(mpmblade, "MPMBLADE"), view(mptblade, "MPTBLADE"),
                          view(melnp, "MELNP"), view(mnelnp, "MNELNP"), view(tblade, "TBLADE"), 3};
  vectors(4, 4);
  animexp::XMOVBL(4, 1, b, view(mpmnpc, "MPMNPC"), view(mnpc, "MNPC"), view(frame, "TSCRA"), view(node, "TSCRA"), 4,
                  view(mzn, "MZNN2SNP"), kUnit);
  EXPECT_EQ(frame, (std::vector<double>{19, 20, 21, 0.5 * 79 + 0.5 * 119, 0.5 * 80 + 0.5 * 120,
                                        0.5 * 81 + 0.5 * 121, 179, 180, 181, 0, 0, 0}));
  EXPECT_EQ(messages(), "");
}

// A failing record adds nothing but keeps its share: record 2 reads beyond TBLADE for position 2
// (words 179-181 of 150), so node 2 shows half of record 1 and node 3 nothing.
TEST_F(LoadFrames, FailingBladeRecordAddsNothing) {
  std::vector<int32_t> mnpc = {1, 2, 2, 3}, mpmnpc = {1, 3, 5}, mblade = {1, 1, 2, 2}, mpmblade = {0, 2},
                       mptblade = {1, 101}, melnp = {1, 0, 1, 2, 2, 0}, mnelnp = {1, 2, 1}, mzn = {1, 2, 3};
  std::vector<double> tblade(150);
  for (int w = 1; w <= 150; ++w) tblade[static_cast<std::size_t>(w - 1)] = w;
  const animexp::Blades b{2, view(mblade, "MBLADE"), view(mpmblade, "MPMBLADE"), view(mptblade, "MPTBLADE"),
                          view(melnp, "MELNP"), view(mnelnp, "MNELNP"), view(tblade, "TBLADE"), 2};
  vectors(3, 3);
  animexp::XMOVBL(3, 1, b, view(mpmnpc, "MPMNPC"), view(mnpc, "MNPC"), view(frame, "TSCRA"), view(node, "TSCRA"), 3,
                  view(mzn, "MZNN2SNP"), kUnit);
  EXPECT_EQ(frame, (std::vector<double>{19, 20, 21, 0.5 * 79 + 0.5 * 119, 0.5 * 80 + 0.5 * 120,
                                        0.5 * 81 + 0.5 * 121, 0, 0, 0}));
  EXPECT_EQ(messages(), "*** ERROR IN LOA_0203 ***\n\n");
}

// A load or mass that takes a share of an undefined stored word (the 4-byte marker, or NaN) is
// undefined: an end share of an undefined beam load (both ends of its component), a node's mean of
// blade records one of which is undefined, and a node's mass plus an undefined moving mass.
TEST_F(LoadFrames, SharesOfAnUndefinedWordAreUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(undefined);
    {  // Beam 1 (nodes 1, 2, length 10) under (0, 0, 2) with its end-1 z word undefined.
      std::vector<int32_t> types = {15}, mnpc = {1, 2}, mpmnpc = {1, 3}, melecc = {0, 0}, mzn = {1, 2};
      std::vector<double> tcoord = {0, 0, 0, 10, 0, 0}, ecc(9, 0.0), cloadt(12, 0.0), cumdlo(6, 0.0);
      cloadt[0] = 1;
      cumdlo[2] = undefined, cumdlo[5] = 2;
      const animexp::Coordinates co{view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), view(melecc, "MELECC"),
                                    view(tcoord, "TCOORD"), view(ecc, "ECC")};
      vectors(2, 2);
      int32_t ierr = 0;
      animexp::Xmov36(table(types), 2, co, view(cloadt, "CLOADT"), view(cumdlo, "CUMDLO"), view(frame, "TSCRA"),
                      view(node, "TSCRA"), 2, view(mzn, "MZNN2SNP"), kUnit, ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(frame, (std::vector<double>{1, 0, u, 0, 0, u}));
    }
    {  // The blades of BladeLoads with word 120 undefined: node 2's y share.
      std::vector<int32_t> mnpc = {1, 2, 2, 3, 3}, mpmnpc = {1, 3, 5, 6}, mblade = {1, 1, 2, 2}, mpmblade = {0, 2},
                           mptblade = {1, 101}, melnp = {1, 0, 0, 1, 2, 0, 2, 3, 0, 0, 0, 0}, mnelnp = {1, 2, 2, 0},
                           mzn = {1, 2, 3, 4};
      std::vector<double> tblade(200);
      for (int w = 1; w <= 200; ++w) tblade[static_cast<std::size_t>(w - 1)] = w;
      tblade[119] = undefined;
      const animexp::Blades b{2, view(mblade, "MBLADE"), view(mpmblade, "MPMBLADE"), view(mptblade, "MPTBLADE"),
                              view(melnp, "MELNP"), view(mnelnp, "MNELNP"), view(tblade, "TBLADE"), 3};
      vectors(4, 4);
      animexp::XMOVBL(4, 1, b, view(mpmnpc, "MPMNPC"), view(mnpc, "MNPC"), view(frame, "TSCRA"), view(node, "TSCRA"),
                      4, view(mzn, "MZNN2SNP"), kUnit);
      EXPECT_EQ(frame, (std::vector<double>{19, 20, 21, 0.5 * 79 + 0.5 * 119, u, 0.5 * 81 + 0.5 * 121, 179, 180, 181,
                                            0, 0, 0}));
    }
    {  // The masses of NodalAndMovingMasses with the moving mass at node 3 undefined.
      std::vector<double> tnmass(24, 0.0), tmovmass(18, 0.0);
      for (int k = 1; k <= 4; ++k) tnmass[static_cast<std::size_t>(6 * (k - 1))] = 10 * k;
      tmovmass[0] = 5, tmovmass[6] = 6, tmovmass[12] = undefined;
      std::vector<int32_t> mzn = {1, 2, 2, 7}, mmov = {2, 9, 3};
      frame.assign(9, -7.0);
      int32_t ierr = 0;
      animexp::XMOVNM(4, view(tnmass, "TNMASS"), view(mzn, "MZNN2SNP"), 3, 3, view(mmov, "MMOVMASS"),
                      view(tmovmass, "TMOVMASS"), view(frame, "TSCRA"), 3, kUnit, ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(frame, (std::vector<double>{0, 0, 10, 0, 0, u, 0, 0, 0}));
    }
  }
  EXPECT_EQ(messages(), "");
}

// The end forces of a beam whose length takes an undefined word of the model (the 4-byte marker, or
// NaN): a coordinate of either node (TCOORD) or a word of an eccentricity record (ECC) makes every
// end share undefined, and with it each node's sum of its concentrated load and the share.
TEST_F(LoadFrames, EndForcesOfAnUndefinedLengthAreUndefined) {
  const double u = dms::UNDEFINED_VALUE;
  struct Row {
    const char* array;
    int32_t word;
  } rows[] = {{"TCOORD", 1}, {"TCOORD", 4}, {"TCOORD", 6}, {"ECC", 1}, {"ECC", 5}, {"ECC", 9}};
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()})
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.array << " word " << r.word << " " << undefined);
      // Beam 1 (nodes 1, 2, length 10, the eccentricity record 1 at node 2) under (0, 0, 2).
      std::vector<int32_t> types = {15}, mnpc = {1, 2}, mpmnpc = {1, 3}, melecc = {0, 1}, mzn = {1, 2};
      std::vector<double> tcoord = {0, 0, 0, 10, 0, 0}, ecc(9, 0.0), cloadt(12, 0.0), cumdlo(6, 0.0);
      (std::string_view(r.array) == "TCOORD" ? tcoord : ecc)[static_cast<std::size_t>(r.word - 1)] = undefined;
      cloadt[0] = 1;
      cumdlo[2] = 2, cumdlo[5] = 2;
      const animexp::Coordinates co{view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), view(melecc, "MELECC"),
                                    view(tcoord, "TCOORD"), view(ecc, "ECC")};
      vectors(2, 2);
      int32_t ierr = 0;
      animexp::Xmov36(table(types), 2, co, view(cloadt, "CLOADT"), view(cumdlo, "CUMDLO"), view(frame, "TSCRA"),
                      view(node, "TSCRA"), 2, view(mzn, "MZNN2SNP"), kUnit, ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(frame, (std::vector<double>{u, u, u, u, u, u}));
    }
  EXPECT_EQ(messages(), "");
}

// Pressures: NWTIPRES 10 words a component, TIPRES word w = w; beam 1 owns words 1-6 with 3 points
// along a section row; element 2 (a beam) has none, element 3 is a plate, element 4 the sea.
TEST_F(LoadFrames, IntegrationPointPressures) {
  std::vector<int32_t> types = {15, 15, 9}, mptipres = {1, 7, 7, 7}, mpmippar = {1, 1, 1}, mippar = {3};
  std::vector<double> tipres(20);
  for (int w = 1; w <= 20; ++w) tipres[static_cast<std::size_t>(w - 1)] = w;
  const animexp::Pressures p{view(mptipres, "MPTIPRES"), view(mpmippar, "MPMIPPAR"), view(mippar, "MIPPAR"),
                             view(tipres, "TIPRES"), 10};
  animexp::ElementTable el = table(types);
  el.sea = {true, 999, 1, 1, -99999999};
  // (b, c2) = (2, 2): word 1 + 2 + 3 - 1 = 5; (3, 2): 6; (1, 3): 7, beyond the element's words.
  std::vector<double> vrtxpr = {1.002002, 1.003002, 1.001003, 1.002002, 1.002002, 1.002002};
  std::vector<int32_t> mastel = {1, 1, 1, 2, 3, 4};
  struct Case {
    int32_t c;
    std::vector<double> want;
    int32_t ierr;
  };
  const Case cases[] = {
      {1, {5, 6, kU, kU, kU, kU}, 0},
      {2, {15, 16, kU, kU, kU, kU}, 0},
      {3, std::vector<double>(6, -7.0), -1},
      {0, std::vector<double>(6, -7.0), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    frame.assign(6, -7.0);
    int32_t ierr = 0;
    animexp::XMov33(6, view(frame, "TSCRA"), view(mastel, "MASTEL"), el, p, c.c, view(vrtxpr, "VRTXPR"), kUnit, ierr);
    EXPECT_EQ(ierr, c.ierr);
    EXPECT_EQ(frame, c.want);
  }
  const std::string lines = "*** ERROR IN XMov33         ***\n***                         ***\n";
  EXPECT_EQ(messages(), lines + lines);
}

// The direction of a vertex: table k of the coefficient record is k times the angle (two points
// (0, 0) and (180, 180 k)), so table 1 gives the folded angle itself.
std::vector<double> coefficientRecord() {
  std::vector<double> r = {0, 0, 0, 2, 2, 2, 2};
  for (int k = 1; k <= 4; ++k)
    for (double w : {0.0, 0.0, 180.0, 180.0 * k}) r.push_back(w);
  return r;
}
double degrees(double y, double z) { return std::atan2(-z, y) * 180.0 / 3.14159; }

TEST_F(LoadFrames, WindCoefficientDirections) {
  std::vector<int32_t> types = {15, 9};
  std::vector<double> coef = coefficientRecord();
  coef.insert(coef.end(), coef.begin(), coef.end());
  const int32_t mxcoefpr = 23;
  struct Case {
    double y, z, want;
  };
  const Case cases[] = {
      {1, 1, degrees(1, 1) + 360 - 180},    // -45: 315, folded to 135
      {-1, -1, degrees(-1, -1)},            // 135
      {-1, 1, degrees(-1, 1) + 360 - 180},  // -135: 225, folded to 45
      {1, -1, degrees(1, -1)},              // 45
      {0, 1, degrees(0, 1) + 360 - 180},    // about 90
      {0, -1, degrees(0, -1)},              // about 90
      {1, 0, 0.0},                          // -0 is not below 0
      {-1, 0.0, degrees(-1, 0.0) + 360},    // -pi: just below 180
      {-1, -0.0, degrees(-1, -0.0) - 180},  // +pi: just above 180, folded to just above 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.z);
    std::vector<int32_t> mastel = {1, 1, 2, 1};
    std::vector<double> yz = {c.y, c.z, c.y, c.z, c.y, c.z, c.y, c.z}, xyz = {0, 0, 5, 0, 0, 5, 0, 0, 5, 0, 0, -1};
    const animexp::CoefVertices v{view(mastel, "MASTEL"), view(yz, "YZLOC"), view(xyz, "EXPCOO")};
    for (int32_t s : {1, 3, 5}) {
      frame.assign(4, -7.0);
      animexp::XMOVWC(1, 4, mxcoefpr, view(coef, "ELMCOEFF"), table(types), v, 0.0, view(frame, "TSCRA"), s, kUnit);
      // Vertex 3 is a plate's and vertex 4 lies below the lowest wind level.
      if (s == 5) {
        EXPECT_EQ(frame, std::vector<double>(4, kU));
        continue;
      }
      EXPECT_NEAR(frame[0], s * c.want, 1e-12);
      EXPECT_EQ(frame[0], frame[1]);
      EXPECT_EQ(frame[2], kU);
      EXPECT_EQ(frame[3], kU);
    }
  }
  // The two signed zeros select opposite ends of the tables.
  EXPECT_GT(degrees(-1, 0.0) + 360, 179.999);
  EXPECT_LT(degrees(-1, -0.0) - 180, 0.001);
}

// A wind coefficient read from a table with an undefined word (the 4-byte marker, or NaN) is
// undefined: a point count that places the table (word 4 for table 1, words 4 to 6 for table 3)
// or a word of its points; a word of another table leaves it as it is.
TEST_F(LoadFrames, WindCoefficientOfAnUndefinedTableWordIsUndefined) {
  std::vector<int32_t> types = {15};
  const int32_t mxcoefpr = 23;
  // Table 1 lies in words 8-11, table 3 in words 16-19.
  const struct {
    int32_t word, s;
    bool undefined;
  } cases[] = {{4, 1, true}, {8, 1, true}, {11, 1, true}, {12, 1, false}, {5, 3, true},
               {6, 3, true}, {7, 3, false}, {17, 3, true}, {11, 3, false}};
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "word " << c.word << " table " << c.s << " " << undefined);
      std::vector<double> coef = coefficientRecord();
      coef[static_cast<std::size_t>(c.word - 1)] = undefined;
      std::vector<int32_t> mastel = {1};
      std::vector<double> yz = {1, -1}, xyz = {0, 0, 5};
      const animexp::CoefVertices v{view(mastel, "MASTEL"), view(yz, "YZLOC"), view(xyz, "EXPCOO")};
      frame.assign(1, -7.0);
      animexp::XMOVWC(1, 1, mxcoefpr, view(coef, "ELMCOEFF"), table(types), v, 0.0, view(frame, "TSCRA"), c.s, kUnit);
      if (c.undefined) EXPECT_EQ(frame[0], kU);
      else EXPECT_NEAR(frame[0], c.s * degrees(1, -1), 1e-12);
    }
}

// Hydrodynamic data, short layout (MXHYDP 15): element 1 a pipe beam (D 1.5) with W1 2, W2 0.7,
// W3 1.2, W5 3, W8 0, W14 0.9, W15 0.4; element 2 of type 101 with the same row; element 3 a beam
// with W1 0; element 4 a beam whose W8 names history row 5 of none.
TEST_F(LoadFrames, HydrodynamicShortLayout) {
  std::vector<int32_t> types = {15, 101, 15, 15}, geo = {1, 1, 1, 1}, msutyp = {1};
  std::vector<double> row(15, 0.0);
  row[0] = 2, row[1] = 0.7, row[2] = 1.2, row[4] = 3, row[13] = 0.9, row[14] = 0.4;
  std::vector<double> twlhyd;
  for (int e = 1; e <= 4; ++e) {
    std::vector<double> r = row;
    if (e == 3) r[0] = 0;
    if (e == 4) r[7] = 5;
    twlhyd.insert(twlhyd.end(), r.begin(), r.end());
  }
  std::vector<double> tsugeo = {0, 1.5, 0.05, 0, 0, 0}, timhst, coef;
  animexp::Hydro h;
  h.mxhydp = 15, h.mxgepr = 6, h.mxthst = 10, h.iznver = 870;
  h.twlhyd = view(twlhyd, "TWLHYD"), h.tsugeo = view(tsugeo, "TSUGEO"), h.timhst = view(timhst, "TIMHST");
  h.elmcoeff = view(coef, "ELMCOEFF"), h.msutyp = view(msutyp, "MSUTYP");
  animexp::ElementTable el = table(types);
  el.melgeo = view(geo, "MELGEO");
  std::vector<int32_t> mastel = {1, 2, 3, 4};
  std::vector<double> yz(8, 0.0), xyz(12, 0.0);
  const animexp::CoefVertices v{view(mastel, "MASTEL"), view(yz, "YZLOC"), view(xyz, "EXPCOO")};
  struct Case {
    int32_t s;
    std::vector<double> want;
  };
  const Case cases[] = {
      {2, {0.7, kU, kU, 0.7}},
      {3, {1.2, kU, kU, 1.2}},
      {19, {0.5 * (2 - 1.5), kU, kU, 0.5 * (2 - 1.5)}},
      {23, {kU, kU, kU, kU}},  // W5 is not below 1e-6
      {5, {3, 3, kU, kU}},     // W8 0: W5 itself; history row 5 outside TIMHST: undefined
      {14, {0.9, kU, kU, 0.9}},
      {15, {0.4, kU, kU, 0.4}},
      {7, {kU, kU, kU, kU}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    frame.assign(4, -7.0);
    int32_t ierr = 0;
    animexp::XMOVHC(4, el, h, v, view(frame, "TSCRA"), c.s, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(frame, c.want);
  }
}

// Long layout (MXHYDP 25): W(s) = 10 s, except W17 (definition type), W18, W24 and W25 = 7.5.
TEST_F(LoadFrames, HydrodynamicLongLayout) {
  std::vector<int32_t> types = {15}, geo = {1}, msutyp = {1};
  std::vector<double> base(25), tsugeo(6, 0.0), timhst;
  for (int s = 1; s <= 25; ++s) base[static_cast<std::size_t>(s - 1)] = 10.0 * s;
  base[24] = 7.5;
  std::vector<double> coef = coefficientRecord();
  std::vector<int32_t> mastel = {1};
  std::vector<double> yz = {1, -1}, xyz = {0, 0, -50};
  const animexp::CoefVertices v{view(mastel, "MASTEL"), view(yz, "YZLOC"), view(xyz, "EXPCOO")};
  struct Case {
    int32_t s, iznver;
    double w17, w18, w24;
    double want;
  };
  const Case cases[] = {
      {3, 870, 0, 0, 0, 30},
      {26, 870, 0, 0, 0, kU},
      {0, 870, 0, 0, 0, kU},
      {2, 870, 0, 0, 1, 2 * degrees(1, -1)},  // table 2 at 45 degrees, whatever the level
      {4, 870, 0, 0, 1, 3 * degrees(1, -1)},
      {21, 870, 0, 0, 1, 1 * degrees(1, -1)},
      {25, 870, 2, 0, 0, 7.5},   // version 867: W25 itself
      {25, 866, 3, 0, 0, 7.5},   // HYDVAL: type 3 gives W25
      {25, 866, 0, 0, 0, 0},
      {25, 866, 1, 0, 0, 0},     // type 1 without a history row
      {25, 866, 2, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << " " << c.iznver << " " << c.w17);
    std::vector<double> twlhyd = base;
    twlhyd[16] = c.w17, twlhyd[17] = c.w18, twlhyd[23] = c.w24;
    animexp::Hydro h;
    h.mxhydp = 25, h.mxgepr = 6, h.mxthst = 10, h.iznver = c.iznver, h.mxcoefpr = 23;
    h.twlhyd = view(twlhyd, "TWLHYD"), h.tsugeo = view(tsugeo, "TSUGEO"), h.timhst = view(timhst, "TIMHST");
    h.elmcoeff = view(coef, "ELMCOEFF"), h.msutyp = view(msutyp, "MSUTYP");
    animexp::ElementTable el = table(types);
    el.melgeo = view(geo, "MELGEO");
    frame.assign(1, -7.0);
    int32_t ierr = 0;
    animexp::XMOVHC(1, el, h, v, view(frame, "TSCRA"), c.s, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(frame[0], c.want, 1e-9);
  }
}

}  // namespace
