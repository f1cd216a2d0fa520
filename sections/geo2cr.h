// GEO2CR: the one entry that turns a dimension row into a property record by calling the
// calculator of the section type (record layouts in secrec.h).
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// GEO2CR: property record of a dimension row computed as section type itype.
//   row:  the dimension row (its size is the row length; words beyond it read as 0); type 5
//         writes the negated principal angle into word 13.
//   prop: the caller's property record (its size is the capacity): words 1-20 receive the main
//         record; a pipe with word 20 = -123 and a taper gets its end-1 and end-2 records in
//         words 21-40 and 41-60 only when the record holds 60 words.
//   itype: section type code; 4, 7, 8, 10-12, 101, 102 and unknown codes leave prop untouched.
//   lun:  message unit; ierr: lowered by one when the calculator refuses the row (after the
//         calculator's message and "  *** ERROR IN GEO2CR ***"), untouched otherwise.
void GEO2CR(std::span<double> row, std::span<double> prop, int32_t itype, int32_t lun, int32_t& ierr);

// The dimension words GEO2CR reads of a row of section type itype: a pipe's (the end flag among
// them), an I section's or a box's (dim::*::kRead); none for the other types.
std::span<const int32_t> calculatorWords(int32_t itype);

// True when a dimension word that GEO2CR's calculator of a pipe (Di, D, t, the shear factors, D2),
// I section (words 1-8 and 10-14) or box (words 1-7, 10 and 11) reads for the main record is
// undefined (dms::isUndefined: the marker or NaN): every property of that record is computed from
// it. Other types: false.
bool calculatorWordsUndefined(std::span<const double> row, int32_t itype);

}  // namespace sections
