// Wave records for the tests of the theory-carrying wave types.
#pragma once

#include <cstdint>
#include <vector>

namespace seaenv::testing {

// type, A, T, direction (degrees), phase, still-water level, depth, the ramp block (n pairs),
// word 2n + 9, then the theory words T(1), T(2), ...
inline std::vector<double> waveRecord(double type, double period, double dir, double phase, double depth,
                                      const std::vector<double>& theory, const std::vector<double>& ramp = {},
                                      double amplitude = 0, double swl = 0) {
  std::vector<double> r{type, amplitude, period, dir, phase, swl, depth, static_cast<double>(ramp.size() / 2)};
  r.insert(r.end(), ramp.begin(), ramp.end());
  r.push_back(0.0);
  r.insert(r.end(), theory.begin(), theory.end());
  return r;
}

// Theory word T(j) of such a record: record word 2n + 9 + j, n its ramp count.
inline double& theoryWord(std::vector<double>& rec, int64_t j) {
  return rec.at(static_cast<size_t>(2 * static_cast<int64_t>(rec.at(7)) + 9 + j - 1));
}

}  // namespace seaenv::testing
