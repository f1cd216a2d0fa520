// MOVEXP, BTRAN1, SETZNN: the display-mesh driver, the beam axes and the analysis-node map.
#include "dispmesh/movexp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "dispmesh/axes.h"
#include "dispmesh/cooelm.h"
#include "dispmesh/line.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/wordat.h"
#include "dms/elemaccess.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace dispmesh {

namespace et = dms::eltype;

namespace {

constexpr int32_t kMaxElementNodes = 20;  // nodes of the element record
constexpr int32_t kEccWords = 3;          // words of an ECCVEC record
constexpr double kShortBeam = 1e-4;       // two-node elements shorter than this are not drawn

// Element types that are drawn (every type from 1009 on as well).
bool meshedType(int32_t t) {
  switch (t) {
    case et::kMembrane: case et::kBeam: case et::kSolid: case et::kPlate: case et::kShell3: case et::kQuad8:
    case et::kSpring: case et::kSphere: case et::kPontoon: case et::kVessel: case et::kTriangle: case et::kPlate134:
    case et::kEquip4N: case et::kEquip1N: case et::kEquip2N: case et::kPile: case et::kIce: case et::kSoilDisc:
    case et::kSoilSpring481: case et::kSoilDiscLast: case et::kSpringDrawn: case et::kSpring496:
      return true;
    default:
      return t >= et::kSuperMembrane;
  }
}

// Two-node element types whose axes the driver builds (and which it skips when too short).
bool axesType(int32_t t) {
  return t == et::kBeam || t == et::kVessel || t == et::kEquip4N || t == et::kEquip2N || t == et::kSpringDrawn ||
         t == et::kSpring496;
}

// The node map of the generator that drew an element.
NodeMap mapOf(VisCode drawnBy) {
  if (drawnBy == VisCode::Solid8) return NodeMap::Solid8;
  if (drawnBy == VisCode::Quad8) return NodeMap::Quad8;
  return NodeMap::InOrder;
}

// The first undefined word that element e's nodes are placed by: a coordinate of a node (TCOORD,
// 3 words a node) or an offset word of its eccentricity, node by node (none met: no word). Node
// and eccentricity numbers outside their arrays are left to COOELM's checks.
dms::UndefinedWord undefinedNodeWord(const DriverModel& model, int32_t e) {
  if (!model.MPMNPC.has(e) || !model.MPMNPC.has(int64_t{e} + 1)) return {};
  const int64_t first = model.MPMNPC(e);
  const int64_t n = std::min<int64_t>(int64_t{model.MPMNPC(int64_t{e} + 1)} - first, kMaxElementNodes);
  for (int64_t i = 0; i < n && model.MNPC.has(first + i); ++i) {
    const int64_t k = model.MNPC(first + i);
    for (int32_t w = 1; w <= 3 && k >= 1; ++w)
      if (model.TCOORD.has(3 * (k - 1) + w) && dms::isUndefined(model.TCOORD(3 * (k - 1) + w)))
        return {model.TCOORD.name, k, w};
    const int64_t c = model.MELECC.has(first + i) ? model.MELECC(first + i) : 0;
    for (int32_t j = 1; j <= kEccWords && c >= 1; ++j) {
      const int64_t at = kEccWords * (c - 1) + j;
      if (!model.ECCVEC.has(at) || !dms::isUndefined(model.ECCVEC(at))) continue;
      if (model.ECC.size() == 0) return {model.ECCVEC.name, c, j};
      return {model.ECC.name, c, model.eccWords[static_cast<std::size_t>(j - 1)]};
    }
  }
  return {};
}

// The first undefined word of the local direction that element e's axes are turned towards (ZLOC,
// 3 words a direction; none met: no word).
dms::UndefinedWord undefinedAxisWord(const DriverModel& model, int32_t e) {
  const int64_t j = model.MELLOC.has(e) ? model.MELLOC(e) : 0;
  if (j < 1 || !model.ZLOC.has(3 * j)) return {};
  for (int32_t w = 1; w <= 3; ++w)
    if (dms::isUndefined(model.ZLOC(3 * (j - 1) + w))) return {model.ZLOC.name, j, w};
  return {};
}

// The section word element e's record is drawn with that is undefined (none: no word).
dms::UndefinedWord undefinedSectionWord(const DriverModel& model, int32_t e) {
  const auto i = static_cast<std::size_t>(e - 1);
  return i < model.sectionUndefined.size() ? model.sectionUndefined[i] : dms::UndefinedWord{};
}

void btranFailure(int32_t unit, int32_t& ierr) {
  ierr = 0;
  dms::failRoutine(unit, "BTRAN1", ierr);
}

}  // namespace

