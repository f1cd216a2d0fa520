// Profile kinematics driver: dispatch by wave type, the current, the sea-bottom and dry tests,
// pressure mode. Expected values from an independent replay of the formulas in python3.
#include "wavprof/wavekin.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "wavprof/wav_testing.h"

namespace {

// Current type 1001: 1 m/s flowing to 90 degrees, z0 = -50, profile (0, 0.5), (50, 1), no time
// table, field block or turn.
const std::vector<double> kCurrent{1001, 1, 0, 90, 0, -50, 0, 2, 0, 0.5, 50, 1, 0, 0, 0};

class Driver : public wavtest::Wav {
 protected:
  // Points at (3, 4) at the heights z.
  void run(wavtest::Records& recs, std::vector<double> z, int32_t pflag, int32_t idoppoff = 0) {
    points.clear();
    for (double h : z) points.insert(points.end(), {3.0, 4.0, h});
    const auto n = static_cast<int32_t>(z.size());
    values.assign(9 * z.size(), -7.0);
    ierr = 0;
    wavprof::WaveKin_Plot01(2.5, points, n, recs.view(), recs.list, recs.count(), 0.0, -50.0, 0.5, values, 0.8,
                            -10.0, pflag, idoppoff, 6, ierr);
  }
  std::span<const double> point(int i) { return std::span<const double>(values).subspan(9 * i, 9); }
  std::vector<double> points, values;
  int32_t ierr = 0;
};

TEST_F(Driver, LinearWaveWithCurrentByHeight) {
  // KRF 0.5, CurrBloc 0.8, reference current at z = -10; the sea bottom at -50 is evaluated (its
  // first record puts it on the bottom: all 0), 0.001 below it is skipped, 5 m up is dry.
  wavtest::Records recs;
  recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  recs.add(kCurrent);
  run(recs, {-50, -50.001, -20, -1, 0.5, 5}, 0);
  EXPECT_EQ(ierr, 0);
  const std::array<double, 9> zero{};
  struct Row {
    const char* name;
    int i;
    std::array<double, 9> want;
  } rows[] = {
      {"on the sea bottom", 0, zero},
      {"below the sea bottom", 1, zero},
      {"z = -20", 2,
       {0.23446797218620322, 0.7753701578505898, 0.1118077212817532, 0.14363351916013847, 0.08292685243310619,
        -0.2882167992740505, 0, 0, 0}},
      {"z = -1", 3,
       {0.4848510762264403, 1.0719289149874665, 0.26375866041254925, 0.29701653460954325, 0.17148257927383376,
        -0.6799143745479624, 0, 0, 0}},
      {"z = 0.5 in the crest", 4,
       {0.5047353147058217, 1.0954090857920113, 0.27532432431554565, 0.3091974861530602, 0.1785152550520958,
        -0.7097282245521218, 0, 0, 0}},
      {"dry", 5, zero},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    wavtest::expectWords(point(r.i), r.want);
  }
}

TEST_F(Driver, PressureModeFromTheFirstWaveRecord) {
  wavtest::Records recs;
  recs.add(wavtest::linear(1, 2, 10, 30, 0.3, 0, 50));
  recs.add(kCurrent);
  run(recs, {-50, -20, -1, 0.5, 5}, wavprof::PRESSURE_FLAG);
  EXPECT_EQ(ierr, 0);
  struct Row {
    const char* name;
    int i;
    std::array<double, 3> want;  // total, dynamic, hydrostatic
  } rows[] = {
      {"on the sea bottom", 0, {5.066571562915931, 0.04385134807218099, 5.02272021484375}},
      {"z = -20", 1, {2.087752476270614, 0.07866439033311413, 2.0090880859375}},
      {"z = -1", 2, {0.26215947848639015, 0.16170507418951516, 0.100454404296875}},
      {"z = 0.5 in the crest", 3, {0.12152791176509334, 0.17175511391353085, -0.0502272021484375}},
      {"dry: p = 0", 4, {0.0, 0.502272021484375, -0.502272021484375}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::array<double, 9> want{0, 0, 0, 0, 0, 0, r.want[0], r.want[1], r.want[2]};
    wavtest::expectWords(point(r.i), want);
  }
}

TEST_F(Driver, WaveTypesWithoutKinematics) {
  // A type-7 record only, a current only: zero kinematics (the current alone has no kernel).
  struct Row {
    const char* name;
    std::vector<double> rec;
  } rows[] = {
      {"type 7", wavtest::linear(7, 2, 10, 30, 0.3, 0, 50)},
      {"current only", kCurrent},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    wavtest::Records recs;
    recs.add(r.rec);
    run(recs, {-20}, 0);
    EXPECT_EQ(ierr, 0);
    wavtest::expectWords(point(0), std::array<double, 9>{});
  }
}

TEST_F(Driver, PressureOfACaseWithoutWaveRecordIsZero) {
  // A current alone holds no sea surface: every value stays 0, the hydrostatic part included.
  wavtest::Records recs;
  recs.add(kCurrent);
  run(recs, {-20, 5}, wavprof::PRESSURE_FLAG);
  EXPECT_EQ(ierr, 0);
  wavtest::expectWords(values, std::vector<double>(18, 0.0));
  EXPECT_EQ(screen(), "");
}

TEST_F(Driver, WordsThatAreNoNumberFail) {
  const double nan = std::nan("");
  std::vector<double> noType = wavtest::linear(1, 2, 10, 30, 0.3, 0, 50), noPeriod = noType;
  wavtest::word(noType, seaenv::wave::kType) = nan;
  wavtest::word(noPeriod, seaenv::wave::kPeriod) = nan;
  std::vector<double> stored = wavtest::linear(7, 2, 10, 30, 0.3, 0, 50);
  wavtest::word(stored, seaenv::wave::kPeriod) = nan;
  // Irregular sea: no ramp, component count at word 10.
  std::vector<double> irregular{8, 0, 10, 0, 0, 0, 80, 0, 0, nan, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.6, 0.2, 0.5};
  std::vector<double> currentCount = kCurrent;
  wavtest::word(currentCount, seaenv::current::kProfileCount) = nan;
  const std::string driver = "\n  *** ERROR IN WaveKin_Plot01 ***\n";
  struct Row {
    const char* name;
    std::vector<double> rec;
    int32_t pflag;
    std::string lines;
  } rows[] = {
      {"type word", noType, 0, "\n   Record type is no number at word      :          1\n" + driver},
      {"period of a linear wave", noPeriod, 0,
       "\n  *** ERROR IN SEAL01 ***\n\n  *** ERROR IN SEALEV ***\n\n  *** ERROR IN LOAD01 ***\n" + driver},
      {"period of a linear wave, pressure", noPeriod, wavprof::PRESSURE_FLAG, "\n  *** ERROR IN WavPres ***\n" + driver},
      {"period of a stored sea, pressure", stored, wavprof::PRESSURE_FLAG, "\n  *** ERROR IN WavPres ***\n" + driver},
      {"component count of an irregular sea", irregular, 0,
       "\n  *** ERROR IN SeaL08 ***\n\n  Illegal Load Type      :          8\n\n  *** ERROR IN SEALEV ***\n"
       "\n  *** ERROR IN LOAD08 ***\n" + driver},
      {"profile count of a current", currentCount, 0, "\n  *** ERROR IN CURR01 ***\n" + driver},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    wavtest::Records recs;
    recs.add(r.rec);
    run(recs, {-20}, r.pflag);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen(), r.lines);
    for (double v : values) EXPECT_FALSE(std::isnan(v));
  }
}

TEST_F(Driver, KernelRefusalAddsTheDriversLine) {
  // A type-1 record with first decimal 2: LOAD01's line, then the driver's.
  wavtest::Records recs;
  recs.add(wavtest::linear(1.2, 2, 10, 30, 0.3, 0, 50));
  run(recs, {-20, -10}, 0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(), "\n  *** ERROR IN LOAD01 ***\n\n  *** ERROR IN WaveKin_Plot01 ***\n");
}

TEST_F(Driver, RecordBeyondTheArrayIsRefused) {
  wavtest::Records recs;
  recs.add({1, 2, 10, 30, 0.3, 0});  // words 7 and 8 missing
  run(recs, {-20}, 0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(screen(),
            "\n   Record does not fit in WALOPR at word :          1\n\n  *** ERROR IN WaveKin_Plot01 ***\n");
}

}  // namespace
