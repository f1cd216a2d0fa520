// The member code check of a step: what reaches the two check routines (a recording double in
// their place), and real checks of twins stored in different units.
#include "animexp/frames/stress/xtab25.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "sections/codecheck.h"
#include "sections/geo2cr.h"
#include "sections/shellwords.h"
#include "testsupport/arrviews.h"
#include "testsupport/msgfile.h"

namespace {

using testsupport::intView;
using testsupport::realView;
constexpr int32_t kMsg = 17;
constexpr int32_t kMx = 20;  // MXGEPR

class XTAB25 : public testsupport::MessageFileTest<kMsg> {};

// What one element handed to the checks.
struct Seen {
  std::vector<double> row, prop;
  int32_t itype = 0;
  double fy = 0, fu = 0, e = 0, fr = 0;
  std::string rule;
  std::vector<double> entryPlate, entrySect, plate, sect, memb, force, result, shell;
  double len = 0, toN = 0, toNmm = 0;
};
struct Recorder {
  std::vector<Seen> seen;
  int32_t failAt = 0;  // the check fails on this call (0: never)
  double u = 0.5;      // the utilisation the check returns
};
Recorder& rec() {
  static Recorder r;
  return r;
}

void recordSect(std::span<const double> row, std::span<const double> prop, int32_t itype, double fy, double fu,
                double e, double fr, std::span<double> plate, std::span<double> sect, int32_t& nplate, int32_t,
                std::string_view rule, int32_t&) {
  Seen s;
  s.row.assign(row.begin(), row.end());
  s.prop.assign(prop.begin(), prop.end());
  s.itype = itype;
  s.fy = fy;
  s.fu = fu;
  s.e = e;
  s.fr = fr;
  s.rule = rule;
  // What it finds on entry, then its own words: a pipe writes plate row 1 and the section record;
  // a type-9 section the chord's words 9 and 10 and two plates.
  s.entryPlate.assign(plate.begin(), plate.end());
  s.entrySect.assign(sect.begin(), sect.end());
  rec().seen.push_back(s);
  if (itype == 1) {
    plate[0] = 2, plate[1] = 3, plate[2] = 1;
    for (std::size_t k = 0; k < 9; ++k) sect[k] = 1;
    nplate = 1;
  } else if (itype == 9) {
    plate[0] = 5, plate[1] = 6, plate[20] = 7, plate[21] = 8;
    sect[8] = 10, sect[9] = 901;
    nplate = 2;
  } else if (itype == 2) {
    for (std::size_t k = 0; k < 9; ++k) sect[k] = 1;
    nplate = 3;
  }
}

void recordCheck(int32_t, std::string_view, int32_t, std::span<const double> sect, double len,
                 std::span<const double> memb, std::span<const double> force, std::span<const double>, int32_t,
                 std::span<const double> plate, std::span<const double>, std::span<double> result,
                 std::span<const double> shell, int32_t, int32_t& ierr, double toN, double toNmm) {
  Seen& s = rec().seen.back();
  s.sect.assign(sect.begin(), sect.end());
  s.plate.assign(plate.begin(), plate.end());
  s.memb.assign(memb.begin(), memb.end());
  s.force.assign(force.begin(), force.end());
  s.result.assign(result.begin(), result.end());
  s.shell.assign(shell.begin(), shell.end());
  s.len = len;
  s.toN = toN;
  s.toNmm = toNmm;
  if (static_cast<int32_t>(rec().seen.size()) == rec().failAt) {
    ierr = -1;
    return;
  }
  result[0] = rec().u;
  result[29] = 7;  // a word no later element may see
}

constexpr animexp::CodeCheckSeam kRecording{recordSect, recordCheck};

// A step of beams and other elements: geometries (type, dimension row), elements (type, geometry,
// fy, E, L, Lb), 12 end forces 1..12 and mid forces 13..18 for every element.
struct Step {
  std::vector<int32_t> meltyp, melgeo, mgetyp, mpevec{1};
  std::vector<double> tcrgeo, tgepa, relpa, tfle, tmidfo, bucfac, tzyb{0};
  std::array<double, animexp::CODE_CHECK_RECORD> record{};
  int32_t mxelre = 16, mxbucf = 5;

