#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/kit/construction_io.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The mean-time dial ('m'): a plane (horizontal, vertical or inclined, by
// ConePlane) that carries the figure-eight lines of mean time, read by
// the shadow of the tip of a cone standing on the plane. The tip is the
// nodus: it stands at the cone height (GnomonHeight) above the gnomon foot
// O, so the lines are those of a planar dial of that plane and gnomon
// (planar_construction.h) drawn for mean time only — local mean time, or
// zone time with the zone-time option — with the date lines and the
// analemma of AnalemmaHour with its marks. The cone's axis leans at
// ConeAxisInclination to the plane, towards the projection of the
// celestial pole that lies on the plane's lit side; ConeHalfAngle is its
// half opening angle. Its footprint is drawn on the dial; the cone itself
// is cut from a sheet after the development in a second plot.
//
// Frame: the planar dials' (mm from O, x right, y up on the face, as seen
// from in front; north up on a horizontal face). The drawn cone height is
// the planar gnomon: GnomonHeight x Zoom, 0.01 mm, at least 5 mm.

inline constexpr int kMeanTimeFineResolution = 25;

// The planar dial the face carries: kind 'h', 'v' or 'i' by ConePlane, no
// umbrella, mean-time lines only (their hours and interval as set), the
// clock by the zone-time option (HourTimeKind 1), no sunshine, temporal,
// Babylonian, Italian or altitude lines, no pole triangle.
model::Model MeanTimePlanarModel(const model::Model& model);

// The cone in the face's frame (mm, x right, y up, z out of the face).
struct ConeShape {
  bool valid = false;  // the axis leans more than the half angle
  double height_mm = 0;
  double axis_inclination_deg = 0;  // from the face
  double half_angle_deg = 0;
  double apex[3] = {0, 0, 0};   // above O
  double axis[3] = {0, 0, -1};  // unit, from the apex towards the base
  double e1[3] = {1, 0, 0};     // unit vectors across the axis
  double e2[3] = {0, 1, 0};
};
ConeShape ConeShapeOf(const model::Model& model);

// The generator at angle `theta_deg` around the axis: where it meets the
// face (mm, x right, y up) and its length from the apex.
struct ConeGenerator {
  Point foot{};
  double length_mm = 0;
};
ConeGenerator GeneratorOf(const ConeShape& cone, double theta_deg);

// True when the point `mm` of the face (x right, y up) lies inside the
// cone's footprint: the cone covers it, and a shadow falling there is
// hidden. The test is the angle between the axis and the line from the
// apex to the point.
bool UnderCone(const ConeShape& cone, Point mm);

// UnderCone for the many points of one drawing: the cosine of the half
// angle taken once.
class ConeCover {
 public:
  explicit ConeCover(const ConeShape& cone);
  bool Covers(Point mm) const;

 private:
  ConeShape cone_;
  double cos_half_angle_;
};

// The title of the dial's data block: "horizontal Mean Time SUNDIAL",
// "vertical ..." or "inclining ..." by its plane.
std::string MeanTimeTitle(const model::Model& model);

// False, with the message, when the cone's half angle is not smaller
// than the inclination of its axis (its footprint would be unbounded).
bool ConeAllowed(const model::Model& model, platform::Ui& ui);

// Screen and printer: the planar drawing of MeanTimePlanarModel, then the
// cone's footprint and its data. Writes Zoom back. False when refused.
bool DrawMeanTimeDial(platform::Canvas& canvas, model::Model& model,
                      const DrawTarget& target, platform::Ui& ui);

// The plot of the same drawing with the footprint; the coordinate list
// names its hour lines with their meridian ("mean time of the zone
// meridian 9:00").
bool PlotMeanTimeDial(output::PlotFile& plot, model::Model& model,
                      platform::Ui& ui, const PlotRequest& request);

// The second plot: the cone's cross section by the face (its footprint,
// with the foot O) and its unrolled surface from the apex to the face,
// true size, in the braced frame "IN;VS 1;PA;{IW 0 0 W H;}PU 0 0;EA W H;".
bool PlotConeDevelopment(output::PlotFile& plot, model::Model& model,
                         platform::Ui& ui, const PlotRequest& request);

// The same drawing on a canvas, with the plot's frame, in the pen colours
// of the palette: true size on paper (printer units of 0.1 mm, y
// downwards from the top of the plot page), the plot page's 410 mm across
// the image on the screen. False when refused.
bool DrawConeDevelopment(platform::Canvas& canvas, model::Model& model,
                         const DrawTarget& target, platform::Ui& ui);

// The unrolled surface: for generators every `step_deg` around the axis,
// the point at the generator's length in the direction theta x sin(half
// angle) (mm, apex at the origin). The first and last points bound the
// seam.
std::vector<Point> ConeDevelopmentOutline(const ConeShape& cone,
                                          double step_deg);

// The shadow of the cone's apex on the face for the real sun (3-D: apex,
// face, ray): no mark with the sun at or below the horizon, behind the
// face, or when the ray from the apex runs inside the cone (its shadow
// then falls under the cone).
SimulatedMark MeanTimeShadow(const model::Model& model, const SunMoment& sun);

// The gnomon foot O on a screen image or printer page.
Point MeanTimeGnomonFoot(const model::Model& model, const DrawTarget& target);

// A point of the list (mm) on the screen or printer drawing.
std::optional<Point> PlaceMeanTimeMark(const model::Model& model,
                                       const DrawTarget& target, Point mm);

}  // namespace lumtar::dials
