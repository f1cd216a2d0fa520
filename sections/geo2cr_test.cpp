// GEO2CR: dispatch, the pipe's end records, types without a calculator and the error chain.
// Expected pipe records: python from the pipe formulas (see pipeibox_test.cpp).
#include "sections/geo2cr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "sections/dimwords.h"
#include "sections/othersec.h"
#include "sections/pipeibox.h"
#include "sections/rowword.h"
#include "sections/secrec.h"
#include "sections/sectest_testing.h"

namespace sections {
namespace {

using detail::at;
using test::expectWords;
using test::ScreenCapture;

// Records are filled with U before each call, so a word that no calculator wrote still compares
// equal to it. The whole-record comparisons with kNone need a fill value that equals itself, which
// a NaN would not.
constexpr double U = test::kUntouched;
using Rec20 = std::array<double, 20>;
constexpr Rec20 kNone{U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U};

// D = 0.3 tapered to D2 = 0.5, t = 0.01: the main record with the mean D = 0.4 (word 20 the
// taper flag 1).
constexpr Rec20 kTaperMain{0.01225221168994906, 0.000466196654802562, 0.000233098327401281, 0.000233098327401281,
                           0.0015213333786726017, 0.0015213333786726017, 0.006128790378648923, 0.006128790378648923,
                           0.0023891812795400666, 0.39, 0.01, 0.11750049807326945, 0.11750049807326945,
                           -0.2580228354773475, -0.2580228354773475, 0.34984021485465566, 0.26190041574993056,
                           1.2566370964050293, 0.0, 1.0};
// End 1: D = 0.3, Di = 0.28, untapered.
constexpr Rec20 kEnd1{0.009110618948936472, 0.00019177852887511276, 9.588926443755638e-05, 9.588926443755638e-05,
                      0.0008413333584070218, 0.0008413333584070218, 0.004558919069931359, 0.004558919069931359,
                      0.0013210397475957884, 0.29, 0.01, 0.06957134249213934, 0.06957134249213934,
                      -0.4242967025468118, -0.4242967025468118, 0.6808107772450953, 0.4665566905221594,
                      0.942477822303772, 0.0, 0.0};
// End 2: D = 0.5, Di = D2 - 2t = 0.48.
constexpr Rec20 kEnd2{0.015393804430961614, 0.0009243979560792448, 0.0004621989780396224, 0.0004621989780396224,
                      0.002401333404898644, 0.002401333404898644, 0.00769903905673996, 0.00769903905673996,
                      0.0037714820855855955, 0.49, 0.01, 0.16750755375207405, 0.16750755375207405,
                      -0.16849215582130583, -0.16849215582130583, 0.25382622205798444, 0.20022040731976984,
                      1.5707963705062866, 0.0, 0.0};

// The record comes in by value, so the shared expected constant stays as it is. It serves the
// tapered pipe without the end flag, where GEO2CR overwrites the taper flag 1 in word 20 with 0.
Rec20 withWord20(Rec20 r, double w) {
  at(r, secprop::kPipeTaper) = w;
  return r;
}

// Di stays 0, so the calculator derives it from the other two: D = 0.3 and t = 0.01 give 0.3 - 2 *
// 0.01 = 0.28. The shear-area factors stay 0 as well.
std::vector<double> pipeRow(double d, double t, double d2, double flag) {
  std::vector<double> row(20, 0.0);
  at(row, dim::pipe::kD) = d;
  at(row, dim::pipe::kT) = t;
  at(row, dim::pipe::kD2) = d2;
  at(row, dim::pipe::kEndFlag) = flag;
  return row;
}

TEST(GEO2CR, PipeMainAndEndRecords) {
  struct Row {
    const char* name;
    std::vector<double> row;
    // Words in the caller's record. The end records need 60, so 20 must yield the main record
    // alone, without an error.
    size_t capacity;
    // Expected words 1-20, 21-40 and 41-60; kNone marks a block that must keep its fill value.
    Rec20 main, end1, end2;
  };
  // The row without a taper expects kEnd1 as its main record, because end 1 of the tapered pipe is
  // computed as the same untapered pipe with D = 0.3. Its D2 = 0 is not above 1e-10, so GEO2CR
  // returns before the end records.
  const Row rows[] = {
      {"flag -123 and taper: three records", pipeRow(0.3, 0.01, 0.5, -123), 60, kTaperMain, kEnd1, kEnd2},
      {"flag -123.4 rounds to -123", pipeRow(0.3, 0.01, 0.5, -123.4), 60, kTaperMain, kEnd1, kEnd2},
      {"20-word record gets the main record only", pipeRow(0.3, 0.01, 0.5, -123), 20, kTaperMain, kNone, kNone},
      {"flag without taper: main only, word 20 = 0", pipeRow(0.3, 0.01, 0.0, -123), 60, kEnd1, kNone, kNone},
      {"taper without flag: word 20 = 0", pipeRow(0.3, 0.01, 0.5, 0), 60, withWord20(kTaperMain, 0.0), kNone,
       kNone},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> prop(r.capacity, U);
    std::vector<double> row = r.row;
    // A start value other than 0 shows that success leaves ierr alone rather than clearing it.
    int32_t ierr = 2;
    GEO2CR(row, prop, 1, 6, ierr);
    EXPECT_EQ(ierr, 2);
    // GEO2CR changes D2, Di and D between its calculator calls, but in a local copy; the caller's
    // row must not show it.
    EXPECT_EQ(row, r.row);
    // Pads the 20-word record with the fill value, so that the two end blocks below exist and
    // compare as untouched.
    prop.resize(60, U);
    const std::span<const double> p(prop);
    expectWords(p.subspan(0, 20), r.main, {16, 17});
    expectWords(p.subspan(20, 20), r.end1, {16, 17});
    expectWords(p.subspan(40, 20), r.end2, {16, 17});
  }
}

TEST(GEO2CR, ShortRowReadsZerosBeyondItsEnd) {
  // Three words: Di = 0, D = 1, t = 0.02; SFY, SFZ, D2 and the flag read as 0.
  std::vector<double> row{0.0, 1.0, 0.02};
  Rec20 viaGeo = kNone, direct = kNone;
  int32_t ierr = 0;
  GEO2CR(row, viaGeo, 1, 6, ierr);
  // The direct call skips the step in which GEO2CR copies the row into 20 words with zeros past
  // its end, so the zeros are supplied here.
  std::vector<double> full(20, 0.0);
  at(full, dim::pipe::kD) = 1.0;
  at(full, dim::pipe::kT) = 0.02;
  TUBCRO(full, direct, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(viaGeo, direct);
}

TEST(GEO2CR, TypesWithoutCalculatorLeaveRecordAlone) {
  // The codes include zero, a negative one and the largest int32_t, all of which must reach the
  // default branch of the dispatch.
  for (int32_t type : {4, 7, 8, 10, 11, 12, 101, 102, 0, -1, 15, 100, 2147483647}) {
    SCOPED_TRACE(type);
    ScreenCapture cap;
    // The row is a usable pipe with the end flag set, so an untouched record can only come from
    // the type code, not from refused dimensions.
    std::vector<double> row{0.0, 1.0, 0.02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -123};
    Rec20 prop = kNone;
    int32_t ierr = 5;
    GEO2CR(row, prop, type, 6, ierr);
    EXPECT_EQ(prop, kNone);
    EXPECT_EQ(ierr, 5);
    EXPECT_EQ(cap.text(), "");
  }
}

TEST(GEO2CR, RejectedRowGivesChainInnermostFirst) {
  const std::string geoLine = "\n  *** ERROR IN GEO2CR ***\n";
  struct Row {
    const char* name;
    std::vector<double> row;
    std::string tubcroData;  // the echoed row line
  };
  // Twelve fields of ten characters. The echo shows 15 words, and those after the three given ones
  // read as 0.
  const std::string zeros12 =
      "     0.000     0.000     0.000     0.000     0.000     0.000     0.000     0.000     0.000     0.000"
      "     0.000     0.000";
  // In the first row the diameters give a wall of (1.0 - 0.8) / 2 = 0.1, against which the stated
  // 0.098 is 2 % short.
  const Row rows[] = {
      {"wall 0.098 off by 2 %", {0.8, 1.0, 0.098}, "    CDT =      0.800     1.000     0.098" + zeros12},
      // A zero wall (Di = D, t = 0) derives t = 0 and is refused rather than giving NaN words.
      {"zero wall", {1.0, 1.0, 0.0}, "    CDT =      1.000     1.000     0.000" + zeros12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture cap;
    std::vector<double> row = r.row;
    Rec20 prop = kNone;
    int32_t ierr = -2;
    GEO2CR(row, prop, 1, 6, ierr);
    // Lowered once, from -2 to -3: the calculator reports into a local code, and only GEO2CR's own
    // failure step changes the caller's.
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(prop, kNone);
    EXPECT_EQ(cap.text(), "\n\n * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY DATA\n" + r.tubcroData + "\n" + geoLine);
  }
}

TEST(GEO2CR, DispatchesEachTypeToItsCalculator) {
  using Calc = void (*)(std::span<const double>, std::span<double>, int32_t, int32_t&);
  // Calc takes a read-only row. CROUSI writes into its row and does not fit this pointer type, so
  // type 5 is checked separately below.
  struct Row {
    int32_t type;
    std::vector<double> row;
    Calc calc;
  };
  const Row rows[] = {
      {2, {0.5, 0.01, 0.2, 0.02, 0.2, 0.02}, ICROSS},
      {3, {0.4, 0.01, 0.02, 0.02, 0.2}, BOXCRO},
      {6, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, GIVCRO},
      {9, {2, 1, 0, 0, 1, 0, 0.01, 1, 2}, ARBCRO},
      {13, {1, 0.1}, BARCRO},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    std::vector<double> row = r.row;
    Rec20 viaGeo = kNone, direct = kNone;
    int32_t ierr = 0;
    GEO2CR(row, viaGeo, r.type, 6, ierr);
    r.calc(r.row, direct, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(viaGeo, direct);
    // Without this, two records that were both left unwritten would pass as equal.
    EXPECT_NE(viaGeo, kNone);
  }
  // Type 5 also writes the negated principal angle into word 13 of the caller's row.
  std::vector<double> lrow{5, 95, 5, 5, 200, 10, 10, 10, 0, 0, 0, 0, 0};
  // Each call gets its own row because CROUSI writes to it. The row passes as an L: flange 2 is 5
  // + 5 = 10 wide, within 1.1 times the web thickness of 10.
  std::vector<double> lcopy = lrow;
  Rec20 viaGeo = kNone, direct = kNone;
  int32_t ierr = 0;
  GEO2CR(lrow, viaGeo, 5, 6, ierr);
  CROUSI(lcopy, direct, 6, ierr);
  EXPECT_EQ(viaGeo, direct);
  EXPECT_EQ(at(lrow, dim::unsymi::kAngle), at(viaGeo, 12));
}

// The words each calculator is listed to read (dimwords.h's kRead) are all it reads: the
// marker (the 4-byte 3.4028235e38) or NaN in any other word of a 20-word row leaves the record
// bit for bit as it is, for a tapered pipe that asks for its end records, a tapered I with
// unequal flanges and a tapered box.
TEST(GEO2CR, ReadsOnlyTheListedWords) {
  struct Row {
    SecType type;
    std::vector<double> row;
    std::span<const int32_t> read;
  };
  const Row rows[] = {
      {SecType::Pipe, {0.28, 0.3, 0.01, 0.5, 0.5, 0.5}, dim::pipe::kRead},
      {SecType::IBeam, {0.5, 0.01, 0.2, 0.02, 0.3, 0.03, 0.5, 0.5, 0, 0.25, 0.25, 0.6, 0.25, 0.35}, dim::ibeam::kRead},
      {SecType::Box, {0.4, 0.01, 0.02, 0.02, 0.2, 0.5, 0.5, 0, 0, 0.5, 0.3}, dim::box::kRead},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    std::vector<double> base = r.row;
    base.resize(SECPROP_LEN, 0.0);
    // With the flag set, GEO2CR goes past the step that zeroes word 20, but the 20-word record
    // still keeps it from computing the end records.
    if (r.type == SecType::Pipe) at(base, dim::pipe::kEndFlag) = PIPE_END_FLAG;
    Rec20 plain = kNone;
    int32_t ierr = 0;
    GEO2CR(base, plain, static_cast<int32_t>(r.type), 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (int32_t w = 1; w <= SECPROP_LEN; ++w) {
      if (std::find(r.read.begin(), r.read.end(), w) != r.read.end()) continue;
      for (double x : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE("word " + std::to_string(w) + (std::isnan(x) ? " NaN" : " marker"));
        std::vector<double> row = base;
        at(row, w) = x;
        Rec20 rec = kNone;
        GEO2CR(row, rec, static_cast<int32_t>(r.type), 6, ierr);
        EXPECT_EQ(ierr, 0);
        // Comparing bytes also catches a changed sign of zero, which == would accept.
        EXPECT_EQ(std::memcmp(rec.data(), plain.data(), sizeof(Rec20)), 0);
      }
    }
  }
}

}  // namespace
}  // namespace sections
