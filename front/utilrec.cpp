// Utilisation recomputation of the beams' cross sections.
#include "front/utilrec.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {

constexpr double kS3 = 1.732051f;  // sqrt(3) as the single-precision constant

struct Ratios {
  double n, qy, qz, mx;
};

Ratios shearRatios(const std::array<double, 6>& f, const std::array<double, 13>& p, double fy) {
  return {f[0] / (p[0] * fy), f[1] / (p[6] * fy / kS3), f[2] / (p[7] * fy / kS3), f[3] / (p[8] * fy / kS3)};
}

}  // namespace

double unitMultiplier(double fy) {
  if (fy > double{0.1f} && fy < double{1e4f}) return 1.0;
  if (fy > double{10000.1f} && fy < double{1e7f}) return double{0.001f};
  if (fy > double{10000100.0f} && fy < double{1e16f}) return double{1e-6f};
  return 1.0;
}

double UTIPIP(const std::array<double, 6>& f, const std::array<double, 13>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double rad = (p[9] + p[10]) / 2;
  const double my = f[4] / (p[2] / rad * fy);
  const double mz = f[5] / (p[3] / rad * fy);
  return std::abs(r.n) + std::sqrt(my * my + mz * mz) + std::sqrt(r.mx * r.mx + r.qy * r.qy + r.qz * r.qz);
}

double UTIGEN(const std::array<double, 6>& f, const std::array<double, 13>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double my = f[4] / (p[4] * fy);
  const double mz = f[5] / (p[5] * fy);
  return std::abs(r.n) + std::sqrt(my * my + mz * mz) + std::sqrt(r.mx * r.mx + r.qy * r.qy + r.qz * r.qz);
}

double UTIBOX(const std::array<double, 6>& f, const std::array<double, 13>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double b = p[9] + p[11];
  const double h = p[10] + p[12];
  const double my = f[4] / (p[2] / (h / 2) * fy);
  const double mz = f[5] / (p[3] / (b / 2) * fy);
  return 1 + std::abs(r.n) + std::abs(my) + std::abs(mz) -
         std::sqrt(std::max(1e-30, 1 - r.mx * r.mx - r.qy * r.qy - r.qz * r.qz));
}

double UTIISE(const std::array<double, 6>& f, const std::array<double, 13>& p, double fy) {
  const Ratios r = shearRatios(f, p, fy);
  const double b = (p[9] - 2 * p[10]) / 4;
  const double h = 2 * p[12] / b + p[10];
  const double my = f[4] / (p[2] / (h / 2) * fy);
  const double mz = f[5] / (p[3] / (b / 2) * fy);
  return 1 + std::abs(r.n) + std::abs(my) + std::abs(mz) - std::sqrt(std::max(1e-30, 1 - r.qy * r.qy - r.qz * r.qz));
}

void Trov_Util_Aux1(int32_t nel, const dms::IntArr& meltyp, const dms::IntArr& melgeo,
                    const dms::IntArr& mgetyp, const dms::RealArr& tgepa, int32_t mxgepr,
                    const dms::RealArr& relpa, int32_t mxelre, const dms::RealArr& tfle,
                    const dms::IntArr& mpevec, const dms::RealArr& tmidfo, int32_t mode) {
  if (mxelre < 10) return;
  std::array<double, 6> f{};
  std::array<double, 13> p{};
  for (int64_t e = 1; e <= nel; ++e) {
    if (!meltyp.has(e) || meltyp(e) != 15) continue;
    const int64_t row = (e - 1) * mxelre;
    if (!relpa.has(row + std::min(mxelre, 13))) continue;
    const double fy = relpa(row + 6);
    const double k = unitMultiplier(fy);
    if (!melgeo.has(e)) continue;
    const int64_t g = melgeo(e);
    if (!mgetyp.has(g)) continue;
    const int32_t t = mgetyp(g);
    // Words 11-13 are stored only when the row holds all three.
    const bool second = mxelre >= 13;
    auto store = [&](int64_t w, double v) {
      if (w <= 10 || second) relpa.set(row + w, v);
    };
    if (mode == -2) {
      const double l = t == 1 ? double{0.79f} : t == 2 ? double{0.87f} : t == 3 ? double{0.83f} : 1.0;
      for (int j = 1; j <= 3 && second; ++j) {
        const double h = relpa(row + 10 + j) + 1;
        double m;
        if (l <= h && h <= double{1.1f})
          m = k * fy;
        else if (h > double{1.1f})
          m = k * fy * (h - double{0.1f});
        else
          m = k * fy * h / l;
        store(10 + j, m - 1);
      }
      continue;
    }
    if (t < 1 || t > 4) continue;
    // Property row, the twelve end forces and the six middle forces must lie inside their arrays.
    if (mxgepr < 1 || !tgepa.has((g - 1) * mxgepr + 13) || g < 1) continue;
    if (!mpevec.has(e)) continue;
    const int64_t q = mpevec(e);
    if (q < 1 || !tfle.has(q + 11)) continue;
    if (!tmidfo.has((e - 1) * 6 + 6)) continue;
    for (int w = 0; w < 13; ++w) p[static_cast<std::size_t>(w)] = tgepa((g - 1) * mxgepr + 1 + w);
    for (int j = 1; j <= 3; ++j) {
      for (int c = 0; c < 6; ++c)
        f[static_cast<std::size_t>(c)] = j < 3 ? tfle(q + 6 * (j - 1) + c) : tmidfo((e - 1) * 6 + 1 + c);
      double u = 0;
      switch (t) {
        case 1: u = UTIPIP(f, p, fy); break;
        case 2: u = UTIISE(f, p, fy); break;
        case 3: u = UTIBOX(f, p, fy); break;
        default: u = UTIGEN(f, p, fy); break;
      }
      const double v = mode == -1 ? u * fy * k : u;
      store(7 + j, v - 1);
      store(10 + j, v - 1);
    }
  }
}

}  // namespace front
