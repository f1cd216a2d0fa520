// The guard of undefined inputs: on every builder preset, every per-step real array that Trov's
// tables, a surface-data code or corvane reads gets the undefined marker (the 4-byte
// 3.4028235e38) and, separately, NaN in one word of one stored step (the first word, a word in
// the middle, and every word of the step), and every table kind, every code that reads the array
// (as the frame engine's input tables say) and corvane run on it, in process. The marker and NaN
// give the same output and exit status; no printed value is 1E+30 or more except the undefined
// value 3.403E+38 (in any print form); the steps, elements and records that do not use the word
// print what they print unpatched; and an envelope by value is never below the frame it envelops.
// Tables that copy a stored word (the force tables, corvane's nodal displacements) print NaN
// where the marker prints the undefined value: there the two count as the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginestate.h"
#include "animexp/frames/envelope/envelope.h"
#include "animexp/frames/stress/stresscodes.h"
#include "corvane/corvane.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/presetlist.h"
#include "dms/luntab.h"
#include "dms/workspace.h"
#include "front/options.h"
#include "front/surfdata.h"
#include "front/trov.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The large preset at a size that keeps the sweep short (the faults do not depend on the size).
constexpr int32_t kLargeElements = 24, kLargeSteps = 4;
constexpr int32_t kWords = 1000000;  // as "trov 1" and corvane's default

// The word-1 parameters a code is run with (1 when the code is not listed): the quantities the
// README's examples name, both signs of the normalised forces and the two families of the member
// check.
const std::map<int32_t, std::vector<int32_t>> kWord1 = {
    {202, {0}},   {203, {0}},        {204, {1, 4}},  {205, {1, -1}}, {206, {7}},  {207, {0}},
    {209, {4}},   {210, {1, -1}},    {211, {7}},     {212, {0}},     {216, {0}},  {217, {0}},
    {236, {0}},   {237, {0}},        {249, {0}},     {261, {101, 201}}, {254, {10001}}, {264, {0}},
    {268, {0}},
};

struct GuardRun {
  std::string what;  // the command or "corvane"
  int32_t code = 0;  // the SURFD code (0: the tables or corvane)
  int32_t word1 = 0;
};

struct Outcome {
  int status = 0;
  std::string out;
};

// The per-step arrays each code reads: its input table, a range's paired frame's, the member
// check's for 203 and 261, and the inner codes' for the envelope (271, 272). The eigenmode
// (238) recalls EIGMOD itself. The named-array codes (239, 240) read the array their name word
// gives, which Trov's series does not set.
std::map<int32_t, std::set<std::string>> arraysByCode() {
  std::map<int32_t, std::set<std::string>> r;
  const auto rows = animexp::engineCodes();
  auto inputsOf = [&](int32_t code) {
    std::set<std::string> s;
    for (const animexp::CodeRow& row : rows)
      if (row.code == code)
        for (const animexp::InputSpec& in : row.inputs) s.insert(std::string(in.name));
    return s;
  };
  for (const animexp::CodeRow& row : rows) {
    if (row.code == 271 || row.code == 239 || row.code == 240) continue;
    std::set<std::string> s = inputsOf(row.code);
    if (row.paired != 0) {
      const std::set<std::string> p = inputsOf(row.paired);
      s.insert(p.begin(), p.end());
    }
    if (row.code == 203 || row.code == 261)
      for (const animexp::InputSpec& in : animexp::kSpecsOf<animexp::kCodeCheckInputs>) s.insert(std::string(in.name));
    if (row.code == 238) s.insert("EIGMOD");
    if (!s.empty()) r[row.code] = s;
  }
  return r;
}

