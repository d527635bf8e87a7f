#pragma once

#include <optional>

#include "dials/kit/construction_io.h"
#include "dials/kit/geometry.h"
#include "model/model.h"

namespace lumtar::dials {

// The second opinion on a drawing: each dial family's instrument in 3-D.
// Given the real sun of one moment, a simulator returns where the nodus
// shadow (or the light spot, or the plumb-line reading) falls on the
// instrument's face. It is written from vectors and intersections — the
// gnomon tip, rod, edge, pin hole or plumb line, and the surface that
// receives the mark — never from the construction's own formulas, so that
// a wrong formula shows up as a distance. `lumtar-cli verify` and the
// construction window's "Sun's shadow" call it through the family's row.

// One moment at the site and the real sun then (from astro/).
struct SunMoment {
  int year = 2020;
  // Day count of the date: JulianDayNumber(date) - JulianDayNumber(0, 1,
  // year), so 1 is 1 January (Julian calendar before 15 Oct 1582).
  int day = 1;
  double zone_time = 12;       // hours of zone time, no daylight saving
  double altitude_deg = 0;     // of the sun above the horizon
  double azimuth_deg = 0;      // 0 south, west positive
  double declination_deg = 0;  // of the sun
};

// Where the instrument marks the face, in millimetres at true size in the
// frame of the family's coordinate list (its header states origin and
// axes; for the planar dials mm from the gnomon foot O, x right, y up).
struct SimulatedMark {
  // False when the sun cannot mark the face: below the horizon, behind the
  // face or the shadow caster, or the mark beyond the instrument.
  bool cast = false;
  Point mm{};
  // Which part of the instrument the mark lies on (the ring's band, the
  // quadrant's first or second quadrant): the path of a line's shadows is
  // not continued from one part to another.
  int part = 0;
  // The same reading shown by a second part at the same moment (the noon
  // line, which the morning and the afternoon quadrant both carry).
  std::optional<Point> also{};
};

using ShadowSimulator = SimulatedMark (*)(const model::Model& model,
                                          const SunMoment& sun);

// Where a point of the family's coordinate list (mm, its header's frame)
// lies on the construction drawn on `target`, in the target's device units
// from its top-left corner, y down: the same placement the drawer uses. No
// value when the point is not part of the drawing (another face, off the
// sheet). The construction window marks a simulated shadow through it.
using MarkPlacer = std::optional<Point> (*)(const model::Model& model,
                                            const DrawTarget& target, Point mm);

}  // namespace lumtar::dials
