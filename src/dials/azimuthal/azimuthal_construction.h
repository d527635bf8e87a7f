#pragma once

#include <string>
#include <vector>

#include "dials/kit/construction_io.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "model/model.h"

namespace lumtar::dials {

// The azimuthal dials ('a'): a horizontal disc with a vertical pointer (or,
// for the horizontoscope, a reflecting dome) at its centre. Every moment is
// marked in the direction of the sun's azimuth at a distance from the
// centre that encodes the date (date circles) or the sun's altitude
// (altitude circles).
//
// The construction is computed once, in millimetres at true size on the
// sheet: origin at the disc's centre (the pointer foot), x to the right, y
// up. A sun at azimuth A (0 south, west positive) is marked at
// (-r sin A, -r cos A): south towards the bottom of the sheet, west to the
// left. The screen, the printer, the plot file and the coordinate list all
// draw this one sampling.

// The radial scales of the disc.
struct AzimuthalScale {
  bool date_circles = true;  // AzimuthCircles 0
  int spacing = 0;           // AzimuthScale 0..3 (altitude circles)
  bool zodiac = false;       // date circles mark the zodiac
  bool january_outside = false;
  double obliquity = 23.44;
  int days = 365;         // days of the year
  double R = 75;          // outer radius, mm
  double k = 0;           // mm per day
  double r0 = 0;          // radius of the outermost date
  double r_in = 0;        // radius of the innermost date
  double per_degree = 0;  // zodiac mode: mm per degree of declination
  double dome_r = 0;      // horizontoscope: R', the circles' radius
  double dome_o = 0;      // horizontoscope: the dome parameter o

  // Radius of day count n (1 = 1 January; days + 1 = 1 January of the
  // next year), real.
  double DateRadius(double n) const;
  // Zodiac mode: radius of a declination.
  double DeclinationRadius(double declination) const;
  // Radius of a sun altitude by the spacing.
  double AltitudeRadius(double altitude) const;
};

// The text height the horizontoscope keeps free beyond its circles, mm.
inline constexpr double kAzimuthalTextMm = 4;

AzimuthalScale AzimuthalScaleOf(const model::Model& model);

// The sheet point of a sun direction at radius r.
Point AzimuthalPoint(double azimuth, double r);

// What a drawn line is.
enum class AzimuthalFamily {
  kClockHour,
  kClockSubdivision,
  kTemporalHour,
  kBabylonianHour,
  kItalianHour,
  kHourSystemSubdivision,
  kDateCircle,     // 1st of the month, or a zodiac sign's beginning
  kMidDateCircle,  // 16th of the month, or a sign's middle
  kRiseSet,        // the sunrise and sunset curves over the date circles
  kAltitudeCircle,
  kSunshine,  // declination lines of the sunshine durations
  kHorizonProfile,
  kAxis,
  kSideView,
  kDiscEdge,  // the disc's edge of a date-circle dial
};

struct AzimuthalLine {
  AzimuthalFamily family;
  double value = 0;
  std::string name;                        // the coordinate list's block name
  std::vector<std::vector<Point>> pieces;  // mm on the sheet
  // The disc's edge, the outline a maker cuts: the disc edge of the date
  // circles, the altitude circle of 0 degrees (radius R) of the others.
  bool cut = false;
};

enum class AzimuthalLabelKind {
  kHourNumber,
  kTemporalNumber,
  kDateLabel,
  kAltitudeLabel,
  kCompass,
  kZodiacSign,  // a glyph of the "Wingdings" font
};

// A text placed on the sheet: centred on `at` (mm). `slide`: the
// direction (unit vector) in which it moves off a label placed before it
// that it would cover; {0, 0}: it stays.
struct AzimuthalLabel {
  AzimuthalLabelKind kind;
  Point at;
  std::string text;
  Point slide{0, 0};
};

// Moves each label that has a slide direction along it, in steps, until
// its box (as the screen and as the plot write it, whichever is larger)
// covers none of the labels before it; at most 10 mm, else it stays.
void SeparateAzimuthalLabels(std::vector<AzimuthalLabel>& labels);

// What the construction takes beside the model.
struct AzimuthalInputs {
  // The horizon profile drawn as a closed curve on the altitude circles;
  // nothing when empty.
  std::vector<SkylinePoint> horizon_profile;
  // The side view of the pointer beside a stereographic dial.
  bool side_view = true;
};

struct AzimuthalConstruction {
  AzimuthalScale scale;
  // No dial: beyond 66 degrees of latitude the date circles are not drawn
  // for zone time; the texts explain why.
  bool polar_refused = false;
  // Some date has no sunrise or sunset.
  bool days_without_rise_set = false;
  std::vector<AzimuthalLine> lines;
  std::vector<AzimuthalLabel> labels;
  // The side view's place: the foot of its pointer and its height, mm on
  // the sheet (left of the disc).
  Point side_foot{0, 0};
  double side_height = 0;
};

// Chords of every curve stay this close to the curve, mm at true size.
inline constexpr double kAzimuthalChordMm = 0.04;

AzimuthalConstruction BuildAzimuthal(const model::Model& model,
                                     const AzimuthalInputs& inputs);

// The lines of a construction into a pen, in sheet millimetres with y
// down (the recorder's and the devices' orientation), every line begun
// with its name.
void TraceAzimuthal(const AzimuthalConstruction& c, PenSink& pen);

// Clock hours of the zone meridian (else the site's own).
bool AzimuthalZoneTime(const model::Model& model);

// No dial: date circles beyond 66 degrees of latitude with zone time.
bool AzimuthalPolarRefused(const model::Model& model);

}  // namespace lumtar::dials
