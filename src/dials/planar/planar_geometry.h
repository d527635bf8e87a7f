#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "dials/kit/curve_tracer.h"
#include "dials/kit/day_sun.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "model/model.h"

namespace lumtar::dials {

// Geometry of the planar dials (horizontal 'h', vertical 'v', inclining
// 'i', plain or umbrella): the frame, the projection of the nodus shadow
// and the visibility and clipping rules that the screen drawer, the printer
// and the plot writer share. Device units, x to the right and y downward
// (the plot writer mirrors y); angles in degrees.

// The plane of one construction and its frame.
struct PlanarSetup {
  char kind = 'h';
  bool umbrella = false;
  double latitude = 0;          // phi of the site
  double longitude = 0;         // lambda, west positive
  double zone_meridian = 0;     // lambda_z
  double wall_declination = 0;  // D
  double inclination = 0;       // i
  double disk_ratio = 0;        // r: disk radius / rod height
  int year = 2020;
  double obliquity = 23.44;  // of the year, rounded to 0.01

  // The plane description: latitude used, time shift (hours), azimuth
  // offset, and the normal of the lit face (azimuth, altitude, with their
  // sines and cosines: every projected sample tests the face).
  double phi_e = 0;
  double e_hours = 0;
  double azimuth_offset = 0;
  astro::DegTrig normal_azimuth{0.0};
  astro::DegTrig normal_altitude{90.0};
  // The latitude used, and the turn of the plane's own axes against the
  // meridian (the azimuth offset, or the wall's declination for 'v'),
  // with their sines and cosines for the projection of sun directions.
  astro::DegTrig phi_e_trig{0.0};
  astro::DegTrig face_turn{0.0};

  double G = 0;    // gnomon height in device units
  Point origin{};  // O, the foot of the nodus
  Rect rect{};
  double top_border = 0;  // top of the rectangle or the horizon line below it
  // The rectangle the lines are clipped to: the drawing rectangle, for
  // vertical and inclined planes cut at the horizon line.
  Rect clip{};
  // The longest line drawn from the foot point of the polar style towards
  // an hour line, in device units (hour lines to the foot point).
  double foot_line_limit = 2000;
  // The largest distance, in device units, by which a drawn chord may
  // stray from its curve: a little under 0.05 mm on the dial at true size
  // (the gnomon as drawn, GnomonHeight x zoom), whatever the device's scale.
  double chord_tolerance = 0.05;
  // What stands on the face and covers it (the mean-time dial's cone), in
  // device units: a point it covers is not visible, so that a curve is
  // cut where it, not its chord, meets the covered area. Empty: nothing.
  std::function<bool(Point)> hidden;
};

// Builds the setup of the model's planar kind for a drawing rectangle,
// gnomon units and origin. For the plain inclining dial the plane becomes
// the horizontal dial of the same plane (latitude phi', time shift
// -dlambda'/15, azimuth offset D').
PlanarSetup MakePlanarSetup(const model::Model& model, const Rect& rect,
                            double gnomon_units, Point origin);

// The drawn gnomon height in mm: GnomonHeight x zoom to 0.01 mm, at least
// 5 mm; `zoom` is raised when the floor applies.
double DrawnGnomonMm(double gnomon_height, double& zoom);

// Shadow of the nodus for the sun at altitude h and azimuth A.
SunPoint ProjectSun(const PlanarSetup& s, double altitude, double azimuth);

// The sun's direction as a unit vector in the horizon frame of a latitude:
// its parts towards the west, the south and the zenith.
struct HorizonVector {
  double west = 0, south = 0, up = 0;
};

// An hour angle in degrees brought into [-180, 180], with its sine and
// cosine.
astro::DegTrig HourAngleTrig(double hour_angle);

// The direction of the sun at declination `declination` and hour angle
// `hour_angle` (degrees, west positive) seen from `latitude`.
HorizonVector HorizonVectorOf(const astro::DegTrig& latitude,
                              const astro::DegTrig& declination,
                              double hour_angle);
// The same with the hour angle's sine and cosine given (HourAngleTrig).
HorizonVector HorizonVectorOf(const astro::DegTrig& latitude,
                              const astro::DegTrig& declination,
                              const astro::DegTrig& hour_angle);

// The cosine of the angle between the sun's direction `v` and the normal of
// the plane of `s`: positive while the sun lights the face.
double FaceIncidence(const PlanarSetup& s, const HorizonVector& v);

// Shadow of the nodus for the sun at declination `declination` and hour
// angle `hour_angle` seen from the latitude of the plane description
// (phi_e, with the hour angle of that frame): the point ProjectSun gives
// for the sun's altitude and azimuth there, with the same visibility
// rules. Plain planes project the sun's direction itself (a sine and a
// cosine of the hour angle, no arc functions); the two agree to far less
// than a micrometre at true size. Umbrella planes go through altitude and
// azimuth.
SunPoint ProjectHourAngle(const PlanarSetup& s,
                          const astro::DegTrig& declination, double hour_angle);
// The same with the hour angle's sine and cosine given (HourAngleTrig), for
// the many points of one hour angle.
SunPoint ProjectHourAngle(const PlanarSetup& s,
                          const astro::DegTrig& declination,
                          const astro::DegTrig& hour_angle);

// The foot point offset (dx, dy) of the polar style for 'v' (i = 90) and
// 'i'; F = (O_x + dx, O_y - dy).
Point StyleFootOffset(double gnomon, double inclination, double latitude,
                      double wall_declination);

// The 13 declinations of whole-hour day lengths: entry 0 = 0, entry k the
// declination of a day of 12 + k hours; 999 beyond the obliquity, 0 below
// one degree.
std::array<double, 13> SunshineDeclinations(double latitude, double obliquity);

// The morning azimuth at which the sun reaches `altitude` at the summer
// (or winter) solstice of `year` at latitude |phi|; -180 when the sun is
// above that altitude all the time searched, or never reaches it.
double SolsticeAzimuthAtAltitude(double altitude, double abs_latitude,
                                 bool summer, int year);

// The sun of the June (summer) or December solstice of `year`: of the
// day, among those around the 21st, whose noon declination is the most
// extreme; clock times of the zone meridian given.
DaySun SolsticeSun(bool summer, int year, double zone_meridian);

// As above with that day's sun made once for many altitudes, at a latitude
// of either sign (south of the equator the morning azimuth lies towards
// the north, the azimuth of the sun itself).
double SolsticeAzimuthAtAltitude(double altitude, double latitude,
                                 const DaySun& solstice_sun);

}  // namespace lumtar::dials
