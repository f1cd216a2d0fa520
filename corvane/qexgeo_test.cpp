// The geometry-part writers on small hand-made arrays: node lists, eccentricity numbers, section
// records, material curves, the second GBEAMG pass and the in-memory type change.
#include "corvane/qexgeo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "corvane/corv_testing.h"
#include "dms/workspace.h"

namespace {

using corvtest::ints;
using corvtest::reals;

// The GELMNT1 node lines: more than 12 nodes (first 12), type 70 (all its nodes; none), no node.
TEST(WGElmnt1, NodeLinesByTypeAndCount) {
  corvtest::Screen screen;
  std::vector<int32_t> mnpc;
  for (int32_t n = 1; n <= 13; ++n) mnpc.push_back(n);
  const std::vector<int32_t> mpmnpc = {1, 14, 14, 14}, meltyp = {30, 70, 15}, melex = {7, 8, 9};
  corvane::GeoModel m;
  m.nel = 3;
  m.mpmnpc = ints(mpmnpc, "MPMNPC");
  m.mnpc = ints(mnpc, "MNPC");
  m.meltyp = ints(meltyp, "MELTYP");
  m.melex = ints(melex, "MELEX");
  int32_t ierr = 0;
  corvane::WGElmnt1(m, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(),
            "GELMNT1   0.70000000E+01  0.10000000E+01  0.30000000E+02  0.00000000E+00\n"
            "          0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01\n"
            "          0.50000000E+01  0.60000000E+01  0.70000000E+01  0.80000000E+01\n"
            "          0.90000000E+01  0.10000000E+02  0.11000000E+02  0.12000000E+02\n"
            "GELMNT1   0.80000000E+01  0.20000000E+01  0.70000000E+02  0.00000000E+00\n"
            "GELMNT1   0.90000000E+01  0.30000000E+01  0.15000000E+02  0.00000000E+00\n"
            "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n");
}

// E of GELREF1: 3 nodes take the first eccentricity the element has; 4 unequal numbers give -1
// and the fourth line; a negative number counts as 0; material and geometry numbers of 0 or
// below are written unchanged.
TEST(WGElref1, EccentricityNumbers) {
  corvtest::Screen screen;
  const std::vector<int32_t> mpmnpc = {1, 4, 8}, mnpc = {1, 2, 3, 1, 2, 3, 4}, melecc = {0, 2, 1, -3, 1, 1, 2};
  const std::vector<int32_t> melmat = {0, 1}, melgeo = {-2, 1}, melloc = {0, 0}, mexecc = {31, 32}, mexmat = {71},
                             mexgeo = {61};
  corvane::GeoModel m;
  m.nel = 2;
  m.mpmnpc = ints(mpmnpc, "MPMNPC");
  m.mnpc = ints(mnpc, "MNPC");
  m.melecc = ints(melecc, "MELECC");
  m.melmat = ints(melmat, "MELMAT");
  m.melgeo = ints(melgeo, "MELGEO");
  m.melloc = ints(melloc, "MELLOC");
  m.mexecc = ints(mexecc, "MEXECC");
  m.mexmat = ints(mexmat, "MEXMAT");
  m.mexgeo = ints(mexgeo, "MEXGEO");
  int32_t ierr = 0;
  corvane::WGElref1(m, 6, ierr);
  EXPECT_EQ(ierr, 0);
  const std::string zeros = "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  EXPECT_EQ(screen.take(),
            "GELREF1   0.10000000E+01  0.00000000E+00  0.00000000E+00  0.00000000E+00\n" + zeros +
            "         -0.20000000E+01  0.00000000E+00  0.32000000E+02  0.00000000E+00\n"
            "GELREF1   0.20000000E+01  0.71000000E+02  0.00000000E+00  0.00000000E+00\n" + zeros +
            "          0.61000000E+02  0.00000000E+00 -0.10000000E+01  0.00000000E+00\n"
            "          0.00000000E+00  0.31000000E+02  0.31000000E+02  0.32000000E+02\n");
}

