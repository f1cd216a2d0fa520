// Display-mesh driver benchmark (not a test): MOVEXP on chains of 10,000 and 100,000 pipes (the
// build's mesh words 2, 8: 32 display nodes and 16 quadrilaterals a pipe, plus its axis line),
// reported as nanoseconds per display node next to the floor of writing the same arrays in a plain
// loop. The time per node should stay flat from the small chain to the large one.
//   movexp_bench [pipes ...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "dispmesh/meshsink.h"
#include "dispmesh/movexp.h"

namespace {

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class T>
dms::WorkSpace words(std::vector<T>& v) {
  return dms::WorkSpace(v.data(), static_cast<int64_t>(v.size() * sizeof(T) / 4));
}

// A chain of pipes along x, each 2 m long, with records of radius 0.5 and the build's mesh words.
struct Chain {
  explicit Chain(int32_t pipes) {
    for (int32_t i = 0; i <= pipes; ++i) tcoord.insert(tcoord.end(), {2.0 * i, 0.0, 0.0});
    for (int32_t e = 1; e <= pipes; ++e) {
      meltyp.push_back(15);
      mnpc.insert(mnpc.end(), {e, e + 1});
      melecc.insert(melecc.end(), {0, 0});
      mpmnpc.push_back(2 * e + 1);
      melloc.push_back(0);
      crodat.insert(crodat.end(), {1, 0.5, 0.5, 0.05, 0, 0, 0, 0, 0, 0});
      meshpr.insert(meshpr.end(), {2, 8, 0, 0, 0});
    }
  }
  std::vector<double> tcoord, eccvec{0, 0, 0}, zloc{0, 0, 0}, crodat;
  std::vector<int32_t> meltyp, mnpc, melecc, mpmnpc{1}, melloc, meshpr, melsub{0};
};

// The mesh arrays of a chain and the driver's output arrays.
struct Arrays {
  Arrays(int64_t nodes, int64_t polys, int32_t nel, int32_t nnp)
      : expcoo(3 * nodes), eta(nodes), yzloc(2 * nodes), vrtxpr(nodes), mastel(nodes), mnpcex(4 * polys),
        mpnpcx(polys + 1), mppoly(nel + 2), mpart(2 * nel), mznn(nnp), t0rot(9 * nel + 9) {
    sink.EXPCOO = dms::UnboundedRealArray(words(expcoo), 1);
    sink.ETA = dms::UnboundedRealArray(words(eta), 1);
    sink.YZLOC = dms::UnboundedRealArray(words(yzloc), 1);
    sink.VRTXPR = dms::UnboundedRealArray(words(vrtxpr), 1);
    sink.MASTEL = dms::UnboundedIntArray(words(mastel), 1);
    sink.MNPCEX = dms::UnboundedIntArray(words(mnpcex), 1);
    sink.MPNPCX = dms::UnboundedIntArray(words(mpnpcx), 1);
    sink.maxNodes = nodes;
    sink.maxPolys = polys;
    sink.maxVertices = 4 * polys;
  }
  std::vector<double> expcoo, eta, yzloc, vrtxpr;
  std::vector<int32_t> mastel, mnpcex, mpnpcx, mppoly, mpart, mznn;
  std::vector<double> t0rot;
  dispmesh::MeshSink sink;
};

// Seconds of MOVEXP on the chain; the display nodes made.
double runDriver(Chain& c, int64_t& nodes) {
  const int32_t nel = static_cast<int32_t>(c.meltyp.size());
  const int32_t nnp = nel + 1;
  Arrays a(34 * int64_t{nel}, 17 * int64_t{nel}, nel, nnp);
  dispmesh::DriverModel m;
  m.NEL = nel;
  m.NNP = nnp;
  m.MELTYP = {words(c.meltyp), "MELTYP"};
  m.MNPC = {words(c.mnpc), "MNPC"};
  m.MPMNPC = {words(c.mpmnpc), "MPMNPC"};
  m.MELECC = {words(c.melecc), "MELECC"};
  m.TCOORD = {words(c.tcoord), "TCOORD"};
  m.ECCVEC = {words(c.eccvec), "ECCVEC"};
  m.MELLOC = {words(c.melloc), "MELLOC"};
  m.ZLOC = {words(c.zloc), "ZLOC"};
  m.CRODAT = {words(c.crodat), "CRODAT"};
  m.R = 10;
  m.MESHPR = {words(c.meshpr), "MESHPR"};
  m.MELSUB = {words(c.melsub), "MELSUB"};
  dispmesh::DriverArrays out;
  out.MPPOLY = {words(a.mppoly), "MPPOLY"};
  out.MPART = {words(a.mpart), "MPART"};
  out.MZNN2SNP = {words(a.mznn), "MZNN2SNP"};
  out.T0ROT = {words(a.t0rot), "T0ROT"};
  out.t0rotFlag = 1;
  out.axisLineFlag = 1;
  int32_t ierr = 0;
  const auto t0 = std::chrono::steady_clock::now();
  dispmesh::MOVEXP(m, a.sink, out, 6, ierr);
  const double t = seconds(t0);
  if (ierr != 0) std::fprintf(stderr, "movexp_bench: MOVEXP failed (%d)\n", ierr);
  nodes = a.sink.nextNode - 1;
  return t;
}

// Seconds of writing the same node and polygon words in a plain loop.
double floorTime(int64_t nodes, int64_t polys) {
  std::vector<double> expcoo(3 * nodes), eta(nodes), yzloc(2 * nodes), vrtxpr(nodes);
  std::vector<int32_t> mastel(nodes), mnpcex(4 * polys), mpnpcx(polys + 1);
  const auto t0 = std::chrono::steady_clock::now();
  for (int64_t k = 0; k < nodes; ++k) {
    for (int d = 0; d < 3; ++d) expcoo[3 * k + d] = static_cast<double>(k + d);
    eta[k] = 0.5;
    yzloc[2 * k] = yzloc[2 * k + 1] = 0.25;
    vrtxpr[k] = 0.0;
    mastel[k] = static_cast<int32_t>(k);
  }
  for (int64_t q = 0; q < polys; ++q) {
    for (int v = 0; v < 4; ++v) mnpcex[4 * q + v] = static_cast<int32_t>(q + v);
    mpnpcx[q + 1] = static_cast<int32_t>(4 * q + 5);
  }
  const double t = seconds(t0);
  volatile double sink = expcoo[static_cast<std::size_t>(nodes / 2)] + mnpcex[static_cast<std::size_t>(polys)];
  (void)sink;
  return t;
}

}  // namespace

constexpr const char* kUsage = "usage: movexp_bench [pipes ...]   (default 10000 100000)";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  std::vector<int32_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000};
  std::printf("%10s %12s %12s %12s %8s\n", "pipes", "nodes", "ns/node", "floor ns", "ratio");
  for (int32_t pipes : sizes) {
    if (pipes < 1) continue;
    Chain c(pipes);
    int64_t nodes = 0;
    const double t = runDriver(c, nodes);
    const double f = floorTime(nodes, 17 * int64_t{pipes});
    std::printf("%10d %12lld %12.2f %12.2f %8.1f\n", pipes, static_cast<long long>(nodes), 1e9 * t / nodes,
                1e9 * f / nodes, t / f);
  }
  return 0;
}
