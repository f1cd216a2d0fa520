// The displaced shape the builder stores: the mid-point rule, the rotation matrices, the jacket's
// arrays and the superelement records of the frames.
#include "dbbuild/displacedshape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "dbbuild/superelement.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"

namespace {

// A simply supported beam under a uniform load w: its end rotations w l^3 / (24 E I) (falling
// at end 1, rising at end 2) with the fixed-end deflection give the classical mid-span
// deflection 5 w l^4 / (384 E I), across y and across z; the axial load stretches the middle by
// w l^2 / (8 EA); the mid-point rotation of the symmetric sag is 0.
TEST(DisplacedShapeBuilder, MidPointOfASimplySupportedBeam) {
  const double l = 4, w = 3, ea = 1000, ei = 50;
  const double t = w * l * l * l / (24 * ei);
  dbbuild::BeamFrameStep s;
  // v across y (rz = dv/dx): rz1 = t, rz2 = -t; w across z (ry = -dw/dx): ry1 = -t, ry2 = t.
  dbbuild::addMemberShape(s, {0, 0, 0, 0, -t, t, 0, 0, 0, 0, t, -t}, {w, w, w}, {ea, ei, ei}, l);
  ASSERT_EQ(s.ul.size(), 12u);
  ASSERT_EQ(s.tmidu.size(), 6u);
  const double sag = 5 * w * l * l * l * l / (384 * ei);
  EXPECT_DOUBLE_EQ(s.tmidu[0], w * l * l / (8 * ea));
  EXPECT_DOUBLE_EQ(s.tmidu[1], sag);
  EXPECT_DOUBLE_EQ(s.tmidu[2], sag);
  EXPECT_NEAR(s.tmidu[4], 0, 1e-15);
  EXPECT_NEAR(s.tmidu[5], 0, 1e-15);
  // A rigid turn about z: end 2 lifted by l r with both ends turned by r keeps the straight line.
  dbbuild::BeamFrameStep r;
  dbbuild::addMemberShape(r, {0, 0, 0, 0, 0, 0.01, 0, 0.04, 0, 0, 0, 0.01}, {0, 0, 0}, {ea, ei, ei}, l);
  EXPECT_DOUBLE_EQ(r.tmidu[1], 0.02);
  EXPECT_DOUBLE_EQ(r.tmidu[5], 0.01);
}

// A quarter turn about z takes x to y and y to -x (column-major: columns are the images of the
// axes); a small turn is I plus the cross-product matrix to first order.
TEST(DisplacedShapeBuilder, RotationMatrices) {
  const std::array<double, 9> q = dbbuild::rotationMatrix(0, 0, std::numbers::pi / 2);
  const double want[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(q[static_cast<std::size_t>(k)], want[k], 1e-15) << k;
  const std::array<double, 9> s = dbbuild::rotationMatrix(1e-8, 2e-8, 3e-8);
  EXPECT_NEAR(s[1], 3e-8, 1e-15);   // row 2, column 1: rz
  EXPECT_NEAR(s[2], -2e-8, 1e-15);  // row 3, column 1: -ry
  EXPECT_NEAR(s[5], 1e-8, 1e-15);   // row 3, column 2: rx
}

// The jacket with its displaced shape: the arrays of every step, the fixed mudline nodes at rest,
// the leg tops' mean X translation as the step records' deck displacement, UL the nodes'
// translations in the members' axes, unit rotation matrices of the modes' nodes scaled to 1, and
// the plain jacket without any of it.
TEST(DisplacedShapeBuilder, JacketStoresItsShape) {
  const dbbuild::Model plain = dbbuild::jacketModel();
  EXPECT_EQ(plain.findArray("U"), nullptr);
  const dbbuild::Model m = dbbuild::jacketDisplacedModel({.iDispMod = 2});
  std::string error;
  ASSERT_TRUE(dbbuild::checkModel(m, error)) << error;
  EXPECT_EQ(m.param("NEIG"), 2);
  EXPECT_EQ(m.param("iDispMod"), 2);
  const std::vector<double> coord = m.array("TCOORD").once.reals;
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const std::vector<double> tglres = m.array("TGLRES").once.reals;
  const std::vector<double> t0rot3 = m.array("T0ROT3").once.reals;
  ASSERT_EQ(coord.size(), 60u);
  ASSERT_EQ(t0rot3.size(), 48u * 18);
  for (int32_t s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    const std::vector<double> u = m.array("U").atStep(s).reals;
    const std::vector<double> ul = m.array("UL").atStep(s).reals;
    ASSERT_EQ(u.size(), 120u);
    ASSERT_EQ(ul.size(), 48u * 12);
    EXPECT_EQ(m.array("TMIDU").atStep(s).reals.size(), 48u * 6);
    EXPECT_EQ(m.array("YLOC").atStep(s).reals.size(), 48u * 3);
    EXPECT_EQ(m.array("MFRACT").atStep(s).ints, std::vector<int64_t>(48, 0));
    EXPECT_EQ(m.array("TNROT").atStep(s).reals.size(), 180u);
    EXPECT_EQ(m.array("EIGMOD").atStep(s).reals.size(), 240u);
    EXPECT_FLOAT_EQ(static_cast<float>(tglres[static_cast<std::size_t>(16 * (s - 1) + 12)]), 2.5f * s);
    double top = 0;
    for (int leg = 0; leg < 4; ++leg) {
      for (int c = 0; c < 6; ++c) EXPECT_EQ(u[static_cast<std::size_t>(30 * leg + c)], 0.0);  // mudline node
      top += u[static_cast<std::size_t>(30 * leg + 24)] / 4;                                   // leg top, ux
    }
    EXPECT_NEAR(top, tglres[static_cast<std::size_t>(16 * (s - 1) + 2)], 1e-6);
    // Element 17, a horizontal brace: its end translations in its axes (T0ROT3 rows).
    for (int end = 0; end < 2; ++end) {
      const int64_t n = mnpc[static_cast<std::size_t>(2 * 16 + end)];
      for (int i = 0; i < 3; ++i) {
        double local = 0;
        for (int j = 0; j < 3; ++j)
          local += t0rot3[static_cast<std::size_t>(18 * 16 + 3 * j + i)] * u[static_cast<std::size_t>(6 * (n - 1) + j)];
        EXPECT_NEAR(ul[static_cast<std::size_t>(12 * 16 + 6 * end + i)], local, 1e-6);
      }
    }
  }
  const std::vector<double> modes = m.array("EIGMOD").atStep(1).reals;
  for (int mode = 0; mode < 2; ++mode) {
    double largest = 0;
    for (int n = 0; n < 20; ++n) {
      const double* t = &modes[static_cast<std::size_t>(120 * mode + 6 * n)];
      largest = std::max(largest, std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]));
    }
    EXPECT_NEAR(largest, 1.0, 1e-6) << mode;
  }
  const dbbuild::Model without = dbbuild::jacketDisplacedModel({.t0rot3 = false});
  EXPECT_EQ(without.findArray("T0ROT3"), nullptr);
}

