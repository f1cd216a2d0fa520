/*
 * Evaluates a station series by looking up its arrays by name in the image inside the wave record,
 * choosing the nearest station and interpolating linearly in time. SEAL06 goes through imageWave,
 * which checks the record, runs Load06c and keeps the last good elevation. Load06c checks the
 * counts against the arrays before Load06d indexes them. A bad record lowers ierr and adds a
 * message at each level, while a position that is too short breaks the contract.
 */
#include "seaenv/station.h"

#include <algorithm>
#include <cmath>

#include "dms/arrview.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/util.h"
#include "seaenv/records.h"
#include "seaenv/state.h"

namespace seaenv {

namespace {
constexpr double kFar = 1e35f;           // distance that every station beats
constexpr double kNoWidth = 1e-35;       // time steps not above this give weight 0
}  // namespace

namespace detail {

dms::WorkSpace realArray(dms::WorkSpace image, const char* name, int32_t lun, int32_t& ierr) {
  dms::WorkSpace out;
  // A failed lookup only lowers ierr, so the caller can make several lookups and test the counter
  // once.
  if (dms::locateStorage(image, name, 2, dms::PointerQuery::Argtip, lun, out) != dms::Located::Found)
    dms::lowerError(ierr);
  return out;
}

double imageWave(int32_t want, const char* routine, double& last, ImageLoader load, double t, dms::WorkSpace rec,
                 std::span<const double> pos, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 4, "position record needs x, y, z and g");
  int32_t type = recordType(rec);
  if (type != want || !waveHeadFits(rec)) {
    failType(lun, routine, type, ierr);
    return last;
  }
  // The loader gets its own counter, so an ierr that is already negative on entry is not taken for
  // a failure of this load.
  int32_t sub = 0;
  double elev = 0;
  load(recordImage(rec), t, pos, elev, lun, sub);
  if (sub < 0) {
    dms::failRoutine(lun, routine, ierr);
    return last;
  }
  last = elev;
  return last;
}

}  // namespace detail

void Load06c(dms::WorkSpace image, double t, std::span<const double> pos, double& elev, int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "Load06c", ierr); };
  // The image's size words bound every booking in it: one that claims more than the record
  // holds is refused before any lookup.
  if (!imageFits(image)) return fail();
  int32_t e = 0;
  dms::WorkSpace mstru = dms::namedIntArray(image, "MSTRU", lun, e);
  dms::ConstWorkSpace tims = detail::realArray(image, "TIMS", lun, e);
  dms::ConstWorkSpace elv = detail::realArray(image, "ELV", lun, e);
  dms::ConstWorkSpace tcoord = detail::realArray(image, "TCOORD", lun, e);
  if (e < 0) return fail();
  int32_t nsnp = dms::GTSTRU(mstru, "NSNP", lun, e);
  int32_t nstep = dms::GTSTRU(mstru, "NSTEP", lun, e);
  if (e < 0) return fail();
  // The counts must fit the arrays.
  int64_t steps = std::max(nstep, 0), stations = std::max(nsnp, 0);
  // With NSNP 3 and coordinates for two stations, TCOORD holds 6 reals where 9 are needed, and the
  // load fails.
  if (nreals(tims) < steps || nreals(elv) < steps * stations ||
      nreals(tcoord) < 3 * stations)
    return fail();
  Load06d(t, pos, elv, tims, nstep, nsnp, tcoord, elev);
}

void Load06d(double t, std::span<const double> pos, dms::ConstWorkSpace elv, dms::ConstWorkSpace tims, int32_t nstep,
             int32_t nsnp, dms::ConstWorkSpace tcoord, double& elev) {
  elev = 0;
  // TIMIVL reads time nstep first, so a count beyond the table has to stop here.
  if (nstep > nreals(tims)) return;
  int32_t k = 0;
  double w = 0;
  TIMIVL(t, tims, 1, nstep, 1, k, w);
  // At or outside the first and last time (and for an empty series) the elevation stays 0.
  if (k < 1) return;
  int32_t s = NRSSTA(pos, tcoord, nsnp);
  if (s < 1) return;
  // ELV holds nsnp values for each time: with 2 stations, k = 1 and s = 2 give elements 2 and 4.
  int64_t e1 = int64_t{k - 1} * nsnp + s, e2 = int64_t{k} * nsnp + s;
  if (e2 > nreals(elv)) return;
  elev = (1 - w) * elv.RWA(e1) + w * elv.RWA(e2);
}

int32_t NRSSTA(std::span<const double> pos, dms::ConstWorkSpace coords, int32_t count) {
  dms::expects(pos.size() >= 3, "position record needs x, y and z");
  int64_t n = std::min<int64_t>(count, nreals(coords) / 3);
  double dmin = kFar;
  int32_t best = 0;
  for (int64_t s = 1; s <= n; ++s) {
    const double p[3] = {coords.RWA(3 * s - 2), coords.RWA(3 * s - 1), coords.RWA(3 * s)};
    double d = dms::DIST3D(pos.first(3), p);
    // The strict comparison keeps the first of equally near stations.
    if (d < dmin) {
      dmin = d;
      best = static_cast<int32_t>(s);
    }
  }
  return best;
}

double SEAL06(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  return detail::imageWave(wave::kStation, "SEAL06", seaState().seal06Last, Load06c, t, rec, pos, lun, ierr);
}

void TIMIVL(double t, dms::ConstWorkSpace table, int32_t stride, int32_t n, int32_t offset, int32_t& k, double& w) {
  k = 0;
  w = 0;
  if (n < 1) return;
  auto time = [&](int64_t i) { return table.RWA((i - 1) * stride + offset); };
  if (t >= time(n)) {
    k = -n;
    return;
  }
  if (t <= time(1)) {
    k = -1;
    return;
  }
  // Not found only for t not a number: interval 0.
  for (int64_t f = 2; f <= n; ++f) {
    // The first time not below t closes the interval. For times 0, 10, 20 and t = 10 this gives k
    // = 1 with w = 1, which is the value at time 10.
    if (t <= time(f)) {
      double width = std::fabs(time(f) - time(f - 1));
      k = static_cast<int32_t>(f - 1);
      w = width > kNoWidth ? std::fabs(t - time(f - 1)) / width : 0;
      return;
    }
  }
}

}  // namespace seaenv
