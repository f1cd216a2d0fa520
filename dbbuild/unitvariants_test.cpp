// The jacket converted to other units.
#include "dbbuild/unitvariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/memberlengths.h"
#include "dms/rounding.h"

namespace {

// Converts the jacket to both unit systems and compares chosen words with the metre model or with
// known section and material values. Each converted model must first pass checkModel. Expected
// values are rounded to 4-byte reals as the conversion does, which allows exact comparison except
// for the recomputed area.
TEST(ConvertUnits, JacketInMillimetresAndKilonewtons) {
  dbbuild::Model metres = dbbuild::jacketModel();
  dbbuild::addMemberLengths(metres);
  const struct {
    dbbuild::UnitSystem units;
    double length, force, moment, stress;
  } rows[] = {{dbbuild::UnitSystem::NewtonMillimetre, 1000, 1, 1000, 1e-6},
              {dbbuild::UnitSystem::KilonewtonMetre, 1, 0.001, 0.001, 0.001}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.length);
    // A fresh copy for each system keeps the factors from piling up and leaves metres as the
    // reference.
    dbbuild::Model m = metres;
    dbbuild::convertUnits(m, r.units);
    std::string err;
    ASSERT_TRUE(dbbuild::checkModel(m, err)) << err;
    EXPECT_EQ(m.array("TCOORD").once.reals[2], dms::real4(-60 * r.length));  // leg 1 at the mudline
    // Brace rows: D 0.8 m, t 25 mm; the area pi (D - t) t; E 2.1e11 Pa and fy 3.55e8 Pa.
    EXPECT_EQ(m.array("TCRGEO").once.reals[21], dms::real4(0.8 * r.length));
    // The area comes from dimensions already rounded, so it is compared within a tolerance that
    // grows with the square of the length factor.
    EXPECT_NEAR(m.array("TGEPA").once.reals[20], 3.141592653589793 * 0.775 * 0.025 * r.length * r.length,
                1e-6 * r.length * r.length);
    // 2.1e11 has no exact 4-byte form, so it is rounded once as stored and again after scaling;
    // 3.55e8 is exact and needs only the second rounding.
    EXPECT_EQ(m.array("TMAPA").once.reals[0], dms::real4(dms::real4(2.1e11) * r.stress));
    EXPECT_EQ(m.array("TMAPA").once.reals[2], dms::real4(3.55e8 * r.stress));
    const std::vector<double> f0 = metres.array("TFLE").atStep(2).reals, f1 = m.array("TFLE").atStep(2).reals;
    EXPECT_EQ(f1[12 * 20], dms::real4(f0[12 * 20] * r.force));
    // Offset 4 within a group of six is a moment component; offset 0 above is a force.
    EXPECT_EQ(f1[12 * 20 + 4], dms::real4(f0[12 * 20 + 4] * r.moment));
    const std::vector<double> r0 = metres.array("RELPA").atStep(3).reals, r1 = m.array("RELPA").atStep(3).reals;
    EXPECT_EQ(r1[16 * 20], dms::real4(r0[16 * 20] * r.length));
    EXPECT_EQ(r1[16 * 20 + 13], dms::real4(r0[16 * 20 + 13] * r.length));
    EXPECT_EQ(r1[16 * 20 + 5], dms::real4(3.55e8 * r.stress));
    EXPECT_EQ(r1[16 * 20 + 10], r0[16 * 20 + 10]);  // a utilisation stays
  }
}

}  // namespace
