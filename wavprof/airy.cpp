#include "wavprof/airy.h"

#include <array>

#include "dms/recfmt.h"
#include "seaenv/elevation.h"
#include "wavprof/kernel.h"

namespace wavprof {

namespace {

void linearRecord(const char* layout, char form, double t, dms::WorkSpace rec, std::span<const double> Q,
                  std::span<const double> T, std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g,
                  int32_t lun, int32_t& ierr) {
  if (!detail::linearWave(layout, form, t, rec, Q, vel, acc, eta, g, lun, ierr)) return;
  if (!detail::toMember(T, vel, acc)) {
    dms::wrfmt(lun, layout);
    ierr -= 1;
  }
}

}  // namespace

void LOA01A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  linearRecord("(/,2X,'*** ERROR IN LOA01A ***')", 'a', t, rec, Q, T, vel, acc, eta, g, lun, ierr);
}

void LOA01B(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<const double> T,
            std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  linearRecord("(/,2X,'*** ERROR IN LOA01B ***')", 'b', t, rec, Q, T, vel, acc, eta, g, lun, ierr);
}

void LOAD01(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr) {
  auto fail = [&] {
    dms::wrfmt(lun, "(/,2X,'*** ERROR IN LOAD01 ***')");
    ierr -= 1;
  };
  detail::Member m;
  dms::WorkSpace r1 = detail::listed(walopr, list, 0);
  detail::Head head = detail::kernelHead(t, r1, point, memrec, T, curvec, force, m);
  if (head == detail::Head::Done) return;
  if (head == detail::Head::Fail) return fail();
  int32_t e = 0;
  double eta = 0;
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = detail::listed(walopr, list, i);
    if (detail::typeOf(rec) <= 1000) eta = eta + seaenv::SEALEV(t, rec, m.Q, lun, e);
  }
  if (e != 0) return fail();
  if (!detail::kernelSubmerged(point[2], r1.RWA(6), eta, memrec, T, m)) return;
  std::array<double, 3> u = m.c, a{};
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = detail::listed(walopr, list, i);
    if (detail::typeOf(rec) > 1000) continue;
    std::array<double, 3> v{}, ac{};
    int32_t dec = detail::firstDecimal(rec);
    if (dec == 0) {
      LOA01A(t, rec, m.Q, T, v, ac, eta, m.g, lun, e);
    } else if (dec == 1) {
      LOA01B(t, rec, m.Q, T, v, ac, eta, m.g, lun, e);
    } else {
      return fail();
    }
    if (e != 0) return fail();
    for (int j = 0; j < 3; ++j) {
      u[j] = u[j] + m.krf * v[j];
      a[j] = a[j] + ac[j];
    }
  }
  for (int j = 0; j < 3; ++j) {
    detail::at(memrec, 13 + j) = u[j];
    detail::at(memrec, 16 + j) = a[j];
  }
  detail::kernelForce(t, memrec, mvel, macc, T, curvec, force, m, true, lun, e);
  if (e != 0) fail();
}

}  // namespace wavprof
