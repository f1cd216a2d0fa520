// Trov's surface-data series of the LAMBAC value on the jacket whose LAMBAC holds the undefined
// marker: element 1's three words at step 1 are the 4-byte 3.4028235e38, element 2's three words
// at step s are 1000 s and every other word is 0. Element 2's vertices then show 1000 s whatever
// their place along it, or 1000 s / sqrt((Wpy fy)^2 + (Wpz fy)^2) normalised by its section's
// capacity; an undefined value stays undefined when normalised, and the series skips it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/rounding.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::line;

TEST(SurfdLambac, UndefinedMarkerStaysUndefinedWhenNormalised) {
  dbbuild::Model m = dbbuild::jacketModel();
  const int32_t nel = m.param("NEL"), mxgepr = m.param("MXGEPR"), mxmapr = m.param("MXMAPR");
  const double marker = std::numeric_limits<float>::max();
  m.array("LAMBAC").atStep = [nel, marker](int32_t s) {
    dbbuild::Values v;
    v.reals.assign(3 * static_cast<std::size_t>(nel), 0.0);
    if (s == 1) std::fill_n(v.reals.begin(), 3, marker);
    std::fill_n(v.reals.begin() + 3, 3, 1000.0 * s);
    return v;
  };
  // Element 2's capacity from its section's plastic moduli and its material's yield stress, as
  // the database stores them (4-byte reals).
  const std::size_t geo = static_cast<std::size_t>(m.array("MELGEO").once.ints[1] - 1);
  const std::size_t mat = static_cast<std::size_t>(m.array("MELMAT").once.ints[1] - 1);
  const std::vector<double>& tgepa = m.array("TGEPA").once.reals;
  const double fy = dms::real4(m.array("TMAPA").once.reals[mat * static_cast<std::size_t>(mxmapr) + 2]);
  const double my = dms::real4(tgepa[geo * static_cast<std::size_t>(mxgepr) + 4]) * fy;
  const double mz = dms::real4(tgepa[geo * static_cast<std::size_t>(mxgepr) + 5]) * fy;
  const double capacity = std::sqrt(my * my + mz * mz);
  ASSERT_GT(capacity, 0);

  testsupport::ScratchDir dir;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
  const std::vector<double>& tglres = m.array("TGLRES").once.reals;
  std::string plain, normalised, range;
  for (int32_t s = 1; s <= 4; ++s) {
    const double abscissa = tglres[static_cast<std::size_t>(16 * (s - 1) + 2)];
    plain += line(abscissa, 1000.0 * s);
    normalised += line(abscissa, 1000.0 * s / capacity);
    range += line(abscissa, 4000.0 / capacity);
  }
  const struct {
    const char* command;
    const std::string& series;
  } rows[] = {{"SURFD 216 0\n", plain}, {"SURFD 216 -1\n", normalised}, {"SURFD 217 -1\n", range}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.command);
    testsupport::writeFile("cmd.txt", r.command);
    const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_TRUE(run.screen.ends_with(r.series)) << run.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), r.series);
  }
}

}  // namespace
