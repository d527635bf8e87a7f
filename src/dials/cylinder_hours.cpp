#include "dials/cylinder_hours.h"

#include <algorithm>
#include <cmath>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"

namespace lumtar::dials {

namespace {

// Days between the samples an hour line starts from; the tracer adds
// samples wherever the chord would leave the curve by more than its
// tolerance.
constexpr double kDateStep = 12;

// "14:30" of an hour value.
std::string ClockText(double t) {
  int minutes = static_cast<int>(std::lround(t * 60));
  const int h = minutes / 60;
  minutes %= 60;
  return std::to_string(h) + ":" + (minutes < 10 ? "0" : "") +
         std::to_string(minutes);
}

// Shortest decimal text of a temporal value: "3", "3.5", "3.33".
std::string ValueText(double t) {
  if (std::fabs(t - std::round(t)) < 1e-9)
    return std::to_string(static_cast<int>(std::lround(t)));
  std::string s = astro::FormatFixed(2, 2, t);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// Whether Babylonian or Italian hour `t` falls outside the morning on
// every day of the year: Babylonian hour b lies between sunrise and noon
// when 0 < b < H0 / 15, Italian hour i when 24 - 2 H0 / 15 < i < 24 -
// H0 / 15, and over the year H0 stays between its values at the
// solstices (with a few hundredths of a degree of declination and a
// hundredth of an hour to spare).
bool NeverInTheMorning(const model::Model& m, CylinderHourSystem system,
                       double t) {
  const double lat = m.parameters.Latitude;
  const double a = SemiDiurnalArc(lat, 23.5), b = SemiDiurnalArc(lat, -23.5);
  const double lo = std::min(a, b) / 15, hi = std::max(a, b) / 15;
  constexpr double kSpare = 0.01;
  if (system == CylinderHourSystem::kBabylonian)
    return t <= -kSpare || t >= hi + kSpare;
  return t <= 24 - 2 * hi - kSpare || t >= 24 - lo + kSpare;
}

}  // namespace

std::vector<HourValue> HourFamily(int first, int last, int k) {
  std::vector<HourValue> values;
  k = std::clamp(k, 0, 9);
  for (int i = first; i <= last && values.size() < 1000; ++i) {
    for (int j = 0; j <= k; ++j) {
      const double t = i + static_cast<double>(j) / (k + 1);
      if (t > last + 1e-9) break;
      values.push_back({t, i, j == 0});
    }
  }
  return values;
}

int SubdivisionsOfIndex(int index) {
  static constexpr int kParts[] = {0, 1, 2, 3, 5, 5, 5};
  return index >= 0 && index <= 6 ? kParts[index] : 0;
}

double SemiDiurnalArc(double lat, double dec) {
  return astro::SemiDiurnalArcOfProduct(-astro::TanDeg(lat) *
                                        astro::TanDeg(dec));
}

double HourAngleFor(const model::Model& model, CylinderHourSystem system,
                    double t, double dec) {
  const model::DialParameters& p = model.parameters;
  switch (system) {
    case CylinderHourSystem::kClock:
    case CylinderHourSystem::kMean: {
      // Local time: the site's own meridian; else that of the zone.
      const double offset = model.options.HourLinesLocalMeridian
                                ? 0
                                : p.Longitude - p.ZoneMeridian;
      return (t - 12) * 15 - offset;
    }
    case CylinderHourSystem::kTemporal:
      return (t - 6) * SemiDiurnalArc(p.Latitude, dec) / 6;
    case CylinderHourSystem::kBabylonian:
      return -SemiDiurnalArc(p.Latitude, dec) + 15 * t;
    case CylinderHourSystem::kItalian:
      return SemiDiurnalArc(p.Latitude, dec) + 15 * (t - 24);
  }
  return 0;
}

YearSun::YearSun(int year, double latitude)
    : year_(year),
      sin_lat_(std::sin(latitude * astro::kRadPerDeg)),
      cos_lat_(std::cos(latitude * astro::kRadPerDeg)) {
  table_.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    const astro::SolarState s = astro::SolarEphemeris(year, kFirst + i);
    table_.push_back({s.declination_deg, s.eot_deg});
  }
}

YearSun::State YearSun::At(double x) const {
  const double u = x - kFirst;
  // The first of four nodes: floor(u) - 1, without a library call.
  const int whole = static_cast<int>(u);
  const int i = (u < whole ? whole - 1 : whole) - 1;
  if (!(u >= 1) || i + 3 >= kCount) {
    const astro::SolarState s = astro::SolarEphemeris(year_, x);
    return {s.declination_deg, s.eot_deg};
  }
  // Lagrange cubic through nodes i .. i + 3 at offset v from node i + 1.
  const double v = u - (i + 1);
  if (v != last_v_) {
    last_v_ = v;
    weights_[0] = -v * (v - 1) * (v - 2) / 6;
    weights_[1] = (v + 1) * (v - 1) * (v - 2) / 2;
    weights_[2] = -(v + 1) * v * (v - 2) / 2;
    weights_[3] = (v + 1) * v * (v - 1) / 6;
  }
  const double w0 = weights_[0], w1 = weights_[1], w2 = weights_[2],
               w3 = weights_[3];
  const State* n = &table_[i];
  return {w0 * n[0].declination_deg + w1 * n[1].declination_deg +
              w2 * n[2].declination_deg + w3 * n[3].declination_deg,
          w0 * n[0].eot_deg + w1 * n[1].eot_deg + w2 * n[2].eot_deg +
              w3 * n[3].eot_deg};
}

double HourLineSample::Azimuth() const {
  return std::atan2(west, south) * astro::kDegPerRad;
}

HourLineSun::HourLineSun(const model::Model& model, const YearSun& sun,
                         CylinderHourSystem system, double t)
    : sun_(sun),
      system_(system),
      t_(t),
      zone_hours_(model.parameters.ZoneMeridian / 15),
      tan_latitude_(astro::TanDeg(model.parameters.Latitude)) {
  if (system == CylinderHourSystem::kClock ||
      system == CylinderHourSystem::kMean) {
    // The declination does not enter the hour angle of clock hours.
    clock_hour_angle_ = HourAngleFor(model, system, t, 0);
    sin_clock_ = std::sin(clock_hour_angle_ * astro::kRadPerDeg);
    cos_clock_ = std::cos(clock_hour_angle_ * astro::kRadPerDeg);
  }
}

HourLineSample HourLineSun::At(double day) const {
  // Day count of the ephemeris: 1.0 is 12 h UT of 1 January, and a clock
  // time T of the zone is T + zone meridian / 15 in UT.
  const auto ephemeris = [&](double clock) {
    return sun_.At(day + (clock + zone_hours_ - 12) / 24);
  };
  double h;  // the hour angle of the sample
  double sin_h, cos_h;
  YearSun::State sun;
  if (system_ == CylinderHourSystem::kClock) {
    sun = ephemeris(t_);
    h = clock_hour_angle_;
    sin_h = sin_clock_;
    cos_h = cos_clock_;
  } else {
    if (system_ == CylinderHourSystem::kMean) {
      sun = ephemeris(t_);
      h = clock_hour_angle_ + sun.eot_deg;
    } else {
      // Local apparent time from the semi-diurnal arc of the declination
      // at 12 h; the sun then at that time on the site's own meridian.
      const double dec_noon = ephemeris(12).declination_deg;
      const double m = -tan_latitude_ * astro::TanDeg(dec_noon);
      const double h0 =
          std::fabs(m) < 1e-12
              ? 90
              : std::acos(std::clamp(m, -1.0, 1.0)) * astro::kDegPerRad;
      double clock;
      if (system_ == CylinderHourSystem::kTemporal)
        clock = 12 + (t_ - 6) * h0 / 90;
      else if (system_ == CylinderHourSystem::kBabylonian)
        clock = 12 - h0 / 15 + t_;
      else
        clock = 12 + h0 / 15 - 24 + t_;
      sun = ephemeris(clock);
      h = (clock - 12) * 15;
    }
    sin_h = std::sin(h * astro::kRadPerDeg);
    cos_h = std::cos(h * astro::kRadPerDeg);
  }
  const double sin_dec = std::sin(sun.declination_deg * astro::kRadPerDeg);
  const double cos_dec = std::cos(sun.declination_deg * astro::kRadPerDeg);
  const double sin_lat = sun_.sin_latitude(), cos_lat = sun_.cos_latitude();
  // The sun's direction in the horizon: altitude from its height, azimuth
  // from south towards west.
  const double up = sin_lat * sin_dec + cos_lat * cos_dec * cos_h;
  const double west = cos_dec * sin_h;
  const double south = sin_lat * cos_dec * cos_h - cos_lat * sin_dec;
  const double altitude =
      std::atan2(up, std::sqrt(west * west + south * south)) *
      astro::kDegPerRad;
  return {altitude, west, south, sun.declination_deg, h};
}

CylinderHourSun SunForHour(const model::Model& model, CylinderHourSystem system,
                           double t, double day) {
  return SunForHour(model,
                    YearSun(model.parameters.Year, model.parameters.Latitude),
                    system, t, day);
}

CylinderHourSun SunForHour(const model::Model& model, const YearSun& year_sun,
                           CylinderHourSystem system, double t, double day) {
  const HourLineSample s = HourLineSun(model, year_sun, system, t).At(day);
  return {s.altitude_deg, s.Azimuth(), s.declination_deg, s.hour_angle_deg};
}

std::string HourLineLabel(const model::Model& model, CylinderHourSystem system,
                          double t) {
  const bool local = model.options.HourLinesLocalMeridian;
  switch (system) {
    case CylinderHourSystem::kClock:
      return std::string(local ? "apparent time "
                               : "apparent time of the zone meridian ") +
             ClockText(t);
    case CylinderHourSystem::kMean:
      return std::string(local ? "mean time " : "zone time ") + ClockText(t);
    case CylinderHourSystem::kTemporal:
      return "temporal hour " + ValueText(t);
    case CylinderHourSystem::kBabylonian:
      return "Babylonian hour " + ValueText(t);
    case CylinderHourSystem::kItalian:
      return "Italian hour " + ValueText(t);
  }
  return {};
}

int DayCountOf(const model::Model& model, int day, int month) {
  const int y = model.parameters.Year;
  return static_cast<int>(std::lround(astro::JulianDayNumber(day, month, y) -
                                      astro::JulianDayNumber(0, 1, y)));
}

LineRole RoleOf(CylinderHourSystem system, bool full) {
  switch (system) {
    case CylinderHourSystem::kClock:
      return full ? LineRole::kClockHour : LineRole::kClockSubdivision;
    case CylinderHourSystem::kMean:
      return full ? LineRole::kMeanHour : LineRole::kMeanSubdivision;
    case CylinderHourSystem::kTemporal:
      return full ? LineRole::kTemporalHour : LineRole::kTemporalSubdivision;
    case CylinderHourSystem::kBabylonian:
      return full ? LineRole::kBabylonianHour
                  : LineRole::kHourSystemSubdivision;
    case CylinderHourSystem::kItalian:
      return full ? LineRole::kItalianHour : LineRole::kHourSystemSubdivision;
  }
  return LineRole::kClockHour;
}

std::vector<LineLabel> TraceHourFamilies(
    const model::Model& m, const std::vector<HourFamilySpec>& families,
    const SunProjection& project, const TraceLimits& limits, PenSink& pen) {
  std::vector<LineLabel> labels;
  const int d0 = m.options.HourLinesMeanTime ? 1 : DayCountOf(m, 21, 6);
  const int d1 = m.options.HourLinesMeanTime ? DayCountOf(m, 31, 12)
                                             : DayCountOf(m, 21, 12);
  const YearSun year_sun(m.parameters.Year, m.parameters.Latitude);
  // The solstices join the samples: there the lines of constant hour angle
  // turn back on themselves, and a fold's tip must be a sample.
  std::vector<double> days = Steps(d0, d1, kDateStep);
  for (const auto& [from, sign] : {std::pair{160.0, 1.0}, {345.0, -1.0}}) {
    double lo = from, hi = from + 25;
    for (int i = 0; i < 60; ++i) {
      const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      if (sign * year_sun.At(a).declination_deg <
          sign * year_sun.At(b).declination_deg)
        lo = a;
      else
        hi = b;
    }
    // The extreme as a day count at noon of the zone.
    const double day = (lo + hi) / 2 - m.parameters.ZoneMeridian / 360;
    if (day > d0 && day < d1) days.push_back(day);
  }
  std::sort(days.begin(), days.end());
  const int summer = DayCountOf(m, 21, 6);
  // At a fixed clock time the sun's altitude changes by no more than the
  // declination (below 0.41 degrees a day) and the hour angle (mean time:
  // the equation of time, below 0.13 degrees a day) together; every
  // dial's margin is at most the altitude.
  TraceLimits clock_limits = limits;
  clock_limits.bound_rate = 0.6;
  for (const HourFamilySpec& f : families) {
    const bool morning_only = f.system == CylinderHourSystem::kBabylonian ||
                              f.system == CylinderHourSystem::kItalian;
    const bool clock = f.system == CylinderHourSystem::kClock ||
                       f.system == CylinderHourSystem::kMean;
    for (const HourValue& v : HourFamily(f.first, f.last, f.subdivisions)) {
      const std::string label = HourLineLabel(m, f.system, v.t);
      pen.BeginLine(RoleOf(f.system, v.full), v.t, label.c_str());
      if (morning_only && NeverInTheMorning(m, f.system, v.t)) continue;
      FirstPointPen first(pen);
      const HourLineSun line_sun(m, year_sun, f.system, v.t);
      TraceCurve(
          [&](double day) {
            const HourLineSample s = line_sun.At(day);
            CurveSample c = project(s);
            // Babylonian and Italian hours only while the sun is east.
            if (morning_only) c.margin = std::min(c.margin, -s.Azimuth());
            if (clock) c.bound = s.altitude_deg;
            return c;
          },
          days, clock ? clock_limits : limits, first);
      if (!v.full) continue;
      // The number stands at the summer solstice end of the line (the
      // mean-time lines at the winter end, beside the others), else at
      // the line's first point.
      const int label_day = f.system == CylinderHourSystem::kMean
                                ? DayCountOf(m, 21, 12)
                                : summer;
      const HourLineSample s = line_sun.At(label_day);
      const CurveSample at = project(s);
      if (at.defined && at.margin > 0 && s.altitude_deg > 0.5 &&
          !(morning_only && s.Azimuth() > -0.01))
        labels.push_back(
            {at.p, std::to_string(v.hour), RoleOf(f.system, true), v.t});
      else if (first.first())
        labels.push_back({*first.first(), std::to_string(v.hour),
                          RoleOf(f.system, true), v.t});
    }
  }
  return labels;
}

}  // namespace lumtar::dials