// Section records: GLSEC with F = 1 (T11 = 1 below half of T1 + T2 = 3); kinds outside 1-10
// give no record; a geometry beyond MEXGEO fails after the records before it.
TEST(WGSect, RecordsByKind) {
  corvtest::Screen screen;
  const std::vector<int32_t> mgetyp = {5, 0, 11, 10}, mexgeo = {61, 62, 63};
  std::vector<double> tcrgeo = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
  tcrgeo.resize(44, 0.5);
  corvane::GeoModel m;
  m.nge = 4;
  m.mxgepr = 11;
  m.mgetyp = ints(mgetyp, "MGETYP");
  m.mexgeo = ints(mexgeo, "MEXGEO");
  m.tcrgeo = reals(tcrgeo, "TCRGEO");
  int32_t ierr = 0;
  corvane::WGSect(m, 6, ierr);
  EXPECT_EQ(ierr, -1);
  // GLSEC: T5, T7, T1 + T2 / T6, 0, 0, F / 0, 0, 0, 0.
  EXPECT_EQ(screen.take(),
            "GLSEC     0.61000000E+02  0.50000000E+01  0.70000000E+01  0.30000000E+01\n"
            "          0.60000000E+01  0.00000000E+00  0.00000000E+00  0.10000000E+01\n"
            "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
            "   Index outside array: MEXGEO\n");
}

