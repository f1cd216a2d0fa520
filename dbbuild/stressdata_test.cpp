// The stress, temperature and utilisation data added to the jacket.
#include "dbbuild/stressdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "testsupport/testsupport.h"

namespace {

// Runs both permitted TEMPT widths on a fresh jacket each time, because addStressData changes the
// model it is given. The literal sizes 48 and 20 are the jacket's element and node counts.
TEST(StressData, JacketTemperaturesPressuresAndFractures) {
  for (int32_t mxtpel : {3, 11}) {
    SCOPED_TRACE(mxtpel);
    dbbuild::Model m = dbbuild::jacketModel();
    dbbuild::addStressData(m, {.mxtpel = mxtpel, .pressure = 4e6, .fractured = {2, 47}, .icodchck = 201, .mxbucf = 5});
    std::string err;
    ASSERT_TRUE(dbbuild::checkModel(m, err)) << err;
    EXPECT_EQ(m.param("MXTPEL"), mxtpel);
    EXPECT_EQ(m.param("IFPIPE"), 1);
    EXPECT_EQ(m.param("ICODCHCK"), 201);
    EXPECT_EQ(m.param("MXBUCF"), 5);
    const std::vector<double> t = m.array("TEMPT").atStep(3).reals;
    ASSERT_EQ(t.size(), 48u * static_cast<std::size_t>(mxtpel));
    // Element 5 at step 3: 10 + 3 + 5/64, 3/4, -3/8, then the corners 23 + k/4.
    const std::size_t r = 4 * static_cast<std::size_t>(mxtpel);
    // Exact comparison works here: 5 / 64 = 0.078125 and the other fractions are sums of powers of
    // two.
    EXPECT_EQ(t[r], 13.078125);
    EXPECT_EQ(t[r + 1], 0.75);
    EXPECT_EQ(t[r + 2], -0.375);
    if (mxtpel == 11) {
      // Offsets are one less than the word numbers: word 4 is 23 + 4 / 4, word 9 is 23 + 9 / 4,
      // and word 11 stays 0.
      EXPECT_EQ(t[r + 3], 24.0);
      EXPECT_EQ(t[r + 8], 25.25);
      EXPECT_EQ(t[r + 10], 0.0);
    }
    // Step 2 is halfway to the full pressure at step 4: 2 * 4e6 / 4.
    EXPECT_EQ(m.array("PRESST").atStep(2).reals, std::vector<double>(48, 2e6));
    std::vector<int64_t> fract(48, 0);
    // Elements 2 and 47 are numbered from 1, so their marks sit at indices 1 and 46.
    fract[1] = fract[46] = 1;
    EXPECT_EQ(m.array("MFRACT").atStep(4).ints, fract);
    EXPECT_EQ(m.array("U").atStep(1).reals, std::vector<double>(6 * 20, 0.0));
    testsupport::ScratchDir dir;
    EXPECT_TRUE(dbbuild::writeDatabase(m, "stress.raf", {.msgUnit = 0}, err)) << err;
  }
}

}  // namespace
