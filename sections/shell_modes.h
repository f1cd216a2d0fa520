// Failure modes of the shell buckling check HlQ_C202_00: yield of the shell at a ring frame,
// buckling of the unstiffened shell and of the curved panel, torsional buckling of a stiffener,
// buckling of the longitudinally stiffened shell and of the ring frames.
//
// Units: N, mm, MPa. Each routine has no failure; arguments the routines never read (print unit,
// error words that stay 0, unused geometry) are left out. Arithmetic follows the written order of
// the formulas (powers first, then products and quotients from left to right), without FMA.
#pragma once

#include <cstdint>

namespace sections {

// C202_ElastLong: effective shell width and elastic strengths of the longitudinally stiffened shell.
//   r, s, t, l: radius, stiffener spacing, thickness, ring spacing (mm); E (MPa), ny (-);
//   A_s (mm2), I_s (mm4), e_s (mm): stiffener area, strong-axis inertia, centroid distance;
//   f_Y (MPa); f_ks: characteristic strength of the preceding shell or panel mode (MPa);
//   sigma_x, sigma_j: longitudinal and equivalent membrane stress (MPa).
//   Out: s_e effective width (mm), f_EaS, f_EtauS, f_EhS axial, shear, pressure strengths (MPa).
void C202_ElastLong(double r, double s, double t, double l, double E, double ny, double A_s, double I_s, double e_s,
                    double f_Y, double f_ks, double sigma_x, double sigma_j, double& s_e, double& f_EaS,
                    double& f_EtauS, double& f_EhS);

// C202_ElastPanel: elastic strengths of the curved panel between longitudinal stiffeners.
//   Out: f_EaP axial, f_EtauP shear, f_EhP lateral pressure (MPa).
void C202_ElastPanel(double r, double s, double t, double l, double E, double ny, double& f_EaP, double& f_EtauP,
                     double& f_EhP);

// C202_ElastUnst: elastic strengths of the unstiffened shell between rings.
//   Out: f_Ea axial, f_Em bending, f_Etau shear, f_Ehlat lateral and f_Ehhyd hydrostatic pressure (MPa).
void C202_ElastUnst(double r, double t, double l, double E, double ny, double& f_Ea, double& f_Em, double& f_Etau,
                    double& f_Ehlat, double& f_Ehhyd);

// C202_PanelBuck: slenderness, characteristic and design strength and utilisation etaP of the panel.
//   sigma_x0, sigma_h0: compressive parts of the longitudinal and hoop stress; tau, sigma_j (MPa).
void C202_PanelBuck(double f_Y, double gamma_M, double f_EaP, double f_EhP, double f_EtauP, double sigma_x0,
                    double sigma_h0, double tau, double sigma_j, double& f_ks, double& f_ksdP, double& etaP);

// C202_RingColumn: effective ring section and design strength f_d of the ring frame as a column.
//   r, t, l, L_B: radius, thickness, ring spacing, distance between effective supports (mm);
//   f_T: torsional strength of the ring (MPa); A_R (mm2), I_R (mm4), h_w, t_f, e_R (mm): ring area,
//   inertia, web height, flange thickness, centroid distance; delta_0: out-of-roundness (mm).
//   Out: A_eff (mm2), I_eff (mm4), f_d (MPa).
void C202_RingColumn(double r, double t, double l, double L_B, double f_T, double E, double ny, double gamma_M,
                     double A_R, double I_R, double h_w, double t_f, double e_R, double delta_0, double& A_eff,
                     double& I_eff, double& f_d);

// What C202_RingFrame finds besides the ring's design strength.
struct C202RingFrameOut {
  double I_h = 0;         // required inertia for the hoop load (mm4); 0 when the ring is past it
  double areaRatio = 0;   // required ring area ratio (-)
  double IsumRatio = 0;   // (I_x + I_xh + I_h) / I_eff (-)
  double IxRatio = 0;     // I_x / I_eff (-)
  double IxhRatio = 0;    // I_xh / I_eff (-)
  double IhRatio = 0;     // I_h / I_eff (-)
  double sigma_xcap = 0;  // axial capacity of the ring (MPa)
  double tau_cap = 0;     // shear capacity of the ring (MPa)
  double etaR = 0;        // utilisation of the ring frame (-)
};

// C202_RingFrame: capacities and utilisation etaR of the ring frame.
//   f_r: ring strength (MPa); A_sL: longitudinal-stiffener area (mm2); A_R, A_eff (mm2), I_eff (mm4),
//   h_w, e_R, delta_0 (mm); sigma_x, tau, sigma_hR, sigma_hRc: membrane and ring hoop stresses
//   (MPa); f_d: design strength of the ring (MPa), raised to 2 f_r when below 1e-10; p (MPa).
void C202_RingFrame(double r, double s, double t, double l, double L_B, double f_r, double E, double ny, double A_sL,
                    double A_R, double A_eff, double I_eff, double h_w, double e_R, double delta_0, double sigma_x,
                    double tau, double sigma_hR, double sigma_hRc, double& f_d, double p, C202RingFrameOut& out);

// C202_RingYield: yield of the shell at a ring frame on its inner and outer face.
//   sigma_a, sigma_m, tau: membrane stresses; sigma_hring, sigma_xb, sigma_hb: hoop stress and the
//   longitudinal and hoop bending stresses at the ring (MPa). Out: etaY (-), sigma_jring (MPa).
void C202_RingYield(double f_Y, double gamma_M, double sigma_a, double sigma_m, double tau, double sigma_hring,
                    double sigma_xb, double sigma_hb, double& etaY, double& sigma_jring);

// C202_ShellBuck: slenderness, characteristic and design strength and utilisation etaU of the shell.
//   Iclose: 1 takes the hydrostatic pressure strength, else the lateral one.
void C202_ShellBuck(double f_Y, double gamma_M, double f_Ea, double f_Em, double f_Etau, double f_Ehlat,
                    double f_Ehhyd, double sigma_a0, double sigma_m0, double sigma_h0, double tau, double sigma_j,
                    int32_t Iclose, double& f_ks, double& f_ksd, double& etaU);

// C202_StiffBuck: slenderness, design strength f_ksdS and utilisation etaS of the stiffened shell.
void C202_StiffBuck(double f_T, double gamma_M, double f_EaS, double f_EhS, double f_EtauS, double sigma_x0S,
                    double sigma_h0, double tau, double sigma_jS, double& f_ksdS, double& etaS);

// C202_Torsional: torsional buckling strength f_T (MPa) of a stiffener.
//   l_T: torsional buckling length (mm); f_y (MPa); E (MPa); ny; I_z, I_t, I_p: weak-axis, torsion
//   and polar inertia (mm4); beta: restraint factor (-); h_s: distance to the shear centre (mm).
void C202_Torsional(double l_T, double f_y, double E, double ny, double I_z, double I_t, double I_p, double beta,
                    double h_s, double& f_T);

namespace detail {

// Pi squared as the check writes it (3.14159 squared).
inline constexpr double kC202Pi2 = 9.869587728099999;

// Buckling coefficient C = psi sqrt(1 + (rho xi / psi)^2).
double c202Coef(double psi, double xi, double rho);
// Material factor by reduced slenderness: gamma_M below 0.5, gamma_M / 1.15 (0.85 + 0.6 lambda)
// below 1, gamma_M / 1.15 times 1.45 from 1 (and for a slenderness that is not a number).
double c202Gamma(double gamma_M, double lambda);
// Effective shell length at a ring, l_eo = (l / gamma) (cosh 2g - cos 2g) / (sinh 2g + sin 2g)
// with gamma = l / (1.56 sqrt(r t)); gamma is returned too.
double c202Leo(double l, double r, double t, double& gamma);

}  // namespace detail
}  // namespace sections
