// SurfHat: surface model of a panel stiffened by hat profiles, in panel axes.
#include <algorithm>
#include <vector>

#include "dispmesh/stfsurf.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace dispmesh {

namespace {

// The plate lines of one set of n hat stiffeners: -1, the two feet of each stiffener (its station
// minus and plus the flange value f), 1; empty when they do not increase strictly.
std::vector<double> plateLines(int32_t n, double f) {
  std::vector<double> v{-1.0};
  for (int32_t j = 1; j <= n; ++j) {
    const double station = -1.0 + static_cast<double>(2 * j) / static_cast<double>(n + 1);
    v.push_back(station - f);
    v.push_back(station + f);
  }
  v.push_back(1.0);
  for (std::size_t k = 1; k < v.size(); ++k)
    if (!(v[k] > v[k - 1])) return {};
  return v;
}

}  // namespace

void SurfHat(int32_t& nodes, int32_t& regions, int32_t nL, double hL, double fL, int32_t nT, double hT, double fT,
             std::span<const double> q, std::span<const int32_t> mesh, std::span<const int32_t> tabB,
             std::span<const int32_t> tabC, std::string_view kind, [[maybe_unused]] std::string_view sub,
             std::span<const int32_t> panelEdge, std::span<int32_t> regionEdge, std::span<double> coords,
             std::span<int32_t> regPtr, std::span<int32_t> regNodes, int32_t recLen, std::span<int32_t> regRec,
             int32_t& groups, std::span<int32_t> groupTab, int32_t& ierr, int32_t unit) {
  dms::expects(q.size() >= 12 && mesh.size() >= 7 && tabB.size() >= 5 && tabC.size() >= 5 && panelEdge.size() >= 24 &&
                   recLen >= 6,
               "SurfHat: corners, mesh-control record, tables, panel edges and record length complete");
  if (kind == "both") {
    dms::wrlist(6, "Hat-profile NOT IMPLEMENTED for 2-way stiffened !!");
    return dms::failRoutine(unit, "SurfHat", ierr);
  }
  nL = std::max(nL, 0);
  nT = std::max(nT, 0);
  // The caller's coordinates must hold the model's nodes before its plate lines are built (2 nL + 2
  // and 2 nT + 2 of them, fewer than the nodes): a count the arrays cannot take allocates nothing.
  const __int128 lines = 2 * __int128{nL} + 2, across = 2 * __int128{nT} + 2;
  const __int128 modelNodes = across * lines + 2 * across * nL + 2 * lines * nT;
  dms::expects(3 * (__int128{std::max(nodes, 0)} + modelNodes) <= static_cast<__int128>(coords.size()),
               "SurfHat: the node coordinates hold the surface model");
  const std::vector<double> U = plateLines(nL, fL), S = plateLines(nT, fT);
  if (U.empty() || S.empty()) return dms::failRoutine(unit, "SurfHat", ierr);

  const detail::SurfaceModel sm{mesh, tabB, tabC, panelEdge, regionEdge, coords, regPtr, regNodes, recLen, regRec,
                                regions, groups, groupTab};
  const auto D = [&](int k) { return controlWord(mesh, k); };
  const int64_t mH = std::ssize(U), rH = std::ssize(S);
  const int64_t n0 = nodes;
  const auto put = [&](int64_t n, double s, double u, double z) {
    double xy[2];
    detail::platePoint(q, s, u, xy);
    sm.setNode(n, xy[0], xy[1], z);
  };
  const auto station = [](int64_t j, int32_t n) {
    return -1.0 + static_cast<double>(2 * j) / static_cast<double>(n + 1);
  };

  // Plate nodes P(I, J), longitudinal tops (left and right of stiffener j on line I), transverse
  // tops (before and after stiffener i on line J).
  const auto P = [&](int64_t i, int64_t j) { return n0 + (i - 1) * mH + j; };
  const int64_t nP = n0 + rH * mH;
  const auto Ltop = [&](int64_t i, int64_t j, int64_t side) { return nP + 2 * ((i - 1) * nL + j - 1) + side; };
  const int64_t nLt = nP + 2 * rH * nL;
  const auto Ttop = [&](int64_t j, int64_t i, int64_t side) { return nLt + 2 * ((j - 1) * nT + i - 1) + side; };
  for (int64_t i = 1; i <= rH; ++i)
    for (int64_t j = 1; j <= mH; ++j)
      put(P(i, j), S[static_cast<std::size_t>(i - 1)], U[static_cast<std::size_t>(j - 1)], 0.0);
  for (int64_t i = 1; i <= rH; ++i)
    for (int64_t j = 1; j <= nL; ++j) {
      put(Ltop(i, j, 1), S[static_cast<std::size_t>(i - 1)], station(j, nL) - fL / 2.0, hL);
      put(Ltop(i, j, 2), S[static_cast<std::size_t>(i - 1)], station(j, nL) + fL / 2.0, hL);
    }
  for (int64_t j = 1; j <= mH; ++j)
    for (int64_t i = 1; i <= nT; ++i) {
      put(Ttop(j, i, 1), station(i, nT) - fT / 2.0, U[static_cast<std::size_t>(j - 1)], hT);
      put(Ttop(j, i, 2), station(i, nT) + fT / 2.0, U[static_cast<std::size_t>(j - 1)], hT);
    }

  // Plate cells, under the hats too.
  int64_t first = int64_t{regions} + 1;
  for (int64_t i = 1; i <= rH - 1; ++i)
    for (int64_t j = 1; j <= mH - 1; ++j)
      sm.plateEdges(sm.addRegion({P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)}, D(2), D(3), 1), i, j, rH, mH);
  sm.group(first);
  // Hat sides: from the feet 2j and 2j + 1 up to the left and right top lines.
  if (nL > 0) {
    first = int64_t{regions} + 1;
    for (int64_t i = 1; i <= rH - 1; ++i)
      for (int64_t j = 1; j <= nL; ++j)
        for (int64_t side = 1; side <= 2; ++side) {
          const int64_t foot = 2 * j + side - 1;
          const int64_t k = sm.addRegion({P(i, foot), P(i + 1, foot), Ltop(i + 1, j, side), Ltop(i, j, side)}, D(2),
                                         D(4), 2);
          sm.longEdges(k, i, rH);
        }
    sm.group(first);
  }
  if (nT > 0) {
    first = int64_t{regions} + 1;
    for (int64_t j = 1; j <= mH - 1; ++j)
      for (int64_t i = 1; i <= nT; ++i)
        for (int64_t side = 1; side <= 2; ++side) {
          const int64_t foot = 2 * i + side - 1;
          const int64_t k = sm.addRegion({P(foot, j), P(foot, j + 1), Ttop(j + 1, i, side), Ttop(j, i, side)}, D(3),
                                         D(5), 3);
          sm.tranEdges(k, j, mH);
        }
    sm.group(first);
  }
  // Hat tops.
  if (nL > 0) {
    first = int64_t{regions} + 1;
    for (int64_t i = 1; i <= rH - 1; ++i)
      for (int64_t j = 1; j <= nL; ++j)
        sm.longEdges(sm.addRegion({Ltop(i, j, 1), Ltop(i + 1, j, 1), Ltop(i + 1, j, 2), Ltop(i, j, 2)}, D(2), D(6), 4),
                     i, rH);
    sm.group(first);
  }
  if (nT > 0) {
    first = int64_t{regions} + 1;
    for (int64_t j = 1; j <= mH - 1; ++j)
      for (int64_t i = 1; i <= nT; ++i)
        sm.tranEdges(sm.addRegion({Ttop(j, i, 1), Ttop(j + 1, i, 1), Ttop(j + 1, i, 2), Ttop(j, i, 2)}, D(3), D(7), 5),
                     j, mH);
    sm.group(first);
  }
  nodes = dms::toWord(nLt + 2 * mH * nT, "SurfHat surface node counter");
}

}  // namespace dispmesh
