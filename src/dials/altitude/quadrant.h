#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/kit/construction_io.h"
#include "dials/kit/hour_system_sun.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The quadrant sundial (kind 'q', altitude variant 0) in its three layouts:
// the plain quadrant (a date scale along the plumb line), the zodiac
// quadrant (a linear declination scale) and Gunter's quadrant (a
// stereographic declination scale).
//
// The instrument: a quarter disc of radius R = QuadrantSize with two sights
// on one straight edge (the sighting edge) and a plumb line hanging from the
// apex. Aimed at the sun along the sighting edge, the plumb line makes the
// angle h (the sun's altitude) with the other edge; a bead on the line, set
// to the day on the date or declination scale, lies at the radius rho of
// that scale and so falls on the hour lines.
//
// Frame of every line: millimetres at true size from the apex, x along the
// sighting edge, y along the other edge, both pointing into the quarter;
// the bead lies at (rho sin h, rho cos h). A second quadrant of the same
// construction (the afternoon hours, or the other half-year) is the same
// figure shifted by QuadrantPanelShift() along x.
//
// The hour-line relation of every layout, Gunter's quadrant included: the
// point of an hour on the day (or declination) of radius rho lies on the
// plumb line at the sun's altitude h for that hour, that is at the angle h
// from the y edge. Gunter's scale puts declination delta at radius
// k tan((90 + delta) / 2) with k = g tan((90 - eps) / 2) and g = R - 13, so
// that the parallels of the stereographic projection of the sky onto the
// equator are the date circles (E. Gunter, The Description and Use of the
// Sector, the Cross-staffe and other Instruments, London 1623, book 2 on
// the quadrant: the hours are set off on the parallels of the tropics and
// the equator at the sun's altitude of each hour, read by the thread with
// its bead laid to the sun's parallel). See docs/gunter-quadrant.md.

enum class QuadrantLayout { kPlain, kZodiac, kGunter };

// The layout chosen by the model (DateCircleMode 0, 1, 2).
QuadrantLayout QuadrantLayoutOf(const model::Model& model);

// Which output a plan is for: the screen draws one half of a day whose
// halves coincide; the plot writes both as two quadrants.
enum class QuadrantOutput { kScreen, kPlot };

// One quadrant of the construction: a range of the scale and the hours
// it carries.
struct QuadrantPanel {
  int index = 0;  // 0 first, 1 second quadrant
  // The date range of the scale (day counts of the model's year with a
  // fraction, 12 h zone time), d_first at radius R / 2 on the plain scale.
  double d_first = 0, d_last = 0;
  // The scale is read by the sun's declination: the whole year folded onto
  // the half-year from 21 June to 21 December (the plain and zodiac scales
  // without the equation of time), or a declination scale sampled from
  // -eps to +eps (zodiac and Gunter's scales without the equation of time).
  bool folded = true;
  bool by_declination = false;
  int clock_from = 0, clock_to = -1;        // clock hours (none: to < from)
  int temporal_from = 0, temporal_to = -1;  // temporal hours
  std::string label;  // " 21.6.-21.12., ", " morning", or empty
};

// What a construction draws after its checks.
struct QuadrantPlan {
  bool refused = false;  // temporal hours beyond 65 degrees of latitude
  std::string empty;     // why nothing is drawn (a zero size), else empty
  QuadrantLayout layout = QuadrantLayout::kPlain;
  bool temporal = false;   // temporal hours instead of clock hours
  bool local = true;       // clock hours of the site's own meridian
  bool mean = false;       // clock hours in mean time
  bool full_year = false;  // plain scale over the whole year
  double radius_mm = 150;  // R
  double obliquity = 23.44;
  std::vector<QuadrantPanel> panels;
};

// The checks of a construction, with their messages on `ui` (the plot
// shows the refusal in a message box; the screen draws it):
//  - temporal hours beyond 65 degrees of latitude: refused;
//  - a temporal range beyond 12 is cut to 12 without a message;
//  - in local apparent time hours across noon give the afternoon (when
//    last - 12 >= 12 - first) or the morning on the screen, and two
//    quadrants (morning, afternoon) in the plot;
//  - with the equation of time a folded scale would be wrong for one
//    half-year: two quadrants carry the half-years, 21.6.-21.12. and
//    21.12.-21.6.
QuadrantPlan PlanQuadrant(const model::Model& model, QuadrantOutput output,
                          platform::Ui& ui);

// How far the second quadrant stands from the first along x, mm.
double QuadrantPanelShift(const QuadrantPlan& plan);

// The scale of a quadrant: the radius of a sample (day with fraction and
// the sun's declination then).
struct QuadrantScale {
  QuadrantLayout layout = QuadrantLayout::kPlain;
  double R = 150;
  double eps = 23.44;
  double d_first = 0, d_last = 1;  // plain: the date range, R/2 .. R
  bool reversed = false;           // plain: d_first at R (January outside)
  double gunter_g = 0, gunter_k = 0;
  double Radius(double day, double declination_deg) const;
  // Gunter's and the zodiac scale: the radius of a declination.
  double RadiusOfDeclination(double declination_deg) const;
};
QuadrantScale ScaleOf(const QuadrantPlan& plan, const QuadrantPanel& panel,
                      const model::Model& model);

