// SNAME member checks in load-and-resistance-factor form for I-sections (I_beam), the TTC chord
// section (TTC) and every other non-pipe section (GEN_beam). N, mm, MPa; y is the major axis.
//
// Inputs (records of codecheck.h): force rows N, Qy, Qz, Mx, My, Mz per check point (end 1,
// end 2, mid-point); member data word 1 K, 3 Cmy, 4 Cmz; member length L (mm); section record
// A, Iy, Iz, It, Sy, Sz, Mpy, Mpz, Cw; plate table rows of ld words; result word 52 the number of
// check points. Words outside a record read as 0.
// Result words written: 1 utilisation (999 when a slender plate makes the member not
// checkable), 2-10 from the governing check point (axial force and capacity, bending moments
// and capacities, Euler loads Pey and Pez, interaction kind 1), 11 largest b/t, 12 Fyeff,
// 13 lambda_c/K, 14-16 plate classes, 17 K, 18 L. At a compression point whose amplification
// 1 - |N|/Pe is not positive the utilisation is +infinity. None fails or writes a message; the
// guard lines go to standard output.
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// GEN_beam: general section: plate row 1 gives Fy, Fu and E; ends only, always amplified in
// compression, no plate classes and no lateral-torsional buckling.
void GEN_beam(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
              int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result);
// I_beam: I-section with plate classes and lateral-torsional buckling (E = 210000).
void I_beam(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t n,
            std::span<const double> plate, std::span<const double> sect, std::span<double> result);
// TTC: the TTC chord section (four plates), as I_beam with the chord's plate routines.
void TTC(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t n,
         std::span<const double> plate, std::span<const double> sect, std::span<double> result);

}  // namespace sections
