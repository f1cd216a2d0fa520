// Gridded wave field (type 9): elevations tabulated on an x-y grid over a series of time layers,
// valid inside a box and a time window, and the animated sea of a load case that holds one.
//
// Tables and axes are views of record words; a routine that takes a count n reads words 1 .. n
// of its view (the caller checks that the view holds them; Load09b does so for the record).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// What Load09b reports about a point and a time.
struct Load09Result {
  int32_t inside = 0;                 // 1 when the point and the time lie inside the field
  int32_t nt = 0;                     // number of time layers
  int32_t nx = 0, ny = 0, nz = 0;     // numbers of grid points on the axes
  int32_t node = 0;                   // linear node number, 0 when an index lies outside 1..n
  int32_t ix = 0, iy = 0, iz = 0;     // nearest node or lower cell corner
  int32_t i1 = 0, i2 = 0;             // the two time layers, i1 <= i2
  double w = 0;                       // weight of layer i2 against i1
  std::array<double, 12> matrix{};    // 3 x 3 turn into the grid's axes by columns, then the origin
  std::array<double, 24> corners{};   // cell mode: the eight cell corners (x, y, z each)
  std::array<double, 3> rel{};        // position relative to the origin in the grid's axes (m)
};

// DIGFLG: mode 1 packs count flags into decimal digits (flag 1 leading), mode 2 unpacks them;
// a count <= 0 becomes 6, above 10 becomes 10 (in count too). Unpacking leaves the remainder in
// packed.
void DIGFLG(std::span<int32_t> flags, int32_t& packed, int32_t mode, int32_t& count);
// GRDAXI: lower cell index of coordinate r (m) on an axis of n points (flag 1 equidistant:
// axis holds first and last, else all n coordinates) and the cell's bounds lo, hi (m).
void GRDAXI(double r, int32_t n, dms::ConstWorkSpace axis, int32_t flag, int32_t& index, double& lo, double& hi);
// GRDNRS: nearest grid node (ix, iy, iz) to the relative position rel and its node number.
void GRDNRS(std::span<const double, 3> rel, std::span<const int32_t, 3> flags, dms::ConstWorkSpace xaxis,
            dms::ConstWorkSpace yaxis, dms::ConstWorkSpace zaxis, int32_t nx, int32_t ny, int32_t nz, int32_t& ix,
            int32_t& iy, int32_t& iz, int32_t& node);
// GRDTIM: value = (1 - w) D(ix, iy, i1) + w D(ix, iy, i2) of the elevation data from its first
// word; false (value unchanged) when an index lies outside its range or an element outside data.
bool GRDTIM(int32_t i1, int32_t i2, double w, dms::ConstWorkSpace data, int32_t nx, int32_t ny, int32_t ix,
            int32_t iy, double& value);
// GRDTRI: lower cell (ix, iy, iz) around the relative position, its node number and the eight
// corners (x lo, y lo, z lo), (hi, lo, lo), (hi, hi, lo), (lo, hi, lo), then the same at z hi.
void GRDTRI(std::span<const double, 3> rel, std::span<const int32_t, 3> flags, dms::ConstWorkSpace xaxis,
            dms::ConstWorkSpace yaxis, dms::ConstWorkSpace zaxis, int32_t nx, int32_t ny, int32_t nz, int32_t& ix,
            int32_t& iy, int32_t& iz, int32_t& node, std::span<double, 24> corners);
// LOAD09c: elevation (m) of the animated sea of a load case at time t (s) and pos = (x, y, z, g):
// the last regular wave (types 1 to 4) of the listed records (first words in array), replaced by
// the gridded value when the array's first record is a type-9 record that uses its grid and the
// point lies inside it. On failure ierr is lowered by one and the elevation so far is kept.
void LOAD09c(double t, dms::WorkSpace array, std::span<const int32_t> list, int32_t count,
             std::span<const double> pos, double& elev, int32_t lun, int32_t& ierr);
// Load09b: locates position pos and time t (s) in the gridded field of a type-9 record; mode 1
// gives the cell and its corners, any other mode the nearest node (wavprof: always the nearest
// node). A point outside sets the record's outside mark to 1. On failure the error lines go to
// unit lun and ierr is lowered by one.
void Load09b(double t, dms::WorkSpace rec, std::span<const double> pos, Load09Result& out, int32_t mode, int32_t lun,
             int32_t& ierr);
// SEAL09: elevation (m) of the gridded field at time t (s) and pos = (x, y, z, g); 0 outside the
// field and on failure (error lines to unit lun, ierr lowered by one).
double SEAL09(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);
// TABIVE: TABIVL of an equidistant table that starts at 0.
void TABIVE(double x, dms::ConstWorkSpace t, int32_t n, int32_t& i1, int32_t& i2, double& w);
// TABIVL: interval (i1, i2) of an ascending table of n values bracketing x and the weight w of
// i2; (1, 1, 0.5) at or before the first, (n, n, 0.5) at or after the last value.
void TABIVL(double x, dms::ConstWorkSpace t, int32_t n, int32_t& i1, int32_t& i2, double& w);
// TABLOC: the last index whose value lies below x (1 at or before the first, n at or after the last).
int32_t TABLOC(double x, dms::ConstWorkSpace t, int32_t n);
// TABNRS: index of the value nearest x; a point midway between two values goes to the lower one.
int32_t TABNRS(double x, dms::ConstWorkSpace t, int32_t n);

}  // namespace seaenv
