// XTAB25: the member code check of every beam for one step, its utilisation written into the
// step's element results (RELPA words 8-13 := u - 1; -1 for every other element).
//
// The checks work in N, mm and MPa. With no scale given (below the 4-byte 1e-10) the database's
// units follow from the yield stress fy (RELPA word 6): above 2,000,000 N-m-Pa (J = 1e-6; lengths
// x 1000, forces x 1, moments x 1000), above 2000 kN-m-kPa (J = 0.001; x 1000, x 1000, x 1e6),
// else N-mm-MPa (J = 1). Fy = J fy, E' = J E (word 4), Fu = ratio Fy, Fr = 0.1 Fy; the plate
// table's widths and thicknesses, the section record (A x fL^2, Iy, Iz, It x fL^4, moduli x fL^3,
// the warping constant of an I section x fL^6), the length max(word 14, word 1) and the forces are
// converted. A scale given scales the forces only, by J. Shell sections (101, 102) take their
// dimension row unconverted as the shell record.
//
// Per element the plate table, section record and result record are cleared; result words 51-60
// are words 1-10 of the code-check record (ratio Fu/Fy, check points, ...). The ratio: record word
// 1 when above the 8-byte 1e-10, else 1.2 (a 4-byte value). Member data: the
// MXBUCF words of BUCFAC row i, each below the 4-byte 1e-10 taken as 0.8. Check points: record
// word 2 rounded when above 1e-10, else 3 (then the 6 TMIDFO words follow the 12 end forces).
//
// A force record that holds an undefined word (dms::isUndefined: the marker or NaN) gives the
// utilisation 987, as a check value that is not a number does, unless the check ran none (999).
// An undefined yield stress, modulus or length (RELPA words 6, 4, 1, 14), property A, It, Iy, Iz,
// Wpy or Wpz (TGEPA) or plate dimension of a pipe, I or box section (TCRGEO) gives 987 without
// running the check.
//
// A negative element count -k checks element k only and copies the first 20 result words into
// the code-check record instead of RELPA. Failures: "", "  *** ERROR IN XTAB25 ***", ierr lowered
// by one and the loop ended (elements done keep their values): MXELRE below 13; a failing
// CodeCheck_Sect or CodeCheck (after their lines); a force record, BUCFAC row, geometry row or k
// outside its array (after "   Index outside array: NAME").
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/arrview.h"
#include "sections/codecheck.h"

namespace animexp {

// The two check routines, replaceable so that a test can see every input.
struct CodeCheckSeam {
  void (*sect)(std::span<const double> row, std::span<const double> prop, int32_t itype, double fy, double fu,
               double e, double fr, std::span<double> plate, std::span<double> sect, int32_t& nplate, int32_t ld,
               std::string_view rule, int32_t& ierr) = sections::CodeCheck_Sect;
  void (*check)(int32_t ld, std::string_view rule, int32_t itype, std::span<const double> sect, double len,
                std::span<const double> memb, std::span<const double> force, std::span<const double> work1,
                int32_t nplate, std::span<const double> plate, std::span<const double> work2,
                std::span<double> result, std::span<const double> shell, int32_t lun, int32_t& ierr, double toN,
                double toNmm) = sections::CodeCheck;
};

// The rule name (10 characters) of a rule code: 101 "SNAME_LRFD", 102 "SNAME_WSD ", 103
// "NORSOK    ", 201 "API_LRFD  ", 202 "API_WSD   ", any other blank.
std::string_view codeCheckRule(int32_t code);

// The record of the code check: 99 words.
inline constexpr int32_t CODE_CHECK_RECORD = 99;

void XTAB25(int32_t code, int32_t nel, double scale, std::span<double> record, dms::RealArr relpa, int32_t mxelre,
            dms::RealArr tfle, dms::IntArr mpevec, dms::IntArr meltyp, dms::IntArr melgeo, dms::IntArr mgetyp,
            dms::RealArr tcrgeo, dms::RealArr tgepa, int32_t mxgepr, dms::RealArr tmidfo, dms::RealArr tzyb,
            int32_t mxzyb, int32_t mxbucf, dms::RealArr bucfac, int32_t unit, int32_t& ierr,
            const CodeCheckSeam& seam = {});

}  // namespace animexp
