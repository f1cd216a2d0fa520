// API member checks: tubular members in load-and-resistance form (API_LRFD_Pipe) and in
// allowable-stress form (API_WSD_Pipe), I-sections in both forms (API_I_beam with API_compr and
// API_flex_i) and boxes in allowable-stress form (API_Box with API_compr_box and API_flex_box).
// N, mm, MPa; y is the major axis (across the flanges).
//
// Inputs (records of codecheck.h): force rows N, Qy, Qz, Mx, My, Mz per check point (end 1,
// end 2, mid-point); member length L; plate table rows of ld words; section record; result
// word 52 the number of check points. Words outside a record read as 0. The member is in
// tension when N of end 2 minus N of end 1 is positive (one decision for all points).
//   Pipes: plate row 1 word 1 R = D/2, 2 t, 5 Fy, 6 Fu, 7 E; section words 1 A, 2 Iy, 4 It,
//     5 S = 2 Iy/D, 7 plastic modulus Z; member word 1 K, word 5 the moment-factor case
//     (truncated; 3 gives Cm = 1 - 0.4 fa/Fe' within 0.6..0.85, any other 0.85); result word 53
//     the strength factor, word 54 the hydrostatic pressure p.
//   I-sections and boxes: section words 1 A, 2 Iy, 3 Iz, 4 It, 5 Sy, 6 Sz, 7 Mpy, 8 Mpz, 9 Cw;
//     member words 3 Cmy, 4 Cmz (at least 0.4), 6 Ky, 7 Kz (at least 0.2), 8 the factor on L of
//     the unbraced length (at least 1). The compression flange is plate 1 under "BEND_X_POS"
//     (My of end 2 minus My of end 1 positive) and the last flange plate (I: 5, box: 4) under
//     "BEND_X_NEG"; the web is plate 3.
// Result words written by the pipe checks: 1 utilisation (largest check value), 2-10 of the
// governing check, 11 D/t, 12 Fyeff, 13 column slenderness, 14-16 wall and bending classes,
// 17 K, 18 L, 21 the governing check's number, 22-24 the largest check value at points 1-3,
// 25-29 -fh, Fhc, Fhe, Fxl, Fxe (Fhe 0 when the hoop checks are not active, Fxl 0 for D/t up
// to 60). A wall with D/t above 300 has no bending strength: words 15 and 16 become 4, word 1
// 999, and no check point is evaluated.
// Result words written by the I and box checks: 1 utilisation, 2-9 axial load and capacity,
// moments and capacities, Euler loads of the governing point, 11-13 buckling stresses Fcry,
// Fcrz, Fcrft (box: 0), 14-17 moment ratios (box: 14 and 17 only); nothing (word 1 keeps its
// value) when A, Iy or Iz is below 1e-6. No check writes a message or fails.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sections {

// API_Box: box check in allowable-stress form (mode: 1 LRFD factor, any other the allowable).
void API_Box(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t nplate,
             std::span<const double> plate, std::span<const double> sect, int32_t mode, std::span<double> result);
// API_compr: axial buckling stresses of an I-section: Euler Fey, Fez; critical Fcry, Fcrz and
//   the flexural-torsional Fcrft (MPa). bendCase "BEND_X_POS" or "BEND_X_NEG" picks the
//   compression flange.
void API_compr(int32_t ld, int32_t nplate, std::span<const double> plate, std::string_view bendCase,
               std::span<const double> sect, double len, std::span<const double> memb, double& fey, double& fez,
               double& fcry, double& fcrz, double& fcrft);
// API_compr_box: axial buckling stresses of a box: Euler Fey, Fez and critical Fcry, Fcrz (MPa).
void API_compr_box(int32_t ld, int32_t nplate, std::span<const double> plate, std::string_view bendCase,
                   std::span<const double> sect, double len, std::span<const double> memb, double& fey, double& fez,
                   double& fcry, double& fcrz);
// API_flex_box: nominal moments of a box about y (mny) and z (mnz) (N mm).
void API_flex_box(int32_t ld, int32_t nplate, std::span<const double> plate, std::string_view bendCase,
                  std::span<const double> sect, double& mny, double& mnz);
// API_flex_i: nominal moments of an I-section for the unbraced length lb (mm): flange local
//   buckling mflb, lateral-torsional buckling mltb, tension-flange yield mtfy, minor axis mnz.
void API_flex_i(int32_t ld, int32_t nplate, std::span<const double> plate, std::string_view bendCase,
                std::span<const double> sect, double lb, double& mflb, double& mltb, double& mtfy, double& mnz);
// API_I_beam: I-section check (mode 1 LRFD, any other mode allowable stress).
void API_I_beam(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t nplate,
                std::span<const double> plate, std::span<const double> sect, int32_t mode, std::span<double> result);
// API_LRFD_Pipe: tubular member check with resistance factors, with hydrostatic pressure.
void API_LRFD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                   std::span<const double> plate, std::span<const double> sect, std::span<double> result);
// API_WSD_Pipe: tubular member check with allowable stresses, with hydrostatic pressure.
void API_WSD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                  std::span<const double> plate, std::span<const double> sect, std::span<double> result);

}  // namespace sections
