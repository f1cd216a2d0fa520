// Visual-geometry records (CRODAT): the element's row of R = max(MXGEPR + 4, 10) 8-byte reals,
// words counted from 1 as the data model counts them. Word 1 rounded is the visual-geometry code
// that selects the generator; its first decimal asks for the imperfection offset. The further
// words are the dimensions the generator of that code reads.
#pragma once

#include <cstdint>

namespace dispmesh {

// Visual-geometry codes (word 1 rounded), the values of the keyword table of the driver.
enum class VisCode : int32_t {
  None = 0,        // not drawn
  Cone = 1,        // "CONE"
  Iprof = 2,       // "IPROF"
  Box = 3,         // "BOX"
  Arbopn = 4,      // "ARBOPN"
  Arbcls = 5,      // "ARBCLS" (no generator: an empty part)
  Lsect = 6,       // "LSECT"
  Channl = 7,      // "CHANNL" (no generator: an empty part)
  Line = 8,        // "LINE"
  Wing = 9,        // "WING"
  Spring = 10,     // "SPRING"
  Sphere = 11,     // "SPHERE"
  Pontoon = 12,    // "PONTOON"
  Bar = 13,        // "BAR"
  Composite = 14,  // "Composite"
  Ice = 15,        // "ICE"
  Vessel = 16,     // "VESSEL"
  Membrn = 20,     // "MEMBRN"
  Stfpan = 21,     // "STFPAN"
  Shell3 = 25,     // "SHELL3"
  Quad8 = 28,      // "QUAD-8"
  Solid8 = 100,    // "SOLID8"
  Equip4N = 150,   // "EQUIP_4N"
  Equip1N = 151,   // "EQUIP_1N"
  Equip2N = 152,   // "EQUIP_2N"
  SpudCan = 181,   // "SpudCan"
  SoilDisc = 480,  // "SoilDisc"
};

namespace crodat {

inline constexpr int32_t kCode = 1;  // the visual-geometry code (its first decimal: the imperfection flag)
inline constexpr int32_t kMinWords = 10;  // R is at least 10 words
// Integration-point positions of the records other than ARBOPN start here; the record holds
// positions when its second position word is above 0.001.
inline constexpr int32_t kPositions = 21;
inline constexpr int32_t kSecondPosition = 22;

// The imperfection of the swept sections CONE, BOX, IPROF and LSECT (ARBOPN has its own words).
namespace imperf {
inline constexpr int32_t kShape = 11;      // shape code (rounded)
inline constexpr int32_t kAngle = 12;      // direction angle (degrees)
inline constexpr int32_t kAmplitude = 13;  // amplitude
}  // namespace imperf

// CONE (code 1): a tube, possibly tapered and dented.
namespace cone {
inline constexpr int32_t kRadius1 = 2;     // radius at end 1
inline constexpr int32_t kRadius2 = 3;     // radius at end 2
inline constexpr int32_t kThickness = 4;   // wall thickness
inline constexpr int32_t kImperfFirst = 11;  // imperfection data, words 11 to 16
inline constexpr int32_t kImperfLast = 16;
inline constexpr int32_t kDentFirst = 17;    // dent data, words 17 to 20 (when R >= 20)
inline constexpr int32_t kDentLast = 20;
inline constexpr int32_t kDentLength = 4;      // the dented mesh takes word 4 as the dent zone's length
inline constexpr int32_t kDentDepth = 16;      // dent depth as a fraction of the diameter (flattening)
inline constexpr int32_t kDentWidth = 17;      // W: angular width of the dent zone (degrees); above 0.1 a dent
inline constexpr int32_t kDentDirection = 18;  // a: direction of the dent's centre (degrees)
inline constexpr int32_t kDentPoints = 20;     // nD: points across the dent zone (rounded)
}  // namespace cone

// IPROF (code 2): an I or H section.
namespace iprof {
inline constexpr int32_t kBottomWidth1 = 2;  // bottom-flange width at end 1
inline constexpr int32_t kTopWidth1 = 3;     // top-flange width at end 1
inline constexpr int32_t kHeight1 = 4;       // height at end 1
inline constexpr int32_t kBottomWidth2 = 5;  // bottom-flange width at end 2
inline constexpr int32_t kTopWidth2 = 6;     // top-flange width at end 2
inline constexpr int32_t kHeight2 = 7;       // height at end 2
inline constexpr int32_t kWebT = 8;          // web thickness
inline constexpr int32_t kTopT = 9;          // top-flange thickness
inline constexpr int32_t kBottomT = 10;      // bottom-flange thickness
}  // namespace iprof

// BOX (code 3): a box or trapezoid section.
namespace box {
inline constexpr int32_t kBottomWidth1 = 2;  // width at end 1 (the records write the same width twice)
inline constexpr int32_t kTopWidth1 = 3;     // second width at end 1
inline constexpr int32_t kHeight1 = 4;       // height at end 1
inline constexpr int32_t kBottomWidth2 = 5;  // width at end 2 (bottom)
inline constexpr int32_t kTopWidth2 = 6;     // width at end 2 (top)
inline constexpr int32_t kHeight2 = 7;       // height at end 2
inline constexpr int32_t kWebT = 8;          // web (side plate) thickness
inline constexpr int32_t kBottomT = 9;       // bottom plate thickness
inline constexpr int32_t kTopT = 10;         // top plate thickness
}  // namespace box

// ARBOPN (code 4), STFPAN (21), Composite (14): the section record G1 .. G(MXGEPR) from word 5.
namespace arbopn {
inline constexpr int32_t kImperfShape = 2;      // imperfection shape code (rounded)
inline constexpr int32_t kImperfAngle = 3;      // imperfection direction angle (degrees)
inline constexpr int32_t kImperfAmplitude = 4;  // imperfection amplitude
inline constexpr int32_t kSection = 5;  // first word of the arbitrary-section record
inline constexpr int32_t kPoints = 5;   // its point count (rounded)
inline constexpr int32_t kSegments = 6;  // its segment count (rounded)
}  // namespace arbopn

// LSECT (code 6): an angle section of two legs.
namespace lsect {
inline constexpr int32_t kLeg1End1 = 2;  // d1: length of leg 1 at end 1
inline constexpr int32_t kLeg2End1 = 3;  // e1: length of leg 2 at end 1
inline constexpr int32_t kLeg1End2 = 4;  // leg 1 at end 2
inline constexpr int32_t kLeg2End2 = 5;  // leg 2 at end 2
inline constexpr int32_t kOffsetG = 6;   // section offsets G, H, I and J
inline constexpr int32_t kOffsetH = 7;
inline constexpr int32_t kOffsetI = 8;
inline constexpr int32_t kAngle = 9;     // b: angle of the principal axes (radians)
inline constexpr int32_t kOffsetJ = 10;
}  // namespace lsect

// BAR (code 13): a solid bar.
namespace bar {
inline constexpr int32_t kImperfShape = 2;      // imperfection shape code (rounded)
inline constexpr int32_t kImperfAngle = 3;      // imperfection direction angle (degrees)
inline constexpr int32_t kImperfAmplitude = 4;  // imperfection amplitude
inline constexpr int32_t kShape = 5;  // 1 round, 2 rectangle
inline constexpr int32_t kSide1 = 6;  // diameter or first side (the depth H along local z)
inline constexpr int32_t kSide2 = 7;  // second side (the width B along local y)
inline constexpr int32_t kRound = 1;
inline constexpr int32_t kRectangle = 2;
}  // namespace bar

// SPHERE (11) and PONTOON (12).
namespace sphere {
inline constexpr int32_t kRadius = 2;
}  // namespace sphere
namespace pontoon {
inline constexpr int32_t kDiameter = 2;
inline constexpr int32_t kDepth = kDiameter;  // the generator's depth of the box below the element
}  // namespace pontoon

// WING (9): the section record from word 2; the words the wing generators read.
namespace wing {
inline constexpr int32_t kSubType = 3;     // 1 constant chord, 2 tapered and twisted (rounded)
inline constexpr int32_t kChord = 4;       // chord (sub-type 2: the chord at node 1)
inline constexpr int32_t kThickness1 = 5;  // sub-type 1: thickness ratio
inline constexpr int32_t kValue1 = 6;      // sub-type 1: the node code of every node
inline constexpr int32_t kOffset1 = 8;     // sub-type 1: chord-wise offset of the profile
inline constexpr int32_t kChordRate = 5;   // sub-type 2: chord change per unit of span length
inline constexpr int32_t kThickness2 = 6;  // sub-type 2: thickness ratio
inline constexpr int32_t kValue2 = 7;      // sub-type 2: the node code of every node
inline constexpr int32_t kTwist = 8;       // sub-type 2: twist in degrees per unit of span length
inline constexpr int32_t kOffset2 = 10;    // sub-type 2: chord-wise offset of the profile
}  // namespace wing

// WING (9), VESSEL (16), EQUIP (150-152), ICE (15): the section record from word 2.
inline constexpr int32_t kShiftedSection = 2;

// SoilDisc (480): material words and the transformation matrix. The generator reads word 2 as
// the disc's inner diameter and word 4 as the ratio of its outer to inner radius.
namespace soildisc {
inline constexpr int32_t kStiffness = 2;  // M7
inline constexpr int32_t kM8 = 3;         // M8
inline constexpr int32_t kSize = 4;       // disc size
inline constexpr int32_t kMatrix = 5;     // TROT of the element, words 5 to 13
inline constexpr int32_t kInnerDiameter = kStiffness;
inline constexpr int32_t kRatio = kSize;
}  // namespace soildisc

// SpudCan (181): diameter, height and the transformation matrix.
namespace spudcan {
inline constexpr int32_t kDiameter = 2;
inline constexpr int32_t kHeight = 3;
inline constexpr int32_t kMatrix = 4;  // TROT of the element, words 4 to 12
}  // namespace spudcan

// The placement matrix that SoilDisc and SpudCan read from their record (from kMatrix on): the
// 3 x 3 part and the origin, 12 words; the origin words are not read.
inline constexpr int32_t kRecordMatrixWords = 12;

// VESSEL (16): the template's sub-type, the drawn sizes (0: the template's own) and a local offset.
namespace vessel {
inline constexpr int32_t kSubType = 2;  // 1 or 2 (rounded)
inline constexpr int32_t kLength = 3;   // overall length, width and height
inline constexpr int32_t kWidth = 4;
inline constexpr int32_t kHeight = 5;
inline constexpr int32_t kOffset = 6;   // the offset (x, y, z) in local axes, words 6 to 8
}  // namespace vessel

// EQUIP_4N, EQUIP_1N, EQUIP_2N (150 to 152).
namespace equip {
inline constexpr int32_t kSubType = 2;   // EQUIP_4N: 1 draws the template (rounded)
inline constexpr int32_t kHeight = 3;    // EQUIP_1N: height
inline constexpr int32_t kRadius = 4;    // EQUIP_1N: radius
inline constexpr int32_t kSection = 3;   // EQUIP_2N: radius of the cross-section
inline constexpr int32_t kLift = 4;      // EQUIP_2N: lift along global z
}  // namespace equip

// STFPAN (21) and Composite (14) carry the section record where ARBOPN does.
namespace stfpan {
inline constexpr int32_t kSection = arbopn::kSection;
}  // namespace stfpan
// Composite: word 5 the number of components m, words 6 to 6 + m the pointers p(1) .. p(m + 1);
// component i's section type at word p(i) + 5, its dimensions from word p(i) + 6.
namespace composite {
inline constexpr int32_t kSection = arbopn::kSection;
inline constexpr int32_t kCount = kSection;         // m (rounded)
inline constexpr int32_t kPointers = kSection + 1;  // p(1), the first pointer (rounded)
inline constexpr int32_t kTypeOffset = 5;           // p(i) + 5: the component's section type
inline constexpr int32_t kDimsOffset = 6;           // p(i) + 6: its first dimension
}  // namespace composite

// ICE (15): G1 .. G10 of the section record from word 2.
namespace ice {
inline constexpr int32_t kSection = kShiftedSection;
inline constexpr int32_t kWords = 10;
inline constexpr int32_t kSubType = 2;   // 1 the upright cylinder (rounded)
inline constexpr int32_t kDiameter = 3;  // diameter D
inline constexpr int32_t kHeight = 4;    // height H
}  // namespace ice

}  // namespace crodat

// Eccentricity records (ECC, 9 reals an eccentricity) and the eccentricity vectors that the
// display mesh offsets beams by (ECCVEC, 3 reals an eccentricity).
namespace ecc {
inline constexpr int32_t kWords = 9;        // ECC words a record
inline constexpr int32_t kVectorWords = 3;  // ECCVEC words a vector
inline constexpr int32_t kX = 1;            // the plain form: the offset (x, y, z) in words 1 to 3
inline constexpr int32_t kY = 2;
inline constexpr int32_t kZ = 3;
inline constexpr int32_t kExtraFirst = 4;   // words 4 to 9: filled only by the extended form
inline constexpr int32_t kExtraLast = 9;
// The extended form: the vector is (word 8, word 3, word 4).
inline constexpr int32_t kExtendedX = 8;
inline constexpr int32_t kExtendedY = 3;
inline constexpr int32_t kExtendedZ = 4;
}  // namespace ecc

}  // namespace dispmesh
