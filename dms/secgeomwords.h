// Section dimension rows (SECGEOM): the word positions of a geometry's row of TCRGEO (MXGEPR
// 8-byte reals a geometry, words counted from 1 as the data model counts them), by the section
// type of the geometry (MGETYP). The names in capitals are those the section calculators print.
#pragma once

#include <cstdint>

// Type 1, pipe (any one of Di, D and t may be 0 and is derived from the other two).
namespace dms::secgeom::pipe {
inline constexpr int32_t kDi = 1;       // inner diameter
inline constexpr int32_t kD = 2;        // outer diameter
inline constexpr int32_t kT = 3;        // wall thickness
inline constexpr int32_t kSFY = 4;      // shear-area factor in y
inline constexpr int32_t kSFZ = 5;      // shear-area factor in z
inline constexpr int32_t kD2 = 6;       // outer diameter at end 2 (a taper when above 1e-10)
inline constexpr int32_t kEndFlag = 20;  // -123 asks for the end-1 and end-2 property records
}  // namespace dms::secgeom::pipe

// Type 2, I or H section with unequal flanges.
namespace dms::secgeom::ibeam {
inline constexpr int32_t kH = 1;     // height
inline constexpr int32_t kTY = 2;    // web thickness
inline constexpr int32_t kBT = 3;    // top-flange width
inline constexpr int32_t kTT = 4;    // top-flange thickness
inline constexpr int32_t kBB = 5;    // bottom-flange width
inline constexpr int32_t kTB = 6;    // bottom-flange thickness
inline constexpr int32_t kSFY = 7;   // shear-area factor in y
inline constexpr int32_t kSFZ = 8;   // shear-area factor in z
inline constexpr int32_t kBFY = 10;  // factor carried into property word 16
inline constexpr int32_t kBFZ = 11;  // factor carried into property word 17
inline constexpr int32_t kH2 = 12;   // height at end 2
inline constexpr int32_t kBT2 = 13;  // top-flange width at end 2
inline constexpr int32_t kBB2 = 14;  // bottom-flange width at end 2
}  // namespace dms::secgeom::ibeam

// Type 3, box (rectangular hollow).
namespace dms::secgeom::box {
inline constexpr int32_t kH = 1;    // height
inline constexpr int32_t kTY = 2;   // web thickness
inline constexpr int32_t kTT = 3;   // top-flange thickness
inline constexpr int32_t kTB = 4;   // bottom-flange thickness
inline constexpr int32_t kB = 5;    // width
inline constexpr int32_t kSFY = 6;  // shear-area factor in y
inline constexpr int32_t kSFZ = 7;  // shear-area factor in z
inline constexpr int32_t kH2 = 10;  // height at end 2
inline constexpr int32_t kB2 = 11;  // width at end 2
}  // namespace dms::secgeom::box

// Type 5, unsymmetric I (taken as an L).
namespace dms::secgeom::unsym {
inline constexpr int32_t kFlange1Left = 1;   // flange-1 width left of the web centre line
inline constexpr int32_t kFlange1Right = 2;  // flange-1 width right of it
inline constexpr int32_t kFlange2Left = 3;   // flange-2 width left
inline constexpr int32_t kFlange2Right = 4;  // flange-2 width right
inline constexpr int32_t kHeight = 5;        // total height
inline constexpr int32_t kFlange1T = 6;      // flange-1 thickness
inline constexpr int32_t kWebT = 7;          // web thickness
inline constexpr int32_t kFlange2T = 8;      // flange-2 thickness
inline constexpr int32_t kRefY = 9;          // y of the reference point (from the left edge)
inline constexpr int32_t kRefZ = 10;         // z of the reference point (from the outer face of flange 1)
inline constexpr int32_t kAngle = 13;        // receives the negated principal angle
}  // namespace dms::secgeom::unsym
