// Evaluators of the frames that depend only on the model's material and section data, on one
// per-step element array, or on nothing: plate thickness (XMOVTH), mass per area (XMOVMA), a
// material property by its label (XMOV14), the LAMBAC value (XMOVLB) and the two zero frames
// (XMOV18, XMOV20). Each writes one value per display vertex i = 1..nmovnp into TSCRA(i).
//
// Vertex arrays (display mesh): MASTEL(i) the vertex's element, ETA(i) its relative position along
// a beam, YZLOC(2i-1), YZLOC(2i) its offsets y, z from the element axis, VRTXPR(stride (i-1) + 1)
// its node code (2 web or side plate, 3 flange; for a section of type 9 two packed 4-byte reals,
// the plate thickness and a value that must be at least 1). Element rows come through the element
// table: a sea vertex or an element outside 1..NEL gets 0 (undefined for XMOVLB); geometry and
// material rows outside their arrays read as 0. A vertex array shorter than the mesh is a data
// fault: "   Index outside array: NAME", then the routine's failure.
#pragma once

#include <cstdint>
#include <string_view>

#include "animexp/engine/enginestate.h"
#include "animexp/engine/evalsupport.h"
#include "dms/arrview.h"

namespace animexp {

// The labels XMOV14 knows (30 characters each).
inline constexpr std::string_view LABEL_MODULUS = "* Fringe E-module *           ";
inline constexpr std::string_view LABEL_POISSON = "* Fringe poisson ratio *      ";
inline constexpr std::string_view LABEL_YIELD = "* Fringe yield stresses *     ";
inline constexpr std::string_view LABEL_DENSITY = "* Fringe density *            ";
inline constexpr std::string_view LABEL_EXPANSION = "* Fringe thermal expansion *  ";

// XMOV14: a material property by its label: mode 1 the TMAPA word of the label (E-module 1,
// Poisson ratio 2, yield 3, density 4, thermal expansion 5) for beam and plate elements (types 15,
// 9, 24, 25 after reducing types above 1000) of an isotropic material (MATYP 1); mode 2 the RELPA
// word of the step (E-module 4, yield 6) for those element types whatever the material; 0
// otherwise. Another mode or a label that selects nothing: "***** ERROR IN XMOV14 ********" and
// ierr -1 before any value is written.
void XMOV14(std::string_view label, int64_t nmovnp, int32_t mxmapr, const ElementTable& el, dms::IntArr matyp,
            dms::IntArr mastel, dms::RealArr tscra, dms::RealArr tmapa, int32_t mode, dms::RealArr relpa,
            int32_t mxelre, int32_t unit, int32_t& ierr);

// XMOV18 and XMOV20: zero frames; a vertex whose MASTEL is below 1 ends the frame with
// "***** ERROR IN XMOV18 ********" (XMOV20) and ierr -1, the values before it already 0.
void XMOV18(int64_t nmovnp, dms::RealArr tscra, dms::IntArr mastel, int32_t unit, int32_t& ierr);
void XMOV20(int64_t nmovnp, dms::RealArr tscra, dms::IntArr mastel, int32_t unit, int32_t& ierr);

// XMOVLB: LAMBAC (3 words an element: end 1, end 2, middle) at the vertex's ETA, the
// piecewise-linear curve through end 1 at 0, the middle at 0.5 and end 2 at 1; a negative option
// divides by sqrt((Wpy fy)^2 + (Wpz fy)^2) (TGEPA words 5, 6 of the element's geometry, TMAPA
// word 3 of its material) a value that is defined (an undefined one, dms::isUndefined, is left as
// it is); undefined where the element has no LAMBAC row, where a station that weighs in at the
// vertex is undefined (betweenStations), or where that divisor is 0, not finite or taken from an
// undefined word (TGEPA word 5 or 6, TMAPA word 3).
void XMOVLB(int64_t nmovnp, int32_t option, dms::IntArr mastel, dms::RealArr eta, dms::RealArr lambac,
            const ElementTable& el, int32_t mxgepr, dms::RealArr tgepa, int32_t mxmapr, dms::RealArr tmapa,
            dms::RealArr tscra, int32_t unit, int32_t& ierr);

// XMOVMA: density (TMAPA word 4) times the plate thickness of the thickness rule, for element
// types 9, 24, 25 and 15 (not reduced); a type-4 section whose flag word is not 1 takes
// 0.5 sqrt(A / 3.14159) (A word 1, the 4-byte 3.14159); section types 6 and above give 0. The
// undefined value where the density or the thickness (the dimension word, or A) is undefined
// (dms::isUndefined: the marker or NaN).
void XMOVMA(int64_t nmovnp, int32_t mxgepr, const ElementTable& el, dms::IntArr mgetyp, dms::RealArr tcrgeo,
            dms::IntArr mastel, dms::RealArr vrtxpr, dms::RealArr tscra, int32_t stride, dms::RealArr yzloc,
            dms::RealArr tmapa, int32_t mxmapr, int32_t unit, int32_t& ierr);

// XMOVTH: plate thickness by the thickness rule (element types reduced by 1000 above 1000);
// section type 9 takes the packed thickness of VRTXPR when its second value is at least 1 and the
// thickness finite and at most 10000.
void XMOVTH(int64_t nmovnp, int32_t mxgepr, const ElementTable& el, dms::IntArr mgetyp, dms::RealArr tcrgeo,
            dms::IntArr mastel, dms::RealArr vrtxpr, dms::RealArr tscra, int32_t stride, dms::RealArr yzloc,
            int32_t unit, int32_t& ierr);

}  // namespace animexp
