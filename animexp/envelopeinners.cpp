// The inner codes of the envelope, one row each.
#include <array>

#include "animexp/envelope.h"
#include "animexp/nodalcodes.h"

namespace animexp {

namespace {

constexpr EnvelopeInner kInners[] = {
    // Nodal results keep the signed value of largest magnitude.
    {.code = 244, .byMagnitude = true, .prepare = nullptr, .evaluate = nodalResultStep},
};

}  // namespace

std::span<const EnvelopeInner> envelopeInners() { return kInners; }

}  // namespace animexp
