// Plate classes and nominal moments of the SNAME member checks for the I-section and the TTC
// chord section: local buckling of the flat plates of the plate table (CCPLATE, codecheck.h).
//
// Plate table: rows of ld words, n rows; per row j word 1 width b, 2 thickness t, 3 edge kind
// (nearest integer: 1 one longitudinal edge free, 2 both edges supported, other values take part
// in no limit test), 5 yield stress Fy, 8 residual stress Fr (MPa); the slenderness is b/t.
// I-section rows: 1, 2 bottom flange, 3 web, 4, 5 top flange; TTC chord: its four segments.
// A plate counts when its b/t is strictly above a limit.
//
// Rule form: "LRFD" or "WSD" (blank-padded); stress case: "COMP", "BEND_Y" (minor axis z),
// "BEND_X_POS" or "BEND_X_NEG" (major axis y; rows 1-3 or 3-5 of the I-section, 1-3 or 2-4 of
// the chord, as far as the table has rows). An unrecognised rule form tests no slender limit and
// an unrecognised stress case no limit at all (class 1, the starting moment, Fcr unchanged).
// Guard lines (a zero stress difference) go to standard output and the arithmetic goes on.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sections {

// Plate class 1 (compact), 3 (noncompact) or 4 (slender) of an I-section for a stress case.
int32_t class_i(std::string_view rule, std::string_view scase, int32_t ld, int32_t n, std::span<const double> plate);
// Plate class of the TTC chord section for a stress case.
int32_t class_ttc(std::string_view rule, std::string_view scase, int32_t ld, int32_t n,
                  std::span<const double> plate);
// Nominal moment mn of a noncompact I-section: interpolation from Mpy (section word 7) by the
// plates beyond their compact limit.
void noncomp_i(int32_t ld, int32_t n, std::span<const double> plate, std::string_view scase,
               std::span<const double> sect, double& mn);
// Nominal moment mn of a noncompact TTC chord: interpolation from max(Mpy, Mpz).
void noncomp_ttc(int32_t ld, int32_t n, std::span<const double> plate, std::string_view scase,
                 std::span<const double> sect, double& mn);
// Critical bending stress fcr (MPa; in and out) of an I-section with a slender flange: set by the
// last flange row beyond its slender limit, else unchanged.
void slender_i(int32_t ld, int32_t n, std::span<const double> plate, double& fcr);
// Critical bending stress fcr (MPa; in and out) of the TTC chord: set by the one row of the
// stress case (BEND_Y row 2, BEND_X_POS row 1, BEND_X_NEG row 4) when beyond its slender limit.
void slender_ttc(int32_t ld, std::string_view scase, std::span<const double> plate, double& fcr);

}  // namespace sections
