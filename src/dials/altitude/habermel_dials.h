#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/altitude/altitude_dials.h"
#include "dials/kit/construction_io.h"
#include "dials/kit/exact_key_cache.h"
#include "dials/kit/hour_system_sun.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The two Habermel altitude dials: a disc of diameter D that hangs upright
// and is turned about the vertical until its gnomon, a pin of length h
// square to the disc, points to the sun's azimuth. The shadow of the pin's
// tip then falls straight below the pin's foot, h tan(altitude) down, and
// the hour curves read the time against the date (see
// docs/habermel-altitude-dials.md).
//
//  - Dial I (AltitudeVariant 1): the disc stays upright; the gnomon rides
//    on an arm turning about the centre, at radius rho, and the arm is set
//    to the date on the rim. The dates of the half-year in which the noon
//    sun climbs lie on the right, those of the other half-year on the
//    left; the highest noon at the top, the lowest at the bottom. Outside
//    the tropics and the polar circles the date scale is laid out so that
//    the shadow of apparent noon just reaches the rim on every day
//    (rho = (t_hi - t_lo) / 2 with t the noon shadow drop h tan(noon
//    altitude)) when the diameter belongs to the gnomon
//    (HabermelDiameterOfGnomon); elsewhere, and with a diameter that does
//    not belong to the gnomon, the arm's angle follows the declination
//    linearly, at rho = R / 2.
//  - Dial II (AltitudeVariant 2): the gnomon stands at the centre; the
//    disc carries the year around its rim (1 January at the top, the
//    months clockwise) and is turned in its own plane until the day's date
//    stands straight below the centre. The shadow of the tip falls along
//    that radius, at h tan(altitude) from the centre.
//
// Frame of every line: millimetres at true size on the disc as drawn,
// origin at its centre, x to the right, y up. The scale ends at radius
// R = (D - 15) / 2; the rim band beyond it carries the date scale.

// The disc and its date scale.
struct HabermelGeometry {
  int variant = 2;  // 1 or 2
  int year = 2020;
  double latitude = 0;
  double longitude = 0;
  double disc_radius_mm = 100;  // D / 2
  double scale_radius_mm = 0;   // R = (D - 15) / 2
  double gnomon_mm = 0;         // h
  double days = 366;            // length of the year in days
  // Dial I: the arm.
  double arm_radius_mm = 0;  // rho
  bool noon_on_rim = false;  // the layout where noon reaches the rim
  double noon_low_mm = 0;    // t_lo and t_hi: shadow drops of the lowest
  double noon_high_mm = 0;   // and the highest apparent noon of the year
  double declination_low = 0, declination_high = 0;  // their declinations
  double day_low = 0, day_high = 0;  // the days (fractions) of both
  bool north = true;                 // latitude >= 0
  // Dial I: the date angles of the tracing grid's days (1, 3, 5, ...),
  // once computed by FillHabermelGrid; empty: computed at every call.
  std::vector<double> grid_angles_deg;
};

// The geometry of the model's dial (variant by AltitudeVariant; 1 or 2).
HabermelGeometry MakeHabermelGeometry(const model::Model& model,
                                      EphemerisDays& ephemeris);
HabermelGeometry MakeHabermelGeometry(const model::Model& model);

// Computes the date angles of the days that every traced line samples,
// once for the construction (the lines of dial I share them).
void FillHabermelGrid(HabermelGeometry& g, EphemerisDays& ephemeris);

// The declination of the sun at local apparent noon of day `day` (a day
// count with a fraction, 1 = 1 January) at `longitude`.
double ApparentNoonDeclination(double day, double longitude,
                               EphemerisDays& ephemeris);

// Angle of the date `day` on the rim, degrees clockwise from the top of
// the disc: dial II 360 (day - 1) / days; dial I in [-180, 180], positive
// on the right (the half-year of the climbing noon sun).
double HabermelDateAngle(const HabermelGeometry& g, double day,
                         EphemerisDays& ephemeris);

// Unit vector at `angle_deg` clockwise from the top, y up.
Point DirectionAt(double angle_deg);

// Where the shadow of the gnomon's tip falls on the drawn disc for the
// sun at `altitude` on `day` (no check of the rim).
Point HabermelShadowPoint(const HabermelGeometry& g, double day,
                          double sin_altitude, double cos_altitude,
                          EphemerisDays& ephemeris);

// The band outside the scale that carries the date marks: the scale's
// rim lies at R = (D - 15) / 2.
inline constexpr double kHabermelRimBand = 15;  // mm of diameter

// The diameter D that belongs to gnomon h at the model's site and year:
// the shadow of apparent noon then ends on the rim of the scale, on every
// day for dial I (D = 15 + t_hi + t_lo) and on the day of the highest noon
// for dial II (D = 15 + 2 t_hi), t_hi and t_lo being the shadow drops
// h tan(a) of the year's highest and lowest apparent noon a. None where the
// noon sun comes within a degree of the zenith (the tropics) or, for dial
// I, of the horizon (the polar circles): there no diameter belongs to a
// gnomon. The gnomon of a diameter is the inverse.
std::optional<double> HabermelDiameterOfGnomon(const model::Model& model,
                                               double gnomon);
std::optional<double> HabermelGnomonOfDiameter(const model::Model& model,
                                               double diameter);
// A diameter within this distance of the gnomon's (mm) belongs to it; the
// drawing then puts the rim exactly where the noon shadow ends.
inline constexpr double kHabermelInStepMm = 0.1;