// The runs that read the array: the tables (every kind, always), the codes that read it, each
// with its word-1 parameters, the envelope of every inner code that reads it, and corvane when
// its array-name table names the array.
std::vector<GuardRun> runsOf(const std::string& array, const std::map<int32_t, std::set<std::string>>& byCode) {
  std::vector<GuardRun> runs = {{"tables", 0, 0}};
  for (const auto& [code, arrays] : byCode) {
    if (arrays.count(array) == 0) continue;
    auto it = kWord1.find(code);
    for (int32_t w : it == kWord1.end() ? std::vector<int32_t>{1} : it->second)
      runs.push_back({"SURFD " + std::to_string(code) + " " + std::to_string(w), code, w});
  }
  for (const animexp::EnvelopeInner& inner : animexp::envelopeInners()) {
    bool reads = false;
    for (const animexp::InputSpec& in : inner.inputs) reads = reads || in.name == array;
    if (!reads) continue;
    const int32_t packed = inner.code * 100000 + (inner.code == 244 ? 1 : 0);
    for (int32_t code : {271, 272}) runs.push_back({"SURFD " + std::to_string(code) + " " + std::to_string(packed), code, packed});
  }
  for (std::string_view n : corvane::CORVANE_ARNTAB)
    if (n == array) runs.push_back({"corvane", 0, 0});
  return runs;
}

// Trov in process on db.raf with the command line(s): the status of the program and its output file.
Outcome runTrov(const std::string& commands) {
  writeFile("cmd.txt", commands);
  std::remove("out.txt");
  animexp::resetEngineState();
  front::resetSurfDataState();
  front::resetReadOptionsState();
  std::istringstream in("db.raf\ncmd.txt\nout.txt\n");
  std::ostringstream screen;
  dms::unitReset();
  dms::consoleRedirect(&in, &screen, &screen);
  int32_t status = 0;
  {
    dms::WorkSpaceBlock block(kWords);
    status = front::mTrov(block.view(), kWords);
  }
  dms::unitCloseAll();
  dms::unitReset();
  return {status == 0 ? 0 : 1, readFile("out.txt")};
}

// corvane in process on db.raf, every stored step: its status and the QEX file.
Outcome runCorvane() {
  std::remove("out.qex");
  corvane::corvaneState() = {};
  std::istringstream in("db\nout.qex\n\n\n");
  std::ostringstream screen;
  dms::unitReset();
  dms::consoleRedirect(&in, &screen, &screen);
  int32_t status = 0;
  {
    dms::WorkSpaceBlock block(kWords);
    status = corvane::mcorvan(block.view(), kWords);
  }
  dms::unitCloseAll();
  dms::unitReset();
  return {status == 0 ? 0 : 1, readFile("out.qex")};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> v;
  std::istringstream in(line);
  for (std::string t; in >> t;) v.push_back(t);
  return v;
}
bool isNaNText(const std::string& t) { return t == "NaN" || t == "-NaN" || t == "nan" || t == "-nan"; }
// A printed number (a token strtod reads whole) and its value.
bool number(const std::string& t, double& x) {
  if (t.empty()) return false;
  char* end = nullptr;
  x = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size();
}
// The undefined value 3.402823466E+38 in a print form of at least 4 digits (3.403E+38, 3.4028E+38, ...).
bool undefinedText(const std::string& t) {
  double x = 0;
  return number(t, x) && !std::isnan(x) && std::fabs(x - 3.4028235e38) <= 0.00051e38;
}
// The values of 1E+30 or more (in magnitude) that are not the undefined value.
std::vector<std::string> hugeValues(const std::string& text) {
  std::vector<std::string> bad;
  for (const std::string& l : lines(text))
    for (const std::string& t : tokens(l)) {
      double x = 0;
      if (number(t, x) && !std::isnan(x) && std::fabs(x) >= 1e30 && !undefinedText(t)) bad.push_back(t);
    }
  return bad;
}

// Whether a line of an output copies stored words: the force tables' rows and corvane's nodal
// displacement records. Lines are taken in order, so the caller keeps what it saw before.
struct CopyTracker {
  bool copying = false;
  bool operator()(const std::string& l) {
    if (l.find("ElemID") != std::string::npos) copying = l.find("Fx1") != std::string::npos;
    else if (!l.empty() && l[0] != ' ') copying = l.rfind("RVNODDIS", 0) == 0;
    return copying;
  }
};
// The first line where two outputs differ, for a failure's message.
std::string firstDifference(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = lines(a), y = lines(b);
  for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    const std::string p = i < x.size() ? x[i] : "(none)", q = i < y.size() ? y[i] : "(none)";
    if (p != q) return "line " + std::to_string(i + 1) + ":\n  " + p + "\n  " + q;
  }
  return "none";
}

