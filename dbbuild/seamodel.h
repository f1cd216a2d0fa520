// Sea-environment content of the synthetic databases: wave, current and history records as the
// result database stores them, the work-space images that station series (type 6) and stored
// sea surfaces (type 7) carry in their wave records, and the second database of a stored sea.
//
// Arrays (all stored once, class "STRU" by default):
//   WALOPR "DP"  the wave and current records of all load cases, one after the other, in load-case
//                order (one word 0 when there are no records);
//   MPWALO "IN"  for each record, the number of its first word in WALOPR (one word 0 when there
//                are no records);
//   MPMPWL "IN"  NOLOAD + 1 entries: for each load case c its first entry in MPWALO, so that the
//                case has MPMPWL(c + 1) - MPMPWL(c) records; MPMPWL(1) = 1;
//   LOAHST "IN"  NLOHST (load case, history) pairs (one pair 0, 0 when there are none);
//   TIMHST "DP"  one row of MXTHST words per history, each row padded with zeros.
// Parameters: NOLOAD (load cases), NLOHST (pairs), MXTHST (row length), NEWLTY (1: the sea
// environment is animated).
//
// Work-space images: the data management lays out a work space of exactly the image's words, two
// of them free (kernel header, the array-name table MSTRU, TIMS, ELV, TCOORD, MSTSTP, SEAELV in slots 11-16 of
// 20, or the image's own names from slot 11, names of 8 characters, the book-keeping arrays),
// then MSTRU in the builder's identifier-list
// form (reserved names "ID-MARK" and "ID-OFFS", reals first, room for 64 more names) and the data
// arrays, all of class "SKIP". The image follows the head of its wave record from theory word T(1)
// = record word 2n + 10 on, two 4-byte words to an 8-byte real (the first word in the low half on
// a little-endian machine), so the record must be stored as 8-byte reals.
//
// Example: the linear-sea preset (linearSeaModel) as a caller could build it:
//   Model m;                                         // title, step tables, wavprof's parameters
//   SeaEnvironment sea;
//   sea.addRecord(1, linearWave({.amplitude = 2, .period = 10, .direction = 30, .depth = 50}));
//   sea.addRecord(1, currentRecord({.speed = 1, .direction = 90, .level = -50,
//                                   .profile = {{0, 0.5}, {50, 1}}}));
//   sea.tie(1, sea.addHistory(riseHistory(1, 0, 1, 0)));
//   addSeaEnvironment(m, sea);
// Records with images: sea.addImageRecord(2, stationImage({...}), 6) puts a station series in
// load case 2; for a stored sea, write storedSeaDatabase(s) to a file, open it on unit s.lwave2,
// and evaluate storedSeaImage(s).record(7) (or add it with addImageRecord).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

using Pairs = std::vector<std::pair<double, double>>;

// Words 1-8 of a wave record and its ramp table.
struct WaveHead {
  double type = 1;        // word 1
  double amplitude = 0;   // word 2 (m)
  double period = 10;     // word 3 (s)
  double direction = 0;   // word 4, direction of propagation (degrees)
  double phase = 0;       // word 5 (radians)
  double level = 0;       // word 6, still-water level (m)
  double depth = 50;      // word 7 (m)
  Pairs ramp{};           // word 8 the count n, words 9 to 8 + 2n the pairs (position, factor)
};

// A wave record: the head, word 2n + 9 = 0, then the theory words T(1), T(2), ... as given.
std::vector<double> waveRecord(const WaveHead& head, std::span<const double> theory = {});
// A linear wave (type 1 whatever head.type says): the head alone.
std::vector<double> linearWave(WaveHead head);

// A current record (type 1001).
struct CurrentSpec {
  double speed = 0;        // word 2 (m/s)
  double direction = 0;    // word 4, direction the current flows to (degrees)
  double level = 0;        // word 6, reference level z0 (m)
  Pairs profile{};         // (height above z0, factor)
  Pairs time{};            // (time, factor)
  std::vector<double> field{};  // the field block after its count word B (kind, s, m, points)
  Pairs turn{};            // (height above z0, direction change in radians)
};
std::vector<double> currentRecord(const CurrentSpec& spec);