StoredModels::StoredModels(const dms::ConstIntArr& melsub, int32_t nelsub, int32_t nel, const dms::IntArr& mpsub,
                           const dms::ConstRealArr& rwl)
    : mpsub_(mpsub), rwl_(rwl) {
  if (nelsub <= 0 || nel <= 0) return;
  pos_.assign(static_cast<std::size_t>(nel) + 1, 0);
  const int64_t listed = std::min<int64_t>(nelsub, melsub.size());
  for (int64_t o = 1; o <= listed; ++o) {
    const int32_t e = melsub(o);
    if (e >= 1 && e <= nel && pos_[static_cast<std::size_t>(e)] == 0) pos_[static_cast<std::size_t>(e)] = static_cast<int32_t>(o);
  }
}

int64_t StoredModels::firstWord(int32_t o) const {
  if (!mpsub_.has(o)) return 0;
  int64_t first = 0, last = 0;
  dms::IWRDRG(o, dms::UnboundedIntArray(mpsub_.v, 1), 1, first, last);
  return first;
}

void BTRAN1(int32_t e, const dms::ConstIntArr& MELLOC, const dms::ConstRealArr& ZLOC, std::span<const double> xyz,
            std::span<double> placement, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 6 && placement.size() >= 12, "BTRAN1: two nodes and a placement of 12 words");
  const double* p1 = &xyz[0];
  const double* p2 = &xyz[3];
  if (!MELLOC.has(e)) {
    btranFailure(unit, ierr);
    return dms::indexOutside(unit, "", MELLOC.name);
  }
  // The third point: the element's local direction when it has one of a size; otherwise a vertical
  // element looks towards global y, any other towards global z.
  double dir[3] = {0.0, 0.0, 1.0};
  const int64_t j = MELLOC(e);
  bool local = false;
  if (j >= 1) {
    if (!ZLOC.has(3 * j)) {
      btranFailure(unit, ierr);
      return dms::indexOutside(unit, "", ZLOC.name);
    }
    const double z[3] = {ZLOC(3 * j - 2), ZLOC(3 * j - 1), ZLOC(3 * j)};
    if (std::fabs(z[0]) + std::fabs(z[1]) + std::fabs(z[2]) >= 1e-10) {
      for (int d = 0; d < 3; ++d) dir[d] = z[d];
      local = true;
    }
  }
  if (!local && std::fabs(p2[0] - p1[0]) < 1e-10 && std::fabs(p2[1] - p1[1]) < 1e-10) dir[1] = 1.0, dir[2] = 0.0;
  const double p3[3] = {p1[0] + dir[0], p1[1] + dir[1], p1[2] + dir[2]};

  int32_t err = 0;
  NODTRA(std::span<const double>(p1, 3), std::span<const double>(p2, 3), p3, placement.first(9), 0, unit, err);
  for (int d = 0; d < 3; ++d) placement[static_cast<std::size_t>(9 + d)] = p1[d];
  if (err != 0) btranFailure(unit, ierr);
}

