// Failure modes of the shell buckling check (see shell_modes.h).
#include "sections/shell_modes.h"

#include <algorithm>
#include <cmath>

#include "sections/rowword.h"

namespace sections {

using detail::cube;
using detail::kC202Pi2;
using detail::pow4;
using detail::sq;

namespace detail {

// For positive psi this equals sqrt(psi^2 + (rho xi)^2): psi governs a nearly flat plate, rho xi a
// strongly curved one. With psi = 4 and rho xi = 3 it gives 5. psi must not be 0, as it is divided
// by.
double c202Coef(double psi, double xi, double rho) { return psi * std::sqrt(1.0 + sq(rho * xi / psi)); }

// The branches meet without a jump: the bracket is 1.15 at lambda = 0.5 and 1.45 at lambda = 1. A
// NaN fails both comparisons and so gets the largest factor.
double c202Gamma(double gamma_M, double lambda) {
  if (lambda < 0.5) return gamma_M;
  if (lambda < 1.0) return gamma_M / 1.15 * (0.85 + 0.6 * lambda);
  return gamma_M / 1.15 * 1.45;
}

double c202Leo(double l, double r, double t, double& gamma) {
  // The float literal widened to double differs slightly from 1.56; dropping the suffix would
  // shift the last digits of the results.
  const double c156 = 1.56f;
  gamma = l / (c156 * std::sqrt(r * t));
  const double g2 = 2.0 * gamma;
  // A short bay is effective over its whole length l, a long one over l / gamma = 1.56 sqrt(r t),
  // about 493 for r = 5000 and t = 20.
  double leo = l / gamma * (std::cosh(g2) - std::cos(g2)) / (std::sinh(g2) + std::sin(g2));
  // For a long bay cosh and sinh overflow; their ratio tends to 1.
  if (!std::isfinite(leo) && gamma > 1.0) leo = l / gamma;
  return leo;
}

}  // namespace detail

// Bending changes sign through the thickness, so one face takes the membrane stress minus the
// bending stress and the other the sum; the worse face counts. With sigma_x = 100, sigma_xb = 50,
// sigma_hring = 0, sigma_hb = 15 and no shear the faces give about 59 and 143.
void C202_RingYield(double f_Y, double gamma_M, double sigma_a, double sigma_m, double tau, double sigma_hring,
                    double sigma_xb, double sigma_hb, double& etaY, double& sigma_jring) {
  const double sigma_x = sigma_a + sigma_m;
  const double X1 = sigma_x - sigma_xb;
  const double Y1 = sigma_hring - sigma_hb;
  const double sj1 = std::sqrt(sq(X1) - X1 * Y1 + sq(Y1) + 3.0 * sq(tau));
  const double X2 = sigma_x + sigma_xb;
  const double Y2 = sigma_hring + sigma_hb;
  const double sj2 = std::sqrt(sq(X2) - X2 * Y2 + sq(Y2) + 3.0 * sq(tau));
  sigma_jring = std::max(sj1, sj2);
  etaY = sigma_jring / (f_Y / gamma_M);
}

void C202_ElastUnst(double r, double t, double l, double E, double ny, double& f_Ea, double& f_Em, double& f_Etau,
                    double& f_Ehlat, double& f_Ehhyd) {
  // Z measures the curvature of the bay and feeds each coefficient; sigma_E is the flat-plate
  // reference stress they multiply. As Z goes to 0 each strength falls back to psi * sigma_E.
  const double Z = sq(l) / (r * t) * std::sqrt(1.0 - sq(ny));
  const double sigma_E = kC202Pi2 * E / (12.0 * (1.0 - sq(ny))) * sq(t / l);
  f_Ea = detail::c202Coef(1.0, 0.702 * Z, 0.5 / std::sqrt(1.0 + r / (150.0 * t))) * sigma_E;
  // Bending loses less to slender walls than axial load does: at r / t = 150 rho is about 0.41
  // here and 0.35 above.
  f_Em = detail::c202Coef(1.0, 0.702 * Z, 0.5 / std::sqrt(1.0 + r / (300.0 * t))) * sigma_E;
  f_Etau = detail::c202Coef(5.34, 0.856 * std::pow(Z, 0.75), 0.6) * sigma_E;
  f_Ehlat = detail::c202Coef(4.0, 1.04 * std::sqrt(Z), 0.6) * sigma_E;
  f_Ehhyd = detail::c202Coef(2.0, 1.04 * std::sqrt(Z), 0.6) * sigma_E;
}

void C202_ShellBuck(double f_Y, double gamma_M, double f_Ea, double f_Em, double f_Etau, double f_Ehlat,
                    double f_Ehhyd, double sigma_a0, double sigma_m0, double sigma_h0, double tau, double sigma_j,
                    int32_t Iclose, double& f_ks, double& f_ksd, double& etaU) {
  const double f_Eh = (Iclose == 1) ? f_Ehhyd : f_Ehlat;
  // Weights each compressive part by its own elastic strength. Under pure axial compression it
  // reduces to f_Y / f_Ea; with no compression or shear lambda is 0 and the mode becomes a plain
  // yield check. sigma_j must not be 0.
  const double lambda2 = f_Y / sigma_j * (sigma_a0 / f_Ea + sigma_m0 / f_Em + sigma_h0 / f_Eh + tau / f_Etau);
  const double lambda = std::sqrt(lambda2);
  // At lambda = 1 and f_Y = 355 this gives about 251, and with gamma_M = 1.15 a design strength of
  // about 173. f_ks goes back to the caller because the stiffener modes read it.
  f_ks = f_Y / std::sqrt(1.0 + pow4(lambda));
  f_ksd = f_ks / detail::c202Gamma(gamma_M, lambda);
  etaU = sigma_j / f_ksd;
}

void C202_ElastPanel(double r, double s, double t, double l, double E, double ny, double& f_EaP, double& f_EtauP,
                     double& f_EhP) {
  const double Z_s = sq(s) / (r * t) * std::sqrt(1.0 - sq(ny));
  const double sigma_E = kC202Pi2 * E / (12.0 * (1.0 - sq(ny))) * sq(t / s);
  // The caller comes here only for l / s of at least 1, so q is at most 1. A long panel tends to
  // the coefficients 5.34 for shear and 1 for hoop pressure; a square one has 9.34 and 4.
  const double q = s / l;
  f_EaP = detail::c202Coef(4.0, 0.702 * Z_s, 0.5 / std::sqrt(1.0 + r / (150.0 * t))) * sigma_E;
  f_EtauP = detail::c202Coef(5.34 + 4.0 * sq(q), 0.856 * std::sqrt(q) * std::pow(Z_s, 0.75), 0.6) * sigma_E;
  f_EhP = detail::c202Coef(sq(1.0 + sq(q)), 1.04 * q * std::sqrt(Z_s), 0.6) * sigma_E;
}

void C202_PanelBuck(double f_Y, double gamma_M, double f_EaP, double f_EhP, double f_EtauP, double sigma_x0,
                    double sigma_h0, double tau, double sigma_j, double& f_ks, double& f_ksdP, double& etaP) {
  // Same scheme as C202_ShellBuck, but axial and bending stress enter as one sum, since the panel
  // has a single longitudinal strength.
  const double lambda2 = f_Y / sigma_j * (sigma_x0 / f_EaP + sigma_h0 / f_EhP + tau / f_EtauP);
  const double lambda = std::sqrt(lambda2);
  f_ks = f_Y / std::sqrt(1.0 + pow4(lambda));
  f_ksdP = f_ks / detail::c202Gamma(gamma_M, lambda);
  etaP = sigma_j / f_ksdP;
}

void C202_Torsional(double l_T, double f_y, double E, double ny, double I_z, double I_t, double I_p, double beta,
                    double h_s, double& f_T) {
  const double G = E / (2.0 * (1.0 + ny));
  // Adds the twisting stiffness, scaled by the restraint factor beta, and the warping stiffness,
  // which falls with the square of the buckling length.
  const double f_ET = beta * G * I_t / I_p + kC202Pi2 * E * sq(h_s) * I_z / (I_p * sq(l_T));
  const double lambda_T = std::sqrt(f_y / f_ET);
  // The curve below joins this plateau without a jump: at lambda_T = 0.6 mu is 0, phi is 1.36 and
  // the fraction is (1.36 - 0.64) / 0.72 = 1.
  if (lambda_T <= 0.6) {
    f_T = f_y;
    return;
  }
  const double mu = 0.35 * (lambda_T - 0.6);
  const double phi = 1.0 + mu + sq(lambda_T);
  // The root stays real because mu is not negative here, so phi is at least 1 + lambda_T^2. At
  // lambda_T = 1 the result is about 0.69 f_y.
  f_T = f_y * (phi - std::sqrt(sq(phi) - 4.0 * sq(lambda_T))) / (2.0 * sq(lambda_T));
}

void C202_ElastLong(double r, double s, double t, double l, double E, double ny, double A_s, double I_s, double e_s,
                    double f_Y, double f_ks, double sigma_x, double sigma_j, double& s_e, double& f_EaS,
                    double& f_EtauS, double& f_EhS) {
  // Under purely axial stress sigma_j equals |sigma_x| and the width is s * f_ks / f_Y, so a shell
  // strength of 0.7 f_Y leaves 0.7 s effective.
  s_e = f_ks / sigma_j * s * std::fabs(sigma_x) / f_Y;
  const double A_e = s_e * t;
  // Centroid of stiffener plus effective shell, measured from the shell face towards the
  // stiffener, with the shell strip at -t / 2. A_s = A_e = 6000, e_s = 200 and t = 20 give 95,
  // which puts both parts 105 from the centroid in the inertia below.
  const double z = (A_s * e_s - A_e * t / 2.0) / (A_s + A_e);
  const double I_y = sq(t / 2.0 + z) * A_e + sq(e_s - z) * A_s + I_s;
  const double gamma_s = 12.0 * (1.0 - sq(ny)) * I_y / (s * cube(t));
  const double Z_l = sq(l) / (r * t) * std::sqrt(1.0 - sq(ny));
  const double sigma_E = kC202Pi2 * E / (12.0 * (1.0 - sq(ny))) * sq(t / l);
  const double psiA = (1.0 + gamma_s) / (1.0 + A_s / A_e);
  f_EaS = detail::c202Coef(psiA, 0.702 * Z_l, 0.5) * sigma_E;
  // The exponents are rounded values of 4/3 and 1/3; exact fractions would change the digits of
  // the result.
  const double psiT = 5.34 + 1.82 * std::pow(l / s, 1.3333) * std::pow(gamma_s, 0.3333);
  f_EtauS = detail::c202Coef(psiT, 0.856 * std::pow(Z_l, 0.75), 0.6) * sigma_E;
  const double psiH = 2.0 * (1.0 + std::sqrt(1.0 + gamma_s));
  f_EhS = detail::c202Coef(psiH, 1.04 * std::sqrt(Z_l), 0.6) * sigma_E;
}

void C202_StiffBuck(double f_T, double gamma_M, double f_EaS, double f_EhS, double f_EtauS, double sigma_x0S,
                    double sigma_h0, double tau, double sigma_jS, double& f_ksdS, double& etaS) {
  // The stiffener's torsional strength f_T stands where the other modes use the yield strength, so
  // tripping of the stiffener limits the whole stiffened shell.
  const double lambda2 = f_T / sigma_jS * (sigma_x0S / f_EaS + sigma_h0 / f_EhS + tau / f_EtauS);
  const double lambda = std::sqrt(lambda2);
  const double f_ksS = f_T / std::sqrt(1.0 + pow4(lambda));
  f_ksdS = f_ksS / detail::c202Gamma(gamma_M, lambda);
  etaS = sigma_jS / f_ksdS;
}

void C202_RingColumn(double r, double t, double l, double L_B, double f_T, double E, double ny, double gamma_M,
                     double A_R, double I_R, double h_w, double t_f, double e_R, double delta_0, double& A_eff,
                     double& I_eff, double& f_d) {
  double gamma = 0;
  const double l_eo = detail::c202Leo(l, r, t, gamma);
  const double A_e = t * l_eo;
  A_eff = A_R + A_e;
  // Same centroid and inertia scheme as in C202_ElastLong, with the effective length l_eo in place
  // of the effective width.
  const double z = (A_R * e_R - A_e * t / 2.0) / A_eff;
  I_eff = sq(z + t / 2.0) * A_e + sq(e_R - z) * A_R + I_R;
  const double z_t = h_w - z + t_f;
  const double r_f = r - t / 2.0 - h_w - t_f;
  const double gamma_R = 12.0 * (1.0 - sq(ny)) * I_eff / (cube(t) * l);
  // The curvature and the reference stress in lambda use the support distance L_B, because the
  // ring buckles between supports; gamma_R spreads the ring over the spacing l.
  const double Z_L = sq(L_B) / (r * t) * std::sqrt(1.0 - sq(ny));
  const double C2 = 2.0 * std::sqrt(1.0 + 0.27 * Z_L);
  const double C1 = 2.0 * (1.0 + gamma_R) / (1.0 + A_R / A_e) *
                    (std::sqrt(1.0 + 0.27 * Z_L / std::sqrt(1.0 + gamma_R)) - gamma_R / (1.0 + gamma_R));
  // Imperfection term: out-of-roundness times the distance to the flange face, over the squared
  // radius of gyration. A perfectly round ring has mu = 0.
  const double mu = z_t * delta_0 / (I_eff / A_eff) * (r_f / r) * (l / l_eo) * (1.0 - C2 / C1) / (1.0 - ny / 2.0);
  // 3.1416 is not the constant behind kC202Pi2; swapping them would shift the results.
  const double lambda = std::sqrt(f_T / (C1 * sq(3.1416) * E / (12.0 * (1.0 - sq(ny))) * sq(t / L_B)));
  const double phi = mu + 1.0 + sq(lambda);
  const double gamma_m = detail::c202Gamma(gamma_M, lambda);
  // With mu = 0 and lambda below 0.5 the fraction is 1, leaving 0.75 f_T / gamma_M: about 231.5
  // for f_T = 355 and gamma_M = 1.15.
  f_d = f_T * (phi - std::sqrt(sq(phi) - 4.0 * sq(lambda))) / (2.0 * sq(lambda)) * 0.75 / gamma_m;
}

void C202_RingFrame(double r, double s, double t, double l, double L_B, double f_r, double E, double ny, double A_sL,
                    double A_R, double A_eff, double I_eff, double h_w, double e_R, double delta_0, double sigma_x,
                    double tau, double sigma_hR, double sigma_hRc, double& f_d, double p, C202RingFrameOut& out) {
  // Clears the results first, so that the inertia terms skipped further down read as 0.
  out = C202RingFrameOut{};
  const double alpha_L = (s > 0.0) ? A_sL / (s * t) : 0.0;
  // A_eff - A_R recovers the effective shell area, giving the same centroid as in C202_RingColumn.
  const double z = (e_R * A_R - (A_eff - A_R) * t / 2.0) / A_eff;
  const double z_t = h_w - z;
  const double r_0 = r - z - t / 2.0;
  const double I_x = std::fabs(sigma_x) * t * (1.0 + alpha_L) * pow4(r_0) / (500.0 * E * l);
  const double Z_l = sq(l) / (r * t) * std::sqrt(1.0 - sq(ny));
  out.areaRatio = (2.0 / sq(Z_l) + 0.06) * l * t / A_R;
  out.IxRatio = I_x / I_eff;
  // I_x grows linearly with |sigma_x|, so the capacity does not depend on the size of the stress,
  // and sigma_x / sigma_xcap is simply IxRatio. The floor prevents a division by 0.
  out.sigma_xcap = sigma_x / std::max(1e-10, out.IxRatio);
  const double I_xh = std::pow(tau / E, 1.6) * std::pow(r_0 / L_B, 0.2) * L_B * r_0 * t * l;
  out.IxhRatio = I_xh / I_eff;
  // 0.625 is 1 / 1.6 and undoes the power of tau in I_xh, so tau / tau_cap is IxhRatio^0.625: a
  // ratio of 0.5 gives about 0.65.
  out.tau_cap = tau * std::pow(1.0 / std::max(1e-10, out.IxhRatio), 0.625);
  const double d = f_r / 2.0 - std::fabs(sigma_hR);
  // A ring whose hoop stress leaves no margin (d <= 0) cannot meet the inertia requirement: its
  // required inertia is skipped and its utilisation is at least |sigma_hR| / (f_r / 2) >= 1.
  const bool pastHoop = d <= 0.0;
  if (!pastHoop) {
    // The out-of-roundness part grows without limit as d nears 0, hence the guard above.
    out.I_h = std::fabs(p) * r * sq(r_0) * l / (3.0 * E) * (3.0 * E * z_t * delta_0 / (sq(r_0) * d) + 1.5);
    out.IsumRatio = (I_x + I_xh + out.I_h) / I_eff;
    out.IhRatio = out.I_h / I_eff;
  }
  // Without stress these capacities come out as 0; the substitute 2 f_r makes the quotients below
  // 0 instead of 0 / 0.
  if (std::fabs(out.sigma_xcap) < 1e-10) out.sigma_xcap = 2.0 * f_r;
  if (out.tau_cap < 1e-10) out.tau_cap = 2.0 * f_r;
  if (f_d < 1e-10) f_d = 2.0 * f_r;
  out.etaR = std::fabs(sigma_hRc / f_d) + std::fabs(tau / out.tau_cap) + std::fabs(sigma_x / out.sigma_xcap);
  // For example, |sigma_hR| = 200 with f_r = 300 gives at least 200 / 150 = 1.33.
  if (pastHoop) out.etaR = std::max(out.etaR, std::fabs(sigma_hR) / (f_r / 2.0));
}

}  // namespace sections
