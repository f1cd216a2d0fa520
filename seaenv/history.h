// Load-history functions f(t) of the rows of TIMHST (types 1 to 7) and the list of load cases
// active at a time with their factors or factor increments.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dms/workspace.h"

namespace seaenv {

// GTLVEC: load cases of the (load case, history) pairs of loahst (nlohst pairs, 32-bit words)
// whose factor f(t) (dt < 0 or type 3) or increment f(t) - f(t - dt) exceeds 1e-9 in magnitude,
// in the order of loahst; timhst holds rows of mxthst words. count entries are written to cases
// and factors. On failure (a history that fails, a pair or row beyond its array, lists too short)
// the error line goes to unit lun, ierr is lowered by one and count is 0.
void GTLVEC(dms::ConstWorkSpace loahst, int32_t nlohst, dms::ConstWorkSpace timhst, int32_t mxthst, double t,
            double dt, int32_t& count, std::span<int32_t> cases, std::span<double> factors, int32_t lun,
            int32_t& ierr);
// True when every history that a pair of loahst (nlohst pairs) names is a row of timhst (rows of
// mxthst words) and, for a type the program knows, the row holds the words its type reads, so
// that a width that disagrees with the stored rows is refused rather than read as other rows'
// words. Otherwise false with the error word lowered by one after the line of TIMHST on lun
// (dms::holdsRows, dms::rowsHoldWordsRead: "... the N words read of each history").
// The line is also in *line when given.
bool historiesFit(dms::ConstWorkSpace loahst, int32_t nlohst, dms::ConstWorkSpace timhst, int32_t mxthst, int32_t lun,
                  int32_t& ierr, std::string* line = nullptr);
// RAMPN: smooth ramp from 0 (s <= 0) to 1 (s >= 1) of order n, value 0.5 at s = 0.5.
double RAMPN(double s, int32_t n);
// TABEQD: value at time t (s) of n samples v taken at times 0, dt, 2 dt, ...; held constant
// outside; TAB_NONE for fewer than 2 samples or samples beyond the record.
double TABEQD(double t, dms::ConstWorkSpace v, double dt, int32_t n);
// TIMF01: table of (t, f) pairs.
double TIMF01(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMF02: harmonic A sin(2 pi (t - t0) / T - phase) for N periods from t0.
double TIMF02(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMF03: quarter-sine rise to a factor, held until the end time.
double TIMF03(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMF04: smooth step from 0 to a level between t1 and t2.
double TIMF04(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMF05: harmonic switched on by a smooth step.
double TIMF05(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMF06: equidistant samples.
double TIMF06(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMF07: smooth transition from v1 to v2 between t1 and t2.
double TIMF07(double t, dms::ConstWorkSpace rec, int32_t& ierr);
// TIMFUN: value f(t) of a load-history record by its type; an unknown type returns the last value
// and lowers ierr by one, a failing type lowers ierr by one.
double TIMFUN(double t, dms::ConstWorkSpace rec, int32_t& ierr);

}  // namespace seaenv
