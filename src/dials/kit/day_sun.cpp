/*
 * Gives the sun over one day from three ephemeris samples, at clock times 0, 12 and 24 h, with
 * declination and equation of time read off a parabola through them, then the hour angle and
 * direction. SunDays keeps one DaySun per day and one ephemeris state per instant, each made on
 * first request. A day's 24 h state is copied from the next day's 0 h state, or the reverse, when
 * their instants are bit for bit equal. The solstice days are found by a search over this
 * interpolated declination and kept.
 */
#include "dials/kit/day_sun.h"

#include <cmath>

#include "astro/solar_ephemeris.h"
#include "dials/kit/golden_section.h"

namespace lumtar::dials {

namespace {

// The parabola through f(0), f(1), f(2), at u.
double Quadratic(const double f[3], double u) {
  // Lagrange form on nodes 0, 1, 2, so u = 0, 1, 2 returns f[0], f[1], f[2] exactly; at u = 0.5
  // the weights are 0.375, 0.75 and -0.125.
  return f[0] * (u - 1) * (u - 2) / 2 - f[1] * u * (u - 2) +
         f[2] * u * (u - 1) / 2;
}

}  // namespace

double DaySun::InstantOf(int day, int k, double zone_meridian) {
  // The instant of clock time 12 k hours, as astro::SunPosition has it.
  return day + (12.0 * k + zone_meridian / 15 - 12) / 24;
}

DaySun::DaySun(int year, int day, double zone_meridian)
    : zone_meridian_(zone_meridian) {
  // Sample k lies at u = k in Quadratic, since ClockAt divides hours by 12.
  for (int k = 0; k < 3; ++k) {
    const astro::SolarState s =
        astro::SolarEphemeris(year, InstantOf(day, k, zone_meridian));
    declination_[k] = s.declination_deg;
    eot_[k] = s.eot_deg;
  }
}

// at[k] must be the state of InstantOf(day, k), in that order.
DaySun::DaySun(double zone_meridian, const astro::SolarState at[3])
    : zone_meridian_(zone_meridian) {
  for (int k = 0; k < 3; ++k) {
    declination_[k] = at[k].declination_deg;
    eot_[k] = at[k].eot_deg;
  }
}

astro::SunPlace DaySun::At(double clock_hours, double latitude,
                           double longitude, bool apply_eot) const {
  return At(clock_hours, astro::DegTrig(latitude), longitude, apply_eot);
}

astro::SunPlace DaySun::At(double clock_hours, const astro::DegTrig& latitude,
                           double longitude, bool apply_eot) const {
  return At(clock_hours, 0, latitude, longitude, apply_eot);
}

astro::SunPlace DaySun::At(double clock_hours, double later_hours,
                           const astro::DegTrig& latitude, double longitude,
                           bool apply_eot) const {
  // The declination comes from clock_hours + later_hours, the hour angle from clock_hours alone.
  const Clock c = ClockAt(clock_hours, later_hours, longitude, apply_eot);
  const astro::AltAz p = astro::AltAzFromHourAngle(
      latitude, astro::DegTrig(c.declination_deg), c.hour_angle_deg);
  return {p.altitude_deg, p.azimuth_deg, c.declination_deg, c.eot_deg,
          c.hour_angle_deg};
}

DaySun::Clock DaySun::ClockAt(double clock_hours, double later_hours,
                              double longitude, bool apply_eot) const {
  // u runs past 2 (extrapolation) when the hours pass 24, and below 0 for a negative later_hours
  // from SunDays::ClockAt.
  const double u = (clock_hours + later_hours) / 12;
  const double dec = Quadratic(declination_, u);
  const double eot = Quadratic(eot_, u);
  // Clock 14 h, longitude 10 and zone meridian 15 give 30 - (-5) = 35 degrees before the equation
  // of time.
  double h = (clock_hours - 12) * 15 - (longitude - zone_meridian_);
  if (apply_eot) h += eot;
  return {dec, eot, h};
}

DaySun SunDays::Day(int day) {
  // Days beyond the table (never sampled) are made but not kept.
  if (day < 0 || day > 400) return DaySun(year_, day, zone_meridian_);
  // Days 0..400 only, so the table holds at most 401 entries.
  if (days_.size() <= static_cast<std::size_t>(day)) days_.resize(day + 1);
  if (!days_[day]) {
    // Built through Instant, so the instants shared with neighbouring days are evaluated once.
    const astro::SolarState at[3] = {Instant(day, 0), Instant(day, 1),
                                     Instant(day, 2)};
    days_[day].emplace(zone_meridian_, at);
  }
  return *days_[day];
}

double SunDays::NoonDeclination(int day) {
  // Day(day).Declination(12) is the parabola at its middle instant, which
  // is that instant's value itself.
  if (day < 0 || day > 400) return Day(day).Declination(12);
  return Instant(day, 1).declination_deg;
}

const astro::SolarState& SunDays::Instant(int day, int k) {
  // Sized to day + 2 because k = 2 looks at instants_[day + 1].
  if (instants_.size() <= static_cast<std::size_t>(day) + 1)
    instants_.resize(day + 2);
  std::optional<astro::SolarState>& s = instants_[day][k];
  if (!s) {
    const double x = DaySun::InstantOf(day, k, zone_meridian_);
    // The same instant as the neighbour's 24 h or 0 h, evaluated already?
    const std::optional<astro::SolarState>* same = nullptr;
    // Only a state already evaluated is reused; the day counts are compared exactly.
    if (k == 0 && day > 0 && instants_[day - 1][2] &&
        DaySun::InstantOf(day - 1, 2, zone_meridian_) == x)
      same = &instants_[day - 1][2];
    if (k == 2 && instants_[day + 1][0] &&
        DaySun::InstantOf(day + 1, 0, zone_meridian_) == x)
      same = &instants_[day + 1][0];
    s = same ? **same : astro::SolarEphemeris(year_, x);
  }
  return *s;
}

double DaySun::Declination(double clock_hours) const {
  return Quadratic(declination_, clock_hours / 12);
}

double SunDays::ExtremeDeclinationDay(double from, double to, bool largest) {
  // The declination of an instant, counted as days at clock time 0, with
  // the sign that makes the extreme sought the largest.
  const double sign = largest ? 1 : -1;
  const auto dec = [&](double day) {
    const int whole = static_cast<int>(std::floor(day));
    // Day 172.25 reads Day(172).Declination(6).
    return sign * Day(whole).Declination((day - whole) * 24);
  };
  // 48 steps shrink the 13-day window by 0.618^48, to about 1e-9 days.
  return GoldenSectionMax(from, to, 48, dec);
}

double SunDays::JuneSolsticeDay(double clock_hours) {
  if (!june_solstice_) june_solstice_ = ExtremeDeclinationDay(166, 179, true);
  // Subtracting clock_hours / 24 makes At(day, clock_hours) land on the searched instant: 172.4 at
  // clock 6 h gives 172.15.
  return *june_solstice_ - clock_hours / 24;
}

double SunDays::DecemberSolsticeDay(double clock_hours) {
  if (!december_solstice_)
    december_solstice_ = ExtremeDeclinationDay(349, 362, false);
  return *december_solstice_ - clock_hours / 24;
}

astro::SunPlace SunDays::At(double day, double clock_hours,
                            const astro::DegTrig& latitude, double longitude,
                            bool apply_eot) {
  const DaySun::Clock c = ClockAt(day, clock_hours, longitude, apply_eot);
  const astro::AltAz p = astro::AltAzFromHourAngle(
      latitude, astro::DegTrig(c.declination_deg), c.hour_angle_deg);
  return {p.altitude_deg, p.azimuth_deg, c.declination_deg, c.eot_deg,
          c.hour_angle_deg};
}

DaySun::Clock SunDays::ClockAt(double day, double clock_hours, double longitude,
                               bool apply_eot) {
  int whole = static_cast<int>(std::floor(day));
  double later = (day - whole) * 24;
  // The interpolation of a day holds over its own 24 hours: a fraction
  // that carries the instant into the next day takes that day.
  if (later > 0 && clock_hours + later > 24) {
    ++whole;
    later -= 24;
  }
  return Day(whole).ClockAt(clock_hours, later, longitude, apply_eot);
}

}  // namespace lumtar::dials
