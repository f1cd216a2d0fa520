// The guard of undefined inputs: on every builder preset, every real array that Trov's tables, a
// surface-data code or corvane reads gets the undefined marker (the 4-byte 3.4028235e38) and,
// separately, NaN: per-step arrays in one stored step (the first word, a word in the middle, and
// every word of the step), arrays stored once in their one copy (the same, and each of their first
// words alone). Every table kind, the codes that read the array and corvane run on it, in process,
// and each run keeps the rule: for the marker and for NaN alike, either it is refused with the line
// that names the array ("   Array NAME: word W of entry E is undefined", on the screen or in the
// output file), or every value that differs from the unpatched run is the undefined value (every
// table value, every QEX value, every frame vertex; the member check's flag 987 in its frames; a
// series line, the largest value over the vertices, may instead become the largest of the defined
// ones). The marker and NaN give the same output and exit status; no printed value is 1E+30 or
// more except the undefined value 3.403E+38 (in any print form); an envelope by value is never
// below the frame it envelops; and for a per-step array the run is not refused and the steps,
// elements and records that do not use the word print what they print unpatched. Ranges over the
// steps and the envelope keep these assertions of their own. Outputs that copy a stored word (the
// force tables, corvane's records) print NaN where the marker prints the undefined value: there
// the two count as the same.
//
// Which runs read an array comes from the project's own tables: the frame engine's input tables
// (a code's, its range's paired frame's, the member check's, the envelope's inner codes'), Trov's
// tables (always) and corvane's array-name table. The arrays every call locates and those the
// display-mesh build (code 201) reads reach every code through the mesh: a Trov series builds the
// mesh before its first frame and every frame's vertices are the mesh's. The build reads them
// directly, not through an input table, so every array stored once is also run through a
// representative set of codes: of each kind of row and of each family the first that runs.
//
// Each case prints its run count and time; the whole guard is about 12,000 runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginestate.h"
#include "animexp/frames/envelope/envelope.h"
#include "animexp/frames/stress/stresscodes.h"
#include "animexp/xmov00.h"
#include "corvane/corvane.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/presetlist.h"
#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/util.h"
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
    {225, {0}},   {234, {0}},        {236, {0}},     {237, {0}},     {249, {0}},  {261, {101, 201}},
    {254, {10001}}, {264, {0}},      {268, {0}},
};

// The frame families, each a list of its frame codes in the order the representative is taken
// (the first that runs on the preset): displacement, stress, material, nodal, strain, load.
const std::vector<std::vector<int32_t>> kFamilies = {
    {204, 202, 238},
    {205, 206, 249, 203, 261, 207},
    {219, 220, 218, 225, 216},
    {221, 242, 244, 270, 222, 223, 273, 275},
    {237},
    {247, 251, 253, 255, 258, 260, 263, 265, 267},
};

struct GuardRun {
  std::string what;  // the command or "corvane"
  int32_t code = 0;  // the SURFD code (0: the tables or corvane)
  int32_t word1 = 0;
};

// One frame of a series as the engine left it in TSCRA: the values Trov's series takes its line
// from.
struct Frame {
  int32_t step = 0;
  std::vector<double> values;
};

