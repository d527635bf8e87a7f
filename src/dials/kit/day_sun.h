#pragma once

#include <array>
#include <optional>
#include <vector>

#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"

namespace lumtar::dials {

// The sun over one day of the year for the many samples of a construction:
// declination and equation of time from the ephemeris at 0 h, 12 h and
// 24 h of the clock (zone time), interpolated quadratically in between.
// Against astro::SunPosition the declination and the equation of time
// differ by less than 1e-5 degrees (tested), so a drawn point moves by
// less than a millionth of the gnomon. Three ephemeris evaluations per day
// instead of one per sample.
class DaySun {
 public:
  DaySun() = default;
  DaySun(int year, int day, double zone_meridian);
  // The same from the ephemeris at its three instants (InstantOf).
  DaySun(double zone_meridian, const astro::SolarState at[3]);
  // The ephemeris' day count of clock time 12 k hours (k = 0, 1, 2) of
  // `day`.
  static double InstantOf(int day, int k, double zone_meridian);

  // As astro::SunPosition(year, day, clock_hours, latitude, longitude,
  // zone_meridian, apply_eot).
  astro::SunPlace At(double clock_hours, double latitude, double longitude,
                     bool apply_eot) const;
  // The same, with the sine and cosine of the latitude computed once.
  astro::SunPlace At(double clock_hours, const astro::DegTrig& latitude,
                     double longitude, bool apply_eot) const;
  // As At, with the declination and the equation of time taken
  // `later_hours` after that clock time (the hour angle still that of the
  // clock time): the same clock time on a day counted with a fraction.
  astro::SunPlace At(double clock_hours, double later_hours,
                     const astro::DegTrig& latitude, double longitude,
                     bool apply_eot) const;
  // The declination, the equation of time and the hour angle that At
  // gives, without the sun's direction.
  struct Clock {
    double declination_deg;
    double eot_deg;
    double hour_angle_deg;
  };
  Clock ClockAt(double clock_hours, double later_hours, double longitude,
                bool apply_eot) const;
  double ZoneMeridian() const { return zone_meridian_; }
  // The declination at a clock time of the day (hours may run past 24).
  double Declination(double clock_hours) const;

 private:
  double zone_meridian_ = 0;
  double declination_[3] = {0, 0, 0};
  double eot_[3] = {0, 0, 0};
};

// The DaySun of every day a construction samples, made on first use.
class SunDays {
 public:
  SunDays(int year, double zone_meridian)
      : year_(year), zone_meridian_(zone_meridian) {}
  // Returned as a value: a later call may grow the table.
  DaySun Day(int day);
  // The declination at clock time 12 h of `day`: Day(day).Declination(12)
  // with one evaluation of the ephemeris instead of three.
  double NoonDeclination(int day);
  // The sun at clock time `clock_hours` of a day counted with a fraction
  // (day 172.25: the declination and the equation of time of six hours
  // later than that clock time on day 172). A whole day gives exactly
  // Day(day).At(clock_hours, ...).
  astro::SunPlace At(double day, double clock_hours,
                     const astro::DegTrig& latitude, double longitude,
                     bool apply_eot);
  // The declination, the equation of time and the hour angle that At
  // gives, without the sun's direction.
  DaySun::Clock ClockAt(double day, double clock_hours, double longitude,
                        bool apply_eot);
  // The day (with a fraction, as At counts it) on which the declination
  // at clock time `clock_hours` is the largest of the year, near the June
  // solstice; the instant is searched once.
  double JuneSolsticeDay(double clock_hours);
  // The same for the smallest declination, near the December solstice.
  double DecemberSolsticeDay(double clock_hours);

 private:
  // The ephemeris at instant k of `day`, evaluated once: the 24 h of a
  // day is the 0 h of the next when their day counts agree to the bit.
  const astro::SolarState& Instant(int day, int k);

  int year_;
  double zone_meridian_;
  std::vector<std::optional<DaySun>> days_;
  std::vector<std::array<std::optional<astro::SolarState>, 3>> instants_;
  // The day, counted at clock time 0, between `from` and `to` on which the
  // declination is largest (`largest`) or smallest.
  double ExtremeDeclinationDay(double from, double to, bool largest);

  std::optional<double> june_solstice_;  // the day at clock time 0
  std::optional<double> december_solstice_;
};

}  // namespace lumtar::dials
