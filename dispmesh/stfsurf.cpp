// SurfSP: surface model of a stiffened panel in panel axes.
#include "dispmesh/stfsurf.h"

#include <algorithm>
#include <string>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace dispmesh {

namespace {

using detail::wordAt;

// Web levels of one stiffener set: count and heights from the plate.
struct Levels {
  int32_t n = 1;
  // Entry k - 1 holds the top of level k, measured from the plate and not from the level below.
  // With n = 1 the second entry is never read.
  double h[2] = {0.0, 0.0};
};

}  // namespace

// Appends all surface nodes first, then the regions that name them. Node numbers are pure
// arithmetic on stations, so every region can be written without a search. The region pointer
// after the last region in use must already hold the next free place in regNodes, 1 for an empty
// model.
void SurfSP(int32_t& nodes, int32_t& regions, int32_t nL, double hL, double fL, int32_t nT, double hT, double fT,
            std::span<const double> q, std::span<const int32_t> mesh, std::span<const int32_t> tabB,
            std::span<const int32_t> tabC, std::string_view kind, std::string_view sub,
            std::span<const int32_t> panelEdge, std::span<int32_t> regionEdge, std::span<double> coords,
            std::span<int32_t> regPtr, std::span<int32_t> regNodes, int32_t recLen, std::span<int32_t> regRec,
            int32_t& groups, std::span<int32_t> groupTab, int32_t& ierr, int32_t unit) {
  // Five table entries serve the components 1 to 5, and recLen needs six words because addRegion
  // writes six into each region record.
  dms::expects(q.size() >= 12 && mesh.size() >= 9 && tabB.size() >= 5 && tabC.size() >= 5 && panelEdge.size() >= 24 &&
                   recLen >= 6,
               "SurfSP: corners, mesh-control record, tables, panel edges and record length complete");

  // A count below zero (a panel side shorter than half the spacing) is no stiffener: the plate
  // stations then divide by nL + 1 and nT + 1 of at least 1.
  nL = std::max(nL, 0);
  nT = std::max(nT, 0);
  const int64_t n0 = nodes;
  // Each direction has its stiffener lines plus the two panel borders. Index j counts across the
  // longitudinal stiffeners (1 .. m), i across the transverse ones (1 .. r), so stiffeners stand
  // on 2 .. m - 1 and 2 .. r - 1.
  const int64_t m = int64_t{nL} + 2, r = int64_t{nT} + 2;
  const auto D = [&](int k) { return controlWord(mesh, k); };

  detail::SurfaceModel sm{mesh, tabB, tabC, panelEdge, regionEdge, coords, regPtr, regNodes, recLen, regRec, regions,
                          groups, groupTab};
  // Plate point of stations (I, J).
  const auto plate = [&](int64_t i, int64_t j, double xy[2]) {
    // Stations divide -1 .. 1 evenly: nT = 2 gives s = -1, -1/3, 1/3, 1.
    const double s = -1.0 + static_cast<double>((i - 1) * 2) / static_cast<double>(nT + 1);
    const double u = -1.0 + static_cast<double>((j - 1) * 2) / static_cast<double>(nL + 1);
    detail::platePoint(q, s, u, xy);
  };
  const auto setNode = [&](int64_t n, double x, double y, double z) { sm.setNode(n, x, y, z); };
  const auto node = [&](int64_t n, int c) { return sm.node(n, c); };

  // Plate nodes, I outer.
  const auto P = [&](int64_t i, int64_t j) { return n0 + (i - 1) * m + j; };
  for (int64_t i = 1; i <= r; ++i)
    for (int64_t j = 1; j <= m; ++j) {
      double xy[2];
      plate(i, j, xy);
      setNode(P(i, j), xy[0], xy[1], 0.0);
    }
  const int64_t nP = n0 + r * m;

  // Levels of both sets; kind "both" needs a known sub-kind.
  const bool both = kind == "both";
  // On this way out the counter covers the plate nodes already written, and no region or group has
  // been added.
  if (both && sub != "long" && sub != "tran" && sub != "both") {
    nodes = dms::toWord(nP, "SurfSP surface node counter");
    dms::failRoutine(unit, "SurfSP", ierr);
    return;
  }
  Levels lev{1, {hL, 0.0}};
  // The higher web is split at the height of the lower one, so that its level line meets the top
  // of the crossing web. With hL = 120 and hT = 100 the longitudinal levels end at 100 and 120.
  if (both && sub == "long") lev = Levels{2, {hT, hL}};
  Levels tev{1, {hT, 0.0}};
  const bool twoT = both && sub == "tran";
  if (twoT) tev = Levels{2, {hL, hT}};
  const int64_t kL = lev.n, kT = tev.n;

  // Longitudinal web nodes.
  const auto L = [&](int64_t i, int64_t j, int64_t k) { return nP + ((i - 1) * nL + j - 2) * kL + k; };
  for (int64_t i = 1; i <= r; ++i)
    for (int64_t j = 2; j <= m - 1; ++j)
      for (int64_t k = 1; k <= kL; ++k) setNode(L(i, j, k), node(P(i, j), 1), node(P(i, j), 2), lev.h[k - 1]);
  // The node blocks follow one another: plate, longitudinal webs, transverse webs, longitudinal
  // tips, transverse tips. Each of these sums is the last number of its block, and an empty block
  // repeats the sum before it. From n0 = 0 with nL = 1, nT = 0 and one level they are 6, 8, 8, 10,
  // 10.
  const int64_t nLn = nP + r * nL * kL;

  // Transverse web nodes; with two levels the lines' end nodes stand at hT/2 and hT.
  const auto T = [&](int64_t i, int64_t j, int64_t k) { return nLn + ((i - 2) * m + j - 1) * kT + k; };
  for (int64_t i = 2; i <= r - 1; ++i)
    for (int64_t j = 1; j <= m; ++j)
      for (int64_t k = 1; k <= kT; ++k) {
        double z = tev.h[k - 1];
        if (twoT && k == 1 && (j == 1 || j == m)) z = hT / 2.0;
        setNode(T(i, j, k), node(P(i, j), 1), node(P(i, j), 2), z);
      }
  const int64_t nTn = nLn + nT * m * kT;

  // Flange tips: on the plate line through the stiffener, at the distance f from the web
  // measured square to it. A zero-length line keeps the error word at -1 for the caller.
  bool normFailed = false;
  const auto unit3 = [&](int64_t from, int64_t to, double v[3]) {
    for (int c = 0; c < 3; ++c) v[c] = node(to, c + 1) - node(from, c + 1);
    int32_t e = 0;
    dms::VECNRM(std::span<double>(v, 3), 3, 1, e);
    if (e != 0) normFailed = true;
    // Each call rewrites ierr, so normFailed is what carries an earlier failure past a later line
    // that succeeds. The building goes on either way.
    ierr = normFailed ? -1 : 0;
  };
  // A plate line along the stiffener (b . c = 0) has no point at the distance f: the tip stays over
  // the web and the error word is -1, as for a line of zero length.
  const auto tip = [&](int64_t n, int64_t base, const double b[3], const double c[3], double f, double z) {
    const double bc = b[0] * c[0] + b[1] * c[1] + b[2] * c[2];
    if (bc == 0.0) {
      normFailed = true;
      ierr = -1;
      return setNode(n, node(base, 1), node(base, 2), z);
    }
    // Dividing by bc stretches the step along c until its part square to the web is f. For b = (0,
    // 1), c = (0.6, 0.8) and f = 0.4 the step is (0.3, 0.4).
    setNode(n, node(base, 1) + c[0] * f / bc, node(base, 2) + c[1] * f / bc, z);
  };
  const auto A = [&](int64_t i, int64_t j) { return nTn + (i - 1) * nL + j - 1; };
  // Tips are numbered and stored even when fL is 0, where they fall on the web top; only the
  // flange regions are left out later.
  if (nL >= 1)
    for (int64_t i = 1; i <= r; ++i)
      for (int64_t j = 2; j <= m - 1; ++j) {
        double a[3], c[3];
        unit3(P(1, j), P(2, j), a);
        // The web direction turned a quarter left, towards growing j for a panel with corners in
        // counterclockwise order. A positive fL then points that way.
        const double b[3] = {-a[1], a[0], 0.0};
        unit3(P(i, j - 1), P(i, j), c);
        tip(A(i, j), P(i, j), b, c, fL, hL);
      }
  const int64_t nA = nTn + r * nL;
  const auto B = [&](int64_t i, int64_t j) { return nA + (i - 2) * m + j; };
  if (nT >= 1)
    for (int64_t i = 2; i <= r - 1; ++i)
      for (int64_t j = 1; j <= m; ++j) {
        double a[3], c[3];
        unit3(P(i, 1), P(i, 2), a);
        // Turned right here, because the transverse web runs along j and a positive fT has to
        // point towards growing i.
        const double b[3] = {a[1], -a[0], 0.0};
        unit3(P(i - 1, j), P(i, j), c);
        tip(B(i, j), P(i, j), b, c, fT, hT);
      }
  const int64_t last = nA + nT * m;

  // Regions and groups.
  const auto addRegion = [&](std::initializer_list<int64_t> corners, int32_t d1, int32_t d2, int comp) {
    return sm.addRegion(corners, d1, d2, comp);
  };
  const auto longEdges = [&](int64_t k, int64_t i) { sm.longEdges(k, i, r); };
  const auto tranEdges = [&](int64_t k, int64_t j) { sm.tranEdges(k, j, m); };

  // Must be taken before the group's first addRegion, which advances the region counter.
  int64_t first = int64_t{regions} + 1;
  for (int64_t i = 1; i <= r - 1; ++i)
    for (int64_t j = 1; j <= m - 1; ++j)
      sm.plateEdges(addRegion({P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)}, D(2), D(3), 1), i, j, r, m);
  sm.group(first);

  if (nL > 0) {
    first = int64_t{regions} + 1;
    for (int64_t i = 1; i <= r - 1; ++i)
      for (int64_t j = 2; j <= m - 1; ++j) {
        // With two levels D8 divides the lower part and D9 the upper. For sub-kind "long" with D4
        // = 6 and D5 = 4, PANTYP sets D8 = 4 and D9 = 2, so the lower part matches the D5
        // divisions of the transverse web.
        longEdges(addRegion({P(i, j), P(i + 1, j), L(i + 1, j, 1), L(i, j, 1)}, D(2), kL == 2 ? D(8) : D(4), 2), i);
        if (kL == 2)
          longEdges(addRegion({L(i, j, 1), L(i + 1, j, 1), L(i + 1, j, 2), L(i, j, 2)}, D(2), D(9), 2), i);
      }
    sm.group(first);
  }
  if (nT > 0) {
    first = int64_t{regions} + 1;
    for (int64_t i = 2; i <= r - 1; ++i)
      for (int64_t j = 1; j <= m - 1; ++j) {
        tranEdges(addRegion({P(i, j), P(i, j + 1), T(i, j + 1, 1), T(i, j, 1)}, D(3), kT == 2 ? D(8) : D(5), 3), j);
        if (kT == 2)
          tranEdges(addRegion({T(i, j, 1), T(i, j + 1, 1), T(i, j + 1, 2), T(i, j, 2)}, D(3), D(9), 3), j);
      }
    sm.group(first);
  }
  if (nL > 0 && fL != 0.0) {
    first = int64_t{regions} + 1;
    // The flange starts from the top level kL of the web, so it shares the web's upper nodes.
    for (int64_t i = 1; i <= r - 1; ++i)
      for (int64_t j = 2; j <= m - 1; ++j)
        longEdges(addRegion({L(i, j, kL), L(i + 1, j, kL), A(i + 1, j), A(i, j)}, D(2), D(6), 4), i);
    sm.group(first);
  }
  if (nT > 0 && fT != 0.0) {
    first = int64_t{regions} + 1;
    for (int64_t i = 2; i <= r - 1; ++i)
      for (int64_t j = 1; j <= m - 1; ++j)
        tranEdges(addRegion({T(i, j, kT), T(i, j + 1, kT), B(i, j + 1), B(i, j)}, D(3), D(7), 5), j);
    sm.group(first);
  }

  // Counters.
  nodes = dms::toWord(last, "SurfSP surface node counter");
}

}  // namespace dispmesh

