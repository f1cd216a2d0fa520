// The sound events of a file-mode build on a chain of pipes 1, 2, 3 (32 vertices each: element e
// has vertices 32 e - 31 .. 32 e, its middle vertex (first + last) / 2 = 32 e - 16) with the stored
// global times 0.125, 0.375, 0.625 and 0.875 (exact in binary, so that ties are exact).
#include "animexp/meshbuild/sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "animexp/testing/enginerun_testing.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/seamodel.h"

namespace {

using animexp::testing::BuildRun;
using animexp::testing::kExit;

const std::string kHeader = "#   GLnode        SoundNo Hist no.\n";
const std::string kBlank28 = std::string(28, ' ') + "\n";
const std::string kFailed = "\n  *** ERROR IN Event_Sound ***\n" + kExit;

// A chain of pipes of the newer version, built in file mode without a MOVIE file.
dbbuild::Model chain(int32_t pipes, const dbbuild::EventSpec& events) {
  dbbuild::Model m = dbbuild::largeModel(pipes, 1);
  dbbuild::addNewerVersion(m, 761);
  dbbuild::addEvents(m, events);
  dbbuild::setIntParam(m, "IUNFC", 1);
  return m;
}

// A history block: its two empty lines, titles and pairs (time, factor).
std::string history(int n, const std::vector<std::pair<double, double>>& pairs) {
  char line[80];
  std::snprintf(line, sizeof line, "HISTORY%4d%9d%6d\n", n, 1, static_cast<int>(pairs.size()));
  std::string t = "\n\n#      Hist_ID    Typ   nP    Time       Factor\n" + std::string(line);
  for (const auto& [time, factor] : pairs) {
    std::snprintf(line, sizeof line, "%22s%12.5f%12.5f\n", "", time, factor);
    t += line;
  }
  return t;
}

// A sound record line: the part in 4 columns, a comma, the vertex, the numbers from column 15.
std::string record(int part, int vertex, int sound, int hist) {
  char line[80];
  const int n = std::snprintf(line, sizeof line, "%4d,%d", part, vertex);
  std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%*s%8d%8d\n", 14 - n, "", sound, hist);
  return line;
}

// The sound listing on unit 33, the builder's LPUGLA (written to fort.33).
std::string listing() {
  dms::unitFlushAll();
  return testsupport::readFile("fort.33");
}

// Element 2 has two kind-15 events (0.3 and 0.8, nearest times 0.375 and 0.875) whose intensities
// 2 and 4 (records of internal element 2 around those times) become 0.5 and 1; element 1 a
// kind-1 event at 0.5, halfway between 0.375 and 0.625 (the earlier is taken); element 3 a
// kind-14 event at 1.0; element 9 does not exist. Sound 1 stands for kind 15, 2 for 14, 3 for 1.
dbbuild::EventSpec smallSet() {
  dbbuild::EventSpec s;
  s.events = {{2, 0.3, 15}, {1, 0.5, 1}, {2, 0.8, 15}, {3, 1.0, 14}, {9, 0.5, 1}};
  s.intensities = {{2, 0.0, 0.5, 2.0}, {2, 0.5, 1.0, 4.0}, {2, 0.5, 1.0, 8.0}};
  s.times = {0.125, 0.375, 0.625, 0.875};
  return s;
}

// Pulses of 0.001 on either side of a time (4-byte arithmetic) after the pair (0, 0).
std::vector<std::pair<double, double>> pulses(const std::vector<std::pair<float, double>>& events) {
  std::vector<std::pair<double, double>> p = {{0, 0}};
  for (const auto& [t, f] : events) {
    p.push_back({t - 0.001f, 0});
    p.push_back({t, f});
    p.push_back({t + 0.001f, 0});
  }
  return p;
}

TEST(EventSound, ListingOfASmallEventSet) {
  struct Row {
    const char* name;
    int32_t mxglpart;  // -1: absent (one part)
    int parts[3];      // the part of elements 1, 2, 3
  } rows[] = {{"a single part", -1, {1, 1, 1}}, {"a part an element", 10, {1, 2, 3}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = chain(3, smallSet());
    if (r.mxglpart >= 0) dbbuild::setIntParam(m, "MXGLPART", r.mxglpart);
    BuildRun run(m, false);
    ASSERT_EQ(run.call(201), 0);
    EXPECT_EQ(run.messages(), "");
    const std::string expected = kHeader + record(r.parts[1], 48, 1, 1) + record(r.parts[2], 80, 2, 2) +
                                 record(r.parts[0], 16, 3, 3) + kBlank28 +
                                 history(1, pulses({{0.375f, 0.5}, {0.875f, 1.0}})) +
                                 history(2, pulses({{0.875f, 1.0}})) + history(3, pulses({{0.375f, 1.0}}));
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(run.param("NELEVT"), 4);
    EXPECT_EQ(run.param("NAUREC"), 3);
    EXPECT_EQ(run.param("NAUHST"), 3);
    EXPECT_EQ(run.param("MXAUHST"), 100);
    const std::vector<int32_t> msound = run.ints("MSOUND");
    EXPECT_EQ(std::vector<int32_t>(msound.begin(), msound.begin() + 10),
              (std::vector<int32_t>{r.parts[1] * 1000000 + 48, 1, 1, r.parts[2] * 1000000 + 80, 2, 2,
                                    r.parts[0] * 1000000 + 16, 3, 3, 0}));
    const std::vector<int32_t> melevt = run.ints("MELEVT");
    EXPECT_EQ(melevt, (std::vector<int32_t>{2, 1, 3, 9, 0}));
    EXPECT_EQ(run.ints("MAU2EV"), (std::vector<int32_t>{15, 14, 1, 2, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The amplitudes stay in the event records.
    const std::vector<double> tevrec = run.reals("TEVREC");
    EXPECT_EQ(tevrec[1], 0.5);
    EXPECT_EQ(tevrec[7], 1.0);
  }
}

TEST(EventSound, EdgeCases) {
  struct Row {
    const char* name;
    dbbuild::EventSpec events;
    int32_t hiddenType;  // above 0: MELTYP of element 3
    std::string listing;
  } rows[] = {
      // Element 3 is not drawn: it has events but no vertex, so no record and no history.
      {"an element without vertex",
       {.events = {{3, 0.5, 1}, {1, 0.2, 1}}, .times = {0.125, 0.375}},
       18,
       kHeader + record(1, 16, 3, 1) + kBlank28 + history(1, pulses({{0.125f, 1.0}}))},
      // No intensity record: every kind-15 amplitude is 0 and stays 0.
      {"no positive amplitude",
       {.events = {{1, 0.4, 15}}, .intensities = {{1, 0.6, 0.9, 5.0}}, .times = {0.375}},
       0,
       kHeader + record(1, 16, 1, 1) + kBlank28 + history(1, pulses({{0.375f, 0.0}}))},
      {"no global times", {.events = {{1, 0.4, 1}}}, 0, kHeader + kBlank28},
      // Event records of 4 words.
      {"records of 4 words",
       {.events = {{2, 0.6, 2}}, .times = {0.625}, .mxevtpr = 4},
       0,
       kHeader + record(1, 48, 4, 1) + kBlank28 + history(1, pulses({{0.625f, 1.0}}))},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = chain(3, r.events);
    if (r.hiddenType > 0) m.array("MELTYP").once.ints[2] = r.hiddenType;
    BuildRun run(m, false);
    ASSERT_EQ(run.call(201), 0);
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(listing(), r.listing);
  }
}

// Beyond the arrays' limits, and a listing unit that is the database: the build fails.
TEST(EventSound, Refusals) {
  dbbuild::EventSpec many;
  for (int32_t e = 1; e <= 1001; ++e) many.events.push_back({e, 0.5, 1});
  many.times = {0.5};
  dbbuild::EventSpec crowded;
  for (int k = 0; k < 33; ++k) crowded.events.push_back({1, 0.5, 1});
  crowded.times = {0.5};
  dbbuild::EventSpec full = crowded;
  full.events.pop_back();
  dbbuild::EventSpec database = smallSet();
  database.lpugla = 22;
  struct Row {
    const char* name;
    int32_t pipes;
    const dbbuild::EventSpec* events;
    bool fails;
  } rows[] = {
      {"1001 sound records", 1001, &many, true},
      {"33 events of one element and sound", 1, &crowded, true},
      {"32 events of one element and sound", 1, &full, false},
      {"the listing unit is the database's", 3, &database, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    BuildRun run(chain(r.pipes, *r.events), false);
    EXPECT_EQ(run.call(201), r.fails ? -1 : 0);
    EXPECT_EQ(run.messages(), r.fails ? kFailed : "");
    if (!r.fails) {
      EXPECT_EQ(run.param("NAUHST"), 1);
    }
  }
}

}  // namespace
