// Trov benchmark (not a test): writes the builder's large model (elements, steps from the
// command line; 50,000 and 200 by default), then times Trov's force table by step for every
// element next to the floor of a plain sequential read of the database plus writing as many
// output bytes, and reports the other kinds and the layout by element beside it.
//   trovbench [elements] [steps] [directory]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/workspace.h"
#include "front/trov.h"

namespace {

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A command file listing elements 1..n for the kind words in blocks below the reader's capacity.
std::string commands(const std::string& layout, const std::string& kind, int32_t n) {
  std::string t = "PRINTFOR " + layout + "\n";
  for (int32_t first = 1; first <= n; first += 9000) {
    t += "ELEMENT " + kind + "\n";
    int32_t onLine = 0;
    for (int32_t e = first; e <= n && e < first + 9000; ++e) {
      t += std::to_string(e);
      t += ++onLine == 15 ? "\n" : " ";
      if (onLine == 15) onLine = 0;
    }
    t += "\n";
  }
  return t;
}

// Runs TROV in the process on the database with the command text; returns the seconds taken
// and the output size.
double runTrov(const std::string& raf, const std::string& cmdText, int64_t words, std::uintmax_t& bytes) {
  {
    std::ofstream f("bench_cmd.txt");
    f << cmdText;
  }
  dms::WorkSpaceBlock block(words);
  std::string r = raf, c = "bench_cmd.txt", o = "bench_out.txt";
  r.resize(256, ' ');
  c.resize(256, ' ');
  o.resize(256, ' ');
  const auto t0 = std::chrono::steady_clock::now();
  const int32_t rc = front::TROV(block.view(), static_cast<int32_t>(words), 3, r, c, o, 1, 1, 1);
  const double t = seconds(t0);
  dms::unitCloseAll();
  if (rc != 0) std::fprintf(stderr, "trovbench: TROV failed (%d)\n", rc);
  bytes = std::filesystem::file_size("bench_out.txt");
  return t;
}

// Sequential read of the database and writing bytes to a file.
double floorTime(const std::string& raf, std::uintmax_t bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<char> buf(1 << 20);
  std::FILE* in = std::fopen(raf.c_str(), "rb");
  if (in != nullptr) {
    while (std::fread(buf.data(), 1, buf.size(), in) == buf.size()) {
    }
    std::fclose(in);
  }
  std::FILE* out = std::fopen("bench_floor.txt", "wb");
  std::fill(buf.begin(), buf.end(), 'x');
  for (std::uintmax_t left = bytes; out != nullptr && left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, buf.size()));
    std::fwrite(buf.data(), 1, n, out);
    left -= n;
  }
  if (out != nullptr) std::fclose(out);
  return seconds(t0);
}

}  // namespace

int main(int argc, char** argv) {
  const int32_t elements = argc > 1 ? std::atoi(argv[1]) : 50000;
  const int32_t steps = argc > 2 ? std::atoi(argv[2]) : 200;
  if (argc > 3) std::filesystem::current_path(argv[3]);
  const std::string raf = "bench.raf";
  std::string err;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  if (!dbbuild::writeDatabase(dbbuild::largeModel(elements, steps), raf, o, err)) {
    std::fprintf(stderr, "trovbench: %s\n", err.c_str());
    return 1;
  }
  const int64_t words = 200 * int64_t{elements} + 4000000;
  std::uintmax_t bytes = 0;
  const double force = runTrov(raf, commands("STEP", "FORCE", elements), words, bytes);
  const double floor = floorTime(raf, bytes);
  std::printf("database %.1f MB, %d elements, %d steps\n", std::filesystem::file_size(raf) / 1e6, elements, steps);
  std::printf("force table by step:      %8.3f s (%.1f MB written)\n", force, bytes / 1e6);
  std::printf("floor (read + write):     %8.3f s   ratio %.2f (aim: 3 or less)\n", floor, force / floor);
  const struct {
    const char* name;
    const char* layout;
    const char* kind;
  } others[] = {{"Mises stress by step:    ", "STEP", "STRESS MISES"},
                {"axial stress by step:    ", "STEP", "STRESS AXIAL"},
                {"elastic util. by step:   ", "STEP", "UTIL ELASTIC"},
                {"plastic util. by step:   ", "STEP", "UTIL PLASTIC"}};
  for (const auto& k : others)
    std::printf("%s %8.3f s\n", k.name, runTrov(raf, commands(k.layout, k.kind, elements), words, bytes));
  // The layout by element recalls every step once per element: a short list shows its cost.
  const int32_t few = elements < 20 ? elements : 20;
  std::printf("force by element (%d el.): %8.3f s\n", few, runTrov(raf, commands("ELEM", "FORCE", few), words, bytes));
  std::filesystem::remove(raf);
  std::filesystem::remove("bench_cmd.txt");
  std::filesystem::remove("bench_out.txt");
  std::filesystem::remove("bench_floor.txt");
  return 0;
}
