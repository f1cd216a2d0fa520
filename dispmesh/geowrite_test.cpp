// XWRGEO and the PATRAN packet writers: files compared byte for byte with texts that gfortran
// wrote through the same layouts.
#include "dispmesh/geowrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dms/failure.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

constexpr int32_t kUnit = 26;

// Four nodes; a triangle, a line, a quadrilateral and a 12-vertex polygon; two parts.
const std::vector<double> kExpcoo = {1.0,   -2.5, 1234.5678, 0.1, 1.0e-7, -98765.4321, 3.14159, 0.0, 2.0,
                                     -0.000123456789, 1.0e10, 99999.5};
const std::vector<int32_t> kMnpcex = {1, 2, 3, 2, 3, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
const std::vector<int32_t> kMpnpcx = {1, 4, 6, 10, 22};
const std::vector<int32_t> kMpart = {1, 2, 3, 4};

// Runs XWRGEO in the given mode to a file and returns what it wrote (by default the mesh above).
std::string written(int32_t mode, int32_t npart = 2, const std::vector<int32_t>& mpart = kMpart, int32_t nmovnp = 4,
                    int32_t npoly = 4, const std::vector<double>& expcoo = kExpcoo,
                    const std::vector<int32_t>& mnpcex = kMnpcex, const std::vector<int32_t>& mpnpcx = kMpnpcx) {
  dms::UnitOpenSpec spec;
  spec.name = "geo.txt";
  EXPECT_EQ(dms::unitOpen(kUnit, spec), 0);
  dispmesh::XWRGEO(npart, mpart, nmovnp, npoly, expcoo, mnpcex, mpnpcx, mode, kUnit);
  EXPECT_EQ(dms::unitClose(kUnit), 0);
  return testsupport::readFile("geo.txt");
}

// gfortran: WRITE(10,'(4I8)'), '(2I8)', '(3E12.5)' of REAL(x), '(10I8)' of the reversed list.
TEST(XWRGEO, GeometryFrame) {
  testsupport::ScratchDir dir;
  const std::string expected =
      "       2       4       4      21\n"
      "       1       2\n"
      "       3       4\n"
      " 0.10000E+01-0.25000E+01 0.12346E+04\n"
      " 0.10000E+00 0.10000E-06-0.98765E+05\n"
      " 0.31416E+01 0.00000E+00 0.20000E+01\n"
      "-0.12346E-03 0.10000E+11 0.10000E+06\n"
      "       3       2      -1\n"
      "       3      -2\n"
      "       4       3       2      -1\n"
      "       4       3       2       1       4       3       2       1       4       3\n"
      "       2      -1\n";
  EXPECT_EQ(written(3), expected);
}

// gfortran: '(I2,8I8)' headers of only the listed fields, '(A80)', '(A9,3X,A8,5X,A3)',
// '(3E16.9)', '(I1,A1,I8,I8,I8,2X,6I1)', '(4I8,3E16.9)', '(10I8)'.
TEST(XWRGEO, PatranNeutralFile) {
  testsupport::ScratchDir dir;
  const std::string node = "1G       6       0       0  000000\n";
  const std::string zeros = " 0.000000000E+00 0.000000000E+00 0.000000000E+00\n";
  const std::string expected =
      "25       0       0       1\n" + std::string(80, ' ') + "\n" +
      "26       0       0       1       4       4       0       0       0\n"
      "25-APR-89   12:00:00     2.3\n"
      " 1       1       0       2\n"
      " 0.100000000E+01-0.250000000E+01 0.123456780E+04\n" + node +
      " 1       2       0       2\n"
      " 0.100000000E+00 0.100000000E-06-0.987654321E+05\n" + node +
      " 1       3       0       2\n"
      " 0.314159000E+01 0.000000000E+00 0.200000000E+01\n" + node +
      " 1       4       0       2\n"
      "-0.123456789E-03 0.100000000E+11 0.999995000E+05\n" + node +
      " 2       1       4       2       0       0\n"
      "       3       0       0       0" + zeros +
      "       1       2       3\n"
      " 2       2       4       2       0       0\n"
      "       2       0       0       0" + zeros +
      "       2       3\n"
      " 2       3       4       2       0       0\n"
      "       4       0       0       0" + zeros +
      "       1       2       3       4\n"
      // 12 vertices: the data card and two vertex cards
      " 2       4       4       3       0       0\n"
      "      12       0       0       0" + zeros +
      "       1       2       3       4       1       2       3       4       1       2\n"
      "       3       4\n"
      "99       0       0       1       0       0       0       0       0\n";
  EXPECT_EQ(written(2), expected);
}

// A polygon without vertices (a stored model's element without nodes): an empty line in the
// geometry frame, a packet of card count 1 without vertex card in the neutral file.
TEST(XWRGEO, EmptyPolygon) {
  testsupport::ScratchDir dir;
  const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::vector<int32_t> mnpcex = {1, 2, 3}, mpnpcx = {1, 1, 4}, mpart = {1, 2};
  const std::string frame = written(3, 1, mpart, 3, 2, xyz, mnpcex, mpnpcx);
  EXPECT_EQ(frame.substr(frame.find("       1       2\n")),
            "       1       2\n"
            " 0.00000E+00 0.00000E+00 0.00000E+00\n"
            " 0.10000E+01 0.00000E+00 0.00000E+00\n"
            " 0.00000E+00 0.10000E+01 0.00000E+00\n"
            "\n"
            "       3       2      -1\n");
  EXPECT_EQ(frame.substr(0, frame.find('\n')), "       1       3       2       3");
  const std::string zeros = " 0.000000000E+00 0.000000000E+00 0.000000000E+00\n";
  const std::string neutral = written(2, 1, mpart, 3, 2, xyz, mnpcex, mpnpcx);
  EXPECT_EQ(neutral.substr(neutral.find(" 2       1       4")),
            " 2       1       4       1       0       0\n"
            "       0       0       0       0" + zeros +
            " 2       2       4       2       0       0\n"
            "       3       0       0       0" + zeros +
            "       1       2       3\n"
            "99       0       0       1       0       0       0       0       0\n");
}

TEST(XWRGEO, OtherModesWriteNothing) {
  testsupport::ScratchDir dir;
  for (int32_t mode : {0, 1, 4}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(written(mode), "");
  }
}

TEST(XWRGEO, RefusesArraysShorterThanTheCounts) {
  testsupport::ScratchDir dir;
  const std::vector<int32_t> falling = {1, 3, 2};  // polygon 2's pointer falls
  const std::vector<int32_t> shortList = {1, 3};
  struct Row {
    const char* name;
    int32_t npart, nmovnp, npoly;
    std::vector<int32_t> mpnpcx;
  } rows[] = {
      {"more parts than MPART holds", 3, 4, 4, kMpnpcx},
      {"more nodes than EXPCOO holds", 2, 5, 4, kMpnpcx},
      {"more polygons than MPNPCX holds", 2, 4, 5, kMpnpcx},
      {"falling polygon pointer", 2, 4, 2, falling},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(dispmesh::XWRGEO(row.npart, kMpart, row.nmovnp, row.npoly, kExpcoo, kMnpcex, row.mpnpcx, 3, kUnit),
                 dms::ContractViolation);
  }
  const std::vector<int32_t> oneVertex = {5};
  EXPECT_THROW(dispmesh::XWRGEO(0, kMpart, 0, 1, kExpcoo, oneVertex, shortList, 2, kUnit), dms::ContractViolation);
  dms::unitReset();
}

}  // namespace
