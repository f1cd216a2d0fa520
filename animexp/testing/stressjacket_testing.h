// The force, stress, temperature and utilisation frames of the builder's jacket worked out from
// the builder's arrays and the display mesh's vertices (MASTEL, ETA, YZLOC, VRTXPR of a code-201
// build), by the formulas of the frames written out here once more: what the engine's frames
// must show vertex by vertex, and Trov's largest value a step.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "animexp/testing/enginerun_testing.h"
#include "sections/codecheck.h"

namespace animexp::testing {

// The engine in process on a builder's database, with word 1 of every call.
class StressRun : public BuildRun {
 public:
  using BuildRun::BuildRun;
  int32_t call(int32_t code, int32_t step, int32_t word1) {
    // The caller releases the frame of the call before (Trov's protocol).
    if (animexp::arrayHeld(ws(), "TSCRA")) animexp::releaseArray(ws(), "TSCRA", "NOCLEAN", 0);
    std::array<int32_t, 10> ipar{};
    ipar[0] = word1;
    std::array<double, 10> result{};
    int32_t ierr = 0;
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, mglres(), 16, 4, 0, kRaf, kMsg,
                       ierr);
    return ierr;
  }
};

// The vertices of the display mesh.
struct MeshVertices {
  std::vector<int32_t> mastel;
  std::vector<double> eta, yzloc, vrtxpr;
};
// The first NMOVNP vertices of the booked arrays.
inline MeshVertices meshVertices(StressRun& run) {
  const std::size_t n = static_cast<std::size_t>(run.param("NMOVNP"));
  MeshVertices v{run.ints("MASTEL"), run.reals("ETA"), run.reals("YZLOC"), run.reals("VRTXPR")};
  v.mastel.resize(n);
  v.eta.resize(n);
  v.yzloc.resize(2 * n);
  v.vrtxpr.resize(n);
  return v;
}

// The jacket's arrays as the builder makes them.
class JacketData {
 public:
  explicit JacketData(dbbuild::Model& m) : m_(m) {
    meltyp_ = ints("MELTYP");
    melgeo_ = ints("MELGEO");
    mgetyp_ = ints("MGETYP");
    tgepa_ = reals("TGEPA");
    tcrgeo_ = reals("TCRGEO");
    yield_ = reals("TMAPA")[2];  // the one material's yield stress
    for (const dbbuild::IntParam& p : m.ints) {
      if (p.name == "MXELRE") mxelre_ = p.value;
      if (p.name == "MXGEPR") mxgepr_ = p.value;
      if (p.name == "MXTPEL") mxtpel_ = p.value;
    }
  }
  int32_t nel() const { return static_cast<int32_t>(meltyp_.size()); }

  // The frame of code (205: component word1 of 1 to 6, or the normalised axial force when word1
  // is negative; 206, 207, 203 stored or recomputed by design code, 249) at step s.
  std::vector<double> frame(const MeshVertices& v, int32_t code, int32_t word1, int32_t s) {
    const std::vector<double> tfle = stepReals("TFLE", s), mid = stepReals("TMIDFO", s), relpa = stepReals("RELPA", s);
    const std::vector<double> tempt = stepReals("TEMPT", s);
    std::vector<double> recomputed;
    if (code == 203 && word1 > 100) recomputed = utilisations(word1, tfle, mid, relpa);
    std::vector<double> out(v.mastel.size(), 0.0);
    for (std::size_t i = 0; i < v.mastel.size(); ++i) {
      const int32_t e = v.mastel[i];
      if (e < 1 || e > nel()) continue;  // the sea
      const std::size_t k = static_cast<std::size_t>(e - 1);
      const double h = v.eta[i], y = v.yzloc[2 * i], z = v.yzloc[2 * i + 1];
      auto r = [&](int32_t w) { return relpa[k * static_cast<std::size_t>(mxelre_) + static_cast<std::size_t>(w - 1)]; };
      switch (code) {
        case 205: {  // component word1 (1..6) as it stands, or the axial force normalised (below 0)
          const std::array<double, 6> q = quantities(tfle, mid, k, h);
          out[i] = word1 > 0 ? q[static_cast<std::size_t>(word1 - 1)] : q[0] / (yield_ * prop(k, 1));
          break;
        }
        case 206: out[i] = vonMises(tfle, mid, k, h, y, z, v.vrtxpr[i]); break;
        case 249: out[i] = vonMises(tfle, mid, k, h, y, z, v.vrtxpr[i]) / r(6); break;
        case 207: {
          const double* w = &tempt[k * static_cast<std::size_t>(mxtpel_)];
          out[i] = w[0] + y * w[1] + z * w[2];
          break;
        }
        default: {  // 203
          if (!recomputed.empty()) {
            out[i] = recomputed[k];
            break;
          }
          const double eta = h > double{0.49f} && h < double{0.51f} ? 0.5 : h, sg = 2 * eta - 1;
          const double a = r(11) + 1, b = r(12) + 1, m = r(13) + 1;
          out[i] = eta < 0.5 ? -sg * a + (1 - std::abs(sg)) * m : sg * b + (1 - std::abs(sg)) * m;
        }
      }
    }
    return out;
  }

