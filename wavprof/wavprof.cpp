#include "wavprof/wavprof.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "dms/arrays.h"
#include "dms/arraytable.h"
#include "dms/arrview.h"
#include "dms/entry.h"
#include "dms/failure.h"
#include "dms/dmskern.h"
#include "dms/filopn.h"
#include "dms/fixtext.h"
#include "dms/kernels.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "dms/util.h"
#include "seaenv/history.h"
#include "seaenv/records.h"
#include "seaenv/recordwords.h"
#include "seaenv/state.h"
#include "wavprof/wavekin.h"

namespace wavprof {

const std::array<std::string_view, ARNTAB_SLOTS> WAVPROF_ARNTAB = {
    "", "", "", "", "", "", "", "", "", "", "MSTRU ", "MSCRA ", "TSCRA2", "ICTEXT", "MGLRES", "TGLRES",
    "LOAHST", "TIMHST", "WALOPR", "MPWALO", "MPMPWL",
};

const std::array<std::string_view, 9> WAVPROF_BANNER = {
    "------------------------------------------------", "------------------------------------------------",
    "------------------------------------------------", "-----           W A V P R O F             ------",
    "----- Creates Wave Kinematics Profile Plot------", "-----   Version 1.3-01 / Aug 26, 2008     ------",
    "-----              Zenop As               ------", "------------------------------------------------",
    "------------------------------------------------",
};

namespace {

constexpr int32_t kScreen = 6, kKeyboard = 5, kPlot = 17, kLog = 18, kRaf = 22;
constexpr int32_t kNameLength = 256;
constexpr int32_t kDefaultWords = 1000000;
constexpr int32_t kPoints = 100;     // profile points of the interactive program
constexpr int32_t kDigits = 3;       // digits of the step counter in the file names
constexpr int32_t kLastStep = 999;   // the last step file that three digits can number
constexpr std::string_view kLogName = "raf.log";

// The storage of a located array: its words (1 a word for integers, 2 for reals).
struct Stored {
  dms::WorkSpace v;
  int64_t ints() const { return v.nwords(); }
  int64_t reals() const { return v.nwords() / 2; }
};

// Locates the named array (ARGTIP, its lines to unit) as a view of its storage; the error word
// is lowered when it cannot be reached or does not lie within the work space.
Stored locate(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr) {
  Stored a;
  if (dms::locateStorage(ws, name, 0, dms::PointerQuery::Argtip, unit, a.v) != dms::Located::Found)
    dms::lowerError(ierr);
  return a;
}

// One keyboard answer as a text of 256 characters (blank when the input has ended); false, with
// the screen's line, for an answer longer than room characters.
bool askName(std::string_view prompt, std::string& name, std::size_t room) {
  return dms::askAnswer(prompt, kNameLength, room, name);
}


// The settings of one run read from MSTRU.
struct Settings {
  int32_t nlohst = 0, mxthst = 0, iDoppOff = 0;
  double surLev = 0, wavKrf = 0, currBloc = 0, zBotm = 0, tIni = 0, zCurDopp = 0, crestMax = 0;
};

// The arrays of the run.
struct Arrays {
  dms::WorkSpace mstru, mglres, tglres, ictext, loahst, timhst, walopr, mpwalo, mpmpwl;
};
constexpr dms::ArrayAt<Arrays> kArrays[] = {
    {"MSTRU", &Arrays::mstru},   {"MGLRES", &Arrays::mglres}, {"TGLRES", &Arrays::tglres},
    {"ICTEXT", &Arrays::ictext}, {"LOAHST", &Arrays::loahst}, {"TIMHST", &Arrays::timhst},
    {"WALOPR", &Arrays::walopr}, {"MPWALO", &Arrays::mpwalo}, {"MPMPWL", &Arrays::mpmpwl}};

// Profile points 1..n from the sea bottom to above the surface at (x, y).
void profilePoints(std::vector<double>& points, int32_t n, double x, double y, const Settings& s) {
  points.assign(3 * static_cast<std::size_t>(std::max(n, 2)), 0.0);
  double h = s.crestMax > 0.1 ? s.crestMax : std::min((s.surLev - s.zBotm) / 5, 30.0);
  points[0] = x;
  points[1] = y;
  points[2] = s.zBotm;
  points[3] = x;
  points[4] = y;
  points[5] = s.surLev + h;
  PRFPNT(n, points, 3);
}

// The active-load lists, sized from NLOHST (one entry when LOAHST cannot hold its pairs: GTLVEC
// refuses that).
struct ActiveLists {
  std::vector<int32_t> cases;
  std::vector<double> factors;
  ActiveLists(int32_t nlohst, dms::ConstWorkSpace loahst) {
    const int64_t n = nlohst > 0 && seaenv::history::kPairWords * nlohst <= loahst.nwords() ? nlohst : 1;
    cases.assign(static_cast<std::size_t>(n), 0);
    factors.assign(static_cast<std::size_t>(n), 0.0);
  }
};

// Values of all points at time t: the first active load case that holds records. A case is
// active when its history factor at t is not zero (GTLVEC's factor form, a negative time step).
// lun receives the messages. False after a failure (its lines written).
bool evaluate(double t, double dt, const Arrays& a, const Settings& s, std::span<const double> points, int32_t n,
              std::span<double> values, int32_t pflag, ActiveLists& active, int32_t lun) {
  int32_t count = 0, e = 0;
  seaenv::GTLVEC(a.loahst, s.nlohst, a.timhst, s.mxthst, t, -std::abs(dt), count, active.cases, active.factors,
                 lun, e);
  if (e != 0) return false;
  int64_t first = 0, nrec = 0;
  for (int32_t i = 0; i < count && nrec <= 0; ++i)
    if (!seaenv::caseEntries(a.mpmpwl, a.mpwalo, active.cases[static_cast<std::size_t>(i)], first, nrec, lun))
      return false;
  dms::MATSET(values, 9, n, 0.0);
  if (nrec <= 0) return true;
  std::vector<int32_t> list(static_cast<std::size_t>(nrec));
  for (int64_t i = 0; i < nrec; ++i) {
    const int32_t p = a.mpwalo.IWA(first + i);
    if (p < 1 || p > a.walopr.nwords() / 2) {
      dms::wrfmt(lun, "(/,'   Record outside WALOPR at MPWALO entry : ',I11)", first + i);
      return false;
    }
    list[static_cast<std::size_t>(i)] = p;
  }
  WaveKin_Plot01(t, points, n, a.walopr, list, static_cast<int32_t>(nrec), s.surLev, s.zBotm, s.wavKrf, values,
                 s.currBloc, s.zCurDopp, pflag, s.iDoppOff, lun, e);
  return e == 0;
}

// The most step files a run writes: the numbers of kDigits digits.
constexpr int32_t kMaxStepFiles = 999;
static_assert(kDigits == 3, "kMaxStepFiles counts the numbers of kDigits digits");

// The step files of the window as the time loop makes them (t = Time1 + dT, + dT, ... up to the
// first t not below Time2), counted up to one beyond kMaxStepFiles.
int32_t windowSteps(double t1, double t2, double dt) {
  int32_t k = 0;
  double t = t1;
  do {
    t += dt;
    ++k;
  } while (t < t2 && k <= kMaxStepFiles);
  return k;
}

// The name of step file k: the prefix from its first to its last non-blank character, "_" and k
// in three digits (CHARIN, messages to unit 6). False when CHARIN refuses k.
bool stepName(const std::string& prefix, int32_t k, std::string& name) {
  std::string stem = prefix;
  name.assign(kNameLength, ' ');
  dms::STRAPP(stem, "_");
  int32_t e = 0;
  CHARIN(name, stem, k, kDigits, kScreen, e);
  return e == 0;
}

// Opens a result file on unit 17 as OPNTXT with flag 0 does (created or overwritten); a failure
// puts the file's name and the system's reason on the screen.
bool openResult(std::string_view name) {
  int32_t e = 0;
  dms::FILOPN(name, kPlot, 1, 0, 1, 0, 0, 0, -1, e);
  if (e == 0) return true;
  dms::reportResultFileFailure(name, -e);
  return false;
}

// A file as the system knows it: device and inode when it exists, and its normalised absolute
// path for a name that does not exist yet.
struct FileId {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::filesystem::path path;
};
FileId fileId(const std::string& name) {
  FileId id;
  struct stat sb {};
  if (::stat(name.c_str(), &sb) == 0) {
    id.exists = true;
    id.dev = sb.st_dev;
    id.ino = sb.st_ino;
  }
  std::error_code ec;
  id.path = std::filesystem::absolute(name, ec).lexically_normal();
  return id;
}
bool sameFile(const FileId& a, const FileId& b) {
  return a.exists && b.exists ? a.dev == b.dev && a.ino == b.ino : a.path == b.path;
}

// True when no file that the run writes (the bare-prefix file, every step file, "raf.log") is
// the database, and no plot file is "raf.log"; otherwise the first such pair goes to the screen.
bool outputsSpareInputs(const std::string& prefix, std::string_view database) {
  const std::string db(database);
  const FileId dbId = fileId(db), logId = fileId(std::string(kLogName));
  // The log may not be the database; a plot file may be neither.
  auto clash = [&](const std::string& name, const FileId& id, bool plot) {
    const std::string_view hit = sameFile(id, dbId)                 ? std::string_view(db)
                                 : plot && sameFile(id, logId)      ? kLogName
                                                                    : std::string_view();
    if (hit.empty()) return false;
    dms::wrfmt(kScreen, "(/,'   Output file ',A,' would overwrite ',A)", name, hit);
    return true;
  };
  if (clash(std::string(kLogName), logId, false)) return false;
  const std::string bare = prefix.substr(0, static_cast<std::size_t>(dms::LENTRM(prefix)));
  if (clash(bare, fileId(bare), true)) return false;
  std::string name;
  for (int32_t k = 1; k <= kLastStep; ++k) {
    if (!stepName(prefix, k, name)) return false;
    const std::string step(dms::fxtrim(name));
    if (clash(step, fileId(step), true)) return false;
  }
  return true;
}

}  // namespace

void CHARIN(std::string& out, std::string_view in, int32_t num, int32_t dig, int32_t unit, int32_t& ierr) {
  auto fail = [&](std::string_view layout, auto... v) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN CHARIN ***')");
    dms::wrfmt(unit, layout, v...);
    ierr = -1;
  };
  if (num < 0) return fail("(//,'   Negative integer input         : ',I12)", num);
  if (dig > 9) return fail("(//,'   Too big integer number         : ',I12)", num);
  int64_t limit = 1;
  for (int32_t i = 0; i < dig; ++i) limit *= 10;
  if (dig >= 2 && num >= limit)
    return fail("(//,'   Actual integer number          : ',I12,/,'   has more digits than specified : ',I10)", num,
                dig);
  std::string digits;
  if (dig >= 1) {
    digits.assign(80, ' ');
    const std::string layout = "(I" + std::to_string(dig) + "." + std::to_string(dig) + ")";
    dms::wrtext(digits, layout, num);
  }
  const int32_t f = dms::IFNBLK(in), l = dms::LENTRM(in);
  std::string text = f > 0 ? std::string(in.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(l - f + 1)))
                           : std::string();
  dms::fxassign(out, text + digits);
}

