// MESHDF, MESHIP and MESHSZ: mesh parameters and the capacity estimate of the display mesh.
#include "animexp/meshbuild/meshpar.h"

#include <algorithm>
#include <array>
#include <limits>

#include "dispmesh/arbopn.h"
#include "dispmesh/meshprwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/rounding.h"
#include "sections/secrec.h"

namespace animexp {

namespace {

namespace et = dms::eltype;
namespace mp = dispmesh::meshpr;
namespace ip = dispmesh::mippar;
using sections::SecType;

// The section type of a beam's geometry; 0 (no listed section) for a geometry outside 1 .. nge or
// outside MGETYP.
int32_t sectionOf(const dms::ConstIntArr& melgeo, int32_t nge, const dms::ConstIntArr& mgetyp, int64_t e) {
  const int32_t g = melgeo(e);
  return (g >= 1 && g <= nge && mgetyp.has(g)) ? mgetyp(g) : 0;
}

bool isPlate(int32_t t) {
  return t == et::kMembrane || t == et::kPlate || t == et::kQuad8 || t == et::kPlate134;
}

// The estimate is formed in 128 bits: the mesh words come from data, and products of three of them
// exceed 64 bits; each element's share is held to the 64-bit range before it is summed.
using Wide = __int128;
constexpr Wide kWideMax = std::numeric_limits<int64_t>::max();
constexpr Wide kWideMin = std::numeric_limits<int64_t>::min();
Wide held(Wide x) { return std::clamp(x, kWideMin, kWideMax); }

// Display nodes (f), polygons (h) and polygon-list words (e) of one element.
struct Share {
  Wide f = 0, h = 0, e = 0;
};
Share share(Wide f, Wide h) { return {f, h, 4 * h}; }
Share share(Wide f, Wide h, Wide e) { return {f, h, e}; }

// A solid bar: (2 k1 + 4)(w + u + 2) + (w + 1)(k1 + 1)(u + 1) nodes and 2 k1 (w + u) + w (k1 + 1) u
// polygons, w = max(k2, 8), u = max(k3, 4).
Share barShare(Wide k1, Wide k2, Wide k3) {
  const Wide w = std::max<Wide>(k2, 8), u = std::max<Wide>(k3, 4);
  return share((2 * k1 + 4) * (w + u + 2) + (w + 1) * (k1 + 1) * (u + 1), 2 * k1 * (w + u) + w * (k1 + 1) * u);
}

// An arbitrary thin-walled section: per segment j of the list packed in words 2 to 5 (its
// divisions g_j, 1 when 0 or below), 2 g_j d + 2 nodes and d g_j polygons; d is word 1 (2 when below 1).
Share arbopnShare(std::span<const int32_t, mp::kWords> k, int32_t unit) {
  std::array<int32_t, 4> w = {k[1], k[2], k[3], k[4]};
  std::array<int32_t, dispmesh::ARBOPN_MAXSEG> list{};
  int32_t d = 0, n = 0, e = 0;
  dispmesh::ARBOPN_STO(2, k[0], d, n, list, w, unit, e);
  Share s;
  for (int32_t j = 0; j < n; ++j) {
    const Wide g = list[static_cast<size_t>(j)] > 0 ? list[static_cast<size_t>(j)] : 1;
    s.f += 2 * g * d + 2;
    s.h += Wide{d} * g;
  }
  s.e = 4 * s.h;
  return s;
}

// A beam by its section type.
Share beamShare(int32_t section, std::span<const int32_t, mp::kWords> k, int32_t unit) {
  const Wide k1 = k[0], k2 = k[1], k3 = k[2], k4 = k[3];
  switch (static_cast<SecType>(section)) {
    case SecType::Pipe:
    case SecType::General:
      return share(k2 * (k1 + 2), k1 * k2);
    case SecType::IBeam: {
      const Wide v = k2 + k3 + k4;
      return share((k1 + 1) * (v + 3) + (v - 5) * (k1 - 1), k1 * v);
    }
    case SecType::Box: {
      const Wide a = k3 + 2 * k2;
      return share((k1 + 1) * (a + k4 + 4) + (a + k4 - 4) * (k1 - 1), k1 * (a + k4));
    }
    case SecType::UnsymI:
      return share((k1 + 1) * (k2 + k3 + 2) + (k1 - 1) * (k2 + k3 - 2), k1 * (k2 + k3));
    case SecType::Given:
      return share((20 * k1 + 20) * k2, 20 * k1 * k2);
    case SecType::Arbitrary:
      return arbopnShare(k, unit);
    case SecType::SolidBar:
      return barShare(k1, k2, k3);
    case SecType::Composite: {
      const Share b = barShare(k1, k2, k3);
      return {4 * b.f, 4 * b.h, 4 * b.e};
    }
    default:
      return {};
  }
}

// Any element by its type.
Share elementShare(int32_t t, int32_t section, std::span<const int32_t, mp::kWords> k, int32_t unit) {
  if (isPlate(t)) return share(Wide{k[0] + 1LL} * (k[1] + 1LL), Wide{k[0]} * k[1]);
  if (t == et::kSolid) return share(24, 6, 24);
  if (t == et::kShell3) return share(7, 3, 12);
  if (t == et::kSpring || t == et::kSpringDrawn || t == et::kSpring496) return share(72, 64);
  if (t >= et::kSoilDisc && t <= et::kSoilDiscLast) return share(24, 16);
  if (t > et::kSuperOffset) return share(1000, 1000);
  if (t == et::kVessel) return share(4000, 4000);
  if (t == et::kTriangle) return share(3, 1, 3);
  if (t >= et::kEquip4N && t <= et::kEquip2N) return share(300, 300);
  if (t == et::kBeam) return beamShare(section, k, unit);
  return share(80, 50, 200);
}

}  // namespace

void MESHDF(const dms::IntArr& meshpr, int32_t nel, const dms::ConstIntArr& meltyp, const dms::ConstIntArr& melgeo,
            int32_t nge, const dms::ConstIntArr& mgetyp) {
  dms::expects(meshpr.size() >= int64_t{mp::kWords} * nel, "MESHDF: MESHPR of 5 NEL words");
  dms::expects(meltyp.size() >= nel && melgeo.size() >= nel, "MESHDF: MELTYP and MELGEO of NEL entries");
  for (int64_t k = 1; k <= int64_t{mp::kWords} * nel; ++k) meshpr.set(k, 0);
  for (int64_t e = 1; e <= nel; ++e) {
    const int64_t base = (e - 1) * mp::kWords;
    const int32_t t = meltyp(e);
    if (isPlate(t)) {
      meshpr.set(base + mp::kAlong, 1);
      meshpr.set(base + mp::kAround, 1);
    } else if (t == et::kBeam) {
      const int32_t s = sectionOf(melgeo, nge, mgetyp, e);
      for (const MeshDefault& d : kMeshDefaults)
        if (d.section == s)
          for (int32_t w = 0; w < 4; ++w) meshpr.set(base + mp::kAlong + w, d.words[w]);
    }
  }
}

void MESHIP(int32_t nel, const dms::ConstIntArr& mpmippar, const dms::ConstIntArr& mippar,
            const dms::ConstIntArr& mpmnpc, const dms::IntArr& meshpr) {
  dms::expects(mpmippar.size() > nel && mpmnpc.size() > nel, "MESHIP: MPMIPPAR and MPMNPC of NEL + 1 entries");
  dms::expects(meshpr.size() >= int64_t{mp::kWords} * nel, "MESHIP: MESHPR of 5 NEL words");
  for (int64_t e = 1; e <= nel; ++e) {
    const int64_t first = mpmippar(e), words = int64_t{mpmippar(e + 1)} - first;
    if (words < 2) continue;
    if (first < 1 || first - 1 + words > mippar.size()) continue;  // a record outside MIPPAR
    const int64_t kind = mippar(first + ip::kKind - 1), n = mippar(first + ip::kCount - 1);
    const int64_t nodes = int64_t{mpmnpc(e + 1)} - mpmnpc(e);
    if (kind * n <= 0 || nodes != 2) continue;
    const int64_t base = (e - 1) * mp::kWords;
    meshpr.set(base + mp::kAlong, dms::saturateWord(n - 1));
    meshpr.set(base + mp::kAround, static_cast<int32_t>(kind));
    meshpr.set(base + mp::kIpFlag, mp::kAtIntegrationPoints);
  }
}

void MESHSZ(int32_t nel, const dms::ConstIntArr& meshpr, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& melgeo, int32_t nge, const dms::ConstIntArr& mgetyp, int64_t& v, int64_t& p,
            int64_t& l, int32_t unit) {
  dms::expects(meshpr.size() >= int64_t{mp::kWords} * nel, "MESHSZ: MESHPR of 5 NEL words");
  dms::expects(meltyp.size() >= nel && melgeo.size() >= nel, "MESHSZ: MELTYP and MELGEO of NEL entries");
  Wide f = 0, h = 0, e = 0;
  for (int64_t el = 1; el <= nel; ++el) {
    std::array<int32_t, mp::kWords> k{};
    for (int32_t w = 0; w < mp::kWords; ++w) k[static_cast<size_t>(w)] = meshpr((el - 1) * mp::kWords + 1 + w);
    const int32_t t = meltyp(el);
    const int32_t s = t == et::kBeam ? sectionOf(melgeo, nge, mgetyp, el) : 0;
    const Share one = elementShare(t, s, k, unit);
    f = held(f + held(one.f));
    h = held(h + held(one.h));
    e = held(e + held(one.e));
  }
  v = static_cast<int64_t>(f);
  p = static_cast<int64_t>(h);
  l = static_cast<int64_t>(e);
}

}  // namespace animexp