// A zero scale (D <= 15 mm) or gnomon draws nothing: the message saying
// why, or empty when the dial can be drawn.
std::string HabermelEmptyReason(const model::Model& model);

// What a construction draws after its checks: clock hours (none: to <
// from) or temporal hours. Refused: temporal hours beyond 65 degrees of
// latitude.
struct HabermelPlan {
  bool refused = false;
  std::vector<AltitudeLine> lines;
  // Local apparent time: the morning and afternoon lines coincide and one
  // half is drawn; its numbers carry both hours ("9/15").
  bool both_halves_in_one = false;
};
HabermelPlan PlanHabermelDial(const model::Model& model);

// The clock of the dial's clock hours: local time (HourTimeKind 0, the
// site's own meridian) or the zone meridian (1), with the equation of time
// when the construction asks for it.
HourSystemSite HabermelClock(const model::Model& model);

// Traces one line into `pen` in the disc's frame (mm), over the dates of
// the year, sampled every two days and between them wherever a chord
// would leave the curve by more than 0.02 mm; cut exactly at the rim of
// the scale and where the sun sets. Returns the points drawn.
// `days` (optional) keeps what the lines share per day.
class HabermelDays;
std::vector<Point> TraceHabermelLine(const HabermelGeometry& g,
                                     const HourSystemSite& site,
                                     const AltitudeLine& line,
                                     EphemerisDays& ephemeris, PenSink& pen,
                                     HabermelDays* days = nullptr);

// What the lines of one dial share on a day: the direction of the date on
// the disc, and with `temporal_hours` the sun at 12 h zone time with its
// semi-diurnal arc. Bound to one geometry, clock and ephemeris.
class HabermelDays {
 public:
  HabermelDays(const HabermelGeometry& g, const HourSystemSite& site,
               EphemerisDays& ephemeris, bool temporal_hours)
      : g_(g),
        site_(site),
        latitude_(site.latitude),
        eph_(ephemeris),
        temporal_(temporal_hours) {}
  struct Values {
    Point direction{};
    double sin_declination = 0, cos_declination = 1;
    double half_day_arc = 0;  // NaN where the sun does not rise or set
  };
  const Values& At(double day);
  bool temporal_hours() const { return temporal_; }

 private:
  const HabermelGeometry& g_;
  const HourSystemSite& site_;
  LatitudeTrig latitude_;
  EphemerisDays& eph_;
  bool temporal_;
  ExactKeyCache<Values> values_;
};

// The month ticks of the rim: the 1st (long) and the 11th and 21st of each
// month.
struct HabermelTick {
  int month;
  int day;
  double angle_deg;  // HabermelDateAngle
};
std::vector<HabermelTick> HabermelTicks(const HabermelGeometry& g,
                                        EphemerisDays& ephemeris);

// The disc's edge in the disc's frame, role kScale: the outline a maker
// cuts, one closed polygon of 720 sides that ends on its first point.
void TraceHabermelDiscEdge(const HabermelGeometry& g, PenSink& pen);

// The scale's own lines in the disc's frame, role kScale: the rim of the
// scale, the date marks (from the rim outwards, 6 mm at the 1st of a
// month, 2.5 mm at the 11th and 21st) and, on dial I, the circle of the
// gnomon's foot. Circles as polygons of 720 sides. The disc's edge is
// traced apart (TraceHabermelDiscEdge).
void TraceHabermelScale(const HabermelGeometry& g, EphemerisDays& ephemeris,
                        PenSink& pen);

// The number written at a full hour: "9", or "9/15" when both halves of
// the day share the line.
std::string HabermelHourNumber(const HabermelPlan& plan,
                               const AltitudeLine& line);

// Screen and printer drawer: the screen shows 330 mm across the image, the
// printer draws at true size inside its 5 mm margin. False, with the
// reason drawn instead of a dial, when refused or the image is smaller
// than 1 x 1.
bool DrawHabermelDial(platform::Canvas& canvas, const model::Model& model,
                      const DrawTarget& target, platform::Ui& ui);

// The plot: framed 16157 x 11038 plot units (times 25 for the DXF and the
// coordinate list), the disc's centre at 140 mm, 143.5 mm from the frame's
// lower left corner. Records the coordinate list when asked. False, with
// only the frame written and the reason shown on `ui`, when refused.
bool PlotHabermelDial(output::PlotFile& plot, const model::Model& model,
                      platform::Ui& ui, const PlotRequest& request);
inline constexpr int kHabermelFineResolution = 25;

// The header of the coordinate list: dial, site, clock, gnomon, disc and
// arm. UTF-8, lines ended by CR LF.
std::string HabermelCoordinateHeader(const model::Model& model);

// The instrument in 3-D: the disc upright, turned so that the gnomon
// points to the sun's azimuth; dial II also turned in its own plane to
// the date, dial I with the gnomon on the arm at the date. The ray from
// the sun through the gnomon's tip meets the disc's plane; the mark is
// cast while the sun is up and the point lies within the scale.
SimulatedMark HabermelShadow(const model::Model& model, const SunMoment& sun);

// Where a point of the coordinate list lies on the screen or printer
// drawing (device units, y down).
std::optional<Point> HabermelPlaceMark(const model::Model& model,
                                       const DrawTarget& target, Point mm);

}  // namespace lumtar::dials
