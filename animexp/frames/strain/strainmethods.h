// The strain methods of a beam: from the plastic end deformations of one segment (and its end
// forces) to the strain records (e0, ka, kb) of its two ends. The general method (GTSTRA, with
// the tube model STRAN1, STRAN2 and Stran5 for pipes), the simplified one (MSC_1028 and MSC_1026
// with MSCFAC, MSCPLN and MSCRES), the segment values STRDEF and the dent reduction DENTRD.
//
// A station (one end's record) whose computation meets a zero or non-finite divisor (a length,
// a hinge length, the radius, the length multiplier, the squash load, the yield strain) or gives
// a non-finite value is stored as 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dms/arrview.h"

namespace animexp {

using EndValues = std::array<double, 12>;    // end 1 words 1-6, end 2 words 7-12
using StrainResult = std::array<double, 6>;  // end-1 record (e0, ka, kb), end-2 record
using StrainRecord = std::array<double, 3>;
using SectionProps = std::array<double, 20>;  // the property record of GEO2CR

// The property records of the geometries met in one pass over the elements, each computed once
// (a geometry's section type is fixed, so a record computed again would be the same).
class SectionCache {
 public:
  // The record of geometry geo (1-based) from its dimension row; false after GEO2CR's lines when
  // it refuses the row (a refused row is not kept).
  bool lookup(int64_t geo, std::span<const double> row, int32_t sectype, SectionProps& p, int32_t unit);

 private:
  std::vector<SectionProps> props_;
  std::vector<bool> known_;
};

// The hardening data of a material: h1 multiplies the yield stress, h2 is a strain, h3 multiplies
// the yield strain.
struct Hardening {
  double h1 = double{1.3f}, h2 = double{0.15f}, h3 = double{20.0f};
};
// THAPA row `material` (mxhapr words; words beyond the row or the table read as 0): words 26-28
// when mxhapr is at least 28 and word 26 is at least 1e-6, else the defaults (1.3, 0.15, 20 as
// 4-byte reals).
Hardening hardeningOf(const dms::RealArr& thapa, int32_t mxhapr, int64_t material);

// STRAN2: the strain (non-negative) of a plastic deformation measure beta for yield strain epsy,
// hardening h, length L and radius R. ierr is never set.
double STRAN2(double beta, double epsy, const Hardening& h, double L, double R, int32_t unit, int32_t& ierr);

// Stran5: splits the strain eps of an end into its plane values (e0, ka, kb); u the end's axial
// deformation, thetaR = sqrt(thy^2 + thz^2), X the length multiplier, R the radius, end 1 or 2.
// beta below 1e-9 gives 0; thetaR 0 gives no curvature. Another end sets ierr -1 after
// "*** ERROR IN Stran5            ***" through MSGSTO.
void Stran5(double eps, double u, double thetaR, double beta, double thy, double thz, double X, double R, int32_t end,
            StrainRecord& out, int32_t unit, int32_t& ierr);

// STRAN1: the tube model of a pipe of area A and radius R: the strains of both ends (s1, s2),
// their plane values and the auxiliary record (ac, X).
void STRAN1(const EndValues& def, const EndValues& forces, double A, double R, double L, double fy, double E,
            double& s1, double& s2, double Lb, std::array<double, 2>& aux, double Mpy, double Mpz,
            StrainResult& planes, const Hardening& h, int32_t unit, int32_t& ierr);

// GTSTRA: the general method for a segment of section type sectype and dimension row row:
// pipes by STRAN1 (with fibreOnly the result is (s1, 0, 0, s2, 0, 0)), I and box sections by
// hinge lengths; other types give 0. A refused row writes "", "  *** ERROR IN GTSTRA ***" and
// lowers ierr. With a cache, the row's property record is taken from it as geometry geo.
void GTSTRA(const EndValues& def, const EndValues& forces, double L, int32_t sectype, std::span<const double> row,
            double fy, double E, double Lb, bool fibreOnly, const Hardening& h, StrainResult& result,
            std::array<double, 2>& aux, int32_t unit, int32_t& ierr, SectionCache* cache = nullptr,
            int64_t geo = 0);

// MSC_1028: the ratios ry, rz of the elastic to the plastic modulus and the half dimensions hy,
// hz of a pipe, I or box section (0 for other types). A refused row sets ierr -1 after
// "*** ERROR IN MSC_1028            ***" through MSGSTO.
void MSC_1028(int32_t sectype, std::span<const double> row, double& ry, double& rz, double& hy, double& hz,
              int32_t unit, int32_t& ierr);
// MSCFAC: the hinge factor of ratio r (0 when r or epsy is not above 0), bounded to 0.1..0.8.
double MSCFAC(double x, double epsy, double r, double g);
// MSCPLN: the plane (2u / c, -2 thz / Lz, 2 thy / Ly), c = (Ly + Lz) / 2; zeros when c <= 0.
void MSCPLN(double Ly, double Lz, double u, double thy, double thz, StrainRecord& out);
// MSCRES: 2u / c + sqrt((2 thz / Lz hy)^2 + (2 thy / Ly hz)^2); 0 when c <= 0.
double MSCRES(double Ly, double Lz, double hy, double hz, double u, double thy, double thz);
// MSC_1026: the simplified method; mode 1 the two planes, mode 0 MSCRES in each record's first
// value. Another mode sets ierr -1 after "*** ERROR IN MSC_1026            ***" through MSGSTO.
void MSC_1026(const EndValues& def, double E, double fy, double factor, double x, double ry, double rz, double Lb,
              double hy, double hz, StrainResult& result, int32_t mode, int32_t unit, int32_t& ierr);

// STRDEF: the 12 forces and deformations of segment `end` (1 or 2) of a beam; a failed element
// (|mmfail| >= 4) is two halves meeting at the middle.
void STRDEF(const EndValues& forces, const EndValues& upl, std::span<const double, 6> midForces,
            std::span<const double, 6> midPl, int32_t mmfail, int32_t end, EndValues& segForces, EndValues& segDef);

// DENTRD: the dent reduction of segment `end`'s deformations of a pipe of diameter D; tdent is
// the element's dent record (words beyond it read as 0), absFail = |MMFAIL|. A negative ierr on
// entry hands a blank text to MSGSTO.
void DENTRD(std::span<const double> tdent, double D, int32_t absFail, int32_t end, EndValues& def, int32_t unit,
            int32_t& ierr);

}  // namespace animexp
