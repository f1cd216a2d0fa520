// Outer size and extreme-fibre distance of a section, for the display and strain code.
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// SECFIB: extreme-fibre value of stress point p (row p of a table of (c0, cy, cz) rows):
// c0 + sqrt((cy width/2)^2 + (cz height/2)^2) with width and height the pipe's diameter (types
// 1; D, D2 or their mean for p = 1, 2, 3 of a tapered pipe) or word 5 and word 1 (types 2, 3);
// 0 for other types. Table and row words beyond their ends read as 0. The undefined value
// (dms::UNDEFINED_VALUE) when a word it reads is undefined (dms::isUndefined: the marker or NaN).
double SECFIB(std::span<const double> table, int32_t itype, std::span<const double> row, int32_t p);
// SECSIZ: characteristic outer size of the section of dimension row row and type itype;
// -9.9999e23 (single) for types without one. The undefined value when a dimension word it reads
// is undefined (type 9 excepted: its packed words are no dimensions).
double SECSIZ(std::span<const double> row, int32_t itype);

// True when a word of the dimension row that gives the shape of a section of type itype is
// undefined (the marker or NaN): pipe Di, D, t; I section H, ty, Bt, tt, Bb, tb; box H, ty, tt, tb,
// B. Other types: false. These are the words the member check's plate table and the strain
// methods read.
bool shapeWordsUndefined(std::span<const double> row, int32_t itype);

}  // namespace sections
