#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/sun_position.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "planar_test_support.h"

namespace lumtar::dials {

// Distance of `p` from the drawn pieces of a recorded line (mm).
inline double DistanceToLine(Point p, const RecordingPen::Line& line) {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& piece : line.pieces) {
    if (piece.size() == 1)
      best = std::min(best, std::hypot(p.x - piece[0].x, p.y - piece[0].y));
    for (std::size_t i = 1; i < piece.size(); ++i) {
      const Point a = piece[i - 1], b = piece[i];
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      double u = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
      u = std::clamp(u, 0.0, 1.0);
      best = std::min(best, std::hypot(p.x - a.x - u * dx, p.y - a.y - u * dy));
    }
  }
  return best;
}

// The real sun at a moment of an hour line, computed from astro/ by the
// clock rules of each hour system (not through the dial's code): clock
// hours are apparent time of the site's meridian ("local time", computed
// with the longitude set to the zone meridian) or of the zone meridian;
// mean hours add the equation of time; temporal, Babylonian and Italian
// hours start from the geometric sunrise and sunset of the day in local
// apparent time.
inline SunMoment LineMoment(const model::Model& m, LineRole role,
                            const std::string& label, double t, int day) {
  const model::DialParameters& p = m.parameters;
  // The hat and radial-gnomon dials choose the meridian of their mean-time
  // lines apart from the clock hours'.
  const bool mean =
      role == LineRole::kMeanHour || role == LineRole::kMeanSubdivision;
  const bool local = mean && m.selectors.CylinderVariant != 0
                         ? m.options.MeanTimeLocalMeridian
                         : m.options.HourLinesLocalMeridian;
  const double lon = local ? p.ZoneMeridian : p.Longitude;
  double clock = t, use_lon = lon;
  bool eot = false;
  switch (role) {
    case LineRole::kClockHour:
    case LineRole::kClockSubdivision:
      break;
    case LineRole::kMeanHour:
    case LineRole::kMeanSubdivision:
      eot = true;
      break;
    default: {
      const astro::GeometricDay g =
          astro::GeometricRiseSet(p.Year, day, p.ZoneMeridian, p.Latitude);
      use_lon = p.ZoneMeridian;
      if (role == LineRole::kTemporalHour ||
          role == LineRole::kTemporalSubdivision)
        clock = g.rising_time + t * (g.setting_time - g.rising_time) / 12;
      else if (label.rfind("Babylonian", 0) == 0)
        clock = g.rising_time + t;
      else
        clock = g.setting_time + t - 24;
    }
  }
  const astro::SunPlace s = astro::SunPosition(p.Year, day, clock, p.Latitude,
                                               use_lon, p.ZoneMeridian, eot);
  SunMoment moment;
  moment.year = p.Year;
  moment.day = day;
  moment.zone_time = clock;
  moment.altitude_deg = s.altitude_deg;
  moment.azimuth_deg = s.azimuth_deg;
  moment.declination_deg = s.declination_deg;
  return moment;
}

// One site and option set of the shadow comparisons.
struct CylinderCase {
  const char* what;
  double latitude, longitude, zone;
  bool local, mean, temporal, babylonian_italian;
  int subdivisions;  // interval index of the clock hours
};

inline const CylinderCase kCylinderCases[] = {
    {"47 N zone time", 47.25, -9.59, -15, false, false, false, false, 1},
    {"47 N local time", 47.25, -9.59, -15, true, false, false, false, 3},
    {"47 N mean zone time", 47.25, -9.59, -15, false, true, false, false, 0},
    {"40 N local mean time, temporal", 40.4, 3.7, -15, true, true, true, false,
     0},
    {"52 N Babylonian, Italian", 52.5, -13.4, -15, false, false, false, true,
     0},
    {"34 S zone time", -33.9, -18.4, -30, false, false, false, false, 1},
    {"45 S local mean time", -45.0, -170.5, -180, true, true, false, false, 2},
    {"10 N tropics", 10.0, 75.0, 75, false, false, true, false, 0},
    {"60 N temporal", 60.2, -24.9, -30, true, false, true, true, 0},
    {"23 S zone time, mean", -23.5, 46.6, 45, false, true, true, false, 1},
};

inline model::Model CylinderModel(const CylinderCase& c, int variant) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
  m.parameters.Latitude = c.latitude;
  m.parameters.Longitude = c.longitude;
  m.parameters.ZoneMeridian = c.zone;
  m.options.HourLinesLocalMeridian = c.local;
  m.options.MeanTimeLocalMeridian = c.local;
  m.options.HourLinesMeanTime = c.mean;
  m.options.ShowTemporalHours = c.temporal;
  m.options.ShowBabylonianHours = c.babylonian_italian;
  m.options.ShowItalianHours = c.babylonian_italian;
  m.options.ShowHourLines = true;
  m.times.HourLinesFrom = 6;
  m.times.HourLinesTo = 18;
  m.times.HourSubdivisions = static_cast<std::uint8_t>(c.subdivisions);
  m.times.MeanHoursFrom = 7;
  m.times.MeanHoursTo = 17;
  m.times.TemporalHoursFrom = 0;
  m.times.TemporalHoursTo = 12;
  m.times.TemporalSubdivisions = 1;
  m.times.BabylonianFrom = 1;
  m.times.BabylonianTo = 8;
  m.times.ItalianFrom = 13;
  m.times.ItalianTo = 23;
  return m;
}

}  // namespace lumtar::dials
