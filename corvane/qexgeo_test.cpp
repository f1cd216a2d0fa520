// The geometry-part writers on small hand-made arrays: node lists, eccentricity numbers, section
// records, material curves, the second GBEAMG pass and the in-memory type change.
#include "corvane/qexgeo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/corvtest.h"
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

// Section records: GLSEC with F = 0, words beyond a short row read as 0; kinds outside 1-10
// give no record; a geometry beyond MEXGEO fails after the records before it.
TEST(WGSect, RecordsByKind) {
  corvtest::Screen screen;
  const std::vector<int32_t> mgetyp = {5, 0, 11, 10}, mexgeo = {61, 62, 63};
  const std::vector<double> tcrgeo = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  corvane::GeoModel m;
  m.nge = 4;
  m.mxgepr = 5;
  m.mgetyp = ints(mgetyp, "MGETYP");
  m.mexgeo = ints(mexgeo, "MEXGEO");
  m.tcrgeo = reals(tcrgeo, "TCRGEO");
  int32_t ierr = 0;
  corvane::WGSect(m, 6, ierr);
  EXPECT_EQ(ierr, -1);
  // GLSEC of row (1, 2, 3, 4, 5): T5, T7 = 0 (beyond), T1 + T2; T6 = 0; F: T11 = 0 < 1.5.
  EXPECT_EQ(screen.take(),
            "GLSEC     0.61000000E+02  0.50000000E+01  0.00000000E+00  0.30000000E+01\n"
            "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.10000000E+01\n"
            "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
            "   Index outside array: MEXGEO\n");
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
