// The model description read by the builder's tool.
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"

namespace dbbuild {

namespace {

// Reads a model description line by line: the first word of a line selects a statement, and a line
// starting with a number continues the values of the last once or step line. parseModel fills a
// model of its own and hands it over at the very end, so a failed read leaves the caller's model
// unchanged and puts the line number and reason in the error text. Step values gather in maps
// shared with the step functions of the arrays.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

// The whole word must be used up, so 12x and 1.5 fail, as do a leading plus sign and a value
// beyond 64 bits. On failure v may already be changed.
bool toInt(const std::string& s, int64_t& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}
bool toReal(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}
// The words inf and nan count as numbers too, so a statement could not bear such a name.
bool isNumber(const std::string& s) {
  double v;
  return toReal(s, v);
}

}  // namespace

bool parseModel(std::string_view text, Model& model, std::string& error) {
  Model m;
  // Tells a stored line without steps, which means an empty list, from no stored line at all.
  bool storedGiven = false;
  // Per-step content of each array by step (0: every stored step).
  using StepMap = std::map<int32_t, Values>;
  // Runs parallel to m.arrays, one entry an array, null until the array's first step line.
  std::vector<std::shared_ptr<StepMap>> stepMaps;
  // Points into the last array or into its step map. Since a statement line resets it, it is not
  // used after a new array has moved the others.
  Values* current = nullptr;  // the content line being filled
  bool currentInts = false;
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // Needs current to be set and currentInts to match the array's type. Values read before a bad
  // word stay in the local model, which is then dropped.
  auto addValues = [&](const std::vector<std::string>& w, std::size_t from) -> bool {
    for (std::size_t i = from; i < w.size(); ++i) {
      if (currentInts) {
        int64_t v;
        if (!toInt(w[i], v)) return fail("not an integer: " + w[i]);
        current->ints.push_back(v);
      } else {
        double v;
        if (!toReal(w[i], v)) return fail("not a number: " + w[i]);
        current->reals.push_back(v);
      }
    }
    return true;
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& k = w[0];
    auto need = [&](std::size_t n) { return w.size() == n ? true : fail(k + " takes " + std::to_string(n - 1) + " values"); };
    int64_t iv = 0;
    double rv = 0;
    // Tested before current is reset, so content can run over several lines.
    if (isNumber(k)) {
      if (current == nullptr) return fail("values outside an array's content line");
      if (!addValues(w, 0)) return false;
      continue;
    }
    current = nullptr;
    if (k == "form") {
      if (!need(2)) return false;
      if (w[1] == "idlist") m.mstruForm = MstruForm::IdList;
      else if (w[1] == "positional") m.mstruForm = MstruForm::Positional;
      else return fail("form is idlist or positional");
    } else if (k == "laststep") {
      if (!need(2)) return false;
      if (!toInt(w[1], iv) || iv < 1 || iv > 1000000) return fail("laststep outside 1..1000000");
      m.lastStep = static_cast<int32_t>(iv);
    } else if (k == "stored") {
      storedGiven = true;
      // A later stored line replaces an earlier one. Steps keep the order given, and duplicates
      // stay.
      m.storedSteps.clear();
      for (std::size_t i = 1; i < w.size(); ++i) {
        if (!toInt(w[i], iv) || iv < 1 || iv > 1000000) return fail("not a step: " + w[i]);
        m.storedSteps.push_back(static_cast<int32_t>(iv));
      }
    } else if (k == "trov") {
      if (!need(1)) return false;
      m.forTrov = true;
    } else if (k == "title") {
      // Cut from the raw line, not from the split words, to keep runs of blanks inside the title.
      std::size_t p = line.find("title") + 5;
      while (p < line.size() && line[p] == ' ') ++p;
      m.title.push_back(line.substr(p));
    } else if (k == "titlewidth") {
      if (!need(2)) return false;
      if (!toInt(w[1], iv) || iv < 5 || iv > 100000) return fail("titlewidth outside 5..100000");
      m.titleWidth = static_cast<int32_t>(iv);
    } else if (k == "int") {
      if (!need(3)) return false;
      // The range is checked in 64 bits, before the cast to 32 could change the value.
      if (!toInt(w[2], iv) || iv < std::numeric_limits<int32_t>::min() || iv > std::numeric_limits<int32_t>::max()) return fail("not a 32-bit integer: " + w[2]);
      m.ints.push_back({w[1], static_cast<int32_t>(iv)});
    } else if (k == "real") {
      if (!need(3)) return false;
      if (!toReal(w[2], rv)) return fail("not a number: " + w[2]);
      m.reals.push_back({w[1], static_cast<float>(rv)});
    } else if (k == "array") {
      if (w.size() != 4 && w.size() != 6) return fail("array NAME TYPE CLASS [D1 D2]");
      Array a{w[1], w[2], w[3], 0, 0, {}, {}};
      if (w.size() == 6) {
        int64_t d1 = 0, d2 = 0;
        if (!toInt(w[4], d1) || !toInt(w[5], d2) || d1 < 0 || d2 < 0 || d1 > 200000 || d2 > 9999)
          return fail("dimensions outside 0..200000 and 0..9999");
        a.d1 = static_cast<int32_t>(d1);
        a.d2 = static_cast<int32_t>(d2);
      }
      m.arrays.push_back(std::move(a));
      // Must go with the push above; otherwise stepMaps.back() would belong to an earlier array.
      stepMaps.push_back(nullptr);
    } else if (k == "once" || k == "step") {
      if (m.arrays.empty()) return fail(k + " before the first array");
      Array& a = m.arrays.back();
      const dms::ArrayTypeRow* t = dms::parseArrayType(a.type);
      // A type that is not recognised is not refused here; its values are read as reals.
      currentInts = t != nullptr && (t->type == dms::ArrayType::In || t->type == dms::ArrayType::I8);
      std::size_t from = 1;
      if (k == "once") {
        // A second once line adds to the values already there.
        current = &a.once;
      } else {
        if (w.size() < 2) return fail("step S|* values");
        // 0 stands for the star and cannot clash with a given step, as those start at 1.
        int32_t s = 0;
        if (w[1] != "*") {
          if (!toInt(w[1], iv) || iv < 1 || iv > 1000000) return fail("not a step: " + w[1]);
          s = static_cast<int32_t>(iv);
        }
        auto& map = stepMaps.back();
        if (!map) {
          map = std::make_shared<StepMap>();
          // Sharing the map lets the function see values read later. After "step * 5" and "step 2
          // 7", step 1 gives 5 and step 2 gives 7.
          a.atStep = [map](int32_t step) {
            auto it = map->find(step);
            if (it == map->end()) it = map->find(0);
            return it == map->end() ? Values{} : it->second;
          };
        }
        // Creates the entry even when no values follow, so a bare "step 3" makes step 3 empty and
        // hides the star's content there. Entries of a map stay in place as others are added.
        current = &(*map)[s];
        from = 2;
      }
      if (!addValues(w, from)) return false;
    } else {
      return fail("unknown statement " + k);
    }
  }
  // Left until the whole text is read, because laststep may come on a later line.
  if (!storedGiven) {
    m.storedSteps.clear();
    for (int32_t s = 1; s <= m.lastStep; ++s) m.storedSteps.push_back(s);
  }
  model = std::move(m);
  return true;
}

}  // namespace dbbuild
