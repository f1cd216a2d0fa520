// The visual-geometry records of the elements and the eccentricity vectors.
#include "dispmesh/zntomo.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "dispmesh/wordat.h"
#include "dms/luntab.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::constIntView;
using testsupport::constRealView;
using testsupport::realView;

constexpr int32_t kMsgUnit = 21;

// Radius of a tube of area a as the records give it: sqrt(a / 3.14) with 3.14 as a 4-byte real
// (python3: math.sqrt(a / struct.unpack('f', struct.pack('f', 3.14))[0])).
constexpr double kR2 = 0.798086871135991;         // a = 2
constexpr double kR05 = 0.3990434355679955;       // a = 0.5
constexpr double kRBox = 0.37327095458416043;     // a = 0.4375, the box below
constexpr double kRAngle = 0.23128603653684446;   // a = 0.16796875, the angle below

// A model of one geometry per element, section rows of mxgepr words.
struct Model {
  explicit Model(int32_t words) : mxgepr(words), r(words + 4 > 10 ? words + 4 : 10) {}
  int32_t mxgepr, r;
  std::vector<int32_t> meltyp, melgeo, mgetyp;
  std::vector<double> tcrgeo, ecc;
  // An element of type t on a new geometry of section type s with the row g (1-based words).
  void add(int32_t t, int32_t s, std::map<int, double> g) {
    meltyp.push_back(t);
    mgetyp.push_back(s);
    melgeo.push_back(static_cast<int32_t>(mgetyp.size()));
    std::vector<double> row(static_cast<size_t>(mxgepr), 0.0);
    for (auto [k, v] : g) dispmesh::detail::wordAt(std::span<double>(row), k, "section row") = v;
    tcrgeo.insert(tcrgeo.end(), row.begin(), row.end());
  }
  int32_t nel() const { return static_cast<int32_t>(meltyp.size()); }
  int32_t nge() const { return static_cast<int32_t>(mgetyp.size()); }
  // ZNTOMO over the model with NECC = ecc.size() / 9; returns the records.
  std::vector<double> run(int32_t& ierr, int32_t eccflg = 0, std::vector<double>* eccvec = nullptr) {
    std::vector<double> crodat(static_cast<size_t>(r * nel()), -7.0);
    const int32_t necc = static_cast<int32_t>(ecc.size() / 9);
    std::vector<double> vec(static_cast<size_t>(3 * necc), -7.0);
    dispmesh::ZNTOMO(nel(), nge(), mxgepr, r, constIntView(meltyp, "MELTYP"), constIntView(melgeo, "MELGEO"),
                     constIntView(mgetyp, "MGETYP"), constRealView(tcrgeo, "TCRGEO"), realView(crodat, "CRODAT"),
                     necc, eccflg, constRealView(ecc, "ECC"), realView(vec, "ECCVEC"), kMsgUnit, ierr);
    if (eccvec != nullptr) *eccvec = vec;
    return crodat;
  }
};

// The record of r words with the given words set, all others 0.
std::vector<double> record(int32_t r, std::map<int, double> words) {
  std::vector<double> rec(static_cast<size_t>(r), 0.0);
  for (auto [k, v] : words) dispmesh::detail::wordAt(std::span<double>(rec), k, "record") = v;
  return rec;
}

// Word k (1-based) .. of a row given as G1, G2, ...: {from: G1, from + 1: G2, ...}.
std::map<int, double> shifted(int from, const std::vector<double>& g) {
  std::map<int, double> m;
  for (size_t k = 0; k < g.size(); ++k) m[from + static_cast<int>(k)] = g[k];
  return m;
}
std::map<int, double> rowOf(const std::vector<double>& g) { return shifted(1, g); }

using Zntomo = testsupport::MessageFileTest<kMsgUnit>;

