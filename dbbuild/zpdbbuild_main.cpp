// zpdbbuild: writes a result database from a preset or a model description.
//   zpdbbuild [--big-endian] --preset NAME [--elements N] [--steps M] OUTPUT
//   zpdbbuild [--big-endian] --model FILE OUTPUT
//   zpdbbuild --help
// Presets: jacket, jacket-shape, jacket-loads, jacket-plastic, coverage, coverage-times,
// coverage-pa, large (--elements, --steps), linear-sea, corvane.
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/presetlist.h"
#include "dms/luntab.h"

namespace {

// Command-line program that turns a preset or a model description into a database file. main reads
// the arguments, builds the model through the preset's make function or parseModel, and hands it
// to writeDatabase. Failures go through usage, which prints the reason with the usage text and
// supplies exit status 1. Option counts are checked by count before a model is built.
constexpr const char* kUsage =
    "usage: zpdbbuild [--big-endian] (--preset jacket|jacket-shape|jacket-loads|jacket-plastic|coverage|coverage-times"
    "|coverage-pa|large|linear-sea|corvane [--elements N] [--steps M] | --model FILE) OUTPUT";

int usage(const std::string& why) {
  dms::unitWrite(0, "zpdbbuild: " + why);
  dms::unitWrite(0, kUsage);
  dms::unitFlushAll();
  return 1;
}

// The answer to --help: the usage and what each preset holds, on standard output.
int help() {
  for (const char* line : {
           kUsage,
           "  jacket          the sample jacket (forces, utilisation, yield; 4 storm steps)",
           "  jacket-shape    the jacket with its displaced shape (U, UL, TMIDU, YLOC, MFRACT, TNROT, modes)",
           "                  and temperatures (TEMPT)",
           "  jacket-loads    the jacket in its newer-version form with storm loads, reactions, masses,",
           "                  nodal results, damage, nodal vectors, element results and blade loads",
           "  jacket-plastic  the jacket whose brace 3001 deforms plastically (strain data, a dent)",
           "  coverage        every element kind the element tables treat (-times: step times,",
           "                  -pa: yield in Pa)",
           "  large           a chain of pipes (--elements N, default 1000; --steps M, default 10)",
           "                  with what the envelope (code 271) reads",
           "  linear-sea      a linear wave, a current and a load history, for wavprof",
           "  corvane         a small frame for corvane",
       })
    dms::unitWrite(6, line);
  dms::unitFlushAll();
  return 0;
}

// Reads the count of an option: a whole number in digits from 1 to the largest 32-bit integer;
// otherwise why receives what is wrong with it.
bool count(std::string_view option, std::string_view s, int32_t& v, std::string& why) {
  // Parsing into 64 bits lets 3000000000 be read and then refused as too large for 32 bits.
  int64_t x = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
  const std::string head = std::string(option) + " takes ";
  // The order of tests picks the message. Text such as 12x stops before its end and is no whole
  // number; -5 and 0 are below 1. A number too long even for 64 bits leaves x at 0, so the test
  // for x below 1 also asks that parsing succeeded, and such input falls to the upper limit. v
  // changes only on success.
  if (s.empty() || r.ptr != s.data() + s.size() || r.ec == std::errc::invalid_argument)
    why = head + "a whole number written in digits: " + std::string(s);
  else if (s[0] == '-' || (r.ec == std::errc() && x < 1))
    why = head + "a count of 1 or more: " + std::string(s);
  else if (r.ec != std::errc() || x > std::numeric_limits<int32_t>::max())
    why = head + "a count of at most " + std::to_string(std::numeric_limits<int32_t>::max()) + ": " + std::string(s);
  else
    v = static_cast<int32_t>(x);
  // An empty why means success, so the caller has to pass it in empty.
  return why.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  dbbuild::WriteOptions options;
  std::string preset, modelFile, output;
  int32_t elements = 1000, steps = 10;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // An option that needs a value but stands last matches no branch below and is reported as an
    // unexpected argument.
    const bool hasNext = i + 1 < args.size();
    // Help is answered as soon as it is reached, so a wrong argument before it is reported
    // instead.
    if (a == "--help") return help();
    if (a == "--big-endian") options.bigEndian = true;
    else if (a == "--preset" && hasNext) preset = args[++i];
    else if (a == "--model" && hasNext) modelFile = args[++i];
    else if ((a == "--elements" || a == "--steps") && hasNext) {
      // Declared anew for each option, because count judges success by its being empty.
      std::string why;
      if (!count(a, args[++i], a == "--elements" ? elements : steps, why)) return usage(why);
    } else if (!a.empty() && a[0] != '-' && output.empty()) output = a;
    else return usage("unexpected argument " + std::string(a));
  }
  // The two empty() results are equal when both sources or neither were given, so exactly one
  // passes. A second output name has already been refused in the loop.
  if (output.empty() || preset.empty() == modelFile.empty()) return usage("give one preset or model and an output");

  dbbuild::Model model;
  std::string error;
  // Each preset receives both counts, given or default. When no preset is found, a non-empty name
  // is an error, and only a run without a preset name goes on to the model file.
  if (const dbbuild::Preset* p = dbbuild::findPreset(preset)) model = p->make(elements, steps);
  else if (!preset.empty()) return usage("unknown preset " + preset);
  else {
    // Binary mode hands the text to the parser with its line ends unchanged.
    std::ifstream in(modelFile, std::ios::binary);
    if (!in) return usage("cannot read " + modelFile);
    std::ostringstream text;
    text << in.rdbuf();
    // The file name goes in front of the parser's message, so the user sees which input failed.
    if (!dbbuild::parseModel(text.str(), model, error)) return usage(modelFile + ": " + error);
  }
  if (!dbbuild::writeDatabase(model, output, options, error)) return usage(error);
  // Message units are closed only on this successful path; usage and help flush them instead.
  dms::unitCloseAll();
  return 0;
}
