// Word positions of the dimension row of a geometry (SECGEOM, one row of TCRGEO): 8-byte reals,
// words counted from 1, laid out by the section type; the names are those the calculators print
// in their messages. Types 4, 6, 9 and 14 carry their own layouts (see their calculators).
#pragma once

#include <cstdint>

namespace sections::dim {

// Type 1, pipe (optionally tapered).
namespace pipe {
inline constexpr int32_t kDi = 1;        // inner diameter
inline constexpr int32_t kD = 2;         // outer diameter
inline constexpr int32_t kT = 3;         // wall thickness (any one of Di, D, t may be 0)
inline constexpr int32_t kSfy = 4;       // shear-area factor in y
inline constexpr int32_t kSfz = 5;       // shear-area factor in z
inline constexpr int32_t kD2 = 6;        // outer diameter at end 2 (a taper when above 1e-10)
inline constexpr int32_t kDentFirst = 7;  // dent data, words 7 to 10
inline constexpr int32_t kDentLast = 10;
inline constexpr int32_t kEndFlag = 20;  // PIPE_END_FLAG asks for the end-1 and end-2 records
// The words GEO2CR reads of a pipe row (TUBCRO's and the end flag).
inline constexpr int32_t kRead[] = {kDi, kD, kT, kSfy, kSfz, kD2, kEndFlag};
}  // namespace pipe

// Type 2, I or H with unequal flanges (optionally tapered).
namespace ibeam {
inline constexpr int32_t kH = 1;     // height
inline constexpr int32_t kTy = 2;    // web thickness
inline constexpr int32_t kBt = 3;    // top-flange width
inline constexpr int32_t kTt = 4;    // top-flange thickness
inline constexpr int32_t kBb = 5;    // bottom-flange width
inline constexpr int32_t kTb = 6;    // bottom-flange thickness
inline constexpr int32_t kSfy = 7;   // shear-area factor in y
inline constexpr int32_t kSfz = 8;   // shear-area factor in z
inline constexpr int32_t kBfy = 10;  // factor carried into property word 16
inline constexpr int32_t kBfz = 11;  // factor carried into property word 17
inline constexpr int32_t kH2 = 12;   // height at end 2
inline constexpr int32_t kBt2 = 13;  // top-flange width at end 2
inline constexpr int32_t kBb2 = 14;  // bottom-flange width at end 2
// The words ICROSS reads (word 9 is not read).
inline constexpr int32_t kRead[] = {kH, kTy, kBt, kTt, kBb, kTb, kSfy, kSfz, kBfy, kBfz, kH2, kBt2, kBb2};
}  // namespace ibeam

// Type 3, box (optionally tapered).
namespace box {
inline constexpr int32_t kH = 1;    // height
inline constexpr int32_t kTy = 2;   // web thickness
inline constexpr int32_t kTt = 3;   // top-flange thickness
inline constexpr int32_t kTb = 4;   // bottom-flange thickness
inline constexpr int32_t kB = 5;    // width
inline constexpr int32_t kSfy = 6;  // shear-area factor in y
inline constexpr int32_t kSfz = 7;  // shear-area factor in z
inline constexpr int32_t kH2 = 10;  // height at end 2
inline constexpr int32_t kB2 = 11;  // width at end 2
// The words BOXCRO reads (words 8 and 9 are not read).
inline constexpr int32_t kRead[] = {kH, kTy, kTt, kTb, kB, kSfy, kSfz, kH2, kB2};
}  // namespace box

// Type 4, general section: the properties themselves.
namespace general {
inline constexpr int32_t kA = 1;     // area
inline constexpr int32_t kWall = 3;  // the wall thickness a display shows when the row's last word is 1
}  // namespace general

// The geometry of a plate or shell element (any section type).
namespace plate {
inline constexpr int32_t kT = 1;  // thickness
}  // namespace plate

// Type 5, unsymmetric I (accepted only as an L).
namespace unsymi {
inline constexpr int32_t kW1 = 1;      // flange-1 width left of the web centre line
inline constexpr int32_t kW2 = 2;      // flange-1 width right of it
inline constexpr int32_t kW3 = 3;      // flange-2 width left
inline constexpr int32_t kW4 = 4;      // flange-2 width right
inline constexpr int32_t kH = 5;       // total height
inline constexpr int32_t kTf1 = 6;     // flange-1 thickness
inline constexpr int32_t kTw = 7;      // web thickness
inline constexpr int32_t kTf2 = 8;     // flange-2 thickness
inline constexpr int32_t kYc = 9;      // y of the reference point
inline constexpr int32_t kZc = 10;     // z of the reference point
inline constexpr int32_t kW11 = 11;    // a further offset (drawn as the angle's offset J)
inline constexpr int32_t kAngle = 13;  // receives the negated principal angle (radians)
}  // namespace unsymi

// Type 6, block of given values.
namespace given {
inline constexpr int32_t kPos = 1;  // position (rounded) of the value block
}  // namespace given

// Type 13, solid bar.
namespace bar {
inline constexpr int32_t kShape = 1;  // 1 round, 2 rectangle (rounded)
inline constexpr int32_t kSide1 = 2;  // diameter or first side
inline constexpr int32_t kSide2 = 3;  // second side
inline constexpr int32_t kRound = 1;
inline constexpr int32_t kRectangle = 2;
}  // namespace bar

// Type 14, composite.
namespace composite {
inline constexpr int32_t kCount = 1;  // number of components n (rounded)
inline constexpr int32_t kPos = 2;    // words 2 .. n+2: the rounded positions P1 .. Pn+1
}  // namespace composite

// Plate rows (element types 9, 24, 134).
namespace plate {
inline constexpr int32_t kPanel = 2;  // above 1.0: a stiffened panel
}  // namespace plate

// Buoy rows (element types 101 and 104).
namespace buoy {
inline constexpr int32_t kKind = 1;      // rounded: 1 a sphere, 4 a pontoon
inline constexpr int32_t kDiameter = 2;  // diameter
inline constexpr int32_t kSphere = 1;
inline constexpr int32_t kPontoon = 4;
}  // namespace buoy

}  // namespace sections::dim
