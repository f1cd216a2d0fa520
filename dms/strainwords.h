// Word positions of the records the strain frames read and write: the element end forces and
// plastic end deformations (TFLE and UPL, 12 words an element in the same order), the dent record
// TDENT, the hardening record THAPA and the element strain record ELSTRA. Words are counted from
// 1 as the data model counts them; ELSTRA's are offsets from the element's first word q.
#pragma once

#include <cstdint>

namespace dms {

// The 12 end values of a beam (TFLE forces, UPL plastic deformations): end 1 words 1-6 (axial,
// two shears, torsion, moment or rotation about y, about z), end 2 words 7-12.
namespace endvalues {
inline constexpr int32_t kWords = 12;
inline constexpr int32_t kEndWords = 6;  // the values of one end
inline constexpr int32_t kAxial1 = 1;    // Fx1, u1
inline constexpr int32_t kAboutY1 = 5;   // My1, rotation about y at end 1
inline constexpr int32_t kAboutZ1 = 6;   // Mz1, rotation about z at end 1
inline constexpr int32_t kAxial2 = 7;    // Fx2, u2
inline constexpr int32_t kAboutY2 = 11;  // My2
inline constexpr int32_t kAboutZ2 = 12;  // Mz2
inline constexpr int32_t kMidWords = 6;  // TMIDFO and TMIDPL words an element
}  // namespace endvalues

// TDENT: MXDNPR words an element.
namespace tdent {
inline constexpr int32_t kDepth1 = 1;    // dent depth at end 1
inline constexpr int32_t kDepth2 = 2;    // at end 2
inline constexpr int32_t kDepthMid = 3;  // at mid-length
inline constexpr int32_t kFlag1 = 23;    // rounded: 1 flags a dent at end 1
inline constexpr int32_t kFlag2 = 24;    // rounded: 1 flags a dent at end 2
inline constexpr int32_t kReadWords = 24;  // the words of an element's row the dent reduction reads
}  // namespace tdent

// THAPA: MXHAPR words a material.
namespace thapa {
inline constexpr int32_t kFactor = 1;  // the simplified strain method's hardening factor
inline constexpr int32_t kH1 = 26;     // hardening: multiplier of the yield stress
inline constexpr int32_t kH2 = 27;     // a strain
inline constexpr int32_t kH3 = 28;     // multiplier of the yield strain
}  // namespace thapa

// ELSTRA: offsets from q = MPSTRA(e) of a beam's strain record (55 words).
namespace elstra {
inline constexpr int32_t kBeamWords = 55;
inline constexpr int32_t kFibreEnd1 = 0;    // extreme-fibre strain at end 1
inline constexpr int32_t kFibreMid = 1;     // at the middle
inline constexpr int32_t kFibreEnd2 = 2;    // at end 2
inline constexpr int32_t kPlaneEnd1 = 3;    // strain plane (e0, a, b) at end 1
inline constexpr int32_t kPlaneMid = 6;     // at the middle
inline constexpr int32_t kPlaneEnd2 = 9;    // at end 2
inline constexpr int32_t kPlaneWords = 12;  // the words a display of the planes reads
inline constexpr int32_t kAux = 12;         // six auxiliary words of the methods
inline constexpr int32_t kAuxWords = 6;
inline constexpr int32_t kRecordWords = 18;  // what every method writes
inline constexpr int32_t kKeptDef = 18;      // history: 12 kept deformations a segment
inline constexpr int32_t kKeptPlane = 42;    // history: 6 accumulated plane values a segment
inline constexpr int32_t kFailMark = 54;     // history: the last |MMFAIL|
}  // namespace elstra

}  // namespace dms