void SETZNN(int32_t e, const dms::ConstIntArr& MPMNPC, const dms::ConstIntArr& MNPC, const dms::IntArr& MZNN2SNP,
            int32_t nnp, int32_t meltyp, int32_t first, int32_t last, NodeMap map) {
  if (meltyp == et::kEquip4N || meltyp == et::kEquip1N || meltyp == et::kEquip2N) return;
  if (last < first || !MPMNPC.has(e) || !MPMNPC.has(int64_t{e} + 1)) return;
  const int64_t p = MPMNPC(e);
  const int64_t n = MPMNPC(int64_t{e} + 1) - p;
  // The loops end where no node of MNPC or no display node is left to map, so that an inflated
  // pointer word costs no more than the arrays.
  const int64_t held = std::min(n, MNPC.size() - p + 1);
  // Node i of the element (its number read within MNPC) to display node d, when both lie where
  // they belong: d among the element's display nodes, the node among the analysis nodes.
  auto put = [&](int64_t i, int64_t d) {
    if (d < first || d > last || !MNPC.has(p + i - 1)) return;
    const int64_t k = MNPC(p + i - 1);
    if (k >= 1 && k <= nnp && MZNN2SNP.has(k)) MZNN2SNP.set(k, static_cast<int32_t>(d));
  };
  switch (map) {
    // A solid's corner k has three display nodes from first + 3 (k - 1) on: by the plain rule node
    // 2 would stand at corner 1, and loads, masses and reactions would show at wrong corners.
    case NodeMap::Solid8:
      for (int64_t k = 1; k <= std::min<int64_t>(held, (int64_t{last} - first) / 3 + 1); ++k) put(k, first + 3 * (k - 1));
      return;
    // An eight-node shell is drawn through its corners 1, 3, 5, 7 only.
    case NodeMap::Quad8:
      for (int64_t c = 0; c < 4 && 2 * c + 1 <= n; ++c) put(2 * c + 1, first + c);
      return;
    case NodeMap::InOrder:
      if (n == 2) {
        put(1, first);
        put(2, last);
      } else {
        for (int64_t i = 1; i <= std::min<int64_t>(held, int64_t{last} - first + 1); ++i) put(i, first + i - 1);
      }
      return;
  }
}

