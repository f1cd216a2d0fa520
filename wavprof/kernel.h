// The member-kernel skeleton shared by the wave-type kernels: the head (clear the outputs, the
// sea-bottom test, the member words, the current in member axes, the point shifted against the
// reference current), the dry test with the relative submergence, and the force tail.
//
// Arguments common to the kernels:
//   t       time (s)
//   walopr  the array of wave and current records (8-byte reals); list holds the 1-based
//           positions of the load case's records in it (count of them read)
//   point   (x, y, z) of the point (m)
//   mvel, macc  velocity (m/s) and acceleration (m/s2) of the member, global axes
//   memrec  the member record (50 reals and, from word 51, a direction-coefficient record)
//   T       3 x 3 matrix of the member axes by columns
//   curvec  current at the point (words 1-3) and reference current (words 4-6), m/s
//   force   force per unit length out (words 1-3, N/m)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "dms/workspace.h"

namespace wavprof::detail {

// Word k (1-based) of a span of reals.
inline double& at(std::span<double> v, int k) { return v[static_cast<std::size_t>(k - 1)]; }
inline double at(std::span<const double> v, int k) { return v[static_cast<std::size_t>(k - 1)]; }

// Values the skeleton reads from MEMREC and derives for one point.
struct Member {
  double D = 0, Cd = 0, Cm = 0, rho = 0, g = 0, krf = 0;  // MEMREC words 1, 2, 3, 6, 7, 8
  int32_t opt1 = 0, opt2 = 0;                             // MEMREC words 29 and 30 rounded
  std::array<double, 3> c{};                              // current at the point, member axes
  std::array<double, 4> Q{};                              // point shifted against the reference current, g
  double h = 0;                                           // half-diameter submergence
  double r = 1;                                           // relative submergence
};

enum class Head { Go, Done, Fail };

// The head of a kernel: clears the outputs (MEMREC word 12 = the period of r1), reads the member
// words and turns the current into member axes; Done when the point lies at or under the sea
// bottom of r1 (its still-water level less its depth), Fail when the current cannot be turned.
Head kernelHead(double t, dms::ConstWorkSpace r1, std::span<const double> point, std::span<double> memrec,
                std::span<const double> T, std::span<const double> curvec, std::span<double> force, Member& m);
// The dry test: zeta = z - (swl + eta) into MEMREC words 10 and 11; false (MEMREC word 9 = 1)
// when the point is dry, else the relative submergence in m.r.
bool kernelSubmerged(double z, double swl, double eta, std::span<double> memrec, std::span<const double> T,
                     Member& m);
// The force tail: the Morison force of MEMREC words 13 to 18, scaled by m.r, with the
// near-surface correction when surfCorr; e lowered on a failure.
void kernelForce(double t, std::span<double> memrec, std::span<const double> mvel, std::span<const double> macc,
                 std::span<const double> T, std::span<const double> curvec, std::span<double> force, const Member& m,
                 bool surfCorr, int32_t lun, int32_t& e);
// Kinematics of one listed wave record at Q (member axes) for the list kernels: velocity and
// acceleration out, eta the elevation sum; false sends the kernel to its error exit, a lowered
// e too.
using RecordKinematics = std::function<bool(dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
                                            std::span<double, 3> acc, double eta, double g, int32_t& e)>;
// The whole skeleton of a kernel over the listed records (LOAD01, LOAD02, LOAD04): head, the
// elevation sum over the wave records at the shifted point, dry test, the sums of the records'
// kinematics (velocities times KRF) plus the current, the force; on failure the line of `routine`.
void listKernel(const char* routine, bool surfCorr, const RecordKinematics& kin, double t, dms::WorkSpace walopr,
                std::span<const int32_t> list, int32_t count, std::span<const double> point,
                std::span<const double> mvel, std::span<const double> macc, std::span<double> memrec,
                std::span<const double> T, std::span<const double> curvec, std::span<double> force, int32_t lun,
                int32_t& ierr);
// The record at list entry i (0-based) of walopr.
dms::WorkSpace listed(dms::WorkSpace walopr, std::span<const int32_t> list, int32_t i);
// The first of the count listed records whose type is `type` and whose head (words 1 to 8 and
// the ramp table) lies in walopr; empty when the list holds none.
dms::WorkSpace firstOfType(dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count, int32_t type);
// Type of a record: word 1 rounded.
int32_t typeOf(dms::ConstWorkSpace rec);
// First decimal of word 1: round((w - round(w)) 10).
int32_t firstDecimal(dms::ConstWorkSpace rec);

// The linear wave at Q of LOA01A and LOA01B before their turn into member axes (velocity and
// acceleration in global axes): form 'a' measures the depth decay from the reduced surface, 'b' from the total
// surface with the depth d + eta. A record of another type than 1 writes the two lines naming
// `routine` and returns false with ierr lowered.
bool linearWave(const char* routine, char form, double t, dms::WorkSpace rec, std::span<const double> Q,
                std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun,
                int32_t& ierr);
// The kinematics of a record along its direction theta (rad), ramped by r: velocity
// (cos theta vh r, sin theta vh r, vz r), acceleration likewise, taken into member axes; a failure
// writes the line of `routine` and lowers ierr by one.
void placeRecord(const char* routine, double theta, double vh, double vz, double ah, double az, double r,
                 std::span<const double> T, std::span<double, 3> vel, std::span<double, 3> acc, int32_t lun,
                 int32_t& ierr);
// Takes vel and acc into member axes; false when VECTRA fails.
bool toMember(std::span<const double> T, std::span<double, 3> vel, std::span<double, 3> acc);

}  // namespace wavprof::detail
