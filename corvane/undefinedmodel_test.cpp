// corvane on the builder's corvane preset with one word of a model array (stored once) set to the
// undefined marker (the 4-byte 3.4028235e38) and, separately, to NaN, run in process over every
// stored step. Either both forms refuse the run before any record with the one line naming the
// array, the entry and the word, on the screen and in the file; or both write the whole file, and
// every value that differs from the unpatched file is the undefined value, except a word copied
// as it stands, which prints NaN for NaN. The expected changes follow from the preset's model as
// corvmodel.h documents it: beams (type 15) are elements 1 (nodes 1, 2; eccentricities 1, 2),
// 2 (2, 3; none), 3 (3, 4; 2, 2) and 9 (5, 6; none); eccentricity 1 has the plain form (its words
// 4 to 9 are 0), eccentricity 2 the extended form (offset words 8, 3, 4); transformation 2 and
// local system 2 have the external number 0; geometries 1-3 are a pipe, an I and a box, 5 an
// unsymmetric I, 9 a plate thickness (GELTH); material 3 is a curve of three points.
#include <gtest/gtest.h>

#include <algorithm>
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

#include "corvane/corvane.h"
#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dms/luntab.h"
#include "dms/workspace.h"
#include "testsupport/testsupport.h"

namespace {

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kWords = 1000000;

struct Outcome {
  int status = 0;
  std::string file, screen;
};

// corvane in process on db.raf, every stored step.
Outcome runCorvane(const dbbuild::Model& m) {
  std::string err;
  EXPECT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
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
  return {status == 0 ? 0 : 1, testsupport::readFile("out.qex"), screen.str()};
}

// A value token of a line and the record it belongs to.
struct Token {
  std::string record, text;
};

// The tokens of a QEX file line by line, each with the name of its record (a line that starts
// with 8 blanks continues the record before it).
std::vector<std::vector<Token>> tokens(const std::string& file) {
  std::vector<std::vector<Token>> lines;
  std::istringstream in(file);
  std::string record;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<Token> row;
    for (std::string w; words >> w;) row.push_back({record, w});
    if (!line.starts_with("        ") && !row.empty()) {
      record = row[0].text;
      for (Token& t : row) t.record = record;
    }
    lines.push_back(row);
  }
  return lines;
}

bool isNaNText(const std::string& t) { return t == "NaN" || t == "-NaN" || t == "nan" || t == "-nan"; }

// The undefined value 3.402823466E+38 as the E16.8 forms print it.
bool undefinedText(const std::string& t) {
  char* end = nullptr;
  const double x = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size() && !std::isnan(x) && std::fabs(x - 3.4028235e38) <= 0.0000001e38;
}

// The last lines of a text, for a failure's message.
std::string tail(const std::string& text) { return text.substr(text.size() - std::min<std::size_t>(text.size(), 600)); }

const std::string kGeoFailure =
    "\n\n * ERROR   IN ROUTINE WQEX_GEO  *\n\n  *** ERROR IN corvane   ***\n\n  *** ERROR IN MCORVAN   ***\n";

