// FILOPN and FILCLS on the unit table.
#include "dms/filopn.h"

#include <cstdint>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"

namespace dms {
namespace {

// First line of FILOPN's failure reports; a second wrfmt call adds the reason. The three slashes
// put three empty lines before it.
constexpr std::string_view kOpenError = "(/,/,/,' *** ERROR DURING OPENING OF FILE UNIT',I5)";

}  // namespace

// One instance serves the whole program. The reference stays valid, but a later FILOPN changes
// what it shows, so copy a value that must outlast the next open.
FilopnState& filopnState() {
  static FilopnState s;
  return s;
}

void FILOPN(std::string_view name, int32_t unit, int32_t status, int32_t access, int32_t form, int32_t blank,
            int32_t recl, int32_t echo, int32_t msgUnit, int32_t& ierr, FileUse use) {
  if (unit < 1 || unit > 99) {
    if (msgUnit > 0) {
      wrfmt(msgUnit, kOpenError, unit);
      wrfmt(msgUnit, "(5X,'ILLEGAL FILE UNIT')");
    }
    ierr = -901;
    return;
  }
  FilopnState& s = filopnState();
  ierr = 0;
  s.status = fxtext("UNKNOWN", 7);
  s.access = fxtext("SEQUENTIAL", 10);
  s.form = fxtext("FORMATTED", 11);
  s.blank = fxtext("NULL", 4);
  if (status == 2) s.status = fxtext("OLD", 7);
  if (status == 3) s.status = fxtext("NEW", 7);
  if (status == 4) s.status = fxtext("SCRATCH", 7);
  const bool direct = access == 20 || access == 30;
  // The default for direct access is set before the form code is looked at, so an explicit code
  // wins: access 20 with form 1 ends as FORMATTED, with form 0 as UNFORMATTED.
  if (direct) s.form = fxtext("UNFORMATTED", 11);
  if (form == 1) s.form = fxtext("FORMATTED", 11);
  if (form == 2) s.form = fxtext("UNFORMATTED", 11);
  if (access == 20) {
    // The record length in characters of a formatted file must fit the 32-bit word too.
    const int64_t length = form == 1 ? int64_t{recl} * 4 : int64_t{recl};
    // The product is taken in 64 bits, so the test itself cannot overflow: 600000000 words make
    // 2400000000 characters, above 2147483647, and are refused before unitOpen is called.
    if (recl <= 0 || length > INT32_MAX) {
      s.recl = 0;
      if (msgUnit > 0) {
        wrfmt(msgUnit, kOpenError, unit);
        wrfmt(msgUnit, "(5X,'ILLEGAL RECORD LENGTH =',I5)", recl);
      }
      ierr = -902;
      return;
    }
    s.recl = static_cast<int32_t>(length);
    s.access = fxtext("DIRECT", 10);
  } else if (access == 30) {
    s.recl = 128;
    s.access = fxtext("DIRECT", 10);
  } else {
    s.recl = 0;
  }
  // The form is padded to 11 characters, so a plain == with the 9-letter word would fail; fxequal
  // ignores the trailing blanks.
  const bool formatted = fxequal(s.form, "FORMATTED");
  if (formatted && blank == 1) s.blank = fxtext("ZERO", 4);

  UnitOpenSpec spec;
  const bool scratch = status == 4;
  if (!scratch) spec.name = std::string(name);
  spec.status = s.status;
  spec.access = s.access;
  spec.form = s.form;
  spec.recl = direct ? s.recl : 0;
  spec.blank = formatted ? s.blank : "NULL";
  // Just these opens ask for read-only access; a NEW, SCRATCH, UNKNOWN or direct open leaves the
  // action at its default even when the caller passes Read.
  if (use == FileUse::Read && status == 2 && !direct) spec.action = "READ";
  const int rc = unitOpen(unit, spec);
  if (rc != 0) {
    if (msgUnit > 0) {
      wrfmt(msgUnit, kOpenError, unit);
      wrfmt(msgUnit, "(5X,'ERROR CODE =',I5,'  (SYSTEM PARAMETER)')", rc);
    }
    ierr = -rc;
    return;
  }
  ierr = rc;
  if (echo > 0 && msgUnit > 0) {
    if (scratch) {
      wrfmt(msgUnit, "(/,/,/,5X,'A SCRATCH FILE IS OPENED ON UNIT NO.',I4)", unit);
    } else {
      wrfmt(msgUnit, "(/,/,/,5X,'FILE  ',A,/,5X,'IS OPENED ON UNIT NO.',I4)", name, unit);
    }
    wrfmt(msgUnit,
          "(5X,'FILE CHARACTERISTICS :',/,10X,'STATUS =',A7,/,10X,'ACCESS =',A10,/,10X,'FORM   =',A11,/,10X,"
          "'LENGTH =',I5,' WORDS/BYTES PER RECORD (SECTOR)')",
          s.status, s.access, s.form, s.recl);
    if (formatted) wrfmt(msgUnit, "(10X,'BLANK  =',A4)", s.blank);
  }
}

void FILCLS(int32_t unit, int32_t disp, int32_t echo, int32_t msgUnit, int32_t& ierr) {
  ierr = 0;
  const std::string_view disposition = disp == 1 ? "KEEP" : disp == 2 ? "DELETE" : "";
  const int rc = unitClose(unit, disposition);
  if (rc != 0) {
    if (msgUnit > 0) {
      wrfmt(msgUnit,
            "(/,/,/,' *** ERROR DURING CLOSING OF FILE UNIT',I5,/,5X,'ERROR CODE =',I5,'  (SYSTEM PARAMETER)')",
            unit, rc);
    }
    ierr = -rc;
    return;
  }
  // Unit 0 is accepted here but not for the error lines above: with echo on, a close with message
  // unit 0 reports success yet stays silent on failure.
  if (echo > 0 && msgUnit >= 0) {
    wrfmt(msgUnit, "(/,/,/,5X,'FILE CONNECTED TO UNIT NO.',I5,'  IS CLOSED')", unit);
  }
}

}  // namespace dms