// Every element type and every beam section of the tables, with MXGEPR 16 (R = 20).
TEST_F(Zntomo, RecordsByElementAndSectionType) {
  // A full row G1 .. G16 for the records that copy it.
  const std::vector<double> g16 = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 0.25};
  // A plate row whose word 2 asks for a stiffened panel.
  std::vector<double> panel = g16;
  panel[1] = 1.5;
  // Box of H 1, B 1, plates 0.125 (area 1 - 0.75^2 = 0.4375), as the type-4 row with flag 3.
  const std::map<int, double> boxRow = {{1, 1}, {2, 0.125}, {3, 0.125}, {4, 0.125}, {5, 1}};
  // Angle of flange 1 0.0625 + 0.4375, height 1, tf1 0.125, tw 0.125, tf2 0.0625 under flange-2
  // widths 0.0625 + 0: area 0.0625 + 0.1015625 + 0.00390625 = 0.16796875.
  const std::map<int, double> angleRow = {{1, 0.0625}, {2, 0.4375}, {3, 0.0625}, {5, 1},  {6, 0.125},
                                          {7, 0.125},  {8, 0.0625}, {9, 0.1},   {10, 0.2}, {11, 0.3}};
  auto with = [](std::map<int, double> m, int k, double v) {
    m[k] = v;
    return m;
  };
  struct Row {
    const char* name;
    int32_t type, section;
    std::map<int, double> g;
    std::map<int, double> rec;
  } rows[] = {
      {"pipe, no taper", 15, 1, {{2, 1.0}, {3, 0.05}, {7, 0.3}, {8, 0.4}, {9, 0.5}, {10, 0.6}},
       {{1, 1}, {2, 0.5}, {3, 0.5}, {4, 0.05}, {17, 0.3}, {18, 0.4}, {19, 0.5}, {20, 0.6}}},
      {"pipe, taper", 15, 1, {{2, 1.0}, {3, 0.05}, {6, 0.8}}, {{1, 1}, {2, 0.5}, {3, 0.4}, {4, 0.05}}},
      {"pipe, end-2 diameter at the limit", 15, 1, {{2, 1.0}, {3, 0.05}, {6, 1e-6}},
       {{1, 1}, {2, 0.5}, {3, 0.5}, {4, 0.05}}},
      {"I, no end-2 words", 15, 2, {{1, 0.6}, {2, 0.01}, {3, 0.3}, {4, 0.02}, {5, 0.25}, {6, 0.03}},
       {{1, 2}, {2, 0.25}, {3, 0.3}, {4, 0.6}, {5, 0.25}, {6, 0.3}, {7, 0.6}, {8, 0.01}, {9, 0.02}, {10, 0.03}}},
      {"I, end-2 words (one at the limit)", 15, 2,
       {{1, 0.6}, {2, 0.01}, {3, 0.3}, {4, 0.02}, {5, 0.25}, {6, 0.03}, {12, 0.5}, {13, 1e-6}, {14, 0.15}},
       {{1, 2}, {2, 0.25}, {3, 0.3}, {4, 0.6}, {5, 0.15}, {6, 1e-6}, {7, 0.5}, {8, 0.01}, {9, 0.02}, {10, 0.03}}},
      {"box, end-2 words below 0.001", 15, 3,
       {{1, 0.8}, {2, 0.02}, {3, 0.03}, {4, 0.04}, {5, 0.5}, {10, 0.0009}, {11, 0.0009}},
       {{1, 3}, {2, 0.5}, {3, 0.5}, {4, 0.8}, {5, 0.5}, {6, 0.5}, {7, 0.8}, {8, 0.02}, {9, 0.04}, {10, 0.03}}},
      {"box, end-2 words from 0.001", 15, 3,
       {{1, 0.8}, {2, 0.02}, {3, 0.03}, {4, 0.04}, {5, 0.5}, {10, 0.001}, {11, 0.6}},
       {{1, 3}, {2, 0.5}, {3, 0.5}, {4, 0.8}, {5, 0.6}, {6, 0.6}, {7, 0.001}, {8, 0.02}, {9, 0.04}, {10, 0.03}}},
      {"L", 15, 5, with(angleRow, 13, 0.7),
       {{1, 6}, {2, 0.5}, {4, 0.5}, {3, 1}, {5, 1}, {6, 0.125}, {7, 0.1}, {8, 0.2}, {9, 0.7}, {10, 0.3}}},
      {"type 4, flag 0: area G1", 15, 4, {{1, 2.0}}, {{1, 1}, {2, kR2}, {3, kR2}, {4, kR2 / 10}}},
      {"type 4, flag 1: a pipe", 15, 4, {{2, 1.2}, {3, 0.04}, {7, 0.3}, {16, 1}},
       {{1, 1}, {2, 0.6}, {3, 0.6}, {4, 0.04}, {17, 0.3}}},
      {"type 4, flag 3: box area", 15, 4, with(boxRow, 16, 3), {{1, 1}, {2, kRBox}, {3, kRBox}, {4, kRBox / 10}}},
      {"type 4, flag 4: area G1", 15, 4, {{1, 0.5}, {16, 4}}, {{1, 1}, {2, kR05}, {3, kR05}, {4, kR05 / 10}}},
      {"type 4, flag 5: angle area", 15, 4, with(angleRow, 16, 5),
       {{1, 1}, {2, kRAngle}, {3, kRAngle}, {4, kRAngle / 10}}},
      {"type 4, flag 7: area G1", 15, 4, {{1, 2.0}, {16, 7}}, {{1, 1}, {2, kR2}, {3, kR2}, {4, kR2 / 10}}},
      {"bar", 15, 13, {{1, 2}, {2, 0.3}, {3, 0.2}, {4, 9}}, {{1, 13}, {5, 2}, {6, 0.3}, {7, 0.2}}},
      {"wing", 15, 6, rowOf(g16), with(shifted(2, g16), 1, 9)},
      {"arbopn", 15, 9, rowOf(g16), with(shifted(5, g16), 1, 4)},
      {"composite", 15, 14, rowOf(g16), with(shifted(5, g16), 1, 14)},
      {"unlisted section", 15, 7, rowOf(g16), {{1, 15}}},
      {"spring 491", 491, 1, rowOf(g16), {{1, 10}}},
      {"spring 496", 496, 1, rowOf(g16), {{1, 10}}},
      {"plate 9, G2 1.0", 9, 0, {{1, 0.02}, {2, 1.0}}, {{1, 20}}},
      {"plate 9, G2 1.5", 9, 0, rowOf(panel), with(shifted(5, panel), 1, 21)},
      {"plate 24", 24, 0, rowOf(panel), with(shifted(5, panel), 1, 21)},
      {"plate 134", 134, 0, {{2, 0.5}}, {{1, 20}}},
      {"shell 25", 25, 0, rowOf(g16), {{1, 25}}},
      {"shell 133", 133, 0, rowOf(g16), {{1, 25}}},
      {"quad 28", 28, 0, rowOf(g16), {{1, 28}}},
      {"sphere", 101, 0, {{1, 1}, {2, 3}}, {{1, 11}, {2, 1.5}}},
      {"101 of kind 2: not drawn", 101, 0, {{1, 2}, {2, 3}}, {}},
      {"pontoon", 104, 0, {{1, 4}, {2, 3}}, {{1, 12}, {2, 3}}},
      {"104 of kind 1: not drawn", 104, 0, {{1, 1}, {2, 3}}, {}},
      {"ice", 301, 0, rowOf(g16), with(shifted(2, std::vector<double>(g16.begin(), g16.begin() + 10)), 1, 15)},
      {"vessel", 120, 0, rowOf(g16), with(shifted(2, g16), 1, 16)},
      {"equipment 150", 150, 0, rowOf(g16), with(shifted(2, g16), 1, 150)},
      {"equipment 151", 151, 0, rowOf(g16), with(shifted(2, g16), 1, 151)},
      {"equipment 152", 152, 0, rowOf(g16), with(shifted(2, g16), 1, 152)},
      {"pile", 181, 0, rowOf(g16), {{1, 181}}},
      {"soil disc", 480, 0, rowOf(g16), {{1, 480}}},
      {"1009: a plate", 1009, 0, rowOf(panel), with(shifted(5, panel), 1, 21)},
      {"492: a beam", 492, 1, {{2, 1.0}, {3, 0.05}}, {{1, 1}, {2, 0.5}, {3, 0.5}, {4, 0.05}}},
      {"1015 reduced: a beam", 1015, 2, {{1, 0.6}, {3, 0.3}, {5, 0.25}},
       {{1, 2}, {2, 0.25}, {3, 0.3}, {4, 0.6}, {5, 0.25}, {6, 0.3}, {7, 0.6}}},
  };
  Model m(16);
  for (const Row& row : rows) m.add(row.type, row.section, row.g);
  const std::vector<double> rows0 = m.tcrgeo;
  int32_t ierr = 0;
  const std::vector<double> crodat = m.run(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
  for (size_t e = 0; e < std::size(rows); ++e) {
    SCOPED_TRACE(rows[e].name);
    const std::vector<double> got(crodat.begin() + static_cast<long>(e) * 20, crodat.begin() + static_cast<long>(e + 1) * 20);
    const std::vector<double> want = record(20, rows[e].rec);
    for (size_t k = 0; k < 20; ++k) EXPECT_DOUBLE_EQ(got[k], want[k]) << "word " << k + 1;
  }
  // GEO2CR computed on copies: the angle row's word 13 and every flag word are as they were.
  EXPECT_EQ(m.tcrgeo, rows0);
}

