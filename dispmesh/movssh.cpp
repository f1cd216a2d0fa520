// ADDSUB and MOVSSH: ready sub-meshes and stored shell models appended to the display mesh.
#include "dispmesh/movssh.h"

#include <array>
#include <string_view>

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/kernels.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace dispmesh {

void ADDSUB(int32_t elem, MeshSink& mesh, std::span<const double> placement, int64_t npoly, int64_t nnode,
            const dms::ConstIntArr& nodes, const dms::ConstIntArr& pointers, const dms::ConstRealArr& coords,
            const dms::ConstRealArr& locals, int32_t& ierr) {
  dms::expects(placement.size() >= 12 && npoly >= 0 && nnode >= 0, "ADDSUB: a placement of 12 words and counts >= 0");
  dms::expects(coords.size() >= 3 * nnode && locals.size() >= 3 * nnode, "ADDSUB: 3 coordinates of every node");
  dms::expects(pointers.size() >= npoly + 1 && (npoly == 0 || pointers(1) == 1), "ADDSUB: npoly + 1 pointers from 1");
  const int64_t words = npoly > 0 ? int64_t{pointers(npoly + 1)} - 1 : 0;
  dms::expects(words <= nodes.size(), "ADDSUB: the pointers within the node list");

  // Room for everything first: the model is appended whole or not at all.
  const int64_t n0 = mesh.nextNode, p0 = mesh.nextPoly;
  if (!mesh.nodesFit(n0, nnode) || !mesh.nextPolysFit(npoly, words)) return dms::lowerError(ierr);

  // Polygons: the sub-mesh's pointers moved to the first free vertex word B.
  if (npoly > 0) {
    const int64_t b = mesh.MPNPCX(p0);
    for (int64_t i = 1; i <= npoly; ++i) {
      const int64_t from = pointers(i), to = pointers(i + 1);
      dms::expects(to >= from, "ADDSUB: pointers that do not fall");
      const int64_t start = mesh.MPNPCX(p0 + i - 1);
      for (int64_t j = 0; j < to - from; ++j) {
        const int64_t node = nodes(from + j);
        dms::expects(node >= 1 && node <= nnode, "ADDSUB: node numbers within the sub-mesh");
        mesh.MNPCEX(start + j) = dms::toWord(n0 - 1 + node, "ADDSUB display node");
      }
      mesh.MPNPCX(p0 + i) = dms::toWord(b - 1 + to, "ADDSUB vertex pointer");
    }
  }

  // Nodes, placed by the matrix: T^T p + O.
  const std::span<const double> t = placement.first(9);
  for (int64_t i = 1; i <= nnode; ++i) {
    const int64_t n = n0 + i - 1;
    std::array<double, 3> v = {coords(3 * i - 2), coords(3 * i - 1), coords(3 * i)};
    std::array<double, 3> w;
    int32_t err = 0;
    dms::VECTRA(t, v, w, 3, 3, 1, 2, 0, err);
    for (int64_t d = 0; d < 3; ++d)
      mesh.EXPCOO(3 * (n - 1) + d + 1) = v[static_cast<std::size_t>(d)] + placement[static_cast<std::size_t>(9 + d)];
    mesh.ETA(n) = locals(3 * i - 2);
    mesh.YZLOC(2 * n - 1) = locals(3 * i - 1);
    mesh.YZLOC(2 * n) = locals(3 * i);
    mesh.VRTXPR(int64_t{mesh.MXVXPR} * (n - 1) + 1) = 3.0;
    mesh.MASTEL(n) = elem;
  }
  mesh.nextNode = dms::toWord(n0 + nnode, "ADDSUB next display node");
  mesh.nextPoly = dms::toWord(p0 + npoly, "ADDSUB next polygon");
}

namespace {

// The arrays of a stored model, in the order they are looked up.
constexpr std::array<std::string_view, 6> kModelArrays = {"MSTRU ", "MNPC  ", "MPMNPC", "TCOORD", "TCOLOC", "TRANS0"};
enum ModelArray { kMstru, kMnpc, kMpmnpc, kTcoord, kTcoloc, kTrans0 };
constexpr int32_t kWordsPerElement[6] = {1, 1, 1, 2, 2, 2};  // MSTRU, MNPC, MPMNPC integers; the rest 8-byte reals

// The storage of an array found at pointer p of the block as a view of its words; false when the
// name table gives it elements of another size, a negative count, or storage outside the block.
bool arrayWords(dms::ConstWorkSpace block, std::string_view name, int32_t p, int32_t size, dms::ConstWorkSpace& out) {
  const int32_t count = dms::DMSPRP(block, name, dms::dmsprp::kCount);
  if (dms::DMSPRP(block, name, dms::dmsprp::kSize) != size || count < 0 || p < 1) return false;
  const int64_t first = (int64_t{p} - 1) * size + 1, words = int64_t{count} * size;
  if (first - 1 + words > block.nwords()) return false;
  out = block.sub(first, words);
  return true;
}

}  // namespace

void MOVSSH(int32_t elem, const dms::ConstRealArr& RWL, int64_t first, MeshSink& mesh,
            [[maybe_unused]] std::span<const double> placement, [[maybe_unused]] std::span<const double> xyz,
            int32_t unit, int32_t& ierr) {
  const auto fail = [&] {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN MOVSSH  ***')");
    dms::lowerError(ierr);
  };
  if (first < 1 || first > RWL.v.nwords()) return fail();
  const dms::ConstWorkSpace block = RWL.v.sub(first, RWL.v.nwords() - first + 1);

  // All six arrays are looked up (each lookup writes its own lines) before a failure counts.
  int32_t err = 0;
  std::array<int32_t, 6> ptr{};
  for (std::size_t k = 0; k < kModelArrays.size(); ++k) ptr[k] = dms::ARGTIP(block, kModelArrays[k], unit, err);
  if (err != 0) return fail();
  std::array<dms::ConstWorkSpace, 6> arr;
  for (std::size_t k = 0; k < kModelArrays.size(); ++k)
    if (!arrayWords(block, dms::fxtrim(kModelArrays[k]), ptr[k], kWordsPerElement[k], arr[k])) return fail();

  const dms::ConstWorkSpace mstru = arr[kMstru];
  const int64_t nel = dms::GTSTRU(mstru, "NEL   ", unit, err), nnp = dms::GTSTRU(mstru, "NNP   ", unit, err);
  const int64_t nnpsup = dms::GTSTRU(mstru, "NNPSUP", unit, err), nelsup = dms::GTSTRU(mstru, "NELSUP", unit, err);
  if (err != 0) return fail();

  // The model is checked whole before anything is appended.
  const int64_t npoly = nel - nelsup, nnode = nnp - nnpsup;
  const dms::ConstIntArr mnpc{arr[kMnpc], "MNPC"}, mpmnpc{arr[kMpmnpc], "MPMNPC"};
  const dms::ConstRealArr tcoord{arr[kTcoord], "TCOORD"}, tcoloc{arr[kTcoloc], "TCOLOC"},
      trans0{arr[kTrans0], "TRANS0"};
  if (npoly < 0 || nnode < 0 || mpmnpc.size() < npoly + 1 || mpmnpc(1) != 1) return fail();
  for (int64_t i = 1; i <= npoly; ++i)
    if (mpmnpc(i + 1) < mpmnpc(i)) return fail();
  const int64_t words = int64_t{mpmnpc(npoly + 1)} - 1;
  if (words > mnpc.size()) return fail();
  for (int64_t k = 1; k <= words; ++k)
    if (mnpc(k) < 1 || mnpc(k) > nnode) return fail();
  if (tcoord.size() < 3 * nnode || tcoloc.size() < 3 * nnode || trans0.size() < 12) return fail();

  std::array<double, 12> t0;
  for (int64_t w = 1; w <= 12; ++w) t0[static_cast<std::size_t>(w - 1)] = trans0(w);
  ADDSUB(elem, mesh, t0, npoly, nnode, mnpc, mpmnpc, tcoord, tcoloc, err);
  if (err != 0) return fail();
}

}  // namespace dispmesh
