// Tests of Trov's routines in the process: the size argument, the banner, the writers' header
// rules, the beam recomputation and the surface-data series against a frame-engine double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"
#include "dms/dmstest_testing.h"
#include "dms/elresultwords.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/stepwords.h"
#include "dms/util.h"
#include "front/arntab.h"
#include "front/eltables.h"
#include "front/options.h"
#include "front/surfdata.h"
#include "front/trov.h"
#include "front/utilrec.h"
#include "front/writers.h"
#include "testsupport/testsupport.h"

namespace {

using dms::IntArr;
using dms::RealArr;

// A number alone, blanks around it aside; anything more after it makes the argument no number.
TEST(TrovEntry, SizeArgumentReadsANumberAlone) {
  struct Row {
    const char* arg;
    int32_t words;
  };
  const Row rows[] = {
      {"0.5", 500000},       {"  12abc", 0},            {"abc", 0},          {"", 0},
      {"+1.5e1x", 0},        {"1e", 0},                 {".5", 500000},      {"5.", 5000000},
      {" +1.5e1 ", 15000000}, {"2 ", 2000000},          {"2abc", 0},         {"1.45", 1450000},
      {"0x10", 0},           {"inf", 0},                {"nan", 0},          {"-1", -1000000},
      {"1e-7", 0},           {"0.0000015", 1},          {"2147.48", 2147479936},  // single-precision product
      {"2147.483648", std::numeric_limits<int32_t>::min()}, {"3000", std::numeric_limits<int32_t>::min()},
      {"1e999", std::numeric_limits<int32_t>::min()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arg);
    float product = 0;
    EXPECT_EQ(front::workSpaceWords(r.arg, product), r.words);
  }
}

// The line added to the refusal of a size argument: too large, not a number (also a number with
// more after it), or too small (fewer words than the least work space, here 3471 words) with the
// least size in hundredths; none for an argument that gives enough words, nor for zero or a
// negative number (the refusal says so itself).
TEST(TrovEntry, SizeArgumentNoteSaysWhatWasWrong) {
  const std::string large = " is too large: the largest is 2147 (million words)";
  const std::string small = " is too small: the least size that starts the program is 0.01 (million words)";
  const std::pair<const char*, std::string> rows[] = {
      {"1e9", "   The size argument 1e9" + large},
      {"3000", "   The size argument 3000" + large},
      {"2147.483648", "   The size argument 2147.483648" + large},
      {"abc", "   The size argument abc is not a number"},
      {"-x", "   The size argument -x is not a number"},
      {"0x10", "   The size argument 0x10 is not a number"},  // a number with more after it
      {"-0x10", "   The size argument -0x10 is not a number"},
      {"12abc", "   The size argument 12abc is not a number"},
      {"3000abc", "   The size argument 3000abc is not a number"},
      {"0.0001", "   The size argument 0.0001" + small},  // 100 words
      {"0.003470", "   The size argument 0.003470" + small},  // 3470 words
      {"0.003471", ""},
      {"1e-7", "   The size argument 1e-7" + small},  // 0 words
      // Zero and below are too small as well.
      {"0", "   The size argument 0" + small},
      {" -0.5 ", "   The size argument  -0.5 " + small},
      {"-1", "   The size argument -1" + small},
      {"-3000", "   The size argument -3000" + small},
      {"0.5", ""},
      {" .5e1", ""},
  };
  for (const auto& [arg, note] : rows) {
    SCOPED_TRACE(arg);
    EXPECT_EQ(dms::workSpaceArgumentNote(arg, 3471), note);
  }
}

TEST(TROVBAN, ThirteenFramedLines) {
  for (std::string_view line : front::TROVBAN) EXPECT_EQ(line.size(), 45u) << line;
  EXPECT_EQ(front::TROVBAN[3], "-------          T  R  O  V          --------");
  EXPECT_EQ(front::TROVBAN[9], "-------   Zenop Post  2026-12-17     --------");
  EXPECT_EQ(front::TROVBAN[9].substr(0, 7), "-------");
  EXPECT_EQ(front::TROVBAN[9].substr(37), "--------");
}

// A small work space holding integer and real arrays for the routines that take views.
struct Arrays {
  dms::WorkSpaceBlock block{4000};
  int64_t next = 1;
  IntArr ints(const std::vector<int32_t>& v) {
    IntArr a{block.view().sub(next, static_cast<int64_t>(v.size()))};
    for (std::size_t i = 0; i < v.size(); ++i) a.v.IWA(static_cast<int64_t>(i) + 1) = v[i];
    next += static_cast<int64_t>(v.size()) + 1;
    return a;
  }
  RealArr reals(const std::vector<double>& v) {
    if (next % 2 == 0) ++next;
    RealArr a{block.view().sub(next, 2 * static_cast<int64_t>(v.size()))};
    for (std::size_t i = 0; i < v.size(); ++i) a.set(static_cast<int64_t>(i) + 1, v[i]);
    next += 2 * static_cast<int64_t>(v.size()) + 2;
    return a;
  }
};

// Views over test vectors: an element list, and a block of forces or values to read or to fill.
dms::ConstIntArr listOf(const std::vector<int32_t>& v) {
  return {dms::ConstWorkSpace(v.data(), static_cast<int64_t>(v.size())), "MSCRA"};
}
dms::ConstRealArr readBlock(const std::vector<double>& v) {
  return {dms::ConstWorkSpace(v.data(), 2 * static_cast<int64_t>(v.size())), "TSCRA"};
}
RealArr fillBlock(std::vector<double>& v) {
  return {dms::WorkSpace(v.data(), 2 * static_cast<int64_t>(v.size())), "TSCRA"};
}

// Index of word w of step record s in a step table of 13 words a record.
std::size_t at(int s, int w) { return static_cast<std::size_t>(13 * (s - 1) + w - 1); }
using dms::mglres::kLoadCase;
using dms::mglres::kStepInCase;
using dms::mglres::kStored;
using dms::tglres::kTime;

TEST(TrovStepLabel, TimesOrLoadCaseAndStep) {
  Arrays a;
  // One record of 13 words: the label tests the record's own time.
  std::vector<int32_t> mi(13, 0);
  mi[at(1, kLoadCase)] = 3;
  mi[at(1, kStepInCase)] = 4;
  std::vector<double> tr(13, 0.0);
  std::string label;
  front::Trov_Step_Label(1, a.ints(mi), a.reals(tr), 13, label);
  EXPECT_EQ(dms::fxtrim(label), "Load Case/Step:    3 /   4");
  EXPECT_EQ(label.size(), 256u);
  tr[at(1, kTime)] = 12.5;
  front::Trov_Step_Label(1, a.ints(mi), a.reals(tr), 13, label);
  EXPECT_EQ(dms::fxtrim(label), "Time:       12.5000");
}

TEST(TrovStepLabel, TimesTestedOnRecordTwo) {
  Arrays a;
  // Two records: the label of either step follows the time of record 2, not the step's own.
  std::vector<int32_t> mi(26, 0);
  mi[at(1, kLoadCase)] = 1, mi[at(1, kStepInCase)] = 1, mi[at(2, kLoadCase)] = 1, mi[at(2, kStepInCase)] = 2;
  std::vector<double> tr(26, 0.0);
  tr[at(1, kTime)] = 5.0;  // record 1 has a time, record 2 none: load case and step
  std::string label;
  front::Trov_Step_Label(1, a.ints(mi), a.reals(tr), 13, label);
  EXPECT_EQ(dms::fxtrim(label), "Load Case/Step:    1 /   1");
  tr[at(1, kTime)] = 0.0;
  tr[at(2, kTime)] = 0.25;  // record 2 has a time: step 1 is labelled by its own time 0
  front::Trov_Step_Label(1, a.ints(mi), a.reals(tr), 13, label);
  EXPECT_EQ(dms::fxtrim(label), "Time:        0.0000");
}

TEST(TrovFindStep, TimeModeFromTheLastStepOfTheRange) {
  // Three stored steps of 13 words: load cases 1, 2, 1; word 1 0.5, 1.0, 1.5; times 0, 0.25, 0.
  Arrays a;
  std::vector<int32_t> mi(39, 0);
  std::vector<double> tr(39, 0.0);
  const int32_t lc[3] = {1, 2, 1};
  for (int s = 1; s <= 3; ++s) {
    mi[at(s, kLoadCase)] = lc[s - 1];
    mi[at(s, kStored)] = 1;
    tr[at(s, dms::tglres::kValue)] = 0.5 * s;
  }
  tr[at(2, kTime)] = 0.25;
  const IntArr mglres = a.ints(mi);
  const RealArr tglres = a.reals(tr);
  struct Row {
    const char* name;
    int32_t lc;
    double t;
    int32_t s1, s2, found;
  };
  const Row rows[] = {
      {"step 2 has a time and lc is 1: by time, load case ignored", 1, 0.2, 1, 2, 2},
      {"step 3 has no time: word 1 and load case", 1, 0.2, 1, 3, 1},
      {"load case 2 never searches by time", 2, 0.2, 1, 2, 2},
      {"threshold above every word 1 of load case 1", 1, 1.6, 1, 3, 0},
      {"last step before the first", 1, 0.0, 3, 2, 0},
      {"range below 1", 1, 0.0, -3, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t found = -1;
    front::Trov_Find_Step(r.lc, r.t, r.s1, r.s2, mglres, tglres, 13, found);
    EXPECT_EQ(found, r.found);
  }
}

TEST(TrovWriForce, FifteenDefinedValuesHaveNoTitles) {
  dmstest::ConsoleCapture cap;
  std::vector<double> f(24, front::UNDEFINED_FORCE);
  for (int k = 0; k < 15; ++k) f[static_cast<std::size_t>(k)] = k + 1;
  const std::vector<int32_t> elems{7};
  const std::string label = dms::fxtext("Load Case/Step:    1 /   1", 256);
  int32_t ierr = 0;
  front::Trov_Wri_Force(listOf(elems), 1, label, readBlock(f), 1, 6, ierr);
  front::Trov_Wri_Force(listOf(elems), 1, label, readBlock(f), 2, 6, ierr);
  EXPECT_EQ(cap.take(),
            "Load Case/Step:    1 /   1\n"
            "                                  7   1.000E+00   2.000E+00   3.000E+00   4.000E+00   5.000E+00   6.000E+00"
            "   7.000E+00   8.000E+00   9.000E+00   1.000E+01   1.100E+01   1.200E+01\n"
            "          7\n"
            "             1.000E+00   2.000E+00   3.000E+00   4.000E+00   5.000E+00   6.000E+00"
            "   7.000E+00   8.000E+00   9.000E+00   1.000E+01   1.100E+01   1.200E+01\n");
  EXPECT_EQ(ierr, 0);
}

TEST(TrovWriForce, EighteenDefinedValuesTakeTwoLines) {
  dmstest::ConsoleCapture cap;
  std::vector<double> f(24, front::UNDEFINED_FORCE);
  for (int k = 0; k < 18; ++k) f[static_cast<std::size_t>(k)] = k + 1;
  const std::vector<int32_t> elems{7};
  const std::string label = dms::fxtext("Load Case/Step:    1 /   1", 256);
  int32_t ierr = 0;
  // Flag 1: the 18-value titles after the label; both lines shifted under it, then an empty
  // line. Flag 0: no header, the values alone.
  front::Trov_Wri_Force(listOf(elems), 1, label, readBlock(f), 1, 6, ierr);
  EXPECT_EQ(cap.take(),
            "Load Case/Step:    1 /   1    ElemID     Fx1/3       Fy1/3       Fz1/3       Mx1/3       My1/3       Mz1/3"
            "       Fx2         Fy2         Fz2         Mx2         My2         Mz2\n"
            "                                  7   1.000E+00   2.000E+00   3.000E+00   4.000E+00   5.000E+00   6.000E+00"
            "   7.000E+00   8.000E+00   9.000E+00   1.000E+01   1.100E+01   1.200E+01\n"
            "                                      1.300E+01   1.400E+01   1.500E+01   1.600E+01   1.700E+01   1.800E+01\n"
            "\n");
  front::Trov_Wri_Force(listOf(elems), 1, label, readBlock(f), 0, 6, ierr);
  EXPECT_EQ(cap.take(),
            "             1.000E+00   2.000E+00   3.000E+00   4.000E+00   5.000E+00   6.000E+00   7.000E+00   8.000E+00"
            "   9.000E+00   1.000E+01   1.100E+01   1.200E+01\n"
            "             1.300E+01   1.400E+01   1.500E+01   1.600E+01   1.700E+01   1.800E+01\n"
            "\n");
  EXPECT_EQ(ierr, 0);
}

// The rows of both writers are formatted straight into one line; they must be the lines of the
// general writer: the row written into the writer's fixed-length text, shifted under the label
// (l blanks, then the row from its second character), up to its last non-blank. Labels of every
// length, each flag, element numbers and values of every kind.
TEST(TrovWriForce, RowsAreTheGeneralWritersLines) {
  auto general = [](std::size_t length, const char* layout, const std::vector<dms::FmtVal>& v, int32_t l) {
    std::string rec(length, ' ');
    dms::fmtWriteText(rec, layout, v);
    if (l > 0) {
      const std::size_t k = std::min(static_cast<std::size_t>(l), rec.size());
      rec = std::string(k, ' ') + rec.substr(1, rec.size() - k);
    }
    return rec.substr(0, static_cast<std::size_t>(dms::LENTRM(rec))) + "\n";
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<double>> rows = {
      {1.5, -2.25, 0.0, -0.0, 1e300, -1e-300, nan, 3.402823466e38, 99.95, -9.9995e4, 123456.0, 5e-324},
      {0.125, 1e22, -1e-22, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0},  // 14 defined
      {-1.0, 2.0},  // 2 defined, the rest undefined
  };
  const std::vector<int32_t> elems = {7, -5, 2147483647, 0};
  for (const std::string& text : {std::string(), std::string("L"), std::string("Load Case/Step:    1 /   1"),
                                   std::string(200, 'x'), std::string(256, 'y')}) {
    const std::string label = dms::fxtext(text, 256);
    const int32_t l = dms::LENTRM(label);
    for (const int32_t flag : {0, 1, 2}) {
      SCOPED_TRACE("label of " + std::to_string(l) + ", flag " + std::to_string(flag));
      std::vector<double> f;
      std::string want;
      for (std::size_t i = 0; i < elems.size(); ++i) {
        std::vector<double> r = rows[i % rows.size()];
        r.resize(24, front::UNDEFINED_FORCE);
        f.insert(f.end(), r.begin(), r.end());
        std::vector<dms::FmtVal> v;
        if (flag == 1) v.emplace_back(elems[i]);
        for (int k = 0; k < 12; ++k) v.emplace_back(r[static_cast<std::size_t>(k)]);
        want += general(512, flag == 1 ? "(I10,1P,12E12.3)" : "(10X,1P,12E12.3)", v, flag == 1 ? l : 0);
      }
      dmstest::ConsoleCapture cap;
      int32_t ierr = 0;
      front::Trov_Wri_Force(listOf(elems), static_cast<int32_t>(elems.size()), label, readBlock(f), flag, 6, ierr);
      std::string got = cap.take();
      if (flag > 0) got.erase(0, got.find('\n') + 1);  // the header line
      EXPECT_EQ(got, want);

      // The stress writer: one value a row.
      want.clear();
      std::vector<double> values;
      for (std::size_t i = 0; i < elems.size(); ++i) {
        const double x = rows[0][(3 * i) % 12];
        values.push_back(x);
        std::vector<dms::FmtVal> v;
        if (flag == 1) v.emplace_back(elems[i]);
        v.emplace_back(x);
        want += general(256, flag == 1 ? "(I10,1P,12E12.3)" : "(10X,1P,12E12.3)", v, flag == 1 ? l : 0);
      }
      front::Trov_Wri_Stress(listOf(elems), static_cast<int32_t>(elems.size()), label, front::TableKind::Axial,
                             readBlock(values), flag, 6, ierr);
      got = cap.take();
      if (flag > 0) got.erase(0, got.find('\n') + 1);
      EXPECT_EQ(got, want);
      EXPECT_EQ(ierr, 0);
    }
  }
}

// A table whose rows of one line and of two lines alternate over several batches of rows: each
// row as the writer writes it alone (the fields of a batch are written together and every row
// takes its own).
TEST(TrovWriForce, MixedRowsAreTheRowsWrittenAlone) {
  const int32_t defined[] = {12, 18, 24, 14, 2, 12, 12, 19};
  std::vector<int32_t> elems;
  std::vector<double> f;
  for (int32_t i = 0; i < 150; ++i) {
    elems.push_back(1000 + 7 * i);
    const int32_t d = defined[i % 8];
    for (int32_t k = 0; k < 24; ++k) f.push_back(k < d ? std::ldexp(1.0 + i + k / 16.0, (i * 5 + k) % 40 - 20) : front::UNDEFINED_FORCE);
  }
  const std::string label = dms::fxtext("Load Case/Step:    3 /  12", 256);
  for (const int32_t flag : {0, 1}) {
    SCOPED_TRACE(flag);
    std::string want;
    int32_t ierr = 0;
    for (std::size_t i = 0; i < elems.size(); ++i) {
      dmstest::ConsoleCapture cap;
      const std::vector<int32_t> one = {elems[i]};
      const std::vector<double> fi(f.begin() + static_cast<std::ptrdiff_t>(24 * i), f.begin() + static_cast<std::ptrdiff_t>(24 * i + 24));
      front::Trov_Wri_Force(listOf(one), 1, label, readBlock(fi), flag, 6, ierr);
      std::string rowText = cap.take();
      if (flag > 0) rowText.erase(0, rowText.find('\n') + 1);  // the header line
      want += rowText;
    }
    dmstest::ConsoleCapture cap;
    front::Trov_Wri_Force(listOf(elems), static_cast<int32_t>(elems.size()), label, readBlock(f), flag, 6, ierr);
    std::string got = cap.take();
    if (flag > 0) got.erase(0, got.find('\n') + 1);
    EXPECT_EQ(got, want);
    EXPECT_EQ(ierr, 0);
  }
}

// Indices taken from database words that fall outside their arrays: the routine's own line,
// then the line naming the array (and the caller's line), error word -1.
TEST(TrovBeamForce00, IndexOutsideArray) {
  struct Row {
    const char* name;
    std::vector<int32_t> mpevec;
    int32_t ntfle;  // reals of TFLE
    std::string lines;
  };
  const Row rows[] = {
      // 12 components from word 1, TFLE of 6 reals.
      {"beam range beyond TFLE", {1, 13}, 6,
       "***Error in Trov_BeamForce01 \n   Index outside array: TFLE\n***Error in Trov_BeamForce00\n"},
      {"spring range beyond TFLE", {3, 9}, 6,
       "***Error in Trov_SprngForce01 \n   Index outside array: TFLE\n***Error in Trov_BeamForce00\n"},
      {"shell range beyond TFLE", {1, 25}, 20,
       "***Error in Trov_ShellForce01 \n   Index outside array: TFLE\n***Error in Trov_BeamForce00\n"},
      // MPEVEC holds no word p+1.
      {"MPEVEC too short", {1}, 12, "***Error in Trov_BeamForce00 \n   Index outside array: MPEVEC\n"},
      {"pointer of 0", {0, 12}, 12,
       "***Error in Trov_BeamForce01 \n   Illegal eVec Pointer:         0\n***Error in Trov_BeamForce00\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dmstest::ConsoleCapture cap;
    Arrays w;
    front::ElementArrays a;
    a.melex = w.ints({101});
    a.mpevec = w.ints(r.mpevec);
    a.tfle = w.reals(std::vector<double>(static_cast<std::size_t>(r.ntfle), 1.0));
    front::ElementIndex index;
    index.build(a.melex, 1);
    const std::vector<int32_t> elems{101};
    std::vector<double> forces(24);
    int32_t ierr = 0;
    front::Trov_BeamForce00(a, index.resolve(listOf(elems), 1), listOf(elems), 1, fillBlock(forces), 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.take(), r.lines);
  }
}

TEST(TrovStressAux1, IndexOutsideArray) {
  struct Row {
    const char* name;
    int32_t meltyp, mxelre, mpmnpc;
    std::string lines;
  };
  const Row rows[] = {
      // Rows of fewer than 10 words hold no word 10.
      {"RELPA rows of 9 words", 15, 9, 1, "***Error in Trov_Stress_Aux1 \n   Index outside array: RELPA\n"},
      // A shell whose word 3*NWMNPC + MPMNPC lies beyond TELRES (4 reals, NWMNPC 1).
      {"shell word beyond TELRES", 24, 10, 2, "***Error in Trov_Stress_Aux1 \n   Index outside array: TELRES\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dmstest::ConsoleCapture cap;
    Arrays w;
    front::ElementArrays a;
    a.melex = w.ints({101});
    a.meltyp = w.ints({r.meltyp});
    a.mpmnpc = w.ints({r.mpmnpc, r.mpmnpc + 4});
    a.relpa = w.reals(std::vector<double>(static_cast<std::size_t>(r.mxelre), 0.0));
    a.telres = w.reals({1, 2, 3, 4});
    front::ElementIndex index;
    index.build(a.melex, 1);
    const std::vector<int32_t> elems{101};
    std::vector<double> values(1);
    int32_t ierr = 0;
    front::Trov_Stress_Aux1(a, index.resolve(listOf(elems), 1), 1, 20, r.mxelre, 1, 1.0, listOf(elems), 1,
                            front::TableKind::Axial, false,
                            fillBlock(values), 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.take(), r.lines);
  }
}

// A list or a block shorter than the count the caller gives is the caller's bug, caught before
// anything is read or written.
TEST(TrovElementTables, CountBeyondTheListOrBlock) {
  dmstest::ConsoleCapture cap;
  front::ElementArrays a;
  const std::vector<int32_t> elems{101, 102};
  const std::vector<int32_t> internal{0, 0, 0};
  std::vector<double> block(47, 0.0);  // one real short of two elements' forces
  const std::string label(256, ' ');
  int32_t ierr = 0;
  EXPECT_THROW(front::Trov_BeamForce00(a, internal, listOf(elems), 2, fillBlock(block), 6, ierr),
               dms::ContractViolation);
  EXPECT_THROW(front::Trov_Wri_Force(listOf(elems), 2, label, readBlock(block), 1, 6, ierr), dms::ContractViolation);
  const front::TableKind axial = front::TableKind::Axial;
  EXPECT_THROW(front::Trov_Stress_Aux1(a, internal, 2, 20, 13, 1, 1.0, listOf(elems), 3, axial, true,
                                       fillBlock(block), 6, ierr),
               dms::ContractViolation);
  EXPECT_THROW(front::Trov_Wri_Stress(listOf(elems), 3, label, axial, readBlock(block), 1, 6, ierr),
               dms::ContractViolation);
  EXPECT_EQ(block, std::vector<double>(47, 0.0));
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.take(), "");
}

// One beam (element 1, geometry 1) with its forces; RELPA rows of mxelre words.
struct Beam {
  Arrays a;
  IntArr meltyp, melgeo, mgetyp, mpevec;
  RealArr tgepa, relpa, tfle, tmidfo;
  Beam(int32_t sectype, std::vector<double> props, double fy, std::vector<double> forces12, int32_t mxelre = 13,
       int32_t geo = 1, int32_t evec = 1) {
    meltyp = a.ints({15});
    melgeo = a.ints({geo});
    mgetyp = a.ints({sectype});
    mpevec = a.ints({evec, evec + 12});
    props.resize(20, 0.0);
    tgepa = a.reals(props);
    std::vector<double> row(static_cast<std::size_t>(mxelre), -7.0);
    row[dms::relpa::kYield - 1] = fy;
    relpa = a.reals(row);
    tfle = a.reals(forces12);
    tmidfo = a.reals(std::vector<double>(forces12.begin(), forces12.begin() + 6));
  }
  void run(int32_t mxelre, int32_t mode) {
    front::Trov_Util_Aux1(1, meltyp, melgeo, mgetyp, tgepa, 20, relpa, mxelre, tfle, mpevec, tmidfo, mode);
  }
  std::vector<double> words(int32_t mxelre) {
    std::vector<double> w;
    for (int64_t k = 1; k <= mxelre; ++k) w.push_back(relpa(k));
    return w;
  }
};

// A pipe of area 0.09375 loaded only by N = A fy at all three points: u = 1.
const std::vector<double> kPipe = {0.09375, 0.0234375, 0.01171875, 0.01171875, 0.03125, 0.03125,
                                   0.046875, 0.046875, 0.046875, 0.96875, 0.03125};
std::vector<double> axial(double n) { return {n, 0, 0, 0, 0, 0, n, 0, 0, 0, 0, 0}; }

TEST(TrovUtilAux1, StoresIntoTheBeamRows) {
  struct Row {
    const char* name;
    double fy;
    int32_t mxelre, mode, geo, evec;
    std::vector<double> expected;  // RELPA words 1..mxelre after the call
  };
  const double s = 355.0 * 0.09375;
  const double u = -7.0;  // words the routine leaves alone
  const Row rows[] = {
      {"utilisation 1", 355.0, 13, 1, 1, 1, {u, u, u, u, u, 355.0, u, 0, 0, 0, 0, 0, 0}},
      {"MPa stress", 355.0, 13, -1, 1, 1, {u, u, u, u, u, 355.0, u, 354, 354, 354, 354, 354, 354}},
      // Pa data: u fy k with k the single-precision 1e-6.
      {"Pa stress", 355000000.0, 13, -1, 1, 1,
       {u, u, u, u, u, 355000000.0, u, 353.99999910371116, 353.99999910371116, 353.99999910371116,
        353.99999910371116, 353.99999910371116, 353.99999910371116}},
      // Rows of 10 to 12 words take words 8-10 only.
      {"row of 11 words", 355.0, 11, 1, 1, 1, {u, u, u, u, u, 355.0, u, 0, 0, 0, u}},
      // Geometry beyond MGETYP, force pointer beyond TFLE: the beam is left as stored.
      {"geometry outside", 355.0, 13, 1, 9, 1, {u, u, u, u, u, 355.0, u, u, u, u, u, u, u}},
      {"force range outside", 355.0, 13, 1, 1, 5, {u, u, u, u, u, 355.0, u, u, u, u, u, u, u}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Beam b(1, kPipe, r.fy, axial(r.fy == 355.0 ? s : 355000000.0 * 0.09375), r.mxelre, r.geo, r.evec);
    b.run(r.mxelre, r.mode);
    EXPECT_EQ(b.words(r.mxelre), r.expected);
  }
}

TEST(TrovUtilAux1, BoxRootNeverBelowItsFloor) {
  // Shear ratio qy = 2: 1 - qy^2 < 1e-30, so u = 1 + |n| - sqrt(1e-30) with n = 0.5.
  const std::vector<double> box = {0.0625, 0.0234375, 0.0234375, 0.0234375, 0.046875, 0.046875, 0.03125,
                                   0.03125, 0.046875, 0.46875, 0.46875, 0.03125, 0.03125};
  const double fy = 355.0;
  const double qy = 2 * 0.03125 * fy / double{1.732051f};
  EXPECT_EQ(front::UTIBOX({0.5 * 0.0625 * fy, qy, 0, 0, 0, 0}, {box[0], box[1], box[2], box[3], box[4], box[5], box[6],
                                                                 box[7], box[8], box[9], box[10], box[11], box[12]},
                          fy),
            1 + 0.5 - 1e-15);
}

TEST(TrovUtilAux1, UnitMultiplierBounds) {
  struct Row {
    double fy, k;
  };
  const Row rows[] = {{355.0, 1.0},      {10000.0, 1.0},   {10000.05, 1.0},
                      {20000.0, 0.0010000000474974513}, {1e7, 1.0},         {10000050.0, 1.0},
                      {3.55e8, 9.999999974752427e-7},    {0.05, 1.0},       {2e16, 1.0}};
  for (const Row& r : rows) EXPECT_EQ(front::unitMultiplier(r.fy), r.k) << r.fy;
}

// The frame-engine double: follows the in-process protocol (books TSCRA itself with a length
// that differs on every call, so a frame array Trov did not release makes the booking fail),
// with scripted frames.
struct Script {
  int32_t nmovnp = 3;
  struct Frame {
    int32_t m;
    std::vector<double> values;
  };
  std::vector<Frame> frames;
  std::vector<int32_t> codes, steps, params;
  int calls = 0;
};
Script& script() {
  static Script s;
  return s;
}

void engineDouble(dms::WorkSpace ws, int32_t code, int32_t step, std::array<int32_t, 10>& ipar,
                  std::array<double, 10>& /*rpar*/, std::string& /*name*/, dms::ConstWorkSpace /*mglres*/,
                  int32_t /*mxglpr*/, int32_t /*nsteps*/, int32_t& /*first*/, int32_t& /*frame*/, int32_t msgUnit,
                  int32_t /*rafUnit*/, int32_t /*printUnit*/, int32_t& ierr) {
  Script& s = script();
  s.codes.push_back(code);
  s.steps.push_back(step);
  s.params.push_back(ipar[0]);
  dms::WorkSpace mstru = dms::namedIntArray(ws, "MSTRU", msgUnit, ierr);
  if (code == 201) {
    dms::PTSTRU(mstru, "NMOVNP", s.nmovnp, msgUnit, ierr);
    return;
  }
  const Script::Frame& f = s.frames[static_cast<std::size_t>(s.calls++)];
  int32_t p = 0;
  // Beyond the published size the frame holds large defined values that must not count.
  const int64_t length = static_cast<int64_t>(f.values.size()) + s.calls;
  dms::ARBOOK(ws, "TSCRA", p, length, "SKIP", "RE", msgUnit, ierr);
  if (ierr != 0) return;
  for (int64_t k = 1; k <= length; ++k)
    ws.RWA(p + k - 1) = k <= static_cast<int64_t>(f.values.size()) ? f.values[static_cast<std::size_t>(k - 1)] : 9e30;
  dms::PTSTRU(mstru, "mRZimo", f.m, msgUnit, ierr);
  dms::PTSTRU(mstru, "nRZimo", 1, msgUnit, ierr);
}

// The coverage database opened and recalled as TROV does, the output file open on unit 17.
class SurfRun {
 public:
  explicit SurfRun(std::string output = "out.txt") : output_(std::move(output)) {
    std::string err;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    EXPECT_TRUE(dbbuild::writeDatabase(dbbuild::coverageModel(), "cov.raf", o, err)) << err;
    int32_t e = 0;
    dms::INIRAF("OLD", "cov.raf", 1, 22, 6, 23, e);
    dms::INIDMS(ws(), static_cast<int32_t>(block_.nwords()), front::TROV_ARNTAB, front::TROV_NMAX, 8, 22, 17, e);
    for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL, dms::RECALL_RESULT})
      dms::ARRECL(ws(), g, 1, 22, 17, e);
    EXPECT_EQ(e, 0);
    dms::UnitOpenSpec spec;
    spec.name = output_;
    EXPECT_EQ(dms::unitOpen(17, spec), 0);
    script() = Script();
    front::resetSurfDataState();
    front::surfDataState().engine = &engineDouble;
  }
  ~SurfRun() {
    int32_t e = 0;
    dms::RAFCLS(22, e);
    front::resetSurfDataState();
  }
  dms::WorkSpace ws() const { return block_.view(); }
  void set(std::string_view name, int32_t v) {
    int32_t e = 0;
    dms::PTSTRU(dms::namedIntArray(ws(), "MSTRU", 17, e), name, v, 17, e);
    EXPECT_EQ(e, 0);
  }
  int32_t run() {
    int32_t ierr = 0;
    front::Trov_SurfData(ws(), 13, 22, 17, output_, ierr);
    return ierr;
  }

 private:
  std::string output_;
  dms::WorkSpaceBlock block_{500000};
};

TEST(TrovSurfData, SeriesOverTheStoredSteps) {
  // Frames of steps 1, 2, 4, 5 (3 is not stored): one value per vertex; all undefined; three
  // values per vertex (the first NMOVNP count); a range (minimum, maximum).
  const std::vector<Script::Frame> frames = {
      {3, {1, 5, 3}}, {3, {3.5e38, 3.4e38, 3.3994206425340002e38}}, {9, {1, 2, 3, 4, 5, 6, 7, 8, 99}}, {2, {-4, 7}}};
  struct Row {
    const char* name;
    int32_t xaxis;
    std::string lines;
  };
  const Row rows[] = {
      {"GLOBALF: word 1", 2,
       "      0.5000  5.0000E+00\n      1.0000  0.0000E+00\n      2.0000  3.0000E+00\n      2.5000  7.0000E+00\n"},
      {"GLOBALD: word 3", 1,
       "      1.0000  5.0000E+00\n      2.0000  0.0000E+00\n      1.0000  3.0000E+00\n      2.0000  7.0000E+00\n"},
      {"neither: word 3", 0,
       "      1.0000  5.0000E+00\n      2.0000  0.0000E+00\n      1.0000  3.0000E+00\n      2.0000  7.0000E+00\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dmstest::ConsoleCapture cap;
    SurfRun run;
    script().frames = frames;
    run.set("iStep1", 1);
    run.set("iStep2", 5);
    run.set("IOTYPE", 212);
    run.set("IVALU1", 4);
    run.set("IXAXDEF", r.xaxis);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(script().codes, (std::vector<int32_t>{201, 212, 212, 212, 212}));
    EXPECT_EQ(script().steps, (std::vector<int32_t>{5, 1, 2, 4, 5}));
    EXPECT_EQ(script().params, (std::vector<int32_t>{0, 4, 4, 4, 4}));
    EXPECT_FALSE(dms::unitIsOpen(17));
    EXPECT_EQ(testsupport::readFile("out.txt"), r.lines);
    EXPECT_EQ(cap.take(), r.lines);
  }
}

TEST(TrovSurfData, EmptyRangeOrFailingEngine) {
  {
    SCOPED_TRACE("range of the unstored step 3");
    testsupport::ScratchDir dir;
    dmstest::ConsoleCapture cap;
    SurfRun run;
    run.set("iStep1", 3);
    run.set("iStep2", 3);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(script().codes, (std::vector<int32_t>{201}));
    EXPECT_FALSE(dms::unitIsOpen(17));
    EXPECT_EQ(testsupport::readFile("out.txt"), "");
  }
  {
    SCOPED_TRACE("range beyond the step records up to the largest 32-bit step");
    testsupport::ScratchDir dir;
    dmstest::ConsoleCapture cap;
    SurfRun run;
    run.set("iStep1", 6);
    run.set("iStep2", std::numeric_limits<int32_t>::max());
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(script().codes, (std::vector<int32_t>{201}));
    EXPECT_EQ(testsupport::readFile("out.txt"), "");
  }
  {
    SCOPED_TRACE("the frame engine on a database without the arrays it locates at every call");
    testsupport::ScratchDir dir;
    dmstest::ConsoleCapture cap;
    SurfRun run;
    front::resetSurfDataState();
    run.set("iStep1", 1);
    run.set("iStep2", 5);
    EXPECT_EQ(run.run(), -1);
    // The output file stays open for the caller's line.
    EXPECT_TRUE(dms::unitIsOpen(17));
    dms::unitClose(17);
    EXPECT_EQ(testsupport::readFile("out.txt"),
              "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : ICRPRE\n\n\n"
              "\n  *** ERROR IN XMOV00 ***\n\n  *** ERROR IN Trov_SurfData ***\n");
  }
}

// A series that ran to its end closes the output file: a write that failed is named on the screen
// with the system's reason and fails the series; the error line written after the close goes to
// fort.17 (no program run here). After the failure exit the file is still open and its close by
// the caller names the failed write.
TEST(TrovSurfData, FailedWriteOfTheOutputFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string failed = "   Write failed: /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n";
  struct Row {
    const char* name;
    bool engine;          // the frame-engine double (else the frame engine, which fails on this database)
    std::string screen;   // the screen
    std::string fort17;   // what goes to fort.17
  };
  const Row rows[] = {
      {"series to its end", true, "      1.0000  5.0000E+00\n" + failed, "\n  *** ERROR IN Trov_SurfData ***\n"},
      // The work space lacks what the frame engine locates at every call, and code 0 has no row:
      // the screen says that the code is not known.
      {"failure exit", false, "   SURFD code not known: 0\n" + failed, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dmstest::ConsoleCapture cap;
    SurfRun run("/dev/full");
    if (!r.engine) front::resetSurfDataState();
    script().frames = {{3, {1, 5, 3}}};
    run.set("iStep1", 1);
    run.set("iStep2", 1);
    EXPECT_EQ(run.run(), -1);
    if (!r.engine) {
      EXPECT_TRUE(dms::unitIsOpen(17));
      dms::closeResultFile(17, "/dev/full");
    }
    dms::unitCloseAll();
    EXPECT_EQ(cap.take(), r.screen);
    EXPECT_EQ(std::filesystem::exists("fort.17") ? testsupport::readFile("fort.17") : "", r.fort17);
  }
}

}  // namespace
