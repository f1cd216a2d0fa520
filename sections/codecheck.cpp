// CodeCheck: the rule dispatch of the member code check, and the four rule front ends.
#include "sections/codecheck.h"

#include <algorithm>
#include <array>

#include "dms/fixtext.h"
#include "dms/recfmt.h"
#include "sections/api_checks.h"
#include "sections/ccdetail.h"
#include "sections/shell_front.h"
#include "sections/sname_lrfd.h"
#include "sections/sname_pipe.h"
#include "sections/sname_wsd.h"

namespace sections {

namespace {

using detail::put;
using detail::word;

// Section kind checked: the TTC chord (type 9 with the chord code in section word 10), else the
// section type.
int32_t sectionKind(int32_t itype, std::span<const double> sect) {
  return itype == 9 && dms::nint(word(sect, 10)) == CCTTC_CODE ? CCTTC_CODE : itype;
}

// After a failing check: the front end's line (layout given) and the caller's word one lower.
void frontEndFailed(std::string_view layout, int32_t lun, int32_t& ierr) {
  if (lun > 0) dms::wrfmt(lun, layout);
  detail::lowerErr(ierr);
}

// The API member checks of the pipe, the I-section (mode 1 LRFD, 2 WSD) and the box (mode 3).
enum class ApiCheck { LrfdPipe, WsdPipe, IBeam, Box };

// Runs the API check of a front end's table. The API checks write no message and never fail.
void apiCheck(ApiCheck which, int32_t mode, int32_t ld, double len, std::span<const double> memb, int32_t nplate,
              std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
              std::span<double> result, int32_t /*lun*/, int32_t& /*ierr*/) {
  switch (which) {
    case ApiCheck::LrfdPipe:
      API_LRFD_Pipe(force, len, memb, ld, plate, sect, result);
      break;
    case ApiCheck::WsdPipe:
      API_WSD_Pipe(force, len, memb, ld, plate, sect, result);
      break;
    case ApiCheck::IBeam:
      API_I_beam(force, len, memb, ld, nplate, plate, sect, mode, result);
      break;
    case ApiCheck::Box:
      API_Box(force, len, memb, ld, nplate, plate, sect, mode, result);
      break;
  }
}

// Shell sections (types 101, 102): the shell buckling check of the element's shell record, the
// section's dimension row. A row whose word 1 is not 101 or 102, or that is shorter than the
// record's fixed head, is no shell record: word 1 keeps 999 and word 20 gets the type, without
// an error. The forces are turned into N (N, Qy, Qz) and N mm (Mx, My, Mz) by the caller's
// factors; a result that is not a finite number becomes 987 as after the other checks.
void shellCheck(int32_t itype, std::span<const double> shell, std::span<const double> force,
                std::span<double> result, int32_t lun, int32_t& ierr, double toN, double toNmm) {
  const int32_t code = shell.empty() ? 0 : dms::nint(shell[0]);
  if (shell.size() < 23 || (code != 101 && code != 102)) {
    put(result, 20, itype);
    return;
  }
  std::array<double, 6> f;
  for (int64_t k = 1; k <= 6; ++k) f[static_cast<size_t>(k - 1)] = word(force, k) * (k <= 3 ? toN : toNmm);
  std::array<int32_t, 1> target{lun};
  COD_1106(result, f, 0, shell, target, ierr);
  if (ierr == 0 && !(result[0] > -1e100 && result[0] < 1e100)) put(result, 1, 987.0);
}

// Clamps the number of check points (result word 52) to what the force rows allow, so that no
// check reads a row that was not supplied. A count of 0 is stored as a positive value below
// one half, which the checks read as no check point.
void clampCheckPoints(std::span<double> result, size_t forceWords) {
  const int32_t rows = static_cast<int32_t>(std::min<size_t>(3, forceWords / 6));
  const int32_t nc = detail::checkPoints(result);
  const int32_t clamped = std::clamp(nc, 0, rows);
  if (clamped != nc) put(result, 52, clamped > 0 ? static_cast<double>(clamped) : 0.25);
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
  int32_t err = 0;
  const int32_t kind = sectionKind(itype, sect);
  put(result, 20, kind);
  if (kind == 1) {
    Sname_LRFD_Pipe(force, len, memb, ld, plate, sect, result, lun, err);
  } else if (kind == 2) {
    I_beam(force, len, memb, ld, nplate, plate, sect, result);
  } else if (kind == CCTTC_CODE) {
    TTC(force, len, memb, ld, nplate, plate, sect, result);
  } else {
    GEN_beam(force, len, memb, sect, ld, nplate, plate, result);
  }
  if (err < 0) frontEndFailed("(/,2X,'*** ERROR IN Sname_LRFD ***')", lun, ierr);
}

void Sname_WDS(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
               std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
               std::span<double> result, int32_t lun, int32_t& ierr) {
  int32_t err = 0;
  const int32_t kind = sectionKind(itype, sect);
  put(result, 20, kind);
  if (kind == 1) {
    Sname_WSD_Pipe(force, len, memb, ld, plate, sect, result, lun, err);
  } else if (kind == 2) {
    I_wsd(force, len, memb, sect, ld, nplate, plate, result);
  } else if (kind == CCTTC_CODE) {
    ttc_wsd(force, len, memb, sect, ld, nplate, plate, result);
  } else {
    GEN_wsd(force, len, memb, sect, ld, nplate, plate, result);
  }
  if (err < 0) frontEndFailed("(/,2X,'*** ERROR IN Sname_WDS ***')", lun, ierr);
}

void API_LRFD(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
              std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
              std::span<double> result, int32_t lun, int32_t& ierr) {
  int32_t err = 0;
  const int32_t kind = sectionKind(itype, sect);
  put(result, 20, kind);
  if (kind == 1) {
    apiCheck(ApiCheck::LrfdPipe, 0, ld, len, memb, nplate, plate, sect, force, result, lun, err);
  } else if (kind == 2) {
    apiCheck(ApiCheck::IBeam, 1, ld, len, memb, nplate, plate, sect, force, result, lun, err);
  } else if (kind == CCTTC_CODE) {
    TTC(force, len, memb, ld, nplate, plate, sect, result);
  }
  // Boxes and every other kind: no check under this rule (word 1 keeps 999).
  if (err < 0) frontEndFailed("(/,2X,'*** ERROR IN API_LRFD ***')", lun, ierr);
}

void API_WDS(int32_t ld, int32_t itype, double len, std::span<const double> memb, int32_t nplate,
             std::span<const double> plate, std::span<const double> sect, std::span<const double> force,
             std::span<double> result, int32_t lun, int32_t& ierr) {
  int32_t err = 0;
  const int32_t kind = sectionKind(itype, sect);
  put(result, 20, kind);
  if (kind == 1) {
    apiCheck(ApiCheck::WsdPipe, 0, ld, len, memb, nplate, plate, sect, force, result, lun, err);
  } else if (kind == 2) {
    apiCheck(ApiCheck::IBeam, 2, ld, len, memb, nplate, plate, sect, force, result, lun, err);
  } else if (kind == 3) {
    apiCheck(ApiCheck::Box, 3, ld, len, memb, nplate, plate, sect, force, result, lun, err);
  } else if (kind == CCTTC_CODE) {
    ttc_wsd(force, len, memb, sect, ld, nplate, plate, result);
  }
  // Every other kind: no check under this rule (word 1 keeps 999).
  if (err < 0) frontEndFailed("(/,2X,'*** ERROR IN API_WDS ***')", lun, ierr);
}

void CodeCheck(int32_t ld, std::string_view rule, int32_t itype, std::span<const double> sect, double len,
               std::span<const double> memb, std::span<const double> force, std::span<const double> work1,
               int32_t nplate, std::span<const double> plate, std::span<const double> work2,
               std::span<double> result, std::span<const double> shell, int32_t lun, int32_t& ierr, double toN,
               double toNmm) {
  (void)work1;  // the caller's work arrays are not used by any check
  (void)work2;
  int32_t err = 0;
  put(result, 1, 999.0);

  auto failed = [&] {
    if (lun > 0) dms::wrfmt(lun, "(/,2X,'*** ERROR IN CodeCheck ***')");
    detail::lowerErr(ierr);
  };

  if (itype == 101 || itype == 102) {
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
      detail::lowerErr(ierr);
      return;
  }

  if (err < 0) {
    failed();
    return;
  }
  const double u = word(result, 1);
  if (!(u > -1e100 && u < 1e100)) put(result, 1, 987.0);
}

}  // namespace sections
