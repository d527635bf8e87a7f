#include "dials/shadow_point.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/sun_position.h"
#include "dials/planar_construction.h"
#include "dials/planar_frame.h"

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
  // The real sun at the site, and the same instant in the frame of the
  // plane (an inclined plane is the horizontal dial of its own latitude,
  // its clock shifted by the difference of longitude).
  const astro::SunPlace site =
      astro::SunPosition(moment.year, day, moment.zone_time, p.Latitude,
                         p.Longitude, p.ZoneMeridian, true);
  const astro::SunPlace plane =
      astro::SunPosition(moment.year, day, moment.zone_time + s.e_hours,
                         s.phi_e, p.Longitude, p.ZoneMeridian, true);
  const SunPoint shadow = ProjectSun(s, plane.altitude_deg, plane.azimuth_deg);

  r.valid = true;
  r.sun_up = site.altitude_deg > 0 && shadow.above;
  r.inside = shadow.visible;
  r.foot = s.origin;
  r.tip = {shadow.x, shadow.y};
  r.altitude = site.altitude_deg;
  r.azimuth = site.azimuth_deg;
  r.apparent_time = std::fmod(12 + site.hour_angle_deg / 15 + 48, 24);
  return r;
}

}  // namespace lumtar::dials
