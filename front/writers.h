// Trov's table writers: the step label and the rows and headers of the force and of the stress
// and utilisation tables. Every line goes to the output unit through the message store, without
// trailing blanks.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dms/arrview.h"
#include "dms/rowpipe.h"
#include "dms/util.h"

namespace front {

// Table kinds in the order they are written: forces, Mises stress, axial stress, elastic and
// plastic utilisation.
enum class TableKind : int32_t { Force = 10, Mises = 21, Axial = 22, Elastic = 31, Plastic = 32 };

// Trov's force slots: FORCE_SLOTS 8-byte reals for each listed element, filled from slot 1 by
// the element's force components; the slots no component fills hold dms::UNDEFINED_VALUE.
inline constexpr int32_t FORCE_SLOTS = 24;
// The counts of force components an element's force vector holds (MPEVEC(p+1) - MPEVEC(p)),
// the one table that the fetching and the writing of forces read: a spring's six (Fx Fy Fz Mx My
// Mz), a beam's six at each end, and a shell's 18 or 24. The force table's first line holds the
// first BEAM_FORCES slots; a row of SHELL_FORCES or more defined values adds a second line.
inline constexpr int32_t SPRING_FORCES = 6, BEAM_FORCES = 12, SHELL_FORCES = 18, SHELL_FORCES_4 = 24;
inline constexpr std::array<int32_t, 4> FORCE_COUNTS = {SPRING_FORCES, BEAM_FORCES, SHELL_FORCES, SHELL_FORCES_4};
static_assert(SHELL_FORCES_4 == FORCE_SLOTS, "the largest force vector fills every slot");
// True when an element of n force components has a routine that copies them.
constexpr bool knownForceCount(int64_t n) {
  for (int32_t c : FORCE_COUNTS)
    if (n == c) return true;
  return false;
}
// The values a force row prints for d defined values: the first line's BEAM_FORCES slots,
// defined or not, or all d slots on two lines.
constexpr int32_t forceRowValues(int32_t d) { return d < SHELL_FORCES ? BEAM_FORCES : d; }

// Force-table header texts by the largest count of defined values (12 or fewer, 18, 24).
extern const std::array<std::string_view, 4> FORCE_HEADER_12;
extern const std::array<std::string_view, 4> FORCE_HEADER_18;
extern const std::array<std::string_view, 4> FORCE_HEADER_24;

// The bound below which a force value counts as defined in a force row (an undefined slot holds
// dms::UNDEFINED_VALUE): one tenth of it, so that every value dms takes as undefined counts as
// undefined here too.
inline constexpr double DEFINED_BELOW = 3.402823466e37;
static_assert(DEFINED_BELOW < dms::UNDEFINED_FROM && DEFINED_BELOW < dms::UNDEFINED_VALUE);
// True when a force slot counts among its element's values: a defined value (below
// DEFINED_BELOW), or a stored undefined word (the marker or NaN, dms::isUndefined) that the slot
// holds as copied, which is written as it stands; the fill of a slot no component fills
// (dms::UNDEFINED_VALUE, never a stored 4-byte word) does not count. An undefined word so leaves its
// row the lines and the defined values it has unpatched.
inline bool forceCounts(double x) {
  return x < DEFINED_BELOW ||
         (dms::isUndefined(x) && std::bit_cast<uint64_t>(x) != std::bit_cast<uint64_t>(dms::UNDEFINED_VALUE));
}

// Trov_Step_Label: label := "Time: " and the step's time (F13.4) when the steps carry times
// (word 13 of step record 2, or of record 1 when there is no second, above 1e-9 and not
// undefined), else "Load Case/Step: ", the load case (I4), " /" and the step within it (I4);
// blank-filled to its 256 characters.
void Trov_Step_Label(int32_t step, const dms::IntArr& mglres, const dms::RealArr& tglres, int32_t mxglpr,
                     std::string& label);
// Trov_Wri_Force: header (flag > 0) and one row (two lines and an empty line for SHELL_FORCES or
// more defined values) per listed element; forces holds FORCE_SLOTS reals per element.
//   elems  element numbers (count of them used)
//   label  step label (256 characters)
//   flag   1 label and element numbers, 2 first element number in the header, 0 no header
void Trov_Wri_Force(const dms::ConstIntArr& elems, int32_t count, std::string_view label,
                    const dms::ConstRealArr& forces, int32_t flag, int32_t unit, int32_t& ierr);
// Trov_Wri_Force with each element's count of defined forces given (as Trov_BeamForce00 counts
// them while it fills the slots), so that the forces are not read twice.
void Trov_Wri_Force(const dms::ConstIntArr& elems, int32_t count, std::string_view label,
                    const dms::ConstRealArr& forces, std::span<const int32_t> defined, int32_t flag, int32_t unit,
                    int32_t& ierr);
// Trov_Wri_Stress: header of the table kind (flag > 0) and one row per listed element with its
// one value (values holds count reals).
void Trov_Wri_Stress(const dms::ConstIntArr& elems, int32_t count, std::string_view label, TableKind kind,
                     const dms::ConstRealArr& values, int32_t flag, int32_t unit, int32_t& ierr);

// The tables of the layout by element for many elements through one row pipeline: each row as
// Trov_Wri_Force or Trov_Wri_Stress writes the one row of a table with flag 0, after the header
// line they write with flag 2 naming the element when the row heads the element's block. The
// lines are formatted and written as the pipeline does it, before anything that uses the unit
// after them.
class ElementTables {
 public:
  ElementTables(TableKind kind, int32_t unit);
  // A force row from the element's force slots (forces of 4-byte reals; the rest undefined
  // forces). False once the unit refuses writes (RowPipeline::endRow): the gatherer stops.
  bool forceRow(int32_t element, bool header, const double (&slots)[FORCE_SLOTS]);
  // A row of the stress or utilisation value; false as forceRow.
  bool stressRow(int32_t element, bool header, double value);
  // Hands the rows over to the unit (RowPipeline::handOver).
  void handOver() { rows_.handOver(); }

 private:
  dms::RowPipeline rows_;
};

}  // namespace front
