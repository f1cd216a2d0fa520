// The strains that the tube model gives the yielding brace of the builder's plastic jacket
// (dbbuild::plasticJacketModel), worked out from the builder's stored forces and lengths: the
// expected values of the strain frames' tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/straindata.h"

namespace animexp::testing {

// The end strains of brace 3001 at step s by the tube model: the end moment of largest magnitude
// and the other end's in its plane give O, ac = min(Lb, max(O L, R)) / L, beta = the resultant
// rotation over ac (no axial deformation), eps = ey / (1 - 2.33 beta R / (ey L)).
inline std::array<double, 2> braceStrains(const dbbuild::Model& m, int32_t s, bool dent) {
  const std::vector<double> f = m.array("TFLE").atStep(s).reals, r = m.array("RELPA").atStep(s).reals;
  const double* fe = &f[12 * (dbbuild::kPlasticBrace - 1)];
  const double* re = &r[16 * (dbbuild::kPlasticBrace - 1)];
  const double L = re[0], E = re[3], fy = re[5], Lb = re[13], R = double{0.8f} / 2;  // D as the database holds it
  EXPECT_GT(L, 20.0);
  EXPECT_EQ(Lb, L);
  const double mpy = (0.8 * 0.8 * 0.8 - 0.75 * 0.75 * 0.75) / 6 * fy;
  const int moments[4] = {4, 5, 10, 11}, others[4] = {10, 11, 4, 5};
  int pick = 0;
  for (int k = 1; k < 4; ++k)
    if (std::abs(fe[moments[k]]) > std::abs(fe[moments[pick]])) pick = k;
  const double mm = fe[moments[pick]], mo = fe[others[pick]];
  EXPECT_FALSE(std::abs(std::abs(mm / mpy) / 0.01 - 1) < 0.1) << "a moment ratio too close to 1 %";
  const double o = std::abs(mm / mpy) < 0.01 ? 1.0 : std::max(0.5, 1 / (mo / mm + 1));
  const double ac = std::min(Lb, std::max(o * L, R)) / L, ey = fy / E;
  // Rotations (about y, about z): end 1 (s / 512, s / 1024), end 2 (-s / 1024, s / 2048); the
  // flagged dent of 0.125 m at end 1 halves end 1 and multiplies its rotations by (1 - 0.125 / R)^3.
  double th[2][2] = {{s / 512.0, s / 1024.0}, {-s / 1024.0, s / 2048.0}};
  const double c = 1 - 0.125 / R;
  if (dent)
    for (double& t : th[0]) t = t * 0.5 * (c * c * c);
  std::array<double, 2> eps{};
  for (int end = 0; end < 2; ++end) {
    const double beta = std::sqrt(th[end][0] * th[end][0] + th[end][1] * th[end][1]) / ac;
    const double k = double{2.33f} * beta * R / (ey * L);
    EXPECT_LT(k, 0.8);
    eps[static_cast<std::size_t>(end)] = ey / (1 - k);
  }
  return eps;
}

}  // namespace animexp::testing
