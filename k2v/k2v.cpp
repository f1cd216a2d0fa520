#include "k2v/k2v.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "dms/entry.h"
#include "dms/filopn.h"
#include "dms/fixtext.h"
#include "dms/kernels.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "dms/util.h"
#include "k2v/toklin.h"

namespace k2v {

namespace {

constexpr int32_t kScreen = 6;
constexpr int32_t kDispUnit = 88;
constexpr int32_t kOutUnit = 90;
constexpr int32_t kLabelUnit = 91;
constexpr int32_t kMaxNodes = 10000;
constexpr int32_t kNameLen = 256;
constexpr int32_t kLineLen = 20000;
constexpr int32_t kTextLen = 80;

constexpr std::string_view kDashes = "'-----------------------------------------";
constexpr std::string_view kTitlePrescribed = "'   P r e s c r i b e d    N o d e s      ";
constexpr std::string_view kTitleForce = "'   F o r c e d   D i s p l a c e m e n t ";
constexpr std::string_view kHeadDisp =
    "'         LoadCase   NodeID  DOF_Code  <---       Values                      ->";
constexpr std::string_view kHeadSpring = "'            Elem ID     np1   material    lcoor   ecc1  ";
constexpr std::string_view kHeadMat =
    "'            Mat_Id    s11       s22       s33       s44       s55       s66 ";
constexpr std::string_view kHeadLoad = "'            Load Case  Node ID        L O A D   I N T E N S I T Y ";
constexpr std::string_view kMethodPrescribed = " Prescribed ";
constexpr std::string_view kMethodForce = " Force + Spring";
constexpr std::string_view kEndOfFile = "'    ------  e o f -----";
constexpr std::string_view kEndNotComplete = "'    ------  not complete: the run failed -----";

void line(int32_t unit, std::string_view text) { dms::wrfmt(unit, "(A)", text); }

// Writes the prompt and reads one whole answer line into a blank 256-character text. False
// when no answer comes, with why naming the answer that is missing (what: "the load case").
bool ask(std::string_view prompt, std::string_view what, std::string& answer, std::string& why) {
  // The label file's name adds ".znl" to the displacement-file answer: no answer may need more
  // room; a longer one is refused (false, with the screen's line).
  int st = 0;
  const bool fits = dms::askAnswer(prompt, kNameLen, kNameLen - 4, answer, st);
  if (st == dms::UNIT_EOF) {
    why = " The input ended without an answer for " + std::string(what);
    return false;
  }
  if (st != 0) {
    why = " The answer for " + std::string(what) + " cannot be read: " + dms::unitStatusText(st);
    return false;
  }
  return fits;
}

struct Tables {
  std::vector<int32_t> node = std::vector<int32_t>(kMaxNodes);
  std::vector<double> disp = std::vector<double>(static_cast<std::size_t>(kMaxNodes) * 6);  // row k: DOF 1..6
  int32_t count = 0;
  double d(int32_t k, int dof) const { return disp[static_cast<std::size_t>(k) * 6 + static_cast<std::size_t>(dof)]; }
};

// An item as the screen shows it: bytes other than printable ASCII as "?".
std::string shown(std::string_view item) { return dms::fxshown(dms::fxtrim(item)); }

// True when the item is written as a decimal number: sign, digits with at most one point,
// exponent (a number that failed to read is then out of range).
bool decimalForm(std::string_view s) {
  std::size_t i = 0, digits = 0;
  auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (digit(i)) ++i, ++digits;
  if (i < s.size() && s[i] == '.') ++i;
  while (digit(i)) ++i, ++digits;
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == s.size();
}

// True when the item is written as a whole number: a sign and digits (a number that failed to
// read is then out of range).
bool wholeForm(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads an answer of prompts 4 to 6: blank keeps the default; otherwise one free-form value of
// the target's type. False when the answer is no such value, with why naming the answer (what:
// "load case") and showing it as typed.
template <class T>
bool readValue(std::string& answer, T& value, std::string_view what, std::string& why) {
  const std::string typed = shown(answer);
  dms::UPCASE(answer, static_cast<int32_t>(answer.size()));
  if (dms::LENTRM(answer) == 0) return true;
  const dms::FmtTarget t[] = {value};
  const int st = dms::listRead(dms::fxtrim(answer), t);
  std::string wrong;
  if constexpr (std::is_floating_point_v<T>) {
    if (st == 0 && std::isfinite(value)) return true;
    wrong = decimalForm(typed) ? "is out of range" : "is not a number";
  } else {
    if (st == 0) return true;
    wrong = wholeForm(typed) ? "is out of range" : "is not a whole number";
  }
  why = " The " + std::string(what) + " answer " + wrong + ": " + typed;
  return false;
}

// Reads the displacement file to its end; false when a data line is refused, with reason naming
// the line (counted over every line of the file) and what is wrong with it.
bool readDisplacements(Tables& tab, std::string& reason) {
  std::vector<int32_t> types(kMaxItems);
  std::vector<double> numbers(kMaxItems);
  std::vector<std::string> texts(kMaxItems);
  std::string raw;
  int64_t lineNo = 0;
  auto refuse = [&](const std::string& why) {
    reason = " Line " + std::to_string(lineNo) + " of the displacement file is refused: " + why;
    return false;
  };
  for (;;) {
    int st = dms::unitReadLine(kDispUnit, raw);
    if (st == dms::UNIT_EOF) return true;
    ++lineNo;
    if (st != 0) return refuse("it cannot be read: " + dms::unitStatusText(st));
    if (!raw.empty() && (raw[0] == '#' || raw[0] == '\'')) continue;
    const int32_t used = dms::LENTRM(raw);
    if (used == 0) continue;
    // Anything but blanks beyond the line buffer would be cut off unseen.
    if (used > kLineLen) return refuse("it is longer than " + std::to_string(kLineLen) + " characters");
    int32_t count = 0;
    TOKLIN(raw, kLineLen, kTextLen, count, types, numbers, texts);
    if (count != 7) {
      const bool comment = count >= 1 && count <= kMaxItems && types[static_cast<std::size_t>(count - 1)] == 3 &&
                           dms::fxtrim(texts[static_cast<std::size_t>(count - 1)]).starts_with("!");
      return refuse("it holds " + std::to_string(count) + (count == 1 ? " item" : " items") +
                    ", 7 are needed (the node id and 6 displacements" +
                    (comment ? "; a comment from \"!\" is an item)" : ")"));
    }
    for (int i = 0; i < 7; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (types[k] == 1 || types[k] == 2) continue;
      const std::string what = i == 0 ? "the node id" : "displacement " + std::to_string(i);
      const std::string item(dms::fxtrim(texts[k]));
      return refuse(what + (decimalForm(item) ? " is out of range: " : " is not a number: ") + shown(item));
    }
    if (tab.count >= kMaxNodes) return refuse("the tables hold " + std::to_string(kMaxNodes) + " nodes");
    double id = std::round(numbers[0]);
    if (!(id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max())) {
      char value[32];
      std::snprintf(value, sizeof value, "%.15g", numbers[0]);
      return refuse("the node id is out of range: " + std::string(value));
    }
    tab.node[static_cast<std::size_t>(tab.count)] = static_cast<int32_t>(id);
    dms::MATCOP(std::span<const double>(numbers).subspan(1, 6),
                std::span<double>(tab.disp).subspan(static_cast<std::size_t>(tab.count) * 6, 6), 6, 1, 1);
    ++tab.count;
  }
}

// True when the integer prints in full in a field of the given width (Iw): at most w digits, or
// w - 1 digits after a minus sign; a value that does not fit would print as asterisks.
bool fitsField(int64_t value, int width) {
  int64_t limit = 1;
  for (int k = 0; k < width; ++k) limit *= 10;
  return value < limit && value > -limit / 10;
}

// Checks that the load case and every node id (with the id add, when spring ids are formed) fit
// the integer fields of the records of the method; the first that does not is named on the
// screen. Prescribed: NodeDisp (I6 load case, I10 node), NodeLabel (I10). Force + spring:
// Sprng2Gr and SpriDiag (I9 ids and node), NodeLoad (I10 load case and node), NodeLabel (I10).
bool recordFieldsFit(const Tables& tab, bool prescribed, int32_t loadCase, int32_t idAdd) {
  if (!fitsField(loadCase, prescribed ? 6 : 10)) {
    line(kScreen, " Load case " + std::to_string(loadCase) + " does not fit its record field");
    return false;
  }
  for (int32_t k = 0; k < tab.count; ++k) {
    const int64_t node = tab.node[static_cast<std::size_t>(k)];
    const bool fits = prescribed ? fitsField(node, 10) : fitsField(node, 9) && fitsField(node + idAdd, 9);
    if (!fits) {
      line(kScreen, " Id of node " + std::to_string(node) + " does not fit its record field");
      return false;
    }
  }
  return true;
}

void commentBlock(std::string_view title) {
  line(kOutUnit, "'");
  line(kOutUnit, kDashes);
  line(kOutUnit, title);
  line(kOutUnit, kDashes);
  line(kOutUnit, "'");
}

}  // namespace

void DATSTR(std::string& text, int32_t length, int32_t mode) {
  int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  dms::DATTIM(y, mo, d, h, mi, s);
  if (y < 1000) y += 1900;
  std::string t(80, ' ');
  switch (mode) {
    case 1: dms::wrtext(t, "(A,I4)", " Date : ", y); break;
    case 2: dms::wrtext(t, "(A,I4,'-',I2.2)", " Date : ", y, mo); break;
    case 3: dms::wrtext(t, "(A,I4,'-',I2.2,'-',I2.2)", " Date : ", y, mo, d); break;
    case 4: dms::wrtext(t, "(A,I4,'-',I2.2,'-',I2.2,' ',I2.2)", " Date : ", y, mo, d, h); break;
    case 5: dms::wrtext(t, "(A,I4,'-',I2.2,'-',I2.2,' ',I2.2,':',I2.2)", " Date : ", y, mo, d, h, mi); break;
    case 10: dms::wrtext(t, "(I2,'-',I2.2,'-',I2.2,'   ',I2.2,':',I2.2,':',I2.2)", y - 2000, mo, d, h, mi, s); break;
    default:
      dms::wrtext(t, "(A,I4,'-',I2.2,'-',I2.2,' ',I2.2,':',I2.2,':',I2.2)", " Date : ", y, mo, d, h, mi, s);
      break;
  }
  text.assign(static_cast<std::size_t>(length < 0 ? 0 : length), ' ');
  dms::fxassign(text, dms::fxtrim(t));
}

void K2VBAN() {
  static constexpr std::array<std::string_view, 20> kBanner = {
      "----------------------------------------------------",
      "----------------------------------------------------",
      "----------------------------------------------------",
      "-----                                         ------",
      "-----               K    2    V               ------",
      "-----                                         ------",
      "-----    Displacements to Prescribed Motion   ------",
      "-----                                         ------",
      "-----        Version 0.9 / Dec  2013          ------",
      "-----               Zenop  AS                 ------",
      "-----                                         ------",
      "-----     Converts Nodal displacements to     ------",
      "-----     Zenop input:                        ------",
      "-----                                         ------",
      "-----     - NodeDisp                          ------",
      "-----         or                              ------",
      "-----     - Spring to ground + NodeLoad       ------",
      "-----                                         ------",
      "----------------------------------------------------",
      "----------------------------------------------------",
  };
  line(kScreen, "");
  line(kScreen, "");
  for (std::string_view b : kBanner) line(kScreen, b);
}

namespace {

// The state of one run: the tables read, the answers, the files open, whether the run failed and
// the screen line that names the refused line or answer, or the missing answer.
struct Run {
  Tables tab;
  std::string date;
  bool outOpen = false;
  bool labelOpen = false;
  std::string dispName;
  std::string outName;
  std::string labelName;
  std::string answer;
  std::string why;
  bool prescribed = false;
  int32_t loadCase = 10;
  double stiffness = 1.0E12;
  int32_t idAdd = 7700000;
};

// Prompt 1, asked until the displacement file opens.
bool openDisplacementFile(Run& r) {
  for (;;) {
    if (!ask("Give file containing Displacements:  ", "the displacement file name", r.dispName, r.why)) return false;
    int32_t ierr = 0;
    dms::FILOPN(dms::fxtrim(r.dispName), kDispUnit, 2, 0, 1, 0, 0, -6, -1, ierr, dms::FileUse::Read);
    if (ierr == 0) return true;
    dms::wrfmt(kScreen, "(A,A)", " Nonexisting file :", r.dispName);
  }
}

// Prompt 2: the processed-data file, then the label file named after the displacement file.
bool openResultFiles(Run& r) {
  if (!ask("File to write the processed data  :  ", "the processed-data file name", r.outName, r.why)) return false;
  // An output file that is the displacement file is refused before it is opened.
  if (dms::reportOutputIsInput(dms::fxtrim(r.outName), kDispUnit, "displacement file")) return false;
  int32_t ierr = 0;
  dms::FILOPN(dms::fxtrim(r.outName), kOutUnit, 1, 0, 1, 0, 0, -6, -1, ierr);
  r.outOpen = ierr == 0;
  if (!r.outOpen) {
    // The file and the system's reason.
    dms::reportResultFileFailure(dms::fxtrim(r.outName), -ierr);
    return false;
  }
  r.labelName = dms::fxtrim(r.dispName);
  r.labelName.resize(kNameLen, ' ');
  dms::STRAPP(r.labelName, ".znl");
  dms::FILOPN(dms::fxtrim(r.labelName), kLabelUnit, 1, 0, 1, 0, 0, 0, -1, ierr);
  r.labelOpen = ierr == 0;
  if (!r.labelOpen) dms::reportResultFileFailure(dms::fxtrim(r.labelName), -ierr);
  return r.labelOpen;
}

// The head of the processed-data file, then the displacement file read to its end; a file of no
// node line fails the run, which would write no node.
bool readInput(Run& r) {
  line(kOutUnit, "#  ==============================================================");
  line(kOutUnit, std::string("# ") + "    Processed   " + std::string(dms::fxtrim(r.date)));
  line(kOutUnit, std::string("# ") + "    Displacement file : " + std::string(dms::fxtrim(r.dispName)));
  if (!readDisplacements(r.tab, r.why)) return false;
  if (r.tab.count > 0) return true;
  r.why = " The displacement file " + std::string(dms::fxtrim(r.dispName)) + " holds no node line: no node written";
  return false;
}

// Prompts 3 and 4: the method ("P" for prescribed) and the load case.
bool askMethod(Run& r) {
  if (!ask("Prescribed or Force+spring       ? ", "the method", r.answer, r.why)) return false;
  dms::UPCASE(r.answer, static_cast<int32_t>(r.answer.size()));
  r.prescribed = dms::fxtrim(r.answer) == "P";
  return ask("Load Case number                 : ", "the load case", r.answer, r.why) &&
         readValue(r.answer, r.loadCase, "load case", r.why);
}

// The summary on the screen and in the file; for the prescribed method, the check that every
// number fits its record field (the force + spring method checks after its own answers).
bool summarise(Run& r) {
  const std::string nodesLine = std::string("# ") + "    Number of Nodes   : ";
  const std::string caseLine = std::string("# ") + "    Load Case number  : ";
  dms::wrfmt(kScreen, "(A,I6)", nodesLine, r.tab.count);
  dms::wrfmt(kScreen, "(A,I6)", caseLine, r.loadCase);
  dms::wrfmt(kOutUnit, "(A,I6)", nodesLine, r.tab.count);
  dms::wrfmt(kOutUnit, "(A,I6)", caseLine, r.loadCase);
  line(kScreen, std::string("# ") + "    Selected method   : " +
                    std::string(r.prescribed ? kMethodPrescribed : kMethodForce));
  return !r.prescribed || recordFieldsFit(r.tab, r.prescribed, r.loadCase, 0);
}

// The prescribed method: a NodeDisp record and a label for every node.
void writePrescribed(const Run& r) {
  const Tables& tab = r.tab;
  commentBlock(kTitlePrescribed);
  line(kOutUnit, "'");
  line(kOutUnit, kHeadDisp);
  dms::wrfmt(kLabelUnit, "(' Heading   Nodes with special displacement : ',A)", kMethodPrescribed);
  for (int32_t k = 0; k < tab.count; ++k) {
    dms::wrfmt(kOutUnit, "(' NodeDisp ',I6,2I10,1P,3E11.3,/,36X,3E11.3,/)", r.loadCase, tab.node[k], 123456,
               tab.d(k, 0), tab.d(k, 1), tab.d(k, 2), tab.d(k, 3), tab.d(k, 4), tab.d(k, 5));
    dms::wrfmt(kLabelUnit, "(' NodeLabel ',I10,A)", tab.node[k], " P ");
  }
}

// Prompts 5 and 6 of the force + spring method, the spring stiffness and the id add, and the
// check that every record field holds its number.
bool askSpring(Run& r) {
  return ask("Spring Stiffness  / 1.0E12/      : ", "the spring stiffness", r.answer, r.why) &&
         readValue(r.answer, r.stiffness, "spring stiffness", r.why) &&
         ask("Number to be added to all IDs    : ", "the ID add", r.answer, r.why) &&
         readValue(r.answer, r.idAdd, "ID add", r.why) && recordFieldsFit(r.tab, r.prescribed, r.loadCase, r.idAdd);
}

// The force + spring method: a spring to ground, its stiffness and a node load for every node,
// and a label for every node.
void writeForceSpring(const Run& r) {
  const Tables& tab = r.tab;
  const double stiffness = r.stiffness;
  dms::wrfmt(kOutUnit, "(A,1P,E12.2)", std::string("# ") + "    Spring Stiffness  : ", stiffness);
  dms::wrfmt(kOutUnit, "(A,I10)", std::string("# ") + "    ID Add            : ", r.idAdd);
  commentBlock(kTitleForce);
  dms::wrfmt(kLabelUnit, "(' Heading   Nodes with special displacement : ',A)", kMethodForce);
  line(kOutUnit, "'");
  line(kOutUnit, "'");
  line(kOutUnit, kHeadSpring);
  for (int32_t k = 0; k < tab.count; ++k) {
    int64_t elem = int64_t{tab.node[k]} + r.idAdd;
    dms::wrfmt(kOutUnit, "(' Sprng2Gr ',3I9)", elem, tab.node[k], elem);
  }
  line(kOutUnit, "'");
  line(kOutUnit, "'");
  line(kOutUnit, kHeadMat);
  for (int32_t k = 0; k < tab.count; ++k) {
    int64_t mat = int64_t{tab.node[k]} + r.idAdd;
    dms::wrfmt(kOutUnit, "(' SpriDiag ',I9,1P,6E10.2)", mat, stiffness, stiffness, stiffness, stiffness, stiffness,
               stiffness);
  }
  line(kOutUnit, "'");
  line(kOutUnit, "'");
  line(kOutUnit, kHeadLoad);
  for (int32_t k = 0; k < tab.count; ++k) {
    dms::wrfmt(kOutUnit, "(' NodeLoad ',2I10,1P,3E15.5,/,30X,3E15.5,/)", r.loadCase, tab.node[k],
               tab.d(k, 0) * stiffness, tab.d(k, 1) * stiffness, tab.d(k, 2) * stiffness, tab.d(k, 3) * stiffness,
               tab.d(k, 4) * stiffness, tab.d(k, 5) * stiffness);
  }
  for (int32_t k = 0; k < tab.count; ++k) dms::wrfmt(kLabelUnit, "(' NodeLabel ',I10,A)", tab.node[k], " F+S ");
}

// The records of the chosen method.
bool writeRecords(Run& r) {
  line(kLabelUnit, " BeginLabel ");
  if (r.prescribed) {
    writePrescribed(r);
    return true;
  }
  if (!askSpring(r)) return false;
  writeForceSpring(r);
  return true;
}

// The screen lines of the error end: the reason, the result files whose writes failed (closed
// here, which names each with the system's reason) and which files are not complete.
void errorEnd(const Run& r, std::string_view why, bool outFailed, bool labelFailed) {
  line(kScreen, "");
  line(kScreen, " *** ERROR *** ");
  if (!why.empty()) line(kScreen, why);
  const std::string out(dms::fxtrim(r.outName)), label(dms::fxtrim(r.labelName));
  if (outFailed) dms::closeResultFile(kOutUnit, out);
  if (labelFailed) dms::closeResultFile(kLabelUnit, label);
  if (r.outOpen && r.labelOpen) line(kScreen, " The files " + out + " and " + label + " are not complete");
  else if (r.outOpen) line(kScreen, " The file " + out + " is not complete");
}

// The end of the run: after the error end the files hold no record; they keep their format, but
// their end lines do not claim them finished: the processed-data file ends in a "not complete"
// comment and the label file gets no end line. A write of a result file that failed (a full
// disk, a file-size limit) is an error end too, named with the system's reason. Returns the exit
// status.
int endRun(const Run& r, bool failed) {
  // The bytes held for the files are written first, so that their failed writes are known.
  dms::unitFlushAll();
  const bool outFailed = r.outOpen && dms::unitWriteStatus(kOutUnit) != 0;
  const bool labelFailed = r.labelOpen && dms::unitWriteStatus(kLabelUnit) != 0;
  if (outFailed || labelFailed) failed = true;
  if (failed) errorEnd(r, r.why, outFailed, labelFailed);
  // A close that fails now (the last bytes) is named by closeResultFile and ends the run as an
  // error end after it, the label file left without its end line.
  bool lateFailure = false;
  if (r.outOpen && !outFailed) {
    line(kOutUnit, "'");
    line(kOutUnit, failed ? kEndNotComplete : kEndOfFile);
    if (dms::closeResultFile(kOutUnit, dms::fxtrim(r.outName)) != 0) lateFailure = !failed;
  }
  if (r.labelOpen && !labelFailed) {
    if (!failed && !lateFailure) line(kLabelUnit, " EndLabel   ");
    if (dms::closeResultFile(kLabelUnit, dms::fxtrim(r.labelName)) != 0) lateFailure = lateFailure || !failed;
  }
  if (lateFailure) {
    errorEnd(r, "", false, false);
    failed = true;
  }
  dms::unitClose(kDispUnit);
  dms::unitCloseAll();
  return failed ? 1 : 0;
}

}  // namespace

int K2V() {
  // Lines for units that are not open go to the screen, never to a file of their own.
  dms::setProgramMessageUnit(kScreen);
  Run r;
  dms::IMASET(r.tab.node, kMaxNodes, 1, 0);
  dms::MATSET(r.tab.disp, kMaxNodes, 6, 0.0);
  DATSTR(r.date, 80, 6);
  K2VBAN();
  // Each step runs only when every step before it succeeded.
  const bool done = openDisplacementFile(r) && openResultFiles(r) && readInput(r) && askMethod(r) && summarise(r) &&
                    writeRecords(r);
  return endRun(r, !done);
}

int k2vMain(int (*routine)()) {
  try {
    return routine();
  } catch (const std::exception& x) {
    // A broken programming contract: what was written so far is kept, the run fails.
    dms::closeAllReporting();
    dms::reportContractViolation(x);
    return 1;
  }
}

}  // namespace k2v
