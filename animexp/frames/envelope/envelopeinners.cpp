// The inner codes of the envelope, one row each.
#include <array>

#include "animexp/frames/envelope/envelope.h"
#include "animexp/frames/nodal/nodalcodes.h"
#include "animexp/frames/strain/straincodes.h"
#include "animexp/frames/stress/stresscodes.h"

namespace animexp {

namespace {

constexpr EnvelopeInner kInners[] = {
    // Nodal results keep the signed value of largest magnitude.
    {.code = 244, .byMagnitude = true, .inputs = kSpecsOf<kNodalResultInputs>, .prepare = nullptr,
     .evaluate = nodalResultStep},
    // Utilisation (never recomputed) and temperature by value.
    {.code = 203, .byMagnitude = false, .inputs = kSpecsOf<kUtilisationInputs>, .prepare = nullptr,
     .evaluate = utilisationStep},
    {.code = 207, .byMagnitude = false, .inputs = kSpecsOf<kTemperatureInputs>, .prepare = nullptr,
     .evaluate = temperatureStep},
    // Strain, by value; its table booked at the set-up where the database has none.
    {.code = 237, .byMagnitude = false, .inputs = kStrainStepRecalls, .prepare = strainEnvelopePrepare,
     .evaluate = strainEnvelopeEvaluate},
};

}  // namespace

std::span<const EnvelopeInner> envelopeInners() { return kInners; }

}  // namespace animexp
