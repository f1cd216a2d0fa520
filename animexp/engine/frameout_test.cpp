// The frame record and the range block against gfortran's rendering of the same values
// (testdata/frameout_golden.f90 wrote testdata/frameout_golden.txt).
#include "animexp/engine/frameout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

constexpr int kUnit = 40;

// Opens the unit on a file, runs the writes and returns what they wrote.
template <class F>
std::string written(F&& writes) {
  dms::UnitOpenSpec spec;
  spec.name = "out.txt";
  EXPECT_EQ(dms::unitOpen(kUnit, spec), 0);
  writes();
  EXPECT_EQ(dms::unitClose(kUnit), 0);
  return testsupport::readFile("out.txt");
}

// The golden file's lines from..to (1-based, each with its line end).
std::string goldenLines(int from, int to) {
  const std::string all = testsupport::readFile(testsupport::sourceDir() / "animexp/testdata/frameout_golden.txt");
  std::string out;
  int line = 1;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (line >= from && line <= to) out += all[i];
    if (all[i] == '\n') ++line;
  }
  return out;
}

TEST(XWRI03, RecordAsGfortranWritesIt) {
  testsupport::ScratchDir dir;
  // Six values a line and the seventh alone; magnitudes below the 4-byte 1.0e-20 become 0 in the
  // array itself (-1.0e-20 does not); 1e100 takes a three-digit exponent; ties go to even.
  const std::vector<double> v = {5.0e-21, -1.0e-20, 1.0e100, 1.015625, -2.5, 1.0e-25, 123456.5};
  dms::WorkSpaceBlock block(2 * 8);
  dms::RealArr values{block.view(), "TSCRA"};
  for (std::size_t i = 0; i < v.size(); ++i) values.set(static_cast<int64_t>(i + 1), v[i]);
  values.set(8, 5.0e-21);  // beyond L: neither written nor changed
  int32_t ierr = 0;
  EXPECT_EQ(written([&] { animexp::XWRI03(values, 7, kUnit, ierr); }), goldenLines(1, 2));
  EXPECT_EQ(ierr, 0);
  const std::vector<double> after = {0.0, -1.0e-20, 1.0e100, 1.015625, -2.5, 0.0, 123456.5, 5.0e-21};
  for (int64_t i = 1; i <= 8; ++i) EXPECT_EQ(values(i), after[static_cast<std::size_t>(i - 1)]) << i;
}

TEST(XWRI03, NoValuesIsAnErrorOnTheSameUnit) {
  testsupport::ScratchDir dir;
  dms::WorkSpaceBlock block(2);
  for (int64_t l : {0, -3}) {
    int32_t ierr = 0;
    EXPECT_EQ(written([&] { animexp::XWRI03(dms::RealArr{block.view(), "TSCRA"}, l, kUnit, ierr); }),
              "\n  *** ERROR IN XWRI03 ***\n");
    EXPECT_EQ(ierr, -1);
  }
}

TEST(WriRange, BlockAsGfortranWritesIt) {
  testsupport::ScratchDir dir;
  {
    SCOPED_TRACE("one row of two values");
    const double pair[] = {4.995, 5.0};
    EXPECT_EQ(written([&] { animexp::Wri_Range(pair, 2, 1, kUnit); }), goldenLines(3, 4));
  }
  {
    // Seven values a row: no type text, six values on the first line; each value rounded to a
    // 4-byte real (1e100 overflows it, 1e-50 vanishes, the tie 1.03125 goes to even).
    SCOPED_TRACE("one row of seven values");
    const double row[] = {1.0e100, 1.03125, 1.0e-50, -2.5, 3.0, 1.0e-20, 7.0};
    EXPECT_EQ(written([&] { animexp::Wri_Range(row, 7, 1, kUnit); }), goldenLines(5, 7));
  }
  {
    SCOPED_TRACE("type texts by the number of values, rows one after the other");
    const double rows[] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    EXPECT_EQ(written([&] { animexp::Wri_Range(rows, 3, 2, kUnit); }),
              " $DATA       2 FLOAT/FLOAT/FLOAT                      \n"
              "  0.10000E+01  0.20000E+01  0.30000E+01\n"
              "  0.40000E+01  0.50000E+01  0.60000E+01\n");
    EXPECT_EQ(written([&] { animexp::Wri_Range(rows, 1, 1, kUnit); }),
              " $DATA       1 FLOAT                                  \n  0.10000E+01\n");
    EXPECT_EQ(written([&] { animexp::Wri_Range(rows, 6, 1, kUnit); }),
              " $DATA       1 FLOAT/FLOAT/FLOAT/FLOAT/FLOAT/FLOAT    \n"
              "  0.10000E+01  0.20000E+01  0.30000E+01  0.40000E+01  0.50000E+01  0.60000E+01\n");
  }
}

}  // namespace