  int32_t geometry(int32_t type, double first = 0) {
    mgetyp.push_back(type);
    for (int32_t k = 1; k <= kMx; ++k) {
      tcrgeo.push_back(first + k);
      tgepa.push_back(100 + k);
    }
    return static_cast<int32_t>(mgetyp.size());
  }
  void element(int32_t type, int32_t geo, double fy, double e = 0, double l = 0, double lb = 0) {
    meltyp.push_back(type);
    melgeo.push_back(geo);
    std::vector<double> row(static_cast<std::size_t>(mxelre), 0.0);
    row[0] = l;
    row[3] = e;
    row[5] = fy;
    if (mxelre >= 14) row[13] = lb;
    relpa.insert(relpa.end(), row.begin(), row.end());
    for (int k = 1; k <= 12; ++k) tfle.push_back(k);
    for (int k = 13; k <= 18; ++k) tmidfo.push_back(k);
    mpevec.push_back(mpevec.back() + 12);
    for (int32_t k = 0; k < mxbucf; ++k) bucfac.push_back(0);
  }
  double relpaWord(int32_t e, int32_t k) const { return relpa[static_cast<std::size_t>((e - 1) * mxelre + k - 1)]; }
  int32_t run(int32_t code, int32_t nel, double scale = 0, const animexp::CodeCheckSeam& seam = kRecording) {
    int32_t ierr = 0;
    rec().seen.clear();
    animexp::XTAB25(code, nel, scale, record, realView(relpa, "RELPA"), mxelre, realView(tfle, "TFLE"),
                    intView(mpevec, "MPEVEC"), intView(meltyp, "MELTYP"), intView(melgeo, "MELGEO"),
                    intView(mgetyp, "MGETYP"), realView(tcrgeo, "TCRGEO"), realView(tgepa, "TGEPA"), kMx,
                    realView(tmidfo, "TMIDFO"), realView(tzyb, "TZYB"), 1, mxbucf, realView(bucfac, "BUCFAC"), kMsg,
                    ierr, seam);
    return ierr;
  }
};

// J and the factors (fL, fF, fM) by the yield stress, at the band edges 2,000,000 and 2000, and
// with a scale given; what the section routine and the check receive.
TEST_F(XTAB25, UnitsByTheYieldStress) {
  struct Band {
    double fy, scale, j, fl, ff, fm;
  };
  const Band bands[] = {{3.55e8, 0, 1e-6, 1000, 1, 1000},   {2000001, 0, 1e-6, 1000, 1, 1000},
                        {2e6, 0, 0.001, 1000, 1000, 1e6},   {355000, 0, 0.001, 1000, 1000, 1e6},
                        {2000, 0, 1, 1, 1, 1},              {355, 0, 1, 1, 1, 1},
                        {3.55e8, 0.5, 0.5, 1, 0.5, 0.5},    {355, 1e-10, 1, 1, 1, 1}};
  for (const Band& b : bands) {
    SCOPED_TRACE(testing::Message() << "fy " << b.fy << " scale " << b.scale);
    Step s;
    s.record[0] = 1.25;  // Fu / Fy
    s.element(15, s.geometry(1), b.fy, 4 * b.fy, 3, 2);
    s.element(15, s.geometry(2), b.fy, 4 * b.fy, 3, 2);
    s.bucfac = {0, 0.5, 1e-11, 2, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(s.run(201, 2, b.scale), 0);
    ASSERT_EQ(rec().seen.size(), 2u);
    // An I section's warping constant (word 9) takes fL^6, its other words as the pipe's.
    const double l6 = b.fl * b.fl * b.fl * b.fl * b.fl * b.fl;
    EXPECT_EQ(rec().seen[1].sect[8], l6);
    EXPECT_EQ(rec().seen[1].sect[3], b.fl * b.fl * b.fl * b.fl);
    const Seen& v = rec().seen[0];
    EXPECT_EQ(v.rule, "API_LRFD  ");
    EXPECT_EQ(v.itype, 1);
    EXPECT_DOUBLE_EQ(v.fy, b.j * b.fy);
    EXPECT_DOUBLE_EQ(v.fu, 1.25 * b.j * b.fy);
    EXPECT_DOUBLE_EQ(v.e, b.j * 4 * b.fy);
    EXPECT_DOUBLE_EQ(v.fr, double{0.1f} * b.j * b.fy);
    EXPECT_EQ(v.row[0], 1.0);    // the rows as stored
    EXPECT_EQ(v.prop[19], 120.0);
    // Plate words 1-2 x fL, word 3 kept; section 1 x fL^2, 2-4 x fL^4, 5-8 x fL^3, 9 kept (pipe).
    EXPECT_EQ(v.plate[0], 2 * b.fl);
    EXPECT_EQ(v.plate[1], 3 * b.fl);
    EXPECT_EQ(v.plate[2], 1.0);
    const double l2 = b.fl * b.fl;
    EXPECT_EQ(v.sect, (std::vector<double>{l2, l2 * l2, l2 * l2, l2 * l2, l2 * b.fl, l2 * b.fl, l2 * b.fl, l2 * b.fl, 1, 0}));
    EXPECT_EQ(v.len, 3 * b.fl);  // the larger of L 3 and Lb 2
    EXPECT_EQ(v.memb, (std::vector<double>{0.8, 0.5, 0.8, 2, 0.8}));
    ASSERT_EQ(v.force.size(), 18u);  // three check points: the mid forces appended
    for (std::size_t k = 0; k < 18; ++k) EXPECT_DOUBLE_EQ(v.force[k], (k + 1.0) * (k % 6 < 3 ? b.ff : b.fm)) << k;
    EXPECT_EQ(v.toN, 1.0);
    EXPECT_EQ(v.toNmm, 1.0);
    EXPECT_EQ(v.result[50], 1.25);  // word 51: the record's word 1
    EXPECT_EQ(s.relpaWord(1, 8), -0.5);
    EXPECT_EQ(s.relpaWord(1, 13), -0.5);
  }
}

// The record's ratio and check points count from above the 8-byte 1e-10, unlike the scale and
// the buckling coefficients (the 4-byte 1e-10, 1.0000000133514320e-10): a word of 1.00000001e-10
// lies between the two and is taken as it stands (Fu = 1.00000001e-10 Fy, 0 points: the 12 end
// forces alone); a word of exactly 1e-10 is not above it and gives 1.2 and 3 points.
TEST_F(XTAB25, RecordWordsAboveTheEightByteThreshold) {
  struct Row {
    const char* name;
    double word;
    double ratio;
    std::size_t forces;
  } rows[] = {{"between the two thresholds", 1.00000001e-10, 1.00000001e-10, 12},
              {"at the 8-byte threshold", 1e-10, double{1.2f}, 18}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Step s;
    s.record[0] = row.word;
    s.record[1] = row.word;
    s.element(15, s.geometry(1), 355, 210000, 3, 2);
    ASSERT_EQ(s.run(201, 1), 0);
    ASSERT_EQ(rec().seen.size(), 1u);
    EXPECT_EQ(rec().seen[0].fu, row.ratio * 355);
    EXPECT_EQ(rec().seen[0].force.size(), row.forces);
  }
}

// Every element starts from cleared records: after a chord (type 9) an I section sees no chord
// code, after a shell no plate, and no result word of the element before; other elements get -1;
// two check points hand 12 forces; the rule names; Lb beyond MXELRE reads 0.
TEST_F(XTAB25, RecordsClearedPerElement) {
  Step s;
  s.mxelre = 13;
  s.record[1] = 2;
  s.record[5] = 9;
  const int32_t chord = s.geometry(9), ibeam = s.geometry(2), shell = s.geometry(101, 1000);
  s.element(15, chord, 355, 1, 4);
  s.element(15, ibeam, 355, 1, 5);
  s.element(24, ibeam, 355);
  s.element(15, shell, 355, 1, 6);
  s.element(15, ibeam, 355, 1, 7);
  ASSERT_EQ(s.run(102, 5), 0);
  ASSERT_EQ(rec().seen.size(), 4u);
  const Seen &c = rec().seen[0], &i = rec().seen[1], &sh = rec().seen[2], &i2 = rec().seen[3];
  EXPECT_EQ(c.rule, "SNAME_WSD ");
  EXPECT_EQ(c.sect[8], 10.0);   // the chord's words stay unscaled
  EXPECT_EQ(c.sect[9], 901.0);
  for (const Seen* v : {&i, &sh, &i2}) {
    // On entry to the section routine, nothing is left.
    EXPECT_EQ(v->entryPlate, std::vector<double>(v->entryPlate.size(), 0.0));
    EXPECT_EQ(v->entrySect, std::vector<double>(v->entrySect.size(), 0.0));
  }
  EXPECT_EQ(i.sect[9], 0.0);
  EXPECT_EQ(i.force.size(), 12u);
  EXPECT_EQ(i.len, 5.0);
  EXPECT_EQ(i.result[29], 0.0);  // cleared after the chord's check wrote it
  EXPECT_EQ(i.result[51], 2.0);
  EXPECT_EQ(i.result[55], 9.0);
  EXPECT_EQ(sh.shell[0], 1001.0);  // the shell's own dimension row
  EXPECT_EQ(sh.shell.size(), static_cast<std::size_t>(kMx));
  EXPECT_EQ(i2.plate, std::vector<double>(i2.plate.size(), 0.0));
  for (int32_t k = 8; k <= 13; ++k) {
    EXPECT_EQ(s.relpaWord(3, k), -1.0);
    EXPECT_EQ(s.relpaWord(2, k), -0.5);
  }
  EXPECT_EQ(animexp::codeCheckRule(101), "SNAME_LRFD");
  EXPECT_EQ(animexp::codeCheckRule(103), "NORSOK    ");
  EXPECT_EQ(animexp::codeCheckRule(202), "API_WSD   ");
  EXPECT_EQ(animexp::codeCheckRule(7), "          ");
}

// A word that the check reads undefined (the 4-byte marker, or NaN): the step's modulus, yield
// stress or length, or a force word the rule reads, gives the member the utilisation 987 (result
// words 986); the SNAME rules do not read the shear forces and the torsion, whose undefined words
// leave the member's check value (0.5 here). A member whose material is undefined is not checked.
TEST_F(XTAB25, UndefinedWordsTheCheckReads) {
  struct Row {
    int32_t code;
    const char* array;
    int32_t word;  // of element 1's RELPA row, TFLE or TMIDFO record, or its geometry's row
    bool flagged, checked;
    int32_t sectype = 1;
  };
  const Row rows[] = {
      {201, "RELPA", 4, true, false},  {201, "RELPA", 6, true, false},  {201, "RELPA", 1, true, false},
      {101, "RELPA", 4, true, false},  {101, "RELPA", 6, true, false},  {201, "TFLE", 2, true, true},
      {201, "TMIDFO", 4, true, true},  {101, "TFLE", 1, true, true},    {101, "TFLE", 12, true, true},
      {101, "TFLE", 2, false, true},   {101, "TFLE", 10, false, true},  {101, "TMIDFO", 2, false, true},
      {101, "TMIDFO", 4, false, true}, {101, "TMIDFO", 5, true, true},
      // The section's properties that the section routine reads (A, It, Iy, Iz, Wpy, Wpz), not
      // the shear areas; the plate dimensions of a pipe (Di, D, t), not its shear factors, and of
      // an I section (H, ty, Bt, tt, Bb, tb).
      {201, "TGEPA", 1, true, false},  {201, "TGEPA", 2, true, false},  {201, "TGEPA", 3, true, false},
      {201, "TGEPA", 5, true, false},  {101, "TGEPA", 6, true, false},  {201, "TGEPA", 7, false, true},
      {201, "TCRGEO", 1, true, false}, {101, "TCRGEO", 3, true, false}, {201, "TCRGEO", 4, false, true},
      {201, "TCRGEO", 6, true, false, 2}, {201, "TCRGEO", 7, false, true, 2},
  };
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.code << " " << r.array << " word " << r.word << " " << undefined);
      Step s;
      s.element(15, s.geometry(r.sectype), 355, 210000, 10, 10);
      s.element(15, s.geometry(r.sectype), 355, 210000, 10, 10);
      const std::string_view name = r.array;
      std::vector<double>& a = name == "RELPA"  ? s.relpa
                               : name == "TFLE" ? s.tfle
                               : name == "TMIDFO" ? s.tmidfo
                               : name == "TGEPA"  ? s.tgepa
                                                  : s.tcrgeo;
      a[static_cast<std::size_t>(r.word - 1)] = undefined;
      ASSERT_EQ(s.run(r.code, 2), 0);
      EXPECT_EQ(rec().seen.size(), r.checked ? 2u : 1u);
      for (int32_t k = 8; k <= 13; ++k) {
        EXPECT_EQ(s.relpaWord(1, k), r.flagged ? 986.0 : -0.5) << k;
        EXPECT_EQ(s.relpaWord(2, k), -0.5) << k;
      }
    }
  }
}

