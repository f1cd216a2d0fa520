// Property calculators of the pipe, I/H and box sections. Each reads a dimension row (words
// beyond the row read as 0) and writes its words of the property record (words beyond the record
// are dropped); a rejected row writes the calculator's message, with the first 15 row words as
// given, to the message unit and sets the error word to -1 (untouched otherwise).
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// BOXCRO: box (rectangular hollow) properties; row H, TY, TT, TB, B, SFY, SFZ, -, -, H2, B2.
void BOXCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// ICROSS: I/H properties with unequal flanges; row H, TY, BT, TT, BB, TB, SFY, SFZ, -, BFY, BFZ,
// H2, BT2, BB2.
void ICROSS(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// SHRBUK: web shear-buckling factor of a web of height h (length) and thickness tw (length) with
// modulus e and yield stress fy (same stress unit); a number in 0..1.
double SHRBUK(double h, double tw, double e, double fy);
// TUBCRO: pipe properties; row Di, D, t (one may be 0 and is derived), SFY, SFZ, D2 (taper).
void TUBCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);

}  // namespace sections
