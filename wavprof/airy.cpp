/*
 * Runs linear wave records through the shared member kernel in wavprof::detail. LOAD01 gives
 * listKernel a callback; listKernel sums the elevations first, calls back for a record with that
 * total, then stores the kinematics and the force. The callback picks LOA01A or LOA01B, which
 * differ just in the form letter that linearRecord passes to linearWave before the result is
 * turned into member axes.
 */
#include "wavprof/airy.h"

#include <array>

#include "dms/failure.h"
#include "wavprof/kernel.h"

namespace wavprof {

namespace {

void linearRecord(const char* routine, char form, double t, dms::WorkSpace rec, std::span<const double> Q,
                  std::span<const double> T, std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g,
                  int32_t lun, int32_t& ierr) {
  // linearWave has already reported a record of the wrong type under this routine's name, so a
  // second report here would lower ierr twice.
  if (!detail::linearWave(routine, form, t, rec, Q, vel, acc, eta, g, lun, ierr)) return;
  if (!detail::toMember(T, vel, acc)) {
    dms::failRoutine(lun, routine, ierr);
  }
}

}  // namespace

void LOA01A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  linearRecord("LOA01A", 'a', t, rec, Q, T, vel, acc, eta, g, lun, ierr);
}

void LOA01B(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  linearRecord("LOA01B", 'b', t, rec, Q, T, vel, acc, eta, g, lun, ierr);
}

void LOAD01(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr) {
  // The first decimal of the type word chooses the form of the linear kernel.
  auto kin = [&](dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v, std::span<double, 3> a,
                 double eta, double g, int32_t& e) {
    // A type word of 1.0 gives 0 and form a, 1.1 gives 1 and form b.
    int32_t dec = detail::firstDecimal(rec);
    if (dec == 0) LOA01A(t, rec, Q, T, v, a, eta, g, lun, e);
    else if (dec == 1) LOA01B(t, rec, Q, T, v, a, eta, g, lun, e);
    // False for another decimal makes listKernel fail; errors inside the chosen routine reach it
    // through e.
    return dec == 0 || dec == 1;
  };
  detail::listKernel("LOAD01", true, kin, t, walopr, list, count, point, mvel, macc, memrec,
                     T, curvec, force, lun, ierr);
}

}  // namespace wavprof
