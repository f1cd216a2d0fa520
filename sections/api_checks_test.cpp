// API member checks. Expected words were worked out in python from the formulas of the checks
// (single-precision constants as 4-byte values widened, x^2 = x x, operations left to right) and
// are compared to 1e-9 relative; words a check must not write are compared exactly.
#include "sections/api_checks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sections/codecheck.h"
#include "sections/platewords.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/sectest_testing.h"
#include "sections/sectwords.h"

namespace sections {
namespace {

using detail::at;

// Marks a result word that a check must not write. The same value fills a fresh result record and
// stands in the expected rows, so such a word has to come back exactly as it went in.
constexpr double kU = test::kUntouched;
// The tolerance is relative because one record mixes utilisations near 0.1 with capacities above
// 1e9: a moment of 1569384000 may be off by about 1.57, a utilisation of 0.8663 by less than 1e-9.
constexpr double kRel = 1e-9;

// A result record of untouched words with the caller's inputs: word 52 check points, 53 the
// strength factor, 54 the hydrostatic pressure.
std::vector<double> resultRecord(double npts, double factor, double pressure) {
  // The whole record gets kU first and the three inputs afterwards, so that expectResult can see
  // any stray write. Words count from 1 in at, so word 52 is element 51.
  std::vector<double> r(CCRESULT_LEN, kU);
  at(r, ccres::kCheckPoints) = npts;
  at(r, ccres::kStrength) = factor;
  at(r, ccres::kPressure) = pressure;
  return r;
}

// Words 1..want.size() match want (kU: untouched) to kRel; words up to 50 beyond it stay untouched.
void expectResult(std::span<const double> got, std::span<const double> want) {
  // The loop stops at word 50, ahead of the caller's inputs in words 52 to 54, which do not hold
  // kU after resultRecord.
  for (size_t k = 0; k < 50; ++k) {
    SCOPED_TRACE("word " + std::to_string(k + 1));
    // Words past the end of want are expected as kU: with 17 expected words, words 18 to 50 must
    // be untouched.
    const double w = k < want.size() ? want[k] : kU;
    // A relative tolerance shrinks to 0 for an expected 0, so zeros are compared by equality, and
    // so is kU, where even a tiny change means that the word was written. Equality treats -0.0 and
    // 0.0 as the same, so the sign of the -0.0 expected in word 25 at zero pressure is not tested.
    if (w == kU || w == 0.0) {
      EXPECT_EQ(got[k], w);
    } else {
      EXPECT_NEAR(got[k], w, kRel * std::fabs(w));
    }
  }
}

// Has no special case for kU or zero: with want = 0 the tolerance is 0 as well, and got must match
// exactly.
void expectNear(double got, double want) { EXPECT_NEAR(got, want, kRel * std::fabs(want)); }

// ---------------------------------------------------------------------------------------------
// Pipes

struct PipeRow {
  const char* name;
  // Picks API_LRFD_Pipe or API_WSD_Pipe, and in the driver test the rule name that has to lead to
  // the same check.
  bool lrfd;
  // The first value is the radius, not the diameter: R = 500 and t = 20 give D/t = 2 * 500 / 20 =
  // 50 in word 11.
  std::array<double, 5> wall;    // R, t, Fy, Fu, E (plate row 1 words 1, 2, 5, 6, 7)
  // These values describe the same tube as wall and have to change with it. For R = 500 and t =
  // 20, A = pi (500^2 - 480^2) = 61575.2, S = Iy / R = 14790366.9 and It = 2 Iy.
  std::array<double, 5> sect;    // A, Iy, It, S, Z (section words 1, 2, 4, 5, 7)
  std::array<double, 2> memb;    // K (member word 1), moment-factor case (word 5)
  double len;                    // L
  // A check-point count of 0 has all three supplied force rows checked, while 2 leaves word 24 at
  // 0. A strength factor of 0 acts as 1: for R = 500, t = 12.5 and Fy = 355 the allowable bending
  // stress in word 5 is 227.754 with factor 0 and 1.33 * 227.754 = 302.913 with factor 1.33.
  std::array<double, 3> inputs;  // result words 52, 53, 54
  // Three rows of N, Qy, Qz, Mx, My, Mz, for end 1, end 2 and the mid-point. The change of N
  // between the ends decides tension, not the sign of N: -3500000 at end 1 and -6000000 at end 2
  // give -2500000, so that member is in compression.
  std::array<double, 18> force;
  // In the first row of kPipeRows point 2 governs: word 2 is N / A = 1500000 / 61575.2 = 24.36,
  // word 4 is |My| / S = 600000000 / 14790366.9 = 40.57, word 6 is |Mz| / S = 13.52, and word 1
  // repeats word 23, the largest of words 22 to 24.
  std::array<double, 29> want;   // result words 1-29
};

// A tube needs a single plate row, so the table is just CCPLATE_LD words long. Words that PipeRow
// gives no value for stay 0.
std::vector<double> pipePlate(const PipeRow& r) {
  std::vector<double> p(CCPLATE_LD, 0.0);
  at(p, ccplate::kWidth) = r.wall[0];
  at(p, ccplate::kThick) = r.wall[1];
  at(p, ccplate::kFy) = r.wall[2];
  at(p, ccplate::kFu) = r.wall[3];
  at(p, ccplate::kE) = r.wall[4];
  return p;
}
std::array<double, CCSECT_LEN> pipeSect(const PipeRow& r) {
  return {r.sect[0], r.sect[1], r.sect[1], r.sect[2], r.sect[3], r.sect[3], r.sect[4], r.sect[4], 0.0, 0.0};
}

// Tension and compression sets with and without hydrostatic pressure, the column branches, the
// D/t limits of local buckling (60) and of the bending strength (300), zero forces, two check
// points. Words 19 and 20 are never written.
const PipeRow kPipeRows[] = {
  {"LRFD tension, no pressure, Fyeff from Fu", true,
   {500.0, 20.0, 355.0, 400.0, 210000.0},
   {61575.216010359945, 7395183442.84423, 14790366885.68846, 14790366.88568846, 19210666.666666668},
   {1.0, 0.0}, 15000.0, {0.0, 0.0, 0.0}, {1000000.0, 200000.0, 100000.0, 300000000.0, 400000000.0, 100000000.0, 1500000.0, 200000.0, 100000.0, 300000000.0, -600000000.0, 200000000.0, 1250000.0, 200000.0, 100000.0, 300000000.0, 100000000.0, 150000000.0},
   {0.11347706181685827, 24.360450473249287, 355.0, 40.56694500124777, 420.4870886873517, 13.522315000415924, 420.4870886873517, 0.0, 0.0, 2.0, 50.0, 333.33333333333337, 0.5664667195418492, 1.0, 3.0, 3.0, 1.0, 15000.0, kU, kU, 1.0, 0.07264562946274554, 0.11347706181685827, 0.0520859969236571, -0.0, 355.0, 0.0, 0.0, 2520.0}},
  {"LRFD tension with pressure: checks 2 and 61 run, shear governs last", true,
   {500.0, 12.5, 355.0, 470.0, 210000.0},
   {38779.03431774901, 4727709613.503697, 9455419227.007395, 9455419.227007395, 12190104.166666666},
   {1.0, 0.0}, 3000.0, {0.0, 0.0, 0.6}, {1000000.0, 300000.0, 100000.0, 100000000.0, 600000000.0, 100000000.0, 3000000.0, 300000.0, 100000.0, 100000000.0, -1100000000.0, 200000000.0, 2000000.0, 1500000.0, 200000.0, 400000000.0, 100000000.0, 100000000.0},
   {0.40082925899980215, 78.04601747648657, 204.95934556231717, 116.33540233288481, 383.172278277547, 21.151891333251786, 383.172278277547, 0.0, 0.0, 2.0, 80.0, 355.0, 0.10972341158547227, 4.0, 3.0, 3.0, 1.0, 3000.0, kU, kU, 7.0, 0.28973314147718976, 0.3911041504626408, 0.40082925899980215, -24.0, 103.54355682973137, 103.54355682973137, 338.00954402657464, 1575.0}},
  {"LRFD compression with pressure, moment-factor case 3", true,
   {500.0, 12.5, 355.0, 470.0, 210000.0},
   {38779.03431774901, 4727709613.503697, 9455419227.007395, 9455419.227007395, 12190104.166666666},
   {1.2, 3.0}, 3000.0, {0.0, 0.0, 0.6}, {-3500000.0, 300000.0, 100000.0, 100000000.0, 600000000.0, 100000000.0, -6000000.0, 300000.0, 100000.0, 100000000.0, -800000000.0, 200000000.0, -4750000.0, 1500000.0, 200000.0, 100000000.0, 100000000.0, 100000000.0},
   {0.744515359826417, -154.722780119716, 336.5445695141631, 84.60756533300714, 383.172278277547, 21.151891333251786, 383.172278277547, 19497.003341201456, 19497.003341201456, 2.0, 80.0, 355.0, 0.13166809390256673, 4.0, 3.0, 3.0, 1.2, 3000.0, kU, kU, 3.0, 0.46572516454596097, 0.744515359826417, 0.4680997917558332, -24.0, 103.54355682973137, 103.54355682973137, 338.00954402657464, 1575.0}},
  {"LRFD slender column, D/t 61, case 2, p/E at the threshold, strength factor 1.2", true,
   {305.0, 10.0, 355.0, 470.0, 210000.0},
   {18849.55592153876, 848465635.9182634, 1696931271.8365269, 2781854.543994306, 3600333.3333333335},
   {1.0, 2.0}, 40000.0, {0.0, 1.2, 0.5}, {-1000000.0, 100000.0, 100000.0, 10000000.0, 100000000.0, 20000000.0, -1200000.0, 100000.0, 100000.0, 10000000.0, -150000000.0, 30000000.0, -1100000.0, 100000.0, 100000.0, 10000000.0, 20000000.0, 10000000.0},
   {1.173973168470879, -63.66197723675814, 69.97025587058484, 53.92086380786235, 475.04906105161604, 10.784172761572469, 475.04906105161604, 58.308546558820694, 58.308546558820694, 2.0, 61.0, 355.0, 2.4640199660213393, 4.0, 3.0, 3.0, 1.0, 40000.0, kU, kU, 3.0, 0.9610494505137329, 1.173973168470879, 0.9963430507908472, -15.25, 355.0, 0.0, 354.0141826383931, 2065.5737704918033}},
  {"WSD tension with pressure, factor 1.33, Fu = 1.1 Fy", false,
   {500.0, 12.5, 355.0, 390.5, 210000.0},
   {38779.03431774901, 4727709613.503697, 9455419227.007395, 9455419.227007395, 12190104.166666666},
   {1.0, 0.0}, 3000.0, {0.0, 1.33, 0.6}, {1000000.0, 300000.0, 100000.0, 100000000.0, 600000000.0, 100000000.0, 3000000.0, 300000.0, 100000.0, 100000000.0, -1100000000.0, 200000000.0, 2000000.0, 1500000.0, 200000.0, 400000000.0, 100000000.0, 100000000.0},
   {0.6882589216733972, 77.361390059858, 259.6825, 116.33540233288481, 302.91345333333334, 21.151891333251786, 302.91345333333334, 0.0, 0.0, 2.0, 80.0, 325.4166666666667, 0.10972341158547226, 4.0, 3.0, 3.0, 1.0, 3000.0, kU, kU, 1.0, 0.34762110486354547, 0.6882589216733972, 0.5496198413837082, -24.0, 103.56103095101597, 103.56103095101597, 338.00954402657464, 1575.0}},
  {"WSD compression with pressure, check 41 governs", false,
   {500.0, 12.5, 355.0, 470.0, 210000.0},
   {38779.03431774901, 4727709613.503697, 9455419227.007395, 9455419.227007395, 12190104.166666666},
   {1.2, 3.0}, 3000.0, {0.0, 0.0, 0.6}, {-3500000.0, 300000.0, 100000.0, 100000000.0, 600000000.0, 100000000.0, -6000000.0, 300000.0, 100000.0, 100000000.0, -800000000.0, 200000000.0, -500000.0, 150000.0, 200000.0, 100000000.0, 1200000000.0, 100000000.0},
   {1.1093168789215044, -154.722780119716, 197.79524657028705, 84.60756533300714, 227.7544761904762, 21.151891333251786, 227.7544761904762, 19497.003341201456, 19497.003341201456, 2.0, 80.0, 355.0, 0.13166809390256673, 4.0, 3.0, 3.0, 1.2, 3000.0, kU, kU, 41.0, 0.7061897100553487, 1.1093168789215044, 0.6196934197614942, -24.0, 103.56103095101597, 103.56103095101597, 338.00954402657464, 1575.0}},
  {"WSD compression, high pressure, check 21 governs", false,
   {500.0, 12.5, 355.0, 470.0, 210000.0},
   {38779.03431774901, 4727709613.503697, 9455419227.007395, 9455419.227007395, 12190104.166666666},
   {1.0, 0.0}, 3000.0, {0.0, 0.0, 1.5}, {-100000.0, 10000.0, 10000.0, 1000000.0, 1400000000.0, 10000000.0, -120000.0, 10000.0, 10000.0, 1000000.0, -50000000.0, 10000000.0, -110000.0, 10000.0, 10000.0, 1000000.0, 30000000.0, 10000000.0},
   {1.132655715435959, -2.5787130019952667, 198.73302149503218, 148.0632393327625, 227.7544761904762, 1.0575945666625892, 227.7544761904762, 0.0, 0.0, 2.0, 80.0, 355.0, 0.10972341158547226, 4.0, 3.0, 3.0, 1.0, 3000.0, kU, kU, 21.0, 1.132655715435959, 0.8690527621588637, 0.8690527621588637, -60.0, 103.56103095101597, 103.56103095101597, 338.00954402657464, 1575.0}},
  {"WSD elastic column, no pressure (p = 0.5), case 2, two check points", false,
   {250.0, 16.0, 355.0, 470.0, 210000.0},
   {24328.49350939936, 713165458.7345328, 1426330917.4690657, 2852661.8349381313, 3749461.3333333335},
   {1.0, 2.0}, 30000.0, {2.0, 0.0, 0.5}, {-600000.0, 100000.0, 100000.0, 10000000.0, 40000000.0, 10000000.0, -800000.0, 100000.0, 100000.0, 10000000.0, -60000000.0, 10000000.0, -700000.0, 100000.0, 100000.0, 10000000.0, 90000000.0, 10000000.0},
   {1.0018675519420275, -32.88325270493705, 35.22127298449859, 21.03298724901309, 265.5685267857143, 3.5054978748355152, 265.5685267857143, 67.50743988695562, 67.50743988695562, 2.0, 31.25, 355.0, 2.293181119037426, 1.0, 3.0, 3.0, 1.0, 30000.0, kU, kU, 3.0, 0.7464754717670536, 1.0018675519420275, 0.0, -7.8125, 355.0, 0.0, 0.0, 4032.0}},
  // Rows from testdata/member_checks.py: D 500, t 12.5. A slender column (lambda above sqrt 2) with
  // moment-factor case 3: end 1 and the mid-point within Fe', end 2 beyond it (Cm held at 0.6);
  // words 22-24 give each point's value.
  {"LRFD slender column, case 3, end 2 beyond Fe'", true,
   {250.0, 12.5, 355.0, 470.0, 210000.0},
   {19144.0802328128, 569087697.5457243, 1138175395.0914485, 2276350.790182897, 2971354.1666666665},
   {1.0, 3.0}, 30000.0, {0.0, 0.0, 0.0}, {-800000.0, 0.0, 0.0, 0.0, 20000000.0, 10000000.0, -1200000.0, 0.0, 0.0, 0.0, -30000000.0, 10000000.0, -1000000.0, 0.0, 0.0, 0.0, 25000000.0, 5000000.0},
   {1.097040386725248, -62.682562202346475, 68.45753329516886, 13.178988110874425, 442.7858716226314, 4.392996036958142, 442.7858716226314, 68.45753329516886, 68.45753329516886, 2.0, 40.0, 355.0, 2.277212470166525, 1.0, 3.0, 3.0, 1.0, 30000.0, kU, kU, 3.0, 0.7347943085879495, 1.097040386725248, 0.9147528365493903, -0.0, 355.0, 0.0, 0.0, 3150.0}},
  {"WSD slender column, case 3, end 2 beyond Fe'", false,
   {250.0, 12.5, 355.0, 470.0, 210000.0},
   {19144.0802328128, 569087697.5457243, 1138175395.0914485, 2276350.790182897, 2971354.1666666665},
   {1.0, 3.0}, 30000.0, {0.0, 0.0, 0.0}, {-500000.0, 0.0, 0.0, 0.0, 20000000.0, 10000000.0, -1400000.0, 0.0, 0.0, 0.0, -30000000.0, 10000000.0, -900000.0, 0.0, 0.0, 0.0, 25000000.0, 5000000.0},
   {2.0799805169838703, -73.12965590273755, 35.71697389313157, 13.178988110874425, 256.43171428571424, 4.392996036958142, 256.43171428571424, 68.45753329516886, 68.45753329516886, 2.0, 40.0, 355.0, 2.277212470166525, 1.0, 3.0, 3.0, 1.0, 30000.0, kU, kU, 3.0, 0.7637023019589161, 2.0799805169838703, 1.3479134777061816, -0.0, 355.0, 0.0, 0.0, 3150.0}},
  // A stocky column under 1 MPa: compression and hoop stress (check 5) governs with word 10 = 0.
  {"LRFD check 5 governs", true,
   {250.0, 12.5, 355.0, 470.0, 210000.0},
   {19144.0802328128, 569087697.5457243, 1138175395.0914485, 2276350.790182897, 2971354.1666666665},
   {1.0, 0.0}, 3000.0, {0.0, 0.0, 1.0}, {-2800000.0, 0.0, 0.0, 0.0, 5000000.0, 0.0, -2870000.0, 0.0, 0.0, 0.0, -5000000.0, 0.0, -2850000.0, 0.0, 0.0, 0.0, 0.0, 0.0},
   {0.5299612082870322, -149.91579460061197, 350.3976942370748, 2.196498018479071, 442.7858716226314, 0.0, 442.7858716226314, 6845.753329516885, 6845.753329516885, 0.0, 40.0, 355.0, 0.2277212470166525, 1.0, 3.0, 3.0, 1.0, 3000.0, kU, kU, 5.0, 0.5178436182451537, 0.5299612082870322, 0.5264990397036383, -20.0, 132.51388888888886, 132.51388888888886, 0.0, 3150.0}},
  {"LRFD D/t 60 with all forces zero", true,
   {300.0, 10.0, 355.0, 470.0, 210000.0},
   {18535.39665617978, 806753139.4602249, 1613506278.9204497, 2689177.131534083, 3481333.3333333335},
   {1.0, 0.0}, 5000.0, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
   {0.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, 60.0, 355.0, 0.3136571982711838, 1.0, 3.0, 3.0, 1.0, 5000.0, kU, kU, 0.0, 0.0, 0.0, 0.0, kU, kU, kU, kU, kU}},
  {"WSD D/t above 300: no bending strength, not checked", false,
   {1000.0, 6.0, 355.0, 470.0, 210000.0},
   {37586.01450754829, 18680587484.382065, 37361174968.76413, 18680587.484382063, 23856288.0},
   {1.0, 0.0}, 5000.0, {0.0, 0.0, 1.0}, {1000000.0, 100000.0, 0.0, 0.0, 100000000.0, 0.0, 1000000.0, 100000.0, 0.0, 0.0, 100000000.0, 0.0, 1000000.0, 100000.0, 0.0, 0.0, 100000000.0, 0.0},
   {999.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, 333.3333333333333, 355.0, 0.07524964886402236, 4.0, 4.0, 4.0, 1.0, 5000.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU}},
  {"LRFD D/t above 300 with pressure: not checked", true,
   {1000.0, 6.0, 355.0, 470.0, 210000.0},
   {37586.01450754829, 18680587484.382065, 37361174968.76413, 18680587.484382063, 23856288.0},
   {1.0, 0.0}, 5000.0, {0.0, 0.0, 1.0}, {1000000.0, 100000.0, 0.0, 0.0, 100000000.0, 0.0, 1000000.0, 100000.0, 0.0, 0.0, 100000000.0, 0.0, 1000000.0, 100000.0, 0.0, 0.0, 100000000.0, 0.0},
   {999.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, 333.3333333333333, 355.0, 0.07524964886402236, 4.0, 4.0, 4.0, 1.0, 5000.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU}},
};

// Each row runs through one check only, the one its lrfd flag names. The expected rows have 29
// words, so words 30 to 50 must stay untouched along with those marked kU. The hoop stress shows
// how the pressure enters: p = 0.6, R = 500 and t = 12.5 give word 25 = -0.6 * 500 / 12.5 = -24.
TEST(APIPipe, WorkedCases) {
  for (const PipeRow& r : kPipeRows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> plate = pipePlate(r);
    const auto sect = pipeSect(r);
    // Member word 1 is K and word 5 the moment-factor case, so the record must be at least five
    // words long for the case to be seen; a missing word would read as 0 and give Cm = 0.85.
    const std::array<double, 5> memb{r.memb[0], 0.0, 0.0, 0.0, r.memb[1]};
    std::vector<double> result = resultRecord(r.inputs[0], r.inputs[1], r.inputs[2]);
    if (r.lrfd) {
      API_LRFD_Pipe(r.force, r.len, memb, CCPLATE_LD, plate, sect, result);
    } else {
      API_WSD_Pipe(r.force, r.len, memb, CCPLATE_LD, plate, sect, result);
    }
    expectResult(result, r.want);
  }
}

// More check points asked for than force rows supplied: only the supplied rows are checked, so
// the hydrostatic words after the point maxima keep the governing check's values.
TEST(APIPipe, CheckPointsLimitedToForceRows) {
  // The row is taken by position, so a row inserted ahead of it in kPipeRows would change this
  // case. It has to be one with pressure, whose words 25 to 29 are distinct from the point maxima.
  const PipeRow& r = kPipeRows[1];  // with pressure: word 25 = -fh
  const std::vector<double> plate = pipePlate(r);
  const auto sect = pipeSect(r);
  const std::array<double, 5> memb{r.memb[0], 0.0, 0.0, 0.0, r.memb[1]};
  // Asks for 5 points while the 18 force words make 3 rows. The maxima go to words 22, 23 and 24,
  // one per point, so a fourth and a fifth point would overwrite words 25 and 26, expected here as
  // -fh = -24 and Fhc = 103.54.
  std::vector<double> result = resultRecord(5.0, r.inputs[1], r.inputs[2]);
  API_LRFD_Pipe(r.force, r.len, memb, CCPLATE_LD, plate, sect, result);
  // The expected words are those worked out for a count of 0, so counts of 0 and 5 must both come
  // down to the three supplied rows.
  expectResult(result, r.want);
}

// Beam shear (7) and torsional shear (8) give the same value: the earlier check keeps word 21.
// fv = 2 Qy/A = 2000/1000 = 2 and fvt = R Mx/It = 500 400000/1e8 = 2; no axial force or bending,
// so checks 1, 3, 4 and 5 give 0. LRFD: 2/(0.95 Fy/sqrt 3); WSD: 2/(0.4 Fy).
TEST(APIPipe, TieKeepsTheEarlierCheck) {
  std::vector<double> plate(CCPLATE_LD, 0.0);
  at(plate, ccplate::kWidth) = 500;  // R
  at(plate, ccplate::kThick) = 20;   // t: D/t = 50
  at(plate, ccplate::kFy) = 355;
  at(plate, ccplate::kFu) = 470;
  at(plate, ccplate::kE) = 210000;
  // These are round values, not the properties of a tube with R = 500 and t = 20, whose area would
  // be 61575. With A = 1000 and It = 1e8 both shear stresses are exactly 2, so no rounding can
  // break the tie.
  const std::array<double, 8> sect{1000, 1e9, 1e9, 1e8, 4e6, 0, 5e6, 0};
  const std::array<double, 5> memb{1, 0, 0, 0, 0};
  // Two rows of six words, matching the count of 2 set below. N is 0 at both ends, so its change
  // is not positive and the member does not count as being in tension.
  const std::vector<double> force{0, 1000, 0, 400000, 0, 0, 0, 1000, 0, 400000, 0, 0};
  struct Row {
    const char* name;
    bool lrfd;
    double want;
  };
  // 204.959 is Fy / sqrt 3 = 355 / 1.73205 and 142 is 0.4 * 355, so the utilisations are about
  // 0.01027 and 0.01408.
  const Row rows[] = {{"LRFD", true, 2 / (0.95 * 204.95934556231717)}, {"WSD", false, 2 / 142.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> result = resultRecord(2, 0, 0);
    if (r.lrfd) {
      API_LRFD_Pipe(force, 3000, memb, CCPLATE_LD, plate, sect, result);
    } else {
      API_WSD_Pipe(force, 3000, memb, CCPLATE_LD, plate, sect, result);
    }
    expectNear(at(result, ccres::kUtil), r.want);
    // Only this word tells the two checks apart, since their values and stresses are equal. A
    // later check has to exceed the largest value so far to take over; if an equal value were
    // enough, the word would be 8.
    EXPECT_EQ(at(result, ccres::kGovCheck), 7.0);
    // Word 2 receives the stress of the governing check, whatever its kind: here it is the shear
    // stress fv = 2, although the axial stress is 0.
    EXPECT_EQ(at(result, ccres::kAxial), 2.0);
  }
}

// ---------------------------------------------------------------------------------------------
// I-sections and boxes

struct Section {
  // In an I-section plates 1 and 2 both carry the full width of the same flange, as do plates 4
  // and 5, and the web width is the full depth of the section. Areas therefore cannot be summed
  // over the plates: kIDoubly has A = 2 * 300 * 20 + (600 - 2 * 20) * 12 = 18720. In a box plates
  // 1 and 4 are the flanges, 2 and 3 the webs.
  std::array<std::array<double, 8>, 5> plates;  // b, t, edge kind, 0, Fy, Fu, E, Fr
  // 5 for an I-section and 4 for a box. A box leaves the fifth entry of plates zeroed, and
  // plateTable does not copy it.
  int32_t nplate;
  // Must fit the plates of the same section, because the checks receive both. Words 5 and 6 are
  // tied to words 7 and 8 through Fy: for kIDoubly, 0.91 * 1569384000 / 355 = 4022928.1.
  std::array<double, CCSECT_LEN> sect;
};

// The plate table of a section (rows of CCPLATE_LD words).
std::vector<double> plateTable(const Section& s) {
  std::vector<double> p(static_cast<size_t>(CCPLATE_LD * s.nplate), 0.0);
  for (int32_t j = 0; j < s.nplate; ++j) {
    // Row j starts at element j * CCPLATE_LD, and its words from 9 on stay 0. The tests pass
    // CCPLATE_LD as ld with this table; another row length would make the checks read plates from
    // the wrong offsets.
    for (size_t k = 0; k < 8; ++k) p[static_cast<size_t>(j * CCPLATE_LD) + k] = s.plates[static_cast<size_t>(j)][k];
  }
  return p;
}

// Sections: plate rows {b, t, edge kind, 0, Fy, Fu, E, Fr} and section records as the
// section preparation builds them (A, Iy, Iz, It, 0.91 Wpy, 0.91 Wpz, Fy Wpy, Fy Wpz, Cw, 0).
constexpr Section kIDoubly{{{{300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 12.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 5,
    {18720.0, 1185216000.0, 90080640.0, 1922560.0, 4022928.115940094, 837345.6241321564, 1569384000.0, 326656800.0, 7568999999999.999, 0.0}};
// The flange outstand over its thickness is 150 / 10 = 15, between 7.5 for kIDoubly and 25 for
// kISlenderFlange, and it leads to the noncompact flange cases. The web is the same 12 mm plate in
// all three.
constexpr Section kIThinFlange{{{{300.0, 10.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 10.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 12.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 10.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 10.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 5,
    {12960.0, 717312000.0, 45083520.0, 534080.0, 2529072.0728874207, 428500.81234931946, 986616000.0, 167162400.0, 3916125000000.0, 0.0}};
// An outstand ratio of 150 / 6 = 25 leads to the slender flange cases: the flange moment for this
// section is 300000441, far below its plastic moment of 747783360.
constexpr Section kISlenderFlange{{{{300.0, 6.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 6.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 12.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 6.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 6.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 5,
    {10656.0, 520860672.0, 27084672.0, 381888.0, 1916853.1752433777, 264962.8876361847, 747783360.0, 103364640.0, 2381643000000.0, 0.0}};
// The clear web is (1200 - 2 * 20) / 5 = 232 times its thickness, against 560 / 12 = 46.7 in
// kIDoubly, while the flanges are the same. A change in its results thus comes from the web.
constexpr Section kISlenderWeb{{{{300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {1200.0, 5.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 5,
    {17800.0, 4827973333.333334, 90012083.33333334, 1648333.3333333333, 7973420.229792595, 825597.5237935781, 3110510000.0, 322073750.0, 31329000000000.0, 0.0}};
// The large flange (400 x 25) is plates 1 and 2, the small one (250 x 16) plates 4 and 5. This is
// the I-section in which the bending case changes the compression flange; in the four symmetric
// ones both cases see equal flanges.
constexpr Section kIMono{{{{400.0, 25.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {400.0, 25.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {800.0, 8.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {250.0, 16.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {250.0, 16.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 5,
    {20072.0, 2149530567.971569, 154199050.66666666, 2554202.6666666665, 5002417.564168811, 1148551.0731010437, 1951492510.0, 448061120.0, 10948112612612.611, 0.0}};
// The flanges differ, 10 mm in plate 1 and 12 mm in plate 4, so the two bending cases give
// different moments about y. Each web counts between the flanges: A = 400 * 10 + 400 * 12 + 2 * 12
// * (600 - 22) = 22672.
constexpr Section kBoxThin{{{{400.0, 10.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 12.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 12.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {400.0, 12.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 4,
    {22672.0, 1147215458.6459656, 639586389.3333334, 1238248316.6893578, 4182454.7605376244, 3249762.973657608, 1631616920.0, 1267764640.0, 0.0, 0.0}};
// Plate 1 has 300 / 11 = 27.3 against 400 / 10 = 40 in kBoxThin, which puts its flange between the
// limits. Bending about z still reaches the plastic moment in word 8, 1017004000.
constexpr Section kBoxMid{{{{300.0, 11.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 14.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {600.0, 14.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 14.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 4,
    {23600.0, 1088170183.6158192, 385741866.6666667, 870775283.0957679, 4110925.1184761524, 2606968.07513237, 1603712500.0, 1017004000.0, 0.0, 0.0}};
// The webs have a clear height of 960 mm at 5 mm thickness, a ratio of 192, and the flanges only
// 300 / 20 = 15, so the webs are what lowers the moments below the plastic values.
constexpr Section kBoxSlenderWeb{{{{300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {1000.0, 5.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {1000.0, 5.0, 2.0, 0.0, 355.0, 470.0, 210000.0, 0.0}, {300.0, 20.0, 1.0, 0.0, 355.0, 470.0, 210000.0, 0.0}}}, 4,
    {21600.0, 3618880000.0, 298880000.0, 793155966.7852906, 7447440.214633942, 2107560.060739517, 2905320000.0, 822180000.0, 0.0, 0.0}};

struct ComprRow {
  const char* name;
  const Section* sec;
  const char* bendCase;
  // Factors below 0.2 are raised to 0.2. For kIMono at L = 10000, K = 1 gives Fey = 2219.58; the
  // row with 0.1 expects 2219.58 / 0.2^2 = 55489.56, not the hundredfold value that 0.1 itself
  // would give.
  double len, ky, kz;          // L, member words 6 and 7
  // For a box the fifth value is not compared, because API_compr_box returns only four stresses.
  std::array<double, 5> want;  // Fey, Fez, Fcry, Fcrz, Fcrft (box: 0)
};

// The first row can be followed by hand. Fey = pi^2 E Iy / (A (Ky L)^2) = 2072617 * 63312.8 /
// 8000^2 = 2050.36, and the same with Iz gives Fez = 155.83. About y the column is stocky, so Fcry
// = 355 * 0.658^(355 / 2050.36) = 330.18; about z it is elastic, so Fcrz = 0.877 * 155.83 =
// 136.67.
TEST(APIcompr, BucklingStresses) {
  const ComprRow rows[] = {
    {"compact flange, doubly symmetric (torsional buckling)", &kIDoubly, "BEND_X_POS", 8000.0, 1.0, 1.0, {2050.3594005717746, 155.8346217343689, 330.1839173142047, 136.66696326104153, 221.155941451666}},
    {"Qs of a noncompact flange", &kIThinFlange, "BEND_X_NEG", 6000.0, 0.8, 0.7, {4978.963315302299, 408.7262600414745, 304.97838206917305, 246.80167004023087, 266.5697897161174}},
    {"Qs of a slender flange, elastic column", &kISlenderFlange, "BEND_X_POS", 30000.0, 1.0, 1.0, {112.56494205126327, 5.853359061360409, 90.55602760274589, 5.133395896813079, 58.146251652352205}},
    {"monosymmetric: flexural-torsional buckling, large flange in compression", &kIMono, "BEND_X_POS", 10000.0, 1.0, 0.7, {2219.5824572109827, 324.9475583921603, 332.01324088481095, 224.72068752448433, 116.29819827400932}},
    {"monosymmetric, small flange in compression, factors raised to 0.2", &kIMono, "BEND_X_NEG", 10000.0, 0.1, 0.1, {55489.561430274574, 3980.6075903039637, 354.05068183396725, 341.99307198338346, 326.35782041416707}},
  };
  for (const ComprRow& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> plate = plateTable(*r.sec);
    // The record ends at word 7, which is Kz. Both factors differ from row to row, so a mix-up of
    // words 6 and 7 shows in the rows where ky and kz are unequal.
    const std::array<double, 7> memb{1.0, 0.0, 0.0, 0.0, 0.0, r.ky, r.kz};
    std::array<double, 5> got{};
    API_compr(CCPLATE_LD, r.sec->nplate, plate, r.bendCase, r.sec->sect, r.len, memb, got[0], got[1], got[2], got[3],
              got[4]);
    for (size_t k = 0; k < got.size(); ++k) expectNear(got[k], r.want[k]);
  }
}

// In the first row Fcry = 230.6 lies below Fcrz = 289.0 although Fey is larger than Fez: the thin
// compression flange lowers the stress about y only. In the second row both axes are elastic, with
// 0.877 * 59.729 = 52.382 and 0.877 * 21.173 = 18.569.
TEST(APIcomprbox, BucklingStresses) {
  const ComprRow rows[] = {
    {"thin compression flange", &kBoxThin, "BEND_X_POS", 9000.0, 1.0, 1.0, {1294.7575290286577, 721.8428646620465, 230.62600234174212, 288.9564758583349, 0.0}},
    {"elastic column about z", &kBoxMid, "BEND_X_NEG", 40000.0, 1.0, 1.0, {59.728711042446854, 21.17303417977281, 52.38207958422589, 18.568750975660755, 0.0}},
  };
  for (const ComprRow& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> plate = plateTable(*r.sec);
    const std::array<double, 7> memb{1.0, 0.0, 0.0, 0.0, 0.0, r.ky, r.kz};
    std::array<double, 4> got{};
    API_compr_box(CCPLATE_LD, r.sec->nplate, plate, r.bendCase, r.sec->sect, r.len, memb, got[0], got[1], got[2],
                  got[3]);
    // Runs over the four outputs in got, which leaves the fifth expected value out.
    for (size_t k = 0; k < got.size(); ++k) expectNear(got[k], r.want[k]);
  }
}

// With a compact flange and a short unbraced length all moments reach the plastic values of
// section words 7 and 8, 1569384000 and 326656800. The same section at 8000 and 30000 mm changes
// only Mltb, to 1049029899 and 189313968, which separates the length effect from the flange and
// yield moments.
TEST(APIflexi, NominalMoments) {
  struct Row {
    const char* name;
    const Section* sec;
    const char* bendCase;
    // Passed to API_flex_i as it stands. The member check works it out first, as L times member
    // word 8, with that factor raised to at least 1.
    double lb;
    std::array<double, 4> want;  // Mflb, Mltb, Mtfy, Mnz
  };
  const Row rows[] = {
    {"compact, short: plastic", &kIDoubly, "BEND_X_POS", 1500.0, {1569384000.0000002, 1569384000.0000002, 1569384000.0, 326656800.0}},
    {"compact, inelastic lateral-torsional buckling", &kIDoubly, "BEND_X_NEG", 8000.0, {1569384000.0000002, 1049029898.7395973, 1569384000.0, 326656800.0}},
    {"compact, elastic lateral-torsional buckling", &kIDoubly, "BEND_X_POS", 30000.0, {1569384000.0000002, 189313967.60219166, 1569384000.0, 326656800.0}},
    {"noncompact flange", &kIThinFlange, "BEND_X_POS", 3000.0, {795650412.0321704, 947554820.8762004, 986616000.0, 143993326.43133777}},
    {"slender flange", &kISlenderFlange, "BEND_X_POS", 3000.0, {300000441.31747776, 688175334.6493751, 747783360.0, 34749487.632684425}},
    {"slender web", &kISlenderWeb, "BEND_X_POS", 9000.0, {2729004725.0999193, 1358806746.226311, 3110510000.0, 322073750.0}},
    {"noncompact web, large flange in compression", &kIMono, "BEND_X_POS", 15000.0, {2012049952.7754774, 586296083.9073776, 1919396713.7435174, 448061120.0}},
    {"noncompact web, small flange in compression", &kIMono, "BEND_X_NEG", 4000.0, {1919396713.7435174, 1762653150.8119965, 1951492510.0, 448061120.0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> plate = plateTable(*r.sec);
    std::array<double, 4> got{};
    API_flex_i(CCPLATE_LD, r.sec->nplate, plate, r.bendCase, r.sec->sect, r.lb, got[0], got[1], got[2], got[3]);
    for (size_t k = 0; k < got.size(); ++k) expectNear(got[k], r.want[k]);
  }
}

// The first two rows share one section and differ only in the bending case. With the 10 mm flange
// in compression Mny is 1236402350, with the 12 mm flange 1500523157, while Mnz must not change,
// since the case concerns bending about y.
TEST(APIflexbox, NominalMoments) {
  struct Row {
    const char* name;
    const Section* sec;
    const char* bendCase;
    std::array<double, 2> want;  // Mny, Mnz
  };
  const Row rows[] = {
    {"slender flanges and webs: effective widths", &kBoxThin, "BEND_X_POS", {1236402350.1963344, 1143038102.4839995}},
    {"other flange in compression", &kBoxThin, "BEND_X_NEG", {1500523157.2529933, 1143038102.4839995}},
    {"flange between the limits", &kBoxMid, "BEND_X_POS", {1603258577.7737765, 1017004000.0}},
    {"slender webs", &kBoxSlenderWeb, "BEND_X_POS", {2468724285.8499155, 500834070.6357525}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> plate = plateTable(*r.sec);
    std::array<double, 2> got{};
    API_flex_box(CCPLATE_LD, r.sec->nplate, plate, r.bendCase, r.sec->sect, got[0], got[1]);
    for (size_t k = 0; k < got.size(); ++k) expectNear(got[k], r.want[k]);
  }
}

// A row serves two tests: APIIbeam calls the check directly, and the CodeCheck tests reach it
// through a rule name.
struct MemberRow {
  const char* name;
  bool ibeam;  // API_I_beam, else API_Box
  const Section* sec;
  double len;
  std::array<double, 8> memb;
  // Number of words of memb handed over by the direct test. The driver test has its own count and
  // passes fewer words in some cases.
  size_t nmemb;
  // 1 selects the LRFD factors; 2 and 3 in the rows both mean the allowable-stress form.
  int32_t mode;
  std::array<double, 18> force;
  // 0 has all supplied force rows checked. The row with 2 holds its largest My, 900000000, at the
  // mid-point, yet expects 600000000 from end 2 in word 4, so it shows that the third force row is
  // left out.
  double npts;                  // result word 52
  // Words 14 to 17 are nominal moments over the plastic ones: for kIMono in tension, word 15 is
  // 586296084 / 1951492510 = 0.3004. A box has only 14 and 17, such as 1236402350 / 1631616920 =
  // 0.7578, and leaves 15 and 16 untouched.
  std::array<double, 17> want;  // result words 1-17
};

// The expected capacities agree with the tests above. In the first row My falls from 300000000 to
// -200000000, which selects "BEND_X_NEG", and the length factor 0.8 is raised to 1, so lb = 8000
// and word 5 is the Mltb of 1049029899. In the second, My rises and lb = 1.5 * 10000 = 15000 gives
// 586296084. Word 3 is the lowest buckling stress times A in compression, 192.85 * 18720 =
// 3610070, and Fy A in tension, 355 * 20072 = 7125560.
const MemberRow kMemberRows[] = {
  {"LRFD I in compression", true, &kIDoubly, 8000.0, {1.0, 0.0, 0.85, 0.6, 0.0, 0.8, 0.8, 0.8}, 8, 1,
   {-1500000.0, 10000.0, 10000.0, 1000000.0, 300000000.0, 20000000.0, -2000000.0, 10000.0, 10000.0, 1000000.0, -200000000.0, -50000000.0, -1750000.0, 0.0, 0.0, 0.0, 50000000.0, 15000000.0}, 0.0,
   {0.8663216563603903, -2000000.0, 3610069.590598629, 200000000.0, 1049029898.7395973, 50000000.0, 326656800.0, 59973012.46672441, 4558162.685730291, kU, 338.9112561467343, 192.8455977883883, 249.65741250614366, 1.0000000000000002, 0.6684341746440624, 1.0, 1.0}},
  {"allowable-stress monosymmetric I in tension", true, &kIMono, 10000.0, {1.0, 0.0, 0.85, 0.85, 0.0, 1.0, 0.7, 1.5}, 8, 2,
   {250000.0, 10000.0, 10000.0, 1000000.0, -150000000.0, 20000000.0, 500000.0, 10000.0, 10000.0, 1000000.0, 200000000.0, -25000000.0, 375000.0, 0.0, 0.0, 0.0, 25000000.0, 7500000.0}, 0.0,
   {0.7214491713646822, 500000.0, 7125560.0, 200000000.0, 586296083.9073776, 25000000.0, 448061120.0, 44551459.08113884, 6522347.392047442, kU, 332.01324088481095, 224.72068752448433, 116.29819827400932, 1.0310313477838957, 0.3004347087693294, 0.9835532055121838, 1.0}},
  {"LRFD I, small axial load, two check points", true, &kISlenderWeb, 9000.0, {1.0, 0.0, 0.3, 0.3, 0.0, 1.0, 1.0, 1.0}, 8, 1,
   {-100000.0, 0.0, 0.0, 0.0, 400000000.0, 30000000.0, -120000.0, 0.0, 0.0, 0.0, -600000000.0, -20000000.0, -110000.0, 0.0, 0.0, 0.0, 900000000.0, 50000000.0}, 2.0,
   {0.2568541875315798, -120000.0, 2019917.7916881011, 600000000.0, 1358806746.226311, 20000000.0, 322073750.0, 123537312.79104629, 2303212.9893820994, kU, 347.48055758866275, 113.47852762292703, 162.45307336545977, 0.8773496066882663, 0.43684371573353276, 1.0, 1.0}},
  {"box in compression", false, &kBoxThin, 9000.0, {1.0, 0.0, 0.85, 0.6, 0.0, 0.8, 0.8, 0.8}, 8, 3,
   {-1500000.0, 10000.0, 10000.0, 1000000.0, -300000000.0, 20000000.0, -2000000.0, 10000.0, 10000.0, 1000000.0, 200000000.0, -50000000.0, -1750000.0, 0.0, 0.0, 0.0, 50000000.0, 15000000.0}, 0.0,
   {0.8635211581680962, -2000000.0, 5383138.080052064, 200000000.0, 1236402350.1963344, 50000000.0, 1143038102.4839995, 45866785.4658402, 25571283.480652995, kU, 237.4355187037784, 311.18235527281365, 0.0, 0.7577773526621275, kU, kU, 0.9016169613975031}},
  {"box in tension", false, &kBoxSlenderWeb, 7000.0, {1.0, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0}, 8, 3,
   {1000000.0, 0.0, 0.0, 0.0, 100000000.0, 20000000.0, 3000000.0, 0.0, 0.0, 0.0, 400000000.0, -100000000.0, 2000000.0, 0.0, 0.0, 0.0, 100000000.0, 50000000.0}, 0.0,
   {1.190279179388765, 3000000.0, 7668000.0, 400000000.0, 2468724285.8499155, 100000000.0, 500834070.6357525, 153072229.87485656, 12642095.915033689, kU, 347.6342527119482, 275.40649532292, 0.0, 0.8497254298493506, kU, kU, 0.6091537992115504}},
};

// The member words come as a separate argument, not from r.memb, so that the caller decides how
// many of them the check sees.
void runMember(const MemberRow& r, std::span<const double> memb, std::span<double> result) {
  const std::vector<double> plate = plateTable(*r.sec);
  if (r.ibeam) {
    API_I_beam(r.force, r.len, memb, CCPLATE_LD, r.sec->nplate, plate, r.sec->sect, r.mode, result);
  } else {
    API_Box(r.force, r.len, memb, CCPLATE_LD, r.sec->nplate, plate, r.sec->sect, r.mode, result);
  }
}

// Covers the boxes as well as the I-sections, because runMember picks the check from the ibeam
// flag. Only the first 17 words are given, so the pipe words from 18 on must stay untouched.
TEST(APIIbeam, WorkedCasesWithBox) {
  for (const MemberRow& r : kMemberRows) {
    SCOPED_TRACE(r.name);
    std::vector<double> result = resultRecord(r.npts, 0.0, 0.0);
    runMember(r, std::span<const double>(r.memb.data(), r.nmemb), result);
    expectResult(result, r.want);
  }
}

// Separates two outcomes that both lack a governing point. A tiny section stops the check before
// it writes anything, so even word 1 keeps kU; zero forces let it run, so word 1 becomes 0 and
// words 11 and 12 are filled.
TEST(APIIbeam, TinySectionOrNoForces) {
  struct Row {
    const char* name;
    bool ibeam;
    const Section* sec;
    int64_t tinyWord;  // section word set just below the 4-byte 1e-6 (0: none)
    std::array<double, 17> want;
  };
  // Without forces every value is 0, so no point governs: word 1 = 0 and only the largest b/t
  // (web 600/12, box web 600/12) and Fyeff = min(355, 470/1.2) are written.
  const Row rows[] = {
      {"I with A below 1e-6", true, &kIDoubly, ccsect::kA, {kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU}},
      {"I with Iz below 1e-6", true, &kIDoubly, ccsect::kIz, {kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU}},
      {"box with Iy below 1e-6", false, &kBoxThin, ccsect::kIy, {kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU, kU}},
      {"I without forces", true, &kIDoubly, 0, {0.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, 50.0, 355.0, kU, kU, kU, kU, kU}},
      {"box without forces", false, &kBoxThin, 0, {0.0, kU, kU, kU, kU, kU, kU, kU, kU, kU, 50.0, 355.0, kU, kU, kU, kU, kU}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Section sec = *r.sec;
    // Changes a copy, since the sections are shared by all tests. 9.99e-7 sits just below the
    // limit of 1e-6, so a limit set noticeably lower would let the check run and fail the row.
    if (r.tinyWord > 0) at(sec.sect, r.tinyWord) = 9.99e-7;
    const std::vector<double> plate = plateTable(sec);
    // The same zero force rows go to each case; the tiny sections are stopped by their properties
    // and not by the missing load.
    const std::array<double, 18> force{};
    const std::array<double, 8> memb{1.0, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0};
    std::vector<double> result = resultRecord(0.0, 0.0, 0.0);
    if (r.ibeam) {
      API_I_beam(force, 5000.0, memb, CCPLATE_LD, sec.nplate, plate, sec.sect, 1, result);
    } else {
      API_Box(force, 5000.0, memb, CCPLATE_LD, sec.nplate, plate, sec.sect, 3, result);
    }
    expectResult(result, r.want);
  }
}

// ---------------------------------------------------------------------------------------------
// Through the code-check driver: the rule names "API_LRFD" and "API_WSD" reach the checks of the
// section kind, word 20 receives the kind, member data beyond the caller's 5 words read as 0.8.

const PipeRow& pipeRow(std::string_view name) {
  // Finds the row by its text, so rows may be added or reordered freely, but renaming one requires
  // the same change in the tests that ask for it.
  for (const PipeRow& r : kPipeRows) {
    if (name == r.name) return r;
  }
  // Throwing makes a mistyped name fail the test at once, where returning some default row would
  // let it check the wrong case.
  throw std::invalid_argument("no pipe row");
}
const MemberRow& memberRow(std::string_view name) {
  for (const MemberRow& r : kMemberRows) {
    if (name == r.name) return r;
  }
  throw std::invalid_argument("no member row");
}

// Runs CodeCheck with message unit 6 and expects no message, no error and the words of want.
void expectCodeCheck(std::string_view rule, int32_t itype, std::span<const double> sect, double len,
                     std::span<const double> memb, std::span<const double> force, int32_t nplate,
                     std::span<const double> plate, std::vector<double> result, std::vector<double> want) {
  // Has to exist before CodeCheck runs, or output written by the call would not be in the text
  // compared below.
  test::ScreenCapture screen;
  const std::array<double, 18> work1{};
  int32_t ierr = 0;
  // The result vector is this function's own copy, so callers can pass a fresh resultRecord
  // directly and the driver writes into it here.
  CodeCheck(CCPLATE_LD, rule, itype, sect, len, memb, force, work1, nplate, plate, {}, result, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.text(), "");
  if (want.size() < 20) want.resize(20, kU);
  // The direct checks leave word 20 alone and the rows say kU there; the driver adds the section
  // kind, so the expectation is adjusted here and not in the shared rows.
  at(want, ccres::kKind) = itype;
  expectResult(result, want);
}

// Reuses rows already verified by direct calls, so a failure here alone points to the driver: the
// rule name, the kind (1 pipe, 2 I-section, 3 box) or the way the records are handed on. The pipe
// rows are those in compression with moment-factor case 3, which depend on member words 1 and 5.
TEST(CodeCheck, ApiRulesReachTheChecks) {
  for (const char* name : {"LRFD compression with pressure, moment-factor case 3",
                           "WSD compression with pressure, check 41 governs"}) {
    SCOPED_TRACE(name);
    const PipeRow& r = pipeRow(name);
    const std::array<double, 5> memb{r.memb[0], 0.0, 0.0, 0.0, r.memb[1]};
    // The rule names are padded with blanks here and unpadded in the last test, so the driver has
    // to accept both forms.
    expectCodeCheck(r.lrfd ? "API_LRFD  " : "API_WSD   ", 1, pipeSect(r), r.len, memb, r.force, 1, pipePlate(r),
                    resultRecord(r.inputs[0], r.inputs[1], r.inputs[2]), {r.want.begin(), r.want.end()});
  }
  struct Case {
    const char* row;
    const char* rule;
    int32_t itype;
    // A count of 5 makes the driver supply words 6 to 8 as 0.8. That only reproduces the expected
    // words for rows that hold 0.8 there; the tension row has 1.0, 0.7 and 1.5 and must pass all 8
    // words.
    size_t nmemb;  // member words the caller passes
  };
  const Case cases[] = {
      {"LRFD I in compression", "API_LRFD  ", 2, 5},  // words 6-8 read as 0.8, as in the row
      {"allowable-stress monosymmetric I in tension", "API_WSD   ", 2, 8},
      {"box in compression", "API_WSD   ", 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const MemberRow& r = memberRow(c.row);
    // The strength factor and the pressure are 0 here, as in the direct member test, so the same
    // expected words apply.
    expectCodeCheck(c.rule, c.itype, r.sec->sect, r.len, std::span<const double>(r.memb.data(), c.nmemb), r.force,
                    r.sec->nplate, plateTable(*r.sec), resultRecord(r.npts, 0.0, 0.0), {r.want.begin(), r.want.end()});
  }
}

// No LRFD check exists for boxes, so this pairing of rule and kind ends with 999 in word 1,
// without a message and with ierr 0. A caller can recognise the unchecked member only by that
// value.
TEST(CodeCheck, BoxUnderApiLrfdKeeps999) {
  const MemberRow& r = memberRow("box in compression");
  // Only word 1 is listed; expectCodeCheck pads the rest with kU and sets word 20 to 3, so any
  // other word written by a box check would fail the test.
  std::vector<double> want(1, 999.0);
  expectCodeCheck("API_LRFD", 3, r.sec->sect, r.len, r.memb, r.force, r.sec->nplate, plateTable(*r.sec),
                  resultRecord(r.npts, 0.0, 0.0), want);
}

}  // namespace
}  // namespace sections