TEST(CorvaneUndefinedModelWords, RefusedOrUndefinedForTheMarkerAndNaNAlike) {
  struct Row {
    const char* array;
    int64_t word;          // in the whole array, from 1
    std::string refusal;   // the line of a refused run, else empty
    int changed = 0;       // the values that differ from the unpatched file
    std::set<std::string> copiedIn = {};  // the records that copy the word as it stands
  };
  const auto refused = [](const std::string& array, int word, int entry) {
    return "   Array " + array + ": word " + std::to_string(word) + " of entry " + std::to_string(entry) +
           " is undefined";
  };
  const Row rows[] = {
      // Node 1's x: GCOORD copies it; element 1's end 1 and mid-point x are computed from it.
      {"TCOORD", 1, "", 3, {"GCOORD"}},
      // Node 6's z: element 9's end 2 and mid-point z.
      {"TCOORD", 18, "", 3, {"GCOORD"}},
      // The pipe's Di, D2 and end flag, the I's bottom flange thickness and its bottom-flange width
      // at end 2, the box's width: dimensions the calculator reads.
      {"TCRGEO", 1, refused("TCRGEO", 1, 1)},
      {"TCRGEO", 6, refused("TCRGEO", 6, 1)},
      {"TCRGEO", 20, refused("TCRGEO", 20, 1)},
      {"TCRGEO", 26, refused("TCRGEO", 6, 2)},
      {"TCRGEO", 34, refused("TCRGEO", 14, 2)},
      {"TCRGEO", 45, refused("TCRGEO", 5, 3)},
      // Words no calculator reads: the pipe's word 15 is written nowhere; the I's word 9 and the
      // box's word 8 are copied into GIORH and GBOX; the properties stay.
      {"TCRGEO", 15, "", 0},
      {"TCRGEO", 29, "", 1, {"GIORH"}},
      {"TCRGEO", 48, "", 1, {"GBOX"}},
      // The unsymmetric I's word 1: GLSEC's width and flag are computed from it.
      {"TCRGEO", 81, "", 2},
      // GELTH copies the plate's thickness.
      {"TCRGEO", 161, "", 1, {"GELTH"}},
      // Material 1's modulus (MISOSEL) and word 7 (read by no record); the curve's count and its
      // first point.
      {"TMAPA", 1, "", 1, {"MISOSEL"}},
      {"TMAPA", 7, "", 0},
      {"TMAPA", 88, refused("TMAPA", 8, 3)},
      {"TMAPA", 89, "", 1, {"MISOPL"}},
      // Eccentricity 1's x (plain form): GECCEN and element 1's end 1 and mid-point x.
      {"ECC", 1, "", 3, {"GECCEN"}},
      // Its word 5 and eccentricity 2's word 8 choose the form of the offset of a beam's node.
      {"ECC", 5, refused("ECC", 5, 1)},
      {"ECC", 17, refused("ECC", 8, 2)},
      // Eccentricity 2's word 1 is not its offset (extended form); its word 3 is the y offset of
      // element 1's end 2 and of element 3's both ends: 2 + 3 computed values.
      {"ECC", 10, "", 1, {"GECCEN"}},
      {"ECC", 12, "", 6, {"GECCEN"}},
      // Local system 1 is copied into GUNIVEC; system 2 (external number 0) is not written.
      {"ZLOC", 1, "", 1, {"GUNIVEC"}},
      {"ZLOC", 4, "", 0},
      // Transformations 1 and 3 decide their BNTRCOS record; 2 (external number 0) has none.
      {"RNTRAN", 1, refused("RNTRAN", 1, 1)},
      {"RNTRAN", 10, "", 0},
      {"RNTRAN", 27, refused("RNTRAN", 9, 3)},
      // Element 1's first matrix word, copied into its RDPOINTS record.
      {"TROT", 1, "", 1, {"RDPOINTS"}},
  };
  testsupport::ScratchDir dir;
  const dbbuild::Model model = dbbuild::corvaneModel();
  const Outcome unpatched = runCorvane(model);
  ASSERT_EQ(unpatched.status, 0) << unpatched.file;
  const auto plain = tokens(unpatched.file);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.array) + " word " + std::to_string(r.word));
    Outcome out[2];
    for (int v = 0; v < 2; ++v) {
      dbbuild::Model m = model;
      m.array(r.array).once.reals.at(static_cast<std::size_t>(r.word - 1)) = v == 0 ? kMarker : kNaN;
      out[v] = runCorvane(m);
    }
    for (int v = 0; v < 2; ++v) {
      SCOPED_TRACE(v == 0 ? "marker" : "NaN");
      const Outcome& o = out[v];
      if (!r.refusal.empty()) {
        EXPECT_EQ(o.status, 1);
        EXPECT_TRUE(o.file == r.refusal + "\n" + kGeoFailure) << "the file ends\n" << tail(o.file);
        EXPECT_NE(o.screen.find(r.refusal + "\n"), std::string::npos) << o.screen;
        continue;
      }
      EXPECT_EQ(o.status, 0) << "the file ends\n" << tail(o.file);
      const auto patched = tokens(o.file);
      ASSERT_EQ(patched.size(), plain.size()) << "the file ends\n" << tail(o.file);
      int changed = 0;
      for (std::size_t l = 0; l < plain.size(); ++l) {
        ASSERT_EQ(patched[l].size(), plain[l].size()) << "line " << l + 1;
        for (std::size_t k = 0; k < plain[l].size(); ++k) {
          const Token& t = patched[l][k];
          if (t.text == plain[l][k].text) continue;
          ++changed;
          const bool copiedNaN = v == 1 && r.copiedIn.count(t.record) != 0 && isNaNText(t.text);
          EXPECT_TRUE(undefinedText(t.text) || copiedNaN) << t.record << " line " << l + 1 << ": " << t.text;
        }
      }
      EXPECT_EQ(changed, r.changed);
    }
  }
}

