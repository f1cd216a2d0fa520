// The material, section and zero frames on arrays laid out by hand.
#include "animexp/frames/material/matframes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "animexp/testing/handarrays_testing.h"
#include "dms/luntab.h"
#include "dms/util.h"
#include "testsupport/testsupport.h"

namespace {

using animexp::ElementTable;
using dms::UNDEFINED_VALUE;

// The routines get this number as their message unit and lines() captures the same one, so the
// expected texts below are compared with what the routines themselves wrote.
constexpr int kUnit = 40;

using animexp::testing::Arena;

// Two 4-byte reals in the 8 bytes of one real, the first in the first four.
double packed(float x, float y) {
  // The bits are copied, not converted: the result is a container for two floats, and its value as
  // a real means nothing. A numeric conversion could carry only one of the two numbers.
  const float h[2] = {x, y};
  double w;
  std::memcpy(&w, h, sizeof w);
  return w;
}

// What a routine writes to the message unit.
template <class F>
std::string lines(F&& run) {
  return animexp::testing::linesOf(kUnit, run);
}

// Words in one row of the section arrays (20) and of the material array (10). They are passed as
// row strides, so a TMAPA of two materials holds 20 words.
constexpr int32_t kMxgepr = 20;
constexpr int32_t kMxmapr = 10;
constexpr double kDensity = 4.0;

// A dimension row whose word k is k/64, and its flag word (word MXGEPR).
std::vector<double> dimensionRow(double flag) {
  // Words 1 to 19 differ from each other, so the value found in a frame tells which word was read:
  // 6/64 can only be word 6. Sixty-fourths are exact in binary, which lets the tests compare with
  // EXPECT_EQ. The loop ends at word 19 because word 20 belongs to the flag.
  std::vector<double> r(kMxgepr);
  for (int k = 1; k < kMxgepr; ++k) r[static_cast<std::size_t>(k - 1)] = k / 64.0;
  r[kMxgepr - 1] = flag;
  return r;
}

// Each row builds a mesh of one vertex on one element with one section, then runs both frames on
// the same inputs. A row therefore shows where the thickness rule and the mass rule agree and
// where they part.
TEST(XMOVTH, ThicknessAndMassPerAreaByElementSectionCodeAndSide) {
  const double inf = std::numeric_limits<double>::infinity();
  // The round bar of a section given by its properties: its area (word 1) over its perimeter,
  // with the 4-byte 3.14159.
  const double bar = 0.5 * std::sqrt((1 / 64.0) / 3.141590118408203);
  // The thickness and wall columns part in three kinds of row: the bar (flag 1.5) has no plate
  // thickness but a wall for the mass, the packed thickness counts in the thickness frame alone,
  // and type 1015 is reduced to 15 by XMOVTH but not by XMOVMA. Code and flag need not be whole:
  // 2.6 acts as flange code 3, and 0.6 as flag 1 while 1.5 does not.
  struct Row {
    const char* name;
    int32_t type, section;
    double code, z, flag;
    double thickness, wall;  // the thickness frame; the thickness the mass per area takes
  } rows[] = {
      {"shell 9: word 1", 9, 2, 0, 0, 0, 1 / 64.0, 1 / 64.0},
      {"shell 24: word 1", 24, 101, 3, -1, 0, 1 / 64.0, 1 / 64.0},
      {"shell 25: word 1", 25, 9, 2, 1, 0, 1 / 64.0, 1 / 64.0},
      {"pipe: word 3", 15, 1, 0, -1, 0, 3 / 64.0, 3 / 64.0},
      {"I web: word 2", 15, 2, 2, -1, 0, 2 / 64.0, 2 / 64.0},
      {"I flange below: word 6", 15, 2, 3, -0.5, 0, 6 / 64.0, 6 / 64.0},
      {"I flange at z 0: word 4", 15, 2, 3, 0, 0, 4 / 64.0, 4 / 64.0},
      {"I flange above: word 4", 15, 2, 2.6, 0.5, 0, 4 / 64.0, 4 / 64.0},
      {"I, code 1: none", 15, 2, 1, 0.5, 0, 0, 0},
      {"box side: word 2", 15, 3, 2, 0.5, 0, 2 / 64.0, 2 / 64.0},
      {"box flange below: word 3", 15, 3, 3, -0.5, 0, 3 / 64.0, 3 / 64.0},
      {"box flange at z 0: word 4", 15, 3, 3, 0, 0, 4 / 64.0, 4 / 64.0},
      {"box, code 0: none", 15, 3, 0, 0, 0, 0, 0},
      {"properties, flag 1: word 3", 15, 4, 0, 0, 1, 3 / 64.0, 3 / 64.0},
      {"properties, flag 0.6 rounds to 1", 15, 4, 0, 0, 0.6, 3 / 64.0, 3 / 64.0},
      {"properties, flag 1.5: a bar", 15, 4, 0, 0, 1.5, 0, bar},
      {"unsymmetric web: word 7", 15, 5, 2, 0, 0, 7 / 64.0, 7 / 64.0},
      {"unsymmetric flange: word 6", 15, 5, 3, -1, 0, 6 / 64.0, 6 / 64.0},
      {"unsymmetric, code 4: none", 15, 5, 4, 0, 0, 0, 0},
      {"section 6", 15, 6, 2, 0, 1, 0, 0},
      {"section 7", 15, 7, 3, 0, 1, 0, 0},
      {"section 8", 15, 8, 2, 0, 1, 0, 0},
      {"section 10", 15, 10, 2, 0, 1, 0, 0},
      {"section 13", 15, 13, 2, 0, 1, 0, 0},
      {"arbitrary: the packed thickness", 15, 9, packed(0.25f, 1.0f), 0, 0, 0.25, 0},
      {"arbitrary: thickness 10000 counts", 15, 9, packed(10000.0f, 1.5f), 0, 0, 10000, 0},
      {"arbitrary: thickness 20000 does not", 15, 9, packed(20000.0f, 1.0f), 0, 0, 0, 0},
      {"arbitrary: second value below 1", 15, 9, packed(0.25f, 0.5f), 0, 0, 0, 0},
      {"arbitrary: thickness not finite", 15, 9, packed(static_cast<float>(inf), 1.0f), 0, 0, 0, 0},
      {"superelement beam: thickness, no mass", 1015, 1, 0, 0, 0, 3 / 64.0, 0},
      {"spring: none", 18, 1, 2, 0, 1, 0, 0},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new arena for each row keeps the arrays of one case out of the next.
    Arena a;
    ElementTable el;
    el.nel = 1;
    el.meltyp = a.ints("MELTYP", {r.type});
    el.melgeo = a.ints("MELGEO", {1});
    el.melmat = a.ints("MELMAT", {1});
    const dms::IntArr mgetyp = a.ints("MGETYP", {r.section}), mastel = a.ints("MASTEL", {1});
    const dms::RealArr tcrgeo = a.reals("TCRGEO", dimensionRow(r.flag));
    const dms::RealArr vrtxpr = a.reals("VRTXPR", {r.code}), yzloc = a.reals("YZLOC", {0.25, r.z});
    const dms::RealArr tmapa = a.reals("TMAPA", {0, 0, 0, kDensity, 0, 0, 0, 0, 0, 0});
    // The preset -7 is no expected thickness, so a vertex left unwritten fails the first check.
    const dms::RealArr tscra = a.reals("TSCRA", {-7.0});
    int32_t ierr = 0;
    // The empty text shows that a section or element without a thickness is an ordinary 0 and
    // raises no message.
    EXPECT_EQ(lines([&] {
                animexp::XMOVTH(1, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, kUnit, ierr);
              }),
              "");
    EXPECT_EQ(tscra(1), r.thickness);
    // XMOVMA writes over the same TSCRA(1), so the thickness must be checked before this call.
    animexp::XMOVMA(1, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, tmapa, kMxmapr, kUnit, ierr);
    // Density 4 is a power of two, so this product is exact: the pipe gives 4 * 3/64 = 0.1875, and
    // the bar's wall gains no rounding from it.
    EXPECT_EQ(tscra(1), kDensity * r.wall);
    EXPECT_EQ(ierr, 0);
  }
}

// A mass per area from an undefined density (TMAPA word 4) or wall (the TCRGEO word the section
// type takes) is undefined, the marker and NaN alike; the thickness frame copies the wall word as
// it stands.
TEST(XMOVMA, UndefinedDensityOrWallGivesAnUndefinedMass) {
  const double marker = std::numeric_limits<float>::max(), nan = std::numeric_limits<double>::quiet_NaN();
  // copied is false where the undefined word does not reach the thickness frame: XMOVTH takes no
  // density, and the bar has no plate thickness.
  struct Row {
    const char* name;
    int32_t type, section;
    double code;
    int32_t dimWord;  // the dimension word made undefined (0: none)
    bool densityUndefined;
    bool copied;  // the thickness frame copies the undefined word
  } rows[] = {
      {"pipe, density", 15, 1, 0, 0, true, false},   {"pipe, wall", 15, 1, 0, 3, false, true},
      {"plate, thickness", 24, 101, 3, 1, false, true}, {"I web, word 2", 15, 2, 2, 2, false, true},
      {"box flange, word 3", 15, 3, 3, 3, false, true}, {"properties, area of the bar", 15, 4, 0, 1, false, false},
  };
  testsupport::ScratchDir dir;
  // Two undefined forms over six rows give twelve cases; the value in the trace tells which form
  // failed.
  for (double undefined : {marker, nan})
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.name << " " << undefined);
      Arena a;
      ElementTable el;
      el.nel = 1;
      el.meltyp = a.ints("MELTYP", {r.type});
      el.melgeo = a.ints("MELGEO", {1});
      el.melmat = a.ints("MELMAT", {1});
      // Flag 1.5 sends section type 4 to the bar rule, which reads the area in word 1. With flag 1
      // it would take word 3, and the undefined area would have no effect.
      std::vector<double> row = dimensionRow(r.section == 4 ? 1.5 : 0);
      // Word numbers count from 1, hence the shift. 0 leaves the dimensions whole for the density
      // case.
      if (r.dimWord > 0) row[static_cast<std::size_t>(r.dimWord - 1)] = undefined;
      const dms::IntArr mgetyp = a.ints("MGETYP", {r.section}), mastel = a.ints("MASTEL", {1});
      const dms::RealArr tcrgeo = a.reals("TCRGEO", row);
      // z -0.5 puts the vertex below the axis, so the box flange takes word 3, the one made
      // undefined in its row. At z 0 it would take word 4.
      const dms::RealArr vrtxpr = a.reals("VRTXPR", {r.code}), yzloc = a.reals("YZLOC", {0.25, -0.5});
      const dms::RealArr tmapa =
          a.reals("TMAPA", {0, 0, 0, r.densityUndefined ? undefined : kDensity, 0, 0, 0, 0, 0, 0});
      const dms::RealArr tscra = a.reals("TSCRA", {-7.0});
      int32_t ierr = 0;
      animexp::XMOVMA(1, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, tmapa, kMxmapr, kUnit, ierr);
      // NaN is not equal to itself, so this equality also proves that a NaN input comes out as
      // UNDEFINED_VALUE and is not passed through.
      EXPECT_EQ(tscra(1), dms::UNDEFINED_VALUE);
      animexp::XMOVTH(1, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, kUnit, ierr);
      if (r.copied) {
        // A copied NaN cannot be found by comparing values, so isnan is compared first and the
        // value only for the marker.
        EXPECT_EQ(std::isnan(tscra(1)), std::isnan(undefined)) << tscra(1);
        if (!std::isnan(undefined)) {
          EXPECT_EQ(tscra(1), undefined);
        }
      }
      EXPECT_EQ(ierr, 0);
    }
}

