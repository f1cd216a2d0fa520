// The member code check of one beam element: CodeCheck_Sect prepares the plate table and the
// section record from the element's section, CodeCheck picks the rule by its name and hands the
// element to the rule's front end, which calls the member check of the section kind. Every check
// writes its findings into the result record, whose word 1 is the utilisation.
//
// Records (8-byte reals, words counted from 1; a word outside a record reads as 0 and a write
// outside it is dropped). Stresses in MPa, forces in N, lengths in mm: the caller converts.
//   CCPLATE plate table: one row of ld words (ld = CCPLATE_LD) per plate: 1 width b (pipe: the
//     radius), 2 thickness t, 3 edge kind (1 one longitudinal edge free, 2 both supported),
//     4 a second edge code no check reads, 5 Fy, 6 Fu, 7 E, 8 residual stress Fr.
//   CCSECT section record (CCSECT_LEN words): 1 A, 2 Iy, 3 Iz, 4 It, 5 and 6 elastic moduli about
//     y and z, 7 and 8 plastic values about y and z, 9 warping constant (I) or 10 (TTC chord),
//     10 the code 901 of the TTC chord (0 for another type-9 section).
//   CCFORCE force array: six words N, Qy, Qz, Mx, My, Mz per check point (end 1, end 2,
//     mid-point); the member is in tension when N of end 2 minus N of end 1 is positive.
//   CCMEMB member data: 1 K, 3 Cmy, 4 Cmz, 5 moment-factor case (pipes), 6 Ky, 7 Kz, 8 factor on
//     L for lateral-torsional buckling.
//   CCRESULT result record (CCRESULT_LEN words): 1 utilisation (999 no check result, 987 not a
//     finite number), 2-10 axial, bending and Euler terms of the governing check, 11-18 plate
//     slenderness, Fyeff, slenderness, classes, K, L, 20 the section kind checked (the type, 901
//     the TTC chord), 21-36 pipe, API and shell check values; inputs copied in by the caller:
//     51 Fu/Fy factor, 52 number of check points, 53 strength factor, 54 hydrostatic pressure.
//     Words a check does not write keep their contents.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sections {

inline constexpr int32_t CCPLATE_LD = 20;    // words of one plate row
inline constexpr int32_t CCPLATE_ROWS = 5;   // most plates of a section kind with a plate table
inline constexpr int32_t CCSECT_LEN = 10;    // words of the section record
inline constexpr int32_t CCMEMB_LEN = 8;     // member-data words the checks may read
inline constexpr int32_t CCRESULT_LEN = 100; // words of the result record
inline constexpr int32_t CCTTC_CODE = 901;   // section kind of the TTC chord

// API_LRFD: front end of the rule "API_LRFD" (writes word 20, calls the check of the kind).
void API_LRFD(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
              std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
              std::span<double> result, int32_t lun, int32_t& ierr);
// API_WDS: front end of the rule "API_WSD".
void API_WDS(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
             std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
             std::span<double> result, int32_t lun, int32_t& ierr);
// CodeCheck: member check of one beam element by the rule named in rule (10 characters).
//   ld: plate row length; itype: section type; sect, plate, nplate: from CodeCheck_Sect;
//   len: member length (mm); memb: member data (words beyond its length read as 0.8);
//   force: the force rows supplied (6 words each); work1, work2: the caller's work arrays,
//   not used; result: the result record (word 1 preset to 999, word 52 clamped to the number of
//   check points the force rows allow); shell: the shell record of a type 101 or 102 section
//   (the section's dimension row); toN, toNmm: factors that turn the caller's forces into N and
//   its moments into N mm for the shell check; lun: message unit (messages only when positive); ierr: lowered by one on failure, after the
//   failing routine's lines and "  *** ERROR IN CodeCheck ***".
void CodeCheck(int32_t ld, std::string_view rule, int32_t itype, std::span<const double> sect, double len,
               std::span<const double> memb, std::span<const double> force, std::span<const double> work1,
               int32_t nplate, std::span<const double> plate, std::span<const double> work2,
               std::span<double> result, std::span<const double> shell, int32_t lun, int32_t& ierr,
               double toN = 1.0, double toNmm = 1.0);
// CodeCheck_Sect: plate table, section record and plate count of an element's section.
//   row: dimension row (SECGEOM); prop: property row (SECPROP); itype: section type;
//   fy, fu, e, fr: yield stress, tensile strength, modulus, residual stress (MPa);
//   plate: plate table (rows of ld words); sect: section record; nplate: plate count out;
//   rule: rule name (pipes take the mean radius under rules beginning "SNA", else D/2);
//   ierr: never set.
void CodeCheck_Sect(std::span<const double> row, std::span<const double> prop, int32_t itype, double fy, double fu,
                    double e, double fr, std::span<double> plate, std::span<double> sect, int32_t& nplate,
                    int32_t ld, std::string_view rule, int32_t& ierr);
// Sname_LRFD: front end of the rule "SNAME_LRFD".
void Sname_LRFD(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
                std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
                std::span<double> result, int32_t lun, int32_t& ierr);
// Sname_WDS: front end of the rule "SNAME_WSD".
void Sname_WDS(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
               std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
               std::span<double> result, int32_t lun, int32_t& ierr);

}  // namespace sections
