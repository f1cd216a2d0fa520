// Kinematics-only kernels: the water-particle velocity and acceleration (global axes) of one
// wave record at a point with the current at the point added; no submergence factor, no force.
// MEMREC and CURVEC as for the member kernels (wavprof/kernel.h); records are reached through
// walopr and the list as there.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace wavprof {

// LOA08A: one harmonic as a linear record (the form of LOA01A) in global axes.
void LOA08A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
            std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
// WaveKin00: the kernel of the type (1, 2, 4, 7, 8), its MEMREC words 13 to 18 into kin (6
// reals); ws is the work space of the stored kinematics (type 7), member and point number and
// the point table select the stored point. ierr lowered by one on failure.
void WaveKin00(int32_t type, double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double, 6> kin, std::span<double> memrec,
               std::span<const double> curvec, dms::WorkSpace ws, int32_t member, int32_t pointNo,
               std::span<const int32_t> pointTable, int32_t lun, int32_t& ierr);
// WaveKin01, WaveKin02, WaveKin04: linear, Stokes and tabulated records of the list; WaveKin08:
// the harmonics of the first listed record.
void WaveKin01(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr);
void WaveKin02(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr);
void WaveKin04(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr);
void WaveKin08(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr);
// WaveKin01a, WaveKin01b: one linear record in global axes (the forms of LOA01A and LOA01B).
void WaveKin01a(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
                std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
void WaveKin01b(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
                std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr);
// WaveKin07: stored kinematics of a type-7 record at stored point pointTable(member) + pointNo - 1.
void WaveKin07(double t, dms::WorkSpace rec, int32_t member, int32_t pointNo, std::span<const double> point,
               std::span<double> memrec, std::span<const double> curvec, std::span<const int32_t> pointTable,
               dms::WorkSpace ws, int32_t lun, int32_t& ierr);

}  // namespace wavprof
