// zpdbbuild: writes a result database from a preset or a model description.
//   zpdbbuild [--big-endian] --preset NAME [--elements N] [--steps M] OUTPUT
//   zpdbbuild [--big-endian] --model FILE OUTPUT
// Presets: jacket, coverage, coverage-times, coverage-pa, large (--elements, --steps), linear-sea,
// corvane.
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "dms/luntab.h"

namespace {

int usage(const std::string& why) {
  dms::unitWrite(0, "zpdbbuild: " + why);
  dms::unitWrite(0, "usage: zpdbbuild [--big-endian] (--preset jacket|coverage|coverage-times|coverage-pa|large|linear-sea|corvane"
                    " [--elements N] [--steps M] | --model FILE) OUTPUT");
  dms::unitFlushAll();
  return 1;
}

bool count(std::string_view s, int32_t& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  dbbuild::WriteOptions options;
  std::string preset, modelFile, output;
  int32_t elements = 1000, steps = 10;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool hasNext = i + 1 < args.size();
    if (a == "--big-endian") options.bigEndian = true;
    else if (a == "--preset" && hasNext) preset = args[++i];
    else if (a == "--model" && hasNext) modelFile = args[++i];
    else if (a == "--elements" && hasNext) {
      if (!count(args[++i], elements)) return usage("--elements takes a positive count");
    } else if (a == "--steps" && hasNext) {
      if (!count(args[++i], steps)) return usage("--steps takes a positive count");
    } else if (!a.empty() && a[0] != '-' && output.empty()) output = a;
    else return usage("unexpected argument " + std::string(a));
  }
  if (output.empty() || preset.empty() == modelFile.empty()) return usage("give one preset or model and an output");

  dbbuild::Model model;
  std::string error;
  if (preset == "jacket") model = dbbuild::jacketModel();
  else if (preset == "coverage") model = dbbuild::coverageModel();
  else if (preset == "coverage-times") model = dbbuild::coverageModel({.stepTimes = true});
  else if (preset == "coverage-pa") model = dbbuild::coverageModel({.yieldInPa = true});
  else if (preset == "large") model = dbbuild::largeModel(elements, steps);
  else if (preset == "linear-sea") model = dbbuild::linearSeaModel();
  else if (preset == "corvane") model = dbbuild::corvaneModel();
  else if (!preset.empty()) return usage("unknown preset " + preset);
  else {
    std::ifstream in(modelFile, std::ios::binary);
    if (!in) return usage("cannot read " + modelFile);
    std::ostringstream text;
    text << in.rdbuf();
    if (!dbbuild::parseModel(text.str(), model, error)) return usage(modelFile + ": " + error);
  }
  if (!dbbuild::writeDatabase(model, output, options, error)) return usage(error);
  dms::unitCloseAll();
  return 0;
}