// A quarter-sine rise history (type 3): factor, start, rise time and end (0 for the defaults 1,
// 0 and 1,000,000 s). The load-case list gives its factor itself at every step, never an
// increment.
std::vector<double> riseHistory(double factor, double start, double rise, double end);

class RecordImage;

// The wave, current and history records of a model, by load case.
class SeaEnvironment {
 public:
  // Appends a record to load case c (1..); the cases up to c exist from then on. imageFrom: the
  // record word where a work-space image begins (it runs to the record's end; 0: none), whose
  // reals the big-endian twin writes as pairs of 4-byte words.
  void addRecord(int32_t loadCase, std::vector<double> words, int64_t imageFrom = 0);
  // Appends the wave record of the type that carries the image (RecordImage::record).
  void addImageRecord(int32_t loadCase, const RecordImage& image, double type, const WaveHead& head = {});
  // Makes load cases 1..n exist (cases without records).
  void loadCases(int32_t n);
  // Adds a history row (word 1 its type); returns its history number.
  int32_t addHistory(std::vector<double> row);
  // Appends the pair (load case, history) to LOAHST.
  void tie(int32_t loadCase, int32_t history);

  int32_t mxthst = 0;         // TIMHST row length (0: the longest row, at least 1)
  std::string cls = "STRU";   // store class of the five arrays
  bool animated = true;       // NEWLTY = 1 (else 0)

  // The arrays and parameters as addSeaEnvironment stores them.
  int32_t noload() const { return static_cast<int32_t>(cases_.size()); }
  int32_t nlohst() const { return static_cast<int32_t>(pairs_.size()); }
  int32_t rowLength() const;
  std::vector<double> walopr() const;
  std::vector<int64_t> mpwalo() const;
  std::vector<int64_t> mpmpwl() const;
  std::vector<int64_t> loahst() const;
  std::vector<double> timhst() const;
  // WALOPR's work-space images: (first real, count) each.
  std::vector<std::pair<int64_t, int64_t>> imageReals() const;

 private:
  struct Record {
    std::vector<double> words;
    int64_t imageFrom = 0;
  };
  std::vector<std::vector<Record>> cases_;
  std::vector<std::vector<double>> histories_;
  std::vector<std::pair<int32_t, int32_t>> pairs_;
};

// Adds WALOPR, MPWALO, MPMPWL, LOAHST, TIMHST and the parameters NOLOAD, NLOHST, MXTHST, NEWLTY
// (replacing parameters of those names) and sets the model's sea checks.
void addSeaEnvironment(Model& model, const SeaEnvironment& sea);
// The sea checks (Model::forSea): the parameters present, the five arrays once-stored with their
// types, MPMPWL of NOLOAD + 1 ascending entries from 1 within MPWALO, records ascending within
// WALOPR, TIMHST whole rows, every LOAHST pair naming an existing load case and history.
bool checkSea(const Model& model, std::string& error);

// A work-space image for a wave record, laid out by the data management when words() is asked.
class RecordImage {
 public:
  void intParam(std::string_view name, int32_t value);
  void realParam(std::string_view name, float value);  // stored as its 4-byte bit pattern
  void reals(std::string_view name, std::vector<double> values);  // an "DP" array
  void ints(std::string_view name, std::vector<int32_t> values);  // an "IN" array
  // The names of the array-name table from slot 11 on, in place of the sea images' (at least 20
  // slots); a name without an array stays unallocated.
  void nameTable(std::vector<std::string> names) { names_ = std::move(names); }
  // The book-keeping row of an array that a reader recalls into the image from a second database:
  // NUMRAF words 4-6 and the name's KEYRAF row as that database holds them (bookKeepingRow), so
  // that the name's copy of step s is read from the database's key of step s. The image keeps
  // free room for the recalled copy.
  void recallRow(std::string_view name, const std::array<int32_t, 3>& dbCounts, const std::array<int32_t, 10>& dbRow);
  bool recallRow(std::string_view name, const Model& database);
  int32_t room = 0;  // free words beyond the two that every image keeps