 private:
  std::vector<int32_t> ints(std::string_view name) {
    std::vector<int32_t> v;
    for (int64_t x : m_.array(name).once.ints) v.push_back(static_cast<int32_t>(x));
    return v;
  }
  // The values as the database holds them ("RE": 4-byte reals).
  static std::vector<double> stored(std::vector<double> v) {
    for (double& x : v) x = static_cast<double>(static_cast<float>(x));
    return v;
  }
  std::vector<double> reals(std::string_view name) { return stored(m_.array(name).once.reals); }
  std::vector<double> stepReals(std::string_view name, int32_t s) {
    dbbuild::Array* a = m_.findArray(name);
    return a != nullptr ? stored(a->atStep(s).reals) : std::vector<double>{};
  }
  double prop(std::size_t k, int32_t w) const {
    return tgepa_[static_cast<std::size_t>(melgeo_[k] - 1) * static_cast<std::size_t>(mxgepr_) + static_cast<std::size_t>(w - 1)];
  }
  double dim(std::size_t k, int32_t w) const {
    return tcrgeo_[static_cast<std::size_t>(melgeo_[k] - 1) * static_cast<std::size_t>(mxgepr_) + static_cast<std::size_t>(w - 1)];
  }
  // N, Vy, Vz, T, My, Mz at eta: end 1 (-Fx1, Fy1, Fz1, -Mx1, My1, Mz1), middle (T1, -T2, -T3, T4,
  // -T5, -T6), end 2 (Fx2, -Fy2, -Fz2, Mx2, -My2, -Mz2).
  static std::array<double, 6> quantities(const std::vector<double>& f, const std::vector<double>& t, std::size_t k,
                                          double h) {
    std::array<double, 6> q{};
    const double sa[6] = {-1, 1, 1, -1, 1, 1}, sm[6] = {1, -1, -1, 1, -1, -1}, sb[6] = {1, -1, -1, 1, -1, -1};
    for (std::size_t c = 0; c < 6; ++c) {
      const double a = sa[c] * f[12 * k + c], m = sm[c] * t[6 * k + c], b = sb[c] * f[12 * k + 6 + c];
      q[c] = h < 0.5 ? (1 - 2 * h) * a + 2 * h * m : 2 * ((h - 0.5) * b + (1 - h) * m);
    }
    return q;
  }
  double vonMises(const std::vector<double>& f, const std::vector<double>& t, std::size_t k, double h, double y, double z,
                  double code) const {
    const std::array<double, 6> q = quantities(f, t, k, h);
    const double sigma = q[0] / prop(k, 1) - q[4] * z / prop(k, 3) + q[5] * y / prop(k, 4);
    double tau = 0;
    if (mgetyp_[static_cast<std::size_t>(melgeo_[k] - 1)] == 1) {
      const double theta = std::atan(std::abs(z / (std::abs(y) < 1e-20 ? 1e-20 : y)));
      const double radius = dim(k, 2) / 2;
      tau = std::abs(q[1] / prop(k, 7) * std::sin(theta)) + std::abs(q[2] / prop(k, 8) * std::cos(theta)) +
            std::abs(q[3]) / (double{6.28318f} * (radius * radius) * dim(k, 3));
    } else if (std::lround(code) == 2) {
      tau = std::abs(q[2] / prop(k, 8));
    } else if (std::lround(code) == 3) {
      tau = std::abs(q[1] / prop(k, 7));
    }
    return std::sqrt(sigma * sigma + 3 * tau * tau);
  }
  // The member check of every beam called in N, mm and MPa from the metre data (rows, length,
  // forces converted here), buckling coefficients 0.8.
  std::vector<double> utilisations(int32_t code, const std::vector<double>& f, const std::vector<double>& t,
                                   const std::vector<double>& relpa) const {
    static constexpr std::string_view kRules[] = {"SNAME_LRFD", "API_LRFD  "};
    const std::string_view rule = code == 101 ? kRules[0] : kRules[1];
    std::vector<double> u(static_cast<std::size_t>(nel()), 0.0);
    for (std::size_t k = 0; k < u.size(); ++k) {
      const int32_t st = mgetyp_[static_cast<std::size_t>(melgeo_[k] - 1)];
      std::vector<double> row(static_cast<std::size_t>(mxgepr_)), pr(row.size());
      for (int32_t w = 1; w <= mxgepr_; ++w) {
        // Lengths of the dimension row (pipe Di, D, t; I H, tw, bt, tt, bb, tb) and the properties
        // A, It, Iy, Iz, Wpy, Wpz, ASy, ASz, Wx (a web area for the I section).
        row[static_cast<std::size_t>(w - 1)] = dim(k, w) * (w <= (st == 1 ? 3 : 6) ? 1000 : 1);
        static constexpr double kPower[9] = {1e6, 1e12, 1e12, 1e12, 1e9, 1e9, 1e6, 1e6, 1e9};
        pr[static_cast<std::size_t>(w - 1)] = prop(k, w) * (w <= 9 ? (w == 9 && st == 2 ? 1e6 : kPower[w - 1]) : 1);
      }
      const double* r = &relpa[k * static_cast<std::size_t>(mxelre_)];
      const double fy = r[5] * 1e-6, e = r[3] * 1e-6;
      std::vector<double> plate(sections::CCPLATE_LD * sections::CCPLATE_ROWS, 0.0), sect(sections::CCSECT_LEN, 0.0);
      std::vector<double> result(sections::CCRESULT_LEN, 0.0), memb(5, 0.8), force;
      int32_t nplate = 0, ierr = 0;
      sections::CodeCheck_Sect(row, pr, st, fy, double{1.2f} * fy, e, double{0.1f} * fy, plate, sect, nplate,
                               sections::CCPLATE_LD, rule, ierr);
      for (std::size_t c = 0; c < 12; ++c) force.push_back(f[12 * k + c] * (c % 6 < 3 ? 1 : 1000));
      for (std::size_t c = 0; c < 6; ++c) force.push_back(t[6 * k + c] * (c < 3 ? 1 : 1000));
      const double len = std::max(mxelre_ >= 14 ? r[13] : 0.0, r[0]) * 1000;
      sections::CodeCheck(sections::CCPLATE_LD, rule, st, sect, len, memb, force, {}, nplate, plate, {}, result, row, 0,
                          ierr);
      u[k] = result[0];
    }
    return u;
  }

  dbbuild::Model& m_;
  std::vector<int32_t> meltyp_, melgeo_, mgetyp_;
  std::vector<double> tgepa_, tcrgeo_;
  double yield_ = 0;
  int32_t mxelre_ = 13, mxgepr_ = 20, mxtpel_ = 3;
};

// The largest value of a frame (Trov's value of a step).
inline double largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace animexp::testing
