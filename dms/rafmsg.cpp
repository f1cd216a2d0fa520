/*
 * Turns a message number into printed lines. RFMTXT finds the text, severity and detail level, the
 * severity picks the marker and output units, and RFMESS writes a header, an optional detail line,
 * the filled-in text and, for 1034 to 1036, a reason. RFFSTA maps a failed transfer's status to a
 * number and prints it through RFMESS. Units, clock, current slot, MFP entry and last transfer
 * status come from rafState(), so what was stored there last decides where a message goes and what
 * it shows.
 */
#include "dms/rafmsg.h"

#include <array>
#include <cstdlib>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/rafformat.h"
#include "dms/rafstate.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace dms {

namespace {

// A defined catalogue entry: number, severity, detail level, text.
struct RafMessage {
  int32_t no;
  int32_t severity;
  // 0 gives no detail line, 1 names the file, 2 adds the array, 3 its address and 4 the elements
  // last written.
  int32_t detail;
  std::string_view text;
};

// RFMTXT searches from the top and takes the first match, so the order is free but a repeated
// number would hide the later entry. Severities must stay within 1..4, because RFMESS indexes its
// tables with severity - 1. Numbers without an entry, such as 1044 and 1068, get their severity
// from decadeSeverity.
constexpr RafMessage RAF_CATALOGUE[] = {
    {1000, 1, 0, "QUENDO version 1.0 - Random Access File LIBrary"},
    {1001, 1, 1, "QUENDO file opened"},
    {1002, 1, 1, "QUENDO file initialized"},
    {1003, 1, 4, "Array read from file"},
    {1004, 1, 4, "Array written to file"},
    {1010, 2, 1, "File converted from QUENDO revision <A>"},
    {1011, 2, 1, "File converted from computer type <A>"},
    {1012, 2, 1, "No QUENDO file open with this number"},
    {1020, 3, 1, "File is not a QUENDO file"},
    {1021, 3, 1, "QUENDO file generated on another computer (<A>)"},
    {1022, 3, 1, "No QUENDO open/initialize routine called for this file"},
    {1023, 3, 1, "File is read locked"},
    {1024, 3, 1, "File is write locked"},
    {1025, 3, 4, "Array type mismatch"},
    {1026, 3, 4, "Array length mismatch (too few elements specified)"},
    {1027, 3, 4, "Array length mismatch (too many elements specified)"},
    {1028, 3, 1, "Too old QUENDO file (version <A>)"},
    {1029, 3, 1, "Too new QUENDO file (version <A>) - update program"},
    {1030, 3, 4, "Corrupt MFP: Negative file address"},
    {1031, 3, 4, "Corrupt MFP: Negative file address"},
    {1032, 3, 4, "Corrupt MFP: Unknown datatype no (<I>)"},
    {1033, 3, 4, "Corrupt MFP: Negative no of elements (<I>)"},
    {1034, 3, 1, "Cannot open file - Computer's error flag = <I>"},
    {1035, 3, 4, "Cannot write to file - Computer's error flag = <I>"},
    {1036, 3, 4, "Cannot read from file - Computer's error flag = <I>"},
    {1037, 3, 0, "File no already in use for another QUENDO file"},
    {1038, 3, 0, "Attempt to open more than <I> QUENDO files simultanously"},
    {1039, 3, 0, "Attempt to reinitialize the file without close and reopen"},
    {1040, 3, 0, "Illegal file status code (Not NEW, OLD or UNKNOWN)"},
    {1041, 3, 4, "Illegal file no in FFILE"},
    {1042, 3, 4, "Illegal operation code in FFILE"},
    {1043, 3, 4, "Negative file address in FFILE"},
    {1045, 3, 4, "Negative word count in FFILE"},
    {1046, 3, 0, "Attempt to define max no of arrays in file as zero or negative"},
    {1047, 3, 4, "Attempt to allocate an already allocated array"},
    {1048, 3, 4, "Attempt to read a non-allocated array"},
    {1049, 3, 0, "Illegal array numbers (or wrong order) specified for delete"},
    {1050, 4, 1, "Core copy of CHKEY corrupted (overwritten) during execution"},
    {1060, 3, 1, "Inconsistent CHKEY: MFPADR = <I> is illegal"},
    {1061, 3, 1, "Inconsistent CHKEY: MFPMAX = <I> is illegal"},
    {1062, 3, 1, "Inconsistent CHKEY: MFPCUR = <I> is illegal"},
    {1063, 3, 1, "Inconsistent CHKEY: MFPNXT = <I> is illegal"},
    {1064, 3, 0, "Inconsistent CHKEY: Decode error - Computer's error flag=<I>"},
    {1065, 3, 0, "Cannot open internal scratchfile - Computer's error flag=<I>"},
    {1066, 3, 0, "Cannot write internal scratchfile - Computer's error flag=<I>"},
    {1067, 3, 0, "Cannot read internal scratchfile - Computer's error flag=<I>"},
    {1069, 3, 4, "Attempt to access an array outside allocated MFP range"},
    {1070, 3, 1, "Cannot read files generated on <A>"},
    {1071, 3, 1, "Cannot generate files for <A>"},
};

// Severity names (11 characters) and markers (3 characters) of severities 1..4.
constexpr std::array<std::string_view, 4> SEVERITY_NAME{"INFO       ", "WARNING    ", "ERROR      ", "FATAL ERROR"};
constexpr std::array<std::string_view, 4> SEVERITY_MARK{"---", "===", "***", "!!!"};

// A message line is thus 75 characters long: a blank, the 3-character mark, a blank and these 70.
constexpr int32_t TEXT_LEN = 70;
// Wider than what is printed, because squeezing removes the blanks of padded fields before the cut
// to WRITE_LEN.
constexpr std::size_t LINE_LEN = 100;
constexpr std::size_t WRITE_LEN = 79;

// Severity of an undefined number by its decade.
int32_t decadeSeverity(int32_t code) {
  // RFMTXT has already dealt with codes outside 1000..1079. So 1005 gives INFO, 1015 WARNING, 1055
  // FATAL and 1044 falls through to ERROR.
  if (code < 1010) return RAF_INFO;
  if (code < 1020) return RAF_WARNING;
  if (code >= 1050 && code < 1060) return RAF_FATAL;
  return RAF_ERROR;
}

// Writes a built line, squeezed, to both units of the severity as "(1X,A)" with 79 characters.
void writeSqueezed(std::string& line, const std::array<int32_t, 2>& units) {
  // Squeezing must come before the cut, or padding would use up the 79 columns. The view below
  // points into line, which therefore stays unchanged until the writes are done.
  RFSQZB(line);
  const std::string_view out = std::string_view(line).substr(0, WRITE_LEN);
  for (int32_t u : units)
    if (u != 0) wrfmt(u, "(1X,A)", out);
}

}  // namespace

