// Utilisation recomputation of the beams' cross sections.
#include "front/utilrec.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/util.h"
#include "sections/secrec.h"

namespace front {

namespace et = dms::eltype;

namespace {

using sections::SecType;

constexpr double kS3 = 1.732051f;  // sqrt(3) as the single-precision constant

// Word k of a property row (1-based, as the property record counts its words; the words read held).
double word(const std::array<double, PROPERTY_WORDS_READ>& p, int k) { return p[static_cast<std::size_t>(k - 1)]; }

// The type-specific words 10-13 of the property record that the utilisations read.
namespace pipeprop {
constexpr int kDminusT = 10;  // D - t
constexpr int kT = 11;        // wall thickness t
}  // namespace pipeprop
namespace ibeamprop {
constexpr int kPerimeter = 10;      // 2 (BT + BB + H - TY)
constexpr int kWebHeight = 11;      // web height
constexpr int kTopFlangeArea = 13;  // top-flange area
}  // namespace ibeamprop
namespace boxprop {
constexpr int kBminusTY = 10;  // B - web thickness
constexpr int kHminusTF = 11;  // H - mean flange thickness
constexpr int kTY = 12;        // web thickness
constexpr int kTF = 13;        // mean flange thickness
}  // namespace boxprop

// The six forces at a point: N, Qy, Qz, Mx, My, Mz.
enum Force { kN, kQy, kQz, kMx, kMy, kMz };

struct Ratios {
  double n, qy, qz, mx;
};

Ratios shearRatios(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy) {
  using namespace sections::secprop;
  return {f[kN] / (word(p, kA) * fy), f[kQy] / (word(p, kASy) * fy / kS3), f[kQz] / (word(p, kASz) * fy / kS3),
          f[kMx] / (word(p, kWx) * fy / kS3)};
}

// True when every property word the section type's utilisation reads is defined: the area and
// shear areas for every type, the torsion modulus but for the I section (UTIISE leaves torsion
// out), and the words of the type's own bending moduli.
bool propertyWordsDefined(SecType t, const std::array<double, PROPERTY_WORDS_READ>& p) {
  using namespace sections::secprop;
  auto defined = [&p](std::initializer_list<int> words) {
    for (int k : words)
      if (dms::isUndefined(word(p, k))) return false;
    return true;
  };
  if (!defined({kA, kASy, kASz})) return false;
  switch (t) {
    case SecType::Pipe: return defined({kWx, kIy, kIz, pipeprop::kDminusT, pipeprop::kT});
    case SecType::IBeam:
      return defined({kIy, kIz, ibeamprop::kPerimeter, ibeamprop::kWebHeight, ibeamprop::kTopFlangeArea});
    case SecType::Box:
      return defined({kWx, kIy, kIz, boxprop::kBminusTY, boxprop::kHminusTF, boxprop::kTY, boxprop::kTF});
    default: return defined({kWx, kWpy, kWpz});
  }
}

}  // namespace

double unitMultiplier(double fy) {
  if (fy > double{0.1f} && fy < double{1e4f}) return 1.0;
  if (fy > double{10000.1f} && fy < double{1e7f}) return double{0.001f};
  if (fy > double{10000100.0f} && fy < double{1e16f}) return double{1e-6f};
  return 1.0;
}

double UTIPIP(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double rad = (word(p, pipeprop::kDminusT) + word(p, pipeprop::kT)) / 2;
  const double my = f[kMy] / (word(p, sections::secprop::kIy) / rad * fy);
  const double mz = f[kMz] / (word(p, sections::secprop::kIz) / rad * fy);
  return std::abs(r.n) + std::sqrt(my * my + mz * mz) + std::sqrt(r.mx * r.mx + r.qy * r.qy + r.qz * r.qz);
}

double UTIGEN(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double my = f[kMy] / (word(p, sections::secprop::kWpy) * fy);
  const double mz = f[kMz] / (word(p, sections::secprop::kWpz) * fy);
  return std::abs(r.n) + std::sqrt(my * my + mz * mz) + std::sqrt(r.mx * r.mx + r.qy * r.qy + r.qz * r.qz);
}

double UTIBOX(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double b = word(p, boxprop::kBminusTY) + word(p, boxprop::kTY);
  const double h = word(p, boxprop::kHminusTF) + word(p, boxprop::kTF);
  const double my = f[kMy] / (word(p, sections::secprop::kIy) / (h / 2) * fy);
  const double mz = f[kMz] / (word(p, sections::secprop::kIz) / (b / 2) * fy);
  return 1 + std::abs(r.n) + std::abs(my) + std::abs(mz) -
         std::sqrt(std::max(1e-30, 1 - r.mx * r.mx - r.qy * r.qy - r.qz * r.qz));
}

double UTIISE(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double b = (word(p, ibeamprop::kPerimeter) - 2 * word(p, ibeamprop::kWebHeight)) / 4;
  const double h = 2 * word(p, ibeamprop::kTopFlangeArea) / b + word(p, ibeamprop::kWebHeight);
  const double my = f[kMy] / (word(p, sections::secprop::kIy) / (h / 2) * fy);
  const double mz = f[kMz] / (word(p, sections::secprop::kIz) / (b / 2) * fy);
  return 1 + std::abs(r.n) + std::abs(my) + std::abs(mz) - std::sqrt(std::max(1e-30, 1 - r.qy * r.qy - r.qz * r.qz));
}

void Trov_Util_Aux1(int32_t nel, const dms::IntArr& meltyp, const dms::IntArr& melgeo,
                    const dms::IntArr& mgetyp, const dms::RealArr& tgepa, int32_t mxgepr,
                    const dms::RealArr& relpa, int32_t mxelre, const dms::RealArr& tfle,
                    const dms::IntArr& mpevec, const dms::RealArr& tmidfo, int32_t mode) {
  using dms::relpa::result;
  using dms::relpa::secondResult;
  constexpr int32_t kLast = result(dms::relpa::kMiddle), kLastSecond = secondResult(dms::relpa::kMiddle);
  if (mxelre < kLast) return;
  std::array<double, 6> f{};
  std::array<double, PROPERTY_WORDS_READ> p{};
  for (int64_t e = 1; e <= nel; ++e) {
    if (!meltyp.has(e) || meltyp(e) != et::kBeam) continue;
    const int64_t row = (e - 1) * mxelre;
    if (!relpa.has(row + std::min(mxelre, kLastSecond))) continue;
    const double fy = relpa(row + dms::relpa::kYield);
    const double k = unitMultiplier(fy);
    if (!melgeo.has(e)) continue;
    const int64_t g = melgeo(e);
    if (!mgetyp.has(g)) continue;
    const auto t = static_cast<SecType>(mgetyp(g));
    // The second results are stored only when the row holds all three.
    const bool second = mxelre >= kLastSecond;
    auto store = [&](int64_t w, double v) {
      if (w <= kLast || second) relpa.set(row + w, v);
    };
    if (mode == -2) {
      const double l = t == SecType::Pipe    ? double{0.79f}
                       : t == SecType::IBeam ? double{0.87f}
                       : t == SecType::Box   ? double{0.83f}
                                             : 1.0;
      for (int32_t j = dms::relpa::kEnd1; j <= dms::relpa::kMiddle && second; ++j) {
        const double h = relpa(row + secondResult(j)) + 1;
        double m;
        if (dms::anyUndefined({h, fy}))
          m = dms::UNDEFINED_VALUE;
        else if (l <= h && h <= double{1.1f})
          m = k * fy;
        else if (h > double{1.1f})
          m = k * fy * (h - double{0.1f});
        else
          m = k * fy * h / l;
        store(secondResult(j), m - 1);
      }
      continue;
    }
    if (t != SecType::Pipe && t != SecType::IBeam && t != SecType::Box && t != SecType::General) continue;
    // Property row, the twelve end forces and the six middle forces must lie inside their arrays.
    const auto held = static_cast<int64_t>(p.size());
    if (mxgepr < 1 || !tgepa.has((g - 1) * mxgepr + held) || g < 1) continue;
    if (!mpevec.has(e)) continue;
    const int64_t q = mpevec(e);
    if (q < 1 || !tfle.has(q + 11)) continue;
    if (!tmidfo.has((e - 1) * 6 + 6)) continue;
    for (int64_t w = 1; w <= held; ++w) p[static_cast<std::size_t>(w - 1)] = tgepa((g - 1) * mxgepr + w);
    const bool propertiesDefined = propertyWordsDefined(t, p);
    // The forces at end 1 and end 2 from TFLE, in the middle from TMIDFO.
    for (int32_t j = dms::relpa::kEnd1; j <= dms::relpa::kMiddle; ++j) {
      for (int c = 0; c < 6; ++c)
        f[static_cast<std::size_t>(c)] =
            j != dms::relpa::kMiddle ? tfle(q + 6 * (j - 1) + c) : tmidfo((e - 1) * 6 + 1 + c);
      // A force, the yield stress or a property word the type reads undefined leaves the point's
      // value undefined.
      double v = dms::UNDEFINED_VALUE;
      if (propertiesDefined && !dms::anyUndefined(f) && !dms::isUndefined(fy)) {
        double u = 0;
        switch (t) {
          case SecType::Pipe: u = UTIPIP(f, p, fy); break;
          case SecType::IBeam: u = UTIISE(f, p, fy); break;
          case SecType::Box: u = UTIBOX(f, p, fy); break;
          default: u = UTIGEN(f, p, fy); break;
        }
        v = mode == -1 ? u * fy * k : u;
      }
      store(result(j), v - 1);
      store(secondResult(j), v - 1);
    }
  }
}

}  // namespace front
