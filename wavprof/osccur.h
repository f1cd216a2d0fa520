// Oscillating current load of a type-5 record: a steady in-line part and in-line and cross-flow
// oscillations whose frequency follows the flow speed over the diameter, with coefficients
// interpolated in the record's tables at the member's amplitude ratios.
//
// The routines work on the record R itself (a view of its words, 1-based); they change R in
// memory (the chosen data set, the phases and the filtered values of a member-state row).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dms/workspace.h"
#include "seaenv/recordwords.h"

namespace wavprof {

// The parts of a type-5 record, as word numbers in R.
struct Type5Layout {
  int64_t PB = 0, PC = 0, PF = 0, PG = 0;  // tables, member-state rows, data-set list, limit table
  int32_t NA = 0, NB = 0;                  // rows and columns of each table
  double damping = 0;                      // damping factor
  int32_t nSets = 0;                       // number of data sets
  int32_t nRows = 0;                       // member-state rows that lie in R

  // Word k (seaenv::oscillating) of data set j, and of member-state row r, as word numbers in R.
  int64_t setWord(int64_t j, int64_t k) const {
    return PF + seaenv::entryWord(j, seaenv::oscillating::kSetWords, k) - 1;
  }
  int64_t rowWord(int64_t r, int64_t k) const {
    return PC + seaenv::entryWord(r, seaenv::oscillating::kRowWords, k) - 1;
  }
};
// The layout of R; false when its header, data sets, tables or limit table do not lie in R (or
// NB < 8).
bool type5Layout(dms::ConstWorkSpace R, Type5Layout& out);

// Load05a: in-line and cross-flow force per unit length (N/m) FX, FY of member-state row r, end
// e, for diameter D (m), flow speed s (m/s), member velocity in-line ui and cross-flow uc (m/s);
// damping option and the coefficients of MEMREC words 21 to 24 (c21, c22 damping, c24 amplitude
// factor, st the frequency coefficient of word 23).
void Load05a(int32_t r, const Type5Layout& lay, double D, double s, dms::WorkSpace R, double& FX, double& FY,
             int32_t damping, double c21, double c22, double uc, double ui, double c24, int32_t e, double st);
// Load05b: the NB coefficients q at (x, y) by inverse distances to the four nearest of the n
// points of the table (column j from word n (j - 1) + 1 of the view); " Imin : " lines on the
// screen for empty slots.
void Load05b(double x, double y, std::span<double> q, dms::ConstWorkSpace table, int32_t n, int32_t nb);
// Mult05: E5 moves towards |uc|; the mean in-line coefficient q3 grows with E5 / (6.28319 q4).
void Mult05(double& q3, double& q4, double c24, double D, double uc, double& e5, double st);
// Pick05: the data set (from 1) whose ratio value over D / Dr (or its inverse) lies nearest 1
// among the sets with the key; 1 when none is chosen or Dr <= 0.
int32_t Pick05(dms::ConstWorkSpace R, const Type5Layout& lay, double D, double Dr, int32_t key);
// Ramp05: out = (1 - p q) b + p q a when p > 0, else out unchanged.
void Ramp05(double a, double b, double& out, double p, double q);
// Shift05: filters the member velocity into row r's end e (E1, E2) with weight c19 st and takes
// it off the flow v and the member velocity mvel (x and y).
void Shift05(int32_t r, int32_t e, const Type5Layout& lay, dms::WorkSpace R, double c19, double st,
             std::span<double> v, std::span<double> mvel);
// Sign05: sign sigma of the cross-flow part from the end part E (words 1..7 of the view) and uc;
// E6 := sigma.
void Sign05(dms::WorkSpace E, double uc, double& sigma);

}  // namespace wavprof
