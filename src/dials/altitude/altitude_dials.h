#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dials/kit/geometry.h"
#include "dials/kit/hour_steps.h"
#include "dials/kit/hour_system_sun.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/pen_sink.h"
#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The rules that the two altitude dials share: the shepherd's dial (kind
// 'z', cylinder variant 0: a horizontal gnomon of length G at the top of a
// vertical cylinder, turned to the date and towards the sun; the tip's
// shadow falls G tan(h) below it) and the horizontal altitude dial (kind
// 'k': an edge of height H over a horizontal face of width W, turned
// across the sun; the shadow falls H / tan(h) from the edge, or on the
// optional vertical face W tan(h) below its top).
//
// Frame of every line: millimetres at true size on the unrolled mantle or
// the unfolded faces. x runs along the month axis from the first date of
// the axis; y runs down the mantle from the gnomon line (shepherd's dial),
// or across the horizontal face away from the edge's foot and on over the
// unfolded vertical face, whose top lies at W + H (horizontal altitude
// dial). The screen drawers, the plot writer, the coordinate list and the
// shadow simulators all take their lines and frame from here.

enum class AltitudeDialKind { kShepherd, kHidokei };

// The month axis: days d0..d1 over `length_mm`. The whole year runs from 1
// January to 31 December; the half year from 21 June to 21 December, the
// dates of the first half-year reading at the date of equal declination.
struct DateAxis {
  int d0 = 172;
  int d1 = 356;
  double length_mm = 0;
  bool full_year = false;
  double X(double day) const {
    return (day - d0) * length_mm / static_cast<double>(d1 - d0);
  }
  // The day of the axis that serves `day`: itself within d0..d1, else its
  // mirror at the nearer solstice (half year only).
  double AxisDay(double day) const;
};
DateAxis MakeDateAxis(int year, bool full_year, double length_mm);

// The geometry of one dial in the frame above.
struct AltitudeDialGeometry {
  AltitudeDialKind kind = AltitudeDialKind::kShepherd;
  DateAxis axis;
  double gnomon_mm = 70;  // G, or the edge height H
  double width_mm = 0;    // W (horizontal altitude dial)
  bool vertical_face = false;
  // Where the dial ends along y: the shepherd's dial height Ymax; W + H
  // with the vertical face, W without it.
  double shadow_limit_mm = 0;
};

// The shadow coordinate y of the sun at altitude h (degrees): G tan h
// (100000 when |cos h| <= 1e-5); on the horizontal altitude dial H cos h /
// sin h on the horizontal face while h > atan(H / W) (10000000 when |sin
// h| <= 1e-7), else W + H - W sin h / cos h on the unfolded vertical face.
double ShadowCoordinate(const AltitudeDialGeometry& g, double altitude_deg);
// The altitudes between which a shadow lies on the dial (exclusive).
struct AltitudeRange {
  double low;
  double high;
};
AltitudeRange VisibleAltitudes(const AltitudeDialGeometry& g);

// The highest noon altitude hmax = 90 - |phi| + obliquity (90 within the
// tropics; 89.99 in the plot) and the shepherd's dial height
// Ymax = |G tan hmax| * 1.05 (100000 when cos hmax is within 1e-4 of 0).
double ShepherdMaxAltitude(const model::Model& model, bool plot);
double ShepherdHeightMm(const model::Model& model, double gnomon_mm, bool plot);

// The plot's geometry of each dial: Ymax cut to 240 mm; the horizontal
// altitude dial with its faces. This is the frame of the coordinate lists
// and the shadow simulators.
AltitudeDialGeometry ShepherdPlotGeometry(const model::Model& model);
AltitudeDialGeometry HidokeiGeometry(const model::Model& model);

// One line of a dial: an hour of one hour system.
struct AltitudeLine {
  HourSystem system = HourSystem::kClock;
  double value = 0;  // the hour
  int full_hour = 0;
  bool full = true;  // a full hour (else a subdivision)
  LineRole role = LineRole::kApparentHour;
  std::string label;  // "local apparent time 9:30", "temporal hour 3"
};

// The clock of the dial's clock hours.
HourSystemSite ClockSite(const model::Model& model);

// Lines of one family.
std::vector<AltitudeLine> ClockLines(const model::Model& model, int from,
                                     int to);
std::vector<AltitudeLine> TemporalLines(const model::Model& model, int from,
                                        int to);
std::vector<AltitudeLine> BabylonianItalianLines(const model::Model& model,
                                                 bool babylonian);

// The half-day rule: in local apparent time the afternoon repeats the
// morning, so only one half is drawn when the clock hours run across noon:
// the last hour becomes 12 when (last - 12) < (12 - first), else the
// first. Only for local time without mean time.
void ApplyHalfDayRule(const model::Model& model, int& from, int& to);