void PRFPNT(int32_t n, std::span<double> p, int32_t m) {
  const auto M = static_cast<std::size_t>(m);
  if (n == 2) return;
  if (n == 1) {
    for (std::size_t j = 0; j < M; ++j) p[j] = (p[j] + p[M + j]) / 2;
    return;
  }
  if (n < 3) return;
  const std::size_t last = (static_cast<std::size_t>(n) - 1) * M;
  for (std::size_t j = 0; j < M; ++j) p[last + j] = p[M + j];
  for (int32_t i = 1; i <= n - 2; ++i) {
    const double d = static_cast<double>(i) / (n - 1);
    for (std::size_t j = 0; j < M; ++j) p[static_cast<std::size_t>(i) * M + j] = d * p[last + j] + (1 - d) * p[j];
  }
}

namespace {

// The state of one call of wavprof: the mode and its units, the error word, the answers, the
// result file open on unit 17, the arrays and settings of the run, and the profile.
struct ProfileCall {
  ProfileCall(dms::WorkSpace w, int32_t words, int32_t m)
      : ws(w), nwiwa(words), mode(m), lunSet(m == 0 ? kPlot : 0), lunScr(m == 0 ? kScreen : 0) {}
  dms::WorkSpace ws;
  int32_t nwiwa;
  int32_t mode;
  int32_t lunSet;  // the message unit of the set-up
  int32_t lunScr;  // the message unit of the evaluation for a caller
  int32_t ierr = 0;
  std::string rafName = std::string(kNameLength, ' ');
  std::string prefix = std::string(kNameLength, ' ');
  // The result file open on unit 17: its close is checked, a failed write reported on the screen.
  std::string plotName;
  Arrays a;
  Settings s;
  int32_t n = kPoints, pflag = 0;
  double t1 = 0, t2 = 0, dt = 0, x = 0, y = 0;
  int32_t tscra2 = 0;
  std::vector<double> points, values;
  std::optional<ActiveLists> active;

