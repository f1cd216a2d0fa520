// Preset models of the builder: the sample jacket, the coverage model of the element tables and
// a parametric large model. Every stored value is exact in a 4-byte real.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string_view>

#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/displaymodel.h"
#include "dbbuild/enginedata.h"
#include "dbbuild/straindata.h"
#include "dbbuild/stressdata.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/rounding.h"
#include "sections/geo2cr.h"

namespace dbbuild {

namespace {

constexpr int32_t kMxgepr = 20;
constexpr int32_t kMxmapr = 10;
constexpr int32_t kMxelre = 13;

struct Elem {
  int32_t ext;    // external number
  int32_t type;   // MELTYP
  int32_t geo;    // geometry number (1-based)
  int32_t mat;    // material number (1-based)
  int32_t ncomp;  // force components in TFLE
  std::vector<int32_t> nodes;
};
struct Geo {
  int32_t sectype;
  std::array<double, kMxgepr> row{};  // TGEPA row
};
struct Mat {
  int32_t type;
  double modulus;
  double yield;
};
struct Frame {
  std::vector<std::array<double, 3>> nodes;
  std::vector<Elem> elems;
  std::vector<Geo> geos;
  std::vector<Mat> mats;
  std::vector<StepRecord> steps;
  std::vector<std::string> title;
  int32_t mxglpr = 13;
};

// What the per-step arrays need, shared by their generators.
struct StepData {
  std::vector<int32_t> ncomp;  // per element
  std::vector<double> yield;   // per element
  int64_t nwmnpc = 0;
};

Model trovModel(const Frame& f) {
  Model m;
  m.forTrov = true;
  m.title = f.title;
  m.lastStep = static_cast<int32_t>(f.steps.size());
  m.storedSteps.clear();
  for (std::size_t s = 0; s < f.steps.size(); ++s)
    if (f.steps[s].stored) m.storedSteps.push_back(static_cast<int32_t>(s + 1));

  const int64_t nel = static_cast<int64_t>(f.elems.size());
  auto data = std::make_shared<StepData>();
  std::vector<int64_t> melex, meltyp, melgeo, melmat, mpevec{1}, mpmnpc{1}, mnpc, mgetyp, matyp;
  for (const Elem& e : f.elems) {
    melex.push_back(e.ext);
    meltyp.push_back(e.type);
    melgeo.push_back(e.geo);
    melmat.push_back(e.mat);
    mpevec.push_back(mpevec.back() + e.ncomp);
    mpmnpc.push_back(mpmnpc.back() + static_cast<int64_t>(e.nodes.size()));
    mnpc.insert(mnpc.end(), e.nodes.begin(), e.nodes.end());
    data->ncomp.push_back(e.ncomp);
    data->yield.push_back(f.mats[static_cast<std::size_t>(e.mat - 1)].yield);
  }
  data->nwmnpc = static_cast<int64_t>(mnpc.size());
  std::vector<double> tcoord, tgepa, tmapa;
  for (const auto& n : f.nodes) tcoord.insert(tcoord.end(), n.begin(), n.end());
  for (const Geo& g : f.geos) {
    mgetyp.push_back(g.sectype);
    tgepa.insert(tgepa.end(), g.row.begin(), g.row.end());
  }
  for (const Mat& mt : f.mats) {
    matyp.push_back(mt.type);
    std::array<double, kMxmapr> row{};
    row[0] = mt.modulus;
    row[2] = mt.yield;
    tmapa.insert(tmapa.end(), row.begin(), row.end());
  }

  m.reals = {{"GRAV", 9.81f}, {"RHOW", 1025.0f}};
  m.ints = {{"NNP", static_cast<int32_t>(f.nodes.size())},
            {"NEL", static_cast<int32_t>(nel)},
            {"NGE", static_cast<int32_t>(f.geos.size())},
            {"NMA", static_cast<int32_t>(f.mats.size())},
            {"LSTSTO", m.lastStep},
            {"MXGLPR", f.mxglpr},
            {"MXGEPR", kMxgepr},
            {"MXMAPR", kMxmapr},
            {"MXELRE", kMxelre},
            {"NELRES", static_cast<int32_t>(nel)},
            {"NWMNPC", static_cast<int32_t>(data->nwmnpc)}};

  m.addReals("TCOORD", std::move(tcoord)).withDims(3, storedDim(f.nodes.size()));
  m.addInts("MNPC", std::move(mnpc));
  m.addInts("MPMNPC", std::move(mpmnpc));
  m.addInts("MELEX", std::move(melex));
  m.addInts("MELTYP", std::move(meltyp));
  m.addInts("MELGEO", std::move(melgeo));
  m.addInts("MELMAT", std::move(melmat));
  m.addInts("MGETYP", std::move(mgetyp));
  m.addInts("MPEVEC", std::move(mpevec));
  m.addInts("MATYP", std::move(matyp));
  m.addReals("TGEPA", std::move(tgepa)).withDims(kMxgepr, storedDim(f.geos.size()));
  m.addReals("TMAPA", std::move(tmapa)).withDims(kMxmapr, storedDim(f.mats.size()));
  addStepTables(m, f.steps, f.mxglpr);

  m.addPerStep("TFLE", "RE", [data](int32_t s) {
    Values v;
    for (std::size_t e = 0; e < data->ncomp.size(); ++e)
      for (int32_t c = 1; c <= data->ncomp[e]; ++c) {
        const double x = s * 1000.0 + static_cast<double>(e + 1) + c / 8.0;
        v.reals.push_back(c % 2 == 1 ? x : -x);
      }
    return v;
  });
  m.addPerStep("TMIDFO", "RE", [data](int32_t s) {
    Values v;
    for (std::size_t e = 0; e < data->ncomp.size(); ++e)
      for (int32_t c = 1; c <= 6; ++c) v.reals.push_back(s * 1000.0 + static_cast<double>(e + 1) + c / 16.0);
    return v;
  }).withDims(6, storedDim(nel));
  m.addPerStep("RELPA", "RE", [data](int32_t s) {
    Values v;
    v.reals.assign(data->ncomp.size() * kMxelre, 0.0);
    for (std::size_t e = 0; e < data->ncomp.size(); ++e) {
      double* row = &v.reals[e * kMxelre];
      row[5] = data->yield[e];
      for (int32_t j = 1; j <= 3; ++j) row[6 + j] = static_cast<double>((e + 1) % 8 + j) / 8.0 + s / 64.0 - 1.0;
    }
    return v;
  }).withDims(kMxelre, storedDim(nel));
  m.addPerStep("TELRES", "RE", [data](int32_t s) {
    Values v;
    for (int64_t w = 1; w <= 4 * data->nwmnpc; ++w) v.reals.push_back(s + static_cast<double>(w) / 4.0);
    return v;
  });
  return m;
}

// Section property rows: area, torsion constant, Iy, Iz, Wpy, Wpz, ASy, ASz, Wx, then the
// type-specific words 10 to 13.
Geo pipe() { return {1, {0.09375, 0.0234375, 0.01171875, 0.01171875, 0.03125, 0.03125, 0.046875, 0.046875, 0.046875, 0.96875, 0.03125}}; }
Geo ibeam() {
  return {2, {0.03125, 0.0001220703125, 0.00244140625, 0.000732421875, 0.0068359375, 0.00244140625, 0.015625,
              0.0078125, 0.0078125, 1.484375, 0.46875, 0, 0.0078125}};
}
Geo box() {
  return {3, {0.0625, 0.0234375, 0.0234375, 0.0234375, 0.046875, 0.046875, 0.03125, 0.03125, 0.046875, 0.46875, 0.46875,
              0.03125, 0.03125}};
}
Geo general() { return {4, {0.046875, 0.01171875, 0.0078125, 0.00390625, 0.015625, 0.0078125, 0.0234375, 0.0234375, 0.0234375}}; }
Geo unsymmetric() {
  return {5, {0.0234375, 0.0001220703125, 0.00146484375, 0.00048828125, 0.00439453125, 0.00146484375, 0.01171875,
              0.0078125, 0.0078125}};
}

// The sample jacket, in SI units (m, N, Pa): a linear static analysis of the frame gives the
// element forces of every step, so that forces, section properties and utilisations agree.
namespace jacket {

using Vec3 = std::array<double, 3>;
using Mat12 = std::array<std::array<double, 12>, 12>;

constexpr double kModulus = 2.1e11;    // E (Pa)
constexpr double kShearMod = 8.1e10;   // G (Pa)
constexpr double kYield = 3.55e8;      // fy (Pa)
constexpr double kSteel = 7850.0;      // steel density (kg/m3)
constexpr double kGrav = 9.81;         // (m/s2)
constexpr double kRhoW = 1025.0;       // sea water density (kg/m3)
constexpr double kCd = 1.05;           // drag coefficient with marine growth
constexpr double kDepth = 60.0;        // water depth (m)
constexpr double kCurrent = 1.2;       // current speed, uniform over depth (m/s)
constexpr double kWaveH = 15.0;        // storm wave height (m)
constexpr double kWaveT = 13.0;        // storm wave period (s)
constexpr double kWaveK = 0.026;       // its wave number in 60 m of water, w^2 = g k tanh(k d) (1/m)
constexpr double kCrest = 9.0;         // crest height of the steep storm wave above still water (m)
constexpr double kTopside = 1.2e7;     // topsides weight on each leg top (N)
constexpr double kDeckLine = 1.0e5;    // deck load on each deck girder (N/m)
constexpr double kWind = 3.0e5;        // wind on the topsides at each leg top (N)
constexpr double kS3 = 1.732051f;      // sqrt(3) as Trov's single-precision constant

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 operator*(double s, const Vec3& a) { return {s * a[0], s * a[1], s * a[2]}; }
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 unit(const Vec3& a) { return (1.0 / std::sqrt(dot(a, a))) * a; }
// Local axes of a member from node a to node b: x along the member, z in the vertical plane
// through it (global X for a near-vertical member), y = z x x.
std::array<Vec3, 3> localAxes(const Vec3& a, const Vec3& b) {
  const Vec3 x = unit(b - a);
  const Vec3 ref = std::abs(x[2]) > 0.9 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
  const Vec3 z = unit(ref - dot(ref, x) * x);
  return {x, cross(z, x), z};
}

// Stiffness of a 3D Euler-Bernoulli beam in local axes (dofs u v w rx ry rz at end 1, then end 2);
// p is the section property row (A, It, Iy, Iz, ...), bending in x-y uses Iz, in x-z Iy.
Mat12 localStiffness(const std::array<double, kMxgepr>& p, double l) {
  Mat12 k{};
  const double ea = kModulus * p[0] / l, gj = kShearMod * p[1] / l;
  const double bz = kModulus * p[3] / (l * l * l), by = kModulus * p[2] / (l * l * l);
  auto set = [&](int i, int j, double v) { k[i][j] = k[j][i] = v; };
  set(0, 0, ea); set(6, 6, ea); set(0, 6, -ea);
  set(3, 3, gj); set(9, 9, gj); set(3, 9, -gj);
  set(1, 1, 12 * bz); set(7, 7, 12 * bz); set(1, 7, -12 * bz);
  set(1, 5, 6 * bz * l); set(1, 11, 6 * bz * l); set(5, 7, -6 * bz * l); set(7, 11, -6 * bz * l);
  set(5, 5, 4 * bz * l * l); set(11, 11, 4 * bz * l * l); set(5, 11, 2 * bz * l * l);
  set(2, 2, 12 * by); set(8, 8, 12 * by); set(2, 8, -12 * by);
  set(2, 4, -6 * by * l); set(2, 10, -6 * by * l); set(4, 8, 6 * by * l); set(8, 10, 6 * by * l);
  set(4, 4, 4 * by * l * l); set(10, 10, 4 * by * l * l); set(4, 10, 2 * by * l * l);
  return k;
}

// Nodal loads equivalent to a uniform load w (local components, N/m) on a fixed-ended member.
std::array<double, 12> equivalentLoads(const Vec3& w, double l) {
  const double h = l / 2, m = l * l / 12;
  return {w[0] * h, w[1] * h, w[2] * h, 0, -w[2] * m, w[1] * m, w[0] * h, w[1] * h, w[2] * h, 0, w[2] * m, -w[1] * m};
}

// Horizontal particle speed (m/s, along global X) at elevation z under the crest of the storm
// wave, with the current: linear wave theory, pi H / T cosh(k (z + d)) / sinh(k d), below the still
// water line, the still-water-line value up to the crest, none above it.
double waterSpeed(double z) {
  if (z > kCrest) return 0;
  constexpr double pi = 3.141592653589793;
  return kCurrent + pi * kWaveH / kWaveT * std::cosh(kWaveK * (std::min(z, 0.0) + kDepth)) / std::sinh(kWaveK * kDepth);
}

// Morison drag per length (N/m, global) on a member of diameter d from a to b, averaged over
// sixteen stations: 0.5 rho Cd D |un| un with un the flow normal to the member.
Vec3 dragLoad(const Vec3& a, const Vec3& b, double d) {
  const Vec3 t = unit(b - a);
  Vec3 sum{};
  for (int i = 0; i < 16; ++i) {
    const double z = a[2] + (b[2] - a[2]) * (i + 0.5) / 16;
    const Vec3 u{waterSpeed(z), 0, 0};
    const Vec3 un = u - dot(u, t) * t;
    const double f = 0.5 * kRhoW * kCd * d * std::sqrt(dot(un, un));
    for (int c = 0; c < 3; ++c) sum[c] += f * un[c] / 16;
  }
  return sum;
}

// A member of the analysis: its nodes, section row, axes, length and uniform loads (global, N/m).
struct Member {
  int32_t a, b;
  const std::array<double, kMxgepr>* prop;
  std::array<Vec3, 3> axes;
  double length;
  Vec3 dead, storm;  // permanent load, environmental load at the full storm
};

// Section forces N Qy Qz Mx My Mz (local) at end 1, end 2 and the middle of every member.
struct MemberForces {
  std::array<double, 6> end1, end2, mid;
};

// Solves the frame for the permanent loads plus lambda times the storm (nodal loads dead and
// storm per node, members fixed at the nodes given in fixed) and returns the members' forces
// and the mean X displacement of the nodes in top.
std::vector<MemberForces> solve(const std::vector<Vec3>& nodes, const std::vector<Member>& members,
                                const std::vector<Vec3>& nodeDead, const std::vector<Vec3>& nodeStorm,
                                const std::vector<bool>& fixed, double lambda, const std::vector<int32_t>& top,
                                double& topShift, BeamFrameStep* shape = nullptr) {
  // Equation number of each free dof (the fixed nodes' dofs have none: their displacements are 0).
  std::vector<int64_t> eq(6 * nodes.size(), -1);
  int64_t n = 0;
  for (std::size_t i = 0; i < eq.size(); ++i)
    if (!fixed[i / 6]) eq[i] = n++;
  std::vector<double> k(static_cast<std::size_t>(n * n), 0.0), p(static_cast<std::size_t>(n), 0.0);
  auto dof = [&](int32_t node, int i) { return eq[static_cast<std::size_t>(6 * (node - 1) + i)]; };
  // T maps global end displacements to local ones (the member axes as rows, in four blocks).
  auto transform = [](const Member& m, const std::array<double, 12>& g) {
    std::array<double, 12> l{};
    for (int blk = 0; blk < 4; ++blk)
      for (int r = 0; r < 3; ++r) l[3 * blk + r] = dot(m.axes[r], {g[3 * blk], g[3 * blk + 1], g[3 * blk + 2]});
    return l;
  };
  auto toGlobal = [](const Member& m, const std::array<double, 12>& l) {
    std::array<double, 12> g{};
    for (int blk = 0; blk < 4; ++blk)
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g[3 * blk + c] += m.axes[r][c] * l[3 * blk + r];
    return g;
  };
  auto localLoad = [&](const Member& m) {
    const Vec3 w{dot(m.axes[0], m.dead), dot(m.axes[1], m.dead), dot(m.axes[2], m.dead)};
    const Vec3 s{dot(m.axes[0], m.storm), dot(m.axes[1], m.storm), dot(m.axes[2], m.storm)};
    return Vec3{w[0] + lambda * s[0], w[1] + lambda * s[1], w[2] + lambda * s[2]};
  };
  for (const Member& m : members) {
    const Mat12 kl = localStiffness(*m.prop, m.length);
    const int32_t ends[2] = {m.a, m.b};
    // Global stiffness T' kl T, column by column of T.
    for (int j = 0; j < 12; ++j) {
      const int64_t cj = dof(ends[j / 6], j % 6);
      if (cj < 0) continue;
      std::array<double, 12> e{};
      e[j] = 1;
      const std::array<double, 12> tl = transform(m, e);
      std::array<double, 12> f{};
      for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) f[r] += kl[r][c] * tl[c];
      const std::array<double, 12> g = toGlobal(m, f);
      for (int i = 0; i < 12; ++i)
        if (const int64_t ri = dof(ends[i / 6], i % 6); ri >= 0) k[static_cast<std::size_t>(ri + cj * n)] += g[i];
    }
    const std::array<double, 12> pg = toGlobal(m, equivalentLoads(localLoad(m), m.length));
    for (int i = 0; i < 12; ++i)
      if (const int64_t ri = dof(ends[i / 6], i % 6); ri >= 0) p[static_cast<std::size_t>(ri)] += pg[i];
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (int c = 0; c < 3; ++c)
      if (const int64_t ri = dof(static_cast<int32_t>(i + 1), c); ri >= 0)
        p[static_cast<std::size_t>(ri)] += nodeDead[i][c] + lambda * nodeStorm[i][c];
  // u = K^-1 p through the shared kernels.
  const int32_t m32 = static_cast<int32_t>(n);
  std::vector<double> kinv(k.size()), rows(p.size()), free(p.size());
  std::vector<int32_t> order(p.size());
  int32_t ierr = 0;
  dms::MINV(k, kinv, rows, order, 1e-14, m32, -1, ierr);
  dms::expects(ierr == 0, "jacket frame not singular");
  dms::MATPRD(kinv, p, free, m32, m32, 1, 0);
  std::vector<double> u(eq.size(), 0.0);
  for (std::size_t i = 0; i < eq.size(); ++i)
    if (eq[i] >= 0) u[i] = free[static_cast<std::size_t>(eq[i])];
  auto disp = [&](int32_t node, int i) { return u[static_cast<std::size_t>(6 * (node - 1) + i)]; };
  topShift = 0;
  for (int32_t t : top) topShift += disp(t, 0) / static_cast<double>(top.size());
  if (shape != nullptr) shape->u = u;

  // End forces F = kl T u - equivalent loads (node on member); section forces on the face whose
  // normal points along local x: end 1 -F1, end 2 F2, and at x from end 1
  // N, Qy, Qz = -F1 - w x; Mx = -M1x; My = -M1y - x F1z - x^2 wz / 2; Mz = -M1z + x F1y + x^2 wy / 2.
  std::vector<MemberForces> out;
  for (const Member& m : members) {
    std::array<double, 12> g{};
    for (int i = 0; i < 12; ++i) g[i] = disp(i < 6 ? m.a : m.b, i % 6);
    const std::array<double, 12> ul = transform(m, g);
    const Mat12 kl = localStiffness(*m.prop, m.length);
    const Vec3 w = localLoad(m);
    if (shape != nullptr) addMemberShape(*shape, ul, w, {kModulus * m.prop->at(0), kModulus * m.prop->at(2), kModulus * m.prop->at(3)}, m.length);
    const std::array<double, 12> q = equivalentLoads(w, m.length);
    std::array<double, 12> f{};
    for (int r = 0; r < 12; ++r) {
      for (int c = 0; c < 12; ++c) f[r] += kl[r][c] * ul[c];
      f[r] -= q[r];
    }
    const double x = m.length / 2;
    MemberForces mf;
    for (int c = 0; c < 6; ++c) {
      mf.end1[c] = -f[c];
      mf.end2[c] = f[6 + c];
    }
    mf.mid = {-f[0] - w[0] * x, -f[1] - w[1] * x, -f[2] - w[2] * x, -f[3], -f[4] - x * f[2] - x * x * w[2] / 2,
              -f[5] + x * f[1] + x * x * w[1] / 2};
    out.push_back(mf);
  }
  return out;
}

// Plastic utilisation of a section under forces f (N Qy Qz Mx My Mz): the interaction of Trov's
// elastic check with the plastic moduli Wpy, Wpz in place of the elastic ones.
double plasticUtilisation(int32_t sectype, const std::array<double, 6>& f, const std::array<double, kMxgepr>& p) {
  const double n = f[0] / (p[0] * kYield), qy = f[1] / (p[6] * kYield / kS3), qz = f[2] / (p[7] * kYield / kS3);
  const double my = f[4] / (p[4] * kYield), mz = f[5] / (p[5] * kYield);
  if (sectype == 2)
    return 1 + std::abs(n) + std::abs(my) + std::abs(mz) - std::sqrt(std::max(1e-30, 1 - qy * qy - qz * qz));
  const double mx = f[3] / (p[8] * kYield / kS3);
  return std::abs(n) + std::sqrt(my * my + mz * mz) + std::sqrt(mx * mx + qy * qy + qz * qz);
}

// Property row of a dimension row through the section calculators, rounded to 4-byte reals.
Geo section(int32_t sectype, std::vector<double> dims) {
  dims.resize(20, 0.0);
  Geo g{sectype, {}};
  int32_t ierr = 0;
  sections::GEO2CR(dims, g.row, sectype, 6, ierr);
  dms::expects(ierr == 0, "jacket section accepted by its calculator");
  for (double& v : g.row) v = dms::real4(v);
  return g;
}

// Adds the displaced shape of the solved steps: the members' y axes and axes, and the two modes
// (the storm's share and the permanent loads' share of the displacement, each scaled to a largest
// node translation of 1).
void addShape(Model& m, const JacketShapeOptions& o, const std::vector<Member>& members, DisplacedShape solved) {
  for (const Member& mb : members) {
    solved.yloc.push_back(mb.axes[1]);
    std::array<double, 9> a{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[static_cast<std::size_t>(3 * i + j)] = mb.axes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    solved.axes.push_back(a);
  }
  const std::vector<double>& u1 = solved.steps.front().u;
  const std::vector<double>& u4 = solved.steps.back().u;
  std::vector<double> storm(u1.size()), permanent(u1.size());
  for (std::size_t k = 0; k < u1.size(); ++k) {
    storm[k] = (u4[k] - u1[k]) * 4.0 / 3.0;
    permanent[k] = u1[k] - storm[k] / 4.0;
  }
  for (std::vector<double>* mode : {&storm, &permanent}) {
    double largest = 0;
    for (std::size_t n = 0; n + 5 < mode->size(); n += 6)
      largest = std::max(largest, std::sqrt(dot({(*mode)[n], (*mode)[n + 1], (*mode)[n + 2]}, {(*mode)[n], (*mode)[n + 1], (*mode)[n + 2]})));
    for (double& v : *mode) v /= largest;
    solved.modes.push_back(*mode);
  }
  solved.iDispMod = o.iDispMod;
  solved.t0rot3 = o.t0rot3;
  addDisplacedShape(m, solved);
}

// The jacket, with its displaced shape when shape is given.
Model build(const JacketShapeOptions* shape) {
  Frame f;
  f.title = {"Sample jacket, 60 m of water: four battered pipe legs, braced faces, deck girders",
             "Storm: gravity and topsides, then wave, current and wind in four load steps"};
  // Legs at the corners (+-h, +-h), h from 13 m at the mudline (z = -60) to 8 m at the top
  // (z = 20): a batter of 1/16. Still water line at z = 0; wave, current and wind along +X.
  const double zs[] = {-60, -40, -20, 0, 20};
  const int sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
  for (int leg = 0; leg < 4; ++leg)
    for (double z : zs) {
      const double h = 8.0 + (20.0 - z) / 16.0;
      f.nodes.push_back({sx[leg] * h, sy[leg] * h, z});
    }
  auto node = [](int leg, int level) { return (leg % 4) * 5 + level + 1; };
  f.geos = {section(1, {0, 1.5, 0.05}),                        // legs: D 1.5 m, t 50 mm
            section(1, {0, 0.8, 0.025}),                       // braces: D 0.8 m, t 25 mm
            section(2, {1.2, 0.02, 0.5, 0.04, 0.5, 0.04})};  // girders: H 1.2 m, web 20 mm, flanges 500 x 40 mm
  f.mats = {{1, dms::real4(kModulus), kYield}};
  // Legs 1001-1016 (leg by leg, from the mudline up); horizontal braces 2001-2012 at the three
  // inner levels; one diagonal brace per face and bay 3001-3016, its direction alternating from
  // bay to bay; deck girders 4001-4004 between the leg tops.
  int32_t ext = 1001;
  for (int leg = 0; leg < 4; ++leg)
    for (int level = 0; level < 4; ++level) f.elems.push_back({ext++, 15, 1, 1, 12, {node(leg, level), node(leg, level + 1)}});
  ext = 2001;
  for (int level = 1; level <= 3; ++level)
    for (int leg = 0; leg < 4; ++leg) f.elems.push_back({ext++, 15, 2, 1, 12, {node(leg, level), node(leg + 1, level)}});
  ext = 3001;
  for (int bay = 0; bay < 4; ++bay)
    for (int leg = 0; leg < 4; ++leg) {
      const int from = bay % 2 == 0 ? leg : leg + 1, to = bay % 2 == 0 ? leg + 1 : leg;
      f.elems.push_back({ext++, 15, 2, 1, 12, {node(from, bay), node(to, bay + 1)}});
    }
  ext = 4001;
  for (int leg = 0; leg < 4; ++leg) f.elems.push_back({ext++, 15, 3, 1, 12, {node(leg, 4), node(leg + 1, 4)}});

  // Loads: steel weight and 100 kN/m of deck on the girders, 12 MN of topsides on each leg top;
  // the storm (drag of wave and current on the members, 0.3 MN of wind on each leg top) grows
  // by a quarter each step.
  std::vector<Member> members;
  for (const Elem& e : f.elems) {
    const Geo& g = f.geos[static_cast<std::size_t>(e.geo - 1)];
    const Vec3& a = f.nodes[static_cast<std::size_t>(e.nodes[0] - 1)];
    const Vec3& b = f.nodes[static_cast<std::size_t>(e.nodes[1] - 1)];
    Member m{e.nodes[0], e.nodes[1], &g.row, localAxes(a, b), std::sqrt(dot(b - a, b - a)), {}, {}};
    m.dead = {0, 0, -kSteel * kGrav * g.row[0] - (g.sectype == 2 ? kDeckLine : 0.0)};
    if (g.sectype == 1) m.storm = dragLoad(a, b, g.row[9] + g.row[10]);
    members.push_back(m);
  }
  std::vector<Vec3> nodeDead(f.nodes.size()), nodeStorm(f.nodes.size());
  std::vector<bool> fixed(f.nodes.size(), false);
  std::vector<int32_t> top;
  for (int leg = 0; leg < 4; ++leg) {
    fixed[static_cast<std::size_t>(node(leg, 0) - 1)] = true;
    top.push_back(node(leg, 4));
    nodeDead[static_cast<std::size_t>(node(leg, 4) - 1)] = {0, 0, -kTopside};
    nodeStorm[static_cast<std::size_t>(node(leg, 4) - 1)] = {kWind, 0, 0};
  }

  // Per step: the forces of the analysis and the plastic utilisation at end 1, end 2 and the
  // middle (RELPA words 8-10, repeated in 11-13, less 1), all as 4-byte reals.
  struct StepArrays {
    std::vector<double> tfle, tmidfo, relpa;
  };
  auto steps = std::make_shared<std::vector<StepArrays>>();
  DisplacedShape solved;
  for (int32_t s = 1; s <= 4; ++s) {
    const double lambda = s / 4.0;
    double shift = 0;
    BeamFrameStep stepShape;
    const std::vector<MemberForces> forces =
        solve(f.nodes, members, nodeDead, nodeStorm, fixed, lambda, top, shift, shape != nullptr ? &stepShape : nullptr);
    solved.steps.push_back(std::move(stepShape));
    StepArrays st;
    st.relpa.assign(f.elems.size() * kMxelre, 0.0);
    for (const MemberForces& mf : forces) {
      st.tfle.insert(st.tfle.end(), mf.end1.begin(), mf.end1.end());
      st.tfle.insert(st.tfle.end(), mf.end2.begin(), mf.end2.end());
      st.tmidfo.insert(st.tmidfo.end(), mf.mid.begin(), mf.mid.end());
    }
    // Rounded in place over the whole arrays: g++ 12.2 at -O3 drops the rounding of the last two
    // of six values when a six-value array is rounded element by element.
    for (double& v : st.tfle) v = dms::real4(v);
    for (double& v : st.tmidfo) v = dms::real4(v);
    for (std::size_t e = 0; e < f.elems.size(); ++e) {
      const double* at[3] = {&st.tfle[12 * e], &st.tfle[12 * e + 6], &st.tmidfo[6 * e]};
      const Geo& g = f.geos[static_cast<std::size_t>(f.elems[e].geo - 1)];
      double* row = &st.relpa[e * kMxelre];
      row[5] = kYield;
      for (int j = 0; j < 3; ++j) {
        std::array<double, 6> point{};
        std::copy_n(at[j], 6, point.begin());
        row[7 + j] = row[10 + j] = plasticUtilisation(g.sectype, point, g.row) - 1;
      }
    }
    for (double& v : st.relpa) v = dms::real4(v);
    steps->push_back(std::move(st));
    // Step abscissae: word 1 the storm's load factor, word 3 the mean deck displacement (m);
    // a static analysis has no time.
    f.steps.push_back({1, s, true, static_cast<float>(lambda), static_cast<float>(shift),
                       shape != nullptr ? static_cast<float>(s) * shape->stepTime : 0.0f});
  }
  f.mxglpr = 16;
  Model m = trovModel(f);
  const std::size_t nwmnpc = 2 * f.elems.size();
  auto from = [&](std::string_view name, std::vector<double> StepArrays::*field) {
    m.array(name).atStep = [steps, field](int32_t s) {
      Values v;
      v.reals = (*steps)[static_cast<std::size_t>(s - 1)].*field;
      return v;
    };
  };
  from("TFLE", &StepArrays::tfle);
  from("TMIDFO", &StepArrays::tmidfo);
  from("RELPA", &StepArrays::relpa);
  // No shells: no shell results.
  m.array("TELRES").atStep = [nwmnpc](int32_t) {
    Values v;
    v.reals.assign(4 * nwmnpc, 0.0);
    return v;
  };
  addDisplayTables(m, {{0, 1.5, 0.05}, {0, 0.8, 0.025}, {1.2, 0.02, 0.5, 0.04, 0.5, 0.04}});
  addEngineData(m, {.prefix = "jacket", .density = kSteel, .beamResults = true});
  if (shape != nullptr) addShape(m, *shape, members, std::move(solved));
  addStrainData(m);
  return m;
}

}  // namespace jacket

}  // namespace

Model jacketModel() { return jacket::build(nullptr); }

Model jacketDisplacedModel(const JacketShapeOptions& options) { return jacket::build(&options); }

Model coverageModel(const CoverageOptions& o) {
  Frame f;
  f.title = {"Coverage model of the element tables"};
  for (int i = 0; i < 10; ++i) f.nodes.push_back({static_cast<double>(i), 0.5 * i, 0.25 * i});
  Geo shell{101, {}};
  shell.row[0] = 0.5;
  f.geos = {pipe(), ibeam(), box(), general(), unsymmetric(), shell};
  const double yield = o.yieldInPa ? 355000000.0 : 355.0, modulus = o.yieldInPa ? 204800000000.0 : 204800.0;
  f.mats = {{1, modulus, yield}, {1, modulus, yield}};
  f.elems = {
      {101, 15, 1, 1, 12, {1, 2}},       {102, 15, 2, 1, 12, {2, 3}}, {103, 15, 3, 2, 12, {3, 4}},
      {104, 15, 4, 2, 12, {4, 5}},       {105, 15, 5, 1, 12, {5, 6}}, {201, 24, 6, 1, 24, {6, 7, 8, 9}},
      {301, 18, 1, 1, 6, {10}},          {401, 30, 1, 2, 9, {9, 10}},
  };
  const struct {
    int32_t lc, inCase;
    bool stored;
  } steps[] = {{1, 1, true}, {1, 2, true}, {1, 3, false}, {2, 1, true}, {2, 2, true}};
  for (int32_t s = 1; s <= 5; ++s) {
    const auto& st = steps[s - 1];
    f.steps.push_back({st.lc, st.inCase, st.stored, static_cast<float>(s) * 0.5f, static_cast<float>(st.inCase),
                       o.stepTimes ? static_cast<float>(s) / 8.0f : 0.0f});
  }
  f.mxglpr = 13;
  return trovModel(f);
}

Model largeModel(int32_t elements, int32_t steps, const LargeOptions& options) {
  Frame f;
  f.title = {"Large chain model"};
  for (int32_t i = 0; i <= elements; ++i) f.nodes.push_back({static_cast<double>(i), 0.0, 0.0});
  f.geos = {pipe()};
  f.mats = {{1, 204800.0, 355.0}};
  f.elems.reserve(static_cast<std::size_t>(elements));
  for (int32_t e = 1; e <= elements; ++e) f.elems.push_back({e, 15, 1, 1, 12, {e, e + 1}});
  for (int32_t s = 1; s <= steps; ++s) f.steps.push_back({1, s, true, static_cast<float>(s), static_cast<float>(s), 0.0f});
  Model m = trovModel(f);
  addDisplayTables(m, {{0, 1, 0.03125}});
  addEngineData(m, {.prefix = "large"});
  if (options.envelopeData) {
    addStressData(m, {});
    addStrainData(m, {.dentPerStep = false});
    const int32_t nnp = m.param("NNP");
    m.addPerStep("TNPRES", "RE", [nnp](int32_t s) {
      Values v;
      for (int32_t k = 1; k <= nnp; ++k) v.reals.push_back(s + (k % 64) / 64.0);
      return v;
    });
  }
  return m;
}

}  // namespace dbbuild
