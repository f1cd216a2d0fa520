// The shell buckling check HlQ_C202_00 of one point of a stiffened cylindrical or conical shell:
// its arguments, the membrane stresses, the stresses at a ring frame and the choice of the
// governing failure mode.
//
// Units: N, mm, MPa, Nmm; angles in radians.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sections {

// The fourteen values of a stiffener, in the order of the check's argument list.
struct C202Stiffener {
  double f_Y = 0;   // yield strength (MPa)
  double A_s = 0;   // area without shell (mm2)
  double I_s = 0;   // inertia about the strong axis (mm4)
  double e_s = 0;   // distance from the shell to the centroid (mm)
  double I_z = 0;   // inertia about the weak axis (mm4)
  double I_t = 0;   // torsion constant (mm4)
  double I_p = 0;   // polar inertia (mm4)
  double h_s = 0;   // distance from the shell to the shear centre (mm)
  double h_w = 0;   // web height (mm)
  double t_w = 0;   // web thickness (mm)
  double b_f = 0;   // flange width (mm)
  double t_f = 0;   // flange thickness (mm)
  double e_f = 0;   // flange eccentricity (mm)
  double rl_T = 0;  // torsional buckling length (mm)
};

// The arguments of HlQ_C202_00 (all inputs).
struct C202Args {
  int32_t IOP = 1;      // buckling check code: 1 or 2; other values run only modes U and P
  double theta = 0;     // angle of the check point (rad)
  double N = 0;         // axial force, tension positive (N)
  double Qy = 0;        // shear force in y (N)
  double Qz = 0;        // shear force in z (N)
  double Mx = 0;        // torsion (Nmm)
  double My = 0;        // moment about y (Nmm)
  double Mz = 0;        // moment about z (Nmm)
  double p = 0;         // hydrostatic pressure (MPa)
  double r = 0;         // shell radius, of end 1 for a cone (mm)
  double t = 0;         // shell thickness (mm)
  double s = 0;         // longitudinal-stiffener spacing (mm)
  double L = 0;         // ring-stiffener spacing (mm)
  double E_Mod = 0;     // elastic modulus (MPa)
  double ny = 0;        // Poisson's ratio (-)
  double f_Y = 0;       // yield strength of the shell (MPa)
  double gamma_M = 0;   // material factor (-)
  int32_t ITYP = 0;     // 0 unstiffened, 1 longitudinally, 2 ring, 3 both stiffened
  int32_t bulkhead = 0; // 1: the bulkhead term replaces the ring area ratio at the ring
  double t_b = 0;       // bulkhead thickness (mm)
  int32_t Iclose = 0;   // capped end, 0 or 1
  int32_t Ifabric = 0;  // fabricated ring frames when non-zero
  C202Stiffener lon;    // longitudinal stiffener (f_YL .. rl_TL)
  C202Stiffener ring;   // ring stiffener (f_YR .. rl_TR)
  double Length = 0;    // distance between effective supports (mm)
  double delta_0 = 0;   // initial out-of-roundness (mm)
  int32_t iCone = 0;    // 1 conical shell, otherwise cylinder
  double Raduis2 = 0;   // radius at end 2 (mm)
  double ConeLen = 0;   // length of the cone (mm)
  double Gamma_F = 1;   // load factor (-)
  int32_t print = 0;    // print switch: 3 or more writes the reports
  int32_t lun = 0;      // unit of the input and output reports (written only when positive)
};

// Membrane stresses at the check point.
struct C202Membrane {
  double l_eo = 0;     // effective shell length at a ring (mm)
  double sigma_a = 0;  // axial stress (MPa)
  double sigma_m = 0;  // bending stress (MPa)
  double tau = 0;      // shear stress (MPa)
  double sigma_h = 0;  // hoop stress (MPa)
  double sigma_p = 0;  // hoop stress of the pressure alone (MPa)
  double alpha_R = 0;  // ring area ratio (-)
};

// Stresses in the shell at a ring frame.
struct C202RingStresses {
  double sigma_hR = 0;     // ring hoop stress (MPa)
  double sigma_hRc = 0;    // ring hoop stress, capped form (MPa)
  double sigma_hring = 0;  // hoop stress in the shell at the ring (MPa)
  double sigma_xb = 0;     // longitudinal bending stress at the ring (MPa)
  double sigma_hb = 0;     // hoop bending stress at the ring (MPa)
};

// C202_RingStress: the membrane stresses and the stresses at a ring frame; ierr := 0.
//   r_f: radius to the ring flange (mm); t_b, bulkhead: bulkhead thickness and flag.
void C202_RingStress(double r, double s, double t, double L, double ny, double A_sL, double A_sR, double r_f,
                     double t_b, double alpha, double N, double My, double Mz, double Mx, double Qy, double Qz,
                     double p, double theta, int32_t bulkhead, C202Membrane& m, C202RingStresses& ring,
                     int32_t& ierr);

// C202_Stress: membrane stresses of the shell at angle theta; ierr := 0.
//   r, s, t, L (mm): radius, stiffener spacing, thickness, ring spacing; ny; A_sL, A_sR (mm2);
//   alpha: cone half-angle (rad); forces in the order N, My, Mz, Mx, Qy, Qz (N, Nmm); p (MPa).
void C202_Stress(double r, double s, double t, double L, double ny, double A_sL, double A_sR, double alpha, double N,
                 double My, double Mz, double Mx, double Qy, double Qz, double p, double theta, C202Membrane& m,
                 int32_t& ierr);

// HlQ_C202_00: checks one point of the shell. Writes result words (res, counted from 1; words the
// span does not hold are skipped): 1 the largest utilisation, 2-13 and 40 those of its mode, 14-16
// and 18. ierr is set to 0 by every evaluation that passes the zero-load test.
void HlQ_C202_00(const C202Args& a, std::span<double> res, int32_t& ierr);

namespace detail {

// The concluding texts of the modes Y, U, P, S, R (40 characters each).
inline constexpr std::string_view kC202Conclusion[5] = {
    " Yield Check of RingStiffener.etaY > eta", " r/s<1 / Unstf / Long Stiff. etaU > eta ",
    " Curved panel check. etaP > eta         ", " Long Stiffened Shell. etaS > eta       ",
    " Ring Stiffened Shell. etaR > eta       "};

}  // namespace detail
}  // namespace sections