// A superelement's structure and step records: found by name in their own work spaces, with
// I_CORO, NNPRES and MXNSTR; MPSUB2 gives the step record's first 8-byte word of RWL2, the same
// layout at every step, each step's values at its step.
TEST(DisplacedShapeBuilder, SuperelementRecords) {
  dbbuild::SuperelementRecords r;
  r.shell.nel = 1;
  r.shell.nnp = 3;
  r.shell.nnpsup = 1;
  r.shell.mnpc = {1, 2};
  r.shell.mpmnpc = {1, 3};
  r.shell.tcoord = {0, 0, 0, 1, 0, 0, 2, 0, 0};
  r.shell.tcoloc = r.shell.tcoord;
  r.shell.trans0 = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  r.iCoro = 1;
  r.tcoor0 = r.shell.tcoord;
  r.mnpres = {4, 7};
  r.atStep = [](int32_t s) {
    dbbuild::SuperelementStep st;
    st.u.assign(18, s);
    st.transi = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    st.tcoord = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    st.ugsup1 = {s * 0.5, 0, 0};
    st.tnpres.assign(6, s);
    st.tnstrs.assign(6, -s);
    return st;
  };
  const std::vector<int32_t> w = dbbuild::superelementImage(r).words();
  const dms::ConstWorkSpace ws(w.data(), std::ssize(w));
  int32_t e = 0;
  const dms::ConstWorkSpace mstru = ws.sub(dms::ARGTIP(ws, "MSTRU", 0, e), dms::DMSPRP(ws, "MSTRU", 1));
  const std::map<std::string, int32_t> params = {{"NNP", 3}, {"NNPSUP", 1}, {"I_CORO", 1}, {"NNPRES", 2}, {"MXNSTR", 2}};
  for (const auto& [name, value] : params) EXPECT_EQ(dms::GTSTRU(mstru, name, 0, e), value) << name;
  EXPECT_EQ(ws.IWA(dms::ARGTIP(ws, "MNPRES", 0, e) + 1), 7);
  EXPECT_EQ(ws.RWA(dms::ARGTIP(ws, "TCOOR0", 0, e) + 6), 2.0);
  EXPECT_EQ(e, 0);

  dbbuild::Model m = dbbuild::largeModel(2, 3);
  dbbuild::addSuperelements(m, {{2, r}});
  std::string error;
  ASSERT_TRUE(dbbuild::checkModel(m, error)) << error;
  EXPECT_EQ(m.array("MELSUB").once.ints, std::vector<int64_t>{2});
  EXPECT_EQ(m.array("MPSUB2").once.ints, std::vector<int64_t>{1});
  EXPECT_EQ(m.param("NELSUB"), 1);
  const dbbuild::Array& rwl2 = m.array("RWL2");
  EXPECT_EQ(rwl2.cls, "POST");
  for (int32_t s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    std::vector<double> reals = rwl2.atStep(s).reals;
    ASSERT_EQ(rwl2.wordPairs, (std::vector<std::pair<int64_t, int64_t>>{{1, std::ssize(reals)}}));
    std::vector<int32_t> words(2 * reals.size());
    std::memcpy(words.data(), reals.data(), words.size() * sizeof(int32_t));
    const dms::ConstWorkSpace step(words.data(), std::ssize(words));
    EXPECT_EQ(step.RWA(dms::ARGTIP(step, "U", 0, e) + 17), s);
    EXPECT_EQ(step.RWA(dms::ARGTIP(step, "UGSUP1", 0, e)), 0.5 * s);
    EXPECT_EQ(step.RWA(dms::ARGTIP(step, "TNSTRS", 0, e) + 5), -s);
    EXPECT_EQ(dms::DMSPRP(step, "TRANSI", 1), 12);
    EXPECT_EQ(e, 0);
  }
}

}  // namespace
