#pragma once

#include <limits>
#include <vector>

#include "astro/solar_ephemeris.h"

namespace lumtar::dials {

// The sun at one value of an hour system on a day of the year, for the
// dial families that read the sun's altitude against the date (shepherd's
// dial, horizontal altitude dial, and any other family that needs the
// altitude of a clock, temporal, Babylonian or Italian hour).
//
// Days are real day counts of `year` (1.0 is 1 January; between whole
// days the date moves on continuously), so a line across the dates can be
// sampled as finely as its curvature asks. Every hour system takes the
// sun of the true moment: x = day + (zone time + zone_meridian / 15 - 12)
// / 24 is the ephemeris argument, as in astro::SunPosition, with the zone
// time at which the hour falls (a clock of local or apparent time is
// turned into zone time first), and on whole days the result is that of
// astro::SunPosition at that zone time to within 1e-6 degrees.
// Degrees throughout; longitudes west positive.

// Which clock the hours of a dial are read on.
enum class HourSystem {
  kClock,       // clock hours, local or zone time, with or without EoT
  kTemporal,    // 0 sunrise, 6 noon, 12 sunset (local apparent time)
  kBabylonian,  // hours since (geometric) sunrise
  kItalian,     // hours since the previous (geometric) sunset
};

struct HourSystemSite {
  int year = 2020;
  double latitude = 0;
  double longitude = 0;
  double zone_meridian = 0;
  // Clock hours only: the site's own meridian ("local time") instead of the
  // zone meridian, and mean time (with the equation of time).
  bool local_time = true;
  bool mean_time = false;
};

struct HourSun {
  double altitude_deg = -90;
  // Hour angle of the sun, negative in the morning (the sun east of the
  // meridian), positive in the afternoon.
  double hour_angle_deg = 0;
  // Local apparent time of the moment (clock hours: the clock time).
  double clock_hours = 12;
};

// Declination and equation of time over the days of one year, from the
// ephemeris every second day of its argument and interpolated by cubics
// in between (error below 3e-6 degrees, tested). The nodes are computed
// once, as the arguments asked for reach them.
class EphemerisDays {
 public:
  explicit EphemerisDays(int year) : year_(year) {}
  struct Sun {
    double declination_deg;
    double eot_deg;
    double sin_declination;  // interpolated like the declination
    double cos_declination;
  };
  Sun At(double x);
  // The semi-diurnal arc H0 (degrees) of day `day` for the declination of
  // 12 h at `zone_meridian` and a latitude of tangent `tan_latitude`;
  // kept for whole days.
  double NoonArc(double day, double zone_meridian, double tan_latitude);
  int year() const { return year_; }

 private:
  struct Whole {
    double declination_deg = 0;
    double eot_deg = 0;
    double sin_declination = 0;
    double cos_declination = 1;
  };
  static constexpr int kNodeStep = 2;  // days between nodes
  void Fill(int lo, int hi);
  void Compute(int node, Whole& w) const;
  int year_;
  int first_ = 0;      // the first node kept
  int known_end_ = 0;  // one past the last node kept
  std::vector<Whole> states_;
  struct Weights {
    double u = -1;
    double w[4] = {0, 0, 0, 0};
  };
  Weights weights_[2];
  // Noon arcs of whole days, for one zone meridian and latitude.
  double arc_zone_ = 0, arc_tan_ = 0;
  int arc_first_ = 0;
  std::vector<double> arcs_;  // NaN: not yet known
};

// The sun at hour `value` of `system` on day `day`:
//  - clock hour t: hour angle (t - 12) 15 - (longitude - zone meridian)
//    (+ E with mean time); local time takes longitude = zone meridian for
//    the hour angle; the sun is that of the moment the hour angle is
//    reached;
//  - temporal hour u: local apparent time 12 + (u - 6) H0 / 90, H0 the
//    semi-diurnal arc for the declination of 12 h of that day (90 when
//    |tan phi tan delta| < 1e-12; 0 in polar night, 180 under midnight sun);
//  - Babylonian hour b: sunrise + b; Italian hour i: sunset - (24 - i), in
//    local apparent time with the geometric rise and set of that H0.
HourSun SunAtHour(const HourSystemSite& site, HourSystem system, double value,
                  double day, EphemerisDays& ephemeris);

// The same for the inner loops of a line: the latitude's sine, cosine and
// tangent computed once, and the altitude returned as its sine (no
// arcsine); the hour angle in `hour_angle_deg`.
struct LatitudeTrig {
  double sin = 0, cos = 1, tan = 0;
  explicit LatitudeTrig(double latitude_deg);
  // The cosine of the last hour angle asked for: a clock-hour line without
  // the equation of time keeps one hour angle all along.
  double CosHourAngle(double hour_angle_deg) const;

 private:
  mutable double last_hour_angle_ = 0;
  mutable double last_cos_ = 1;
};
double SinAltitudeAtHour(const HourSystemSite& site, const LatitudeTrig& lat,
                         HourSystem system, double value, double day,
                         EphemerisDays& ephemeris, double* hour_angle_deg);

// The moment of hour `value` of `system` on day `day` by the rules of
// SunAtHour: the sun's hour angle (negative in the morning) and the
// interpolated sun of that moment. `tan_latitude` is the tangent of the
// site's latitude (for the semi-diurnal arc).
struct HourMoment {
  double hour_angle_deg;
  EphemerisDays::Sun sun;
};
HourMoment MomentOfHour(const HourSystemSite& site, double tan_latitude,
                        HourSystem system, double value, double day,
                        EphemerisDays& ephemeris);

// Whether Babylonian or Italian hour `value` falls outside the morning on
// every day of the year at `latitude`: Babylonian hour b lies between
// sunrise and noon when 0 < b < H0 / 15, Italian hour i when
// 24 - 2 H0 / 15 < i < 24 - H0 / 15, and over the year H0 stays between
// its values at declinations of +-23.5 degrees (a hundredth of an hour to
// spare). Babylonian hour 0 is kept: the sunrise line runs along the
// horizon edge of a dial where the sun stands a hair above it. Other
// systems: false.
bool NeverInTheMorning(HourSystem system, double value, double latitude);

}  // namespace lumtar::dials
