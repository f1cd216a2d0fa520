// Element types (MELTYP) of the data model, as every program reads them: the codes the database
// stores, and the codes the display-mesh build gives elements for drawing.
#pragma once

#include <cstdint>

namespace dms::eltype {

inline constexpr int32_t kMembrane = 9;       // 4-node plate
inline constexpr int32_t kBeam = 15;          // beam, drawn by the visual geometry of its section
inline constexpr int32_t kSolid = 21;         // solid
inline constexpr int32_t kPlate = 24;         // 4-node plate
inline constexpr int32_t kShell3 = 25;        // 3-node shell
inline constexpr int32_t kQuad8 = 28;         // 8-node quadrilateral
inline constexpr int32_t kSoilSpring = 48;    // soil spring
inline constexpr int32_t kSpring = 49;        // spring as stored (the build draws it as kSpringDrawn)
inline constexpr int32_t kSphere = 101;       // buoy: a sphere when its geometry word 1 is 1
inline constexpr int32_t kPontoon = 104;      // buoy: a pontoon when its geometry word 1 is 4
inline constexpr int32_t kType111 = 111;      // stored type: not drawn, no stress formed
inline constexpr int32_t kType113 = 113;      // stored type: not drawn, no stress formed
inline constexpr int32_t kVessel = 120;       // vessel template
inline constexpr int32_t kType132 = 132;      // stored type: not drawn, no stress formed
inline constexpr int32_t kTriangle = 133;     // 3-node plate
inline constexpr int32_t kPlate134 = 134;     // 4-node plate
inline constexpr int32_t kEquip4N = 150;      // equipment on 4 nodes
inline constexpr int32_t kEquip1N = 151;      // equipment on 1 node
inline constexpr int32_t kEquip2N = 152;      // equipment on 2 nodes
inline constexpr int32_t kPile = 181;         // pile, drawn as a spudcan; its displaced shape grows radially
inline constexpr int32_t kIce = 301;          // ice
inline constexpr int32_t kSoilDisc = 480;     // soil spring drawn as a disc: 480 + its MELMOD (480 .. 482)
inline constexpr int32_t kSoilSpring481 = 481;
inline constexpr int32_t kSoilDiscLast = 482;
inline constexpr int32_t kSpringDrawn = 491;  // spring
inline constexpr int32_t kSpringAsBeam = 492;  // spring whose external number is negative: drawn as a beam
inline constexpr int32_t kSpring496 = 496;    // spring
inline constexpr int32_t kSea = 999;          // the sea-patch pseudo element NEL + 1
inline constexpr int32_t kSuperOffset = 1000;  // types above it: the type + 1000 (superelements, stored models)
inline constexpr int32_t kStoredShellBeam = 1015;  // beam of MELMOD 2, drawn as a stored shell model
inline constexpr int32_t kSuperMembrane = 1009;  // superelement of type 9: its displaced vertices stay at rest
inline constexpr int32_t kHidden = 0;         // not drawn

}  // namespace dms::eltype
