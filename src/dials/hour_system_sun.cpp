#include "dials/hour_system_sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// Semi-diurnal arc acos(-tan phi tan delta) in degrees, clamped for polar
// night (0) and midnight sun (180).
double SemiDiurnalArcDeg(double latitude, double declination) {
  const double d = -std::tan(latitude * kRad) * std::tan(declination * kRad);
  if (!std::isfinite(d) || std::fabs(d) < 1e-12) return 90;
  return std::acos(std::clamp(d, -1.0, 1.0)) / kRad;
}

double AltitudeDeg(double latitude, double declination, double hour_angle) {
  const double s = std::sin(latitude * kRad) * std::sin(declination * kRad) +
                   std::cos(latitude * kRad) * std::cos(declination * kRad) *
                       std::cos(hour_angle * kRad);
  return std::asin(std::clamp(s, -1.0, 1.0)) / kRad;
}

}  // namespace

const astro::SolarState& EphemerisDays::Whole(int x) {
  if (states_.empty()) first_ = x - 2;
  if (x < first_) {
    const int grow = first_ - x + 8;
    states_.insert(states_.begin(), grow, astro::SolarState{});
    known_.insert(known_.begin(), grow, false);
    first_ -= grow;
  }
  const std::size_t i = static_cast<std::size_t>(x - first_);
  if (i >= states_.size()) {
    states_.resize(i + 8);
    known_.resize(i + 8, false);
  }
  if (!known_[i]) {
    states_[i] = astro::SolarEphemeris(year_, x);
    known_[i] = true;
  }
  return states_[i];
}

EphemerisDays::Sun EphemerisDays::At(double x) {
  // Quadratic through the three whole arguments nearest to x.
  const int c = static_cast<int>(std::lround(x));
  const double u = x - c;
  const astro::SolarState& a = Whole(c - 1);
  const astro::SolarState& b = Whole(c);
  const astro::SolarState& d = Whole(c + 1);
  const auto q = [u](double ym, double y0, double yp) {
    return y0 + 0.5 * u * (yp - ym) + 0.5 * u * u * (yp - 2 * y0 + ym);
  };
  // The equation of time is continuous in [-180, 180]; no wrap occurs
  // between neighbouring days.
  return {q(a.declination_deg, b.declination_deg, d.declination_deg),
          q(a.eot_deg, b.eot_deg, d.eot_deg)};
}

HourSun SunAtHour(const HourSystemSite& site, HourSystem system, double value,
                  double day, EphemerisDays& ephemeris) {
  const double zm = site.zone_meridian;
  // Ephemeris argument of a clock time.
  const auto arg = [&](double clock) {
    return day + (clock + zm / 15 - 12) / 24;
  };
  HourSun r;
  if (system == HourSystem::kClock) {
    const double longitude = site.local_time ? zm : site.longitude;
    const EphemerisDays::Sun s = ephemeris.At(arg(value));
    double h = (value - 12) * 15 - (longitude - zm);
    if (site.mean_time) h += s.eot_deg;
    r.hour_angle_deg = h;
    r.declination_deg = s.declination_deg;
    r.clock_hours = value;
    r.altitude_deg = AltitudeDeg(site.latitude, s.declination_deg, h);
    return r;
  }
  // Local apparent time of the moment, from the day arc of 12 h.
  const double noon_dec = ephemeris.At(arg(12)).declination_deg;
  const double h0 = SemiDiurnalArcDeg(site.latitude, noon_dec);
  double t = 12;
  switch (system) {
    case HourSystem::kTemporal:
      t = 12 + (value - 6) * h0 / 90;
      break;
    case HourSystem::kBabylonian:
      t = 12 - h0 / 15 + value;
      break;
    case HourSystem::kItalian:
      t = 12 + h0 / 15 - (24 - value);
      break;
    case HourSystem::kClock:
      break;
  }
  const EphemerisDays::Sun s = ephemeris.At(arg(t));
  r.hour_angle_deg = (t - 12) * 15;
  r.declination_deg = s.declination_deg;
  r.clock_hours = t;
  r.altitude_deg =
      AltitudeDeg(site.latitude, s.declination_deg, r.hour_angle_deg);
  return r;
}

}  // namespace lumtar::dials
