// The shell buckling check of one point (see shell_input.h).
#include "sections/shell_input.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/shell_modes.h"
#include "sections/shell_report.h"

namespace sections {

using detail::cube;
using detail::put;
using detail::sq;

// Superposes axial force, bending, torsion, shear and pressure with thin-wall formulas at the
// angle theta. At theta = 0 only Mz bends and only Qz adds to the torsional shear; at a quarter
// turn My and Qy take over. It fills every field of m, from which the ring stresses and all modes
// work on.
void C202_Stress(double r, double s, double t, double L, double ny, double A_sL, double A_sR, double alpha, double N,
                 double My, double Mz, double Mx, double Qy, double Qz, double p, double theta, C202Membrane& m,
                 int32_t& ierr) {
  ierr = 0;
  // Smears the longitudinal stiffeners over their spacing for the axial and bending stresses: t =
  // 20, A_sL = 6000 and s = 600 give t_e = 30. Shear and hoop stress keep the bare t. A spacing of
  // 0 skips the division.
  const double t_e = (s > 0.0) ? t + A_sL / s : t;
  const double ca = std::cos(alpha);
  m.sigma_a = N / (6.28318 * r * t_e * ca);
  m.sigma_m = (My * std::sin(theta) - Mz * std::cos(theta)) / (3.14159 * sq(r) * t_e * ca);
  m.tau = std::fabs(Mx / (6.28318 * sq(r) * t) - Qy * std::sin(theta) / (3.14159 * r * t) +
                    Qz * std::cos(theta) / (3.14159 * r * t));
  const double sigma_x = m.sigma_a + m.sigma_m;
  double gamma = 0;
  m.l_eo = detail::c202Leo(L, r, t, gamma);
  m.alpha_R = A_sR / (m.l_eo * t);
  double zeta = 2.0 * (std::sinh(gamma) * std::cos(gamma) + std::cosh(gamma) * std::sin(gamma)) /
                (std::sinh(2.0 * gamma) + std::sin(2.0 * gamma));
  // For a long bay sinh and cosh overflow; the factor tends to 0.
  if (!std::isfinite(zeta) && gamma > 1.0) zeta = 0.0;
  // Between gamma of about 2.4 and 5.5 the factor turns negative (about -0.08 at gamma = 3); the
  // clamp keeps the ring term below from changing sign.
  zeta = std::max(0.0, zeta);
  m.sigma_p = p * r / (t * ca);
  // The ring pulls the hoop stress from its pressure value towards ny * sigma_x. With no ring area
  // alpha_R is 0 and sigma_h equals sigma_p; a very heavy ring with zeta = 1 leaves just ny *
  // sigma_x.
  m.sigma_h = m.sigma_p - zeta * m.alpha_R / (1.0 + m.alpha_R) * (m.sigma_p - ny * sigma_x);
}

void C202_RingStress(double r, double s, double t, double L, double ny, double A_sL, double A_sR, double r_f,
                     double t_b, double alpha, double N, double My, double Mz, double Mx, double Qy, double Qz,
                     double p, double theta, int32_t bulkhead, C202Membrane& m, C202RingStresses& ring,
                     int32_t& ierr) {
  // Has to come first: the lines below read sigma_p, alpha_R and the axial stresses from m, which
  // this call overwrites.
  C202_Stress(r, s, t, L, ny, A_sL, A_sR, alpha, N, My, Mz, Mx, Qy, Qz, p, theta, m, ierr);
  const double sigma_x = m.sigma_a + m.sigma_m;
  ring.sigma_hR = (m.sigma_p - ny * sigma_x) / (1.0 + m.alpha_R) * r / r_f;
  ring.sigma_hRc = (1.0 - ny / 2.0) * m.sigma_p / (1.0 + m.alpha_R) * r / r_f;
  const double alphaP = (bulkhead == 1) ? r * t_b / (1.0 - ny) : m.alpha_R;
  ring.sigma_hring = ny * sigma_x + (m.sigma_p - ny * sigma_x) / (1.0 + alphaP);
  // The bending comes from the hoop stress the ring takes away, so it vanishes where sigma_hring
  // equals sigma_p. For ny = 0.3 the factor is sqrt(3 / 0.91), about 1.82.
  ring.sigma_xb = (m.sigma_p - ring.sigma_hring) * std::sqrt(3.0 / (1.0 - sq(ny)));
  ring.sigma_hb = ny * ring.sigma_xb;
}

namespace {

// The governing mode so far: a mode replaces it only with a strictly greater utilisation, so ties
// keep the earlier mode and a utilisation that is not a number never wins.
struct Selection {
  std::span<double> res;
  double largest = 0;
  std::string_view conclusion = "                                        ";

