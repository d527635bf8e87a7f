// The quadrant in 3-D for `lumtar-cli verify` and the sun's mark: the
// quarter disc turned in the vertical plane of the sun, its sighting edge on
// the sun's ray, the plumb line hanging from the apex and the bead on it at
// the scale's reading of the moment. Only the scale (where a date or a
// declination lies along the thread) is shared with the construction; the
// place of the bead on the face comes from vectors.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "dials/altitude/altitude_dials.h"
#include "dials/altitude/quadrant.h"
#include "dials/kit/vec3.h"
#include "platform/silent_ui.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// Vectors (kit/vec3.h) in mm, x east, y north, z up.

// Unit vector towards the sun: azimuth 0 south, west positive.
Vec SunDirection(const SunMoment& sun) {
  const double h = sun.altitude_deg * kRad, a = sun.azimuth_deg * kRad;
  return {-std::cos(h) * std::sin(a), -std::cos(h) * std::cos(a), std::sin(h)};
}

}  // namespace

SimulatedMark QuadrantShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  platform::SilentUi silent;
  const QuadrantPlan plan = PlanQuadrant(model, QuadrantOutput::kPlot, silent);
  if (plan.refused || !plan.empty.empty() || plan.panels.empty() ||
      !(sun.altitude_deg > 0))
    return mark;

  // The bead's place on quadrant `which` for this moment; nothing when the
  // sun does not stand within the quarter.
  const auto place = [&](std::size_t which) -> std::optional<Point> {
    const QuadrantPanel& panel = plan.panels[which];
    const QuadrantScale scale = ScaleOf(plan, panel, model);
    const double zm = model.parameters.ZoneMeridian;

    // The bead: set once a day on the day's mark of a date scale (on a
    // folded scale a date of the other half-year has its mark where its
    // noon declination lies), or to the declination on a declination scale.
    double rho;
    double day = sun.day;
    if (day > panel.d_last + 1) day -= DayCount(31, 12, model.parameters.Year);
    if (plan.layout != QuadrantLayout::kPlain) {
      rho = scale.RadiusOfDeclination(sun.declination_deg);
    } else if (panel.folded && !(day >= panel.d_first && day <= panel.d_last)) {
      EphemerisDays eph(model.parameters.Year);
      rho = scale.Radius(FoldedDay(eph, panel.d_first, panel.d_last,
                                   NoonDeclination(eph, sun.day, zm), zm),
                         0);
    } else {
      // The scale ends at its first and last date.
      rho = scale.Radius(std::clamp(day, panel.d_first, panel.d_last), 0);
    }

    // The quadrant in the sun's vertical plane: the sighting edge A from
    // the apex away from the sun along its ray, the other edge B square to
    // it in that plane, below it.
    const Vec to_sun = SunDirection(sun);
    const Vec a = -1.0 * to_sun;
    const Vec down{0, 0, -1};
    const Vec b = Unit(down - Dot(down, a) * a);
    // The plumb line hangs from the apex (the origin) along the vertical,
    // which lies in the face; the bead sits rho along it.
    const Vec bead = rho * down;
    const double x = Dot(bead, a), y = Dot(bead, b);
    if (x < 0 || y < 0 || !(rho > 0)) return std::nullopt;
    return Point{static_cast<double>(which) * QuadrantPanelShift(plan) + x, y};
  };

  // Which quadrant the user reads: the one of the half-year of the date,
  // or of the half of the day. On the meridian the sun stands at the noon
  // line of both halves of the day, and on a solstice at the end of one
  // half-year's lines and the start of the other's: either quadrant
  // shows it.
  std::size_t which = 0;
  bool both = false;
  if (plan.panels.size() == 2) {
    if (plan.mean) {
      const auto holds = [&](const QuadrantPanel& panel) {
        double day = sun.day;
        if (day > panel.d_last + 1)
          day -= DayCount(31, 12, model.parameters.Year);
        return day >= panel.d_first && day <= panel.d_last;
      };
      const bool first = holds(plan.panels[0]);
      which = first ? 0 : 1;
      both = first && holds(plan.panels[1]);
    } else {
      both = std::fabs(std::sin(sun.azimuth_deg * kRad)) < 1e-7;
      which = !both && sun.azimuth_deg > 0 ? 1 : 0;
    }
  }
  const std::optional<Point> at = place(which);
  if (!at) return mark;
  mark.cast = true;
  mark.mm = *at;
  mark.part = static_cast<int>(which);
  if (both) mark.also = place(1);
  return mark;
}

}  // namespace lumtar::dials
