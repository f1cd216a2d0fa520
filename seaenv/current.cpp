#include "seaenv/current.h"

#include <algorithm>
#include <cmath>

#include "dms/failure.h"
#include "dms/recfmt.h"
#include "seaenv/records.h"
#include "seaenv/tables.h"

namespace seaenv {

namespace {

constexpr double kFar = 1e20f;                    // distance of an empty slot
constexpr double kCoincident = 1e-10f;            // a field point this close gives its own factor

// True when the field block at word pb (its count word B) lies in the record and its m points of
// s >= 3 words (two coordinates, the factor, ...) lie inside the block.
bool fieldFits(dms::ConstWorkSpace rec, int64_t pb, int64_t b) {
  if (!holds(rec, pb + 1, b)) return false;
  int64_t s = roundedWord(rec, pb + current::kPointWords), m = roundedWord(rec, pb + current::kFieldPoints);
  return s >= current::kFactor && m >= 0 && current::kFieldHeadWords + m * s <= b;
}

}  // namespace

int64_t CURROF(dms::ConstWorkSpace rec, int32_t part) {
  using namespace current;
  if (recordType(rec) != kCurrentType || part < kProfilePart || part > kDirectionPart) return 0;
  // Each count word follows the part before it: pairs after n1 and n2, B words after B.
  int64_t p[5] = {0, kProfileCount, 0, 0, 0};
  if (!holds(rec, p[kProfilePart], 1)) return 0;
  p[kTimePart] = p[kProfilePart] + 2 * static_cast<int64_t>(roundedWord(rec, p[kProfilePart])) + 1;
  if (part >= kTimePart && !holds(rec, p[kTimePart], 1)) return 0;
  if (part >= kFieldPart) {
    p[kFieldPart] = p[kTimePart] + 2 * static_cast<int64_t>(roundedWord(rec, p[kTimePart])) + 1;
    if (!holds(rec, p[kFieldPart], 1)) return 0;
  }
  if (part == kDirectionPart) {
    p[kDirectionPart] = p[kFieldPart] + roundedWord(rec, p[kFieldPart]) + 1;
    if (!holds(rec, p[kDirectionPart], 1)) return 0;
  }
  return p[part];
}

void CURR01(dms::ConstWorkSpace rec, std::span<const double> pos, double t, std::span<double, 3> vel, int32_t lun,
            int32_t& ierr) {
  dms::expects(pos.size() >= 3, "current position needs x, y and z");
  using namespace current;
  int32_t type = recordType(rec);
  if (type != kCurrentType) return failType(lun, "CURR01", type, ierr);
  auto fail = [&] { dms::failRoutine(lun, "CURR01", ierr); };
  // Every part and table must lie inside the record.
  int64_t p4 = CURROF(rec, kDirectionPart);
  if (p4 == 0) return fail();
  int64_t p2 = CURROF(rec, kTimePart), p3 = CURROF(rec, kFieldPart);
  // The four count words must be numbers: one that is not would read as 0 and drop its part.
  if (!finiteWord(rec, kProfileCount) || !finiteWord(rec, p2) || !finiteWord(rec, p3) || !finiteWord(rec, p4))
    return fail();
  int32_t n1 = roundedWord(rec, kProfileCount), n2 = roundedWord(rec, p2);
  int32_t b = roundedWord(rec, p3), n4 = roundedWord(rec, p4);
  if (!holds(rec, kProfile, 2 * int64_t{n1}) || !holds(rec, p2 + 1, 2 * int64_t{n2}) ||
      !holds(rec, p4 + 1, 2 * int64_t{n4}) || (b > kIgnoredField && !fieldFits(rec, p3, b)))
    return fail();

  double theta = rec.RWA(kDirection) * kDegree;
  double h = pos[2] - rec.RWA(kLevel);
  // Speed: 0 at and below the first profile height (a record without profile has no cut-off).
  double speed;
  if (n1 >= 1 && h <= rec.RWA(kProfile)) {
    speed = 0;
  } else {
    speed = rec.RWA(kSpeed);
    if (n1 >= 2) speed = speed * TABINT(h, wordsFrom(rec, kProfile), n1);
  }
  if (n2 >= 2) speed = speed * TABINT(t, wordsFrom(rec, p2 + 1), n2);
  if (b > kIgnoredField) {
    int32_t kind = roundedWord(rec, p3 + kFieldKind);
    double c1, c2;
    if (kind == kPlanXY) {
      c1 = pos[0];
      c2 = pos[1];
    } else if (kind == kSectionXZ) {
      c1 = pos[0];
      c2 = h;
    } else if (kind == kSectionYZ) {
      c1 = pos[1];
      c2 = h;
    } else {
      return fail();
    }
    double factor = 0;
    Curr01a(c1, c2, factor, wordsFrom(rec, p3 + kFirstPoint), roundedWord(rec, p3 + kPointWords),
            roundedWord(rec, p3 + kFieldPoints));
    speed = speed * factor;
  }
  if (n4 >= 2) theta = theta + TABINT(h, wordsFrom(rec, p4 + 1), n4);
  vel[0] = speed * std::cos(theta);
  vel[1] = speed * std::sin(theta);
  vel[2] = 0;
}

void Curr01a(double c1, double c2, double& factor, dms::ConstWorkSpace points, int32_t s, int32_t m) {
  double dist[4] = {kFar, kFar, kFar, kFar};
  int64_t point[4] = {0, 0, 0, 0};
  using namespace current;
  // Only points whose three words lie inside the view are read.
  int64_t n = nreals(points);
  int64_t count = (s < 1 || n < kFactor) ? 0 : std::min<int64_t>(m, (n - kFactor) / s + 1);
  auto word = [&](int64_t i, int64_t w) { return points.RWA(entryWord(i, s, w)); };
  for (int64_t i = 1; i <= count; ++i) {
    double d1 = word(i, kCoordinate1) - c1, d2 = word(i, kCoordinate2) - c2;
    double d = std::sqrt(d1 * d1 + d2 * d2);
    int far = 0;
    for (int j = 1; j < 4; ++j)
      if (dist[j] > dist[far]) far = j;
    if (dist[far] > d) {
      dist[far] = d;
      point[far] = i;
    }
  }
  double w[4];
  for (int j = 0; j < 4; ++j) {
    if (dist[j] < kCoincident) {
      factor = word(point[j], kFactor);
      return;
    }
    w[j] = 1 / dist[j];
  }
  double sum = w[0] + w[1] + w[2] + w[3];
  factor = 0;
  for (int j = 0; j < 4; ++j) {
    w[j] = w[j] / sum;
    if (point[j] == 0) {
      dms::wrfmt(6, "(A,I3)", " Imin : ", j + 1);
      continue;
    }
    factor = factor + w[j] * word(point[j], kFactor);
  }
}

}  // namespace seaenv