// The marker's and NaN's outputs are the same: line by line, and in lines that copy stored words
// a NaN stands where the marker's output has the undefined value. Empty when they are; else the
// first line where they are not.
std::string outputDifference(const std::string& marker, const std::string& nan) {
  if (marker == nan) return "";
  const std::vector<std::string> a = lines(marker), b = lines(nan);
  if (a.size() != b.size()) return "line counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  CopyTracker copies;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool copy = copies(a[i]);
    if (a[i] == b[i]) continue;
    const std::vector<std::string> ta = tokens(a[i]), tb = tokens(b[i]);
    bool same = copy && ta.size() == tb.size();
    for (std::size_t k = 0; same && k < ta.size(); ++k)
      same = ta[k] == tb[k] || (undefinedText(ta[k]) && isNaNText(tb[k]));
    if (!same) return "line " + std::to_string(i + 1) + ":\n  " + a[i] + "\n  " + b[i];
  }
  return "";
}

// The output cut into units that belong to one step and one element (or node): a table row with
// its continuation lines under a block header, a QEX record of a step, a series line. Units
// that belong to no step have step -1.
struct Unit {
  std::string key;  // the block or record and the element (or node), as printed
  int32_t step = -1;
  std::string text;
};

// Tables: a header line (with "ElemID", and the force columns the step's rows fill) starts a block whose step is the position of its label
// (the text before "ElemID") among the labels in order of first appearance; a line whose first
// word is a whole number starts a row of that element.
std::vector<Unit> tableUnits(const std::string& out) {
  std::vector<Unit> u;
  std::vector<std::string> labels;
  int32_t step = -1;
  int32_t block = 0;
  for (const std::string& l : lines(out)) {
    const std::size_t h = l.find("ElemID");
    if (h != std::string::npos) {
      const std::string label = l.substr(0, h);
      auto it = std::find(labels.begin(), labels.end(), label);
      step = static_cast<int32_t>(it - labels.begin());
      if (it == labels.end()) labels.push_back(label);
      ++block;
      u.push_back({"header " + std::to_string(block), step, l});  // its columns follow the step's rows
      continue;
    }
    const std::vector<std::string> t = tokens(l);
    if (!t.empty() && t[0].find_first_not_of("0123456789") == std::string::npos && step >= 0)
      u.push_back({"block " + std::to_string(block) + " element " + t[0], step, l});
    else if (!u.empty())
      u.back().text += "\n" + l;
    else
      u.push_back({"line", -1, l});
  }
  return u;
}

// QEX: a line that begins with a name starts a record; RVFORCES and RVNODDIS records of a step
// hold the step's place among the written steps (from 1) and the element or node in their second
// and third words.
std::vector<Unit> qexUnits(const std::string& out) {
  std::vector<Unit> u;
  for (const std::string& l : lines(out)) {
    if (!l.empty() && l[0] != ' ') {
      const std::string name = l.substr(0, std::min<std::size_t>(8, l.size()));
      const std::vector<std::string> t = tokens(l.substr(std::min<std::size_t>(8, l.size())));
      double count = 0, j = 0, id = 0;
      const bool stepRecord = (name.rfind("RVFORCES", 0) == 0 || name.rfind("RVNODDIS", 0) == 0) && t.size() >= 3 &&
                              number(t[0], count) && count > 0 && number(t[1], j) && number(t[2], id);
      u.push_back({name + " " + (stepRecord ? t[1] + " " + t[2] : std::to_string(u.size())),
                   stepRecord ? static_cast<int32_t>(j) - 1 : -1, l});
    } else if (!u.empty()) {
      u.back().text += "\n" + l;
    } else {
      u.push_back({"line", -1, l});
    }
  }
  return u;
}

