// Sea-environment content of the synthetic databases: records, the sea arrays and their checks,
// work-space images of wave records, the stored sea's second database and the linear-sea preset.
#include "dbbuild/seamodel.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/workspace.h"

namespace dbbuild {

namespace {

// Gathers sea records by load case, flattens them into the model's five sea arrays, checks those
// arrays, and builds work-space images that travel inside wave records. A SeaEnvironment keeps
// plain lists and computes each array anew when asked; the record array, its two pointer arrays
// and the image positions agree because they walk the cases in the same order. A RecordImage
// likewise only collects parameters, arrays and rows until its words are requested, and is then
// laid out twice, once to measure and once to fit. checkSea relies on the order of the names
// below, since it picks each array's expected type by its index.
constexpr std::string_view kSeaArrays[] = {"WALOPR", "MPWALO", "MPMPWL", "LOAHST", "TIMHST"};

// Array-name table of a record's work-space image: slots 11-16 of 20.
constexpr int32_t kImageSlots = 20;
// Index 10 here is slot 11, the same start that layOut uses for an image's own names.
constexpr std::string_view kImageTable[kImageSlots] = {"", "", "", "", "", "", "", "", "", "",
                                                       "MSTRU", "TIMS", "ELV", "TCOORD", "MSTSTP", "SEAELV",
                                                       "", "", "", ""};

void appendPairs(std::vector<double>& w, const Pairs& p) {
  for (const auto& [a, b] : p) {
    w.push_back(a);
    w.push_back(b);
  }
}

}  // namespace

// With n ramp pairs the theory words begin at word 2n + 10, and addImageRecord computes the
// image's start from that. Without a ramp the head takes 9 words; with two pairs the zero is word
// 13 and theory starts at word 14.
std::vector<double> waveRecord(const WaveHead& h, std::span<const double> theory) {
  std::vector<double> w{h.type, h.amplitude, h.period, h.direction, h.phase, h.level, h.depth,
                        static_cast<double>(h.ramp.size())};
  appendPairs(w, h.ramp);
  w.push_back(0);  // word 2n + 9, read by no evaluator
  w.insert(w.end(), theory.begin(), theory.end());
  return w;
}

std::vector<double> linearWave(WaveHead head) {
  head.type = 1;
  return waveRecord(head);
}

// Each table follows its own count, which is written even when the table is empty, so the position
// of a later table follows from the earlier counts. The field count is in words, the other three
// are in pairs. Two profile pairs and nothing else give 8 + 4 + 1 + 1 + 1 = 15 words.
std::vector<double> currentRecord(const CurrentSpec& c) {
  std::vector<double> w{1001, c.speed, 0, c.direction, 0, c.level, 0, static_cast<double>(c.profile.size())};
  appendPairs(w, c.profile);
  w.push_back(static_cast<double>(c.time.size()));
  appendPairs(w, c.time);
  w.push_back(static_cast<double>(c.field.size()));
  w.insert(w.end(), c.field.begin(), c.field.end());
  w.push_back(static_cast<double>(c.turn.size()));
  appendPairs(w, c.turn);
  return w;
}

std::vector<double> riseHistory(double factor, double start, double rise, double end) {
  return {3, 0, factor, start, rise, end};
}

// Only grows the list: a smaller or negative n changes nothing, so no records are dropped.
void SeaEnvironment::loadCases(int32_t n) {
  if (n > noload()) cases_.resize(static_cast<std::size_t>(n));
}

// imageFrom counts words from 1, with 0 for no image. Growing the list first makes the index
// valid, and skipped cases stay empty: a first record for case 3 leaves cases 1 and 2 without
// records.
void SeaEnvironment::addRecord(int32_t c, std::vector<double> words, int64_t imageFrom) {
  dms::expects(c >= 1 && !words.empty() && imageFrom >= 0 && imageFrom <= std::ssize(words),
               "a record needs a load case from 1, its words and an image inside it");
  loadCases(c);
  cases_[static_cast<std::size_t>(c - 1)].push_back({std::move(words), imageFrom});
}

// The image starts right after the head, so the start depends on the ramp: two pairs put it at
// word 14. It must change together with waveRecord's layout.
void SeaEnvironment::addImageRecord(int32_t c, const RecordImage& image, double type, const WaveHead& head) {
  addRecord(c, image.record(type, head), 2 * static_cast<int64_t>(head.ramp.size()) + 10);
}

// next is the WALOPR number, from 1, of the current record's first word. A 9-word record followed
// by a 50-word one whose image starts at its word 10 gives first real 10 + 10 - 1 = 19 and count
// 50 - 10 + 1 = 41.
std::vector<std::pair<int64_t, int64_t>> SeaEnvironment::imageReals() const {
  std::vector<std::pair<int64_t, int64_t>> r;
  int64_t next = 1;
  for (const auto& c : cases_)
    for (const Record& rec : c) {
      const int64_t n = std::ssize(rec.words);
      if (rec.imageFrom > 0) r.emplace_back(next + rec.imageFrom - 1, n - rec.imageFrom + 1);
      next += n;
    }
  return r;
}

// The size after the append is the new row's number, counted from 1 as tie and LOAHST expect.
int32_t SeaEnvironment::addHistory(std::vector<double> row) {
  histories_.push_back(std::move(row));
  return static_cast<int32_t>(histories_.size());
}

// Stores the pair as given; that both numbers exist is tested later by checkSea.
void SeaEnvironment::tie(int32_t c, int32_t h) { pairs_.emplace_back(c, h); }

// A set mxthst wins even over a longer row, which timhst then refuses. Otherwise the longest row
// decides, and starting from 1 keeps the length positive when there are no histories, as checkSea
// requires.
int32_t SeaEnvironment::rowLength() const {
  if (mxthst > 0) return mxthst;
  std::size_t n = 1;
  for (const auto& r : histories_) n = std::max(n, r.size());
  return static_cast<int32_t>(n);
}

std::vector<double> SeaEnvironment::walopr() const {
  std::vector<double> w;
  for (const auto& c : cases_)
    for (const Record& r : c) w.insert(w.end(), r.words.begin(), r.words.end());
  if (w.empty()) w.push_back(0);
  return w;
}

// The running position must advance exactly as walopr appends: records of 9, 15 and 20 words start
// at 1, 10 and 25.
std::vector<int64_t> SeaEnvironment::mpwalo() const {
  std::vector<int64_t> p;
  int64_t next = 1;
  for (const auto& c : cases_)
    for (const Record& r : c) {
      p.push_back(next);
      next += std::ssize(r.words);
    }
  // The filler 0 is no valid word number, but MPMPWL then counts no records, so checkSea does not
  // test it.
  if (p.empty()) p.push_back(0);
  return p;
}

// A running sum with one entry more than there are cases: 2, 0 and 1 records give 1, 3, 3, 4, and
// the equal neighbours mark the empty case.
std::vector<int64_t> SeaEnvironment::mpmpwl() const {
  std::vector<int64_t> p{1};
  for (const auto& c : cases_) p.push_back(p.back() + static_cast<int64_t>(c.size()));
  return p;
}

std::vector<int64_t> SeaEnvironment::loahst() const {
  std::vector<int64_t> p;
  for (const auto& [c, h] : pairs_) {
    p.push_back(c);
    p.push_back(h);
  }
  // This filler pair is not counted by nlohst, which stays 0.
  if (p.empty()) p = {0, 0};
  return p;
}

// Row h, counted from 0, begins at h * n and keeps zeros behind its own words. At least one row is
// made, so the array is not empty without histories.
std::vector<double> SeaEnvironment::timhst() const {
  const std::size_t n = static_cast<std::size_t>(rowLength());
  std::vector<double> t(n * std::max<std::size_t>(histories_.size(), 1), 0.0);
  for (std::size_t h = 0; h < histories_.size(); ++h) {
    dms::expects(histories_[h].size() <= n, "a history row no longer than MXTHST");
    std::copy(histories_[h].begin(), histories_[h].end(), t.begin() + static_cast<std::ptrdiff_t>(h * n));
  }
  return t;
}

void addSeaEnvironment(Model& m, const SeaEnvironment& sea) {
  // Removing the old arrays first lets a model that already has a sea take a new one without
  // leaving two arrays of one name.
  for (std::string_view n : kSeaArrays) m.removeArray(n);
  // The image ranges are tied to this exact order of words, so both must come from the same state
  // of sea.
  m.addReals("WALOPR", sea.walopr(), sea.cls, "DP").wordPairs = sea.imageReals();
  m.addInts("MPWALO", sea.mpwalo(), sea.cls);
  m.addInts("MPMPWL", sea.mpmpwl(), sea.cls);
  m.addInts("LOAHST", sea.loahst(), sea.cls);
  m.addReals("TIMHST", sea.timhst(), sea.cls, "DP");
  setIntParam(m, "NOLOAD", sea.noload());
  setIntParam(m, "NLOHST", sea.nlohst());
  setIntParam(m, "MXTHST", sea.rowLength());
  setIntParam(m, "NEWLTY", sea.animated ? 1 : 0);
  m.forSea = true;
}

// Stops at the first failure and leaves error untouched on success. The order matters: later tests
// index and divide by values that earlier ones have established.
bool checkSea(const Model& m, std::string& error) {
  auto fail = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  std::map<std::string, int64_t> p;
  // Names are compared in upper case, and if two differ only in case the later one counts.
  for (const IntParam& q : m.ints) p[dms::fxupcased(q.name)] = q.value;
  for (std::string_view need : {"NOLOAD", "NLOHST", "MXTHST"})
    if (p.count(std::string(need)) == 0) return fail("the sea readers read parameter " + std::string(need) + ", which is missing");
  const int64_t noload = p["NOLOAD"], nlohst = p["NLOHST"], mxthst = p["MXTHST"];
  // A row length of at least 1 is what allows the remainder and division by mxthst further down.
  if (noload < 0 || nlohst < 0 || mxthst < 1) return fail("NOLOAD and NLOHST must be at least 0, MXTHST at least 1");
  const Array* a[5];
  for (int i = 0; i < 5; ++i) {
    const std::string name(kSeaArrays[i]);
    a[i] = m.findArray(name);
    if (a[i] == nullptr) return fail("the sea readers read array " + name + ", which is missing");
    // Index 0 is WALOPR and index 4 is TIMHST, the two real arrays. Only TIMHST may also be in
    // 4-byte reals.
    const bool real = i == 0 || i == 4;
    const bool typeOk = real ? (a[i]->type == "DP" || (i == 4 && a[i]->type == "RE")) : a[i]->type == "IN";
    if (!typeOk) return fail("array " + name + (i == 0 ? " must be DP" : real ? " must be DP or RE" : " must be IN"));
    // A class that does not parse becomes -1 and is refused with the others.
    const dms::StoreClassRow* c = dms::parseStoreClass(a[i]->cls);
    const int32_t cls = c == nullptr ? -1 : static_cast<int32_t>(c->cls);
    if (cls != 1 && cls != 11 && cls != 13 && cls != 50) return fail("array " + name + " must be stored once");
  }
  const std::vector<double>& walopr = a[0]->once.reals;
  const std::vector<int64_t>&mpwalo = a[1]->once.ints, &mpmpwl = a[2]->once.ints, &loahst = a[3]->once.ints;
  const int64_t timhst = static_cast<int64_t>(a[4]->once.reals.size());
  // NOLOAD + 1 is at least 1 here, so reading the first and last entries below is valid.
  if (static_cast<int64_t>(mpmpwl.size()) != noload + 1) return fail("MPMPWL must hold NOLOAD + 1 entries");
  if (mpmpwl[0] != 1) return fail("MPMPWL must start at 1");
  // Equal neighbours pass, since a load case may have no records.
  for (std::size_t c = 1; c < mpmpwl.size(); ++c)
    if (mpmpwl[c] < mpmpwl[c - 1]) return fail("MPMPWL must not fall");
  // Starting at 1 and not falling, the last entry less 1 is the number of records: 1, 3, 3, 4
  // means 3.
  const int64_t records = mpmpwl.back() - 1;
  if (records > static_cast<int64_t>(mpwalo.size())) return fail("MPMPWL names entries beyond MPWALO");
  // Only the entries in use are tested. They must rise strictly, so two records cannot share a
  // first word.
  for (int64_t k = 0; k < records; ++k) {
    const int64_t first = mpwalo[static_cast<std::size_t>(k)];
    if (first < 1 || first > static_cast<int64_t>(walopr.size()) || (k > 0 && first <= mpwalo[static_cast<std::size_t>(k - 1)]))
      return fail("MPWALO entry " + std::to_string(k + 1) + " is no ascending word of WALOPR");
  }
  // Whole rows make timhst / mxthst the number of histories, which the pair test uses as its upper
  // limit.
  if (timhst % mxthst != 0) return fail("TIMHST must hold whole rows of MXTHST words");
  if (static_cast<int64_t>(loahst.size()) < 2 * nlohst) return fail("LOAHST must hold NLOHST pairs");
  for (int64_t j = 0; j < nlohst; ++j) {
    const int64_t c = loahst[static_cast<std::size_t>(2 * j)], h = loahst[static_cast<std::size_t>(2 * j + 1)];
    if (c < 1 || c > noload || h < 1 || h > timhst / mxthst)
      return fail("LOAHST pair " + std::to_string(j + 1) + " names no load case or no history");
  }
  return true;
}

void RecordImage::intParam(std::string_view name, int32_t value) { ints_.push_back({std::string(name), value}); }
void RecordImage::realParam(std::string_view name, float value) { reals_.push_back({std::string(name), value}); }

void RecordImage::reals(std::string_view name, std::vector<double> values) {
  arrays_.push_back({std::string(name), std::move(values), {}, true});
}
void RecordImage::ints(std::string_view name, std::vector<int32_t> values) {
  arrays_.push_back({std::string(name), {}, std::move(values), false});
}

// The three counts are held once for the whole image, so the last call's values stand for all
// rows. The room adds up over the calls, and the factor is at least 1 even if the row's second
// word is 0.
void RecordImage::recallRow(std::string_view name, const std::array<int32_t, 3>& dbCounts,
                            const std::array<int32_t, 10>& dbRow) {
  rows_.emplace_back(std::string(name), dbRow);
  dbCounts_ = dbCounts;
  recallRoom_ += int64_t{dbRow[2]} * std::max(dbRow[1], 1) + 2;
}

// When the database has no such row the image is left as it was.
bool RecordImage::recallRow(std::string_view name, const Model& database) {
  std::array<int32_t, 3> counts{};
  std::array<int32_t, 10> row{};
  if (!bookKeepingRow(database, name, counts, row)) return false;
  recallRow(name, counts, row);
  return true;
}

// Builds the whole image in a zeroed work space of nwiwa words and reports how many of them are in
// use. It changes no member, so words can run it twice on the same content.
std::vector<int32_t> RecordImage::layOut(int32_t nwiwa, int64_t& used) const {
  std::vector<int32_t> w(static_cast<std::size_t>(nwiwa), 0);
  const dms::WorkSpace ws(w.data(), nwiwa);
  int32_t e = 0;
  // The status e is shared by the calls below; a nonzero value becomes a contract failure that
  // names the item being laid out.
  auto check = [&](std::string_view what) {
    if (e != 0) dms::contractFailed("work-space image: cannot lay out " + std::string(what));
  };
  std::vector<std::string_view> table(std::begin(kImageTable), std::end(kImageTable));
  if (!names_.empty()) {
    // Own names start at slot 11 and the table grows when they need more than 10 slots: 12 names
    // give 22 slots.
    table.assign(std::max<std::size_t>(kImageSlots, 10 + names_.size()), "");
    std::copy(names_.begin(), names_.end(), table.begin() + 10);
  }
  const int32_t slots = static_cast<int32_t>(table.size());
  dms::DMSOPN_32(ws, nwiwa, -(slots + 3), 0, 0, e);
  dms::ARINIT(ws, table, 8, slots, 0, 0, e);
  check("the book-keeping");
  // A temporary model lets the parameters go through the same check and the same MSTRU encoding as
  // a full database.
  Model params;
  params.ints = ints_;
  params.reals = reals_;
  std::string error;
  if (!checkModel(params, error)) dms::contractFailed("work-space image: " + error);
  const std::vector<int32_t> mstru = mstruWords(params);
  int32_t p = 0;
  dms::ARBOOK(ws, "MSTRU", p, std::ssize(mstru), "SKIP", "IN", 0, e);
  check("MSTRU");
  for (std::size_t i = 0; i < mstru.size(); ++i) ws.IWA(p + static_cast<int64_t>(i)) = mstru[i];
  for (const Arr& a : arrays_) {
    dms::ARBOOK(ws, a.name, p, a.real ? std::ssize(a.reals) : std::ssize(a.ints), "SKIP", a.real ? "DP" : "IN", 0, e);
    check(a.name);
    // Only one of the two vectors is filled, so one loop does nothing. The position ARBOOK returns
    // indexes 8-byte reals through RWA for DP arrays and 4-byte integers through IWA for the
    // others.
    for (std::size_t i = 0; i < a.reals.size(); ++i) ws.RWA(p + static_cast<int64_t>(i)) = a.reals[i];
    for (std::size_t i = 0; i < a.ints.size(); ++i) ws.IWA(p + static_cast<int64_t>(i)) = a.ints[i];
  }
  if (!rows_.empty()) {
    const int32_t pn = dms::ARGTIP(ws, "NUMRAF", 0, e), pk = dms::ARGTIP(ws, "KEYRAF", 0, e);
    check("the book-keeping rows");
    // Offsets 3 to 5 are words 4 to 6 of NUMRAF.
    for (int j = 0; j < 3; ++j) ws.IWA(pn + 3 + j) = dbCounts_[static_cast<std::size_t>(j)];
    for (const auto& [name, row] : rows_) {
      int32_t num = 0;
      dms::ARNUMB(ws, name, num, 0, e);
      // Number 0 means that the name was not found in the table. Setting e makes check report it
      // before the number is used for an offset.
      if (num == 0) e = -1;
      check(name);
      // Rows are 10 words long and numbered from 1, so array number 16 begins 150 words after the
      // start of KEYRAF.
      for (int k = 0; k < 10; ++k) ws.IWA(pk + int64_t{num - 1} * 10 + k) = row[static_cast<std::size_t>(k)];
    }
  }
  used = nwiwa - dms::IWFREE(ws);
  return w;
}

// The first layout runs in a generous space just to learn how many words are used, the second in a
// space of the final length, so that the capacity recorded in the image equals its length.
std::vector<int32_t> RecordImage::words() const {
  int64_t guess = 4096 + recallRoom_ + room;
  // Two words for each 8-byte real, one for each integer, and 2 spare for each array.
  for (const Arr& a : arrays_) guess += 2 * std::ssize(a.reals) + std::ssize(a.ints) + 2;
  guess += 4 * (std::ssize(ints_) + std::ssize(reals_));
  // Bounds the estimate before it is narrowed to 32 bits.
  dms::expects(guess <= (int64_t{1} << 30), "work-space image within 2^30 words");
  int64_t used = 0, again = 0;
  layOut(static_cast<int32_t>(guess), used);
  // Two free words at least: readers check that the next free word lies inside the image.
  int64_t n = used + recallRoom_ + room + 2;
  // Rounded up to even because record packs two words into each real: 501 used words with no extra
  // room give 503, then 504.
  n += n % 2;
  std::vector<int32_t> w = layOut(static_cast<int32_t>(n), again);
  // If the two layouts used different amounts, the free room computed from the first would not
  // hold for the second.
  dms::expects(again == used, "work-space image: a layout independent of the capacity");
  return w;
}

// The even length lets half as many reals hold every word. The bits are copied unconverted, so
// these reals are carriers for pairs of words and must not be rounded or converted to another
// type.
std::vector<double> RecordImage::record(double type, WaveHead head) const {
  const std::vector<int32_t> w = words();
  std::vector<double> theory(w.size() / 2);
  std::memcpy(theory.data(), w.data(), w.size() * sizeof(int32_t));
  head.type = type;
  return waveRecord(head, theory);
}

// A count of 0 or more overrides the number of stations or times, so the parameter may differ from
// the data. Empty series are not booked, and their names then stay in the table without an array.
RecordImage stationImage(const StationSeries& s) {
  RecordImage im;
  im.intParam("NSNP", s.nsnp >= 0 ? s.nsnp : static_cast<int32_t>(s.stations.size()));
  im.intParam("NSTEP", s.nstep >= 0 ? s.nstep : static_cast<int32_t>(s.times.size()));
  std::vector<double> coords;
  for (const auto& c : s.stations) coords.insert(coords.end(), c.begin(), c.end());
  if (!s.times.empty()) im.reals("TIMS", s.times);
  if (!s.elevations.empty()) im.reals("ELV", s.elevations);
  if (!coords.empty()) im.reals("TCOORD", coords);
  return im;
}

// Overlapping blocks share one step, so the stride is one less than the block length. Three blocks
// of 4 steps give (1, 4), (4, 7), (7, 10) when overlapping, and (1, 4), (5, 8), (9, 12) otherwise.
std::vector<int32_t> storedSeaSteps(const StoredSea& s) {
  std::vector<int32_t> steps;
  const int32_t stride = s.overlapping ? s.nWKstepL - 1 : s.nWKstepL;
  for (int32_t k = 0; k < s.nWavSto; ++k) {
    steps.push_back(1 + k * stride);
    steps.push_back(k * stride + s.nWKstepL);
  }
  return steps;
}

Model storedSeaDatabase(const StoredSea& s) {
  Model m;
  // At least one step exists even with no blocks; its content then starts at global step 1,
  // because there is no block to look up.
  m.lastStep = std::max(s.nWavSto, 1);
  m.storedSteps.clear();
  for (int32_t k = 1; k <= m.lastStep; ++k) m.storedSteps.push_back(k);
  const std::vector<int32_t> steps = storedSeaSteps(s);
  const int32_t grid = s.nSeaSurf * s.nSeaSurf;
  // The captures are copies, so the returned model does not depend on the caller's StoredSea
  // staying alive.
  m.addPerStep("SEAELV", "SP", [s, steps, grid](int32_t k) {
    Values v;
    const int32_t first = k <= s.nWavSto ? steps[static_cast<std::size_t>(2 * (k - 1))] : 1;
    for (int32_t b = 1; b <= s.nWKstepL; ++b)
      for (int32_t n = 1; n <= grid; ++n) {
        const int32_t g = first + b - 1;
        v.reals.push_back(s.elevation ? s.elevation(g, n) : static_cast<float>(g * 10 + n * 0.25));
      }
    return v;
  });
  return m;
}

// The image holds no elevations, just the block steps and the SEAELV row, so the second database
// must be written from the same settings for that row to match.
RecordImage storedSeaImage(const StoredSea& s) {
  RecordImage im;
  im.intParam("nWKstepL", s.nWKstepL);
  im.intParam("nGridTot", s.nSeaSurf * s.nSeaSurf);
  im.intParam("LWAVE2", s.lwave2);
  im.intParam("iWavStoS", s.iWavStoS);
  im.intParam("nWavSto", s.nWavSto);
  im.intParam("nSeaSurf", s.nSeaSurf);
  im.realParam("dT", s.dT);
  im.realParam("dXSurf", s.dXSurf);
  im.realParam("X1Surf", s.X1Surf);
  im.realParam("Y1Surf", s.Y1Surf);
  // A negative size means the full grid: 3 nodes a row at spacing 10 give 20.
  im.realParam("aSeaSurf", s.aSeaSurf >= 0 ? s.aSeaSurf : static_cast<float>(s.nSeaSurf - 1) * s.dXSurf);
  im.ints("MSTSTP", storedSeaSteps(s));
  // This database is built only to read its row and is then discarded.
  im.recallRow("SEAELV", storedSeaDatabase(s));
  return im;
}

Model linearSeaModel() {
  Model m;
  m.title = {"Linear sea: wave, current, history"};
  addStepTables(m, {StepRecord{}}, 13);
  setIntParam(m, "MXGLPR", 13);
  setIntParam(m, "LSTSTO", 1);
  setIntParam(m, "iDoppOff", 1);
  for (auto [name, value] : {std::pair<const char*, float>{"SurLev", 0.0f}, {"WavKRF", 1.0f}, {"CurrBloc", 1.0f},
                             {"Z_Botm", -50.0f}, {"T_INI", 0.0f}, {"ZCurDopp", 0.0f}, {"CrestMax", 0.0f}})
    setRealParam(m, name, value);
  SeaEnvironment sea;
  // Wider than the six words of the rise history, so its row ends in four zeros.
  sea.mxthst = 10;
  sea.addRecord(1, linearWave({.amplitude = 2, .period = 10, .direction = 30, .depth = 50}));
  sea.addRecord(1, currentRecord({.speed = 1, .direction = 90, .level = -50, .profile = {{0, 0.5}, {50, 1}}}));
  // The first history gets number 1, so the pair stored is (1, 1).
  sea.tie(1, sea.addHistory(riseHistory(1, 0, 1, 0)));
  // The two records, of 9 and 15 words, give MPWALO 1, 10 and MPMPWL 1, 3.
  addSeaEnvironment(m, sea);
  return m;
}

}  // namespace dbbuild
