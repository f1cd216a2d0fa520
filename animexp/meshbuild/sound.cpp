// Event_Sound: the sound events of the animation.
#include "animexp/meshbuild/sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "dms/arrview.h"
#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/recfmt.h"

namespace animexp {

namespace {

constexpr int32_t kMxauhst = 100;       // MXAUHST: pairs of words a history holds
constexpr int32_t kMaxRecords = 1000;   // sound records MSOUND holds (3 words each)
constexpr int32_t kMaxHistories = 2000 * kMxauhst / (2 * kMxauhst);  // histories AUDHST holds
constexpr int32_t kHistoryWords = 2 * kMxauhst;
constexpr int32_t kMaxEvents = (kHistoryWords - 2 - 2) / 6;  // events of one element and sound: 32
constexpr int32_t kVertexCode = 1000000;  // vertex code = vertex + 1,000,000 x part
constexpr std::array<int32_t, 6> kSoundKinds = {15, 14, 1, 2, 6, 7};  // sound k stands for kind kSoundKinds[k - 1]
constexpr int32_t kIntensityKind = 15;    // the kind whose amplitude the intensities give
constexpr int32_t kTime = 1, kAmplitude = 2;    // TEVREC words
constexpr int32_t kElement = 1, kKind = 3;      // MEVREC words
constexpr int32_t kStart = 1, kEnd = 2, kIntensity = 3;  // TSIREC words
constexpr float kPulse = 0.001f;          // half width of a pulse (s)

// One sound record with the vertex and part it was made of (the listing prints them).
struct Sound {
  int32_t vertex, part, number, history;
};

class Sounds {
 public:
  Sounds(dms::WorkSpace ws, int32_t unit) : ws_(ws), unit_(unit) {}
  bool run();

 private:
  template <class View>
  bool locate(std::string_view name, View& v) {
    return locateArray(ws_, name, unit_, v);
  }
  template <class View>
  bool holds(const View& a, int64_t n) const {
    return holdsEntries(a, n, unit_);
  }
  bool read();
  bool book();
  void elementList();
  void amplitudes();
  int32_t internal(int32_t external) const {
    const auto it = internal_.find(external);
    return it == internal_.end() ? 0 : it->second;
  }
  int32_t middleVertex(int32_t e) const;
  int32_t partOf(int32_t e) const;
  bool nearestTime(double t, float& rounded) const;
  bool Wri_Sound(int32_t external, int32_t k);
  bool store();
  void listing() const;