// Series: line k is the k-th stored step.
std::vector<Unit> seriesUnits(const std::string& out) {
  std::vector<Unit> u;
  for (const std::string& l : lines(out)) u.push_back({"line " + std::to_string(u.size()), static_cast<int32_t>(u.size()), l});
  return u;
}

struct Patch {
  std::string name;  // "word 1", "word k", "every word"
  std::size_t word = 0;  // 0: every word
};

class UndefinedGuard : public ::testing::Test {
 protected:
  testsupport::ScratchDir dir;
};

TEST_F(UndefinedGuard, UndefinedInputsGiveTheUndefinedValueAndTouchNothingElse) {
  const auto started = std::chrono::steady_clock::now();
  int64_t runs = 0;
  const std::map<int32_t, std::set<std::string>> byCode = arraysByCode();
  const auto rows = animexp::engineCodes();
  auto kindOf = [&](int32_t code) {
    for (const animexp::CodeRow& r : rows)
      if (r.code == code) return r.kind;
    return animexp::Kind::Own;
  };
  std::map<int32_t, bool> byMagnitude;
  for (const animexp::EnvelopeInner& inner : animexp::envelopeInners()) byMagnitude[inner.code] = inner.byMagnitude;

  for (const dbbuild::Preset& preset : dbbuild::presets()) {
    SCOPED_TRACE(std::string(preset.name));
    const dbbuild::Model model = preset.make(kLargeElements, kLargeSteps);
    std::string err;
    if (model.storedSteps.empty()) continue;
    // The step patched: the second stored step (steps before and after it), else the only one.
    const std::size_t ordinal = model.storedSteps.size() > 1 ? 1 : 0;
    const int32_t step = model.storedSteps[ordinal];
    // The tables list every element of the model, ten to a line, for every kind.
    std::string tables = "PRINTFOR STEP\n";
    if (const dbbuild::Array* melex = model.findArray("MELEX"))
      for (const char* kind : {"FORCE", "STRESS MISES", "STRESS AXIAL", "UTILIZAT ELASTIC", "UTILIZAT PLASTIC"})
        for (std::size_t i = 0; i < melex->once.ints.size(); i += 10) {
          tables += std::string("ELEMENT ") + kind;
          for (std::size_t k = i; k < std::min(i + 10, melex->once.ints.size()); ++k)
            tables += " " + std::to_string(melex->once.ints[k]);
          tables += "\n";
        }
    auto perform = [&](const GuardRun& r) {
      ++runs;
      if (r.what == "corvane") return runCorvane();
      return runTrov(r.what == "tables" ? tables : r.what + "\n");
    };
    std::map<std::string, Outcome> unpatched;  // by run

    for (const dbbuild::Array& array : model.arrays) {
      if (!array.atStep || (array.type != "SP" && array.type != "DP" && array.type != "RE")) continue;
      const std::size_t n = array.atStep(step).reals.size();
      if (n == 0) continue;
      SCOPED_TRACE(array.name);
      std::vector<GuardRun> runList = runsOf(array.name, byCode);
      std::vector<Patch> patches = {{"word 1", 1}, {"every word", 0}};
      if (n > 2) patches.push_back({"word " + std::to_string(n / 2 + 1), n / 2 + 1});
      ASSERT_TRUE(dbbuild::writeDatabase(model, "db.raf", {.msgUnit = 0}, err)) << err;
      for (const GuardRun& r : runList)
        if (unpatched.count(r.what) == 0) unpatched[r.what] = perform(r);
      // A run that fails unpatched (the preset lacks what the code or program needs) fails before
      // it reads a value: it is not run patched.
      std::erase_if(runList, [&](const GuardRun& r) { return unpatched[r.what].status != 0; });
      for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.name + " of step " + std::to_string(step));
        std::map<std::string, Outcome> byValue[2];
        for (int v = 0; v < 2; ++v) {
          const double value = v == 0 ? kMarker : kNaN;
          dbbuild::Model m = model;
          dbbuild::Array& a = m.array(array.name);
          a.atStep = [old = a.atStep, step, value, word = patch.word](int32_t s) {
            dbbuild::Values x = old(s);
            if (s == step) {
              if (word == 0) std::fill(x.reals.begin(), x.reals.end(), value);
              else x.reals.at(word - 1) = value;
            }
            return x;
          };
          ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
          for (const GuardRun& r : runList) byValue[v][r.what] = perform(r);
        }
        for (const GuardRun& r : runList) {
          SCOPED_TRACE(r.what);
          const Outcome& mk = byValue[0][r.what];
          const Outcome& nn = byValue[1][r.what];
          const Outcome& base = unpatched[r.what];
          EXPECT_EQ(mk.status, nn.status);
          EXPECT_EQ(outputDifference(mk.out, nn.out), "") << "marker, NaN";
          for (const Outcome* o : {&mk, &nn}) {
            const std::vector<std::string> huge = hugeValues(o->out);
            EXPECT_TRUE(huge.empty()) << (o == &mk ? "marker" : "NaN") << ": " << huge.front();
          }
          EXPECT_EQ(mk.status, 0) << firstDifference(base.out, mk.out);
          // What does not use the word is as unpatched.
          const animexp::Kind kind = kindOf(r.code);
          const bool frame = r.code == 0 || kind == animexp::Kind::Frame || kind == animexp::Kind::VectorFrame ||
                             r.code == 203 || r.code == 261 || r.code == 238;
          const bool envelope = r.code == 271;
          if (!frame && !envelope) continue;
          auto units = [&](const std::string& out) {
            return r.what == "tables" ? tableUnits(out) : r.what == "corvane" ? qexUnits(out) : seriesUnits(out);
          };
          const std::vector<Unit> was = units(base.out), now = units(mk.out);
          if (was.size() != now.size()) {
            ADD_FAILURE() << "unpatched, marker: " << firstDifference(base.out, mk.out);
            continue;
          }
          std::set<std::string> changed;
          for (std::size_t i = 0; i < was.size(); ++i) {
            if (was[i].text == now[i].text) continue;
            const bool sameStep = was[i].step == static_cast<int32_t>(ordinal);
            if (envelope ? was[i].step >= static_cast<int32_t>(ordinal) : sameStep) {
              changed.insert(was[i].key.substr(was[i].key.find(" element ") == std::string::npos ? 0 : was[i].key.find(" element ")));
              continue;
            }
            ADD_FAILURE() << "changed where the word is not used: " << was[i].key << "\nunpatched: " << was[i].text
                          << "\nmarker:    " << now[i].text;
          }
          // One word is used by one element (or node) of the step.
          if (patch.word != 0 && r.code == 0) {
            EXPECT_LE(changed.size(), 1u) << "unpatched, marker: " << firstDifference(base.out, mk.out);
          }
          // An envelope by value is never below its inner frame at a step after the patched one.
          if (envelope && !byMagnitude[r.word1 / 100000]) {
            const std::string inner = "SURFD " + std::to_string(r.word1 / 100000) + " " + std::to_string(r.word1 % 100000);
            if (byValue[0].count(inner) == 0) continue;
            const std::vector<std::string> env = lines(mk.out), fr = lines(byValue[0][inner].out);
            for (std::size_t s = ordinal + 1; s < std::min(env.size(), fr.size()); ++s) {
              const std::vector<std::string> te = tokens(env[s]), tf = tokens(fr[s]);
              double e = 0, f = 0;
              if (te.size() == 2 && tf.size() == 2 && number(te[1], e) && number(tf[1], f) && !undefinedText(tf[1])) {
                EXPECT_GE(e, f - 1e-4 * std::fabs(f)) << "envelope below its frame at line " << s + 1 << "\n"
                                                     << env[s] << "\nframe:  " << fr[s];
              }
            }
          }
        }
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("undefined guard: %lld runs in %.1f s\n", static_cast<long long>(runs), seconds);
  RecordProperty("runs", std::to_string(runs));
}

}  // namespace
