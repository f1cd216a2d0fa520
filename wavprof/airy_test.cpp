// Linear-wave kinematics of one record and the member kernel of linear waves. Expected values
// from an independent replay of the formulas in python3 (same order of operations).
#include "wavprof/airy.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "wavprof/wav_testing.h"

namespace {

using wavtest::kG4;
using wavtest::kIdentity;
using wavtest::word;

class Airy : public wavtest::Wav {};

TEST_F(Airy, DepthBandsOfBothForms) {
  // A = 2, T = 10, 30 degrees, phase 0.3, still water 0; Q = (10, 5, -3, 9.81f), t = 2.5; eta is
  // the record's own elevation.
  struct Row {
    const char* name;
    double d;
    bool b;
    double eta;
    std::array<double, 6> want;
  } rows[] = {
      {"shallow, a", 5.0, false, 0.5326243407804448,
       {0.6461020964956835, 0.3730272259992604, 0.4845023743879564, 1.4693188795620293, 0.8483116657941799,
        -0.08410866709134956}},
      {"shallow, b", 5.0, true, 0.5326243407804448,
       {0.7232710601547987, 0.41758074873680784, 0.43134958298560583, 1.3760370298107747, 0.7944553637677357,
        -0.08950763850021676}},
      {"middle, a", 50.0, false, 1.444838007794774,
       {0.719394554122051, 0.4153426468953058, 0.7636543597932516, 0.4326354752657057, 0.24978221256757066,
        -0.501304499955372}},
      {"middle, b", 50.0, true, 1.444838007794774,
       {0.677930715839493, 0.3914034882736036, 0.7171480163859411, 0.4064936793806686, 0.23468923940663397,
        -0.47217182145424413}},
      {"deep, a", 100.0, false, 1.464573494391627,
       {0.7063007880980117, 0.40778295742157983, 0.7584425916080488, 0.4126988113937373, 0.23827177410873226,
        -0.512435178022682}},
      {"deep, b", 100.0, true, 1.464573494391627,
       {0.6658752297081122, 0.3844432499861063, 0.7150326651445613, 0.3890777420439966, 0.22463414311749957,
        -0.483105636615856}},
      // d / L0 exactly the 8-byte 0.05: still shallow (the limit is 0.05 held in 4 bytes)
      {"d / L0 = 0.05, a", 7.806550177253006, false, 0.9048917496011611,
       {0.8784806371074202, 0.5071910413719469, 0.6899977930839492, 1.087950013097448, 0.6281282441471097,
        -0.21995341183588754}},
      // d / L0 exactly 0.5: the middle band
      {"d / L0 = 0.5, a", 78.06550177253006, false, 1.4623346681934086,
       {0.7078409221804377, 0.40867215426454057, 0.7590648715822419, 0.41496293315964755, 0.23957896544310933,
        -0.511169584796075}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> rec = wavtest::linear(r.b ? 1.1 : 1.0, 2, 10, 30, 0.3, 0, r.d);
    const std::array<double, 4> Q{10, 5, -3, kG4};
    std::array<double, 3> v{}, a{};
    int32_t ierr = 0;
    if (r.b)
      wavprof::LOA01B(2.5, seaenv::realView(rec), Q, kIdentity, v, a, r.eta, kG4, 6, ierr);
    else
      wavprof::LOA01A(2.5, seaenv::realView(rec), Q, kIdentity, v, a, r.eta, kG4, 6, ierr);
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(std::array<double, 6>{v[0], v[1], v[2], a[0], a[1], a[2]}, r.want);
  }
}

TEST_F(Airy, DirectionCoefficientsReplaceTheDragCoefficient) {
  // Option word 30 = 1: the drag coefficient is the second value of the direction-coefficient
  // record from MEMREC word 51 (here a constant 0.7), not word 2; the result equals a member
  // whose word 2 is 0.7 without the option.
  wavtest::Records recs;
  recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  const std::array<double, 3> point{3, 4, -2}, mvel{0.1, -0.2, 0}, macc{};
  const std::array<double, 6> curvec{0.4, 0.3, 0, 0.2, 0.1, 0};
  auto run = [&](double cd, double option, std::array<double, 6>& force) {
    std::vector<double> memrec(50, 0.0);
    using namespace wavprof::mem;
    word(memrec, kDiameter) = 0.5, word(memrec, kDrag) = cd, word(memrec, kInertia) = 2;
    word(memrec, kDensity) = 1024, word(memrec, kGravity) = kG4, word(memrec, kVelocityFactor) = 1;
    word(memrec, kOption2) = option;
    const double coef[] = {0, 0, 0, 1, 1, 1, 1, 0, 5, 0, 0.7, 0, 9, 0, 9};
    memrec.insert(memrec.end(), std::begin(coef), std::end(coef));
    int32_t ierr = 0;
    wavprof::LOAD01(2.5, recs.view(), recs.list, recs.count(), point, mvel, macc, memrec, kIdentity, curvec, force,
                    6, ierr);
    EXPECT_EQ(ierr, 0);
  };
  std::array<double, 6> withTable{}, plain{};
  run(99, 1, withTable);
  run(0.7, 0, plain);
  EXPECT_EQ(withTable, plain);
  EXPECT_NE(plain[1], 0.0);
}

}  // namespace