void RFMTXT(int32_t code, std::string& text, int32_t& severity, int32_t& detail) {
  text = std::string(TEXT_LEN, ' ');
  // The number itself goes into the text here; ten columns hold the largest value RFMESS can pass,
  // 2147483647.
  if (code < 1000 || code > 1079) {
    wrtext(text, "('Error no',I10,' (No text defined for this error number)')", code);
    severity = RAF_ERROR;
    detail = 0;
    return;
  }
  for (const RafMessage& m : RAF_CATALOGUE) {
    if (m.no == code) {
      fxassign(text, m.text);
      severity = m.severity;
      detail = m.detail;
      return;
    }
  }
  fxassign(text, "NOT YET DEFINED");
  severity = decadeSeverity(code);
  detail = 0;
}

void RFSQZB(std::string& line) {
  std::size_t last = line.find_last_not_of(' ');
  if (last == std::string::npos) return;
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i <= last; ++i) {
    // Skips a blank that has another one after it, so the last blank of a run survives: "a   b"
    // becomes "a b". A leading run also shrinks to one blank.
    if (line[i] == ' ' && i + 1 <= last && line[i + 1] == ' ') continue;
    out.push_back(line[i]);
  }
  // The removed blanks come back at the end, so the line keeps its length.
  out.resize(line.size(), ' ');
  line = std::move(out);
}

