// Load and nodal-result frame benchmark (not a test), on arrays laid out in memory as the engine
// finds them in the work space:
// - the nodal loads of a load case ("SURFD 254 10021"): a chain of n beams with a display vertex
//   per node, the case holding a type-11 record at every node and a type-21 record on every beam
//   (2 n records), against the floor of one pass reading the load arrays and writing the frame;
// - the nodal velocity magnitude ("SURFD 230 7"), per stored step: reading the step's VELNP from a
//   file (as its recall does) and the frame of 2 vertices a beam, against the floor of that read
//   and writing the frame's 8 NMOVNP bytes to a file.
// Reported as nanoseconds per node next to the floor, best of 5; the ratio should stay within 3
// and flat over the sizes.
//   loadframes_bench [n]   (default 100000: 10,000, 100,000 and 1,000,000 nodes)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "animexp/frames/load/loadframes.h"
#include "animexp/frames/nodal/nodalframes.h"
#include "bench/benchfloor.h"
#include "bench/benchusage.h"

namespace {

template <class T>
dms::ArrView<T> view(std::vector<T>& v, std::string_view name) {
  return {dms::WorkSpace(v.data(), static_cast<int64_t>(v.size() * sizeof(T) / 4)), name};
}

volatile double sink = 0;

void nodalLoads(int32_t n) {
  // Node k's record first, then beam e's, interleaved as an input deck lists them.
  std::vector<int32_t> mploads = {1, 2 * n + 1}, mloanos, mloadtyp, mptloa, mzn(static_cast<std::size_t>(n));
  std::vector<double> tloa, frame(3 * static_cast<std::size_t>(n)), node(3 * static_cast<std::size_t>(n));
  for (int32_t k = 1; k <= n; ++k) {
    mloanos.push_back(k), mloadtyp.push_back(11), mptloa.push_back(static_cast<int32_t>(tloa.size()) + 1);
    tloa.insert(tloa.end(), {1.0 * k, 2.0, 3.0});
    mloanos.push_back(k), mloadtyp.push_back(21), mptloa.push_back(static_cast<int32_t>(tloa.size()) + 1);
    tloa.insert(tloa.end(), {0, 0, -1, 0, 0, -1});
    mzn[static_cast<std::size_t>(k - 1)] = k;
  }
  const animexp::LoadArrays a{view(mploads, "MPLOADS"), view(mloanos, "MLOANOS"), view(mloadtyp, "MLOADTYP"),
                              view(mptloa, "MPTLOA"), view(tloa, "TLOA"), 1};
  const double job = bench::bestOf(5, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    int32_t e = 0;
    animexp::XMOVNL(n, a, view(frame, "TSCRA"), view(node, "TSCRA"), n, view(mzn, "MZNN2SNP"), 10021, 0, e);
    sink = sink + frame[0];
    return bench::seconds(t0);
  });
  const double floor = bench::bestOf(5, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    double s = 0;
    for (std::size_t j = 0; j < mloanos.size(); ++j) s += mloanos[j] + mloadtyp[j] + mptloa[j];
    for (double v : tloa) s += v;
    for (double& v : frame) v = s;
    sink = sink + frame[0];
    return bench::seconds(t0);
  });
  std::printf("nodal loads   %9d nodes %9.1f ns/node  floor %7.1f ns/node  ratio %5.2f\n", n, 1e9 * job / n,
              1e9 * floor / n, job / floor);
}

void velocities(int32_t n) {
  std::vector<int32_t> meltyp(static_cast<std::size_t>(n - 1), 15), mnpc, mpmnpc = {1}, mastel;
  std::vector<double> eta, velnp(6 * static_cast<std::size_t>(n)), stored(velnp.size());
  for (int32_t e = 1; e < n; ++e) {
    mnpc.insert(mnpc.end(), {e, e + 1});
    mpmnpc.push_back(2 * e + 1);
    mastel.insert(mastel.end(), {e, e});
    eta.insert(eta.end(), {0.0, 1.0});
  }
  for (std::size_t w = 0; w < stored.size(); ++w) stored[w] = static_cast<double>(w % 7);
  std::vector<double> frame(mastel.size());
  animexp::ElementTable el;
  el.meltyp = view(meltyp, "MELTYP");
  el.nel = n - 1;
  const animexp::NodeLists nodes{view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), n};
  const animexp::Vertices v{static_cast<int64_t>(mastel.size()), view(mastel, "MASTEL"), view(eta, "ETA")};
  // The step's VELNP as its recall reads it: from a file, in one read.
  const std::string file = "loadframes_bench.velnp";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(stored.data(), sizeof(double), stored.size(), f);
    std::fclose(f);
  }
  auto recall = [&] {
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
      if (std::fread(velnp.data(), sizeof(double), velnp.size(), f) != velnp.size()) velnp[0] = -1;
      std::fclose(f);
    }
  };
  const double job = bench::bestOf(5, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    recall();
    int32_t e = 0;
    animexp::XMOV15(v, view(frame, "TSCRA"), el, nodes, view(velnp, "VELNP"), 7, 0, e);
    sink = sink + frame[0];
    return bench::seconds(t0);
  });
  // The floor: the recall and writing the frame's 8 NMOVNP bytes.
  const double floor = bench::bestOf(5, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    recall();
    return bench::seconds(t0);
  }) + bench::bestOf(5, [&] { return bench::writeFloor("loadframes_bench.frame", 8 * frame.size()); });
  std::remove(file.c_str());
  std::remove("loadframes_bench.frame");
  std::printf("velocity (7)  %9d nodes %9.1f ns/node  floor %7.1f ns/node  ratio %5.2f  (per step)\n", n,
              1e9 * job / n, 1e9 * floor / n, job / floor);
}

}  // namespace

constexpr const char* kUsage = "usage: loadframes_bench [n]   (nodes, default 100000: n/10, n and 10 n)";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  const int32_t n = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (n < 2) {
    std::fprintf(stderr, "loadframes_bench: the size must be at least 2\n");
    return 1;
  }
  for (int32_t size : bench::scales(n, argc > 1)) nodalLoads(size);
  for (int32_t size : bench::scales(n, argc > 1)) velocities(size);
  return 0;
}
