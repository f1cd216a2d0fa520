// The rows of the result-type codes built.
#include <array>

#include "animexp/engine/engine.h"
#include "animexp/frames/displacement/dispcodes.h"
#include "animexp/frames/envelope/envelope.h"
#include "animexp/frames/load/loadcodes.h"
#include "animexp/frames/material/matcodes.h"
#include "animexp/frames/named/namedcodes.h"
#include "animexp/frames/nodal/nodalcodes.h"
#include "animexp/frames/strain/straincodes.h"
#include "animexp/frames/stress/stresscodes.h"
#include "animexp/meshbuild/meshbuild.h"

namespace animexp {

namespace {

// Row of a nodal vector frame, used for 263, 265 and 267. It leaves stored unset, so evaluateFrame
// does not refuse a step that is not stored; the ranges 264, 266 and 268 skip such steps in their
// own loop. Without words, as for 263 and 267, wordTaken accepts every word 1.
constexpr CodeRow nodalVector(int32_t code, std::span<const InputSpec> inputs, Evaluator evaluate, Words words = {}) {
  // VectorAndNodes makes bookScratch book 3 NMOVNP + 3 NNP values but report only 3 NMOVNP as the
  // frame's length. With NMOVNP = 100 and NNP = 40, TSCRA holds 420 values and 300 are handed out;
  // the other 120 are room for the evaluator. Zeroing comes before the evaluator runs, so entries
  // it does not write stay 0.
  return {.code = code, .kind = Kind::VectorFrame, .inputs = inputs, .length = ScratchLength::VectorAndNodes,
          .zeroed = true, .evaluate = evaluate, .words = words};
}

// Fixed range [0, 1].
constexpr CodeRow unitRange(int32_t code) {
  // Dispatch hands the pair out before it looks at any frame, and finishRange leaves it alone
  // because its width of 1 is far above 1e-8. The call must still get through startCall, so a
  // failed display mesh stops these codes too.
  return {.code = code, .kind = Kind::FixedRange, .fixedMin = 0.0, .fixedMax = 1.0};
}
// The failure class given here, not the frame's, decides how the range ends when the evaluator
// reports an error: Catalogue gives -48, Exit gives -1. The frame's own class still decides
// whether its evaluator writes straight into the caller's error word, so a range over a CallerWord
// frame has to be CallerWord as well, as 233 and 235 are.
constexpr CodeRow rangeOf(int32_t code, Kind kind, int32_t frame, Failure failure) {
  // Only a scan over the steps is worth keeping: runRange reads keep in that branch alone, and
  // hands the last range out again when its key and the watched arrays are unchanged. Rows 210,
  // 243 and 256 bypass this helper and so must set keep themselves.
  return {.code = code, .kind = kind, .paired = frame, .failure = failure, .keep = kind == Kind::RangeOverSteps};
}

// The words the codes take (word 1; a range code takes those of its frame). A word outside them
// would give a frame of zeros or of undefined values, or a failure the user cannot read.
constexpr WordSpan kForceComponents[] = {{1, 7}, {-7, -1}};
// Two spans, so that 4 to 6 are refused. The refusal then reads "the components 1 to 3 and 7 (7:
// von Mises)", and the range 211 takes the same words through its paired frame 206.
constexpr WordSpan kStressComponents[] = {{1, 3}, {7, 7}};
// A span of two is listed value by value, so the user reads "1 and 2" rather than "1 to 2".
constexpr WordSpan kMaterialSources[] = {{1, 2}};
constexpr WordSpan kNodalVectorComponents[] = {{1, 7}};
// Zero is a mode in its own right here, so unlike the component lists this span starts at 0. It
// serves 255 and, through the pairing, 256.
constexpr WordSpan kMassModes[] = {{0, 3}};
// Serves 260 directly and its range 259 through the pairing.
constexpr WordSpan kWindSelectors[] = {{1, 4}};
constexpr WordSpan kBladeComponents[] = {{1, 4}};
// The member check's design codes; 100 and below take the stored utilisation (0 makes the call a
// 249).
constexpr WordSpan kDesignCodes[] = {{INT32_MIN, 100}, {101, 102}, {201, 202}};
// Shared by 221, 222 and 223; their ranges 230 to 232 declare no words and so take these from the
// paired frame.
constexpr Words kVectorWords{.what = "the components", .spans = kNodalVectorComponents, .note = " (7: the resultant)"};
// The ranges 214, 215, 228 and 229 take these words from frames 219 and 220. For 228 and 229 a 2
// passes the check too, but dispatch then turns it into 1, so RELPA is not recalled.
constexpr Words kMaterialWords{.what = "the sources", .spans = kMaterialSources,
                               .note = " (1: the material table, 2: RELPA of the step)"};
// Only l is checked, as word 1 / 10000 against NLDCS; d passes unchecked. With three load cases,
// 20005 gives l = 2 and is taken, 40001 gives 4 and 9999 gives 0, and both are refused. The texts
// one and none replace the usual wording when NLDCS is 1 or below 1. When the count cannot be
// told, or IZNVER is 807 or lower, every word is taken.
constexpr Words kLoadWords{.what = "the load codes l x 10000 + d of the load cases l =",
                           .count = WordCount::LoadCases,
                           .one = "the load codes l x 10000 + d of the load case l =",
                           .none = "no load code, as the database holds no load case (NLDCS)"};

// The code selects the row through findRow, which returns the first match, so the order of rows is
// free but a repeated code would hide the later row. A paired code must have a Frame or
// VectorFrame row here, or dispatch ends the call in errorExit. For 209, runRange evaluates row
// 204 for each stored step and widens one pair. 272 has no row on purpose: dispatchedCode turns it
// into 208, 212, 236 or 243 by its inner code, and the failed lookup of any other is what produces
// the refusal.
constexpr CodeRow kRows[] = {
    // The build writes its own lines and sets the error word.
    {.code = 201, .kind = Kind::Mesh, .evaluate = buildDisplayMesh, .failure = Failure::CallerWord},
    {.code = 202, .kind = Kind::VectorFrame, .stored = true, .inputs = kSpecsOf<kDisplacementInputs>,
     .length = ScratchLength::Vector, .evaluate = displacementFrame, .failure = Failure::Catalogue},
    {.code = 204, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kComponentInputs>,
     .length = ScratchLength::VectorToFrame, .evaluate = componentFrame, .failure = Failure::Catalogue},
    unitRange(208),
    rangeOf(209, Kind::RangeOverSteps, 204, Failure::Catalogue),
    // The force range with a negative word 1 is the fixed [-1, 1] of the normalised forces.
    {.code = 210, .kind = Kind::RangeOverSteps, .paired = 205, .failure = Failure::Catalogue, .fixedMin = -1.0,
     .fixedMax = 1.0, .fixedWhenWord1Negative = true, .keep = true},
    // Forces, stresses, temperature and member utilisation.
    {.code = 203, .kind = Kind::Own, .inputs = kSpecsOf<kUtilisationInputs>, .failure = Failure::Catalogue,
     .own = utilisationFrame},
    {.code = 205, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kForceInputs>, .evaluate = forceFrame,
     .failure = Failure::Catalogue,
     .words = {.what = "the components", .spans = kForceComponents, .note = " (below 0: normalised by the capacity)"}},
    {.code = 206, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kStressInputs>, .evaluate = stressFrame,
     .failure = Failure::Catalogue,
     .words = {.what = "the components", .spans = kStressComponents, .note = " (7: von Mises)"}},
    {.code = 207, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kTemperatureInputs>,
     .evaluate = temperatureFrame, .failure = Failure::Catalogue},
    rangeOf(211, Kind::RangeOverSteps, 206, Failure::Catalogue),
    rangeOf(212, Kind::RangeOverSteps, 207, Failure::Catalogue),
    {.code = 249, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kVonMisesInputs>,
     .evaluate = vonMisesFrame, .failure = Failure::Catalogue},
    {.code = 261, .kind = Kind::Own, .inputs = kSpecsOf<kUtilisationInputs>, .failure = Failure::Catalogue,
     .own = utilisationFrame,
     .words = {.what = "the design codes", .spans = kDesignCodes,
               .note = ", or 100 and below for the stored utilisation"}},
    rangeOf(213, Kind::RangeOfFrame, 218, Failure::Catalogue),
    rangeOf(214, Kind::RangeOfFrame, 219, Failure::Catalogue),
    rangeOf(215, Kind::RangeOfFrame, 220, Failure::Catalogue),
    {.code = 216, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kLambacInputs>,
     .evaluate = lambacFrame, .failure = Failure::Catalogue},
    rangeOf(217, Kind::RangeOverSteps, 216, Failure::Catalogue),
    {.code = 218, .kind = Kind::Frame, .inputs = kSpecsOf<kThicknessInputs>, .evaluate = thicknessFrame,
     .failure = Failure::Catalogue},
    {.code = 219, .kind = Kind::Frame, .inputs = kSpecsOf<kMaterialInputs>, .evaluate = yieldFrame,
     .failure = Failure::Catalogue, .words = kMaterialWords},
    {.code = 220, .kind = Kind::Frame, .inputs = kSpecsOf<kMaterialInputs>, .evaluate = modulusFrame,
     .failure = Failure::Catalogue, .words = kMaterialWords},
    {.code = 224, .kind = Kind::Frame, .inputs = kSpecsOf<kZeroInputs>, .evaluate = zeroFrame18, .failure = Failure::CallerWord},
    {.code = 225, .kind = Kind::Frame, .inputs = kSpecsOf<kMassInputs>, .evaluate = massFrame},
    {.code = 226, .kind = Kind::Frame, .inputs = kSpecsOf<kZeroInputs>, .evaluate = zeroFrame20, .failure = Failure::CallerWord},
    rangeOf(227, Kind::RangeOfFrame, 218, Failure::Catalogue),
    // The material ranges take the material table for word 1 = 2 too.
    {.code = 228, .kind = Kind::RangeFromZero, .paired = 219, .failure = Failure::Catalogue, .word1TwoAsOne = true},
    {.code = 229, .kind = Kind::RangeFromZero, .paired = 220, .failure = Failure::Catalogue, .word1TwoAsOne = true},
    rangeOf(233, Kind::RangeOfFrame, 224, Failure::CallerWord),
    rangeOf(234, Kind::RangeOfFrame, 225, Failure::Exit),
    rangeOf(235, Kind::RangeOfFrame, 226, Failure::CallerWord),
    rangeOf(236, Kind::RangeOverSteps, 237, Failure::Exit),
    // The strain frame recalls its step's arrays itself, after its strain table is set up: which
    // it recalls depends on the version. TSCRA is not cleared first: STRVTX writes every one of its
    // NMOVNP values.
    {.code = 237, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kStrainInputs>, .zeroed = false,
     .evaluate = strainFrame, .failure = Failure::Exit},
    // Nodal and element results.
    {.code = 221, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kVelocityInputs>,
     .evaluate = velocityFrame, .words = kVectorWords},
    {.code = 222, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kAccelerationInputs>,
     .evaluate = accelerationFrame, .words = kVectorWords},
    {.code = 223, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kUnbalanceInputs>,
     .evaluate = unbalanceFrame, .words = kVectorWords},
    rangeOf(230, Kind::RangeOverSteps, 221, Failure::Exit),
    rangeOf(231, Kind::RangeOverSteps, 222, Failure::Exit),
    rangeOf(232, Kind::RangeOverSteps, 223, Failure::Exit),
    rangeOf(241, Kind::RangeOverSteps, 242, Failure::Exit),
    {.code = 242, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kElementResultInputs>,
     .evaluate = elementResultFrame, .subSelector = SubSelector::Word1,
     .words = {.what = "the components", .count = WordCount::ElementComponents, .note = " (of TELRES)",
               .one = "component"}},
    // The nodal-result range counts only the elements shown in the window.
    {.code = 243, .kind = Kind::RangeOverSteps, .paired = 244, .failure = Failure::Exit,
     .frameRange = nodalResultRange, .keep = true},
    {.code = 244, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kNodalResultInputs>,
     .evaluate = nodalResultFrame, .subSelector = SubSelector::Word1,
     .words = {.what = "the components", .count = WordCount::NodalComponents, .note = " (of TNPRES)",
               .one = "component"}},
    rangeOf(269, Kind::RangeOverSteps, 270, Failure::Exit),
    {.code = 270, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kPipeEndInputs>, .evaluate = pipeEndFrame},
    {.code = 271, .kind = Kind::Own, .failure = Failure::Catalogue, .own = envelopeFrame,
     .subSelector = SubSelector::Packed},
    // The damage frame asks for its stored step itself (a constant frame needs none).
    {.code = 273, .kind = Kind::Frame, .inputs = kSpecsOf<kDamageInputs>, .evaluate = damageFrame,
     .subSelector = SubSelector::Word1,
     .words = {.what = "the components", .count = WordCount::DamageComponents, .note = " (MxDamGPr)",
               .one = "component"}},
    {.code = 275, .kind = Kind::VectorFrame, .inputs = kSpecsOf<kRotatedAxesInputs>, .length = ScratchLength::Vector,
     .zeroed = true, .evaluate = rotatedAxesFrame},
    // Loads, masses, pressures, reactions and coefficients.
    {.code = 247, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kHydroInputs>, .evaluate = hydroFrame},
    rangeOf(248, Kind::RangeOverSteps, 247, Failure::Exit),
    {.code = 251, .kind = Kind::Frame, .inputs = kSpecsOf<kElementLoadInputs>, .zeroed = true,
     .evaluate = elementLoadFrame, .failure = Failure::Catalogue, .words = kLoadWords},
    rangeOf(252, Kind::RangeOfFrame, 251, Failure::Catalogue),
    {.code = 253, .kind = Kind::VectorFrame, .inputs = kSpecsOf<kNodalLoadInputs>,
     .length = ScratchLength::VectorAndNodes, .zeroed = true, .evaluate = nodalLoadFrame, .failure = Failure::Catalogue,
     .words = kLoadWords},
    rangeOf(254, Kind::RangeOfFrame, 253, Failure::Catalogue),
    {.code = 255, .kind = Kind::VectorFrame, .inputs = kSpecsOf<kNodalMassInputs>, .length = ScratchLength::Vector,
     .zeroed = true, .evaluate = nodalMassFrame, .failure = Failure::Catalogue,
     .words = {.what = "the modes", .spans = kMassModes, .note = " (0, 1 or 3: nodal masses; 2 or 3: moving masses)"}},
    // The mass range evaluates the frame of the step given before its loop.
    {.code = 256, .kind = Kind::RangeOverSteps, .paired = 255, .failure = Failure::Exit, .frameFirst = true,
     .keep = true},
    rangeOf(257, Kind::RangeOverSteps, 258, Failure::Exit),
    {.code = 258, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kPressureInputs>, .evaluate = pressureFrame,
     .subSelector = SubSelector::Word1},
    rangeOf(259, Kind::RangeOverSteps, 260, Failure::Exit),
    {.code = 260, .kind = Kind::Frame, .stored = true, .inputs = kSpecsOf<kWindInputs>, .evaluate = windFrame,
     .words = {.what = "the selectors", .spans = kWindSelectors, .note = " (the direction tables of ELMCOEFF)"}},
    nodalVector(263, kSpecsOf<kConcentratedLoadInputs>, concentratedLoadFrame),
    rangeOf(264, Kind::RangeOverSteps, 263, Failure::Exit),
    nodalVector(265, kSpecsOf<kBladeLoadInputs>, bladeLoadFrame, {.what = "the components", .spans = kBladeComponents}),
    rangeOf(266, Kind::RangeOverSteps, 265, Failure::Exit),
    nodalVector(267, kSpecsOf<kReactionInputs>, reactionFrame),
    rangeOf(268, Kind::RangeOverSteps, 267, Failure::Exit),
    {.code = 238, .kind = Kind::Own, .failure = Failure::Catalogue, .own = eigenmodeFrame,
     .words = {.what = "the modes", .count = WordCount::Modes, .note = " (NEIG)", .one = "mode"}},
    {.code = 239, .kind = Kind::Own, .own = namedArrayRange},
    {.code = 240, .kind = Kind::Own, .own = namedArrayFrame},
    unitRange(250),
    unitRange(262),
    unitRange(274),
    unitRange(276),
};

}  // namespace

// The word check and codeKnown both search these rows, so a new row is known to them at once. The
// array is static, which lets rowOf and findRow return pointers into it.
std::span<const CodeRow> engineCodes() { return kRows; }

}  // namespace animexp
