// Property calculators of the less common section types. Like those of pipeibox.h each reads a
// dimension row (words beyond it read as 0), writes its words of the property record (words
// beyond the record are dropped) and sets its error word to -1 when it refuses the row.
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// ARBCRO: type 9, arbitrary thin-walled section: strip sums of its segments about the record's
// origin (10 strips per segment, the raw segment value taken as the thickness). Never fails.
void ARBCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// BARCRO: type 13, solid bar: shape 1 round (word 2 diameter), 2 rectangle (words 2, 3 sides);
// any other shape writes nothing. Never fails.
void BARCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// Comp_StoGeo: type 14, composite: the plain word-by-word sum of the property records of its
// components (GEO2CR of each); refuses a nested composite, a failing component and positions or
// lengths outside the row or its 99-word component buffers.
void Comp_StoGeo(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// CROUSI: type 5, unsymmetric I accepted only as an L; also writes the negated principal angle
// (radians) into dimension word 13.
void CROUSI(std::span<double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// GIVCRO: type 6, general section with a block of given values at the position in word 1.
// Never fails.
void GIVCRO(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr);
// PLTTOR: torsion constant of a plate of the given width and thickness (long side times the
// short side cubed over 3); 0 when either is negative.
double PLTTOR(double width, double thick);

}  // namespace sections