// A record needs words its row does not have: the writer fails as for any index outside its
// array, with no record; a row just long enough gives the record. Materials run through the
// three material writers in the record order, a section through WGSect.
TEST(GeometryWriters, RecordWordsInsideTheirRow) {
  struct Row {
    const char* name;
    bool section;     // a geometry of this kind, else a material of this type
    int32_t code;
    int32_t words;    // MXMAPR or MXGEPR; word k of the row holds k (word 8 the curve count)
    double count;
    int32_t ierr;
    std::string text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string tmapa = "   Index outside array: TMAPA\n";
  const Row rows[] = {
      // MISOSEL needs M1 to M6.
      {"isotropic, MXMAPR 5", false, 1, 5, 8, -1, tmapa},
      {"isotropic, MXMAPR 6", false, 1, 6, 8, 0,
       "MISOSEL   0.71000000E+02  0.10000000E+01  0.20000000E+01  0.40000000E+01\n"
       "          0.50000000E+01  0.60000000E+01  0.10000000E+01  0.30000000E+01\n"},
      {"type 10, MXMAPR 5", false, 10, 5, 8, -1, tmapa},
      // MGSPRNG needs M1 to M36.
      {"spring, MXMAPR 8", false, 5, 8, 8, -1, tmapa},
      {"spring, MXMAPR 35", false, 5, 35, 8, -1, tmapa},
      // MISOPL: the count word 8 itself beyond the row; a count that is not a number.
      {"curve, MXMAPR 7", false, 2, 7, 0, -1, tmapa},
      {"curve, NaN count", false, 2, 10, nan, -1, tmapa},
      {"curve, no point, MXMAPR 8", false, 2, 8, 0, 0,
       "MISOPL    0.71000000E+02  0.10000000E+01  0.00000000E+00  0.00000000E+00\n"
       "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
       "               0\n"},
      // GLSEC needs T11 for F.
      {"GLSEC, MXGEPR 8", true, 5, 8, 8, -1, "   Index outside array: TCRGEO\n"},
      {"GLSEC, MXGEPR 10", true, 5, 10, 8, -1, "   Index outside array: TCRGEO\n"},
      // GELTH needs T1 only.
      {"GELTH, MXGEPR 1", true, 10, 1, 8, 0, "GELTH     0.71000000E+02  0.10000000E+01  0.00000000E+00  0.00000000E+00\n"},
      {"GPIPE, MXGEPR 0", true, 1, 0, 8, -1, "   Index outside array: TCRGEO\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    corvtest::Screen screen;
    const std::vector<int32_t> code = {r.code}, ext = {71};
    std::vector<double> row;
    for (int32_t k = 1; k <= std::max(r.words, 1); ++k) row.push_back(k == 8 ? r.count : k);
    corvane::GeoModel m;
    int32_t ierr = 0;
    if (r.section) {
      m.nge = 1;
      m.mxgepr = r.words;
      m.mgetyp = ints(code, "MGETYP");
      m.mexgeo = ints(ext, "MEXGEO");
      m.tcrgeo = reals(row, "TCRGEO");
      corvane::WGSect(m, 6, ierr);
    } else {
      m.nma = 1;
      m.mxmapr = r.words;
      m.matyp = ints(code, "MATYP");
      m.mexmat = ints(ext, "MEXMAT");
      m.tmapa = reals(row, "TMAPA");
      for (auto writer : {corvane::WMIsosel, corvane::WMGsprng, corvane::WMIsopl})
        if (ierr == 0) writer(m, 6, ierr);
    }
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(screen.take(), r.text);
  }
}

// Counts and pointers from a damaged database are bounded by the arrays they walk before any
// list is built or loop is run: a node pointer of 2^31 - 1 and a section count of 2^31 - 1
// fail at once.
TEST(GeometryWriters, InflatedCountsFailAtOnce) {
  constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
  struct Row {
    const char* name;
    void (*writer)(const corvane::GeoModel&, int32_t, int32_t&);
    std::vector<int32_t> mpmnpc;
    int32_t type, nge;
    std::string text;
  };
  const Row rows[] = {
      {"GELMNT1, type 70", corvane::WGElmnt1, {1, kBig}, 70, 0, "   Index outside array: MNPC\n"},
      {"GELMNT1, type 15", corvane::WGElmnt1, {1, kBig}, 15, 0, "   Index outside array: MNPC\n"},
      {"GELMNT1, first pointer 0", corvane::WGElmnt1, {0, 2}, 15, 0, "   Index outside array: MNPC\n"},
      // Three nodes and more: E is looked for among all the element's nodes.
      {"GELREF1", corvane::WGElref1, {1, kBig}, 15, 0, "   Index outside array: MELECC\n"},
      // A geometry without a record name must not skip the test of its section kind.
      {"sections", corvane::WGSect, {1, 3}, 15, kBig, "   Index outside array: MGETYP\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    corvtest::Screen screen;
    const std::vector<int32_t> mnpc = {1, 2}, melecc = {0, 0}, meltyp = {r.type}, one = {1}, zero = {0}, mgetyp = {11};
    const std::vector<double> tcrgeo(5, 1.0);
    corvane::GeoModel m;
    m.nel = 1;
    m.nge = r.nge;
    m.mxgepr = 5;
    m.mpmnpc = ints(r.mpmnpc, "MPMNPC");
    m.mnpc = ints(mnpc, "MNPC");
    m.melecc = ints(melecc, "MELECC");
    m.meltyp = ints(meltyp, "MELTYP");
    m.melex = ints(one, "MELEX");
    m.melmat = ints(zero, "MELMAT");
    m.melgeo = ints(zero, "MELGEO");
    m.melloc = ints(zero, "MELLOC");
    m.mgetyp = ints(mgetyp, "MGETYP");
    m.mexgeo = ints(one, "MEXGEO");
    m.tcrgeo = reals(tcrgeo, "TCRGEO");
    int32_t ierr = 0;
    r.writer(m, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), r.text);
  }
}

TEST(WMIsopl, CurvePointsInsideTheRow) {
  struct Row {
    const char* name;
    double count;
    int32_t ierr;
    std::string text;
  };
  const std::string head =
      "MISOPL    0.71000000E+02  0.20000000E+06  0.00000000E+00  0.00000000E+00\n"
      "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  const Row rows[] = {
      {"one point", 1, 0, head + "               1\n          0.50000000E+00  0.25000000E+03\n"},
      {"no point", 0, 0, head + "               0\n"},
      // Row of 10 words: one pair fits, two do not.
      {"two points beyond the row", 2, -1, "   Index outside array: TMAPA\n"},
      {"a negative count", -1, -1, "   Index outside array: TMAPA\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    corvtest::Screen screen;
    const std::vector<int32_t> matyp = {2}, mexmat = {71};
    const std::vector<double> tmapa = {200000, 0, 0, 0, 0, 0, 0, r.count, 0.5, 250};
    corvane::GeoModel m;
    m.nma = 1;
    m.mxmapr = 10;
    m.matyp = ints(matyp, "MATYP");
    m.mexmat = ints(mexmat, "MEXMAT");
    m.tmapa = reals(tmapa, "TMAPA");
    int32_t ierr = 0;
    corvane::WMIsopl(m, 6, ierr);
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(screen.take(), r.text);
  }
}

// The second pass: a pipe given by inner diameter and wall (outer diameter 0) divides by half
// the derived outer diameter (values as for D = 1: A = 0.7853982 (1 - 0.875^2) and so on,
// worked independently); a row the calculator refuses ends the pass.
TEST(WGBeamG, PipePropertiesAndRefusedRows) {
  const double marker = std::numeric_limits<float>::max(), nan = std::numeric_limits<double>::quiet_NaN();
  const std::string undefinedRecord =
      "GBEAMG    6.10000000E+01  0.00000000E+00  3.40282347E+38  3.40282347E+38\n"
      "          3.40282347E+38  3.40282347E+38  0.00000000E+00  3.40282347E+38\n"
      "          3.40282347E+38  3.40282347E+38  3.40282347E+38  3.40282347E+38\n"
      "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  struct Row {
    const char* name;
    std::vector<double> row;
    int32_t ierr;
    std::string end;
  };
  const Row rows[] = {
      {"derived outer diameter", {0.875, 0, 0.0625, 0, 0}, 0,
       "GBEAMG    6.10000000E+01  0.00000000E+00  1.84077700E-01  4.06265236E-02\n"
       "          2.03132618E-02  2.03132618E-02  0.00000000E+00  8.62864217E-02\n"
       "          4.06265236E-02  4.06265236E-02  9.23111541E-02  9.23111541E-02\n"
       "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"},
      {"inner diameter above the outer", {2, 1, 0.5, 0, 0}, -1,
       "\n  *** ERROR IN GEO2CR ***\n\n  *** ERROR IN WGBeamG  ***\n"},
      // A word the calculator reads undefined: every property is the undefined value, the marker
      // and NaN alike, and the calculator does not judge the row.
      {"inner diameter the marker", {marker, 0, 0.0625, 0, 0}, 0, undefinedRecord},
      {"inner diameter NaN", {nan, 0, 0.0625, 0, 0}, 0, undefinedRecord},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    corvtest::Screen screen;
    const std::vector<int32_t> mgetyp = {4, 1}, mexgeo = {60, 61};
    std::vector<double> tcrgeo(5, 0.0);
    tcrgeo.insert(tcrgeo.end(), r.row.begin(), r.row.end());
    int32_t ierr = 0;
    corvane::WGBeamG(ints(mexgeo, "MEXGEO"), reals(tcrgeo, "TCRGEO"), 2, 5, ints(mgetyp, "MGETYP"), 6, ierr);
    EXPECT_EQ(ierr, r.ierr);
    const std::string out = screen.take();
    EXPECT_TRUE(out.ends_with(r.end)) << out;
    if (r.ierr == 0) {
      EXPECT_EQ(out, r.end);
    }
  }
}

TEST(WQEXCHGMODEL, ChangesTypesMaterialsAndGeometries) {
  std::vector<int32_t> words = {48, 481, 49, 491, 15, 9, 9, 9, 9, 9, 8, 8, 8, 8, 8};
  const dms::WorkSpace ws(words.data(), static_cast<int64_t>(words.size()));
  int32_t ierr = 0;
  corvane::WQEX_CHG_MODEL(5, ws.sub(1, 5), ws.sub(6, 5), ws.sub(11, 5), 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(words, (std::vector<int32_t>{18, 18, 16, 16, 15, 1, 1, 1, 1, 9, 8, 8, 1, 1, 8}));

  corvtest::Screen screen;
  corvane::WQEX_CHG_MODEL(6, ws.sub(1, 5), ws.sub(6, 5), ws.sub(11, 5), 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen.take(), "   Index outside array: MELTYP\n");
}

}  // namespace