  // words: result words 2..13; code: word 40 (5 Y, 1 U, 2 P, 3 S, 4 R).
  void offer(double eta, const double (&words)[12], int code) {
    if (!(eta > largest)) return;
    largest = eta;
    put(res, ccres::kUtil, eta);
    for (int k = 0; k < ccres::kShellTermCount; ++k) put(res, ccres::kShellTerms + k, words[k]);
    put(res, ccres::kFailureClass, code);
    // The texts are stored in the order Y, U, P, S, R, so codes 1 to 4 are their own index and
    // only yield, code 5, has to be mapped to 0.
    conclusion = detail::kC202Conclusion[code == 5 ? 0 : code];
  }
};

}  // namespace

void HlQ_C202_00(const C202Args& a, std::span<double> res, int32_t& ierr) {
  const int32_t ierrOnEntry = ierr;
  double eta[5] = {0, 0, 0, 0, 0};  // etaY, etaU, etaP, etaS, etaR of this evaluation
  Selection sel{res};

  double r = a.r;
  double L = a.L;
  // The support distance is kept from falling below the ring spacing; with Length left at 0 it
  // becomes L.
  double L_B = std::max(a.Length, a.L);
  const bool LONG = a.ITYP == 1 || a.ITYP == 3;
  const bool RING = a.ITYP == 2 || a.ITYP == 3;

  // The load factor enters once, here. The pressure is passed on as given, and the zero-load test
  // below looks at the unfactored forces.
  const double N = a.N * a.Gamma_F, Qy = a.Qy * a.Gamma_F, Qz = a.Qz * a.Gamma_F;
  const double Mx = a.Mx * a.Gamma_F, My = a.My * a.Gamma_F, Mz = a.Mz * a.Gamma_F;

  // Zero load: the pressure does not count, so a shell loaded by pressure alone reports 0.
  const double sumF = std::fabs(a.N) + std::fabs(a.Qy) + std::fabs(a.Qz) + std::fabs(a.Mx) + std::fabs(a.My) +
                      std::fabs(a.Mz);
  // This return comes before ierr is reset and before the reports, so ierr and all result words
  // but the utilisation stay as the caller left them.
  if (sumF < 1e-10) {
    put(res, ccres::kUtil, 0.0);
    return;
  }

  // Goes inwards from the shell radius through half the shell, the web and the flange: r = 5000, t
  // = 20, h_w = 300, t_f = 15 gives 4675.
  const double r_f = a.r - a.t / 2.0 - a.ring.h_w - a.ring.t_f;
  if (a.print >= 3 && a.lun > 0) detail::c202InputReport(a, ierrOnEntry);

  double alpha = 0.0;
  if (a.iCone == 1 && (a.IOP == 1 || a.IOP == 2)) {
    alpha = std::atan(std::fabs(a.Raduis2 - a.r) / a.ConeLen);
    // IOP 1 turns the cone into an equivalent cylinder, while IOP 2 only stretches the support
    // distance. Radii 4000 and 5000 over a length of 2000 give cos(alpha) = 0.894, so r becomes
    // about 5031 and a ring spacing of 1000 about 1118.
    if (a.IOP == 1) {
      r = (a.r + a.Raduis2) / (2.0 * std::cos(alpha));
      L = a.L / std::cos(alpha);
    } else {
      L_B = L_B / std::cos(alpha);
    }
  }

  const double s = a.s, t = a.t, E = a.E_Mod, ny = a.ny;
  C202Membrane m;
  // Runs for any IOP, because the shell and panel modes need m even when the ring stresses are
  // skipped.
  C202_Stress(r, s, t, L, ny, a.lon.A_s, a.ring.A_s, alpha, N, My, Mz, Mx, Qy, Qz, a.p, a.theta, m, ierr);
  const double sigma_x = m.sigma_a + m.sigma_m;

  C202RingStresses rs;
  if (a.IOP == 1 || a.IOP == 2) {
    C202_RingStress(r, s, t, L, ny, a.lon.A_s, a.ring.A_s, r_f, a.t_b, alpha, N, My, Mz, Mx, Qy, Qz, a.p, a.theta,
                    a.bulkhead, m, rs, ierr);
    double sigma_jring = 0;
    C202_RingYield(a.f_Y, a.gamma_M, m.sigma_a, m.sigma_m, m.tau, rs.sigma_hring, rs.sigma_xb, rs.sigma_hb, eta[0],
                   sigma_jring);
    const double fd = a.f_Y / a.gamma_M;
    // The words pair each stress with its limit; the shear limit is fd / sqrt(3), the shear at
    // which the equivalent stress reaches fd.
    sel.offer(eta[0],
              {m.sigma_a, fd, m.sigma_m, fd, rs.sigma_hring, fd, m.tau, fd / 1.7320508075688772, rs.sigma_xb,
               rs.sigma_hb, sigma_jring, fd},
              5);
  }

  // Tension is positive, so these keep only compression, as a positive number: -80 becomes 80 and
  // +50 becomes 0. Axial and bending parts are clamped separately for mode U, their sum for P and
  // S: -80 with +100 gives sigma_a0 = 80 but sigma_x0 = 0.
  const double sigma_a0 = std::max(0.0, -m.sigma_a);
  const double sigma_m0 = std::max(0.0, -m.sigma_m);
  const double sigma_h0 = std::max(0.0, -m.sigma_h);
  const double sigma_x0 = std::max(0.0, -sigma_x);
  const double sigma_j = std::sqrt(sq(sigma_x) - sigma_x * m.sigma_h + sq(m.sigma_h) + 3.0 * sq(m.tau));
  const double l_s = (s > 1e-10) ? L / s : 1000.0;

  double f_ks = 0;  // characteristic strength of mode U or P, read by modes S and R
  // For a finite l_s exactly one of this block and the next runs and sets f_ks. With longitudinal
  // stiffeners at s = 700, L = 600 is checked as a shell and L = 2000 as a panel.
  if (!LONG || l_s < 1.0) {
    double f_Ea = 0, f_Em = 0, f_Etau = 0, f_Ehlat = 0, f_Ehhyd = 0, f_ksd = 0;
    C202_ElastUnst(r, t, L, E, ny, f_Ea, f_Em, f_Etau, f_Ehlat, f_Ehhyd);
    C202_ShellBuck(a.f_Y, a.gamma_M, f_Ea, f_Em, f_Etau, f_Ehlat, f_Ehhyd, sigma_a0, sigma_m0, sigma_h0, m.tau,
                   sigma_j, a.Iclose, f_ks, f_ksd, eta[1]);
    const double f_Eh = (a.Iclose == 1) ? f_Ehhyd : f_Ehlat;
    sel.offer(eta[1], {m.sigma_a, f_Ea, m.sigma_m, f_Em, m.sigma_h, f_Eh, m.tau, f_Etau, 0.0, 0.0, sigma_j, f_ksd},
              1);
  }
  if (LONG && l_s >= 1.0) {
    double f_EaP = 0, f_EtauP = 0, f_EhP = 0, f_ksdP = 0;
    C202_ElastPanel(r, s, t, L, E, ny, f_EaP, f_EtauP, f_EhP);
    C202_PanelBuck(a.f_Y, a.gamma_M, f_EaP, f_EhP, f_EtauP, sigma_x0, sigma_h0, m.tau, sigma_j, f_ks, f_ksdP, eta[2]);
    sel.offer(eta[2], {sigma_x, f_EaP, 0.0, 0.0, m.sigma_h, f_EhP, m.tau, f_EtauP, 0.0, 0.0, sigma_j, f_ksdP}, 2);
  }

  // The cap keeps 1 - etaPrime at 0.01 or more, so the square roots below stay real. std::min also
  // returns 0.99 when the quotient is not a number, because 0.99 is its first argument.
  const double etaPrime = std::min(0.99, std::fabs(sigma_j) / f_ks);
  if (LONG && a.IOP == 1) {
    const C202Stiffener& st = a.lon;
    const double c = st.h_w / s * cube(t / st.t_w) * std::sqrt(1.0 - etaPrime);
    // The restraint factor runs from 1 at c = 0 towards 3 for large c; c = 0.2 gives 2.
    const double beta = (3.0 * c + 0.2) / (c + 0.2);
    double f_T = 0;
    C202_Torsional(st.rl_T, st.f_Y, E, ny, st.I_z, st.I_t, st.I_p, beta, st.h_s, f_T);
    double s_e = 0, f_EaS = 0, f_EtauS = 0, f_EhS = 0;
    C202_ElastLong(r, s, t, L, E, ny, st.A_s, st.I_s, st.e_s, a.f_Y, f_ks, sigma_x, sigma_j, s_e, f_EaS, f_EtauS,
                   f_EhS);
    // Gross over effective area, which raises the longitudinal stress once the shell is only
    // partly effective: s = 600, t = 20, A_s = 6000 and s_e = 300 give 1.5 / 1.0 = 1.5. The
    // equivalent stress is then formed anew, with hoop and shear stress unscaled.
    const double k = (1.0 + st.A_s / (s * t)) / (s_e / s + st.A_s / (s * t));
    const double sigma_xS = k * sigma_x;
    const double sigma_x0S = k * sigma_x0;
    const double sigma_jS =
        std::sqrt(sq(sigma_xS) - sigma_xS * m.sigma_h + sq(m.sigma_h) + 3.0 * sq(m.tau));
    double f_ksdS = 0;
    C202_StiffBuck(f_T, a.gamma_M, f_EaS, f_EhS, f_EtauS, sigma_x0S, sigma_h0, m.tau, sigma_jS, f_ksdS, eta[3]);
    sel.offer(eta[3], {sigma_xS, f_EaS, 0.0, 0.0, m.sigma_h, f_EhS, m.tau, f_EtauS, 0.0, f_T, sigma_jS, f_ksdS}, 3);
  }
  if (RING && a.IOP == 1) {
    const C202Stiffener& st = a.ring;
    const double c = st.h_w / m.l_eo * cube(t / st.t_w) * std::sqrt(1.0 - etaPrime);
    const double beta = (3.0 * c + 0.2) / (c + 0.2);
    const double l_T = std::min(3.14159 * std::sqrt(r * st.h_w), st.rl_T);
    double f_T = 0;
    C202_Torsional(l_T, st.f_Y, E, ny, st.I_z, st.I_t, st.I_p, beta, st.h_s, f_T);
    const double f_r = (a.Ifabric != 0) ? 0.9 * f_T : f_T;
    double A_eff = 0, I_eff = 0, f_d = 0;
    // Has to precede C202_RingFrame, which takes A_eff, I_eff and f_d from here and may raise f_d,
    // so the words offered below show the raised value. The reduction for fabricated rings goes
    // into f_r only.
    C202_RingColumn(r, t, L, L_B, f_T, E, ny, a.gamma_M, st.A_s, st.I_s, st.h_w, st.t_f, st.e_s, a.delta_0, A_eff,
                    I_eff, f_d);
    C202RingFrameOut rf;
    C202_RingFrame(r, s, t, L, L_B, f_r, E, ny, a.lon.A_s, st.A_s, A_eff, I_eff, st.h_w, st.e_s, a.delta_0, sigma_x,
                   m.tau, rs.sigma_hR, rs.sigma_hRc, f_d, a.p, rf);
    eta[4] = rf.etaR;
    sel.offer(eta[4],
              {sigma_x, rf.sigma_xcap, 0.0, 0.0, rs.sigma_hRc, f_d, m.tau, rf.tau_cap, rf.areaRatio, f_T, sigma_j, f_ks},
              4);
  }

  // These words do not depend on which mode governs.
  put(res, ccres::kClassComp, 5.0);
  put(res, ccres::kClassBendY, 5.0);
  put(res, ccres::kClassBendZ, 5.0);
  put(res, ccres::kLength, a.ConeLen / 1000.0);

  // Comes last so that the report sees the final words; modes that did not run show a utilisation
  // of 0. The echo needs no output unit.
  if (a.print >= 3) {
    if (a.lun > 0) detail::c202OutputReport(a.lun, sel.conclusion, res, eta);
    detail::c202Echo(a, L_B);
  }
}

}  // namespace sections
