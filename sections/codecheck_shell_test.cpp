// The shell branch of CodeCheck: a stiffened cylinder or cone reaches the shell buckling check
// with its forces in N and N mm; expected values are the shell check's own worked cases
// (independent arithmetic of the formulas).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "sections/codecheck.h"
#include "sections/forcewords.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/shellwords.h"

namespace sections {
namespace {

using detail::at;

std::vector<double> record(int n, const std::vector<std::pair<int, double>>& words) {
  std::vector<double> r(static_cast<size_t>(n), 0.0);
  for (auto [k, v] : words) r[static_cast<size_t>(k - 1)] = v;
  return r;
}

// D 2000, t 20, Fy 355, E 210000, 12 m, gamma_M 1.15; three rings at 2500 mm; pressure 0.2 MPa.
// The geometry block at word 30, the longitudinal group (no stiffeners) at 35, the ring group at
// 40 with its stiffener block at 50 (profile from in-block word 9, properties from 14; in-block
// words P2 + 1 and P2 + 5 are not read).
constexpr int kG = 30;
constexpr int kA = 35;
constexpr int kB = 40;
constexpr int kP1 = 9;
constexpr int kP2 = 14;
constexpr int ring(int k) { return kB + shell::kBlock + k - 1; }
const std::vector<std::pair<int, double>> kRinged = {
    {shell::kType, 101},                       {shell::kFY, 355},
    {shell::kEMod, 210000},                    {shell::kLength, 12},
    {shell::kPressure, 0.2},                   {shell::kGammaM, 1.15},
    {shell::kGammaF, 1.0},                     {shell::kGeometryAt, kG},
    {shell::kLongAt, kA},                      {shell::kRingAt, kB},
    {kG + shell::kD1, 2000},                   {kG + shell::kT, 20},
    {kG + shell::kD2, 2000},                   {kA + shell::kCount, 0},
    {kB + shell::kCount, 3},                   {kB + shell::kSpacing, 2500},
    {kB + shell::kDefaultFY, 345},             {ring(1), 1},
    {ring(shell::kBlockFY), 0},                {ring(shell::kBlockWord3), 7},
    {ring(shell::kProfileAt), kP1},            {ring(shell::kPropsAt), kP2},
    {ring(kP1 + shell::kWebHeight), 300},      {ring(kP1 + shell::kWebThickness), 12},
    {ring(kP1 + shell::kFlangeWidth), 150},    {ring(kP1 + shell::kFlangeThickness), 20},
    {ring(kP1 + shell::kFlangeEcc), 0},        {ring(kP2 + shell::kArea), 6600},
    {ring(kP2 + 1), 0},                        {ring(kP2 + shell::kTorsion), 1.2e6},
    {ring(kP2 + shell::kIStrong), 1.1e8},      {ring(kP2 + shell::kIWeak), 5.7e6},
    {ring(kP2 + 5), 0},                        {ring(kP2 + shell::kCentroid), 190},
    {ring(kP2 + shell::kShearCentre), 290}};

std::vector<double> runShell(int32_t itype, const std::vector<double>& shell, std::array<double, 6> force,
                             double toN, double toNmm, int32_t& ierr) {
  std::vector<double> result(100, 0.5);
  std::vector<double> sect(10, 0.0), plate(80, 0.0), memb(8, 1.0), work(10, 0.0);
  CodeCheck(8, "SNAME_LRFD", itype, sect, 12000.0, memb, force, work, 1, plate, work, result, shell, 6, ierr, toN,
            toNmm);
  return result;
}

TEST(CodeCheck, ShellSectionGetsTheShellCheck) {
  const std::vector<double> shell = record(75, kRinged);
  struct Row {
    const char* name;
    std::array<double, 6> force;  // N, Qy, Qz, Mx, My, Mz in the caller's units
    double toN, toNmm;
  };
  const Row rows[] = {
      {"N and N mm", {8e6, 0, 0, 0, 2e9, 0}, 1.0, 1.0},
      {"N and N m (a metre database)", {8e6, 0, 0, 0, 2e6, 0}, 1.0, 1000.0},
      {"kN and kN m", {8e3, 0, 0, 0, 2e3, 0}, 1000.0, 1e6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t ierr = 0;
    std::vector<double> res = runShell(101, shell, row.force, row.toN, row.toNmm, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(at(res, ccres::kUtil), 0.39987446780061536);
    EXPECT_EQ(at(res, ccres::kKind), 101);
    EXPECT_EQ(at(res, ccres::kShellCase), 1);   // shell case
    EXPECT_EQ(at(res, ccres::kShellAngle), 90);  // load angle (deg)
    EXPECT_EQ(at(res, ccres::kShellForces), -8000000.0);
    EXPECT_EQ(at(res, ccres::kShellForces + ccforce::kMy - 1), -2000000000.0);
  }
}

TEST(CodeCheck, ShellRowWithoutRecordOrBroken) {
  int32_t ierr = 0;
  // A row that does not claim the shell layout: no check, word 20 the type, no error.
  std::vector<double> res = runShell(102, std::vector<double>(60, 1.0), {1e6, 0, 0, 0, 0, 0}, 1, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(at(res, ccres::kUtil), 999);
  EXPECT_EQ(at(res, ccres::kKind), 102);
  res = runShell(101, record(shell::kHeadWords - 1, {{shell::kType, 101}}), {1e6, 0, 0, 0, 0, 0}, 1, 1,
                 ierr);  // too short for the head
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(at(res, ccres::kUtil), 999);
  // A record that claims the layout but breaks it (zero wall thickness): the shell check's line
  // and CodeCheck's, error word one lower, word 1 999.
  std::vector<double> broken = record(75, kRinged);
  at(broken, kG + shell::kT) = 0.0;
  res = runShell(101, broken, {1e6, 0, 0, 0, 0, 0}, 1, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(at(res, ccres::kUtil), 999);
}

}  // namespace
}  // namespace sections
