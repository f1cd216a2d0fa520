// The element table prepared for the display mesh, the records of soil springs and piles, and the
// integration-point positions of the visual-geometry records (CRODAT, R reals an element). The
// records themselves are built by dispmesh::ZNTOMO.
//
// Every array is a located view (dms/arrview.h). The counts passed are the caller's contract: an
// array shorter than its count (MELTYP and the other per-element arrays NEL entries, MPMIPPAR and
// MPMNPC NEL + 1, MEL2PI 2 NEL, TROT 9 NEL, CRODAT R NEL) is a broken contract. Indices read from
// the arrays are checked as each routine says.
#pragma once

#include <cstdint>

#include "dms/arrview.h"
#include "dms/undefinedwords.h"

namespace animexp {

// ECCFLG: 1 when any of the first necc eccentricity records (ECC, 9 reals a record) has a
// non-zero word among words 4 to 9, else 0.
int32_t ECCFLG(const dms::ConstRealArr& ecc, int32_t necc);

// HIDMAT: every element of type 49, 491 or 496 whose material is among the first nmainv entries of
// MATINV gets type 0 (not drawn).
void HIDMAT(int32_t nel, int32_t nmainv, const dms::IntArr& meltyp, const dms::ConstIntArr& melmat,
            const dms::ConstIntArr& matinv);

// HIDPAS: every element whose MELPAS is 1 gets type 0.
void HIDPAS(int32_t nel, const dms::IntArr& meltyp, const dms::ConstIntArr& melpas);

// ICOUNT: the number of entries of array(1 .. count) equal to value.
int32_t ICOUNT(int32_t value, const dms::ConstIntArr& array, int32_t count);

// IPPOS: for every element with an integration-point record of 2 words or more (MIPPAR, located by
// MPMIPPAR; pointers outside MIPPAR are skipped): the n positions (thousandths, divided by 1000)
// into the record from word 21 on, or for an ARBOPN record (code 4) from word 2a + 3b + 7 on (a, b
// its words 5 and 6 rounded, both 0 or more), when the element has n + 2 words and n plus that
// first word does not exceed r; and with kind 1 on an element of 2 nodes (MPMNPC) the code 8
// (LINE).
void IPPOS(int32_t nel, const dms::ConstIntArr& mpmippar, const dms::ConstIntArr& mippar,
           const dms::ConstIntArr& mpmnpc, const dms::RealArr& crodat, int32_t r);

// IREPL: every entry of array(1 .. count) equal to oldValue becomes newValue.
void IREPL(const dms::IntArr& array, int32_t count, int32_t oldValue, int32_t newValue);

// SPRNEG: every element of type 49 or 491 whose external number (MELEX) is negative becomes type
// 492 (drawn as a beam).
void SPRNEG(int32_t nel, const dms::IntArr& meltyp, const dms::ConstIntArr& melex);

// TYP1015: every element of type 15 whose MELMOD is 2 becomes type 1015 (a stored shell model).
void TYP1015(int32_t nel, const dms::IntArr& meltyp, const dms::ConstIntArr& melmod);

// ZNTOMO_2: the records of soil springs and piles.
//   Springs: types 48, 49, 480, 481 and 491 whose MEL2PI word 1 is not 0 and whose material has
//   words 7 and 8 (M7, M8) both 1e-6 or more: code 480, M7, M8, the disc size
//   max(2, sqrt(s / s_max) 10 k_max / M7) (2 when s_max <= 0 or s < 0), TROT of the element from
//   word 5; the type becomes 480 + MELMOD. s = (100 M11 + M12) / M8; s_max and k_max (the largest
//   M7) over these springs.
//   Piles (type 181): code 181, D = 2 M2, the height D / 5 (M50 rounds to 8) or M4 / D (9, D above
//   0), TROT from word 4.
//   tmapa   material rows of mxmapr words; words beyond mxmapr or outside TMAPA read as 0
//   r       words a record; writes beyond word r are dropped
//   ierr    a pile whose M50 rounds to neither 8 nor 9, or to 9 with D <= 0: an empty line and
//           "  *** ERROR IN ZNTOMO_2 ***", lowered by one, return; before any record, an undefined
//           word among those read (a spring's M7 and M8 when MEL2PI word 1 is not 0, a disc's
//           M11, M12 and TROT, a pile's M2, M50, M4 when M50 rounds to 9, and TROT): the line of
//           dms/undefinedwords.h (TMAPA by material, TROT by element), lowered by one, return, the
//           word in *undefined when given
void ZNTOMO_2(int32_t nel, const dms::IntArr& meltyp, const dms::ConstRealArr& trot, const dms::ConstIntArr& melmod,
              const dms::ConstIntArr& mel2pi, const dms::ConstIntArr& melmat, const dms::ConstRealArr& tmapa,
              int32_t mxmapr, int32_t r, const dms::RealArr& crodat, int32_t unit, int32_t& ierr,
              dms::UndefinedWord* undefined = nullptr);

}  // namespace animexp
