// The displaced shape of the display mesh.
#include "animexp/frames/displacement/dispframes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/displacement/sshvtx.h"
#include "dispmesh/cooelm.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/movexp.h"
#include "dms/elemaccess.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/hydwords.h"
#include "dms/kernels.h"
#include "dms/materialwords.h"
#include "dms/nodewords.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "seaenv/current.h"
#include "seaenv/elevation.h"
#include "seaenv/gridwave.h"
#include "seaenv/history.h"
#include "seaenv/records.h"
#include "seaenv/recordwords.h"
#include "seaenv/tables.h"
#include "seaenv/wavewords.h"
#include "sections/dimwords.h"

namespace animexp {

namespace et = dms::eltype;
namespace pipe = sections::dim::pipe;
namespace buoy = sections::dim::buoy;

namespace {

using Vec = std::array<double, 3>;
namespace wr = seaenv::waverec;

constexpr int32_t kTrotWords = 9;
constexpr int32_t kMaxTablePoints = 500; // depth-table points SEAVTX reads
constexpr double kNoLevel = -1000000.0;  // water level without an animated sea

int32_t iw(const dms::IntArr& a, int64_t i) { return a.has(i) ? a(i) : 0; }
double rw(const dms::RealArr& a, int64_t i) { return a.has(i) ? a(i) : 0.0; }

// Word k of row r of a table of len words a row; 0 outside.
double rowWord(const dms::RealArr& a, int64_t r, int32_t len, int32_t k) {
  if (r < 1 || k < 1 || k > len) return 0.0;
  return rw(a, (r - 1) * len + k);
}

// Node k (1..) of element e's own node list; 0 outside it.
int32_t nodeOf(const ShapeData& d, int64_t e, int64_t k) {
  const int64_t first = iw(d.mpmnpc, e), count = int64_t{iw(d.mpmnpc, e + 1)} - first;
  if (k < 1 || k > count || first < 1) return 0;
  return iw(d.mnpc, first + k - 1);
}
int64_t nodeCount(const dms::IntArr& mpmnpc, int64_t e) { return int64_t{iw(mpmnpc, e + 1)} - iw(mpmnpc, e); }

// A displacement with an undefined component (the marker or NaN, dms::isUndefined) is undefined:
// each of its components is dms::UNDEFINED_VALUE.
constexpr Vec kUndefined{dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE};
bool undefined(const Vec& v) { return dms::anyUndefined(v); }
Vec whole(const Vec& v) { return undefined(v) ? kUndefined : v; }

// The translations of node n (U words 1-3), undefined with any of them; 0 for no node.
Vec translation(const dms::RealArr& u, int64_t n) {
  if (n < 1) return {0, 0, 0};
  namespace nu = dms::nodeu;
  return whole({rw(u, nu::word(n, nu::kUx)), rw(u, nu::word(n, nu::kUy)), rw(u, nu::word(n, nu::kUz))});
}
Vec coordinates(const dms::RealArr& tcoord, int64_t n) {
  if (n < 1) return {0, 0, 0};
  return {rw(tcoord, 3 * n - 2), rw(tcoord, 3 * n - 1), rw(tcoord, 3 * n)};
}

// Sums and multiples of displacements: undefined when a displacement that weighs in is
// (betweenStations on each component).
Vec mix(double wa, const Vec& a, double wb, const Vec& b) {
  Vec v;
  for (std::size_t c = 0; c < 3; ++c) v[c] = betweenStations(wa, a[c], wb, b[c]);
  return whole(v);
}
Vec add(const Vec& a, const Vec& b) { return mix(1, a, 1, b); }
Vec sub(const Vec& a, const Vec& b) { return mix(1, a, -1, b); }
Vec scale(double s, const Vec& a) { return s != 0 && undefined(a) ? kUndefined : Vec{s * a[0], s * a[1], s * a[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// v turned by the transpose of element e's TROT (VECTRA mode 2): local to global; undefined with v
// or with a word of the axes (DEFAXS leaves them undefined where it has no sound axes).
Vec toGlobal(const dms::RealArr& trot, int64_t e, Vec v, int32_t unit) {
  if (undefined(v)) return kUndefined;
  std::array<double, 9> t{};
  for (int32_t k = 1; k <= kTrotWords; ++k) t[static_cast<std::size_t>(k - 1)] = rw(trot, kTrotWords * (e - 1) + k);
  if (dms::anyUndefined(t)) return kUndefined;
  std::array<double, 3> w{};
  int32_t e2 = 0;
  dms::VECTRA(t, v, w, 3, 3, 1, 2, unit, e2);
  return v;
}

void put(dms::RealArr& frame, int64_t i, const Vec& v) {
  for (int c = 0; c < 3; ++c) frame.set(3 * (i - 1) + c + 1, v[static_cast<std::size_t>(c)]);
}

// The last vertex of the run of consecutive vertices from i that belong to element e.
int64_t runEnd(const ShapeData& d, int64_t i, int64_t e) {
  int64_t j = i;
  while (j < d.nmovnp && iw(d.mastel, j + 1) == e) ++j;
  return j;
}

// The sea of the step: the records of the active load cases, the current, G.
struct Sea {
  std::vector<std::vector<int32_t>> records;  // each active case's records (first WALOPR words)
  Vec current{0, 0, 0};
  double g = 0;
  std::size_t stored = SIZE_MAX;               // the position in records of the case holding a type-9 record
};

// The records of case c: their first WALOPR words (records outside WALOPR skipped). False after
// the refusal's line when the case's entries do not lie in MPWALO.
bool recordsOf(const ShapeData& d, int32_t c, std::vector<int32_t>& list) {
  list.clear();
  int64_t first = 0, count = 0;
  if (!seaenv::caseEntries(d.mpmpwl.v, d.mpwalo.v, c, first, count, d.unit)) return false;
  for (int64_t k = first; k < first + count; ++k)
    if (d.walopr.has(d.mpwalo(k))) list.push_back(d.mpwalo(k));
  return true;
}

// The record that starts at WALOPR word p, as a work space to WALOPR's end.
dms::WorkSpace record(const ShapeData& d, int64_t p) { return d.walopr.v.sub(2 * p - 1, d.walopr.v.nwords() - 2 * p + 2); }

bool seaSetUp(const ShapeData& d, Sea& sea, int32_t& ierr) {
  if (!d.seaAnimated || d.nlohst <= 0) return true;
  const std::size_t room = static_cast<std::size_t>(d.nlohst);
  std::vector<int32_t> cases(room);
  std::vector<double> factors(room);
  int32_t count = 0, e = 0;
  // The histories the pairs name are rows of MXTHST words holding the words of their types: a
  // width that disagrees with TIMHST is the call's refusal rather than a history read wrongly.
  if (std::string line; !seaenv::historiesFit(d.loahst.v, d.nlohst, d.timhst.v, d.mxthst, d.unit, e, &line)) {
    refuseCount(std::move(line));
    dms::lowerError(ierr);
    return false;
  }
  // Active while |f(t)| exceeds 1e-9: the factor itself, never an increment.
  seaenv::GTLVEC(d.loahst.v, d.nlohst, d.timhst.v, d.mxthst, d.time, -1.0, count, cases, factors, d.unit, e);
  if (e != 0) {
    dms::lowerError(ierr);
    return false;
  }
  const bool mapped = d.mexloa.has(1) && d.mexloa(1) >= 1;
  for (int32_t k = 0; k < count; ++k) {
    int32_t c = cases[static_cast<std::size_t>(k)];
    if (mapped) {
      const int64_t n = std::clamp<int64_t>(d.nldcs, 0, d.mexloa.size());
      std::vector<int32_t> list(static_cast<std::size_t>(std::max<int64_t>(n, 1)));
      for (int64_t j = 1; j <= n; ++j) list[static_cast<std::size_t>(j - 1)] = d.mexloa(j);
      c = n > 0 ? dms::IPOSIT(c, list, static_cast<int32_t>(n)) : 0;
    }
    if (c < 1 || c > d.nldcs) continue;
    std::vector<int32_t> list;
    if (!recordsOf(d, c, list)) {
      dms::lowerError(ierr);
      return false;
    }
    for (int32_t p : list) {
      const int32_t type = dms::nint(d.walopr(p));
      if (type == seaenv::current::kCurrentType) {
        const std::array<double, 3> at{0, 0, rw(d.walopr, p + wr::kLevel - 1)};
        std::array<double, 3> v{};
        int32_t ce = 0;
        seaenv::CURR01(record(d, p), at, d.time, v, d.unit, ce);
        if (ce != 0) {
          dms::lowerError(ierr);
          return false;
        }
        sea.current = {v[0], v[1], v[2]};
      } else if (type == seaenv::wave::kGridded) {
        sea.stored = sea.records.size();
      }
    }
    sea.records.push_back(std::move(list));
  }
  int32_t ge = 0;
  sea.g = dms::GTTSTR(d.mstru.v, "G", d.unit, ge);
  // Gravity is required: none, or none that is usable, fails as a failed read; its lack is the
  // call's refusal.
  if (ge < 0 || !std::isfinite(sea.g) || sea.g <= 0) {
    noteLackedParameter(d.mstru.v, "G");
    dms::lowerError(ierr);
    return false;
  }
  if (d.idoppoff == 1) sea.current = {0, 0, 0};
  return true;
}

// The sum of SEALEV over every record of every active case at point p (x, y, z, g); last
// receives word 6 of the last record visited (0 when none).
double sumOfLevels(const ShapeData& d, const Sea& sea, const std::array<double, 4>& p, double& last, int32_t& ierr) {
  double sum = 0;
  last = 0;
  for (const std::vector<int32_t>& list : sea.records)
    for (int32_t r : list) {
      sum += seaenv::SEALEV(d.time, record(d, r), p, d.unit, ierr);
      last = rw(d.walopr, int64_t{r} + wr::kLevel - 1);
    }
  return sum;
}

std::array<double, 4> shiftedPoint(const ShapeData& d, const Sea& sea, int64_t i) {
  return {rw(d.expcoo, 3 * i - 2) - sea.current[0] * d.time, rw(d.expcoo, 3 * i - 1) - sea.current[1] * d.time,
          rw(d.expcoo, 3 * i) - sea.current[2] * d.time, sea.g};
}

// A sea-surface vertex.
Vec seaVertex(const ShapeData& d, const Sea& sea, int64_t i, int32_t& ierr) {
  const std::array<double, 4> p = shiftedPoint(d, sea, i);
  double elev = 0;
  if (sea.stored < sea.records.size()) {
    const std::vector<int32_t>& list = sea.records[sea.stored];
    if (!list.empty())
      seaenv::LOAD09c(d.time, d.walopr.v, list, static_cast<int32_t>(list.size()), p, elev, d.unit, ierr);
  } else {
    double last = 0;
    elev = sumOfLevels(d, sea, p, last, ierr);
  }
  return {0, 0, elev};
}

// Element e's mid-point bulge D in global axes: TMIDU words 1-3 less the mean of UL words 1-3 and
// 7-9, turned by the transpose of TROT.
// Undefined when a word it takes is.
Vec bulge(const ShapeData& d, int64_t e) {
  Vec v{};
  for (int c = 1; c <= 3; ++c) {
    const double mid = rw(d.tmidu, 6 * (e - 1) + c), a = rw(d.ul, 12 * (e - 1) + c), b = rw(d.ul, 12 * (e - 1) + 6 + c);
    v[static_cast<std::size_t>(c - 1)] = dms::anyUndefined({mid, a, b}) ? dms::UNDEFINED_VALUE : mid - 0.5 * (a + b);
  }
  return toGlobal(d.trot, e, whole(v), d.unit);
}

// What the vertices of one beam share, worked out once for the element's run of vertices.
struct Beam {
  int64_t e = 0;          // the element (0: none yet)
  bool nodes = false;     // both nodes exist
  Vec u1{}, u2{}, bulge{}, grow{};
  bool axesUndefined = false;  // a node's translation is undefined
  int32_t fracture = 0;   // MFRACT
  bool pipe = false;      // widens under internal pressure
  double widen = 0, r2 = 0;
};

void prepareBeam(const ShapeData& d, int64_t e, int32_t type, Beam& b) {
  b = Beam{};
  b.e = e;
  const int32_t n1 = nodeOf(d, e, 1), n2 = nodeOf(d, e, 2);
  if (n1 < 1 || n2 < 1) return;
  b.nodes = true;
  b.u1 = translation(d.u, n1);
  b.u2 = translation(d.u, n2);
  // The deformed axes (DEFAXS) follow both nodes: a node's undefined translation leaves what they
  // turn undefined.
  b.axesUndefined = undefined(b.u1) || undefined(b.u2);
  b.bulge = (type == et::kSpringDrawn || type == et::kSpring496) ? Vec{0, 0, 0}
            : b.axesUndefined                                     ? kUndefined
                                                                  : bulge(d, e);
  b.fracture = iw(d.mfract, e);
  if (b.fracture > 0) {
    const Vec a = coordinates(d.tcoord, n1), c = coordinates(d.tcoord, n2);
    const Vec l0 = sub(c, a), l1 = sub(add(c, b.u2), add(a, b.u1));
    b.grow = b.axesUndefined ? kUndefined
                             : toGlobal(d.trot, e, {std::sqrt(dot(l1, l1)) - std::sqrt(dot(l0, l0)), 0, 0}, d.unit);
    return;
  }
  ElementRow row;
  d.get(e, row);
  if (type == et::kBeam && d.ifpipe == 1 && iw(d.mgetyp, row.geo) == 1) {
    const double di = rowWord(d.tcrgeo, row.geo, d.mxgepr, pipe::kDi), d1 = rowWord(d.tcrgeo, row.geo, d.mxgepr, pipe::kD);
    const double r1 = 0.5 * di;
    b.r2 = 0.5 * d1;
    const double t3 = rowWord(d.tcrgeo, row.geo, d.mxgepr, pipe::kT);
    const double modulus = rowWord(d.tmapa, row.mat, d.mxmapr, dms::tmapa::kModulus);
    const double pressure = rw(d.presst, e);
    b.widen = pressure * r1 * b.r2 / (t3 * modulus);
    // An undefined pressure, diameter, wall or modulus widens the pipe by an undefined amount.
    if (dms::anyUndefined({pressure, di, d1, t3, modulus}) || b.axesUndefined) b.widen = dms::UNDEFINED_VALUE;
    b.pipe = b.r2 != 0 && std::isfinite(b.widen);
  }
}

Vec beamVertex(const ShapeData& d, int64_t i, const Beam& b, double s) {
  if (!b.nodes) return {0, 0, 0};
  Vec v = add(add(scale(1 - s, b.u1), scale(s, b.u2)), scale(1 - std::abs(2 * s - 1), b.bulge));
  if (b.fracture > 0) {
    if (b.fracture == 1 && s < 0.1) v = add(v, b.grow);
    else if (b.fracture == 2 && s > 0.9) v = sub(v, b.grow);
    else if (b.fracture == 3 && s > 0.49 && s < 0.5) v = sub(v, scale(0.5, b.grow));
    else if (b.fracture == 3 && s > 0.5 && s < 0.51) v = add(v, scale(0.5, b.grow));
    return v;
  }
  if (b.pipe) {
    // A vertex on the axis does not widen, whatever the diameter holds (0 over NaN would be NaN).
    const auto across = [&](double o) { return o == 0 && dms::isUndefined(b.r2) ? 0.0 : o / b.r2; };
    const double y = across(rw(d.yzloc, 2 * i - 1)), z = across(rw(d.yzloc, 2 * i));
    const Vec radial{0, betweenStations(y, b.widen, 0, 0), betweenStations(z, b.widen, 0, 0)};
    v = add(v, toGlobal(d.trot, b.e, whole(radial), d.unit));
  }
  return v;
}

Vec meanOf(const ShapeData& d, int64_t e, std::initializer_list<int32_t> nodes) {
  Vec v{};
  for (int32_t k : nodes) v = add(v, translation(d.u, nodeOf(d, e, k)));
  const double n = static_cast<double>(nodes.size());
  if (undefined(v)) return kUndefined;
  return {v[0] / n, v[1] / n, v[2] / n};
}

// The displacement of vertex i of an element e of type t that is no beam (beams: beamVertex).
Vec plainVertex(const ShapeData& d, int64_t i, int64_t e, int32_t t) {
  double s = rw(d.eta, i);
  if (s > 0.49 && s < 0.51 && iw(d.mfract, e) < 1) s = 0.5;
  const int32_t k = dms::nint(s);
  switch (t) {
    case et::kMembrane:
    case et::kSolid:
    case et::kPlate: return translation(d.u, nodeOf(d, e, k));
    case et::kShell3:
      if (k >= 1 && k <= 3) return translation(d.u, nodeOf(d, e, k));
      if (k == 4) return meanOf(d, e, {1, 2});
      if (k == 5) return meanOf(d, e, {2, 3});
      if (k == 6) return meanOf(d, e, {3, 1});
      if (k == 7) return meanOf(d, e, {1, 2, 3});
      return {0, 0, 0};
    case et::kVessel:
    case et::kEquip1N:
    case et::kIce: return translation(d.u, nodeOf(d, e, 1));
    case et::kEquip4N: return meanOf(d, e, {1, 2, 3, 4});
    case et::kEquip2N: return meanOf(d, e, {1, 2});
    case et::kSoilDisc:
    case et::kSoilSpring481: {
      const Vec u1 = translation(d.u, nodeOf(d, e, 1));
      if (nodeCount(d.mpmnpc, e) >= 2) {
        const Vec u2 = translation(d.u, nodeOf(d, e, 2));
        return whole({u1[0], u1[1], betweenStations(s, u2[2], 1 - s, u1[2])});
      }
      return whole({0, 0, scale(s, u1)[2]});
    }
    default: return {0, 0, 0};
  }
}

// The block of superelement k inside RWL or RWL2 (from the 8-byte word its pointer gives); an
// empty view when the pointer lies outside.
dms::WorkSpace block(const dms::RealArr& rwl, const dms::IntArr& mp, int64_t k) {
  if (!mp.has(k)) return {};
  int64_t first = 0, last = 0;
  dms::IWRDRG(k, dms::UnboundedIntArray(mp.v, 1), 1, first, last);
  if (first < 1 || first > rwl.v.nwords()) return {};
  return rwl.v.sub(first, rwl.v.nwords() - first + 1);
}

}  // namespace

void DEFAXS(int32_t nel, dms::RealArr trot, dms::RealArr yloc, dms::IntArr mnpc, dms::IntArr mpmnpc,
            dms::RealArr tcoord, dms::RealArr u, dms::IntArr melecc, dms::RealArr ecc) {
  if (nel > 0) dms::expects(trot.size() >= int64_t{kTrotWords} * nel, "DEFAXS: TROT of 9 NEL reals");
  namespace ec = dispmesh::ecc;
  for (int64_t e = 1; e <= nel; ++e) {
    std::array<double, 9> t{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const int64_t first = iw(mpmnpc, e);
    if (nodeCount(mpmnpc, e) == 2 && first >= 1) {
      const int32_t a = iw(mnpc, first), b = iw(mnpc, first + 1);
      // The axes of a member one of whose nodes has an undefined translation or coordinate, whose
      // eccentricity record or whose local y axis (YLOC) holds an undefined word are undefined.
      bool eccUndefined = false;
      for (int end = 0; end < 2; ++end)
        if (const int32_t r = iw(melecc, first + end); r > 0)
          for (int32_t k = 1; k <= ec::kWords; ++k) eccUndefined = eccUndefined || dms::isUndefined(rowWord(ecc, r, ec::kWords, k));
      if (undefined(translation(u, a)) || undefined(translation(u, b)) || undefined(coordinates(tcoord, a)) ||
          undefined(coordinates(tcoord, b)) || eccUndefined ||
          dms::anyUndefined({rw(yloc, 3 * e - 2), rw(yloc, 3 * e - 1), rw(yloc, 3 * e)}))
        t.fill(dms::UNDEFINED_VALUE);
    }
    if (nodeCount(mpmnpc, e) == 2 && first >= 1 && !dms::anyUndefined(t)) {
      const int32_t a = iw(mnpc, first), b = iw(mnpc, first + 1);
      Vec axis = sub(add(coordinates(tcoord, b), translation(u, b)), add(coordinates(tcoord, a), translation(u, a)));
      for (int end = 0; end < 2; ++end) {
        const int32_t r = iw(melecc, first + end);
        if (r <= 0) continue;
        std::array<double, ec::kWords> record{};
        for (int32_t k = 1; k <= ec::kWords; ++k) record[static_cast<std::size_t>(k - 1)] = rowWord(ecc, r, ec::kWords, k);
        const Vec off = dispmesh::eccOffset(record);
        axis = end == 0 ? sub(axis, off) : add(axis, off);
      }
      const double len = std::sqrt(dot(axis, axis));
      if (len >= 1e-5) {
        const Vec x{axis[0] / len, axis[1] / len, axis[2] / len};
        const Vec y0{rw(yloc, 3 * e - 2), rw(yloc, 3 * e - 1), rw(yloc, 3 * e)};
        const Vec r = sub(y0, scale(dot(y0, x), x));
        const double rl = std::sqrt(dot(r, r));
        if (rl >= 1e-20) {
          const Vec y{r[0] / rl, r[1] / rl, r[2] / rl};
          const Vec z{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
          for (int c = 0; c < 3; ++c) {
            t[static_cast<std::size_t>(3 * c)] = x[static_cast<std::size_t>(c)];
            t[static_cast<std::size_t>(3 * c + 1)] = y[static_cast<std::size_t>(c)];
            t[static_cast<std::size_t>(3 * c + 2)] = z[static_cast<std::size_t>(c)];
          }
        }
      }
    }
    for (int32_t k = 1; k <= kTrotWords; ++k) trot.set(kTrotWords * (e - 1) + k, t[static_cast<std::size_t>(k - 1)]);
  }
}

void SEAVTX(const ShapeData& d, int64_t e, double level, double h, dms::RealArr frame, int64_t& i,
            [[maybe_unused]] int32_t& ierr) {
  ElementRow row;
  d.get(e, row);
  const double kindWord = rowWord(d.tcrgeo, row.geo, d.mxgepr, buoy::kKind);
  const int32_t kind = dms::nint(kindWord);
  const double a = rowWord(d.tcrgeo, row.geo, d.mxgepr, buoy::kDiameter);
  // A body of an undefined kind has no shape to move: its vertices are undefined.
  if (dms::isUndefined(kindWord)) {
    const int64_t last = runEnd(d, i, e);
    for (int64_t j = i; j <= last; ++j) put(frame, j, kUndefined);
    i = last + 1;
    return;
  }
  if (kind != buoy::kSphere && kind != buoy::kPontoon) return;
  double b = 0;
  // The body's draught b is computed from defined translations, coordinates and diameter, and
  // its lift from a defined history value.
  bool moved = !dms::isUndefined(a) && !dms::isUndefined(h);
  if (kind == buoy::kSphere) {
    const int32_t n = nodeOf(d, e, 1);
    moved = moved && !undefined(translation(d.u, n)) && !undefined(coordinates(d.tcoord, n));
    b = coordinates(d.tcoord, n)[2] + translation(d.u, n)[2] - level - 0.5 * a;
  } else {
    for (int k = 1; k <= 4; ++k) {
      const int32_t n = nodeOf(d, e, k);
      moved = moved && !undefined(translation(d.u, n)) && !undefined(coordinates(d.tcoord, n));
      b += 0.25 * (coordinates(d.tcoord, n)[2] + translation(d.u, n)[2]);
    }
    b = b - level - a;
  }
  // c from the material's depth table (at most 500 points, and what its row holds).
  double c = 1;
  if (row.mat > 0 && b < 0) {
    const double count = rowWord(d.tmapa, row.mat, d.mxmapr, dms::tmapa::kPointCount);
    moved = moved && !dms::isUndefined(count);
    const int32_t stored = dms::nint(count);
    const int32_t fits = std::max(0, (d.mxmapr - dms::tmapa::kFirstPoint + 1) / 2);
    const int32_t n = std::clamp(stored, 0, std::min(kMaxTablePoints, fits));
    std::vector<double> pairs(static_cast<std::size_t>(2 * std::max(n, 1)), 0.0), swapped(pairs.size(), 0.0);
    for (int32_t k = 1; k <= 2 * n; ++k)
      pairs[static_cast<std::size_t>(k - 1)] = rowWord(d.tmapa, row.mat, d.mxmapr, dms::tmapa::kFirstPoint + k - 1);
    // The table's values are interpolated over: one undefined point leaves c undefined.
    if (n >= 2 && dms::anyUndefined(std::span<const double>(pairs.data(), static_cast<std::size_t>(2 * n)))) moved = false;
    const dms::WorkSpace src(pairs.data(), 2 * std::ssize(pairs)), dst(swapped.data(), 2 * std::ssize(swapped));
    seaenv::TABSWP(src, dst, n);
    // A table of fewer than two points gives no value: the body keeps c = 1.
    if (n >= 2) c = seaenv::TABINT(std::abs(b), dst, n);
  }
  const double ch = std::max(c * h, 0.0);
  const int64_t last = runEnd(d, i, e);
  if (kind == 1) {
    const double grow = std::pow(ch, 0.3333) - 1;
    const Vec u1 = translation(d.u, nodeOf(d, e, 1));
    for (int64_t j = i; j <= last; ++j) {
      const Vec p{rw(d.eta, j), rw(d.yzloc, 2 * j - 1), rw(d.yzloc, 2 * j)};
      // A vertex off the centre grows by the undefined amount of an undefined draught; the centre
      // does not grow.
      if (moved) put(frame, j, sub(u1, scale(grow, p)));
      else put(frame, j, p == Vec{0, 0, 0} ? u1 : kUndefined);
    }
  } else {
    // The lift of the upper vertices follows the draught.
    const double o = moved ? 1 - ch : dms::UNDEFINED_VALUE;
    for (int64_t j = i; j <= last; ++j) {
      const int32_t q = dms::nint(rw(d.eta, j));
      Vec v{0, 0, 0};
      if (q >= 1 && q <= 4) v = translation(d.u, nodeOf(d, e, q));
      else if (q >= 5 && q <= 8) v = add(translation(d.u, nodeOf(d, e, q - 4)), {0, 0, o});
      put(frame, j, v);
    }
  }
  i = last + 1;
}

void SEARAD(const ShapeData& d, int64_t e, dms::RealArr frame, int64_t& i, [[maybe_unused]] int32_t& ierr) {
  const double rate = rowWord(d.relpa, e, d.mxelre, dms::relpa::kGrowthRate), g = rate + 0.2;
  const double y0 = rw(d.yzloc, 2 * i - 1), z0 = rw(d.yzloc, 2 * i);
  const double l = std::sqrt(y0 * y0 + z0 * z0);
  const int64_t last = runEnd(d, i, e);
  for (int64_t j = i; j <= last; ++j) {
    const double s = rw(d.eta, j);
    if (s < -1) {
      put(frame, j, translation(d.u, nodeOf(d, e, 1)));
      continue;
    }
    const double y = rw(d.yzloc, 2 * j - 1), z = rw(d.yzloc, 2 * j), r = std::sqrt(y * y + z * z);
    // A vertex on the axis has no direction to grow in.
    const double v = r > 0 ? ((1 - s) * g + 1) * l / r : 1.0;
    // A vertex that grows by an undefined rate is undefined.
    if (dms::isUndefined(rate) && r > 0 && l > 0 && s != 1) put(frame, j, kUndefined);
    else put(frame, j, {(v - 1) * y, (v - 1) * z, 0});
  }
  i = last + 1;
}

void WRIDIS(const ShapeData& d, dms::RealArr frame, int32_t& ierr) {
  if (d.nmovnp > 0) {
    dms::expects(frame.size() >= 3 * int64_t{d.nmovnp}, "WRIDIS: a frame of 3 NMOVNP reals");
    if (!holdsEntries(d.mastel, d.nmovnp, d.unit) || !holdsEntries(d.eta, d.nmovnp, d.unit)) return dms::lowerError(ierr);
  }
  Sea sea;
  if (!seaSetUp(d, sea, ierr)) return;
  Beam beam;
  // The position of every element in MELSUB's first NELSUB entries, found once (0: none).
  const dispmesh::StoredModels listed(dms::ConstIntArr{d.melsub.v, d.melsub.name}, d.nelsub, d.nel);
  int64_t previous = 0;  // the element of the last vertex, and its type
  int32_t t = 0;
  for (int64_t i = 1; i <= d.nmovnp;) {
    const int64_t e = d.mastel(i);
    if (e != previous || i == 1) {
      ElementRow row;
      d.get(e, row);
      t = row.type;
      previous = e;
    }
    if (t == et::kSea) {
      int32_t se = 0;
      put(frame, i, seaVertex(d, sea, i, se));
      if (se != 0) dms::lowerError(ierr);
      ++i;
      continue;
    }
    if (t == et::kSphere || t == et::kPontoon) {
      double level = kNoLevel;
      int32_t le = 0;
      if (d.seaAnimated) {
        double last = 0;
        level = sumOfLevels(d, sea, shiftedPoint(d, sea, i), last, le) + last;
      }
      // The history multiplier: TIMFUN of the element's load history, 1 without one (the
      // histories are read only with the animated sea).
      double h = 1;
      const int32_t hist = dms::nint(rowWord(d.twlhyd, e, d.mxhydp, dms::twlhyd::kLoadHistory));
      if (d.seaAnimated && hist >= 1 && d.mxthst > 0 && d.timhst.size() >= int64_t{hist} * d.mxthst)
        h = seaenv::TIMFUN(d.time, d.timhst.v.sub(2 * int64_t{d.mxthst} * (hist - 1) + 1, 2 * int64_t{d.mxthst}), le);
      int32_t fe = 0;
      const int64_t before = i, last = runEnd(d, i, e);
      // A body SEAVTX does not move keeps its vertices at rest.
      for (int64_t j = i; j <= last; ++j) put(frame, j, {0, 0, 0});
      SEAVTX(d, e, level, h, frame, i, fe);
      if (le != 0) dms::lowerError(ierr);
      if (fe != 0) return dms::lowerError(ierr);
      if (i == before) i = last + 1;
      continue;
    }
    if (t == et::kPile) {
      int32_t fe = 0;
      SEARAD(d, e, frame, i, fe);
      if (fe != 0) return dms::lowerError(ierr);
      continue;
    }
    if (t >= et::kSuperOffset && d.nelsub > 0) {
      if (const int64_t k = e <= d.nel ? listed.position(static_cast<int32_t>(e)) : 0; k > 0) {
        const int64_t last = runEnd(d, i, e);
        // Vertices the substructure does not fill (type 1009, an unknown I_CORO) stay at rest.
        for (int64_t j = i; j <= last; ++j) put(frame, j, {0, 0, 0});
        int32_t fe = 0;
        int64_t j = i;
        SSHDIS(block(d.rwl, d.mpsub, k), block(d.rwl2, d.mpsub2, k), t, j, last, frame, d.unit, fe);
        if (fe != 0) {
          dms::lowerError(ierr);
          return;
        }
        i = last + 1;
        continue;
      }
    }
    if (t == et::kBeam || t == et::kSpringDrawn || t == et::kSpringAsBeam || t == et::kSpring496) {
      // The beam's run of vertices at once.
      if (beam.e != e) prepareBeam(d, e, t, beam);
      const bool snap = iw(d.mfract, e) < 1;
      for (const int64_t end = runEnd(d, i, e); i <= end; ++i) {
        double s = d.eta(i);
        if (snap && s > 0.49 && s < 0.51) s = 0.5;
        put(frame, i, beamVertex(d, i, beam, s));
      }
      continue;
    }
    put(frame, i, plainVertex(d, i, e, t));
    ++i;
  }
}

void XMOV04(const ShapeData& d, dms::RealArr frame, int32_t component, int32_t& ierr) {
  int32_t e = 0;
  WRIDIS(d, frame, e);
  if (e != 0) {
    dms::wrfmt(d.unit, "(A)", "***    ERROR IN XMOV04       ***");
    dms::wrfmt(d.unit, "(A)", "*** ERROR RETURN FROM WRIDIS ***");
    ierr = -1;
    return;
  }
  for (int64_t i = 1; i <= d.nmovnp; ++i) {
    const double x = frame(3 * i - 2), y = frame(3 * i - 1), z = frame(3 * i);
    // The length of an undefined displacement is undefined (above the largest 4-byte value else).
    double v = dms::anyUndefined({x, y, z}) ? dms::UNDEFINED_VALUE : std::sqrt(x * x + y * y + z * z);
    if (component == 1) v = x;
    else if (component == 2) v = y;
    else if (component == 3) v = z;
    frame.set(i, v);
  }
}

}  // namespace animexp
