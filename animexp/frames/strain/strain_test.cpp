// The element strain record: MKSTRP, STRA00 on arrays laid out by hand, STRVTX.
#include "animexp/frames/strain/strain.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/strain/strainmethods.h"
#include "dms/util.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"

namespace animexp {
namespace {

using testsupport::intView;
using testsupport::realView;

constexpr int32_t kUnit = 42;
using StrainRecordTest = testsupport::MessageFileTest<kUnit>;

TEST(MKSTRP, PointersOfBeamsAndOtherElements) {
  std::vector<int32_t> types = {15, 9, 15, 1015}, p(5, -1);
  MKSTRP(3, intView(p), intView(types));
  EXPECT_EQ(p, (std::vector<int32_t>{1, 56, 57, 112, -1}));
  MKSTRP(4, intView(p), intView(types));
  EXPECT_EQ(p, (std::vector<int32_t>{1, 56, 57, 112, 113}));
  std::vector<int32_t> one = {-1, -1};
  MKSTRP(0, intView(one), intView(types));
  EXPECT_EQ(one, (std::vector<int32_t>{1, -1}));
}

constexpr double kFy = 3.55e8, kE = 2.1e11, kL = 10;
const double kEy = kFy / kE;
constexpr int32_t kMxgepr = 20, kMxelre = 16;
const std::vector<double> kIRow = {0.5, 0.01, 0.2, 0.02, 0.2, 0.02};  // H 0.5, B 0.2
const std::vector<double> kPipeRow = {0, 0.8, 0.025};

// The hinge-length rule of an I section for moments well above 1 % of the plastic moment.
double reduced(double th, double lh) {
  const double k = th / lh;
  if (std::abs(k) < 2 * kEy) return 0;
  return k > 0 ? k - 2 * kEy : k + 2 * kEy;
}
StrainResult hinge(const EndValues& d, const EndValues& f, double len) {
  auto t = [](double m, double mo) { return std::clamp(std::abs(1 / (mo / m + 1)), 0.5, 9.0); };
  StrainResult r;
  for (int end = 0; end < 2; ++end) {
    const int o = 6 * end, p = 6 - o;
    const double ly = std::max(0.25, t(f[o + 4], f[p + 4]) * len / 9), lz = std::max(0.1, t(f[o + 5], f[p + 5]) * len / 9);
    const double sign = end == 0 ? -1 : 1, u = sign * d[o];
    r[3 * end] = std::abs(u / lz) > std::abs(u / ly) ? u / lz : u / ly;
    r[3 * end + 1] = -sign * reduced(d[o + 5], lz);
    r[3 * end + 2] = sign * reduced(d[o + 4], ly);
  }
  return r;
}
// The extreme fibre of an I-section record: e0 + sqrt((ka B / 2)^2 + (kb H / 2)^2).
double fibre(const double* r) { return r[0] + std::sqrt(std::pow(r[1] * 0.1, 2) + std::pow(r[2] * 0.25, 2)); }

// A model of beams laid out by hand: every element of its own geometry and one material.
struct Arrays {
  std::vector<int32_t> meltyp, melgeo, melmat, mgetyp, mpevec, mmfail, melmod, mpstra;
  std::vector<double> tfle, upl, relpa, tcrgeo, thapa{0.0}, tmidpl, tmidfo, elstra;
  explicit Arrays(std::vector<int32_t> types) : meltyp(std::move(types)) {
    const std::size_t n = meltyp.size();
    melmat.assign(n, 1);
    melmod.assign(n, 0);
    mmfail.assign(n, 0);
    tfle.assign(12 * n, 0.0);
    upl.assign(12 * n, 0.0);
    tmidpl.assign(6 * n, 0.0);
    tmidfo.assign(6 * n, 0.0);
    relpa.assign(kMxelre * n, 0.0);
    for (std::size_t e = 0; e < n; ++e) {
      melgeo.push_back(static_cast<int32_t>(e + 1));
      mpevec.push_back(static_cast<int32_t>(12 * e + 1));
      relpa[kMxelre * e] = kL;
      relpa[kMxelre * e + 3] = kE;
      relpa[kMxelre * e + 5] = kFy;
      relpa[kMxelre * e + 13] = kL;
    }
    mpevec.push_back(static_cast<int32_t>(12 * n + 1));
    mpstra.assign(n + 1, 0);
    MKSTRP(static_cast<int32_t>(n), intView(mpstra), intView(meltyp));
    elstra.assign(static_cast<std::size_t>(mpstra[n] - 1), 7.0);
    tcrgeo.assign(kMxgepr * n, 0.0);
    mgetyp.assign(n, 0);
  }
  void geometry(std::size_t e, int32_t type, const std::vector<double>& row) {
    mgetyp[e - 1] = type;
    std::copy(row.begin(), row.end(), tcrgeo.begin() + static_cast<std::ptrdiff_t>(kMxgepr * (e - 1)));
  }
  void ends(std::size_t e, const EndValues& f, const EndValues& d) {
    std::copy(f.begin(), f.end(), tfle.begin() + static_cast<std::ptrdiff_t>(12 * (e - 1)));
    std::copy(d.begin(), d.end(), upl.begin() + static_cast<std::ptrdiff_t>(12 * (e - 1)));
  }
  StrainInput input(bool fibreOnly, int32_t alg = 0) {
    StrainInput in;
    in.tfle = realView(tfle);
    in.upl = realView(upl);
    in.relpa = realView(relpa);
    in.tcrgeo = realView(tcrgeo);
    in.thapa = realView(thapa);
    in.tmidpl = realView(tmidpl);
    in.tmidfo = realView(tmidfo);
    in.melgeo = intView(melgeo);
    in.melmat = intView(melmat);
    in.meltyp = intView(meltyp);
    in.mgetyp = intView(mgetyp);
    in.mpevec = intView(mpevec);
    in.mmfail = intView(mmfail);
    in.melmod = intView(melmod);
    in.mpstra = intView(mpstra);
    in.mxgepr = kMxgepr;
    in.mxelre = kMxelre;
    in.nel = static_cast<int32_t>(meltyp.size());
    in.fibreOnly = fibreOnly;
    in.iAlgStrn = alg;
    return in;
  }
  // Words q .. q + n - 1 of element e's record.
  std::vector<double> record(std::size_t e, std::size_t n = 18) const {
    const auto q = static_cast<std::ptrdiff_t>(mpstra[e - 1] - 1);
    return std::vector<double>(elstra.begin() + q, elstra.begin() + q + static_cast<std::ptrdiff_t>(n));
  }
};

const EndValues kForces = {0, 0, 0, 0, 2e5, 5e4, 0, 0, 0, 0, 2e5, 5e4};
const EndValues kDef = {-0.001, 0, 0, 0, 0.1, -0.2, 0.002, 0, 0, 0, -0.05, 0.03};

TEST_F(StrainRecordTest, RecordsOfBeamsAndWhatIsLeftAlone) {
  // 1 a pipe without plastic deformation, 2 a shell, 3 a beam with MELMOD 1, 4 an I beam,
  // 5 a beam of section type 5.
  for (bool fibreOnly : {false, true}) {
    SCOPED_TRACE(fibreOnly ? "fibre only" : "planes");
    Arrays a({15, 24, 15, 15, 15});
    a.geometry(1, 1, kPipeRow);
    a.geometry(3, 1, kPipeRow);
    a.geometry(4, 2, kIRow);
    a.geometry(5, 5, kIRow);
    a.ends(1, kForces, EndValues{});
    a.ends(3, kForces, kDef);
    a.ends(4, kForces, kDef);
    a.ends(5, kForces, kDef);
    a.melmod[2] = 1;
    int32_t ierr = 0;
    STRA00(a.input(fibreOnly), realView(a.elstra), kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    const std::vector<double> zeros(18, 0.0), sevens(55, 7.0);
    // No plastic deformation: strain 0 at both ends; the tube's (ac, X) = (0.5, 0.5) for equal end
    // moments above 1 % of the plastic moment.
    std::vector<double> pipe(18, 0.0);
    pipe[12] = pipe[13] = 0.5;
    EXPECT_EQ(a.record(1), pipe);
    EXPECT_EQ(a.record(1, 55)[18], 7.0);  // the history words are not the method's
    EXPECT_EQ(a.record(2, 1), std::vector<double>{7.0});
    EXPECT_EQ(a.record(3, 55), sevens);
    EXPECT_EQ(a.record(5), zeros);

    // The I beam: end 1 and end 2 records, an intact beam's middle 0; fibres at q, q+1, q+2 are
    // end 1, middle, end 2.
    const StrainResult r = hinge(kDef, kForces, kL);
    const double f1 = fibre(&r[0]), f2 = fibre(&r[3]);
    std::vector<double> want = {f1, 0, f2};
    if (fibreOnly) want.insert(want.end(), {f1, 0, 0, 0, 0, 0, f2, 0, 0});
    else want.insert(want.end(), {r[0], r[1], r[2], 0, 0, 0, r[3], r[4], r[5]});
    want.insert(want.end(), 6, 0.0);
    const std::vector<double> got = a.record(4);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_DOUBLE_EQ(got[k], want[k]) << "word q+" << k;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(StrainRecordTest, FailedBeamIsTwoHalves) {
  Arrays a({15});
  a.geometry(1, 2, kIRow);
  const EndValues forces = {0, 0, 0, 0, 2e5, 5e4, 0, 0, 0, 0, 1e5, -5e4};
  a.ends(1, forces, kDef);
  a.tmidfo = {0, 0, 0, 0, 1.5e5, 1e5};
  a.tmidpl = {0.004, 0, 0, 0, 0.06, 0.08};
  a.mmfail[0] = -4;
  int32_t ierr = 0;
  STRA00(a.input(false), realView(a.elstra), kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  // Segment 1: end-1 values then the middle's (deformations halved); segment 2: the middle's
  // negated (forces whole, deformations halved) then end 2's.
  const EndValues f1 = {0, 0, 0, 0, 2e5, 5e4, 0, 0, 0, 0, 1.5e5, 1e5}, d1 = {-0.001, 0, 0, 0, 0.1, -0.2, 0.002, 0, 0, 0, 0.03, 0.04};
  const EndValues f2 = {0, 0, 0, 0, -1.5e5, -1e5, 0, 0, 0, 0, 1e5, -5e4}, d2 = {-0.002, 0, 0, 0, -0.03, -0.04, 0.002, 0, 0, 0, -0.05, 0.03};
  const StrainResult r1 = hinge(d1, f1, kL), r2 = hinge(d2, f2, kL);
  const std::vector<double> got = a.record(1);
  const double mid[3] = {(r1[3] + r2[0]) / 2, (r1[4] + r2[1]) / 2, (r1[5] + r2[2]) / 2};
  const double want[12] = {fibre(&r1[0]), fibre(mid), fibre(&r2[3]), r1[0], r1[1], r1[2], mid[0], mid[1], mid[2], r2[3], r2[4], r2[5]};
  for (std::size_t k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(got[k], want[k]) << "word q+" << k;
  EXPECT_NE(mid[1], 0.0);
}

TEST_F(StrainRecordTest, MethodFailureEndsWithTheElementsDoneBefore) {
  Arrays a({15, 15, 15});
  a.geometry(1, 2, kIRow);
  a.geometry(2, 1, {1.0, 1.0, 0.0});  // a zero wall: the section calculator refuses it
  a.geometry(3, 2, kIRow);
  for (std::size_t e = 1; e <= 3; ++e) a.ends(e, kForces, kDef);
  int32_t ierr = 0;
  STRA00(a.input(false), realView(a.elstra), kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(a.record(1)[0], 7.0);
  EXPECT_EQ(a.record(3), std::vector<double>(18, 7.0));
  const std::string m = messages();
  const std::string tail = "\n  *** ERROR IN GEO2CR ***\n\n  *** ERROR IN GTSTRA ***\n\n  *** ERROR IN STRA00 ***\n";
  ASSERT_GE(m.size(), tail.size());
  EXPECT_EQ(m.substr(m.size() - tail.size()), tail);
}

TEST_F(StrainRecordTest, SimplifiedMethodAndOneElementOnly) {
  Arrays a({15, 15});
  a.geometry(1, 2, kIRow);
  a.geometry(2, 2, kIRow);
  a.ends(1, kForces, kDef);
  a.ends(2, kForces, kDef);
  StrainInput in = a.input(false, 1);
  in.nel = -2;  // element 2 only
  int32_t ierr = 0;
  STRA00(in, realView(a.elstra), kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(a.record(1), std::vector<double>(18, 7.0));
  // The simplified record of end 1 is (2 (-u1) / c, -2 (-thz1) / Lz, 2 (-thy1) / Ly).
  const std::vector<double> r = a.record(2);
  EXPECT_GT(r[3], 0.0);
  EXPECT_LT(r[4], 0.0);
  EXPECT_LT(r[5], 0.0);
  // Their hinge lengths: Lz from ka = -2 thz1 / Lz, Ly from kb = 2 (-thy1) / Ly; c their mean.
  const double lz = 2 * -0.2 / r[4], ly = -2 * 0.1 / r[5];
  EXPECT_DOUBLE_EQ(r[3], 2 * 0.001 / ((ly + lz) / 2));
  EXPECT_EQ(messages(), "");
}

// A strain computed from an undefined word of the model (the 4-byte marker, or NaN): a dimension
// the section's properties are computed from (TCRGEO: pipe words 1-6, I section 1-8 and 10-14),
// the simplified method's factor (THAPA word 1), the tube method's hardening (THAPA words 26-28,
// words 27 and 28 only where word 26 gives hardening): both ends' planes and fibres are the
// undefined value. Words the method does not read (an I section's word 9, a pipe's word 11, the
// hardening of an I section's hinge method) leave the record as it is unpatched.
TEST_F(StrainRecordTest, UndefinedModelWordsGiveUndefinedSegments) {
  struct Row {
    int32_t type, alg;
    const char* array;
    int32_t word;
    bool undefined;
  } rows[] = {
      {1, 0, "TCRGEO", 1, true},  {1, 0, "TCRGEO", 2, true},  {1, 0, "TCRGEO", 3, true},
      {1, 0, "TCRGEO", 4, true},  {1, 0, "TCRGEO", 6, true},  {1, 0, "TCRGEO", 11, false},
      {1, 0, "THAPA", 26, true},  {1, 2, "THAPA", 27, true},  {1, 0, "THAPA", 1, false},
      {2, 0, "TCRGEO", 1, true},  {2, 0, "TCRGEO", 4, true},  {2, 0, "TCRGEO", 6, true},
      {2, 0, "TCRGEO", 7, true},  {2, 0, "TCRGEO", 13, true}, {2, 0, "TCRGEO", 9, false},
      {2, 0, "THAPA", 26, false}, {2, 1, "THAPA", 1, true},   {2, 1, "TCRGEO", 5, true},
  };
  const auto run = [](const Row& r, double undefined, bool patch) {
    Arrays a({15});
    a.geometry(1, r.type, r.type == 1 ? kPipeRow : kIRow);
    a.ends(1, kForces, kDef);
    // Hardening 1.1 to the strain 0.02 at 10 yield strains; factor 0.5.
    a.thapa.assign(28, 0.0);
    a.thapa[0] = 0.5, a.thapa[25] = 1.1, a.thapa[26] = 0.02, a.thapa[27] = 10;
    if (patch) (std::string_view(r.array) == "TCRGEO" ? a.tcrgeo : a.thapa)[static_cast<std::size_t>(r.word - 1)] = undefined;
    StrainInput in = a.input(false, r.alg);
    in.mxhapr = 28;
    int32_t ierr = 0;
    STRA00(in, realView(a.elstra), kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    return a.record(1, 12);
  };
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()})
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "type " << r.type << " method " << r.alg << " " << r.array << " word " << r.word
                                      << " " << undefined);
      const std::vector<double> plain = run(r, undefined, false), got = run(r, undefined, true);
      // An intact beam's middle (its fibre, word 1, and its plane, words 6 to 8) is no segment's.
      for (std::size_t k = 0; k < got.size(); ++k)
        if (k != 1 && (k < 6 || k > 8)) {
          EXPECT_EQ(got[k], r.undefined ? dms::UNDEFINED_VALUE : plain[k]) << "word q+" << k;
        }
    }
  // No calculator is handed an undefined word to refuse.
  EXPECT_EQ(messages(), "");
}

// A pipe dented at end 1 (TDENT word 23 = 1: end 1's deformations halved; depths 0, so no
// further reduction) and a TDENT row width far beyond the words the dent reduction reads: the
// record is the one of the row of 24 words, and the run takes no memory by the width (a buffer of
// MXDNPR reals would be 1 GB here).
TEST_F(StrainRecordTest, DentRowWiderThanTheWordsRead) {
  std::vector<double> records[3];
  long grown = 0;
  const int32_t widths[3] = {0, 24, 1 << 27};  // no dents; the row read; a far wider row
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(widths[row]);
    Arrays a({15});
    a.geometry(1, 1, kPipeRow);
    a.ends(1, kForces, kDef);
    std::vector<double> tdent(24, 0.0);
    tdent[22] = 1;
    StrainInput in = a.input(false);
    in.inclDent = widths[row] > 0 ? 1 : 0;
    in.tdent = realView(tdent);
    in.mxdnpr = widths[row];
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    int32_t ierr = 0;
    STRA00(in, realView(a.elstra), kUnit, ierr);
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(ierr, 0);
    grown = std::max(grown, after.ru_maxrss - before.ru_maxrss);
    records[row] = a.record(1);
  }
  EXPECT_NE(records[1], records[0]);  // the dent counts
  EXPECT_EQ(records[2], records[1]);
  EXPECT_LT(grown, 256L * 1024);  // kilobytes
  EXPECT_EQ(messages(), "");
}

TEST_F(StrainRecordTest, HistoryMethodAccumulatesOverSteps) {
  Arrays a({15});
  a.geometry(1, 2, kIRow);
  std::fill(a.elstra.begin(), a.elstra.end(), 0.0);
  int32_t ierr = 0;
  // Step 1 from nothing kept: the planes of the deformations.
  a.ends(1, kForces, kDef);
  STRA00(a.input(false, 2), realView(a.elstra), kUnit, ierr);
  const StrainResult r1 = hinge(kDef, kForces, kL);
  std::vector<double> rec = a.record(1, 55);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(rec[3 + k], r1[k]);
    EXPECT_DOUBLE_EQ(rec[9 + k], r1[3 + k]);
  }
  for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(rec[18 + k], kDef[k]);
  // Step 2: end 1 unchanged keeps its planes; end 2 advances by the difference.
  EndValues d = kDef;
  d[10] = -0.08;
  a.ends(1, kForces, d);
  STRA00(a.input(false, 2), realView(a.elstra), kUnit, ierr);
  const StrainResult r2 = hinge(d, kForces, kL);
  rec = a.record(1, 55);
  EXPECT_EQ(rec[5], r1[2]);
  EXPECT_DOUBLE_EQ(rec[11], r1[5] + (r2[5] - r1[5]));
  EXPECT_EQ(rec[28], -0.08);
  // Step 3: the element fails with nothing new; the kept halves move to the segments, so the ends
  // keep their planes and the middle stays 0.
  a.mmfail[0] = 4;
  const std::vector<double> before = rec;
  STRA00(a.input(false, 2), realView(a.elstra), kUnit, ierr);
  rec = a.record(1, 55);
  EXPECT_EQ(rec[54], 4.0);
  for (std::size_t k : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(rec[k], before[k]) << "word q+" << k;
  for (std::size_t k : {6, 7, 8}) EXPECT_EQ(rec[k], 0.0);
  EXPECT_EQ(ierr, 0);
}

TEST(STRVTX, PlanesAlongTheBeamAndOtherElements) {
  // Element 1 a beam with planes (1, 2, 3) at end 1, (10, 20, 30) at the middle, (100, 200, 300)
  // at end 2; element 2 a shell (its one word 3.5); element 3 a beam whose range is 11 words;
  // element 4 a beam whose record lies outside ELSTRA; the sea behind them.
  std::vector<int32_t> types = {15, 24, 15, 15}, mpstra = {1, 56, 57, 68, 123};
  std::vector<double> elstra(67, 9.0);
  const double planes[9] = {1, 2, 3, 10, 20, 30, 100, 200, 300};
  std::copy(planes, planes + 9, elstra.begin() + 3);
  elstra[55] = 3.5;
  ElementTable el;
  el.meltyp = intView(types);
  el.nel = 4;
  el.sea = {true, 999, 1, 1, 0};
  std::vector<int32_t> mastel = {1, 1, 1, 1, 2, 5, 3, 4};
  std::vector<double> eta = {0, 0.25, 0.5, 1, 1, 0, 0, 0};
  std::vector<double> yz = {0.5, -1, 0.5, -1, 0.5, -1, 0.5, -1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<double> out(8, -1.0);
  STRVTX(8, el, intView(mpstra), intView(mastel), realView(eta), realView(yz), realView(elstra), realView(out));
  const double a = 1 + 0.5 * 2 - 3, m = 10 + 0.5 * 20 - 30, b = 100 + 0.5 * 200 - 300;
  EXPECT_EQ(out, (std::vector<double>{a, 0.5 * a + 0.5 * m, m, b, 3.5, 0, 0, 0}));
}

// An undefined plane word (the 4-byte marker, or NaN) at end 1, weighed by the vertex: the
// vertices on the end-1 half are undefined, the middle and end 2 keep their values; a plane word
// that the vertex's offset does not weigh (z = 0) is not read.
TEST(STRVTX, AnUndefinedPlaneWordLeavesItsHalfUndefined) {
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    for (int32_t word : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << undefined << " in end-1 plane word " << word + 1);
      std::vector<int32_t> types = {15}, mpstra = {1, 56};
      std::vector<double> elstra(55, 9.0);
      const double planes[9] = {1, 2, 3, 10, 20, 30, 100, 200, 300};
      std::copy(planes, planes + 9, elstra.begin() + 3);
      elstra[static_cast<std::size_t>(3 + word)] = undefined;
      ElementTable el;
      el.meltyp = intView(types);
      el.nel = 1;
      std::vector<int32_t> mastel = {1, 1, 1, 1};
      std::vector<double> eta = {0, 0.25, 0.5, 1};
      std::vector<double> yz = {0.5, 0, 0.5, 0, 0.5, 0, 0.5, 0};  // z = 0: word 3 is not weighed
      std::vector<double> out(4, -1.0);
      STRVTX(4, el, intView(mpstra), intView(mastel), realView(eta), realView(yz), realView(elstra), realView(out));
      const bool weighed = word != 2;
      const double a = 1 + 0.5 * 2, m = 10 + 0.5 * 20, b = 100 + 0.5 * 200;
      EXPECT_EQ(out[0], weighed ? dms::UNDEFINED_VALUE : a);
      EXPECT_EQ(out[1], weighed ? dms::UNDEFINED_VALUE : 0.5 * a + 0.5 * m);
      EXPECT_EQ(out[2], m);
      EXPECT_EQ(out[3], b);
    }
  }
}

}  // namespace
}  // namespace animexp