// -k checks element k alone and hands its first 20 result words back in the record.
TEST_F(XTAB25, OneElementHandsItsResultBack) {
  Step s;
  s.element(15, s.geometry(1), 355, 1, 1);
  s.element(15, s.geometry(2), 355, 1, 1);
  rec().u = 0.75;
  ASSERT_EQ(s.run(201, -2), 0);
  ASSERT_EQ(rec().seen.size(), 1u);
  EXPECT_EQ(rec().seen[0].itype, 2);
  EXPECT_EQ(s.record[0], 0.75);
  EXPECT_EQ(s.record[19], 0.0);
  EXPECT_EQ(s.relpaWord(2, 8), 0.0);  // RELPA untouched
  rec().u = 0.5;
}

// A failing check ends the loop after its line; MXELRE below 13 and ranges outside their arrays
// fail before any check.
TEST_F(XTAB25, Failures) {
  Step s;
  for (int k = 0; k < 3; ++k) s.element(15, s.geometry(1), 355, 1, 1);
  rec().failAt = 2;
  EXPECT_EQ(s.run(201, 3), -1);
  rec().failAt = 0;
  EXPECT_EQ(rec().seen.size(), 2u);
  EXPECT_EQ(s.relpaWord(1, 8), -0.5);
  EXPECT_EQ(s.relpaWord(3, 8), 0.0);
  Step t;
  t.element(15, t.geometry(1), 355, 1, 1);
  t.tfle.resize(11);
  EXPECT_EQ(t.run(201, 1), -1);
  Step b;
  b.element(15, b.geometry(1), 355, 1, 1);
  b.bucfac.resize(4);
  EXPECT_EQ(b.run(201, 1), -1);
  EXPECT_EQ(b.run(201, -2), -1);
  Step m;
  m.mxelre = 12;
  m.element(15, m.geometry(1), 355, 1, 1);
  EXPECT_EQ(m.run(201, 1), -1);
  const std::string line = "\n  *** ERROR IN XTAB25 ***\n";
  EXPECT_EQ(messages(), line + "   Index outside array: TFLE\n" + line + "   Index outside array: BUCFAC\n" + line +
                            "   Index outside array: MELTYP\n" + line + line);
}