// Vertices whose element is the sea pseudo element, none, beyond NEL + 1, or whose geometry and
// material rows lie outside their arrays: 0 in the section and material frames, undefined in the
// LAMBAC frame. MELTYP holds plate rows beyond NEL: they are not read.
TEST(XMOVTH, SeaAndOutOfRangeRowsGiveNoValue) {
  testsupport::ScratchDir dir;
  Arena a;
  ElementTable el;
  // NEL is 2 although the tables have four rows. Rows 3 and 4 are plates with geometry and
  // material 1, so a routine that read them would give 1/64 in place of 0.
  el.nel = 2;
  el.meltyp = a.ints("MELTYP", {24, 24, 24, 24});
  // Element 2 points at geometry row 7 and material row 5, while MGETYP, TCRGEO and TMAPA hold one
  // row each.
  el.melgeo = a.ints("MELGEO", {1, 7, 1, 1});
  el.melmat = a.ints("MELMAT", {1, 5, 1, 1});
  el.sea = {true, 999, 1, 1, -99999999};
  // Vertex 1 valid (the reference), then the sea (3), no element, beyond NEL + 1, rows outside.
  const dms::IntArr mastel = a.ints("MASTEL", {1, 3, 0, 4, 2});
  const dms::IntArr mgetyp = a.ints("MGETYP", {1}), matyp = a.ints("MATYP", {1});
  const dms::RealArr tcrgeo = a.reals("TCRGEO", dimensionRow(0));
  const dms::RealArr vrtxpr = a.reals("VRTXPR", {2, 2, 2, 2, 2}), yzloc = a.reals("YZLOC", std::vector<double>(10, 0));
  const dms::RealArr eta = a.reals("ETA", {0.5, 0.5, 0.5, 0.5, 0.5});
  const dms::RealArr tmapa = a.reals("TMAPA", {1, 2, 3, kDensity, 5, 0, 0, 0, 0, 0});
  // XMOV14 runs in mode 1 here and takes the yield from TMAPA; a 9 in its frame would mean that it
  // read the step's row.
  const dms::RealArr relpa = a.reals("RELPA", std::vector<double>(26, 9.0));
  // Each element has one value at its three stations, so the curve at ETA 0.5 gives the element's
  // own number, 1 or 2.
  const dms::RealArr lambac = a.reals("LAMBAC", {1, 1, 1, 2, 2, 2});
  const dms::RealArr tgepa = a.reals("TGEPA", std::vector<double>(20, 1.0));
  const dms::RealArr tscra = a.reals("TSCRA", std::vector<double>(5, -7.0));
  // Reads the frame anew at each call, since the routines below write into the same TSCRA one
  // after another.
  auto frame = [&] {
    std::vector<double> v;
    for (int64_t i = 1; i <= 5; ++i) v.push_back(tscra(i));
    return v;
  };
  int32_t ierr = 0;
  // The four zeros replace the preset -7, which shows that vertices without a value are written
  // and not skipped.
  animexp::XMOVTH(5, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, kUnit, ierr);
  EXPECT_EQ(frame(), (std::vector<double>{1 / 64.0, 0, 0, 0, 0}));
  animexp::XMOVMA(5, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, tmapa, kMxmapr, kUnit, ierr);
  EXPECT_EQ(frame(), (std::vector<double>{kDensity / 64.0, 0, 0, 0, 0}));
  // The expected 3 is TMAPA word 3 of material 1. Here vertex 5 gets 0 because of its material
  // row, not its geometry row.
  animexp::XMOV14(animexp::LABEL_YIELD, 5, kMxmapr, el, matyp, mastel, tscra, tmapa, 1, relpa, 13, kUnit, ierr);
  EXPECT_EQ(frame(), (std::vector<double>{3, 0, 0, 0, 0}));
  // Option 1 does not divide, so the geometry and material rows of element 2 play no part: vertex
  // 5 keeps its LAMBAC value 2 although both rows lie outside.
  animexp::XMOVLB(5, 1, mastel, eta, lambac, el, kMxgepr, tgepa, kMxmapr, tmapa, tscra, kUnit, ierr);
  EXPECT_EQ(frame(), (std::vector<double>{1, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, 2}));
  EXPECT_EQ(ierr, 0);
}