// The marker's and NaN's outcomes (out[0], out[1]) of one patched word end the same way: both
// refused with the same file, whose first line names the array, or both written whole with every
// value that differs from the unpatched file's tokens the undefined value, or NaN for NaN in a
// record that copies the word.
void sameEnd(const Outcome (&out)[2], const std::string& array, const std::vector<std::vector<Token>>& plain,
             const std::set<std::string>& copies) {
  if (out[0].status != out[1].status) {
    ADD_FAILURE() << "status " << out[0].status << " for the marker, " << out[1].status << " for NaN";
    return;
  }
  if (out[0].status != 0) {
    EXPECT_EQ(out[0].file, out[1].file);
    EXPECT_TRUE(out[0].file.starts_with("   Array " + array + ": word ")) << tail(out[0].file);
    return;
  }
  for (int v = 0; v < 2; ++v) {
    SCOPED_TRACE(v == 0 ? "marker" : "NaN");
    const auto patched = tokens(out[v].file);
    if (patched.size() != plain.size()) {
      ADD_FAILURE() << patched.size() << " lines for " << plain.size() << "; the file ends\n" << tail(out[v].file);
      continue;
    }
    for (std::size_t l = 0; l < plain.size(); ++l) {
      if (patched[l].size() != plain[l].size()) {
        ADD_FAILURE() << "line " << l + 1 << " has other fields";
        continue;
      }
      for (std::size_t k = 0; k < plain[l].size(); ++k) {
        const Token& t = patched[l][k];
        if (t.text == plain[l][k].text) continue;
        const bool copiedNaN = v == 1 && copies.count(t.record) != 0 && isNaNText(t.text);
        EXPECT_TRUE(undefinedText(t.text) || copiedNaN) << t.record << " line " << l + 1 << ": " << t.text;
      }
    }
  }
}

// Every word of every model array corvane reads, the marker and NaN in turn: the two end the same
// way, either refused with the line naming the array (the same file) or with every value that
// differs from the unpatched file the undefined value, or NaN for NaN in a record that copies the
// array's words as they stand (the general section's first GBEAMG copies its row; the second
// GBEAMG pass computes).
TEST(CorvaneUndefinedModelWords, EveryWordEndsTheSameForTheMarkerAndNaN) {
  const std::set<std::string> sections = {"GPIPE", "GIORH", "GBOX", "GLSEC", "GCHAN", "GUSYI", "GBARM", "GELTH"};
  const std::map<std::string, std::set<std::string>> copying = {
      {"TCOORD", {"GCOORD"}}, {"TCRGEO", sections},    {"TMAPA", {"MISOSEL", "MGSPRNG", "MISOPL"}},
      {"ECC", {"GECCEN"}},    {"ZLOC", {"GUNIVEC"}},   {"RNTRAN", {"BNTRCOS"}},
      {"TROT", {"RDPOINTS"}}};
  testsupport::ScratchDir dir;
  const dbbuild::Model model = dbbuild::corvaneModel();
  const Outcome unpatched = runCorvane(model);
  ASSERT_EQ(unpatched.status, 0);
  const auto plain = tokens(unpatched.file);
  const std::vector<int64_t>& kinds = model.array("MGETYP").once.ints;
  for (const auto& [array, copiedIn] : copying) {
    const std::size_t n = model.array(array).once.reals.size();
    for (std::size_t word = 1; word <= n; ++word) {
      SCOPED_TRACE(array + " word " + std::to_string(word));
      std::set<std::string> copies = copiedIn;
      if (array == "TCRGEO" && kinds.at((word - 1) / 20) == 4) copies.insert("GBEAMG");
      Outcome out[2];
      for (int v = 0; v < 2; ++v) {
        dbbuild::Model m = model;
        m.array(array).once.reals.at(word - 1) = v == 0 ? kMarker : kNaN;
        out[v] = runCorvane(m);
      }
      sameEnd(out, array, plain, copies);
    }
  }
}

}  // namespace