  // Closes the result file and the log; false, for the step that ends the run.
  bool closeBoth() {
    if (plotName.empty())
      dms::unitClose(kPlot);  // no result file open
    else
      dms::closeResultFile(kPlot, plotName);
    dms::unitClose(kLog);
    return false;
  }
  // The failure line, then the files closed; false, for the step that ends the run. The program
  // names on the screen too an array of the database that a row check refused.
  bool fail() {
    dms::wrfmt(lunSet, "(/,2X,'*** ERROR IN wavprof   ***')");
    if (mode == 0) {
      if (!dms::lastRowRefusal().empty()) dms::unitWrite(kScreen, dms::lastRowRefusal());
      // The screen's last line names the files that hold the messages: the result file open now
      // and the database library's log when it received any.
      dms::noteMessageFile(plotName);
      dms::unitFlushAll();
      std::error_code ec;
      if (dms::unitIsOpen(kLog) && std::filesystem::file_size(kLogName, ec) > 0 && !ec) dms::noteMessageFile(kLogName);
    }
    return closeBoth();
  }
};

// The interactive program's start: the banner, the database and plot answers, the bare-prefix
// file and the log opened, the database opened and its start arrays recalled.
bool openDatabase(ProfileCall& c) {
  dms::unitWrite(kScreen, "");
  dms::unitWrite(kScreen, "");
  for (std::string_view line : WAVPROF_BANNER) dms::unitWrite(kScreen, line);
  // The database name adds ".raf" to the answer, and the library opens names of at most
  // RAF_MAX_NAME characters; a step file's name adds "_" and the step's digits to the prefix.
  if (!askName(PROMPT_RAF, c.rafName, dms::RAF_MAX_NAME - 4)) return c.fail();
  const std::string answer = c.rafName;
  dms::STRAPP(c.rafName, ".raf");
  if (!askName(PROMPT_PLOT, c.prefix, kNameLength - 1 - kDigits)) return c.closeBoth();
  if (!outputsSpareInputs(c.prefix, dms::fxtrim(c.rafName))) return false;
  c.plotName = c.prefix.substr(0, static_cast<std::size_t>(dms::LENTRM(c.prefix)));
  // Without a prefix the plot file fails first: the database answer, asked before it, is named
  // first when it names no database either.
  if (c.plotName.empty()) dms::reportDatabaseAnswer(answer, true);
  if (!openResult(c.plotName)) return c.closeBoth();
  dms::OPNTXT(kLogName, kLog, 0, c.ierr);
  if (c.ierr != 0) return c.closeBoth();
  dms::INIRAF("OLD", c.rafName, 1, kRaf, kScreen, kLog, c.ierr);
  if (c.ierr < 0) {
    dms::reportDatabaseAnswer(answer, true);
    return c.fail();
  }
  c.ierr = 0;
  dms::INIDMS(c.ws, c.nwiwa, WAVPROF_ARNTAB, ARNTAB_SLOTS, ARNTAB_NAMLEN, kRaf, kPlot, c.ierr);
  if (c.ierr != 0) return c.fail();
  dms::ARRECL(c.ws, dms::RECALL_STRUCTURE, 1, kRaf, kPlot, c.ierr);
  dms::ARRECL(c.ws, dms::RECALL_CONTROL, 1, kRaf, kPlot, c.ierr);
  dms::ARRECL(c.ws, dms::RECALL_GLOBAL, 1, kRaf, kPlot, c.ierr);
  if (c.ierr != 0) return c.fail();
  return true;
}

// The arrays of the run; the interactive program names on the screen those the database lacks.
bool locateArrays(ProfileCall& c) {
  const dms::LocateRules rules{
      .who = "wavprof", .unit = c.lunSet, .everyLookup = true, .nameLacks = c.mode == 0, .screen = kScreen};
  if (!dms::locateTable(c.ws, kArrays, c.a, rules, c.ierr)) return c.fail();
  return true;
}

// The settings of the run from MSTRU, and their checks.
bool readSettings(ProfileCall& c) {
  Settings& s = c.s;
  const int32_t lunSet = c.lunSet;
  int32_t& ierr = c.ierr;
  dms::ConstWorkSpace mstru = c.a.mstru;
  dms::GTSTRU(mstru, "MXGLPR  ", lunSet, ierr);
  dms::GTSTRU(mstru, "LSTSTO  ", lunSet, ierr);
  s.nlohst = dms::GTSTRU(mstru, "NLOHST  ", lunSet, ierr);
  s.mxthst = dms::GTSTRU(mstru, "MXTHST  ", lunSet, ierr);
  s.iDoppOff = dms::GTSTRU(mstru, "iDoppOff", lunSet, ierr);
  s.surLev = dms::GTTSTR(mstru, "SurLev  ", lunSet, ierr);
  s.wavKrf = dms::GTTSTR(mstru, "WavKRF  ", lunSet, ierr);
  s.currBloc = dms::GTTSTR(mstru, "CurrBloc", lunSet, ierr);
  s.zBotm = dms::GTTSTR(mstru, "Z_Botm  ", lunSet, ierr);
  s.tIni = dms::GTTSTR(mstru, "T_INI   ", lunSet, ierr);
  s.zCurDopp = dms::GTTSTR(mstru, "ZCurDopp", lunSet, ierr);
  s.crestMax = dms::GTTSTR(mstru, "CrestMax", lunSet, ierr);
  if (ierr != 0) return c.fail();
  // The settings that place the profile and scale its values must be numbers.
  for (const auto& [name, value] : {std::pair<std::string_view, double>{"SurLev", s.surLev}, {"WavKRF", s.wavKrf},
                                    {"CurrBloc", s.currBloc}, {"Z_Botm", s.zBotm}, {"ZCurDopp", s.zCurDopp},
                                    {"CrestMax", s.crestMax}})
    if (!std::isfinite(value)) {
      dms::wrfmt(lunSet, "(/,'   Setting is no number : ',A)", name);
      return c.fail();
    }
  // NLOHST (load case, history) pairs are read from LOAHST (one pair 0, 0 standing for none). The
  // load histories are read as rows of MXTHST words: a TIMHST that is not whole rows of it, or
  // whose rows are shorter than the words of a history named, is refused rather than read with
  // another width than stored.
  const auto word = [&s](std::string_view w) { return w == "NLOHST" ? s.nlohst : s.mxthst; };
  const dms::ConstWorkSpace loahst = c.a.loahst;
  const bool zeroPair = loahst.nwords() == 2 && loahst.IWA(1) == 0 && loahst.IWA(2) == 0;
  const auto fits = [&](int32_t u, int32_t& e) {
    return dms::holdsCountRows("NLOHST", "LOAHST", loahst.nwords(), word, u, e, zeroPair) &&
           (s.nlohst <= 0 || (dms::holdsShapeRows("TIMHST", c.a.timhst.nwords() / 2, word, u, e) &&
                              seaenv::historiesFit(loahst, s.nlohst, c.a.timhst, s.mxthst, u, e)));
  };
  // The interactive program's refusal line reaches the screen too.
  if (c.mode == 0 ? !dms::checkShownOnScreen(lunSet, ierr, fits) : !fits(lunSet, ierr)) return c.fail();
  return true;
}

// The interactive program's profile: the analysis identification on the screen, the time
// window, the position and the pressure answers, and the scratch array booked.
bool askProfile(ProfileCall& c) {
  const Arrays& a = c.a;
  std::array<std::string, 3> lines;
  lines.fill(std::string(kNameLength, ' '));
  int32_t count = 3;
  const int32_t nw = a.ictext.nwords() >= dms::ictext::kLineWords ? a.ictext.IWA(dms::ictext::kLineWords) : 0;
  dms::GTHEAD(a.ictext, nw, lines, count, kPlot, c.ierr);
  dms::wrfmt(kScreen, "(A)", " ");
  dms::wrfmt(kScreen, "(A)", " Analysis Identifaction : ");
  dms::wrfmt(kScreen, "(A)", " ");
  for (int32_t i = 0; i < std::min(count, 3); ++i) {
    const std::string& l = lines[static_cast<std::size_t>(i)];
    if (dms::LENTRM(l) > 0) dms::wrfmt(kScreen, "(A)", l.substr(0, static_cast<std::size_t>(dms::LENTRM(l))));
  }
  dms::wrfmt(kScreen, "(A)", " ");
  dms::wrfmt(kScreen, "(A)", " ");
  dms::WRPRMT(kScreen, PROMPT_TIME);
  // All three numbers on the line, finite, with a time step above 0 (the loop needs it to end).
  c.t1 = c.t2 = c.dt = std::nan("");
  if (dms::listReadUnit(kKeyboard, {{c.t1, c.t2, c.dt}}) != 0 || !std::isfinite(c.t1) || !std::isfinite(c.t2) ||
      !std::isfinite(c.dt) || c.dt <= 0) {
    dms::unitWrite(kScreen, "");
    dms::unitWrite(kScreen, std::isfinite(c.t1) && std::isfinite(c.t2) && std::isfinite(c.dt)
                                ? "   Time line: the time step dT must be above 0"
                                : "   Time line: three numbers are needed, Time1, Time2 and dT");
    return c.fail();
  }
  // The first file is for Time1 + dT: a first time after the last lies outside the window.
  if (c.t1 > c.t2) {
    dms::unitWrite(kScreen, "");
    dms::unitWrite(kScreen, "   Time line: the first time Time1 must not be after the last, Time2");
    return c.fail();
  }
  // The step files are numbered with kDigits digits: a window of more steps than that numbers is
  // refused before any file is written.
  if (windowSteps(c.t1, c.t2, c.dt) > kMaxStepFiles) {
    dms::unitWrite(kScreen, "");
    dms::unitWrite(kScreen, "   Time line: more than " + std::to_string(kMaxStepFiles) +
                                " time steps from Time1 to Time2, the most a run writes (one file a step)");
    return c.fail();
  }
  dms::WRPRMT(kScreen, PROMPT_XY);
  c.x = c.y = std::nan("");
  if (dms::listReadUnit(kKeyboard, {{c.x, c.y}}) != 0 || !std::isfinite(c.x) || !std::isfinite(c.y)) {
    dms::unitWrite(kScreen, "");
    dms::unitWrite(kScreen, "   Position line: two numbers are needed, X and Y");
    return c.fail();
  }
  std::string answer;
  if (!askName(PROMPT_PRESSURE, answer, kNameLength)) return c.fail();
  c.pflag = answer[0] == 'y' ? PRESSURE_FLAG : 0;
  dms::ARBOOK(c.ws, "TSCRA2", c.tscra2, 12 * int64_t{c.n}, "SCRA", "RE", kPlot, c.ierr);
  if (c.ierr != 0) return c.fail();
  return true;
}

// A caller's profile: its point count, position and time from MSTRU, and the scratch array the
// caller booked, which must hold the points and the values.
bool takeCallerProfile(ProfileCall& c) {
  dms::ConstWorkSpace mstru = c.a.mstru;
  c.n = dms::GTSTRU(mstru, "nWavprof", c.lunSet, c.ierr);
  c.x = dms::GTTSTR(mstru, "XWavprof", c.lunSet, c.ierr);
  c.y = dms::GTTSTR(mstru, "YWavprof", c.lunSet, c.ierr);
  c.t1 = dms::GTTSTR(mstru, "TWavprof", c.lunSet, c.ierr) + c.s.tIni;
  c.dt = 0.01;
  c.t2 = c.t1 + 0.1;
  c.pflag = c.mode;
  Stored scratch = locate(c.ws, "TSCRA2", c.lunSet, c.ierr);
  if (c.ierr != 0 || c.n < 1 || scratch.reals() < 12 * int64_t{c.n}) return c.fail();
  c.tscra2 = 1;
  return true;
}

// The profile points, room for their values and the active-load lists.
void setUpProfile(ProfileCall& c) {
  profilePoints(c.points, c.n, c.x, c.y, c.s);
  c.values.assign(9 * static_cast<std::size_t>(c.n), 0.0);
  c.active.emplace(c.s.nlohst, c.a.loahst);
}

// For a caller: the values of one time into TSCRA2 after the points, where the caller reads them.
bool writeScratch(ProfileCall& c) {
  if (!evaluate(c.t1 + c.dt, c.dt, c.a, c.s, c.points, c.n, c.values, c.pflag, *c.active, c.lunScr)) return c.fail();
  Stored scratch = locate(c.ws, "TSCRA2", c.lunSet, c.ierr);
  const int64_t n = c.n;
  for (int64_t i = 0; i < 3 * n; ++i) scratch.v.RWA(i + 1) = c.points[static_cast<std::size_t>(i)];
  for (int64_t i = 0; i < 9 * n; ++i) scratch.v.RWA(3 * n + i + 1) = c.values[static_cast<std::size_t>(i)];
  return true;
}

// The time loop of the interactive program: one numbered file a time step, from Time1 + dT
// until a time at or past Time2.
bool writeStepFiles(ProfileCall& c) {
  const int32_t n = c.n;
  double tPrev = c.t1, t = c.t1;
  int32_t k = 1;
  std::string name;
  do {
    // At k = 1 this closes the bare-prefix file.
    if (dms::closeResultFile(kPlot, c.plotName) != 0) return c.closeBoth();
    c.plotName.clear();
    if (!stepName(c.prefix, k, name)) return c.closeBoth();
    c.plotName = dms::fxtrim(name);
    if (!openResult(c.plotName)) return c.closeBoth();
    t = tPrev + c.dt;
    if (!evaluate(t, c.dt, c.a, c.s, c.points, n, c.values, c.pflag, *c.active, kScreen)) return c.fail();
    for (int32_t i = 0; i < n; ++i) {
      std::array<dms::FmtVal, 10> row{c.points[3 * static_cast<std::size_t>(i) + 2], 0.0, 0.0, 0.0, 0.0,
                                      0.0, 0.0, 0.0, 0.0, 0.0};
      for (std::size_t j = 0; j < 9; ++j) row[j + 1] = dms::FmtVal(c.values[9 * static_cast<std::size_t>(i) + j]);
      dms::fmtWrite(kPlot, "(10F11.3)", row);
    }
    if (dms::closeResultFile(kPlot, c.plotName) != 0) return c.closeBoth();
    c.plotName.clear();
    tPrev = t;
    ++k;
  } while (t < c.t2);
  return true;
}

// The end of the interactive program: the scratch array released and the log closed.
bool endRun(ProfileCall& c) {
  dms::ARFREE(c.ws, "TSCRA2", "NOCLEAN", kScreen, c.ierr);
  if (c.ierr != 0) return c.fail();
  dms::unitClose(kLog);
  return true;
}

}  // namespace

