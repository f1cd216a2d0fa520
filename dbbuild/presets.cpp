// Preset models of the builder: the sample jacket, the coverage model of the element tables and
// a parametric large model. Every stored value is exact in a 4-byte real.
#include <array>
#include <cstddef>
#include <memory>

#include "dbbuild/dbbuild.h"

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

Array intArray(std::string name, std::vector<int64_t> v, int32_t d1 = 0, int32_t d2 = 0) {
  Array a{std::move(name), "IN", "STRU", d1, d2, {}, {}};
  a.once.ints = std::move(v);
  return a;
}
Array realArray(std::string name, std::vector<double> v, int32_t d1 = 0, int32_t d2 = 0) {
  Array a{std::move(name), "RE", "STRU", d1, d2, {}, {}};
  a.once.reals = std::move(v);
  return a;
}
Array postArray(std::string name, int32_t d1, int32_t d2, std::function<Values(int32_t)> f) {
  return Array{std::move(name), "RE", "POST", d1, d2, {}, std::move(f)};
}
int32_t dim(std::size_t n) { return n <= 9999 ? static_cast<int32_t>(n) : 0; }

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

  m.arrays.push_back(realArray("TCOORD", std::move(tcoord), 3, dim(f.nodes.size())));
  m.arrays.push_back(intArray("MNPC", std::move(mnpc)));
  m.arrays.push_back(intArray("MPMNPC", std::move(mpmnpc)));
  m.arrays.push_back(intArray("MELEX", std::move(melex)));
  m.arrays.push_back(intArray("MELTYP", std::move(meltyp)));
  m.arrays.push_back(intArray("MELGEO", std::move(melgeo)));
  m.arrays.push_back(intArray("MELMAT", std::move(melmat)));
  m.arrays.push_back(intArray("MGETYP", std::move(mgetyp)));
  m.arrays.push_back(intArray("MPEVEC", std::move(mpevec)));
  m.arrays.push_back(intArray("MATYP", std::move(matyp)));
  m.arrays.push_back(realArray("TGEPA", std::move(tgepa), kMxgepr, dim(f.geos.size())));
  m.arrays.push_back(realArray("TMAPA", std::move(tmapa), kMxmapr, dim(f.mats.size())));
  addStepTables(m, f.steps, f.mxglpr);

  m.arrays.push_back(postArray("TFLE", 0, 0, [data](int32_t s) {
    Values v;
    for (std::size_t e = 0; e < data->ncomp.size(); ++e)
      for (int32_t c = 1; c <= data->ncomp[e]; ++c) {
        const double x = s * 1000.0 + static_cast<double>(e + 1) + c / 8.0;
        v.reals.push_back(c % 2 == 1 ? x : -x);
      }
    return v;
  }));
  m.arrays.push_back(postArray("TMIDFO", 6, dim(static_cast<std::size_t>(nel)), [data](int32_t s) {
    Values v;
    for (std::size_t e = 0; e < data->ncomp.size(); ++e)
      for (int32_t c = 1; c <= 6; ++c) v.reals.push_back(s * 1000.0 + static_cast<double>(e + 1) + c / 16.0);
    return v;
  }));
  m.arrays.push_back(postArray("RELPA", kMxelre, dim(static_cast<std::size_t>(nel)), [data](int32_t s) {
    Values v;
    v.reals.assign(data->ncomp.size() * kMxelre, 0.0);
    for (std::size_t e = 0; e < data->ncomp.size(); ++e) {
      double* row = &v.reals[e * kMxelre];
      row[5] = data->yield[e];
      for (int32_t j = 1; j <= 3; ++j) row[6 + j] = static_cast<double>((e + 1) % 8 + j) / 8.0 + s / 64.0 - 1.0;
    }
    return v;
  }));
  m.arrays.push_back(postArray("TELRES", 0, 0, [data](int32_t s) {
    Values v;
    for (int64_t w = 1; w <= 4 * data->nwmnpc; ++w) v.reals.push_back(s + static_cast<double>(w) / 4.0);
    return v;
  }));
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

}  // namespace

Model jacketModel() {
  Frame f;
  f.title = {"Sample jacket: four battered pipe legs, I-beam braces", "Storm case, one load case, four steps"};
  // Legs at the corners (+-1, +-1) with a batter of 1/16 between z = -60 and z = 20.
  const double zs[] = {-60, -40, -20, 0, 20};
  const int sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
  for (int leg = 0; leg < 4; ++leg)
    for (double z : zs) {
      const double h = 8.0 + (20.0 - z) / 16.0;
      f.nodes.push_back({sx[leg] * h, sy[leg] * h, z});
    }
  auto node = [](int leg, int level) { return leg * 5 + level + 1; };
  f.geos = {pipe(), ibeam()};
  f.mats = {{1, 204800.0, 355.0}};
  int32_t ext = 1001;
  for (int leg = 0; leg < 4; ++leg)
    for (int level = 0; level < 4; ++level) f.elems.push_back({ext++, 15, 1, 1, 12, {node(leg, level), node(leg, level + 1)}});
  ext = 2001;
  for (int level = 1; level <= 3; ++level)
    for (int leg = 0; leg < 4; ++leg) f.elems.push_back({ext++, 15, 2, 1, 12, {node(leg, level), node((leg + 1) % 4, level)}});
  for (int leg = 0; leg < 4; ++leg) f.elems.push_back({ext++, 15, 1, 1, 12, {node(leg, 4), node((leg + 1) % 4, 4)}});
  for (int32_t s = 1; s <= 4; ++s)
    f.steps.push_back({1, s, true, static_cast<float>(s) * 0.25f, static_cast<float>(s), static_cast<float>(s) * 2.5f});
  f.mxglpr = 16;
  return trovModel(f);
}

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

Model largeModel(int32_t elements, int32_t steps) {
  Frame f;
  f.title = {"Large chain model"};
  for (int32_t i = 0; i <= elements; ++i) f.nodes.push_back({static_cast<double>(i), 0.0, 0.0});
  f.geos = {pipe()};
  f.mats = {{1, 204800.0, 355.0}};
  f.elems.reserve(static_cast<std::size_t>(elements));
  for (int32_t e = 1; e <= elements; ++e) f.elems.push_back({e, 15, 1, 1, 12, {e, e + 1}});
  for (int32_t s = 1; s <= steps; ++s) f.steps.push_back({1, s, true, static_cast<float>(s), static_cast<float>(s), 0.0f});
  return trovModel(f);
}

}  // namespace dbbuild