// Which output a plan is for: the checks and ranges differ.
enum class AltitudeOutput { kScreen, kPlot };

// What a construction draws after its checks.
struct AltitudeDialPlan {
  bool refused = false;  // temporal hours beyond 65 degrees of latitude
  int clock_from = 0, clock_to = -1;        // clock hours (none: to < from)
  int temporal_from = 0, temporal_to = -1;  // temporal hours
  bool babylonian = false, italian = false;
  bool altitude_scale = false;  // shepherd's dial
};

// The checks of a construction, with their messages on `ui`:
//  - temporal hours asked for beyond 65 degrees of latitude: refused (the
//    plot shows "Temporal hours are not possible in this latitude!" /
//    "Therefore the sundial is not constructed."; the screen draws it);
//  - a temporal range beyond 12 on the screen: "Temporal Hours must be in
//    between 0 and 12 !" / "To correct the times press key <F7> ."; the
//    horizontal altitude dial then draws 0 to 6; the plot cuts to 12;
//  - Babylonian or Italian hours beyond 65 degrees: "Italian and
//    Babylonian hours" / "not possible. Latitude too high!", not drawn;
//  - the half-day rule on the shepherd's screen and in a whole-year plot.
AltitudeDialPlan PlanAltitudeDial(const model::Model& model,
                                  AltitudeDialKind kind, AltitudeOutput output,
                                  platform::Ui& ui);

// The lines of a plan in drawing order: clock hours, temporal hours,
// Babylonian and Italian hours.
std::vector<AltitudeLine> PlannedLines(const model::Model& model,
                                       const AltitudeDialPlan& plan);

// A zero month axis or (horizontal altitude dial) a zero scale width
// draws nothing: the message saying why, or empty when the dial can be
// drawn.
std::string AltitudeDialEmptyReason(const model::Model& model,
                                    AltitudeDialKind kind);

// Traces one line into `pen` in the dial's frame (mm): sampled at d0,
// d0 + 3, ... d1 and between them wherever the chord would leave the true
// curve by more than 0.02 mm; cut exactly where the shadow leaves the
// dial (at the top edge, the far edge, the end of the morning of
// Babylonian and Italian hours), with a vertex on the bend of the faces.
// Returns the first point drawn, if any.
std::optional<Point> TraceAltitudeLine(const AltitudeDialGeometry& g,
                                       const HourSystemSite& site,
                                       const AltitudeLine& line,
                                       EphemerisDays& ephemeris, PenSink& pen);

// Dates of the month lines within the axis: the 1st of each month, and the
// 11th and 21st when `with_decades`; `month` and `day` of each.
struct MonthLine {
  int month;
  int day;
  int day_count;
};
std::vector<MonthLine> MonthLines(const DateAxis& axis, int year,
                                  bool with_decades);

// Colour index of ColorTable for a line on the screen and printer, and the
// plot pen. Full clock hours colour 1 up to 12 and 2 from 13, their
// subdivisions 4 and 5 (by the full hour on the screen; from 12.0 on as
// afternoon in the plot, pen 6); temporal hours 9 and 8; Babylonian 5,
// Italian 4, their subdivisions 6; the month lines 0, the altitude scale 7.
int AltitudeScreenColor(LineRole role, double value, int full_hour);
int AltitudePlotPen(LineRole role, double value);

// The hour-system line of the page: "local time" or " Apparent Time of zone
// meridian", "with EoT" or "without EoT", and " Temporal hours" when
// temporal lines are drawn.
std::string AltitudeHourSystemLine(const model::Model& model,
                                   AltitudeDialKind kind, bool temporal);
// "Latitude = " phi " deg , Longitude = " lambda " deg ".
std::string AltitudeSiteLine(const model::Model& model);

// Collects the points of the lines traced into it (the pieces of one line
// joined), for placing labels.
class PointCollector : public PenSink {
 public:
  void BeginLine(LineRole, double, const char*) override { points_.clear(); }
  void MoveTo(double x, double y) override { points_.push_back({x, y}); }
  void LineTo(double x, double y) override { points_.push_back({x, y}); }
  void Mark(double, double, bool) override {}
  const std::vector<Point>& points() const { return points_; }

 private:
  std::vector<Point> points_;
};

// Places hour numbers on their lines: at the first point of a line, moved
// by (dx, dy), unless the number's box (w x h, top-left at the moved
// point) would cover a number placed before; then at the first later point
// of the line where it does not (and, where `also_clear` is given, where
// it holds for the box too). No such point: the first. Dial mm.
class LabelPlacer {
 public:
  Point Place(const std::vector<Point>& line, double dx, double dy, double w,
              double h,
              const std::function<bool(const Rect&)>& also_clear = nullptr);

 private:
  std::vector<Rect> boxes_;
};

}  // namespace lumtar::dials
