// The builder's presets by name, as zpdbbuild --preset NAME writes them: one table, read by the
// tool and by the tests that sweep every preset.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

struct Preset {
  std::string_view name;
  // The preset's model; elements and steps size the large preset (the others ignore them).
  Model (*make)(int32_t elements, int32_t steps);
};
// Every preset, in the order the tool's usage names them.
std::span<const Preset> presets();
// The preset of the name; nullptr when there is none.
const Preset* findPreset(std::string_view name);

}  // namespace dbbuild