  // The image (an even number of words; the data management's capacity is its length).
  std::vector<int32_t> words() const;
  // The wave record of the given type that carries the image: head (type replaced), image.
  std::vector<double> record(double type, WaveHead head = {}) const;

 private:
  struct Arr {
    std::string name;
    std::vector<double> reals;
    std::vector<int32_t> ints;
    bool real = false;
  };
  std::vector<IntParam> ints_;
  std::vector<RealParam> reals_;
  std::vector<Arr> arrays_;
  std::vector<std::string> names_;
  std::vector<std::pair<std::string, std::array<int32_t, 10>>> rows_;
  std::array<int32_t, 3> dbCounts_{};
  int64_t recallRoom_ = 0;
  std::vector<int32_t> layOut(int32_t nwiwa, int64_t& used) const;  // used: words in use
};

// A station series (type 6): TIMS, TCOORD (x, y, z a station), ELV (NSNP values a time).
struct StationSeries {
  std::vector<double> times;
  std::vector<std::array<double, 3>> stations;
  std::vector<double> elevations;
  int32_t nsnp = -1, nstep = -1;  // NSNP, NSTEP (-1: the number of stations, of times)
};
RecordImage stationImage(const StationSeries& series);

// A stored sea surface (type 7): a square grid of nSeaSurf x nSeaSurf nodes, nWavSto blocks of
// nWKstepL time steps in a second database, block k as the SEAELV ("SP", "POST") of its step k.
struct StoredSea {
  int32_t nSeaSurf = 3;   // nodes a row; nGridTot = nSeaSurf^2
  int32_t nWKstepL = 4;   // time steps a block
  int32_t nWavSto = 3;    // blocks
  bool overlapping = true;  // block k+1 starts at block k's last step (else at the step after it)
  float dT = 0.5f, dXSurf = 10.0f, X1Surf = 0.0f, Y1Surf = 0.0f;
  float aSeaSurf = -1;    // size of the surface (-1: (nSeaSurf - 1) dXSurf)
  int32_t lwave2 = 31;    // unit of the second database
  int32_t iWavStoS = 0;   // block in memory
  // Elevation of node n (1..nGridTot) at global step g (1..); default g*10 + n/4.
  std::function<float(int32_t g, int32_t n)> elevation{};
};
// MSTSTP: (first step, last step) of each block.
std::vector<int32_t> storedSeaSteps(const StoredSea& sea);
// The second database.
Model storedSeaDatabase(const StoredSea& sea);
// The image: the parameters nWKstepL, nGridTot, LWAVE2, iWavStoS, nWavSto, nSeaSurf, dT, dXSurf,
// X1Surf, Y1Surf, aSeaSurf, MSTSTP and the row of SEAELV tied to the second database.
RecordImage storedSeaImage(const StoredSea& sea);

// Preset: the linear sea, usable by wavprof. Title "Linear sea: wave, current, history"; one
// step (MGLRES, TGLRES, MXGLPR 13, LSTSTO 1); one load case holding
//   record 1, WALOPR words 1-9: linear wave A = 2 m, T = 10 s, direction 30 degrees, phase 0,
//     still-water level 0, depth 50 m, no ramp;
//   record 2, words 10-24: current 1 m/s flowing to 90 degrees, z0 = -50 m, profile (0, 0.5),
//     (50, 1), no time table, no field block, no turn;
// history 1 (MXTHST 10): quarter-sine rise to 1 from t = 0 over 1 s; LOAHST (1, 1);
// parameters iDoppOff 1, SurLev 0, WavKRF 1, CurrBloc 1, Z_Botm -50, T_INI 0, ZCurDopp 0,
// CrestMax 0.
Model linearSeaModel();

}  // namespace dbbuild