  dms::WorkSpace ws_;
  int32_t unit_;
  dms::IntArr mstru_, melex_, mevrec_, msirec_, mastel_, mpart_, mppoly_;
  dms::RealArr tevrec_, tsirec_, gltime_;
  dms::IntArr melevt_, mau2ev_, msound_;
  dms::RealArr audhst_;
  int32_t nevrec_ = 0, nel_ = 0, nmovnp_ = 0, npart_ = 0, lpugla_ = 0, mxevtpr_ = 0, nglstp_ = 0, nsirec_ = 0,
          mxsircpr_ = 3;
  std::unordered_map<int32_t, int32_t> internal_;              // external element number -> first position
  std::unordered_map<int32_t, std::vector<int64_t>> events_;   // external element -> its event records
  std::vector<int32_t> elements_;                              // the elements with events, in order
  std::vector<int32_t> firstVertex_;                           // by element: its first display vertex
  std::unordered_map<int32_t, int32_t> partByFirstPolygon_;    // first polygon -> first such part
  std::vector<std::pair<double, int32_t>> sortedTimes_;        // GLTIME values and their positions
  std::vector<Sound> sounds_;
  int32_t histories_ = 0;
};

bool Sounds::read() {
  if (!locate("MSTRU", mstru_) || !locate("MELEX", melex_) || !locate("MEVREC", mevrec_) ||
      !locate("TEVREC", tevrec_) || !locate("MSIREC", msirec_) || !locate("TSIREC", tsirec_) ||
      !locate("MASTEL", mastel_) || !locate("MPART", mpart_) || !locate("MPPOLY", mppoly_) ||
      !locate("GLTIME", gltime_))
    return false;
  int32_t e = 0;
  nevrec_ = dms::GTSTRU(mstru_.v, "NEVREC", unit_, e);
  nel_ = dms::GTSTRU(mstru_.v, "NEL", unit_, e);
  nmovnp_ = dms::GTSTRU(mstru_.v, "NMOVNP", unit_, e);
  npart_ = dms::GTSTRU(mstru_.v, "NPART", unit_, e);
  lpugla_ = dms::GTSTRU(mstru_.v, "LPUGLA", unit_, e);
  mxevtpr_ = dms::GTSTRU(mstru_.v, "MXEVTPR", unit_, e);
  nglstp_ = dms::GTSTRU(mstru_.v, "NGLSTP", unit_, e);
  nsirec_ = dms::GTSTRU(mstru_.v, "NSIREC", unit_, e);
  mxsircpr_ = dms::GTSTRU(mstru_.v, "MXSIRCPR", unit_, e);
  if (e < 0) return false;
  if (mxsircpr_ < 4) mxsircpr_ = 3;
  // The listing goes to a text unit: never to a database or another record file.
  if (lpugla_ < 1 || lpugla_ > 99 || lpugla_ == 5 || dms::unitIsRecordFile(lpugla_)) return false;
  // Records of MXEVTPR words hold the kind in word 3.
  if (nevrec_ < 0 || nel_ < 0 || nmovnp_ < 0 || npart_ < 0 || nglstp_ < 0 || nsirec_ < 0 ||
      (nevrec_ > 0 && mxevtpr_ < kKind))
    return false;
  const int64_t rows = int64_t{nevrec_} * std::max(mxevtpr_, 0);
  return holds(mevrec_, rows) && holds(tevrec_, rows) && holds(msirec_, nsirec_) &&
         holds(tsirec_, int64_t{nsirec_} * mxsircpr_) && holds(gltime_, nglstp_) && holds(melex_, nel_) &&
         holds(mastel_, nmovnp_) && holds(mpart_, 2 * int64_t{npart_}) && holds(mppoly_, int64_t{nel_} + 1);
}

bool Sounds::book() {
  struct Booking {
    std::string_view name, type;
    int64_t n;
  };
  const Booking bookings[] = {{"MELEVT", "IN", nevrec_},
                              {"MAU2EV", "IN", 20},
                              {"MSOUND", "IN", 3 * int64_t{kMaxRecords}},
                              {"AUDHST", "RE", 2000 * int64_t{kMxauhst}}};
  for (const Booking& b : bookings) {
    int32_t p = 0;
    if (!bookArray(ws_, b.name, b.n, "SCRA", b.type, unit_, p) || !zeroArray(ws_, b.name, unit_)) return false;
  }
  if (!locate("MELEVT", melevt_) || !locate("MAU2EV", mau2ev_) || !locate("MSOUND", msound_) ||
      !locate("AUDHST", audhst_))
    return false;
  for (std::size_t k = 0; k < kSoundKinds.size(); ++k) mau2ev_.set(static_cast<int64_t>(k) + 1, kSoundKinds[k]);
  return true;
}

// The elements with events, each once, in order of first appearance, and the records of each.
void Sounds::elementList() {
  for (int64_t j = 1; j <= nevrec_; ++j) {
    const int32_t el = mevrec_((j - 1) * mxevtpr_ + kElement);
    std::vector<int64_t>& mine = events_[el];
    if (mine.empty()) {
      elements_.push_back(el);
      melevt_.set(static_cast<int64_t>(elements_.size()), el);
    }
    mine.push_back(j);
  }
}

// The amplitudes of kind-15 events from the element's first intensity record around the event
// time, then divided by the largest of them (when one is above 0).
void Sounds::amplitudes() {
  std::unordered_map<int32_t, std::vector<int64_t>> intensities;  // internal element -> its records
  for (int64_t k = 1; k <= nsirec_; ++k) intensities[msirec_(k)].push_back(k);
  std::vector<int64_t> set;
  double largest = 0;
  for (int64_t j = 1; j <= nevrec_; ++j) {
    const int64_t row = (j - 1) * mxevtpr_;
    if (mevrec_(row + kKind) != kIntensityKind) continue;
    const int32_t e = internal(mevrec_(row + kElement));
    if (e == 0) continue;  // an element the model does not have
    const double t = tevrec_(row + kTime);
    double amplitude = 0;
    if (const auto it = intensities.find(e); it != intensities.end())
      for (int64_t k : it->second) {
        const int64_t r = (k - 1) * mxsircpr_;
        if (tsirec_(r + kStart) <= t && tsirec_(r + kEnd) >= t) {
          amplitude = tsirec_(r + kIntensity);
          break;
        }
      }
    tevrec_.set(row + kAmplitude, amplitude);
    set.push_back(row);
    largest = std::max(largest, amplitude);
  }
  if (largest <= 0) return;
  for (int64_t row : set) tevrec_.set(row + kAmplitude, tevrec_(row + kAmplitude) / largest);
}

// The middle of the element's first run of display vertices; 0 when it has none.
int32_t Sounds::middleVertex(int32_t e) const {
  const int32_t first = e >= 1 && e < static_cast<int32_t>(firstVertex_.size()) ? firstVertex_[static_cast<std::size_t>(e)] : 0;
  if (first == 0) return 0;
  int32_t last = first;
  while (last < nmovnp_ && mastel_(int64_t{last} + 1) == e) ++last;
  return static_cast<int32_t>((int64_t{first} + last) / 2);
}

// The part of the element: 1 for a mesh of one part, else the part that starts at the element's
// first polygon; 0 when none.
int32_t Sounds::partOf(int32_t e) const {
  if (npart_ == 1) return 1;
  const int32_t first = mppoly_(e);
  if (mppoly_(int64_t{e} + 1) <= first) return 0;
  const auto it = partByFirstPolygon_.find(first);
  return it == partByFirstPolygon_.end() ? 0 : it->second;
}

// The stored global time nearest to t (the first of equally near ones) rounded to 0.001 in 4-byte
// arithmetic; false without global times.
bool Sounds::nearestTime(double t, float& rounded) const {
  if (sortedTimes_.empty()) return false;
  // The neighbours of t among the sorted times; of equally near ones the earliest position.
  auto lower = std::lower_bound(sortedTimes_.begin(), sortedTimes_.end(), std::make_pair(t, INT32_MIN));
  double best = 0;
  int32_t bestPos = INT32_MAX;
  double bestDist = INFINITY;
  auto consider = [&](std::vector<std::pair<double, int32_t>>::const_iterator it) {
    // Every entry of the same value competes by its position.
    const double v = it->first;
    const double d = std::fabs(v - t);
    auto first = std::lower_bound(sortedTimes_.begin(), sortedTimes_.end(), std::make_pair(v, INT32_MIN));
    if (d < bestDist || (d == bestDist && first->second < bestPos)) {
      best = v;
      bestDist = d;
      bestPos = first->second;
    }
  };
  if (lower != sortedTimes_.end()) consider(lower);
  if (lower != sortedTimes_.begin()) consider(std::prev(lower));
  rounded = static_cast<float>(std::round(1000.0 * best)) / 1000.0f;
  return true;
}

bool Sounds::Wri_Sound(int32_t external, int32_t k) {
  const int32_t e = internal(external);
  if (e == 0) return true;
  const int32_t v = middleVertex(e), p = partOf(e);
  if (v == 0 || p == 0) return true;
  const int32_t kind = kSoundKinds[static_cast<std::size_t>(k - 1)];
  int32_t pairs = 0, events = 0;
  int64_t base = 0;  // the history's word before its first
  for (int64_t j : events_.at(external)) {
    const int64_t row = (j - 1) * mxevtpr_;
    if (mevrec_(row + kKind) != kind) continue;
    float t = 0;
    if (!nearestTime(tevrec_(row + kTime), t)) return true;  // no global times: no pulse, no history
    const double f = kind == kIntensityKind ? tevrec_(row + kAmplitude) : 1.0;
    if (events == 0) {
      if (histories_ == kMaxHistories) return false;
      base = int64_t{histories_} * kHistoryWords;
      ++histories_;
      audhst_.set(base + 3, 0.0);
      audhst_.set(base + 4, 0.0);
      pairs = 1;
    }
    if (events == kMaxEvents) return false;
    ++events;
    const double pulse[3][2] = {{t - kPulse, 0.0}, {t, f}, {t + kPulse, 0.0}};
    for (const auto& pair : pulse) {
      audhst_.set(base + 2 + 2 * pairs + 1, pair[0]);
      audhst_.set(base + 2 + 2 * pairs + 2, pair[1]);
      ++pairs;
    }
  }
  if (events == 0) return true;
  audhst_.set(base + 1, pairs);
  audhst_.set(base + 2, events);
  if (static_cast<int32_t>(sounds_.size()) == kMaxRecords) return false;
  const int64_t code = int64_t{v} + int64_t{kVertexCode} * p;
  if (code > INT32_MAX) return false;
  const int64_t r = 3 * static_cast<int64_t>(sounds_.size());
  msound_.set(r + 1, static_cast<int32_t>(code));
  msound_.set(r + 2, k);
  msound_.set(r + 3, histories_);
  sounds_.push_back({v, p, k, histories_});
  return true;
}

bool Sounds::store() {
  int32_t e = 0;
  if (!locate("MSTRU", mstru_)) return false;
  dms::PTSTRU(mstru_.v, "NELEVT", static_cast<int32_t>(elements_.size()), unit_, e);
  dms::PTSTRU(mstru_.v, "NAUREC", static_cast<int32_t>(sounds_.size()), unit_, e);
  dms::PTSTRU(mstru_.v, "NAUHST", histories_, unit_, e);
  dms::PTSTRU(mstru_.v, "MXAUHST", kMxauhst, unit_, e);
  return e >= 0;
}

void Sounds::listing() const {
  const int32_t u = lpugla_;
  dms::wrfmt(u, "(A)", "#   GLnode        SoundNo Hist no.");
  for (const Sound& s : sounds_) {
    // The vertex in as many digits as it has, the numbers from column 15.
    const int32_t digits = std::clamp(static_cast<int32_t>(std::to_string(s.vertex).size()), 1, 6);
    const std::string layout = "(I4,A,I" + std::to_string(digits) + "," + std::to_string(14 - 5 - digits) + "X,2I8)";
    dms::wrfmt(u, layout, s.part, ",", s.vertex, s.number, s.history);
  }
  dms::wrfmt(u, "(A)", std::string(28, ' '));
  for (int32_t n = 1; n <= histories_; ++n) {
    const int64_t base = int64_t{n - 1} * kHistoryWords;
    const int32_t pairs = static_cast<int32_t>(audhst_(base + 1));
    dms::wrfmt(u, "(A)", "");
    dms::wrfmt(u, "(A)", "");
    dms::wrfmt(u, "(A)", "#      Hist_ID    Typ   nP    Time       Factor");
    dms::wrfmt(u, "(A,I4,I9,I6)", "HISTORY", n, 1, pairs);
    for (int32_t k = 1; k <= pairs; ++k)
      dms::wrfmt(u, "(22X,2F12.5)", audhst_(base + 2 + 2 * k - 1), audhst_(base + 2 + 2 * k));
  }
}

bool Sounds::run() {
  if (!read() || !book()) return false;
  for (int32_t e = nel_; e >= 1; --e) internal_[melex_(e)] = e;
  firstVertex_.assign(static_cast<std::size_t>(nel_) + 1, 0);
  for (int32_t k = nmovnp_; k >= 1; --k)
    if (const int32_t e = mastel_(k); e >= 1 && e <= nel_) firstVertex_[static_cast<std::size_t>(e)] = k;
  for (int32_t j = npart_; j >= 1; --j) partByFirstPolygon_[mpart_(2 * int64_t{j} - 1)] = j;
  // Times that are no numbers are never the nearest.
  for (int32_t s = 1; s <= nglstp_; ++s)
    if (!std::isnan(gltime_(s))) sortedTimes_.emplace_back(gltime_(s), s);
  std::sort(sortedTimes_.begin(), sortedTimes_.end());

  elementList();
  amplitudes();
  for (int32_t k = 1; k <= static_cast<int32_t>(kSoundKinds.size()); ++k)
    for (int32_t el : elements_)
      if (!Wri_Sound(el, k)) return false;
  if (!store()) return false;
  listing();
  return true;
}

}  // namespace

void Event_Sound(dms::WorkSpace ws, int32_t unit, int32_t& ierr) {
  if (!Sounds(ws, unit).run()) dms::failRoutine(unit, "Event_Sound", ierr);
}

}  // namespace animexp