void RFSUBS(std::string& text, int32_t integer, std::string_view string) {
  const std::size_t len = text.size();
  // "<I>" is filled before "<A>" is looked for, so an "<I>" inside the inserted string is left as
  // it stands.
  std::size_t at = text.find("<I>");
  if (at != std::string::npos) {
    std::string rep = "<UNKNOWN>";
    if (integer != RAF_UNKNOWN_INT) {
      std::string field(10, ' ');
      wrtext(field, "(I10)", integer);
      // Drops the left padding: -7 is written as eight blanks and "-7", and the field is taken
      // from position 8. An all-blank field would give an empty replacement.
      rep = field.substr(field.find_first_not_of(' ') == std::string::npos ? 10 : field.find_first_not_of(' '));
    }
    text = fxtext(text.substr(0, at) + rep + text.substr(at + 3), len);
  }
  at = text.find("<A>");
  if (at != std::string::npos) {
    text = fxtext(text.substr(0, at) + std::string(fxtrim(string)) + text.substr(at + 3), len);
  }
}

void RFDATE(std::string& stamp, int32_t form) {
  int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const RafClock clock = rafState().clock;
  // A clock set in the state replaces the platform's, which lets tests expect exact stamps.
  if (clock != nullptr) clock(y, mo, d, h, mi, s);
  else DATTIM(y, mo, d, h, mi, s);
  std::string work(20, ' ');
  // The hour has a four-column field with two digits, hence two blanks between date and time:
  // "20240105  134512".
  if (form == 1) {
    wrtext(work, "(I4.2,2I2.2,I4.2,2I2.2)", y, mo, d, h, mi, s);
  } else if (form == 2) {
    // I3.2 puts one blank before the two-digit hour, which separates it from the date: "24-01-05
    // 13:45:12".
    wrtext(work, "(I2.2,'-',I2.2,'-',I2.2,I3.2,':',I2.2,':',I2.2)", y % 100, mo, d, h, mi, s);
  }
  fxassign(stamp, work);
}

