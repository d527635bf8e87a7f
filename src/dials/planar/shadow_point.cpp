#include "dials/planar/shadow_point.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/sun_position.h"
#include "dials/planar/planar_construction.h"
#include "dials/planar/planar_frame.h"
#include "dials/planar/planar_simulator.h"

namespace lumtar::dials {

RealSun RealSunAt(const model::Model& model, const ShadowMoment& moment) {
  const int day = static_cast<int>(
      astro::JulianDayNumber(moment.day, moment.month, moment.year) -
      astro::JulianDayNumber(0, 1, moment.year));
  const auto& p = model.parameters;
  const astro::SunPlace site =
      astro::SunPosition(moment.year, day, moment.zone_time, p.Latitude,
                         p.Longitude, p.ZoneMeridian, true);
  RealSun r;
  r.sun.year = moment.year;
  r.sun.day = day;
  r.sun.zone_time = moment.zone_time;
  r.sun.altitude_deg = site.altitude_deg;
  r.sun.azimuth_deg = site.azimuth_deg;
  r.sun.declination_deg = site.declination_deg;
  r.apparent_time = std::fmod(12 + site.hour_angle_deg / 15 + 48, 24);
  return r;
}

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

  // The real sun at the site, cast through the 3-D model of the dial (the
  // same simulator `lumtar-cli verify` asks), then placed in the frame of
  // the drawing: mm from O, y up, become device units, y down.
  const RealSun real = RealSunAt(m, moment);
  const SimulatedMark mark = PlanarShadow(model, real.sun);
  const double u = frame.units_per_mm;
  const Point tip{s.origin.x + mark.mm.x * u, s.origin.y - mark.mm.y * u};

  r.valid = true;
  r.sun_up = mark.cast;
  r.inside = mark.cast && tip.x >= s.clip.left && tip.x < s.clip.right &&
             tip.y >= s.clip.top && tip.y < s.clip.bottom;
  r.foot = s.origin;
  r.tip = tip;
  r.altitude = real.sun.altitude_deg;
  r.azimuth = real.sun.azimuth_deg;
  r.apparent_time = real.apparent_time;
  return r;
}

}  // namespace lumtar::dials