struct Outcome {
  int status = 0;
  std::string out;     // the output file
  std::string screen;  // what the run wrote on the screen
  std::vector<Frame> frames;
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

std::vector<GuardRun> codeRuns(int32_t code) {
  std::vector<GuardRun> runs;
  auto it = kWord1.find(code);
  for (int32_t w : it == kWord1.end() ? std::vector<int32_t>{1} : it->second)
    runs.push_back({"SURFD " + std::to_string(code) + " " + std::to_string(w), code, w});
  return runs;
}
GuardRun envelopeRun(int32_t code, int32_t inner) {
  const int32_t packed = inner * 100000 + (inner == 244 ? 1 : 0);
  return {"SURFD " + std::to_string(code) + " " + std::to_string(packed), code, packed};
}

// The runs that read the array: the tables (every kind, always), the codes that read it, each
// with its word-1 parameters, the envelope of every inner code that reads it, and corvane when
// its array-name table names the array.
std::vector<GuardRun> runsOf(const std::string& array, const std::map<int32_t, std::set<std::string>>& byCode) {
  std::vector<GuardRun> runs = {{"tables", 0, 0}};
  for (const auto& [code, arrays] : byCode) {
    if (arrays.count(array) == 0) continue;
    for (const GuardRun& r : codeRuns(code)) runs.push_back(r);
  }
  for (const animexp::EnvelopeInner& inner : animexp::envelopeInners()) {
    bool reads = false;
    for (const animexp::InputSpec& in : inner.inputs) reads = reads || in.name == array;
    if (!reads) continue;
    for (int32_t code : {271, 272}) runs.push_back(envelopeRun(code, inner.code));
  }
  for (std::string_view n : corvane::CORVANE_ARNTAB)
    if (n == array) runs.push_back({"corvane", 0, 0});
  return runs;
}

// The frames of the series in progress (null: none is kept).
std::vector<Frame>* gFrames = nullptr;

// The engine as Trov calls it, keeping each frame's values as Trov_SurfData reads them from TSCRA
// (the first NMOVNP, at most mRZimo x nRZimo).
void keepingEngine(dms::WorkSpace ws, int32_t code, int32_t step, std::array<int32_t, 10>& ipar,
                   std::array<double, 10>& rpar, std::string& name, dms::ConstWorkSpace mglres, int32_t mxglpr,
                   int32_t nsteps, int32_t& first, int32_t& frame, int32_t msgUnit, int32_t rafUnit, int32_t printUnit,
                   int32_t& ierr) {
  animexp::XMOV00(ws, code, step, ipar, rpar, name, mglres, mxglpr, nsteps, first, frame, msgUnit, rafUnit, printUnit,
                  ierr);
  if (ierr != 0 || code == 201 || gFrames == nullptr) return;
  int32_t e = 0;
  dms::RealArr tscra;
  dms::IntArr mstru;
  if (!dms::locateReal(ws, "TSCRA", 0, e, tscra) || !dms::locateInt(ws, "MSTRU", 0, e, mstru)) return;
  const int64_t nmovnp = dms::GTSTRU(mstru.v, "NMOVNP", 0, e);
  const int64_t held = int64_t{dms::GTSTRU(mstru.v, "mRZimo", 0, e)} * dms::GTSTRU(mstru.v, "nRZimo", 0, e);
  const int64_t c = std::max<int64_t>(0, std::min({nmovnp, held, tscra.size()}));
  Frame f{step, {}};
  for (int64_t k = 1; k <= c; ++k) f.values.push_back(tscra(k));
  gFrames->push_back(std::move(f));
}

// Trov in process on db.raf with the command line(s): the status of the program, its output
// file, its screen and the frames of a series.
Outcome runTrov(const std::string& commands) {
  writeFile("cmd.txt", commands);
  std::remove("out.txt");
  animexp::resetEngineState();
  front::resetSurfDataState();
  front::resetReadOptionsState();
  front::surfDataState().engine = &keepingEngine;
  Outcome o;
  gFrames = &o.frames;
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
  gFrames = nullptr;
  o.status = status == 0 ? 0 : 1;
  o.out = readFile("out.txt");
  o.screen = screen.str();
  return o;
}

// corvane in process on db.raf, every stored step: its status, the QEX file and its screen.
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
  return {status == 0 ? 0 : 1, readFile("out.qex"), screen.str(), {}};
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
// The undefined value 3.402823466E+38 in a print form of at least 4 digits (3.403E+38, 3.4028E+38,
// ...), or as a fixed-point field too narrow for it prints it (all asterisks: a copied step time or
// abscissa).
bool undefinedText(const std::string& t) {
  if (!t.empty() && t.find_first_not_of('*') == std::string::npos) return true;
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
// displacement records; for a word of the model's own arrays every record of corvane's QEX file
// (its records copy the model's coordinates, unit vectors, eccentricities, section and material
// words beside what they compute from them). Lines are taken in order, so the caller keeps what
// it saw before.
struct CopyTracker {
  bool everyLine = false;
  bool copying = false;
  bool operator()(const std::string& l) {
    if (l.find("ElemID") != std::string::npos) copying = l.find("Fx1") != std::string::npos;
    else if (!l.empty() && l[0] != ' ') copying = l.rfind("RVNODDIS", 0) == 0;
    return everyLine || copying;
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
// a NaN stands where the marker's output has the undefined value (in a series, the abscissa of a
// line copies its step's word). Empty when they are; else the first line where they are not.
std::string outputDifference(const std::string& marker, const std::string& nan, bool qex, bool series) {
  if (marker == nan) return "";
  const std::vector<std::string> a = lines(marker), b = lines(nan);
  if (a.size() != b.size()) return "line counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  CopyTracker copies{.everyLine = qex};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool copy = copies(a[i]);
    if (a[i] == b[i]) continue;
    const std::vector<std::string> ta = tokens(a[i]), tb = tokens(b[i]);
    bool same = (copy || series) && ta.size() == tb.size();
    for (std::size_t k = 0; same && k < ta.size(); ++k)
      same = ta[k] == tb[k] || (undefinedText(ta[k]) && isNaNText(tb[k]) && (copy || k == 0));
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
  bool ownRuns = false;  // run only where the project's tables name the array
};

// The words of an array stored once that are also patched one at a time, through the runs whose
// tables name the array (not the representative codes): the first ones, which hold the first entry
// of the model's rows (a material's yield and modulus, an eccentricity's offsets, a section's
// dimensions).
constexpr std::size_t kFirstWords = 12;

// The row of the code; null when the engine has none (272 runs the range of its inner code).
const animexp::CodeRow* rowOf(int32_t code) {
  for (const animexp::CodeRow& r : animexp::engineCodes())
    if (r.code == code) return &r;
  return nullptr;
}
// Whether the code's frames are values at the display vertices, which the rule judges one by one
// (ranges and the envelope keep their own assertions).
bool vertexFrames(int32_t code) {
  const animexp::CodeRow* row = rowOf(code);
  if (row == nullptr) return false;
  return row->kind == animexp::Kind::Frame || row->kind == animexp::Kind::VectorFrame ||
         (row->kind == animexp::Kind::Own && code != 271 && code != 239 && code != 240);
}

std::string show(double x) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", x);
  return b;
}
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// The reason a run gives: the first line with a word in it that it wrote on the screen after the
// prompts, else the last in its output file, that is not a routine's "ERROR IN" heading.
std::string reason(const Outcome& o) {
  static const std::regex prompt("(Give|First|Last) [^:]*:  ");
  const std::size_t asked = o.screen.rfind(":  ");
  const std::string screen = asked == std::string::npos ? o.screen : o.screen.substr(asked + 3);
  auto said = [](const std::string& l) {
    static const std::regex heading("ERROR +IN");
    return !std::regex_search(l, heading) &&
           std::any_of(l.begin(), l.end(), [](unsigned char c) { return std::isalpha(c); });
  };
  for (const std::string& l : lines(std::regex_replace(screen, prompt, "")))
    if (said(l)) return "\"" + l.substr(l.find_first_not_of(' ')) + "\"";
  const std::vector<std::string> out = lines(o.out);
  for (auto it = out.rbegin(); it != out.rend(); ++it)
    if (said(*it)) return "\"" + it->substr(it->find_first_not_of(' ')) + "\" in the output file";
  return "(no line)";
}

// Whether the run's screen or output file holds the refusal line of dms/undefinedwords.h naming
// the array.
bool namesArray(const Outcome& o, const std::string& array) {
  const std::string key = "   Array " + array + ": word ";
  return o.screen.find(key) != std::string::npos || o.out.find(key) != std::string::npos;
}

// Whether a table block's header labels its step by load case and step (integer words of the step
// table) where the unpatched header gives the step's time: a step whose time is undefined may be
// labelled so, as a model without times is; the columns after the label are the same.
bool stepLabelledByCase(const std::string& base, const std::string& now) {
  const std::size_t hb = base.find("ElemID"), hn = now.find("ElemID");
  return hb != std::string::npos && hn != std::string::npos && base.rfind("Time:", 0) == 0 &&
         now.rfind("Load Case/Step:", 0) == 0 && tokens(base.substr(hb)) == tokens(now.substr(hn));
}

// The rule on printed values (the tables, the QEX file): every value that differs from the
// unpatched output is the undefined value (NaN too in a line that copies stored words). Empty
// when it holds; else the first value that breaks it.
std::string textBreach(const std::string& base, const std::string& now, bool qex) {
  const std::vector<std::string> a = lines(base), b = lines(now);
  if (a.size() != b.size())
    return "line counts " + std::to_string(a.size()) + " unpatched and " + std::to_string(b.size()) + ", first at " +
           firstDifference(base, now);
  CopyTracker copies{.everyLine = qex};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool copy = copies(a[i]);
    if (a[i] == b[i]) continue;
    if (stepLabelledByCase(a[i], b[i])) continue;
    const std::vector<std::string> ta = tokens(a[i]), tb = tokens(b[i]);
    const std::string where = "line " + std::to_string(i + 1) + "\n  unpatched: " + a[i] + "\n  patched:   " + b[i];
    if (ta.size() != tb.size()) return where;
    for (std::size_t k = 0; k < ta.size(); ++k) {
      if (ta[k] == tb[k] || undefinedText(tb[k]) || (copy && isNaNText(tb[k]))) continue;
      return "value " + std::to_string(k + 1) + " " + ta[k] + " became " + tb[k] + " at " + where;
    }
  }
  return "";
}

// The member check's flag of a utilisation computed from an undefined word (XTAB25), which 203
// and 261 give where other frames give the undefined value.
constexpr double kCheckUndefined = 987;
bool checkFrame(int32_t code) { return code == 203 || code == 261; }

// The rule on the frames: every vertex value that differs from the unpatched frame is undefined
// (the member check's: its flag).
std::string frameBreach(int32_t code, const Outcome& base, const Outcome& now) {
  if (base.frames.size() != now.frames.size())
    return std::to_string(now.frames.size()) + " frames, unpatched " + std::to_string(base.frames.size());
  for (std::size_t f = 0; f < base.frames.size(); ++f) {
    const std::vector<double>&a = base.frames[f].values, &b = now.frames[f].values;
    const std::string step = "frame of step " + std::to_string(now.frames[f].step);
    if (a.size() != b.size())
      return step + ": " + std::to_string(b.size()) + " vertex values, unpatched " + std::to_string(a.size());
    for (std::size_t j = 0; j < a.size(); ++j)
      if (!sameValue(a[j], b[j]) && !dms::isUndefined(b[j]) && !(checkFrame(code) && b[j] == kCheckUndefined))
        return step + ", vertex value " + std::to_string(j + 1) + ": " + show(a[j]) + " became " + show(b[j]);
  }
  return "";
}

// The rule on the series lines: a line that differs from the unpatched one has the undefined
// value, or the largest defined value of its frame (0 when the frame has none, the search's value
// when it counts nothing); its abscissa is as unpatched or undefined.
std::string seriesBreach(const Outcome& base, const Outcome& now) {
  const std::vector<std::string> a = lines(base.out), b = lines(now.out);
  if (a.size() != b.size())
    return "series of " + std::to_string(b.size()) + " lines, unpatched " + std::to_string(a.size()) + ", first at " +
           firstDifference(base.out, now.out);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const std::vector<std::string> ta = tokens(a[i]), tb = tokens(b[i]);
    const std::string where =
        "series line " + std::to_string(i + 1) + "\n  unpatched: " + a[i] + "\n  patched:   " + b[i];
    if (ta.size() != 2 || tb.size() != 2) return where;
    if (ta[0] != tb[0] && !undefinedText(tb[0]) && !isNaNText(tb[0]))
      return "abscissa " + ta[0] + " became " + tb[0] + " at " + where;
    if (ta[1] == tb[1] || undefinedText(tb[1])) continue;
    double x = 0;
    bool largest = false;
    if (i < now.frames.size() && number(tb[1], x)) {
      double top = -std::numeric_limits<double>::infinity();
      for (double v : now.frames[i].values)
        if (!dms::isUndefined(v)) top = std::max(top, v);
      largest = std::isfinite(top) ? std::fabs(x - top) <= 5e-5 * std::fabs(top)
                                   : x == 0.0;  // no defined vertex: RMINMX's 0 and 0, as the series has always printed
    }
    if (!largest) return "value " + ta[1] + " became " + tb[1] + " (not the largest defined vertex value) at " + where;
  }
  return "";
}

// The rule for one run: empty when the patched run keeps it; else what breaks it, with the first
// value that does. modelArray: the word is of an array stored once (every QEX record may copy it).
std::string ruleBreach(const std::string& array, const GuardRun& r, bool modelArray, const Outcome& base,
                       const Outcome& now) {
  if (now.status != 0)
    return namesArray(now, array) ? "" : "exit 1 without a line naming the array: " + reason(now);
  if (r.code == 0) return textBreach(base.out, now.out, modelArray && r.what == "corvane");
  if (!vertexFrames(r.code)) return "";
  const std::string f = frameBreach(r.code, base, now);
  return f.empty() ? seriesBreach(base, now) : f;
}

// The marker and NaN change the same vertices.
std::string frameAgreement(const Outcome& base, const Outcome& mk, const Outcome& nn) {
  if (mk.frames.size() != base.frames.size() || nn.frames.size() != base.frames.size()) return "";
  for (std::size_t f = 0; f < base.frames.size(); ++f) {
    const std::vector<double>&a = base.frames[f].values, &m = mk.frames[f].values, &n = nn.frames[f].values;
    if (m.size() != a.size() || n.size() != a.size()) continue;
    for (std::size_t j = 0; j < a.size(); ++j)
      if (sameValue(a[j], m[j]) != sameValue(a[j], n[j]))
        return "frame of step " + std::to_string(base.frames[f].step) + ", vertex value " + std::to_string(j + 1) +
               ": unpatched " + show(a[j]) + ", marker " + show(m[j]) + ", NaN " + show(n[j]);
  }
  return "";
}

enum class Stored { PerStep, Once };

class UndefinedGuard : public ::testing::Test {
 protected:
  testsupport::ScratchDir dir;
  void guard(std::string_view presetName, Stored stored);
};

void UndefinedGuard::guard(std::string_view presetName, Stored stored) {
  const auto started = std::chrono::steady_clock::now();
  int64_t runs = 0;
  const std::map<int32_t, std::set<std::string>> byCode = arraysByCode();
  const auto rows = animexp::engineCodes();
  std::map<int32_t, bool> byMagnitude;
  for (const animexp::EnvelopeInner& inner : animexp::envelopeInners()) byMagnitude[inner.code] = inner.byMagnitude;

  const dbbuild::Preset* preset = dbbuild::findPreset(presetName);
  ASSERT_NE(preset, nullptr) << presetName;
  const dbbuild::Model model = preset->make(kLargeElements, kLargeSteps);
  std::string err;
  if (model.storedSteps.empty()) return;
  // The step patched in a per-step array: the second stored step (steps before and after it),
  // else the only one.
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
  ASSERT_TRUE(dbbuild::writeDatabase(model, "unpatched.raf", {.msgUnit = 0}, err)) << err;
  std::map<std::string, Outcome> unpatched;  // by run
  // Whether the run reads the database unpatched without failing (a run that fails unpatched, as
  // when the preset lacks what the code or program needs, fails before it reads a value).
  auto runsUnpatched = [&](const GuardRun& r) {
    if (unpatched.count(r.what) == 0) {
      std::filesystem::copy_file("unpatched.raf", "db.raf", std::filesystem::copy_options::overwrite_existing);
      unpatched[r.what] = perform(r);
    }
    return unpatched[r.what].status == 0;
  };

  // The representative codes for the arrays every call and the display-mesh build read: of each
  // kind of row and of each family the first code (with its first word 1) that runs on the preset.
  std::vector<GuardRun> representatives;
  auto addFirst = [&](const std::vector<GuardRun>& candidates) {
    for (const GuardRun& r : candidates)
      if (runsUnpatched(r)) {
        if (std::none_of(representatives.begin(), representatives.end(),
                         [&](const GuardRun& x) { return x.what == r.what; }))
          representatives.push_back(r);
        return;
      }
  };
  if (stored == Stored::Once) {
    for (animexp::Kind kind : {animexp::Kind::Frame, animexp::Kind::VectorFrame, animexp::Kind::RangeOverSteps,
                               animexp::Kind::RangeOfFrame, animexp::Kind::RangeFromZero, animexp::Kind::FixedRange,
                               animexp::Kind::Own}) {
      std::vector<GuardRun> candidates;
      for (const animexp::CodeRow& row : rows)
        if (row.kind == kind && row.code != 239 && row.code != 240 && row.code != 271)
          candidates.push_back(codeRuns(row.code).front());
      addFirst(candidates);
    }
    for (const std::vector<int32_t>& family : kFamilies) {
      std::vector<GuardRun> candidates;
      for (int32_t code : family) candidates.push_back(codeRuns(code).front());
      addFirst(candidates);
    }
    std::vector<GuardRun> envelopes;
    for (const animexp::EnvelopeInner& inner : animexp::envelopeInners())
      envelopes.push_back(envelopeRun(271, inner.code));
    addFirst(envelopes);
  }

  for (const dbbuild::Array& array : model.arrays) {
    if (array.type != "SP" && array.type != "DP" && array.type != "RE") continue;
    if ((stored == Stored::PerStep) != static_cast<bool>(array.atStep)) continue;
    const std::size_t n = stored == Stored::PerStep ? array.atStep(step).reals.size() : array.once.reals.size();
    if (n == 0) continue;
    SCOPED_TRACE(array.name);
    std::vector<GuardRun> runList = runsOf(array.name, byCode);
    const std::size_t named = runList.size();
    for (const GuardRun& r : representatives)
      if (std::none_of(runList.begin(), runList.end(), [&](const GuardRun& x) { return x.what == r.what; }))
        runList.push_back(r);
    std::vector<GuardRun> namedRuns(runList.begin(), runList.begin() + static_cast<std::ptrdiff_t>(named));
    std::erase_if(runList, [&](const GuardRun& r) { return !runsUnpatched(r); });
    std::erase_if(namedRuns, [&](const GuardRun& r) { return !runsUnpatched(r); });
    std::vector<Patch> patches = {{"word 1", 1}};
    if (n > 1) patches.push_back({"every word", 0});
    if (n > 2) patches.push_back({"word " + std::to_string(n / 2 + 1), n / 2 + 1});
    if (stored == Stored::Once && n > 2)
      for (std::size_t w = 2; w <= std::min(n, kFirstWords); ++w)
        if (w != n / 2 + 1) patches.push_back({"word " + std::to_string(w), w, true});
    for (const Patch& patch : patches) {
      const std::vector<GuardRun>& patchRuns = patch.ownRuns ? namedRuns : runList;
      if (patchRuns.empty()) continue;
      const std::string patchName = std::string(presetName) + ": " + array.name + " " + patch.name +
                                    (stored == Stored::PerStep ? " of step " + std::to_string(step) : "");
      SCOPED_TRACE(patchName);
      std::map<std::string, Outcome> byValue[2];
      for (int v = 0; v < 2; ++v) {
        const double value = v == 0 ? kMarker : kNaN;
        auto put = [&](std::vector<double>& x) {
          if (patch.word == 0) std::fill(x.begin(), x.end(), value);
          else x.at(patch.word - 1) = value;
        };
        dbbuild::Model m = model;
        dbbuild::Array& a = m.array(array.name);
        if (stored == Stored::Once) {
          put(a.once.reals);
        } else {
          a.atStep = [old = a.atStep, step, put](int32_t s) {
            dbbuild::Values x = old(s);
            if (s == step) put(x.reals);
            return x;
          };
        }
        ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
        for (const GuardRun& r : patchRuns) byValue[v][r.what] = perform(r);
      }
      const bool once = stored == Stored::Once;
      for (const GuardRun& r : patchRuns) {
        SCOPED_TRACE(r.what);
        const Outcome& mk = byValue[0][r.what];
        const Outcome& nn = byValue[1][r.what];
        const Outcome& base = unpatched[r.what];
        // The rule, for the marker and NaN alike.
        for (int v = 0; v < 2; ++v) {
          const std::string breach = ruleBreach(array.name, r, once, base, byValue[v][r.what]);
          EXPECT_EQ(breach, "") << patchName << ", " << (v == 0 ? "marker" : "NaN") << ", " << r.what << ": "
                                << breach;
        }
        EXPECT_EQ(mk.status, nn.status) << patchName << ", " << r.what << ": marker exit " << mk.status << " "
                                        << reason(mk) << ", NaN exit " << nn.status << " " << reason(nn);
        EXPECT_EQ(outputDifference(mk.out, nn.out, once && r.what == "corvane", r.code != 0), "")
            << patchName << ", " << r.what << ": marker, NaN";
        if (mk.status == 0 && nn.status == 0 && vertexFrames(r.code)) {
          const std::string d = frameAgreement(base, mk, nn);
          EXPECT_EQ(d, "") << patchName << ", " << r.what << ": marker and NaN change different vertices: " << d;
        }
        for (const Outcome* o : {&mk, &nn}) {
          const std::vector<std::string> huge = hugeValues(o->out);
          EXPECT_TRUE(huge.empty()) << patchName << ", " << (o == &mk ? "marker" : "NaN") << ", " << r.what << ": "
                                    << huge.front();
        }
        const bool envelope = r.code == 271;
        // An envelope by value is never below its inner frame at a step after the patched one.
        if (envelope && !byMagnitude[r.word1 / 100000] && mk.status == 0) {
          const std::string inner = "SURFD " + std::to_string(r.word1 / 100000) + " " + std::to_string(r.word1 % 100000);
          if (byValue[0].count(inner) != 0) {
            const std::vector<std::string> env = lines(mk.out), fr = lines(byValue[0][inner].out);
            for (std::size_t s = stored == Stored::Once ? 0 : ordinal + 1; s < std::min(env.size(), fr.size()); ++s) {
              const std::vector<std::string> te = tokens(env[s]), tf = tokens(fr[s]);
              double e = 0, f = 0;
              if (te.size() == 2 && tf.size() == 2 && number(te[1], e) && number(tf[1], f) && !undefinedText(tf[1])) {
                EXPECT_GE(e, f - 1e-4 * std::fabs(f)) << "envelope below its frame at line " << s + 1 << "\n"
                                                     << env[s] << "\nframe:  " << fr[s];
              }
            }
          }
        }
        // A word stored once applies to every step; the rest is for a word of one step.
        if (stored == Stored::Once) continue;
        EXPECT_EQ(mk.status, 0) << firstDifference(base.out, mk.out);
        // What does not use the word is as unpatched.
        const animexp::CodeRow* row = rowOf(r.code);
        const animexp::Kind kind = row == nullptr ? animexp::Kind::Own : row->kind;
        const bool frame = r.code == 0 || kind == animexp::Kind::Frame || kind == animexp::Kind::VectorFrame ||
                           r.code == 203 || r.code == 261 || r.code == 238;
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
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("undefined guard, %s arrays of %s: %lld runs in %.1f s\n", stored == Stored::Once ? "once-stored" : "per-step",
              std::string(presetName).c_str(), static_cast<long long>(runs), seconds);
  RecordProperty("runs", std::to_string(runs));
}

// The presets the cases below guard: every preset of the builder.
constexpr std::string_view kGuarded[] = {"jacket",        "jacket-shape", "jacket-loads", "jacket-plastic",
                                         "coverage",      "coverage-times", "coverage-pa", "large",
                                         "linear-sea",    "corvane"};

TEST_F(UndefinedGuard, EveryPresetIsGuarded) {
  std::vector<std::string_view> names;
  for (const dbbuild::Preset& p : dbbuild::presets()) names.push_back(p.name);
  EXPECT_EQ(names, std::vector<std::string_view>(std::begin(kGuarded), std::end(kGuarded)));
}

TEST_F(UndefinedGuard, PerStepArraysJacket) { guard("jacket", Stored::PerStep); }
TEST_F(UndefinedGuard, PerStepArraysJacketShape) { guard("jacket-shape", Stored::PerStep); }
TEST_F(UndefinedGuard, PerStepArraysJacketLoads) { guard("jacket-loads", Stored::PerStep); }
TEST_F(UndefinedGuard, PerStepArraysJacketPlastic) { guard("jacket-plastic", Stored::PerStep); }
TEST_F(UndefinedGuard, PerStepArraysCoverage) {
  for (std::string_view p : {"coverage", "coverage-times", "coverage-pa"}) guard(p, Stored::PerStep);
}
TEST_F(UndefinedGuard, PerStepArraysLarge) { guard("large", Stored::PerStep); }
TEST_F(UndefinedGuard, PerStepArraysSeaAndCorvane) {
  for (std::string_view p : {"linear-sea", "corvane"}) guard(p, Stored::PerStep);
}

TEST_F(UndefinedGuard, OnceStoredArraysJacket) { guard("jacket", Stored::Once); }
TEST_F(UndefinedGuard, OnceStoredArraysJacketShape) { guard("jacket-shape", Stored::Once); }
TEST_F(UndefinedGuard, OnceStoredArraysJacketLoads) { guard("jacket-loads", Stored::Once); }
TEST_F(UndefinedGuard, OnceStoredArraysJacketPlastic) { guard("jacket-plastic", Stored::Once); }
TEST_F(UndefinedGuard, OnceStoredArraysCoverage) {
  for (std::string_view p : {"coverage", "coverage-times", "coverage-pa"}) guard(p, Stored::Once);
}
TEST_F(UndefinedGuard, OnceStoredArraysLarge) { guard("large", Stored::Once); }
TEST_F(UndefinedGuard, OnceStoredArraysSeaAndCorvane) {
  for (std::string_view p : {"linear-sea", "corvane"}) guard(p, Stored::Once);
}

}  // namespace
