#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "dials/kit/curve_tracer.h"
#include "dials/kit/hour_system_sun.h"
#include "dials/kit/pen_sink.h"
#include "model/model.h"

namespace lumtar::dials {

// The hour-line families of the cylinder dials (hat dial, radial-gnomon
// cylinder dial) and the sun for one sample of such a line. The rules are
// those the altitude dials share: a family runs over the values
// t = i + j/(k + 1) for the hours i of its range and j = 0..k, keeping t
// not beyond the last hour; j = 0 is a full hour.
//
// The sun of each hour system follows the rules of SunAtHour
// (hour_system_sun.h): clock hours of the site's own meridian ("local
// time", HourLinesLocalMeridian set) or of the zone meridian, mean time
// the same clock with the equation of time, temporal, Babylonian and
// Italian hours in local apparent time.
// Degrees everywhere; azimuth 0 south, west positive.

enum class CylinderHourSystem {
  kClock,
  kMean,
  kTemporal,
  kBabylonian,
  kItalian
};

struct HourValue {
  double t;   // the hour value
  int hour;   // its full hour i
  bool full;  // j = 0
};

// The values of a family from `first` to `last` with k extra subdivisions
// per hour (at most 1000 values).
std::vector<HourValue> HourFamily(int first, int last, int k);

// Extra subdivisions per hour of an interval list index: 60, 30, 20, 15,
// 10 minutes give 0, 1, 2, 3, 5; the stored 5 and 6 also mean 10 minutes.
int SubdivisionsOfIndex(int index);

// The largest angle (degrees) by which the sun's direction moves from one
// day to the next along an hour line of `system` at `latitude` (|latitude|
// up to 65 degrees for temporal, Babylonian and Italian hours; infinity
// where no bound is known). The sun's altitude, and every margin that is
// 1-Lipschitz in the direction, change no faster.
double SunDirectionRatePerDay(CylinderHourSystem system, double latitude);

// One family as a dial draws it.
struct HourFamilySpec {
  CylinderHourSystem system;
  int first;
  int last;
  int subdivisions;
};

// The angle of the point (x, y) from the x axis in radians, -pi..pi, as
// std::atan2 within an ulp or two, from the cheaper arctangent of y / x.
inline double AngleOf(double y, double x) {
  constexpr double kPi = 3.14159265358979323846;
  if (x > 0) return std::atan(y / x);
  if (x < 0) return std::atan(y / x) + (y >= 0 ? kPi : -kPi);
  return y > 0 ? kPi / 2 : (y < 0 ? -kPi / 2 : 0);
}

// The sun of one sample of an hour line: its altitude, and the horizontal
// components of its direction from which the azimuth is taken when asked
// for (the many samples below the horizon or off the dial need only the
// altitude).
struct HourLineSample {
  double altitude_deg;
  double up;          // the sine of the altitude
  double west;        // cos(dec) sin(hour angle)
  double south;       // horizontal component towards the south
  double horizontal;  // the length of (west, south): cos(altitude)
  double declination_deg;
  double hour_angle_deg;  // local, 0 at the upper transit
  // Degrees from south towards west.
  double Azimuth() const;
};

// The sun of declination and hour angle (degrees, with their sines and
// cosines) at a latitude of sine and cosine `sin_lat`, `cos_lat`.
struct SunAngles {
  double declination_deg, sin_dec, cos_dec;
  double hour_angle_deg, sin_h, cos_h;
};
HourLineSample SunInTheHorizon(double sin_lat, double cos_lat,
                               const SunAngles& sun);

// The sun along one hour line (one value of one system) on the real day
// count `day` of the model's year (1 = 1 January; a fraction moves within
// the year), by the hour-system rules of SunAtHour (hour_system_sun.h)
// with the clock of the model: its own meridian with
// HourLinesLocalMeridian (MeanTimeLocalMeridian for mean time), else the
// zone meridian; the equation of time for mean time only. What stays the same
// along the line is taken once (the latitude's sine, cosine and tangent; for
// clock hours the hour angle with its sine and cosine).
class HourLineSun {
 public:
  HourLineSun(const model::Model& model, EphemerisDays& ephemeris,
              CylinderHourSystem system, double t);
  HourLineSample At(double day) const;

 private:
  EphemerisDays& ephemeris_;
  HourSystemSite site_;
  HourSystem system_;
  double t_;
  LatitudeTrig latitude_;
  bool fixed_hour_angle_;  // clock hours without the equation of time
  double sin_clock_ = 0, cos_clock_ = 1;
};

// The line label a coordinate list names: "apparent time 14:30" (zone
// meridian: "apparent time of the zone meridian 14:30"), "local mean time
// 9:00" (MeanTimeLocalMeridian; else "zone time 9:00"), "temporal hour
// 3.5", "Babylonian hour 4", "Italian hour 18".
std::string HourLineLabel(const model::Model& model, CylinderHourSystem system,
                          double t);

// A number written at a line: the first point of a full-hour line.
struct LineLabel {
  Point mm;  // dial frame
  std::string text;
  LineRole role;
  double value;
};

// Where a dial puts the shadow of the sun of a sample in its frame.
using SunProjection = std::function<CurveSample(const HourLineSample& sun)>;

// Traces the hour families across the dates (every 3 days from 21 June to
// 21 December, the whole year with HourLinesMeanTime), each line named by
// HourLineLabel and given its role; Babylonian and Italian hours only
// while the sun is east of the meridian. Returns where each full-hour
// line is numbered: its point of 21 June (of 21 December for mean time),
// else its first point.
std::vector<LineLabel> TraceHourFamilies(
    const model::Model& model, const std::vector<HourFamilySpec>& families,
    const SunProjection& project, const TraceLimits& limits, PenSink& pen);

// The line role of a family member.
LineRole RoleOf(CylinderHourSystem system, bool full);

// Days of the year: 21 June, 21 December and 31 December of the model's
// year (day counts, 1 = 1 January).
int DayCountOf(const model::Model& model, int day, int month);

}  // namespace lumtar::dials
