// The printed reports of the shell buckling check (see shell_report.h).
#include "sections/shell_report.h"

#include <algorithm>
#include <string>

#include "dms/recfmt.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"

namespace sections::detail {

namespace {

// The three value formats share one layout: five blanks, the label, a value field 15 wide, then
// the unit. The A descriptor takes a label at its own length, so the columns line up only because
// the labels are padded by hand to 28 characters, colon included.
constexpr std::string_view kInt = "(5X,A,I15,A)";
constexpr std::string_view kFix = "(5X,A,F15.3,A)";
// The 1P scale factor puts one digit before the decimal point, so -5e6 prints as -5.000E+06.
constexpr std::string_view kExp = "(5X,A,1P,E15.3,A)";
constexpr std::string_view kText = "(5X,A,A)";

// Each unit text is 9 characters long, with its two leading blanks part of the string, because the
// formats put nothing between the value and the unit.
constexpr std::string_view uNone = "  [  -  ]", uRad = "  [ Rad ]", uDeg = "  [ Deg ]", uN = "  [ N   ]",
                           uNmm = "  [ Nmm ]", uMPa = "  [ MPa ]", uMm = "  [ mm  ]", uMm2 = "  [ mm^2]",
                           uMm4 = "  [ mm^4]";

// One line of the input report: an integer, fixed or exponent value, or a blank separator line
// whose label is `blanks` blanks.
struct Line {
  enum Kind { I, F, E, B } kind;
  std::string_view label;
  double value;
  std::string_view unit;
  int blanks;
};

// An int32_t fits a double exactly, so the cast back to an integer in writeLine returns the same
// number.
Line li(std::string_view l, int32_t v, std::string_view u) { return {Line::I, l, static_cast<double>(v), u, 0}; }
Line lf(std::string_view l, double v, std::string_view u) { return {Line::F, l, v, u, 0}; }
Line le(std::string_view l, double v, std::string_view u) { return {Line::E, l, v, u, 0}; }
// Makes a separator of n blanks. With the format's five leading blanks the printed line is n + 5
// long, so lb(4) gives a line of nine blanks, not an empty one.
Line lb(int n) { return {Line::B, {}, 0.0, {}, n}; }

void writeLine(int32_t lun, const Line& x) {
  switch (x.kind) {
    case Line::I:
      dms::wrfmt(lun, kInt, x.label, static_cast<int32_t>(x.value), x.unit);
      break;
    case Line::F:
      dms::wrfmt(lun, kFix, x.label, x.value, x.unit);
      break;
    case Line::E:
      dms::wrfmt(lun, kExp, x.label, x.value, x.unit);
      break;
    case Line::B:
      // Only the label is passed. Output stops at the first descriptor that has no item left, so
      // neither a number nor a unit follows the blanks.
      dms::wrfmt(lun, kFix, std::string(static_cast<size_t>(x.blanks), ' '));
      break;
  }
}

}  // namespace

// Collects all rows first, then prints the heading and the rows on a.lun. The error word comes as
// its own argument because C202Args is printed as received and the row has to show the value from
// before the check ran.
void c202InputReport(const C202Args& a, int32_t ierrOnEntry) {
  const C202Stiffener& l = a.lon;
  const C202Stiffener& g = a.ring;
  // Array order is print order. The blank counts of the separators differ (1 to 8) and are part of
  // the expected text, so evening them out changes the report. One row isn't a plain argument: the
  // support distance is the larger of Length and L, so Length 12000 with L 20000 prints 20000.
  const Line lines[] = {
      li("Buckling check code  (IOP) :", a.IOP, uNone),
      lf("Check Point Angle          :", a.theta, uRad),
      lf(" -------\" -------          :", a.theta * 57.295827908797776, uDeg),
      lb(4),
      le("Axial Force (tens=pos)     :", a.N, uN),
      le("Shear Force, Y-dir         :", a.Qy, uN),
      le("Shear Force, Z-dir         :", a.Qz, uN),
      lb(4),
      le("Torsion                    :", a.Mx, uNmm),
      le("Moment about Y-axis        :", a.My, uNmm),
      le("Moment about Z-axis        :", a.Mz, uNmm),
      lb(4),
      lf("Hydrostatic pressure       :", a.p, uMPa),
      lf("Cylinder radius            :", a.r, uMm),
      lf("Longitud. stiffener spacing:", a.s, uMm),
      lf("Ring      stiffener spacing:", a.L, uMm),
      lf("Shell thickness            :", a.t, uMm),
      lb(4),
      lf("Elastic modulus            :", a.E_Mod, uMPa),
      lf("Poissons  ratio            :", a.ny, uNone),
      lf("Yield strength shell       :", a.f_Y, uMPa),
      lb(5),
      lf("Material factor            :", a.gamma_M, uNone),
      lf("Load     factor            :", a.Gamma_F, uNone),
      li("Shell Type                 :", a.ITYP, uNone),
      lf("Thickness of bulkhead (if) :", a.t_b, uMm),
      lb(8),
      li("Capped End (0/1)           :", a.Iclose, uNone),
      li("Fabricated ring frames Code:", a.Ifabric, uNone),
      lb(2),
      lf("Yield strength    LongStiff:", l.f_Y, uMPa),
      lf("Area (excl. shel) LongStiff:", l.A_s, uMm2),
      lb(2),
      le("I_strong          LongStiff:", l.I_s, uMm4),
      le("I_weak for        LongStiff:", l.I_z, uMm4),
      le("I_Tors for        LongStiff:", l.I_t, uMm4),
      le("I_p    for        LongStiff:", l.I_p, uMm4),
      lb(7),
      lf("Shear Center.     LongStiff:", l.h_s, uMm),
      lf("Dist to COG for   LongStiff:", l.e_s, uMm),
      lb(5),
      lf("Web height    of  LongStiff:", l.h_w, uMm),
      lf("Web thickness of  LongStiff:", l.t_w, uMm),
      lf("Top flange width  LongStiff:", l.b_f, uMm),
      lf("Top flange thick  LongStiff:", l.t_f, uMm),
      lb(4),
      lf("Top flange ecc.   LongStiff:", l.e_f, uMm),
      lf("Tors Tripp Dist   LongStiff:", l.rl_T, uMm),
      lb(3),
      lf("Yield strength    RingStiff:", g.f_Y, uMPa),
      lf("Area of           RingStiff:", g.A_s, uMm2),
      lb(1),
      le("I_strong          RingStiff:", g.I_s, uMm4),
      le("I_weak            RingStiff:", g.I_z, uMm4),
      le("I_tors            RingStiff:", g.I_t, uMm4),
      le("I_P               RingStiff:", g.I_p, uMm4),
      lb(1),
      lf("Shear Center      RingStiff:", g.h_s, uMm),
      lf("Dist to COG for   RingStiff:", g.e_s, uMm),
      lb(2),
      lf("Web height of     RingStiff:", g.h_w, uMm),
      lf("Web thickness     RingStiff:", g.t_w, uMm),
      lf("Top flange wdt    RingStiff:", g.b_f, uMm),
      lf("Top flange thck   RingStiff:", g.t_f, uMm),
      lb(1),
      lf("Top flange ecc    RingStiff:", g.e_f, uMm),
      lf("Distance between eff tors. :", g.rl_T, uMm),
      lf("Dist betw eff. supports    :", std::max(a.Length, a.L), uMm),
      lf("Init out-of-roundness par  :", a.delta_0, uMm),
      lb(1),
      li("Conical Shell Switch       :", a.iCone, uNone),
      lf("Radius-2 (dummy if noCone) :", a.Raduis2, uMm),
      lf("Length of Cone             :", a.ConeLen, uMm),
      lb(1),
      li("Print Switch               :", a.print, uNone),
      li("Print unit                 :", a.lun, uNone),
      li("Error flag                 :", ierrOnEntry, uNone),
  };
  // The two leading slashes end two empty records, which leaves two empty lines above the first
  // rule.
  dms::wrfmt(a.lun,
             "(/,/,5X,'--------------------------------------------------',/,5X,'----       Input parameters to "
             "HlQ_C202       ----',/,5X,'--------------------------------------------------')");
  for (const Line& x : lines) writeLine(a.lun, x);
}

// Result words are counted from 1 through word(), whereas eta is an ordinary span counted from 0.
// Its fixed extent of five matches the label array, so the loop below needs no length check.
void c202OutputReport(int32_t lun, std::string_view conclusion, std::span<const double> res,
                      std::span<const double, 5> eta) {
  dms::wrfmt(lun,
             "(/,/,5X,'--------------------------------------------------',/,5X,'----          Output parameters  "
             "             ----',/,5X,'--------------------------------------------------')");
  dms::wrfmt(lun, kText, "Concluding Check           :", conclusion);
  // A single blank through kText gives a line of six blanks, five from the format and one from the
  // item. The separators further down work the same way.
  dms::wrfmt(lun, kText, " ");
  dms::wrfmt(lun, kFix, "Selected Peak Utilization  :", word(res, ccres::kUtil), uNone);
  dms::wrfmt(lun, kText, " ");
  const std::string_view etaLabels[5] = {"               etaY        :", "               etaU        :",
                                         "               etaP        :", "               etaS        :",
                                         "               etaR        :"};
  for (int k = 0; k < 5; ++k) dms::wrfmt(lun, kFix, etaLabels[k], eta[static_cast<size_t>(k)], uNone);
  dms::wrfmt(lun, kText, " ");
  // The label is rewritten for each result word. The format yields 15 + 7 + 2 + 4 = 28 characters,
  // exactly the length of this starting string, so the values stay in the column of the other
  // rows.
  std::string label = "               Gamma ( 1)  :";
  for (int k = 1; k <= 13; ++k) {
    // Splits the thirteen words into groups of 5, 5 and 3.
    if (k == 6 || k == 11) dms::wrfmt(lun, kText, " ");
    dms::wrtext(label, "(15X,'Gamma (',I2,')  :')", k);
    // Word 1 is a ratio and prints without a unit; words 2 to 13 are labelled MPa.
    dms::wrfmt(lun, kFix, label, word(res, k), k == 1 ? uNone : uMPa);
  }
  dms::wrfmt(lun, kFix, "Failure Class  Gamma (40)  :", word(res, ccres::kFailureClass), uNone);
}

// Writes heading and value lines in pairs. Everything comes from the arguments as given except the
// support distance, where L_B stands in for a.Length. I_p of both stiffeners, the print switch and
// the print unit are not echoed.
void c202Echo(const C202Args& a, double L_B) {
  const int32_t u = kC202EchoUnit;
  const C202Stiffener& l = a.lon;
  const C202Stiffener& g = a.ring;
  dms::wrfmt(u, "('BeginDirtyInput')");
  dms::wrfmt(u,
             "('          N          Qy          Qz          ','Mx         My          Mz          ','p          "
             "theta          IOP         ','Ifabric    Iclose')");
  // Items are matched to descriptors by position: eight reals from N to theta, then three
  // integers. A field added or moved here needs the same change in the format and in the heading
  // above.
  dms::wrfmt(u, "(1P,8E12.3,3I12)", a.N, a.Qy, a.Qz, a.Mx, a.My, a.Mz, a.p, a.theta, a.IOP, a.Ifabric, a.Iclose);
  dms::wrfmt(u,
             "('          r          t           s           ','L          E_Mod       ny          ','f_Y           "
             "ITYP')");
  dms::wrfmt(u, "(1P,7E12.3,I12)", a.r, a.t, a.s, a.L, a.E_Mod, a.ny, a.f_Y, a.ITYP);
  dms::wrfmt(u,
             "('       A_sL       I_sL        I_zL        ','I_tL        h_L         t_wL       ','b_fL        t_fs  "
             "      e_sL       ','e_fL        h_sL ')");
  // Eleven values for the longitudinal stiffener; the ring line below uses the same order. The
  // yield strengths and rl_T of both follow later, on the line that starts with L_B.
  dms::wrfmt(u, "(1P,11E12.3)", l.A_s, l.I_s, l.I_z, l.I_t, l.h_w, l.t_w, l.b_f, l.t_f, l.e_s, l.e_f, l.h_s);
  dms::wrfmt(u,
             "('       A_sR       I_sR        I_zR        ','I_tR        h_wR        t_wR       ','b_fR        t_fR  "
             "      e_R        ','e_fR        h_sR ')");
  dms::wrfmt(u, "(1P,11E12.3)", g.A_s, g.I_s, g.I_z, g.I_t, g.h_w, g.t_w, g.b_f, g.t_f, g.e_s, g.e_f, g.h_s);
  dms::wrfmt(u,
             "('     Length     delta_0     rl_TL       ','rl_TR,      f_YL,       f_YR       ','gamma_M     t_b  "
             "')");
  dms::wrfmt(u, "(1P,8E12.3)", L_B, a.delta_0, l.rl_T, g.rl_T, l.f_Y, g.f_Y, a.gamma_M, a.t_b);
  dms::wrfmt(u, "('      iCone      Raduis2     ConeLen     Gamma_F')");
  // I8 followed by 4X fills the same 12 columns as an E12.3 field, which keeps the three reals in
  // step with the lines above.
  dms::wrfmt(u, "(I8,4X,1P,3E12.3)", a.iCone, a.Raduis2, a.ConeLen, a.Gamma_F);
  dms::wrfmt(u, "('EndDirtyInput')");
}

}  // namespace sections::detail
