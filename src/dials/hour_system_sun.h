#pragma once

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
// sampled as finely as its curvature asks. Clock hours follow the clock's
// own rule: x = day + (clock + zone_meridian / 15 - 12) / 24 is the
// ephemeris argument, as in astro::SunPosition, and on whole days the
// result is that of astro::SunPosition to within 1e-6 degrees.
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
  double declination_deg = 0;
  // Local apparent time of the moment (clock hours: the clock time).
  double clock_hours = 12;
};

// Declination and equation of time over the days of one year, from the
// ephemeris at whole values of its argument and interpolated
// quadratically in between (error below 1e-5 degrees). Each whole value is
// computed once, on first use.
class EphemerisDays {
 public:
  explicit EphemerisDays(int year) : year_(year) {}
  struct Sun {
    double declination_deg;
    double eot_deg;
  };
  Sun At(double x);
  int year() const { return year_; }

 private:
  const astro::SolarState& Whole(int x);
  int year_;
  int first_ = 0;
  std::vector<astro::SolarState> states_;
  std::vector<bool> known_;
};

// The sun at hour `value` of `system` on day `day`:
//  - clock hour t: hour angle (t - 12) 15 - (longitude - zone meridian)
//    (+ E with mean time); local time takes longitude = zone meridian;
//  - temporal hour u: local apparent time 12 + (u - 6) H0 / 90, H0 the
//    semi-diurnal arc for the declination of 12 h of that day (90 when
//    |tan phi tan delta| < 1e-12; 0 in polar night, 180 under midnight sun);
//  - Babylonian hour b: sunrise + b; Italian hour i: sunset - (24 - i), in
//    local apparent time with the geometric rise and set of that H0.
HourSun SunAtHour(const HourSystemSite& site, HourSystem system, double value,
                  double day, EphemerisDays& ephemeris);

}  // namespace lumtar::dials
