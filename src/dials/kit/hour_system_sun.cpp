#include "dials/kit/hour_system_sun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "astro/sun_position.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// floor(v) for the day counts of a year, without a library call.
int FloorToInt(double v) {
  const int k = static_cast<int>(v);
  return v < k ? k - 1 : k;
}

}  // namespace

void EphemerisDays::Fill(int lo, int hi) {
  // The known nodes stay one contiguous run: extend it to cover lo..hi.
  if (states_.empty()) {
    first_ = lo;
    known_end_ = lo;
  }
  if (lo < first_) {
    states_.insert(states_.begin(), static_cast<std::size_t>(first_ - lo),
                   Whole{});
    for (int x = lo; x < first_; ++x) Compute(x, states_[x - lo]);
    first_ = lo;
  }
  if (hi >= known_end_) {
    states_.resize(static_cast<std::size_t>(hi + 1 - first_));
    for (int x = known_end_; x <= hi; ++x) Compute(x, states_[x - first_]);
    known_end_ = hi + 1;
  }
}

void EphemerisDays::Compute(int node, Whole& w) const {
  const astro::SolarState s = astro::SolarEphemeris(year_, node * kNodeStep);
  w.declination_deg = s.declination_deg;
  w.eot_deg = s.eot_deg;
  w.sin_declination = std::sin(s.declination_deg * kRad);
  w.cos_declination = std::cos(s.declination_deg * kRad);
}

EphemerisDays::Sun EphemerisDays::At(double x) {
  // Cubic through the four nodes (every kNodeStep days) around x.
  const double v = x / kNodeStep;
  const int k = FloorToInt(v);
  const double u = v - k;  // in [0, 1) between nodes k and k + 1
  if (states_.empty() || k - 1 < first_ || k + 2 >= known_end_)
    Fill(k - 1, k + 2);
  const Whole* n = &states_[static_cast<std::size_t>(k - 1 - first_)];
  // Lagrange weights of the nodes at -1, 0, 1, 2. A line's samples share
  // their position between the nodes (a clock time on days three apart
  // takes two positions in turn), so the weights of the last two
  // positions are kept.
  if (u != weights_[0].u) {
    std::swap(weights_[0], weights_[1]);
    if (u != weights_[0].u) {
      Weights& w = weights_[0];
      w.u = u;
      w.w[0] = -u * (u - 1) * (u - 2) / 6;
      w.w[1] = (u + 1) * (u - 1) * (u - 2) / 2;
      w.w[2] = -(u + 1) * u * (u - 2) / 2;
      w.w[3] = (u + 1) * u * (u - 1) / 6;
    }
  }
  const double* w = weights_[0].w;
  // The equation of time is continuous in [-180, 180]; no wrap occurs
  // between neighbouring nodes.
  Sun s;
  s.declination_deg = w[0] * n[0].declination_deg +
                      w[1] * n[1].declination_deg +
                      w[2] * n[2].declination_deg + w[3] * n[3].declination_deg;
  s.eot_deg = w[0] * n[0].eot_deg + w[1] * n[1].eot_deg + w[2] * n[2].eot_deg +
              w[3] * n[3].eot_deg;
  s.sin_declination = w[0] * n[0].sin_declination +
                      w[1] * n[1].sin_declination +
                      w[2] * n[2].sin_declination + w[3] * n[3].sin_declination;
  s.cos_declination = w[0] * n[0].cos_declination +
                      w[1] * n[1].cos_declination +
                      w[2] * n[2].cos_declination + w[3] * n[3].cos_declination;
  return s;
}

double EphemerisDays::NoonArc(double day, double zone_meridian,
                              double tan_latitude) {
  const auto arc = [&] {
    // H0 = acos(-tan phi tan delta), 90 when the product is below 1e-12,
    // 0 in polar night and 180 under midnight sun.
    const Sun s = At(day + zone_meridian / 360);
    return astro::SemiDiurnalArcOfProduct(-tan_latitude * s.sin_declination /
                                          s.cos_declination);
  };
  const double whole = std::floor(day);
  if (whole != day || std::fabs(day) > 1e6) return arc();
  if (arc_zone_ != zone_meridian || arc_tan_ != tan_latitude) {
    arcs_.clear();
    arc_zone_ = zone_meridian;
    arc_tan_ = tan_latitude;
  }
  const int d = static_cast<int>(whole);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (arcs_.empty()) arc_first_ = d - 8;
  if (d < arc_first_) {
    const int grow = arc_first_ - d + 8;
    arcs_.insert(arcs_.begin(), grow, kNaN);
    arc_first_ -= grow;
  }
  const std::size_t i = static_cast<std::size_t>(d - arc_first_);
  if (i >= arcs_.size()) arcs_.resize(i + 8, kNaN);
  if (std::isnan(arcs_[i])) arcs_[i] = arc();
  return arcs_[i];
}

