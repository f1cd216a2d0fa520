// CodeCheck: the rule dispatch of the member code check, and the four rule front ends.
#include "sections/codecheck.h"

#include <algorithm>
#include <array>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/recfmt.h"
#include "sections/api_checks.h"
#include "sections/ccdetail.h"
#include "sections/forcewords.h"
#include "sections/resultwords.h"
#include "sections/secrec.h"
#include "sections/sectwords.h"
#include "sections/shell_front.h"
#include "sections/shellwords.h"
#include "sections/sname_lrfd.h"
#include "sections/sname_pipe.h"
#include "sections/sname_wsd.h"

namespace sections {

namespace {

using detail::put;
using detail::word;

// The element as every member check of a front end reads it.
struct CheckArgs {
  int32_t ld;                     // plate row length
  double len;                     // member length (mm)
  std::span<const double> memb;   // member data
  int32_t nplate;                 // plate count
  std::span<const double> plate;  // plate table
  std::span<const double> sect;   // section record
  std::span<const double> force;  // force rows
  std::span<double> result;       // result record
  int32_t lun;                    // message unit
};
using MemberCheck = void (*)(const CheckArgs& a, int32_t& err);

// One front end: its failure line (layout) and the check of each section kind (nullptr: none,
// word 1 keeps 999).
struct FrontEnd {
  std::string_view failLine;
  MemberCheck pipe, iBeam, box, ttc, other;
};

// The steps every front end shares: clear its error word, write word 20 with the kind checked,
// call the kind's check, and after a failing check write its line and lower the caller's word.
void runFrontEnd(const FrontEnd& fe, int32_t itype, const CheckArgs& a, int32_t& ierr) {
  int32_t err = 0;
  const bool chord = isType(itype, SecType::Arbitrary) && dms::nint(word(a.sect, ccsect::kChordCode)) == CCTTC_CODE;
  const int32_t kind = chord ? CCTTC_CODE : itype;
  put(a.result, ccres::kKind, kind);
  const MemberCheck check = isType(kind, SecType::Pipe)    ? fe.pipe
                            : isType(kind, SecType::IBeam) ? fe.iBeam
                            : isType(kind, SecType::Box)   ? fe.box
                            : kind == CCTTC_CODE           ? fe.ttc
                                                           : fe.other;
  if (check != nullptr) check(a, err);
  if (err < 0) {
    if (a.lun > 0) dms::wrfmt(a.lun, fe.failLine);
    dms::lowerError(ierr);
  }
}

// The checks of the four rules as one signature. Only the SNAME pipe checks can fail.
void snameLrfdPipe(const CheckArgs& a, int32_t& err) {
  Sname_LRFD_Pipe(a.force, a.len, a.memb, a.ld, a.plate, a.sect, a.result, a.lun, err);
}
void snameWsdPipe(const CheckArgs& a, int32_t& err) {
  Sname_WSD_Pipe(a.force, a.len, a.memb, a.ld, a.plate, a.sect, a.result, a.lun, err);
}
void iBeamLrfd(const CheckArgs& a, int32_t&) {
  I_beam(a.force, a.len, a.memb, a.ld, a.nplate, a.plate, a.sect, a.result);
}
void iBeamWsd(const CheckArgs& a, int32_t&) {
  I_wsd(a.force, a.len, a.memb, a.sect, a.ld, a.nplate, a.plate, a.result);
}
void ttcLrfd(const CheckArgs& a, int32_t&) { TTC(a.force, a.len, a.memb, a.ld, a.nplate, a.plate, a.sect, a.result); }
void ttcWsd(const CheckArgs& a, int32_t&) {
  ttc_wsd(a.force, a.len, a.memb, a.sect, a.ld, a.nplate, a.plate, a.result);
}
void genLrfd(const CheckArgs& a, int32_t&) {
  GEN_beam(a.force, a.len, a.memb, a.sect, a.ld, a.nplate, a.plate, a.result);
}
void genWsd(const CheckArgs& a, int32_t&) {
  GEN_wsd(a.force, a.len, a.memb, a.sect, a.ld, a.nplate, a.plate, a.result);
}
void apiLrfdPipe(const CheckArgs& a, int32_t&) {
  API_LRFD_Pipe(a.force, a.len, a.memb, a.ld, a.plate, a.sect, a.result);
}
void apiWsdPipe(const CheckArgs& a, int32_t&) { API_WSD_Pipe(a.force, a.len, a.memb, a.ld, a.plate, a.sect, a.result); }
void apiIBeamLrfd(const CheckArgs& a, int32_t&) {
  API_I_beam(a.force, a.len, a.memb, a.ld, a.nplate, a.plate, a.sect, 1, a.result);
}
void apiIBeamWsd(const CheckArgs& a, int32_t&) {
  API_I_beam(a.force, a.len, a.memb, a.ld, a.nplate, a.plate, a.sect, 2, a.result);
}
void apiBoxWsd(const CheckArgs& a, int32_t&) {
  API_Box(a.force, a.len, a.memb, a.ld, a.nplate, a.plate, a.sect, 3, a.result);
}

// The check of each section kind under each rule.
constexpr FrontEnd kSnameLrfd{"(/,2X,'*** ERROR IN Sname_LRFD ***')",
    snameLrfdPipe, iBeamLrfd, genLrfd, ttcLrfd, genLrfd};
constexpr FrontEnd kSnameWsd{"(/,2X,'*** ERROR IN Sname_WDS ***')", snameWsdPipe, iBeamWsd, genWsd, ttcWsd, genWsd};
constexpr FrontEnd kApiLrfd{"(/,2X,'*** ERROR IN API_LRFD ***')", apiLrfdPipe, apiIBeamLrfd, nullptr, ttcLrfd, nullptr};
constexpr FrontEnd kApiWsd{"(/,2X,'*** ERROR IN API_WDS ***')", apiWsdPipe, apiIBeamWsd, apiBoxWsd, ttcWsd, nullptr};

// Shell sections (types 101, 102): the shell buckling check of the element's shell record, the
// section's dimension row. A row whose word 1 is not 101 or 102, or that is shorter than the
// record's fixed head, is no shell record: word 1 keeps 999 and word 20 gets the type, without
// an error. The forces are turned into N (N, Qy, Qz) and N mm (Mx, My, Mz) by the caller's
// factors; a result that is not a finite number becomes 987 as after the other checks.
void shellCheck(int32_t itype, std::span<const double> shellRec, std::span<const double> force,
                std::span<double> result, int32_t lun, int32_t& ierr, double toN, double toNmm) {
  const int32_t code = dms::nint(word(shellRec, shell::kType));
  if (shellRec.size() < shell::kHeadWords || !isShellType(code)) {
    put(result, ccres::kKind, itype);
    return;
  }
  std::array<double, 6> f;
  for (int64_t k = 1; k <= ccforce::kRowWords; ++k) {
    f[static_cast<size_t>(k - 1)] = word(force, k) * (k <= ccforce::kQz ? toN : toNmm);
  }
  std::array<int32_t, 1> target{lun};
  COD_1106(result, f, 0, shellRec, target, ierr);
  if (ierr == 0 && !(word(result, ccres::kUtil) > -1e100 && word(result, ccres::kUtil) < 1e100)) put(result, ccres::kUtil, ccres::kNotFinite);
}

// Clamps the number of check points (result word 52) to what the force rows allow, so that no
// check reads a row that was not supplied. A count of 0 is stored as a positive value below
// one half, which the checks read as no check point.
void clampCheckPoints(std::span<double> result, size_t forceWords) {
  const int32_t rows = static_cast<int32_t>(std::min<size_t>(ccforce::kMiddle, forceWords / ccforce::kRowWords));
  const int32_t nc = detail::checkPoints(result);
  const int32_t clamped = std::clamp(nc, 0, rows);
  if (clamped != nc) put(result, ccres::kCheckPoints, clamped > 0 ? static_cast<double>(clamped) : 0.25);
}

enum class Rule { SnameLrfd, SnameWsd, Norsok, ApiLrfd, ApiWsd, Unknown };

// The rule of a rule name: "SNAME_LRFD" by its first 10 characters, "SNAME_WSD" by 9, "NORSOK"
// by the whole name, "API_LRFD" by 8, "API_WSD" by 7.
Rule ruleOf(std::string_view rule) {
  if (detail::prefixIs(rule, "SNAME_LRFD")) return Rule::SnameLrfd;
  if (detail::prefixIs(rule, "SNAME_WSD")) return Rule::SnameWsd;
  if (dms::fxequal(rule, "NORSOK")) return Rule::Norsok;
  if (detail::prefixIs(rule, "API_LRFD")) return Rule::ApiLrfd;
  if (detail::prefixIs(rule, "API_WSD")) return Rule::ApiWsd;
  return Rule::Unknown;
}

}  // namespace

void Sname_LRFD(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
                std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
                std::span<double> result, int32_t lun, int32_t& ierr) {
  runFrontEnd(kSnameLrfd, itype, {ld, len, memb, nplate, plate, sect, force, result, lun}, ierr);
}

void Sname_WDS(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
               std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
               std::span<double> result, int32_t lun, int32_t& ierr) {
  runFrontEnd(kSnameWsd, itype, {ld, len, memb, nplate, plate, sect, force, result, lun}, ierr);
}

void API_LRFD(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
              std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
              std::span<double> result, int32_t lun, int32_t& ierr) {
  runFrontEnd(kApiLrfd, itype, {ld, len, memb, nplate, plate, sect, force, result, lun}, ierr);
}

void API_WDS(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
             std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
             std::span<double> result, int32_t lun, int32_t& ierr) {
  runFrontEnd(kApiWsd, itype, {ld, len, memb, nplate, plate, sect, force, result, lun}, ierr);
}

void CodeCheck(int32_t ld, std::string_view rule, int32_t itype, std::span<const double> sect, double len,
               std::span<const double> memb, std::span<const double> force, std::span<const double> work1,
               int32_t nplate, std::span<const double> plate, std::span<const double> work2,
               std::span<double> result, std::span<const double> shell, int32_t lun, int32_t& ierr, double toN,
               double toNmm) {
  (void)work1;  // the caller's work arrays are not used by any check
  (void)work2;
  int32_t err = 0;
  put(result, ccres::kUtil, ccres::kNoResult);

  auto failed = [&] {
    if (lun > 0) dms::wrfmt(lun, "(/,2X,'*** ERROR IN CodeCheck ***')");
    dms::lowerError(ierr);
  };

  if (isShellType(itype)) {
    shellCheck(itype, shell, force, result, lun, err, toN, toNmm);
    if (err < 0) failed();
    return;
  }

  // The member data as the checks read it: words beyond the caller's read as 0.8.
  std::array<double, CCMEMB_LEN> mb;
  for (size_t k = 0; k < mb.size(); ++k) mb[k] = k < memb.size() ? memb[k] : 0.8;
  clampCheckPoints(result, force.size());

  switch (ruleOf(rule)) {
    case Rule::SnameLrfd:
      Sname_LRFD(ld, itype, len, mb, nplate, plate, sect, force, result, lun, err);
      break;
    case Rule::SnameWsd:
      Sname_WDS(ld, itype, len, mb, nplate, plate, sect, force, result, lun, err);
      break;
    case Rule::ApiLrfd:
      API_LRFD(ld, itype, len, mb, nplate, plate, sect, force, result, lun, err);
      break;
    case Rule::ApiWsd:
      API_WDS(ld, itype, len, mb, nplate, plate, sect, force, result, lun, err);
      break;
    case Rule::Norsok:
    case Rule::Unknown:
      if (lun > 0) {
        dms::wrfmt(lun, "(/,2X,'*** ERROR IN CodeCheck ***')");
        if (ruleOf(rule) == Rule::Norsok) {
          dms::wrfmt(lun, "(/,/,3X,'\"',A,'\" not implemented yet')", rule);
        } else {
          dms::wrfmt(lun, "(/,/,3X,'\"',A,'\" identificator not recogniced')", rule);
        }
      }
      dms::lowerError(ierr);
      return;
  }

  if (err < 0) {
    failed();
    return;
  }
  const double u = word(result, ccres::kUtil);
  if (!(u > -1e100 && u < 1e100)) put(result, ccres::kUtil, ccres::kNotFinite);
}

}  // namespace sections