void RFMESS(int32_t& code, std::string_view routine, int32_t label, int32_t integer, std::string_view text) {
  // Negating in 64 bits keeps the smallest 32-bit number from overflowing; it is then cut to
  // 2147483647.
  const int64_t absCode = code < 0 ? -int64_t{code} : int64_t{code};
  const int32_t no = absCode > 2147483647 ? 2147483647 : static_cast<int32_t>(absCode);
  // Set before the early return below, so an error whose severity has no unit comes back positive.
  code = no;
  std::string msg;
  int32_t sev = 0, detail = 0;
  RFMTXT(no, msg, sev, detail);
  const RafState& st = rafState();
  const std::array<int32_t, 2>& units = st.units[static_cast<std::size_t>(sev - 1)];
  if (units[0] == 0 && units[1] == 0) return;

  std::string stamp(17, ' ');
  RFDATE(stamp, 2);
  const std::string_view mark = SEVERITY_MARK[static_cast<std::size_t>(sev - 1)];
  std::string line(LINE_LEN, ' ');
  if (label == 0) {
    wrtext(line, "(A,' QUENDO ',A,' - ',A,' - Routine ',A,':')", mark, SEVERITY_NAME[static_cast<std::size_t>(sev - 1)],
           stamp, routine);
  } else {
    wrtext(line, "(A,' QUENDO ',A,' - ',A,' - Routine ',A,' - Label ',I10,':')", mark,
           SEVERITY_NAME[static_cast<std::size_t>(sev - 1)], stamp, routine, label);
  }
  writeSqueezed(line, units);

  if (detail > 0) {
    const RafSlot* slot = rafCurrentSlot();
    // A slot holds -u while its key record is not yet accepted; the message shows the plain unit
    // number, or 0 without a current slot.
    const int32_t unit = slot == nullptr ? 0 : std::abs(slot->unit);
    // The entry located last, which need not belong to the call that raises the message.
    const RafEntry& e = st.entry;
    line.assign(LINE_LEN, ' ');
    switch (detail) {
      case 1:
        wrtext(line, "(A,1X,'File ',I3,' / Msg_no ',I5,':')", mark, unit, no);
        break;
      case 2:
        wrtext(line, "(A,1X,'File ',I3,' / Array ',I8,' / Msg_no ',I5,':')", mark, unit, e.arrno, no);
        break;
      case 3:
        wrtext(line, "(A,1X,'File ',I3,' / Array ',I8,' / Address ',I8,' / Msg_no=',I5,':')", mark, unit, e.arrno,
               e.address, no);
        break;
      default:
        wrtext(line, "(A,1X,'File ',I3,' / Array ',I8,' / Address ',I8,' / Elements ',I8,' / Msg_no ',I5,':')", mark,
               unit, e.arrno, e.address, e.used, no);
        break;
    }
    writeSqueezed(line, units);
  }

  // The text line is not squeezed, so the blanks in "Error no       999" remain.
  RFSUBS(msg, integer, text);
  for (int32_t u : units)
    if (u != 0) wrfmt(u, "(1X,A,1X,A)", mark, msg);
  // The messages whose number is the platform's error number or the unit table's status are
  // followed by a line with its text. A routine that passes on a failed transfer's number has no
  // flag of its own: the line gives the text of the last transfer that failed.
  if (no == 1034 || no == 1035 || no == 1036) {
    const int32_t last = st.lastTransferStatus;
    // A positive integer is explained directly. With RAF_UNKNOWN_INT, 1035 and 1036 fall back on
    // the last status RFFSTA stored, while 1034 concerns opening a file, not a transfer, and says
    // that no flag was passed. Zero or another negative integer gives no line.
    const std::string reason = integer > 0                                     ? unitStatusText(integer)
                               : integer == RAF_UNKNOWN_INT && last > 0 && no != 1034
                                   ? unitStatusText(last) + " (flag " + std::to_string(last) + " of the message before)"
                               : integer == RAF_UNKNOWN_INT ? std::string("no error flag was passed on")
                                                            : std::string();
    if (!reason.empty())
      for (int32_t u : units)
        if (u != 0) wrfmt(u, "(1X,A,1X,A)", mark, reason);
  }
  // Reached only after printing, so a negative code tells the caller that an error was reported.
  if (sev >= RAF_ERROR) code = -no;
}

void RFTRBK(std::string_view routine) {
  for (int32_t u : rafState().units[RAF_ERROR - 1])
    if (u != 0) wrfmt(u, "(/,' *** Error return from ',A)", routine);
}

// Call it only for a failure: a status of 0 with operation 2 would still be reported as 1036.
void RFFSTA(int32_t& status, std::string_view routine, int32_t label, int32_t operation) {
  const int32_t m = status < 0 ? (status == INT32_MIN ? INT32_MAX : -status) : status;
  // Stored before RFMESS runs and kept afterwards, so a later message without its own flag can
  // still give the reason.
  rafState().lastTransferStatus = m;
  int32_t no = m;
  int32_t integer = m;
  if (m >= 991 && m <= 995) {
    // Maps FFILE's own checks onto the catalogue: -991 becomes 1041 and -995 becomes 1045. These
    // texts have no "<I>" to fill.
    no = m + 50;
    integer = 0;
  } else if (operation == RAF_WRITE) {
    no = 1035;
  } else if (operation == RAF_READ) {
    no = 1036;
  }
  // RFMESS changes no: it comes back negative if the message was printed, positive if no unit was
  // set.
  RFMESS(no, routine, label, integer, RAF_DUMMY);
  status = no;
}

}  // namespace dms
