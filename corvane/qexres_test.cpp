// The result-part writers on small hand-made arrays.
#include "corvane/qexres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/corv_testing.h"

namespace {

using corvtest::ints;
using corvtest::reals;

// The sign rule: end 1 (1..6), middle (7..12), end 2 (13..18) of a beam; element 2 is no beam
// and gets zeros; the header only with the first selected step.
TEST(WQEXFOR, BeamForcesWithTheirSigns) {
  corvtest::Screen screen;
  // Element 1 has the 12 words of TFLE from 1, element 2 the 24 words from 13; the last pointer,
  // 37, is one past the end.
  const std::vector<int32_t> meltyp = {15, 24}, mpevec = {1, 13, 37};
  // The filler 99 appears in no expected line, so a word read from the wrong place shows up in the
  // comparison.
  std::vector<double> tfle(36, 99), tmidfo(12, 99);
  // Each value is its own position among the 18 forces of the record. End 2 follows end 1 directly
  // in TFLE, so 13 to 18 sit at words 7 to 12.
  for (int i = 0; i < 6; ++i) {
    tfle[static_cast<std::size_t>(i)] = i + 1;
    tmidfo[static_cast<std::size_t>(i)] = i + 7;
    tfle[static_cast<std::size_t>(i + 6)] = i + 13;
  }
  int32_t ierr = 0;
  // Both calls pass nstore 2, but only j = 1 writes the header; the second call adds just its two
  // element records.
  for (int32_t j : {1, 2})
    corvane::WQEX_FOR(2, j, ints(meltyp, "MELTYP"), reals(tfle, "TFLE"), ints(mpevec, "MPEVEC"),
                      reals(tmidfo, "TMIDFO"), 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  // The part after the first four words: the type 15, then the forces in order. The minus signs
  // fall on 1, 3, 4 and 6 at end 1, and on 8, 11, 14 and 17 after it.
  const std::string beam =
      "          1.50000000E+01 -1.00000000E+00  2.00000000E+00 -3.00000000E+00\n"
      "         -4.00000000E+00  5.00000000E+00 -6.00000000E+00  7.00000000E+00\n"
      "         -8.00000000E+00  9.00000000E+00  1.00000000E+01 -1.10000000E+01\n"
      "          1.20000000E+01  1.30000000E+01 -1.40000000E+01  1.50000000E+01\n"
      "          1.60000000E+01 -1.70000000E+01  1.80000000E+01\n";
  // The second element's places in TFLE and TMIDFO hold 99, so these zeros show that nothing was
  // copied from them. The 15 is written for this element as well, although its type is 24.
  const std::string zeros =
      "          1.50000000E+01  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      "          0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  EXPECT_EQ(screen.take(),
            "RVFORCES -4.00000000E+00  2.00000000E+00  2.00000000E+00  2.00000000E+00\n"
            "RVFORCES  2.30000000E+01  1.00000000E+00  1.00000000E+00  1.00000000E+00\n" + beam +
            "RVFORCES  2.30000000E+01  1.00000000E+00  2.00000000E+00  1.00000000E+00\n" + zeros +
            "RVFORCES  2.30000000E+01  2.00000000E+00  1.00000000E+00  1.00000000E+00\n" + beam +
            "RVFORCES  2.30000000E+01  2.00000000E+00  2.00000000E+00  1.00000000E+00\n" + zeros);
}

// A force pointer or a middle row outside its array ends the writer after the records before.
TEST(WQEXFOR, RefusesForcesOutsideTheArrays) {
  struct Row {
    const char* name;
    std::vector<int32_t> meltyp, mpevec;
    std::size_t tfleLength;
    std::string last;
  };
  // Row 1 has six words in TFLE, so end 2 of the first beam asks for word 7. In row 2 both beams
  // share the forces at word 1, which fit, but the second beam's middle starts at word 7 of a
  // six-word TMIDFO. In row 3 the first element passes and element 2 has no entry in MELTYP.
  const Row rows[] = {
      {"end 2 beyond TFLE", {15}, {1, 2}, 6, "   Index outside array: TFLE\n"},
      {"second beam beyond TMIDFO", {15, 15}, {1, 1, 1}, 12, "   Index outside array: TMIDFO\n"},
      {"more elements than types", {15}, {1, 1, 1}, 12, "   Index outside array: MELTYP\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    corvtest::Screen screen;
    const std::vector<double> tfle(r.tfleLength, 1.0), tmidfo(6, 1.0);
    int32_t ierr = 0;
    // With j = 2 no header is written, so the first row prints the message alone.
    corvane::WQEX_FOR(2, 2, ints(r.meltyp, "MELTYP"), reals(tfle, "TFLE"), ints(r.mpevec, "MPEVEC"),
                      reals(tmidfo, "TMIDFO"), 1, 6, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string out = screen.take();
    // Only the end is compared, because in rows 2 and 3 the complete record of element 1 stands
    // before the message.
    EXPECT_TRUE(out.ends_with(r.last)) << out;
  }
}

TEST(WQEXDIS, DisplacementsOfEveryNode) {
  corvtest::Screen screen;
  // Two nodes of six words each. The 0.5 and 0.25 are the first and last words of node 2, so a
  // shift by one word would show at either end.
  const std::vector<double> u = {1, -2, 3, -4, 5, -6, 0.5, 0, 0, 0, 0, 0.25};
  int32_t ierr = 0;
  corvane::WQEX_DIS(2, 1, reals(u, "U"), 3, 6, ierr);
  // Each call stands alone: step 3 can follow step 1 directly, and it repeats the rows with 3 as
  // the second word and no header.
  corvane::WQEX_DIS(2, 3, reals(u, "U"), 3, 6, ierr);
  EXPECT_EQ(ierr, 0);
  const std::string rows =
      "          0.00000000E+00  1.00000000E+00 -2.00000000E+00  3.00000000E+00\n"
      "         -4.00000000E+00  5.00000000E+00 -6.00000000E+00\n";
  const std::string rows2 =
      "          0.00000000E+00  5.00000000E-01  0.00000000E+00  0.00000000E+00\n"
      "          0.00000000E+00  0.00000000E+00  2.50000000E-01\n";
  EXPECT_EQ(screen.take(),
            "RVNODDIS -4.00000000E+00  2.00000000E+00  3.00000000E+00  2.00000000E+00\n"
            "RVNODDIS  1.10000000E+01  1.00000000E+00  1.00000000E+00  6.00000000E+00\n" + rows +
            "RVNODDIS  1.10000000E+01  1.00000000E+00  2.00000000E+00  6.00000000E+00\n" + rows2 +
            "RVNODDIS  1.10000000E+01  3.00000000E+00  1.00000000E+00  6.00000000E+00\n" + rows +
            "RVNODDIS  1.10000000E+01  3.00000000E+00  2.00000000E+00  6.00000000E+00\n" + rows2);
}

// Two elements, the first no beam; no selected step: no RDRESREF or RBLODCMB. A beam whose
// node lies outside TCOORD ends the routine after COOELM's lines.
TEST(WQEXINI, DefinitionsAndEndPoints) {
  // Element 1 has one node, at word 1 of MNPC; element 2 has two, at words 2 and 3. The zeros in
  // MELECC go with end points that equal the node coordinates, without an offset.
  const std::vector<int32_t> mpmnpc = {1, 2, 4}, melecc = {0, 0, 0};
  // The nine words of element 1 are zeros and those of element 2 are 1 to 9, so the expected
  // matrix shows both the right element and the change from columns to rows.
  const std::vector<double> tcoord = {1, 2, 3, 5, 6, 7}, ecc = {0}, trot = {0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                           1, 2, 3, 4, 5, 6, 7, 8, 9};
  // These records are written before the first element is looked at, so they come out in the
  // failing row too. The last word of the RDPOINTS header is 2, the number of elements, although
  // only one is a beam.
  const std::string head =
      "RDFORCES  9.00000000E+00  1.50000000E+01  6.00000000E+00  1.00000000E+00\n"
      "          2.00000000E+00  3.00000000E+00  1.00000000E+01  1.10000000E+01\n"
      "          1.20000000E+01\n"
      "RDNODRES  9.00000000E+00  6.00000000E+00  6.00000000E+00  1.00000000E+00\n"
      "          2.00000000E+00  3.00000000E+00  4.00000000E+00  5.00000000E+00\n"
      "          6.00000000E+00\n"
      "RDPOINTS -4.00000000E+00  2.00000000E+00  1.00000000E+00  2.00000000E+00\n";
  struct Row {
    const char* name;
    std::vector<int32_t> mnpc;
    int32_t ierr;
    std::string rest;
  };
  // In the first row the beam runs from node 2 at (5, 6, 7) to node 1 at (1, 2, 3), giving the
  // mid-point (3, 4, 5). In the second row its end 2 is node 3, which needs words 7 to 9 of a
  // six-word TCOORD; the routine stops there and RDIELCOR is not written.
  const Row rows[] = {
      {"one beam",
       {1, 2, 1},
       0,
       "RDPOINTS  3.00000000E+01  1.00000000E+00  2.00000000E+00  1.50000000E+01\n"
       "          1.50000000E+01  3.00000000E+00  1.01030000E+04  1.00000000E+00\n"
       "          0.00000000E+00  1.00000000E+00  5.00000000E+00  6.00000000E+00\n"
       "          7.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
       "          5.00000000E+00  3.00000000E+00  1.00000000E+00  2.00000000E+00\n"
       "          3.00000000E+00  1.00000000E+00  4.00000000E+00  7.00000000E+00\n"
       "          2.00000000E+00  5.00000000E+00  8.00000000E+00  3.00000000E+00\n"
       "          6.00000000E+00  9.00000000E+00\n"
       "RDIELCOR  8.00000000E+00  1.50000000E+01  0.00000000E+00  0.00000000E+00\n"
       "          0.00000000E+00 -1.00000000E+00  0.00000000E+00  1.00000000E+00\n"},
      {"node outside TCOORD", {1, 2, 3}, -1,
       "\n\n *** ERROR   IN ROUTINE COOELM ***\n   Index outside array: TCOORD\n\n  *** ERROR IN WQEX_INI ***\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    corvtest::Screen screen;
    const std::vector<int32_t> meltyp = {24, 15};
    corvane::BeamGeometry g{ints(meltyp, "MELTYP"), ints(mpmnpc, "MPMNPC"), ints(r.mnpc, "MNPC"),
                            ints(melecc, "MELECC"), reals(tcoord, "TCOORD"), reals(ecc, "ECC"), reals(trot, "TROT")};
    int32_t ierr = 0;
    // nstore is 0, so both loops over the steps are empty and RDIELCOR is the last record.
    corvane::WQEX_INI(2, g, 0, 6, ierr);
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(screen.take(), head + r.rest);
  }
}

}  // namespace
