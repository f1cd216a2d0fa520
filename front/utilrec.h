// Utilisation recomputation of Trov: a simple interaction utilisation of every beam's cross
// section at end 1, end 2 and the middle, stored in memory into the beams' result words of
// RELPA (the database is never written).
//
// Forces at a point: N, Qy, Qz, Mx, My, Mz (the order of TFLE and TMIDFO). Property row: the
// geometry's TGEPA row (1 A, 3 Iy, 4 Iz, 5 Wpy, 6 Wpz, 7 ASy, 8 ASz, 9 Wx, 10-13 by type).
// Ratios: n = N/(A fy), qy = Qy/(ASy fy/s3), qz = Qz/(ASz fy/s3), mx = Mx/(Wx fy/s3), with
// s3 = 1.732051 (single precision); fy in the database's unit.
#pragma once

#include <array>
#include <cstdint>

#include "dms/arrview.h"

namespace front {

// The words of a TGEPA property row that the utilisations read (words 1 to 13).
inline constexpr int32_t PROPERTY_WORDS_READ = 13;

// Trov_Util_Aux1: for every element of type 15 (beam), mode -1 stores the equivalent stress
// u fy k (k brings fy to MPa) and mode +1 the utilisation u, less 1, into RELPA words 8-10 and
// 11-13 (points end 1, end 2, middle); mode -2 stores into words 11-13 the stress from the stored
// plastic utilisation. A point's value is the undefined value when a force it uses, the yield
// stress or a property word its section type reads is undefined. Section types other than 1-4,
// and beams whose geometry, property row or force range lies outside its array, are left
// unchanged; words 11-13 are stored only when MXELRE is 13 or more.
void Trov_Util_Aux1(int32_t nel, const dms::IntArr& meltyp, const dms::IntArr& melgeo,
                    const dms::IntArr& mgetyp, const dms::RealArr& tgepa, int32_t mxgepr,
                    const dms::RealArr& relpa, int32_t mxelre, const dms::RealArr& tfle,
                    const dms::IntArr& mpevec, const dms::RealArr& tmidfo, int32_t mode);
// UTIBOX: box: u = 1 + |n| + |my| + |mz| - sqrt(max(1e-30, 1 - mx^2 - qy^2 - qz^2)),
// my = My/(Iy/(h/2) fy), mz = Mz/(Iz/(b/2) fy), b = P10 + P12, h = P11 + P13.
double UTIBOX(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy);
// UTIGEN: general section: u = |n| + sqrt(my^2 + mz^2) + sqrt(mx^2 + qy^2 + qz^2),
// my = My/(Wpy fy), mz = Mz/(Wpz fy).
double UTIGEN(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy);
// UTIISE: I or H section: u = 1 + |n| + |my| + |mz| - sqrt(max(1e-30, 1 - qy^2 - qz^2)),
// b = (P10 - 2 P11)/4, h = 2 P13/b + P11, my = My/(Iy/(h/2) fy), mz = Mz/(Iz/(b/2) fy).
double UTIISE(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy);
// UTIPIP: pipe: u = |n| + sqrt(my^2 + mz^2) + sqrt(mx^2 + qy^2 + qz^2), r = (P10 + P11)/2,
// my = My/(Iy/r fy), mz = Mz/(Iz/r fy).
double UTIPIP(const std::array<double, 6>& f, const std::array<double, PROPERTY_WORDS_READ>& p, double fy);

// The multiplier that brings a yield stress to MPa: 1 (MPa), 0.001 (kPa) or 1e-6 (Pa), by the
// single-precision bounds 0.1, 1e4, 10000.1, 1e7, 10000100 and 1e16.
double unitMultiplier(double fy);

}  // namespace front
