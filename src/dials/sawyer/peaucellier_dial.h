#pragma once

#include <string>

#include "dials/kit/geometry.h"
#include "dials/sawyer/sheet_figure.h"
#include "model/model.h"

namespace lumtar::dials {

// The Peaucellier dial ('p'): a horizontal plate with a vertical pointer
// at O. The date lines run parallel to the noon line, at the distance
// r(d) = U / (k tan d + 1) on the side of the afternoon shadow and on the
// side of the morning shadow (U = PeaucellierUnit x Zoom, k =
// PeaucellierConstant; d folded to the northern hemisphere). The time is
// read where the pointer's shadow crosses the day's date line: at hour
// angle J that point lies r(d) cot A(J, d) along the noon line, A the
// sun's azimuth from the noon line, and because 1 / r is linear in tan d
// the points of one hour over the year lie on a straight line (the
// inversion of Peaucellier's linkage).
//
// Frame of the lines and the coordinate list: mm from O; x along the noon
// line towards the side the noon shadow falls (north in the northern
// hemisphere), y across it: the morning side up in the northern
// hemisphere, the afternoon side up in the southern (the plate seen from
// above with x to the right).

struct PeaucellierGeometry {
  int hemisphere = 1;
  double latitude_abs = 47;
  double obliquity = 23.44;
  double unit_mm = 32;         // U
  double constant = -0.8749;   // k
  double summer_rise_deg = 0;  // hour angle of sunrise at the solstice
  // The sun's farthest declinations in the model's year (at 12 h zone
  // time), folded to the hemisphere: of the summer (positive) and of the
  // winter (its size); the hour lines end there, at their last shadow.
  double summer_deg = 23.44, winter_deg = 23.44;
  Rect plate{};  // the plate, mm of the frame (y up)

  // The distance of the date line of declination `d` (real sign).
  double Radius(double d) const;
  // The point of hour angle `j` (degrees, 0 < j < 180) and declination
  // `d` (real sign) on the afternoon (`side` +1) or morning (-1) side.
  Point At(double j, double d, int side) const;
};

// The geometry of the model's dial: a constant of 0 counts as -0.8749, a
// unit of 0 as 35 mm; the plate holds every hour line with 10 mm to
// spare.
PeaucellierGeometry MakePeaucellierGeometry(const model::Model& model);

// The 19 date declinations d_i = obliquity sin(10 i) (i = 9..27) to the
// nearest 0.001 degree.
std::vector<double> PeaucellierDeclinations(double obliquity);

// The whole construction: hour segments for both halves of the day, the
// date lines and date points, noon line, plate border, cardinal points,
// hour numbers, texts.
Figure BuildPeaucellierFigure(const model::Model& model);

// The header of the coordinate list (UTF-8, lines ended by CR LF).
std::string PeaucellierListHeader(const model::Model& model, const Figure& f);

}  // namespace lumtar::dials
