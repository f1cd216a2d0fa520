// SNAME member checks in working-stress form for I-sections (I_wsd), the TTC chord section
// (ttc_wsd) and every other non-pipe section (GEN_wsd). Stresses in MPa; y is the major axis.
//
// Inputs (records of codecheck.h): force rows N, Qy, Qz, Mx, My, Mz per check point; member data
// word 1 K, 3 Cmy, 4 Cmz; member length L; section record A, Iy, Iz, It, Sy, Sz, -, Mpz; plate
// table rows of ld words (E from row 1); result word 52 the number of check points and word 53
// the allowable-stress factor (I_wsd, ttc_wsd). Words outside a record read as 0.
// Result words written: 1 unity check (999 when not checkable), 2-10 from the governing check
// (fa, its allowable, fby, Fby, fbz, Fbz, F'ey, F'ez, 0), 11 largest b/t, 12 Fyeff,
// 13 slenderness, 14-16 plate classes, 17 K, 18 L. Where an amplification 1 - fa/F'e is not
// positive the unity check is +infinity. None fails or writes a message; the guard lines go to
// standard output.
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// GEN_wsd: general section: one unity check from the larger end values; no plate classes.
void GEN_wsd(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
             int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result);
// I_wsd: I-section with plate classes and the lateral-torsional limit.
void I_wsd(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
           int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result);
// ttc_wsd: the TTC chord section, as I_wsd with the chord's plate classes and column.
void ttc_wsd(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
             int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result);

}  // namespace sections
