// The strain frames' data added by the builder.
#include "dbbuild/straindata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"

namespace {

TEST(StrainData, JacketAndItsYieldingBrace) {
  const dbbuild::Model plain = dbbuild::jacketModel();
  dbbuild::Model m = dbbuild::plasticJacketModel();
  std::string err;
  EXPECT_TRUE(dbbuild::checkModel(m, err)) << err;
  constexpr std::size_t nel = 48, b = dbbuild::kPlasticBrace - 1;
  for (const dbbuild::Model* model : {&plain, static_cast<const dbbuild::Model*>(&m)}) {
    EXPECT_EQ(model->param("MXELRE"), 16);
    EXPECT_EQ(model->param("MXDNPR"), 24);
    EXPECT_EQ(model->param("MXHAPR"), 28);
    EXPECT_EQ(model->param("iAlgStrn"), 0);
    EXPECT_EQ(model->array("MELMOD").once.ints, std::vector<int64_t>(nel, 0));
    EXPECT_EQ(model->array("THAPA").once.reals, std::vector<double>(28, 0.0));
    EXPECT_EQ(model->array("MMFAIL").atStep(2).ints, std::vector<int64_t>(nel, 0));
    EXPECT_EQ(model->array("TMIDPL").atStep(2).reals, std::vector<double>(6 * nel, 0.0));
    EXPECT_EQ(model->array("TDENT").cls, "POST");
  }
  EXPECT_EQ(plain.array("UPL").atStep(3).reals, std::vector<double>(12 * nel, 0.0));
  // Step 3: end 1 (3 / 512, 3 / 1024), end 2 (-3 / 1024, 3 / 2048) about y and z; nothing else.
  std::vector<double> upl(12 * nel, 0.0);
  upl[12 * b + 4] = 3 / 512.0, upl[12 * b + 5] = 3 / 1024.0, upl[12 * b + 10] = -3 / 1024.0, upl[12 * b + 11] = 3 / 2048.0;
  EXPECT_EQ(m.array("UPL").atStep(3).reals, upl);
  const std::vector<double> dent = m.array("TDENT").atStep(1).reals;
  EXPECT_EQ(dent[24 * b], 0.125);
  EXPECT_EQ(dent[24 * b + 22], 1.0);
  // The member lengths: L and Lb of the brace (about 32 m) in words 1 and 14.
  const std::vector<double> relpa = m.array("RELPA").atStep(1).reals;
  EXPECT_GT(relpa[16 * b], 30.0);
  EXPECT_EQ(relpa[16 * b + 13], relpa[16 * b]);

  // A newer version keeps the model's MELMOD; the stored strain tables have 55 words a beam.
  dbbuild::addNewerVersion(m, 870);
  dbbuild::addStoredStrain(m, [](int32_t s) { return std::vector<double>(48 * 55, s); });
  EXPECT_TRUE(dbbuild::checkModel(m, err)) << err;
  const std::vector<int64_t> mpstra = m.array("MPSTRA").once.ints;
  ASSERT_EQ(mpstra.size(), nel + 1);
  EXPECT_EQ(mpstra[1], 56);
  EXPECT_EQ(mpstra[nel], 48 * 55 + 1);
  EXPECT_EQ(m.array("ELSTRA").atStep(2).reals[0], 2.0);
}

}  // namespace