LatitudeTrig::LatitudeTrig(double latitude_deg)
    : sin(std::sin(latitude_deg * kRad)),
      cos(std::cos(latitude_deg * kRad)),
      tan(std::tan(latitude_deg * kRad)) {}

double LatitudeTrig::CosHourAngle(double hour_angle_deg) const {
  if (hour_angle_deg != last_hour_angle_) {
    last_hour_angle_ = hour_angle_deg;
    last_cos_ = std::cos(hour_angle_deg * kRad);
  }
  return last_cos_;
}

HourMoment MomentOfHour(const HourSystemSite& site, double tan_latitude,
                        HourSystem system, double value, double day,
                        EphemerisDays& ephemeris) {
  const double zm = site.zone_meridian;
  // Ephemeris argument of a clock time.
  const auto arg = [&](double clock) {
    return day + (clock + zm / 15 - 12) / 24;
  };
  if (system == HourSystem::kClock) {
    // The clock keeps the site's own meridian (local time) or the zone's.
    const double meridian = site.local_time ? zm : site.longitude;
    const auto hour_angle = [&](const EphemerisDays::Sun& s) {
      return (value - 12) * 15 - (meridian - zm) +
             (site.mean_time ? s.eot_deg : 0.0);
    };
    // The sun of the moment the clock shows, whatever clock it is: that
    // moment in zone time is 12 + (H + longitude - zone meridian - E) / 15
    // with the site's real longitude (a clock of the site's own meridian
    // runs (longitude - zone meridian) / 15 hours off the zone's, and
    // apparent time E / 15 off mean time). Two passes: E moves by seconds
    // a day.
    EphemerisDays::Sun s = ephemeris.At(arg(value));
    for (int pass = 0; pass < 2; ++pass) {
      const double zone_time =
          12 + (hour_angle(s) + site.longitude - zm - s.eot_deg) / 15;
      s = ephemeris.At(arg(zone_time));
    }
    return {hour_angle(s), s};
  }
  // Local apparent time of the moment, from the day arc of 12 h.
  const double h0 = ephemeris.NoonArc(day, zm, tan_latitude);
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
  // The sun of the moment: local apparent time t is the clock time
  // t + (longitude - zone meridian - E) / 15 of the zone (E, the equation
  // of time, from the sun of t; it moves by seconds a day).
  const double clock =
      t + (site.longitude - zm - ephemeris.At(arg(t)).eot_deg) / 15;
  return {(t - 12) * 15, ephemeris.At(arg(clock))};
}

double SinAltitudeAtHour(const HourSystemSite& site, const LatitudeTrig& lat,
                         HourSystem system, double value, double day,
                         EphemerisDays& ephemeris, double* hour_angle_deg) {
  const HourMoment m =
      MomentOfHour(site, lat.tan, system, value, day, ephemeris);
  *hour_angle_deg = m.hour_angle_deg;
  return lat.sin * m.sun.sin_declination +
         lat.cos * m.sun.cos_declination * lat.CosHourAngle(m.hour_angle_deg);
}

bool NeverInTheMorning(HourSystem system, double value, double latitude) {
  if (system != HourSystem::kBabylonian && system != HourSystem::kItalian)
    return false;
  const double tan_lat = std::tan(latitude * kRad);
  const double tan_eps = std::tan(23.5 * kRad);
  const double a = astro::SemiDiurnalArcOfProduct(-tan_lat * tan_eps);
  const double b = astro::SemiDiurnalArcOfProduct(tan_lat * tan_eps);
  const double lo = std::min(a, b) / 15, hi = std::max(a, b) / 15;
  constexpr double kSpare = 0.01;
  if (system == HourSystem::kBabylonian)
    return value <= -kSpare || value >= hi + kSpare;
  return value <= 24 - 2 * hi - kSpare || value >= 24 - lo + kSpare;
}

HourSun SunAtHour(const HourSystemSite& site, HourSystem system, double value,
                  double day, EphemerisDays& ephemeris) {
  // Temporal, Babylonian and Italian hours are local apparent time.
  HourSystemSite s = site;
  if (system != HourSystem::kClock) {
    s.local_time = true;
    s.mean_time = false;
  }
  HourSun r;
  const double sin_alt =
      SinAltitudeAtHour(s, LatitudeTrig(site.latitude), system, value, day,
                        ephemeris, &r.hour_angle_deg);
  r.altitude_deg = std::asin(std::clamp(sin_alt, -1.0, 1.0)) / kRad;
  r.clock_hours = 12 + r.hour_angle_deg / 15;
  if (system == HourSystem::kClock) r.clock_hours = value;
  return r;
}

}  // namespace lumtar::dials