// Records shorter than 20 words carry no dent data; ICE stops at the end of its record.
TEST_F(Zntomo, WritesStopAtTheRecordLength) {
  Model m(6);  // R = 10
  m.add(15, 1, {{2, 1.0}, {3, 0.05}, {6, 0.0}});
  m.add(301, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
  int32_t ierr = 0;
  const std::vector<double> crodat = m.run(ierr);  // exactly R x NEL words: a write past them throws
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(crodat, (std::vector<double>{1, 0.5, 0.5, 0.05, 0, 0, 0, 0, 0, 0, 15, 1, 2, 3, 4, 5, 6, 0, 0, 0}));

  Model p(13);  // R = 17: the dent words would start at word 17
  p.add(15, 1, {{2, 1.0}, {3, 0.05}, {7, 0.3}, {8, 0.4}, {9, 0.5}, {10, 0.6}});
  EXPECT_EQ(p.run(ierr), record(17, {{1, 1}, {2, 0.5}, {3, 0.5}, {4, 0.05}}));
  EXPECT_EQ(ierr, 0);
}

TEST_F(Zntomo, EccentricityVectors) {
  Model m(6);
  m.add(15, 1, {{2, 1.0}});
  m.ecc = {1, 2, 3, 0, 0, 0, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  struct Row {
    const char* name;
    int32_t flag;
    std::vector<double> vectors;
  } rows[] = {
      {"words 1 to 3", 0, {1, 2, 3, 11, 12, 13}},
      {"words 8, 3, 4 for every record", 1, {0, 3, 0, 18, 13, 14}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t ierr = 0;
    std::vector<double> eccvec;
    m.run(ierr, row.flag, &eccvec);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(eccvec, row.vectors);
  }
}

TEST_F(Zntomo, GeometryOutsideTheTableFails) {
  for (int32_t geo : {0, 4}) {
    SCOPED_TRACE(geo);
    Model m(6);
    m.add(491, 1, {});  // a spring reads no section: its geometry is not looked at
    m.add(15, 1, {{2, 1.0}, {3, 0.1}});
    m.add(15, 1, {{2, 1.0}, {3, 0.1}});
    m.melgeo[0] = 0;
    m.melgeo[1] = geo;  // NGE is 3
    int32_t ierr = -2;
    const std::vector<double> crodat = m.run(ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(crodat, record(30, {{1, 10}}));
  }
  const std::string lines = " ***  ERROR IN ZNTOMO      **\n   Index outside array: MELGEO\n";
  EXPECT_EQ(messages(), lines + lines);
}

TEST_F(Zntomo, RefusedTypeFourRowEndsTheRecords) {
  Model m(16);
  m.add(15, 1, {{2, 1.0}, {3, 0.1}});
  m.add(15, 4, {{1, 0.0}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 1}, {16, 3}});  // a box of height 0
  m.add(15, 1, {{2, 1.0}, {3, 0.1}});
  int32_t ierr = 0;
  const std::vector<double> crodat = m.run(ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(crodat, record(60, {{1, 1}, {2, 0.5}, {3, 0.5}, {4, 0.1}}));
  const std::string text = messages();
  const std::string tail = "\n  *** ERROR IN GEO2CR ***\n ***  ERROR IN ZNTOMO      **\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("BOXCRO"), std::string::npos);
}

}  // namespace
