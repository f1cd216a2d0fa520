// The rows of the result-type codes built.
#include <array>

#include "animexp/codeprocs.h"
#include "animexp/engine.h"
#include "animexp/meshbuild.h"
#include "animexp/straincodes.h"

namespace animexp {

namespace {

// Used by the thickness frame 218 alone. The ranges 213 and 227 need no list of their own, as they
// are paired with that frame.
constexpr std::string_view kSectionArrays[] = {"MELTYP", "MELGEO", "MGETYP", "TCRGEO", "YZLOC", "VRTXPR", "MASTEL"};
// The names of kSectionArrays plus MELMAT and TMAPA, for frame 225. It is a separate copy, so a
// name added to the section list does not reach it.
constexpr std::string_view kMassArrays[] = {"MELTYP", "MELGEO", "MGETYP", "TCRGEO", "YZLOC",
                                            "VRTXPR", "MASTEL", "MELMAT", "TMAPA"};
// Shared by 219 and 220. RELPA is left out because it is wanted only for word 1 = 2 and comes
// through kStepRelpa.
constexpr std::string_view kMaterialArrays[] = {"MELTYP", "MELMAT", "MATYP", "TMAPA", "MASTEL"};
// LAMBAC itself is not in this list: row 216 names it among its recalls, through kLambac.
constexpr std::string_view kLambacArrays[] = {"MELTYP", "MELGEO", "MELMAT", "TGEPA",
                                              "TMAPA",  "ETA",    "VRTXPR", "MASTEL"};
// Shared by 224 and 226, so a name added here is asked of both.
constexpr std::string_view kZeroArrays[] = {"MELTYP", "MASTEL"};
constexpr std::string_view kStrainArrays[] = {"MELGEO", "MELMAT", "MELTYP", "MELEX", "MGETYP",
                                              "MELMOD", "TCRGEO", "TMAPA",  "THAPA"};
// The condition ties the recall to word 1 = 2, so 219 and 220 do not ask for a stored RELPA with
// word 1 = 1.
constexpr RecallSpec kStepRelpa[] = {{"RELPA", RecallWhen::Word1Is2}};
constexpr RecallSpec kLambac[] = {{"LAMBAC"}};

// Fixed range [0, 1].
constexpr CodeRow unitRange(int32_t code) {
  // The pair is constant, so the row names no frame, arrays or evaluator and leaves its failure
  // class at the default.
  return {.code = code, .kind = Kind::FixedRange, .fixedMin = 0.0, .fixedMax = 1.0};
}
// A range row carries no arrays; paired points at the frame row that lists them. With 217 and 216,
// for example, it makes 217 the range of frame 216. Rows 210, 228 and 229 are written out because
// they set further fields.
constexpr CodeRow rangeOf(int32_t code, Kind kind, int32_t frame, Failure failure) {
  return {.code = code, .kind = kind, .paired = frame, .failure = failure};
}

// Each code stands once, so a search by code has one answer. Designated initialisers must follow
// the order in which CodeRow declares its members, or the row does not compile.
constexpr CodeRow kRows[] = {
    // The build writes its own lines and sets the error word.
    {.code = 201, .kind = Kind::Mesh, .evaluate = buildDisplayMesh, .failure = Failure::CallerWord},
    unitRange(208),
    // The force range with a negative word 1 is the fixed [-1, 1] of the normalised forces.
    {.code = 210, .kind = Kind::RangeOverSteps, .paired = 205, .failure = Failure::Catalogue, .fixedMin = -1.0,
     .fixedMax = 1.0, .fixedWhenWord1Negative = true},
    rangeOf(213, Kind::RangeOfFrame, 218, Failure::Catalogue),
    rangeOf(214, Kind::RangeOfFrame, 219, Failure::Catalogue),
    rangeOf(215, Kind::RangeOfFrame, 220, Failure::Catalogue),
    {.code = 216, .kind = Kind::Frame, .stored = true, .recalls = kLambac, .locates = kLambacArrays,
     .evaluate = lambacFrame, .failure = Failure::Catalogue},
    rangeOf(217, Kind::RangeOverSteps, 216, Failure::Catalogue),
    {.code = 218, .kind = Kind::Frame, .locates = kSectionArrays, .evaluate = thicknessFrame,
     .failure = Failure::Catalogue},
    {.code = 219, .kind = Kind::Frame, .recalls = kStepRelpa, .locates = kMaterialArrays, .evaluate = yieldFrame,
     .failure = Failure::Catalogue},
    {.code = 220, .kind = Kind::Frame, .recalls = kStepRelpa, .locates = kMaterialArrays, .evaluate = modulusFrame,
     .failure = Failure::Catalogue},
    {.code = 224, .kind = Kind::Frame, .locates = kZeroArrays, .evaluate = zeroFrame18, .failure = Failure::CallerWord},
    {.code = 225, .kind = Kind::Frame, .locates = kMassArrays, .evaluate = massFrame},
    {.code = 226, .kind = Kind::Frame, .locates = kZeroArrays, .evaluate = zeroFrame20, .failure = Failure::CallerWord},
    rangeOf(227, Kind::RangeOfFrame, 218, Failure::Catalogue),
    // The material ranges take the material table for word 1 = 2 too.
    {.code = 228, .kind = Kind::RangeFromZero, .paired = 219, .failure = Failure::Catalogue, .word1TwoAsOne = true},
    {.code = 229, .kind = Kind::RangeFromZero, .paired = 220, .failure = Failure::Catalogue, .word1TwoAsOne = true},
    rangeOf(233, Kind::RangeOfFrame, 224, Failure::CallerWord),
    rangeOf(234, Kind::RangeOfFrame, 225, Failure::Exit),
    rangeOf(235, Kind::RangeOfFrame, 226, Failure::CallerWord),
    rangeOf(236, Kind::RangeOverSteps, 237, Failure::Exit),
    // The strain frame recalls its step's arrays itself: which it recalls depends on the version.
    {.code = 237, .kind = Kind::Frame, .stored = true, .locates = kStrainArrays, .zeroed = true,
     .evaluate = strainFrame, .failure = Failure::Exit},
    {.code = 239, .kind = Kind::Own, .own = namedArrayRange},
    {.code = 240, .kind = Kind::Own, .own = namedArrayFrame},
    unitRange(250),
    unitRange(262),
    unitRange(274),
    unitRange(276),
};

}  // namespace

// The rows have static storage, so the span and pointers into it stay valid for the whole run.
std::span<const CodeRow> engineCodes() { return kRows; }

}  // namespace animexp
