#include "dials/shadow_point.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/sun_position.h"
#include "dials/planar_construction.h"
#include "dials/planar_frame.h"
#include "dials/planar_simulator.h"

namespace lumtar::dials {

ShadowPoint ComputeShadowPoint(const model::Model& model,
                               const DrawTarget& target,
                               const ShadowMoment& moment) {
  ShadowPoint r;
  // The plane, gnomon and foot exactly as the drawer prepares them.
  const PlanarFrame frame = PlanarFrameFor(model, FrameTargetOf(target));
  if (!frame.valid) return r;
  model::Model m = model;
  LiftHorizontalLatitude(m);
  const PlanarSetup s = MakePlanarSetup(
      m, frame.clip, frame.units_per_mm * frame.gnomon_mm, frame.origin);

  const int day = static_cast<int>(
      astro::JulianDayNumber(moment.day, moment.month, moment.year) -
      astro::JulianDayNumber(0, 1, moment.year));
  const auto& p = m.parameters;
  // The real sun at the site, cast through the 3-D model of the dial (the
  // same simulator `lumtar-cli verify` asks), then placed in the frame of
  // the drawing: mm from O, y up, become device units, y down.
  const astro::SunPlace site =
      astro::SunPosition(moment.year, day, moment.zone_time, p.Latitude,
                         p.Longitude, p.ZoneMeridian, true);
  SunMoment sun;
  sun.year = moment.year;
  sun.day = day;
  sun.zone_time = moment.zone_time;
  sun.altitude_deg = site.altitude_deg;
  sun.azimuth_deg = site.azimuth_deg;
  sun.declination_deg = site.declination_deg;
  const SimulatedMark mark = PlanarShadow(model, sun);
  const double u = frame.units_per_mm;
  const Point tip{s.origin.x + mark.mm.x * u, s.origin.y - mark.mm.y * u};

  r.valid = true;
  r.sun_up = mark.cast;
  r.inside = mark.cast && tip.x >= s.clip.left && tip.x < s.clip.right &&
             tip.y >= s.clip.top && tip.y < s.clip.bottom;
  r.foot = s.origin;
  r.tip = tip;
  r.altitude = site.altitude_deg;
  r.azimuth = site.azimuth_deg;
  r.apparent_time = std::fmod(12 + site.hour_angle_deg / 15 + 48, 24);
  return r;
}

}  // namespace lumtar::dials
