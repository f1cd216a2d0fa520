// Test helpers of Trov's tests: the builder's database written for a run, the real trov run on
// it with one command, a stored word of step 1 or of a once-stored array patched, the undefined marker and NaN as the database stores them, a line of the surface-data
// series as Trov writes it, and the 3-vector arithmetic the expected series are worked out with.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace trovtest {

// The undefined marker (the 4-byte 3.4028235e38) and NaN, the two forms of an undefined word.
inline const double kMarker = std::numeric_limits<float>::max();
inline const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Writes the model's database to path (in the other byte order when asked), its messages to no
// unit; a failure fails the test.
inline void writeDb(const dbbuild::Model& m, const std::string& path, bool bigEndian = false) {
  dbbuild::WriteOptions o;
  o.bigEndian = bigEndian;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, path, o, err)) << err;
}

// The real trov (size argument 2) on the model written as model.raf, with a command file of the one
// command: its status and screen; the output is out.txt.
inline testsupport::ProgramRun runTrov(const dbbuild::Model& m, const std::string& command) {
  std::string err;
  EXPECT_TRUE(dbbuild::writeDatabase(m, "model.raf", {.msgUnit = 0}, err)) << err;
  testsupport::writeFile("cmd.txt", command + "\n");
  return testsupport::runProgram("front/trov", "2", "model.raf\ncmd.txt\nout.txt\n");
}

// Word `word` (from 1; 0: every word) of the named array's once-stored copy replaced by value.
inline void patchOnce(dbbuild::Model& m, const std::string& name, std::size_t word, double value) {
  std::vector<double>& v = m.array(name).once.reals;
  if (word == 0) v.assign(v.size(), value);
  else v.at(word - 1) = value;
}

// Word `word` (from 1) of the named array at step 1 replaced by value.
inline void patchStepOne(dbbuild::Model& m, const std::string& name, std::size_t word, double value) {
  dbbuild::Array& a = m.array(name);
  a.atStep = [old = a.atStep, word, value](int32_t s) {
    dbbuild::Values v = old(s);
    if (s == 1) v.reals.at(word - 1) = value;
    return v;
  };
}

// A line of the surface-data series: the abscissa (F12.4) and the frame's largest value (1P,E12.4).
inline std::string line(double abscissa, double value) {
  char b[40];
  std::snprintf(b, sizeof b, "%12.4f%12.4E\n", abscissa, value);
  return b;
}

// 3-vectors: the three values of v from index first, sum, multiple, dot and cross products.
using Vec = std::array<double, 3>;
inline Vec at(const std::vector<double>& v, std::size_t first) { return {v[first], v[first + 1], v[first + 2]}; }
inline Vec add(Vec a, Vec b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec scale(double s, Vec a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec cross(Vec a, Vec b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace trovtest
