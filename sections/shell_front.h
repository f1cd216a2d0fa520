// The shell buckling member check of a beam whose section is a stiffened cylindrical (section
// type 101) or conical (102) shell: COD_1106 unpacks the shell record, evaluates the check at eight
// points around the circumference for each shell case and keeps the governing evaluation.
//
// The shell record (8-byte reals, words counted from 1; integers read by rounding; the positions
// are named in sections/shellwords.h):
//   1 type (101, 102), 2 yield strength (MPa), 3 modulus (MPa), 4 member length (m), 9 pressure
//   (MPa, the check takes its negative), 10 material factor, 11 load factor, 21 word g of the
//   geometry block, 22 word a of the longitudinal-stiffener block, 23 word b of the ring block;
//   g, g+1, g+2: diameter at end 1, thickness, diameter at end 2 (mm);
//   a (b): stiffener count, a+1 (b+1) spacing (mm), a+2 (b+2) default yield strength (MPa),
//   a+10 (b+10) onward the stiffener block, whose words 6 and 7 give the in-block word numbers P1
//   of the profile dimensions and P2 of the section properties.
#pragma once

#include <cstdint>
#include <span>

#include "sections/shell_input.h"

namespace sections {

// COD_1106: shell buckling check of one element.
//   RES: the result record CCRESULT (100 words; a shorter span gets what it holds). MODE < 3
//     (search): words 1-100 cleared, then words 1-50 of the governing evaluation, 20 the type,
//     23 the shell case, 24 the angle (deg), 31-36 the forces as passed to the check.
//     MODE >= 3: re-evaluates case word 23 at angle word 24 with the check's reports; RES unchanged.
//   F: end-1 forces N, Qy, Qz, Mx, My, Mz (N, Nmm); the check gets each with its sign inverted.
//   SHELLREC: the shell record; its size is its length, and every word number read is checked
//     against it.
//   MSGTARGET: message target (word 1 a unit, or an error record); its word 1 is the print unit.
//   IERR: -1 on failure (a broken record: a word number outside it, or a diameter, thickness,
//     modulus, yield strength, factor, spacing, web thickness, polar inertia I_s + I_z or cone
//     length that the check divides by and that is not above 0), after "*** ERROR IN COD_1106 ***"
//     through MSGSTO; RES word 1 is then 999.
void COD_1106(std::span<double> RES, std::span<const double> F, int32_t MODE, std::span<const double> SHELLREC,
              std::span<int32_t> MSGTARGET, int32_t& IERR);

// Shell_Stiff_Unpack: the values of a stiffener block B (from its first word): word3 := block
// word 3, st := the fourteen stiffener values (torsional buckling length 0). The caller has checked
// that the block holds words 1-7, P1..P1+4 and P2..P2+7. Stores a blank message when IERR < 0.
void Shell_Stiff_Unpack(std::span<const double> B, double& word3, C202Stiffener& st, std::span<int32_t> MSGTARGET,
                        int32_t& IERR);

}  // namespace sections
