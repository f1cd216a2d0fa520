// Word positions of the shell record (SHELLREC) that the shell buckling check reads: 8-byte reals,
// words counted from 1; integers stored in it are read by rounding. The head words are fixed; the
// geometry block and the two stiffener groups sit where words kGeometryAt, kLongAt and kRingAt
// say, and their words are given as offsets from that first word. A stiffener group's block of
// stiffener data starts kBlock words after the group's first word; its words are counted from 1
// at its own first word, and two of them give the in-block word numbers P1 of the profile
// dimensions and P2 of the section properties, whose words are again offsets from P1 and P2.
#pragma once

#include <cstdint>

namespace sections::shell {

// Head of the record.
inline constexpr int32_t kType = 1;            // section type: 101 cylinder, 102 cone (SecType)
inline constexpr int32_t kFY = 2;              // yield strength of the shell f_Y (MPa)
inline constexpr int32_t kEMod = 3;            // elastic modulus E_Mod (MPa)
inline constexpr int32_t kLength = 4;          // member length (m); also the cone length
inline constexpr int32_t kPressure = 9;        // pressure (MPa); the check's p is its negative
inline constexpr int32_t kGammaM = 10;         // material factor gamma_M
inline constexpr int32_t kGammaF = 11;         // load factor Gamma_F
inline constexpr int32_t kGeometryAt = 21;     // word number g of the geometry block
inline constexpr int32_t kLongAt = 22;         // word number a of the longitudinal-stiffener group
inline constexpr int32_t kRingAt = 23;         // word number b of the ring-stiffener group
inline constexpr int32_t kHeadWords = 23;      // a shorter record has no head

// The geometry block: offsets from word g.
inline constexpr int32_t kD1 = 0;              // diameter at end 1 (mm)
inline constexpr int32_t kT = 1;               // shell thickness t (mm)
inline constexpr int32_t kD2 = 2;              // diameter at end 2 (mm)
inline constexpr int32_t kGeometryWords = 3;

// A stiffener group: offsets from word a (longitudinal) or b (ring).
inline constexpr int32_t kCount = 0;           // number of stiffeners nL (nR)
inline constexpr int32_t kSpacing = 1;         // stiffener spacing s (L) (mm)
inline constexpr int32_t kDefaultFY = 2;       // yield strength when the block's own is below 1e-9 (MPa)
inline constexpr int32_t kGroupWords = 3;
inline constexpr int32_t kBlock = 10;          // the stiffener block's first word is a + kBlock (b + kBlock)

// The stiffener block: words counted from 1 at its first word.
inline constexpr int32_t kBlockFY = 2;         // yield strength of the stiffener f_YL (f_YR) (MPa)
inline constexpr int32_t kBlockWord3 = 3;      // unpacked, not used by the check
inline constexpr int32_t kProfileAt = 6;       // in-block word number P1 of the profile dimensions
inline constexpr int32_t kPropsAt = 7;         // in-block word number P2 of the section properties
inline constexpr int32_t kBlockHeadWords = 7;

// Profile dimensions: offsets from block word P1 (mm).
inline constexpr int32_t kWebHeight = 0;       // h_L (h_wR)
inline constexpr int32_t kWebThickness = 1;    // t_wL (t_wR)
inline constexpr int32_t kFlangeWidth = 2;     // b_fL (b_fR)
inline constexpr int32_t kFlangeThickness = 3; // t_fs (t_fR)
inline constexpr int32_t kFlangeEcc = 4;       // flange eccentricity e_fL (e_fR)
inline constexpr int32_t kProfileWords = 5;

// Section properties: offsets from block word P2.
inline constexpr int32_t kArea = 0;            // stiffener area without shell A_sL (A_sR) (mm^2)
inline constexpr int32_t kTorsion = 2;         // torsion constant I_tL (I_tR) (mm^4)
inline constexpr int32_t kIStrong = 3;         // inertia about the strong axis I_sL (I_sR) (mm^4)
inline constexpr int32_t kIWeak = 4;           // inertia about the weak axis I_zL (I_zR) (mm^4)
inline constexpr int32_t kCentroid = 6;        // shell to the stiffener's centroid e_sL (e_R) (mm)
inline constexpr int32_t kShearCentre = 7;     // shell to the stiffener's shear centre h_sL (h_sR) (mm)
inline constexpr int32_t kPropsWords = 8;

}  // namespace sections::shell
