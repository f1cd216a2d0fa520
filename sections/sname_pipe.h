// SNAME member checks of pipes in load-and-resistance-factor form (Sname_LRFD_Pipe) and in
// working-stress form (Sname_WSD_Pipe). N, mm, MPa.
//
// Inputs (records of codecheck.h): plate row 1 word 1 the mean radius R, 2 the wall t, 5 Fy,
// 6 Fu, 7 E; section record word 1 A, 2 I, 5 elastic modulus S, 7 plastic moment Mp; member data
// word 1 K, 3 Cmy, 4 Cmz; force rows N, Qy, Qz, Mx, My, Mz per check point; member length L;
// result word 52 the number of check points and word 53 (WSD) the allowable-stress factor.
// Words outside a record read as 0.
// Result words written: 1 utilisation, 2-10 from the governing check point (kind 2 LRFD, 0 WSD),
// 11 D/t, 12 Fyeff, 13 slenderness, 14 wall class, 15-16 bending class, 17 K, 18 L. Where an
// amplification (1 - |N|/Pe, 1 - fa/F'e) is not positive the utilisation is +infinity.
// A wall too thin for the rule is refused: its two message lines go to a positive message unit,
// no result word is written and the error word is lowered (LRFD) or set to -1 (WSD).
#pragma once

#include <cstdint>
#include <span>

namespace sections {

// Sname_LRFD_Pipe: pipe check with resistance factors; refuses R/t > 44815/Fy.
void Sname_LRFD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                     std::span<const double> plate, std::span<const double> sect, std::span<double> result,
                     int32_t lun, int32_t& ierr);
// Sname_WSD_Pipe: pipe check with allowable stresses; refuses R/t > 89630/Fy or R/t > 120.
void Sname_WSD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                    std::span<const double> plate, std::span<const double> sect, std::span<double> result,
                    int32_t lun, int32_t& ierr);

}  // namespace sections
