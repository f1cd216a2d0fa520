// The printed reports of the shell buckling check: the input report and the output report on the
// print unit, and the input echo on unit 21 between "BeginDirtyInput" and "EndDirtyInput".
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "sections/shell_input.h"

namespace sections::detail {

// The unit of the input echo; no program opens it, so the unit table sends it to "fort.21".
inline constexpr int32_t kC202EchoUnit = 21;

// Writes the input report of the arguments (unconverted, forces before the load factor) to a.lun;
// ierrOnEntry is the check's error word as it came in.
void c202InputReport(const C202Args& a, int32_t ierrOnEntry);

// Writes the output report to lun: the concluding text (40 characters), result words 1-13 and 40,
// and the five mode utilisations etaY, etaU, etaP, etaS, etaR.
void c202OutputReport(int32_t lun, std::string_view conclusion, std::span<const double> res,
                      std::span<const double, 5> eta);

// Writes the input echo to unit 21; L_B is the distance between effective supports as used.
void c202Echo(const C202Args& a, double L_B);

}  // namespace sections::detail