// Each row makes one vertex array a single word too short for a mesh of four vertices: 3 of 4
// words in MASTEL or VRTXPR, 7 of 8 in YZLOC, which then lacks only the z of vertex 4. The message
// must name that array.
TEST(XMOVTH, VertexArraysShorterThanTheMeshFail) {
  testsupport::ScratchDir dir;
  Arena a;
  ElementTable el;
  el.nel = 1;
  el.meltyp = a.ints("MELTYP", {24});
  const dms::IntArr mgetyp = a.ints("MGETYP", {1});
  const dms::RealArr tcrgeo = a.reals("TCRGEO", dimensionRow(0)), tmapa = a.reals("TMAPA", std::vector<double>(10));
  const dms::RealArr tscra = a.reals("TSCRA", std::vector<double>(4));
  struct Row {
    const char* name;
    int mastel, vrtxpr, yzloc;
    std::string missing;
  } rows[] = {
      {"MASTEL", 3, 4, 8, "MASTEL"},
      {"VRTXPR", 4, 3, 8, "VRTXPR"},
      {"YZLOC", 4, 4, 7, "YZLOC"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir in;
    const dms::IntArr mastel = a.ints("MASTEL", std::vector<int32_t>(static_cast<std::size_t>(r.mastel), 1));
    const dms::RealArr vrtxpr = a.reals("VRTXPR", std::vector<double>(static_cast<std::size_t>(r.vrtxpr), 2));
    const dms::RealArr yzloc = a.reals("YZLOC", std::vector<double>(static_cast<std::size_t>(r.yzloc), 0));
    int32_t ierr = 0;
    EXPECT_EQ(lines([&] {
                animexp::XMOVTH(4, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, kUnit, ierr);
              }),
              "   Index outside array: " + r.missing + "\n\n  *** ERROR IN XMOVTH ***\n");
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(lines([&] {
                animexp::XMOVMA(4, kMxgepr, el, mgetyp, tcrgeo, mastel, vrtxpr, tscra, 1, yzloc, tmapa, kMxmapr, kUnit,
                                ierr);
              }),
              "   Index outside array: " + r.missing + "\n\n  *** ERROR IN XMOVMA ***\n");
    // ierr still holds the -1 left by XMOVTH, and this second failure takes it one lower. The
    // expected -2 depends on both calls running in this order with the same variable.
    EXPECT_EQ(ierr, -2);
  }
}

// Each row puts two vertices on one element. The expected value tells its source: thousands come
// from the material's TMAPA row, 44 and 66 from the step's RELPA row.
TEST(XMOV14, ModesLabelsAndFailure) {
  testsupport::ScratchDir dir;
  // Element 1 of material 1 (isotropic), element 2 of material 2 (type 2); RELPA rows of 13
  // words, word 4 the step's modulus and 6 its yield stress.
  struct Row {
    const char* name;
    std::string label;
    int32_t mode, type, material;
    double value;  // -1: the routine fails
  } rows[] = {
      {"E-module from the material", std::string(animexp::LABEL_MODULUS), 1, 15, 1, 1000},
      {"Poisson ratio", std::string(animexp::LABEL_POISSON), 1, 9, 1, 2000},
      {"yield stress", std::string(animexp::LABEL_YIELD), 1, 24, 1, 3000},
      {"density", std::string(animexp::LABEL_DENSITY), 1, 25, 1, 4000},
      {"thermal expansion", std::string(animexp::LABEL_EXPANSION), 1, 15, 1, 5000},
      {"a label compared at 30 characters", "* Fringe yield stresses *", 1, 15, 1, 3000},
      {"superelement of a reduced type 24", std::string(animexp::LABEL_YIELD), 1, 1024, 1, 3000},
      {"material of type 2: none", std::string(animexp::LABEL_MODULUS), 1, 15, 2, 0},
      {"element type 18: none", std::string(animexp::LABEL_MODULUS), 1, 18, 1, 0},
      {"E-module of the step, any material", std::string(animexp::LABEL_MODULUS), 2, 15, 2, 44},
      {"yield of the step", std::string(animexp::LABEL_YIELD), 2, 9, 1, 66},
      {"step, element type 1015", std::string(animexp::LABEL_YIELD), 2, 1015, 2, 66},
      {"step, element type 30: none", std::string(animexp::LABEL_YIELD), 2, 30, 1, 0},
      {"no step density", std::string(animexp::LABEL_DENSITY), 2, 15, 1, -1},
      {"mode 3", std::string(animexp::LABEL_YIELD), 3, 15, 1, -1},
      {"mode 0", std::string(animexp::LABEL_YIELD), 0, 15, 1, -1},
      {"a label in other letters", "* Fringe Yield stresses *     ", 1, 15, 1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Arena a;
    ElementTable el;
    el.nel = 1;
    el.meltyp = a.ints("MELTYP", {r.type});
    // The row's material picks MATYP 1 or 2. Mode 1 gives a value only for the first, while mode 2
    // gives 44 for material 2 as well.
    el.melmat = a.ints("MELMAT", {r.material});
    const dms::IntArr matyp = a.ints("MATYP", {1, 2}), mastel = a.ints("MASTEL", {1, 1});
    std::vector<double> mat(20, 0.0);
    // Words 1 to 5 get the same values in both material rows (words k and 10 + k), so the 0
    // expected for material 2 can come only from its type, not from an empty row.
    for (int k = 1; k <= 5; ++k) mat[static_cast<std::size_t>(k - 1)] = mat[static_cast<std::size_t>(k + 9)] = 1000.0 * k;
    const dms::RealArr tmapa = a.reals("TMAPA", mat);
    std::vector<double> step(13, 0.0);
    // Indices count from 0, so step[3] is word 4 and step[5] is word 6.
    step[3] = 44;
    step[5] = 66;
    const dms::RealArr relpa = a.reals("RELPA", step), tscra = a.reals("TSCRA", {-7, -7});
    int32_t ierr = 0;
    const std::string out = lines([&] {
      animexp::XMOV14(r.label, 2, kMxmapr, el, matyp, mastel, tscra, tmapa, r.mode, relpa, 13, kUnit, ierr);
    });
    // No property in these rows is negative, so a negative value is free to mark the cases that
    // must be refused.
    if (r.value < 0) {
      EXPECT_EQ(out, "***** ERROR IN XMOV14 ********\n");
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(tscra(1), -7);  // nothing written
    } else {
      EXPECT_EQ(out, "");
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(tscra(1), r.value);
      EXPECT_EQ(tscra(2), r.value);
    }
  }
}

// Five vertices lie on one element, at the three stations and halfway between them, so both halves
// of the curve are checked.
TEST(XMOVLB, ThreeStationCurveAndNormalisation) {
  testsupport::ScratchDir dir;
  const double kMarker = std::numeric_limits<float>::max();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  // L1 8, L2 16, Lm 4; Wpy 3, Wpz 4, fy 2: the divisor sqrt(6^2 + 8^2) = 10.
  const std::vector<double> etas = {0, 0.25, 0.5, 0.75, 1};
  // From end 1 to the middle the curve falls from 8 to 4, so ETA 0.25 gives 6; from the middle to
  // end 2 it rises from 4 to 16, so 0.75 gives 10. A straight line between the ends would give 12
  // at 0.5 instead of 4.
  const std::vector<double> curve = {8, 6, 4, 10, 16};
  // The defaults of lambac and wpy describe the reference element. Members are initialised in
  // order, so a row that changes wpy has to repeat lambac.
  struct Row {
    const char* name;
    int32_t option;
    double fy;
    std::vector<double> expected;
    std::vector<double> lambac = {8, 16, 4};
    double wpy = 3;
  } rows[] = {
      {"plain", 1, 2, curve},
      {"option 0 plain", 0, 2, curve},
      {"normalised", -1, 2, {0.8, 0.6, 0.4, 1.0, 1.6}},
      {"zero divisor", -2, 0, std::vector<double>(5, dms::UNDEFINED_VALUE)},
      {"divisor not finite", -2, std::numeric_limits<double>::infinity(), std::vector<double>(5, dms::UNDEFINED_VALUE)},
      // The undefined marker (the 4-byte 3.4028235e38) at all three stations stays undefined,
      // normalised or not: it is not divided.
      {"undefined, plain", 1, 2, std::vector<double>(5, kMarker), {kMarker, kMarker, kMarker}},
      {"undefined, normalised", -1, 2, std::vector<double>(5, kMarker), {kMarker, kMarker, kMarker}},
      // One undefined station leaves undefined every vertex it weighs in on (the marker itself at
      // the station, the undefined value between stations), and no other.
      {"end 1 undefined", 1, 2, {kMarker, dms::UNDEFINED_VALUE, 4, 10, 16}, {kMarker, 16, 4}},
      {"end 1 undefined, normalised", -1, 2, {kMarker, dms::UNDEFINED_VALUE, 0.4, 1.0, 1.6}, {kMarker, 16, 4}},
      {"middle undefined", 1, 2, {8, dms::UNDEFINED_VALUE, kMarker, dms::UNDEFINED_VALUE, 16}, {8, 16, kMarker}},
      // A capacity from an undefined yield stress (TMAPA) or plastic modulus (TGEPA) is undefined,
      // the marker and NaN alike; the plain curve does not read them.
      {"yield undefined, normalised", -1, kMarker, std::vector<double>(5, dms::UNDEFINED_VALUE)},
      {"yield NaN, normalised", -1, kNaN, std::vector<double>(5, dms::UNDEFINED_VALUE)},
      {"Wpy undefined, normalised", -1, 2, std::vector<double>(5, dms::UNDEFINED_VALUE), {8, 16, 4}, kMarker},
      {"Wpy NaN, normalised", -1, 2, std::vector<double>(5, dms::UNDEFINED_VALUE), {8, 16, 4}, kNaN},
      {"yield undefined, plain", 1, kMarker, curve},
      {"Wpy NaN, plain", 1, 2, curve, {8, 16, 4}, kNaN},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Arena a;
    ElementTable el;
    el.nel = 1;
    el.meltyp = a.ints("MELTYP", {18});  // the element type is not examined
    el.melgeo = a.ints("MELGEO", {1});
    el.melmat = a.ints("MELMAT", {1});
    std::vector<double> prop(20, 0.0);
    // TGEPA words 5 and 6. Both are multiplied by fy, so fy 0 makes the divisor 0 and an infinite
    // fy makes it infinite; either leaves the whole frame undefined.
    prop[4] = r.wpy;
    prop[5] = 4;
    const dms::RealArr tgepa = a.reals("TGEPA", prop), tmapa = a.reals("TMAPA", {0, 0, r.fy, 0, 0, 0, 0, 0, 0, 0});
    const dms::IntArr mastel = a.ints("MASTEL", std::vector<int32_t>(5, 1));
    const dms::RealArr eta = a.reals("ETA", etas), lambac = a.reals("LAMBAC", r.lambac);
    const dms::RealArr tscra = a.reals("TSCRA", std::vector<double>(5));
    int32_t ierr = 0;
    animexp::XMOVLB(5, r.option, mastel, eta, lambac, el, kMxgepr, tgepa, kMxmapr, tmapa, tscra, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    // The tolerance of a few units in the last place is for the divided curve, such as 6 / 10
    // against 0.6. A NaN in the frame would fail here, as it equals nothing.
    for (int64_t i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(tscra(i), r.expected[static_cast<std::size_t>(i - 1)]) << i;
  }
  {
    // ETA holds one value for two vertices. The one-word array none stands for LAMBAC, TGEPA and
    // TMAPA, and the element tables stay unbound, yet the expected text names ETA alone.
    SCOPED_TRACE("ETA shorter than the mesh");
    Arena a;
    ElementTable el;
    el.nel = 1;
    int32_t ierr = 0;
    const dms::IntArr mastel = a.ints("MASTEL", {1, 1});
    const dms::RealArr eta = a.reals("ETA", {0}), none = a.reals("X", {0}), tscra = a.reals("TSCRA", {0, 0});
    EXPECT_EQ(lines([&] {
                animexp::XMOVLB(2, 1, mastel, eta, none, el, kMxgepr, none, kMxmapr, none, tscra, kUnit, ierr);
              }),
              "   Index outside array: ETA\n\n  *** ERROR IN XMOVLB ***\n");
    EXPECT_EQ(ierr, -1);
  }
}

// The preset 7 shows how far a frame got: with MASTEL 0 at vertex 3, vertices 1 and 2 are 0 while
// 3 and 4 keep 7. With a MASTEL that is too short even vertex 1 keeps 7, so the length is checked
// before the first write.
TEST(XMOV18, ZeroFrameStopsAtAVertexWithoutElement) {
  testsupport::ScratchDir dir;
  struct Row {
    const char* name;
    bool second;
    std::vector<int32_t> mastel;
    std::vector<double> frame;
    std::string out;
  } rows[] = {
      {"XMOV18 whole", false, {1, 1, 2, 1}, {0, 0, 0, 0}, ""},
      {"XMOV18, MASTEL 0 at vertex 3", false, {1, 2, 0, 1}, {0, 0, 7, 7}, "***** ERROR IN XMOV18 ********\n"},
      {"XMOV20, MASTEL -1 at vertex 1", true, {-1, 2, 1, 1}, {7, 7, 7, 7}, "***** ERROR IN XMOV20 ********\n"},
      {"XMOV20, MASTEL shorter than the mesh", true, {1, 1, 1},
       {7, 7, 7, 7}, "   Index outside array: MASTEL\n***** ERROR IN XMOV20 ********\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Arena a;
    // These routines take no element table or NEL, so MASTEL 2 serves as well as 1; what counts is
    // that it is at least 1.
    const dms::IntArr mastel = a.ints("MASTEL", r.mastel);
    const dms::RealArr tscra = a.reals("TSCRA", {7, 7, 7, 7});
    int32_t ierr = 0;
    EXPECT_EQ(lines([&] {
                if (r.second) animexp::XMOV20(4, tscra, mastel, kUnit, ierr);
                else animexp::XMOV18(4, tscra, mastel, kUnit, ierr);
              }),
              r.out);
    // A row fails exactly when it expects text, and the short array gives the same -1 as a vertex
    // without an element.
    EXPECT_EQ(ierr, r.out.empty() ? 0 : -1);
    for (int64_t i = 1; i <= 4; ++i) EXPECT_EQ(tscra(i), r.frame[static_cast<std::size_t>(i - 1)]) << i;
  }
}

}  // namespace