// The sun's declination at 12 h zone time of a day with a fraction.
double NoonDeclination(EphemerisDays& ephemeris, double day,
                       double zone_meridian);
// The day of the folded half-year scale whose noon declination is
// `declination_deg` (the nearer end when none is); bisection, capped.
double FoldedDay(EphemerisDays& ephemeris, double d_first, double d_last,
                 double declination_deg, double zone_meridian);

// One hour line of a panel.
struct QuadrantLine {
  HourSystem system = HourSystem::kClock;
  double value = 0;
  int full_hour = 0;
  bool full = true;
  LineRole role = LineRole::kApparentHour;
  std::string label;  // "apparent time of the local meridian 9:00"
};
std::vector<QuadrantLine> QuadrantLines(const model::Model& model,
                                        const QuadrantPlan& plan,
                                        const QuadrantPanel& panel);

// Traces one line of a panel into `pen` in the frame above (the panel's
// shift included when `shifted`, as the coordinate list has it): sampled every
// 3 days (or 1 degree of declination) and between wherever the chord would
// leave the curve by more than 0.02 mm, cut exactly where the sun reaches the
// horizon (the y edge). Returns the points drawn.
std::vector<Point> TraceQuadrantLine(const model::Model& model,
                                     const QuadrantPlan& plan,
                                     const QuadrantPanel& panel,
                                     const QuadrantLine& line,
                                     EphemerisDays& ephemeris, PenSink& pen,
                                     bool shifted);

// Where an hour line's number may go, in the frame of its points: `inset`
// mm inside the line, from its inner end (nearest the apex) outward about
// every half millimetre. The number stands at the first place where it
// covers no number before it (a LabelPlacer); where the lines crowd at
// the inner end (near the winter end of the scale) that is farther out
// along its own line, at a place where it lies across no arc of the
// scale (ClearOfArcs).
std::vector<Point> HourNumberPath(const std::vector<Point>& line, double inset);
// Whether a box lies across none of the `arcs` (radii about the apex).
bool ClearOfArcs(const Rect& box, const std::vector<double>& arcs);
// The radii of the arcs drawn across a panel: the half-radius arc, the
// limb, the major marks of the date scale, or Gunter's parallels.
std::vector<double> QuadrantArcRadii(const model::Model& model,
                                     const QuadrantPlan& plan,
                                     const QuadrantPanel& panel);

// Colour index of a line on the screen (full clock hours 1, temporal full
// hours 9, subdivisions 2) and its plot pen (colour + 1).
int QuadrantColor(LineRole role);

// Marks of the scale of a panel: a date (1st, 11th, 21st of each month on
// the plain scale) or a declination (the 37 zodiac entries, the sign
// boundaries labelled), with its radius.
struct QuadrantMark {
  double radius = 0;
  bool on_x_edge = false;  // a first-half-year date of a folded date scale
  bool major = false;      // the 1st of a month, a sign boundary
  std::string label;       // month name, or a zodiac letter (Wingdings)
};
std::vector<QuadrantMark> QuadrantMarks(const model::Model& model,
                                        const QuadrantPlan& plan,
                                        const QuadrantPanel& panel);
// Gunter's parallels: declinations every 10 degrees of ecliptic longitude
// (the entries 0, 2, ..., 36 of the zodiac table), a sign boundary major.
struct GunterParallel {
  double declination = 0;
  bool major = false;
  std::string glyph;  // Wingdings letter of the sign that begins there
};
std::vector<GunterParallel> GunterParallels(const model::Model& model);

// Page texts: the title, the site line, the hour-system line.
std::string QuadrantSiteLine(const model::Model& model);
std::string QuadrantHourLine(const model::Model& model,
                             const QuadrantPlan& plan);

// Entry points of the family row.
bool DrawQuadrant(platform::Canvas& canvas, const model::Model& model,
                  const DrawTarget& target, platform::Ui& ui);
bool PlotQuadrant(output::PlotFile& plot, const model::Model& model,
                  platform::Ui& ui, const PlotRequest& request);
// The header of the coordinate list: dial, site, hour system, radius and
// scale, where a second quadrant stands. UTF-8, lines ended by CR LF.
std::string QuadrantCoordinateHeader(const model::Model& model,
                                     const QuadrantPlan& plan);

// The instrument in 3-D: the quadrant turned in the vertical plane of the
// sun with its sighting edge on the sun's ray, the plumb line hanging from
// the apex, the bead set to the scale reading of the moment; the bead's
// place on the face in the frame above.
SimulatedMark QuadrantShadow(const model::Model& model, const SunMoment& sun);
// Puts a point of the list frame onto the drawing of `target`.
std::optional<Point> PlaceQuadrantMark(const model::Model& model,
                                       const DrawTarget& target, Point mm);

}  // namespace lumtar::dials