namespace dispmesh::detail {

void platePoint(std::span<const double> q, double s, double u, double xy[2]) {
  // Each weight is 4 at its own corner and 0 at the others, and the four add up to 4, hence the
  // division. At s = u = 0 a 4 x 3 rectangle from the origin gives (2, 1.5). The corners' z is not
  // read.
  const double w1 = (1.0 - s) * (1.0 - u), w2 = (1.0 + s) * (1.0 - u);
  const double w3 = (1.0 + s) * (1.0 + u), w4 = (1.0 - s) * (1.0 + u);
  for (std::size_t c = 0; c < 2; ++c) xy[c] = (w1 * q[c] + w2 * q[3 + c] + w3 * q[6 + c] + w4 * q[9 + c]) / 4.0;
}

void SurfaceModel::setNode(int64_t n, double x, double y, double z) const {
  wordAt(coords, 3 * (n - 1) + 1, "surface node coordinates") = x;
  wordAt(coords, 3 * (n - 1) + 2, "surface node coordinates") = y;
  wordAt(coords, 3 * (n - 1) + 3, "surface node coordinates") = z;
}

double SurfaceModel::node(int64_t n, int c) const {
  return wordAt(coords, 3 * (n - 1) + c, "surface node coordinates");
}

// The order of corners fixes the region's edges: d1 divides the edge from corner 1 to 2, d2 the
// one from 2 to 3. Returns the new region's number for the edge copy that follows.
int64_t SurfaceModel::addRegion(std::initializer_list<int64_t> corners, int32_t d1, int32_t d2, int comp) const {
  const int64_t k = int64_t{regions} + 1;
  regions = dms::toWord(k, "surface model region counter");
  const int64_t p = wordAt(regPtr, k, "region pointers");
  int64_t w = p;
  for (int64_t c : corners) wordAt(regNodes, w++, "region node lists") = dms::toWord(c, "surface node");
  // Leaves the start for the next region, which reads it as its own p.
  wordAt(regPtr, k + 1, "region pointers") = dms::toWord(p + 4, "region pointer");
  // Records are recLen words apart; words after the sixth are left as they were.
  const int64_t o = (k - 1) * recLen;
  const int32_t rec[6] = {d1, d2, 0, tabB[static_cast<std::size_t>(comp - 1)], tabC[static_cast<std::size_t>(comp - 1)],
                          controlWord(mesh, 1)};
  for (int64_t i = 0; i < 6; ++i) wordAt(regRec, o + i + 1, "region records") = rec[i];
  return k;
}

void SurfaceModel::copyEdge(int64_t k, int re, int pe) const {
  // Region 3, edge 2 fills words 55 to 60. Edges not copied keep what the array held.
  for (int i = 1; i <= 6; ++i)
    wordAt(regionEdge, 24 * (k - 1) + 6 * (re - 1) + i, "region edge data") =
        panelEdge[static_cast<std::size_t>(6 * (pe - 1) + i - 1)];
}

// Separate tests, because one bay can touch several borders: an unstiffened panel's single region
// takes all four edges.
void SurfaceModel::plateEdges(int64_t k, int64_t i, int64_t j, int64_t r, int64_t m) const {
  if (j == 1) copyEdge(k, 1, 1);
  if (j == m - 1) copyEdge(k, 3, 3);
  if (i == 1) copyEdge(k, 4, 4);
  if (i == r - 1) copyEdge(k, 2, 2);
}

void SurfaceModel::longEdges(int64_t k, int64_t i, int64_t r) const {
  if (i == 1)
    copyEdge(k, 4, 4);
  else if (i == r - 1)
    copyEdge(k, 2, 2);
}

// These regions run along j, so their edge 4 lies on panel edge 1 and their edge 2 on panel edge
// 3.
void SurfaceModel::tranEdges(int64_t k, int64_t j, int64_t m) const {
  if (j == 1)
    copyEdge(k, 4, 1);
  else if (j == m - 1)
    copyEdge(k, 2, 3);
}

void SurfaceModel::group(int64_t first) const {
  const int64_t g = int64_t{groups} + 1;
  groups = dms::toWord(g, "surface model group counter");
  wordAt(groupTab, 2 * g - 1, "group table") = dms::toWord(first, "surface model region");
  // The group ends at the latest region, so it must be closed before another component adds any.
  // Two plate bays, a web and a flange give (1, 2), (3, 3), (4, 4).
  wordAt(groupTab, 2 * g, "group table") = regions;
}

}  // namespace dispmesh::detail