int32_t wavprof(dms::WorkSpace ws, int32_t nwiwa, int32_t mode) {
  ProfileCall c(ws, nwiwa, mode);
  dms::clearRowRefusal();
  // Each step runs only when every step before it succeeded; a failing step wrote its lines and
  // closed what it had to.
  if (mode == 0 && !openDatabase(c)) return -1;
  if (!locateArrays(c) || !readSettings(c) || !(mode == 0 ? askProfile(c) : takeCallerProfile(c))) return -1;
  setUpProfile(c);
  if (mode != 0) return writeScratch(c) ? 0 : -1;
  return writeStepFiles(c) && endRun(c) ? 0 : -1;
}

int wavprofMain(int argc, const char* const* argv) {
  seaenv::setProgram(seaenv::Program::Wavprof);
  dms::paramsState().idxistStyle = dms::IdMessageStyle::Illegal;
  float product = static_cast<float>(kDefaultWords);
  const int32_t count = argc > 1 ? dms::workSpaceWords(argv[1], product) : kDefaultWords;
  return dms::runWorkSpaceProgram(count, static_cast<double>(product) * 1.0e-6, "wavprof",
                                  [](dms::WorkSpace ws, int32_t nwiwa) {
                                    // Lines for units that are not open go to the open result
                                    // file, else to the screen.
                                    dms::setProgramMessageUnit(kPlot);
                                    dms::setStartRecalls(
                                        {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL});
                                    return wavprof(ws, nwiwa, 0);
                                  },
                                  argc > 1 ? dms::workSpaceArgumentNote(argv[1], dms::setUpWords(ARNTAB_SLOTS)) : std::string());
}

}  // namespace wavprof
