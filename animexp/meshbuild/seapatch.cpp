// SEAWAV, SEAPSZ and SEAPAT: the sea patch of the display mesh.
#include "animexp/meshbuild/seapatch.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "animexp/meshbuild/partwords.h"
#include "dispmesh/seagrid.h"
#include "dms/failure.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "seaenv/records.h"
#include "seaenv/wavewords.h"

namespace animexp {

namespace {

namespace wr = seaenv::waverec;

constexpr double kWaveLength = 1.56;        // W = 1.56 T^2 (deep water)
constexpr double kCellsAWave = 22;          // cells a wavelength of an explicit patch
constexpr double kMaxGridNodes = 18000;     // nodes of an explicit patch at most
constexpr double kSizeLimit = 0.01;         // sizes and products from here on count as given
constexpr double kDefaultWaves = 2;         // patch side in wavelengths when none is given
constexpr int32_t kDefaultNodes = 44;       // nodes a side of a square patch
constexpr int32_t kSeaDimUnit = 99;         // message unit of the stored-sea size

bool isWave(double type) {
  const int32_t t = dms::nint(type);
  return t >= wr::kFirstWave && t <= wr::kLastWave;
}

// Word k of the record at WALOPR word p; 0 outside WALOPR.
double recordWord(const dms::RealArr& walopr, int64_t p, int32_t k) {
  return walopr.has(p + k - 1) ? walopr(p + k - 1) : 0.0;
}

}  // namespace

int32_t SEAWAV(const dms::ConstIntArr& loahst, int32_t nlohst, const dms::ConstIntArr& mpmpwl,
               const dms::ConstIntArr& mpwalo, const dms::ConstRealArr& walopr, const dms::ConstIntArr& mexloa,
               int32_t nldcs) {
  dms::expects(loahst.size() >= 2 * int64_t{nlohst}, "SEAWAV: LOAHST of NLOHST pairs");
  const bool mapped = mexloa.has(1) && mexloa(1) > 0;
  // MEXLOA's load-case numbers with their first positions, sorted for the lookups.
  std::vector<std::pair<int32_t, int32_t>> position;
  if (mapped) {
    dms::expects(mexloa.size() >= nldcs, "SEAWAV: MEXLOA of NLDCS entries");
    for (int32_t k = 1; k <= nldcs; ++k) position.emplace_back(mexloa(k), k);
    std::stable_sort(position.begin(), position.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
  }
  for (int64_t i = 1; i <= nlohst; ++i) {
    const int32_t c = loahst(2 * i - 1);
    int64_t a = c;
    if (mapped) {
      const auto it = std::lower_bound(position.begin(), position.end(), c,
                                       [](const auto& x, int32_t v) { return x.first < v; });
      a = (it != position.end() && it->first == c) ? it->second : 0;
    }
    if (a < 1 || a > nldcs || !mpmpwl.has(a + 1)) continue;
    const int64_t first = mpmpwl(a);
    if (int64_t{mpmpwl(a + 1)} - first <= 0 || !mpwalo.has(first)) continue;
    const int64_t word = mpwalo(first);
    if (walopr.has(word) && isWave(walopr(word))) return 1;
  }
  return 0;
}

int32_t SEAPSZ(const dms::ConstRealArr& tcoord, int32_t nnp, std::span<double> grid, const dms::RealArr& walopr,
               const dms::ConstIntArr& mpwalo, dms::UndefinedWord* undefined) {
  namespace sg = seagrid;
  dms::expects(grid.size() >= static_cast<size_t>(sg::kWords), "SEAPSZ: sea-grid record of 10 words");
  dms::expects(tcoord.size() >= 3 * int64_t{nnp}, "SEAPSZ: TCOORD of NNP nodes");
  auto word = [&](int32_t k) -> double& { return grid[static_cast<size_t>(k - 1)]; };

  std::vector<double> coords(static_cast<size_t>(nnp > 0 ? 3 * int64_t{nnp} : 0));
  for (size_t k = 0; k < coords.size(); ++k) coords[k] = tcoord(static_cast<int64_t>(k) + 1);
  dispmesh::Get_SeaCen(coords, nnp, grid);

  int64_t rec = 0, entry = 0;
  for (int64_t k = 1; k <= mpwalo.size() && rec == 0; ++k)
    if (walopr.has(mpwalo(k)) && isWave(walopr(mpwalo(k)))) rec = mpwalo(k), entry = k;
  word(sg::kNx) = word(sg::kNy) = 0;
  if (rec == 0) return 0;  // no wave, no grid
  for (int32_t k : {sg::kSeaDimX, sg::kSeaDimY})
    if (dms::isUndefined(word(k))) return k;
  word(sg::kLevel) = recordWord(walopr, rec, wr::kLevel);
  const double period = recordWord(walopr, rec, wr::kPeriod);
  // The wavelength sizes the cells or the patch.
  if (dms::isUndefined(period)) {
    if (undefined != nullptr) *undefined = {walopr.name, entry, wr::kPeriod};
    return sg::kWords + 1;
  }
  const double wave = kWaveLength * (period * period);

  const double dimX = word(sg::kSeaDimX), dimY = word(sg::kSeaDimY);
  if (dimX * dimY > kSizeLimit) {
    word(sg::kLx) = dimX;
    word(sg::kLy) = dimY;
    const double cell = wave / kCellsAWave;
    double nx = dimX / cell, ny = dimY / cell;
    if (nx * ny > kMaxGridNodes) {
      const double f = kMaxGridNodes / (nx * ny);
      nx *= f;
      ny *= f;
    }
    // A wave of period 0 gives no cell size: the counts are no numbers and there is no grid.
    if (!std::isfinite(nx) || !std::isfinite(ny)) return 0;
    int64_t ix = dms::nint(std::trunc(nx)), iy = dms::nint(std::trunc(ny));
    if (ix < 1 || iy < 1) return 0;
    if (ix * iy > kMaxGridNodes) {
      --ix;
      --iy;
    }
    word(sg::kNx) = static_cast<double>(ix);
    word(sg::kNy) = static_cast<double>(iy);
    return 0;
  }
  if (dms::isUndefined(word(sg::kSeaSuDim))) return sg::kSeaSuDim;
  const double waves = word(sg::kSeaSuDim) > kSizeLimit ? word(sg::kSeaSuDim) : kDefaultWaves;
  double size = 0;
  int32_t e = 0;  // an unreadable stored sea has written its line; the patch then takes the wavelengths
  dispmesh::Get_SeaDim(seaenv::recordAt(walopr.v, rec), size, kSeaDimUnit, e);
  if (size <= kSizeLimit) size = waves * wave;
  word(sg::kLx) = word(sg::kLy) = size;
  word(sg::kNx) = word(sg::kNy) = kDefaultNodes;
  return 0;
}

SeaRefusal SEAPAT(int32_t pseudo, dispmesh::MeshSink& mesh, int32_t& npart, const dms::IntArr& mpart,
                  const dms::IntArr& mppoly, std::span<const double> grid, int32_t& ierr) {
  namespace sg = seagrid;
  dms::expects(grid.size() >= static_cast<size_t>(sg::kNy), "SEAPAT: sea-grid record of 7 words");
  dms::expects(pseudo >= 1 && mppoly.has(int64_t{pseudo} + 1), "SEAPAT: MPPOLY of NEL + 2 entries");
  const int64_t part = int64_t{npart} + 1;
  if (!mpart.has(mpart::last(part))) {
    dms::lowerError(ierr);
    return SeaRefusal::Parts;
  }
  const int64_t n0 = mesh.nextNode;
  const int32_t first = mesh.nextPoly;
  int32_t e = 0;
  dispmesh::Gen_SeaGrid(mesh, grid, e);
  if (e != 0) {
    dms::lowerError(ierr);
    const int64_t nx = dms::nint(grid[sg::kNx - 1]), ny = dms::nint(grid[sg::kNy - 1]);
    return mesh.nodesFit(n0, nx * ny) ? SeaRefusal::Polygons : SeaRefusal::Nodes;
  }
  for (int64_t k = n0; k < mesh.nextNode; ++k) mesh.MASTEL(k) = pseudo;
  npart = static_cast<int32_t>(part);
  mpart.set(mpart::first(part), first);
  mpart.set(mpart::last(part), mesh.nextPoly - 1);
  mppoly.set(int64_t{pseudo} + 1, mesh.nextPoly);
  return SeaRefusal::None;
}

}  // namespace animexp
