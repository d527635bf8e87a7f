#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dials/sawyer/sheet_figure.h"
#include "model/model.h"

namespace lumtar::dials {

// The Sawyer decliner ('w'): a dial whose hour lines are straight lines
// through one centre C, SawyerHourAngle (beta) apart per hour, and whose
// date lines are circles about C. The sheet is the development of a cone
// of half opening angle alpha, sin(alpha) = beta / 15, about an axis
// parallel to the earth's: bent to that cone, apex C toward the elevated
// pole, with the nodus on the axis at G / sin(alpha) from C, the nodus
// shadow falls at hour angle H on the generator beta H / 15 from the noon
// line and, for declination d, rho(d) = L cos d / cos(alpha + d) from C
// (d and the drawing folded to the northern hemisphere; the southern
// sheet is its mirror image). Such a cone touches a vertical wall of
// declination +-arccos(sin(alpha) / cos(phi)): the plate declination.
//
// Frame of the lines and the coordinate list: mm from O, x to the right,
// y up; C at (0, SawyerCentre) above O, the noon line straight down from
// C; the nodus G (GnomonHeight x Zoom) above its foot F on the noon line
// at G cot(alpha) below C. Morning hours lie to the left in the northern
// hemisphere, to the right in the southern.

inline constexpr double kSawyerLatitudeLimit = 29;  // |phi| below: refused

struct SawyerGeometry {
  int hemisphere = 1;  // +1 north (and 0), -1 south
  double latitude_abs = 47;
  double obliquity = 23.44;
  double beta = 5;  // degrees of the sheet per hour
  double sin_alpha = 1.0 / 3;
  double cos_alpha = 0.9428;
  double gnomon_mm = 35;  // G
  double centre_mm = 90;  // S: C = (0, S)
  double nodus_mm = 105;  // L: nodus to apex along the axis
  int hour_range = 8;     // full hours from noon - R to noon + R
  std::optional<double> wall_declination;  // none: beta too large
  int mode = 2;                            // SawyerTimeMode 0..3

  // The radius of the date circle of declination `d` (degrees, real sign).
  double Radius(double d) const;
  // The angle of the sheet (degrees from the noon line, positive to the
  // right) at hour angle `h` (degrees).
  double Theta(double h) const { return hemisphere * beta * h / 15; }
  // The point at sheet angle `theta` and radius `rho` from C.
  Point At(double theta_deg, double rho) const;
  // The foot F of the nodus: its y.
  double FootY() const { return centre_mm - gnomon_mm * cos_alpha / sin_alpha; }
};

// The geometry of the model's dial. The time mode 4 that a settings file
// may hold counts as 2.
SawyerGeometry MakeSawyerGeometry(const model::Model& model);

// True when |latitude| < 29: neither dial of the page is built.
bool SawyerPageRefused(const model::Model& model);

// The whole construction: hour lines (or the mean-time curves of mode 2,
// in two halves from solstice to solstice), date circles with their
// dates or zodiac signs, the marks of O and F, the disc's date marks in
// mode 3, the texts and the zodiac legend.
Figure BuildSawyerFigure(const model::Model& model);

// The header of the coordinate list (UTF-8, lines ended by CR LF).
std::string SawyerListHeader(const model::Model& model, const Figure& f);

}  // namespace lumtar::dials