void MOVEXP(const DriverModel& model, MeshSink& mesh, DriverArrays& out, int32_t unit, int32_t& ierr) {
  const int64_t nel = model.NEL > 0 ? model.NEL : 0;
  const int64_t R = model.R;
  dms::expects(R >= 1 && model.CRODAT.size() >= R * nel && model.MESHPR.size() >= meshpr::kWords * nel,
               "MOVEXP: CRODAT of R NEL reals and MESHPR of 5 NEL words");
  dms::expects(out.MPPOLY.size() >= nel + 2 && out.NPART >= 0 && out.MPART.size() >= 2 * (out.NPART + nel) &&
                   (out.t0rotFlag != 1 || out.T0ROT.size() >= 9 * nel + 9) && out.MZNN2SNP.size() >= model.NNP,
               "MOVEXP: MPPOLY of NEL + 2, MPART of 2 (NPART + NEL), T0ROT of 9 NEL + 9, MZNN2SNP of NNP words");
  auto fail = [&] {
    ierr = 0;
    dms::failRoutine(unit, "MOVEXP", ierr);
  };
  // An element to be drawn with an undefined word is refused with the word's line.
  auto undefined = [&](const dms::UndefinedWord& w) {
    if (!w.met()) return false;
    int32_t lowered = 0;
    dms::refuseUndefinedWord(w, unit, lowered);
    out.undefined = w;
    return true;
  };
  ierr = 0;
  out.undefined = {};
  if (out.t0rotFlag == 1)
    for (int64_t k = 1; k <= 9 * nel; ++k) out.T0ROT.set(k, 0.0);
  if (out.axisLineFlag == 1)
    for (int64_t k = 1; k <= model.NNP; ++k) out.MZNN2SNP.set(k, 0);
  mesh.MPNPCX(1) = 1;
  out.MPPOLY.set(1, 1);

  const StoredModels stored(model.MELSUB, model.NELSUB, model.NEL, model.MPSUB, model.RWL);
  // The placement matrix persists from element to element: types without axes of their own find
  // the one left by the element before them. It starts as the identity at the origin.
  std::array<double, 12> placement{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::array<double, 3 * kMaxElementNodes> xyz;
  std::vector<double> row(static_cast<std::size_t>(R));
  std::array<int32_t, meshpr::kWords> mrow;
  // The axis line: a LINE of two nodes from a record of zeros.
  const std::vector<double> lineRecord(50, 0.0);
  const std::array<int32_t, meshpr::kWords> lineMesh{1, 0, 0, 0, 0};

  for (int32_t e = 1; e <= model.NEL; ++e) {
    if (!model.MELTYP.has(e)) {
      dms::indexOutside(unit, "", model.MELTYP.name);
      return fail();
    }
    int32_t t = model.MELTYP(e);
    if (t == et::kSpringAsBeam) t = et::kBeam;  // a spring drawn as a beam
    if (!meshedType(t)) {
      out.MPPOLY.set(int64_t{e} + 1, mesh.nextPoly);
      continue;
    }
    // A cleared record, so that no generator sees the nodes of the element before.
    xyz.fill(0.0);
    if (undefined(undefinedNodeWord(model, e))) return fail();
    int32_t err = 0;
    COOELM(e, xyz, model.MNPC.v, model.MPMNPC.v, model.MELECC.v, model.TCOORD.v, model.ECCVEC.v, kEccWords,
           kMaxElementNodes, unit, err);
    if (err != 0) return fail();

    // Types from 1009 on are stored shell models; one that is not listed as such but is a
    // two-node type plus 1000 (a beam drawn as a shell model, 1015) gets the axes of that type.
    int32_t axes = t;
    if (t >= et::kSuperMembrane && stored.position(e) == 0 && axesType(t - et::kSuperOffset))
      axes = t - et::kSuperOffset;
    if (axesType(axes)) {
      if (dms::DIST3D(std::span<const double>(xyz.data(), 3), std::span<const double>(xyz.data() + 3, 3)) < kShortBeam) {
        out.MPPOLY.set(int64_t{e} + 1, mesh.nextPoly);
        continue;
      }
      if (undefined(undefinedAxisWord(model, e))) return fail();
      BTRAN1(e, model.MELLOC, model.ZLOC, xyz, placement, unit, err);
      if (err != 0) return fail();
    }

    if (stored.position(e) == 0 && undefined(undefinedSectionWord(model, e))) return fail();
    int32_t first = mesh.nextNode;
    ++out.NPART;
    out.MPART.set(2 * int64_t{out.NPART} - 1, mesh.nextPoly);
    const int64_t r0 = R * (e - 1);
    for (int64_t w = 1; w <= R; ++w) detail::wordAt(std::span<double>(row), w, "CRODAT row") = model.CRODAT(r0 + w);
    const int64_t m0 = int64_t{meshpr::kWords} * (e - 1);
    for (int32_t w = 1; w <= meshpr::kWords; ++w) meshWord(mrow, w) = model.MESHPR(m0 + w);
    const VisCode drawnBy = MOVEX1(e, mesh, xyz, row, placement, mrow, stored, unit, err);
    for (int32_t w = 1; w <= meshpr::kWords; ++w) model.MESHPR.set(m0 + w, meshWord(mrow, w));
    if (err != 0) return fail();
    int32_t last = mesh.nextNode - 1;

    if (out.axisLineFlag == 1) {
      SETZNN(e, model.MPMNPC, model.MNPC, out.MZNN2SNP, model.NNP, model.MELTYP(e), first, last, mapOf(drawnBy));
      if (t == et::kBeam || t == et::kSpringDrawn) {
        // The beam's structural nodes then point at the ends of its axis line.
        first = mesh.nextNode;
        Line(mesh, xyz, lineRecord, placement, e, lineMesh, unit, err);
        if (err != 0) return fail();
        last = mesh.nextNode - 1;
        SETZNN(e, model.MPMNPC, model.MNPC, out.MZNN2SNP, model.NNP, model.MELTYP(e), first, last, NodeMap::InOrder);
      }
    }

    out.MPART.set(2 * int64_t{out.NPART}, mesh.nextPoly - 1);
    if (out.t0rotFlag == 1)
      for (int64_t w = 1; w <= 9; ++w) out.T0ROT.set(9 * (int64_t{e} - 1) + w, placement[static_cast<std::size_t>(w - 1)]);
    out.MPPOLY.set(int64_t{e} + 1, mesh.nextPoly);
  }
  // The sea patch, when one is built, closes its pseudo element NEL + 1 here again.
  out.MPPOLY.set(nel + 2, out.MPPOLY(nel + 1));
}

}  // namespace dispmesh
