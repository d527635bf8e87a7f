#include "dials/cylinder/cylinder_hours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"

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

// The hour system of a family by its meaning.
HourSystem SystemOf(CylinderHourSystem system) {
  switch (system) {
    case CylinderHourSystem::kClock:
    case CylinderHourSystem::kMean:
      return HourSystem::kClock;
    case CylinderHourSystem::kTemporal:
      return HourSystem::kTemporal;
    case CylinderHourSystem::kBabylonian:
      return HourSystem::kBabylonian;
    case CylinderHourSystem::kItalian:
      return HourSystem::kItalian;
  }
  return HourSystem::kClock;
}

}  // namespace

double SunDirectionRatePerDay(CylinderHourSystem system, double latitude) {
  // The declination moves by less than 0.41 degrees a day (0.45 with the
  // small shift of the moment of a temporal, Babylonian or Italian hour);
  // clock hours keep their hour angle, mean time moves it by the change of
  // the equation of time (below 0.13 degrees a day).
  constexpr double kDeclination = 0.45;
  switch (system) {
    case CylinderHourSystem::kClock:
    case CylinderHourSystem::kMean:
      return 0.6;
    case CylinderHourSystem::kTemporal:
    case CylinderHourSystem::kBabylonian:
    case CylinderHourSystem::kItalian:
      break;
  }
  // The hour angle follows the semi-diurnal arc H0 (temporal hours a part
  // of it): cos H0 = -tan(lat) tan(dec), so dH0 / ddec = tan(lat) /
  // (cos^2(dec) sin H0), largest at the solstices' declination.
  const double tan_lat = std::fabs(astro::TanDeg(latitude));
  const double dec = 23.5;
  const double cos_h0 = std::min(1.0, tan_lat * astro::TanDeg(dec));
  const double sin_h0 = std::sqrt(1 - cos_h0 * cos_h0);
  if (sin_h0 < 1e-3) return std::numeric_limits<double>::infinity();
  const double c = astro::CosDeg(dec);
  return kDeclination * (1 + tan_lat / (c * c * sin_h0));
}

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

double HourLineSample::Azimuth() const {
  return AngleOf(west, south) * astro::kDegPerRad;
}

HourLineSample SunInTheHorizon(double sin_lat, double cos_lat,
                               const SunAngles& a) {
  // The sun's direction in the horizon: altitude from its height, azimuth
  // from south towards west.
  const double up = sin_lat * a.sin_dec + cos_lat * a.cos_dec * a.cos_h;
  const double west = a.cos_dec * a.sin_h;
  const double south = sin_lat * a.cos_dec * a.cos_h - cos_lat * a.sin_dec;
  const double horizontal = std::sqrt(west * west + south * south);
  const double altitude = AngleOf(up, horizontal) * astro::kDegPerRad;
  return {altitude,        up, west, south, horizontal, a.declination_deg,
          a.hour_angle_deg};
}

HourLineSun::HourLineSun(const model::Model& model, EphemerisDays& ephemeris,
                         CylinderHourSystem system, double t)
    : ephemeris_(ephemeris),
      system_(SystemOf(system)),
      t_(t),
      latitude_(model.parameters.Latitude),
      fixed_hour_angle_(system == CylinderHourSystem::kClock) {
  const model::DialParameters& p = model.parameters;
  site_.year = p.Year;
  site_.latitude = p.Latitude;
  site_.longitude = p.Longitude;
  site_.zone_meridian = p.ZoneMeridian;
  site_.mean_time = system == CylinderHourSystem::kMean;
  // Mean-time lines take their own meridian switch.
  site_.local_time = site_.mean_time ? model.options.MeanTimeLocalMeridian
                                     : model.options.HourLinesLocalMeridian;
  if (fixed_hour_angle_) {
    // The declination does not enter the hour angle of clock hours.
    const double h =
        (t - 12) * 15 - (site_.local_time ? 0 : p.Longitude - p.ZoneMeridian);
    sin_clock_ = std::sin(h * astro::kRadPerDeg);
    cos_clock_ = std::cos(h * astro::kRadPerDeg);
  }
}

HourLineSample HourLineSun::At(double day) const {
  const HourMoment m =
      MomentOfHour(site_, latitude_.tan, system_, t_, day, ephemeris_);
  const double h = m.hour_angle_deg;
  double sin_h = sin_clock_, cos_h = cos_clock_;
  if (!fixed_hour_angle_) {
    sin_h = std::sin(h * astro::kRadPerDeg);
    cos_h = std::cos(h * astro::kRadPerDeg);
  }
  return SunInTheHorizon(latitude_.sin, latitude_.cos,
                         {m.sun.declination_deg, m.sun.sin_declination,
                          m.sun.cos_declination, h, sin_h, cos_h});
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
      return std::string(model.options.MeanTimeLocalMeridian
                             ? "local mean time "
                             : "zone time ") +
             ClockText(t);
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
  EphemerisDays ephemeris(m.parameters.Year);
  // The solstices join the samples: there the lines of constant hour angle
  // turn back on themselves, and a fold's tip must be a sample.
  std::vector<double> days = Steps(d0, d1, kDateStep);
  for (const auto& [from, sign] : {std::pair{160.0, 1.0}, {345.0, -1.0}}) {
    double lo = from, hi = from + 25;
    for (int i = 0; i < 60; ++i) {
      const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      if (sign * ephemeris.At(a).declination_deg <
          sign * ephemeris.At(b).declination_deg)
        lo = a;
      else
        hi = b;
    }
    // The extreme as a day count at noon of the zone. The lines of the
    // half year run from solstice to solstice, which by year and zone fall
    // a day before the 21 June or after the 21 December: there the line
    // begins or ends.
    const double day = (lo + hi) / 2 - m.parameters.ZoneMeridian / 360;
    const bool beyond_end =
        !m.options.HourLinesMeanTime &&
        (sign > 0 ? day < d0 && day > d0 - 3 : day > d1 && day < d1 + 3);
    if ((day > d0 && day < d1) || beyond_end) days.push_back(day);
  }
  std::sort(days.begin(), days.end());
  const int summer = DayCountOf(m, 21, 6);
  for (const HourFamilySpec& f : families) {
    const bool morning_only = f.system == CylinderHourSystem::kBabylonian ||
                              f.system == CylinderHourSystem::kItalian;
    // Every dial's margin is at most the sun's altitude, which moves no
    // faster than the sun's direction; a dial may give a tighter bound of
    // the same rate.
    TraceLimits family_limits = limits;
    family_limits.bound_rate =
        SunDirectionRatePerDay(f.system, m.parameters.Latitude);
    for (const HourValue& v : HourFamily(f.first, f.last, f.subdivisions)) {
      const std::string label = HourLineLabel(m, f.system, v.t);
      pen.BeginLine(RoleOf(f.system, v.full), v.t, label.c_str());
      if (NeverInTheMorning(SystemOf(f.system), v.t, m.parameters.Latitude))
        continue;
      FirstPointPen first(pen);
      const HourLineSun line_sun(m, ephemeris, f.system, v.t);
      TraceCurve(
          [&](double day) {
            const HourLineSample s = line_sun.At(day);
            CurveSample c = project(s);
            // Babylonian and Italian hours only while the sun is east.
            if (morning_only) c.margin = std::min(c.margin, -s.Azimuth());
            c.bound = std::min(c.bound, s.altitude_deg);
            return c;
          },
          days, family_limits, first);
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