// Real checks: a pipe stored in N-m-Pa and its N-mm-MPa twin give the utilisation of CodeCheck
// called in N and mm; so does an I section under SNAME_WSD (checked from metres, not 999).
TEST_F(XTAB25, TwinsInMetresAndMillimetres) {
  struct Twin {
    int32_t type, code;
    std::vector<double> dims;  // m
  };
  const Twin twins[] = {{1, 201, {0, 0.8, 0.025}}, {1, 101, {0, 0.8, 0.025}}, {2, 102, {0.6, 0.025, 0.3, 0.03, 0.3, 0.03}}};
  // N, Qy, Qz at end 1 (N), Mx, My, Mz (N m), end 2 and mid-length alike.
  const std::array<double, 6> f1{-2e6, 1e4, 2e4, 1e3, 2e5, -1e5}, f2{2e6, -1e4, -2e4, -1e3, 1e5, 5e4};
  const std::array<double, 6> fm{-2e6, 1e4, 2e4, 1e3, 1.5e5, -2e4};
  for (const Twin& t : twins) {
    SCOPED_TRACE(testing::Message() << "type " << t.type << " rule " << t.code);
    double u[2] = {0, 0};
    for (int unit = 0; unit < 2; ++unit) {
      const double fl = unit == 0 ? 1 : 1000;  // lengths in m, or mm
      Step s;
      std::vector<double> dims(kMx, 0.0), prop(kMx, 0.0);
      for (std::size_t k = 0; k < t.dims.size(); ++k) dims[k] = t.dims[k] * fl;
      int32_t ierr = 0;
      sections::GEO2CR(dims, prop, t.type, 0, ierr);
      ASSERT_EQ(ierr, 0);
      s.mgetyp = {t.type};
      s.tcrgeo = dims;
      s.tgepa = prop;
      s.element(15, 1, unit == 0 ? 3.55e8 : 355, unit == 0 ? 2.1e11 : 210000, 12 * fl, 0);
      for (std::size_t k = 0; k < 6; ++k) {
        const double m = k < 3 ? 1 : fl;  // moments in N m, or N mm
        s.tfle[k] = static_cast<float>(f1[k] * m);
        s.tfle[6 + k] = static_cast<float>(f2[k] * m);
        s.tmidfo[k] = static_cast<float>(fm[k] * m);
      }
      ASSERT_EQ(s.run(t.code, 1, 0, {}), 0);
      u[unit] = s.relpaWord(1, 8) + 1;
      // As the metre database's forces alone were scaled (J = 1e-6, lengths left in m), an I section
      // fails its dimensional limits and has no result.
      if (unit == 0 && t.type == 2) {
        ASSERT_EQ(s.run(t.code, 1, 1e-6, {}), 0);
        EXPECT_EQ(s.relpaWord(1, 8) + 1, 999.0);
      }
    }
    // CodeCheck called directly in N, mm and MPa.
    std::vector<double> dims(kMx, 0.0), prop(kMx, 0.0);
    for (std::size_t k = 0; k < t.dims.size(); ++k) dims[k] = t.dims[k] * 1000;
    int32_t ierr = 0;
    sections::GEO2CR(dims, prop, t.type, 0, ierr);
    std::vector<double> plate(sections::CCPLATE_LD * sections::CCPLATE_ROWS, 0.0), sect(sections::CCSECT_LEN, 0.0);
    std::vector<double> result(sections::CCRESULT_LEN, 0.0), memb(5, 0.8), force;
    int32_t nplate = 0;
    const std::string_view rule = animexp::codeCheckRule(t.code);
    sections::CodeCheck_Sect(dims, prop, t.type, 355, 1.2f * 355, 210000, 0.1f * 355, plate, sect, nplate,
                             sections::CCPLATE_LD, rule, ierr);
    for (const auto* f : {&f1, &f2, &fm})
      for (std::size_t k = 0; k < 6; ++k) force.push_back((*f)[k] * (k < 3 ? 1 : 1000));
    sections::CodeCheck(sections::CCPLATE_LD, rule, t.type, sect, 12000, memb, force, {}, nplate, plate, {}, result,
                        dims, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_LT(result[0], 900);
    EXPECT_NEAR(u[0], result[0], 1e-5 * result[0]);
    EXPECT_NEAR(u[1], result[0], 1e-5 * result[0]);
  }
}

// A stiffened-shell section (type 101) stored with a metre database and its millimetre twin: the
// forces reach the shell check in N and N mm, the shell record unconverted; both agree.
TEST_F(XTAB25, ShellTwins) {
  namespace sh = sections::shell;
  std::vector<double> row(75, 0.0);
  auto w = [&](int32_t k) -> double& { return row[static_cast<std::size_t>(k - 1)]; };
  w(sh::kType) = 101, w(sh::kFY) = 355, w(sh::kEMod) = 210000, w(sh::kLength) = 12, w(sh::kGammaM) = 1.15;
  w(sh::kGammaF) = 1, w(sh::kGeometryAt) = 30, w(sh::kLongAt) = 35, w(sh::kRingAt) = 40;
  w(30 + sh::kD1) = 2000, w(30 + sh::kT) = 20, w(30 + sh::kD2) = 2000;
  double u[2] = {0, 0};
  for (int unit = 0; unit < 2; ++unit) {
    const double fl = unit == 0 ? 1 : 1000;
    int32_t ierr = 0;
    std::vector<int32_t> meltyp{15}, melgeo{1}, mgetyp{101}, mpevec{1, 13};
    std::vector<double> tcrgeo = row, tgepa(75, 0.0), tzyb{0}, bucfac(5, 0.0), tmidfo(6, 0.0);
    std::vector<double> relpa(16, 0.0), tfle(12, 0.0);
    relpa[5] = unit == 0 ? 3.55e8 : 355;
    relpa[0] = 12 * fl;
    tfle[0] = 8e6;
    tfle[4] = 2e6 * fl;
    tmidfo = {-8e6, 0, 0, 0, -2e6 * fl, 0};
    std::array<double, animexp::CODE_CHECK_RECORD> record{};
    animexp::XTAB25(101, 1, 0, record, realView(relpa), 16, realView(tfle), intView(mpevec), intView(meltyp),
                    intView(melgeo), intView(mgetyp), realView(tcrgeo), realView(tgepa), 75, realView(tmidfo),
                    realView(tzyb), 1, 5, realView(bucfac), kMsg, ierr);
    ASSERT_EQ(ierr, 0);
    u[unit] = relpa[7] + 1;
  }
  EXPECT_LT(u[0], 900);
  EXPECT_GT(u[0], 0);
  EXPECT_DOUBLE_EQ(u[0], u[1]);
}

}  // namespace
